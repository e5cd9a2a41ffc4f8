/*
 * Shows one supplier as a skeleton, an error or a grid of cards under a fixed header. The listener
 * on the detail provider drives the content: show() picks the state, buildGrid() makes the cards
 * and showContent() swaps them in. An edit never touches the widgets itself; closing the dialog
 * invalidates the provider and the renewed supplier comes back through show(). A change of width
 * adjusts the existing grid instead of rebuilding it.
 */
#include "features/staff/achats/fournisseurs/details_fournisseur_page.h"

#include "core/api/app_exception.h"
#include "core/api/error_texts.h"
#include "core/permissions/current_permissions.h"
#include "features/staff/achats/fournisseurs/state/fournisseurs_providers.h"
#include "features/staff/achats/fournisseurs/utils/fournisseurs_columns.h"
#include "features/staff/achats/fournisseurs/widgets/fournisseur_articles_card.h"
#include "features/staff/achats/fournisseurs/widgets/fournisseur_bons_commande_card.h"
#include "features/staff/achats/fournisseurs/widgets/fournisseur_creation_modal.h"
#include "features/staff/achats/fournisseurs/widgets/fournisseur_factures_card.h"
#include "features/staff/achats/fournisseurs/widgets/fournisseur_info_card.h"
#include "features/staff/achats/fournisseurs/widgets/fournisseur_infos_pro_card.h"
#include "features/staff/achats/fournisseurs/widgets/fournisseur_sub_card.h"
#include "platform/async/launch.h"
#include "router/app_router.h"
#include "router/route_names.h"
#include "shared/components/elided_label.h"
#include "shared/components/kit_icon.h"
#include "shared/components/popover/tavik_popover.h"
#include "shared/components/tavik_modal.h"
#include "shared/layouts/masonry_layout.h"
#include "shared/widgets/deferred_rebuild.h"
#include "shared/widgets/icon_button.h"
#include "shared/widgets/retry_error_state.h"
#include "shared/widgets/skeleton_view.h"
#include "shared/widgets/vertical_scroll_area.h"
#include "theme/app_breakpoints.h"
#include "theme/app_metrics.h"
#include "theme/context_extensions.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPointer>
#include <QScrollArea>
#include <QVBoxLayout>

namespace tavik::achats {

using namespace Qt::StringLiterals;

namespace {

// Gives the loading cards text to lay out. These values never reach the header or
// shownFournisseur_, which show() fills from a loaded supplier only.
Fournisseur skeletonFournisseur() {
    const PreciseDateTime now(QDateTime::currentDateTimeUtc());
    return Fournisseur{.id = u"skeleton-id"_s,
                       .nom = u"Fournisseur exemple"_s,
                       .actif = true,
                       .idResto = u"fake"_s,
                       .createdAt = now,
                       .updatedAt = now,
                       .siret = u"000 000 000 00000"_s,
                       .iban = u"FR76 0000 0000 0000"_s,
                       .bic = u"EXEMPLEXXX"_s,
                       .description = u"Description du fournisseur"_s,
                       .telephone = u"01 23 45 67 89"_s,
                       .email = u"contact@fournisseur.fr"_s,
                       .adresse = u"12 rue de la Paix, Paris"_s,
                       .tvaIntraCommunautaire = u"FR00000000000"_s};
}

QString detailErrorMessage(const std::exception_ptr& error) {
    return failureMessage(error,
                          {.notFound = u"Fournisseur introuvable"_s, .fault = u"Une erreur est survenue."_s});
}

// The header: an inset for the shell's menu button below desktop widths, the overline and name,
// the more-actions button, and a divider under it.
class DetailsFournisseurHeader : public QWidget {
  public:
    explicit DetailsFournisseurHeader(QWidget* parent) : QWidget(parent) { setFixedHeight(62); }

  protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        // With the fixed height of 62 the divider is row 61, painted inside the header, so it
        // takes no room in the column. The colour is looked up at each paint rather than kept.
        painter.fillRect(QRect(0, height() - 1, width(), 1), colors(this).divider);
    }
};

}  // namespace

