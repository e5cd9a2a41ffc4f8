/*
 * Shows one day's click-and-collect orders: a day button, five figures, status chips and the list.
 * The chips and the day picker write to clickAndCollectFilterProvider and draw nothing themselves;
 * listeners set up in the view's constructor redraw from the providers through showFilter,
 * showKpis and showList. A reload invalidates the orders of the shown day, at once from the retry
 * button or after a short delay that each live event restarts. The widgets must be built before
 * the listeners start, as three of these fire immediately and use them.
 */
#include "features/staff/click_and_collect/pages/click_and_collect_dashboard_page.h"

#include "core/permissions/current_permissions.h"
#include "core/utils/date_format.h"
#include "core/utils/money.h"
#include "core/ws/click_and_collect/ws_click_and_collect_handler.h"
#include "features/staff/click_and_collect/sheets/cc_order_detail_sheet.h"
#include "features/staff/click_and_collect/state/click_and_collect_board.h"
#include "features/staff/click_and_collect/state/click_and_collect_providers.h"
#include "features/staff/click_and_collect/utils/click_and_collect_texts.h"
#include "features/staff/click_and_collect/widgets/cc_kpi_card.h"
#include "features/staff/click_and_collect/widgets/cc_order_row_tile.h"
#include "features/staff/reservations/reservations_dashboard_page.h"
#include "platform/async/launch.h"
#include "platform/time/clock.h"
#include "platform/time/clock_provider.h"
#include "router/app_router.h"
#include "router/route_names.h"
#include "shared/components/kit_chip.h"
#include "shared/components/kit_label.h"
#include "shared/components/tavik_button_styles.h"
#include "shared/layouts/flow_layout.h"
#include "shared/widgets/day_picker_sheet.h"
#include "shared/widgets/empty_state_widget.h"
#include "shared/widgets/gated_page.h"
#include "shared/widgets/icon_button.h"
#include "shared/widgets/page_header_bar.h"
#include "shared/widgets/retry_error_state.h"
#include "shared/widgets/skeleton_view.h"
#include "shared/widgets/vertical_scroll_area.h"
#include "theme/app_breakpoints.h"
#include "theme/app_metrics.h"
#include "theme/context_extensions.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

#include <chrono>

