/*
 * Turns gradients given in alignment coordinates into Qt brushes and style sheet text, and blends
 * one gradient into another. The brush and the text share toBoundingBox() for the ends and
 * resolvedStops() for the positions, so both outputs place a colour alike. The shared set is built
 * once and then handed out by reference.
 */
#include "theme/app_gradients.h"

#include <QLinearGradient>

#include "theme/app_colors.h"

namespace tavik {

namespace {

// Maps each axis from -1 ... 1 to 0 ... 1: (-1, -1) becomes (0, 0) and the centre (0, 0) becomes
// (0.5, 0.5).
QPointF toBoundingBox(const QPointF& alignment) {
    return {(alignment.x() + 1.0) / 2.0, (alignment.y() + 1.0) / 2.0};
}

}  // namespace

QList<double> AppLinearGradient::resolvedStops() const {
    if (!stops.isEmpty()) {
        return stops;
    }
    QList<double> spread;
    const qsizetype n = colors.size();
    for (qsizetype i = 0; i < n; ++i) {
        // Three colours land at 0, 0.5 and 1. A single colour is put at 0, as n - 1 would divide
        // by zero.
        spread.append(n == 1 ? 0.0 : double(i) / double(n - 1));
    }
    return spread;
}

QBrush AppLinearGradient::brush() const {
    QLinearGradient gradient(toBoundingBox(begin), toBoundingBox(end));
    gradient.setCoordinateMode(QGradient::ObjectBoundingMode);
    gradient.setSpread(QGradient::PadSpread);
    const QList<double> at = resolvedStops();
    for (qsizetype i = 0; i < colors.size(); ++i) {
        // Given stops need at least one position for each colour, since both lists are read at the
        // same index.
        gradient.setColorAt(at[i], colors[i]);
    }
    return QBrush(gradient);
}

QString AppLinearGradient::styleSheetValue() const {
    const QPointF from = toBoundingBox(begin);
    const QPointF to = toBoundingBox(end);
    QString value = QStringLiteral("qlineargradient(x1:%1, y1:%2, x2:%3, y2:%4")
                        .arg(from.x())
                        .arg(from.y())
                        .arg(to.x())
                        .arg(to.y());
    const QList<double> at = resolvedStops();
    for (qsizetype i = 0; i < colors.size(); ++i) {
        value += QStringLiteral(", stop:%1 %2").arg(at[i]).arg(sheetColor(colors[i]));
    }
    return value + u')';
}

AppLinearGradient AppLinearGradient::lerp(const AppLinearGradient& other, double t) const {
    // Gradients of different lengths have no pairwise blend: the nearer end wins.
    if (colors.size() != other.colors.size()) {
        // At t = 0.5 exactly, other is taken.
        return t < 0.5 ? *this : other;
    }
    AppLinearGradient result;
    const QList<double> from = resolvedStops();
    const QList<double> to = other.resolvedStops();
    for (qsizetype i = 0; i < colors.size(); ++i) {
        result.colors.append(lerpColor(colors[i], other.colors[i], t));
    }
    // When both gradients spread evenly the result's stops stay empty, so it still compares equal
    // to an evenly spread gradient with the same colours and ends.
    if (!stops.isEmpty() || !other.stops.isEmpty()) {
        for (qsizetype i = 0; i < colors.size(); ++i) {
            result.stops.append(lerpDouble(from[i], to[i], t));
        }
    }
    result.begin = {lerpDouble(begin.x(), other.begin.x(), t), lerpDouble(begin.y(), other.begin.y(), t)};
    result.end = {lerpDouble(end.x(), other.end.x(), t), lerpDouble(end.y(), other.end.y(), t)};
    return result;
}

const AppGradients& AppGradients::instance() {
    // The primary's gradient, from its light tone to its deep one, is the same on both themes.
    const AppColors& c = AppColors::light();
    static const AppGradients gradients{
        .primaryGradient = {.colors = {c.primaryLight, c.primary, c.primaryDeep}, .stops = {0.0, 0.5, 1.0}},
        .pageDark = {.colors = {argb(0xFF1D1D1C), argb(0xFF232322)}, .stops = {}},
        .pageLight = {.colors = {argb(0xFFFAFAF9), argb(0xFFF0EFEE)}, .stops = {}},
        .userHeader = {.colors = {argb(0xFF201F1E), argb(0xFF1B1B1A), argb(0xFF161615)}, .stops = {}},
    };
    return gradients;
}

// A gradient added to the struct needs its line here, or the blend returns it empty.
AppGradients AppGradients::lerp(const AppGradients& other, double t) const {
    return {
        .primaryGradient = primaryGradient.lerp(other.primaryGradient, t),
        .pageDark = pageDark.lerp(other.pageDark, t),
        .pageLight = pageLight.lerp(other.pageLight, t),
        .userHeader = userHeader.lerp(other.userHeader, t),
    };
}

}  // namespace tavik
