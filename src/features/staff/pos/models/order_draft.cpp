#include "features/staff/pos/models/order_draft.h"

#include "core/models/record_text.h"
#include "features/staff/pos/models/order_format_error.h"

#include <QHashFunctions>

namespace tavik::pos {

namespace {

Json draftOptionalText(const std::optional<QString>& text) {
    return text ? Json(*text) : Json();
}

template <class T>
Json draftListToJson(const QList<T>& list) {
    Json out = Json::array();
    for (const T& element : list) {
        out.append(element.toJson());
    }
    return out;
}

AddItemsIntent readDraftIntent(const JsonReader& r) {
    const JsonView v = r["intent"];
    if (v.isAbsent()) {
        return AddItemsIntent::prepare;
    }
    const QString text = v.isString() ? v.toString() : QString::fromUtf8(v.toBytes());
    if (const auto intent = enumFromWire(kAddItemsIntentWire, QStringView(text))) {
        return *intent;
    }
    throw OrderArgumentError(QStringLiteral("intent"),
                             u"`" + text + u"` is not one of the supported values: ENCASH, PREPARE");
}

QString draftKindText(JsonView kind) {
    if (kind.isAbsent()) {
        return QStringLiteral("null");
    }
    return kind.isString() ? kind.toString() : QString::fromUtf8(kind.toBytes());
}

}  // namespace

OrderDraftComponent OrderDraftComponent::fromJson(JsonView json) {
    const JsonReader r(json);
    return {r.string("inventory_item_id"), r.string("section_component_id"), r.number("quantite")};
}

Json OrderDraftComponent::toJson() const {
    return Json::object({
        {"inventory_item_id", inventoryItemId},
        {"section_component_id", sectionComponentId},
        {"quantite", quantite},
    });
}

OrderDraftMenuProduct OrderDraftMenuProduct::fromJson(JsonView json) {
    const JsonReader r(json);
    OrderDraftMenuProduct p;
    p.idProduit = r.string("id_produit");
    p.remarques = r.optString("remarques");
    if (!r.isAbsent("components")) {
        p.components = r.list("components", &OrderDraftComponent::fromJson);
    }
    return p;
}

Json OrderDraftMenuProduct::toJson() const {
    Json out = Json::object({{"id_produit", idProduit}, {"remarques", draftOptionalText(remarques)}});
    if (components) {
        out.set("components", draftListToJson(*components));
    }
    return out;
}

OrderDraftMenuSection OrderDraftMenuSection::fromJson(JsonView json) {
    const JsonReader r(json);
    return {r.string("id_section"), r.listOrEmpty("produits", &OrderDraftMenuProduct::fromJson)};
}

Json OrderDraftMenuSection::toJson() const {
    return Json::object({{"id_section", idSection}, {"produits", draftListToJson(produits)}});
}

OrderDraftItemSimple OrderDraftItemSimple::fromJson(JsonView json) {
    const JsonReader r(json);
    OrderDraftItemSimple s;
    s.idProduit = r.string("id_produit");
    s.qty = r.integerOr("qty", 1);
    s.remarques = r.optString("remarques");
    s.isMenu = r.boolOr("is_menu", false);
    return s;
}

Json OrderDraftItemSimple::toJson() const {
    return Json::object({
        {"id_produit", idProduit},
        {"qty", qty},
        {"remarques", draftOptionalText(remarques)},
        {"is_menu", isMenu},
        {"kind", "simple"},
    });
}

OrderDraftItemCustom OrderDraftItemCustom::fromJson(JsonView json) {
    const JsonReader r(json);
    OrderDraftItemCustom c;
    c.idProduit = r.string("id_produit");
    c.qty = r.integerOr("qty", 1);
    c.remarques = r.optString("remarques");
    c.isMenu = r.boolOr("is_menu", false);
    c.components = r.listOrEmpty("components", &OrderDraftComponent::fromJson);
    return c;
}

Json OrderDraftItemCustom::toJson() const {
    return Json::object({
        {"id_produit", idProduit},
        {"qty", qty},
        {"remarques", draftOptionalText(remarques)},
        {"is_menu", isMenu},
        {"components", draftListToJson(components)},
        {"kind", "custom"},
    });
}

OrderDraftItemMenu OrderDraftItemMenu::fromJson(JsonView json) {
    const JsonReader r(json);
    OrderDraftItemMenu m;
    m.idMenu = r.string("id_menu");
    m.idTable = r.optString("id_table");
    m.sections = r.listOrEmpty("sections", &OrderDraftMenuSection::fromJson);
    return m;
}

Json OrderDraftItemMenu::toJson() const {
    return Json::object({
        {"id_menu", idMenu},
        {"id_table", draftOptionalText(idTable)},
        {"sections", draftListToJson(sections)},
        {"kind", "menu"},
    });
}

OrderDraftItem orderDraftItemFromJson(JsonView json) {
    json::expectObject(json);
    const JsonView kind = json["kind"];
    if (kind.isString()) {
        const std::string_view k = kind.toUtf8();
        if (k == "simple") {
            return OrderDraftItemSimple::fromJson(json);
        }
        if (k == "custom") {
            return OrderDraftItemCustom::fromJson(json);
        }
        if (k == "menu") {
            return OrderDraftItemMenu::fromJson(json);
        }
    }
    throw OrderFormatError(QStringLiteral("kind"), QStringLiteral("OrderDraftItem"),
                           u"Invalid union type \"" + draftKindText(kind) + u"\"!");
}

Json orderDraftItemToJson(const OrderDraftItem& item) {
    return std::visit([](const auto& line) { return line.toJson(); }, item);
}

OrderDraft OrderDraft::fromJson(JsonView json) {
    const JsonReader r(json);
    OrderDraft d;
    d.idTable = r.optString("id_table");
    d.atomic = r.boolOr("atomic", true);
    d.intent = readDraftIntent(r);
    d.items = r.listOrEmpty("items", &orderDraftItemFromJson);
    return d;
}

Json OrderDraft::toJson() const {
    Json lines = Json::array();
    for (const OrderDraftItem& item : items) {
        lines.append(orderDraftItemToJson(item));
    }
    return Json::object({
        {"id_table", draftOptionalText(idTable)},
        {"atomic", atomic},
        {"intent", enumWireText(kAddItemsIntentWire, intent)},
        {"items", std::move(lines)},
    });
}

QString OrderDraft::toString() const {
    return recordText(u"OrderDraft", toJson());
}

size_t qHash(const OrderDraft& draft, size_t seed) {
    return qHashMulti(seed, QStringLiteral("OrderDraft"), draft.toJson().toBytes());
}

}  // namespace tavik::pos
