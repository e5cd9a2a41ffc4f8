/*
 * Shows the phone till's cart in a sheet that switches between an empty page and the order's lines
 * with their footer. The cart, the current table and the offline status come in through listeners,
 * so the sheet holds no order of its own and simply redraws what it is given. Its buttons start
 * coroutines on the checkout and cart notifiers, and the sheet closes when a payment opens or the
 * order is sent.
 */
#include "features/staff/pos/sheets/panier_serveur_mobile_sheet.h"

#include "core/offline/offline_providers.h"
#include "core/utils/money.h"
#include "features/staff/pos/sheets/send_to_preparation_sheet.h"
#include "features/staff/pos/state/pos_cart_notifier.h"
#include "features/staff/pos/state/pos_checkout_notifier.h"
#include "features/staff/pos/state/pos_tables_providers.h"
#include "features/staff/pos/utils/pos_location_label.h"
#include "features/staff/pos/widgets/pos_cart_lines.h"
#include "features/staff/pos/widgets/pos_cart_rules.h"
#include "features/staff/pos/widgets/pos_widget_parts.h"
#include "platform/async/launch.h"
#include "shared/components/kit_divider.h"
#include "shared/components/kit_icon.h"
#include "shared/components/kit_square_button.h"
#include "shared/components/tavik_button_styles.h"
#include "shared/components/tavik_modal.h"
#include "theme/app_colors.h"
#include "theme/app_metrics.h"
#include "theme/context_extensions.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace tavik::pos {

// The listeners are placed last because FireImmediately calls them during construction, when
// showPreview() already needs the bin, the stack, the lines and the total.
PanierServeurMobileSheet::PanierServeurMobileSheet(Scope scope, QWidget* parent)
    : QWidget(parent), scope_(scope) {
    setObjectName(QStringLiteral("panierServeurMobileSheet"));
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    setMaximumWidth(640);
    const AppColors& c = colors(this);
    const AppTextStyles& t = textStyles(this);
    // The sheet's one sheet: its handle, location chip and bin, and the cart's lines.
    setStyleSheet(QStringLiteral("QFrame#panierHandle { background: %1; border-radius: " TAVIK_SHEET_RADIUS(
                                     mark) "; }\n"
                                           "QLabel#panierLocationChip { background: %2; color: %3; "
                                           "border-radius: " TAVIK_SHEET_RADIUS(
                                               card) ";"
                                                     " padding: 6px 12px; font-weight: 700; }\n")
                      .arg(sheetColor(c.border), sheetColor(c.accentSoft), sheetColor(c.accentStrong)) +
                  posCartLineRules(c));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, space::s8, 0, 0);
    column->setSpacing(0);
    auto* handle = new QFrame(this);
    handle->setObjectName(QStringLiteral("panierHandle"));
    handle->setFixedSize(40, 4);
    column->addWidget(handle, 0, Qt::AlignHCenter);

    auto* header = new QWidget(this);
    auto* headerRow = new QHBoxLayout(header);
    headerRow->setContentsMargins(space::s16, space::s10, space::s16, space::s10);
    auto* title = new QLabel(QStringLiteral("Commande"), header);
    t.titleMedium.withColor(c.textPrimary).weight(700).applyTo(title);
    headerRow->addWidget(title);
    headerRow->addStretch();
    chip_ = new QLabel(header);
    chip_->setObjectName(QStringLiteral("panierLocationChip"));
    headerRow->addWidget(chip_);
    bin_ = new KitSquareButton(KitIcon::trash, QStringLiteral("Vider le panier"), SquareButtonTone::danger,
                               36, 18, header);
    bin_->setObjectName(QStringLiteral("panierEmptyButton"));
    connect(bin_, &QPushButton::clicked, this, [this] { emptyCart(); });
    headerRow->addWidget(bin_);
    column->addWidget(header);
    column->addWidget(new KitDivider(this));

    stack_ = new QStackedWidget(this);
    // Page 0 is the empty cart and page 1, added further down, the lines with their footer.
    // showPreview() picks them by number, so the order of the two addWidget() calls must not
    // change.
    stack_->addWidget(new PosEmptyCart(stack_));
    auto* content = new QWidget(stack_);
    auto* contentColumn = new QVBoxLayout(content);
    contentColumn->setContentsMargins(0, 0, 0, 0);
    lines_ = new PosCartLinesView(scope_, PosCartLook::phone, content);
    contentColumn->addWidget(lines_, 1);
    // The footer starts with a divider above "Total", as the desktop cart's does.
    QFrame* footerDivider = new KitDivider(content);
    footerDivider->setObjectName(QStringLiteral("panierFooterDivider"));
    contentColumn->addWidget(footerDivider);
    auto* footer = new QWidget(content);
    auto* footerColumn = new QVBoxLayout(footer);
    footerColumn->setContentsMargins(space::s16, space::s10, space::s16, space::s16);
    footerColumn->setSpacing(space::s8);
    // The shared helper builds the total and the buttons and returns pointers to them in a small
    // struct. The struct itself is local, and only the total is kept as a field.
    const PosCartFooterParts parts = addPosCartFooter(footerColumn, footer, QStringLiteral("panier"));
    total_ = parts.total;
    // The online and the offline pay buttons lead to the same method. The loop variable hides the
    // method's name, which is why the call goes through this->.
    for (QPushButton* encaisser : {parts.encaisser, parts.encaisserHorsLigne}) {
        connect(encaisser, &QPushButton::clicked, this, [this] { this->encaisser(); });
    }
    connect(parts.preparer, &QPushButton::clicked, this, [this] { sendToPreparation(); });
    contentColumn->addWidget(footer);
    stack_->addWidget(content);
    column->addWidget(stack_, 1);

    scope_.listen(
        posCartProvider, this, [this](const PosCartEngineState& cart) { showPreview(cart.orderPreview); },
        FireImmediately);
    scope_.listen(
        currentTableProvider, this,
        [this](const std::optional<TableEntity>& table) {
            chip_->setText(posLocationChipLabel(table, QStringLiteral("Emplacement")));
        },
        FireImmediately);
    // The struct of pointers is captured by copy, since this callback runs long after the
    // constructor's local one is gone. The buttons it points to are children of the footer.
    scope_.listen(
        offlineStatusProvider, this, [parts](bool offline) { parts.showOffline(offline); }, FireImmediately);
}

