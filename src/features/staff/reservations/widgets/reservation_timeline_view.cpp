/*
 * Lays the day out once per setPlanning and hands that one layout to the canvas and the label
 * column, so their rows line up. Two sync methods then keep both at the same vertical offset,
 * while sideways scrolling moves the canvas alone. Taps come back through the canvas's callbacks:
 * a block's source goes straight on to the owner, an empty cell is first turned into a slot and a
 * table. The bookings kept from setPlanning feed the accessible items, whose order the keyboard
 * handling relies on to find the block to ring.
 */
#include "features/staff/reservations/widgets/reservation_timeline_view.h"

#include "features/staff/reservations/utils/create_reservation_texts.h"
#include "features/staff/reservations/widgets/reservation_timeline_canvas.h"
#include "platform/time/clock.h"
#include "shared/components/kit_accessible.h"
#include "shared/components/kit_divider.h"
#include "shared/components/kit_label.h"
#include "shared/components/kit_swatch.h"
#include "shared/widgets/vertical_scroll_area.h"
#include "theme/app_metrics.h"
#include "theme/context_extensions.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>
#include <chrono>

namespace tavik::reservations {

using namespace timeline;
using namespace std::chrono_literals;

namespace {

QWidget* timelineSeparator(QWidget* parent, Qt::Orientation orientation) {
    return new KitDivider(parent, &AppColors::border, 1, orientation);
}

}  // namespace

ReservationTimelineView::ReservationTimelineView(std::shared_ptr<Clock> clock, QWidget* parent)
    : QWidget(parent), clock_(std::move(clock)) {
    setObjectName(QStringLiteral("reservation-timeline"));
    const AppColors& palette = colors(this);
    const AppTextStyles& styles = textStyles(this);

    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);

    // The left column: header, unassigned cell, then the labels of the rows.
    auto* left = new QWidget(this);
    left->setFixedWidth(kLeftColumnWidth);
    auto* leftColumn = new QVBoxLayout(left);
    leftColumn->setContentsMargins(0, 0, 0, 0);
    leftColumn->setSpacing(0);
    auto* header = new QWidget(left);
    header->setFixedHeight(kHeaderHeight);
    auto* headerLayout = new QVBoxLayout(header);
    headerLayout->setContentsMargins(space::s12, 0, space::s4, space::s6);
    headerLayout->addStretch();
    AppTextStyle headerStyle = styles.labelSmall.weight(600).withColor(palette.textSecondary);
    headerStyle.letterSpacing = 0.6;
    headerLayout->addWidget(kitLabel(QStringLiteral("TABLES"), headerStyle, header, LabelWrap::oneLine));
    leftColumn->addWidget(header);
    leftColumn->addWidget(timelineSeparator(left, Qt::Horizontal));

    unassignedCell_ = new QWidget(left);
    unassignedCell_->setObjectName(QStringLiteral("reservation-timeline-unassigned"));
    unassignedCell_->setFixedHeight(kTableRowHeight);
    // Its caption stays beside the first lane when bookings to place stand in several.
    auto* cellColumn = new QVBoxLayout(unassignedCell_);
    cellColumn->setContentsMargins(0, 0, 0, 0);
    cellColumn->setSpacing(0);
    auto* caption = new QWidget(unassignedCell_);
    caption->setFixedHeight(kTableRowHeight);
    auto* cell = new QHBoxLayout(caption);
    cell->setContentsMargins(space::s12, 0, space::s8, 0);
    cell->setSpacing(space::s8);
    cell->addWidget(new KitSwatch(QColor(palette.error.rgb()), 8, 4, caption));
    auto* texts = new QVBoxLayout();
    texts->setSpacing(0);
    texts->addStretch();
    texts->addWidget(
        kitLabel(QStringLiteral("À placer"), styles.labelMedium.weight(700), caption, LabelWrap::oneLine));
    unassignedCount_ =
        kitLabel(QString(), styles.labelSmall.withColor(palette.textSecondary), caption, LabelWrap::oneLine);
    texts->addWidget(unassignedCount_);
    texts->addStretch();
    cell->addLayout(texts, 1);
    cellColumn->addWidget(caption);
    cellColumn->addStretch();
    leftColumn->addWidget(unassignedCell_);
    unassignedSeparator_ = timelineSeparator(left, Qt::Horizontal);
    leftColumn->addWidget(unassignedSeparator_);

