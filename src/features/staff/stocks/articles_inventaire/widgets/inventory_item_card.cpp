/*
 * Builds a card's widgets once and fills them from an article, at construction and again whenever
 * the card is given another one. The constructor sets the layout and the styles that do not depend
 * on the article, then hands over to setItem, which writes texts, status colours and gauge. Text
 * and colour writes are skipped where the value is already shown. Whether the supplier and cost
 * block exists is settled at construction, and setItem tells it by fournisseur_ being null.
 */
#include "features/staff/stocks/articles_inventaire/widgets/inventory_item_card.h"

#include "core/utils/money.h"
#include "core/utils/number_format.h"
#include "features/staff/stocks/articles_inventaire/models/inventory_items_filter.h"
#include "features/staff/stocks/widgets/stock_gauge.h"
#include "shared/components/elided_label.h"
#include "theme/app_metrics.h"
#include "theme/context_extensions.h"

#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace tavik::stocks {

using namespace Qt::StringLiterals;

namespace {

// A label's text colour (and its font), set only when it changes: a palette set again unchanged
// still sends the widget a palette change.
void applyTextColor(const AppTextStyle& style, QLabel* label) {
    // The font and all three palette roles must match before the write is skipped; a single
    // difference applies the whole style again.
    if (label->font() == style.font() && label->palette().color(QPalette::WindowText) == style.color &&
        label->palette().color(QPalette::Text) == style.color &&
        label->palette().color(QPalette::ButtonText) == style.color) {
        return;
    }
    style.applyTo(label);
}

void setTextIfChanged(QLabel* label, const QString& text) {
    if (label->text() != text) {
        label->setText(text);
    }
}

}  // namespace

InventoryItemCard::InventoryItemCard(const InventoryItem& item, bool withDetails, std::function<void()> onTap,
                                     QWidget* parent)
    : TappableCard(
          [this] {
              // The action is looked up at the moment of the tap, so setItem can replace it
              // without telling the base class. onTap_ is constructed after the base, which is why
              // it is read here and not passed on. An empty action makes the tap do nothing.
              if (onTap_) {
                  onTap_();
              }
          },
          16, parent) {
    setObjectName(u"inventoryItemCard"_s);
    const AppColors& c = colors(this);
    const AppTextStyles& t = textStyles(this);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(space::s16, space::s14, space::s16, space::s16);
    column->setSpacing(space::s8);

    badge_ = new QLabel(this);
    // Makes the label paint its Window colour, the role setItem changes with the status.
    badge_->setAutoFillBackground(true);
    badge_->setContentsMargins(space::s8, space::s2, space::s8, space::s2);
    column->addWidget(badge_, 0, Qt::AlignLeft);

    nom_ = new ElidedLabel(QString(), 1, this);
    nom_->setObjectName(u"inventoryCardName"_s);
    nom_->setTextStyle(t.titleSmall.weight(700).withColor(c.textPrimary));
    column->addWidget(nom_);

    auto* figures = new QHBoxLayout;
    figures->setSpacing(space::s6);
    stock_ = new QLabel(this);
    stock_->setObjectName(u"inventoryCardStock"_s);
    figures->addWidget(stock_, 0, Qt::AlignBottom);
    unite_ = new QLabel(this);
    t.bodySmall.withColor(c.textSecondary).applyTo(unite_);
    figures->addWidget(unite_, 0, Qt::AlignBottom);
    figures->addStretch(1);
    auto* seuilColumn = new QVBoxLayout;
    seuilColumn->setSpacing(0);
    auto* seuilTitle = new QLabel(u"Seuil"_s, this);
    t.labelSmall.withColor(c.textSecondary).applyTo(seuilTitle);
    seuilColumn->addWidget(seuilTitle, 0, Qt::AlignRight);
    seuil_ = new QLabel(this);
    t.bodyMedium.weight(600).withColor(c.textPrimary).applyTo(seuil_);
    seuilColumn->addWidget(seuil_, 0, Qt::AlignRight);
    figures->addLayout(seuilColumn);
    column->addLayout(figures);

    // The gauge needs a look at creation. setItem gives it the same one at the end of this
    // constructor and a new one at each refill.
    const bool enStock = isEnStock(item);
    gauge_ = new StockGauge(stockGaugeRatio(item), enStock ? c.successSurface : c.errorSurface,
                            enStock ? c.success : c.error, 6, this);
    gauge_->setObjectName(u"inventoryCardGauge"_s);
    column->addWidget(gauge_);

    // Without details fournisseur_ and prix_ stay null, and setItem never creates them: a card
    // that must gain or lose this block has to be built anew.
    if (withDetails) {
        auto* line = new QFrame(this);
        line->setFixedHeight(1);
        line->setAutoFillBackground(true);
        QPalette linePalette = line->palette();
        linePalette.setColor(QPalette::Window, c.border);
        line->setPalette(linePalette);
        column->addSpacing(space::s4);
        column->addWidget(line);
        auto* details = new QGridLayout;
        details->setHorizontalSpacing(space::s12);
        details->setVerticalSpacing(space::s2);
        auto* fournisseurTitle = new QLabel(u"FOURNISSEUR"_s, this);
        auto* prixTitle = new QLabel(u"PRIX MOYEN"_s, this);
        for (QLabel* title : {fournisseurTitle, prixTitle}) {
            t.labelSmall.weight(700).withColor(c.textTertiary).applyTo(title);
        }
        // A supplier's name whole: on a second line where the card's width does not hold it.
        fournisseur_ = new ElidedLabel(QString(), 2, this);
        fournisseur_->setObjectName(u"inventoryCardFournisseur"_s);
        fournisseur_->setBreaksWithinWords(false);
        fournisseur_->setTextStyle(t.bodySmall.weight(600).withColor(c.textPrimary));
        prix_ = new QLabel(this);
        t.bodySmall.weight(600).withColor(c.textPrimary).applyTo(prix_);
        details->addWidget(fournisseurTitle, 0, 0);
        details->addWidget(prixTitle, 0, 1, Qt::AlignRight);
        details->addWidget(fournisseur_, 1, 0, Qt::AlignTop);
        details->addWidget(prix_, 1, 1, Qt::AlignRight | Qt::AlignTop);
        // The supplier takes the spare width, while the cost column keeps the width of its
        // content.
        details->setColumnStretch(0, 1);
        column->addLayout(details);
    }
    // Comes last because it writes to the widgets created above.
    setItem(item, std::move(onTap));
}

