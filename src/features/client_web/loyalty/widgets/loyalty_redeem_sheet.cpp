/*
 * Lists a restaurant's loyalty rewards in a modal sheet and spends points on the one tapped. The
 * session provider drives watchRestaurant, which keeps one rewards subscription for the current
 * restaurant; its updates reach showRewards, which rebuilds the whole body from the provider's
 * value. A tap goes from the tile through a queued timer to onSelectReward, which matches the
 * reward to a cart line, calls the API and then either closes the sheet or reloads the rewards.
 * The busy_ flag links the two sides: it blocks a second redemption and makes rebuilt tiles
 * untappable.
 */
#include "features/client_web/loyalty/widgets/loyalty_redeem_sheet.h"

#include "core/api/app_exception.h"
#include "core/observability/error_reporter.h"
#include "core/observability/log_names.h"
#include "features/client_web/loyalty/data/loyalty_api.h"
#include "features/client_web/loyalty/state/loyalty_account_rules.h"
#include "features/client_web/loyalty/state/loyalty_providers.h"
#include "features/client_web/loyalty/widgets/loyalty_account_parts.h"
#include "features/client_web/state/cart_contents_notifier.h"
#include "features/client_web/state/current_client_state_notifier.h"
#include "l10n/app_localizations.h"
#include "platform/async/launch.h"
#include "shared/components/kit_icon.h"
#include "shared/components/spinner.h"
#include "shared/components/tavik_button_styles.h"
#include "shared/components/tavik_modal.h"
#include "shared/components/toast/toast.h"
#include "theme/app_colors.h"
#include "theme/app_metrics.h"
#include "theme/app_text_styles.h"
#include "theme/context_extensions.h"

#include <QLabel>
#include <QMouseEvent>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace tavik::client_web {

namespace {

ClientWebGlassSheetHeader redeemHeader(const QWidget* context) {
    // The balance shows under the title once the rewards are loaded.
    return {.icon = KitIcon::gift,
            .title = AppLocalizations::of(context).text("clientWebLoyaltyRedeemTitle"),
            .subtitle = QString()};
}

// Server codes are tested before the exception's type, so a known code decides the message
// whatever class carries it. The result points to a string literal, so it stays valid after the
// caught exception is gone.
const char* redeemErrorMessageKey(const AppException& error) {
    if (error.code() == u"LOYALTY_LINE_ALREADY_DISCOUNTED") {
        return "clientWebLoyaltyRedeemAlreadyDiscounted";
    }
    if (error.code() == u"LOYALTY_INSUFFICIENT_POINTS") {
        return "clientWebLoyaltyRedeemInsufficientPoints";
    }
    if (error.code() == u"CUSTOMER_EMAIL_NOT_VERIFIED") {
        return "clientWebLoyaltyRedeemEmailNotVerified";
    }
    if (dynamic_cast<const NetworkException*>(&error)) {
        return "clientWebLoyaltyErrorNetwork";
    }
    return "clientWebLoyaltyRedeemError";
}

}  // namespace

// Tappability is fixed at construction; a change of busy_ reaches the screen only because
// showRewards builds new tiles.
LoyaltyRedeemRewardTile::LoyaltyRedeemRewardTile(const LoyaltyReward& reward, qint64 points, bool enabled,
                                                 std::function<void()> onTap, QWidget* parent)
    : QFrame(parent), rewardId_(reward.id), enabled_(enabled), onTap_(std::move(onTap)) {
    fillLoyaltyRewardTile(this, reward, points, true);
    setCursor(enabled ? Qt::PointingHandCursor : Qt::ArrowCursor);
}

void LoyaltyRedeemRewardTile::mousePressEvent(QMouseEvent* event) {
    // Taken here so that the release comes back to the tile.
    event->setAccepted(event->button() == Qt::LeftButton);
}

// A tap counts only if the left button is released inside the tile, so dragging off it cancels.
// The base handler still runs after onTap_, so the callback must not delete the tile
// synchronously.
void LoyaltyRedeemRewardTile::mouseReleaseEvent(QMouseEvent* event) {
    if (enabled_ && onTap_ && event->button() == Qt::LeftButton &&
        rect().contains(event->position().toPoint())) {
        onTap_();
    }
    QFrame::mouseReleaseEvent(event);
}