    // Made without a parent: setWidget below gives it to the scroll area, which then owns it. The
    // canvas is handed over the same way.
    column_ = new TimelineLabelColumn();
    labels_ = verticalScrollArea(left);
    labels_->setObjectName(QStringLiteral("reservation-timeline-label-area"));
    // The bar is hidden but still holds the range and the value, which the sync with the canvas
    // reads and sets.
    labels_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    labels_->setWidget(column_);
    leftColumn->addWidget(labels_, 1);
    row->addWidget(left);
    row->addWidget(timelineSeparator(this, Qt::Vertical));

    canvas_ = new ReservationTimelineCanvas();
    horizontal_ = framelessScrollArea(this);
    horizontal_->setObjectName(QStringLiteral("reservation-timeline-scroll"));
    // The day runs along the time axis: it scrolls sideways on every width.
    horizontal_->setProperty("scrollsSideways", true);
    horizontal_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Shown at all times, so the height reserved for it under the labels holds whether or not the
    // day fits the width.
    horizontal_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    horizontal_->setWidget(canvas_);
    row->addWidget(horizontal_, 1);
    // The label column ends where the body does, above the horizontal scroll bar.
    leftColumn->addSpacing(horizontal_->horizontalScrollBar()->sizeHint().height());

    connect(canvas_, &ReservationTimelineCanvas::verticalOffsetChanged, this,
            [this](int offset) { syncFromBody(offset); });
    connect(labels_->verticalScrollBar(), &QScrollBar::valueChanged, this,
            [this](int offset) { syncFromLeft(offset); });
    // The callback is tested at each tap, not here, so the owner can set or replace it after
    // construction.
    canvas_->onBlockTap = [this](int source) {
        if (onBookingTap) {
            onBookingTap(source);
        }
    };
    canvas_->onEmptyTap = [this](int rowIndex, double x) { handleEmptyTap(rowIndex, x); };
    // Read as the list of the day's bookings, each with its guest, covers, time and table.
    setAccessibleItems(canvas_, [this] { return accessibleBookings(); });
    canvas_->setAccessibleName(QStringLiteral("Planning des réservations"));
    // The arrows move from booking to booking, Return opens one as a tap does.
    setAccessibleItemsKeyboard(canvas_, [this] { keyboardMoved(); });

    tick_ = clock_->createTimer(this, TimerMode::Repeating, 30s, [this] { tick(); });
    tick_->start();
}

ReservationTimelineView::~ReservationTimelineView() = default;

const TimelineLayout& ReservationTimelineView::planning() const {
    return canvas_->planning();
}

// Keeps the inputs as well as the layout: a later empty tap needs the day and the slot step, and
// the accessible items need the bookings. The first-scroll flag is left as it is, so a refresh or
// another day does not move a planning the user has already scrolled.
void ReservationTimelineView::setPlanning(const QDate& day, const QList<TimelineBooking>& bookings,
                                          const QList<EtageMapWorld>& floors,
                                          const QList<TimelineServiceWindow>& windows, int slotStepMinutes) {
    day_ = day;
    slotStep_ = slotStepMinutes;
    bookings_ = bookings;
    const TimelineLayout layout = layoutTimeline(day, bookings, floors, windows);
    canvas_->setPlanning(layout, day, clock_->now().toLocalTime());
    column_->setRows(layout.rows, layout.bodyHeight);
    const int unassigned = int(layout.unassignedBlocks.size());
    unassignedCell_->setVisible(unassigned > 0);
    // Same height as the canvas's unassigned row, so the first label starts level with the first
    // body row. The cell and its separator are hidden when nothing is unassigned, and hidden
    // widgets take no room in the column.
    unassignedCell_->setFixedHeight(layout.unassignedHeight());
    unassignedSeparator_->setVisible(unassigned > 0);
    unassignedCount_->setText(unassigned == 1 ? QStringLiteral("1 résa")
                                              : QString::number(unassigned) + QStringLiteral(" résas"));
    // While the view is hidden the first scroll is left to showEvent.
    if (isVisible()) {
        scrollToNowOnce();
    }
}

