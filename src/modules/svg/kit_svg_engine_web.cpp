// The SVG reader of the web program, in place of the desktop's Qt Svg module under the same
// entry: it draws what the kit's icons are made of (paths, circles and rectangles, with fill and
// stroke, their opacities, dashes and the current colour), which is all the guests' pages draw.

#include "shared/utils/svg_drawing.h"

#include <QColor>
#include <QPainter>
#include <QPainterPath>
#include <QPen>
#include <QXmlStreamReader>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <optional>
#include <vector>

namespace tavik {
namespace {

using namespace Qt::StringLiterals;

// The numbers of a list separated by white space and commas ("0 0 24 24", "4,2"), read by hand: a
// regular expression would load and compile its engine at the first icon, before the first frame.
QList<qreal> numberList(QStringView text) {
    QList<qreal> numbers;
    qsizetype start = -1;
    // The loop runs one step past the end so that the last number is closed too; the size test
    // comes first, which keeps text[i] from being read there. For "4,2", index 1 closes "4", index
    // 2 opens the next number and index 3, the size, closes "2".
    for (qsizetype i = 0; i <= text.size(); ++i) {
        const bool separator = i == text.size() || text[i].isSpace() || text[i] == u',';
        // A run of separators adds nothing, because only the first one after a number finds start
        // set. Text that is no number still takes a place in the list, as 0.
        if (separator && start >= 0) {
            numbers.append(text.mid(start, i - start).toDouble());
            start = -1;
        } else if (!separator && start < 0) {
            start = i;
        }
    }
    return numbers;
}

// What an element draws with, inherited from the root and changed by its own attributes.
struct Paint {
    QColor current = Qt::black;
    // An empty optional means that nothing is painted, which differs from a colour with no alpha.
    // The defaults are SVG's own: black fill, no stroke.
    std::optional<QColor> fill = QColor(Qt::black);
    std::optional<QColor> stroke;
    double fillOpacity = 1.0;
    double strokeOpacity = 1.0;
    double opacity = 1.0;
    double strokeWidth = 1.0;
    Qt::PenCapStyle cap = Qt::FlatCap;
    Qt::PenJoinStyle join = Qt::MiterJoin;
    // Lengths in user units, as written in the attribute; render converts them to pen widths.
    QList<double> dashes;
    Qt::FillRule fillRule = Qt::WindingFill;
};

// An outline with its own copy of the paint in force at its element, so drawing needs neither the
// XML nor the inheritance stack.
struct Shape {
    QPainterPath path;
    Paint paint;
};

// Numbers and flags of a path's data, read one by one ("M12 5l-7 7", "a1 1 0 011 1").
class PathScanner {
  public:
    explicit PathScanner(QStringView data) : data_(data) {}

