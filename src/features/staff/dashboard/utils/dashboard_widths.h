#pragma once

// The dashboard's layout by the window's logical width: below 479, 479 to 810, 811 to 1032, and
// from 1033.

namespace tavik::dashboard {

struct DashboardWidths {
    int gap = 12;           // between grid columns and rows, between blocks, inside the live zone
    int columnsOfFour = 1;  // columns of a grid of four cards
    int columnsOfTwo = 1;   // columns of a grid of two cards
    int titleSize = 18;     // the header title, in pixels
    int spaceBeforeTitle = 64;
    bool compactDates = true;  // "dd/MM/yy" in the header rather than "dd/MM/yyyy"

    bool operator==(const DashboardWidths&) const = default;
};

DashboardWidths dashboardWidthsFor(int windowWidth);

}  // namespace tavik::dashboard
