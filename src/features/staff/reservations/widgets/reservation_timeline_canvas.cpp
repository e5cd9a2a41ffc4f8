/*
 * Paints the planning from a TimelineLayout and turns mouse positions into taps on blocks or free
 * cells. The header and the unassigned row stay in place while the body below bodyTop() scrolls by
 * offset_ inside the widget; wheel moves it does not use go to the parent. Painting and hit
 * testing apply the same shifts, so a change to one has to be made in the other. setPlanning
 * replaces layout, day and time together, while setNow moves the time alone and repaints little.
 * The label column at the end draws the names of the same rows at the same heights.
 */
#include "features/staff/reservations/widgets/reservation_timeline_canvas.h"

#include "features/staff/reservations/widgets/reservation_timeline_style.h"
#include "shared/utils/rounded_drawing.h"
#include "theme/app_metrics.h"
#include "theme/context_extensions.h"
#include "theme/keyboard_focus.h"

#include <QFontMetricsF>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QPainterPath>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>

namespace tavik::reservations {

using namespace timeline;

namespace {

// The line below the header and the one below the unassigned row. bodyTop(), the painting and
// hit() all count this pixel, so they stay aligned when it changes.
constexpr int kTimelineSeparator = 1;
constexpr int kNowPillHeight = 18;
// Half the width of the header strip that nowArea() repaints. The strip has to hold the pill and
// the hour labels the pill hides.
constexpr int kNowPillReach = 80;
constexpr int kTapSlop = 6;

double timelineXOfMinute(int minute, int start) {
    return (minute - start) * kPixelsPerMinute;
}

void paintTimelineHatch(QPainter& painter, const QRectF& box, const QColor& color) {
    QPen pen(withOpacity(color, 0.18));
    pen.setWidthF(1.2);
    painter.setPen(pen);
    const double h = box.height();
    for (double x = -h; x < box.width(); x += 7) {
        painter.drawLine(QPointF(box.left() + x, box.bottom()), QPointF(box.left() + x + h, box.top()));
    }
}

}  // namespace

ReservationTimelineCanvas::ReservationTimelineCanvas(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("reservation-timeline-canvas"));
    // Without tracking, Qt sends move events only while a button is held, and the cursor would not
    // change on hover.
    setMouseTracking(true);
    // Qt no longer clears the background before painting, so paintArea() must fill each dirty
    // rectangle itself, or old pixels remain.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void ReservationTimelineCanvas::setPlanning(const TimelineLayout& layout, const QDate& day,
                                            const QDateTime& now) {
    layout_ = layout;
    day_ = day;
    now_ = now;
    setMinimumWidth(int(std::ceil(layout_.width())));
    // Clamps the old offset again, after layout_ is replaced: the new body may be shorter and
    // allow less scrolling.
    setVerticalOffset(offset_);
    updateGeometry();
    update();
}

void ReservationTimelineCanvas::setNow(const QDateTime& now) {
    // The area is taken once before now_ changes and once after, so the old line and pill are
    // erased as well as the new ones drawn. When neither time has a place on the axis the region
    // is empty and nothing is repainted.
    QRegion dirty = nowArea(now_);
    now_ = now;
    dirty += nowArea(now_);
    if (!dirty.isEmpty()) {
        update(dirty);
    }
}

QRegion ReservationTimelineCanvas::nowArea(const QDateTime& time) const {
    const auto x = layout_.xOf(day_, time);
    if (!x) {
        return {};
    }
    // The pill in the header, with the hour labels it hides or shows again beside it, and the
    // 2-pixel line down the body, apart.
    const QRect line(int(std::floor(*x)) - 2, bodyTop(), 5, height() - bodyTop());
    // With the time at x = 300 the strip starts at 239 and is 160 wide, while the pill starts at
    // 280. The margin on both sides lets a label reappear once the pill has moved off it. A wider
    // pill or label needs a larger kNowPillReach.
    const QRect pill(std::max(0, int(*x) - 20 - kNowPillReach / 2) - 1, 0, 2 * kNowPillReach, kHeaderHeight);
    return QRegion(line) + QRegion(pill);
}

