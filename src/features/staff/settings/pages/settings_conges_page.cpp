/*
 * Lists an establishment's closures as cards and lets staff add, change or delete them. The page
 * listens to the closures provider and to the current establishment id; a change in either runs
 * showState(), which picks a stack state or passes the list to showClosures(). The three actions
 * are coroutines that await a sheet, a dialog or the removal, then test a QPointer because the
 * page may have been destroyed meanwhile. Adding and editing do not touch the list themselves and
 * leave the repaint to the provider listener, while deleting also forces a rebuild to mark the
 * card.
 */
#include "features/staff/settings/pages/settings_conges_page.h"

#include "core/state/current_context_providers.h"
#include "features/staff/settings/state/resto_closures_controller.h"
#include "features/staff/settings/utils/settings_error_message.h"
#include "features/staff/settings/widgets/closure_card.h"
#include "features/staff/settings/widgets/closure_edit_sheet.h"
#include "features/staff/settings/widgets/settings_page_states.h"
#include "platform/async/launch.h"
#include "shared/actions/run_action.h"
#include "shared/components/confirm_dialog.h"
#include "shared/components/kit_icon.h"
#include "shared/components/spinner.h"
#include "shared/components/tavik_button_styles.h"
#include "shared/components/toast/toast.h"
#include "shared/widgets/centered_scroll_column.h"
#include "shared/widgets/empty_state_widget.h"
#include "shared/widgets/kit_page_states.h"
#include "theme/app_metrics.h"
#include "theme/context_extensions.h"

#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

