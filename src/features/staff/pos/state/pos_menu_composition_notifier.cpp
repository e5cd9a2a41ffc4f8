/*
 * Records the choices made for a menu, or for one product customised on its own, and works out
 * whether the result can go to the cart. A product on its own uses the plain maps of the state, a
 * product in a menu uses a record in menuLive, and ComponentMaps applies the same quantity rules
 * to both. In a menu a component change goes to menuLive, then to menuBodies and the section
 * payload, and orderMenuSyncToDraft writes that payload into the cart's draft. orderMenuStart must
 * come first, as it adds the draft line that syncing and cancelling find by index. Both uses share
 * sectionRules and isAddableToCart. Methods edit a copy of the state and publish it, so a copy
 * must be taken after any call that publishes its own.
 */
#include "features/staff/pos/state/pos_menu_composition_notifier.h"

#include "core/observability/error_reporter.h"
#include "core/observability/log_names.h"
#include "core/utils/menu_utils.h"
#include "features/staff/pos/state/pos_cart_notifier.h"
#include "features/staff/pos/utils/composition_readings.h"
#include "features/staff/pos/utils/pos_json.h"

#include <QStringList>

namespace tavik::pos {

namespace {

JsonView compositionMember(const Json& map, const QString& key) {
    // The key is looked up by its UTF-8 bytes and their explicit length, so ids outside ASCII work
    // too.
    const QByteArray utf8 = key.toUtf8();
    return map[std::string_view(utf8.constData(), static_cast<std::size_t>(utf8.size()))];
}

void compositionRemove(Json& map, const QString& key) {
    map.remove(key.toStdString());
}

// The first element of the payload that is a section entry for `sectionId`; -1 when none.
qsizetype compositionSectionIndex(JsonView payload, const QString& sectionId) {
    for (qsizetype i = 0; i < payload.size(); ++i) {
        const JsonView section = payload.at(i);
        // Elements that are not objects are passed over but keep their place in the count: with a
        // null first and the wanted section second, the result is 1, which replaceAt can use
        // directly.
        if (section.isObject() && textEquals(section["id_section"], sectionId)) {
            return i;
        }
    }
    return -1;
}

// The payload with `key` of the first entry of `productId` in the first section entry of
// `sectionId` set to `value`; unchanged when the product is not chosen there.
Json compositionWithProductField(const Json& payload, const QString& sectionId, const QString& productId,
                                 std::string_view key, Json value) {
    const qsizetype index = compositionSectionIndex(payload, sectionId);
    if (index < 0) {
        return payload;
    }
    // The change is built from the inside out: the product is copied and altered, put into a copy
    // of its section, and that into a new payload. The payload passed in is not touched, and a
    // second entry of the same product keeps its old value.
    Json section = payload.at(index).toJson();
    const JsonView products = section["produits"];
    for (qsizetype i = 0; i < products.size(); ++i) {
        if (products.at(i).isObject() && textEquals(products.at(i)["id_produit"], productId)) {
            Json product = products.at(i).toJson();
            product.set(key, std::move(value));
            section.set("produits", replaceAt(section["produits"], i, std::move(product)));
            return replaceAt(payload, index, std::move(section));
        }
    }
    return payload;
}

// `list` without the entries of component `componentId` in section `sectionId`, then with its
// entry at the end when `quantity` is above 0. Elements that are not entries stay where they are.
Json compositionUpsertEntry(JsonView list, const QString& sectionId, const QString& componentId,
                            qint64 quantity) {
    // Rebuilding the list also clears duplicates of the component. From A×1, B×2, setting A to 3
    // gives B×2, A×3, and setting A to 0 leaves B×2.
    Json out = Json::array();
    for (qsizetype i = 0; i < list.size(); ++i) {
        const JsonView e = list.at(i);
        if (e.isObject() && textEquals(e["section_component_id"], sectionId) &&
            textEquals(e["inventory_item_id"], componentId)) {
            continue;
        }
        out.append(e.toJson());
    }
    if (quantity > 0) {
        out.append(Json::object({{"inventory_item_id", componentId},
                                 {"section_component_id", sectionId},
                                 {"quantite", quantity}}));
    }
    return out;
}

// The component choices of one product: the plain maps of the state for a product customised on
// its own, or the maps kept under a product-in-menu key.
struct ComponentMaps {
    // qtyByItem is keyed by componentKey, the two maps after it by product section.
    // bodyListChoices holds the same choices as a list of entries, the form that ends up in the
    // draft, so a change has to reach the maps and the list together.
    Json qtyByItem = Json::object();
    Json sectionTotals = Json::object();
    Json monoSelection = Json::object();
    Json bodyListChoices = Json::array();

