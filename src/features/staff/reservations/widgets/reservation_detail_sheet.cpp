/*
 * Shows one booking in a modal and keeps it in step with the app's state. The sheet starts from a
 * snapshot, then each change in the list, the users or the no-show delay makes it look the booking
 * up again and replace its header, scrolling body and footer. A change in the submitting state
 * only switches the busy state of the buttons already there. Actions go through the reservation
 * actions notifier, and their results come back to the display by way of the providers the sheet
 * listens to. The label and history helpers are plain functions of the booking.
 */
#include "features/staff/reservations/widgets/reservation_detail_sheet.h"

#include "core/permissions/permission_code.h"
#include "core/utils/date_format.h"
#include "core/utils/money.h"
#include "features/staff/etablissement/state/employes_terminaux_providers.h"
#include "features/staff/reservations/state/reservation_actions_notifier.h"
#include "features/staff/reservations/state/reservation_hold_link_surfaces_policy.h"
#include "features/staff/reservations/state/reservations_dashboard_providers.h"
#include "features/staff/reservations/state/reservations_providers.h"
#include "features/staff/reservations/widgets/assign_table_sheet.h"
#include "features/staff/reservations/widgets/reservation_buttons.h"
#include "features/staff/reservations/widgets/reservation_detail_context.h"
#include "features/staff/reservations/widgets/reservation_detail_footer_actions.h"
#include "features/staff/reservations/widgets/reservation_detail_parts.h"
#include "features/staff/reservations/widgets/reservation_hold_link_section.h"
#include "features/staff/reservations/widgets/reservation_hold_section.h"
#include "features/staff/reservations/widgets/reservation_placement_chip.h"
#include "features/staff/reservations/widgets/reservation_status_chip.h"
#include "platform/async/launch.h"
#include "platform/time/clock.h"
#include "platform/time/clock_provider.h"
#include "shared/components/confirm_dialog.h"
#include "shared/components/tavik_modal.h"
#include "shared/components/toast/toast.h"
#include "shared/layouts/flow_layout.h"
#include "shared/utils/rounded_drawing.h"
#include "shared/widgets/gated_page.h"
#include "shared/widgets/icon_button.h"
#include "theme/app_colors.h"
#include "theme/app_metrics.h"
#include "theme/context_extensions.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

#include <algorithm>

namespace tavik::reservations {

namespace {

// Caps the width of the frame, which also uses it to work out its height in sizeHint.
constexpr int kDetailWidth = 540;

// Returns a copy, so the result stays valid when the provider replaces its list.
std::optional<Reservation> detailFindById(const QList<Reservation>& list, const QString& id) {
    for (const Reservation& reservation : list) {
        if (reservation.id == id) {
            return reservation;
        }
    }
    return std::nullopt;
}

// Decides whether the table buttons appear. A status not named here counts as open, so a new final
// status must be added to the cases or its bookings would keep those buttons.
bool detailIsTerminal(ReservationStatus status) {
    switch (status) {
        case ReservationStatus::honored:
        case ReservationStatus::noShow:
        case ReservationStatus::cancelled:
        case ReservationStatus::rejected:
        case ReservationStatus::expired:
            return true;
        default:
            return false;
    }
}

QWidget* detailSourceChip(ReservationSource source, QWidget* parent) {
    // These defaults stay for a source that is neither online nor staff, so the chip is present
    // for each booking.
    QString label = QStringLiteral("—");
    KitIcon icon = KitIcon::helpCircle;
    if (source == ReservationSource::online) {
        label = QStringLiteral("En ligne");
        icon = KitIcon::storefront;
    } else if (source == ReservationSource::staff) {
        label = QStringLiteral("Au téléphone");
        icon = KitIcon::phone;
    }
    return new KitPill(label, icon, KitPillLook{.color = colors(parent).textSecondary, .outlined = false},
                       parent);
}

QWidget* detailHistoryRow(const ReservationHistoryEntry& entry, QWidget* parent) {
    const AppColors& c = colors(parent);
    auto* row = new QWidget(parent);
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(space::s10);
    auto* dot = new QWidget(row);
    dot->setFixedSize(8, 8);
    // The dot has no colour of its own: the style sheet set in the ReservationDetailSheet
    // constructor finds it by this name. Renaming it on one side only would leave it invisible.
    dot->setObjectName(QStringLiteral("reservation-history-dot"));
    layout->addWidget(dot, 0, Qt::AlignVCenter);
    auto* label = new QLabel(entry.label, row);
    label->setWordWrap(true);
    textStyles(parent).bodyMedium.applyTo(label);
    layout->addWidget(label, 1);
    // Goes through UTC and the same formatter as reservationDateTimeText, so the times in the
    // history read like the one in the slot section.
    auto* when = new QLabel(formatFRDateHourMin(entry.at.toUTC().toString(Qt::ISODateWithMs)), row);
    textStyles(parent).labelSmall.withColor(c.textSecondary).applyTo(when);
    layout->addWidget(when);
    return row;
}

// The dialog's card: panel colour, rounded, at most 540 wide.
class DetailSheetFrame : public QWidget {
  public:
    // The layout reparents the content to the frame, so whoever owns the frame owns the content
    // too.
    explicit DetailSheetFrame(QWidget* content) {
        setMaximumWidth(kDetailWidth);
        auto* column = new QVBoxLayout(this);
        column->setContentsMargins(0, 0, 0, 0);
        column->addWidget(content);
    }

