/*
 * Reads and writes the reference of VAT rates and the answer of the document-number check. The
 * reference demands its lists, through stringList for lists of text. The check demands only its
 * yes or no and leaves the rest optional, with a suggested original invoice nested in it.
 */
#include "features/staff/achats/factures/models/taux_tva_referentiel.h"

#include "core/utils/json_reader.h"
#include "features/staff/achats/factures/models/facture.h"

namespace tavik::achats {

namespace {

QStringList stringList(const JsonReader& r, std::string_view key) {
    // Called for its check alone, and the result is dropped. stringListOrEmpty by itself would let
    // a missing list pass as an empty one.
    r.array(key);  // required
    return r.stringListOrEmpty(key);
}

}  // namespace

TauxTvaTerritoire TauxTvaTerritoire::fromJson(JsonView json) {
    const JsonReader r(json);
    return {.nom = r.string("nom"), .taux = stringList(r, "taux")};
}

Json TauxTvaTerritoire::toJson() const {
    return Json::object({{"nom", nom}, {"taux", Json(taux)}});
}

TauxTvaReferentiel TauxTvaReferentiel::fromJson(JsonView json) {
    const JsonReader r(json);
    return {.tauxDefaut = r.string("taux_defaut"),
            .territoires = r.list("territoires", &TauxTvaTerritoire::fromJson),
            .regimes = stringList(r, "regimes"),
            .natures = stringList(r, "natures")};
}

Json TauxTvaReferentiel::toJson() const {
    return Json::object({{"taux_defaut", tauxDefaut},
                         {"territoires", Json(territoires)},
                         {"regimes", Json(regimes)},
                         {"natures", Json(natures)}});
}

FactureOrigineSuggeree FactureOrigineSuggeree::fromJson(JsonView json) {
    const JsonReader r(json);
    std::optional<double> montant;
    // The amount is read by a function that receives the value without its key, so an error raised
    // there cannot name the field. The handler adds the key and lets the error go on.
    try {
        montant = achatMontantNullableFromJson(r["montant_ttc"]);
    } catch (JsonReadError& e) {
        e.prependKey("montant_ttc");
        // A bare throw passes on the same exception object, and it was caught by reference, so the
        // added key travels with it.
        throw;
    }
    return {.achatId = r.string("achat_id"),
            .numeroFacture = r.optString("numero_facture"),
            .dateHeure = json::optPreciseDateTime(r, "date_heure"),
            .montantTtc = montant};
}

Json FactureOrigineSuggeree::toJson() const {
    return Json::object({{"achat_id", achatId},
                         {"numero_facture", numeroFacture},
                         {"date_heure", tavik::toJson(dateHeure)},
                         {"montant_ttc", montantTtc}});
}

// An answer holding only "exists": false is complete; the four other fields are then empty.
AchatExists AchatExists::fromJson(JsonView json) {
    const JsonReader r(json);
    return {
        .exists = r.boolean("exists"),
        .achatId = r.optString("achat_id"),
        .numeroFacture = r.optString("numero_facture"),
        .type = r.optString("type"),
        .factureOrigineSuggeree = r.optRecord("facture_origine_suggeree", &FactureOrigineSuggeree::fromJson)};
}

Json AchatExists::toJson() const {
    return Json::object(
        {{"exists", exists},
         {"achat_id", achatId},
         {"numero_facture", numeroFacture},
         {"type", type},
         {"facture_origine_suggeree", factureOrigineSuggeree ? factureOrigineSuggeree->toJson() : Json()}});
}

}  // namespace tavik::achats
