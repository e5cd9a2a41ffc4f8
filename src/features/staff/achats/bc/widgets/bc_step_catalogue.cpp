/*
 * Shows a supplier's catalogue beside the basket of the order being prepared. The constructor
 * builds the widgets and keeps the columns hidden behind a spinner, then listens to the supplier's
 * stock and to the form; the first stock value creates the article tiles. Taps, the alert button
 * and the edited cells call the form notifier instead of changing the widgets, and the new state
 * comes back through follow, which refreshes tiles, banner and basket. Basket tiles are tied to a
 * line index, not to an article, so they are added and dropped at the end.
 */
#include "features/staff/achats/bc/widgets/bc_step_catalogue.h"

#include "core/utils/money.h"
#include "core/utils/number_format.h"
#include "features/staff/achats/bc/state/bon_commande_form_notifier.h"
#include "features/staff/achats/bc/utils/bon_commande_totals.h"
#include "platform/async/launch.h"
#include "shared/components/kit_icon.h"
#include "shared/components/kit_notice.h"
#include "shared/components/spinner.h"
#include "shared/components/tavik_button_styles.h"
#include "shared/components/toast/toast.h"
#include "shared/utils/painted_text.h"
#include "shared/utils/rounded_drawing.h"
#include "shared/widgets/empty_state_widget.h"
#include "shared/widgets/icon_button.h"
#include "shared/widgets/sheets/qty_edit_sheet.h"
#include "shared/widgets/vertical_scroll_area.h"
#include "theme/app_breakpoints.h"
#include "theme/app_metrics.h"
#include "theme/context_extensions.h"

#include <QAbstractButton>
#include <QBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>

namespace tavik::achats {

using namespace Qt::StringLiterals;
// A rounded card holding a column's content.
class BcColumnCard : public QWidget {
  public:
    using QWidget::QWidget;

  protected:
    // The half-pixel inset keeps the 1 px border inside the widget and on whole pixels. The card
    // paints only its background; the child widgets draw the content.
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(QPen(colors(this).border, 1));
        p.setBrush(colors(this).surface);
        drawRounded(p, QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), radius::block);
    }
};

// One article of the catalogue, painted: label, stock and average cost, and either a plus or the
// "DÉJÀ AJOUTÉ" badge (the tile then ignores taps).
class BcCatalogueTile : public QWidget {
  public:
    // The label and detail are composed once here, so the tile keeps the stock and price it was
    // created with. A missing average cost is shown as a price of 0.
    BcCatalogueTile(const InventoryItem& item, std::function<void()> onTap, QWidget* parent)
        : QWidget(parent), onTap_(std::move(onTap)) {
        setObjectName(u"bcCatalogueTile"_s);
        libelle_ = item.libelle;
        detail_ = u"Stock : "_s + formatNombreFr(item.quantiteStock) + item.unite + u" • "_s +
                  formatPriceDoubleToFrench(item.prixAchatMoyen.value_or(0.0), false) + u" €/"_s + item.unite;
        setAccessibleName(libelle_);
        setFixedHeight(58);
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        // added_ is already false, but the call is still needed: it sets the cursor and the
        // shownTexts property for the first time.
        setAdded(false);
    }
    void setAdded(bool added) {
        // The property check lets the constructor's first call through; afterwards an unchanged
        // flag costs nothing. This matters because follow calls setAdded on each tile at every
        // change of the form.
        if (added == added_ && property("shownTexts").isValid()) {
            return;
        }
        added_ = added;
        setCursor(added ? Qt::ArrowCursor : Qt::PointingHandCursor);
        QStringList texts{libelle_, detail_};
        if (added) {
            texts << u"DÉJÀ AJOUTÉ"_s;
        }
        setProperty("shownTexts", texts);
        update();
    }
    bool isAdded() const { return added_; }

  protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const AppColors& c = colors(this);
        const AppTextStyles& t = textStyles(this);
        p.setPen(QPen(c.border, 1));
        p.setBrush(added_ ? c.surfaceSunken : c.surfaceRaised);
        drawRounded(p, QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), radius::control);
        // Room kept on the right so that the text ends 6 px before what is drawn there. In a tile
        // 400 wide, the text of an added article stops at 290 and the badge starts at 296;
        // otherwise it stops at 360 and the plus starts at 366.
        const int end = added_ ? 110 : 40;
        const int textWidth = width() - 14 - end;
        const QFont title = t.bodyMedium.weight(600).font();
        const QFont small = t.bodySmall.font();
        p.setPen(c.textPrimary);
        paintText(p, title, QRect(14, 9, textWidth, 20), Qt::AlignLeft | Qt::AlignVCenter,
                  QFontMetrics(title).elidedText(libelle_, Qt::ElideRight, textWidth));
        p.setPen(c.textSecondary);
        paintText(p, small, QRect(14, 30, textWidth, 18), Qt::AlignLeft | Qt::AlignVCenter,
                  QFontMetrics(small).elidedText(detail_, Qt::ElideRight, textWidth));
        if (added_) {
            const QRect badge(width() - 104, (height() - 22) / 2, 92, 22);
            p.setPen(Qt::NoPen);
            p.setBrush(c.neutralFill);
            drawRounded(p, QRectF(badge), pillRadius(badge.height()));
            p.setPen(c.textSecondary);
            paintText(p, t.labelSmall.weight(700).font(), badge, Qt::AlignCenter, u"DÉJÀ AJOUTÉ"_s);
        } else {
            paintKitIcon(p, KitIcon::plusCircle, QRectF(width() - 34, (height() - 22) / 2.0, 22, 22),
                         c.accent);
        }
    }
    void mouseReleaseEvent(QMouseEvent* event) override {
        // The release must fall inside the tile, so sliding off before letting go cancels the tap.
        // An added article is ignored here, which keeps a tap from adding it to the basket a
        // second time.
        if (!added_ && event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) {
            onTap_();
        }
    }

  private:
    QString libelle_;
    QString detail_;
    bool added_ = false;
    std::function<void()> onTap_;
};

namespace {

// A tappable value of a basket line, in a bordered box.
class BcEditCell : public QAbstractButton {
  public:
    BcEditCell(const QString& name, int maxWidth, QWidget* parent) : QAbstractButton(parent) {
        setObjectName(name);
        setCursor(Qt::PointingHandCursor);
        setMaximumWidth(maxWidth);
        // A cell can shrink to 120 px in a tight layout, or to its maximum when that is smaller,
        // so the minimum never exceeds the maximum.
        setMinimumWidth(std::min(maxWidth, 120));
        setFixedHeight(40);
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    }
    // The maximum width is also the preferred one: a cell takes its full width when there is room
    // and shrinks otherwise.
    QSize sizeHint() const override { return {maximumWidth(), 40}; }

  protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const AppColors& c = colors(this);
        p.setPen(QPen(c.border, 1));
        p.setBrush(c.surfaceRaised);
        drawRounded(p, QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), radius::chip);
        const QFont font = textStyles(this).bodyMedium.weight(600).font();
        p.setPen(c.textPrimary);
        paintText(p, font, rect().adjusted(12, 0, -12, 0), Qt::AlignLeft | Qt::AlignVCenter,
                  QFontMetrics(font).elidedText(text(), Qt::ElideRight, width() - 24));
    }
};

// The style is read from the parent, so the parent must already exist and carry the right theme
// when the caption is created.
QLabel* bcPanierCaption(const QString& text, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    textStyles(parent).labelSmall.weight(700).withColor(colors(parent).textSecondary).applyTo(label);
    return label;
}

// The amber proposal of the articles under threshold.

}  // namespace