namespace tavik::click_and_collect {

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

namespace {

// How long live events must pause before the day is reloaded, so that a burst of them costs one
// request.
constexpr auto kLiveRefetchDelay = 400ms;

// One filter chip: its text and the status it filters on, where nullopt stands for no filter.
struct CcStatusChoice {
    QString label;
    std::optional<QString> statut;
};

// buildChips creates the chips in this order and showFilter finds each chip's choice again by
// index, so both must use this one list. The status texts are those of statutCc; EN_ATTENTE has no
// chip of its own.
const QList<CcStatusChoice>& ccStatusChoices() {
    static const QList<CcStatusChoice> choices{{u"Toutes"_s, std::nullopt},
                                               {u"En préparation"_s, u"EN_PREPARATION"_s},
                                               {u"Prête"_s, u"PRETE"_s},
                                               {u"Récupérée"_s, u"RECUPEREE"_s}};
    return choices;
}

// Made-up order that gives the loading skeleton tiles of a realistic shape. The time is passed in
// so that it comes from the clock provider.
ClickAndCollectOrder ccSampleOrder(const QDateTime& now) {
    ClickAndCollectOrder sample;
    sample.id = u"sample"_s;
    sample.numeroCommandeCode = u"C-00000"_s;
    sample.dateHeure = now;
    sample.total = 24.5;
    sample.statutCommande = u"OUVERTE"_s;
    sample.statutCc = u"EN_PREPARATION"_s;
    sample.nbArticles = 3;
    sample.pickupCode = u"A1B2"_s;
    sample.clientNom = u"Client exemple"_s;
    return sample;
}

}  // namespace

QString ccFormatDayFr(const QDate& day, const QDate& today) {
    // The reservation book writes its days the same way.
    return reservations::reservationsDayText(day, today);
}

const QString ClickAndCollectDashboardPage::kDeniedMessage =
    u"Vous n'avez pas l'autorisation d'accéder au Click & Collect."_s;

// The page itself holds just the gate: GatedPage receives the view, the permission to ask for and
// the refusal text.
ClickAndCollectDashboardPage::ClickAndCollectDashboardPage(Scope scope, QWidget* parent) : QWidget(parent) {
    setObjectName(u"click-and-collect-dashboard-page"_s);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    view_ = new ClickAndCollectDashboardView(scope);
    column->addWidget(new GatedPage(scope, PermissionCode::clickCollectRead, view_, kDeniedMessage, this));
}

ClickAndCollectDashboardView::ClickAndCollectDashboardView(Scope scope, QWidget* parent)
    : QWidget(parent), scope_(scope) {
    setObjectName(u"click-and-collect-dashboard"_s);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    buildHeader(column);

    auto* scroll = verticalScrollArea(this);
    scroll->setObjectName(u"cc-scroll"_s);
    auto* body = new QWidget();
    auto* bodyColumn = new QVBoxLayout(body);
    bodyColumn->setContentsMargins(space::s16, space::s16, space::s16, space::s24);
    bodyColumn->setSpacing(space::s16);
    bodyColumn->addWidget(buildFigures());
    bodyColumn->addWidget(buildChips());
    auto* list = new QWidget(body);
    listColumn_ = new QVBoxLayout(list);
    listColumn_->setContentsMargins(0, 0, 0, 0);
    bodyColumn->addWidget(list);
    // Takes up the spare height, so that a short list stays at the top and the blocks above it are
    // not spread apart.
    bodyColumn->addStretch();
    scroll->setWidget(body);
    column->addWidget(scroll, 1);

    // Must exist before the live listener below, because onLiveEvent uses it unchecked. The day is
    // read when the timer fires, not when the event came: if the user changes day during the
    // delay, the newly shown day is the one reloaded.
    refetch_ = scope_.read(clockProvider)->createTimer(TimerMode::SingleShot, kLiveRefetchDelay, [this] {
        const QString key = formatDateKey(scope_.read(clickAndCollectFilterProvider).day);
        scope_.invalidate(clickAndCollectOrdersDayProvider(key));
    });

    // The click-and-collect events are counted from now on; each change of the count reloads.
    scope_.read(wsClickAndCollectHandlerProvider);
    // Registered without FireImmediately, unlike the three below, since the first load needs no
    // live event.
    scope_.listen(wsClickAndCollectLiveProvider, this, [this](qint64) { onLiveEvent(); });
    // Runs showFilter during construction, which gives the day button its first text and size and
    // marks the selected chip.
    scope_.listen(
        clickAndCollectFilterProvider, this, [this](const auto&) { showFilter(); }, FireImmediately);
    scope_.listen(
        clickAndCollectKpisProvider, this, [this](const auto&) { showKpis(); }, FireImmediately);
    scope_.listen(
        filteredClickAndCollectOrdersProvider, this, [this](const auto&) { showList(); }, FireImmediately);
}

ClickAndCollectDashboardView::~ClickAndCollectDashboardView() = default;

// True from a live event until the delayed reload fires.
bool ClickAndCollectDashboardView::refetchPending() const {
    return refetch_ && refetch_->isActive();
}

void ClickAndCollectDashboardView::buildHeader(QVBoxLayout* column) {
    const AppColors& c = colors(this);
    auto* header = new PageHeaderBar(u"Click & Collect"_s, this);
    dayButton_ = new QPushButton(header);
    dayButton_->setObjectName(u"cc-day"_s);
    dayButton_->setIcon(kitIconForButton(KitIcon::calendar, 18, c.textPrimary, c.textTertiary));
    connect(dayButton_, &QPushButton::clicked, this, [this] { pickDay(); });
    header->addAction(dayButton_);
    auto* settings = new IconButton(KitIcon::gear, u"Configurer le Click & Collect"_s, header, 40, 20);
    settings->setObjectName(u"cc-settings"_s);
    connect(settings, &QToolButton::clicked, this, [this] {
        // The local shared_ptr keeps the router alive while the push is started; the launch is
        // tied to the router and not to this view.
        const std::shared_ptr<AppRouter> router = scope_.read(appRouterProvider);
        launch(router.get(), router->router().push(RouteNames::staffClickAndCollectConfig));
    });
    header->addAction(settings);
    column->addWidget(header);
}

// Builds the row of figures twice, once plain and once inside a skeleton. Both stay in the layout,
// and showKpis shows one and hides the other, so no card is rebuilt when figures arrive.
QWidget* ClickAndCollectDashboardView::buildFigures() {
    auto* holder = new QWidget(this);
    holder->setObjectName(u"cc-kpis"_s);
    auto* column = new QVBoxLayout(holder);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(space::s8);
    const AppColors& c = colors(this);
    struct KpiSpec {
        QString label;
        KitIcon icon;
        std::optional<QColor> color;
    };
    // The order is shared with zeros below and with values in showKpis, which are matched by
    // index. A new figure needs an entry at the same place in all three.
    const QList<KpiSpec> specs{{u"TOTAL"_s, KitIcon::takeout, std::nullopt},
                               {u"EN PRÉPARATION"_s, KitIcon::soupKitchen, c.info},
                               {u"PRÊTES"_s, KitIcon::checkCircle, c.success},
                               {u"RÉCUPÉRÉES"_s, KitIcon::listCheck, std::nullopt},
                               {u"CA DU JOUR TTC"_s, KitIcon::euro, c.primary}};
    const QStringList zeros{u"0"_s, u"0"_s, u"0"_s, u"0"_s, formatPriceDoubleToFrench(0.0, true)};
    auto makeRow = [&](bool keep) {
        auto* row = new QWidget();
        auto* flow = new FlowLayout(row, 12, 12);
        flow->setContentsMargins(0, 0, 0, 0);
        for (int i = 0; i < specs.size(); ++i) {
            auto* card = new CcKpiCard(specs[i].label, zeros[i], specs[i].icon, specs[i].color, row);
            // Just the cards of the plain row are remembered, so showKpis never writes into the
            // skeleton's samples, which keep their zeros.
            if (keep) {
                kpiCards_.append(card);
            } else {
                card->setObjectName(u"cc-kpi-sample"_s);
            }
            flow->addWidget(card);
        }
        return row;
    };
    kpiPlain_ = makeRow(true);
    kpiSkeleton_ = new SkeletonView(makeRow(false), holder);
    column->addWidget(kpiPlain_);
    column->addWidget(kpiSkeleton_);
    // The day's turnover here is every order of the day, where the dashboard's takings count an
    // order once it is collected and paid: the two figures say what each counts.
    auto* note = kitLabel(
        u"CA du jour TTC : toutes les commandes du jour, récupérées ou non. Le chiffre "
        u"d'affaires du tableau de bord compte une commande une fois récupérée et "
        u"encaissée."_s,
        textStyles(this).bodySmall.withColor(c.textSecondary), holder);
    note->setObjectName(u"cc-ca-note"_s);
    column->addWidget(note);
    return holder;
}

QWidget* ClickAndCollectDashboardView::buildChips() {
    auto* chips = new QWidget(this);
    chips->setObjectName(u"cc-status-chips"_s);
    auto* flow = new FlowLayout(chips, 8, 8);
    flow->setContentsMargins(0, 0, 0, 0);
    for (const CcStatusChoice& choice : ccStatusChoices()) {
        auto* chip = new KitChip(choice.label, KitChip::Shape::pill, chips);
        // The name ends with the status, as in cc-chip-PRETE, or with ALL for the chip without a
        // filter.
        chip->setObjectName(u"cc-chip-"_s + choice.statut.value_or(u"ALL"_s));
        // The click changes the filter alone; the selected look follows when the filter listener
        // runs showFilter. The status is captured by value, so the handler does not depend on the
        // loop variable.
        connect(chip, &QPushButton::clicked, this, [this, statut = choice.statut] {
            scope_.notifier(clickAndCollectFilterProvider).setStatut(statut);
        });
        chips_.append(chip);
        flow->addWidget(chip);
    }
    return chips;
}

void ClickAndCollectDashboardView::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // Restyling is needed just when the width crosses the desktop limit. showFilter stores the new
    // side, so further resizes on that side do nothing here.
    if (isDesktop(this) != lastWasDesktop_) {
        showFilter();
    }
}

