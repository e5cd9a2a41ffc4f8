#pragma once

#include <QColor>

namespace tavik {

// The colours of translucent ("glass") surfaces, carried by each theme for the glass cards of the
// shared interface kit.
struct AppGlass {
    QColor surface;           // fill of a standard glass card
    QColor surfaceAlt;        // second fill colour
    QColor border;            // outline of a standard card
    QColor shadow;            // shadow of a standard card
    QColor splash;            // touch ripple on glass tiles
    QColor highlight;         // pressed highlight on glass tiles
    QColor sheen;             // start of the optional sheen gradient
    QColor richSurfaceStart;  // fill on a rich background, first colour
    QColor richSurfaceEnd;    // fill on a rich background, second colour
    QColor richShadow;        // shadow on a rich background
    QColor richBorder;        // outline on a rich background

    static const AppGlass& light();
    static const AppGlass& dark();

    AppGlass lerp(const AppGlass& other, double t) const;

    bool operator==(const AppGlass&) const = default;
};

}  // namespace tavik