    // The height its content takes at the width it gets: the dialog is sized from this hint, and
    // the plain hint's height is that of a wider card, so the last sections fell under the footer.
    QSize sizeHint() const override {
        const QSize hint = QWidget::sizeHint();
        const int width = std::min(hint.width(), maximumWidth());
        // Wrapped text grows taller as it gets narrower, so the height is asked for again at the
        // capped width. With a hint of 700 by 600 and a height of 680 at 540 wide, the result is
        // 540 by 680. The larger of the two heights wins, so the hint never shrinks below the
        // plain one.
        return {width, hasHeightForWidth() ? std::max(hint.height(), heightForWidth(width)) : hint.height()};
    }

  protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(QPen(colors(this).border, 1));
        painter.setBrush(colors(this).surfaceRaised);
        // The half-pixel inset centres the one-pixel pen inside the widget. On the raw rectangle,
        // half of the outline would fall outside and be clipped.
        drawRounded(painter, QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), radius::panel);
    }
};

}  // namespace

// Tables keep the order of the list, and one without a seat count adds nothing to the sum. Table 4
// with no count and a table without number with 2 seats give "4 + ? · 2 pl.". An empty list gives
// an empty string, which is why rebuild tests for tables before adding the row.
QString reservationTablesLabel(const QList<ReservationTableRef>& tables) {
    QStringList numbers;
    int seats = 0;
    for (const ReservationTableRef& table : tables) {
        numbers.append(table.numero ? QString::number(*table.numero) : QStringLiteral("?"));
        seats += table.nbPlaces.value_or(0);
    }
    const QString joined = numbers.join(QStringLiteral(" + "));
    return seats >= 1 ? joined + QStringLiteral(" · ") + QString::number(seats) + QStringLiteral(" pl.")
                      : joined;
}

QList<ReservationHistoryEntry> reservationHistory(const Reservation& r) {
    // Creation is the one entry added without a test, so the history is never empty.
    QList<ReservationHistoryEntry> entries{{QStringLiteral("Créée"), r.createdAt}};
    // Skips events whose time is not set, so the calls below can list every possible event without
    // checking each one.
    const auto add = [&entries](const QString& label, const std::optional<QDateTime>& at) {
        if (at) {
            entries.append({label, *at});
        }
    };
    // When the link counts as waived, confirmedAt gets no entry of its own here. The link's events
    // still follow further down.
    if (!holdLinkWaived(r.holdLink)) {
        add(QStringLiteral("Confirmée"), r.confirmedAt);
    }
    add(QStringLiteral("Placée"), r.assignedAt);
    add(QStringLiteral("Arrivée"), r.arrivedAt);
    add(QStringLiteral("Honorée"), r.honoredAt);
    add(QStringLiteral("No-show"), r.noShowAt);
    add(QStringLiteral("Annulée"), r.cancelledAt);
    add(QStringLiteral("Refusée"), r.rejectedAt);
    if (r.hold) {
        const ReservationCardHold& hold = *r.hold;
        // The consent time is not optional in the hold, so this entry appears as soon as a hold
        // exists. The other steps of the hold wait for their own time.
        entries.append({QStringLiteral("Empreinte acceptée"), hold.consentAt});
        add(QStringLiteral("Empreinte posée"), hold.activatedAt);
        add(QStringLiteral("Empreinte libérée"), hold.releasedAt);
        // The amount is written into the label, and the entry is kept only if the charge has a
        // time.
        add(QStringLiteral("Débit de ") + formatPriceDoubleToFrench(hold.amountTtc, true), hold.chargedAt);
        add(QStringLiteral("Débit remboursé"), hold.refundedAt);
    }
    for (const HoldLinkTimelineEvent& event : holdLinkTimelineEvents(r)) {
        entries.append({event.label, event.at});
    }
    // The entries were added group by group, not by time. A stable sort is needed because events
    // can share an instant, and a plain sort could then put a later step before the one that led
    // to it.
    std::stable_sort(
        entries.begin(), entries.end(),
        [](const ReservationHistoryEntry& a, const ReservationHistoryEntry& b) { return a.at < b.at; });
    return entries;
}

