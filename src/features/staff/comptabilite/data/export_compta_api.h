#pragma once

// The accounting exports the server builds: the fiscal years offered for the FEC, what the FEC
// of a period would hold, and each file as raw bytes (FEC, sales and purchase journals, VAT recap,
// CA3 pre-fill), plus the monthly pack. Dates are "2025-03-01" texts passed as given. Failures
// reach the caller as the client's AppException; the CSV, CA3 and pack downloads first recover
// the server's code from their byte body (`enrichWithBackendCode`).

#include "features/staff/comptabilite/models/fec_export.h"

#include <QCoro/QCoroTask>

#include <QByteArray>
#include <QList>
#include <QString>

#include <memory>

namespace tavik {
class ApiClient;
}

namespace tavik::comptabilite {

class ExportComptaApi {
  public:
    explicit ExportComptaApi(std::shared_ptr<ApiClient> client) : client_(std::move(client)) {}

    // In the server's order; an answer without a body is an empty list.
    QCoro::Task<QList<FecExercice>> fecExercices(QString restoId);
    QCoro::Task<FecSummary> fecSummary(QString dateDebut, QString dateFin, QString restoId);
    QCoro::Task<FecSummary> fecSummaryExercice(QString idExercice, QString restoId);

    QCoro::Task<QByteArray> downloadFecBytes(QString dateDebut, QString dateFin, QString restoId);
    QCoro::Task<QByteArray> downloadFecExerciceBytes(QString idExercice, QString restoId);
    QCoro::Task<QByteArray> downloadRecapTvaBytes(QString dateDebut, QString dateFin, QString restoId);
    QCoro::Task<QByteArray> downloadJournalAchatsBytes(QString dateDebut, QString dateFin, QString restoId);
    QCoro::Task<QByteArray> downloadJournalVentesBytes(QString dateDebut, QString dateFin, QString restoId);
    QCoro::Task<QByteArray> downloadCa3PartialBytes(QString dateDebut, QString dateFin, QString restoId);

  private:
    std::shared_ptr<ApiClient> client_;
};

// The month's accounting pack (ZIP). Its answer may take up to 600 s.
class PackComptableApi {
  public:
    explicit PackComptableApi(std::shared_ptr<ApiClient> client) : client_(std::move(client)) {}

    // `mois`: "2025-03".
    QCoro::Task<QByteArray> downloadZipBytes(QString mois, QString restoId);

  private:
    std::shared_ptr<ApiClient> client_;
};

}  // namespace tavik::comptabilite
