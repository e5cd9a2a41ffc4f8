/*
 * Converts the cart and order answers between JSON and plain records. Each fromJson wraps the view
 * in a JsonReader and picks a getter per key, which decides whether the field is required,
 * optional or has a fallback. Each toJson writes the same keys back, and toString is built on that
 * output, so a field left out of toJson also disappears from the text. The two open-request
 * records share one status table for reading and writing.
 */
#include "features/client_web/models/cart_records.h"

#include "core/models/record_text.h"
#include "core/utils/json_reader.h"

namespace tavik::client_web {

namespace {

// Used in both directions: "ACCEPTED" is read as accepted, and accepted is written as "ACCEPTED".
// A new status needs a row here to be read or written.
constexpr WireName<CommandeOpenRequestStatus> kOpenRequestStatusWire[] = {
    {CommandeOpenRequestStatus::pending, "PENDING"},
    {CommandeOpenRequestStatus::accepted, "ACCEPTED"},
    {CommandeOpenRequestStatus::refused, "REFUSED"},
};

// Gives an unset time as JSON null, so the key is still written.
Json instantJson(const std::optional<QDateTime>& at) {
    return at ? Json(json::formatInstant(*at)) : Json();
}

}  // namespace

QString wireCode(CommandeOpenRequestStatus status) {
    return enumWireText(kOpenRequestStatusWire, status);
}

// For example, id_produit "p1" with quantite 2 becomes {idProduit "p1", quantite 2}, and toJson
// turns it back into the same two keys.
CartItemQty CartItemQty::fromJson(JsonView json) {
    const JsonReader r(json);
    return CartItemQty{.idProduit = r.string("id_produit"), .quantite = r.integer("quantite")};
}

// The hash is computed from this object too, so a field added to the record belongs here as well.
Json CartItemQty::toJson() const {
    return Json::object({{"id_produit", idProduit}, {"quantite", quantite}});
}

QString CartItemQty::toString() const {
    return recordText(u"CartItemQty", toJson());
}

// Only the name may be absent; the id is read as required.
ClientCreateResp ClientCreateResp::fromJson(JsonView json) {
    const JsonReader r(json);
    return ClientCreateResp{.id = r.string("id"), .nom = r.optString("nom")};
}

Json ClientCreateResp::toJson() const {
    return Json::object({{"id", id}, {"nom", nom}});
}

QString ClientCreateResp::toString() const {
    return recordText(u"ClientCreateResp", toJson());
}

// already_open is the one field with a fallback, false. The order id and the request id are both
// optional, so callers must test the one they need before using it.
CommandeCreateResponse CommandeCreateResponse::fromJson(JsonView json) {
    const JsonReader r(json);
    return CommandeCreateResponse{
        .idCommande = r.optString("id_commande"),
        .isRequest = r.boolean("is_request"),
        .idRequest = r.optString("id_request"),
        .alreadyOpen = r.boolOr("already_open", false),
        .numeroCommande = r.optInteger("numero_commande"),
    };
}

// Writes already_open even when its value came from the fallback, so the output can hold a key the
// input lacked.
Json CommandeCreateResponse::toJson() const {
    return Json::object({
        {"id_commande", idCommande},
        {"is_request", isRequest},
        {"id_request", idRequest},
        {"already_open", alreadyOpen},
        {"numero_commande", numeroCommande},
    });
}

QString CommandeCreateResponse::toString() const {
    return recordText(u"CommandeCreateResponse", toJson());
}

// numero_commande is read as text here but as an integer in CommandeCreateResponse, so 42 and "42"
// are not interchangeable between the two.
OpenCommandeResp OpenCommandeResp::fromJson(JsonView json) {
    const JsonReader r(json);
    return OpenCommandeResp{.idCommande = r.string("id_commande"),
                            .numeroCommande = r.optString("numero_commande")};
}

Json OpenCommandeResp::toJson() const {
    return Json::object({{"id_commande", idCommande}, {"numero_commande", numeroCommande}});
}

QString OpenCommandeResp::toString() const {
    return recordText(u"OpenCommandeResp", toJson());
}

// Both flags are required, while the refusal code and the restaurant's message are read
// independently: either can be set without the other.
CanAddToCartResp CanAddToCartResp::fromJson(JsonView json) {
    const JsonReader r(json);
    return CanAddToCartResp{
        .isRestoValid = r.boolean("is_resto_valid"),
        .shouldResetCache = r.boolean("should_reset_cache"),
        .reason = r.optString("reason"),
        .disabledReasonMessage = r.optString("disabled_reason_message"),
    };
}

Json CanAddToCartResp::toJson() const {
    return Json::object({
        {"is_resto_valid", isRestoValid},
        {"should_reset_cache", shouldResetCache},
        {"reason", reason},
        {"disabled_reason_message", disabledReasonMessage},
    });
}

QString CanAddToCartResp::toString() const {
    return recordText(u"CanAddToCartResp", toJson());
}

// The order, handler, handling time and refusal reason are optional, which lets a request nobody
// has handled yet be read. Creation and update times are required.
CommandeOpenRequestResp CommandeOpenRequestResp::fromJson(JsonView json) {
    const JsonReader r(json);
    return CommandeOpenRequestResp{
        .id = r.string("id"),
        .idResto = r.string("id_resto"),
        .idTable = r.string("id_table"),
        .idCommande = r.optString("id_commande"),
        .status = r.enumValue("status", kOpenRequestStatusWire),
        .handledByUserId = r.optString("handled_by_user_id"),
        .handledAt = r.optDateTime("handled_at"),
        .refusalReason = r.optString("refusal_reason"),
        .createdAt = r.dateTime("created_at"),
        .updatedAt = r.dateTime("updated_at"),
    };
}

// The status and the times have no direct JSON form, so they go through wireCode and
// formatInstant; handled_at uses instantJson because it may be unset.
Json CommandeOpenRequestResp::toJson() const {
    return Json::object({
        {"id", id},
        {"id_resto", idResto},
        {"id_table", idTable},
        {"id_commande", idCommande},
        {"status", wireCode(status)},
        {"handled_by_user_id", handledByUserId},
        {"handled_at", instantJson(handledAt)},
        {"refusal_reason", refusalReason},
        {"created_at", json::formatInstant(createdAt)},
        {"updated_at", json::formatInstant(updatedAt)},
    });
}

QString CommandeOpenRequestResp::toString() const {
    return recordText(u"CommandeOpenRequestResp", toJson());
}

// Reads the status through the same table as the full request, so both records understand the same
// wire names.
CommandeOpenRequestStatusResp CommandeOpenRequestStatusResp::fromJson(JsonView json) {
    const JsonReader r(json);
    return CommandeOpenRequestStatusResp{
        .id = r.string("id"),
        .status = r.enumValue("status", kOpenRequestStatusWire),
        .idCommande = r.optString("id_commande"),
        .refusalReason = r.optString("refusal_reason"),
        .handledAt = r.optDateTime("handled_at"),
    };
}

Json CommandeOpenRequestStatusResp::toJson() const {
    return Json::object({
        {"id", id},
        {"status", wireCode(status)},
        {"id_commande", idCommande},
        {"refusal_reason", refusalReason},
        {"handled_at", instantJson(handledAt)},
    });
}

QString CommandeOpenRequestStatusResp::toString() const {
    return recordText(u"CommandeOpenRequestStatusResp", toJson());
}

// Hashes the JSON form. Two records equal under the defaulted comparison produce the same JSON and
// so the same hash for a given seed, as QHash and QSet require.
size_t qHash(const CartItemQty& value, size_t seed) {
    return recordHash(u"CartItemQty", value.toJson(), seed);
}

}  // namespace tavik::client_web