ReservationDetailSheet::ReservationDetailSheet(Scope scope, Reservation snapshot, QWidget* parent)
    : QWidget(parent), scope_(scope), snapshot_(std::move(snapshot)), shown_(snapshot_) {
    // shown_ is initialised from snapshot_, not from the parameter, which has been moved from by
    // then. This relies on snapshot_ being declared before shown_ in the class.
    setObjectName(QStringLiteral("reservation-detail-sheet"));
    // The sheet's one sheet: the history's dots, the customer's note, the footer's reason box.
    setStyleSheet(
        QStringLiteral(
            "QWidget#reservation-history-dot{background:%1;border-radius:" TAVIK_SHEET_RADIUS(
                tag) ";}\n"
                     "QLabel#reservation-detail-note{background:%2;border-radius:" TAVIK_SHEET_RADIUS(
                         card) ";}\n"
                               "QWidget#reservation-footer-reason{background:%2;border:1px solid %3;"
                               "border-radius:" TAVIK_SHEET_RADIUS(card) ";}\n")
            .arg(sheetColor(colors(this).primary), sheetColor(colors(this).surfaceMuted),
                 sheetColor(colors(this).border)));
    column_ = new QVBoxLayout(this);
    column_->setContentsMargins(space::s24, space::s20, space::s24, space::s20);
    column_->setSpacing(space::s12);
    // Each of these three feeds something that rebuild draws: the booking itself, the names of
    // authors, and the delay given to the footer.
    scope_.listen(filteredReservationsProvider, this, [this](const auto&) { rebuild(); });
    scope_.listen(etablissement::etablissementUsersProvider, this, [this](const auto&) { rebuild(); });
    scope_.listen(reservationNoShowDelayProvider, this, [this](const auto&) { rebuild(); });
    // Only the busy state is updated here. A full rebuild would replace the widgets, the footer's
    // included, each time a submission starts or ends.
    scope_.listen(reservationActionsProvider, this, [this](const ReservationActionsState& state) {
        applyReservationBusy(this, state.isSubmitting);
    });
    // The first build comes last because it inserts into column_ and its dots and note depend on
    // the style sheet set above.
    rebuild();
}

// Looks in three places, in order: the filtered list, the booking read by id, then the snapshot
// the sheet was opened with. The snapshot covers the time when neither of the others has a value,
// so there is always a booking to draw.
Reservation ReservationDetailSheet::current() {
    const AsyncValue<QList<Reservation>> list = scope_.read(filteredReservationsProvider);
    if (const auto& rows = list.valueOrNull()) {
        if (const auto found = detailFindById(*rows, snapshot_.id)) {
            // The list holds the booking again, so its own updates are enough. Keeping the
            // subscription by id would rebuild the sheet twice for one change.
            byId_.close();
            return *found;
        }
        // The list's filters hide it now: read it by id, and follow that.
        if (!byId_.isActive()) {
            byId_ = scope_.listen(reservationByIdProvider(snapshot_.id), [this](const auto&) { rebuild(); });
        }
        if (const auto& fetched = scope_.read(reservationByIdProvider(snapshot_.id)).valueOrNull()) {
            return *fetched;
        }
    }
    return snapshot_;
}