    bool atEnd() {
        skipSeparators();
        // The comparison is >= because a failed number() steps forward even at the end, which can
        // leave the position past the size.
        return position_ >= data_.size();
    }
    // A command letter, when the next item is one.
    std::optional<QChar> command() {
        skipSeparators();
        // An "e" belongs to a number's exponent and is no path command, so it is never returned as
        // one.
        if (position_ < data_.size() && data_[position_].isLetter() && data_[position_] != u'e' &&
            data_[position_] != u'E') {
            return data_[position_++];
        }
        return std::nullopt;
    }
    // Lets the caller tell a repeated set of arguments from the end of usable data, without
    // consuming anything but separators.
    bool nextIsNumber() {
        skipSeparators();
        if (position_ >= data_.size()) {
            return false;
        }
        const QChar c = data_[position_];
        return c.isDigit() || c == u'-' || c == u'+' || c == u'.';
    }
    // Reads the longest run that still forms one number, since path data may leave out separators.
    // A sign counts only at the start or right after an exponent, so "5-7" gives 5 and then -7. A
    // second dot ends the number, so ".5.5" gives 0.5 twice.
    double number() {
        skipSeparators();
        const qsizetype start = position_;
        if (position_ < data_.size() && (data_[position_] == u'-' || data_[position_] == u'+')) {
            ++position_;
        }
        bool dot = false;
        while (position_ < data_.size()) {
            const QChar c = data_[position_];
            if (c.isDigit()) {
                ++position_;
            } else if (c == u'.' && !dot) {
                dot = true;
                ++position_;
            } else if ((c == u'e' || c == u'E') && position_ + 1 < data_.size()) {
                ++position_;
                if (data_[position_] == u'-' || data_[position_] == u'+') {
                    ++position_;
                }
            } else {
                break;
            }
        }
        if (position_ == start) {
            // The failure sticks: readPathData adds the segment under way with 0 for this value,
            // then stops at its next loop test.
            ok_ = false;
            ++position_;
            return 0;
        }
        return data_.mid(start, position_ - start).toDouble();
    }
    // Takes a single digit, because arc flags may be written without a space after them. In "a1 1
    // 0 011 1" the part "011" gives large 0, sweep 1 and the x coordinate 1, where number() would
    // read it as 11.
    bool flag() {
        skipSeparators();
        if (position_ < data_.size() && (data_[position_] == u'0' || data_[position_] == u'1')) {
            return data_[position_++] == u'1';
        }
        ok_ = false;
        return false;
    }
    bool ok() const { return ok_; }

