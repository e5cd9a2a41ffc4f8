/*
 * Places the cells of an article row by hand instead of through a Qt layout, and does the same for
 * the header above the rows. Both take their columns from columnsFor, so titles and figures line
 * up as long as header and rows are equally wide. A row's texts and colours are set once, in its
 * constructor. After that only place() acts, choosing at each resize between one line of columns
 * and two folded lines. The status dot and the separator are painted by the row itself.
 */
#include "features/staff/stocks/articles_inventaire/widgets/inventory_item_row.h"

#include "core/utils/money.h"
#include "core/utils/number_format.h"
#include "features/staff/stocks/articles_inventaire/models/inventory_items_filter.h"
#include "shared/components/elided_label.h"
#include "shared/components/kit_icon.h"
#include "theme/app_metrics.h"
#include "theme/context_extensions.h"

#include <QLabel>
#include <QMouseEvent>
#include <QPainter>

namespace tavik::stocks {

using namespace Qt::StringLiterals;

namespace {

constexpr int kRowHeight = 64;
constexpr int kPad = 16;
constexpr int kGap = space::item;
constexpr int kDot = 10;
// The figure columns have fixed widths, so they fall at the same place in each row whatever the
// texts; only the name and the supplier stretch.
constexpr int kStockWidth = 130;
constexpr int kSeuilWidth = 90;
constexpr int kPrixWidth = 110;
constexpr int kChevron = 18;

// The columns of a row `width` wide: name, supplier, stock, threshold, average cost (x, width).
struct RowColumns {
    int nomX, nomW, fournisseurX, fournisseurW, stockX, seuilX, prixX, chevronX;
};

// Used by the row and by the header: a change here moves both together, and a change made to only
// one of them would break their alignment.
RowColumns columnsFor(int width) {
    RowColumns c{};
    const int fixed = kDot + kStockWidth + kSeuilWidth + kPrixWidth + kChevron + 5 * kGap;
    // Kept from going negative when the widget is narrower than the fixed parts; the name and the
    // supplier are then 0 wide.
    const int free = std::max(0, width - 2 * kPad - fixed);
    c.nomX = kPad + kDot + kGap;
    // The division rounds the name down and the supplier takes the remainder, so the two always
    // add up to the free width: 100 px give 57 and 43.
    c.nomW = free * 4 / 7;
    c.fournisseurX = c.nomX + c.nomW + kGap;
    c.fournisseurW = free - c.nomW;
    c.stockX = c.fournisseurX + c.fournisseurW + kGap;
    c.seuilX = c.stockX + kStockWidth + kGap;
    c.prixX = c.seuilX + kSeuilWidth + kGap;
    c.chevronX = c.prixX + kPrixWidth + kGap;
    return c;
}

QLabel* figure(const QString& text, const AppTextStyle& style, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    style.applyTo(label);
    return label;
}

}  // namespace

// The status is read here once and the row has no setter, so showing another article takes a new
// row.
InventoryItemRow::InventoryItemRow(const InventoryItem& item, std::function<void()> onTap, QWidget* parent)
    : QWidget(parent), onTap_(std::move(onTap)), enStock_(isEnStock(item)) {
    setObjectName(u"inventoryItemRow"_s);
    setCursor(Qt::PointingHandCursor);
    setFixedHeight(kRowHeight);
    const AppColors& c = colors(this);
    const AppTextStyles& t = textStyles(this);
    const QColor statusColor = enStock_ ? c.success : c.error;
    // This child paints nothing. It holds the dot's position, moved by place(), and its colour as
    // a property; paintEvent reads both and draws the circle beneath it.
    dot_ = new QWidget(this);
    dot_->setObjectName(u"inventoryItemDot"_s);
    dot_->setFixedSize(kDot, kDot);
    dot_->setAutoFillBackground(false);
    dot_->setProperty("statusColor", statusColor);

    nom_ = new ElidedLabel(item.libelle, 1, this);
    nom_->setObjectName(u"inventoryItemName"_s);
    nom_->setTextStyle(t.bodyMedium.weight(700).withColor(c.textPrimary));
    fournisseur_ = new ElidedLabel(item.fournisseurPrefereNom.value_or(u"Aucun"_s), 1, this);
    fournisseur_->setTextStyle(t.bodySmall.withColor(c.textSecondary));
    const QString stockText = formatNombreFr(item.quantiteStock) + u' ' + item.unite;
    stock_ = figure(stockText, t.bodyMedium.weight(700).withColor(enStock_ ? c.textPrimary : c.error), this);
    stock_->setObjectName(u"inventoryItemStock"_s);
    const QString seuil = formatNombreFr(item.seuilReappro.value_or(0));
    seuil_ = figure(seuil, t.bodyMedium.withColor(c.textSecondary), this);
    seuilLine_ = figure(u"Seuil "_s + seuil, t.bodySmall.withColor(c.textSecondary), this);
    seuilLine_->setObjectName(u"inventoryItemSeuilLine"_s);
    prix_ = figure(formatPriceDoubleToFrench(item.prixAchatMoyen.value_or(0)),
                   t.bodyMedium.withColor(c.textPrimary), this);
    chevron_ = new QLabel(this);
    chevron_->setPixmap(kitIconPixmap(KitIcon::chevronRight, kChevron, c.textTertiary));
    // Last, because it moves, shows or hides the children created above.
    place();
}

QSize InventoryItemRow::sizeHint() const {
    return {600, kRowHeight};
}

QSize InventoryItemRow::minimumSizeHint() const {
    return {200, kRowHeight};
}

void InventoryItemRow::resizeEvent(QResizeEvent*) {
    place();
}

// Depends on the row's width alone and can be called at any time after construction. The threshold
// has one label per layout, of which one is shown; the average cost appears only in the columns.
void InventoryItemRow::place() {
    const int w = width();
    folded_ = w < kColumnsMinWidth;
    seuil_->setVisible(!folded_);
    prix_->setVisible(!folded_);
    seuilLine_->setVisible(folded_);
    const int mid = kRowHeight / 2;
    dot_->move(kPad, mid - kDot / 2);
    if (!folded_) {
        const RowColumns col = columnsFor(w);
        const int lineH = 22;
        // With a 64 px row the middle is 32, so a 22 px line starts at 21 and the 10 px dot at 27.
        const int y = mid - lineH / 2;
        nom_->setGeometry(col.nomX, y, col.nomW, lineH);
        fournisseur_->setGeometry(col.fournisseurX, y, col.fournisseurW, lineH);
        stock_->setGeometry(col.stockX, y, kStockWidth, lineH);
        seuil_->setGeometry(col.seuilX, y, kSeuilWidth, lineH);
        prix_->setGeometry(col.prixX, y, kPrixWidth, lineH);
        chevron_->setVisible(true);
        chevron_->setGeometry(col.chevronX, mid - kChevron / 2, kChevron, kChevron);
        return;
    }
    const bool chevron = w >= kChevronMinWidth;
    chevron_->setVisible(chevron);
    // The texts end one gap before the chevron or, without it, at the padding: a 400 px row has
    // its right edge at 384.
    const int right = w - kPad - (chevron ? kChevron + kGap : 0);
    const int left = kPad + kDot + kGap;
    // The stock takes its natural width but at most half the line, which leaves room for the name.
    // On a 200 px line a stock text of 80 leaves the name 120 less the gap, and one of 150 is held
    // to 100.
    const int stockW = std::min(stock_->sizeHint().width(), std::max(0, (right - left) / 2));
    const int seuilW = std::min(seuilLine_->sizeHint().width(), std::max(0, (right - left) / 2));
    // The lines cover 11 to 33 and 35 to 53, which leaves 11 px above and below them in the 64 px
    // row.
    nom_->setGeometry(left, 11, std::max(0, right - left - stockW - kGap), 22);
    stock_->setGeometry(right - stockW, 11, stockW, 22);
    fournisseur_->setGeometry(left, 35, std::max(0, right - left - seuilW - kGap), 18);
    seuilLine_->setGeometry(right - seuilW, 35, seuilW, 18);
    if (chevron) {
        chevron_->setGeometry(w - kPad - kChevron, mid - kChevron / 2, kChevron, kChevron);
    }
}

void InventoryItemRow::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(QRect(0, height() - 1, width(), 1), colors(this).border);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(dot_->property("statusColor").value<QColor>());
    painter.drawEllipse(QRectF(dot_->geometry()));
}

