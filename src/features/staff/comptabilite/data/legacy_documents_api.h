#pragma once

// The inherited-archives vault resource: list, figures, terms of use, upload, content, download
// link and removal of one establishment's documents. Failed requests raise the client's
// AppException unchanged, with the server's code; an answer that does not read raises
// JsonReadError and nothing partial is returned.

#include "features/staff/comptabilite/models/legacy_disclaimer_status.h"
#include "features/staff/comptabilite/models/legacy_document.h"
#include "features/staff/comptabilite/models/legacy_document_stats.h"

#include <QCoro/QCoroTask>

#include <QByteArray>
#include <QDate>
#include <QString>

#include <memory>
#include <optional>

namespace tavik {
class ApiClient;
}

namespace tavik::comptabilite {

// What the upload sends; the optional texts are left out when absent or empty.
struct LegacyDocumentUpload {
    QString restoId;
    LegacyDocumentType type = LegacyDocumentType::autre;
    QString titre;
    QByteArray fileBytes;
    QString fileName;
    std::optional<QString> editeurOrigine{};
    std::optional<QString> notes{};
    std::optional<QDate> periodeDebut{};
    std::optional<QDate> periodeFin{};
};

class LegacyDocumentsApi {
  public:
    static constexpr int kDefaultLimit = 50;

    explicit LegacyDocumentsApi(std::shared_ptr<ApiClient> client) : client_(std::move(client)) {}

    // The first `limit` documents matching the search text (none or empty: all) and the type.
    QCoro::Task<LegacyDocumentList> list(QString restoId, std::optional<QString> q = std::nullopt,
                                         std::optional<LegacyDocumentType> type = std::nullopt,
                                         int limit = kDefaultLimit);
    QCoro::Task<LegacyDocumentStats> stats(QString restoId);
    QCoro::Task<LegacyDisclaimerStatus> disclaimerStatus(QString restoId);
    QCoro::Task<> acceptDisclaimer(QString restoId);
    // Sent once: the client never repeats an upload whose answer was lost.
    QCoro::Task<LegacyDocument> upload(LegacyDocumentUpload document);
    // The stored file's bytes (empty when the answer is).
    QCoro::Task<QByteArray> contentBytes(QString documentId);
    // A link to the stored file; a ServerException when the server gives none.
    QCoro::Task<QString> downloadUrl(QString documentId);
    QCoro::Task<> remove(QString documentId);

  private:
    std::shared_ptr<ApiClient> client_;
};

}  // namespace tavik::comptabilite
