#include "features/admin/banque/models/banque_records.h"

#include "core/utils/json_lenient_values.h"
#include "core/utils/json_reader.h"

namespace tavik::banque {

using namespace Qt::StringLiterals;

bool BanqueFournisseurFiche::tvaSeraDerivee() const {
    return siren && !siren->isEmpty() && (!tvaIntraCommunautaire || tvaIntraCommunautaire->isEmpty());
}

BanqueFournisseurFiche BanqueFournisseurFiche::fromJson(JsonView json) {
    const JsonReader r(json);
    return {.id = r.string("id"),
            .nom = r.string("nom"),
            .actif = r.boolOr("actif", true),
            .enseigneGroupe = r.optString("enseigne_groupe"),
            .siretSiege = r.optString("siret_siege"),
            .siren = r.optString("siren"),
            .tvaIntraCommunautaire = r.optString("tva_intra_communautaire"),
            .adresseSiege = r.optString("adresse_siege"),
            .telephoneStandard = r.optString("telephone_standard"),
            .emailContactGenerique = r.optString("email_contact_generique"),
            .siteWeb = r.optString("site_web"),
            .createdAt = versDate(r["created_at"]),
            .seed = seedDepuisMetadata(r["metadata_extra"])};
}

BanqueTvaOption BanqueTvaOption::fromJson(JsonView json) {
    const JsonReader r(json);
    return {
        .id = r.string("id"), .taux = versDouble(r["taux"]).value_or(0), .libelle = r.stringOr("libelle")};
}

BanqueLigneCompteOption BanqueLigneCompteOption::fromJson(JsonView json) {
    const JsonReader r(json);
    return {.id = r.string("id"), .numero = r.stringOr("numero"), .libelle = r.stringOr("libelle")};
}

QString libelleOf(BanqueEtatFiltre etat) {
    switch (etat) {
        case BanqueEtatFiltre::actives:
            return u"Actives"_s;
        case BanqueEtatFiltre::retirees:
            return u"Retirées"_s;
        case BanqueEtatFiltre::toutes:
            break;
    }
    return u"Toutes"_s;
}

QString toString(BanqueEtatFiltre etat) {
    switch (etat) {
        case BanqueEtatFiltre::actives:
            return u"BanqueEtatFiltre.actives"_s;
        case BanqueEtatFiltre::retirees:
            return u"BanqueEtatFiltre.retirees"_s;
        case BanqueEtatFiltre::toutes:
            break;
    }
    return u"BanqueEtatFiltre.toutes"_s;
}

QString toString(BanqueOnglet onglet) {
    return onglet == BanqueOnglet::produits ? u"BanqueOnglet.produits"_s : u"BanqueOnglet.fournisseurs"_s;
}

}  // namespace tavik::banque
