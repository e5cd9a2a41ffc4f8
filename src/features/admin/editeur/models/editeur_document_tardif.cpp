#include "features/admin/editeur/models/editeur_document_tardif.h"

#include "core/utils/json_reader.h"
#include "features/admin/editeur/models/editeur_json.h"

#include <cmath>

namespace tavik::editeur {

EditeurDocumentTardif EditeurDocumentTardif::fromJson(JsonView json) {
    const JsonReader r(json);
    EditeurDocumentTardif d;
    d.achatId = r.string("achat_id");
    d.achatNumero = r.string("achat_numero");
    d.dateExigibilite = editeurDateRequise(r, "date_exigibilite");
    d.dateSaisie = r.dateTime("date_saisie");
    d.periodeId = r.string("periode_id");
    d.periodeLibelle = r.string("periode_libelle");
    d.periodeStatut = editeurEnumRequis<EditeurStatutPeriodeTva>(r, "periode_statut");
    d.comportement = r.string("comportement");
    d.message = r.string("message");
    d.montantTva = editeurMontantFromJson(r["montant_tva"]);
    d.casMoteur = r.optString("cas_moteur");
    d.codeLigneCa3 = r.optString("code_ligne_ca3");
    d.butoirRecuperation = editeurDateOptionnelle(r, "butoir_recuperation");
    d.explicationFr = r.optString("explication_fr");
    d.referenceLegale = r.optString("reference_legale");
    d.regularisationExistanteId = r.optString("regularisation_existante_id");
    return d;
}

Json EditeurDocumentTardif::toJson() const {
    return Json::object({{"achat_id", achatId},
                         {"achat_numero", achatNumero},
                         {"date_exigibilite", editeurDateNullableToJson(dateExigibilite)},
                         {"date_saisie", dateSaisie},
                         {"periode_id", periodeId},
                         {"periode_libelle", periodeLibelle},
                         {"periode_statut", editeurWire(periodeStatut)},
                         {"comportement", comportement},
                         {"message", message},
                         {"montant_tva", montantTva},
                         {"cas_moteur", casMoteur},
                         {"code_ligne_ca3", codeLigneCa3},
                         {"butoir_recuperation", editeurDateNullableToJson(butoirRecuperation)},
                         {"explication_fr", explicationFr},
                         {"reference_legale", referenceLegale},
                         {"regularisation_existante_id", regularisationExistanteId}});
}

EditeurDocumentsTardifsListe EditeurDocumentsTardifsListe::fromJson(JsonView json) {
    const JsonReader r(json);
    // A count sent with a fraction is cut to its whole part.
    const double total = r.numberOr("total", 0);
    return {static_cast<qint64>(std::trunc(total)),
            r.listOrEmpty("documents", &EditeurDocumentTardif::fromJson)};
}

Json EditeurDocumentsTardifsListe::toJson() const {
    return Json::object({{"total", total}, {"documents", documents}});
}

}  // namespace tavik::editeur
