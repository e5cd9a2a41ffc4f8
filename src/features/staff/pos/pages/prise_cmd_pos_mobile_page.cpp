/*
 * Builds the phone form of the till as one widget: a top bar, the catalogue zone, a cart button
 * floating over it and a more-options menu that covers the window. Listeners on the cart, checkout
 * and current-table providers push state into the widgets, while the catalogue's viewChanged
 * signal decides whether the top bar, the cart button and the cart publisher are present. Taps
 * start their work through launch, and coroutines that wait hold the page in a QPointer, since it
 * may be gone when they resume. Two flags, drawerWasOpen_ and paymentSheetOpen_, keep the checkout
 * and its sheet in step, so either side can close the other without a loop.
 */
#include "features/staff/pos/pages/prise_cmd_pos_mobile_page.h"

#include "core/utils/money.h"
#include "features/staff/pos/pages/pos_page_actions.h"
#include "features/staff/pos/sheets/bottom_sheet_encaissement_cmd_sheet.h"
#include "features/staff/pos/sheets/panier_serveur_mobile_sheet.h"
#include "features/staff/pos/sheets/parametres_pos_sheet.h"
#include "features/staff/pos/sheets/pos_checkout_actions.h"
#include "features/staff/pos/sheets/tables_map_sheet.h"
#include "features/staff/pos/state/pos_cart_notifier.h"
#include "features/staff/pos/state/pos_checkout_notifier.h"
#include "features/staff/pos/state/pos_tables_providers.h"
#include "features/staff/pos/utils/pos_location_label.h"
#include "features/staff/pos/widgets/cfd_cart_publisher_host.h"
#include "features/staff/pos/widgets/pos_catalog_rules.h"
#include "features/staff/pos/widgets/pos_catalog_zone.h"
#include "platform/async/launch.h"
#include "router/form_switch.h"
#include "router/route_names.h"
#include "shared/components/kit_button.h"
#include "shared/components/kit_icon.h"
#include "shared/components/kit_square_button.h"
#include "shared/components/tavik_button_styles.h"
#include "shared/components/tavik_modal.h"
#include "theme/app_breakpoints.h"
#include "theme/app_colors.h"
#include "theme/app_metrics.h"
#include "theme/context_extensions.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QStackedWidget>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>

namespace tavik::pos {
namespace {

constexpr int kMenuButtonSide = 40;

// The page's one sheet: the cart button's badge, and the catalogue's rules.
QString mobilePageSheet(const AppColors& c) {
    // Alpha 40 out of 255 is about 16 % opacity, so the button's own fill shows through around the
    // cart icon.
    QColor badge = c.white;
    badge.setAlpha(40);
    return QStringLiteral(
               "QLabel#voirPanierBadge { background: %1; border-radius: " TAVIK_SHEET_RADIUS(chip) "; }\n")
               .arg(sheetColor(badge)) +
           posCatalogRules();
}

// The layer under the floating menu: covers the window and closes the menu when tapped.
class MenuDismissLayer : public QWidget {
  public:
    // Being a child of the window and not of the button, the layer can receive presses far outside
    // the button's own area. Its rectangle shares the window's origin, so window coordinates also
    // serve for the card.
    MenuDismissLayer(QWidget* window, std::function<void()> onTap)
        : QWidget(window), onTap_(std::move(onTap)) {
        setObjectName(QStringLiteral("mobileMenuLayer"));
        setGeometry(window->rect());
        // The menu's one sheet: the layer holds the card.
        const AppColors& c = colors(window);
        setStyleSheet(QStringLiteral("QFrame#mobileMenuCard { background: %1; border: 1px solid %2; "
                                     "border-radius: " TAVIK_SHEET_RADIUS(control) "; }\n")
                          .arg(sheetColor(c.popover), sheetColor(c.border)));
    }

  protected:
    // The card is a plain QFrame, which ignores presses and lets them rise to its parent, so a tap
    // on the card's padding between the rows and the border closes the menu as well.
    void mousePressEvent(QMouseEvent* event) override {
        event->accept();
        // The layer may be deleted by the call.
        const auto onTap = onTap_;
        onTap();
    }

