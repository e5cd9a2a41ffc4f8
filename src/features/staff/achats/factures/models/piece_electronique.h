#pragma once

// The electronic piece behind a purchase that arrived as an e-invoice: the received e-invoice,
// its raw and analysed lines, the analyses, the statuses sent back to the supplier, the platform's
// events, the goods receipt made from it and the pieces it may duplicate. Read-only on this side.

#include "core/models/value_record.h"
#include "core/utils/json.h"
#include "features/staff/achats/e_invoices/models/ai_matching_records.h"
#include "features/staff/achats/e_invoices/models/e_invoice_records.h"
#include "features/staff/achats/factures/models/achat_doublon.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace tavik::achats {

// The received e-invoice inside a piece: EInvoiceDetail's fields, its lines analysed.
struct PieceEinvoice : EInvoiceFields<AiMatchingLine> {
    TAVIK_VALUE_RECORD(PieceEinvoice, TAVIK_EINVOICE_FIELDS)

    static PieceEinvoice fromJson(JsonView json);
    Json toJson() const { return write(); }
};

struct EinvoiceAiMatchingRunSummary {
    std::optional<QString> matchedAt;
    std::optional<QString> provider;
    std::optional<qint64> confidenceThreshold;
    std::optional<QString> bonCommandeId;
    std::optional<QString> candidatesSource;
    std::optional<qint64> candidatesCount;
    qint64 linesCount = 0;
    std::optional<double> costBilledEur;
    std::optional<QString> pricingMode;
    std::optional<qint64> durationMs;
    std::optional<QString> aiUsageEventId;
    TAVIK_VALUE_RECORD(EinvoiceAiMatchingRunSummary, matchedAt, provider, confidenceThreshold, bonCommandeId,
                       candidatesSource, candidatesCount, linesCount, costBilledEur, pricingMode, durationMs,
                       aiUsageEventId)

    static EinvoiceAiMatchingRunSummary fromJson(JsonView json);
    Json toJson() const;
};

struct EinvoiceAckHistoryEntry {
    std::optional<QString> targetStatus;
    std::optional<QString> attemptedAt;
    bool success = false;
    std::optional<QString> reason;
    std::optional<QString> reasonCode;
    std::optional<QString> error;
    std::optional<QString> provider;
    TAVIK_VALUE_RECORD(EinvoiceAckHistoryEntry, targetStatus, attemptedAt, success, reason, reasonCode, error,
                       provider)

    static EinvoiceAckHistoryEntry fromJson(JsonView json);
    Json toJson() const;
};

struct EinvoiceLifecycleEvent {
    std::optional<QString> eventType;
    std::optional<QString> receivedAt;
    // The event's own data, left as received (a JSON object); compares as a map.
    std::optional<Json> data;
    TAVIK_VALUE_RECORD(EinvoiceLifecycleEvent, eventType, receivedAt, data)

    static EinvoiceLifecycleEvent fromJson(JsonView json);
    Json toJson() const;
};

struct EinvoiceReceptionRef {
    QString id;
    QString numero;
    QString statut;
    TAVIK_VALUE_RECORD(EinvoiceReceptionRef, id, numero, statut)

    static EinvoiceReceptionRef fromJson(JsonView json);
    Json toJson() const;
};

struct PieceElectronique {
    QString achatId;
    PieceEinvoice einvoice;
    QList<EInvoiceLine> lignesBrutes;
    std::optional<EinvoiceAiMatchingRunSummary> aiMatching;
    QList<EinvoiceAiMatchingRunSummary> aiMatchingHistory;
    QList<EinvoiceAckHistoryEntry> ackHistory;
    QList<EinvoiceLifecycleEvent> providerLifecycleEvents;
    std::optional<EinvoiceReceptionRef> reception;
    QList<DoublonMatch> doublon;
    TAVIK_VALUE_RECORD(PieceElectronique, achatId, einvoice, lignesBrutes, aiMatching, aiMatchingHistory,
                       ackHistory, providerLifecycleEvents, reception, doublon)

    static PieceElectronique fromJson(JsonView json);
    Json toJson() const;
};

// ---- labels of the e-invoice's fields ----
// The profile trimmed; none when missing, blank or "UNKNOWN" in any case.
std::optional<QString> libelleProfilFacturX(const std::optional<QString>& profile);
// The Factur-X profiles that carry totals only: "MINIMUM", "BASIC WL", "BASICWL".
bool profilSansLignes(const std::optional<QString>& profile);
// A warning holds "Ventilation TVA à vérifier", or the profile carries totals only.
bool ventilationTvaAVerifier(const std::optional<QString>& profile, const QStringList& warnings);
// The French label of an inbox status; any other code unchanged.
QString libelleStatutInboxFr(const QString& statut);

}  // namespace tavik::achats
