#pragma once

// The order being taken at the till, as the server receives it: the table, two flags and the
// lines (a plain product, a product with chosen components, or a menu with the products chosen
// in its sections). The cart edits it as JSON and reads it back, so every writer's output reads
// back into an equal record.
//
// Reading is strict: a required key that is missing or null, or any listed key of the wrong JSON
// type, fails with JsonReadError; a line of an unknown kind with OrderFormatError and an intent
// other than "ENCASH" or "PREPARE" with OrderArgumentError (both JsonReadError too).

#include "core/utils/json_reader.h"

#include <QList>
#include <QString>

#include <optional>
#include <variant>

namespace tavik::pos {

enum class AddItemsIntent { encash, prepare };

inline constexpr WireName<AddItemsIntent> kAddItemsIntentWire[] = {
    {AddItemsIntent::encash, "ENCASH"},
    {AddItemsIntent::prepare, "PREPARE"},
};

// One component chosen for a customisable product; the quantity is held as a double, so an
// integer written in comes back written as a floating value.
struct OrderDraftComponent {
    QString inventoryItemId{};
    QString sectionComponentId{};
    double quantite = 0.0;

    static OrderDraftComponent fromJson(JsonView json);
    Json toJson() const;
    bool operator==(const OrderDraftComponent&) const = default;
};

// One product chosen in a menu section. Components left out (none) differ from an empty list.
struct OrderDraftMenuProduct {
    QString idProduit{};
    std::optional<QString> remarques{};
    std::optional<QList<OrderDraftComponent>> components{};

    static OrderDraftMenuProduct fromJson(JsonView json);
    Json toJson() const;
    bool operator==(const OrderDraftMenuProduct&) const = default;
};

struct OrderDraftMenuSection {
    QString idSection{};
    QList<OrderDraftMenuProduct> produits{};

    static OrderDraftMenuSection fromJson(JsonView json);
    Json toJson() const;
    bool operator==(const OrderDraftMenuSection&) const = default;
};

struct OrderDraftItemSimple {
    QString idProduit{};
    qint64 qty = 1;
    std::optional<QString> remarques{};
    bool isMenu = false;

    static OrderDraftItemSimple fromJson(JsonView json);
    Json toJson() const;
    bool operator==(const OrderDraftItemSimple&) const = default;
};

struct OrderDraftItemCustom {
    QString idProduit{};
    qint64 qty = 1;
    std::optional<QString> remarques{};
    bool isMenu = false;
    QList<OrderDraftComponent> components{};

    static OrderDraftItemCustom fromJson(JsonView json);
    Json toJson() const;
    bool operator==(const OrderDraftItemCustom&) const = default;
};

// A menu line has no quantity and no remark of its own: it counts as one menu.
struct OrderDraftItemMenu {
    QString idMenu{};
    std::optional<QString> idTable{};
    QList<OrderDraftMenuSection> sections{};

    static OrderDraftItemMenu fromJson(JsonView json);
    Json toJson() const;
    bool operator==(const OrderDraftItemMenu&) const = default;
};

// Told apart by "kind" ("simple", "custom", "menu"), written back as the line's last key.
using OrderDraftItem = std::variant<OrderDraftItemSimple, OrderDraftItemCustom, OrderDraftItemMenu>;

OrderDraftItem orderDraftItemFromJson(JsonView json);
Json orderDraftItemToJson(const OrderDraftItem& item);

struct OrderDraft {
    std::optional<QString> idTable{};
    bool atomic = true;
    AddItemsIntent intent = AddItemsIntent::prepare;
    QList<OrderDraftItem> items{};

    static OrderDraft fromJson(JsonView json);
    Json toJson() const;
    // "OrderDraft(idTable: ..., atomic: ..., intent: ..., items: [...])", for logs.
    QString toString() const;
    bool operator==(const OrderDraft&) const = default;
};

size_t qHash(const OrderDraft& draft, size_t seed = 0);

}  // namespace tavik::pos
