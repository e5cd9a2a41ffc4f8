#include "features/admin/editeur/data/editeur_periodes_api.h"

#include "core/api/api_client.h"
#include "core/api/endpoints.h"
#include "core/api/services/answer_reading.h"
#include "features/admin/editeur/data/editeur_chemin.h"
#include "features/admin/editeur/models/editeur_json.h"

using namespace Qt::StringLiterals;

namespace tavik::editeur {

namespace {

const QString kPeriodes = u"/admin/editeur/periodes-tva"_s;

bool nonBlanc(const std::optional<QString>& texte) {
    return texte && !texte->trimmed().isEmpty();
}

}  // namespace

Json EditeurPeriodesApi::corpsTransition(const EditeurDepotOptions& o) {
    Json body = Json::object({{"confirmer_avertissements_critiques", o.confirmerAvertissementsCritiques}});
    if (o.confirmerDepotHorsOrdre) {
        body.set("confirmer_depot_hors_ordre", true);
    }
    if (o.remboursementDemande) {
        body.set("remboursement_demande", *o.remboursementDemande);
    }
    // Sent as typed once something is left after trimming.
    if (nonBlanc(o.referenceDepot)) {
        body.set("reference_depot", *o.referenceDepot);
    }
    if (nonBlanc(o.notes)) {
        body.set("notes", *o.notes);
    }
    return body;
}

QCoro::Task<EditeurPeriodeTvaListe> EditeurPeriodesApi::lister() {
    auto request = client_->get(kPeriodes);
    const ApiResponse answer = co_await request;
    co_return answers::record<EditeurPeriodeTvaListe>(answer);
}

QCoro::Task<EditeurPeriodeTva> EditeurPeriodesApi::lire(QString periodeId) {
    const QString path = cheminEditeur([&] { return Endpoints::adminEditeurPeriodeTvaById(periodeId); });
    auto request = client_->get(path);
    const ApiResponse answer = co_await request;
    co_return answers::record<EditeurPeriodeTva>(answer);
}

QCoro::Task<EditeurPeriodeTva> EditeurPeriodesApi::creer(QDate dateDebut, QDate dateFin,
                                                         std::optional<QDate> dateLimiteDepot,
                                                         EditeurFrequenceTva frequence,
                                                         std::optional<QString> notes) {
    Json body = Json::object({{"frequence", editeurWire(frequence)},
                              {EditeurPeriodeTva::Cles::dateDebut, editeurDateNullableToJson(dateDebut)},
                              {EditeurPeriodeTva::Cles::dateFin, editeurDateNullableToJson(dateFin)}});
    if (dateLimiteDepot) {
        body.set("date_limite_depot", editeurDateNullableToJson(dateLimiteDepot));
    }
    if (nonBlanc(notes)) {
        body.set(EditeurPeriodeTva::Cles::notes, *notes);
    }
    auto request = client_->post(kPeriodes, body);
    const ApiResponse answer = co_await request;
    co_return answers::record<EditeurPeriodeTva>(answer);
}

QCoro::Task<EditeurPeriodeTva> EditeurPeriodesApi::modifier(QString periodeId, std::optional<QDate> dateDebut,
                                                            std::optional<QDate> dateFin,
                                                            EditeurFrequenceTva frequence,
                                                            std::optional<QString> notes) {
    const QString path = cheminEditeur([&] { return Endpoints::adminEditeurPeriodeTvaById(periodeId); });
    Json body = Json::object();
    if (dateDebut) {
        body.set(EditeurPeriodeTva::Cles::dateDebut, editeurDateNullableToJson(dateDebut));
    }
    if (dateFin) {
        body.set(EditeurPeriodeTva::Cles::dateFin, editeurDateNullableToJson(dateFin));
    }
    body.set("frequence", editeurWire(frequence));
    if (notes) {
        body.set(EditeurPeriodeTva::Cles::notes, *notes);
    }
    auto request = client_->patch(path, body);
    const ApiResponse answer = co_await request;
    co_return answers::record<EditeurPeriodeTva>(answer);
}

QCoro::Task<EditeurPeriodeTva> EditeurPeriodesApi::transition(QString path, EditeurDepotOptions options) {
    auto request = client_->post(path, corpsTransition(options));
    const ApiResponse answer = co_await request;
    co_return answers::record<EditeurPeriodeTva>(answer);
}

QCoro::Task<EditeurPeriodeTva> EditeurPeriodesApi::preparer(QString periodeId, bool forcer) {
    const QString path = cheminEditeur([&] { return Endpoints::adminEditeurPeriodeTvaPreparer(periodeId); });
    EditeurDepotOptions options;
    options.confirmerAvertissementsCritiques = forcer;
    auto moving = transition(path, options);
    co_return co_await moving;
}

QCoro::Task<EditeurPeriodeTva> EditeurPeriodesApi::deposer(QString periodeId, EditeurDepotOptions depot) {
    const QString path = cheminEditeur([&] { return Endpoints::adminEditeurPeriodeTvaDeposer(periodeId); });
    auto moving = transition(path, depot);
    co_return co_await moving;
}

QCoro::Task<EditeurPeriodeTva> EditeurPeriodesApi::verrouiller(QString periodeId) {
    const QString path =
        cheminEditeur([&] { return Endpoints::adminEditeurPeriodeTvaVerrouiller(periodeId); });
    auto moving = transition(path, {});
    co_return co_await moving;
}

QCoro::Task<EditeurPeriodeTva> EditeurPeriodesApi::rouvrir(QString periodeId) {
    const QString path = cheminEditeur([&] { return Endpoints::adminEditeurPeriodeTvaRouvrir(periodeId); });
    auto moving = transition(path, {});
    co_return co_await moving;
}

QCoro::Task<EditeurPeriodeTva> EditeurPeriodesApi::confirmerEcheance(QString periodeId,
                                                                     std::optional<QDate> date,
                                                                     std::optional<QString> notes,
                                                                     EditeurDeadlineSource source) {
    const QString path =
        cheminEditeur([&] { return Endpoints::adminEditeurPeriodeTvaEcheanceConfirmer(periodeId); });
    Json body = Json::object({{"source", editeurWire(source)}});
    if (date) {
        body.set("date_limite_depot", editeurDateNullableToJson(date));
    }
    if (nonBlanc(notes)) {
        body.set("notes", *notes);
    }
    auto request = client_->post(path, body);
    const ApiResponse answer = co_await request;
    co_return answers::record<EditeurPeriodeTva>(answer);
}

QCoro::Task<EditeurCa3> EditeurPeriodesApi::ca3(QString periodeId) {
    const QString path = cheminEditeur([&] { return Endpoints::adminEditeurPeriodeTvaCa3(periodeId); });
    auto request = client_->get(path);
    const ApiResponse answer = co_await request;
    co_return answers::record<EditeurCa3>(answer);
}

QCoro::Task<EditeurDocumentsTardifsListe> EditeurPeriodesApi::documentsTardifs() {
    auto request = client_->get(kPeriodes + u"/documents-tardifs"_s, {{u"inclure_brouillons"_s, u"false"_s}});
    const ApiResponse answer = co_await request;
    co_return answers::record<EditeurDocumentsTardifsListe>(answer);
}

}  // namespace tavik::editeur