// Redraws the day button and the chips from the filter. It runs on each filter change and when the
// layout switches between desktop and narrow, so both branches must set every property the other
// one changes.
void ClickAndCollectDashboardView::showFilter() {
    lastWasDesktop_ = isDesktop(this);
    const ClickAndCollectFilterState filter = scope_.read(clickAndCollectFilterProvider);
    // The day is taken in local time: at UTC+1, an instant of 23:30 UTC already belongs to the
    // next day.
    const QDate today = scope_.read(clockProvider)->now().toLocalTime().date();
    const QString dayText = ccFormatDayFr(filter.day, today);
    const AppColors& c = colors(this);
    if (lastWasDesktop_) {
        dayButton_->setText(dayText);
        dayButton_->setToolTip(QString());
        // Undoes the setFixedSize of the narrow layout, which pins the minimum and the maximum
        // width alike. Without both calls the button would stay 40 wide and cut its text.
        dayButton_->setMinimumSize(0, 40);
        dayButton_->setMaximumSize(QWIDGETSIZE_MAX, 40);
    } else {
        dayButton_->setText(QString());
        dayButton_->setToolTip(u"Choisir le jour"_s);
        dayButton_->setFixedSize(40, 40);
    }
    // Set in both layouts, because the narrow button shows an icon alone and its tooltip does not
    // tell the day.
    dayButton_->setAccessibleName(dayText);
    TavikButtonStyle look = TavikButtonStyles::standard();
    look.padding = lastWasDesktop_ ? QMargins(12, 0, 12, 0) : QMargins(0, 0, 0, 0);
    look.foreground = c.textPrimary;
    look.applyTo(dayButton_, ButtonKind::outlined);
    const auto& choices = ccStatusChoices();
    for (int i = 0; i < chips_.size(); ++i) {
        // Both sides are optionals, and two empty ones compare equal, so having no filter selects
        // "Toutes". With the filter on PRETE, index 2 is selected and the other chips are cleared.
        static_cast<KitChip*>(chips_[i])->setSelected(choices[i].statut == filter.statut);
    }
}