// One basket line: its label and remove cross, the quantity and container cells, the price cell
// and the line total. It follows its line in place.
class BcPanierLineTile : public BcColumnCard {
  public:
    // onEdit receives 0 for the quantity, 1 for the containers and 2 for the price; these numbers
    // must stay in step with editLigne. The tile starts without any values and shows them once
    // setLigne is called.
    BcPanierLineTile(std::function<void(int which)> onEdit, std::function<void()> onRemove, QWidget* parent)
        : BcColumnCard(parent) {
        setObjectName(u"bcPanierLigne"_s);
        const AppTextStyles& t = textStyles(parent);
        const AppColors& c = colors(parent);
        auto* column = new QVBoxLayout(this);
        column->setContentsMargins(space::s14, space::s12, space::s14, space::s14);
        column->setSpacing(space::s8);
        auto* head = new QHBoxLayout;
        libelle_ = new QLabel(this);
        t.bodyLarge.weight(700).withColor(c.textPrimary).applyTo(libelle_);
        head->addWidget(libelle_, 1);
        auto* remove = new IconButton(KitIcon::close, u"Supprimer"_s, this, 32, 16);
        remove->setObjectName(u"bcPanierSupprimer"_s);
        remove->setIconColor(c.danger);
        // The callback is copied into the connection, so it stays usable after the constructor's
        // parameter is gone.
        connect(remove, &QToolButton::clicked, this, [onRemove] { onRemove(); });
        head->addWidget(remove);
        column->addLayout(head);
        auto* groups = new QWidget(this);
        auto* flow = new QHBoxLayout(groups);
        flow->setContentsMargins(0, 0, 0, 0);
        flow->setSpacing(space::s12);
        auto* quantite = new QVBoxLayout;
        quantite->setSpacing(space::s4);
        quantite->addWidget(bcPanierCaption(u"QUANTITÉ"_s, this));
        qte_ = new BcEditCell(u"bcPanierQuantite"_s, 300, this);
        connect(qte_, &QAbstractButton::clicked, this, [onEdit] { onEdit(0); });
        quantite->addWidget(qte_);
        equivalence_ = bcPanierCaption(QString(), this);
        equivalence_->setObjectName(u"bcPanierEquivalence"_s);
        quantite->addWidget(equivalence_);
        conteneurs_ = new BcEditCell(u"bcPanierConteneurs"_s, 300, this);
        connect(conteneurs_, &QAbstractButton::clicked, this, [onEdit] { onEdit(1); });
        quantite->addWidget(conteneurs_);
        // The quantity side gets three parts of the width and the price side two.
        flow->addLayout(quantite, 3);
        auto* prix = new QVBoxLayout;
        prix->setSpacing(space::s4);
        prixCaption_ = bcPanierCaption(QString(), this);
        prix->addWidget(prixCaption_);
        prix_ = new BcEditCell(u"bcPanierPrix"_s, 230, this);
        connect(prix_, &QAbstractButton::clicked, this, [onEdit] { onEdit(2); });
        prix->addWidget(prix_);
        prix->addWidget(bcPanierCaption(u"TOTAL"_s, this));
        total_ = new QLabel(this);
        total_->setObjectName(u"bcPanierTotal"_s);
        total_->setAlignment(Qt::AlignRight);
        t.bodyLarge.weight(700).withColor(c.textPrimary).applyTo(total_);
        prix->addWidget(total_);
        flow->addLayout(prix, 2);
        column->addWidget(groups);
    }

    // Fills the tile from a line. The whole record is compared with the last one shown, so a
    // change to one basket line leaves the other tiles untouched. The first call always goes
    // through, since shown_ is still empty.
    void setLigne(const LigneBonCommandeDraft& l) {
        if (shown_ && *shown_ == l) {
            return;
        }
        shown_ = l;
        libelle_->setText(l.inventoryItemLibelle.value_or(QString()));
        qte_->setText(formatNombreFr(l.quantiteCommandee) + u' ' + l.inventoryItemUnite.value_or(QString()));
        equivalence_->setText(u"Équivalence pour "_s + formatNombreFr(l.contenantContenance.value_or(0)) +
                              u"/"_s + l.contenantLibelle.value_or(QString()));
        conteneurs_->setText(u"~"_s + formatNombreFr(l.nbConteneursCommandes.value_or(0)) + u' ' +
                             l.contenantLibelle.value_or(QString()));
        // An article bought without a container has no equivalence to show ("Équivalence pour 0/",
        // "~0") nor a count of containers to change: it is ordered in its unit alone.
        const bool enContenants =
            l.contenantContenance.value_or(0) > 0 && !l.contenantLibelle.value_or(QString()).isEmpty();
        equivalence_->setVisible(enContenants);
        conteneurs_->setVisible(enContenants);
        prixCaption_->setText(u"Prix HT au "_s + l.inventoryItemUnite.value_or(QString()));
        prix_->setText(formatPriceDoubleToFrench(l.prixUnitaireEstime.value_or(0)));
        // Computed from the line on each refresh and not stored in it, so it follows both quantity
        // and price: 3 units at 2.50 give 7.50, and a line without a price gives 0.
        total_->setText(formatPriceDoubleToFrench(totalLigne(l)));
        // Lists what is visible: the container count is left out when its cell is hidden.
        QStringList shown{libelle_->text(), qte_->text()};
        if (enContenants) {
            shown << conteneurs_->text();
        }
        setProperty("shownTexts", shown << prix_->text() << total_->text());
        qte_->update();
        conteneurs_->update();
        prix_->update();
    }

