/*
 * Shows the supplier directory: two figures, a search field and a grid of cards. Two listeners
 * feed it separately, the unfiltered provider going to showFigures() and the filtered one to
 * showList(). The search field only writes to the filter provider, and its effect returns through
 * the filtered list. Retrying after an error and closing the creation dialog both invalidate the
 * unfiltered provider rather than change the widgets directly.
 */
#include "features/staff/achats/fournisseurs/fournisseurs_list_page.h"

#include "core/api/app_exception.h"
#include "core/api/error_texts.h"
#include "core/permissions/current_permissions.h"
#include "features/staff/achats/fournisseurs/state/fournisseurs_providers.h"
#include "features/staff/achats/fournisseurs/utils/fournisseurs_columns.h"
#include "features/staff/achats/fournisseurs/widgets/fournisseur_card.h"
#include "features/staff/achats/fournisseurs/widgets/fournisseur_creation_modal.h"
#include "features/staff/achats/fournisseurs/widgets/fournisseurs_stat_card.h"
#include "platform/async/launch.h"
#include "platform/time/clock_provider.h"
#include "router/app_router.h"
#include "router/route_names.h"
#include "shared/components/kit_icon.h"
#include "shared/components/tavik_modal.h"
#include "shared/layouts/flow_layout.h"
#include "shared/layouts/masonry_layout.h"
#include "shared/widgets/empty_state_widget.h"
#include "shared/widgets/icon_button.h"
#include "shared/widgets/list_search_field.h"
#include "shared/widgets/page_header_bar.h"
#include "shared/widgets/retry_error_state.h"
#include "shared/widgets/skeleton_view.h"
#include "shared/widgets/vertical_scroll_area.h"
#include "theme/app_breakpoints.h"
#include "theme/app_metrics.h"
#include "theme/context_extensions.h"

#include <QPointer>
#include <QScrollArea>
#include <QVBoxLayout>