// Without figures the skeleton is shown and the method stops there; the hidden cards keep their
// last values until new ones arrive.
void ClickAndCollectDashboardView::showKpis() {
    const std::optional<ClickAndCollectKpis> kpis = scope_.read(clickAndCollectKpisProvider);
    kpiPlain_->setVisible(kpis.has_value());
    kpiSkeleton_->setVisible(!kpis.has_value());
    if (!kpis) {
        return;
    }
    // Same order as specs in buildFigures: the value at index 4, the turnover, goes to the fifth
    // card.
    const QStringList values{QString::number(kpis->total), QString::number(kpis->enPreparation),
                             QString::number(kpis->pretes), QString::number(kpis->recuperees),
                             formatPriceDoubleToFrench(kpis->caJour, true)};
    for (int i = 0; i < kpiCards_.size(); ++i) {
        kpiCards_[i]->setValue(values[i]);
    }
}

// Builds a whole new content widget for the present state, then swaps it for the old one. The
// order of the tests matters: the error comes first, then the absence of a value, and the list is
// dereferenced after both.
void ClickAndCollectDashboardView::showList() {
    const AsyncValue<QList<ClickAndCollectOrder>> value = scope_.read(filteredClickAndCollectOrdersProvider);
    auto* content = new QWidget();
    content->setObjectName(u"cc-list"_s);
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(space::s12);
    // An error shows once loading has ended, even if an older list is still held. During a retry
    // this test fails, so the older list is shown, or the skeleton if there is none.
    if (value.hasError() && !value.isLoading()) {
        column->addWidget(new RetryErrorState(
            failureMessage(value.error(), clickAndCollectBoardFailureText()), [this] { retryDay(); },
            content));
    } else if (!value.hasValue()) {
        auto* samples = new QWidget();
        auto* sampleColumn = new QVBoxLayout(samples);
        sampleColumn->setContentsMargins(0, 0, 0, 0);
        sampleColumn->setSpacing(space::s12);
        const QDateTime now = scope_.read(clockProvider)->now();
        for (int i = 0; i < 6; ++i) {
            // The empty callback leaves the sample tiles without an action.
            sampleColumn->addWidget(new CcOrderRowTile(ccSampleOrder(now), {}, samples));
        }
        column->addWidget(new SkeletonView(samples, content));
    } else if (value.valueOrNull()->isEmpty()) {
        // The chosen status alone counts as a filter for this text; the day is always set and does
        // not.
        const bool filtered = scope_.read(clickAndCollectFilterProvider).statut.has_value();
        column->addWidget(new EmptyStateWidget(KitIcon::takeout, u"Aucune commande à emporter"_s,
                                               filtered ? u"Aucune commande ne correspond à ce filtre."_s
                                                        : u"Aucune commande à emporter aujourd'hui."_s,
                                               content));
    } else {
        for (const ClickAndCollectOrder& order : *value.valueOrNull()) {
            column->addWidget(new CcOrderRowTile(
                order, [this, order] { openDetail(order); }, content));
        }
        column->addSpacing(space::s12);
    }
    // Null on the first call, which comes from the constructor. Later, deleteLater puts off the
    // destruction until control is back in the event loop, so a retry button or tile whose click
    // led here is not destroyed inside its own handler.
    if (listContent_) {
        listColumn_->removeWidget(listContent_);
        listContent_->deleteLater();
    }
    listContent_ = content;
    listColumn_->addWidget(listContent_);
}

