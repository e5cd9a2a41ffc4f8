#include "features/staff/pos/pages/pos_page.h"

#include "features/staff/pos/pages/pos_header.h"
#include "features/staff/pos/pages/pos_page_actions.h"
#include "features/staff/pos/sheets/tables_map_sheet.h"
#include "features/staff/pos/state/pos_checkout_notifier.h"
#include "features/staff/pos/state/pos_tables_providers.h"
#include "features/staff/pos/utils/pos_location_label.h"
#include "features/staff/pos/widgets/cfd_cart_publisher_host.h"
#include "features/staff/pos/widgets/payment_drawer.h"
#include "features/staff/pos/widgets/pos_cart_rules.h"
#include "features/staff/pos/widgets/pos_cart_zone.h"
#include "features/staff/pos/widgets/pos_catalog_rules.h"
#include "features/staff/pos/widgets/pos_catalog_zone.h"
#include "platform/async/launch.h"
#include "router/form_switch.h"
#include "router/route_names.h"
#include "shared/components/kit_divider.h"
#include "shared/widgets/sheets/guard_sheets.h"
#include "shared/widgets/vertical_scroll_area.h"
#include "theme/app_breakpoints.h"
#include "theme/context_extensions.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QScrollArea>
#include <QTimer>
#include <QVBoxLayout>

namespace tavik::pos {

PosPage::PosPage(Scope scope, QWidget* parent) : PosPage(scope, false, parent) {}

PosPage::PosPage(Scope scope, bool handedOver, QWidget* parent) : QWidget(parent), scope_(scope) {
    setObjectName(QStringLiteral("posPage"));
    new CfdCartPublisherHost(scope_, this);  // the customer display follows the cart
    const AppColors& c = colors(this);
    setAutoFillBackground(true);
    QPalette p = palette();
    p.setColor(QPalette::Window, c.background);
    setPalette(p);
    // The page's one sheet: the rules of its catalogue and cart, whose lines
    // carry only names and properties.
    setStyleSheet(posCatalogRules() + posCartZoneRules(c));

    // Made for desktop widths: a window narrowed while it shows hands over to the phone till (the
    // cart lives in the providers and comes along). Until the switch is done, it scrolls sideways
    // rather than cutting the cart.
    formSwitch_ =
        new FormSwitch(this, scope_, kDesktopMinWidth, RouteNames::staffPos, RouteNames::staffPosMobile);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    auto* scroll = framelessScrollArea(this);
    scroll->setObjectName(QStringLiteral("posPageScroll"));
    scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->viewport()->setAutoFillBackground(false);
    outer->addWidget(scroll);
    auto* content = new QWidget(scroll);
    scroll->setWidget(content);
    auto* row = new QHBoxLayout(content);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    auto* left = new QWidget(content);
    auto* leftColumn = new QVBoxLayout(left);
    leftColumn->setContentsMargins(0, 0, 0, 0);
    leftColumn->setSpacing(0);
    header_ = new PosHeader(scope_, left);
    leftColumn->addWidget(header_);

    auto* prompt =
        new QLabel(QStringLiteral("Veuillez sélectionner un emplacement afin que le menu \ns'adapte "
                                  "automatiquement à votre sélection."));
    prompt->setObjectName(QStringLiteral("catalogEmptyPrompt"));
    prompt->setAlignment(Qt::AlignCenter);
    prompt->setWordWrap(true);
    textStyles(this).bodyLarge.withColor(c.textSecondary).applyTo(prompt);
    catalog_ = new PosCatalogZone(
        scope_, PosCatalogVariant::desktop, [this](const CatalogItem& item) { onTapItem(item); }, prompt,
        left);
    leftColumn->addWidget(catalog_, 1);
    row->addWidget(left, 1);
    row->addWidget(new KitDivider(content, &AppColors::divider, 1, Qt::Vertical));
    cart_ = new PosCartZone(scope_, content);
    row->addWidget(cart_);

    drawer_ = new PaymentDrawer(scope_, this);
    // A payment under way keeps its drawer: the page switches form once it is closed.
    formSwitch_->setHold([this] { return drawer_->isOpen(); });
    scope_.listen(posCheckoutProvider, this, [this](const PosCheckoutState& state) {
        if (!state.isDrawerOpen) {
            formSwitch_->check();
        }
    });

    refreshCatalogueOnOperatorPin(this, scope_, QStringLiteral("PosPage"));
    // Once the first frame is drawn.
    if (!handedOver) {
        QTimer::singleShot(
            0, this, [this] { launch(this, runPosPageStartUp(this, scope_, QStringLiteral("PosPage"))); });
    }
}

void PosPage::mousePressEvent(QMouseEvent* event) {
    if (QWidget* focused = focusWidget()) {
        focused->clearFocus();
    }
    QWidget::mousePressEvent(event);
}

void PosPage::onTapItem(const CatalogItem& item) {
    const std::optional<TableEntity> table = scope_.read(currentTableProvider);
    launch(this, [self = QPointer<PosPage>(this), scope = scope_, table, item]() -> QCoro::Task<> {
        if (!hasPosLocation(table)) {
            co_await showSelectionnezTableSheet(self, scope);
            co_return;
        }
        co_await addCatalogItemToCart(self, scope, *table, item);
    });
}

}  // namespace tavik::pos