  private:
    std::function<void()> onTap_;
};

// The position in this list is the number handed to onSelected, so reordering or inserting a row
// means changing the switch there too.
const QStringList& mobileMenuRows() {
    static const QStringList kRows{QStringLiteral("Paramètres"), QStringLiteral("Recharger le menu"),
                                   QStringLiteral("Écran client"), QStringLiteral("Caisse")};
    return kRows;
}

}  // namespace

MobileMoreMenuButton::MobileMoreMenuButton(Scope scope, QWidget* parent)
    : KitSquareButton(KitIcon::moreVertical, QStringLiteral("Plus d'options"), SquareButtonTone::outlined,
                      kMenuButtonSide, 20, parent),
      scope_(scope) {
    setObjectName(QStringLiteral("mobileMoreMenuButton"));
    connect(this, &QPushButton::clicked, this, [this] { toggleMenu(); });
}

// The layer belongs to the window and would outlive the button, while its tap callback holds a raw
// pointer to the button. Removing it here keeps that callback from running on a destroyed object.
MobileMoreMenuButton::~MobileMoreMenuButton() {
    removeMenu();
}

// With the menu open, a mouse press over the button lands on the layer above it and closes the
// menu there. The closing branch here serves clicks and calls that don't pass through the layer.
void MobileMoreMenuButton::toggleMenu() {
    if (layer_) {
        removeMenu();
    } else {
        showMenu();
    }
}

void MobileMoreMenuButton::showMenu() {
    QWidget* window = this->window();
    // A button that is its own window has nowhere to put the layer, and a hidden one gives the
    // menu no place to hang from. Nothing opens then and layer_ stays null.
    if (!window || window == this || !isVisible()) {
        return;
    }
    const QPoint bottomRight = mapTo(window, QPoint(width(), height()));
    auto* layer = new MenuDismissLayer(window, [this] { removeMenu(); });
    auto* card = new QFrame(layer);
    card->setObjectName(QStringLiteral("mobileMenuCard"));
    auto* rows = new QVBoxLayout(card);
    rows->setContentsMargins(space::s6, space::s6, space::s6, space::s6);
    rows->setSpacing(0);
    for (int i = 0; i < mobileMenuRows().size(); ++i) {
        auto* row = new KitButton(mobileMenuRows()[i], card);
        row->setObjectName(QStringLiteral("mobileMenuRow"));
        TavikButtonStyles::row(card).applyTo(row, ButtonKind::text);
        connect(row, &QPushButton::clicked, this, [this, i] {
            // The menu goes first, so that whatever the row opens doesn't appear while the menu
            // layer is still up. The row number is captured by value because the loop variable is
            // gone by the time of the click.
            removeMenu();
            onSelected(i);
        });
        rows->addWidget(row);
    }
    const QSize hint = card->sizeHint();
    // The width follows the longest row but stays between 150 and 220: a hint of 130 gives 150,
    // one of 260 gives 220.
    const int cardWidth = std::clamp(hint.width(), 150, 220);
    // The card starts 180 to the left of the button's right edge, but never closer than 8 to the
    // window's left side. With that edge at 378 and a hint 170 wide, it spans 198 to 368; with the
    // edge at 150 it starts at 8.
    const int left = std::max(8, bottomRight.x() - 180);
    card->setGeometry(left, bottomRight.y() + 4, cardWidth, hint.height());
    layer->show();
    layer->raise();
    layer_ = layer;
}

// Does nothing when no menu is open, so a tap, a row and the destructor can all call it freely.
void MobileMoreMenuButton::removeMenu() {
    if (layer_) {
        layer_->hide();
        // Deletion waits for the event loop because the call can come from a click on one of the
        // layer's own rows or from its press handler, which are still running. Clearing layer_ at
        // once lets a new menu open before the old one is destroyed.
        layer_->deleteLater();
        layer_ = nullptr;
    }
}

// Row 3, "Caisse", is handled by the default branch, so a row appended to the list without a case
// of its own would open the till drawer page as well.
void MobileMoreMenuButton::onSelected(int row) {
    switch (row) {
        case 0:
            launch(this, showParametresPosSheet(this, scope_));
            break;
        case 1:
            rechargerMenuPos(scope_);
            break;
        case 2:
            openEcranClient(scope_);
            break;
        default:
            launch(this, openCaissePos(this, scope_));
            break;
    }
}

// A page made this way counts as not handed over, so it runs the till's start-up.
PriseCmdPosMobilePage::PriseCmdPosMobilePage(Scope scope, QWidget* parent)
    : PriseCmdPosMobilePage(scope, false, parent) {}

// The order of construction matters. Listeners registered with FireImmediately run during this
// constructor, and the cart's calls placeVoirPanier, which reads catalog_ and moves voirPanier_;
// both, and the total's label, must exist before that listener is registered.
PriseCmdPosMobilePage::PriseCmdPosMobilePage(Scope scope, bool handedOver, QWidget* parent)
    : QWidget(parent), scope_(scope) {
    setObjectName(QStringLiteral("priseCmdPosMobilePage"));
    // A window widened to desktop width gets the desktop till, cart and all.
    new FormSwitch(this, scope_, kDesktopMinWidth, RouteNames::staffPos, RouteNames::staffPosMobile);
    const AppColors& c = colors(this);
    setAutoFillBackground(true);
    QPalette p = palette();
    p.setColor(QPalette::Window, c.background);
    setPalette(p);
    setStyleSheet(mobilePageSheet(c));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    topBar_ = buildTopBar();
    column->addWidget(topBar_);
    catalog_ = new PosCatalogZone(
        scope_, PosCatalogVariant::phone, [this](const CatalogItem& item) { onTapItem(item); },
        buildEmptyPrompt(), this);
    column->addWidget(catalog_, 1);
    // While the catalogue loads, the page is only the progress ring.
    topBar_->setVisible(catalog_->view() != PosCatalogZone::View::loading);
    // The signal only reports changes made after this point, so the starting view is applied by
    // hand: the top bar just above, the cart publisher just below, and the cart button when the
    // cart listener first fires.
    connect(catalog_, &PosCatalogZone::viewChanged, this, [this](PosCatalogZone::View view) {
        topBar_->setVisible(view != PosCatalogZone::View::loading);
        followCatalogView();
        placeVoirPanier();
    });
    followCatalogView();

    // The button is left out of the column on purpose of layout: the catalogue keeps the full
    // height and placeVoirPanier sets the geometry by hand.
    voirPanier_ = new QPushButton(this);
    voirPanier_->setObjectName(QStringLiteral("voirPanierCta"));
    // The kit's large filled button, the bar's own height: its badge, label and total are laid in it.
    TavikButtonStyles::large().applyTo(voirPanier_, ButtonKind::filled);
    voirPanier_->setFixedHeight(56);
    // The labels laid inside the button show plain content and ignore mouse presses, so a tap on
    // the icon, the text or the total still reaches the button.
    auto* ctaRow = new QHBoxLayout(voirPanier_);
    ctaRow->setContentsMargins(space::s12, 0, space::s16, 0);
    auto* badge = new QLabel(voirPanier_);
    badge->setPixmap(kitIconPixmap(KitIcon::shoppingCart, 18, c.onPrimary));
    badge->setFixedSize(30, 30);
    badge->setAlignment(Qt::AlignCenter);
    badge->setObjectName(QStringLiteral("voirPanierBadge"));
    ctaRow->addWidget(badge);
    auto* ctaText = new QLabel(QStringLiteral("Voir le panier"), voirPanier_);
    textStyles(this).titleSmall.withColor(c.onPrimary).weight(700).applyTo(ctaText);
    ctaRow->addWidget(ctaText, 1);
    voirPanierTotal_ = new QLabel(voirPanier_);
    voirPanierTotal_->setObjectName(QStringLiteral("voirPanierTotal"));
    textStyles(this).titleSmall.withColor(c.onPrimary).weight(700).applyTo(voirPanierTotal_);
    ctaRow->addWidget(voirPanierTotal_);
    connect(voirPanier_, &QPushButton::clicked, this, [this] { openPanier(); });
    scope_.listen(
        posCartProvider, this,
        [this](const PosCartEngineState& cart) {
            voirPanierTotal_->setText(formatPriceDoubleToFrench(cart.orderPreview.total));
            // The property remembers whether the cart has lines, so placeVoirPanier can also run
            // on a resize or a view change without reading the cart again.
            voirPanier_->setProperty("hasLines", !cart.orderPreview.items.isEmpty());
            placeVoirPanier();
        },
        FireImmediately);

    // One payment sheet at a time, open exactly while the checkout's drawer is.
    scope_.listen(
        posCheckoutProvider, this,
        [this](const PosCheckoutState& state) { followCheckout(state.isDrawerOpen); }, FireImmediately);
    drainPosCheckoutActionsWhileShown(this, scope_);

    refreshCatalogueOnOperatorPin(this, scope_, QStringLiteral("PriseCmdPosMobilePage"));
    if (!handedOver) {
        // A zero timer puts the start-up off until the event loop runs again, after the
        // constructor has finished. With the page as context, the call is dropped if the page is
        // destroyed before then.
        QTimer::singleShot(0, this, [this] {
            launch(this, runPosPageStartUp(this, scope_, QStringLiteral("PriseCmdPosMobilePage")));
        });
    }
}

QWidget* PriseCmdPosMobilePage::buildTopBar() {
    const AppColors& c = colors(this);
    auto* bar = new QWidget(this);
    bar->setObjectName(QStringLiteral("mobileTopBar"));
    auto* row = new QHBoxLayout(bar);
    row->setContentsMargins(space::s12, space::s10, space::s12, space::s10);
    // An empty space as wide as the menu button on the right balances it, so the title and chips
    // are centred on the whole bar.
    row->addSpacing(kMenuButtonSide);
    auto* middle = new QVBoxLayout;
    middle->setSpacing(space::s8);
    auto* title = new QLabel(QStringLiteral("Commande"), bar);
    title->setAlignment(Qt::AlignCenter);
    textStyles(this).titleMedium.withColor(c.textPrimary).weight(700).applyTo(title);
    middle->addWidget(title);
    auto* chips = new QHBoxLayout;
    chips->setSpacing(space::s8);
    chips->addStretch();
    // The orders and the location, side by side as two segments: the location is the chosen one.
    auto* commandes = new KitButton(QStringLiteral("Commandes"), bar);
    commandes->setObjectName(QStringLiteral("commandesChip"));
    TavikButtonStyles::segment(bar).applyTo(commandes, ButtonKind::outlined);
    commandes->setIcon(kitIconForButton(KitIcon::chevronDown, 14, c.textSecondary, c.textTertiary));
    // A button draws its icon before its text; reversing the layout direction puts the chevron
    // after the label.
    commandes->setLayoutDirection(Qt::RightToLeft);
    connect(commandes, &QPushButton::clicked, this,
            [this] { launch(this, openPastOrdersFromPos(this, scope_)); });
    chips->addWidget(commandes);
    tableChip_ = new KitButton(QString(), bar);
    tableChip_->setObjectName(QStringLiteral("tableChip"));
    TavikButtonStyles::segment(bar).applyTo(tableChip_, ButtonKind::outlined);
    tableChip_->setSelected(true);
    tableChip_->setIcon(kitIconForButton(KitIcon::chevronDown, 14, c.primary, c.textTertiary));
    tableChip_->setLayoutDirection(Qt::RightToLeft);
    tableChip_->setCursor(Qt::PointingHandCursor);
    connect(tableChip_, &QPushButton::clicked, this,
            [this] { launch(this, choisirEmplacementPos(this, scope_)); });
    chips->addWidget(tableChip_);
    chips->addStretch();
    middle->addLayout(chips);
    row->addLayout(middle, 1);
    row->addWidget(new MobileMoreMenuButton(scope_, bar), 0, Qt::AlignTop);
    // The chip was created without text, and the immediate first call gives it its label before
    // the bar is returned.
    scope_.listen(
        currentTableProvider, this,
        [this](const std::optional<TableEntity>& table) {
            tableChip_->setFullText(posLocationChipLabel(table, QStringLiteral("Emplacement")));
        },
        FireImmediately);
    return bar;
}

// The prompt covers two cases of an empty catalogue: no place chosen yet, where it offers the
// button to choose one, and a chosen place without products, where only the message remains.
QWidget* PriseCmdPosMobilePage::buildEmptyPrompt() {
    const AppColors& c = colors(this);
    auto* prompt = new QWidget;
    prompt->setObjectName(QStringLiteral("catalogEmptyPrompt"));
    auto* column = new QVBoxLayout(prompt);
    column->setContentsMargins(space::s24, space::s24, space::s24, space::s24);
    column->addStretch();
    auto* text = new QLabel(prompt);
    text->setObjectName(QStringLiteral("catalogEmptyText"));
    text->setAlignment(Qt::AlignCenter);
    text->setWordWrap(true);
    textStyles(this).bodyLarge.withColor(c.textSecondary).applyTo(text);
    column->addWidget(text);
    column->addSpacing(space::s16);
    auto* choose = new QPushButton(QStringLiteral("Choisir un emplacement"), prompt);
    choose->setObjectName(QStringLiteral("choisirEmplacementButton"));
    choose->setIcon(kitIconForButton(KitIcon::table, 18, c.white, c.textTertiary));
    TavikButtonStyle style = TavikButtonStyles::standard();
    style.minimumHeight = 48;
    style.applyTo(choose, ButtonKind::filled);
    connect(choose, &QPushButton::clicked, this,
            [this] { launch(this, choisirEmplacementPos(this, scope_)); });
    column->addWidget(choose, 0, Qt::AlignHCenter);
    column->addStretch();
    // The listener is tied to the prompt and not to the page because text and choose are the
    // prompt's children, and the raw pointers captured here must not be used once it is gone.
    scope_.listen(
        currentTableProvider, prompt,
        [text, choose](const std::optional<TableEntity>& table) {
            const bool placed = hasPosLocation(table);
            text->setText(
                placed ? QStringLiteral("Aucun produit disponible pour cet emplacement.")
                       : QStringLiteral("Veuillez sélectionner un emplacement afin que le menu \ns'adapte "
                                        "automatiquement à votre sélection."));
            choose->setVisible(!placed);
        },
        FireImmediately);
    return prompt;
}

// Compares the wanted state with the present one, so moving between the products and empty views
// keeps the same publisher, and only entering or leaving the loaded state creates or destroys it.
void PriseCmdPosMobilePage::followCatalogView() {
    const PosCatalogZone::View view = catalog_->view();
    const bool loaded = view == PosCatalogZone::View::products || view == PosCatalogZone::View::empty;
    if (loaded && !cartPublisher_) {
        // Shown again, it publishes the cart anew.
        cartPublisher_ = new CfdCartPublisherHost(scope_, this);
    } else if (!loaded && cartPublisher_) {
        // The QPointer becomes null by itself when its object is destroyed, which lets the next
        // loaded view create a new publisher.
        delete cartPublisher_.data();
    }
}

void PriseCmdPosMobilePage::placeVoirPanier() {
    // Over the loaded catalogue, empty or not, while the cart has lines.
    const PosCatalogZone::View view = catalog_->view();
    const bool shown = voirPanier_->property("hasLines").toBool() &&
                       (view == PosCatalogZone::View::products || view == PosCatalogZone::View::empty);
    voirPanier_->setVisible(shown);
    if (shown) {
        // The button keeps 12 from the left, right and bottom edges. On a page of 390 by 800 it
        // sits at x 12, y 732, and is 366 wide and 56 high.
        voirPanier_->setGeometry(12, height() - 56 - 12, width() - 24, 56);
        voirPanier_->raise();
    }
}

// No layout manages the cart button, so it has to be placed again whenever the page changes size.
void PriseCmdPosMobilePage::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    placeVoirPanier();
}

