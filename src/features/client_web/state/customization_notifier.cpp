/*
 * Records the choices made while composing a dish or a menu and works out whether the result may
 * go into the cart. Choices are held as quantities, section totals and a flat body list; menus
 * also have a JSON payload of sections, products and components. Quantity and single-choice
 * methods write the state, then recompute readiness, and for a menu the choices are then copied
 * into the product's components. Selecting or deselecting a product leaves `isAddableToCart`
 * alone, so `recomputeAddableMenuLevel` must run afterwards for the menu-wide answer.
 */
#include "features/client_web/state/customization_notifier.h"

#include <QSet>

namespace tavik::client_web {

namespace {

// A value compared "as text": a string, or a number written in decimal.
QString jsonAsText(JsonView value) {
    // An id held as the number 12 thus matches the text "12". Other kinds, an absent value
    // included, give an empty text, which is why callers test `isAbsent` separately.
    if (value.isString()) {
        return value.toString();
    }
    if (value.isNumber()) {
        return value.isInteger() ? QString::number(value.toInt64()) : QString::number(value.toDouble());
    }
    return {};
}

// The index of the first section object for `menuSectionId`, or -1.
qsizetype payloadSectionIndex(const QList<Json>& payload, const QString& menuSectionId) {
    for (qsizetype i = 0; i < payload.size(); ++i) {
        const Json& section = payload.at(i);
        // Without the `isAbsent` test, a section lacking its id would match an empty
        // `menuSectionId`.
        if (section.isObject() && jsonAsText(section["id_section"]) == menuSectionId &&
            !section["id_section"].isAbsent()) {
            return i;
        }
    }
    return -1;
}

// The products of a section object; a value that is not a list counts as none.
QList<Json> productsOf(const Json& section) {
    // The result is a copy: a change to it reaches the state only once `withProducts` has built a
    // new section and that section is stored back in the payload.
    QList<Json> products;
    const JsonView list = section["produits"];
    if (!list.isArray()) {
        return products;
    }
    for (qsizetype i = 0; i < list.size(); ++i) {
        products.append(list.at(i).toJson());
    }
    return products;
}

// Entries that are not objects or lack an id never match but still count in the position, so the
// result indexes the same list. No match gives -1.
qsizetype productIndex(const QList<Json>& products, const QString& produitId) {
    for (qsizetype i = 0; i < products.size(); ++i) {
        const Json& product = products.at(i);
        if (product.isObject() && !product["id_produit"].isAbsent() &&
            jsonAsText(product["id_produit"]) == produitId) {
            return i;
        }
    }
    return -1;
}

// The section object with `products` in place of its list, keys kept in order.
Json withProducts(const Json& section, const QList<Json>& products) {
    Json next = section;
    next.set("produits", Json(products));
    return next;
}

Json bodyJson(const QList<BodyListChoice>& body) {
    return Json(body);
}

// A `max` of 0 or less means no upper limit. With min 2 and max 3, totals 2 and 3 pass while 1 and
// 4 fail; with max 0, 4 passes too.
bool respects(int total, const SectionRule& rule) {
    if (total < rule.min) {
        return false;
    }
    return !(rule.max > 0 && total > rule.max);
}

// The form used for a menu product's sections: a required single choice, `min` above 0 with `max`
// 1, is ready only at a total of exactly 1.
bool readyFor(int total, const SectionRule& rule) {
    return respects(total, rule) && !(rule.min > 0 && rule.max == 1 && total != 1);
}

}  // namespace

const NotifierProvider<CustomizationNotifier> customizationStateProvider{"customizationStateProvider"};

// Removing before appending keeps one entry per section and item, and puts a changed item last:
// A×1, B×1 with A set to 2 becomes B×1, A×2. A quantity below 1 only removes.
QList<BodyListChoice> upsertBody(QList<BodyListChoice> body, const QString& sectionId,
                                 const QString& inventoryItemId, int quantite) {
    body.removeIf([&](const BodyListChoice& c) {
        return c.sectionComponentId.value_or(QString()) == sectionId && c.inventoryItemId == inventoryItemId;
    });
    if (quantite >= 1) {
        body.append(BodyListChoice{
            .inventoryItemId = inventoryItemId, .sectionComponentId = sectionId, .quantite = quantite});
    }
    return body;
}

CustomizationState CustomizationNotifier::build(Ref&) {
    return {};
}

// Rules go along with the choices, so sections have to be registered again before the next
// recompute can check them.
void CustomizationNotifier::clear() {
    setState(CustomizationState{});
}

// `max` comes before `min`, and swapped arguments would still compile. Registering a rule does not
// recompute `isAddableToCart`; that waits for the next quantity or selection change.
void CustomizationNotifier::ensureSectionRule(int max, int min, const QString& sectionId) {
    const SectionRule stored = state().sectionRules.value(sectionId, SectionRule{});
    // Repeating a known rule publishes no new state. For an unknown section the comparison is with
    // a default rule, so a rule equal to that default is not stored.
    if (stored.min == min && stored.max == max) {
        return;
    }
    CustomizationState next = state();
    next.sectionRules.insert(sectionId, SectionRule{.min = min, .max = max});
    setState(std::move(next));
}

// These rules limit how many products a menu section holds, whereas `sectionRules` limit component
// quantities. `allMenuSectionsRespectRules` checks them.
void CustomizationNotifier::registerMenuSectionRule(int max, const QString& menuSectionId, int min) {
    const SectionRule stored = state().menuSectionRules.value(menuSectionId, SectionRule{});
    if (stored.min == min && stored.max == max) {
        return;
    }
    CustomizationState next = state();
    next.menuSectionRules.insert(menuSectionId, SectionRule{.min = min, .max = max});
    setState(std::move(next));
}

// Links a component section to a product within a menu section. The list built here tells the
// readiness checks and the body sync which sections belong to that product.
void CustomizationNotifier::initMenuSection(const QString& menuSectionId, const QString& produitId,
                                            const QString& sectionId, int max, int min) {
    CustomizationState next = state();
    const auto stored = next.sectionRules.constFind(sectionId);
    // The end test must come first, since an end iterator may not be dereferenced.
    if (stored == next.sectionRules.cend() || stored->min != min || stored->max != max) {
        next.sectionRules.insert(sectionId, SectionRule{.min = min, .max = max});
    }
    const QString key = compositionKey(menuSectionId, produitId);
    QStringList sections = next.menuProductSections.value(key);
    if (!sections.contains(sectionId)) {
        sections << sectionId;
        next.menuProductSections.insert(key, sections);
    }
    // Must precede the recompute, which starts from its own copy of `state()` and would otherwise
    // miss the new rule and section.
    setState(std::move(next));
    recomputeIsAddableMenu(menuSectionId, produitId);
}

// Returns true when it has written the state, which is the callers' signal to recompute. The
// request is first clamped to 0 and `max`, then checked against the section total.
bool CustomizationNotifier::applyQty(const QString& inventoryItemId, int requested, int max,
                                     const QString& sectionId, bool skipUnchanged) {
    int q = requested;
    if (max > 0 && q > max) {
        q = max;
    }
    if (q < 0) {
        q = 0;
    }
    const CustomizationState& current = state();
    const QString itemKey = compositionKey(sectionId, inventoryItemId);
    const int previous = current.qtyByItem.value(itemKey, 0);
    const int total = current.sectionTotals.value(sectionId, 0);
    // `setMenuQty` skips an unchanged quantity altogether; `setQty` writes it again and
    // recomputes.
    if (skipUnchanged && q == previous) {
        return false;
    }
    const int delta = q - previous;
    // Only increases are checked, so a decrease always goes through. With max 3, a section total
    // of 2 and this item at 1, asking for 3 would reach 4 and is refused whole, not cut down;
    // asking for 2 reaches 3 and is accepted.
    if (delta >= 1 && max >= 1 && total + delta > max) {
        return false;
    }
    CustomizationState next = current;
    // The total moves by the difference and is not summed afresh, so it stays right only while it
    // changes together with `qtyByItem`.
    next.sectionTotals.insert(sectionId, total + delta);
    next.qtyByItem.insert(itemKey, q);
    next.bodyListChoices = upsertBody(std::move(next.bodyListChoices), sectionId, inventoryItemId, q);
    setState(std::move(next));
    return true;
}

void CustomizationNotifier::setQty(const QString& inventoryItemId, int requested, int max,
                                   const QString& sectionId) {
    if (applyQty(inventoryItemId, requested, max, sectionId, false)) {
        recomputeIsAddable();
    }
}

void CustomizationNotifier::setMenuQty(const QString& inventoryItemId, const QString& menuSectionId,
                                       int requested, const QString& produitId, const QString& sectionId,
                                       int max) {
    if (applyQty(inventoryItemId, requested, max, sectionId, true)) {
        recomputeIsAddableMenu(menuSectionId, produitId);
    }
}

// Replaces the section's choice where `applyQty` would add to it. Going from a to b sets a to 0
// and takes it out of the body list, then gives b quantity 1; the total is set to 1 outright. The
// caller must recompute afterwards.
void CustomizationNotifier::applyMonoSelection(const QString& inventoryItemId, const QString& sectionId) {
    CustomizationState next = state();
    const QString previous = next.monoSelection.value(sectionId);
    // Choosing the same item again skips this step, and the writes below then repeat the same
    // quantities.
    if (!previous.isEmpty() && previous != inventoryItemId) {
        next.qtyByItem.insert(compositionKey(sectionId, previous), 0);
        next.bodyListChoices = upsertBody(std::move(next.bodyListChoices), sectionId, previous, 0);
    }
    next.monoSelection.insert(sectionId, inventoryItemId);
    next.sectionTotals.insert(sectionId, 1);
    next.qtyByItem.insert(compositionKey(sectionId, inventoryItemId), 1);
    next.bodyListChoices = upsertBody(std::move(next.bodyListChoices), sectionId, inventoryItemId, 1);
    setState(std::move(next));
}

void CustomizationNotifier::writeMonoSelection(const QString& inventoryItemId, const QString& sectionId) {
    applyMonoSelection(inventoryItemId, sectionId);
    recomputeIsAddable();
}

void CustomizationNotifier::writeMenuMonoSelection(const QString& inventoryItemId,
                                                   const QString& menuSectionId, const QString& produitId,
                                                   const QString& sectionId) {
    applyMonoSelection(inventoryItemId, sectionId);
    recomputeIsAddableMenu(menuSectionId, produitId);
}

// Checks the stored section rules and stops at the first one broken. A section without a total
// counts as 0, so one with min 1 blocks the cart until something is chosen; with no rules at all
// the answer is true.
void CustomizationNotifier::recomputeIsAddable() {
    CustomizationState next = state();
    bool addable = true;
    for (auto it = next.sectionRules.cbegin(); it != next.sectionRules.cend() && addable; ++it) {
        addable = respects(next.sectionTotals.value(it.key(), 0), it.value());
    }
    next.isAddableToCart = addable;
    setState(std::move(next));
}

// Judges one product from the live section totals. `isAddableToCart` then speaks for this product
// alone, not for the whole menu.
void CustomizationNotifier::recomputeIsAddableMenu(const QString& menuSectionId, const QString& produitId) {
    CustomizationState next = state();
    const QString key = compositionKey(menuSectionId, produitId);
    bool ready = true;
    for (const QString& sectionId : next.menuProductSections.value(key)) {
        if (!readyFor(next.sectionTotals.value(sectionId, 0),
                      next.sectionRules.value(sectionId, SectionRule{}))) {
            ready = false;
            break;
        }
    }
    next.menuProductReady.insert(key, ready);
    next.isAddableToCart = ready;
    setState(std::move(next));
    // Called after `setState` because it copies `state()` anew; in the other order, the state set
    // here would overwrite the synced bodies.
    syncMenuBodiesFromLocal(menuSectionId, produitId);
}

// Rebuilds the product's body from the flat list, keeping the choices whose section is linked to
// it, in list order. Choices without a section are left out.
void CustomizationNotifier::syncMenuBodiesFromLocal(const QString& menuSectionId, const QString& produitId) {
    CustomizationState next = state();
    const QString key = compositionKey(menuSectionId, produitId);
    const QStringList listed = next.menuProductSections.value(key);
    const QSet<QString> sections(listed.cbegin(), listed.cend());
    QList<BodyListChoice> collected;
    for (const BodyListChoice& choice : next.bodyListChoices) {
        if (choice.sectionComponentId && sections.contains(*choice.sectionComponentId)) {
            collected << choice;
        }
    }
    next.menuBodies.insert(key, collected);
    // A product not yet in the payload gets only its `menuBodies` entry; `menuSelectProduct` reads
    // that entry when it adds the product.
    const qsizetype s = payloadSectionIndex(next.menuSectionsPayload, menuSectionId);
    if (s >= 0) {
        QList<Json> products = productsOf(next.menuSectionsPayload.at(s));
        const qsizetype p = productIndex(products, produitId);
        if (p >= 0) {
            Json product = products.at(p);
            product.set("components", bodyJson(collected));
            products[p] = std::move(product);
            // The nested JSON is edited through copies, so product, list and section each have to
            // be put back in turn for the change to land in `next`.
            next.menuSectionsPayload[s] = withProducts(next.menuSectionsPayload.at(s), products);
        }
    }
    setState(std::move(next));
}

// Adds up the saved `menuBodies` rather than the live section totals. A body with 2 of one item
// and 1 of another in the same section counts 3 there. A product without linked sections is ready.
bool CustomizationNotifier::isProductReadyForMenuKey(const CustomizationState& s, const QString& key) const {
    QMap<QString, int> totals;
    for (const BodyListChoice& choice : s.menuBodies.value(key)) {
        if (choice.sectionComponentId) {
            totals[*choice.sectionComponentId] += static_cast<int>(choice.quantite);
        }
    }
    for (const QString& sectionId : s.menuProductSections.value(key)) {
        if (!readyFor(totals.value(sectionId, 0), s.sectionRules.value(sectionId, SectionRule{}))) {
            return false;
        }
    }
    return true;
}

void CustomizationNotifier::setMenuProductRemark(const QString& menuSectionId, const QString& produitId,
                                                 const QString& remark) {
    CustomizationState next = state();
    // Kept apart from the payload, so a remark typed before the product is selected is not lost:
    // `menuSelectProduct` copies it in.
    next.menuRemarks.insert(compositionKey(menuSectionId, produitId), remark);
    const qsizetype s = payloadSectionIndex(next.menuSectionsPayload, menuSectionId);
    if (s >= 0) {
        QList<Json> products = productsOf(next.menuSectionsPayload.at(s));
        const qsizetype p = productIndex(products, produitId);
        if (p >= 0) {
            Json product = products.at(p);
            product.set("remarques", remark);
            products[p] = std::move(product);
            next.menuSectionsPayload[s] = withProducts(next.menuSectionsPayload.at(s), products);
        }
    }
    setState(std::move(next));
}

// With `max` 0 (no limit) or above 1 the product joins those already chosen; with `max` 1 it
// replaces them.
void CustomizationNotifier::menuSelectProduct(bool estPersonnalisable, const QString& menuSectionId,
                                              const QString& produitId, int max) {
    CustomizationState next = state();
    const bool several = max == 0 || max > 1;
    qsizetype s = payloadSectionIndex(next.menuSectionsPayload, menuSectionId);
    if (s < 0) {
        next.menuSectionsPayload.append(
            Json::object({{"id_section", menuSectionId}, {"produits", Json::array()}}));
        s = next.menuSectionsPayload.size() - 1;
    }
    const QString key = compositionKey(menuSectionId, produitId);
    // Takes up the remark and components saved under this key, so a product that was deselected
    // comes back with its earlier choices.
    const Json product = Json::object({
        {"id_produit", produitId},
        {"remarques", next.menuRemarks.value(key)},
        {"components", bodyJson(next.menuBodies.value(key))},
    });
    QList<Json> products = productsOf(next.menuSectionsPayload.at(s));
    if (several) {
        // A full section ignores the request: `next` is dropped unpublished. With max 2 and two
        // products chosen, a third changes nothing.
        if (max > 0 && products.size() >= max) {
            return;
        }
        // A product already listed keeps its entry and place, so selecting it twice adds no
        // duplicate.
        if (productIndex(products, produitId) < 0) {
            products.append(product);
        }
    } else {
        // Read before the insert below, which overwrites it with the new product.
        const QString previous = next.menuSelBySection.value(menuSectionId);
        next.menuSelBySection.insert(menuSectionId, produitId);
        products = {product};
        // Only the replaced product's readiness goes; its saved body and remark stay for a later
        // return.
        if (!previous.isEmpty() && previous != produitId) {
            next.menuProductReady.remove(compositionKey(menuSectionId, previous));
        }
    }
    next.menuSectionsPayload[s] = withProducts(next.menuSectionsPayload.at(s), products);
    // A product that cannot be personalised is ready at once; another is checked against its saved
    // body, which may already be complete.
    next.menuProductReady.insert(key, estPersonnalisable ? isProductReadyForMenuKey(next, key) : true);
    setState(std::move(next));
}

// The section object stays in the payload even when its list becomes empty, and then counts 0
// products, just like a section that was never added. Saved body and remark are kept.
void CustomizationNotifier::menuDeselectProduct(const QString& menuSectionId, const QString& produitId,
                                                int max) {
    CustomizationState next = state();
    const qsizetype s = payloadSectionIndex(next.menuSectionsPayload, menuSectionId);
    if (s >= 0) {
        QList<Json> products = productsOf(next.menuSectionsPayload.at(s));
        products.removeIf([&](const Json& p) {
            return p.isObject() && !p["id_produit"].isAbsent() && jsonAsText(p["id_produit"]) == produitId;
        });
        next.menuSectionsPayload[s] = withProducts(next.menuSectionsPayload.at(s), products);
    }
    // Forgets the single choice only if it is this product, so deselecting another one leaves it
    // in place.
    if (max == 1 && next.menuSelBySection.value(menuSectionId) == produitId) {
        next.menuSelBySection.remove(menuSectionId);
    }
    next.menuProductReady.remove(compositionKey(menuSectionId, produitId));
    setState(std::move(next));
}

// A section missing from the payload counts as 0 products: it passes with min 0 and fails with min
// 1.
bool CustomizationNotifier::allMenuSectionsRespectRules(const CustomizationState& s) const {
    for (auto it = s.menuSectionRules.cbegin(); it != s.menuSectionRules.cend(); ++it) {
        const qsizetype index = payloadSectionIndex(s.menuSectionsPayload, it.key());
        const int count =
            index < 0 ? 0 : static_cast<int>(productsOf(s.menuSectionsPayload.at(index)).size());
        if (!respects(count, it.value())) {
            return false;
        }
    }
    return true;
}

// The menu may be added when its sections hold an allowed number of products and each identified
// product is ready. Call it after products or menu rules change.
void CustomizationNotifier::recomputeAddableMenuLevel() {
    CustomizationState next = state();
    bool addable = allMenuSectionsRespectRules(next);
    for (const Json& section : next.menuSectionsPayload) {
        if (!section.isObject() || section["id_section"].isAbsent()) {
            continue;
        }
        const QString menuSectionId = jsonAsText(section["id_section"]);
        // Does not stop at the first product that is not ready, because the loop also refreshes
        // `menuProductReady`: with the first of two incomplete, the second still gets its own
        // entry and the result stays false.
        for (const Json& product : productsOf(section)) {
            if (!product.isObject() || product["id_produit"].isAbsent()) {
                continue;
            }
            const QString key = compositionKey(menuSectionId, jsonAsText(product["id_produit"]));
            const bool ready = isProductReadyForMenuKey(next, key);
            next.menuProductReady.insert(key, ready);
            addable = addable && ready;
        }
    }
    next.isAddableToCart = addable;
    setState(std::move(next));
}

}  // namespace tavik::client_web