int ReservationTimelineCanvas::bodyTop() const {
    int top = kHeaderHeight + kTimelineSeparator;
    if (layout_.hasUnassignedRow()) {
        top += layout_.unassignedHeight() + kTimelineSeparator;
    }
    return top;
}

// With a body of 900, a widget 600 high and bodyTop() at 50, 550 pixels are visible and the offset
// can reach 350. A body that fits gives 0.
int ReservationTimelineCanvas::maxVerticalOffset() const {
    return std::max(0, layout_.bodyHeight - (height() - bodyTop()));
}

void ReservationTimelineCanvas::setVerticalOffset(int offset) {
    const int clamped = std::clamp(offset, 0, maxVerticalOffset());
    // An unchanged offset neither repaints nor signals, so the calls from setPlanning and
    // resizeEvent can clamp freely. Otherwise only the body is repainted, as nothing above it
    // scrolls vertically.
    if (clamped == offset_) {
        return;
    }
    offset_ = clamped;
    update(QRect(0, bodyTop(), width(), height() - bodyTop()));
    Q_EMIT verticalOffsetChanged(offset_);
}

QSize ReservationTimelineCanvas::sizeHint() const {
    return {int(std::ceil(layout_.width())), bodyTop() + layout_.bodyHeight};
}

// The minimum height leaves the body out, unlike sizeHint(): the widget may be shorter than its
// rows because it scrolls them itself. The width stays the full axis.
QSize ReservationTimelineCanvas::minimumSizeHint() const {
    return {int(std::ceil(layout_.width())), bodyTop()};
}

void ReservationTimelineCanvas::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // Growing the widget lowers the largest offset: at 350 of 350, 100 more pixels of height bring
    // the offset back to 250 and leave no gap under the last row.
    setVerticalOffset(offset_);
}

void ReservationTimelineCanvas::paintEvent(QPaintEvent* event) {
    // Each dirty rectangle apart: a tick asks for a thin line and a pill, not what lies between.
    for (const QRect& dirty : event->region()) {
        paintArea(dirty);
    }
}

// Paints one dirty rectangle from back to front, the pill last so that it covers the header's
// ticks. The painter is local and ends on return, before paintEvent opens the next one on this
// widget.
void ReservationTimelineCanvas::paintArea(const QRect& dirty) {
    QPainter painter(this);
    painter.setClipRect(dirty);
    painter.fillRect(dirty, colors(this).surfaceRaised);
    painter.setRenderHint(QPainter::Antialiasing);
    if (dirty.top() < kHeaderHeight) {
        paintHeader(painter, dirty);
    }
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.fillRect(QRect(0, kHeaderHeight, width(), kTimelineSeparator), colors(this).border);
    if (layout_.hasUnassignedRow()) {
        const int top = kHeaderHeight + kTimelineSeparator;
        if (dirty.intersects(QRect(0, top, width(), layout_.unassignedHeight()))) {
            paintUnassigned(painter, dirty);
        }
        painter.fillRect(QRect(0, top + layout_.unassignedHeight(), width(), kTimelineSeparator),
                         colors(this).border);
    }
    if (dirty.bottom() >= bodyTop()) {
        paintBody(painter, dirty);
    }
    if (dirty.top() < kHeaderHeight) {
        paintNowPill(painter);
    }
}

