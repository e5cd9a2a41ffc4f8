/*
 * Turns an order preview into JSON and back, and derives its text and hash from that JSON.
 * OrderPreview::fromJson hands the entries of "items" to orderPreviewItemFromJson, which picks one
 * of four record types from the entry's "kind"; toJson goes back through orderPreviewItemToJson.
 * The records nest: a menu line holds sections, a section products, a product components, and each
 * level reads and writes its own children. Amounts are carried as read: no total is recomputed
 * here or compared with its parts.
 */
#include "core/models/order_preview.h"

#include "core/models/record_text.h"

#include <QHashFunctions>

namespace tavik {

namespace {

// Takes any element type with a toJson() member, which is how components, products and sections
// share it. An empty list gives an empty array, so the parent's key is still written.
template <class T>
Json previewListToJson(const QList<T>& list) {
    Json out = Json::array();
    for (const T& element : list) {
        out.append(element.toJson());
    }
    return out;
}

}  // namespace

OrderPreviewComponent OrderPreviewComponent::fromJson(JsonView json) {
    const JsonReader r(json);
    OrderPreviewComponent c;
    c.sectionName = r.stringOr("section_name");
    c.componentId = r.stringOr("component_id");
    c.componentName = r.stringOr("component_name");
    c.qty = r.integerOr("qty", 0);
    c.extraUnit = r.numberOr("extra_unit", 0.0);
    c.extraSubtotal = r.numberOr("extra_subtotal", 0.0);
    return c;
}

Json OrderPreviewComponent::toJson() const {
    return Json::object({
        {"section_name", sectionName},
        {"component_id", componentId},
        {"component_name", componentName},
        {"qty", qty},
        {"extra_unit", extraUnit},
        {"extra_subtotal", extraSubtotal},
    });
}

OrderPreviewMenuProduct OrderPreviewMenuProduct::fromJson(JsonView json) {
    const JsonReader r(json);
    OrderPreviewMenuProduct p;
    p.productId = r.stringOr("product_id");
    p.productName = r.stringOr("product_name");
    p.remarks = r.stringOr("remarks");
    // Uses the same component reader as a custom line, so a change to the component format reaches
    // both.
    p.components = r.listOrEmpty("components", &OrderPreviewComponent::fromJson);
    p.extraTotal = r.numberOr("extra_total", 0.0);
    p.lineTotal = r.numberOr("line_total", 0.0);
    return p;
}

Json OrderPreviewMenuProduct::toJson() const {
    return Json::object({
        {"product_id", productId},
        {"product_name", productName},
        {"remarks", remarks},
        {"components", previewListToJson(components)},
        {"extra_total", extraTotal},
        {"line_total", lineTotal},
    });
}

OrderPreviewMenuSection OrderPreviewMenuSection::fromJson(JsonView json) {
    const JsonReader r(json);
    // The braces fill the members in declaration order. The id and the name are both QString, so
    // swapping them in the struct would still compile and would exchange their values here.
    return {r.stringOr("section_id"), r.stringOr("section_name"),
            r.listOrEmpty("products", &OrderPreviewMenuProduct::fromJson)};
}

Json OrderPreviewMenuSection::toJson() const {
    return Json::object({
        {"section_id", sectionId},
        {"section_name", sectionName},
        {"products", previewListToJson(products)},
    });
}

OrderPreviewItemSimple OrderPreviewItemSimple::fromJson(JsonView json) {
    const JsonReader r(json);
    OrderPreviewItemSimple s;
    // A line without a quantity counts as one, the same default as the member's initializer.
    s.qty = r.integerOr("qty", 1);
    s.productId = r.stringOr("product_id");
    s.productName = r.stringOr("product_name");
    s.unitPrice = r.numberOr("unit_price", 0.0);
    s.subtotal = r.numberOr("subtotal", 0.0);
    s.remarks = r.stringOr("remarks");
    return s;
}

// The "kind" written here has no field behind it: the C++ type itself is the kind. The literal
// must stay equal to the one orderPreviewItemFromJson compares with, or a saved line would come
// back as an unknown one.
Json OrderPreviewItemSimple::toJson() const {
    return Json::object({
        {"qty", qty},
        {"product_id", productId},
        {"product_name", productName},
        {"unit_price", unitPrice},
        {"subtotal", subtotal},
        {"remarks", remarks},
        {"kind", "simple"},
    });
}

OrderPreviewItemCustom OrderPreviewItemCustom::fromJson(JsonView json) {
    const JsonReader r(json);
    OrderPreviewItemCustom c;
    c.qty = r.integerOr("qty", 1);
    c.productId = r.stringOr("product_id");
    c.productName = r.stringOr("product_name");
    c.unitPriceBase = r.numberOr("unit_price_base", 0.0);
    c.components = r.listOrEmpty("components", &OrderPreviewComponent::fromJson);
    c.unitPriceExtras = r.numberOr("unit_price_extras", 0.0);
    c.unitPriceTotal = r.numberOr("unit_price_total", 0.0);
    c.subtotal = r.numberOr("subtotal", 0.0);
    c.remarks = r.stringOr("remarks");
    return c;
}

Json OrderPreviewItemCustom::toJson() const {
    return Json::object({
        {"qty", qty},
        {"product_id", productId},
        {"product_name", productName},
        {"unit_price_base", unitPriceBase},
        {"components", previewListToJson(components)},
        {"unit_price_extras", unitPriceExtras},
        {"unit_price_total", unitPriceTotal},
        {"subtotal", subtotal},
        {"remarks", remarks},
        {"kind", "custom"},
    });
}

OrderPreviewItemMenu OrderPreviewItemMenu::fromJson(JsonView json) {
    const JsonReader r(json);
    OrderPreviewItemMenu m;
    m.menuId = r.stringOr("menu_id");
    m.menuName = r.stringOr("menu_name");
    m.unitPriceBase = r.numberOr("unit_price_base", 0.0);
    m.sections = r.listOrEmpty("sections", &OrderPreviewMenuSection::fromJson);
    m.unitPriceExtras = r.numberOr("unit_price_extras", 0.0);
    m.unitPriceTotal = r.numberOr("unit_price_total", 0.0);
    m.qty = r.integerOr("qty", 1);
    m.subtotal = r.numberOr("subtotal", 0.0);
    // Optional here, unlike the remarks of simple and custom lines, so that a menu without the key
    // can be told from one with an empty text and is written back the same way.
    m.remarks = r.optString("remarks");
    return m;
}

Json OrderPreviewItemMenu::toJson() const {
    Json out = Json::object({
        {"menu_id", menuId},
        {"menu_name", menuName},
        {"unit_price_base", unitPriceBase},
        {"sections", previewListToJson(sections)},
        {"unit_price_extras", unitPriceExtras},
        {"unit_price_total", unitPriceTotal},
        {"qty", qty},
        {"subtotal", subtotal},
    });
    // Tests whether a text is present, not whether it is filled: an empty remark is still written
    // as "".
    if (remarks) {
        out.set("remarks", *remarks);
    }
    // Set after the optional remarks, so "kind" is added last, as in the other priced lines.
    out.set("kind", "menu");
    return out;
}

OrderPreviewItemUnknown OrderPreviewItemUnknown::fromJson(JsonView json) {
    const JsonReader r(json);
    OrderPreviewItemUnknown u;
    // The record's own initial note is the fallback, so a missing note keeps that text instead of
    // becoming blank.
    u.note = r.stringOr("note", u.note);
    // Never fails on the kind: only a text is kept.
    if (const JsonView kind = r["kind"]; kind.isString()) {
        // Reached only for a text. With "kind": 7, or no kind, the initial "unknown" stays.
        u.kind = kind.toString();
    }
    return u;
}

// Just these two keys survive a round trip. A line read with kind "combo", a qty and a subtotal is
// written back with its note and "combo" alone.
Json OrderPreviewItemUnknown::toJson() const {
    return Json::object({{"note", note}, {"kind", kind}});
}

// Chooses the record type by an exact, case-sensitive match, so "Menu" is not "menu" and gives an
// unknown line. A missing or non-text kind ends there too, instead of failing the whole order.
OrderPreviewItem orderPreviewItemFromJson(JsonView json) {
    // Name lookup before :: skips variables, so this reaches the json namespace although the
    // parameter has the same name.
    json::expectObject(json);
    const JsonView kind = json["kind"];
    if (kind.isString()) {
        const std::string_view k = kind.toUtf8();
        if (k == "simple") {
            return OrderPreviewItemSimple::fromJson(json);
        }
        if (k == "custom") {
            return OrderPreviewItemCustom::fromJson(json);
        }
        if (k == "menu") {
            return OrderPreviewItemMenu::fromJson(json);
        }
    }
    return OrderPreviewItemUnknown::fromJson(json);
}

// The lambda is compiled for each alternative of the variant, so a new line type needs a toJson()
// returning Json before this builds. It also needs its own branch in orderPreviewItemFromJson,
// which the compiler will not ask for.
Json orderPreviewItemToJson(const OrderPreviewItem& item) {
    return std::visit([](const auto& line) { return line.toJson(); }, item);
}

OrderPreview OrderPreview::fromJson(JsonView json) {
    const JsonReader r(json);
    OrderPreview p;
    p.idTable = r.stringOr("id_table");
    p.total = r.numberOr("total", 0.0);
    p.items = r.listOrEmpty("items", &orderPreviewItemFromJson);
    return p;
}

Json OrderPreview::toJson() const {
    // Built by hand because previewListToJson calls a toJson() member, which std::variant does not
    // have.
    Json lines = Json::array();
    for (const OrderPreviewItem& item : items) {
        lines.append(orderPreviewItemToJson(item));
    }
    return Json::object({{"id_table", idTable}, {"total", total}, {"items", std::move(lines)}});
}

QString OrderPreview::toString() const {
    return recordText(u"OrderPreview", toJson());
}

// Must agree with operator==: equal previews have to give the same hash, or lookups in a QHash or
// QSet miss. Lines are mixed in list order, as list equality also depends on order.
size_t qHash(const OrderPreview& preview, size_t seed) {
    seed = qHashMulti(seed, QStringLiteral("OrderPreview"), preview.idTable, preview.total);
    for (const OrderPreviewItem& item : preview.items) {
        // The kind of an unknown line takes no part in equality, so none in the hash either.
        const auto* unknown = std::get_if<OrderPreviewItemUnknown>(&item);
        // The variant index keeps line types apart (simple 0, custom 1, menu 2, unknown 3). Two
        // unknown lines with note "x" but kinds "a" and "b" are equal, and both add index 3 and
        // "x"; hashing their JSON would bring the kind back in. Other lines use their whole JSON.
        seed = unknown ? qHashMulti(seed, item.index(), unknown->note)
                       : qHashMulti(seed, item.index(), orderPreviewItemToJson(item).toBytes());
    }
    return seed;
}

}  // namespace tavik
