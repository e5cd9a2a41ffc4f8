/*
 * Draws the account screen in two stages: build() lays out empty section boxes once, and start()
 * waits for the stored session before it connects them to their data. Session, points and rewards
 * come from providers whose listeners redraw their section, while receipts are fetched page by
 * page into tickets_ and drawn by showTickets(). A redraw empties its box and refills it from the
 * current state, so the state is changed first and the show method called after. The coroutines
 * hold a QPointer to the page and test it after a wait, since the page can be closed meanwhile.
 */
#include "features/client_web/loyalty/pages/loyalty_account_page.h"

#include "core/api/app_exception.h"
#include "core/customer_auth/customer_session_notifier.h"
#include "core/observability/error_reporter.h"
#include "core/observability/log_names.h"
#include "features/client_web/loyalty/data/loyalty_api.h"
#include "features/client_web/loyalty/state/loyalty_providers.h"
#include "features/client_web/loyalty/widgets/loyalty_account_parts.h"
#include "features/client_web/loyalty/widgets/loyalty_account_sheets.h"
#include "features/client_web/loyalty/widgets/loyalty_form_parts.h"
#include "features/client_web/loyalty/widgets/loyalty_receipt_opener.h"
#include "features/client_web/state/current_client_state_notifier.h"
#include "features/client_web/widgets/client_web_header_buttons.h"
#include "features/client_web/widgets/client_web_menu_actions.h"
#include "l10n/app_localizations.h"
#include "platform/async/launch.h"
#include "router/app_router.h"
#include "router/route_names.h"
#include "shared/components/kit_button.h"
#include "shared/components/kit_icon.h"
#include "shared/components/pull_to_refresh.h"
#include "shared/components/spinner.h"
#include "shared/components/tavik_button_styles.h"
#include "shared/components/toast/toast.h"
#include "shared/widgets/empty_state_widget.h"
#include "shared/widgets/icon_button.h"
#include "shared/widgets/kit_page_states.h"
#include "shared/widgets/touch_scrolling.h"
#include "shared/widgets/vertical_scroll_area.h"
#include "theme/app_colors.h"
#include "theme/app_metrics.h"
#include "theme/context_extensions.h"

#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QJsonDocument>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QShortcut>
#include <QTimer>
#include <QVBoxLayout>