void ReservationTimelineCanvas::paintHeader(QPainter& painter, const QRect& dirty) const {
    const AppColors& palette = colors(this);
    AppTextStyle style = textStyles(this).labelSmall.weight(600).withColor(palette.textSecondary);
    QFont font = style.font();
    painter.setFont(font);
    const QFontMetricsF metrics(font);
    const int start = layout_.startMinute;
    // Starts 60 pixels left of the dirty area, because a label extends to the right of its tick
    // and may reach into it. The distance is rounded down to whole quarters: 100 minutes past the
    // start become 90. Near the left edge the value is held at the start.
    const int firstMinute = std::max(start, start + int((dirty.left() - 60) / kPixelsPerMinute) / 15 * 15);
    // The current time's pill stands over the labels it meets: they give way to it.
    const std::optional<QRectF> pill = nowPillRect();
    for (int minute = firstMinute; minute <= layout_.endMinute; minute += kGridMinutes) {
        const double x = timelineXOfMinute(minute, start);
        if (x > dirty.right() + 1) {
            break;
        }
        // Minutes divisible by 30 get the tall tick and a label, the others a short tick: 1110
        // (18:30) is labelled, 1125 (18:45) is not.
        const bool half = minute % 30 == 0;
        painter.fillRect(QRectF(x, kHeaderHeight - (half ? 7 : 4), 1, half ? 7 : 4), palette.border);
        if (half) {
            const QString label = timelineHourLabel(minute);
            const QRectF box(x + 4, kHeaderHeight - 23, metrics.horizontalAdvance(label), metrics.height());
            // Only the label is dropped when it comes within 4 pixels of the pill; its tick is
            // already painted.
            if (pill && pill->adjusted(-4, 0, 4, 0).intersects(box)) {
                continue;
            }
            painter.setPen(style.color);
            // drawText takes a baseline at this point, so the ascent is added to make the text
            // fill the box just tested against the pill.
            painter.drawText(QPointF(x + 4, kHeaderHeight - 23 + metrics.ascent()), label);
        }
    }
}

void ReservationTimelineCanvas::paintUnassigned(QPainter& painter, const QRect& dirty) const {
    const int top = kHeaderHeight + kTimelineSeparator;
    painter.fillRect(QRect(0, top, width(), layout_.unassignedHeight()),
                     withOpacity(colors(this).error, 0.04));
    painter.save();
    // The blocks here are measured from the top of their own row, so painter and dirty area are
    // both shifted by it. offset_ plays no part.
    painter.translate(0, top);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF visible = QRectF(dirty).translated(0, -top);
    for (const TimelineBlock& block : layout_.unassignedBlocks) {
        if (block.rect.intersects(visible)) {
            paintBlock(painter, block);
        }
    }
    painter.restore();
}

void ReservationTimelineCanvas::paintBody(QPainter& painter, const QRect& dirty) const {
    const AppColors& palette = colors(this);
    const int top = bodyTop();
    const QRect area(0, top, width(), height() - top);
    painter.save();
    // This replaces the clip set by paintArea(), hence the intersection with dirty. It is set
    // before the translation, in widget coordinates, and stops scrolled blocks from painting over
    // the header and the unassigned row.
    painter.setClipRect(area.intersected(dirty));
    // With top at 50 and offset_ at 120, body position 200 is painted at widget position 130. The
    // next line makes the reverse shift, so that rows and blocks can be tested in body
    // coordinates.
    painter.translate(0, top - offset_);
    const QRectF visible = QRectF(dirty.intersected(area)).translated(0, offset_ - top);
    // When the rows end above the bottom of the widget, the vertical lines still run down through
    // the empty space.
    const double full = std::max<double>(layout_.bodyHeight, visible.bottom());

    // Floor bands, then the quarter and hour lines, then the row separators.
    for (const TimelineRow& row : layout_.rows) {
        if (row.floorHeader && row.top < visible.bottom() && row.top + row.height > visible.top()) {
            painter.fillRect(QRectF(visible.left(), row.top, visible.width(), kFloorRowHeight),
                             palette.surfaceRaised);
        }
    }
    const int start = layout_.startMinute;
    for (int minute = start; minute <= layout_.endMinute; minute += kGridMinutes) {
        const double x = timelineXOfMinute(minute, start);
        if (x < visible.left() - 1) {
            continue;
        }
        if (x > visible.right() + 1) {
            break;
        }
        const QColor color = minute % 60 == 0 ? palette.border : withOpacity(palette.border, 0.45);
        painter.fillRect(QRectF(x, visible.top(), 1, full - visible.top()), color);
    }
    const QColor separator = withOpacity(palette.border, 0.60);
    for (const TimelineRow& row : layout_.rows) {
        // The line takes the last pixel of the row, the same one the label column uses, so the
        // separators meet across the two widgets.
        const double y = row.top + row.height;
        if (y >= visible.top() - 1 && y <= visible.bottom() + 1) {
            painter.fillRect(QRectF(visible.left(), y - 1, visible.width(), 1), separator);
        }
    }

    painter.setRenderHint(QPainter::Antialiasing);
    for (const TimelineBlock& block : layout_.blocks) {
        if (block.rect.intersects(visible)) {
            paintBlock(painter, block);
        }
    }

    // Drawn after the blocks so the current time stays visible over a booking, and without
    // antialiasing to keep its 2 pixels sharp.
    if (const auto x = layout_.xOf(day_, now_)) {
        painter.setRenderHint(QPainter::Antialiasing, false);
        painter.fillRect(QRectF(*x - 1, visible.top(), 2, full - visible.top()), palette.error);
    }
    painter.restore();
}