  private:
    void skipSeparators() {
        while (position_ < data_.size() && (data_[position_].isSpace() || data_[position_] == u',')) {
            ++position_;
        }
    }
    QStringView data_;
    qsizetype position_ = 0;
    bool ok_ = true;
};

// The signed angle in radians from vector u to vector v. The cosine gives its size and the sign of
// the cross product its direction: from (1, 0) to (0, 1) is +pi/2, to (0, -1) it is -pi/2.
double angleOf(double ux, double uy, double vx, double vy) {
    const double dot = ux * vx + uy * vy;
    const double length = std::hypot(ux, uy) * std::hypot(vx, vy);
    // Rounding can push the quotient slightly beyond 1, where acos gives NaN, hence the clamp. A
    // vector of zero length counts as angle 0.
    double angle = std::acos(std::clamp(length > 0 ? dot / length : 1.0, -1.0, 1.0));
    if (ux * vy - uy * vx < 0) {
        angle = -angle;
    }
    return angle;
}

// An elliptical arc from the current point to `to`, as SVG describes it by its end points.
void arcTo(QPainterPath& path, double rx, double ry, double rotation, bool large, bool sweep, QPointF to) {
    const QPointF from = path.currentPosition();
    rx = std::abs(rx);
    ry = std::abs(ry);
    // SVG draws a straight line when a radius is 0; this also keeps the divisions below from
    // dividing by zero.
    if (rx == 0 || ry == 0 || from == to) {
        path.lineTo(to);
        return;
    }
    const double phi = rotation * std::numbers::pi / 180.0;
    const double cosPhi = std::cos(phi);
    const double sinPhi = std::sin(phi);
    const double dx = (from.x() - to.x()) / 2;
    const double dy = (from.y() - to.y()) / 2;
    // Half the chord, turned into the ellipse's own axes, where the centre can be found without
    // regard to the rotation.
    const double x1 = cosPhi * dx + sinPhi * dy;
    const double y1 = -sinPhi * dx + cosPhi * dy;
    const double lambda = (x1 * x1) / (rx * rx) + (y1 * y1) / (ry * ry);
    // The radii are too small to span the two points, so both grow by the same factor until they
    // just do. With radii of 0.5 and end points 2 apart, lambda is 4 and the radii become 1.
    if (lambda > 1) {
        rx *= std::sqrt(lambda);
        ry *= std::sqrt(lambda);
    }
    const double numerator = rx * rx * ry * ry - rx * rx * y1 * y1 - ry * ry * x1 * x1;
    const double denominator = rx * rx * y1 * y1 + ry * ry * x1 * x1;
    // Rounding can make the numerator slightly negative when the ellipse only just reaches; max
    // keeps the square root real and puts the centre midway between the points.
    double factor = denominator > 0 ? std::sqrt(std::max(0.0, numerator / denominator)) : 0;
    // Two ellipses pass through both points, and the two flags choose between their centres. For
    // an arc from (0, 0) to (1, 1) with radius 1, large 0 and sweep 1, the factor stays +1 and the
    // centre is (0, 1).
    if (large == sweep) {
        factor = -factor;
    }
    const double cx1 = factor * rx * y1 / ry;
    const double cy1 = -factor * ry * x1 / rx;
    const QPointF centre(cosPhi * cx1 - sinPhi * cy1 + (from.x() + to.x()) / 2,
                         sinPhi * cx1 + cosPhi * cy1 + (from.y() + to.y()) / 2);
    const double start = angleOf(1, 0, (x1 - cx1) / rx, (y1 - cy1) / ry);
    double span = angleOf((x1 - cx1) / rx, (y1 - cy1) / ry, (-x1 - cx1) / rx, (-y1 - cy1) / ry);
    // angleOf gives the shorter way round. The sweep flag fixes the direction, so a span of the
    // wrong sign is replaced by its complement: +90 degrees without sweep becomes -270.
    if (!sweep && span > 0) {
        span -= 2 * std::numbers::pi;
    } else if (sweep && span < 0) {
        span += 2 * std::numbers::pi;
    }
    // Qt measures its angles the other way round, and draws axis-aligned ellipses: the arc is drawn
    // unrotated about its centre, then turned.
    const QRectF box(centre.x() - rx, centre.y() - ry, 2 * rx, 2 * ry);
    QPainterPath arc;
    arc.arcMoveTo(box, -start * 180.0 / std::numbers::pi);
    arc.arcTo(box, -start * 180.0 / std::numbers::pi, -span * 180.0 / std::numbers::pi);
    QTransform turn;
    // QTransform applies the last call first: the centre moves to the origin, the arc turns, and
    // the centre moves back.
    turn.translate(centre.x(), centre.y());
    turn.rotate(rotation);
    turn.translate(-centre.x(), -centre.y());
    // connectPath continues the current subpath, where addPath would begin a new one and break the
    // outline for filling, joins and closing.
    path.connectPath(turn.map(arc));
}

// Turns path data into a painter path, one segment per pass of the loop. A letter stays in force
// until the next one, so "L1 1 2 2" draws two lines. Data that cannot be read ends the loop, and
// what was drawn up to there is returned.
QPainterPath readPathData(QStringView data) {
    QPainterPath path;
    PathScanner scan(data);
    QChar command;
    QPointF start;
    QPointF lastControl;
    QChar lastCommand;
    while (!scan.atEnd() && scan.ok()) {
        if (const std::optional<QChar> next = scan.command()) {
            command = *next;
        } else if (command.isNull()) {
            break;
        }
        const bool relative = command.isLower();
        const QChar kind = command.toUpper();
        // Taken once before the segment is added, so every relative point of a curve is measured
        // from where the curve starts. An empty path reports (0, 0), which makes a leading "m" act
        // like "M".
        const QPointF here = path.currentPosition();
        const auto point = [&](double x, double y) {
            return relative ? here + QPointF(x, y) : QPointF(x, y);
        };
        if (kind == u'Z') {
            path.closeSubpath();
            // What follows starts from the subpath's beginning: after "M2 2h4v4z", "m1 0" moves to
            // (3, 2).
            path.moveTo(start);
            lastCommand = kind;
            // Z takes no arguments, so it must not stay in force: a number after it would be met
            // again on each pass and never consumed.
            command = QChar();
            continue;
        }
        if (!scan.nextIsNumber()) {
            break;
        }
        if (kind == u'M') {
            // Each value is read in its own initialiser, which fixes the order. As arguments of a
            // single call, the reads could run in any order and swap x with y.
            const double x = scan.number();
            const double y = scan.number();
            start = point(x, y);
            path.moveTo(start);
            // Further pairs after a move are lines.
            command = relative ? QChar(u'l') : QChar(u'L');
        } else if (kind == u'L') {
            const double x = scan.number();
            const double y = scan.number();
            path.lineTo(point(x, y));
        } else if (kind == u'H') {
            const double x = scan.number();
            path.lineTo(relative ? here.x() + x : x, here.y());
        } else if (kind == u'V') {
            const double y = scan.number();
            path.lineTo(here.x(), relative ? here.y() + y : y);
        } else if (kind == u'C') {
            const double x1 = scan.number(), y1 = scan.number(), x2 = scan.number(), y2 = scan.number();
            const double x = scan.number(), y = scan.number();
            lastControl = point(x2, y2);
            path.cubicTo(point(x1, y1), lastControl, point(x, y));
        } else if (kind == u'S') {
            const double x2 = scan.number(), y2 = scan.number(), x = scan.number(), y = scan.number();
            // The first control point mirrors the previous curve's last one about the current
            // point: at (10, 10) with the last control (8, 6) it is (12, 14). After any other
            // command there is nothing to mirror and the current point serves.
            const QPointF first =
                (lastCommand == u'C' || lastCommand == u'S') ? 2 * here - lastControl : here;
            lastControl = point(x2, y2);
            path.cubicTo(first, lastControl, point(x, y));
        } else if (kind == u'Q') {
            const double x1 = scan.number(), y1 = scan.number(), x = scan.number(), y = scan.number();
            lastControl = point(x1, y1);
            path.quadTo(lastControl, point(x, y));
        } else if (kind == u'T') {
            const double x = scan.number(), y = scan.number();
            // The mirrored point is stored again, so a chain of T commands keeps alternating.
            // After "M0 0Q5 5 10 0", "T20 0" gets the control (15, -5).
            lastControl = (lastCommand == u'Q' || lastCommand == u'T') ? 2 * here - lastControl : here;
            path.quadTo(lastControl, point(x, y));
        } else if (kind == u'A') {
            const double rx = scan.number(), ry = scan.number(), rotation = scan.number();
            const bool large = scan.flag();
            const bool sweep = scan.flag();
            const double x = scan.number(), y = scan.number();
            arcTo(path, rx, ry, rotation, large, sweep, point(x, y));
        } else {
            // The arguments of an unknown command are not consumed, so going on would loop on them
            // for ever.
            break;
        }
        // S and T look at this to decide whether lastControl still belongs to the segment just
        // before them.
        lastCommand = kind;
    }
    return path;
}

// An empty result means "paint nothing". A value that QColor cannot read falls back to black, so
// the shape stays visible.
std::optional<QColor> colourOf(QStringView value, const QColor& current) {
    if (value == u"none") {
        return std::nullopt;
    }
    if (value == u"currentColor") {
        return current;
    }
    const QColor colour = QColor::fromString(value);
    return colour.isValid() ? std::optional<QColor>(colour) : std::optional<QColor>(Qt::black);
}

// A missing attribute and one that is not a plain number, such as "50%", both give `otherwise`.
// Callers pass the inherited value there to keep it.
double numberOf(const QXmlStreamAttributes& attributes, QLatin1StringView name, double otherwise = 0) {
    bool ok = false;
    const double value = attributes.value(name).toDouble(&ok);
    return ok ? value : otherwise;
}

// Expects `paint` to hold the parent's values and overwrites just what the element sets itself.
void applyAttributes(const QXmlStreamAttributes& attributes, Paint& paint) {
    // The colour comes before fill and stroke, because "currentColor" on the same element is
    // resolved against it.
    if (attributes.hasAttribute("color"_L1)) {
        const QColor colour = QColor::fromString(attributes.value("color"_L1));
        if (colour.isValid()) {
            paint.current = colour;
        }
    }
    if (attributes.hasAttribute("fill"_L1)) {
        paint.fill = colourOf(attributes.value("fill"_L1), paint.current);
    }
    if (attributes.hasAttribute("stroke"_L1)) {
        paint.stroke = colourOf(attributes.value("stroke"_L1), paint.current);
    }
    paint.fillOpacity = numberOf(attributes, "fill-opacity"_L1, paint.fillOpacity);
    paint.strokeOpacity = numberOf(attributes, "stroke-opacity"_L1, paint.strokeOpacity);
    paint.opacity = numberOf(attributes, "opacity"_L1, paint.opacity);
    paint.strokeWidth = numberOf(attributes, "stroke-width"_L1, paint.strokeWidth);
    const QStringView cap = attributes.value("stroke-linecap"_L1);
    if (cap == u"round") {
        paint.cap = Qt::RoundCap;
    } else if (cap == u"square") {
        paint.cap = Qt::SquareCap;
    } else if (cap == u"butt") {
        paint.cap = Qt::FlatCap;
    }
    const QStringView join = attributes.value("stroke-linejoin"_L1);
    if (join == u"round") {
        paint.join = Qt::RoundJoin;
    } else if (join == u"bevel") {
        paint.join = Qt::BevelJoin;
    } else if (join == u"miter") {
        paint.join = Qt::MiterJoin;
    }
    if (attributes.hasAttribute("stroke-dasharray"_L1)) {
        paint.dashes = numberList(attributes.value("stroke-dasharray"_L1));
    }
    if (attributes.value("fill-rule"_L1) == u"evenodd") {
        paint.fillRule = Qt::OddEvenFill;
    }
}

class KitSvgDrawing final : public SvgDrawing {
  public:
    KitSvgDrawing(QRectF viewBox, std::vector<Shape> shapes)
        : viewBox_(viewBox), shapes_(std::move(shapes)) {}

