/*
 * Gathers the floor map, the booking rules, the clock and the dashboard's bookings, and hands them
 * to the planning view in one setPlanning call. Each change of day, bookings, map or rules goes
 * through rebuild(), which also picks which of four stacked pages is shown: spinner, error, no
 * tables, or the planning. Taps come back from the view as an index or a local slot and leave as a
 * Reservation or a UTC time.
 */
#include "features/staff/reservations/widgets/reservation_timeline.h"

#include "features/staff/exploitation/state/table_map_providers.h"
#include "features/staff/reservations/config/state/reservation_config_controller.h"
#include "features/staff/reservations/state/reservation_kpis.h"
#include "features/staff/reservations/widgets/reservation_buttons.h"
#include "features/staff/reservations/widgets/reservation_timeline_view.h"
#include "platform/time/clock_provider.h"
#include "shared/components/spinner.h"
#include "shared/utils/rounded_drawing.h"
#include "shared/widgets/empty_state_widget.h"
#include "theme/app_metrics.h"
#include "theme/context_extensions.h"

#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QStackedLayout>
#include <QVBoxLayout>

namespace tavik::reservations {

namespace {

// The planning inside its panel: outlined, rounded, its content clipped.
class TimelinePanel : public QWidget {
  public:
    // The hairline margin keeps the content off the outline that paintEvent draws; without it the
    // child would cover the line. Adding the content to the layout also makes this panel its
    // parent, which rebuild() relies on to find the page.
    explicit TimelinePanel(QWidget* content, QWidget* parent = nullptr) : QWidget(parent) {
        auto* column = new QVBoxLayout(this);
        column->setContentsMargins(space::hairline, space::hairline, space::hairline, space::hairline);
        column->addWidget(content);
    }

  protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(QPen(colors(this).border, 1));
        painter.setBrush(colors(this).surfaceRaised);
        // The half pixel centres the 1-pixel pen on pixel centres: in a panel 100 wide the line
        // runs from 0.5 to 99.5 and covers exactly the first and last pixel columns.
        drawRounded(painter, QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), radius::tile);
    }
};

// The table list comes first, and idTable counts only when that list is empty, so a booking is
// never given the same table twice through both. The result is empty when neither names a table.
QStringList timelineTableIdsOf(const Reservation& reservation) {
    QStringList ids;
    for (const ReservationTableRef& table : reservation.tables) {
        ids.append(table.id);
    }
    if (ids.isEmpty() && reservation.idTable) {
        ids.append(*reservation.idTable);
    }
    return ids;
}

}  // namespace

ReservationTimeline::ReservationTimeline(Scope scope, QWidget* parent) : QWidget(parent), scope_(scope) {
    setObjectName(QStringLiteral("reservation-timeline-planning"));
    const AppColors& c = colors(this);
    // QStackedLayout shows the first page it receives, so the spinner, added first, stays up until
    // rebuild() chooses another page.
    stack_ = new QStackedLayout(this);

    loading_ = new QWidget(this);
    auto* loadingColumn = new QVBoxLayout(loading_);
    loadingColumn->addWidget(new Spinner(28, 3, loading_), 0, Qt::AlignCenter);
    stack_->addWidget(loading_);

    error_ = new QWidget(this);
    auto* errorColumn = new QVBoxLayout(error_);
    errorColumn->addStretch();
    auto* cloud = new QLabel(error_);
    cloud->setPixmap(kitIconPixmap(KitIcon::cloudOff, 48, c.error));
    errorColumn->addWidget(cloud, 0, Qt::AlignHCenter);
    auto* errorText = new QLabel(QStringLiteral("Impossible de charger les tables du planning."), error_);
    errorText->setWordWrap(true);
    errorText->setAlignment(Qt::AlignCenter);
    textStyles(this).bodyMedium.withColor(c.textSecondary).applyTo(errorText);
    errorColumn->addWidget(errorText);
    auto* retry = reservationButton(QStringLiteral("Réessayer"),
                                    {.kind = ButtonKind::filled, .icon = KitIcon::refresh}, error_);
    // Retrying only invalidates the map provider. The listener registered at the end of this
    // constructor picks up the outcome and lets rebuild() change the page.
    connect(retry, &QPushButton::clicked, this,
            [this] { scope_.invalidate(exploitation::tableMapProvider); });
    errorColumn->addWidget(retry, 0, Qt::AlignHCenter);
    errorColumn->addStretch();
    stack_->addWidget(error_);

    empty_ = new EmptyStateWidget(
        KitIcon::table, QStringLiteral("Aucune table réservable"),
        QStringLiteral(
            "Activez des tables réservables dans la configuration des réservations pour utiliser le "
            "planning."),
        this);
    stack_->addWidget(empty_);

    view_ = new ReservationTimelineView(scope.read(clockProvider));
    stack_->addWidget(new TimelinePanel(view_, this));
    // The source is the position in reservations_ that rebuild() stored in the booking. The range
    // check covers a tap whose index no longer fits the current list.
    view_->onBookingTap = [this](int source) {
        if (source >= 0 && source < reservations_.size() && onReservationTap) {
            onReservationTap(reservations_[source]);
        }
    };
    view_->onSlotTap = [this](const QDateTime& slot, const QString& tableId) {
        if (onEmptySlotTap) {
            onEmptySlotTap(slot.toUTC(), tableId);
        }
    };

    scope_.listen(exploitation::tableMapProvider, this, [this](const auto&) { rebuild(); });
    scope_.listen(reservations::reservationConfigControllerProvider, this,
                  [this](const auto&) { rebuild(); });
}

