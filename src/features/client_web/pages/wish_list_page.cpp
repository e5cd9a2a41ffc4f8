/*
 * Shows the guest's saved lines and keeps the view in step with two providers, one for the session
 * and one for the list. The constructor builds a fixed frame, then subscribes; after that each
 * list value passes through showList, which picks the loading, error or content view and has
 * buildContent make the lines anew. Clicks on a line go through changeLine, which marks the line
 * busy, asks the list notifier for the change and reports a success in a toast. The page never
 * edits its own list after a change: what it shows comes from the next value of the provider.
 */
#include "features/client_web/pages/wish_list_page.h"

#include "core/api/app_exception.h"
#include "core/api/media_base_url_provider.h"
#include "core/utils/money.h"
#include "features/client_web/state/current_client_state_notifier.h"
#include "features/client_web/state/wish_list_notifier.h"
#include "features/client_web/utils/cart_page_rules.h"
#include "features/client_web/widgets/client_web_menu_actions.h"
#include "features/client_web/widgets/panier_lines.h"
#include "l10n/app_localizations.h"
#include "platform/async/launch.h"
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
#include "shared/widgets/touch_scrolling.h"
#include "shared/widgets/vertical_scroll_area.h"
#include "theme/app_colors.h"
#include "theme/app_metrics.h"
#include "theme/app_text_styles.h"
#include "theme/context_extensions.h"

#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