  private:
    // The line currently displayed; empty until the first setLigne.
    std::optional<LigneBonCommandeDraft> shown_;
    QLabel* libelle_;
    BcEditCell* qte_;
    QLabel* equivalence_;
    BcEditCell* conteneurs_;
    QLabel* prixCaption_;
    BcEditCell* prix_;
    QLabel* total_;
};

BcStepCatalogue::BcStepCatalogue(Scope scope, BonCommandeFormArgs args, QWidget* parent)
    : QWidget(parent), scope_(scope), args_(std::move(args)) {
    setObjectName(u"bcStepCatalogue"_s);
    const BonCommandeFormState& state = scope_.read(bonCommandeFormNotifierProvider(args_));
    // Without a chosen supplier the step stays empty: no layout, no listeners. The column and
    // basket widgets are then never created, which is why follow tests panier_ before using them.
    if (!state.fournisseurChoisi()) {
        return;
    }
    // Fixed for the life of the widget. The title and the stock subscription both depend on it, so
    // another supplier needs a new widget.
    fournisseurId_ = state.checkedFournisseur->id;
    const AppColors& c = colors(this);
    const AppTextStyles& t = textStyles(this);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(space::s16, space::s16, space::s16, 0);
    column->setSpacing(space::s4);
    title_ = new QLabel(u"Catalogue de "_s + state.checkedFournisseur->nom, this);
    title_->setWordWrap(true);
    t.titleLarge.weight(700).withColor(c.textPrimary).applyTo(title_);
    column->addWidget(title_);
    auto* sub = new QLabel(u"Cliquez pour ajouter"_s, this);
    t.bodyMedium.withColor(c.textSecondary).applyTo(sub);
    column->addWidget(sub);
    column->addSpacing(space::s8);
    auto* scroll = verticalScrollArea(this);
    scroll->setObjectName(u"bcCatalogueScroll"_s);
    auto* inner = new QWidget;
    scroll->setWidget(inner);
    bodyHost_ = new QVBoxLayout(inner);
    bodyHost_->setContentsMargins(0, 0, 0, space::s16);
    column->addWidget(scroll, 1);

    // Shown until the stock arrives or fails; buildCatalogue and the error branch of showCatalogue
    // both hide it.
    status_ = new Spinner(32, 3.0, inner);
    bodyHost_->addWidget(status_, 0, Qt::AlignHCenter);
    columns_ = new QWidget(inner);
    columnsLayout_ = new QBoxLayout(QBoxLayout::TopToBottom, columns_);
    columnsLayout_->setContentsMargins(0, 0, 0, 0);
    columnsLayout_->setSpacing(space::s10);

    catalogue_ = new QWidget(columns_);
    catalogue_->setObjectName(u"bcCatalogue"_s);
    catalogueList_ = new QVBoxLayout(catalogue_);
    catalogueList_->setContentsMargins(0, 0, 0, 0);
    catalogueList_->setSpacing(space::s8);
    // Its title and text follow the alerts (see the refresh below).
    banner_ = new KitNotice({.kind = KitNotice::Kind::warning,
                             .icon = KitIcon::bolt,
                             .iconSize = 20,
                             .radius = 14,
                             .margins = {14, 12, 14, 12},
                             .objectName = u"bcAlertes"_s},
                            catalogue_);
    auto* bannerButton = new QPushButton(banner_);
    bannerButton->setObjectName(u"bcAlertesBouton"_s);
    connect(bannerButton, &QPushButton::clicked, this, [this] {
        BonCommandeFormNotifier& form = scope_.notifier(bonCommandeFormNotifierProvider(args_));
        // The same button adds or removes, according to the flag that refreshBanner last set.
        // Removal recomputes the ids of the articles under threshold from items_, so basket lines
        // of other articles are not named in the request.
        if (allAlertsInBasket_) {
            QSet<QString> ids;
            for (const InventoryItem& item : items_) {
                if (BonCommandeFormNotifier::estSousSeuil(item)) {
                    ids.insert(item.id);
                }
            }
            form.removeAlertLines(ids);
        } else {
            form.prefillFromAlerts(items_);
        }
    });
    banner_->addControl(bannerButton);
    bannerButton_ = bannerButton;
    catalogueList_->addWidget(banner_);
    // Aligned to the top so that, side by side, the shorter column keeps its own height instead of
    // stretching to match the other.
    columnsLayout_->addWidget(catalogue_, 1, Qt::AlignTop);

    panier_ = new BcColumnCard(columns_);
    panier_->setObjectName(u"bcPanier"_s);
    auto* panierColumn = new QVBoxLayout(panier_);
    panierColumn->setContentsMargins(space::s16, space::s16, space::s16, space::s16);
    panierColumn->setSpacing(space::s8);
    auto* brouillon = new QLabel(u"BROUILLON"_s, panier_);
    t.labelSmall.weight(700).withColor(c.accent).applyTo(brouillon);
    panierColumn->addWidget(brouillon);
    panierCount_ = new QLabel(panier_);
    panierCount_->setObjectName(u"bcPanierCompte"_s);
    t.titleMedium.weight(700).withColor(c.textPrimary).applyTo(panierCount_);
    panierColumn->addWidget(panierCount_);
    panierEmpty_ = new QWidget(panier_);
    auto* emptyColumn = new QVBoxLayout(panierEmpty_);
    emptyColumn->setContentsMargins(0, 0, 0, 0);
    auto* emptyState =
        new EmptyStateWidget(KitIcon::shoppingCart, u"Aucune ligne"_s, QString(), panierEmpty_);
    emptyColumn->addWidget(emptyState);
    panierEmptyText_ = new QLabel(panierEmpty_);
    panierEmptyText_->setObjectName(u"bcPanierVide"_s);
    panierEmptyText_->setWordWrap(true);
    panierEmptyText_->setAlignment(Qt::AlignCenter);
    t.bodyMedium.withColor(c.textSecondary).applyTo(panierEmptyText_);
    emptyColumn->addWidget(panierEmptyText_);
    panierColumn->addWidget(panierEmpty_);
    auto* lines = new QWidget(panier_);
    panierList_ = new QVBoxLayout(lines);
    panierList_->setContentsMargins(0, 0, 0, 0);
    panierList_->setSpacing(space::s8);
    panierColumn->addWidget(lines);
    columnsLayout_->addWidget(panier_, 1, Qt::AlignTop);
    // Kept hidden until buildCatalogue, so that an empty basket does not appear next to the
    // spinner.
    columns_->hide();
    bodyHost_->addWidget(columns_);
    bodyHost_->addStretch(1);

    followWindowWidth(this, [this](int width) { placeColumns(width); });
    // Fires at once, so stock that is already loaded runs showCatalogue and buildCatalogue inside
    // this constructor. All the widgets they use must therefore be created above this point.
    scope_.listen(
        stockByFournisseurProvider(fournisseurId_), this,
        [this](const AsyncValue<QList<InventoryItem>>& value) { showCatalogue(value); }, FireImmediately);
    // This listener is not asked to fire at once, hence the explicit follow just after it, which
    // shows the lines already in the basket even while the catalogue is still loading.
    scope_.listen(bonCommandeFormNotifierProvider(args_), this,
                  [this](const BonCommandeFormState& s) { follow(s); });
    follow(state);
}