void InventoryItemRow::mouseReleaseEvent(QMouseEvent* event) {
    // The release must fall inside the row, so pressing, sliding off and letting go does nothing.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()) && onTap_) {
        onTap_();
    }
}

InventoryItemsListHeader::InventoryItemsListHeader(QWidget* parent) : QWidget(parent) {
    setObjectName(u"inventoryItemsListHeader"_s);
    setFixedHeight(40);
    const AppTextStyle style = textStyles(this).labelSmall.weight(700).withColor(colors(this).textSecondary);
    // The order matters: resizeEvent places the titles by their index, and those from index 2 on
    // are aligned right like the figures below them.
    for (const QString& title : {u"ARTICLE"_s, u"FOURNISSEUR"_s, u"STOCK"_s, u"SEUIL"_s, u"PRIX MOYEN"_s}) {
        auto* label = new QLabel(title, this);
        style.applyTo(label);
        titles_.append(label);
    }
    for (int i = 2; i < titles_.size(); ++i) {
        titles_[i]->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    }
}

QSize InventoryItemsListHeader::sizeHint() const {
    return {InventoryItemRow::kColumnsMinWidth, 40};
}

QSize InventoryItemsListHeader::minimumSizeHint() const {
    // A minimum width of 0 keeps the header from forcing the list to stay wide.
    return {0, 40};
}

void InventoryItemsListHeader::resizeEvent(QResizeEvent*) {
    // Uses the header's own width, so it has to span the same width as the rows for its titles to
    // stand over their columns.
    const RowColumns col = columnsFor(width());
    const int y = 10;
    const int h = 20;
    titles_[0]->setGeometry(col.nomX, y, col.nomW, h);
    titles_[1]->setGeometry(col.fournisseurX, y, col.fournisseurW, h);
    titles_[2]->setGeometry(col.stockX, y, kStockWidth, h);
    titles_[3]->setGeometry(col.seuilX, y, kSeuilWidth, h);
    titles_[4]->setGeometry(col.prixX, y, kPrixWidth, h);
}

void InventoryItemsListHeader::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(QRect(0, height() - 1, width(), 1), colors(this).border);
}

}  // namespace tavik::stocks
