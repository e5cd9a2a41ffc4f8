#include "features/staff/groupe/models/groupe_dashboard.h"

#include "core/api/services/etablissements_api.h"
#include "core/utils/json_lenient_values.h"
#include "core/utils/json_reader.h"

namespace tavik::groupe {

double groupeLenientDouble(JsonView value) {
    return versDouble(value).value_or(0.0);
}

std::optional<double> groupeLenientDoubleOrNull(JsonView value) {
    if (value.isAbsent()) {
        return std::nullopt;
    }
    return groupeLenientDouble(value);
}

qint64 groupeLenientInteger(JsonView value) {
    if (value.isNumber()) {
        try {
            return value.toInt64();
        } catch (const JsonReadError&) {
            return 0;
        }
    }
    if (value.isString()) {
        return json::parseInteger(value.toUtf8()).value_or(0);
    }
    return 0;
}

GroupeDashboardEtablissement GroupeDashboardEtablissement::fromJson(JsonView json) {
    const JsonReader r(json);
    return {
        .restoId = r.string("resto_id"),
        .nom = r.string("nom"),
        .caTtcJour = groupeLenientDouble(r["ca_ttc_jour"]),
        .nbTickets = groupeLenientInteger(r["nb_tickets"]),
        .panierMoyen = groupeLenientDouble(r["panier_moyen"]),
        .deltaPctJ7 = groupeLenientDoubleOrNull(r["delta_pct_j7"]),
        .zClotureVeille = r.optBool("z_cloture_veille"),
        .caisseOuverte = r.optBool("caisse_ouverte"),
    };
}

GroupeDashboardTotaux GroupeDashboardTotaux::fromJson(JsonView json) {
    const JsonReader r(json);
    return {
        .caTtcJour = groupeLenientDouble(r["ca_ttc_jour"]),
        .nbTickets = groupeLenientInteger(r["nb_tickets"]),
        .panierMoyen = groupeLenientDouble(r["panier_moyen"]),
        .deltaPctJ7 = groupeLenientDoubleOrNull(r["delta_pct_j7"]),
    };
}

GroupeDashboardMoyenneParc GroupeDashboardMoyenneParc::fromJson(JsonView json) {
    const JsonReader r(json);
    return {
        .nbEtablissements = groupeLenientInteger(r["nb_etablissements"]),
        .caTtcJour = groupeLenientDouble(r["ca_ttc_jour"]),
        .nbTickets = groupeLenientDouble(r["nb_tickets"]),
        .panierMoyen = groupeLenientDouble(r["panier_moyen"]),
    };
}

GroupeDashboard GroupeDashboard::fromJson(JsonView json) {
    const JsonReader r(json);
    return {
        .groupe = r.record("groupe", &groupeInfoFromJson),
        .date = r.date("date"),
        .dateJ7 = r.date("date_j7"),
        .etablissements = r.listOrEmpty("etablissements", &GroupeDashboardEtablissement::fromJson),
        .totaux = r.record("totaux", &GroupeDashboardTotaux::fromJson),
        .moyenneParc = r.record("moyenne_parc", &GroupeDashboardMoyenneParc::fromJson),
    };
}

}  // namespace tavik::groupe