// Turns the current accessible element's index into a booking through spokenSources_, filled by
// the last accessibleBookings call. No current element, or an index past the end of that list,
// gives -1 and takes the ring away.
void ReservationTimelineView::keyboardMoved() {
    const int current = accessibleCurrentItem(canvas_);
    const int source = current >= 0 ? spokenSources_.value(current, -1) : -1;
    canvas_->setKeyboardBlock(source);
    // The ring's block is recorded even without focus, but the planning scrolls only for a user
    // who is on it with the keyboard.
    if (source < 0 || !canvas_->hasFocus()) {
        return;
    }
    const TimelineLayout& layout = canvas_->planning();
    for (const QList<TimelineBlock>* blocks : {&layout.unassignedBlocks, &layout.blocks}) {
        for (const TimelineBlock& block : *blocks) {
            if (block.source == source) {
                const QPoint centre = block.rect.center().toPoint();
                // The horizontal margin is half the block plus 24, so the whole block shows and
                // not just its centre. A block 120 wide centred on 500 spans 440 to 560, and the
                // margin of 84 asks for 416 to 584.
                horizontal_->ensureVisible(centre.x(), canvas_->height() / 2,
                                           int(block.rect.width() / 2) + 24, 0);
                return;
            }
        }
    }
}

// Gives the unassigned blocks first, then those of the body. Although const, it rewrites
// spokenSources_ on each call: entry i there must be the booking of item i here, as keyboardMoved
// looks the source up by that index.
QList<AccessibleItem> ReservationTimelineView::accessibleBookings() const {
    const TimelineLayout& layout = canvas_->planning();
    QList<AccessibleItem> items;
    spokenSources_.clear();
    auto add = [&](const TimelineBlock& block, const QRect& shown) {
        const auto booking = std::find_if(bookings_.begin(), bookings_.end(),
                                          [&](const TimelineBooking& b) { return b.source == block.source; });
        // Left before either list is appended to, so a block without its booking cannot shift the
        // two lists against each other.
        if (booking == bookings_.end()) {
            return;
        }
        QString name =
            booking->customerName.trimmed().isEmpty() ? QStringLiteral("Réservation") : booking->customerName;
        name += booking->partySize == 1 ? QStringLiteral(", 1 couvert")
                                        : QStringLiteral(", %1 couverts").arg(booking->partySize);
        name += QStringLiteral(", ") + reservationHourLabel(booking->reservedAt);
        // A row whose table has no number adds nothing to the name; "sans table" is kept for
        // blocks with a negative row, which stand on no table.
        if (block.row >= 0 && block.row < layout.rows.size() && layout.rows[block.row].table.numero) {
            name += QStringLiteral(", table %1").arg(*layout.rows[block.row].table.numero);
        } else if (block.row < 0) {
            name += QStringLiteral(", sans table");
        }
        if (booking->late) {
            name += QStringLiteral(", en retard");
        }
        const int source = block.source;
        spokenSources_.append(source);
        // The item can outlive the canvas in the hands of whoever asked for it. The guarded
        // pointer then turns a press into nothing instead of a call on a deleted widget.
        QPointer<ReservationTimelineCanvas> canvas(canvas_);
        items.append({.name = name,
                      .rect = shown.intersected(canvas_->rect()),
                      .role = QAccessible::Button,
                      .press = [canvas, source] {
                          if (canvas && canvas->onBlockTap) {
                              canvas->onBlockTap(source);
                          }
                      }});
    };
    // Block rectangles are relative to their own area and must be moved to canvas coordinates. The
    // unassigned row ends where the body starts and does not scroll; body blocks also shift by the
    // offset. With a body top of 150, an unassigned height of 50 and an offset of 80, an
    // unassigned block at 4 shows at 104 and a body block at 200 shows at 270.
    const int unassignedTop = canvas_->bodyTop() - layout.unassignedHeight();
    for (const TimelineBlock& block : layout.unassignedBlocks) {
        add(block, block.rect.toAlignedRect().translated(0, unassignedTop));
    }
    for (const TimelineBlock& block : layout.blocks) {
        add(block, block.rect.toAlignedRect().translated(0, canvas_->bodyTop() - canvas_->verticalOffset()));
    }
    return items;
}

