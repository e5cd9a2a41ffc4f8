#pragma once

// What a shared-cart line costs beyond its base price, and the amount texts of the line detail
// sheets. Every page that lists shared-cart lines (cart, wish list, bill, tracking) computes the
// extras the same way before it opens a line's detail sheet.
//
//   const CartLineExtras extras = calculateExtras(line);   // menu choices 1.5 + 0.5 -> {true, 2}

#include "core/models/shared_cart.h"

#include <QString>

namespace tavik::client_web {

struct CartLineExtras {
    // Only a total above 0 counts as extras (a negative or not-a-number total does not).
    bool hasExtras = false;
    double totalExtras = 0;

    bool operator==(const CartLineExtras&) const = default;
};

// A menu: the extra totals of every choice of every section; a customised product: the totals of
// its components; a plain product: 0.
CartLineExtras calculateExtras(const Items& line);

// Two decimals, trailing zeros and a bare point dropped, a decimal comma: 2 -> "2", 2.5 -> "2,5",
// 2.567 -> "2,57", -1.5 -> "-1,5". Only the decimals are trimmed.
QString formatDecimalAuto(double amount);

// The French decimal form of the menu sheet: a decimal comma, thousands grouped, at most three
// decimals, no trailing zeros (1234.5 -> "1 234,5").
QString formatFrenchDecimal(double amount);

}  // namespace tavik::client_web
