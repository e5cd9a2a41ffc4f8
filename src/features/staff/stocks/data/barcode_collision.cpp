/*
 * Turns a conflict's raw error body into a typed collision, giving up with an empty result at the
 * first thing it cannot read.
 */
#include "features/staff/stocks/data/barcode_collision.h"

namespace tavik::stocks {

namespace {

// A text, absent/null (an empty optional inside), or anything else (none at all).
std::optional<std::optional<QString>> textOrAbsent(JsonView value) {
    if (value.isAbsent()) {
        return std::optional<QString>();
    }
    if (value.isString()) {
        return std::optional<QString>(value.toString());
    }
    return std::nullopt;
}

}  // namespace

std::optional<BarcodeCollision> barcodeCollisionOf(const ConflictException& conflict) {
    const HttpFailure* cause = conflict.cause();
    if (!cause || !cause->hasResponse()) {
        return std::nullopt;
    }
    Json body;
    try {
        body = Json::parse(cause->body);
    } catch (const JsonParseError&) {
        return std::nullopt;
    }
    if (!body.isObject()) {
        return std::nullopt;
    }
    const auto libelle = textOrAbsent(body["existing_item_libelle"]);
    const auto barcodeId = textOrAbsent(body["existing_barcode_id"]);
    // The outer optional is empty for a wrong type, the inner one for a missing text. So "Lait"
    // with a null id gives a collision without an id, while "Lait" with the number 12 as id gives
    // none.
    if (!libelle || !barcodeId || (!*libelle && !*barcodeId)) {
        return std::nullopt;
    }
    return BarcodeCollision{*libelle, *barcodeId};
}

}  // namespace tavik::stocks
