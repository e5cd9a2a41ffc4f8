/*
 * Decides whether the group view and the access matrix are open to a user: the switcher must be
 * visible, and the group role must be one that the page accepts.
 */
#include "router/standin_route_types.h"

namespace tavik::standin {

namespace {
std::optional<QString> roleGroupeOf(const MesEtablissements& mes) {
    return mes.groupe ? mes.groupe->monRoleGroupe : std::nullopt;
}
}  // namespace

bool peutLireGroupe(const std::optional<QString>& roleGroupe) {
    // A missing role, like one in another letter case, grants nothing.
    return roleGroupe && (*roleGroupe == QLatin1StringView("PROPRIETAIRE") ||
                          *roleGroupe == QLatin1StringView("SUPERVISEUR"));
}

bool peutGererAccesGroupe(const std::optional<QString>& roleGroupe) {
    return roleGroupe && *roleGroupe == QLatin1StringView("PROPRIETAIRE");
}

bool peutAccederVueGroupe(const MesEtablissements& mes) {
    return switcherVisibleFor(mes) && peutLireGroupe(roleGroupeOf(mes));
}

bool peutAccederMatriceAcces(const MesEtablissements& mes) {
    return switcherVisibleFor(mes) && peutGererAccesGroupe(roleGroupeOf(mes));
}

}  // namespace tavik::standin