// The layout has to be installed on the body before the first listen: FireImmediately may run
// watchRestaurant inside the constructor, and showRewards takes the layout from the body.
LoyaltyRedeemSheet::LoyaltyRedeemSheet(Scope scope, QWidget* parent)
    : ClientWebGlassSheetScaffold(new QWidget, redeemHeader(parent), kMaxWidth, 0.82, kListBodyPadding,
                                  parent, loyaltyTilesStyleSheet(parent)),
      scope_(scope) {
    setObjectName(QStringLiteral("loyaltyRedeemSheet"));
    if (auto* subtitle = findChild<QLabel*>(QStringLiteral("clientWebSheetSubtitle"))) {
        subtitle->hide();
    }
    auto* column = new QVBoxLayout(body());
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(space::s10);
    scope_.listen(
        currentClientStateProvider, this, [this](const auto&) { watchRestaurant(); }, FireImmediately);
    // The cart is read at the tap; listening keeps it loaded meanwhile.
    scope_.listen(
        cartContentsProvider, this, [](const auto&) {}, FireImmediately);
}

// Follows the session's restaurant. Going from "r1" to "r2" closes the old subscription and opens
// one for "r2"; a further session change that still says "r2" only redraws, as long as the
// subscription is active.
void LoyaltyRedeemSheet::watchRestaurant() {
    const QString restoId =
        scope_.read(currentClientStateProvider).valueOrNull().value_or(ClientInfosState{}).restoId();
    if (restoId != restoId_ || (!restoId.isEmpty() && !rewardsSubscription_.isActive())) {
        restoId_ = restoId;
        rewardsSubscription_.close();
        if (!restoId.isEmpty()) {
            rewardsSubscription_ = scope_.listen(
                loyaltyCustomerRewardsProvider(restoId), [this](const auto&) { showRewards(); },
                FireImmediately);
            // The new subscription fires at once and draws the body itself, so falling through
            // would build it twice.
            return;
        }
    }
    showRewards();
}

// Rebuilds the body from scratch, ending in one of five states: waiting for a restaurant, loading,
// error, no rewards, or the tiles. Safe to call repeatedly, since it reads everything from the
// provider and busy_.
void LoyaltyRedeemSheet::showRewards() {
    const AppLocalizations l10n = AppLocalizations::of(this);
    const AppColors& c = colors(this);
    QLayout* column = body()->layout();
    while (QLayoutItem* item = column->takeAt(0)) {
        // Later, not at once: a rebuild may come from a click on the retry button.
        if (QWidget* widget = item->widget()) {
            // Deletion waits for the event loop, so the old widget is hidden now to keep it from
            // showing beside the new content.
            widget->hide();
            widget->deleteLater();
        }
        // takeAt hands over the layout item, and deleting that item does not delete its widget.
        delete item;
    }
    // The old tiles are about to be deleted, so tiles() must not keep pointing at them.
    tiles_.clear();
    auto* subtitle = findChild<QLabel*>(QStringLiteral("clientWebSheetSubtitle"));
    const auto spinner = [&] {
        auto* holder = new QWidget(body());
        auto* row = new QVBoxLayout(holder);
        auto* ring = new Spinner(28, 3, holder);
        ring->setObjectName(QStringLiteral("loyaltyRedeemLoading"));
        ring->setColor(c.primary);
        row->addWidget(ring, 0, Qt::AlignHCenter);
        column->addWidget(holder);
    };
    if (restoId_.isEmpty()) {
        spinner();
        return;
    }
    const AsyncValue<LoyaltyRewardsOverview> value = scope_.read(loyaltyCustomerRewardsProvider(restoId_));
    // The ring shows only on a first load. During a reload that still holds an earlier value, the
    // list stays on screen.
    if (value.isLoading() && !value.hasValue() && !value.hasError()) {
        spinner();
        return;
    }
    // Tested before the value, so a failed reload shows the error and the retry button even if
    // older rewards are still held.
    if (value.hasError()) {
        auto* text = new QLabel(l10n.text("clientWebLoyaltyLoadError"), body());
        text->setObjectName(QStringLiteral("loyaltyRedeemError"));
        text->setWordWrap(true);
        column->addWidget(text);
        auto* retry = new QPushButton(l10n.text("clientWebLoyaltyRetry"), body());
        retry->setObjectName(QStringLiteral("loyaltyRedeemRetry"));
        TavikButtonStyles::standard().applyTo(retry, ButtonKind::outlined);
        connect(retry, &QPushButton::clicked, this,
                [this] { scope_.invalidate(loyaltyCustomerRewardsProvider(restoId_)); });
        column->addWidget(retry);
        return;
    }
    const LoyaltyRewardsOverview& overview = *value.valueOrNull();
    if (subtitle) {
        subtitle->setText(l10n.text("clientWebLoyaltyRedeemSubtitle", {overview.points}));
        subtitle->show();
    }
    if (overview.rewards.isEmpty()) {
        auto* text = new QLabel(l10n.text("clientWebLoyaltyNoRewards"), body());
        text->setObjectName(QStringLiteral("loyaltyRedeemNone"));
        text->setWordWrap(true);
        text->setAlignment(Qt::AlignHCenter);
        textStyles(this).bodyMedium.withColor(c.textSecondary).applyTo(text);
        column->addWidget(text);
        return;
    }
    for (const LoyaltyReward& reward : overview.rewards) {
        // A reachable reward gives a tappable tile only while busy_ is false; during a redemption
        // every tile is built disabled. The lambdas copy the reward because the overview does not
        // outlive this call.
        auto* tile = new LoyaltyRedeemRewardTile(
            reward, overview.points, reward.atteignable && !busy_,
            [this, reward] {
                // Out of the tile's own event: the choice rebuilds the tiles.
                QTimer::singleShot(0, this, [this, reward] { launch(this, onSelectReward(reward)); });
            },
            body());
        tile->setObjectName(QStringLiteral("loyaltyTile"));
        column->addWidget(tile);
        tiles_.append(tile);
    }
}