    void render(QPainter& painter, const QRectF& bounds) override {
        // Width or height is zero or less, also when the document had no svg element; the scale
        // below would divide by it.
        if (viewBox_.isEmpty()) {
            return;
        }
        painter.save();
        // Maps the view box onto the bounds, each axis with its own scale, so a different aspect
        // ratio stretches the drawing. With the view box "0 0 24 24" and bounds of 48 by 48 at
        // (10, 10), the point (12, 12) lands on (34, 34).
        painter.translate(bounds.topLeft());
        painter.scale(bounds.width() / viewBox_.width(), bounds.height() / viewBox_.height());
        painter.translate(-viewBox_.topLeft());
        for (const Shape& shape : shapes_) {
            const Paint& p = shape.paint;
            // Fill goes before stroke, so the inner half of the stroke covers the fill's edge.
            if (p.fill) {
                QColor colour = *p.fill;
                colour.setAlphaF(float(colour.alphaF() * p.fillOpacity * p.opacity));
                // The fill rule is a property of the path, and the shape is const here, so a copy
                // carries it.
                QPainterPath filled = shape.path;
                filled.setFillRule(p.fillRule);
                painter.fillPath(filled, colour);
            }
            // A width of 0 must be left out: Qt would draw it as a one-pixel line, and the dash
            // lengths are divided by it.
            if (p.stroke && p.strokeWidth > 0) {
                QColor colour = *p.stroke;
                colour.setAlphaF(float(colour.alphaF() * p.strokeOpacity * p.opacity));
                QPen pen(colour, p.strokeWidth, Qt::SolidLine, p.cap, p.join);
                if (!p.dashes.isEmpty()) {
                    // Qt counts dashes in pen widths, SVG in user units.
                    QList<qreal> pattern;
                    for (double dash : p.dashes) {
                        // With a stroke width of 2, "4,2" becomes the pattern 2, 1.
                        pattern << dash / p.strokeWidth;
                    }
                    // Qt wants pairs of dash and gap. An odd list is repeated, as SVG prescribes:
                    // a single 3 becomes 3, 3.
                    if (pattern.size() % 2 == 1) {
                        pattern += pattern;
                    }
                    pen.setDashPattern(pattern);
                }
                painter.strokePath(shape.path, pen);
            }
        }
        painter.restore();
    }