void ReservationTimeline::setDay(const QDate& day) {
    day_ = day;
    rebuild();
}

void ReservationTimeline::setReservations(const QList<Reservation>& reservations) {
    reservations_ = reservations;
    rebuild();
}

std::optional<QDateTime> ReservationTimeline::snapEmptyTapToSlot(const QDate& day, const QDateTime& now,
                                                                 int stepMinutes, int startMinute, double x) {
    return timelineSlotAt(day, now, stepMinutes, startMinute, x);
}

void ReservationTimeline::rebuild() {
    const AsyncValue<exploitation::TableMapWorld> map = scope_.read(exploitation::tableMapProvider);
    // A map that has a value keeps the planning on screen, even while it reloads or after a reload
    // failed. Without a value, the error page shows only once loading has ended, so a retry brings
    // the spinner back.
    if (!map.hasValue()) {
        stack_->setCurrentWidget(map.hasError() && !map.isLoading() ? error_ : loading_);
        return;
    }
    // The rules are optional: until they are there, the planning is built with no late delay, no
    // service windows and the default step.
    const auto& config = scope_.read(reservations::reservationConfigControllerProvider).valueOrNull();
    const std::optional<int> delay = config ? std::optional(config->noShowDelayMinutes) : std::nullopt;
    // An interval below 1 is replaced, so the step passed on from the rules is at least one
    // minute: 30 stays 30, while 0 becomes kDefaultSlotStep.
    const int step =
        config && config->slotIntervalMinutes >= 1 ? config->slotIntervalMinutes : timeline::kDefaultSlotStep;
    // The clock is read once, so that all bookings of this pass are judged late or not against the
    // same instant.
    const QDateTime now = scope_.read(clockProvider)->now();
    QList<TimelineBooking> bookings;
    for (int i = 0; i < reservations_.size(); ++i) {
        const Reservation& r = reservations_[i];
        TimelineBooking booking;
        booking.source = i;
        booking.status = r.status;
        booking.reservedAt = r.reservedAt;
        booking.durationMinutes = r.seatingDurationMinutes;
        booking.partySize = r.partySize;
        booking.customerName = r.customerName;
        booking.tableIds = timelineTableIdsOf(r);
        booking.late = isReservationLate(delay, now, r);
        bookings.append(booking);
    }
    const QList<reservations::ReservationServiceWindow> windows =
        config ? config->serviceWindows : QList<reservations::ReservationServiceWindow>{};
    view_->setPlanning(day_, bookings, map.valueOrNull()->allEmplacements, windows, step);
    // noTables() is asked after setPlanning, since it speaks of the planning just handed over. The
    // page in the stack is the panel around the view, not the view itself, hence parentWidget().
    stack_->setCurrentWidget(view_->planning().noTables() ? empty_ : view_->parentWidget());
}

}  // namespace tavik::reservations
