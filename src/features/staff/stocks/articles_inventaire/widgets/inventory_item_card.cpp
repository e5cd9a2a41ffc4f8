#include "features/staff/stocks/articles_inventaire/widgets/inventory_item_card.h"

#include "core/utils/money.h"
#include "core/utils/number_format.h"
#include "features/staff/stocks/articles_inventaire/models/inventory_items_filter.h"
#include "features/staff/stocks/widgets/stock_gauge.h"
#include "shared/components/elided_label.h"
#include "theme/context_extensions.h"

#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace tavik::stocks {

using namespace Qt::StringLiterals;

InventoryItemCard::InventoryItemCard(const InventoryItem& item, bool withDetails, std::function<void()> onTap,
                                     QWidget* parent)
    : TappableCard(std::move(onTap), 16, parent) {
    setObjectName(u"inventoryItemCard"_s);
    const AppColors& c = colors(this);
    const AppTextStyles& t = textStyles(this);
    const bool enStock = isEnStock(item);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(16, 14, 16, 16);
    column->setSpacing(8);

    auto* badge = new QLabel(enStock ? u"EN STOCK"_s : u"SOUS SEUIL"_s, this);
    badge->setObjectName(enStock ? u"inventoryBadgeEnStock"_s : u"inventoryBadgeSousSeuil"_s);
    badge->setAutoFillBackground(true);
    QPalette palette = badge->palette();
    palette.setColor(QPalette::Window, enStock ? c.successSurface : c.errorSurface);
    badge->setPalette(palette);
    badge->setContentsMargins(8, 2, 8, 2);
    t.labelSmall.weight(700).withColor(enStock ? c.successText : c.errorText).applyTo(badge);
    column->addWidget(badge, 0, Qt::AlignLeft);

    auto* nom = new ElidedLabel(item.libelle, 1, this);
    nom->setObjectName(u"inventoryCardName"_s);
    nom->setTextStyle(t.titleSmall.weight(700).withColor(c.textPrimary));
    column->addWidget(nom);

    auto* figures = new QHBoxLayout;
    figures->setSpacing(6);
    auto* stock = new QLabel(formatNombreFr(item.quantiteStock), this);
    stock->setObjectName(u"inventoryCardStock"_s);
    t.headlineSmall.weight(700).withColor(enStock ? c.textPrimary : c.error).applyTo(stock);
    figures->addWidget(stock, 0, Qt::AlignBottom);
    auto* unite = new QLabel(item.unite, this);
    t.bodySmall.withColor(c.textSecondary).applyTo(unite);
    figures->addWidget(unite, 0, Qt::AlignBottom);
    figures->addStretch(1);
    auto* seuilColumn = new QVBoxLayout;
    seuilColumn->setSpacing(0);
    auto* seuilTitle = new QLabel(u"Seuil"_s, this);
    t.labelSmall.withColor(c.textSecondary).applyTo(seuilTitle);
    seuilColumn->addWidget(seuilTitle, 0, Qt::AlignRight);
    auto* seuil = new QLabel(formatNombreFr(item.seuilReappro.value_or(0)), this);
    t.bodyMedium.weight(600).withColor(c.textPrimary).applyTo(seuil);
    seuilColumn->addWidget(seuil, 0, Qt::AlignRight);
    figures->addLayout(seuilColumn);
    column->addLayout(figures);

    gauge_ = new StockGauge(stockGaugeRatio(item), enStock ? c.successSurface : c.errorSurface,
                            enStock ? c.success : c.error, 6, this);
    gauge_->setObjectName(u"inventoryCardGauge"_s);
    column->addWidget(gauge_);

    if (withDetails) {
        auto* line = new QFrame(this);
        line->setFixedHeight(1);
        line->setAutoFillBackground(true);
        QPalette linePalette = line->palette();
        linePalette.setColor(QPalette::Window, c.border);
        line->setPalette(linePalette);
        column->addSpacing(4);
        column->addWidget(line);
        auto* details = new QGridLayout;
        details->setHorizontalSpacing(12);
        details->setVerticalSpacing(2);
        auto* fournisseurTitle = new QLabel(u"FOURNISSEUR"_s, this);
        auto* prixTitle = new QLabel(u"PRIX MOYEN"_s, this);
        for (QLabel* title : {fournisseurTitle, prixTitle}) {
            t.labelSmall.weight(700).withColor(c.textTertiary).applyTo(title);
        }
        auto* fournisseur = new ElidedLabel(item.fournisseurPrefereNom.value_or(u"Aucun"_s), 1, this);
        fournisseur->setTextStyle(t.bodySmall.weight(600).withColor(c.textPrimary));
        auto* prix = new QLabel(formatPriceDoubleToFrench(item.prixAchatMoyen.value_or(0)), this);
        t.bodySmall.weight(600).withColor(c.textPrimary).applyTo(prix);
        details->addWidget(fournisseurTitle, 0, 0);
        details->addWidget(prixTitle, 0, 1, Qt::AlignRight);
        details->addWidget(fournisseur, 1, 0);
        details->addWidget(prix, 1, 1, Qt::AlignRight);
        details->setColumnStretch(0, 1);
        column->addLayout(details);
    }
}

}  // namespace tavik::stocks