    static ComponentMaps ofProduct(const PosMenuCompositionState& s) {
        return {s.qtyByItem, s.sectionTotals, s.monoSelection, s.bodyListChoices};
    }
    // Writes back the four choice maps only. Rules and isAddableToCart are left to the caller,
    // which runs productRecomputeIsAddable after publishing.
    void storeAsProduct(PosMenuCompositionState& s) const {
        s.qtyByItem = qtyByItem;
        s.sectionTotals = sectionTotals;
        s.monoSelection = monoSelection;
        s.bodyListChoices = bodyListChoices;
    }
    static ComponentMaps inMenu(const PosMenuCompositionState& s, const QString& key) {
        // The four names read here are those storeInMenu writes. A new map has to be added in both
        // places, or it is lost at the next store.
        const JsonView live = compositionMember(s.menuLive, key);
        return {asMap(live["qtyByItem"]), asMap(live["sectionTotals"]), asMap(live["monoSelection"]),
                asList(live["bodyListChoices"])};
    }
    void storeInMenu(PosMenuCompositionState& s, const QString& key) const {
        // Replaces the whole record of this product, so the maps must come from inMenu with the
        // same key, or its other choices disappear.
        s.menuLive.set(QStringView(key), Json::object({{"qtyByItem", qtyByItem},
                                                       {"sectionTotals", sectionTotals},
                                                       {"monoSelection", monoSelection},
                                                       {"bodyListChoices", bodyListChoices}}));
    }

    // Sets a component's quantity within the section maximum (which bounds each quantity and
    // the section's total). False when refused, or unchanged and `stopWhenUnchanged`.
    bool setQuantity(const QString& componentId, qint64 quantity, qint64 sectionMax, const QString& sectionId,
                     bool stopWhenUnchanged) {
        // A maximum of 0 or less means no upper bound. The request is first cut to the maximum and
        // then raised to at least 0, so a negative quantity counts as 0.
        if (sectionMax > 0 && quantity > sectionMax) {
            quantity = sectionMax;
        }
        quantity = std::max<qint64>(quantity, 0);
        const QString key = PosMenuCompositionNotifier::componentKey(sectionId, componentId);
        const qint64 held = countReading(compositionMember(qtyByItem, key));
        const qint64 total = countReading(compositionMember(sectionTotals, sectionId));
        // The menu path stops here when nothing changes and so publishes no new state. The path
        // for a product on its own passes false and goes on to its recomputation.
        if (stopWhenUnchanged && quantity == held) {
            return false;
        }
        // The total moves by the difference instead of being added up again. With a maximum of 3,
        // a total of 2 and 1 held, asking for 2 gives 2 + 2 - 1 = 3 and passes; asking for 3 gives
        // 4 and is refused, not trimmed.
        const qint64 newTotal = total + quantity - held;
        // Only an increase can be refused. A decrease goes through even if the section is above
        // its maximum, so the user can always work back down.
        if (quantity > held && sectionMax > 0 && newTotal > sectionMax) {
            return false;
        }
        // Total, quantity and list are written together, after the last refusal, so a false result
        // leaves the maps as they were. A quantity of 0 stays in qtyByItem as 0 but has no entry
        // in the list.
        sectionTotals.set(QStringView(sectionId), newTotal);
        qtyByItem.set(QStringView(key), quantity);
        bodyListChoices = compositionUpsertEntry(bodyListChoices, sectionId, componentId, quantity);
        return true;
    }

