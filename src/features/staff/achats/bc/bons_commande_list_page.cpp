/*
 * Shows the purchase orders as cards under a search field, status chips and a row of supplier
 * chips. The controls only write to bonsCommandeFilterProvider; the page redraws from what it
 * listens to. The full list and the filter drive showChips, and the filtered list drives showList,
 * which picks the skeleton, the error, the empty state or the cards. Two copies are kept between
 * notifications: lastLoaded_, for the counts and supplier names, and shown_, to build the cards
 * again when the window's width class changes. The constructor creates the widgets before it
 * listens, because the immediate notifications already use them.
 */
#include "features/staff/achats/bc/bons_commande_list_page.h"

#include "core/api/app_exception.h"
#include "core/api/error_texts.h"
#include "core/permissions/current_permissions.h"
#include "core/utils/text_utils.h"
#include "features/staff/achats/bc/state/bons_commande_filter_state.h"
#include "features/staff/achats/bc/state/bons_commande_providers.h"
#include "features/staff/achats/bc/widgets/bon_commande_card.h"
#include "features/staff/achats/bc/widgets/info_bon_commande_sheet.h"
#include "platform/async/launch.h"
#include "platform/time/clock_provider.h"
#include "router/app_router.h"
#include "router/route_names.h"
#include "shared/components/elided_label.h"
#include "shared/components/kit_chip.h"
#include "shared/components/kit_filter_chips.h"
#include "shared/components/kit_icon.h"
#include "shared/layouts/flow_layout.h"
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

#include <QHBoxLayout>
#include <QMouseEvent>
#include <QPointer>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

namespace tavik::achats {

using namespace Qt::StringLiterals;

namespace {

// No statut stands for "Tous", the chip that filters nothing.
struct StatutChipSpec {
    QString label;
    std::optional<BonCommandeStatut> statut;
};

// A chip's id is its index in this table, as text: "3" is "Reçue partiellement". The constructor,
// the choice handler and showChips all go through that index, so the rows can be reordered here
// alone.
const StatutChipSpec kStatutChips[] = {
    {u"Tous"_s, std::nullopt},
    {u"Brouillon"_s, BonCommandeStatut::brouillon},
    {u"Envoyée"_s, BonCommandeStatut::envoyee},
    {u"Reçue partiellement"_s, BonCommandeStatut::recuePartiellement},
    {u"Reçue"_s, BonCommandeStatut::recue},
    {u"Annulée"_s, BonCommandeStatut::annulee},
};

// Sample content that gives the skeleton's cards texts to measure. Only the id varies with i; it
// is not an order that can be opened, and buildCards gives these cards an action that does
// nothing.
BonCommande placeholderBonCommande(int i) {
    const PreciseDateTime now(QDateTime::currentDateTimeUtc());
    BonCommande bon;
    bon.id = u"placeholder-%1"_s.arg(i);
    bon.numero = u"BC-2026-0001"_s;
    bon.fournisseurNom = u"Fournisseur exemple"_s;
    bon.statut = BonCommandeStatut::envoyee;
    bon.dateCommande = now;
    bon.createdAt = now;
    return bon;
}

QString listErrorMessage(const std::exception_ptr& error) {
    return failureMessage(error, {.fault = u"Une erreur est survenue."_s});
}

// Taps outside a control take the keyboard focus away (from the search field).
class FocusDroppingArea : public QWidget {
  public:
    using QWidget::QWidget;