// Draws everything from scratch out of shown_, with no attempt to patch the old widgets. Any state
// held inside a replaced widget is lost, so what must survive has to live in the sheet or in a
// provider.
void ReservationDetailSheet::rebuild() {
    shown_ = current();
    const Reservation& r = shown_;
    const AppTextStyles& t = textStyles(this);
    // One context serves all the sections and the footer of this build. Its time and submitting
    // flag are fixed at this moment, while the sheet is held by a QPointer so that actions
    // finishing later can tell whether it still exists.
    ReservationDetailContext context{
        scope_, QPointer<QWidget>(this), scope_.read(etablissement::etablissementUsersProvider).valueOrNull(),
        scope_.read(clockProvider)->now(), scope_.read(reservationActionsProvider).isSubmitting};

    // All three are null on the first build. Later they leave the layout at once, but deletion
    // waits for the event loop, since a rebuild can be set off while a button inside one of them
    // is still handling its click.
    for (QWidget* old : {header_, static_cast<QWidget*>(scroll_), footer_}) {
        if (old) {
            column_->removeWidget(old);
            old->deleteLater();
        }
    }

    header_ = new QWidget(this);
    auto* headerRow = new QHBoxLayout(header_);
    headerRow->setContentsMargins(0, 0, 0, 0);
    auto* titles = new QVBoxLayout();
    titles->setSpacing(space::s6);
    auto* reference = new QLabel(r.reference, header_);
    reference->setObjectName(QStringLiteral("reservation-detail-reference"));
    t.titleLarge.weight(700).applyTo(reference);
    titles->addWidget(reference);
    auto* chips = new QHBoxLayout();
    chips->setSpacing(space::s8);
    chips->addWidget(newReservationStatusChip(r.status, header_));
    chips->addWidget(detailSourceChip(r.source, header_));
    chips->addStretch();
    titles->addLayout(chips);
    headerRow->addLayout(titles, 1);
    auto* close = new IconButton(KitIcon::close, QStringLiteral("Fermer"), header_);
    close->setObjectName(QStringLiteral("reservation-detail-close"));
    connect(close, &QAbstractButton::clicked, this, [this] { closeTavikModal(this); });
    headerRow->addWidget(close, 0, Qt::AlignTop);
    // The header, scroll area and footer are put back at positions 0, 1 and 2. This works because
    // the old ones were taken out of the column first.
    column_->insertWidget(0, header_);

    // Has no parent yet: reservationSheetScroll passes it to the scroll area, which then owns it.
    auto* body = new QWidget();
    auto* sections = new QVBoxLayout(body);
    sections->setContentsMargins(0, 0, space::s4, 0);
    sections->setSpacing(space::s8);

    auto* client = new ReservationDetailSection(QStringLiteral("Client"), body);
    client->add(
        reservationInfoRow(KitIcon::person, QStringLiteral("Nom"), r.customerName, std::nullopt, client));
    client->add(reservationInfoRow(KitIcon::phone, QStringLiteral("Téléphone"), r.customerPhone, std::nullopt,
                                   client));
    if (r.customerEmail && !r.customerEmail->isEmpty()) {
        client->add(reservationInfoRow(KitIcon::mail, QStringLiteral("Email"), *r.customerEmail, std::nullopt,
                                       client));
    }
    sections->addWidget(client);

    auto* slot = new ReservationDetailSection(QStringLiteral("Créneau"), body);
    slot->add(reservationInfoRow(KitIcon::calendar, QStringLiteral("Date et heure"),
                                 reservationDateTimeText(r.reservedAt), std::nullopt, slot));
    slot->add(reservationInfoRow(KitIcon::clock, QStringLiteral("Durée"),
                                 QString::number(r.seatingDurationMinutes) + QStringLiteral(" min"),
                                 std::nullopt, slot));
    slot->add(reservationInfoRow(KitIcon::group, QStringLiteral("Couverts"),
                                 QString::number(r.partySize) + QStringLiteral(" personne(s)"), std::nullopt,
                                 slot));
    sections->addWidget(slot);

    auto* table = new ReservationDetailSection(QStringLiteral("Table"), body);
    table->add(newReservationPlacementChip(r.placementStatus, r.tableNumero, r.tables, table));
    if (!r.tables.isEmpty()) {
        table->add(reservationInfoRow(
            KitIcon::table, r.tables.size() == 1 ? QStringLiteral("Table") : QStringLiteral("Tables"),
            reservationTablesLabel(r.tables), std::nullopt, table));
    }
    // A booking in a final status still shows its tables, but offers no way to change them.
    if (!detailIsTerminal(r.status)) {
        auto* actions = new QWidget(table);
        auto* flow = new FlowLayout(actions, 8, 8);
        flow->setContentsMargins(0, 0, 0, 0);
        const bool assigned = r.placementStatus == ReservationPlacementStatus::assigned;
        // Built without a parent because it is handed to the PermissionGuard, and it is the guard
        // that goes into the flow layout.
        auto* place = reservationButton(
            assigned ? QStringLiteral("Changer de table") : QStringLiteral("Placer une table"),
            {.kind = ButtonKind::outlined, .icon = KitIcon::table}, nullptr);
        place->setObjectName(QStringLiteral("reservation-place"));
        connect(place, &QPushButton::clicked, this, [this] { openAssignSheet(); });
        flow->addWidget(
            new PermissionGuard(scope_, PermissionCode::reservationManage, place, nullptr, actions));
        if (assigned) {
            auto* remove =
                reservationButton(QStringLiteral("Retirer la table"),
                                  {.kind = ButtonKind::outlined, .icon = KitIcon::minusCircle}, nullptr);
            remove->setObjectName(QStringLiteral("reservation-unassign"));
            // Takes the state at build time. Later changes reach the button through
            // applyReservationBusy in the actions listener.
            setReservationBusySensitive(remove, context.submitting);
            connect(remove, &QPushButton::clicked, this, [this] { launch(this, unassign()); });
            flow->addWidget(
                new PermissionGuard(scope_, PermissionCode::reservationManage, remove, nullptr, actions));
        }
        table->add(actions);
    }
    sections->addWidget(table);

    if (r.customerNote && !r.customerNote->isEmpty()) {
        auto* note = new ReservationDetailSection(QStringLiteral("Note du client"), body);
        auto* text = new QLabel(*r.customerNote, note);
        text->setWordWrap(true);
        text->setObjectName(QStringLiteral("reservation-detail-note"));
        text->setContentsMargins(space::s12, space::s10, space::s12, space::s10);
        note->add(text);
        sections->addWidget(note);
    }
    // buildReservationDepositSection dereferences the deposit without a test of its own, so this
    // check is its precondition.
    if (r.deposit) {
        sections->addWidget(buildReservationDepositSection(context, r));
    }
    // The section builder dereferences holdLink, so this condition must be false for a booking
    // without a link.
    if (holdLinkSectionVisible(r)) {
        sections->addWidget(buildReservationHoldLinkSection(context, r));
    }
    if (r.hold) {
        sections->addWidget(buildReservationHoldSection(context, r));
    }
    auto* history = new ReservationDetailSection(QStringLiteral("Historique"), body);
    history->setObjectName(QStringLiteral("reservation-history"));
    for (const ReservationHistoryEntry& entry : reservationHistory(r)) {
        history->add(detailHistoryRow(entry, history));
    }
    sections->addWidget(history);
    // Takes up the spare height, so short content stays at the top and the sections are not spread
    // apart.
    sections->addStretch();
    scroll_ = reservationSheetScroll(body, this);
    // With the only stretch factor in the column, the scroll area gets the spare height, and the
    // header and footer stay in view.
    column_->insertWidget(1, scroll_, 1);

    footer_ =
        new ReservationDetailFooterActions(context, r, scope_.read(reservationNoShowDelayProvider), this);
    column_->insertWidget(2, footer_);
}

