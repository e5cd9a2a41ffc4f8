/*
 * Converts an electronic piece and its parts between JSON and value records, and derives labels
 * and checks from a few of their codes. PieceElectronique::fromJson is the entry for the whole
 * tree: it passes each nested object or list to the fromJson of the element's type, and toJson
 * walks the same tree back. The free functions at the end keep no state and work on the texts they
 * are given; the VAT check falls back on the test of the profile.
 */
#include "features/staff/achats/factures/models/piece_electronique.h"

#include "core/utils/json_reader.h"

namespace tavik::achats {

// The fields come from the EInvoiceFields base, whose read fills an existing object. That is why a
// default object is built first, where the other records return a braced list.
PieceEinvoice PieceEinvoice::fromJson(JsonView json) {
    PieceEinvoice einvoice;
    einvoice.read(json, false);
    return einvoice;
}

// Only linesCount falls back to 0. The other counts and the cost stay optional, so a count that
// was not reported is empty, while a reported 0 is a held 0. The time of the run is kept as text
// and not parsed.
EinvoiceAiMatchingRunSummary EinvoiceAiMatchingRunSummary::fromJson(JsonView json) {
    const JsonReader r(json);
    return {.matchedAt = r.optString("matched_at"),
            .provider = r.optString("provider"),
            .confidenceThreshold = r.optInteger("confidence_threshold"),
            .bonCommandeId = r.optString("bon_commande_id"),
            .candidatesSource = r.optString("candidates_source"),
            .candidatesCount = r.optInteger("candidates_count"),
            .linesCount = r.integerOr("lines_count", 0),
            .costBilledEur = r.optNumber("cost_billed_eur"),
            .pricingMode = r.optString("pricing_mode"),
            .durationMs = r.optInteger("duration_ms"),
            .aiUsageEventId = r.optString("ai_usage_event_id")};
}

Json EinvoiceAiMatchingRunSummary::toJson() const {
    return Json::object({{"matched_at", matchedAt},
                         {"provider", provider},
                         {"confidence_threshold", confidenceThreshold},
                         {"bon_commande_id", bonCommandeId},
                         {"candidates_source", candidatesSource},
                         {"candidates_count", candidatesCount},
                         {"lines_count", linesCount},
                         {"cost_billed_eur", costBilledEur},
                         {"pricing_mode", pricingMode},
                         {"duration_ms", durationMs},
                         {"ai_usage_event_id", aiUsageEventId}});
}

// An entry that does not state its outcome counts as not successful.
EinvoiceAckHistoryEntry EinvoiceAckHistoryEntry::fromJson(JsonView json) {
    const JsonReader r(json);
    return {.targetStatus = r.optString("target_status"),
            .attemptedAt = r.optString("attempted_at"),
            .success = r.boolOr("success", false),
            .reason = r.optString("reason"),
            .reasonCode = r.optString("reason_code"),
            .error = r.optString("error"),
            .provider = r.optString("provider")};
}

Json EinvoiceAckHistoryEntry::toJson() const {
    return Json::object({{"target_status", targetStatus},
                         {"attempted_at", attemptedAt},
                         {"success", success},
                         {"reason", reason},
                         {"reason_code", reasonCode},
                         {"error", error},
                         {"provider", provider}});
}

EinvoiceLifecycleEvent EinvoiceLifecycleEvent::fromJson(JsonView json) {
    const JsonReader r(json);
    return {.eventType = r.optString("event_type"),
            .receivedAt = r.optString("received_at"),
            .data = r.optJsonObject("data")};
}

// An event without data still gets a data key, holding a default Json value.
Json EinvoiceLifecycleEvent::toJson() const {
    return Json::object(
        {{"event_type", eventType}, {"received_at", receivedAt}, {"data", data ? *data : Json()}});
}

// The three fields are plain texts because the absence of a receipt is expressed one level up, by
// the optional in PieceElectronique.
EinvoiceReceptionRef EinvoiceReceptionRef::fromJson(JsonView json) {
    const JsonReader r(json);
    return {.id = r.string("id"), .numero = r.string("numero"), .statut = r.string("statut")};
}

Json EinvoiceReceptionRef::toJson() const {
    return Json::object({{"id", id}, {"numero", numero}, {"statut", statut}});
}

// Lists are read with listOrEmpty, so callers can loop over them without a test for absence. The
// latest analysis and the receipt are optional as whole objects. The latest analysis and the
// entries of its history share one record type and one reader.
PieceElectronique PieceElectronique::fromJson(JsonView json) {
    const JsonReader r(json);
    return {
        .achatId = r.string("achat_id"),
        .einvoice = r.record("einvoice", &PieceEinvoice::fromJson),
        .lignesBrutes = r.listOrEmpty("lignes_brutes", &EInvoiceLine::fromJson),
        .aiMatching = r.optRecord("ai_matching", &EinvoiceAiMatchingRunSummary::fromJson),
        .aiMatchingHistory = r.listOrEmpty("ai_matching_history", &EinvoiceAiMatchingRunSummary::fromJson),
        .ackHistory = r.listOrEmpty("ack_history", &EinvoiceAckHistoryEntry::fromJson),
        .providerLifecycleEvents =
            r.listOrEmpty("provider_lifecycle_events", &EinvoiceLifecycleEvent::fromJson),
        .reception = r.optRecord("reception", &EinvoiceReceptionRef::fromJson),
        .doublon = r.listOrEmpty("doublon", &DoublonMatch::fromJson)};
}

// An absent analysis or receipt is written as a default Json value rather than left out, so the
// object has the same keys for every piece.
Json PieceElectronique::toJson() const {
    return Json::object({{"achat_id", achatId},
                         {"einvoice", einvoice.toJson()},
                         {"lignes_brutes", Json(lignesBrutes)},
                         {"ai_matching", aiMatching ? aiMatching->toJson() : Json()},
                         {"ai_matching_history", Json(aiMatchingHistory)},
                         {"ack_history", Json(ackHistory)},
                         {"provider_lifecycle_events", Json(providerLifecycleEvents)},
                         {"reception", reception ? reception->toJson() : Json()},
                         {"doublon", Json(doublon)}});
}

std::optional<QString> libelleProfilFacturX(const std::optional<QString>& profile) {
    if (!profile) {
        return std::nullopt;
    }
    // Trimming comes before both tests, so a text of spaces counts as empty and " unknown "
    // matches "UNKNOWN". A profile such as " EN 16931 " comes out as "EN 16931", with its case
    // kept.
    const QString trimmed = profile->trimmed();
    if (trimmed.isEmpty() || trimmed.compare(QLatin1String("UNKNOWN"), Qt::CaseInsensitive) == 0) {
        return std::nullopt;
    }
    return trimmed;
}

bool profilSansLignes(const std::optional<QString>& profile) {
    // A missing profile is not taken for one with totals only, which leaves the answer of
    // ventilationTvaAVerifier to the warnings.
    if (!profile) {
        return false;
    }
    // " basic wl " matches after trimming and upper-casing. The comparison is on the whole text,
    // so the plain "BASIC" profile, which does carry lines, is not caught.
    const QString p = profile->trimmed().toUpper();
    return p == QLatin1String("MINIMUM") || p == QLatin1String("BASIC WL") || p == QLatin1String("BASICWL");
}

bool ventilationTvaAVerifier(const std::optional<QString>& profile, const QStringList& warnings) {
    for (const QString& warning : warnings) {
        // The phrase may stand anywhere in a longer warning, but case and accents must match. If
        // the wording of the warnings changes, this test stops matching without any error.
        if (warning.contains(QStringLiteral("Ventilation TVA à vérifier"))) {
            return true;
        }
    }
    // Reached when no warning matched: "MINIMUM" with an empty list of warnings still gives true.
    return profilSansLignes(profile);
}

// The codes are compared exactly, so "ignoree" in lower case gets no label.
QString libelleStatutInboxFr(const QString& statut) {
    if (statut == QLatin1String("EN_ATTENTE")) {
        return QStringLiteral("À vérifier");
    }
    if (statut == QLatin1String("RECEPTION_CREE")) {
        return QStringLiteral("Entrée de stock en cours");
    }
    if (statut == QLatin1String("ACHAT_CREE")) {
        return QStringLiteral("Comptabilisée");
    }
    if (statut == QLatin1String("IGNOREE")) {
        return QStringLiteral("Mise de côté");
    }
    if (statut == QLatin1String("REFUSEE")) {
        return QStringLiteral("Refusée");
    }
    // A status without a label here shows its raw code instead of a blank.
    return statut;
}

}  // namespace tavik::achats
