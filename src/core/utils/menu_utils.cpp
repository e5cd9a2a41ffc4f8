/*
 * Answers two selection questions by plain linear scans that keep no state. The payload search
 * walks sections, then products, matching ids at both levels through one text comparison, and
 * malformed data yields false rather than an error.
 */
#include "core/utils/menu_utils.h"

#include <algorithm>

namespace tavik {

namespace {

// The id's text form: a string as it is, any other present value as its JSON text.
bool idEquals(JsonView id, const QString& expected) {
    // Checked first so that a missing or null id never matches, even when the expected id is
    // empty.
    if (id.isAbsent()) {
        return false;
    }
    return (id.isString() ? id.toString() : QString::fromUtf8(id.toBytes())) == expected;
}

}  // namespace

bool isProductInMenuPayload(const QString& sectionId, const QString& productId, JsonView payload) {
    if (!payload.isArray()) {
        return false;
    }
    for (qsizetype i = 0; i < payload.size(); ++i) {
        const JsonView section = payload.at(i);
        if (!section.isObject() || !idEquals(section["id_section"], sectionId)) {
            continue;
        }
        const JsonView produits = section["produits"];
        if (!produits.isArray()) {
            return false;
        }
        for (qsizetype j = 0; j < produits.size(); ++j) {
            const JsonView produit = produits.at(j);
            if (produit.isObject() && idEquals(produit["id_produit"], productId)) {
                return true;
            }
        }
        return false;
    }
    return false;
}

bool isOrderItemSelected(const QStringList& lineIds, const QStringList& selectedLineIds) {
    // all_of is true for an empty range, so without the emptiness check an item with no lines
    // would count as selected.
    return !lineIds.isEmpty() && std::all_of(lineIds.begin(), lineIds.end(),
                                             [&](const QString& id) { return selectedLineIds.contains(id); });
}

}  // namespace tavik
