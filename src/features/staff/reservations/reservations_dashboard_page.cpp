/*
 * Shows one day's reservations as a list or as a planning timeline, under shared figures and
 * filters. The controls write to providers, and listeners on those providers call the show
 * methods, which read the current values again and redraw. One top area serves both bodies:
 * `placeBody` moves it into the body in view and then refreshes that body. Pushed events reload
 * the reservations through the controller and may raise a toast. The widgets have to be built
 * before the listeners are registered, since several of these fire at once.
 */
#include "features/staff/reservations/reservations_dashboard_page.h"

#include "core/api/app_exception.h"
#include "core/api/error_texts.h"
#include "core/permissions/current_permissions.h"
#include "core/utils/date_format.h"
#include "core/ws/reservations/ws_reservation_handler.h"
#include "features/staff/reservations/state/reservation_hold_link_surfaces_policy.h"
#include "features/staff/reservations/state/reservation_hold_policy.h"
#include "features/staff/reservations/state/reservation_kpis_visibility_notifier.h"
#include "features/staff/reservations/state/reservations_dashboard_providers.h"
#include "features/staff/reservations/widgets/create_reservation_sheet.h"
#include "features/staff/reservations/widgets/reservation_buttons.h"
#include "features/staff/reservations/widgets/reservation_detail_sheet.h"
#include "features/staff/reservations/widgets/reservation_row_tile.h"
#include "features/staff/reservations/widgets/reservation_timeline.h"
#include "platform/async/launch.h"
#include "platform/time/clock.h"
#include "platform/time/clock_provider.h"
#include "router/app_router.h"
#include "router/route_names.h"
#include "shared/components/elided_label.h"
#include "shared/components/kit_button.h"
#include "shared/components/kit_chip.h"
#include "shared/components/kit_divider.h"
#include "shared/components/kit_filter_chips.h"
#include "shared/components/kit_kpi_card.h"
#include "shared/components/kit_notice.h"
#include "shared/components/kit_square_button.h"
#include "shared/components/segmented_control.h"
#include "shared/components/spinner.h"
#include "shared/components/tavik_button_styles.h"
#include "shared/components/toast/toast.h"
#include "shared/layouts/flow_layout.h"
#include "shared/layouts/page_inset.h"
#include "shared/utils/style_property.h"
#include "shared/widgets/conges_renvoi_link.h"
#include "shared/widgets/day_picker_sheet.h"
#include "shared/widgets/empty_state_widget.h"
#include "shared/widgets/gated_page.h"
#include "shared/widgets/kit_page_states.h"
#include "shared/widgets/list_search_field.h"
#include "shared/widgets/skeleton_view.h"
#include "shared/widgets/vertical_scroll_area.h"
#include "theme/app_breakpoints.h"
#include "theme/app_colors.h"
#include "theme/app_metrics.h"
#include "theme/context_extensions.h"

#include <QAction>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QStackedWidget>
#include <QStyle>
#include <QVBoxLayout>

#include <chrono>

