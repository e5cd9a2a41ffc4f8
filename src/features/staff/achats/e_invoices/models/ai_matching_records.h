/*
 * Plain value types that carry the figures shown before a matching run and the outcome after it.
 * AiMatchingCostPreview stands alone, while AiMatchingRunResult nests the analysed lines and the
 * counters of their matches. AiMatchingLine also serves as the `Ligne` of EInvoiceFields, which
 * reads each line through its static fromJson, so that signature must stay a function from
 * JsonView to the record.
 */
#pragma once

// The automatic matching of a received e-invoice's lines to stock articles: one analysed line,
// the preview the server gives before a run, and the result of a run.

#include "core/models/value_record.h"
#include "core/utils/json.h"
#include "core/utils/precise_date_time.h"

#include <QList>
#include <QString>

#include <optional>

namespace tavik::achats {

struct AiMatchingLine {
    // The first five fields have the names and types of EInvoiceLine; the rest belong to the
    // analysis.
    QString libelle;
    double quantite = 0.0;
    double prixUnitaireHt = 0.0;
    double tauxTva = 0.0;
    double montantHt = 0.0;
    // An empty optional means that no value was given, which is not the same as a zero:
    // quantiteRecue holding 0.0 is a known quantity, quantiteRecue without a value is not. Test
    // each one before reading it.
    std::optional<QString> matchedInventoryItemId;
    std::optional<QString> matchedInventoryItemLibelle;
    std::optional<QString> matchedInventoryItemUnite;
    qint64 confidence = 0;
    std::optional<QString> matchedContainerTypeId;
    std::optional<QString> matchedContainerLibelle;
    std::optional<double> matchedContainerContenance;
    std::optional<double> quantiteRecue;
    std::optional<double> nbConteneurs;
    std::optional<QString> tvaAchatId;
    std::optional<double> tvaAchatTaux;
    std::optional<QString> ligneBonCommandeId;
    std::optional<double> quantiteCommandee;
    std::optional<double> dejaRecu;
    std::optional<double> ecartQuantite;
    std::optional<double> ecartValeurHt;
    std::optional<QString> notes;
    // The macro sees only the names passed to it, so a field added to the struct must be added to
    // this list too.
    TAVIK_VALUE_RECORD(AiMatchingLine, libelle, quantite, prixUnitaireHt, tauxTva, montantHt,
                       matchedInventoryItemId, matchedInventoryItemLibelle, matchedInventoryItemUnite,
                       confidence, matchedContainerTypeId, matchedContainerLibelle,
                       matchedContainerContenance, quantiteRecue, nbConteneurs, tvaAchatId, tvaAchatTaux,
                       ligneBonCommandeId, quantiteCommandee, dejaRecu, ecartQuantite, ecartValeurHt, notes)

    static AiMatchingLine fromJson(JsonView json);
    Json toJson() const;
};

struct AiMatchingInvoiceData {
    QList<AiMatchingLine> lignes;
    TAVIK_VALUE_RECORD(AiMatchingInvoiceData, lignes)

    static AiMatchingInvoiceData fromJson(JsonView json);
    Json toJson() const;
};

struct AiMatchingMatchesSummary {
    qint64 highConfidence = 0;
    qint64 mediumConfidence = 0;
    qint64 lowConfidence = 0;
    qint64 noMatch = 0;
    qint64 containerTypeMatched = 0;
    // Stored as its own field, not computed from the counters above when it is read.
    qint64 totalInvoiceLines = 0;
    TAVIK_VALUE_RECORD(AiMatchingMatchesSummary, highConfidence, mediumConfidence, lowConfidence, noMatch,
                       containerTypeMatched, totalInvoiceLines)

    static AiMatchingMatchesSummary fromJson(JsonView json);
    Json toJson() const;
};

struct AiMatchingRunResult {
    // Holds only the list of lines, not the header fields of the invoice.
    AiMatchingInvoiceData incomingEinvoice;
    AiMatchingMatchesSummary matchesSummary;
    double costBilledEur = 0.0;
    QString pricingMode;
    qint64 durationMs = 0;
    QString status;
    QString aiUsageEventId;
    TAVIK_VALUE_RECORD(AiMatchingRunResult, incomingEinvoice, matchesSummary, costBilledEur, pricingMode,
                       durationMs, status, aiUsageEventId)

    static AiMatchingRunResult fromJson(JsonView json);
    Json toJson() const;
};

struct AiMatchingCostPreview {
    double costEur = 0.0;
    QString pricingMode;
    qint64 invoiceLinesCount = 0;
    qint64 candidatesCount = 0;
    QString candidatesSource;
    bool analyseExistante = false;
    // Held apart from the flag above and may be empty, so check it before use even when
    // analyseExistante is true.
    std::optional<PreciseDateTime> analyseExistanteAt;
    qint64 analysesPrecedentes = 0;
    TAVIK_VALUE_RECORD(AiMatchingCostPreview, costEur, pricingMode, invoiceLinesCount, candidatesCount,
                       candidatesSource, analyseExistante, analyseExistanteAt, analysesPrecedentes)

    static AiMatchingCostPreview fromJson(JsonView json);
    Json toJson() const;
};

}  // namespace tavik::achats
