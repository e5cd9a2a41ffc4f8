#include "router/standin_route_types.h"

namespace tavik::standin {

QString queryText(EntreeStockOrigine origine) {
    switch (origine) {
        case EntreeStockOrigine::mouvements:
            break;
        case EntreeStockOrigine::bonCommande:
            return QStringLiteral("bon-commande");
        case EntreeStockOrigine::eFactures:
            return QStringLiteral("e-factures");
    }
    return QStringLiteral("mouvements");
}

EntreeStockOrigine depuisQuery(const std::optional<QString>& text) {
    for (const EntreeStockOrigine origine :
         {EntreeStockOrigine::mouvements, EntreeStockOrigine::bonCommande, EntreeStockOrigine::eFactures}) {
        if (text && *text == queryText(origine)) {
            return origine;
        }
    }
    return EntreeStockOrigine::mouvements;
}

namespace {
std::optional<QString> roleGroupeOf(const MesEtablissements& mes) {
    return mes.groupe ? mes.groupe->monRoleGroupe : std::nullopt;
}
}  // namespace

bool peutLireGroupe(const std::optional<QString>& roleGroupe) {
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
