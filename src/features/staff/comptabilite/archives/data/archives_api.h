#pragma once

// The establishment's sealed archives on the server: one page of the list, the generation of an
// archive (never sent twice), the integrity check, the file itself as bytes, and the address the
// file can be fetched from. Failed requests raise the client's AppException unchanged; an answer
// that does not fit raises JsonReadError.

#include "core/api/api_request.h"
#include "core/utils/json.h"
#include "features/staff/comptabilite/archives/models/archive_comptable.h"

#include <QByteArray>
#include <QCoro/QCoroTask>
#include <QDateTime>
#include <QList>
#include <QString>

#include <memory>
#include <optional>

namespace tavik {
class ApiClient;
}

namespace tavik::comptabilite {

// What an archive is asked for: the values its type needs (the others stay empty).
struct DemandeGenerationArchive {
    QString restoId;
    TypeArchive type = TypeArchive::mensuelle;
    std::optional<int> annee;
    std::optional<int> mois;       // 1 to 12
    std::optional<int> trimestre;  // 1 to 4
    std::optional<QDateTime> debut;
    std::optional<QDateTime> fin;  // exclusive
};

// The generation body, keys in order: "id_resto", "type", then "year" with "month", "year" with
// "quarter", "year" alone, or "periode_debut" and "periode_fin" with their offsets; a value the
// caller did not give is written as null.
Json corpsGenerationArchive(const DemandeGenerationArchive& demande);

// 600 s to connect, send and receive, and the retry counter put past its limit so that the
// client never repeats a generation whose answer was lost.
RequestOptions optionsGenerationArchive();

class ArchivesApi {
  public:
    explicit ArchivesApi(std::shared_ptr<ApiClient> client) : client_(std::move(client)) {}

    // In the server's order; no body reads as an empty list.
    QCoro::Task<QList<ArchiveComptable>> listByResto(QString restoId, std::optional<TypeArchive> type,
                                                     std::optional<StatutArchive> statut, qint64 offset,
                                                     qint64 limit);
    QCoro::Task<ArchiveComptable> generate(DemandeGenerationArchive demande);
    QCoro::Task<ArchiveVerification> verify(QString archiveId);
    // What the nightly check of the establishment's chain of archives found.
    QCoro::Task<EtatChaineArchives> chaine(QString restoId);
    // The sealed file (empty when the answer has no body).
    QCoro::Task<QByteArray> contentBytes(QString archiveId);
    // The address the file can be fetched from; none when the server gives none.
    QCoro::Task<std::optional<QString>> downloadUrl(QString archiveId);

  private:
    std::shared_ptr<ApiClient> client_;
};

}  // namespace tavik::comptabilite