// Sets the two columns side by side from kBcTwoColumnsMinWidth up and stacks them below it. The
// hint of the empty basket changes with them, because it tells the user where the catalogue is: on
// the left or above.
void BcStepCatalogue::placeColumns(int width) {
    const bool side = width >= kBcTwoColumnsMinWidth;
    if (columnsLayout_) {
        columnsLayout_->setDirection(side ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom);
    }
    if (panierEmptyText_) {
        panierEmptyText_->setText(side ? u"Sélectionnez des articles dans le catalogue à gauche"_s
                                       : u"Sélectionnez des articles dans le catalogue au dessus"_s);
    }
}

// A value is looked at before an error, so a state that carries both still shows the catalogue.
// With neither, the stock is loading and the spinner stays.
void BcStepCatalogue::showCatalogue(const AsyncValue<QList<InventoryItem>>& value) {
    if (value.hasValue()) {
        // Only the first value builds the tiles. Later ones are ignored, which avoids duplicate
        // tiles and keeps the list steady while the user is choosing.
        if (!catalogueShown_) {
            catalogueShown_ = true;
            buildCatalogue(value.value());
        }
        return;
    }
    if (value.hasError()) {
        status_->hide();
        auto* error =
            new EmptyStateWidget(KitIcon::errorCircle, u"Erreur"_s, u"Impossible de charger le catalogue."_s,
                                 bodyHost_->parentWidget());
        error->setObjectName(u"bcCatalogueErreur"_s);
        bodyHost_->insertWidget(0, error);
    }
}

