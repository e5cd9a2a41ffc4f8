/*
 * Converts the duplicate-detection answers between JSON and their value types, along with the two
 * enums they share. One table per enum maps values to wire text in both directions, so reading and
 * writing cannot drift apart. Text the tables do not list becomes the unknown value, which lets an
 * answer with a new score or target kind still be read.
 */
#include "features/staff/achats/factures/models/achat_doublon.h"

#include "core/utils/json_reader.h"

namespace tavik::achats {

namespace {

// "PROBABLE" reads as probable and is written back as "PROBABLE". An unlisted text such as "AUTRE"
// reads as unknown and is written back as "__unknown__", so the original text is lost in a round
// trip.
constexpr WireName<AchatDoublonScore> kScoreWire[] = {{AchatDoublonScore::certain, "CERTAIN"},
                                                      {AchatDoublonScore::probable, "PROBABLE"},
                                                      {AchatDoublonScore::possible, "POSSIBLE"},
                                                      {AchatDoublonScore::unknown, "__unknown__"}};
constexpr WireName<AchatDoublonCibleType> kCibleWire[] = {{AchatDoublonCibleType::achat, "ACHAT"},
                                                          {AchatDoublonCibleType::einvoice, "EINVOICE"},
                                                          {AchatDoublonCibleType::unknown, "__unknown__"}};

}  // namespace

QString wire(AchatDoublonScore value) {
    return enumWireText(kScoreWire, value);
}
QString wire(AchatDoublonCibleType value) {
    return enumWireText(kCibleWire, value);
}
AchatDoublonScore achatDoublonScoreFromWire(QStringView text) {
    // The lookup gives an empty optional for unlisted text; value_or turns that into unknown, so
    // callers have no failure to handle.
    return enumFromWire(kScoreWire, text).value_or(AchatDoublonScore::unknown);
}
AchatDoublonCibleType achatDoublonCibleTypeFromWire(QStringView text) {
    return enumFromWire(kCibleWire, text).value_or(AchatDoublonCibleType::unknown);
}
QString toString(AchatDoublonScore value) {
    // Indexed by the enumerator's number, so the names must stay in the enum's declaration order.
    // A value added to the enum needs its name here too, or the read goes past the end of the
    // array. These names differ from the wire texts.
    static const char* const names[] = {"certain", "probable", "possible", "unknown"};
    return QStringLiteral("AchatDoublonScore.") + QLatin1String(names[static_cast<int>(value)]);
}
QString toString(AchatDoublonCibleType value) {
    static const char* const names[] = {"achat", "einvoice", "unknown"};
    return QStringLiteral("AchatDoublonCibleType.") + QLatin1String(names[static_cast<int>(value)]);
}

DoublonSuspect DoublonSuspect::fromJson(JsonView json) {
    const JsonReader r(json);
    // An unrecognised score or target kind keeps the suspect, marked unknown. The count, reason
    // and id have no fallback.
    return {.score = r.enumValue("score", kScoreWire, AchatDoublonScore::unknown),
            .nbMatches = r.integer("nb_matches"),
            .motif = r.string("motif"),
            .cibleKind = r.enumValue("cible_kind", kCibleWire, AchatDoublonCibleType::unknown),
            .cibleId = r.string("cible_id")};
}

Json DoublonSuspect::toJson() const {
    return Json::object({{"score", wire(score)},
                         {"nb_matches", nbMatches},
                         {"motif", motif},
                         {"cible_kind", wire(cibleKind)},
                         {"cible_id", cibleId}});
}

DoublonMatch DoublonMatch::fromJson(JsonView json) {
    const JsonReader r(json);
    // Kind, id, score and reason describe the match itself. The invoice details are optional, so a
    // match lacking a number, date or amount is still listed.
    return {.kind = r.enumValue("kind", kCibleWire, AchatDoublonCibleType::unknown),
            .id = r.string("id"),
            .score = r.enumValue("score", kScoreWire, AchatDoublonScore::unknown),
            .motif = r.string("motif"),
            .numeroFacture = r.optString("numero_facture"),
            .dateFacture = json::optPreciseDateTime(r, "date_facture"),
            .montantTtc = r.optNumber("montant_ttc"),
            .fournisseurNom = r.optString("fournisseur_nom"),
            .statut = r.optString("statut")};
}

Json DoublonMatch::toJson() const {
    // toJson is qualified with tavik:: for the date because the member of the same name would
    // otherwise hide the namespace function.
    return Json::object({{"kind", wire(kind)},
                         {"id", id},
                         {"score", wire(score)},
                         {"motif", motif},
                         {"numero_facture", numeroFacture},
                         {"date_facture", tavik::toJson(dateFacture)},
                         {"montant_ttc", montantTtc},
                         {"fournisseur_nom", fournisseurNom},
                         {"statut", statut}});
}

DetectDoublonResult DetectDoublonResult::fromJson(JsonView json) {
    const JsonReader r(json);
    // A missing "matches" gives an empty list, the same result as finding no duplicate.
    return {.matches = r.listOrEmpty("matches", &DoublonMatch::fromJson)};
}

Json DetectDoublonResult::toJson() const {
    return Json::object({{"matches", Json(matches)}});
}

DoublonWarning DoublonWarning::fromJson(JsonView json) {
    const JsonReader r(json);
    return {.matches = r.listOrEmpty("matches", &DoublonMatch::fromJson), .message = r.stringOr("message")};
}

Json DoublonWarning::toJson() const {
    return Json::object({{"matches", Json(matches)}, {"message", message}});
}

DoublonDismissResult DoublonDismissResult::fromJson(JsonView json) {
    const JsonReader r(json);
    // The target's kind is under "cible_type" here, but under "cible_kind" in a suspect and "kind"
    // in a match; the three keys are not interchangeable. A missing "deja_ecarte" reads as false,
    // meaning not dismissed before.
    return {.achatId = r.string("achat_id"),
            .cibleType = r.enumValue("cible_type", kCibleWire, AchatDoublonCibleType::unknown),
            .cibleId = r.string("cible_id"),
            .dejaEcarte = r.boolOr("deja_ecarte", false)};
}

Json DoublonDismissResult::toJson() const {
    return Json::object({{"achat_id", achatId},
                         {"cible_type", wire(cibleType)},
                         {"cible_id", cibleId},
                         {"deja_ecarte", dejaEcarte}});
}

}  // namespace tavik::achats