    // Makes `componentId` the one choice of a one-choice section; the previous one goes to 0.
    void writeMonoSelection(const QString& componentId, const QString& sectionId) {
        const QString previous = asText(compositionMember(monoSelection, sectionId));
        // Choosing the same component again skips this step, and the writes below then give the
        // same values as before.
        if (!previous.isEmpty() && previous != componentId) {
            qtyByItem.set(QStringView(PosMenuCompositionNotifier::componentKey(sectionId, previous)), 0);
            bodyListChoices = compositionUpsertEntry(bodyListChoices, sectionId, previous, 0);
        }
        monoSelection.set(QStringView(sectionId), componentId);
        // The total is set to 1, not increased, because the previous choice has just gone to 0.
        // Adding 1 would count 2 after the first switch.
        sectionTotals.set(QStringView(sectionId), 1);
        qtyByItem.set(QStringView(PosMenuCompositionNotifier::componentKey(sectionId, componentId)), 1);
        bodyListChoices = compositionUpsertEntry(bodyListChoices, sectionId, componentId, 1);
    }
};

QStringList compositionTexts(JsonView list) {
    QStringList out;
    for (qsizetype i = 0; i < list.size(); ++i) {
        out << asText(list.at(i));
    }
    return out;
}

QString compositionFieldText(const Json& value) {
    return QString::fromUtf8(value.toBytes());
}

}  // namespace

QString PosMenuCompositionState::toString() const {
    // Lists the state's fields by hand, so a new one has to be added here to show in logs.
    // menuSynced_ is a member of the notifier and does not appear.
    const QStringList fields{
        u"menuDraftItemIndex: " + QString::number(menuDraftItemIndex),
        u"menuSectionsPayload: " + compositionFieldText(menuSectionsPayload),
        u"menuBodies: " + compositionFieldText(menuBodies),
        u"menuRemarks: " + compositionFieldText(menuRemarks),
        u"menuProductSections: " + compositionFieldText(menuProductSections),
        u"menuProductReady: " + compositionFieldText(menuProductReady),
        u"menuSelBySection: " + compositionFieldText(menuSelBySection),
        u"menuSectionRules: " + compositionFieldText(menuSectionRules),
        u"sectionRules: " + compositionFieldText(sectionRules),
        u"qtyByItem: " + compositionFieldText(qtyByItem),
        u"sectionTotals: " + compositionFieldText(sectionTotals),
        u"monoSelection: " + compositionFieldText(monoSelection),
        u"bodyListChoices: " + compositionFieldText(bodyListChoices),
        u"isAddableToCart: " + (isAddableToCart ? QStringLiteral("true") : QStringLiteral("false")),
        u"menuLive: " + compositionFieldText(menuLive),
    };
    return u"PosMenuCompositionState(" + fields.join(u", ") + u')';
}

// The menu section is part of the key, so product 7 offered in sections 12 and 15 has the separate
// keys "12-7" and "15-7", each with its own components, remark and readiness.
QString PosMenuCompositionNotifier::productInMenuKey(const QString& menuSectionId, const QString& productId) {
    return menuSectionId + u'-' + productId;
}

// Has the same shape as productInMenuKey but serves another map: these keys are used inside
// qtyByItem, with the product's section in front.
QString PosMenuCompositionNotifier::componentKey(const QString& productSectionId,
                                                 const QString& componentId) {
    return productSectionId + u'-' + componentId;
}

PosMenuCompositionState PosMenuCompositionNotifier::build(Ref&) {
    return {};
}

PosCartNotifier& PosMenuCompositionNotifier::cart() {
    return ref().notifier(posCartProvider);
}

// Clears the choices without touching the cart's draft, unlike orderMenuCancel, which also takes
// the menu line out.
void PosMenuCompositionNotifier::resetForInit() {
    setState({});
}

void PosMenuCompositionNotifier::orderMenuStart(const QString& menuId, const QString& tableId) {
    Json raw = cart().readDraftRaw();
    raw.set("id_table", tableId);
    Json items = asList(raw["items"]);
    // The size before the append is the index of the new line: with two lines in the draft, the
    // menu gets index 2. orderMenuSyncToDraft and orderMenuCancel find the line by it.
    const qsizetype n = items.size();
    items.append(Json::object(
        {{"kind", "menu"}, {"id_menu", menuId}, {"id_table", tableId}, {"sections", Json::array()}}));
    raw.set("items", std::move(items));
    cart().writeDraftRaw(raw);
    // Starting from a fresh state keeps rules and choices of an earlier menu out of this one.
    PosMenuCompositionState fresh;
    fresh.menuDraftItemIndex = n;
    setState(std::move(fresh));
    // Until the first sync the draft line has empty sections. This flag lets reprendreApresVerrou
    // tell such a line from one that has been filled.
    menuSynced_ = false;
}

// Registers one component section of a product in a menu, with its bounds, and then works out the
// product's readiness again. Repeating the call with the same values adds nothing twice.
void PosMenuCompositionNotifier::menuInitAll(const QString& menuSectionId, const QString& productId,
                                             const QString& productSectionId, qint64 sectionMax,
                                             qint64 sectionMin) {
    PosMenuCompositionState s = state();
    const JsonView rule = compositionMember(s.sectionRules, productSectionId);
    // The isObject test makes sure a missing rule is stored whatever its bounds read as. Rules are
    // keyed by product section alone, so products that use the same section share one rule.
    if (!rule.isObject() || strictOrTextReading(rule["min"]) != sectionMin ||
        strictOrTextReading(rule["max"]) != sectionMax) {
        s.sectionRules.set(QStringView(productSectionId),
                           Json::object({{"min", sectionMin}, {"max", sectionMax}}));
    }
    const QString key = productInMenuKey(menuSectionId, productId);
    Json sections = asList(compositionMember(s.menuProductSections, key));
    // This list decides which sections the product is judged on and which entries reach
    // menuBodies, so each section is added once.
    if (!compositionTexts(sections).contains(productSectionId)) {
        sections.append(productSectionId);
    }
    s.menuProductSections.set(QStringView(key), std::move(sections));
    setState(std::move(s));
    // Called after setState because it reads the state afresh and would otherwise not see the rule
    // and section just added.
    menuRecomputeIsAddableAndSync(menuSectionId, productId);
}

// Stores the bounds on the number of products in a menu section, as opposed to the component
// bounds in sectionRules. isAddableToCart is not refreshed here; recomputeAddableToCart does that.
void PosMenuCompositionNotifier::ensureMenuSectionRule(const QString& menuSectionId, double minimum,
                                                       double maximum) {
    PosMenuCompositionState s = state();
    s.menuSectionRules.set(QStringView(menuSectionId), Json::object({{"min", minimum}, {"max", maximum}}));
    setState(std::move(s));
}

bool PosMenuCompositionNotifier::existsInPayload(const QString& menuSectionId,
                                                 const QString& productId) const {
    const JsonView payload = state().menuSectionsPayload;
    const qsizetype index = compositionSectionIndex(payload, menuSectionId);
    if (index < 0) {
        return false;
    }
    const JsonView products = payload.at(index)["produits"];
    for (qsizetype i = 0; i < products.size(); ++i) {
        if (products.at(i).isObject() && textEquals(products.at(i)["id_produit"], productId)) {
            return true;
        }
    }
    return false;
}

bool PosMenuCompositionNotifier::computeReadyFromBodies(bool customisable, const QString& productId,
                                                        const QString& menuSectionId) const {
    // A product that cannot be customised has no components to choose, so it is ready as soon as
    // it is picked.
    if (!customisable) {
        return true;
    }
    return computeReadyForMenuKey(productInMenuKey(menuSectionId, productId));
}

// Judges a product by menuBodies, the synced choices, where menuRecomputeIsAddableAndSync judges
// by the totals in menuLive. Quantities are summed per section, so entries of 1 and 2 in one
// section count as 3.
bool PosMenuCompositionNotifier::computeReadyForMenuKey(const QString& key) const {
    const PosMenuCompositionState& s = state();
    QHash<QString, qint64> totals;
    const JsonView bodies = compositionMember(s.menuBodies, key);
    for (qsizetype i = 0; i < bodies.size(); ++i) {
        const JsonView entry = bodies.at(i);
        if (entry.isObject() && !entry["section_component_id"].isAbsent()) {
            totals[asText(entry["section_component_id"])] += textReading(entry["quantite"]);
        }
    }
    for (const QString& sectionId : compositionTexts(compositionMember(s.menuProductSections, key))) {
        const JsonView rule = compositionMember(s.sectionRules, sectionId);
        // A section without entries counts as 0, so it still has to meet its minimum. A product
        // with no registered section passes the loop and is ready.
        if (!satisfiesSectionRule(totals.value(sectionId), textReading(rule["min"]),
                                  textReading(rule["max"]))) {
            return false;
        }
    }
    return true;
}

void PosMenuCompositionNotifier::setReadyForKey(const QString& key, bool ready) {
    PosMenuCompositionState s = state();
    s.menuProductReady.set(QStringView(key), ready);
    setState(std::move(s));
}

void PosMenuCompositionNotifier::removeReadyForKey(const QString& key) {
    PosMenuCompositionState s = state();
    compositionRemove(s.menuProductReady, key);
    setState(std::move(s));
}

// A product in the payload gets a true or false flag. One that is not there gets no flag at all,
// so leftovers of a deselected product do not remain in menuProductReady.
void PosMenuCompositionNotifier::refreshReadyFromCurrentData(bool customisable, const QString& productId,
                                                             const QString& menuSectionId) {
    const QString key = productInMenuKey(menuSectionId, productId);
    if (existsInPayload(menuSectionId, productId)) {
        setReadyForKey(key, computeReadyFromBodies(customisable, productId, menuSectionId));
    } else {
        removeReadyForKey(key);
    }
}

// Besides answering, it publishes a fresh readiness flag for each chosen product. With nothing
// chosen the answer is true, so minimums per menu section are left to allMenuSectionsRespectRules.
bool PosMenuCompositionNotifier::allSelectedProductsReady() {
    QStringList keys;
    const JsonView payload = state().menuSectionsPayload;
    for (qsizetype i = 0; i < payload.size(); ++i) {
        const JsonView section = payload.at(i);
        if (!section.isObject() || section["id_section"].isAbsent()) {
            continue;
        }
        const JsonView products = section["produits"];
        for (qsizetype j = 0; j < products.size(); ++j) {
            const JsonView product = products.at(j);
            if (!product.isObject() || product["id_produit"].isAbsent()) {
                continue;
            }
            const QString key =
                productInMenuKey(asText(section["id_section"]), asText(product["id_produit"]));
            if (!keys.contains(key)) {
                keys << key;
            }
        }
    }
    PosMenuCompositionState s = state();
    bool all = true;
    for (const QString& key : keys) {
        const bool ready = computeReadyForMenuKey(key);
        s.menuProductReady.set(QStringView(key), ready);
        // The readiness is computed before it is combined, so products after a first unready one
        // still get their flag updated.
        all = all && ready;
    }
    setState(std::move(s));
    return all;
}

bool PosMenuCompositionNotifier::allMenuSectionsRespectRules() const {
    const PosMenuCompositionState& s = state();
    // The loop goes over the rules, not over the chosen sections. A required section in which
    // nothing was picked has no payload entry, counts as 0 and is checked against its minimum all
    // the same.
    const JsonView rules = s.menuSectionRules;
    for (qsizetype i = 0; i < rules.size(); ++i) {
        const QString sectionId = rules.keyAt(i);
        const JsonView rule = rules.valueAt(i);
        const qsizetype index = compositionSectionIndex(s.menuSectionsPayload, sectionId);
        const qint64 count = index < 0 ? 0 : s.menuSectionsPayload.at(index)["produits"].size();
        if (!satisfiesSectionRule(count, boundReading(rule["min"]), boundReading(rule["max"]))) {
            return false;
        }
    }
    return true;
}

void PosMenuCompositionNotifier::recomputeAddableToCart() {
    const bool sectionsRespected = allMenuSectionsRespectRules();
    // Runs whatever the sections gave, so the flags are refreshed in both cases. It publishes
    // state itself, which is why the copy below is taken after it: an earlier copy would put the
    // old flags back.
    const bool productsReady = allSelectedProductsReady();
    PosMenuCompositionState s = state();
    s.isAddableToCart = sectionsRespected && productsReady;
    setState(std::move(s));
}

void PosMenuCompositionNotifier::menuSelectProduct(const QString& menuSectionId, const QString& productId,
                                                   bool customisable, const std::optional<QString>& remark,
                                                   double sectionMax) {
    // 0 stands for no maximum: 0 and 3 allow several products, 1 makes a new pick replace the old
    // one.
    const bool multiChoice = sectionMax == 0 || sectionMax > 1;
    PosMenuCompositionState s = state();
    qsizetype index = compositionSectionIndex(s.menuSectionsPayload, menuSectionId);
    if (index < 0) {
        s.menuSectionsPayload.append(
            Json::object({{"id_section", menuSectionId}, {"produits", Json::array()}}));
        index = s.menuSectionsPayload.size() - 1;
    }
    const QString key = productInMenuKey(menuSectionId, productId);
    const JsonView storedRemark = compositionMember(s.menuRemarks, key);
    // The remark stored for this product wins over the argument, even when it was stored empty.
    // Components come from menuBodies, so choices made before the product was picked, when the
    // payload had no entry to receive them, are taken in here.
    const Json entry = Json::object({
        {"id_produit", productId},
        {"remarques", !storedRemark.isMissing() ? asText(storedRemark) : remark.value_or(QString())},
        {"components", asList(compositionMember(s.menuBodies, key))},
    });
    Json section = s.menuSectionsPayload.at(index).toJson();
    Json products = asList(section["produits"]);
    if (multiChoice) {
        // A full section takes no more: with a maximum of 2 and two products held, the pick is
        // logged and dropped, and readiness is not worked out again.
        if (sectionMax > 0 && static_cast<double>(products.size()) >= sectionMax) {
            setState(std::move(s));
            ErrorReporter::log(u"Max de choix atteint pour la section " + menuSectionId, log_names::kTavik);
            return;
        }
        // A product already held keeps its existing entry and its place instead of being added a
        // second time.
        bool held = false;
        for (qsizetype i = 0; i < products.size() && !held; ++i) {
            held = products.at(i).isObject() && textEquals(products.at(i)["id_produit"], productId);
        }
        if (!held) {
            products.append(entry);
        }
    } else {
        const QString previous = asText(compositionMember(s.menuSelBySection, menuSectionId));
        s.menuSelBySection.set(QStringView(menuSectionId), productId);
        // The new product replaces the section's whole list. The previous one loses its readiness
        // flag but keeps its menuLive and menuBodies records, so picking it again brings its
        // components back.
        products = Json::array({entry});
        if (!previous.isEmpty() && previous != productId) {
            compositionRemove(s.menuProductReady, productInMenuKey(menuSectionId, previous));
        }
    }
    section.set("produits", std::move(products));
    s.menuSectionsPayload = replaceAt(s.menuSectionsPayload, index, std::move(section));
    // Published before the next call, because both computeReadyFromBodies and setReadyForKey read
    // the state again.
    setState(std::move(s));
    setReadyForKey(key, computeReadyFromBodies(customisable, productId, menuSectionId));
}

void PosMenuCompositionNotifier::menuDeselectProduct(const QString& menuSectionId, const QString& productId,
                                                     double sectionMax) {
    PosMenuCompositionState s = state();
    const qsizetype index = compositionSectionIndex(s.menuSectionsPayload, menuSectionId);
    if (index >= 0) {
        Json section = s.menuSectionsPayload.at(index).toJson();
        const JsonView products = section["produits"];
        // All entries of the product are left out, and the section entry stays even when its list
        // becomes empty. A later pick reuses it, so the section keeps its place in the payload.
        Json kept = Json::array();
        for (qsizetype i = 0; i < products.size(); ++i) {
            if (!(products.at(i).isObject() && textEquals(products.at(i)["id_produit"], productId))) {
                kept.append(products.at(i).toJson());
            }
        }
        section.set("produits", std::move(kept));
        s.menuSectionsPayload = replaceAt(s.menuSectionsPayload, index, std::move(section));
    }
    // The remembered single choice is forgotten only if it is this product, so deselecting another
    // one does not clear the current choice.
    if (sectionMax == 1 && textEquals(compositionMember(s.menuSelBySection, menuSectionId), productId)) {
        compositionRemove(s.menuSelBySection, menuSectionId);
    }
    // Only the readiness flag goes. Components and remark stay stored under the key and return if
    // the product is picked again.
    compositionRemove(s.menuProductReady, productInMenuKey(menuSectionId, productId));
    setState(std::move(s));
}

void PosMenuCompositionNotifier::menuSetQty(const QString& componentId, const QString& menuSectionId,
                                            qint64 quantity, const QString& productId,
                                            const QString& productSectionId, qint64 sectionMax) {
    PosMenuCompositionState s = state();
    const QString key = productInMenuKey(menuSectionId, productId);
    ComponentMaps live = ComponentMaps::inMenu(s, key);
    // A refused or unchanged quantity ends here, with no state published and no recomputation.
    if (!live.setQuantity(componentId, quantity, sectionMax, productSectionId, true)) {
        return;
    }
    live.storeInMenu(s, key);
    setState(std::move(s));
    menuRecomputeIsAddableAndSync(menuSectionId, productId);
}

// Makes one component the sole choice of its section for this product. There is no maximum to
// pass, since the section's total becomes 1 whatever it was.
void PosMenuCompositionNotifier::menuWriteMonoSelection(const QString& componentId,
                                                        const QString& menuSectionId,
                                                        const QString& productId,
                                                        const QString& productSectionId) {
    PosMenuCompositionState s = state();
    const QString key = productInMenuKey(menuSectionId, productId);
    ComponentMaps live = ComponentMaps::inMenu(s, key);
    live.writeMonoSelection(componentId, productSectionId);
    live.storeInMenu(s, key);
    setState(std::move(s));
    menuRecomputeIsAddableAndSync(menuSectionId, productId);
}

void PosMenuCompositionNotifier::setProductRemark(const QString& productId, const QString& remark,
                                                  const QString& menuSectionId) {
    PosMenuCompositionState s = state();
    // Kept here as well as in the payload, because the payload has an entry only once the product
    // is picked. menuSelectProduct reads this copy when it builds that entry.
    s.menuRemarks.set(QStringView(productInMenuKey(menuSectionId, productId)), remark);
    s.menuSectionsPayload =
        compositionWithProductField(s.menuSectionsPayload, menuSectionId, productId, "remarques", remark);
    setState(std::move(s));
}

// Works out one product's readiness from menuLive and copies its choices onward. Callers must
// publish their change first, as this starts from the current state.
void PosMenuCompositionNotifier::menuRecomputeIsAddableAndSync(const QString& menuSectionId,
                                                               const QString& productId) {
    PosMenuCompositionState s = state();
    const QString key = productInMenuKey(menuSectionId, productId);
    const ComponentMaps live = ComponentMaps::inMenu(s, key);
    const QStringList sections = compositionTexts(compositionMember(s.menuProductSections, key));
    bool ready = true;
    for (const QString& sectionId : sections) {
        const JsonView rule = compositionMember(s.sectionRules, sectionId);
        if (!satisfiesSectionRule(countReading(compositionMember(live.sectionTotals, sectionId)),
                                  strictOrTextReading(rule["min"]), strictOrTextReading(rule["max"]))) {
            ready = false;
            break;
        }
    }
    s.menuProductReady.set(QStringView(key), ready);
    // This answer covers the one product being customised. recomputeAddableToCart later replaces
    // it with the answer for the whole menu.
    s.isAddableToCart = ready;

    // The product's chosen entries into menuBodies and into its entry of the payload.
    Json bodies = Json::array();
    for (qsizetype i = 0; i < live.bodyListChoices.size(); ++i) {
        const JsonView e = live.bodyListChoices.at(i);
        // Entries of sections not yet registered for the product are held back but stay in
        // menuLive. When menuInitAll registers such a section, it ends with this method and the
        // entries come through.
        if (e.isObject() && sections.contains(asText(e["section_component_id"]))) {
            bodies.append(e.toJson());
        }
    }
    s.menuBodies.set(QStringView(key), bodies);
    // Leaves the payload as it is while the product is not picked; menuBodies then holds the
    // choices until menuSelectProduct reads them.
    s.menuSectionsPayload =
        compositionWithProductField(s.menuSectionsPayload, menuSectionId, productId, "components", bodies);
    setState(std::move(s));
}

namespace {

// Canonical component entries of the draft: both ids present, a quantity above 0.
Json compositionNormComponents(JsonView list) {
    Json out = Json::array();
    for (qsizetype i = 0; i < list.size(); ++i) {
        const JsonView e = list.at(i);
        if (!e.isObject() || e["inventory_item_id"].isAbsent() || e["section_component_id"].isAbsent()) {
            continue;
        }
        const qint64 quantite = countReading(e["quantite"]);
        if (quantite > 0) {
            // The entry is built anew with three fields and its ids as text, so anything else the
            // source entry carried does not reach the draft.
            out.append(Json::object({{"inventory_item_id", asText(e["inventory_item_id"])},
                                     {"section_component_id", asText(e["section_component_id"])},
                                     {"quantite", quantite}}));
        }
    }
    return out;
}

}  // namespace

void PosMenuCompositionNotifier::orderMenuSyncToDraft() {
    Json raw = cart().readDraftRaw();
    const Json items = asList(raw["items"]);
    const qint64 i = state().menuDraftItemIndex;
    // Covers both no menu being started and a draft that has become shorter than the index.
    // menuSynced_ keeps its value, as nothing was written.
    if (i < 0 || i >= items.size()) {
        return;
    }
    // The sections are rebuilt from the whole payload and replace the old ones, so syncing
    // repeatedly does not pile up products. A section whose products were all deselected is still
    // written, with an empty list.
    Json sections = Json::array();
    const JsonView payload = state().menuSectionsPayload;
    for (qsizetype k = 0; k < payload.size(); ++k) {
        const JsonView section = payload.at(k);
        if (!section.isObject()) {
            continue;
        }
        Json products = Json::array();
        const JsonView chosen = section["produits"];
        for (qsizetype p = 0; p < chosen.size(); ++p) {
            const JsonView product = chosen.at(p);
            if (!product.isObject()) {
                continue;
            }
            Json entry = Json::object(
                {{"id_produit", asText(product["id_produit"])}, {"remarques", asText(product["remarques"])}});
            Json components = compositionNormComponents(product["components"]);
            // The components field is left out altogether when no entry qualifies, rather than
            // written as an empty list.
            if (components.size() > 0) {
                entry.set("components", std::move(components));
            }
            products.append(std::move(entry));
        }
        sections.append(
            Json::object({{"id_section", asText(section["id_section"])}, {"produits", std::move(products)}}));
    }
    // Starts from the existing line, so its kind, menu id and table id survive and only the
    // sections change.
    Json line = asMap(items.at(i));
    line.set("sections", std::move(sections));
    raw.set("items", replaceAt(items, i, std::move(line)));
    cart().writeDraftRaw(raw);
    // From here on the draft line counts as a filled menu, which reprendreApresVerrou leaves in
    // the cart.
    menuSynced_ = true;
}

void PosMenuCompositionNotifier::orderMenuCancel() {
    Json raw = cart().readDraftRaw();
    Json items = asList(raw["items"]);
    const qint64 i = state().menuDraftItemIndex;
    // The kind is checked as well as the range, so an index that has come to point at an ordinary
    // product line does not remove it.
    if (i >= 0 && i < items.size() && items.at(i).isObject() &&
        textEquals(items.at(i)["kind"], QStringLiteral("menu"))) {
        items = removeAt(items, i);
    }
    raw.set("items", std::move(items));
    cart().writeDraftRaw(raw);
    // The lines after the removed one have moved down by one, so the stored index must not be used
    // again. A new state drops it along with the choices.
    setState({});
}

// Clears an interrupted composition. A menu line never synced is removed from the draft, while one
// already synced stays there and only the choices are cleared. Without a menu line there is
// nothing to remove.
void PosMenuCompositionNotifier::reprendreApresVerrou() {
    if (menuSynced_ || state().menuDraftItemIndex < 0) {
        resetForInit();
    } else {
        orderMenuCancel();
    }
}

std::optional<CatalogItem> PosMenuCompositionNotifier::menuRowItemToCustomise(
    const QString& menuSectionId, const MenuChoice& choice) const {
    // Nothing is returned for a product already in the menu or without options, so an item comes
    // back only when there are components to choose first.
    if (isProductInMenuPayload(menuSectionId, choice.id, state().menuSectionsPayload) ||
        !choice.estPersonnalisable) {
        return std::nullopt;
    }
    return CatalogItem::fromMenuChoice(choice);
}

// Reads menuLive, so a quantity shows while the product is being customised, before it is part of
// the payload. A component never touched counts as 0.
qint64 PosMenuCompositionNotifier::menuQtyFor(const QString& menuSectionId, const QString& productId,
                                              const QString& productSectionId,
                                              const QString& componentId) const {
    const ComponentMaps live = ComponentMaps::inMenu(state(), productInMenuKey(menuSectionId, productId));
    return countReading(compositionMember(live.qtyByItem, componentKey(productSectionId, componentId)));
}

qint64 PosMenuCompositionNotifier::menuSectionTotalFor(const QString& menuSectionId, const QString& productId,
                                                       const QString& productSectionId) const {
    const ComponentMaps live = ComponentMaps::inMenu(state(), productInMenuKey(menuSectionId, productId));
    return countReading(compositionMember(live.sectionTotals, productSectionId));
}

QString PosMenuCompositionNotifier::menuMonoSelectionFor(const QString& menuSectionId,
                                                         const QString& productId,
                                                         const QString& productSectionId) const {
    // Only writeMonoSelection fills this map, so a section handled by quantities has no choice to
    // report here.
    const ComponentMaps live = ComponentMaps::inMenu(state(), productInMenuKey(menuSectionId, productId));
    return asText(compositionMember(live.monoSelection, productSectionId));
}

QString PosMenuCompositionNotifier::menuRemarkFor(const QString& menuSectionId,
                                                  const QString& productId) const {
    return asText(compositionMember(state().menuRemarks, productInMenuKey(menuSectionId, productId)));
}

void PosMenuCompositionNotifier::resetProductComposition() {
    PosMenuCompositionState s = state();
    // Default maps overwrite the four choice maps. The menu's own records in menuLive and
    // menuBodies are not touched.
    ComponentMaps{}.storeAsProduct(s);
    // sectionRules serves menus too, so rules stored by menuInitAll go as well. Rules of the
    // previous product left here would be checked against empty totals and hold the next product
    // back.
    s.sectionRules = Json::object();
    setState(std::move(s));
    // No rule is stored any more: a product without sections can go to the cart at once.
    productRecomputeIsAddable();
}

void PosMenuCompositionNotifier::ensureProductSectionRule(qint64 sectionMax, qint64 sectionMin,
                                                          const QString& productSectionId) {
    const JsonView rule = compositionMember(state().sectionRules, productSectionId);
    // The state is copied and published only when a bound differs, so repeated calls with the same
    // bounds do not rewrite the rule.
    if (strictOrTextReading(rule["min"]) != sectionMin || strictOrTextReading(rule["max"]) != sectionMax) {
        PosMenuCompositionState s = state();
        s.sectionRules.set(QStringView(productSectionId),
                           Json::object({{"min", sectionMin}, {"max", sectionMax}}));
        setState(std::move(s));
    }
    // Runs even when the rule was already right, so isAddableToCart reflects the present totals
    // after each call.
    productRecomputeIsAddable();
}

void PosMenuCompositionNotifier::productRecomputeIsAddable() {
    PosMenuCompositionState s = state();
    bool addable = true;
    const JsonView rules = s.sectionRules;
    // Checks each stored rule until one fails, and gives true when there are none. Going by rules
    // rather than totals means a section with nothing chosen is still held to its minimum.
    for (qsizetype i = 0; i < rules.size() && addable; ++i) {
        const JsonView rule = rules.valueAt(i);
        addable = satisfiesSectionRule(countReading(compositionMember(s.sectionTotals, rules.keyAt(i))),
                                       strictOrTextReading(rule["min"]), strictOrTextReading(rule["max"]));
    }
    s.isAddableToCart = addable;
    setState(std::move(s));
}

void PosMenuCompositionNotifier::productSetQty(const QString& componentId, qint64 quantity, qint64 sectionMax,
                                               const QString& productSectionId) {
    PosMenuCompositionState s = state();
    ComponentMaps maps = ComponentMaps::ofProduct(s);
    // With false as the last argument, an unchanged quantity is written again and the
    // recomputation runs. Only an increase beyond the section's maximum stops here.
    if (!maps.setQuantity(componentId, quantity, sectionMax, productSectionId, false)) {
        return;
    }
    maps.storeAsProduct(s);
    setState(std::move(s));
    productRecomputeIsAddable();
}

void PosMenuCompositionNotifier::productWriteMonoSelection(const QString& componentId,
                                                           const QString& productSectionId) {
    PosMenuCompositionState s = state();
    ComponentMaps maps = ComponentMaps::ofProduct(s);
    maps.writeMonoSelection(componentId, productSectionId);
    // The maps are stored and published before the recomputation, which reads sectionTotals from
    // the state.
    maps.storeAsProduct(s);
    setState(std::move(s));
    productRecomputeIsAddable();
}

qint64 PosMenuCompositionNotifier::readSectionTotalFor(const QString& productSectionId) const {
    return countReading(compositionMember(state().sectionTotals, productSectionId));
}

// Expects the complete key as componentKey builds it, section first, whereas menuQtyFor takes the
// ids one by one and builds the key itself.
qint64 PosMenuCompositionNotifier::readQtyFor(const QString& componentKey) const {
    return countReading(compositionMember(state().qtyByItem, componentKey));
}

const NotifierProvider<PosMenuCompositionNotifier> posMenuCompositionProvider{"posMenuCompositionProvider"};

}  // namespace tavik::pos
