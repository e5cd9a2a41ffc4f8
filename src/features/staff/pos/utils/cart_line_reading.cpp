#include "features/staff/pos/utils/cart_line_reading.h"

#include <type_traits>

namespace tavik::pos {

CartLineReading readCartLine(const OrderPreviewItem& item) {
    return std::visit(
        [](const auto& line) -> CartLineReading {
            using Line = std::decay_t<decltype(line)>;
            if constexpr (std::is_same_v<Line, OrderPreviewItemSimple>) {
                return {CartLineKind::simple, line.qty,     line.productName, line.subtotal,
                        line.unitPrice,       line.remarks, line.productId};
            } else if constexpr (std::is_same_v<Line, OrderPreviewItemCustom>) {
                return {CartLineKind::custom, line.qty, line.productName, line.subtotal, line.unitPriceTotal,
                        line.remarks,         {}};
            } else if constexpr (std::is_same_v<Line, OrderPreviewItemMenu>) {
                return {CartLineKind::menu,
                        line.qty,
                        line.menuName,
                        line.subtotal,
                        line.unitPriceTotal,
                        line.remarks.value_or(QString()),
                        {}};
            } else {
                return {CartLineKind::unknown, 0, line.note, 0.0, 0.0, {}, {}};
            }
        },
        item);
}

QString articlesCountText(qsizetype lines) {
    return QString::number(lines) + (lines < 2 ? QStringLiteral(" article") : QStringLiteral(" articles"));
}

}  // namespace tavik::pos
