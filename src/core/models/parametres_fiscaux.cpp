/*
 * Reads the tax parameters from JSON and writes them back under the same keys. One JsonReader
 * serves the whole record, with readDurations as the callback for its one nested object. The text
 * form is built from toJson(), so a field added there also shows up in toString().
 */
#include "core/models/parametres_fiscaux.h"

#include "core/models/record_text.h"

namespace tavik {

namespace {

// Every value must be a JSON integer (3, not 3.0).
QMap<QString, qint64> readDurations(JsonView object) {
    // An empty object gives an empty map. QMap keeps its keys sorted, so the order in which the
    // categories arrived is not kept, and insert() lets a later value replace an earlier one under
    // the same key.
    QMap<QString, qint64> result;
    for (qsizetype i = 0; i < object.size(); ++i) {
        const JsonView value = object.valueAt(i);
        // The first bad value ends the read, and no partial map is returned. The error carries the
        // category's key: {"four": "5"} is reported under "four", with the type that was found.
        if (!value.isInteger()) {
            throw JsonReadError(std::string(object.keyUtf8At(i)),
                                std::string("expected an integer, got ") + JsonView::typeName(value.type()));
        }
        result.insert(object.keyAt(i), value.toInt64());
    }
    return result;
}

}  // namespace

ParametresFiscaux ParametresFiscaux::fromJson(JsonView json) {
    const JsonReader r(json);
    // Designated initializers must follow the declaration order of the struct, so a new field has
    // to take the same place in both. They are also evaluated in that order, which decides which
    // of several bad fields is reported first.
    return {
        .id = r.string("id"),
        .idResto = r.string("id_resto"),
        .formeJuridique = r.optString("forme_juridique"),
        .regimeImposition = r.optString("regime_imposition"),
        .regimeTva = r.enumValue("regime_tva", kRegimeTvaWire),
        .exigibiliteTva = r.string("exigibilite_tva"),
        .numeroTvaIntracommunautaire = r.optString("numero_tva_intracommunautaire"),
        .codeNaf = r.optString("code_naf"),
        .dateClotureExercice = r.string("date_cloture_exercice"),
        .dureeAmortissementParCategorie = r.record("duree_amortissement_par_categorie", readDurations),
        .seuilImmobilisationEur = r.number("seuil_immobilisation_eur"),
        .tauxTvaParDefaut = r.number("taux_tva_par_defaut"),
        .prefixeFactureB2b = r.string("prefixe_facture_b2b"),
        .createdAt = r.string("created_at"),
        .updatedAt = r.string("updated_at"),
        .tauxTvaParDefautAutorises = r.stringListOrEmpty("taux_tva_par_defaut_autorises"),
    };
}

// The regime is an enum and goes back through wireCode(), while exigibiliteTva is written as the
// text that was received. A value that exigibilite() does not recognise therefore still leaves
// unchanged.
Json ParametresFiscaux::toJson() const {
    return Json::object({
        {"id", id},
        {"id_resto", idResto},
        {"forme_juridique", formeJuridique},
        {"regime_imposition", regimeImposition},
        {"regime_tva", wireCode(regimeTva)},
        {"exigibilite_tva", exigibiliteTva},
        {"numero_tva_intracommunautaire", numeroTvaIntracommunautaire},
        {"code_naf", codeNaf},
        {"date_cloture_exercice", dateClotureExercice},
        {"duree_amortissement_par_categorie", dureeAmortissementParCategorie},
        {"seuil_immobilisation_eur", seuilImmobilisationEur},
        {"taux_tva_par_defaut", tauxTvaParDefaut},
        {"prefixe_facture_b2b", prefixeFactureB2b},
        {"created_at", createdAt},
        {"updated_at", updatedAt},
        {"taux_tva_par_defaut_autorises", tauxTvaParDefautAutorises},
    });
}

QString ParametresFiscaux::toString() const {
    return recordText(u"ParametresFiscaux", toJson());
}

}  // namespace tavik
