#include "shared/widgets/charts/strip_outline.h"

#include <algorithm>
#include <cmath>

namespace tavik {

namespace {

// Elements this close to a strip are kept whole, so that rounding to the rasteriser's fixed point (a
// 64th of a pixel) never brings a replaced one into the strip's columns.
constexpr double kStripMargin = 1.0 / 16;

QPointF pointOf(const QPainterPath::Element& element) {
    return {element.x, element.y};
}

}  // namespace

StripOutline::StripOutline(const QPainterPath& outline, int left, int width, int count)
    : fillRule_(outline.fillRule()) {
    const int strips = std::max(0, count);
    nearStrip_.resize(strips);
    // The strip holding x, -1 left of the first and `strips` right of the last.
    const auto stripAt = [left, width, strips](double x) {
        return int(std::clamp(std::floor((x - left) / width), -1.0, double(strips)));
    };
    QPointF current;
    // Files the element just appended to the last contour under each strip it reaches near.
    const auto file = [&](double minX, double maxX) {
        if (!std::isfinite(minX) || !std::isfinite(maxX)) {
            return;  // nothing a painter could draw
        }
        const qsizetype c = contours_.size() - 1;
        const qsizetype e = contours_.last().elements.size() - 1;
        const int from = std::max(0, stripAt(minX - kStripMargin));
        const int to = std::min(strips - 1, stripAt(maxX + kStripMargin));
        for (int k = from; k <= to; ++k) {
            nearStrip_[k].append({c, e});
        }
    };
    const auto line = [&](const QPointF& end) {
        contours_.last().elements.append({.end = end});
        file(std::min(current.x(), end.x()), std::max(current.x(), end.x()));
        current = end;
    };
    // The fill closes each contour with a line back to its start: kept as an element of its own.
    const auto close = [&] {
        if (!contours_.isEmpty() && !contours_.last().elements.isEmpty() &&
            current != contours_.last().start) {
            line(contours_.last().start);
        }
    };
    for (int i = 0; i < outline.elementCount(); ++i) {
        const QPainterPath::Element& e = outline.elementAt(i);
        if (e.isMoveTo()) {
            close();
            contours_.append({.start = pointOf(e)});
            current = pointOf(e);
        } else if (contours_.isEmpty()) {
            continue;  // a path starts with a move
        } else if (e.isLineTo()) {
            line(pointOf(e));
        } else if (e.isCurveTo() && i + 2 < outline.elementCount()) {
            const Element curve{.curve = true,
                                .control1 = pointOf(e),
                                .control2 = pointOf(outline.elementAt(i + 1)),
                                .end = pointOf(outline.elementAt(i + 2))};
            contours_.last().elements.append(curve);
            file(std::min({current.x(), curve.control1.x(), curve.control2.x(), curve.end.x()}),
                 std::max({current.x(), curve.control1.x(), curve.control2.x(), curve.end.x()}));
            current = curve.end;
            i += 2;
        }
    }
    close();
}

QPointF StripOutline::startOf(const Contour& contour, qsizetype element) const {
    return element == 0 ? contour.start : contour.elements[element - 1].end;
}

QPainterPath StripOutline::strip(int index) const {
    QPainterPath cut;
    cut.setFillRule(fillRule_);
    if (index < 0 || index >= nearStrip_.size()) {
        return cut;
    }
    // Per contour, the elements near the strip in order; each gap between them (elements away from
    // the strip, all on one side of it since none crosses it) becomes a straight line on that side.
    // Contours with no element near the strip add nothing to it and are left out.
    const QList<Near>& near = nearStrip_[index];
    // Room for every kept element as a curve and a line per gap, so that the path's list of elements
    // is not grown over and over as it fills.
    cut.reserve(int(4 * near.size()) + 2);
    for (qsizetype n = 0; n < near.size();) {
        const Contour& contour = contours_[near[n].contour];
        const QPointF start = startOf(contour, near[n].element);
        cut.moveTo(start);
        qsizetype previous = -1;
        for (; n < near.size() && &contours_[near[n].contour] == &contour; ++n) {
            const qsizetype i = near[n].element;
            if (previous >= 0 && i != previous + 1) {
                cut.lineTo(startOf(contour, i));
            }
            const Element& e = contour.elements[i];
            if (e.curve) {
                cut.cubicTo(e.control1, e.control2, e.end);
            } else {
                cut.lineTo(e.end);
            }
            previous = i;
        }
        cut.lineTo(start);
    }
    return cut;
}

}  // namespace tavik
