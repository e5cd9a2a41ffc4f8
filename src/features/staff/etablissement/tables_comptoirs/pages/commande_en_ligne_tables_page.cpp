/*
 * Shows the restaurant's locations grouped by floor and lets staff open or cut online ordering for
 * one of them or for the whole lot. The controller's list drives the view: each update picks the
 * loading, error, empty or content view, and content is rebuilt from the stored list. A switch
 * asks for confirmation where needed, then sends through the controller; a refusal is told and the
 * list fetched again. Work resumed after a wait checks that the page still exists before touching
 * it, and a lot disables the controls while it runs.
 */
#include "features/staff/etablissement/tables_comptoirs/pages/commande_en_ligne_tables_page.h"

#include "core/api/app_exception.h"
#include "core/api/error_texts.h"
#include "core/observability/error_reporter.h"
#include "core/observability/log_names.h"
#include "features/staff/etablissement/tables_comptoirs/state/commande_en_ligne_tables_controller.h"
#include "features/staff/etablissement/tables_comptoirs/utils/commande_en_ligne_texts.h"
#include "features/staff/etablissement/tables_comptoirs/widgets/commande_en_ligne_tiles.h"
#include "features/staff/etablissement/widgets/etablissement_blocks.h"
#include "platform/async/launch.h"
#include "router/app_router.h"
#include "shared/components/bare_retry_state.h"
#include "shared/components/confirm_dialog.h"
#include "shared/components/kit_divider.h"
#include "shared/components/spinner.h"
#include "shared/components/toast/toast.h"
#include "shared/widgets/empty_state_widget.h"
#include "shared/widgets/icon_button.h"
#include "shared/widgets/kit_page_states.h"
#include "shared/widgets/vertical_scroll_area.h"
#include "theme/app_breakpoints.h"
#include "theme/app_metrics.h"
#include "theme/context_extensions.h"

#include <QLabel>
#include <QMap>
#include <QPointer>
#include <QScrollArea>
#include <QVBoxLayout>