namespace tavik::settings {

using namespace Qt::StringLiterals;

SettingsCongesPage::SettingsCongesPage(Scope scope, QWidget* parent) : QWidget(parent), scope_(scope) {
    setObjectName(u"settingsCongesPage"_s);
    fillWithPageBackground(this);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    stack_ = new KitPageStates(this);
    outer->addWidget(stack_);
    noResto_ = new SettingsNoRestoState(stack_);
    stack_->addState(noResto_);
    loading_ = new QWidget(stack_);
    auto* loadingColumn = new QVBoxLayout(loading_);
    loadingColumn->addWidget(new Spinner(32, 3.0, loading_), 0, Qt::AlignCenter);
    stack_->setLoading(loading_);
    // The retry action invalidates the provider instead of calling showState(), which would read
    // the same failed value again.
    error_ = new SettingsErrorState([this] { scope_.invalidate(restoClosuresControllerProvider); }, stack_);
    stack_->setError(error_);
    scroll_ = new CenteredScrollColumn(880, stack_);
    scroll_->setObjectName(u"settingsCongesScroll"_s);
    scroll_->widget()->layout()->setContentsMargins(space::s24, space::s24, space::s24, space::s24);
    stack_->setContent(scroll_);
    QVBoxLayout* cards = scroll_->column();
    // New cards are parented to the widget that carries the layout, so Qt destroys them with the
    // scroll column.
    QWidget* column = cards->parentWidget();
    cards->setSpacing(space::s16);
    cards->addWidget(new CongesExplicationCard(column));
    auto* add = new QPushButton(u"Ajouter une fermeture"_s, column);
    add->setObjectName(u"conges-ajouter"_s);
    TavikButtonStyles::standard().applyTo(add, ButtonKind::filled);
    const AppColors& c = colors(this);
    add->setIcon(kitIconForButton(KitIcon::plus, 18, c.onPrimary, c.textTertiary));
    connect(add, &QPushButton::clicked, this, [this] { ajouter(); });
    cards->addWidget(add, 0, Qt::AlignLeft);
    list_ = new QWidget(column);
    list_->setObjectName(u"congesList"_s);
    auto* listColumn = new QVBoxLayout(list_);
    listColumn->setContentsMargins(0, 0, 0, 0);
    listColumn->setSpacing(space::s12);
    cards->addWidget(list_);
    cards->addStretch();

    // The list follows a change of establishment.
    listenRestoScopeChange(scope_, this, [this](const std::optional<QString>&) {
        scope_.invalidate(restoClosuresControllerProvider);
    });
    // The id has its own listener because showState() reads it first: losing the establishment
    // must bring up noResto_ even if the list value stays the same.
    scope_.listen(currentRestoIdProvider, this, [this](const auto&) { showState(); });
    // Registered last because FireImmediately calls showState() during construction, and that call
    // already needs stack_, its states and list_.
    scope_.listen(
        restoClosuresControllerProvider, this, [this](const auto&) { showState(); }, FireImmediately);
}

// Picks one state, and the order of the tests matters. With no establishment, the closures value
// is not even read. A reload that still holds a list falls through to the content, so the cards
// stay up while it runs. An error that has settled replaces the cards even if an older list is
// held.
void SettingsCongesPage::showState() {
    const std::optional<QString> restoId = scope_.read(currentRestoIdProvider);
    if (!restoId || restoId->isEmpty()) {
        stack_->showState(noResto_);
        return;
    }
    const AsyncValue<QList<RestoClosure>> value = scope_.read(restoClosuresControllerProvider);
    if (value.isLoading() && !value.hasValue() && !value.hasError()) {
        stack_->showLoading();
        return;
    }
    if (value.hasError() && !value.isLoading()) {
        stack_->showError();
        return;
    }
    // Reached with no list when a retry is loading over an earlier error: the first test refuses
    // it for the error, the second for the loading.
    if (!value.hasValue()) {
        stack_->showLoading();
        return;
    }
    showClosures(value.value());
    stack_->showContent();
}

// Rebuilds the cards unless the same list is already on screen. shownOnce_ is needed because
// shown_ starts empty: a first empty list would compare equal and the empty state would not be
// built. Resetting shownOnce_ forces a rebuild for an unchanged list.
void SettingsCongesPage::showClosures(const QList<RestoClosure>& closures) {
    if (shownOnce_ && closures == shown_) {
        return;
    }
    shownOnce_ = true;
    shown_ = closures;
    auto* column = static_cast<QVBoxLayout*>(list_->layout());
    while (QLayoutItem* item = column->takeAt(0)) {
        if (QWidget* widget = item->widget()) {
            // takeAt() hands over the layout item but the widget still belongs to list_. Deletion
            // waits for the event loop, so the old card is hidden at once to keep it from showing
            // beside the new ones.
            widget->hide();
            widget->deleteLater();
        }
        delete item;
    }
    if (closures.isEmpty()) {
        auto* empty = new EmptyStateWidget(KitIcon::clock, u"Aucune fermeture prévue"_s,
                                           u"Ajoutez une période pour vos congés ou un jour férié."_s, list_);
        empty->setObjectName(u"congesEtatVide"_s);
        column->addWidget(empty);
        return;
    }
    for (const RestoClosure& closure : closures) {
        // The callbacks copy the closure because they run long after this loop. An empty
        // deletingId_ equals no id, so without a deletion in progress no card is marked.
        column->addWidget(new ClosureCard(
            scope_, closure, [this, closure] { modifier(closure); }, [this, closure] { supprimer(closure); },
            deletingId_ == closure.id, list_));
    }
}

void SettingsCongesPage::ajouter() {
    launch(this, [this]() -> QCoro::Task<> {
        QPointer<SettingsCongesPage> self(this);
        auto showing = showClosureEditSheet(this, scope_);
        const std::optional<bool> saved = co_await showing;
        // A sheet that closes without a result gives an empty optional, which counts as not saved
        // and shows no toast.
        if (self && saved.value_or(false)) {
            Toast::success(this, u"Fermeture enregistrée"_s,
                           u"Vos clients ne pourront pas commander ni réserver sur cette période."_s);
        }
    });
}

void SettingsCongesPage::modifier(const RestoClosure& closure) {
    // The closure is captured by value: the reference received here may end before the sheet is
    // answered.
    launch(this, [this, closure]() -> QCoro::Task<> {
        QPointer<SettingsCongesPage> self(this);
        auto showing = showClosureEditSheet(this, scope_, closure);
        const std::optional<bool> saved = co_await showing;
        if (self && saved.value_or(false)) {
            Toast::success(this, u"Fermeture modifiée"_s, u"Les nouvelles dates sont prises en compte."_s);
        }
    });
}

// Asks first, then marks the card, removes the closure and clears the mark. The closure is copied
// into the coroutine because the rebuild below discards the card whose callback supplied it.
void SettingsCongesPage::supprimer(const RestoClosure& closure) {
    launch(this, [this, closure]() -> QCoro::Task<> {
        QPointer<SettingsCongesPage> self(this);
        const Scope scope = scope_;
        auto asking = showConfirmDialog(
            this, ConfirmQuestion{
                      .title = u"Supprimer cette fermeture ?"_s,
                      .message = u"Vos clients pourront de nouveau commander et réserver sur ces dates."_s,
                      .confirmLabel = u"Supprimer"_s,
                      .cancelLabel = u"Annuler"_s,
                      .isDestructive = true});
        const bool confirmed = co_await asking;
        if (!confirmed || !self) {
            co_return;
        }
        deletingId_ = closure.id;
        // The list itself has not changed yet, so showClosures() would return early. With closures
        // A and B and B being deleted, the list is still A, B; only the reset flag gets B redrawn
        // as deleting.
        shownOnce_ = false;
        showState();
        FailureText failure = settingsFailure(u"Suppression impossible"_s, u"closure delete"_s);
        failure.codes = {{u"CLOSURE_NOT_FOUND"_s, u"Cette fermeture n'existe plus."_s}};
        auto removing = attemptAction(
            this, scope.notifier(restoClosuresControllerProvider).remove(closure.id), std::move(failure));
        const bool removed = co_await removing;
        if (!self) {
            co_return;
        }
        if (removed) {
            Toast::success(this, u"Fermeture supprimée"_s,
                           u"Vos clients peuvent de nouveau commander et réserver sur ces dates."_s);
        }
        // Runs after a failure too, so a closure that could not be removed gets its normal card
        // back.
        deletingId_.reset();
        shownOnce_ = false;
        showState();
    });
}

}  // namespace tavik::settings
