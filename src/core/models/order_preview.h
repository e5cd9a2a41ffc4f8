#pragma once

// The order being taken, priced on the device from the till catalogue: names, unit prices,
// extras and subtotals for the cart zone, the offline receipt and the customer display. Reading
// never fails on a line's kind (an unknown one keeps its kind and a note); a listed key of the
// wrong JSON type still fails with JsonReadError.

#include "core/utils/json_reader.h"

#include <QList>
#include <QString>

#include <optional>
#include <variant>

namespace tavik {

struct OrderPreviewComponent {
    QString sectionName{};
    QString componentId{};
    QString componentName{};
    // 0 when missing (a line's quantity defaults to 1).
    qint64 qty = 0;
    double extraUnit = 0.0;
    double extraSubtotal = 0.0;

    static OrderPreviewComponent fromJson(JsonView json);
    Json toJson() const;
    bool operator==(const OrderPreviewComponent&) const = default;
};

struct OrderPreviewMenuProduct {
    QString productId{};
    QString productName{};
    QString remarks{};
    QList<OrderPreviewComponent> components{};
    double extraTotal = 0.0;
    double lineTotal = 0.0;

    static OrderPreviewMenuProduct fromJson(JsonView json);
    Json toJson() const;
    bool operator==(const OrderPreviewMenuProduct&) const = default;
};

struct OrderPreviewMenuSection {
    QString sectionId{};
    QString sectionName{};
    QList<OrderPreviewMenuProduct> products{};

    static OrderPreviewMenuSection fromJson(JsonView json);
    Json toJson() const;
    bool operator==(const OrderPreviewMenuSection&) const = default;
};

struct OrderPreviewItemSimple {
    qint64 qty = 1;
    QString productId{};
    QString productName{};
    double unitPrice = 0.0;
    double subtotal = 0.0;
    QString remarks{};

    static OrderPreviewItemSimple fromJson(JsonView json);
    Json toJson() const;
    bool operator==(const OrderPreviewItemSimple&) const = default;
};

struct OrderPreviewItemCustom {
    qint64 qty = 1;
    QString productId{};
    QString productName{};
    double unitPriceBase = 0.0;
    QList<OrderPreviewComponent> components{};
    double unitPriceExtras = 0.0;
    double unitPriceTotal = 0.0;
    double subtotal = 0.0;
    QString remarks{};

    static OrderPreviewItemCustom fromJson(JsonView json);
    Json toJson() const;
    bool operator==(const OrderPreviewItemCustom&) const = default;
};

struct OrderPreviewItemMenu {
    QString menuId{};
    QString menuName{};
    double unitPriceBase = 0.0;
    QList<OrderPreviewMenuSection> sections{};
    double unitPriceExtras = 0.0;
    double unitPriceTotal = 0.0;
    qint64 qty = 1;
    double subtotal = 0.0;
    // Left out of the JSON when none.
    std::optional<QString> remarks{};

    static OrderPreviewItemMenu fromJson(JsonView json);
    Json toJson() const;
    bool operator==(const OrderPreviewItemMenu&) const = default;
};

// A line of a kind the till does not price. Its kind is kept and written back but takes no part
// in equality.
struct OrderPreviewItemUnknown {
    QString note = QStringLiteral("Type non géré");
    QString kind = QStringLiteral("unknown");

    static OrderPreviewItemUnknown fromJson(JsonView json);
    Json toJson() const;
    bool operator==(const OrderPreviewItemUnknown& other) const { return note == other.note; }
};

using OrderPreviewItem = std::variant<OrderPreviewItemSimple, OrderPreviewItemCustom, OrderPreviewItemMenu,
                                      OrderPreviewItemUnknown>;

OrderPreviewItem orderPreviewItemFromJson(JsonView json);
Json orderPreviewItemToJson(const OrderPreviewItem& item);

struct OrderPreview {
    QString idTable{};
    double total = 0.0;
    QList<OrderPreviewItem> items{};

    static OrderPreview fromJson(JsonView json);
    Json toJson() const;
    QString toString() const;
    bool operator==(const OrderPreview&) const = default;
};

size_t qHash(const OrderPreview& preview, size_t seed = 0);

}  // namespace tavik
