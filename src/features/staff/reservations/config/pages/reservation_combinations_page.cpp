#include "features/staff/reservations/config/pages/reservation_combinations_page.h"

#include "core/permissions/current_permissions.h"
#include "features/staff/reservations/config/sheets/reservation_combination_create_sheet.h"
#include "features/staff/reservations/config/sheets/reservation_combination_suggestions_sheet.h"
#include "features/staff/reservations/config/state/reservation_combinations_controller.h"
#include "features/staff/reservations/config/widgets/reservation_combination_tile.h"
#include "features/staff/reservations/config/widgets/reservation_rules_blocks.h"
#include "features/staff/reservations/state/reservation_error_message.h"
#include "platform/async/launch.h"
#include "shared/actions/run_action.h"
#include "shared/components/confirm_dialog.h"
#include "shared/components/tavik_modal.h"
#include "shared/components/toast/toast.h"
#include "shared/widgets/empty_state_widget.h"
#include "shared/widgets/kit_page_states.h"
#include "shared/widgets/skeleton_view.h"
#include "theme/app_metrics.h"
#include "theme/context_extensions.h"

#include <QHBoxLayout>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

namespace tavik::reservations {

using namespace Qt::StringLiterals;
using reservations::TableCombination;

namespace {

TableCombination sampleCombination(int index) {
    return TableCombination{
        .id = u"sample-%1"_s.arg(index),
        .name = u"Tables 4 + 7"_s,
        .capMin = 5,
        .capMax = 6,
        .isActive = true,
        .tables = {{.id = u"t4"_s, .numero = 4, .nbPlaces = 4}, {.id = u"t7"_s, .numero = 7, .nbPlaces = 2}}};
}

}  // namespace

ReservationCombinationsPage::ReservationCombinationsPage(Scope scope, QWidget* parent)
    : QWidget(parent), scope_(scope) {
    setObjectName(u"combinationsPage"_s);
    fillRulesPageBackground(this);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(rulesPageHeader(scope_, u"Combinaisons de tables"_s, true, this));

    stack_ = new KitPageStates(this);
    auto* samples = new QWidget;
    auto* sampleColumn = new QVBoxLayout(samples);
    sampleColumn->setContentsMargins(space::s16, space::s16, space::s16, space::s16);
    sampleColumn->setSpacing(space::s8);
    for (int i = 0; i < 5; ++i) {
        sampleColumn->addWidget(new ReservationCombinationTile(
            sampleCombination(i), false, [](bool) {}, [] {}, samples));
    }
    sampleColumn->addStretch();
    loading_ = new SkeletonView(samples, stack_);
    stack_->setLoading(loading_);

    const RulesListArea area = rulesListArea(stack_, {16, 16, 16, 24});
    data_ = area.column;
    auto* dataColumn = area.layout;
    dataColumn->setSpacing(space::s12);
    auto* buttons = new QWidget(data_);
    auto* buttonRow = new QHBoxLayout(buttons);
    buttonRow->setContentsMargins(0, 0, 0, 0);
    buttonRow->setSpacing(space::s12);
    suggestions_ = rulesButton(u"Suggestions"_s, KitIcon::bolt, ButtonKind::outlined, buttons,
                               u"combinationsSuggestions"_s);
    create_ = rulesButton(u"Nouvelle combinaison"_s, KitIcon::plus, ButtonKind::filled, buttons,
                          u"combinationsCreate"_s);
    connect(suggestions_, &QPushButton::clicked, this, [this] { openSuggestions(); });
    connect(create_, &QPushButton::clicked, this, [this] { openCreate(); });
    buttonRow->addWidget(suggestions_, 1);
    buttonRow->addWidget(create_, 1);
    dataColumn->addWidget(buttons);
    tiles_ = new QVBoxLayout;
    tiles_->setSpacing(space::s8);
    dataColumn->addLayout(tiles_);
    dataColumn->addStretch();
    stack_->setContent(area.scroll);
    column->addWidget(stack_, 1);

    scope_.listen(currentPermissionsProvider, this, [this](const auto&) { fill(shown_); });
    scope_.listen(
        reservationCombinationsControllerProvider, this,
        [this](const AsyncValue<QList<TableCombination>>& value) { showState(value); }, FireImmediately);
}

bool ReservationCombinationsPage::canManage() const {
    return readPermissionOptimistic(scope_, PermissionCode::reservationManage);
}

void ReservationCombinationsPage::showState(const AsyncValue<QList<TableCombination>>& value) {
    if (value.isLoading() && !value.hasValue()) {
        stack_->showLoading();
        return;
    }
    if (value.isLoading()) {
        return;
    }
    if (value.hasError()) {
        showRulesError(
            stack_, error_, reservations::reservationErrorMessage(value.error()),
            [scope = scope_] { scope.invalidate(reservationCombinationsControllerProvider); },
            u"combinationsError"_s);
        return;
    }
    shown_ = value.value();
    fill(shown_);
    stack_->showContent();
}

void ReservationCombinationsPage::fill(const QList<TableCombination>& combinations) {
    const bool manage = canManage();
    suggestions_->setEnabled(manage);
    create_->setEnabled(manage);
    clearRulesLayout(tiles_);
    if (combinations.isEmpty()) {
        auto* empty = new QWidget(data_);
        auto* emptyColumn = new QVBoxLayout(empty);
        emptyColumn->setContentsMargins(0, 0, 0, 0);
        emptyColumn->addWidget(new EmptyStateWidget(KitIcon::table, u"Aucune combinaison"_s,
                                                    u"Combinez 2 à 3 tables voisines (ex. une table de 4 + "
                                                    u"une table de 2) pour accueillir de plus grands "
                                                    u"groupes."_s,
                                                    empty));
        if (manage) {
            QPushButton* see = rulesButton(u"Voir les suggestions"_s, KitIcon::bolt, ButtonKind::outlined,
                                           empty, u"combinationsSeeSuggestions"_s);
            connect(see, &QPushButton::clicked, this, [this] { openSuggestions(); });
            emptyColumn->addWidget(see, 0, Qt::AlignHCenter);
        }
        tiles_->addWidget(empty);
        return;
    }
    for (const TableCombination& combination : combinations) {
        tiles_->addWidget(new ReservationCombinationTile(
            combination, manage, [this, id = combination.id](bool on) { onToggle(id, on); },
            [this, combination] { onDelete(combination); }, data_));
    }
}

void ReservationCombinationsPage::openSuggestions() {
    launch(this, [this]() -> QCoro::Task<> {
        auto showing = showTavikModal(this, std::make_unique<ReservationCombinationSuggestionsSheet>(scope_),
                                      {.isScrollControlled = true});
        co_await showing;
    });
}

void ReservationCombinationsPage::openCreate() {
    launch(this, [this]() -> QCoro::Task<> {
        auto showing = showTavikModal(this, std::make_unique<ReservationCombinationCreateSheet>(scope_),
                                      {.isScrollControlled = true});
        co_await showing;
    });
}

void ReservationCombinationsPage::onToggle(const QString& id, bool active) {
    runAction(
        this,
        [this, id, active]() -> QCoro::Task<> {
            auto sending =
                scope_.notifier(reservationCombinationsControllerProvider).toggleActive(id, active);
            co_await sending;
        },
        reservations::reservationFailureText(u"Erreur"_s, u"ReservationCombinationsPage._onToggle"_s));
}

void ReservationCombinationsPage::onDelete(const TableCombination& combination) {
    launch(this, [this, combination]() -> QCoro::Task<> {
        QPointer<ReservationCombinationsPage> alive(this);
        const Scope scope = scope_;
        auto asking = showConfirmDialog(
            this,
            {.title = u"Supprimer cette combinaison ?"_s,
             .message =
                 u"« "_s + combination.name +
                 u" » ne sera plus proposée par le moteur de disponibilité. Les réservations existantes "
                 u"ne sont pas modifiées."_s,
             .confirmLabel = u"Supprimer"_s,
             .isDestructive = true});
        const bool yes = co_await asking;
        if (!yes || !alive) {
            co_return;
        }
        auto deleting = attemptAction(
            this, scope.notifier(reservationCombinationsControllerProvider).deleteCombination(combination.id),
            reservations::reservationFailureText(u"Suppression impossible"_s,
                                                 u"ReservationCombinationsPage._onDelete"_s));
        const bool deleted = co_await deleting;
        if (deleted && alive) {
            Toast::success(this, u"Combinaison supprimée"_s);
        }
    });
}

}  // namespace tavik::reservations