void BcStepCatalogue::buildCatalogue(const QList<InventoryItem>& items) {
    // Stored before follow is called, since refreshBanner counts the alerts from items_.
    items_ = items;
    status_->hide();
    for (const InventoryItem& item : items_) {
        // The article is captured by value, so a tap adds it with the data its tile was built
        // from.
        auto* tile = new BcCatalogueTile(
            item, [this, item] { scope_.notifier(bonCommandeFormNotifierProvider(args_)).addLigne(item); },
            catalogue_);
        catalogueList_->addWidget(tile);
        // Keyed by article id, the same id that basket lines carry, so follow can match the two.
        tiles_.insert(item.id, tile);
    }
    columns_->show();
    const BonCommandeFormState& state = scope_.read(bonCommandeFormNotifierProvider(args_));
    // The tiles have just been created as not added; this marks those whose article is already in
    // the basket and shows or hides the alert banner.
    follow(state);
    if (!state.alertsPrefilled) {
        // After the frame that shows the articles: the proposal runs once per basket.
        QPointer<BcStepCatalogue> self(this);
        // Queued because this method can run from within the constructor, before the form listener
        // is attached. The guarded pointer covers the widget being destroyed before the call is
        // delivered.
        QMetaObject::invokeMethod(
            this,
            [self] {
                if (self) {
                    self->scope_.notifier(bonCommandeFormNotifierProvider(self->args_))
                        .autoPrefillFromAlerts(self->items_);
                }
            },
            Qt::QueuedConnection);
    }
}

// Brings the whole step in line with a form state. It can be called before the stock arrives:
// tiles_ and items_ are then empty, so no tile is marked and the banner is hidden, while the
// basket is already filled.
void BcStepCatalogue::follow(const BonCommandeFormState& state) {
    if (!panier_) {
        return;
    }
    QSet<QString> inBasket;
    for (const LigneBonCommandeDraft& l : state.lignesSelectioned) {
        inBasket.insert(l.inventoryItemId);
    }
    for (auto it = tiles_.cbegin(); it != tiles_.cend(); ++it) {
        it.value()->setAdded(inBasket.contains(it.key()));
    }
    refreshBanner(state);
    refreshPanier(state);
}

// Counts the articles under threshold and checks whether all of them are in the basket. With 3
// such articles and 2 in the basket, toutes is false, the banner speaks of 3 and the button offers
// "Ajouter"; once the third is added it turns to "Retirer".
void BcStepCatalogue::refreshBanner(const BonCommandeFormState& state) {
    int alertes = 0;
    bool toutes = true;
    QSet<QString> inBasket;
    for (const LigneBonCommandeDraft& l : state.lignesSelectioned) {
        inBasket.insert(l.inventoryItemId);
    }
    for (const InventoryItem& item : items_) {
        if (BonCommandeFormNotifier::estSousSeuil(item)) {
            ++alertes;
            toutes = toutes && inBasket.contains(item.id);
        }
    }
    banner_->setVisible(alertes > 0);
    // Needed because toutes starts true and would stay so without any alert, announcing articles
    // that were never added.
    if (alertes == 0) {
        return;
    }
    // Read by the button's click handler, so it must change together with the button's text.
    allAlertsInBasket_ = toutes;
    const QString n = QString::number(alertes);
    banner_->setTitle(toutes ? u"Alertes stock ajoutées automatiquement"_s
                             : u"Pré-remplir avec les alertes stock"_s);
    banner_->setText(toutes ? n + u" article(s) sous seuil ajouté(s) — ajustez les quantités"_s
                            : n + u" article(s) sous seuil"_s);
    auto* button = static_cast<QPushButton*>(bannerButton_);
    // The text tells which mode the button is in, so icon and style are applied again only when
    // the mode changes. A new button has no text and therefore gets its first style here.
    if (button->text() != (toutes ? u"Retirer"_s : u"Ajouter"_s)) {
        button->setText(toutes ? u"Retirer"_s : u"Ajouter"_s);
        const AppColors& c = colors(this);
        button->setIcon(kitIconForButton(toutes ? KitIcon::removeShoppingCart : KitIcon::listCheck, 16,
                                         toutes ? c.warningText : c.white, c.textTertiary));
        TavikButtonStyles::small().applyTo(button, toutes ? ButtonKind::outlined : ButtonKind::filled);
    }
}