// The header, the button and the content host are built before the listeners, because the last
// listener fires inside the constructor and show() uses them at once.
DetailsFournisseurPage::DetailsFournisseurPage(Scope scope, QString id, QWidget* parent)
    : QWidget(parent), scope_(scope), id_(std::move(id)) {
    setObjectName(u"detailsFournisseurPage"_s);
    const AppColors& c = colors(this);
    const AppTextStyles& t = textStyles(this);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    auto* header = new DetailsFournisseurHeader(this);
    auto* headerRow = new QHBoxLayout(header);
    headerRow->setContentsMargins(isDesktop(this) ? space::s24 : space::s64, space::s6, space::s16,
                                  space::headerFoot);
    auto* titles = new QVBoxLayout;
    titles->setSpacing(0);
    auto* overline = new QLabel(u"DÉTAILS FOURNISSEUR"_s, header);
    t.labelSmall.weight(600).withColor(c.textSecondary).applyTo(overline);
    titles->addWidget(overline);
    headerNom_ = new ElidedLabel(u"Non précisé"_s, 1, header);
    headerNom_->setObjectName(u"fournisseurHeaderNom"_s);
    headerNom_->setTextStyle(t.titleMedium.weight(700).withColor(c.textPrimary));
    titles->addWidget(headerNom_);
    headerRow->addLayout(titles, 1);
    more_ = new IconButton(KitIcon::moreVertical, u"Plus d'actions"_s, header, 40);
    more_->setObjectName(u"fournisseurMore"_s);
    connect(more_, &QToolButton::clicked, this, [this] { openMore(); });
    headerRow->addWidget(more_);
    column->addWidget(header);
    // The width is reduced to 1 or 0, the only distinction these margins depend on. The watcher is
    // given the header, which also owns the captured row layout.
    new WindowWidthWatcher(
        header, [](int width) { return isDesktop(width) ? 1 : 0; },
        [headerRow](int desktop) {
            headerRow->setContentsMargins(desktop ? space::s24 : space::s64, space::s6, space::s16,
                                          space::headerFoot);
        });

    auto* host = new QWidget(this);
    contentHost_ = new QVBoxLayout(host);
    contentHost_->setContentsMargins(0, 0, 0, 0);
    column->addWidget(host, 1);

    widthWatcher_ = new WindowWidthWatcher(
        this, [](int width) { return width >= kFournisseurDetailWideMinWidth ? 1 : 0; },
        [this](int wide) {
            // The cards stay (their loads and the sheets they opened go on): only the columns
            // and the contact rows' icons follow the width.
            if (grid_) {
                // masonry_ is a plain pointer to a layout that belongs to grid_. The QPointer test
                // on grid_ is what tells whether it can still be used, for instance once an error
                // has replaced the cards.
                masonry_->setColumns(wide ? 2 : 1);
            }
            if (infoCard_) {
                infoCard_->setWide(wide != 0);
            }
        });
    scope_.listen(currentPermissionsProvider, this, [this](const auto&) { refreshManage(); });
    // The permissions listener above is not asked to fire immediately, so the button's first state
    // is set by hand.
    refreshManage();
    scope_.listen(
        fournisseurDetailProvider(id_), this, [this](const AsyncValue<Fournisseur>& value) { show(value); },
        FireImmediately);
}

// The button is the user's only way to the edit dialog from this page, so hiding it withdraws
// editing.
void DetailsFournisseurPage::refreshManage() {
    more_->setVisible(readPermissionOptimistic(scope_, PermissionCode::fournisseursManage));
}

// Takes over `content` through the host's layout and remembers it as the one to remove next time.
// The outgoing widget may be the one that started the swap, as when the error's retry button
// invalidates the provider, hence no immediate delete.
void DetailsFournisseurPage::showContent(QWidget* content) {
    if (content_) {
        // Out of the tree at once (no search finds it), deleted once its own events are done.
        content_->hide();
        content_->setParent(nullptr);
        content_->deleteLater();
    }
    content_ = content;
    contentHost_->addWidget(content);
}

// The order of the tests matters: first load, refresh, error, then value, so value() is read only
// after the other states have returned. value_ is stored before any return because openMore()
// consults it whatever is on screen.
void DetailsFournisseurPage::show(const AsyncValue<Fournisseur>& value) {
    value_ = value;
    if (value.isLoading() && !value.hasValue() && !value.hasError()) {
        auto* skeleton = new SkeletonView(buildGrid(skeletonFournisseur(), true));
        skeleton->setObjectName(u"fournisseurSkeleton"_s);
        showContent(skeleton);
        return;
    }
    if (value.isRefreshing()) {
        return;  // the previous supplier or error stays until the answer
    }
    if (value.hasError()) {
        // Once a supplier has been shown, its name stays in the header above a later error.
        if (!shownFournisseur_) {
            headerNom_->setText(u"Non précisé"_s);
        }
        // The callback holds its own scope and id, so it needs nothing from the page.
        auto* error = new RetryErrorState(detailErrorMessage(value.error()), [scope = scope_, id = id_] {
            scope.invalidate(fournisseurDetailProvider(id));
        });
        error->setObjectName(u"fournisseurError"_s);
        showContent(error);
        return;
    }
    const Fournisseur& f = value.value();
    // A renewed supplier (after an edit) keeps the bank details the user revealed.
    const bool ibanVisible = infosPro_ && infosPro_->ibanVisible();
    // Both flags must be read before the rebuild, since buildGrid() points infosPro_ at a new
    // card. On the first load infosPro_ is null, the skeleton's card not being kept, so both are
    // false.
    const bool bicVisible = infosPro_ && infosPro_->bicVisible();
    shownFournisseur_ = f;
    headerNom_->setText(f.nom);
    // Back from an edit, the page stays where the user was.
    DeferredRebuild::rebuildKeepingPlace(this, [&] { showContent(buildGrid(f, false)); });
    // Counts on the rebuild having already run: infosPro_ must be the card that buildGrid() has
    // just made.
    infosPro_->setRevealed(ibanVisible, bicVisible);
    // Honours a click on the more-actions button made before the supplier was there.
    if (moreOpen_) {
        openMore();
    }
}