// Takes a booking's source, not its index in the layout, so the choice survives a new layout that
// numbers its blocks otherwise. The full repaint removes the previous ring wherever it was.
void ReservationTimelineCanvas::setKeyboardBlock(int source) {
    keyboardSource_ = source;
    update();
}

void ReservationTimelineCanvas::paintBlock(QPainter& painter, const TimelineBlock& block) const {
    const TimelineBlockStyle style = timelineBlockStyle(block.kind, colors(this));
    QPainterPath shape;
    addRounded(shape, block.rect, radius::field);
    painter.fillPath(shape, style.fill);
    painter.save();
    // Hatch and label are confined to the rounded shape. The clip is lifted again before the
    // outline, which would otherwise lose part of its edge.
    painter.setClipPath(shape, Qt::IntersectClip);
    if (style.hatched) {
        paintTimelineHatch(painter, block.rect, style.foreground);
    }
    if (block.showLabel) {
        const QFont font = textStyles(this).labelSmall.weight(600).font();
        painter.setFont(font);
        painter.setPen(style.foreground);
        const QRectF text = block.rect.adjusted(8, 0, -6, 0);
        const QString shown = QFontMetricsF(font).elidedText(block.label, Qt::ElideRight, text.width());
        painter.drawText(text, Qt::AlignLeft | Qt::AlignVCenter, shown);
    }
    painter.restore();
    QPen pen(style.outline);
    pen.setWidthF(style.outlineWidth);
    painter.setPen(pen);
    painter.setBrush(Qt::NoBrush);
    // A pen paints half its width on each side of the path, so moving the path in by that half
    // keeps the outline inside the block: a 2-pixel pen is moved in by 1.
    const double inset = style.outlineWidth / 2;
    drawRounded(painter, block.rect.adjusted(inset, inset, -inset, -inset), radius::field);
    if (block.source == keyboardSource_ && showsFocusRing(this)) {
        painter.setPen(QPen(colors(this).focusBorder, 2));
        // The ring's path lies 1 pixel outside the block, so its 2-pixel pen surrounds the outline
        // without covering it.
        drawRounded(painter, block.rect.adjusted(-1, -1, 1, 1), radius::field);
    }
}

// Gives paintHeader and paintNowPill the same box, so the labels give way to the pill actually
// drawn; there is none when the time has no place on the axis. The font must match the one in
// paintNowPill, or the width no longer fits the text. At x = 300 the pill starts at 280; at x = 8
// it is held at 0.
std::optional<QRectF> ReservationTimelineCanvas::nowPillRect() const {
    const auto x = layout_.xOf(day_, now_);
    if (!x) {
        return std::nullopt;
    }
    const QFontMetricsF metrics(textStyles(this).labelSmall.weight(700).font());
    const double width = metrics.horizontalAdvance(timelineNowLabel(now_)) + 12;
    return QRectF(std::max(0.0, *x - 20), kHeaderHeight - 2 - kNowPillHeight, width, kNowPillHeight);
}