namespace tavik::etablissement {

using namespace Qt::StringLiterals;

namespace {

// Rethrowing is the way to look inside an exception_ptr. Only an AppException lends its own
// message; other failures get the general sentence, so no technical text reaches the screen.
QString commandeEnLigneFailureText(const std::exception_ptr& error) {
    try {
        std::rethrow_exception(error);
    } catch (const AppException& e) {
        return e.message();
    } catch (...) {
    }
    return u"Une erreur est survenue."_s;
}

}  // namespace

CommandeEnLigneTablesPage::CommandeEnLigneTablesPage(Scope scope, QWidget* parent)
    : QWidget(parent), scope_(scope) {
    setObjectName(u"commandeEnLigneTablesPage"_s);
    // Set on the page, the rules also reach the tiles that fill creates later, since Qt style
    // sheets apply to descendants.
    setStyleSheet(commandeEnLigneTileRules(colors(this)));
    auto* column = etablissementPageColumn(this);

    auto* header = new QWidget(this);
    header->setMinimumHeight(60);
    auto* headerRow = new QHBoxLayout(header);
    headerRow->setContentsMargins(0, 0, space::s16, 0);
    followEtablissementHeader(header, headerRow);
    auto* back = new IconButton(KitIcon::arrowBack, u"Retour"_s, header);
    back->setObjectName(u"commandeEnLigneRetour"_s);
    connect(back, &QToolButton::clicked, this, [this] {
        // A handler set on the page takes the place of the router's pop; the two never both run.
        if (back_) {
            back_();
            return;
        }
        const std::shared_ptr<AppRouter> router = scope_.read(appRouterProvider);
        launch(this, [router]() -> QCoro::Task<> {
            auto popping = router->router().pop();
            co_await popping;
        });
    });
    headerRow->addWidget(back);
    headerRow->addWidget(
        etablissementLabel(u"Commande en ligne par table"_s,
                           textStyles(this).titleLarge.weight(600).withColor(colors(this).textPrimary),
                           header, u"pageTitle"_s),
        1);
    column->addWidget(header);
    column->addWidget(new KitDivider(this, &AppColors::border));

    stack_ = new KitPageStates(this);
    loading_ = new QWidget(stack_);
    auto* loadingColumn = new QVBoxLayout(loading_);
    loadingColumn->addWidget(new Spinner(50, 4.0, loading_), 0, Qt::AlignCenter);
    stack_->setLoading(loading_);
    empty_ =
        new EmptyStateWidget(KitIcon::table, u"Aucun emplacement"_s,
                             u"Créez vos tables et vos comptoirs depuis « Tables & Comptoirs » pour pouvoir "
                             u"régler la commande en ligne de chacun."_s,
                             stack_);
    stack_->setEmpty(empty_);
    auto* scroll = verticalScrollArea(stack_);
    auto* outer = new QWidget(scroll);
    auto* outerRow = new QHBoxLayout(outer);
    outerRow->setContentsMargins(space::s16, space::s16, space::s16, space::s24);
    data_ = new QWidget(outer);
    // The list stops growing at 720 pixels. In a row of 1000 it takes 720 and the two stretches
    // share the rest, about 140 each; in a row of 500 the factor of 1000 against 1 and 1 gives it
    // nearly the full width.
    data_->setMaximumWidth(720);
    tiles_ = new QVBoxLayout(data_);
    tiles_->setContentsMargins(0, 0, 0, 0);
    tiles_->setSpacing(space::s8);
    // Centred by stretches rather than an alignment: an aligned item gets its preferred width while
    // the row measures the height of its wrapped texts at the row's whole width, which cut them.
    outerRow->addStretch(1);
    outerRow->addWidget(data_, 1000);
    outerRow->addStretch(1);
    scroll->setWidget(outer);
    stack_->setContent(scroll);
    column->addWidget(stack_, 1);

    // Must stay last in the constructor: FireImmediately calls showState at once, and that uses
    // the stack, its views and the tile column built above.
    scope_.listen(
        commandeEnLigneTablesControllerProvider, this,
        [this](const AsyncValue<QList<RestoTable>>& value) { showState(value); }, FireImmediately);
}

// The order of the tests matters. Loading is settled first, so the error and value branches see
// finished results only, and an error wins over a list kept from before.
void CommandeEnLigneTablesPage::showState(const AsyncValue<QList<RestoTable>>& value) {
    if (value.isLoading() && !value.hasValue()) {
        stack_->showLoading();
        return;
    }
    // A reload with a list already known changes nothing on screen until it ends, so the tiles do
    // not flash away to a spinner.
    if (value.isLoading()) {
        return;
    }
    if (value.hasError()) {
        // A new error view is built each time because its text is fixed at construction. The old
        // one is deleted later, not at once, as its own retry button may be what led here.
        if (error_) {
            error_->deleteLater();
        }
        error_ = new BareRetryState(
            commandeEnLigneFailureText(value.error()),
            [scope = scope_] { scope.invalidate(commandeEnLigneTablesControllerProvider); }, stack_);
        error_->setObjectName(u"commandeEnLigneError"_s);
        stack_->setError(error_);
        stack_->showError();
        return;
    }
    // Stored before the view is chosen: setBusy rebuilds from this list and onLot picks its
    // targets from it.
    tables_ = value.value();
    if (tables_.isEmpty()) {
        stack_->showEmpty();
        return;
    }
    fill(tables_);
    stack_->showContent();
}

// Rebuilds the column from nothing, so tiles keep no state of their own between two calls; what
// they show comes from the list and from busy_.
void CommandeEnLigneTablesPage::fill(const QList<RestoTable>& tables) {
    // takeAt hands over the layout item but not the widget inside it, so the two are freed
    // separately. The widget is hidden now and deleted later, because the click being handled may
    // come from it. Spacings and stretches have no widget and only lose their item.
    while (QLayoutItem* item = tiles_->takeAt(0)) {
        if (QWidget* w = item->widget()) {
            w->hide();
            w->deleteLater();
        }
        delete item;
    }
    tiles_->addWidget(new CommandeEnLigneBandeau(scope_, data_));
    tiles_->addWidget(new CommandeEnLigneBarreGroupee(
        tables, !busy_, [this](bool enabled) { onLot(enabled); }, data_));
    tiles_->addSpacing(space::s16);
    // QMap sorts by floor number, while tables keep the list's order within a floor: floors 1, 0,
    // 1 come out as the one table of 0, then the two of 1.
    QMap<qint64, QList<RestoTable>> byFloor;
    for (const RestoTable& table : tables) {
        byFloor[table.etage].append(table);
    }
    for (auto it = byFloor.cbegin(); it != byFloor.cend(); ++it) {
        // With a single floor the heading would tell nothing, so it appears from two floors on.
        if (byFloor.size() >= 2) {
            QLabel* heading = etablissementCaption(u"Étage "_s + QString::number(it.key()), data_);
            heading->setObjectName(u"commandeEnLigneEtage"_s);
            tiles_->addWidget(heading);
        }
        for (const RestoTable& table : it.value()) {
            // The callback owns a copy of the table, so it stays valid when the list is replaced;
            // it acts on the values the tile was built with.
            tiles_->addWidget(new CommandeEnLigneTableTile(
                table, [this, table](bool enabled) { onBascule(table, enabled); }, !busy_, data_));
        }
    }
    // Takes up the spare height, so a short list stays at the top instead of spreading out.
    tiles_->addStretch();
}

// The controls get their enabled state at construction, hence the full rebuild. A list that
// arrives meanwhile passes through fill too and stays disabled.
void CommandeEnLigneTablesPage::setBusy(bool busy) {
    busy_ = busy;
    fill(tables_);
}

// Cutting always asks first. Opening asks only when the block reason is RESERVATION; with another
// reason, or none, the request leaves at once.
void CommandeEnLigneTablesPage::onBascule(const RestoTable& table, bool enabled) {
    launch(this, [this, table, enabled]() -> QCoro::Task<> {
        // The pointer turns null when the page is destroyed. A wait can outlast the page, so it is
        // tested before this is used again.
        QPointer<CommandeEnLigneTablesPage> alive(this);
        // A copy of the scope, so the request and the reload do not read a member of a page that
        // may have closed.
        const Scope scope = scope_;
        const QString label = labelEmplacement(table);
        if (!enabled) {
            ConfirmQuestion question{
                .title = u"Couper la commande en ligne de "_s + label + u" ?"_s,
                .message = descriptionCoupure(table),
                .confirmLabel = table.isClickCollectComptoir ? u"Couper quand même"_s : u"Couper"_s,
                .isDestructive = true};
            auto asking = showConfirmDialog(this, question);
            const bool yes = co_await asking;
            // Declining ends here with nothing sent and the list untouched, and so does a page
            // closed while the question was open.
            if (!yes || !alive) {
                co_return;
            }
        } else if (table.orderingBlockReason == u"RESERVATION"_s) {
            ConfirmQuestion question{
                .title = u"Rouvrir cette table ?"_s,
                .message =
                    u"Sa commande en ligne a été coupée automatiquement à l'approche d'une réservation. "
                    u"Vous pouvez la rouvrir, mais elle sera de nouveau coupée automatiquement tant que la "
                    u"réservation approche. Pour la garder ouverte, annulez ou déplacez la réservation."_s,
                .confirmLabel = u"Rouvrir quand même"_s};
            auto asking = showConfirmDialog(this, question);
            const bool yes = co_await asking;
            if (!yes || !alive) {
                co_return;
            }
        }
        // A refusal is told, then the list is fetched again (outside the handler, which cannot await).
        std::optional<int> refusedStatus;
        bool refused = false;
        try {
            auto sending =
                scope.notifier(commandeEnLigneTablesControllerProvider).toggleOrdering(table.id, enabled);
            co_await sending;
        } catch (const AppException& e) {
            // Only noted here: the toast and the reload follow after the handlers. The status may
            // be absent and is passed on as it is.
            refused = true;
            refusedStatus = e.statusCode();
        } catch (const std::exception&) {
            // Logged even when the page is gone, whereas the toast needs it. This path leaves
            // refused false, so the list is not fetched again.
            ErrorReporter::log(u"CommandeEnLigneTablesPage._onBascule unhandled"_s, log_names::kTavik,
                               std::current_exception());
            if (alive) {
                Toast::error(this, u"Erreur"_s, unexpectedFailureMessage());
            }
        }
        if (refused && alive) {
            Toast::error(this, u"Erreur"_s, messageErreurCommandeEnLigne(refusedStatus));
            try {
                // Takes the scope rather than the page, and nothing after it touches the page, so
                // closing during the reload does no harm.
                auto reloading = CommandeEnLigneTablesController::recharger(scope);
                co_await reloading;
            } catch (const std::exception&) {
                // A failed reload shows in the list's own error view.
            }
        }
    });
}

// Works on the locations that ciblesDuLot picks for the wanted state. When there are none, a
// notice replaces the question and no request is made.
void CommandeEnLigneTablesPage::onLot(bool enabled) {
    const QList<RestoTable> targets = ciblesDuLot(tables_, enabled);
    if (targets.isEmpty()) {
        Toast::info(this, enabled ? u"Toutes les tables sont déjà ouvertes"_s
                                  : u"Toutes les tables sont déjà coupées"_s);
        return;
    }
    // The ids are fixed before the question is asked, so the number in its title matches what is
    // sent even if the list changes while the dialog is open.
    QStringList ids;
    for (const RestoTable& table : targets) {
        ids << table.id;
    }
    const ConfirmQuestion question{.title = titreDuLot(targets.size(), enabled),
                                   .message = messageDuLot(tables_, enabled),
                                   .confirmLabel = enabled ? u"Tout rouvrir"_s : u"Tout couper"_s,
                                   .isDestructive = !enabled};
    launch(this, [this, question, ids, enabled]() -> QCoro::Task<> {
        QPointer<CommandeEnLigneTablesPage> alive(this);
        const Scope scope = scope_;
        auto asking = showConfirmDialog(this, question);
        const bool yes = co_await asking;
        if (!yes || !alive) {
            co_return;
        }
        // Starts only after the yes, so a declined question never disables the controls. It
        // rebuilds the tiles, which is why the page had to be checked just before.
        setBusy(true);
        std::optional<int> refusedStatus;
        bool refused = false;
        try {
            auto sending =
                scope.notifier(commandeEnLigneTablesControllerProvider).bulkSetOrdering(ids, enabled);
            co_await sending;
            // The request may have succeeded after the page closed; the success is then simply not
            // announced.
            if (alive) {
                Toast::success(this,
                               enabled ? u"Commande en ligne rouverte"_s : u"Commande en ligne coupée"_s);
            }
        } catch (const AppException& e) {
            refused = true;
            refusedStatus = e.statusCode();
        } catch (const std::exception&) {
            ErrorReporter::log(u"CommandeEnLigneTablesPage._onLot unhandled"_s, log_names::kTavik,
                               std::current_exception());
            if (alive) {
                Toast::error(this, u"Erreur"_s, unexpectedFailureMessage());
            }
        }
        // The controls stay disabled during this reload, so no new switch starts from the outdated
        // list.
        if (refused && alive) {
            Toast::error(this, u"Erreur"_s, messageErreurCommandeEnLigne(refusedStatus));
            try {
                auto reloading = CommandeEnLigneTablesController::recharger(scope);
                co_await reloading;
            } catch (const std::exception&) {
                // A failed reload shows in the list's own error view.
            }
        }
        // Reached after a success, a refusal and an unexpected failure alike, since the handlers
        // above do not return. Without it the controls would stay disabled for as long as the page
        // is open.
        if (alive) {
            setBusy(false);
        }
    });
}

}  // namespace tavik::etablissement