// Checks busy_ and reachability again, since the method is public and a queued tap may run after
// the state has changed. The reward is taken by value so that it lives in the coroutine's frame
// across the await.
QCoro::Task<> LoyaltyRedeemSheet::onSelectReward(LoyaltyReward reward) {
    if (busy_ || !reward.atteignable) {
        co_return;
    }
    const AppLocalizations l10n = AppLocalizations::of(this);
    const Scope scope = scope_;
    const ClientInfosState session =
        scope.read(currentClientStateProvider).valueOrNull().value_or(ClientInfosState{});
    const std::optional<SharedCartResp> cart = scope.read(cartContentsProvider).valueOrNull();
    const std::optional<Items> line =
        loyaltyMatchingLine(reward, loyaltyOwnLines(cart, session.idClient.value_or(QString())));
    // No matching line means no request is sent: the guest is told which item is missing and the
    // sheet stays usable.
    if (!line) {
        Toast::info(this, l10n.text("clientWebLoyaltyRedeemTitle"),
                    l10n.text("clientWebLoyaltyRedeemNotInCart", {reward.targetNom}));
        co_return;
    }
    const QString commandeId = session.idCommande.value_or(QString());
    if (commandeId.isEmpty()) {
        co_return;
    }
    // The sheet can be destroyed while the request runs. The guarded pointer detects that, and the
    // local copies of the scope, the API and the restaurant id do not depend on its members.
    QPointer<LoyaltyRedeemSheet> self(this);
    const std::shared_ptr<LoyaltyApi> api = scope.read(loyaltyApiProvider);
    const QString restoId = restoId_;
    // Set before the redraw, so the rebuilt tiles are already disabled when the request starts.
    busy_ = true;
    showRewards();
    // The handlers only note a message key; widgets are touched after the self check below, which
    // covers success and failure alike.
    const char* failure = nullptr;
    LoyaltyRedeemResult result;
    try {
        auto redeeming = api->redeem(commandeId, line->ligneId, reward.id);
        result = co_await redeeming;
    } catch (const AppException& e) {
        failure = redeemErrorMessageKey(e);
    } catch (...) {
        // Only exceptions outside AppException are reported here; the others just choose a
        // message.
        ErrorReporter::log(QStringLiteral("LoyaltyRedeemSheet._onSelectReward: exception inattendue"),
                           log_names::kTavik, std::current_exception());
        failure = "clientWebLoyaltyRedeemError";
    }
    // Past this point `this` is used again, so a destroyed sheet has to end the coroutine here.
    if (!self) {
        co_return;
    }
    if (failure) {
        // Cleared before the redraw, otherwise the tiles would come back disabled and no other
        // reward could be chosen.
        busy_ = false;
        // Reachability is read again: the balance or the card may have changed.
        scope.invalidate(loyaltyCustomerRewardsProvider(restoId));
        showRewards();
        Toast::error(this, l10n.text("clientWebLoyaltyToastErrorTitle"), l10n.text(failure));
        co_return;
    }
    // On success busy_ stays true, so no second redemption can start while the sheet is closing.
    scope.invalidate(cartContentsProvider);
    scope.invalidate(loyaltyCustomerRewardsProvider(restoId));
    scope.invalidate(loyaltyOverviewProvider);
    Toast::success(this, l10n.text("clientWebLoyaltyRedeemSuccessTitle"),
                   l10n.text("clientWebLoyaltyRedeemSuccessBody", {reward.targetNom, result.nouveauSolde}));
    // This true becomes the result of showLoyaltyRedeemSheet.
    closeTavikModal(this, true);
}

QCoro::Task<bool> showLoyaltyRedeemSheet(QWidget* context, Scope scope) {
    TavikModalOptions options;
    options.isScrollControlled = true;
    options.transparentSheet = true;
    const std::optional<bool> redeemed = co_await showTavikModal<bool>(
        context, std::make_unique<LoyaltyRedeemSheet>(scope, context ? context->window() : nullptr), options);
    // A sheet dismissed without a result counts as not redeemed.
    co_return redeemed.value_or(false);
}

}  // namespace tavik::client_web