void ReservationTimelineCanvas::paintNowPill(QPainter& painter) const {
    const std::optional<QRectF> shown = nowPillRect();
    if (!shown) {
        return;
    }
    const QFont font = textStyles(this).labelSmall.weight(700).font();
    const QString text = timelineNowLabel(now_);
    const QRectF pill = *shown;
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(colors(this).error);
    painter.drawRoundedRect(pill, kNowPillHeight / 2.0, kNowPillHeight / 2.0);
    painter.setFont(font);
    painter.setPen(colors(this).onPrimary);
    painter.drawText(pill, Qt::AlignCenter, text);
}

// A result of 0 or more is an index into the unassigned blocks or the body's blocks, as the flag
// tells. -1 means the body with no block under the point, where a tap may propose a booking. -2
// means the header or the unassigned row away from its blocks, where a tap does nothing.
int ReservationTimelineCanvas::hit(const QPoint& point, bool* unassigned) const {
    *unassigned = false;
    if (point.y() <= kHeaderHeight) {
        return -2;
    }
    if (layout_.hasUnassignedRow() && point.y() < bodyTop()) {
        *unassigned = true;
        const int found =
            layout_.unassignedBlockAt(QPointF(point.x(), point.y() - kHeaderHeight - kTimelineSeparator));
        return found >= 0 ? found : -2;
    }
    // The reverse of the shift in paintBody: widget position 130, with the body at 50 and an
    // offset of 120, is body position 200.
    const QPointF body(point.x(), point.y() - bodyTop() + offset_);
    const int found = layout_.blockAt(body);
    return found >= 0 ? found : -1;
}

void ReservationTimelineCanvas::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) {
        pressed_ = true;
        pressAt_ = event->position().toPoint();
    }
    QWidget::mousePressEvent(event);
}

void ReservationTimelineCanvas::mouseMoveEvent(QMouseEvent* event) {
    bool unassigned = false;
    setCursor(hit(event->position().toPoint(), &unassigned) >= 0 ? Qt::PointingHandCursor : Qt::ArrowCursor);
    QWidget::mouseMoveEvent(event);
}

void ReservationTimelineCanvas::mouseReleaseEvent(QMouseEvent* event) {
    const QPoint at = event->position().toPoint();
    // The distance is the sum of both axes: moving 3 and 3 gives 6 and is still a tap, 4 and 3
    // gives 7 and is not. The press must have begun here with the left button.
    const bool tap =
        pressed_ && event->button() == Qt::LeftButton && (at - pressAt_).manhattanLength() <= kTapSlop;
    pressed_ = false;
    QWidget::mouseReleaseEvent(event);
    if (!tap) {
        return;
    }
    bool unassigned = false;
    const int found = hit(at, &unassigned);
    if (found >= 0) {
        const TimelineBlock& block = unassigned ? layout_.unassignedBlocks[found] : layout_.blocks[found];
        if (onBlockTap) {
            // Hands on the booking's source, since the index from hit() only has meaning within
            // this layout.
            onBlockTap(block.source);
        }
        return;
    }
    if (found == -1) {
        // x needs no shift, as the canvas spans the whole axis and never scrolls itself sideways;
        // y is brought into body coordinates. Floor headings are rows too, but hold no table, so
        // they are left out.
        const int row = layout_.rowAt(at.y() - bodyTop() + offset_);
        if (row >= 0 && !layout_.rows[row].floorHeader && onEmptyTap) {
            onEmptyTap(row, at.x());
        }
    }
}

