#pragma once

// The establishment's fiscal event journal as the server keeps it: one filtered page of events,
// every event of one object, and the export file of the filtered journal. The application never
// writes to it. Failed requests raise the client's AppException unchanged; an answer that does
// not fit raises JsonReadError.

#include "features/staff/comptabilite/journal/models/journal_evenement.h"

#include <QByteArray>
#include <QCoro/QCoroTask>
#include <QList>
#include <QString>

#include <memory>
#include <optional>

namespace tavik {
class ApiClient;
}

namespace tavik::comptabilite {

// What a page of the journal is asked with; empty texts are left out of the request.
struct JournalEvenementsQuery {
    QString restoId;
    std::optional<QString> dateDebut;
    std::optional<QString> dateFin;
    std::optional<QString> idUser;
    std::optional<QString> niveau;
    qint64 offset = 0;
    std::optional<QString> type;
};

// What an export is asked with; `format` is "csv" or "json".
struct JournalExportQuery {
    std::optional<QString> dateDebut;
    std::optional<QString> dateFin;
    QString format;
    std::optional<QString> idUser;
    std::optional<QString> niveau;
    QString restoId;
    std::optional<QString> type;
};

class JournalEvenementsApi {
  public:
    // One more than a page shows: a 51st row tells that a further page exists.
    static constexpr int kLimiteListe = 51;
    static constexpr int kLimiteHistorique = 200;

    explicit JournalEvenementsApi(std::shared_ptr<ApiClient> client) : client_(std::move(client)) {}

    // In the server's order.
    QCoro::Task<QList<JournalEvenement>> listByResto(JournalEvenementsQuery query);
    // Every event attached to one object (at most 200).
    QCoro::Task<QList<JournalEvenement>> listByEntity(QString entityId, QString entityType, QString restoId);
    // The file the server built, as bytes.
    QCoro::Task<QByteArray> downloadExportBytes(JournalExportQuery query);

  private:
    std::shared_ptr<ApiClient> client_;
};

}  // namespace tavik::comptabilite
