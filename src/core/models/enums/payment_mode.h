#pragma once

#include "core/utils/json_reader.h"

#include <QString>

namespace tavik {

// When the customers of a table pay: at the end of the meal, or before each order is prepared.
enum class PaymentMode { payAtEnd, payBeforeOrder, unknown };

inline constexpr WireName<PaymentMode> kPaymentModeWire[] = {
    {PaymentMode::payAtEnd, "PAY_AT_END"},
    {PaymentMode::payBeforeOrder, "PAY_BEFORE_ORDER"},
    {PaymentMode::unknown, "UNKNOWN"},
};

inline QString wireCode(PaymentMode mode) {
    return enumWireText(kPaymentModeWire, mode);
}

}  // namespace tavik