  protected:
    // Presses that the widgets inside do not accept climb to this one, so blank space around the
    // cards counts too. The base call ignores the event, which lets it travel on to the parent.
    void mousePressEvent(QMouseEvent* event) override {
        if (QWidget* focused = window() ? window()->focusWidget() : nullptr) {
            focused->clearFocus();
        }
        QWidget::mousePressEvent(event);
    }
};

}  // namespace

BonsCommandeListPage::BonsCommandeListPage(Scope scope, QWidget* parent) : QWidget(parent), scope_(scope) {
    setObjectName(u"bonsCommandeListPage"_s);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    auto* header = new PageHeaderBar(u"Bons de commande"_s, this);
    followWindowWidth(header, [header](int width) {
        AppTextStyle style = textStyles(header).titleLarge.weight(600).withColor(colors(header).textPrimary);
        // The limits belong to the larger size: 478 gives 18, 479 to 766 give 20, and 767 gives
        // 22.
        style.size = width < 479 ? 18 : (width < 767 ? 20 : 22);
        header->title()->setTextStyle(style);
    });
    auto* help = new IconButton(KitIcon::helpCircle, u"Comment ça marche ?"_s, header, 40);
    help->setObjectName(u"bonsCommandeHelp"_s);
    connect(help, &QToolButton::clicked, this, [this] { launch(this, showBonCommandeHelp(this)); });
    header->addAction(help);
    auto* plus = new IconButton(KitIcon::plus, u"Nouveau bon de commande"_s, header, 40);
    plus->setObjectName(u"bonsCommandeAdd"_s);
    connect(plus, &QToolButton::clicked, this, [this] { openCreate(); });
    header->addAction(plus);
    plus_ = plus;
    column->addWidget(header);

    auto* body = new FocusDroppingArea(this);
    column->addWidget(body, 1);
    auto* bodyColumn = new QVBoxLayout(body);
    bodyColumn->setContentsMargins(space::s24, space::s20, space::s24, 0);
    bodyColumn->setSpacing(space::s14);

    auto* filters = new QWidget(body);
    auto* flow = new FlowLayout(filters, 12, 10);
    flow->setContentsMargins(0, 0, 0, 0);
    search_ = new ListSearchField(
        u"Recherchez un article, un fournisseur..."_s, QString(), scope_.read(clockProvider),
        [scope](const QString& text) { scope.notifier(bonsCommandeFilterProvider).setSearch(text); },
        [scope] { scope.notifier(bonsCommandeFilterProvider).setSearch(QString()); },
        {.maxLength = 100, .maxWidth = 600}, filters);
    search_->setObjectName(u"bonsCommandeSearch"_s);
    search_->setMinimumWidth(320);
    flow->addWidget(search_);
    QList<KitFilterChipSpec> statuts;
    for (size_t i = 0; i < std::size(kStatutChips); ++i) {
        statuts.append({QString::number(i), kStatutChips[i].label, u"bonsCommandeStatut"_s});
    }
    statutChips_ = new KitFilterChips(statuts, filters);
    statutChips_->setObjectName(u"bonsCommandeStatuts"_s);
    statutChips_->onChosen([this](const QString& value) {
        // toInt gives 0 for text that is not a number, which is "Tous".
        const std::optional<BonCommandeStatut> statut = kStatutChips[value.toInt()].statut;
        BonsCommandeFilterNotifier& filter = scope_.notifier(bonsCommandeFilterProvider);
        if (!statut) {
            filter.setStatut(std::nullopt);
        } else {
            // Choosing the status already in the filter takes it out again, so a second tap on
            // "Reçue" shows all statuses.
            filter.setStatut(filter.state().statutFilter == statut ? std::nullopt : statut);
        }
    });
    flow->addWidget(statutChips_);
    bodyColumn->addWidget(filters);

    fournisseursRow_ = framelessScrollArea(body);
    fournisseursRow_->setObjectName(u"bonsCommandeFournisseurs"_s);
    fournisseursRow_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    fournisseursRow_->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    // As tall as its chips and, when they scroll, the bar under them.
    fournisseursRow_->setFixedHeight(KitChip::kHeight +
                                     fournisseursRow_->horizontalScrollBar()->sizeHint().height());
    auto* rowContent = new QWidget;
    fournisseursRow_->setWidget(rowContent);
    // QScrollArea::setWidget turns the background fill on for its widget, so it has to be turned
    // off after that call, not before.
    rowContent->setAutoFillBackground(false);
    fournisseursRow_->viewport()->setAutoFillBackground(false);
    fournisseursChips_ = new QHBoxLayout(rowContent);
    fournisseursChips_->setContentsMargins(0, 0, 0, 0);
    fournisseursChips_->setSpacing(space::s8);
    // This stretch stays the last item and packs the chips to the left. showChips counts on it: it
    // inserts before it and leaves it in place when it clears the row.
    fournisseursChips_->addStretch(1);
    fournisseursRow_->hide();
    bodyColumn->addWidget(fournisseursRow_);

    auto* scroll = verticalScrollArea(body);
    scroll->setObjectName(u"bonsCommandeScroll"_s);
    auto* content = new QWidget;
    scroll->setWidget(content);
    listHost_ = new QVBoxLayout(content);
    listHost_->setContentsMargins(0, 0, 0, space::s24);
    // Keeps short content at the top; showListContent inserts above it.
    listHost_->addStretch(1);
    bodyColumn->addWidget(scroll, 1);

    // The cards take their narrow or wide form when built, so passing the mobile limit has to
    // build them again from the last value shown.
    widthWatcher_ = new WindowWidthWatcher(
        this, [](int width) { return isMobile(width) ? 0 : 1; }, [this](int) { showList(shown_); });
    // This listener is not fired at once, so the button's first state is set by the direct call
    // after it.
    scope_.listen(currentPermissionsProvider, this, [this](const auto&) { refreshManageButton(); });
    refreshManageButton();
    scope_.listen(bonsCommandeFilterProvider, this, [this](const BonsCommandeFilterState&) { showChips(); });
    scope_.listen(
        bonsCommandeListProvider, this,
        [this](const AsyncValue<QList<BonCommande>>& value) {
            // A loading or failed answer without a value leaves the previous list in place, so the
            // chips do not drop to zero during a reload.
            if (value.hasValue()) {
                lastLoaded_ = value.value();
            }
            showChips();
        },
        FireImmediately);
    // Fired at once, so the page has a skeleton, an error or cards by the end of the constructor.
    scope_.listen(
        filteredBonsCommandeProvider, this,
        [this](const AsyncValue<QList<BonCommande>>& value) { showList(value); }, FireImmediately);
}

void BonsCommandeListPage::refreshManageButton() {
    plus_->setVisible(readPermissionOptimistic(scope_, PermissionCode::bonCommandeManage));
}

// Works from the last full list, not the filtered one: the counts and supplier names do not shrink
// as the guest of a filter narrows the cards. It runs for a filter change as well as for a new
// list, so it must stay cheap when only the selection moved.
void BonsCommandeListPage::showChips() {
    const BonsCommandeFilterState filter = scope_.read(bonsCommandeFilterProvider);
    const QList<BonCommande> all = lastLoaded_.value_or(QList<BonCommande>());
    const std::array<int, 5> counts = countByStatut(all);
    for (size_t i = 0; i < std::size(kStatutChips); ++i) {
        const std::optional<BonCommandeStatut> statut = kStatutChips[i].statut;
        // The counts are indexed by the enum's value, not by the chip's position, which is one row
        // off because of "Tous". Each statut in the table must therefore have a value from 0 to 4;
        // a new one needs a larger array.
        statutChips_->setCount(QString::number(i),
                               statut ? counts[static_cast<size_t>(*statut)] : all.size());
        // Two empty optionals are equal, so "Tous" becomes current when there is no status filter.
        if (filter.statutFilter == statut) {
            statutChips_->setCurrent(QString::number(i));
        }
    }

    QStringList noms;
    for (const BonCommande& b : all) {
        // Orders without a supplier name are gathered under one empty name, which gets its own
        // chip.
        noms << b.fournisseurNom.value_or(QString());
    }
    noms = uniqueSortedNames(noms);
    // The chips are built again only when the names differ. A mere filter change keeps the
    // widgets, and with them the row's scroll position.
    if (noms != fournisseursShown_) {
        fournisseursShown_ = noms;
        while (fournisseursChips_->count() > 1) {
            QLayoutItem* item = fournisseursChips_->takeAt(0);
            if (QWidget* w = item->widget()) {
                // deleteLater acts only once control is back in the event loop, so the old chip is
                // hidden to keep it from showing among the new ones until then.
                w->hide();
                w->deleteLater();
            }
            // takeAt hands over the layout item, which is separate from its widget and has to be
            // deleted too.
            delete item;
        }
        QWidget* holder = fournisseursRow_->widget();
        for (int i = 0; i < noms.size(); ++i) {
            // "&" would otherwise mark a keyboard shortcut.
            const QString shown =
                noms[i].isEmpty() ? u"pas de nom"_s : QString(noms[i]).replace(u'&', u"&&"_s);
            auto* chip = new KitChip(shown, KitChip::Shape::pill, holder);
            chip->setObjectName(u"bonsCommandeFournisseur"_s);
            // The raw name is kept beside the shown text, since the two can differ: "Dupont &
            // Fils" is shown from "Dupont && Fils", and an empty name as "pas de nom". The
            // selection below compares this property.
            chip->setProperty("nom", noms[i]);
            connect(chip, &QAbstractButton::clicked, this, [this, nom = noms[i]] {
                BonsCommandeFilterNotifier& f = scope_.notifier(bonsCommandeFilterProvider);
                // A tap on the supplier already chosen goes back to all suppliers.
                f.setFournisseur(f.state().fournisseurFilter == nom ? kTousFournisseurs : nom);
            });
            fournisseursChips_->insertWidget(i, chip);
        }
    }
    // Runs over kept and new chips alike, stopping short of the trailing stretch, which has no
    // widget.
    for (int i = 0; i < fournisseursChips_->count() - 1; ++i) {
        if (auto* chip = qobject_cast<KitChip*>(fournisseursChips_->itemAt(i)->widget())) {
            chip->setSelected(chip->property("nom").toString() == filter.fournisseurFilter);
        }
    }
    fournisseursRow_->setVisible(!all.isEmpty());
}

// Takes over a widget without a parent: the insertion gives it to the scroll area's content. The
// old one is detached at once, which also takes it out of the layout, but deleted later, so a
// widget whose own handler leads here outlives that handler.
void BonsCommandeListPage::showListContent(QWidget* content) {
    if (listContent_) {
        listContent_->hide();
        listContent_->setParent(nullptr);
        listContent_->deleteLater();
    }
    listContent_ = content;
    listHost_->insertWidget(0, content);
}

// The order of the tests matters. The skeleton is only for a first load with nothing to show, a
// refresh leaves the screen as it is, and value() is read only after the error case has returned.
void BonsCommandeListPage::showList(const AsyncValue<QList<BonCommande>>& value) {
    shown_ = value;
    if (value.isLoading() && !value.hasValue() && !value.hasError()) {
        QList<BonCommande> placeholders;
        for (int i = 0; i < 6; ++i) {
            placeholders.append(placeholderBonCommande(i));
        }
        auto* skeleton = new SkeletonView(buildCards(placeholders, true));
        skeleton->setObjectName(u"bonsCommandeSkeleton"_s);
        showListContent(skeleton);
        return;
    }
    if (value.isRefreshing()) {
        return;  // the cards shown stay until the new answer
    }
    if (value.hasError()) {
        // Retrying invalidates the full list; the callback holds a copy of the scope and not the
        // page.
        auto* error = new RetryErrorState(listErrorMessage(value.error()),
                                          [scope = scope_] { scope.invalidate(bonsCommandeListProvider); });
        error->setObjectName(u"bonsCommandeError"_s);
        showListContent(error);
        return;
    }
    const QList<BonCommande>& list = value.value();
    if (list.isEmpty()) {
        // Tells a filter that matches nothing from a list that has no orders, since only the
        // latter should suggest creating the first one.
        const bool filtre = scope_.read(bonsCommandeFilterProvider).filtreActif();
        showListContent(
            filtre ? new EmptyStateWidget(KitIcon::searchOff, u"Aucun résultat"_s,
                                          u"Aucun bon de commande ne correspond à votre recherche."_s)
                   : new EmptyStateWidget(KitIcon::localShipping, u"Aucun bon de commande"_s,
                                          u"Créez votre premier bon de commande avec le bouton +."_s));
        return;
    }
    showListContent(buildCards(list, false));
}

// Returns a widget without a parent, which the caller must place: showListContent takes it
// directly, or the SkeletonView it is wrapped in.
QWidget* BonsCommandeListPage::buildCards(const QList<BonCommande>& bons, bool placeholders) {
    // The window's width decides, as it does for widthWatcher_, so both agree on the form. Until
    // the page sits in a window, window() is the page itself.
    const int width = window() ? window()->width() : this->width();
    const bool narrow = isMobile(width);
    auto* cards = new QWidget;
    cards->setObjectName(u"bonsCommandeCards"_s);
    auto* list = new QVBoxLayout(cards);
    list->setContentsMargins(0, 0, 0, 0);
    list->setSpacing(space::s12);
    for (const BonCommande& bon : bons) {
        // A callable that does nothing, because calling an empty std::function throws.
        std::function<void()> open = [] {};
        if (!placeholders) {
            // The id is copied, since the list that bon refers to may be gone by the time the card
            // is tapped.
            open = [this, id = bon.id] {
                const std::shared_ptr<AppRouter> router = scope_.read(appRouterProvider);
                launch(router.get(), router->router().push(RouteNames::staffAchatsBonCommandeDetailFor(id)));
            };
        }
        list->addWidget(new BonCommandeCard(bon, narrow, std::move(open), cards));
    }
    return cards;
}

void BonsCommandeListPage::openCreate() {
    launch(this, [this]() -> QCoro::Task<> {
        // The page can be deleted while the create route is open. This pointer then turns null,
        // and the scope is not touched after the wait.
        QPointer<BonsCommandeListPage> self(this);
        const std::shared_ptr<AppRouter> router = scope_.read(appRouterProvider);
        auto opening = router->router().push(RouteNames::staffAchatsBonCommandeCreate);
        co_await opening;
        if (self) {
            // The push's result is not looked at: the list is fetched anew whether or not an order
            // was created.
            scope_.invalidate(bonsCommandeListProvider);
        }
    });
}

}  // namespace tavik::achats
