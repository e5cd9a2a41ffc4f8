/*
 * Shows a supplier's first articles in a card, with a button that opens the sheet for associating
 * more. The constructor listens to the articles provider and hands each value to show, which lets
 * showList choose between the placeholders, the error, the empty message and the rows made by
 * buildList. Invalidating that provider is the one way the card refreshes: after an error, and
 * once the sheet reports a new association. The button follows the stock permission separately
 * from the list.
 */
#include "features/staff/achats/fournisseurs/widgets/fournisseur_articles_card.h"

#include "core/permissions/current_permissions.h"
#include "core/utils/money.h"
#include "features/staff/achats/fournisseurs/state/fournisseur_subdata_providers.h"
#include "features/staff/achats/fournisseurs/widgets/fournisseur_associer_articles_sheet.h"
#include "platform/async/launch.h"
#include "router/route_names.h"
#include "shared/components/elided_label.h"
#include "shared/components/kit_icon.h"
#include "shared/components/tavik_button_styles.h"
#include "shared/widgets/empty_state_widget.h"
#include "shared/widgets/skeleton_view.h"
#include "theme/app_metrics.h"
#include "theme/context_extensions.h"

#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

namespace tavik::achats {

using namespace Qt::StringLiterals;

// A missing average price is shown as zero, so the line is there for every article; the unit ends
// it, as in "€/kg".
QString prixMoyenText(const InventoryItem& item) {
    return u"Prix moyen : "_s + formatPriceDoubleToFrench(item.prixAchatMoyen.value_or(0.0), false) +
           u" €/"_s + item.unite;
}

namespace {

// Created without a style because it is an argument of the base constructor, before the card
// exists to give its colours; the constructor's body styles it.
QLabel* articlesCardTitle() {
    auto* title = new QLabel(u"Articles associés"_s);
    return title;
}

QList<InventoryItem> fakeArticles() {
    QList<InventoryItem> items;
    for (int i = 0; i < 3; ++i) {
        InventoryItem item;
        item.id = u"fake-%1"_s.arg(i);
        item.libelle = u"Article exemple %1"_s.arg(i);
        item.unite = u"kg"_s;
        item.actif = true;
        item.idResto = u"fake"_s;
        item.prixAchatMoyen = 0.0;
        items.append(item);
    }
    return items;
}

}  // namespace

FournisseurArticlesCard::FournisseurArticlesCard(Scope scope, QString fournisseurId, QWidget* parent)
    : FournisseurSubCard(scope, articlesCardTitle(), u"10 premiers articles référencés chez ce fournisseur"_s,
                         RouteNames::staffStocksArticlesInventaire, parent),
      fournisseurId_(std::move(fournisseurId)) {
    setObjectName(u"fournisseurArticlesCard"_s);
    const AppColors& c = colors(this);
    // Takes the first QLabel found, without a name, so a label that came ahead of the title in the
    // base card would get this style instead.
    if (auto* title = findChild<QLabel*>()) {
        textStyles(this).titleMedium.weight(700).withColor(c.textPrimary).applyTo(title);
    }
    auto* associer = new QPushButton(u"Associer des articles"_s);
    associer->setObjectName(u"fournisseurAssocier"_s);
    associer->setIcon(kitIconForButton(KitIcon::link, 18, c.primary, c.textTertiary));
    TavikButtonStyle outlined = TavikButtonStyles::standard();
    outlined.minimumHeight = 44;
    outlined.applyTo(associer, ButtonKind::outlined);
    connect(associer, &QPushButton::clicked, this, [this] { openAssociation(); });
    setFooter(associer);
    associer_ = associer;
    // Uses associer_, so it must not run before that member is set just above.
    const auto refreshAssocier = [this] {
        associer_->setVisible(readPermissionOptimistic(scope_, PermissionCode::stockManage));
    };
    scope_.listen(currentPermissionsProvider, this, [refreshAssocier](const auto&) { refreshAssocier(); });
    // The listener above isn't asked to fire at once, so this call sets the button's visibility
    // for the permissions already known.
    refreshAssocier();
    // Fires at once, so the card has its content, if only placeholders, by the end of
    // construction.
    scope_.listen(
        fournisseurArticlesAssociesProvider(fournisseurId_), this,
        [this](const AsyncValue<QList<InventoryItem>>& value) { show(value); }, FireImmediately);
}

void FournisseurArticlesCard::show(const AsyncValue<QList<InventoryItem>>& value) {
    // The callback that asks again holds copies of the scope and the id, not the card. The two
    // that build widgets run for this card, and buildList needs it for its colours and text
    // styles.
    showList<InventoryItem>(
        value, fakeArticles(), u"Articles introuvables."_s,
        [scope = scope_, id = fournisseurId_] { scope.invalidate(fournisseurArticlesAssociesProvider(id)); },
        [] {
            return new EmptyStateWidget(KitIcon::box, u"Aucun article"_s,
                                        u"Aucun article référencé chez ce fournisseur."_s);
        },
        [this](const QList<InventoryItem>& items, bool placeholders) {
            return buildList(items, placeholders);
        });
}

// Builds a new widget at each call and keeps no pointer to the rows, so nothing has to be updated
// in place when the list changes.
QWidget* FournisseurArticlesCard::buildList(const QList<InventoryItem>& items, bool placeholders) {
    const AppColors& c = colors(this);
    const AppTextStyles& t = textStyles(this);
    auto* list = new QWidget;
    auto* column = new QVBoxLayout(list);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(space::s8);
    for (const InventoryItem& item : items) {
        auto* content = new QWidget;
        auto* texts = new QVBoxLayout(content);
        texts->setContentsMargins(0, 0, 0, 0);
        texts->setSpacing(space::s2);
        auto* name = new ElidedLabel(item.libelle, 1, content);
        name->setTextStyle(t.bodyMedium.weight(600).withColor(c.textPrimary));
        texts->addWidget(name);
        auto* prix = new ElidedLabel(prixMoyenText(item), 1, content);
        prix->setTextStyle(t.bodySmall.withColor(c.textSecondary));
        texts->addWidget(prix);
        // A placeholder gets no route: its made-up id would lead to the page of an article that
        // doesn't exist.
        column->addWidget(tile(
            content,
            placeholders ? std::nullopt : std::optional(RouteNames::staffStocksArticleDetailFor(item.id)),
            list));
    }
    return list;
}

void FournisseurArticlesCard::openAssociation() {
    launch(this, [this]() -> QCoro::Task<> {
        // The card may be destroyed while the sheet is open. The guard, the scope and the id are
        // therefore taken before the wait, and only these locals are used after it.
        QPointer<FournisseurArticlesCard> self(this);
        const Scope scope = scope_;
        const QString id = fournisseurId_;
        auto shown = showAssocierArticlesSheet(this, scope, id);
        const std::optional<bool> linked = co_await shown;
        // The list is loaded again only if the card is still there and the sheet answered true; a
        // sheet closed without an answer counts as false.
        if (self && linked.value_or(false)) {
            scope.invalidate(fournisseurArticlesAssociesProvider(id));
        }
    });
}

}  // namespace tavik::achats