// The preferred size is 640 × 750 whatever the cart holds, so the sheet does not ask for another
// height as lines come and go. The width equals the maximum set in the constructor.
QSize PanierServeurMobileSheet::sizeHint() const {
    return {640, kHeight};
}

// Runs at each change of the cart. Without items it hides the bin and shows page 0, yet it still
// passes the empty list on, so that the former lines do not linger behind the empty page and
// reappear with the next product.
void PanierServeurMobileSheet::showPreview(const OrderPreview& preview) {
    const bool hasLines = !preview.items.isEmpty();
    bin_->setVisible(hasLines);
    stack_->setCurrentIndex(hasLines ? 1 : 0);
    lines_->setLines(preview.items);
    total_->setText(formatPriceDoubleToFrench(preview.total));
}

// The outcome of openCheckout() is read from the checkout state's isDrawerOpen and not from a
// return value. The pointer is tested first, as the sheet may have been dismissed during the wait.
void PanierServeurMobileSheet::encaisser() {
    launch(this, [self = QPointer<PanierServeurMobileSheet>(this), scope = scope_]() -> QCoro::Task<> {
        co_await scope.notifier(posCheckoutProvider).openCheckout();
        // Once the payment is open, its sheet takes this one's place; otherwise this one stays.
        if (self && scope.read(posCheckoutProvider).isDrawerOpen) {
            closeTavikModal(self);
        }
    });
}

// Hands over the scope and not the sheet. The sheet stays open, and the switch to the empty page
// comes back through the cart listener rather than from here.
void PanierServeurMobileSheet::emptyCart() {
    launch(this, emptyCartAndRestartOrder(scope_));
}

// Waits for the preparation sheet opened on top of this one, then either closes or tidies up. If
// this sheet is gone by then, neither is done.
void PanierServeurMobileSheet::sendToPreparation() {
    launch(this, [self = QPointer<PanierServeurMobileSheet>(this), scope = scope_]() -> QCoro::Task<> {
        const bool sent = co_await showSendToPreparationSheet(self, scope);
        if (!self) {
            co_return;
        }
        if (sent) {
            closeTavikModal(self);
            co_return;
        }
        // Reached when the other sheet ended without sending the order: the cart held on the
        // server is deleted, and this sheet stays open.
        co_await scope.notifier(posCartProvider).deleteServerSidePanier();
    });
}

// The new sheet has no parent and belongs to the modal from this call on.
QCoro::Task<> showPanierServeurMobileSheet(QWidget* context, Scope scope) {
    TavikModalOptions options;
    options.isScrollControlled = true;
    co_await showTavikModalAny(context, std::make_unique<PanierServeurMobileSheet>(scope), options);
}

}  // namespace tavik::pos
