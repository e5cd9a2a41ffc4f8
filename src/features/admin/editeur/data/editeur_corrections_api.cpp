#include "features/admin/editeur/data/editeur_corrections_api.h"

#include "core/api/api_client.h"
#include "core/api/endpoints.h"
#include "core/api/services/answer_reading.h"
#include "features/admin/editeur/data/editeur_chemin.h"

namespace tavik::editeur {

QCoro::Task<EditeurCorrectionResultat> EditeurCorrectionsApi::corriger(QString achatId, Json corps) {
    const QString path = cheminEditeur([&] { return Endpoints::adminEditeurAchatCorriger(achatId); });
    auto request = client_->post(path, corps);
    const ApiResponse answer = co_await request;
    co_return answers::record<EditeurCorrectionResultat>(answer);
}

QCoro::Task<EditeurCorrection> EditeurCorrectionsApi::acquitter(QString achatId, QString correctionId,
                                                                QString motif) {
    const QString path =
        cheminEditeur([&] { return Endpoints::adminEditeurAchatCorrectionAcquitter(achatId, correctionId); });
    auto request =
        client_->post(path, Json::object({{EditeurCorrection::Cles::motifAcquittement, motif.trimmed()}}));
    const ApiResponse answer = co_await request;
    co_return answers::record<EditeurCorrection>(answer);
}

QCoro::Task<EditeurHistoriquePiece> EditeurCorrectionsApi::historique(QString achatId) {
    const QString path =
        cheminEditeur([&] { return Endpoints::adminEditeurAchatHistoriqueCorrections(achatId); });
    auto request = client_->get(path);
    const ApiResponse answer = co_await request;
    co_return answers::record<EditeurHistoriquePiece>(answer);
}

QCoro::Task<EditeurCorrectionsPeriode> EditeurCorrectionsApi::correctionsPeriode(QString periodeId) {
    const QString path =
        cheminEditeur([&] { return Endpoints::adminEditeurPeriodeTvaCorrectionsEnAttente(periodeId); });
    auto request = client_->get(path);
    const ApiResponse answer = co_await request;
    co_return answers::record<EditeurCorrectionsPeriode>(answer);
}

}  // namespace tavik::editeur
