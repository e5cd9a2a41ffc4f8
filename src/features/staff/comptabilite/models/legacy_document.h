#pragma once

// A document of the inherited-archives vault: a legal or fiscal file produced by the software the
// restaurant used before, kept with its retention period. Read strictly: a missing required key,
// a value of the wrong kind or a type code this client does not know fails the whole answer, so a
// vault is never listed half-understood.

#include "core/utils/json.h"
#include "core/utils/json_reader.h"

#include <QDateTime>
#include <QList>
#include <QString>

#include <optional>

namespace tavik::comptabilite {

// In the order the upload sheet offers them.
enum class LegacyDocumentType {
    fec,
    archiveNf525,
    ticketZ,
    attestation286Cgi,
    factureB2bEmise,
    factureFournisseur,
    bilan,
    liasseFiscale,
    journalComptable,
    bulletinPaie,
    dsn,
    ca3Declaration,
    relevePaiement,
    avoirB2b,
    autre,
    ca3Recapitulatif,
    ca3AccuseReception,
};

inline constexpr WireName<LegacyDocumentType> kLegacyDocumentTypeWire[] = {
    {LegacyDocumentType::fec, "FEC"},
    {LegacyDocumentType::archiveNf525, "ARCHIVE_NF525"},
    {LegacyDocumentType::ticketZ, "TICKET_Z"},
    {LegacyDocumentType::attestation286Cgi, "ATTESTATION_286_CGI"},
    {LegacyDocumentType::factureB2bEmise, "FACTURE_B2B_EMISE"},
    {LegacyDocumentType::factureFournisseur, "FACTURE_FOURNISSEUR"},
    {LegacyDocumentType::bilan, "BILAN"},
    {LegacyDocumentType::liasseFiscale, "LIASSE_FISCALE"},
    {LegacyDocumentType::journalComptable, "JOURNAL_COMPTABLE"},
    {LegacyDocumentType::bulletinPaie, "BULLETIN_PAIE"},
    {LegacyDocumentType::dsn, "DSN"},
    {LegacyDocumentType::ca3Declaration, "CA3_DECLARATION"},
    {LegacyDocumentType::relevePaiement, "RELEVE_PAIEMENT"},
    {LegacyDocumentType::avoirB2b, "AVOIR_B2B"},
    {LegacyDocumentType::autre, "AUTRE"},
    {LegacyDocumentType::ca3Recapitulatif, "CA3_RECAPITULATIF"},
    {LegacyDocumentType::ca3AccuseReception, "CA3_ACCUSE_RECEPTION"},
};

// The 17 kinds in their order.
QList<LegacyDocumentType> legacyDocumentTypes();
// The French name every screen shows ("Archive fiscale (art. 286 CGI)").
QString libelle(LegacyDocumentType type);
// "FEC", "CA3_ACCUSE_RECEPTION".
QString jsonCode(LegacyDocumentType type);
// "LegacyDocumentType.archiveNf525".
QString toString(LegacyDocumentType type);

struct LegacyDocument {
    QString id;
    QString idResto;
    LegacyDocumentType type = LegacyDocumentType::autre;
    std::optional<QString> editeurOrigine;
    std::optional<QDateTime> periodeDebut;
    std::optional<QDateTime> periodeFin;
    QString titre;
    std::optional<QString> notes;
    QString filenameOrigine;
    QString mimeType;
    qint64 sizeBytes = 0;
    QString sha256;
    QDateTime uploadedAt;
    std::optional<QString> uploadedByUserId;
    std::optional<QString> uploadedByNom;
    qint64 dureeLegaleAnnees = 0;
    QDateTime peutEtreSupprimeLe;

    static LegacyDocument fromJson(JsonView json);
    Json toJson() const;
    QString toString() const;
    bool operator==(const LegacyDocument&) const = default;
};

// One answer of the list: the documents in the server's order and the paging it applied.
struct LegacyDocumentList {
    QList<LegacyDocument> items;
    qint64 totalCount = 0;
    qint64 offset = 0;
    qint64 limit = 0;

    static LegacyDocumentList fromJson(JsonView json);
    Json toJson() const;
    QString toString() const;
    bool operator==(const LegacyDocumentList&) const = default;
};

}  // namespace tavik::comptabilite