void ReservationDetailSheet::openAssignSheet() {
    // Passes shown_, not the opening snapshot, so the assignment sheet starts from the placement
    // now on display.
    launch(this, showAssignTableSheet(this, scope_, shown_));
}

QCoro::Task<> ReservationDetailSheet::unassign() {
    // The sheet can be closed while the request runs. The guarded pointer is tested after the
    // await, before this is used again.
    QPointer<ReservationDetailSheet> self(this);
    const Scope scope = scope_;
    // The id is read before the coroutine suspends, and the task is kept in a local so that it
    // lives in the coroutine frame for the whole wait.
    auto removing = scope.notifier(reservationActionsProvider).unassign(shown_.id);
    const bool ok = co_await removing;
    if (!self) {
        co_return;
    }
    if (ok) {
        Toast::success(this, QStringLiteral("Table retirée"));
    } else {
        // The call returns only a bool, so the reason for a failure is read from the notifier's
        // state.
        Toast::error(this, QStringLiteral("Échec"), scope.read(reservationActionsProvider).globalError);
    }
}

QCoro::Task<> showReservationDetailSheet(QWidget* context, Scope scope, Reservation reservation) {
    auto* sheet = new ReservationDetailSheet(scope, std::move(reservation));
    // The sheet becomes a child of the frame, so the unique_ptr given to the modal below covers
    // both.
    auto* frame = new DetailSheetFrame(sheet);
    TavikModalOptions options;
    options.variant = TavikModalVariant::centeredDialog;
    options.isScrollControlled = true;
    auto shown = showTavikModalAny(context, std::unique_ptr<QWidget>(frame), options);
    co_await shown;
}

}  // namespace tavik::reservations