// A press that no child accepted arrives here and takes the focus away from the child that holds
// it.
void PriseCmdPosMobilePage::mousePressEvent(QMouseEvent* event) {
    if (QWidget* focused = focusWidget()) {
        focused->clearFocus();
    }
    QWidget::mousePressEvent(event);
}

// The place is read at the moment of the tap. When none is set, the user is asked for one first
// and the tapped item is then added under that answer, so the tap isn't lost.
void PriseCmdPosMobilePage::onTapItem(const CatalogItem& item) {
    const std::optional<TableEntity> table = scope_.read(currentTableProvider);
    launch(this,
           [self = QPointer<PriseCmdPosMobilePage>(this), scope = scope_, table, item]() -> QCoro::Task<> {
               // Captures are const inside a lambda that isn't mutable, so a local copy is needed
               // to take the place chosen below.
               std::optional<TableEntity> place = table;
               if (!hasPosLocation(place)) {
                   place = co_await choisirEmplacementPos(self, scope);
                   // While the choice was open the page may have been destroyed, or the user may
                   // have left without choosing; in both cases nothing is added.
                   if (!self || !place) {
                       co_return;
                   }
               }
               co_await addCatalogItemToCart(self, scope, *place, item);
           });
}

// Acts on changes of the drawer, not on its value, because the listener may fire for other parts
// of the checkout state. The sequence closed, open, open, closed opens one sheet and closes it
// once.
void PriseCmdPosMobilePage::followCheckout(bool drawerOpen) {
    const bool wasOpen = drawerWasOpen_;
    drawerWasOpen_ = drawerOpen;
    if (drawerOpen && !wasOpen && !paymentSheetOpen_) {
        openEncaissementSheet();
    } else if (!drawerOpen && wasOpen && paymentSheetOpen_) {
        // The flag is cleared before the sheet closes because the coroutine waiting on the sheet
        // reads it on resuming: still true, it would be taken for a dismissal by the user.
        paymentSheetOpen_ = false;
        if (paymentSheet_) {
            closeTavikModal(paymentSheet_);
        }
    }
}

