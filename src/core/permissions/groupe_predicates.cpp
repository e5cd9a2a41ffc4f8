/*
 * Decides who may open the group view and the access page: both need the switcher to be visible
 * and a sufficient group role, so the role alone is not enough.
 */
#include "core/permissions/groupe_predicates.h"

namespace tavik::groupe {

namespace {
// No group and a group without a role both give none, which the role checks refuse.
std::optional<QString> roleGroupeOf(const MesEtablissements& mes) {
    return mes.groupe ? mes.groupe->monRoleGroupe : std::nullopt;
}
}  // namespace

bool peutLireGroupe(const std::optional<QString>& roleGroupe) {
    return roleGroupe && (*roleGroupe == QStringView(kRoleGroupeProprietaire) ||
                          *roleGroupe == QStringView(kRoleGroupeSuperviseur));
}

bool peutGererAccesGroupe(const std::optional<QString>& roleGroupe) {
    return roleGroupe && *roleGroupe == QStringView(kRoleGroupeProprietaire);
}

bool peutAccederVueGroupe(const MesEtablissements& mes) {
    return switcherVisibleFor(mes) && peutLireGroupe(roleGroupeOf(mes));
}

bool peutAccederMatriceAcces(const MesEtablissements& mes) {
    return switcherVisibleFor(mes) && peutGererAccesGroupe(roleGroupeOf(mes));
}

}  // namespace tavik::groupe
