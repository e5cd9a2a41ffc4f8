#include "features/admin/editeur/data/editeur_regularisations_api.h"

#include "core/api/api_client.h"
#include "core/api/endpoints.h"
#include "core/api/services/answer_reading.h"
#include "features/admin/editeur/data/editeur_chemin.h"

using namespace Qt::StringLiterals;

namespace tavik::editeur {

namespace {

const QString kRegularisations = u"/admin/editeur/regularisations"_s;

}  // namespace

QCoro::Task<EditeurRegularisationListe> EditeurRegularisationsApi::lister(QString periodeRattrapageId) {
    auto request = client_->get(kRegularisations, {{u"periode_rattrapage_id"_s, periodeRattrapageId}});
    const ApiResponse answer = co_await request;
    co_return answers::record<EditeurRegularisationListe>(answer);
}

QCoro::Task<EditeurRegularisation> EditeurRegularisationsApi::lire(QString regularisationId) {
    const QString path =
        cheminEditeur([&] { return Endpoints::adminEditeurRegularisationById(regularisationId); });
    auto request = client_->get(path);
    const ApiResponse answer = co_await request;
    co_return answers::record<EditeurRegularisation>(answer);
}

QCoro::Task<EditeurRegularisation> EditeurRegularisationsApi::creer(EditeurRegularisationDemande demande) {
    auto request = client_->post(kRegularisations, demande.corps());
    const ApiResponse answer = co_await request;
    co_return answers::record<EditeurRegularisation>(answer);
}

QCoro::Task<> EditeurRegularisationsApi::supprimer(QString regularisationId) {
    const QString path =
        cheminEditeur([&] { return Endpoints::adminEditeurRegularisationById(regularisationId); });
    auto request = client_->del(path);
    co_await request;
}

}  // namespace tavik::editeur