void ReservationTimelineView::tick() {
    canvas_->setNow(clock_->now().toLocalTime());
}

// Serves a planning set before the view was shown. If none is set yet, the day is invalid and the
// scroll waits for setPlanning.
void ReservationTimelineView::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    scrollToNowOnce();
}

void ReservationTimelineView::scrollToNowOnce() {
    if (initialScrollDone_ || !day_.isValid()) {
        return;
    }
    // After the frame, once the scroll area knows its range.
    QTimer::singleShot(0, this, [guard = QPointer(this)] {
        // Setting the planning and showing the view can each queue a call before the first one
        // runs, so the flag is tested again here.
        if (!guard || guard->initialScrollDone_) {
            return;
        }
        // Set even when the current time has no abscissa on this day, so no later refresh makes
        // the planning jump.
        guard->initialScrollDone_ = true;
        QScrollBar* bar = guard->horizontal_->horizontalScrollBar();
        if (const auto x = guard->planning().xOf(guard->day_, guard->clock_->now())) {
            // With the lead of 200, a time at 900 scrolls to 700 and one at 120 stops at 0.
            bar->setValue(std::clamp(int(*x) - kInitialScrollLead, 0, bar->maximum()));
        }
    });
}

// Setting the bar emits valueChanged at once, which enters syncFromLeft before this returns; the
// flag makes that call do nothing. Without it, a canvas at 500 over labels that stop at 480 would
// be pulled back to 480 by the echo.
void ReservationTimelineView::syncFromBody(int offset) {
    if (syncing_) {
        return;
    }
    syncing_ = true;
    QScrollBar* bar = labels_->verticalScrollBar();
    bar->setValue(std::clamp(offset, 0, bar->maximum()));
    syncing_ = false;
}

// The other direction, for a scroll that starts over the labels. It shares the flag with
// syncFromBody, so whichever side moved first leads and the other only follows.
void ReservationTimelineView::syncFromLeft(int offset) {
    if (syncing_) {
        return;
    }
    syncing_ = true;
    canvas_->setVerticalOffset(std::clamp(offset, 0, canvas_->maxVerticalOffset()));
    syncing_ = false;
}

// Floor headers are rows of the layout too but carry no table to book, so a tap on one is dropped,
// as is an index outside the rows.
void ReservationTimelineView::handleEmptyTap(int rowIndex, double x) {
    const TimelineLayout& layout = planning();
    if (rowIndex < 0 || rowIndex >= layout.rows.size() || layout.rows[rowIndex].floorHeader) {
        return;
    }
    // The abscissa counts from the layout's first minute, so that minute goes along with it. An
    // empty result means the spot gives no slot, and the owner is not called.
    const auto slot = timelineSlotAt(day_, clock_->now().toLocalTime(), slotStep_, layout.startMinute, x);
    if (slot && onSlotTap) {
        onSlotTap(*slot, layout.rows[rowIndex].table.id);
    }
}

}  // namespace tavik::reservations