void BcStepCatalogue::refreshPanier(const BonCommandeFormState& state) {
    const QList<LigneBonCommandeDraft>& lignes = state.lignesSelectioned;
    panierCount_->setText(QString::number(lignes.size()) + u" ligne(s)"_s);
    panierEmpty_->setVisible(lignes.isEmpty());
    // Tiles follow their index: extra ones go, missing ones are added at the end.
    while (lignes_.size() > lignes.size()) {
        BcPanierLineTile* tile = lignes_.takeLast();
        // Hidden at once, as deleteLater acts only when control is back in the event loop.
        // Deleting directly would be wrong here: the removal may come from a click on this very
        // tile, whose signal is still being handled.
        tile->hide();
        tile->deleteLater();
    }
    QWidget* holder = panierList_->parentWidget();
    while (lignes_.size() < lignes.size()) {
        // The index a tile is created with stays right for its whole life, because tiles are taken
        // away from the end only. Both callbacks capture it by value.
        const int index = int(lignes_.size());
        auto* tile = new BcPanierLineTile(
            [this, index](int which) { editLigne(index, which); },
            [this, index] { scope_.notifier(bonCommandeFormNotifierProvider(args_)).removeLigneAt(index); },
            holder);
        panierList_->addWidget(tile);
        lignes_.append(tile);
    }
    for (int i = 0; i < lignes.size(); ++i) {
        lignes_[i]->setLigne(lignes[i]);
    }
}

// Asks for a new value of one cell and passes it to the form. which is 0 for the quantity, 1 for
// the containers and anything else for the price, as BcPanierLineTile sends it.
void BcStepCatalogue::editLigne(int index, int which) {
    const BonCommandeFormState& state = scope_.read(bonCommandeFormNotifierProvider(args_));
    if (index < 0 || index >= state.lignesSelectioned.size()) {
        return;
    }
    // A copy, because the sheet stays open across a suspension during which the form's state may
    // change.
    const LigneBonCommandeDraft ligne = state.lignesSelectioned[index];
    launch(this, [this, index, which, ligne]() -> QCoro::Task<> {
        // The widget can be destroyed while the sheet is open; this pointer then becomes null.
        QPointer<BcStepCatalogue> self(this);
        const QString hint = u"Tapez ici..."_s;
        std::optional<double> current;
        QString texte;
        QString label = u"Quantité"_s;
        if (which == 0) {
            current = ligne.quantiteCommandee;
            texte = u"Choisissez une quantité en "_s + ligne.inventoryItemUnite.value_or(QString());
        } else if (which == 1) {
            // May be empty, as may the price below; the sheet then opens without a current value.
            current = ligne.nbConteneursCommandes;
            texte = u"Choisissez une quantité en "_s + ligne.contenantLibelle.value_or(QString());
        } else {
            current = ligne.prixUnitaireEstime;
            texte = u"Choisissez un prix au  "_s + ligne.inventoryItemUnite.value_or(QString());
            label = u"Prix unitaire"_s;
        }
        auto asking = showQtyEditSheet(this, texte, current, label, hint);
        const std::optional<double> answer = co_await asking;
        // The guard comes first, before any member is touched. No answer means that the sheet gave
        // no value, and the line stays as it is.
        if (!self || !answer) {
            co_return;
        }
        BonCommandeFormNotifier& form = scope_.notifier(bonCommandeFormNotifierProvider(args_));
        // A price leaves before the quantity checks, so 0 is accepted for it.
        if (which == 2) {
            form.updatePrix(index, *answer);
            co_return;
        }
        // An unchanged quantity ends here without a call to the form. When no count was known,
        // current is empty and differs from any answer, so the value goes on to the next check.
        if (answer == current) {
            co_return;
        }
        if (*answer <= 0) {
            Toast::error(this, u"Quantité invalide"_s, u"La quantité doit être supérieure à 0."_s);
            co_return;
        }
        // The unit and container quantities go to separate notifier methods, because the same
        // number means different amounts: 3 is three units in one case and three containers in the
        // other.
        if (which == 0) {
            form.updateQtyByUnite(index, *answer);
        } else {
            form.updateQtyByConteneur(index, *answer);
        }
    });
}

}  // namespace tavik::achats
