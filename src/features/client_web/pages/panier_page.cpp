/*
 * Shows the shared cart and lets the guest remove lines, move them to the wish list and change the
 * name. Two listeners drive it: the session one refreshes the header and rebuilds the list, the
 * cart one goes through showCart, which picks the loading, error or content view and calls
 * buildContent when the cart differs from shownCart_. A timer asks the cart notifier to follow the
 * table, and new carts come back through the same listener. Line changes go through changeLine,
 * which looks widgets up by line id because a rebuild replaces them.
 */
#include "features/client_web/pages/panier_page.h"

#include "core/api/app_exception.h"
#include "core/api/media_base_url_provider.h"
#include "core/utils/money.h"
#include "features/client_web/state/cart_contents_notifier.h"
#include "features/client_web/state/current_and_past_client_ids_notifier.h"
#include "features/client_web/state/current_client_state_notifier.h"
#include "features/client_web/state/last_payment_session_id_notifier.h"
#include "features/client_web/state/payment_return.h"
#include "features/client_web/utils/cart_page_rules.h"
#include "features/client_web/widgets/client_web_header_buttons.h"
#include "features/client_web/widgets/client_web_menu_actions.h"
#include "features/client_web/widgets/nom_client_sheet.h"
#include "features/client_web/widgets/panier_cta_bar.h"
#include "features/client_web/widgets/panier_lines.h"
#include "features/client_web/widgets/payment_result_sheets.h"
#include "l10n/app_localizations.h"
#include "platform/async/launch.h"
#include "platform/routing/route_state.h"
#include "platform/time/clock.h"
#include "platform/time/clock_provider.h"
#include "shared/actions/run_action.h"
#include "shared/components/kit_divider.h"
#include "shared/components/kit_icon.h"
#include "shared/components/spinner.h"
#include "shared/components/tavik_button_styles.h"
#include "shared/components/toast/toast.h"
#include "shared/components/wrap_label.h"
#include "shared/widgets/empty_state_widget.h"
#include "shared/widgets/icon_button.h"
#include "shared/widgets/kit_page_states.h"
#include "shared/widgets/kit_scroll_area.h"
#include "shared/widgets/touch_scrolling.h"
#include "theme/app_colors.h"
#include "theme/app_metrics.h"
#include "theme/app_text_styles.h"
#include "theme/context_extensions.h"

#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>
#include <chrono>

