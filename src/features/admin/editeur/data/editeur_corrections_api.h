#pragma once

// The client of the audited corrections of a validated purchase piece: post a correction (its
// body built by the correction inputs), acknowledge one without regularisation, read a piece's
// history and the corrections of a VAT period. Failed requests raise the client's AppException
// unchanged; an answer that does not decode raises JsonReadError.

#include "features/admin/editeur/models/editeur_correction.h"

#include "core/utils/json.h"

#include <QCoro/QCoroTask>

#include <QString>

#include <memory>

namespace tavik {
class ApiClient;
}

namespace tavik::editeur {

class EditeurCorrectionsApi {
  public:
    explicit EditeurCorrectionsApi(std::shared_ptr<ApiClient> client) : client_(std::move(client)) {}

    // The one request of both correction families: the body is posted unchanged.
    QCoro::Task<EditeurCorrectionResultat> corriger(QString achatId, Json corps);
    // "motif" trimmed.
    QCoro::Task<EditeurCorrection> acquitter(QString achatId, QString correctionId, QString motif);
    QCoro::Task<EditeurHistoriquePiece> historique(QString achatId);
    QCoro::Task<EditeurCorrectionsPeriode> correctionsPeriode(QString periodeId);

  private:
    std::shared_ptr<ApiClient> client_;
};

}  // namespace tavik::editeur