namespace tavik::client_web {

namespace {

// Used both as the back button's left and top margin and in the fixed size of the band that holds
// it.
constexpr int kLoyaltyBackInset = space::s12;
// Between the back button and the top of the list.
constexpr int kLoyaltyBackGap = space::tight;

// Emptied later, not at once: a rebuild may come from a click on one of the box's own buttons.
void clearLoyaltyBox(QWidget* box) {
    // takeAt() hands the item over to the caller, so it is deleted here, apart from its widget.
    // The widget is hidden at once, because until the event loop deletes it, it would still show
    // beside its replacements. Widgets inside a nested layout are not reached, which is why rows
    // put into these boxes are wrapped in a holder widget.
    QLayout* layout = box->layout();
    while (QLayoutItem* item = layout->takeAt(0)) {
        if (QWidget* widget = item->widget()) {
            widget->hide();
            widget->deleteLater();
        }
        delete item;
    }
}

// The layout is set here because clearLoyaltyBox() and the show methods use box->layout() without
// testing it for null.
QWidget* loyaltyBox(const QString& name, QWidget* parent) {
    auto* box = new QWidget(parent);
    box->setObjectName(name);
    auto* column = new QVBoxLayout(box);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(space::s10);
    return box;
}

Spinner* loyaltySmallSpinner(QWidget* parent) {
    auto* spinner = new Spinner(24, 3, parent);
    spinner->setColor(colors(parent).primary);
    return spinner;
}

}  // namespace

LoyaltyAccountPage::LoyaltyAccountPage(Scope scope, QWidget* parent) : QWidget(parent), scope_(scope) {
    setObjectName(QStringLiteral("LoyaltyAccountPage"));
    setStyleSheet(loyaltyTilesStyleSheet(this));
    // Comes before the delayed start(): the listeners registered there write into header_, points_
    // and rewards_ at once.
    build();
    // The session is read once the page shows, as the sign-in page may have just stored it.
    QTimer::singleShot(0, this, [this] { launch(this, start()); });
}

void LoyaltyAccountPage::build() {
    const AppLocalizations l10n = AppLocalizations::of(this);
    const AppColors& c = colors(this);
    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setSpacing(0);
    // The stack goes into row 1, which takes the spare height. Row 0 is left for the back button's
    // band, added at the end of this method; while that band is hidden the row takes no height.
    stack_ = new KitPageStates(this);
    grid->addWidget(stack_, 1, 0);
    grid->setRowStretch(1, 1);
    spinner_ = new QWidget(stack_);
    auto* spinnerLayout = new QGridLayout(spinner_);
    auto* spinner = new Spinner(40, 4, spinner_);
    spinner->setObjectName(QStringLiteral("loyaltyAccountLoading"));
    spinner->setColor(c.primary);
    spinnerLayout->addWidget(spinner, 0, 0, Qt::AlignCenter);
    stack_->setLoading(spinner_);

    scroll_ = touchScrollArea(stack_);
    scroll_->setObjectName(QStringLiteral("loyaltyAccountScroll"));
    stack_->setContent(scroll_);
    auto* outer = new QWidget;
    scroll_->setWidget(outer);
    auto* centring = new QHBoxLayout(outer);
    centring->setContentsMargins(space::s16, 0, space::s16, space::s24);
    auto* content = new QWidget(outer);
    content->setObjectName(QStringLiteral("loyaltyAccountContent"));
    // A cap for wide windows. On a narrow screen the content follows the width left between the
    // side margins.
    content->setMaximumWidth(640);
    centring->addWidget(content, 1, Qt::AlignTop);
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(space::s12);

    header_ = new LoyaltyAccountHeaderCard([this] { launch(this, logout()); },
                                           [this] { launch(this, resendVerification()); }, content);
    column->addWidget(header_);
    column->addSpacing(space::s6);
    column->addWidget(loyaltySectionTitle(l10n.text("clientWebLoyaltySectionPoints"), content));
    points_ = loyaltyBox(QStringLiteral("loyaltyPointsSection"), content);
    column->addWidget(points_);
    rewards_ = loyaltyBox(QStringLiteral("loyaltyRewardsSection"), content);
    // Stays hidden until showRewards() has something to say. Without a restaurant at the start,
    // watchRewards() returns early and this hidden state is what remains.
    rewards_->hide();
    column->addWidget(rewards_);
    column->addSpacing(space::s6);
    column->addWidget(loyaltySectionTitle(l10n.text("clientWebLoyaltySectionTickets"), content));
    ticketsBox_ = loyaltyBox(QStringLiteral("loyaltyTicketsSection"), content);
    column->addWidget(ticketsBox_);
    auto* divider = new QFrame(content);
    divider->setFrameShape(QFrame::HLine);
    divider->setObjectName(QStringLiteral("loyaltyFooterDivider"));
    column->addWidget(divider);
    export_ = new KitButton(l10n.text("clientWebLoyaltyExportData"), content);
    export_->setObjectName(QStringLiteral("loyaltyExport"));
    TavikButtonStyles::standard().applyTo(export_, ButtonKind::text);
    export_->setIcon(QIcon(kitIconPixmap(KitIcon::download, 18, c.primary)));
    connect(export_, &QPushButton::clicked, this, [this] { launch(this, exportData()); });
    column->addWidget(export_, 0, Qt::AlignLeft);
    auto* remove = new QPushButton(l10n.text("clientWebLoyaltyDeleteAccount"), content);
    remove->setObjectName(QStringLiteral("loyaltyDeleteAccount"));
    // Said in the error colour: the account and its points go.
    TavikButtonStyle removeStyle = TavikButtonStyles::standard();
    // removeStyle is a local copy, so the colour change stays with this button.
    removeStyle.foreground = c.error;
    removeStyle.applyTo(remove, ButtonKind::text);
    remove->setIcon(QIcon(kitIconPixmap(KitIcon::trash, 18, c.error)));
    connect(remove, &QPushButton::clicked, this, [this] { launch(this, deleteAccount()); });
    column->addWidget(remove, 0, Qt::AlignLeft);
    column->addStretch(1);

    // The pull runs onRefresh(), which must end with pull_->finish(), or the indicator would go on
    // turning.
    pull_ = new PullToRefresh(scroll_, [this] { launch(this, onRefresh()); });
    pull_->indicator()->setObjectName(QStringLiteral("loyaltyAccountRefreshing"));
    auto* f5 = new QShortcut(QKeySequence::Refresh, this);
    connect(f5, &QShortcut::activated, this, [this] {
        // Before ready_ is set there is no confirmed session and no listener, so the key does
        // nothing while the page is still loading or on its way to the sign-in.
        if (ready_) {
            pull_->refresh();
        }
    });

    // The back button keeps its corner while the list scrolls: it stands in a band of its own
    // above the list, so that the list is read below it and never passes under it. At the top of
    // the list the page looks as if the button lay over its margin.
    auto* backHolder = new QWidget(this);
    backHolder->setObjectName(QStringLiteral("loyaltyAccountBackHolder"));
    auto* backRow = new QHBoxLayout(backHolder);
    backRow->setContentsMargins(kLoyaltyBackInset, kLoyaltyBackInset, 0, kLoyaltyBackGap);
    auto* back = new ClientWebHeaderIconButton(KitIcon::chevronLeft, l10n.text("clientWebLoyaltyBack"), 22,
                                               backHolder);
    back->setObjectName(QStringLiteral("loyaltyAccountBack"));
    backRow->addWidget(back);
    // The button's own size plus the margins of backRow: the inset on the left, the inset and the
    // gap in height. A change of those margins has to be made here too, or the button is squeezed
    // or the list starts at the wrong height.
    backHolder->setFixedSize(back->sizeHint() +
                             QSize(kLoyaltyBackInset, kLoyaltyBackInset + kLoyaltyBackGap));
    back_ = backHolder;
    // Shown by showSession() together with the content, so it does not stand over the loading
    // spinner.
    back_->hide();
    grid->addWidget(backHolder, 0, 0, Qt::AlignTop | Qt::AlignLeft);
    connect(back, &QAbstractButton::clicked, this, [this] { loyaltyGoBack(this, scope_); });
    stack_->showLoading();
}

// Null when the receipts shown are complete or there are none; the pointer changes with each
// showTickets(), so it is not to be kept. The body stands here because the header only declares
// KitButton, and turning it into a QPushButton pointer needs the full class.
QPushButton* LoyaltyAccountPage::loadMoreButton() const {
    return loadMore_;
}

QCoro::Task<> LoyaltyAccountPage::start() {
    // The page may be destroyed while the session is read. self tells whether it still exists, and
    // the local copy of the scope does not depend on the page's member.
    QPointer<LoyaltyAccountPage> self(this);
    const Scope scope = scope_;
    std::optional<CustomerSession> session;
    try {
        auto reading = scope.future(customerSessionProvider);
        session = co_await reading;
    } catch (...) {
        // A session that cannot be read counts as no session: the guest goes to the sign-in
        // instead of seeing an error.
        session.reset();
    }
    if (!self) {
        co_return;
    }
    if (!session || !session->isValid()) {
        goToSignIn();
        co_return;
    }
    // Set before the listeners are registered, since showSession() keeps the spinner up as long as
    // ready_ is false.
    ready_ = true;
    scope.listen(
        customerSessionProvider, this, [this](const auto&) { showSession(); }, FireImmediately);
    scope.listen(
        loyaltyOverviewProvider, this, [this](const AsyncValue<LoyaltyOverview>& v) { showPoints(v); },
        FireImmediately);
    scope.listen(
        currentClientStateProvider, this, [this](const auto&) { watchRewards(); }, FireImmediately);
    // Runs beside the receipts and is not awaited, so a slow profile answer does not hold them
    // back. The listener on the session redraws the header when the session changes.
    launch(this, [scope]() -> QCoro::Task<> {
        auto refreshing = scope.notifier(customerSessionProvider).refreshProfile();
        co_await refreshing;
    });
    auto loading = loadTickets(true);
    co_await loading;
}

void LoyaltyAccountPage::goToSignIn() {
    // Without a router there is nowhere to go, and the page stays as it is.
    const std::shared_ptr<AppRouter> router = scope_.read(appRouterProvider);
    if (!router) {
        return;
    }
    launch(this, [router]() -> QCoro::Task<> {
        // In the account's place: back from the sign-in leaves the loyalty pages.
        auto going = router->router().replace(RouteNames::clientLoyaltyAuth);
        co_await going;
    });
}

void LoyaltyAccountPage::showSession() {
    // The provider's value is itself optional, so there are two layers: no value yet, and a value
    // that says nobody is signed in. value_or() folds both into one empty session.
    const std::optional<CustomerSession> session =
        scope_.read(customerSessionProvider).valueOrNull().value_or(std::nullopt);
    // Also reached after a sign-out or a deletion: once the session is gone the page falls back to
    // the spinner until the navigation replaces it, and the old account is no longer shown.
    if (!ready_ || !session) {
        stack_->showLoading();
        back_->hide();
        return;
    }
    header_->setSession(*session);
    // Passed again with the session, so that the header agrees with resending_ when a profile
    // refresh lands in the middle of a resend.
    header_->setResending(resending_);
    stack_->showContent();
    back_->show();
}

void LoyaltyAccountPage::showPoints(const AsyncValue<LoyaltyOverview>& value) {
    const AppLocalizations l10n = AppLocalizations::of(this);
    clearLoyaltyBox(points_);
    QLayout* column = points_->layout();
    // The spinner is for the first load. A reload that still carries its former value passes this
    // test and redraws the tiles, so the section does not blink to a spinner.
    if (value.isLoading() && !value.hasValue()) {
        column->addWidget(loyaltySmallSpinner(points_));
        column->setAlignment(Qt::AlignHCenter);
        return;
    }
    // The layout outlives its contents, so the centring set for the spinner has to be taken back
    // before cards and tiles go in.
    column->setAlignment({});
    if (value.hasError()) {
        // The retry just invalidates the provider; the listener set in start() then brings the new
        // states back through this method.
        column->addWidget(
            loyaltyErrorRetryCard([this] { scope_.invalidate(loyaltyOverviewProvider); }, points_));
        return;
    }
    const LoyaltyOverview& overview = *value.valueOrNull();
    if (overview.restos.isEmpty()) {
        column->addWidget(new EmptyStateWidget(KitIcon::starOutline,
                                               l10n.text("clientWebLoyaltyNoPointsTitle"),
                                               l10n.text("clientWebLoyaltyNoPointsSubtitle"), points_));
        return;
    }
    for (const LoyaltyRestoOverview& resto : overview.restos) {
        column->addWidget(loyaltyRestoPointsTile(resto, points_));
    }
}

void LoyaltyAccountPage::watchRewards() {
    const ClientInfosState session =
        scope_.read(currentClientStateProvider).valueOrNull().value_or(ClientInfosState{});
    const QString restoId = session.restoId();
    // The client state can change for reasons that do not concern the restaurant; the same id with
    // a live subscription then leaves everything alone. With the first empty id it equals the
    // initial rewardsRestoId_ and returns as well. Moving from restaurant A to B fails the test,
    // and both subscriptions are made anew.
    if (restoId == rewardsRestoId_ && (restoId.isEmpty() || statusSubscription_.isActive())) {
        return;
    }
    // Stored before listening, because showRewards() takes the restaurant from this member and may
    // be called as soon as the listener is registered.
    rewardsRestoId_ = restoId;
    statusSubscription_.close();
    // The rewards subscription belongs to the former restaurant. Left open, it would still count
    // as active in showRewards(), and the new restaurant's rewards would not be listened to.
    rewardsSubscription_.close();
    if (!restoId.isEmpty()) {
        statusSubscription_ = scope_.listen(
            loyaltyProgramActiveProvider(restoId), [this](const auto&) { showRewards(); }, FireImmediately);
    }
    // Needed when the id has become empty: no listener is left to call it, and the former rewards
    // must be removed.
    showRewards();
}

void LoyaltyAccountPage::showRewards() {
    const AppLocalizations l10n = AppLocalizations::of(this);
    clearLoyaltyBox(rewards_);
    const QString restoId = rewardsRestoId_;
    if (restoId.isEmpty()) {
        rewards_->hide();
        return;
    }
    const AsyncValue<bool> status = scope_.read(loyaltyProgramActiveProvider(restoId));
    // Nothing is shown until the status is known for the first time, so the inactive banner does
    // not flash up during loading.
    if (status.isLoading() && !status.hasValue()) {
        rewards_->hide();
        return;
    }
    // A status that failed to load is treated like an inactive programme. Closing the rewards
    // subscription lets a later change to active open a new one below.
    if (status.hasError() || !status.valueOrNull().value_or(false)) {
        rewardsSubscription_.close();
        rewards_->layout()->addWidget(loyaltyProgramInactiveBanner(rewards_));
        rewards_->show();
        return;
    }
    // This method is also the subscription's callback, so it subscribes only when none is active.
    // FireOnChange suits that: the current value is read just below, and firing at once would call
    // this method from within itself.
    if (!rewardsSubscription_.isActive()) {
        rewardsSubscription_ = scope_.listen(
            loyaltyCustomerRewardsProvider(restoId), [this](const auto&) { showRewards(); }, FireOnChange);
    }
    const AsyncValue<LoyaltyRewardsOverview> rewards = scope_.read(loyaltyCustomerRewardsProvider(restoId));
    // Rewards are an extra, so loading, failure and an empty list all look the same: the section
    // disappears, with no spinner and no retry card.
    if (!rewards.hasValue() || rewards.hasError() || rewards.valueOrNull()->rewards.isEmpty()) {
        rewards_->hide();
        return;
    }
    const LoyaltyRewardsOverview& overview = *rewards.valueOrNull();
    QLayout* column = rewards_->layout();
    column->addWidget(loyaltySectionTitle(l10n.text("clientWebLoyaltySectionRewards"), rewards_));
    auto* at = new QLabel(l10n.text("clientWebLoyaltyRewardsAt", {overview.restoNom}), rewards_);
    at->setObjectName(QStringLiteral("loyaltyRewardsAt"));
    at->setWordWrap(true);
    column->addWidget(at);
    for (const LoyaltyReward& reward : overview.rewards) {
        column->addWidget(loyaltyRewardTile(reward, overview.points, rewards_));
    }
    rewards_->show();
}

void LoyaltyAccountPage::showTickets() {
    const AppLocalizations l10n = AppLocalizations::of(this);
    // Painting is held back during the rebuild so that no half-filled box is seen. Both ways out
    // of this method have to switch it on again, or the section stays frozen.
    ticketsBox_->setUpdatesEnabled(false);
    clearLoyaltyBox(ticketsBox_);
    // The tiles and the button were just scheduled for deletion, so the pointers to them are
    // dropped before anything can read them through the accessors.
    ticketTiles_.clear();
    loadMore_ = nullptr;
    QLayout* column = ticketsBox_->layout();
    // The order of the cases matters: an error wins over loading, and the empty message is left
    // for a finished load that brought nothing. These three apply to an empty list; when receipts
    // are already there, they stay on screen.
    if (tickets_.isEmpty()) {
        if (ticketsError_) {
            column->addWidget(
                loyaltyErrorRetryCard([this] { launch(this, loadTickets(true)); }, ticketsBox_));
        } else if (loadingTickets_) {
            auto* holder = new QWidget(ticketsBox_);
            auto* row = new QHBoxLayout(holder);
            row->addWidget(loyaltySmallSpinner(holder), 0, Qt::AlignHCenter);
            column->addWidget(holder);
        } else {
            column->addWidget(new EmptyStateWidget(KitIcon::receipt, l10n.text("clientWebLoyaltyNoTickets"),
                                                   l10n.text("clientWebLoyaltyNoPointsSubtitle"),
                                                   ticketsBox_));
        }
        ticketsBox_->setUpdatesEnabled(true);
        return;
    }
    for (const LoyaltyTicket& ticket : tickets_) {
        // The callback holds its own copy of the receipt, since tickets_ may be cleared or
        // replaced before the guest taps.
        auto* tile = new LoyaltyTicketTile(
            ticket,
            [this, ticket] {
                // Out of the tile's own event: opening rebuilds the tiles.
                QTimer::singleShot(0, this, [this, ticket] { launch(this, openTicket(ticket)); });
            },
            ticketsBox_);
        // An empty openingTicketId_ equals no id, so without a receipt being opened no tile is
        // marked.
        tile->setOpening(openingTicketId_ == ticket.id);
        column->addWidget(tile);
        ticketTiles_.append(tile);
    }
    // With 20 receipts loaded out of 45 the button is there; after two more pages 45 is not below
    // 45 and it is left out.
    if (tickets_.size() < ticketsTotal_) {
        auto* more = new KitButton(l10n.text("clientWebLoyaltyTicketsLoadMore"), ticketsBox_);
        more->setObjectName(QStringLiteral("loyaltyLoadMore"));
        loadMore_ = more;
        TavikButtonStyles::standard().applyTo(more, ButtonKind::text);
        more->setBusy(loadingTickets_);
        more->setEnabled(!loadingTickets_);
        connect(more, &QPushButton::clicked, this, [this] { launch(this, loadTickets(false)); });
        auto* holder = new QWidget(ticketsBox_);
        auto* row = new QHBoxLayout(holder);
        row->setContentsMargins(0, 0, 0, 0);
        row->addWidget(more, 0, Qt::AlignHCenter);
        column->addWidget(holder);
    }
    ticketsBox_->setUpdatesEnabled(true);
}

QCoro::Task<> LoyaltyAccountPage::loadTickets(bool fromStart) {
    // One load at a time: a second one would start from the same offset and append the same
    // receipts twice.
    if (loadingTickets_) {
        co_return;
    }
    QPointer<LoyaltyAccountPage> self(this);
    const std::shared_ptr<LoyaltyApi> api = scope_.read(loyaltyApiProvider);
    // Set before the redraw, which reads the flags to draw the spinner or the busy button, and
    // before the first wait, so that another call is turned away.
    loadingTickets_ = true;
    ticketsError_ = false;
    showTickets();
    try {
        // The offset is the number of receipts already held: with pages of 20 it is 0, then 20,
        // then 40. A failed page adds nothing, so the next try asks for the same offset.
        auto fetching = api->getTickets(fromStart ? 0 : int(tickets_.size()));
        const LoyaltyTicketsPage page = co_await fetching;
        if (!self) {
            co_return;
        }
        // The old list is dropped only once the new page has arrived. A refresh therefore keeps
        // the former receipts visible, and a failed one leaves them in place.
        if (fromStart) {
            tickets_.clear();
        }
        tickets_.append(page.items);
        ticketsTotal_ = page.total;
    } catch (const AppException& e) {
        ErrorReporter::log(QStringLiteral("LoyaltyAccountPage._loadTickets: echec"), log_names::kTavik,
                           std::current_exception());
        if (!self) {
            co_return;
        }
        ticketsError_ = true;
    } catch (...) {
        ErrorReporter::log(QStringLiteral("LoyaltyAccountPage._loadTickets: exception inattendue"),
                           log_names::kTavik, std::current_exception());
        if (!self) {
            co_return;
        }
        ticketsError_ = true;
    }
    // Cleared before the redraw, which would otherwise draw the button busy and disabled again.
    loadingTickets_ = false;
    showTickets();
}

QCoro::Task<> LoyaltyAccountPage::onRefresh() {
    QPointer<LoyaltyAccountPage> self(this);
    const Scope scope = scope_;
    scope.invalidate(loyaltyOverviewProvider);
    // The rewards provider is keyed by restaurant, so there is nothing to reload without one. The
    // programme's status is not asked again here.
    if (!rewardsRestoId_.isEmpty()) {
        scope.invalidate(loyaltyCustomerRewardsProvider(rewardsRestoId_));
    }
    launch(this, [scope]() -> QCoro::Task<> {
        auto refreshing = scope.notifier(customerSessionProvider).refreshProfile();
        co_await refreshing;
    });
    auto loading = loadTickets(true);
    co_await loading;
    // The indicator follows the receipts: points, rewards and profile may still be on their way
    // when it stops. pull_ is a member, hence the test of self first.
    if (self) {
        pull_->finish();
    }
}

QCoro::Task<> LoyaltyAccountPage::openTicket(LoyaltyTicket ticket) {
    // One receipt is opened at a time. An entry that came without an id holds the empty default
    // and cannot be asked for, so it is ignored. The receipt is taken by value, so it lives in the
    // coroutine while the tiles are rebuilt.
    if (openingTicketId_ || ticket.id.isEmpty()) {
        co_return;
    }
    QPointer<LoyaltyAccountPage> self(this);
    const Scope scope = scope_;
    const std::shared_ptr<LoyaltyApi> api = scope.read(loyaltyApiProvider);
    const AppLocalizations l10n = AppLocalizations::of(this);
    openingTicketId_ = ticket.id;
    showTickets();
    const char* failure = nullptr;
    std::optional<TicketAdditionPreview> receipt;
    try {
        auto fetching = api->getTicketDetail(ticket.id);
        receipt = co_await fetching;
    } catch (const AppException& e) {
        // The precise code is tested first, then the kind of exception; what remains gets the
        // general message. These expected failures are not logged, unlike the unexpected ones
        // below.
        failure = e.code() == u"LOYALTY_TICKET_NOT_FOUND"     ? "clientWebLoyaltyTicketNotFound"
                  : dynamic_cast<const NetworkException*>(&e) ? "clientWebLoyaltyErrorNetwork"
                                                              : "clientWebLoyaltyErrorGeneric";
    } catch (...) {
        ErrorReporter::log(QStringLiteral("LoyaltyAccountPage._openTicket: exception inattendue"),
                           log_names::kTavik, std::current_exception());
        failure = "clientWebLoyaltyErrorGeneric";
    }
    if (!self) {
        co_return;
    }
    // Released before the message or the receipt is shown, so the tile is no longer marked while
    // the guest reads.
    openingTicketId_.reset();
    showTickets();
    if (failure) {
        Toast::error(this, l10n.text("clientWebLoyaltyToastErrorTitle"), l10n.text(failure));
        co_return;
    }
    // Both handlers set failure, so reaching this point means that the fetch gave its answer and
    // receipt is filled.
    auto showing = showLoyaltyReceipt(this, scope, *receipt);
    co_await showing;
}

QCoro::Task<> LoyaltyAccountPage::resendVerification() {
    if (resending_) {
        co_return;
    }
    QPointer<LoyaltyAccountPage> self(this);
    const Scope scope = scope_;
    const std::shared_ptr<LoyaltyApi> api = scope.read(loyaltyApiProvider);
    const AppLocalizations l10n = AppLocalizations::of(this);
    resending_ = true;
    header_->setResending(true);
    // The handlers merely note what happened. The test of self, the reset of the flag and the
    // message then follow in one place for success and failure alike.
    enum class Outcome { sent, alreadyVerified, throttled, network, generic } outcome = Outcome::sent;
    try {
        auto asking = api->resendVerification();
        co_await asking;
    } catch (const AppException& e) {
        outcome = e.code() == u"CUSTOMER_EMAIL_ALREADY_VERIFIED"   ? Outcome::alreadyVerified
                  : e.code() == u"CUSTOMER_VERIFICATION_THROTTLED" ? Outcome::throttled
                  : dynamic_cast<const NetworkException*>(&e)      ? Outcome::network
                                                                   : Outcome::generic;
    } catch (...) {
        ErrorReporter::log(QStringLiteral("LoyaltyAccountPage._resendVerification: exception inattendue"),
                           log_names::kTavik, std::current_exception());
        outcome = Outcome::generic;
    }
    if (!self) {
        co_return;
    }
    resending_ = false;
    header_->setResending(false);
    const QString title = l10n.text("clientWebLoyaltyAccountTitle");
    switch (outcome) {
        case Outcome::sent:
            Toast::success(this, title, l10n.text("clientWebLoyaltyResendDone"));
            break;
        case Outcome::alreadyVerified:
            // The address has been verified in the meantime, so the profile is fetched again to
            // bring the header up to date.
            launch(this, [scope]() -> QCoro::Task<> {
                auto refreshing = scope.notifier(customerSessionProvider).refreshProfile();
                co_await refreshing;
            });
            Toast::info(this, title, l10n.text("clientWebLoyaltyAlreadyVerified"));
            break;
        case Outcome::throttled:
            Toast::warning(this, title, l10n.text("clientWebLoyaltyResendThrottled"));
            break;
        case Outcome::network:
            Toast::error(this, l10n.text("clientWebLoyaltyToastErrorTitle"),
                         l10n.text("clientWebLoyaltyErrorNetwork"));
            break;
        case Outcome::generic:
            Toast::error(this, l10n.text("clientWebLoyaltyToastErrorTitle"),
                         l10n.text("clientWebLoyaltyErrorGeneric"));
            break;
    }
}

QCoro::Task<> LoyaltyAccountPage::exportData() {
    if (exporting_) {
        co_return;
    }
    QPointer<LoyaltyAccountPage> self(this);
    const std::shared_ptr<LoyaltyApi> api = scope_.read(loyaltyApiProvider);
    const AppLocalizations l10n = AppLocalizations::of(this);
    exporting_ = true;
    export_->setBusy(true);
    export_->setEnabled(false);
    const char* failure = nullptr;
    QString text;
    try {
        auto fetching = api->exportPersonalData();
        const Json data = co_await fetching;
        // Indented by two blanks, as the guest reads it.
        text = QString::fromUtf8(
            QJsonDocument::fromJson(data.toText().toUtf8()).toJson(QJsonDocument::Indented));
        // Qt indents by four blanks a level, and halving them keeps the nesting: a line two levels
        // deep goes from eight blanks to four.
        text.replace(QStringLiteral("    "), QStringLiteral("  "));
    } catch (const AppException& e) {
        failure = dynamic_cast<const NetworkException*>(&e) ? "clientWebLoyaltyErrorNetwork"
                                                            : "clientWebLoyaltyErrorGeneric";
    } catch (...) {
        ErrorReporter::log(QStringLiteral("LoyaltyAccountPage._exportData: exception inattendue"),
                           log_names::kTavik, std::current_exception());
        failure = "clientWebLoyaltyErrorGeneric";
    }
    if (!self) {
        co_return;
    }
    // Undone before the sheet opens, and after a failure too, so the button can be used again in
    // both cases.
    exporting_ = false;
    export_->setBusy(false);
    export_->setEnabled(true);
    if (failure) {
        Toast::error(this, l10n.text("clientWebLoyaltyToastErrorTitle"), l10n.text(failure));
        co_return;
    }
    auto showing = showLoyaltyExportDataSheet(this, text);
    co_await showing;
}

QCoro::Task<> LoyaltyAccountPage::deleteAccount() {
    QPointer<LoyaltyAccountPage> self(this);
    const Scope scope = scope_;
    auto asking = showLoyaltyDeleteAccountSheet(this, scope);
    const bool deleted = co_await asking;
    // The sheet's answer decides; this method sends no deletion request itself. A sheet closed
    // without deleting leaves the account and the session untouched.
    if (!deleted || !self) {
        co_return;
    }
    const AppLocalizations l10n = AppLocalizations::of(this);
    Toast::success(this, l10n.text("clientWebLoyaltyAccountTitle"), l10n.text("clientWebLoyaltyDeleteDone"));
    // The session goes after the deletion is confirmed. Clearing it makes showSession() fall back
    // to the spinner, which stands until the move to the catalogue.
    auto clearing = scope.notifier(customerSessionProvider).clear();
    co_await clearing;
    if (self) {
        goClientLocation(this, scope, QStringLiteral("/client/catalogue"));
    }
}

QCoro::Task<> LoyaltyAccountPage::logout() {
    QPointer<LoyaltyAccountPage> self(this);
    const Scope scope = scope_;
    auto leaving = scope.notifier(customerSessionProvider).logout();
    co_await leaving;
    // The sign-in page comes after the logout has finished; opened earlier, it could still find
    // the old session.
    if (self) {
        goToSignIn();
    }
}

}  // namespace tavik::client_web