namespace tavik::client_web {

namespace {

constexpr int kPanierPadding = space::s16;
// Left margin of the titles, there to clear the back button, which lies over the page's top left
// corner and takes no room in the column.
constexpr int kPanierBackRoom = 56;
// How often an open cart reads the table's again.
constexpr std::chrono::milliseconds kPanierFollowInterval{3000};

// The rules of the page's cards and dividers, set once on the page.
QString panierStyleSheet(const QWidget* context) {
    // Rules match by object name, so a renamed widget loses its look. The order counts too: the
    // first rule gives both cards the tile radius, and the later one for panierMemberCard replaces
    // it with the sheet radius, since between equal selectors the last wins. The action bar's
    // rules are joined on after arg has run, so a percent sign in them is left alone.
    const AppColors& c = colors(context);
    return QStringLiteral(
               "#panierLineCard, #panierMemberCard { background: %1; border: 1px solid %2;"
               " border-radius: " TAVIK_SHEET_RADIUS(tile) "; }"
               "#panierMemberCard { border-radius: " TAVIK_SHEET_RADIUS(sheet) "; }"
               "#panierTakeaway { background: %3; border-radius: " TAVIK_SHEET_RADIUS(card) "; }"
               "#panierNameChip { background: %4; border-radius: " TAVIK_SHEET_RADIUS(control) "; padding: 4px 12px; }")
               .arg(sheetColor(c.surface), sheetColor(c.border), sheetColor(c.primaryWash),
                    sheetColor(c.surfaceMuted)) +
           panierCtaBarRules(c);
}

QLabel* panierHeading(const QString& text, QWidget* parent) {
    auto* label = panierPageLabel(
        text, textStyles(parent).labelLarge.withColor(colors(parent).textSecondary).weight(700),
        QStringLiteral("panierHeading"), parent, true);
    label->setContentsMargins(kPanierPadding, space::s16, kPanierPadding, space::s8);
    return label;
}

// The amount comes as a string and is formatted for display here; the label takes the spare width
// and pushes it to the right edge.
QHBoxLayout* panierSubtotalRow(const QString& label, const QString& amount, QWidget* parent) {
    const AppColors& c = colors(parent);
    const AppTextStyles& t = textStyles(parent);
    auto* row = new QHBoxLayout;
    row->setContentsMargins(kPanierPadding, space::s12, kPanierPadding, space::s12);
    row->addWidget(panierPageLabel(label, t.bodyLarge.withColor(c.textPrimary),
                                   QStringLiteral("panierSubtotalLabel"), parent),
                   1);
    row->addWidget(panierPageLabel(formatPriceStringToFrench(amount),
                                   t.bodyLarge.withColor(c.textPrimary).weight(700),
                                   QStringLiteral("panierMySubtotal"), parent));
    return row;
}

}  // namespace

// Without a route the address is an empty QUrl, and onPageLoad passes that on to
// checkPaymentReturn. The listeners are attached after the widgets are built, since with
// FireImmediately they reach the header, the list and the bar before the constructor ends.
PanierPage::PanierPage(Scope scope, const RouteState* route, QWidget* parent)
    : QWidget(parent), scope_(scope), address_(route ? QUrl(route->location) : QUrl()) {
    setObjectName(QStringLiteral("PanierPage"));
    setStyleSheet(panierStyleSheet(this));
    const AppLocalizations l10n = AppLocalizations::of(this);
    const AppColors& c = colors(this);
    const AppTextStyles& t = textStyles(this);

    // The body, the back button and the action bar share the one cell of this grid, so the last
    // two float over the body instead of taking room from it.
    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(0, 0, 0, 0);
    body_ = new KitPageStates(this);
    body_->setObjectName(QStringLiteral("panierBody"));
    grid->addWidget(body_, 0, 0);

    loading_ = new QWidget(body_);
    auto* loadingLayout = new QGridLayout(loading_);
    auto* spinner = new Spinner(50, 4, loading_);
    spinner->setObjectName(QStringLiteral("panierLoading"));
    spinner->setColor(c.primary);
    loadingLayout->addWidget(spinner, 0, 0, Qt::AlignCenter);
    body_->setLoading(loading_);

    // Retry only invalidates the provider; the outcome arrives through the cart listener and
    // showCart, like any other load.
    error_ = panierPageErrorState(
        l10n.text("clientWebCartLoadError"), l10n.text("clientWebCatalogueMenuErrorSubtitle"),
        l10n.text("clientWebCatalogueRetry"), QStringLiteral("panier"),
        [this] { scope_.invalidate(cartContentsProvider); }, body_);
    body_->setError(error_);

    content_ = new QWidget(body_);
    content_->setObjectName(QStringLiteral("panierContent"));
    auto* column = new QVBoxLayout(content_);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    auto* titles = new QVBoxLayout;
    titles->setContentsMargins(kPanierBackRoom, space::s14, kPanierPadding, space::s8);
    titles->setSpacing(space::s2);
    titles->addWidget(panierPageLabel(l10n.text("clientWebCartTitle"),
                                      t.titleLarge.withColor(c.textPrimary).weight(700),
                                      QStringLiteral("panierTitle"), content_));
    tableLine_ = panierPageLabel(QString(), t.bodyMedium.withColor(c.textSecondary),
                                 QStringLiteral("panierTable"), content_, true);
    titles->addWidget(tableLine_);
    column->addLayout(titles);

    takeawayBanner_ = new QFrame(content_);
    takeawayBanner_->setObjectName(QStringLiteral("panierTakeaway"));
    auto* banner = new QHBoxLayout(takeawayBanner_);
    banner->setContentsMargins(space::s12, space::s10, space::s12, space::s10);
    banner->setSpacing(space::s10);
    auto* takeawayIcon = new QLabel(takeawayBanner_);
    takeawayIcon->setPixmap(kitIconPixmap(KitIcon::takeout, 20, c.primary));
    banner->addWidget(takeawayIcon);
    banner->addWidget(panierPageLabel(l10n.text("clientWebCcTakeawayBanner"),
                                      t.bodyMedium.withColor(c.textPrimary).weight(600),
                                      QStringLiteral("panierTakeawayText"), takeawayBanner_, true),
                      1);
    auto* bannerRow = new QHBoxLayout;
    bannerRow->setContentsMargins(kPanierPadding, space::s4, kPanierPadding, space::s4);
    bannerRow->addWidget(takeawayBanner_);
    column->addLayout(bannerRow);

    auto* nameRow = new QHBoxLayout;
    nameRow->setContentsMargins(kPanierPadding, space::s4, kPanierPadding, space::s10);
    nameRow->setSpacing(space::s8);
    // Holds the chip and its edit button, which refreshHeader hides together when there is no
    // order. The more button sits beside it in the outer row and so stays in view.
    nameRow_ = new QWidget(content_);
    auto* chipRow = new QHBoxLayout(nameRow_);
    chipRow->setContentsMargins(0, 0, 0, 0);
    chipRow->setSpacing(space::s4);
    nameChip_ = panierPageLabel(QString(), t.bodyMedium.withColor(c.textPrimary).weight(600),
                                QStringLiteral("panierNameChip"), nameRow_);
    nameChip_->setAttribute(Qt::WA_StyledBackground);
    chipRow->addWidget(nameChip_);
    auto* edit = new RowIconButton(KitIcon::editNote, l10n.text("clientWebCartEditName"), nameRow_, 36, 18);
    edit->setObjectName(QStringLiteral("panierEditName"));
    chipRow->addWidget(edit);
    connect(edit, &QAbstractButton::clicked, this, [this] {
        launch(this, [this]() -> QCoro::Task<> {
            auto editing = editName();
            co_await editing;
        });
    });
    nameRow->addWidget(nameRow_);
    nameRow->addStretch(1);
    nameRow->addWidget(new ClientWebMoreButton(scope_, content_));
    column->addLayout(nameRow);
    column->addWidget(new KitDivider(content_, &AppColors::border));

    list_ = new KitScrollArea(content_);
    enableTouchScrolling(list_);
    list_->setObjectName(QStringLiteral("panierList"));
    column->addWidget(list_, 1);
    body_->setContent(content_);

    // Created after body_ and so stacked above it, which keeps the way back within reach while the
    // cart loads or has failed.
    auto* back = new RowIconButton(KitIcon::chevronLeft, l10n.text("clientWebCartBack"), this, 40, 22);
    back->setObjectName(QStringLiteral("panierBack"));
    grid->addWidget(back, 0, 0, Qt::AlignTop | Qt::AlignLeft);
    grid->setAlignment(back, Qt::AlignTop | Qt::AlignLeft);
    back->setContentsMargins(0, 0, 0, 0);
    // The target is fixed, so the button leads to the catalogue however the guest came to this
    // page.
    connect(back, &QAbstractButton::clicked, this,
            [this] { goClientLocation(this, scope_, QStringLiteral("/client/catalogue")); });

    bar_ = new PanierCtaBar(scope_, this, this);
    bar_->hide();
    grid->addWidget(bar_, 0, 0, Qt::AlignBottom);

    body_->showLoading();
    // The split into the guest's own lines and the table's is worked out with the session's
    // customer id, payment mode and takeaway flag, so a session change rebuilds the list even when
    // the cart is the same. On the first call shownCart_ is still empty and only the header is
    // filled.
    scope_.listen(
        currentClientStateProvider, this,
        [this](const auto&) {
            refreshHeader();
            if (shownCart_) {
                buildContent(*shownCart_);
            }
        },
        FireImmediately);
    // Fires at once with the state the provider has: a loading state keeps the spinner, while a
    // ready cart replaces it during construction.
    cartSubscription_ = scope_.listen(
        cartContentsProvider, [this](const AsyncValue<SharedCartResp>& value) { showCart(value); },
        FireImmediately);
    // The table's other guests add, remove, send and pay on their own phones: the open cart reads
    // the table's again every few seconds, quietly, so that it never offers what is gone.
    scope_.read(clockProvider)
        ->createTimer(this, TimerMode::Repeating, kPanierFollowInterval,
                      [this] {
                          // Skips the tick while the page is hidden, before the first cart and
                          // after a failed load, which empties shownCart_. The timer therefore
                          // never retries a failed load by itself.
                          if (isVisible() && shownCart_) {
                              launch(this, scope_.notifier(cartContentsProvider).follow());
                          }
                      })
        ->start();
    // After the first frame: a return from the hosted payment page lands here.
    QTimer::singleShot(0, this, [this] {
        launch(this, [this]() -> QCoro::Task<> {
            auto loading = onPageLoad();
            co_await loading;
        });
    });
}

// Settles a return from the payment page: checks the address, with the clean-up below as the
// callback, then shows the result sheet. After the wait, self tells whether the page still exists,
// and scope is a copy so that it can be used without the page.
QCoro::Task<> PanierPage::onPageLoad() {
    QPointer<PanierPage> self(this);
    const Scope scope = scope_;
    // Filled by the callback through references, which hold because this coroutine's frame lasts
    // through the wait on the check.
    std::optional<QString> paidCommande;
    std::optional<QString> paidClient;
    auto checking =
        checkPaymentReturn(scope, address_, [scope, &paidCommande, &paidClient]() -> QCoro::Task<> {
            // The session must be read before clearCommandeCache, because the sheet shown later
            // needs the ids of the order that was paid and of its customer.
            const ClientInfosState session =
                scope.read(currentClientStateProvider).valueOrNull().value_or(ClientInfosState{});
            paidCommande = session.idCommande;
            paidClient = session.idClient;
            // The order is paid: this device keeps the customer, the session forgets the order.
            const QString clientId = session.idClient.value_or(QString());
            if (!clientId.isEmpty()) {
                scope.notifier(currentAndPastClientIdsProvider).addClientId(clientId);
            }
            scope.notifier(currentClientStateProvider).clearCommandeCache();
            // The cart on screen belongs to the order just forgotten, so it is loaded again and
            // comes back through the cart listener.
            scope.invalidate(cartContentsProvider);
            co_return;
        });
    const QString status = co_await checking;
    // The page can be closed during the check. What the callback did to the session stands, but
    // there is no page left to show a sheet over.
    if (!self) {
        co_return;
    }
    if (!keepPaymentReturnStatus(scope, status)) {
        co_return;
    }
    auto showing = showProcessPaymentMsgSheet(this, scope, scope.read(paymentStripeStateProvider),
                                              paidCommande, paidClient);
    co_await showing;
}

QWidget* PanierPage::shownBody() const {
    return body_->currentWidget();
}

// isVisibleTo(this) asks whether the bar is hidden within the page, not whether it is on screen,
// so the answer holds even before the page itself is shown.
PanierCtaBar* PanierPage::ctaBar() const {
    return bar_->isVisibleTo(this) ? bar_ : nullptr;
}

// Null when the current list has no such line. buildContent replaces the widgets, so a caller that
// waits must hold the result in a QPointer.
PanierMyCartLine* PanierPage::lineOf(const QString& ligneId) const {
    for (PanierMyCartLine* line : myLines_) {
        if (line->ligneId() == ligneId) {
            return line;
        }
    }
    return nullptr;
}

void PanierPage::showCart(const AsyncValue<SharedCartResp>& value) {
    // A first load is not refreshing, so the spinner shows. With isRefreshing true and isReloading
    // false the inner test fails and the old view stays. shownCart_ is kept in both cases, so the
    // value that follows is compared with it.
    if (value.isLoading()) {
        // A reload after a change waits in view; a retry or a settled payment keeps what shows.
        if (!value.isRefreshing() || value.isReloading()) {
            body_->showLoading();
            bar_->hide();
        }
        return;
    }
    if (value.hasError()) {
        body_->showError();
        bar_->hide();
        // Forgetting the cart stops the timer's reads and makes the next good value rebuild the
        // list, even if it equals the one from before the failure.
        shownCart_.reset();
        return;
    }
    // An equal cart, as when a follow-up read finds no change, keeps the widgets, so a busy line
    // stays busy and nothing is replaced under the guest's finger. listContent_ is null until the
    // first build.
    if (!shownCart_ || *shownCart_ != value.value() || !listContent_) {
        shownCart_ = value.value();
        buildContent(*shownCart_);
    }
    body_->showContent();
    // Called here although buildContent ends with it: on a first load that earlier call runs while
    // the spinner is still the current view, and so leaves the bar hidden.
    placeBar();
}

void PanierPage::refreshHeader() {
    const AppLocalizations l10n = AppLocalizations::of(this);
    const ClientInfosState session =
        scope_.read(currentClientStateProvider).valueOrNull().value_or(ClientInfosState{});
    // A missing table or table number gives an empty string, which still goes into the label.
    const QString numero =
        session.table && session.table->numero ? QString::number(*session.table->numero) : QString();
    const bool hasOrder = session.idCommande && !session.idCommande->isEmpty();
    // With table 12 and order number 7 both go into the text; without an order only the 12 does.
    // An order whose number is missing puts an empty string in its place.
    tableLine_->setText(hasOrder ? l10n.text("clientWebCatalogueTableWithOrder",
                                             {numero, session.numeroCommande.value_or(QString())})
                                 : l10n.text("clientWebCatalogueTableLabel", {numero}));
    takeawayBanner_->setVisible(session.isClickAndCollect);
    nameRow_->setVisible(hasOrder);
    const QString name = session.clientName.value_or(QString());
    nameChip_->setText(name.isEmpty() ? l10n.text("clientWebCartClientNamePlaceholder") : name);
}

// Builds the whole list anew under a fresh inner widget instead of patching the old one, then
// hands the bar its inputs. It runs for a changed cart and for a changed session, so what must
// outlive a rebuild belongs in a member of the page, as expandedMembers_ does.
void PanierPage::buildContent(const SharedCartResp& cart) {
    const AppLocalizations l10n = AppLocalizations::of(this);
    const ClientInfosState session =
        scope_.read(currentClientStateProvider).valueOrNull().value_or(ClientInfosState{});
    const QString myClientId = session.idClient.value_or(QString());
    // Without a table the mode is unknown; panierPartsFor gets the takeaway flag beside it.
    const PaymentMode mode = session.table ? session.table->paymentMode : PaymentMode::unknown;
    const PanierParts parts = panierPartsFor(cart, myClientId, mode, session.isClickAndCollect);
    const QString mediaBase = scope_.read(mediaBaseUrlProvider);

    // Emptied before the old content is replaced, so that myLines, lineOf and memberSections give
    // out only widgets of the current list.
    myLines_.clear();
    memberSections_.clear();
    auto* inner = new QWidget;
    inner->setObjectName(QStringLiteral("panierListContent"));
    list_->setWidget(inner);
    listContent_ = inner;
    auto* column = new QVBoxLayout(inner);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    column->addWidget(panierHeading(l10n.text("clientWebCartMyItems"), inner));
    if (parts.myLines.isEmpty()) {
        column->addWidget(new EmptyStateWidget(KitIcon::inbox, l10n.text("clientWebCartEmptyTitle"),
                                               l10n.text("clientWebCartEmptyMineSubtitle"), inner));
    }
    auto* mine = new QVBoxLayout;
    mine->setContentsMargins(kPanierPadding, 0, kPanierPadding, 0);
    mine->setSpacing(space::s12);
    for (int i = 0; i < parts.myLines.size(); ++i) {
        const Items& item = parts.myLines.at(i);
        // The remove and move callbacks pass on the id and leave it to changeLine to find the
        // widget. The details callback holds its own copy of the item, because parts ends with
        // this method.
        const QString id = item.ligneId;
        auto* line = new PanierMyCartLine(item, i, parts.paysAtEnd, mediaBase,
                                          {.onRemove =
                                               [this, id] {
                                                   launch(this, [this, id]() -> QCoro::Task<> {
                                                       auto removing = removeLine(id);
                                                       co_await removing;
                                                   });
                                               },
                                           .onMove =
                                               [this, id] {
                                                   launch(this, [this, id]() -> QCoro::Task<> {
                                                       auto moving = moveToWishlist(id);
                                                       co_await moving;
                                                   });
                                               },
                                           .onDetails = [this, item] { launchCartLineDetails(this, item); }},
                                          inner);
        mine->addWidget(line);
        myLines_.append(line);
    }
    column->addLayout(mine);
    column->addSpacing(space::s12);
    auto* divider = new QHBoxLayout;
    divider->setContentsMargins(kPanierPadding, 0, kPanierPadding, 0);
    divider->addWidget(new KitDivider(inner, &AppColors::border));
    column->addLayout(divider);
    column->addLayout(panierSubtotalRow(l10n.text("clientWebCartMySubtotal"), parts.mySubtotal, inner));

    // When panierPartsFor sets paysFirst, the list ends after the guest's own subtotal and
    // memberSections_ stays empty.
    if (!parts.paysFirst) {
        column->addWidget(new KitDivider(inner, &AppColors::border, 3));
        column->addWidget(panierHeading(l10n.text("clientWebCartTableItems"), inner));
        if (parts.others.isEmpty()) {
            column->addWidget(new EmptyStateWidget(KitIcon::group,
                                                   l10n.text("clientWebCartNoOtherMemberTitle"),
                                                   l10n.text("clientWebCartNoOtherMemberSubtitle"), inner));
        }
        auto* members = new QVBoxLayout;
        members->setContentsMargins(space::s12, 0, space::s12, 0);
        members->setSpacing(space::s12);
        for (const SharedCartSection& section : parts.others) {
            const QString clientId = section.clientId;
            // Each rebuild makes new cards, so whether one is open is kept in expandedMembers_
            // under the guest's id. If a card is opened and the next read brings a changed cart,
            // the set still has the id and the new card starts open.
            auto* card = new PanierMemberSection(
                section, mediaBase, expandedMembers_.contains(clientId),
                [this, clientId](bool expanded) {
                    if (expanded) {
                        expandedMembers_.insert(clientId);
                    } else {
                        expandedMembers_.remove(clientId);
                    }
                },
                [this](const Items& item) { launchCartLineDetails(this, item); }, inner);
            members->addWidget(card);
            memberSections_.append(card);
        }
        column->addLayout(members);
    }
    // Room under the last line.
    column->addSpacing(space::pageEnd);
    // Takes the spare height, so a short list stays at the top.
    column->addStretch(1);

    const bool hasOrder = session.idCommande && !session.idCommande->isEmpty();
    // Without an order the bar keeps its earlier inputs, and placeBar hides it.
    if (hasOrder) {
        bar_->setInputs({.cart = cart,
                         .total = cart.total,
                         .isTableService = session.table && session.table->isTableService,
                         .clientId = myClientId,
                         .commandeId = session.idCommande.value_or(QString()),
                         .paymentMode = mode});
    }
    placeBar();
}

// The only place that shows the bar, and it asks for two things: an order in the session and the
// content as the current view. It has to run again after either of them changes.
void PanierPage::placeBar() {
    const ClientInfosState session =
        scope_.read(currentClientStateProvider).valueOrNull().value_or(ClientInfosState{});
    const bool hasOrder = session.idCommande && !session.idCommande->isEmpty();
    const bool shows = hasOrder && body_->currentWidget() == content_;
    // With a bar hint of 120 and a fade of 20, for example, the reserve below is 100; a hidden bar
    // sets it to 0 and gives the list its full height.
    bar_->setVisible(shows);
    // The bar's fade lies over the list; its buttons do not: the list's end stops above them.
    list_->setFootReserve(shows ? bar_->sizeHint().height() - PanierCtaBar::kFadeHeight : 0);
    if (shows) {
        bar_->raise();
    }
}

// Leaves the work to changeLine, which holds the guards and the messages for both kinds of change.
QCoro::Task<> PanierPage::removeLine(QString ligneId) {
    auto changing = changeLine(ligneId, LineChange::remove);
    co_await changing;
}

QCoro::Task<> PanierPage::moveToWishlist(QString ligneId) {
    auto changing = changeLine(ligneId, LineChange::move);
    co_await changing;
}

// Runs one change on one line, from guard to toast. A line that is not in the list or is already
// busy ends it silently, so a second tap during the request sends nothing. The new cart is not
// taken from here: it comes through the cart listener, which may replace the line while this
// waits.
QCoro::Task<> PanierPage::changeLine(QString ligneId, LineChange change) {
    QPointer<PanierMyCartLine> line = lineOf(ligneId);
    if (!line || line->isBusy()) {
        co_return;
    }
    // Set before the first wait, so no other tap can come between the check above and this mark.
    line->setBusy(true);
    QPointer<PanierPage> self(this);
    const Scope scope = scope_;
    const ClientInfosState session =
        scope.read(currentClientStateProvider).valueOrNull().value_or(ClientInfosState{});
    const AppLocalizations l10n = AppLocalizations::of(this);
    const QString generic = l10n.text("clientWebWishlistGenericError");
    // The lambda is itself a coroutine and its closure is a temporary, so it captures nothing: its
    // arguments are copied into the coroutine's frame and stay alive through the wait.
    auto changing = attemptAction(
        this,
        [](Scope scope, ClientInfosState session, QString ligneId, LineChange change) -> QCoro::Task<> {
            // Removing names the customer as well as the line and the table; moving needs only the
            // line and the table. Both use the session as it was at the tap.
            if (change == LineChange::remove) {
                auto removing =
                    scope.notifier(cartContentsProvider)
                        .removeLine(session.idClient.value_or(QString()), ligneId, session.tableId());
                co_await removing;
            } else {
                auto moving = scope.notifier(cartContentsProvider).moveToWishlist(ligneId, session.tableId());
                co_await moving;
            }
        }(scope, session, ligneId, change),
        {.network = l10n.text("clientWebCatalogueMenuErrorSubtitle"),
         .other = generic,
         .fault = generic,
         .faultLine = change == LineChange::remove
                          ? QStringLiteral("_MyCartLine._removeLine: exception inattendue")
                          : QStringLiteral("_MyCartLine._moveToWishlist: exception inattendue")});
    // The failure texts were handed to attemptAction above, so on false there is no toast here and
    // the line is only freed for another try.
    const bool changed = co_await changing;
    if (!self) {
        co_return;
    }
    if (changed && change == LineChange::remove) {
        Toast::success(this, l10n.text("clientWebCartRemovedTitle"),
                       l10n.text("clientWebCartRemovedDescription"));
    } else if (changed) {
        // A rebuild may already have taken the line away, and then the toast alone marks the move.
        if (line) {
            line->playMoveAnimation();
        }
        Toast::success(this, l10n.text("clientWebCartSuccessTitle"),
                       l10n.text("clientWebCartMovedToWishlistDescription"));
    }
    // After a rebuild, a line with the same id is a new widget that this call did not mark; only
    // the one marked above is freed, if it still exists.
    if (line) {
        line->setBusy(false);
    }
}

// Asks for the name in a sheet and passes a saved one to the session, whose listener then redraws
// the chip. Without a saved name, a customer id or the page itself, the session stays as it was.
QCoro::Task<> PanierPage::editName() {
    QPointer<PanierPage> self(this);
    const Scope scope = scope_;
    const ClientInfosState session =
        scope.read(currentClientStateProvider).valueOrNull().value_or(ClientInfosState{});
    const QString clientId = session.idClient.value_or(QString());
    auto asking = showNomClientSheet(this, clientId, session.clientName.value_or(QString()), true);
    const std::optional<QString> saved = co_await asking;
    // The server has the new name; the session takes it too so that the chip shows it at once.
    if (self && saved && !clientId.isEmpty()) {
        scope.notifier(currentClientStateProvider).applyClient(*saved, clientId);
    }
}

void PanierPage::mousePressEvent(QMouseEvent* event) {
    // focusWidget is null when no widget in the page has been given the focus, and then there is
    // nothing to clear.
    if (QWidget* focused = focusWidget()) {
        focused->clearFocus();
    }
    QWidget::mousePressEvent(event);
}

void PanierPage::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // Sets the list's foot reserve again from the bar's present size hint.
    placeBar();
}

}  // namespace tavik::client_web
