/*
 * Lists the places of the floor map as tiles with a switch, plus two buttons that set all of them.
 * Data flows one way: the listener hands each state to showState, which keeps the places and
 * rebuilds the tiles. Switches and buttons do not edit that list; they call the controller, and
 * the tiles are rebuilt when the listener delivers a new list.
 */
#include "features/staff/reservations/config/pages/reservation_reservable_tables_page.h"

#include "core/api/app_exception.h"
#include "core/api/error_texts.h"
#include "core/observability/error_reporter.h"
#include "core/observability/log_names.h"
#include "features/staff/reservations/config/state/reservable_tables_controller.h"
#include "features/staff/reservations/config/utils/reservation_config_errors.h"
#include "features/staff/reservations/config/widgets/reservation_reservable_table_tile.h"
#include "features/staff/reservations/config/widgets/reservation_rules_blocks.h"
#include "platform/async/launch.h"
#include "shared/actions/run_action.h"
#include "shared/components/spinner.h"
#include "shared/components/toast/toast.h"
#include "shared/widgets/empty_state_widget.h"
#include "shared/widgets/kit_page_states.h"
#include "theme/app_metrics.h"
#include "theme/context_extensions.h"

#include <QHBoxLayout>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

namespace tavik::reservations {

using namespace Qt::StringLiterals;

namespace {

// No describer is given here, unlike for a refused switch, so a failed load has no wording of this
// page's own beyond the general sentence.
QString reservableLoadFailure(const std::exception_ptr& error) {
    return failureMessage(error, {.fault = u"Une erreur est survenue."_s});
}

// A refused switch: its toast, or the log of what should not have happened.
FailureText reservableFailure(const QString& action) {
    // The action completes the log line: "_onBulk" gives a line ending in
    // "ReservationReservableTablesPage._onBulk", which tells the two callers apart.
    return {.describe = [](const AppException& e) { return reservableTablesErrorMessage(e); },
            .faultLine = u"Unhandled exception in ReservationReservableTablesPage."_s + action};
}

}  // namespace

ReservationReservableTablesPage::ReservationReservableTablesPage(Scope scope, QWidget* parent)
    : QWidget(parent), scope_(scope) {
    setObjectName(u"reservableTablesPage"_s);
    fillRulesPageBackground(this);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(rulesPageHeader(scope_, u"Tables réservables"_s, true, this));

    stack_ = new KitPageStates(this);
    loading_ = new QWidget(stack_);
    loading_->setObjectName(u"reservableTablesLoading"_s);
    auto* loadingColumn = new QVBoxLayout(loading_);
    loadingColumn->addWidget(new Spinner(40, 4.0, loading_), 0, Qt::AlignCenter);
    stack_->setLoading(loading_);
    empty_ = new EmptyStateWidget(
        KitIcon::table, u"Aucune table configurée"_s,
        u"Configurez vos tables sur le plan de salle pour pouvoir les rendre réservables."_s, stack_);
    stack_->setEmpty(empty_);
    const RulesListArea area = rulesListArea(stack_, {16, 16, 16, 24});
    // Two parts of the area are used: the column is the parent of the buttons and tiles, while the
    // scroll area around it is what the stack shows.
    data_ = area.column;
    auto* dataColumn = area.layout;
    dataColumn->setSpacing(space::s12);
    auto* bulk = new QWidget(data_);
    auto* bulkRow = new QHBoxLayout(bulk);
    bulkRow->setContentsMargins(0, 0, 0, 0);
    bulkRow->setSpacing(space::s12);
    QPushButton* allOn =
        rulesButton(u"Tout activer"_s, KitIcon::check, ButtonKind::outlined, bulk, u"reservableAllOn"_s);
    QPushButton* allOff =
        rulesButton(u"Tout désactiver"_s, KitIcon::cancel, ButtonKind::outlined, bulk, u"reservableAllOff"_s);
    connect(allOn, &QPushButton::clicked, this, [this] { onBulk(true); });
    connect(allOff, &QPushButton::clicked, this, [this] { onBulk(false); });
    bulkRow->addWidget(allOn, 1);
    bulkRow->addWidget(allOff, 1);
    dataColumn->addWidget(bulk);
    // The tiles have a layout of their own, so fill can empty it without touching the bulk buttons
    // above or the stretch below.
    tiles_ = new QVBoxLayout;
    tiles_->setSpacing(space::s8);
    dataColumn->addLayout(tiles_);
    dataColumn->addStretch();
    stack_->setContent(area.scroll);
    column->addWidget(stack_, 1);

    // Registered last because it fires at once: showState needs stack_, data_ and tiles_ to exist.
    scope_.listen(
        reservationReservableTablesControllerProvider, this,
        [this](const AsyncValue<QList<exploitation::EmplacementMapWorld>>& value) { showState(value); },
        FireImmediately);
}

// Chooses one of the stack's views. The two loading tests differ: the first switches to the
// spinner, the second catches a reload that should not show one and leaves the current view alone
// until its result arrives.
void ReservationReservableTablesPage::showState(
    const AsyncValue<QList<exploitation::EmplacementMapWorld>>& value) {
    if (value.showsLoading()) {
        stack_->showLoading();
        return;
    }
    if (value.isLoading()) {
        return;
    }
    if (value.hasError()) {
        showRulesError(
            stack_, error_, reservableLoadFailure(value.error()),
            [scope = scope_] { scope.invalidate(reservationReservableTablesControllerProvider); },
            u"reservableTablesError"_s);
        return;
    }
    // Kept as a member because onBulk later takes its ids from this list.
    places_ = value.value();
    if (places_.isEmpty()) {
        stack_->showEmpty();
        return;
    }
    fill(places_);
    stack_->showContent();
}

// Rebuilds from nothing. Without the clearing, a second state with the same 3 places would leave 6
// tiles.
void ReservationReservableTablesPage::fill(const QList<exploitation::EmplacementMapWorld>& places) {
    clearRulesLayout(tiles_);
    for (const exploitation::EmplacementMapWorld& place : places) {
        // The id is copied into the callback, since place refers to an element of a list that the
        // next state replaces.
        tiles_->addWidget(new ReservationReservableTableTile(
            place, [this, id = place.id](bool on) { onToggle(id, on); }, data_));
    }
}

void ReservationReservableTablesPage::onToggle(const QString& id, bool reservable) {
    // id is captured by value: the reference points into the tile's callback, which goes away if a
    // new state rebuilds the tiles while the request runs.
    launch(this, [this, id, reservable]() -> QCoro::Task<> {
        QPointer<ReservationReservableTablesPage> alive(this);
        auto sending = attemptAction(
            this,
            scope_.notifier(reservationReservableTablesControllerProvider).toggleReservable(id, reservable),
            reservableFailure(u"_onToggle"_s));
        // The result is not read. The wait keeps the task going until attemptAction has finished.
        co_await sending;
    });
}

// Sends every listed place in one call, including those already in the wanted position: with 12
// places of which 5 are on, turning all on passes 12 ids. The ids are gathered before the task
// starts, so a state arriving meanwhile does not change the request.
void ReservationReservableTablesPage::onBulk(bool reservable) {
    QStringList ids;
    for (const exploitation::EmplacementMapWorld& place : std::as_const(places_)) {
        ids << place.id;
    }
    launch(this, [this, ids, reservable]() -> QCoro::Task<> {
        QPointer<ReservationReservableTablesPage> alive(this);
        auto sending = attemptAction(
            this,
            scope_.notifier(reservationReservableTablesControllerProvider).bulkSetReservable(ids, reservable),
            reservableFailure(u"_onBulk"_s));
        co_await sending;
    });
}

}  // namespace tavik::reservations
