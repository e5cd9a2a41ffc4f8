#include "features/admin/editeur/data/editeur_parametres_api.h"

#include "core/api/api_client.h"
#include "core/api/services/answer_reading.h"
#include "features/admin/editeur/data/editeur_periodes_api.h"
#include "features/admin/editeur/models/editeur_json.h"

using namespace Qt::StringLiterals;

namespace tavik::editeur {

namespace {

const QString kParametres = u"/admin/editeur/parametres-fiscaux"_s;

void setParametre(Json& corps, std::string_view cle, bool effacer, const std::optional<QString>& valeur) {
    if (effacer) {
        corps.set(cle, Json());
    } else if (valeur) {
        corps.set(cle, *valeur);
    }
}

}  // namespace

Json EditeurParametresModification::corps() const {
    Json c = Json::object({});
    setParametre(c, "tva_intra", effacerTvaIntra, tvaIntra);
    setParametre(c, "siret", effacerSiret, siret);
    c.set("option_debits_ventes", optionDebitsVentes);
    setParametre(c, "departement_service_gestion", effacerDepartement, departementServiceGestion);
    setParametre(c, "forme_juridique_dgfip", effacerFormeJuridique, formeJuridiqueDgfip);
    setParametre(c, "notes", effacerNotes, notes);
    return c;
}

Json EditeurParametresApi::corpsPeriodicite(const QDate& dateEffet, EditeurFrequenceTva frequence,
                                            const std::optional<QString>& motif) {
    Json c = Json::object(
        {{"frequence", editeurWire(frequence)}, {"date_effet", editeurDateNullableToJson(dateEffet)}});
    if (motif && !motif->trimmed().isEmpty()) {
        c.set("motif", motif->trimmed());
    }
    return c;
}

QCoro::Task<EditeurParametresFiscaux> EditeurParametresApi::lire() {
    auto request = client_->get(kParametres);
    const ApiResponse answer = co_await request;
    co_return answers::record<EditeurParametresFiscaux>(answer);
}

QCoro::Task<EditeurParametresFiscaux> EditeurParametresApi::modifier(
    EditeurParametresModification modification) {
    const Json corps = modification.corps();
    auto request = client_->patch(kParametres, corps);
    const ApiResponse answer = co_await request;
    co_return answers::record<EditeurParametresFiscaux>(answer);
}

QCoro::Task<EditeurParametresFiscaux> EditeurParametresApi::declarerPeriodicite(
    QDate dateEffet, EditeurFrequenceTva frequence, std::optional<QString> motif) {
    const Json corps = corpsPeriodicite(dateEffet, frequence, motif);
    auto request = client_->post(kParametres + u"/periodicites"_s, corps);
    const ApiResponse answer = co_await request;
    co_return answers::record<EditeurParametresFiscaux>(answer);
}

QCoro::Task<EditeurSeuilPeriodicite> EditeurPeriodesApi::seuilPeriodicite() {
    auto request = client_->get(u"/admin/editeur/periodes-tva/seuil-periodicite"_s);
    const ApiResponse answer = co_await request;
    co_return answers::record<EditeurSeuilPeriodicite>(answer);
}

}  // namespace tavik::editeur