// Besides returning the scroll area, it redirects grid_, masonry_, infoCard_ and infosPro_ to the
// new widgets, so call it only for content about to be shown. The returned widget has no parent
// until showContent() places it.
QWidget* DetailsFournisseurPage::buildGrid(const Fournisseur& f, bool placeholder) {
    // Uses the same threshold as the width watcher, so a grid built after a resize starts with the
    // right number of columns.
    const bool wide = (window() ? window()->width() : width()) >= kFournisseurDetailWideMinWidth;
    auto* scroll = verticalScrollArea();
    scroll->setObjectName(u"fournisseurDetailScroll"_s);
    auto* grid = new QWidget;
    scroll->setWidget(grid);
    auto* masonry = new MasonryLayout(wide ? 2 : 1, grid);
    grid_ = grid;
    masonry_ = masonry;
    masonry->setContentsMargins(space::s24, space::s24, space::s24, space::gridEnd);
    masonry->setSpacings(24, 24);
    auto* info = new FournisseurInfoCard(
        f, wide,
        [scope = scope_] {
            const std::shared_ptr<AppRouter> router = scope.read(appRouterProvider);
            launch(router.get(), router->router().push(RouteNames::staffAchatsBonCommandeCreate));
        },
        grid);
    infoCard_ = info;
    masonry->addWidget(info);
    // The list cards take the page's id: their requests start while the supplier still loads.
    masonry->addWidget(new FournisseurArticlesCard(scope_, id_, grid));
    auto* pro = new FournisseurInfosProCard(f, grid);
    masonry->addWidget(pro);
    masonry->addWidget(new FournisseurBonsCommandeCard(scope_, id_, grid));
    masonry->addWidget(new FournisseurFacturesCard(scope_, id_, grid));
    // Left null for the skeleton, so that nothing revealed on sample data carries over to the real
    // supplier.
    infosPro_ = placeholder ? nullptr : pro;
    return scroll;
}

// moreOpen_ marks a click still waiting for its supplier, not a visible menu: it returns to false
// just before the popover is shown. If the load fails it stays true, and the menu opens after a
// successful retry.
void DetailsFournisseurPage::openMore() {
    moreOpen_ = true;
    if (!shownFournisseur_ || !value_.hasValue()) {
        return;  // opens by itself once the supplier is there
    }
    moreOpen_ = false;
    // The menu entry keeps its own copy, so a refresh while the popover is open does not change
    // the supplier handed to the dialog.
    const Fournisseur f = *shownFournisseur_;
    launch(this, showTavikPopover(more_, {{KitIcon::editNote, u"Modifier"_s, [this, f] { onModifier(f); }}}));
}

void DetailsFournisseurPage::onModifier(const Fournisseur& f) {
    launch(this, [this, f]() -> QCoro::Task<> {
        // The page can be destroyed while the dialog is open. This pointer, held in the
        // coroutine's frame, is tested after the wait before scope_ and id_ are touched.
        QPointer<DetailsFournisseurPage> self(this);
        TavikModalOptions options;
        options.variant = TavikModalVariant::centeredDialog;
        options.isScrollControlled = true;
        options.barrierDismissible = false;
        auto shown =
            showTavikModal<bool>(this, std::make_unique<FournisseurCreationModal>(scope_, f), options);
        co_await shown;
        if (self) {
            // The dialog's result is not consulted, so closing it without saving reloads the
            // supplier as well.
            scope_.invalidate(fournisseurDetailProvider(id_));
        }
    });
}

}  // namespace tavik::achats
