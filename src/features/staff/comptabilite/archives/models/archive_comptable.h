#pragma once

// An establishment's sealed archives as the server describes them: one archive (its period, its
// state, its sealed file), the answer of an integrity check, and one page of the list. The server
// builds, seals and checks every file; the application only reads these records.

#include "core/models/value_record.h"
#include "core/utils/json.h"
#include "core/utils/json_reader.h"

#include <QDateTime>
#include <QList>
#include <QString>

#include <optional>

namespace tavik::comptabilite {

// The granularity of an archive; a code the application does not know reads as `unknown`.
enum class TypeArchive { mensuelle, trimestrielle, annuelle, adHoc, unknown };

inline constexpr WireName<TypeArchive> kTypeArchiveWire[] = {
    {TypeArchive::mensuelle, "MENSUELLE"}, {TypeArchive::trimestrielle, "TRIMESTRIELLE"},
    {TypeArchive::annuelle, "ANNUELLE"},   {TypeArchive::adHoc, "AD_HOC"},
    {TypeArchive::unknown, "UNKNOWN"},
};

// The state of an archive; an unrecognised code reads as `unknown`.
enum class StatutArchive { enGeneration, generee, echec, expiree, unknown };

inline constexpr WireName<StatutArchive> kStatutArchiveWire[] = {
    {StatutArchive::enGeneration, "EN_GENERATION"},
    {StatutArchive::generee, "GENEREE"},
    {StatutArchive::echec, "ECHEC"},
    {StatutArchive::expiree, "EXPIREE"},
    {StatutArchive::unknown, "UNKNOWN"},
};

QString codeTypeArchive(TypeArchive type);
// "Mois", "Trimestre", "Année", "Période libre", "Type inconnu".
QString libelleTypeArchive(TypeArchive type);
// The four granularities offered to the user, in this order (never `unknown`).
QList<TypeArchive> typesArchiveProposes();
// "TypeArchive.mensuelle"...
QString toString(TypeArchive type);

QString codeStatutArchive(StatutArchive statut);
// "En cours", "Scellée", "Échec", "Expirée", "Statut inconnu".
QString libelleStatutArchive(StatutArchive statut);
// The line that explains the state under the period.
QString descriptionStatutArchive(StatutArchive statut);
// The states the status filter offers: sealed, being built, failed, expired.
QList<StatutArchive> statutsArchiveProposes();
QString toString(StatutArchive statut);

struct ArchiveComptable {
    QString id;
    QString idResto;
    QString numeroArchive;
    TypeArchive type = TypeArchive::unknown;
    QDateTime periodeDebut;
    QDateTime periodeFin;  // exclusive: the first instant after the period
    QString periodeLabel;
    StatutArchive statut = StatutArchive::unknown;
    QDateTime startedAt;
    std::optional<QDateTime> generatedAt;
    std::optional<QDateTime> expiredAt;
    std::optional<QString> errorMessage;
    std::optional<QString> generatedByUserId;
    std::optional<QString> fileName;
    std::optional<qint64> fileSizeBytes;
    std::optional<QString> fileSha256;
    std::optional<QString> hashPrevArchive;
    std::optional<QString> signature;
    // The archive's manifest (a JSON object), carried read-only.
    std::optional<Json> manifeste;
    TAVIK_VALUE_RECORD(ArchiveComptable, id, idResto, numeroArchive, type, periodeDebut, periodeFin,
                       periodeLabel, statut, startedAt, generatedAt, expiredAt, errorMessage,
                       generatedByUserId, fileName, fileSizeBytes, fileSha256, hashPrevArchive, signature,
                       manifeste)

    // Throws JsonReadError for a missing required key, a value of the wrong kind or a date that
    // is not ISO 8601.
    static ArchiveComptable fromJson(JsonView json);
    Json toJson() const;
};

struct ArchiveVerification {
    QString archiveId;
    bool ok = false;
    QString reason;
    std::optional<QString> numeroArchive;
    std::optional<QString> expectedSha256;
    std::optional<QString> actualSha256;
    std::optional<qint64> expectedSize;
    std::optional<qint64> actualSize;
    TAVIK_VALUE_RECORD(ArchiveVerification, archiveId, ok, reason, numeroArchive, expectedSha256,
                       actualSha256, expectedSize, actualSize)

    static ArchiveVerification fromJson(JsonView json);
    Json toJson() const;
};

// What the nightly check of the restaurant's chain of sealed archives found: whether each names
// the one sealed before it (none: nothing checked yet), and the first whose link breaks it.
struct EtatChaineArchives {
    std::optional<bool> integre;
    std::optional<QString> archiveRompue;  // "2026-0003 (2026-03)"
    TAVIK_VALUE_RECORD(EtatChaineArchives, integre, archiveRompue)

    static EtatChaineArchives fromJson(JsonView json);
};

// One page of the list as the page shows it: at most 50 archives in the server's order.
struct PageArchives {
    QList<ArchiveComptable> archives;
    bool pageSuivante = false;
    qint64 offset = 0;
    bool operator==(const PageArchives&) const = default;
};

}  // namespace tavik::comptabilite