void ReservationTimelineCanvas::wheelEvent(QWheelEvent* event) {
    // Touchpads report pixels, which are used as they are. A plain wheel reports angles: a usual
    // notch of 120 scrolls 60 pixels.
    const QPoint delta = event->pixelDelta().isNull() ? event->angleDelta() / 2 : event->pixelDelta();
    // Sideways moves, Shift with the wheel, and a body that fits all go on to the parent. A
    // vertical move over a scrollable body is accepted even at its end, so it does not pass to the
    // parent there.
    if (delta.y() != 0 && !(event->modifiers() & Qt::ShiftModifier) && maxVerticalOffset() > 0) {
        setVerticalOffset(offset_ - delta.y());
        event->accept();
        return;
    }
    event->ignore();  // the horizontal scroll area takes it
}

TimelineLabelColumn::TimelineLabelColumn(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("reservation-timeline-labels"));
}

// Takes the same rows as the canvas, with their positions in the body. The column is fixed at the
// full height and knows no scroll offset; moving it along with the canvas is left to whoever holds
// it.
void TimelineLabelColumn::setRows(const QList<TimelineRow>& rows, int height) {
    rows_ = rows;
    height_ = height;
    setFixedHeight(std::max(height_, 0));
    updateGeometry();
    update();
}

QSize TimelineLabelColumn::sizeHint() const {
    return {kLeftColumnWidth, height_};
}

void TimelineLabelColumn::paintEvent(QPaintEvent* event) {
    QPainter painter(this);
    const QRect dirty = event->rect();
    const AppColors& palette = colors(this);
    const AppTextStyles& styles = textStyles(this);
    painter.fillRect(dirty, palette.surfaceRaised);
    const QFont bold = styles.labelMedium.weight(700).font();
    const QFont small = styles.labelSmall.font();
    for (const TimelineRow& row : rows_) {
        if (row.top + row.height < dirty.top() || row.top > dirty.bottom()) {
            continue;  // only the rows Qt asks for
        }
        const QRect box(0, row.top, width(), row.height);
        if (row.floorHeader) {
            painter.fillRect(box, palette.surfaceRaised);
            QFont font = styles.labelSmall.weight(700).font();
            font.setLetterSpacing(QFont::AbsoluteSpacing, 0.6);
            painter.setFont(font);
            painter.setPen(palette.textSecondary);
            painter.drawText(box.adjusted(12, 0, -4, 0), Qt::AlignLeft | Qt::AlignVCenter,
                             QStringLiteral("ÉTAGE ") + QString::number(row.floorNumber));
            continue;
        }
        // QRect::bottom() is top plus height minus 1, the pixel row on which the canvas draws its
        // own separator.
        painter.fillRect(QRect(0, box.bottom(), width(), 1), withOpacity(palette.border, 0.60));
        const QString seats = timelineSeatsLabel(row.table);
        const QRect inner = box.adjusted(12, 0, -12, 0);
        painter.setFont(bold);
        painter.setPen(palette.textPrimary);
        // Without a seats text the table's name is centred alone, with no space kept for a second
        // line.
        if (seats.isEmpty()) {
            painter.drawText(inner, Qt::AlignLeft | Qt::AlignVCenter, timelineTableLabel(row.table));
            continue;
        }
        const QFontMetrics boldMetrics(bold);
        const QFontMetrics smallMetrics(small);
        const int total = boldMetrics.height() + smallMetrics.height();
        // Centres the two lines as one group: in a row 56 high, with lines of 16 and 14, 26 pixels
        // remain and the name starts 13 below the top.
        const int y = inner.top() + (inner.height() - total) / 2;
        painter.drawText(QRect(inner.left(), y, inner.width(), boldMetrics.height()),
                         Qt::AlignLeft | Qt::AlignVCenter, timelineTableLabel(row.table));
        painter.setFont(small);
        painter.setPen(palette.textSecondary);
        painter.drawText(QRect(inner.left(), y + boldMetrics.height(), inner.width(), smallMetrics.height()),
                         Qt::AlignLeft | Qt::AlignVCenter, seats);
    }
}

}  // namespace tavik::reservations
