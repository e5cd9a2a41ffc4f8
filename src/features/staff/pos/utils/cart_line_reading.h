#pragma once

// How every cart screen reads a priced line, whatever its kind: the quantity, the name, the line
// total, the unit price and the remark a tile shows, and which controls the tile offers.

#include "core/models/order_preview.h"

#include <QString>

namespace tavik::pos {

enum class CartLineKind { simple, custom, menu, unknown };

struct CartLineReading {
    CartLineKind kind = CartLineKind::unknown;
    qint64 qty = 0;
    QString name{};
    double lineTotal = 0.0;
    double unitPrice = 0.0;
    QString remark{};
    // The product a plus adds one unit of (simple lines only).
    QString productId{};

    // The pill of a tile: minus above one unit (never on a menu), the bin at one unit or less, the
    // number unless a menu, the plus only on a simple line without remark.
    bool showsMinus() const { return qty > 1 && kind != CartLineKind::menu; }
    bool showsBin() const { return qty <= 1; }
    bool showsQuantity() const { return kind != CartLineKind::menu; }
    bool showsPlus() const { return kind == CartLineKind::simple && remark.isEmpty(); }
    bool showsRemarkButton() const { return kind != CartLineKind::menu; }

    bool operator==(const CartLineReading&) const = default;
};

CartLineReading readCartLine(const OrderPreviewItem& item);

// "0 article", "1 article", "2 articles": lines, not units.
QString articlesCountText(qsizetype lines);

}  // namespace tavik::pos