namespace tavik::client_web {

namespace {

// Shared by the title's right edge, the heading, the lines, the divider and the subtotal, so that
// they stay aligned when it changes.
constexpr int kWishPadding = space::s16;

// The rule matches by object name, so once set on the page it reaches each descendant named
// panierLineCard, including lines built later.
QString wishListStyleSheet(const QWidget* context) {
    const AppColors& c = colors(context);
    return QStringLiteral(
               "#panierLineCard { background: %1; border: 1px solid %2; border-radius: " TAVIK_SHEET_RADIUS(
                   tile) "; }")
        .arg(sheetColor(c.surface), sheetColor(c.border));
}

}  // namespace

// The order matters here: both subscriptions at the end fire at once and run refreshHeader and
// showList inside the constructor, so the labels, the three body views and the scroll area must
// exist before them.
WishListPage::WishListPage(Scope scope, const RouteState*, QWidget* parent) : QWidget(parent), scope_(scope) {
    setObjectName(QStringLiteral("WishListPage"));
    setStyleSheet(wishListStyleSheet(this));
    const AppLocalizations l10n = AppLocalizations::of(this);
    const AppColors& c = colors(this);
    const AppTextStyles& t = textStyles(this);

    // The page column and the back button share cell 0,0 of this grid, which lets the button lie
    // over the header instead of taking a column of its own. The wide left margin of the titles
    // leaves it room.
    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(0, 0, 0, 0);
    auto* page = new QWidget(this);
    auto* column = new QVBoxLayout(page);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    auto* titles = new QVBoxLayout;
    titles->setContentsMargins(space::s56, space::s14, kWishPadding, space::s12);
    titles->setSpacing(space::s2);
    titles->addWidget(panierPageLabel(l10n.text("clientWebWishlistTitle"),
                                      t.titleLarge.withColor(c.textPrimary).weight(700),
                                      QStringLiteral("wishListTitle"), page, true));
    // Starts empty and gets its text from refreshHeader, at the first session value and at each
    // later one.
    tableLine_ = panierPageLabel(QString(), t.bodyMedium.withColor(c.textSecondary),
                                 QStringLiteral("wishListTable"), page, true);
    titles->addWidget(tableLine_);
    column->addLayout(titles);
    column->addWidget(new KitDivider(page, &AppColors::border));

    // Takes all the height the header leaves, and shows one of the three views registered with it
    // below.
    body_ = new KitPageStates(page);
    column->addWidget(body_, 1);
    loading_ = new QWidget(body_);
    auto* loadingLayout = new QGridLayout(loading_);
    auto* spinner = new Spinner(50, 4, loading_);
    spinner->setObjectName(QStringLiteral("wishListLoading"));
    spinner->setColor(c.primary);
    loadingLayout->addWidget(spinner, 0, 0, Qt::AlignCenter);
    body_->setLoading(loading_);
    // Retry only invalidates the provider. The page is not touched here: it changes when the
    // subscription delivers the next value to showList.
    error_ = panierPageErrorState(
        l10n.text("clientWebWishlistLoadError"), l10n.text("clientWebWishlistNetworkError"),
        l10n.text("clientWebWishlistRetry"), QStringLiteral("wishList"),
        [this] { scope_.invalidate(wishListProvider); }, body_);
    body_->setError(error_);
    content_ = touchScrollArea(body_);
    content_->setObjectName(QStringLiteral("wishListContent"));
    body_->setContent(content_);
    grid->addWidget(page, 0, 0);

    // Created after the page widget, so it is stacked above it in the cell they share and receives
    // the clicks there.
    auto* back = new RowIconButton(KitIcon::chevronLeft, l10n.text("clientWebWishlistBack"), this, 40, 22);
    back->setObjectName(QStringLiteral("wishListBack"));
    grid->addWidget(back, 0, 0, Qt::AlignTop | Qt::AlignLeft);
    connect(back, &QAbstractButton::clicked, this,
            [this] { goClientLocation(this, scope_, QStringLiteral("/client/panier")); });

    // Set before subscribing, because the immediate first call of showList may already replace it
    // with the content or the error.
    body_->showLoading();
    scope_.listen(
        currentClientStateProvider, this, [this](const auto&) { refreshHeader(); }, FireImmediately);
    listSubscription_ = scope_.listen(
        wishListProvider, [this](const AsyncValue<SharedCartSection>& value) { showList(value); },
        FireImmediately);
}

QWidget* WishListPage::contentView() const {
    return content_;
}

QWidget* WishListPage::shownBody() const {
    return body_->currentWidget();
}

// Gives null for an id that is not on screen. That includes every id during a reload, since
// showList empties lines_ then, so callers must test the result.
WishListLine* WishListPage::lineOf(const QString& ligneId) const {
    for (WishListLine* line : lines_) {
        if (line->ligneId() == ligneId) {
            return line;
        }
    }
    return nullptr;
}

// A session that is still loading or has failed counts as an empty one, which leaves the table
// number blank. With table 7 and an order the text gets 7 and the order's number; with table 7 and
// no order it gets 7 alone.
void WishListPage::refreshHeader() {
    const AppLocalizations l10n = AppLocalizations::of(this);
    const ClientInfosState session =
        scope_.read(currentClientStateProvider).valueOrNull().value_or(ClientInfosState{});
    const QString numero =
        session.table && session.table->numero ? QString::number(*session.table->numero) : QString();
    if (session.idCommande && !session.idCommande->isEmpty()) {
        tableLine_->setText(l10n.text("clientWebWishlistTableWithOrder",
                                      {numero, session.numeroCommande.value_or(QString())}));
    } else {
        tableLine_->setText(l10n.text("clientWebWishlistTableLabel", {numero}));
    }
}

// Loading is tested first, so a value that is loading shows the wait whatever older data or error
// it may still carry. Only a value that is neither loading nor failed reaches buildContent.
void WishListPage::showList(const AsyncValue<SharedCartSection>& value) {
    if (value.isLoading()) {
        // Every reload, after a change or a retry, waits in view: the lines are taken down.
        body_->showLoading();
        // The list holds plain pointers to widgets owned by the scroll area's content, so it is
        // emptied before that content goes.
        lines_.clear();
        // takeWidget hands ownership back to the page, which then has to delete the widget.
        // deleteLater puts this off until control returns to the event loop, so code of a line
        // that is still running can finish first.
        if (QWidget* old = content_->takeWidget()) {
            old->deleteLater();
        }
        return;
    }
    if (value.hasError()) {
        body_->showError();
        return;
    }
    buildContent(value.value());
    body_->showContent();
}

// Builds everything under a new inner widget instead of updating the old one. QScrollArea deletes
// the widget it held when it is given another, and the old lines with it, hence lines_ is cleared
// before setWidget.
void WishListPage::buildContent(const SharedCartSection& section) {
    const AppLocalizations l10n = AppLocalizations::of(this);
    const AppColors& c = colors(this);
    const AppTextStyles& t = textStyles(this);
    const QString mediaBase = scope_.read(mediaBaseUrlProvider);
    lines_.clear();
    auto* inner = new QWidget;
    inner->setObjectName(QStringLiteral("wishListInner"));
    content_->setWidget(inner);
    auto* column = new QVBoxLayout(inner);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    auto* heading = panierPageLabel(l10n.text("clientWebWishlistSavedItems"),
                                    t.labelLarge.withColor(c.textSecondary).weight(700),
                                    QStringLiteral("wishListHeading"), inner, true);
    heading->setContentsMargins(kWishPadding, space::s16, kWishPadding, space::s8);
    column->addWidget(heading);
    // An empty list does not end the build: the loop below adds nothing, but the divider and the
    // subtotal still follow the empty state.
    if (section.items.isEmpty()) {
        column->addWidget(new EmptyStateWidget(KitIcon::inbox, l10n.text("clientWebWishlistEmptyTitle"),
                                               l10n.text("clientWebWishlistEmptySubtitle"), inner));
    }
    auto* list = new QVBoxLayout;
    list->setContentsMargins(kWishPadding, 0, kWishPadding, 0);
    list->setSpacing(space::s12);
    for (int i = 0; i < section.items.size(); ++i) {
        // The section is only borrowed for this call, while the handlers run much later. They
        // therefore capture copies: the id for remove and move, the whole item for details. The
        // handlers name the line by id, not by its index, which a reload may change.
        const Items& item = section.items.at(i);
        const QString id = item.ligneId;
        auto* line = new WishListLine(item, i, mediaBase,
                                      {.onRemove =
                                           [this, id] {
                                               launch(this, [this, id]() -> QCoro::Task<> {
                                                   auto removing = removeLine(id);
                                                   co_await removing;
                                               });
                                           },
                                       .onMoveToCart =
                                           [this, id] {
                                               launch(this, [this, id]() -> QCoro::Task<> {
                                                   auto moving = moveToCart(id);
                                                   co_await moving;
                                               });
                                           },
                                       .onDetails = [this, item] { launchCartLineDetails(this, item); }},
                                      inner);
        list->addWidget(line);
        lines_.append(line);
    }
    column->addLayout(list);
    column->addSpacing(space::s12);
    auto* divider = new QHBoxLayout;
    divider->setContentsMargins(kWishPadding, 0, kWishPadding, 0);
    divider->addWidget(new KitDivider(inner, &AppColors::border));
    column->addLayout(divider);
    auto* subtotal = new QHBoxLayout;
    subtotal->setContentsMargins(kWishPadding, space::s12, kWishPadding, space::s12);
    subtotal->addWidget(
        panierPageLabel(l10n.text("clientWebWishlistSubtotal"), t.bodyLarge.withColor(c.textPrimary),
                        QStringLiteral("wishListSubtotalLabel"), inner),
        1);
    // The total is the server's text, not a sum of the lines made here. An empty text is replaced
    // by "0,00" before formatting, so the row still shows an amount.
    subtotal->addWidget(panierPageLabel(
        formatPriceStringToFrench(section.totalByClient.isEmpty() ? QStringLiteral("0,00")
                                                                  : section.totalByClient),
        t.bodyLarge.withColor(c.textPrimary).weight(700), QStringLiteral("wishListSubtotal"), inner));
    column->addLayout(subtotal);
    column->addSpacing(space::pageEnd);
    // Takes up the spare height, so a short list stays at the top of the scroll area.
    column->addStretch(1);
}

QCoro::Task<> WishListPage::moveToCart(QString ligneId) {
    auto changing = changeLine(ligneId, WishChange::moveToCart);
    co_await changing;
}

QCoro::Task<> WishListPage::removeLine(QString ligneId) {
    auto changing = changeLine(ligneId, WishChange::remove);
    co_await changing;
}

// Common path of both changes. The id is taken by value so that it lives in the coroutine's frame
// across the waits, whatever becomes of the line that supplied it.
QCoro::Task<> WishListPage::changeLine(QString ligneId, WishChange change) {
    QPointer<WishListLine> line = lineOf(ligneId);
    // An id that is not shown, or a line with a change already under way, is ignored without a
    // message. A double click on remove thus sends one request, while another line can still be
    // changed meanwhile.
    if (!line || line->isBusy()) {
        co_return;
    }
    line->setBusy(true);
    // What is needed during or after the wait is copied or guarded first: the page can be
    // destroyed while the request runs, and its members must not be read then.
    QPointer<WishListPage> self(this);
    const Scope scope = scope_;
    const ClientInfosState session =
        scope.read(currentClientStateProvider).valueOrNull().value_or(ClientInfosState{});
    const AppLocalizations l10n = AppLocalizations::of(this);
    const QString title = l10n.text("clientWebWishlistErrorTitle");
    const QString generic = l10n.text("clientWebWishlistGenericError");
    // The lambda captures nothing and receives its values as parameters. Parameters are copied
    // into the coroutine's frame, whereas captures would belong to the temporary lambda, which is
    // gone before the request has finished.
    auto changing = attemptAction(
        this,
        [](Scope scope, ClientInfosState session, QString ligneId, WishChange change) -> QCoro::Task<> {
            if (change == WishChange::moveToCart) {
                auto moving = scope.notifier(wishListProvider).moveToCart(ligneId, session.tableId());
                co_await moving;
            } else {
                // Removal also needs the client's id, which the move does not; a session without
                // one passes an empty text.
                auto removing =
                    scope.notifier(wishListProvider)
                        .removeLine(session.idClient.value_or(QString()), ligneId, session.tableId());
                co_await removing;
            }
        }(scope, session, ligneId, change),
        {.title = title,
         .network = l10n.text("clientWebWishlistNetworkError"),
         .other = generic,
         .fault = generic,
         .faultTitle = title,
         .faultLine = change == WishChange::moveToCart
                          ? QStringLiteral("_WishListLine._moveToCart: exception inattendue")
                          : QStringLiteral("_WishListLine._removeLine: exception inattendue")});
    const bool changed = co_await changing;
    // The first thing after the wait, before any use of the page.
    if (!self) {
        co_return;
    }
    // A line moved or removed is taken down by the reload before the change returns: the page,
    // still shown, says what became of it.
    QWidget* teller = line ? static_cast<QWidget*>(line) : static_cast<QWidget*>(this);
    // A result of false shows no toast here; the texts for failures were handed to attemptAction
    // above.
    if (changed && change == WishChange::moveToCart) {
        Toast::success(teller, l10n.text("clientWebWishlistSuccessTitle"),
                       l10n.text("clientWebWishlistMovedDesc"));
    } else if (changed) {
        Toast::success(teller, l10n.text("clientWebWishlistRemovedTitle"),
                       l10n.text("clientWebWishlistRemovedDesc"));
    }
    // A line that outlived the change, for example because the request failed and nothing was
    // reloaded, can be used again.
    if (line) {
        line->setBusy(false);
    }
}

// Reached by presses that no child has accepted, such as those on an empty area: they take the
// focus away from the child that had it.
void WishListPage::mousePressEvent(QMouseEvent* event) {
    if (QWidget* focused = focusWidget()) {
        focused->clearFocus();
    }
    QWidget::mousePressEvent(event);
}

}  // namespace tavik::client_web
