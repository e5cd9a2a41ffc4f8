#pragma once

// How many columns the supplier screens lay their cards in, from the window's width.

namespace tavik::achats {

// The directory: 1 under 479, 2 under 767, 3 under 991, then 4.
constexpr int fournisseursListColumns(int windowWidth) {
    if (windowWidth < 479) {
        return 1;
    }
    if (windowWidth < 767) {
        return 2;
    }
    return windowWidth < 991 ? 3 : 4;
}

// The directory's cards draw a line above their contacts from this width.
constexpr int kFournisseurCardSeparatorMinWidth = 767;

// The detail page: two columns from 991, and the contact rows' icon boxes.
constexpr int kFournisseurDetailWideMinWidth = 991;

}  // namespace tavik::achats
