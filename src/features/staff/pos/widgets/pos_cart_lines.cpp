#include "features/staff/pos/widgets/pos_cart_lines.h"

#include "core/utils/money.h"
#include "features/staff/pos/state/pos_cart_notifier.h"
#include "features/staff/pos/state/pos_tables_providers.h"
#include "features/staff/pos/widgets/pos_widget_parts.h"
#include "platform/async/launch.h"
#include "shared/components/kit_button.h"
#include "shared/components/kit_icon.h"
#include "shared/components/kit_square_button.h"
#include "shared/components/lottie_view.h"
#include "shared/components/tavik_button_styles.h"
#include "shared/utils/style_property.h"
#include "shared/widgets/remarks/set_remark_sheet.h"
#include "shared/widgets/vertical_scroll_area.h"
#include "theme/app_metrics.h"
#include "theme/context_extensions.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

namespace tavik::pos {
namespace {

// A step of the quantity's pill, which draws the frame itself.
QPushButton* pillButton(KitIcon icon, const QString& name, const QString& tip, const QColor& color,
                        QWidget* parent) {
    auto* button = new KitSquareButton(icon, tip, SquareButtonTone::plain, 32, 18, parent, color);
    button->setObjectName(name);
    return button;
}

}  // namespace

PosCartLineTile::PosCartLineTile(Scope scope, PosCartLook look, QWidget* parent)
    : QFrame(parent), scope_(scope), look_(look) {
    setObjectName(QStringLiteral("cartLineTile"));
    const AppColors& c = colors(this);
    const AppTextStyles& t = textStyles(this);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(space::s12, space::s10, space::s12, space::s10);
    column->setSpacing(space::s4);

    auto* first = new QHBoxLayout;
    title_ = new QLabel(this);
    title_->setObjectName(QStringLiteral("cartLineTitle"));
    title_->setWordWrap(true);
    t.bodyMedium.withColor(c.textPrimary).weight(700).applyTo(title_);
    first->addWidget(title_, 1);
    total_ = new QLabel(this);
    total_->setObjectName(QStringLiteral("cartLineTotal"));
    t.bodyMedium.withColor(c.textPrimary).weight(700).applyTo(total_);
    first->addWidget(total_, 0, Qt::AlignTop);
    column->addLayout(first);

    unit_ = new QLabel(this);
    unit_->setObjectName(QStringLiteral("cartLineUnitPrice"));
    t.bodySmall.withColor(c.textSecondary).applyTo(unit_);
    column->addWidget(unit_);

    auto* third = new QHBoxLayout;
    auto* pill = new QFrame(this);
    pill->setObjectName(QStringLiteral("cartLinePill"));
    auto* pillRow = new QHBoxLayout(pill);
    pillRow->setContentsMargins(space::s4, 0, space::s4, 0);
    pillRow->setSpacing(space::s2);
    minus_ = pillButton(KitIcon::minus, QStringLiteral("cartLineMinus"), QStringLiteral("Retirer un"),
                        c.textPrimary, pill);
    bin_ =
        pillButton(KitIcon::trash, QStringLiteral("cartLineBin"), QStringLiteral("Supprimer"), c.error, pill);
    quantity_ = new QLabel(pill);
    quantity_->setObjectName(QStringLiteral("cartLineQuantity"));
    quantity_->setAlignment(Qt::AlignCenter);
    quantity_->setMinimumWidth(24);
    t.bodyMedium.withColor(c.textPrimary).weight(600).applyTo(quantity_);
    plus_ = pillButton(KitIcon::plus, QStringLiteral("cartLinePlus"), QStringLiteral("Ajouter un"),
                       c.textPrimary, pill);
    pillRow->addWidget(minus_);
    pillRow->addWidget(bin_);
    pillRow->addWidget(quantity_);
    pillRow->addWidget(plus_);
    third->addWidget(pill);
    third->addStretch();
    remark_ = new KitButton(QStringLiteral("Remarque"), this);
    remark_->setObjectName(QStringLiteral("cartLineRemark"));
    // Selected while the line has a remark.
    TavikButtonStyles::small().applyTo(remark_, ButtonKind::outlined);
    remark_->setIcon(kitIconForButton(KitIcon::editNote, 16, c.primary, c.textTertiary));
    third->addWidget(remark_);
    column->addLayout(third);

    const auto removeOne = [this] {
        scope_.notifier(posCartProvider).orderRemoveItemByPreview(orderPreviewItemToJson(item_));
    };
    connect(minus_, &QPushButton::clicked, this, removeOne);
    connect(bin_, &QPushButton::clicked, this, removeOne);
    connect(plus_, &QPushButton::clicked, this,
            [this] { scope_.notifier(posCartProvider).orderAddSimpleDelta(reading_.productId); });
    connect(remark_, &QPushButton::clicked, this, [this] { editRemark(); });
}

void PosCartLineTile::setLine(const OrderPreviewItem& item) {
    // Most lines are unchanged by a tap: they are left as drawn.
    if (shown_ && item == item_) {
        return;
    }
    shown_ = true;
    item_ = item;
    const CartLineReading reading = readCartLine(item);
    reading_ = reading;
    const bool desktop = look_ == PosCartLook::desktop;
    title_->setText(desktop ? QString::number(reading.qty) + u' ' + reading.name : reading.name);
    total_->setText(formatPriceDoubleToFrench(reading.lineTotal));
    unit_->setText(desktop ? formatPriceDoubleToFrench(reading.unitPrice) + QStringLiteral("/u")
                           : formatPriceDoubleToFrench(reading.unitPrice, false) + QStringLiteral("€/u"));
    minus_->setVisible(reading.showsMinus());
    bin_->setVisible(reading.showsBin());
    quantity_->setVisible(reading.showsQuantity());
    quantity_->setText(QString::number(reading.qty));
    plus_->setVisible(reading.showsPlus());
    remark_->setVisible(reading.showsRemarkButton());
    const bool highlighted = !reading.remark.isEmpty();
    // Restyling is costly: only when the remark appears or goes.
    if (remarkHighlighted_ == highlighted) {
        return;
    }
    remarkHighlighted_ = highlighted;
    remark_->setSelected(highlighted);
}

void PosCartLineTile::editRemark() {
    QPointer<PosCartLineTile> self(this);
    const std::optional<QString> initial =
        reading_.remark.isEmpty() ? std::nullopt : std::optional<QString>(reading_.remark);
    launch(this, [self, initial, line = orderPreviewItemToJson(item_)]() -> QCoro::Task<> {
        const std::optional<QString> text = co_await showSetRemarkSheet(self, initial);
        if (!self || !text || text->isEmpty()) {
            co_return;
        }
        self->scope_.notifier(posCartProvider).orderUpdateRemarkByPreview(line, *text);
    });
}

PosCartLinesView::PosCartLinesView(Scope scope, PosCartLook look, QWidget* parent)
    : QWidget(parent), scope_(scope), look_(look) {
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    scroll_ = verticalScrollArea(this);
    scroll_->setObjectName(QStringLiteral("cartLinesScroll"));
    auto* list = new QWidget(scroll_);
    column_ = new QVBoxLayout(list);
    column_->setContentsMargins(space::s12, space::s12, space::s12, space::s12);
    column_->setSpacing(space::s8);
    column_->addStretch();
    scroll_->setWidget(list);
    outer->addWidget(scroll_);
}

void PosCartLinesView::setLines(const QList<OrderPreviewItem>& items) {
    while (tiles_.size() > items.size()) {
        delete tiles_.takeLast();
    }
    while (tiles_.size() < items.size()) {
        auto* tile = new PosCartLineTile(scope_, look_, scroll_->widget());
        column_->insertWidget(int(tiles_.size()), tile);
        tiles_ << tile;
    }
    for (qsizetype i = 0; i < items.size(); ++i) {
        tiles_[i]->setLine(items[i]);
    }
}

QCoro::Task<> emptyCartAndRestartOrder(Scope scope) {
    co_await scope.notifier(posCartProvider).resetCart();
    if (const std::optional<TableEntity> table = scope.read(currentTableProvider)) {
        scope.notifier(posCartProvider).orderInit(table->id);
    }
}

PosEmptyCart::PosEmptyCart(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("emptyCart"));
    const AppColors& c = colors(this);
    const AppTextStyles& t = textStyles(this);
    auto* column = new QVBoxLayout(this);
    column->addStretch();
    // A cart rocking while something drops into it, in the theme's ink and accent.
    auto* picture = new LottieView(QStringLiteral(":/assets/jsons/Empty_Cart.json"), QSize(160, 160), this);
    picture->setObjectName(QStringLiteral("emptyCartAnimation"));
    picture->setStrokeColor(QStringLiteral("**.ink"), c.textTertiary);
    picture->setFillColor(QStringLiteral("**.accent"), c.primary);
    column->addWidget(picture, 0, Qt::AlignHCenter);
    auto* text = new QLabel(QStringLiteral("Ajoutez des articles"), this);
    text->setAlignment(Qt::AlignCenter);
    t.titleSmall.withColor(c.textSecondary).applyTo(text);
    column->addWidget(text);
    column->addStretch();
}

}  // namespace tavik::pos