// Drops the orders of the shown day alone, without the delay used for live events. The redraw then
// comes through the listeners.
void ClickAndCollectDashboardView::retryDay() {
    const QString key = formatDateKey(scope_.read(clickAndCollectFilterProvider).day);
    scope_.invalidate(clickAndCollectOrdersDayProvider(key));
}

void ClickAndCollectDashboardView::pickDay() {
    launch(this, [this]() -> QCoro::Task<> {
        // The view can be destroyed while the picker is open. The QPointer then turns null, and
        // the test after the await drops the answer before the view is used.
        QPointer<ClickAndCollectDashboardView> self(this);
        const QDate today = scope_.read(clockProvider)->now().toLocalTime().date();
        // The bounds follow the current year: in 2025 they are 1 January 2024 and 1 January 2027.
        auto asked = showDayPicker(this, scope_.read(clickAndCollectFilterProvider).day,
                                   QDate(today.year() - 1, 1, 1), QDate(today.year() + 2, 1, 1));
        const std::optional<QDate> picked = co_await asked;
        // No date means that nothing was picked, and the filter stays as it is. Otherwise setDay
        // is enough, as the listeners do the redrawing.
        if (self && picked) {
            scope_.notifier(clickAndCollectFilterProvider).setDay(*picked);
        }
    });
}

void ClickAndCollectDashboardView::openDetail(const ClickAndCollectOrder& order) {
    launch(this, showCcOrderDetail(this, order));
}

// Restarts the delay on each event: events at 0, 300 and 600 ms lead to a single reload at 1000
// ms. Events that keep coming less than 400 ms apart keep putting the reload off.
void ClickAndCollectDashboardView::onLiveEvent() {
    refetch_->stop();
    refetch_->start();
}

}  // namespace tavik::click_and_collect
