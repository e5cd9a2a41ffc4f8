#pragma once

// The rules of the cart's parts, for the one sheet of the page or sheet that shows the cart: its
// line tiles are built many times and carry only object names and properties.

#include <QString>

namespace tavik {
struct AppColors;
}

namespace tavik::pos {

// The line tiles: the tile and its pill of controls.
QString posCartLineRules(const AppColors& c);

// The desktop cart zone: its lines.
QString posCartZoneRules(const AppColors& c);

}  // namespace tavik::pos