void InventoryItemCard::setItem(const InventoryItem& item, std::function<void()> onTap) {
    // Replaced along with the texts; otherwise a tap would still run the action given for the
    // previous article.
    onTap_ = std::move(onTap);
    const AppColors& c = colors(this);
    const AppTextStyles& t = textStyles(this);
    // Read once, so that the badge, the stock figure and the gauge agree on the status.
    const bool enStock = isEnStock(item);

    // The object name follows the status, so a lookup by name finds the badge only under its
    // present status.
    badge_->setObjectName(enStock ? u"inventoryBadgeEnStock"_s : u"inventoryBadgeSousSeuil"_s);
    setTextIfChanged(badge_, enStock ? u"EN STOCK"_s : u"SOUS SEUIL"_s);
    const QColor badgeGround = enStock ? c.successSurface : c.errorSurface;
    // Changes the Window role on a copy of the label's own palette, which keeps its text colours.
    if (badge_->palette().color(QPalette::Window) != badgeGround) {
        QPalette palette = badge_->palette();
        palette.setColor(QPalette::Window, badgeGround);
        badge_->setPalette(palette);
    }
    applyTextColor(t.labelSmall.weight(700).withColor(enStock ? c.successText : c.errorText), badge_);

    setTextIfChanged(nom_, item.libelle);
    setTextIfChanged(stock_, formatNombreFr(item.quantiteStock));
    applyTextColor(t.headlineSmall.weight(700).withColor(enStock ? c.textPrimary : c.error), stock_);
    setTextIfChanged(unite_, item.unite);
    // An article without a threshold shows the figure for 0.
    setTextIfChanged(seuil_, formatNombreFr(item.seuilReappro.value_or(0)));
    gauge_->setLook(stockGaugeRatio(item), enStock ? c.successSurface : c.errorSurface,
                    enStock ? c.success : c.error);
    // One test covers both labels, since they are created in the same block. A missing supplier
    // reads "Aucun" and a missing cost is shown as a price of 0.
    if (fournisseur_) {
        setTextIfChanged(fournisseur_, item.fournisseurPrefereNom.value_or(u"Aucun"_s));
        setTextIfChanged(prix_, formatPriceDoubleToFrench(item.prixAchatMoyen.value_or(0)));
    }
}

}  // namespace tavik::stocks