namespace tavik::reservations {

using namespace std::chrono_literals;

namespace {

constexpr auto kSearchDebounce = 150ms;
// The search beside the filter chips keeps the width of its hint.
constexpr int kSearchWidth = 320;

// One filter chip: its label and the status it sets in the filter. An empty status means no status
// filter.
struct DashboardStatusChoice {
    QString label;
    std::optional<ReservationStatus> status;
};

// A chip is known by its index in this list, both when it is pressed (`buildTopArea`) and when the
// filter is shown (`showFilter`). Both sides compute the index at run time, so entries can be
// added or reordered here alone.
const QList<DashboardStatusChoice>& dashboardStatusChoices() {
    static const QList<DashboardStatusChoice> choices{
        {QStringLiteral("Tous"), std::nullopt},
        {QStringLiteral("À valider"), ReservationStatus::pendingApproval},
        {QStringLiteral("En attente d'empreinte"), ReservationStatus::pendingCard},
        {QStringLiteral("Confirmées"), ReservationStatus::confirmed},
        {QStringLiteral("Arrivées"), ReservationStatus::arrived},
        {QStringLiteral("Honorées"), ReservationStatus::honored},
        {QStringLiteral("No-show"), ReservationStatus::noShow},
        {QStringLiteral("Annulées"), ReservationStatus::cancelled},
        {QStringLiteral("Expirées"), ReservationStatus::expired},
    };
    return choices;
}

QPushButton* dashboardHeaderButton(KitIcon icon, const QString& toolTip, QWidget* parent) {
    return new KitSquareButton(icon, toolTip, SquareButtonTone::outlined, 40, 20, parent);
}

// The page's one sheet: the header's bar.
QString dashboardSheet(const AppColors& c) {
    // The selector matches the object name given in `buildHeader`, and `placeBody` finds the
    // header by that same name; a rename has to be made in the three places.
    return QStringLiteral("QWidget#reservations-header{background:%1;}\n").arg(sheetColor(c.surface));
}

// "2 demandes d'empreinte en attente" and why the tables are held.
QWidget* pendingHoldLinksBanner(int count, QWidget* parent) {
    return new KitNotice(
        {.kind = KitNotice::Kind::warning,
         .icon = KitIcon::link,
         .text = QStringLiteral("Ces tables sont tenues tant que le client n'a pas enregistré sa "
                                "carte. Passé le délai, la réservation expire et la table est "
                                "libérée."),
         .title = pendingHoldLinkBannerLabel(count),
         .iconSize = 20,
         .signalIcon = true,
         .margins = {14, 12, 14, 12},
         .objectName = QStringLiteral("reservations-pending-hold-links")},
        parent);
}

// Shared by the list and the planning. Colours and text styles are taken from `parent`, and the
// panel is built for one message: another failure gets a new panel.
QWidget* dashboardErrorState(const QString& message, std::function<void()> retry, QWidget* parent) {
    auto* box = new QWidget(parent);
    box->setObjectName(QStringLiteral("reservations-error"));
    const AppColors& c = colors(parent);
    auto* column = new QVBoxLayout(box);
    column->setContentsMargins(space::s24, space::s32, space::s24, space::s32);
    column->setSpacing(space::s12);
    auto* icon = new QLabel(box);
    icon->setPixmap(kitIconPixmap(KitIcon::errorCircle, 64, c.error));
    column->addWidget(icon, 0, Qt::AlignHCenter);
    auto* text = new QLabel(message, box);
    text->setWordWrap(true);
    text->setAlignment(Qt::AlignCenter);
    textStyles(parent).bodyMedium.applyTo(text);
    column->addWidget(text);
    auto* button =
        reservationButton(QStringLiteral("Réessayer"),
                          {.kind = ButtonKind::filled, .icon = KitIcon::refresh, .fullWidth = true}, box);
    // The panel is the connection's context, so the retry callback goes away with it and cannot
    // run after the panel is deleted.
    QObject::connect(button, &QPushButton::clicked, box, std::move(retry));
    column->addWidget(button);
    return box;
}

// Reads the error directly, so the value must hold one; both callers test `hasError` first.
QString dashboardErrorMessage(const AsyncValue<QList<Reservation>>& value) {
    return failureMessage(value.error(), {.fault = QStringLiteral("Une erreur est survenue.")});
}

// Fills the placeholder rows that `listContent` lays under the skeleton while nothing is loaded.
// Those tiles get an empty tap callback, so the made-up id does not reach the detail sheet.
Reservation dashboardSampleReservation(const QDateTime& now) {
    Reservation sample;
    sample.id = QStringLiteral("sample");
    sample.reference = QStringLiteral("RES-00000");
    sample.customerName = QStringLiteral("Client exemple");
    sample.partySize = 4;
    sample.seatingDurationMinutes = 90;
    sample.status = ReservationStatus::confirmed;
    sample.placementStatus = ReservationPlacementStatus::assigned;
    sample.tableNumero = 12;
    sample.source = ReservationSource::online;
    sample.reservedAt = now;
    return sample;
}

}  // namespace

// Adds "Aujourd'hui · " in front of the short day when `day` equals `today`, and returns the short
// day alone otherwise. `showFilter` passes the local date as `today`, so the prefix follows local
// midnight, not UTC.
QString reservationsDayText(const QDate& day, const QDate& today) {
    const QString text = formatJourCourtFr(day);
    return day == today ? QStringLiteral("Aujourd'hui · ") + text : text;
}

const QString ReservationsDashboardPage::kDeniedMessage =
    QStringLiteral("Vous n'avez pas l'autorisation d'accéder aux réservations.");

// The view is constructed before the gate receives it, so its constructor, listeners included,
// runs whatever the permission turns out to be.
ReservationsDashboardPage::ReservationsDashboardPage(Scope scope, QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("reservations-dashboard-page"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    view_ = new ReservationsDashboardView(scope);
    column->addWidget(new GatedPage(scope, PermissionCode::reservationRead, view_, kDeniedMessage, this));
}

// Builds in a fixed order: header, the two bodies, the top area, then the listeners, and last
// `placeBody`. The show methods use widgets from all the earlier steps without null checks, so
// moving a listener up would make it reach a widget that does not exist yet.
ReservationsDashboardView::ReservationsDashboardView(Scope scope, QWidget* parent)
    : QWidget(parent), scope_(scope) {
    setObjectName(QStringLiteral("reservations-dashboard"));
    setStyleSheet(dashboardSheet(colors(this)));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    buildHeader(column);

    bodies_ = new QStackedWidget(this);
    // The list: one scrolling column of the figures, the filters and the rows.
    listScroll_ = verticalScrollArea(bodies_);
    listScroll_->setObjectName(QStringLiteral("reservations-list-scroll"));
    auto* listBody = new QWidget();
    listColumn_ = new QVBoxLayout(listBody);
    listColumn_->setContentsMargins(space::s16, space::s16, space::s16, space::s24);
    listColumn_->setSpacing(space::s16);
    listScroll_->setWidget(listBody);
    bodies_->addWidget(listScroll_);

    // The planning: the figures and the filters above, the timeline filling the rest.
    planningBody_ = new QWidget(bodies_);
    planningColumn_ = new QVBoxLayout(planningBody_);
    planningColumn_->setContentsMargins(space::s16, space::s16, space::s16, space::s16);
    planningColumn_->setSpacing(space::s16);
    // Holds the timeline, a spinner and, after a failure, an error panel; `showList` picks which
    // one is seen. The timeline itself is kept across reloads, unlike the rows of the list.
    planningContent_ = new KitPageStates(planningBody_);
    timeline_ = new ReservationTimeline(scope_, planningContent_);
    timeline_->onReservationTap = [this](const Reservation& r) { openDetail(r); };
    timeline_->onEmptySlotTap = [this](const QDateTime& slot, const QString& table) {
        // The permission is read at the moment of the tap, so a change of rights counts without
        // rebuilding the timeline. Without it the tap does nothing.
        if (readPermissionOptimistic(scope_, PermissionCode::reservationManage)) {
            openCreation(slot, table);
        }
    };
    planningContent_->setContent(timeline_);
    planningLoading_ = new QWidget(planningContent_);
    (new QVBoxLayout(planningLoading_))->addWidget(new Spinner(28, 3, planningLoading_), 0, Qt::AlignCenter);
    planningContent_->setLoading(planningLoading_);
    planningColumn_->addWidget(planningContent_, 1);
    bodies_->addWidget(planningBody_);
    column->addWidget(bodies_, 1);

    // Built once and not yet in either body's layout; `placeBody`, at the end of this constructor,
    // gives it its first place.
    topArea_ = buildTopArea();

    // The reservation events are handled from now on; each one reloads the day.
    scope_.read(wsReservationHandlerProvider);
    // Registered without an immediate call, so an event already held by the provider when the page
    // opens is not announced again. The test on `event` matters because `onPushedEvent`
    // dereferences it.
    scope_.listen(wsReservationLiveProvider, this, [this](const WsReservationLive& live) {
        if (live.event) {
            onPushedEvent();
        }
    });
    // The immediate call fills the day button, the chips and the timeline's day from the filter as
    // it stands, which may hold a day or status chosen before this view was created.
    scope_.listen(
        reservationsFilterProvider, this, [this](const auto&) { showFilter(); }, FireImmediately);
    scope_.listen(
        reservationKpisProvider, this, [this](const auto&) { showKpis(); }, FireImmediately);
    scope_.listen(
        reservationKpisVisibleProvider, this, [this](const auto&) { showVisibility(); }, FireImmediately);
    scope_.listen(
        filteredReservationsProvider, this, [this](const auto&) { showList(); }, FireImmediately);
    // No immediate call is needed: the list listener just above has already drawn once, and the
    // rows read this delay when they are built.
    scope_.listen(reservationNoShowDelayProvider, this, [this](const auto&) { showList(); });

    // The search field starts empty: so does the search kept by the filter, or the list would be
    // narrowed under an empty field.
    scope_.notifier(reservationsFilterProvider).setSearch(QString());

    // Queued, so the registration runs from the event loop after the constructor has returned. Its
    // result is stored in `refresh_` and so is held as long as the view; the guarded pointer makes
    // the call do nothing if the view has gone by then.
    QPointer<ReservationsDashboardView> self(this);
    QMetaObject::invokeMethod(
        this,
        [self] {
            if (self) {
                self->refresh_ = ReservationsDashboardController(self->scope_).registerDashboardRefresh();
            }
        },
        Qt::QueuedConnection);
    placeBody();
}

ReservationsDashboardView::~ReservationsDashboardView() = default;

// Creates the controls that other methods keep up to date: `placeBody` handles the segments,
// `showVisibility` the eye button and `showFilter` the day button, which is why the latter starts
// with no text.
void ReservationsDashboardView::buildHeader(QVBoxLayout* column) {
    const AppColors& c = colors(this);
    auto* header = new QWidget(this);
    header->setObjectName(QStringLiteral("reservations-header"));
    header->setFixedHeight(62);
    header->setAttribute(Qt::WA_StyledBackground);
    auto* row = new QHBoxLayout(header);
    row->setContentsMargins(pageTitleInset(this), 0, space::s16, 0);
    row->setSpacing(space::s8);
    auto* title = new ElidedLabel(QStringLiteral("Réservations"), 1, header);
    title->setTextStyle(textStyles(this).titleLarge.weight(600));
    row->addWidget(title, 1, Qt::AlignVCenter);

    segments_ = new SegmentedControl({{QStringLiteral("Liste")}, {QStringLiteral("Planning")}},
                                     view_ == DashboardView::planning ? 1 : 0, true, header);
    segments_->setObjectName(QStringLiteral("reservations-view"));
    // Index 0 is the list and 1 the planning, in the order of the labels above; `placeBody` uses
    // the same mapping to set the selection.
    segments_->onChosen(
        [this](int index) { setDashboardView(index == 1 ? DashboardView::planning : DashboardView::liste); });
    row->addWidget(segments_);

    kpiToggle_ = dashboardHeaderButton(KitIcon::eye, QStringLiteral("Masquer les statistiques"), header);
    kpiToggle_->setObjectName(QStringLiteral("reservations-toggle-kpis"));
    // Only changes the provider. The icon, the tooltip and the row of figures follow when its
    // listener calls `showVisibility`.
    connect(kpiToggle_, &QPushButton::clicked, this,
            [this] { launch(this, scope_.notifier(reservationKpisVisibleProvider).toggle()); });
    row->addWidget(kpiToggle_);

    dayButton_ = new KitButton(QString(), header);
    dayButton_->setObjectName(QStringLiteral("reservations-day"));
    TavikButtonStyles::standard().applyTo(dayButton_, ButtonKind::outlined);
    dayButton_->setIcon(kitIconForButton(KitIcon::calendar, 18, c.primary, c.textTertiary));
    connect(dayButton_, &QPushButton::clicked, this, [this] { pickDay(); });
    row->addWidget(dayButton_);

    auto* settings =
        dashboardHeaderButton(KitIcon::gear, QStringLiteral("Configurer les réservations"), header);
    connect(settings, &QPushButton::clicked, this, [this] {
        const std::shared_ptr<AppRouter> router = scope_.read(appRouterProvider);
        launch(router.get(), router->router().push(RouteNames::staffReservationConfig));
    });
    row->addWidget(settings);

    auto* create = dashboardHeaderButton(KitIcon::plus, QStringLiteral("Nouvelle réservation"), header);
    create->setObjectName(QStringLiteral("reservations-create"));
    connect(create, &QPushButton::clicked, this, [this] { openCreation(std::nullopt, std::nullopt); });
    // Guards the header's way into creation with `reservationManage`, the same permission that the
    // timeline's empty slots check on a tap.
    row->addWidget(new PermissionGuard(scope_, PermissionCode::reservationManage, create, nullptr, header));
    column->addWidget(header);

    column->addWidget(new KitDivider(this, &AppColors::border));
    // The closing hint lines up with the body's content below it.
    auto* hint = new QWidget(this);
    auto* hintRow = new QHBoxLayout(hint);
    hintRow->setContentsMargins(space::s16, space::s8, space::s16, 0);
    hintRow->addWidget(new CongesRenvoiLink(
        scope_,
        [this] {
            launch(this, scope_.read(appRouterProvider)->router().go(RouteNames::staffParametresConges));
        },
        hint));
    column->addWidget(hint);
}

// Builds the figures and the filters as a single widget without placing it. Sharing one instance
// between the two bodies keeps the search text and the chosen chip when the view changes, with no
// copying from one to the other.
QWidget* ReservationsDashboardView::buildTopArea() {
    const AppColors& c = colors(this);
    auto* area = new QWidget(this);
    auto* column = new QVBoxLayout(area);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(space::s16);

    kpiRow_ = new QWidget(area);
    kpiRow_->setObjectName(QStringLiteral("reservations-kpis"));
    auto* kpiStack = new QVBoxLayout(kpiRow_);
    kpiStack->setContentsMargins(0, 0, 0, 0);
    // The real cards, and the same cards at "0" under the skeleton while the figures are absent.
    auto* kpiCards = new QWidget(kpiRow_);
    kpiCards->setObjectName(QStringLiteral("reservations-kpi-cards"));
    auto* kpiFlow = new FlowLayout(kpiCards, 12, 12);
    kpiFlow->setContentsMargins(0, 0, 0, 0);
    auto* kpiSamples = new QWidget();
    auto* sampleFlow = new FlowLayout(kpiSamples, 12, 12);
    sampleFlow->setContentsMargins(0, 0, 0, 0);
    struct KpiSpec {
        QString label;
        KitIcon icon;
        std::optional<QColor> accent;
    };
    // The order is a contract with `showKpis`, which fills the cards by index from its own array.
    // A card added here needs its value at the same position there; with fewer values than cards,
    // that loop would read past the end of the array.
    const QList<KpiSpec> specs{{QStringLiteral("TOTAL"), KitIcon::calendar, std::nullopt},
                               {QStringLiteral("À TRAITER"), KitIcon::history, c.warning},
                               {QStringLiteral("CONFIRMÉES"), KitIcon::checkCircle, c.success},
                               {QStringLiteral("ARRIVÉES"), KitIcon::waveHand, c.info},
                               {QStringLiteral("EN RETARD"), KitIcon::clock, c.error},
                               {QStringLiteral("À DÉBITER"), KitIcon::creditCard, c.error}};
    // Makes two cards per figure: one kept in `kpiCards_` for real values, and a twin at "0" that
    // gives the skeleton the same labels and layout. The twin is not stored, since nothing updates
    // it.
    for (const KpiSpec& spec : specs) {
        auto* card = new KitKpiCard(spec.label, QStringLiteral("0"), spec.icon, spec.accent, kpiCards);
        kpiCards_.append(card);
        kpiFlow->addWidget(card);
        sampleFlow->addWidget(
            new KitKpiCard(spec.label, QStringLiteral("0"), spec.icon, spec.accent, kpiSamples));
    }
    kpiSkeleton_ = new SkeletonView(kpiSamples, kpiRow_);
    kpiSkeleton_->setObjectName(QStringLiteral("reservations-kpis-skeleton"));
    kpiStack->addWidget(kpiCards);
    kpiStack->addWidget(kpiSkeleton_);
    column->addWidget(kpiRow_);

    auto* filters = new QWidget(area);
    auto* filterFlow = new FlowLayout(filters, 8, 8);
    filterFlow->setContentsMargins(0, 0, 0, 0);
    // Each chip's value is its place among the choices.
    QList<KitFilterChipSpec> statuses;
    for (qsizetype i = 0; i < dashboardStatusChoices().size(); ++i) {
        statuses.append({QString::number(i), dashboardStatusChoices()[i].label});
    }
    statusChips_ = new KitFilterChips(statuses, filters);
    statusChips_->setObjectName(QStringLiteral("reservations-statuses"));
    // Turns the chip's value back into a status: "3" gives the entry at index 3, `confirmed`, and
    // "0" gives "Tous", whose empty status clears the filter.
    statusChips_->onChosen([this](const QString& value) {
        scope_.notifier(reservationsFilterProvider).setStatus(dashboardStatusChoices()[value.toInt()].status);
    });
    filterFlow->addWidget(statusChips_);
    ListSearchOptions searchOptions;
    searchOptions.pause = kSearchDebounce;
    // Writes to the filter and does not touch the rows; they are redrawn by the listener on the
    // filtered reservations.
    const auto applySearch = [this](const QString& text) {
        scope_.notifier(reservationsFilterProvider).setSearch(text);
    };
    search_ = new ListSearchField(QStringLiteral("Rechercher un client, une référence…"), QString(),
                                  scope_.read(clockProvider), applySearch, nullptr, searchOptions, filters);
    search_->edit()->setObjectName(QStringLiteral("reservations-search"));
    search_->setFixedWidth(kSearchWidth);
    filterFlow->addWidget(search_);
    column->addWidget(filters);
    return area;
}

// Records the choice even if the width does not allow the planning; `showsPlanning` decides what
// is really displayed.
void ReservationsDashboardView::setDashboardView(DashboardView view) {
    view_ = view;
    placeBody();
}

// The planning needs both the choice and a desktop width. `view_` is left alone when the window
// narrows, so a user on the planning sees the list while it is narrow and gets the planning back
// once it is wide again.
bool ReservationsDashboardView::showsPlanning() const {
    return view_ == DashboardView::planning && isDesktop(this);
}

void ReservationsDashboardView::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // Acts only when the width crosses the desktop limit. `placeBody` rebuilds the list's rows,
    // which would be wasteful on each step of a window drag.
    if (isDesktop(this) != lastWasDesktop_) {
        placeBody();
        showFilter();  // the day button shows its text only on a desktop
    }
}

// Brings the layout in line with the width and the chosen view. It can be called repeatedly: it
// recomputes everything from `view_` and `isDesktop`, and records the width class that
// `resizeEvent` compares with.
void ReservationsDashboardView::placeBody() {
    lastWasDesktop_ = isDesktop(this);
    segments_->setVisible(lastWasDesktop_);
    // Below a desktop width the shell's menu button sits over the header's left side.
    if (auto* header = findChild<QWidget*>(QStringLiteral("reservations-header"))) {
        header->layout()->setContentsMargins(
            lastWasDesktop_ ? kPageTitleInsetDesktop : kPageTitleInsetBesideMenu, 0, space::s16, 0);
    }
    // Sets the control from `view_`, so the selection is right again when the segments reappear
    // after a narrow spell.
    segments_->setSelected(view_ == DashboardView::planning ? 1 : 0);
    const bool planning = showsPlanning();
    if (planning) {
        // Adding the widget to this layout also takes it out of the other body and changes its
        // parent. Index 0 keeps it above the timeline, as in the list branch it stays above the
        // rows.
        planningColumn_->insertWidget(0, topArea_);
        bodies_->setCurrentWidget(planningBody_);
    } else {
        listColumn_->insertWidget(0, topArea_);
        bodies_->setCurrentWidget(listScroll_);
    }
    // Qt hides a widget when its parent changes, so it has to be shown again after a move between
    // bodies.
    topArea_->show();
    // `showList` updates only the body in view, so the one just brought forward may still hold
    // what it showed before the switch, or nothing on the first call.
    showList();
}

// Redraws what depends on the filter state: the day button, the selected chip and the timeline's
// day. It also depends on the width, hence the extra call from `resizeEvent`.
void ReservationsDashboardView::showFilter() {
    const ReservationsFilterState filter = scope_.read(reservationsFilterProvider);
    const QDate today = scope_.read(clockProvider)->now().toLocalTime().date();
    const QString dayText = reservationsDayText(filter.selectedDay, today);
    if (isDesktop(this)) {
        dayButton_->setFullText(dayText);
        dayButton_->setToolTip(QString());
        // Both bounds are set to undo the fixed 40 by 40 of the narrow branch; otherwise the
        // button would remain a square after the window widens and cut off its text.
        dayButton_->setMinimumSize(0, 40);
        dayButton_->setMaximumSize(QWIDGETSIZE_MAX, 40);
    } else {
        dayButton_->setFullText(QString());
        dayButton_->setToolTip(QStringLiteral("Choisir le jour"));
        dayButton_->setFixedSize(40, 40);
    }
    // Set for both widths: on a narrow window the button has no text, and this still tells
    // assistive tools which day is selected.
    dayButton_->setAccessibleName(dayText);
    // Polished again over the sizes just set, so that the sheet's minimum height has the last word.
    restyle(dayButton_);
    const auto& choices = dashboardStatusChoices();
    for (qsizetype i = 0; i < choices.size(); ++i) {
        // Two empty statuses compare equal, so a filter without a status selects "Tous". A status
        // that is missing from the choices would leave the chips as they were.
        if (choices[i].status == filter.statusFilter) {
            statusChips_->setCurrent(QString::number(i));
        }
    }
    // Done even while the list is in view, so the timeline is already on the right day when the
    // planning is opened.
    timeline_->setDay(filter.selectedDay);
}

// While the figures are absent the cards are filled from a default `ReservationKpis` but hidden,
// and the skeleton takes their place.
void ReservationsDashboardView::showKpis() {
    const std::optional<ReservationKpis> kpis = scope_.read(reservationKpisProvider);
    const ReservationKpis shown = kpis.value_or(ReservationKpis{});
    // Same order as the card specs in `buildTopArea`: total, to handle, confirmed, arrived, late,
    // to charge.
    const int values[] = {shown.total,    shown.aTraiter, shown.confirmees,
                          shown.arrivees, shown.enRetard, shown.aDebiter};
    for (int i = 0; i < kpiCards_.size(); ++i) {
        kpiCards_[i]->setValue(QString::number(values[i]));
    }
    // The parent of the first card is the container of the real cards. Hiding that, and not
    // `kpiRow_`, leaves the user's choice to show or hide the whole row to `showVisibility`. The
    // card list must not be empty here.
    kpiCards_.first()->parentWidget()->setVisible(kpis.has_value());
    kpiSkeleton_->setVisible(!kpis.has_value());
}

void ReservationsDashboardView::showVisibility() {
    const bool visible = scope_.read(reservationKpisVisibleProvider);
    kpiRow_->setVisible(visible);
    const AppColors& c = colors(this);
    kpiToggle_->setIcon(
        kitIconForButton(visible ? KitIcon::eye : KitIcon::eyeOff, 20, c.textPrimary, c.textTertiary));
    // The tooltip names what a click will do, while the icon shows the present state: with the
    // figures visible, an open eye and "Masquer les statistiques".
    kpiToggle_->setToolTip(visible ? QStringLiteral("Masquer les statistiques")
                                   : QStringLiteral("Afficher les statistiques"));
    kpiToggle_->setAccessibleName(kpiToggle_->toolTip());
}

// Refreshes the body in view from the filtered reservations. The planning keeps its timeline and
// switches between states; the list throws away its content and builds it anew.
void ReservationsDashboardView::showList() {
    const AsyncValue<QList<Reservation>> value = scope_.read(filteredReservationsProvider);
    if (showsPlanning()) {
        // The value is tested first, so reservations that are at hand stay on the timeline during
        // a reload or beside an error. The error panel needs an error, no value and no load under
        // way; any other case shows the spinner.
        if (value.hasValue()) {
            timeline_->setReservations(*value.valueOrNull());
            planningContent_->showContent();
        } else if (value.hasError() && !value.isLoading()) {
            // The panel of an earlier failure is taken out first, or panels would pile up in the
            // stack. Deletion is deferred because its own retry button may be what led here, and a
            // widget must outlive its click handler.
            if (planningError_) {
                planningContent_->removeWidget(planningError_);
                planningError_->deleteLater();
            }
            // Retry invalidates the day's reservations and draws nothing itself; the listener
            // calls `showList` again when the state changes.
            planningError_ = dashboardErrorState(
                dashboardErrorMessage(value),
                [this] { invalidateEveryMember(scope_, reservationsDayProvider); }, planningContent_);
            planningContent_->setError(planningError_);
            planningContent_->showError();
        } else {
            planningContent_->showLoading();
        }
        return;
    }
    // The new content is built before the old one is removed. As above, the old one is deleted
    // later, since a click inside it may still be running.
    QWidget* next = listContent(value);
    if (listContent_) {
        listColumn_->removeWidget(listContent_);
        listContent_->deleteLater();
    }
    listContent_ = next;
    // `listContent` returns a widget without a parent; adding it to the layout hands its ownership
    // to the scrolled body and places it under the top area.
    listColumn_->addWidget(listContent_);
}

// Builds the part below the filters for one state: a failure, a first load, an empty day or the
// rows. The first three return early.
QWidget* ReservationsDashboardView::listContent(const AsyncValue<QList<Reservation>>& value) {
    auto* content = new QWidget();
    content->setObjectName(QStringLiteral("reservations-list"));
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(space::s12);
    // Read once for the whole build, so the tiles share a single instant and two rows with the
    // same time cannot be judged differently.
    const QDateTime now = scope_.read(clockProvider)->now();
    const std::optional<int> delay = scope_.read(reservationNoShowDelayProvider);
    // Here the error is tested before the value, so a finished failure replaces the rows. While a
    // retry is loading, the test fails and the code goes on to the rows if a value is held, or to
    // the skeleton if not.
    if (value.hasError() && !value.isLoading()) {
        column->addWidget(dashboardErrorState(
            dashboardErrorMessage(value), [this] { invalidateEveryMember(scope_, reservationsDayProvider); },
            content));
        return content;
    }
    if (!value.hasValue()) {
        auto* samples = new QWidget();
        auto* sampleColumn = new QVBoxLayout(samples);
        sampleColumn->setContentsMargins(0, 0, 0, 0);
        sampleColumn->setSpacing(space::s12);
        for (int i = 0; i < 6; ++i) {
            sampleColumn->addWidget(
                new ReservationRowTile(dashboardSampleReservation(now), {}, delay, now, samples));
        }
        column->addWidget(new SkeletonView(samples, content));
        return content;
    }
    const QList<Reservation>& rows = *value.valueOrNull();
    if (rows.isEmpty()) {
        const ReservationsFilterState filter = scope_.read(reservationsFilterProvider);
        // Picks the wording: a search made of spaces alone does not count as a filter, so with no
        // status chosen the message speaks of an empty day, not of filters that match nothing.
        const bool filtered = !filter.search.trimmed().isEmpty() || filter.statusFilter.has_value();
        column->addWidget(
            new EmptyStateWidget(KitIcon::calendar, QStringLiteral("Aucune réservation"),
                                 filtered ? QStringLiteral("Aucune réservation ne correspond à vos filtres.")
                                          : QStringLiteral("Aucune réservation ce jour."),
                                 content));
        return content;
    }
    // Counts over the rows about to be drawn, so the banner agrees with the list under it:
    // bookings left out by a filter are not counted, and at zero there is no banner.
    if (const int pending = pendingHoldLinkCount(rows); pending > 0) {
        column->addWidget(pendingHoldLinksBanner(pending, content));
    }
    for (const Reservation& reservation : rows) {
        // The callback captures its own copy of the booking, because the tile lives on after this
        // loop and the list it reads. The detail sheet therefore opens with the booking as it was
        // when the row was drawn.
        column->addWidget(new ReservationRowTile(
            reservation, [this, reservation] { openDetail(reservation); }, delay, now, content));
    }
    // Takes up the spare height, so a few rows stay together at the top instead of spreading over
    // the page.
    column->addStretch();
    return content;
}

QLineEdit* ReservationsDashboardView::searchField() const {
    return search_->edit();
}

// Offers the days from 1 January of last year to 1 January two years ahead, counted from the local
// date, and opens on the day already selected.
void ReservationsDashboardView::pickDay() {
    launch(this, [this]() -> QCoro::Task<> {
        QPointer<ReservationsDashboardView> self(this);
        const QDate today = scope_.read(clockProvider)->now().toLocalTime().date();
        const QDate first(today.year() - 1, 1, 1);
        const QDate last(today.year() + 2, 1, 1);
        auto asked = showDayPicker(this, scope_.read(reservationsFilterProvider).selectedDay, first, last);
        const std::optional<QDate> picked = co_await asked;
        // The view may have been destroyed while the picker was open, so the pointer is tested
        // before `scope_` is used. An empty result, a picker closed without a choice, leaves the
        // filter unchanged.
        if (self && picked) {
            scope_.notifier(reservationsFilterProvider).setDay(*picked);
        }
    });
}

void ReservationsDashboardView::openDetail(const Reservation& reservation) {
    launch(this, showReservationDetailSheet(this, scope_, reservation));
}

// The header's button passes neither slot nor table; a tap on an empty slot of the timeline passes
// both. The slot is expected in UTC, as the parameter's name says.
void ReservationsDashboardView::openCreation(std::optional<QDateTime> slotUtc,
                                             std::optional<QString> tableId) {
    launch(this, showCreateReservationSheet(this, scope_, slotUtc, tableId));
}

// Must be called with an event present in the provider. Every event triggers a reload, whatever
// its type; the two types tested below also raise a toast, as they call for the staff's attention.
void ReservationsDashboardView::onPushedEvent() {
    const WsReservationLive live = scope_.read(wsReservationLiveProvider);
    launch(this, ReservationsDashboardController(scope_).refreshReservations());
    // Refers into the local copy `live`, so it stays valid even if the provider receives another
    // event meanwhile.
    const WsReservationEvent& event = *live.event;
    if (event.event == QStringLiteral("reservation_hold_placement_conflict")) {
        // Keeps "no numbers sent" apart from "an empty list sent": the first stays an empty
        // optional, and the message function receives that difference. The numbers are narrowed
        // from 64 bits to int on the way.
        std::optional<QList<int>> numbers;
        if (event.conflictingTableNumeros) {
            numbers.emplace();
            for (qint64 n : *event.conflictingTableNumeros) {
                numbers->append(int(n));
            }
        }
        Toast::warning(this, QStringLiteral("Réservation à replacer"), holdPlacementConflictMessage(numbers));
    } else if (event.event == QStringLiteral("reservation_hold_late_cancel_disarmed")) {
        // The sentence names the reason when the event carries one and is shorter otherwise; both
        // forms tell staff that a manual charge is still possible.
        const QString description =
            event.reason ? QStringLiteral("Une annulation tardive ne sera pas prélevée automatiquement : ") +
                               holdDisarmReasonLabel(event.reason, std::nullopt).value_or(QString()) +
                               QStringLiteral(". Le débit manuel reste possible.")
                         : QStringLiteral(
                               "Une annulation tardive ne sera pas prélevée automatiquement. Le débit manuel "
                               "reste possible.");
        Toast::info(this, QStringLiteral("Prélèvement automatique annulé"), description);
    }
}

}  // namespace tavik::reservations
