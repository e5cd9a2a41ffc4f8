#include "features/staff/pos/widgets/pos_cart_zone.h"

#include "core/offline/offline_providers.h"
#include "core/utils/money.h"
#include "features/staff/pos/sheets/send_to_preparation_sheet.h"
#include "features/staff/pos/sheets/tables_map_sheet.h"
#include "features/staff/pos/state/pos_cart_notifier.h"
#include "features/staff/pos/state/pos_checkout_notifier.h"
#include "features/staff/pos/state/pos_tables_providers.h"
#include "features/staff/pos/utils/pos_location_label.h"
#include "features/staff/pos/widgets/pos_cart_lines.h"
#include "features/staff/pos/widgets/pos_widget_parts.h"
#include "platform/async/launch.h"
#include "shared/components/kit_button.h"
#include "shared/components/kit_divider.h"
#include "shared/components/kit_icon.h"
#include "shared/components/kit_square_button.h"
#include "shared/components/tavik_button_styles.h"
#include "shared/widgets/icon_button.h"
#include "shared/widgets/sheets/guard_sheets.h"
#include "theme/app_metrics.h"
#include "theme/context_extensions.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace tavik::pos {
namespace {}  // namespace

PosCartZone::PosCartZone(Scope scope, QWidget* parent) : QWidget(parent), scope_(scope) {
    setObjectName(QStringLiteral("posCartZone"));
    setFixedWidth(kWidth);
    const AppColors& c = colors(this);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    auto* header = new QWidget(this);
    auto* headerRow = new QHBoxLayout(header);
    headerRow->setContentsMargins(space::s12, space::s10, space::s12, space::s10);
    headerRow->setSpacing(space::s8);
    headerRow->addStretch();
    auto* info = new IconButton(KitIcon::infoCircle, QStringLiteral("Emplacement"), header);
    info->setObjectName(QStringLiteral("cartInfoButton"));
    connect(info, &QToolButton::clicked, this, [this] {
        launch(this, [self = QPointer<PosCartZone>(this)]() -> QCoro::Task<> {
            co_await showInfoEmplacementCmdSheet(self);
        });
    });
    headerRow->addWidget(info);
    // The chosen location, shown as the chosen one of a few; a tap picks another.
    chip_ = new KitButton(QString(), header);
    chip_->setObjectName(QStringLiteral("cartLocationChip"));
    TavikButtonStyles::segment(header).applyTo(chip_, ButtonKind::outlined);
    chip_->setSelected(true);
    chip_->setIcon(kitIconForButton(KitIcon::table, 18, c.primary, c.textTertiary));
    connect(chip_, &QPushButton::clicked, this, [this] { pickLocation(); });
    headerRow->addWidget(chip_);
    bin_ = new KitSquareButton(KitIcon::trash, QStringLiteral("Vider le panier"), SquareButtonTone::danger,
                               36, 18, header);
    bin_->setObjectName(QStringLiteral("cartEmptyButton"));
    connect(bin_, &QPushButton::clicked, this, [this] { emptyCart(); });
    headerRow->addWidget(bin_);
    column->addWidget(header);
    column->addWidget(new KitDivider(this));

    stack_ = new QStackedWidget(this);
    stack_->addWidget(new PosEmptyCart(stack_));
    auto* content = new QWidget(stack_);
    auto* contentColumn = new QVBoxLayout(content);
    contentColumn->setContentsMargins(0, 0, 0, 0);
    contentColumn->setSpacing(0);
    lines_ = new PosCartLinesView(scope_, PosCartLook::desktop, content);
    contentColumn->addWidget(lines_, 1);
    contentColumn->addWidget(new KitDivider(content));
    auto* footer = new QWidget(content);
    footer->setObjectName(QStringLiteral("cartFooter"));
    auto* footerColumn = new QVBoxLayout(footer);
    footerColumn->setContentsMargins(space::s12, space::s12, space::s12, space::s12);
    footerColumn->setSpacing(space::s8);
    const PosCartFooterParts parts = addPosCartFooter(footerColumn, footer, QStringLiteral("cart"));
    total_ = parts.total;
    footerParts_ = parts;
    for (QPushButton* encaisser : {parts.encaisser, parts.encaisserHorsLigne}) {
        connect(encaisser, &QPushButton::clicked, this,
                [this] { launch(this, scope_.notifier(posCheckoutProvider).openCheckout()); });
    }
    connect(parts.preparer, &QPushButton::clicked, this, [this] { sendToPreparation(); });
    contentColumn->addWidget(footer);
    stack_->addWidget(content);
    column->addWidget(stack_, 1);

    scope_.listen(
        posCartProvider, this, [this](const PosCartEngineState& cart) { showPreview(cart.orderPreview); },
        FireImmediately);
    scope_.listen(
        currentTableProvider, this, [this](const std::optional<TableEntity>& table) { showLocation(table); },
        FireImmediately);
    scope_.listen(
        offlineStatusProvider, this, [this](bool offline) { showOffline(offline); }, FireImmediately);
}

void PosCartZone::showPreview(const OrderPreview& preview) {
    const bool hasLines = !preview.items.isEmpty();
    bin_->setVisible(hasLines);
    stack_->setCurrentIndex(hasLines ? 1 : 0);
    lines_->setLines(preview.items);
    total_->setText(formatPriceDoubleToFrench(preview.total));
}

void PosCartZone::showLocation(const std::optional<TableEntity>& table) {
    chip_->setFullText(posLocationChipLabel(table, QStringLiteral("Sélectionnez un emplacement")));
}

void PosCartZone::showOffline(bool offline) {
    footerParts_.showOffline(offline);
}

void PosCartZone::pickLocation() {
    launch(this, [self = QPointer<PosCartZone>(this), scope = scope_]() -> QCoro::Task<> {
        co_await pickAndApplyPosLocation(self, scope, PosLocationPicker::desktop);
    });
}

void PosCartZone::emptyCart() {
    launch(this, emptyCartAndRestartOrder(scope_));
}

void PosCartZone::sendToPreparation() {
    launch(this, [self = QPointer<PosCartZone>(this), scope = scope_]() -> QCoro::Task<> {
        co_await showSendToPreparationSheet(self, scope);
    });
}

}  // namespace tavik::pos