  private:
    QRectF viewBox_;
    std::vector<Shape> shapes_;
};

class KitSvgEngine final : public SvgEngine {
  public:
    // Reads the document in one pass: each element's attributes are laid over its parent's paint,
    // and each drawable element becomes a Shape in document order, which is also the painting
    // order.
    std::unique_ptr<SvgDrawing> read(const QByteArray& svg) override {
        QXmlStreamReader xml(svg);
        QRectF viewBox;
        std::vector<Shape> shapes;
        // A stack with one entry per open element on top of the default paint. That bottom entry
        // is never popped, so back() is always valid.
        std::vector<Paint> inherited{Paint()};
        while (!xml.atEnd()) {
            const QXmlStreamReader::TokenType token = xml.readNext();
            if (token == QXmlStreamReader::EndElement) {
                if (inherited.size() > 1) {
                    inherited.pop_back();
                }
                continue;
            }
            if (token != QXmlStreamReader::StartElement) {
                continue;
            }
            const QXmlStreamAttributes attributes = xml.attributes();
            Paint paint = inherited.back();
            applyAttributes(attributes, paint);
            // Pushed before the name is looked at, so that every start element matches its end
            // element's pop. Elements that draw nothing, such as a group, thereby still pass their
            // paint on to their children.
            inherited.push_back(paint);
            const QStringView name = xml.name();
            QPainterPath path;
            if (name == u"svg") {
                const QList<qreal> box = numberList(attributes.value("viewBox"_L1));
                // Anything but four numbers counts as no view box, and the size attributes take
                // its place, each with 24 as its default.
                if (box.size() == 4) {
                    viewBox = QRectF(box[0], box[1], box[2], box[3]);
                } else {
                    viewBox = QRectF(0, 0, numberOf(attributes, "width"_L1, 24),
                                     numberOf(attributes, "height"_L1, 24));
                }
                continue;
            }
            if (name == u"path") {
                path = readPathData(attributes.value("d"_L1));
            } else if (name == u"circle") {
                const double r = numberOf(attributes, "r"_L1);
                path.addEllipse(QPointF(numberOf(attributes, "cx"_L1), numberOf(attributes, "cy"_L1)), r, r);
            } else if (name == u"ellipse") {
                path.addEllipse(QPointF(numberOf(attributes, "cx"_L1), numberOf(attributes, "cy"_L1)),
                                numberOf(attributes, "rx"_L1), numberOf(attributes, "ry"_L1));
            } else if (name == u"rect") {
                const QRectF rect(numberOf(attributes, "x"_L1), numberOf(attributes, "y"_L1),
                                  numberOf(attributes, "width"_L1), numberOf(attributes, "height"_L1));
                // A radius given alone serves for both axes: ry="3" without rx makes both 3. With
                // neither, both are 0 and the corners are square.
                const double rx = numberOf(attributes, "rx"_L1, numberOf(attributes, "ry"_L1));
                const double ry = numberOf(attributes, "ry"_L1, rx);
                path.addRoundedRect(rect, rx, ry);
            } else if (name == u"line") {
                path.moveTo(numberOf(attributes, "x1"_L1), numberOf(attributes, "y1"_L1));
                path.lineTo(numberOf(attributes, "x2"_L1), numberOf(attributes, "y2"_L1));
            } else {
                continue;
            }
            shapes.push_back(Shape{std::move(path), paint});
        }
        // The loop also ends at an XML error, so this must be asked afterwards. A malformed,
        // truncated or empty document gives null, even when shapes were already read.
        if (xml.hasError()) {
            return nullptr;
        }
        return std::make_unique<KitSvgDrawing>(viewBox, std::move(shapes));
    }
};

}  // namespace
}  // namespace tavik

// The program reads the pointer back as the interface it points at.
extern "C" void* tavikSvgEngine() {
    // Built at the first call and kept until the program ends, so the caller must not delete it.
    // It has no fields, and each read works on its own locals.
    static tavik::KitSvgEngine engine;
    return static_cast<tavik::SvgEngine*>(&engine);
}
