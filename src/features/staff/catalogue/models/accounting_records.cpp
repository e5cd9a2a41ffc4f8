#include "features/staff/catalogue/models/accounting_records.h"

#include "core/models/record_text.h"
#include "core/utils/json_reader.h"

namespace tavik::catalogue {

Tva Tva::fromJson(JsonView json) {
    const JsonReader r(json);
    return {
        .id = r.string("id"),
        .createdAt = r.dateTime("created_at"),
        .updatedAt = r.dateTime("updated_at"),
        .taux = r.number("taux"),
        .libelle = r.string("libelle"),
        .description = r.optString("description"),
        .idLigneCompte = r.string("id_ligne_compte"),
    };
}

Json Tva::toJson() const {
    return Json::object({{"id", id},
                         {"created_at", createdAt},
                         {"updated_at", updatedAt},
                         {"taux", taux},
                         {"libelle", libelle},
                         {"description", description},
                         {"id_ligne_compte", idLigneCompte}});
}

QString Tva::toString() const {
    return recordText(u"Tva", toJson());
}

LigneCompte LigneCompte::fromJson(JsonView json) {
    const JsonReader r(json);
    return {
        .id = r.string("id"),
        .numero = r.string("numero"),
        .libelle = r.string("libelle"),
        .description = r.optString("description"),
        .idCompte = r.string("id_compte"),
    };
}

Json LigneCompte::toJson() const {
    return Json::object({{"id", id},
                         {"numero", numero},
                         {"libelle", libelle},
                         {"description", description},
                         {"id_compte", idCompte}});
}

QString LigneCompte::toString() const {
    return recordText(u"LigneCompte", toJson());
}

SuggestionCompteVente SuggestionCompteVente::fromJson(JsonView json) {
    const JsonReader r(json);
    return {
        .typeVente = readTypeProduitVente(r, "type_vente"),
        .compteNumero = r.optString("suggested_compte_numero"),
        .compteLibelle = r.optString("suggested_compte_libelle"),
        .compteId = r.optString("suggested_compte_id"),
    };
}

Json SuggestionCompteVente::toJson() const {
    return Json::object({{"type_vente", wireText(typeVente)},
                         {"suggested_compte_numero", compteNumero},
                         {"suggested_compte_libelle", compteLibelle},
                         {"suggested_compte_id", compteId}});
}

QString SuggestionCompteVente::toString() const {
    return recordText(u"SuggestionCompteVente", toJson(),
                      {{"suggested_compte_numero", u"compteNumero"},
                       {"suggested_compte_libelle", u"compteLibelle"},
                       {"suggested_compte_id", u"compteId"}});
}

}  // namespace tavik::catalogue
