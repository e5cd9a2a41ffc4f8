#pragma once

namespace tavik::pos {

// The till's catalogue views come in two looks: the desktop page's (larger category buttons,
// products sorted by price, a caption as high as its text) and the phone page's (smaller buttons,
// the server's order, a caption of fixed height).
enum class PosCatalogVariant { desktop, phone };

}  // namespace tavik::pos
