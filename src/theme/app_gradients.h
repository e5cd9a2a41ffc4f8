#pragma once

#include <QBrush>
#include <QColor>
#include <QList>
#include <QPointF>
#include <QString>

namespace tavik {

// A linear gradient over the painted rectangle, clamped outside its range. Ends are in alignment
// coordinates: (-1, -1) is the top left corner, (1, 1) the bottom right one.
struct AppLinearGradient {
    QList<QColor> colors;
    QList<double> stops;  // empty: the colours are spread evenly
    QPointF begin{-1.0, -1.0};
    QPointF end{1.0, 1.0};

    // Stop positions actually used: the given ones, or evenly spread ones.
    QList<double> resolvedStops() const;
    // A brush that scales to whatever it fills (object bounding mode).
    QBrush brush() const;
    // The same gradient as a style sheet value ("qlineargradient(...)").
    QString styleSheetValue() const;
    // Colours and stops pairwise, the two ends linearly.
    AppLinearGradient lerp(const AppLinearGradient& other, double t) const;

    bool operator==(const AppLinearGradient&) const = default;
};

// The gradients shared by the light and the dark theme.
struct AppGradients {
    AppLinearGradient primaryGradient;
    AppLinearGradient pageDark;
    AppLinearGradient pageLight;
    AppLinearGradient userHeader;

    static const AppGradients& instance();

    AppGradients lerp(const AppGradients& other, double t) const;

    bool operator==(const AppGradients&) const = default;
};

}  // namespace tavik