namespace tavik::achats {

using namespace Qt::StringLiterals;

namespace {

// Sample supplier for the loading grid. The index gives each one its own id, "placeholder-0" for
// the first, and the texts and counters give the card something to lay out.
Fournisseur placeholderFournisseur(int i) {
    return Fournisseur{
        .id = u"placeholder-%1"_s.arg(i),
        .nom = u"Fournisseur exemple"_s,
        .actif = true,
        .description = u"Description du fournisseur"_s,
        .telephone = u"01 23 45 67 89"_s,
        .email = u"contact@fournisseur.fr"_s,
        .adresse = u"12 rue de la Paix, Paris"_s,
        .nbBonsCommandeEnCours = 3,
        .nbArticlesAssocies = 12,
    };
}

QString errorMessage(const std::exception_ptr& error) {
    return failureMessage(error, {.fault = u"Une erreur est survenue."_s});
}

}  // namespace

FournisseursListPage::FournisseursListPage(Scope scope, QWidget* parent) : QWidget(parent), scope_(scope) {
    setObjectName(u"fournisseursListPage"_s);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    auto* header = new PageHeaderBar(u"Fournisseurs"_s, this);
    auto* plus = new IconButton(KitIcon::plus, u"Nouveau fournisseur"_s, header, 40);
    plus->setObjectName(u"fournisseursAdd"_s);
    connect(plus, &QToolButton::clicked, this, [this] { openCreationModal(); });
    header->addAction(plus);
    plus_ = plus;
    column->addWidget(header);

    auto* scroll = verticalScrollArea(this);
    scroll->setObjectName(u"fournisseursScroll"_s);
    auto* content = new QWidget;
    scroll->setWidget(content);
    column->addWidget(scroll, 1);
    auto* body = new QVBoxLayout(content);
    body->setContentsMargins(space::s24, space::s24, space::s24, space::s24);
    body->setSpacing(space::s24);

    auto* figures = new QWidget(content);
    auto* flow = new FlowLayout(figures, 24, 24);
    flow->setContentsMargins(0, 0, 0, 0);
    actifs_ = new FournisseursStatCard(KitIcon::person, u"FOURNISSEURS ACTIFS"_s, u"0"_s, figures);
    enCours_ =
        new FournisseursStatCard(KitIcon::localShipping, u"BONS DE COMMANDE EN COURS"_s, u"0"_s, figures);
    flow->addWidget(actifs_);
    flow->addWidget(enCours_);
    body->addWidget(figures);

    // Typing and clearing both end in setSearch(), clearing with an empty string. Neither callback
    // calls the page: they hold the scope alone, and the grid follows through the filtered
    // provider.
    search_ = new ListSearchField(
        u"Recherchez un article, un fournisseur..."_s, QString(), scope_.read(clockProvider),
        [scope](const QString& text) { scope.notifier(fournisseursFilterProvider).setSearch(text); },
        [scope] { scope.notifier(fournisseursFilterProvider).setSearch(QString()); }, {.maxWidth = 600},
        content);
    search_->setObjectName(u"fournisseursSearch"_s);
    body->addWidget(search_);

    auto* host = new QWidget(content);
    gridHost_ = new QVBoxLayout(host);
    gridHost_->setContentsMargins(0, 0, 0, 0);
    body->addWidget(host);
    body->addStretch(1);

    // Unlike a mere change of columns, the separator is given to each card at construction, so a
    // new layout means building the cards again from the last value received.
    widthWatcher_ = new WindowWidthWatcher(
        this,
        [](int width) {
            // Packs the column count and the separator flag into one number that no other pair
            // shares: 2 columns give 4 or 5, 3 columns give 6 or 7. A change in either therefore
            // changes the key.
            return fournisseursListColumns(width) * 2 + (width >= kFournisseurCardSeparatorMinWidth ? 1 : 0);
        },
        [this](int) { showList(shown_); });
    scope_.listen(currentPermissionsProvider, this, [this](const auto&) { refreshManageButton(); });
    // Sets the button's first state, as the permissions listener does not fire on registration.
    refreshManageButton();
    // This listener and the next fire inside the constructor, so the stat cards, the grid host and
    // the search field have to be built above them.
    scope_.listen(
        fournisseursWithStatsProvider, this,
        [this](const AsyncValue<QList<Fournisseur>>& value) { showFigures(value); }, FireImmediately);
    scope_.listen(
        filteredFournisseursProvider, this,
        [this](const AsyncValue<QList<Fournisseur>>& value) { showList(value); }, FireImmediately);
}

void FournisseursListPage::refreshManageButton() {
    plus_->setVisible(readPermissionOptimistic(scope_, PermissionCode::fournisseursManage));
}

// With no value to read, as in a first load, the sums run over an empty list and both figures show
// 0.
void FournisseursListPage::showFigures(const AsyncValue<QList<Fournisseur>>& value) {
    // Over every supplier, never the filtered list: the search leaves the figures alone.
    qint64 actifs = 0;
    qint64 enCours = 0;
    for (const Fournisseur& f : value.valueOrNull().value_or(QList<Fournisseur>())) {
        actifs += f.actif ? 1 : 0;
        // Orders count whether or not the supplier is active. Two active suppliers with 3 and 2
        // orders and an inactive one with 4 give 2 active suppliers and 9 orders.
        enCours += f.nbBonsCommandeEnCours;
    }
    actifs_->setValue(QString::number(actifs));
    enCours_->setValue(QString::number(enCours));
}

// The only place that changes gridContent_. The new widget arrives without a parent and gets one
// from the host's layout.
void FournisseursListPage::showGridContent(QWidget* content) {
    if (gridContent_) {
        // Out of the tree at once (no search finds it), deleted once its own events are done.
        gridContent_->hide();
        gridContent_->setParent(nullptr);
        gridContent_->deleteLater();
    }
    gridContent_ = content;
    gridHost_->addWidget(content);
}

// Also called by the width watcher with shown_ itself, so it must accept the value it already
// holds. If that happens during a refresh it returns early, and the cards take the new width when
// the answer arrives and rebuilds them.
void FournisseursListPage::showList(const AsyncValue<QList<Fournisseur>>& value) {
    shown_ = value;
    // Only a load with nothing earlier to show gets the skeleton; a previous list or error is left
    // to the tests below.
    if (value.isLoading() && !value.hasValue() && !value.hasError()) {
        QList<Fournisseur> placeholders;
        for (int i = 0; i < 6; ++i) {
            placeholders.append(placeholderFournisseur(i));
        }
        auto* skeleton = new SkeletonView(buildGrid(placeholders, true));
        skeleton->setObjectName(u"fournisseursSkeleton"_s);
        showGridContent(skeleton);
        return;
    }
    if (value.isRefreshing()) {
        return;  // what shows stays until the new answer
    }
    if (value.hasError()) {
        // The retry invalidates the unfiltered provider, although the error arrived through the
        // filtered one, and captures the scope rather than the page.
        auto* error = new RetryErrorState(errorMessage(value.error()), [scope = scope_] {
            scope.invalidate(fournisseursWithStatsProvider);
        });
        error->setObjectName(u"fournisseursError"_s);
        showGridContent(error);
        return;
    }
    const QList<Fournisseur>& list = value.value();
    if (list.isEmpty()) {
        // Tells an empty directory from a search without matches. The query is trimmed, so one
        // made only of spaces counts as no search and gives the invitation to add a first
        // supplier.
        const bool searching = !scope_.read(fournisseursFilterProvider).searchQuery.trimmed().isEmpty();
        showGridContent(searching
                            ? new EmptyStateWidget(KitIcon::searchOff, u"Aucun résultat"_s,
                                                   u"Aucun fournisseur ne correspond à votre recherche."_s)
                            : new EmptyStateWidget(KitIcon::localShipping, u"Aucun fournisseur"_s,
                                                   u"Ajoutez votre premier fournisseur avec le bouton +."_s));
        return;
    }
    showGridContent(buildGrid(list, false));
}

// Returns a grid without a parent, for the caller to place directly or inside a skeleton. Columns
// and separator are worked out from the window's width here, by the same rules as the watcher's
// key.
QWidget* FournisseursListPage::buildGrid(const QList<Fournisseur>& fournisseurs, bool placeholders) {
    const int width = window() ? window()->width() : this->width();
    auto* grid = new QWidget;
    grid->setObjectName(u"fournisseursGrid"_s);
    auto* masonry = new MasonryLayout(fournisseursListColumns(width), grid);
    masonry->setContentsMargins(0, 0, 0, 0);
    masonry->setSpacings(10, 10);
    const bool separator = width >= kFournisseurCardSeparatorMinWidth;
    for (const Fournisseur& f : fournisseurs) {
        std::function<void()> open;
        if (!placeholders) {
            // The id is copied because `f` refers to an element of the caller's list, which may be
            // gone when the card is clicked.
            open = [this, id = f.id] {
                const std::shared_ptr<AppRouter> router = scope_.read(appRouterProvider);
                launch(router.get(), router->router().push(RouteNames::staffAchatsFournisseurDetailFor(id)));
            };
        } else {
            // Placeholder cards get a callable that does nothing: their ids name no real supplier,
            // so they must not open a details page.
            open = [] {};
        }
        masonry->addWidget(new FournisseurCard(f, separator, std::move(open), grid));
    }
    return grid;
}

void FournisseursListPage::openCreationModal() {
    launch(this, [this]() -> QCoro::Task<> {
        // Tested after the dialog closes, since the page may have been destroyed in the meantime
        // and scope_ with it.
        QPointer<FournisseursListPage> self(this);
        TavikModalOptions options;
        options.variant = TavikModalVariant::centeredDialog;
        options.isScrollControlled = true;
        auto shown = showTavikModal<bool>(this, std::make_unique<FournisseurCreationModal>(scope_), options);
        co_await shown;
        if (self) {
            // The dialog's result is not read, so a cancelled creation reloads the list too. The
            // new figures and cards then arrive through the two listeners.
            scope_.invalidate(fournisseursWithStatsProvider);
        }
    });
}

}  // namespace tavik::achats
