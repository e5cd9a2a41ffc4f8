/*
 * Decodes the loyalty answers into records, tolerating missing keys. Each fromJson opens its view
 * through readerOf, and the records that hold lists build their entries through objectEntries,
 * which calls the entry type's own fromJson. Optional fields keep "not sent" apart from zero,
 * while the others fall back to a default. An absent body therefore gives a record of defaults and
 * empty lists, not an error.
 */
#include "features/client_web/loyalty/models/loyalty_records.h"

#include "core/utils/json_reader.h"

namespace tavik::client_web {

namespace {

// The object entries of a list (others skipped); an empty list when missing. Another type fails.
template <typename T>
QList<T> objectEntries(const JsonReader& r, std::string_view key) {
    // T must offer a static fromJson taking a JsonView. For [{...}, null, "x", {...}] the result
    // holds two records in their original order.
    QList<T> out;
    // Must come before r.array, which fails on anything but a list; a missing or null key is thus
    // an empty list.
    if (r.isAbsent(key)) {
        return out;
    }
    const JsonView list = r.array(key);
    for (qsizetype i = 0; i < list.size(); ++i) {
        // Only entries of the wrong type are skipped. An exception from T::fromJson on an object
        // is not caught, so one such entry fails the whole list.
        if (list.at(i).isObject()) {
            out.append(T::fromJson(list.at(i)));
        }
    }
    return out;
}

// An empty body reads as an empty object.
JsonReader readerOf(JsonView json) {
    // Static, because the reader returned below may go on using this object after the call.
    static const Json empty = Json::object();
    return JsonReader(json.isAbsent() ? JsonView(empty) : json);
}

}  // namespace

LoyaltyRestoOverview LoyaltyRestoOverview::fromJson(JsonView json) {
    const JsonReader r = readerOf(json);
    // Designated initialisers must follow the order in which the struct declares its fields, so a
    // new field has to be added at the matching place. Missing points and visits read as 0, while
    // a missing ticket count stays unset.
    return LoyaltyRestoOverview{.restoId = r.optString("resto_id"),
                                .restoNom = r.stringOr("resto_nom"),
                                .restoVille = r.optString("resto_ville"),
                                .points = r.integerOr("points", 0),
                                .visites = r.integerOr("visites", 0),
                                .tickets = r.optInteger("tickets")};
}

LoyaltyOverview LoyaltyOverview::fromJson(JsonView json) {
    const JsonReader r = readerOf(json);
    // The totals are taken from the answer and not summed from restos, so an unset total means the
    // server sent none, even when restaurants are listed.
    return LoyaltyOverview{.restos = objectEntries<LoyaltyRestoOverview>(r, "restos"),
                           .totalPoints = r.optInteger("total_points"),
                           .totalVisites = r.optInteger("total_visites"),
                           .totalTickets = r.optInteger("total_tickets")};
}

LoyaltyReward LoyaltyReward::fromJson(JsonView json) {
    const JsonReader r = readerOf(json);
    // A missing "atteignable" reads as false, so a reward is not shown as reachable without the
    // server saying so; a missing "is_active" stays unset instead of becoming false.
    return LoyaltyReward{.id = r.stringOr("id"),
                         .libelle = r.stringOr("libelle"),
                         .pointsRequis = r.integerOr("points_requis", 0),
                         .targetType = r.stringOr("target_type"),
                         .idProduit = r.optString("id_produit"),
                         .idMenu = r.optString("id_menu"),
                         .targetNom = r.stringOr("target_nom"),
                         .targetPrix = r.optNumber("target_prix"),
                         .atteignable = r.boolOr("atteignable", false),
                         .isActive = r.optBool("is_active")};
}

LoyaltyRewardsOverview LoyaltyRewardsOverview::fromJson(JsonView json) {
    const JsonReader r = readerOf(json);
    // Without "points" the balance reads as 0, independently of the rewards listed.
    return LoyaltyRewardsOverview{.rewards = objectEntries<LoyaltyReward>(r, "rewards"),
                                  .restoId = r.optString("resto_id"),
                                  .restoNom = r.stringOr("resto_nom"),
                                  .points = r.integerOr("points", 0)};
}

LoyaltyTicket LoyaltyTicket::fromJson(JsonView json) {
    const JsonReader r = readerOf(json);
    // Kept as a named local because the QStringView passed to parseInstant does not own its
    // characters; the string must live until the parsing is done.
    const std::optional<QString> issued = r.optString("date_edition");
    // A missing date leaves dateEdition unset and skips parseInstant. The amount paid falls back
    // to 0, whereas a missing total or tip stays unset, so "no tip sent" differs from a tip of 0.
    return LoyaltyTicket{.id = r.stringOr("id"),
                         .numeroTicketAddition = r.stringOr("numero_ticket_addition"),
                         .dateEdition = issued ? json::parseInstant(QStringView(*issued)) : std::nullopt,
                         .restoId = r.optString("resto_id"),
                         .restoNom = r.stringOr("resto_nom"),
                         .totalTtc = r.optNumber("total_ttc"),
                         .montantPaye = r.numberOr("montant_paye", 0),
                         .pourboire = r.optNumber("pourboire")};
}

LoyaltyTicketsPage LoyaltyTicketsPage::fromJson(JsonView json) {
    const JsonReader r = readerOf(json);
    // The total is the server's figure and is not lowered for skipped entries, so it should not be
    // assumed to match the number of items.
    return LoyaltyTicketsPage{.items = objectEntries<LoyaltyTicket>(r, "items"),
                              .total = r.integerOr("total", 0),
                              .offset = r.optInteger("offset"),
                              .limit = r.optInteger("limit")};
}

LoyaltyRedeemResult LoyaltyRedeemResult::fromJson(JsonView json) {
    const JsonReader r = readerOf(json);
    // A missing new balance reads as 0, the same as a balance that is really used up; the points
    // debited stay unset when not sent.
    return LoyaltyRedeemResult{.remiseId = r.optString("remise_id"),
                               .pointsDebites = r.optInteger("points_debites"),
                               .nouveauSolde = r.integerOr("nouveau_solde", 0)};
}

}  // namespace tavik::client_web