void PriseCmdPosMobilePage::openEncaissementSheet() {
    paymentSheetOpen_ = true;
    auto sheet = std::make_unique<BottomSheetEncaissementCmdSheet>(scope_);
    // The pointer is taken before ownership moves into the modal. As a QPointer it turns null when
    // the sheet is destroyed, which followCheckout checks before closing it.
    paymentSheet_ = sheet.get();
    TavikModalOptions options;
    options.isScrollControlled = true;
    auto shown = showTavikModalAny(this, std::move(sheet), options);
    launch(this,
           [self = QPointer<PriseCmdPosMobilePage>(this), scope = scope_,
            shown = std::move(shown)]() mutable -> QCoro::Task<> {
               co_await shown;
               // Dismissed by the user (the checkout did not close it): the checkout closes.
               if (!self || !self->paymentSheetOpen_) {
                   co_return;
               }
               self->paymentSheetOpen_ = false;
               // The drawer's state is read afresh after the wait, as it may have closed
               // meanwhile. Closing it brings followCheckout back with false, which finds
               // paymentSheetOpen_ already cleared and has no sheet to close.
               if (scope.read(posCheckoutProvider).isDrawerOpen) {
                   co_await scope.notifier(posCheckoutProvider).closeDrawer();
               }
           });
}

void PriseCmdPosMobilePage::openPanier() {
    launch(this, showPanierServeurMobileSheet(this, scope_));
}

}  // namespace tavik::pos
