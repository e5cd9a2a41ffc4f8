/*
 * Builds the buttons at the foot of the cart and runs the flows they start: sending lines to
 * preparation, paying online, settling for free and redeeming points. The constructor creates
 * every button once, and refresh() then derives a PanierCtaState from the inputs, the session, the
 * sign-in and the loyalty programme, and only shows, hides, labels and arms them. The flows are
 * coroutines that mark their requests with busy_. They copy the inputs and hold guarded pointers
 * before waiting, because the bar or its page can be gone when a reply arrives. Their results
 * reach the rest of the page through the shared providers.
 */
#include "features/client_web/widgets/panier_cta_bar.h"

#include "core/api/app_exception.h"
#include "core/conditions/conditions_api.h"
#include "core/customer_auth/customer_session_notifier.h"
#include "core/observability/error_reporter.h"
#include "core/observability/log_names.h"
#include "core/utils/money.h"
#include "features/client_web/conditions/widgets/conditions_accept_notice.h"
#include "features/client_web/loyalty/data/loyalty_api.h"
#include "features/client_web/loyalty/state/loyalty_providers.h"
#include "features/client_web/loyalty/widgets/loyalty_redeem_sheet.h"
#include "features/client_web/state/cart_contents_notifier.h"
#include "features/client_web/state/current_and_past_client_ids_notifier.h"
#include "features/client_web/state/current_client_state_notifier.h"
#include "features/client_web/state/last_payment_session_id_notifier.h"
#include "features/client_web/widgets/ask_help_sheet.h"
#include "features/client_web/widgets/client_web_menu_actions.h"
#include "features/client_web/widgets/info_avant_commande_sheet.h"
#include "features/client_web/widgets/payment_result_sheets.h"
#include "features/client_web/widgets/pourboires_sheet.h"
#include "l10n/app_localizations.h"
#include "platform/async/launch.h"
#include "router/route_names.h"
#include "shared/components/kit_icon.h"
#include "shared/components/tavik_button_styles.h"
#include "shared/components/tavik_primary_button.h"
#include "shared/components/toast/toast.h"
#include "theme/app_colors.h"
#include "theme/app_metrics.h"
#include "theme/context_extensions.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

namespace tavik::client_web {

namespace {

// Sets no text: refresh() writes it with the other translated labels. The pixmap is drawn at the
// same 20 px as the icon size, so the button does not rescale it.
QPushButton* ctaFilledButton(KitIcon icon, const QString& name, QWidget* parent) {
    auto* button = new QPushButton(parent);
    button->setObjectName(name);
    TavikButtonStyle style = TavikButtonStyles::standard();
    style.minimumHeight = 50;
    style.radius = 16;
    style.fullWidth = true;
    style.applyTo(button, ButtonKind::filled);
    button->setIcon(QIcon(kitIconPixmap(icon, 20, colors(parent).white)));
    button->setIconSize({20, 20});
    return button;
}

}  // namespace

// The three values go through one arg() call, which fills all the places in a single pass, so a
// percent sign inside a colour's text could not be taken for a further place.
QString panierCtaBarRules(const AppColors& c) {
    return QStringLiteral(
               "#panierUsePoints { background: %1; color: %2; border: 1px solid %3;"
               " border-radius: " TAVIK_SHEET_RADIUS(control) "; font-weight: 700; padding: 0 16px; }")
        .arg(sheetColor(withOpacity(c.accent, 0.10)), sheetColor(c.accent),
             sheetColor(withOpacity(c.accent, 0.45)));
}

PanierCtaBar::PanierCtaBar(Scope scope, QWidget* page, QWidget* parent)
    : QWidget(parent), scope_(scope), page_(page) {
    setObjectName(QStringLiteral("panierCtaBar"));
    auto* column = new QVBoxLayout(this);
    // The top margin keeps the first visible button kFadeHeight below the edge, which leaves that
    // strip to the start of the gradient.
    column->setContentsMargins(space::s12, kFadeHeight, space::s12, space::s12);
    column->setSpacing(space::s12);
    points_ = new QPushButton(this);
    points_->setObjectName(QStringLiteral("panierUsePoints"));
    points_->setCursor(Qt::PointingHandCursor);
    points_->setMinimumHeight(44);
    points_->setIcon(QIcon(kitIconPixmap(KitIcon::gift, 18, colors(this).accent)));
    points_->setIconSize({18, 18});
    column->addWidget(points_);
    connect(points_, &QPushButton::clicked, this, [this] {
        if (busy_) {
            return;
        }
        launch(this, [this]() -> QCoro::Task<> {
            auto redeeming = showLoyaltyRedeemSheet(this, scope_);
            co_await redeeming;
        });
    });
    // The handler is set once and for all, because sendToPreparation() reads inputs_ when it runs.
    // The pay button differs: refresh() gives it a new handler each time.
    send_ = new TavikPrimaryButton({.onPressed =
                                        [this] {
                                            launch(this, [this]() -> QCoro::Task<> {
                                                auto sending = sendToPreparation();
                                                co_await sending;
                                            });
                                        },
                                    .icon = KitIcon::send,
                                    .size = TavikPrimaryButtonSize::large,
                                    .fullWidth = true},
                                   this);
    send_->setObjectName(QStringLiteral("panierSendToPrep"));
    column->addWidget(send_);
    bill_ = ctaFilledButton(KitIcon::receipt, QStringLiteral("panierBill"), this);
    column->addWidget(bill_);
    connect(bill_, &QPushButton::clicked, this,
            [this] { pushClientRoute(this, scope_, RouteNames::clientAddition); });
    // Built without a handler. refresh() installs one when the guest's own lines can be paid, and
    // takes it away otherwise.
    pay_ = new TavikPrimaryButton(
        {.icon = KitIcon::padlock, .size = TavikPrimaryButtonSize::large, .fullWidth = true}, this);
    pay_->setObjectName(QStringLiteral("panierPayOnline"));
    column->addWidget(pay_);
    notice_ = new ConditionsAcceptNotice(scope_, this);
    column->addWidget(notice_);
    callServer_ = ctaFilledButton(KitIcon::waveHand, QStringLiteral("panierCallServer"), this);
    column->addWidget(callServer_);
    connect(callServer_, &QPushButton::clicked, this, [this] {
        launch(this, [this]() -> QCoro::Task<> {
            auto asking = showAskHelpSheet(this, scope_, true);
            co_await asking;
        });
    });

    // The subscriptions come last because FireImmediately runs refresh() during construction, and
    // refresh() touches every button created above. The sign-in one only needs later changes,
    // since that first refresh() has already read the current value.
    scope_.listen(
        currentClientStateProvider, this, [this](const auto&) { refresh(); }, FireImmediately);
    scope_.listen(
        isCustomerLoggedInProvider, this, [this](const auto&) { refresh(); }, FireOnChange);
}

void PanierCtaBar::setInputs(Inputs inputs) {
    inputs_ = std::move(inputs);
    refresh();
}

// Can run at any moment, even in the middle of a request, since three providers and setInputs()
// lead here. It therefore rebuilds everything from current values and applies busy_ again instead
// of assuming the bar is idle.
void PanierCtaBar::refresh() {
    // A session that has no value yet is treated as a default-built one, so the bar can be
    // computed before the session has loaded.
    const ClientInfosState session =
        scope_.read(currentClientStateProvider).valueOrNull().value_or(ClientInfosState{});
    const QString restoId = session.restoId();
    // Subscribes only when the restaurant changes; otherwise each refresh() would add two more
    // listeners. The loyalty listener must not fire at once: restoId_ still holds the former id
    // here, so a nested refresh() would find the same difference, subscribe again and never end.
    if (restoId != restoId_ && !restoId.isEmpty()) {
        // Loaded ahead: the send and the free settlement take the version in force when they run.
        scope_.listen(
            activeConditionsProvider(restoId), this, [](const auto&) {}, FireImmediately);
        scope_.listen(
            loyaltyProgramActiveProvider(restoId), this, [this](const auto&) { refresh(); }, FireOnChange);
    }
    restoId_ = restoId;
    restoNom_ = session.resto ? session.resto->nom : QString();
    isClickAndCollect_ = session.isClickAndCollect;
    const bool signedIn = scope_.read(isCustomerLoggedInProvider);
    // Until the programme's status has loaded it counts as inactive. The listener above calls
    // refresh() again when the answer comes.
    const bool loyaltyActive =
        !restoId_.isEmpty() &&
        scope_.read(loyaltyProgramActiveProvider(restoId_)).valueOrNull().value_or(false);
    state_ = panierCtaStateFor(inputs_.cart, inputs_.clientId, inputs_.paymentMode, isClickAndCollect_,
                               signedIn, loyaltyActive);

    const AppLocalizations l10n = AppLocalizations::of(this);
    send_->setLabel(l10n.text("clientWebCartSendToPrep", {formatPriceStringToFrench(inputs_.total)}));
    send_->setVisible(state_.showsSendToPrep);
    send_->setEnabled(!busy_);
    bill_->setText(l10n.text("clientWebCartBill"));
    bill_->setVisible(state_.showsBill);
    pay_->setLabel(l10n.text("clientWebCartPayOnline", {state_.myTotal}));
    pay_->setVisible(state_.showsPayOnline);
    // The small print goes with the pay button only.
    notice_->setRestaurant(state_.showsPayOnline ? restoId_ : QString(), restoNom_);
    if (state_.payOnlineEnabled) {
        // The handler copies the line ids and the amount that were just put on the label, so a tap
        // pays what the button shows. The next refresh() replaces label and handler together.
        pay_->setOnPressed([this, ids = state_.myLineIds, total = state_.myTotal] {
            launch(this, [this, ids, total]() -> QCoro::Task<> {
                auto paying = payOnline(ids, total);
                co_await paying;
            });
        });
    } else {
        // The button can be visible while payment is not possible; a tap then starts nothing.
        pay_->setOnPressed({});
    }
    callServer_->setText(l10n.text("clientWebCartCallServer"));
    callServer_->setVisible(state_.showsCallServer);
    points_->setText(l10n.text("clientWebLoyaltyRedeemTitle"));
    points_->setVisible(state_.showsPoints);
    points_->setEnabled(!busy_);
}

// Shows the loading state on whichever main button is visible. Passing false clears both whatever
// state_ has become in the meantime, because false combined with either flag stays false. The bill
// and the call for staff remain usable during a request.
void PanierCtaBar::setBusy(bool busy) {
    busy_ = busy;
    send_->setLoading(busy && state_.showsSendToPrep);
    send_->setEnabled(!busy);
    pay_->setLoading(busy && state_.showsPayOnline);
    points_->setEnabled(!busy);
}

// Reads what is already loaded and does not wait. The outer optional is empty while the provider
// has no value, the inner one when it answered without a version; both cases give nullopt, and the
// request then goes out without a version id.
std::optional<QString> PanierCtaBar::conditionsVersionId(const QString& restoId) const {
    const std::optional<std::optional<ConditionsVersion>> version =
        scope_.read(activeConditionsProvider(restoId)).valueOrNull();
    if (version && *version) {
        return (*version)->id;
    }
    return std::nullopt;
}

// Runs in a fixed order: read the cart again, ask which lines to send, send, then tell the guest.
// After each wait the guarded pointers are tested before a member is touched, since the coroutine
// can outlive the bar.
QCoro::Task<> PanierCtaBar::sendToPreparation() {
    if (busy_) {
        co_return;
    }
    QPointer<PanierCtaBar> self(this);
    QPointer<QWidget> page = page_;
    const Scope scope = scope_;
    // The table's other guests may have added lines since the cart was read: the amount on the
    // button is what is sent, so the cart is read again first (a failed read shows the page's
    // error, and nothing is sent).
    setBusy(true);
    auto reading = scope.notifier(cartContentsProvider).refresh();
    co_await reading;
    if (!self || !page) {
        co_return;
    }
    // Busy covers the requests, not the time the guest spends choosing in the sheet. It is set
    // again just before the send.
    setBusy(false);
    // Both tests are needed because a provider can report an error while still holding an earlier
    // value, and that value would not be the fresh cart.
    if (!scope.read(cartContentsProvider).hasValue() || scope.read(cartContentsProvider).hasError()) {
        co_return;
    }
    // Copied after the new read, so it includes whatever setInputs() delivered during it, and then
    // kept unchanged through the sheet and the send.
    const Inputs inputs = inputs_;
    auto asking = showInfoAvantCommandeRestoSheet(this, scope, inputs.isTableService, restoId_, restoNom_);
    const std::optional<QString> answer = co_await asking;
    if (!self || !page) {
        co_return;
    }
    // Only the two explicit choices go on. A sheet closed without an answer gives an empty
    // optional, which differs from both, so nothing is sent.
    if (answer != InfoAvantCommandeRestoSheet::kWholeTable &&
        answer != InfoAvantCommandeRestoSheet::kMyItemsOnly) {
        co_return;
    }
    const std::optional<QString> versionId = conditionsVersionId(restoId_);
    setBusy(true);
    // Holds a translation key, and null means success. An AppException fills it even when it also
    // fills nothingLeft, which is why nothingLeft is tested first below: the calmer message
    // replaces the error toast.
    const char* failure = nullptr;
    std::optional<PanierNothingToSend> nothingLeft;
    try {
        auto sending = scope.notifier(cartContentsProvider)
                           .sendToPreparation(inputs.clientId, inputs.commandeId, versionId, *answer);
        co_await sending;
    } catch (const AppException&) {
        nothingLeft = panierNothingToSend(std::current_exception());
        failure = cartMutationErrorMessageKey(std::current_exception());
    } catch (...) {
        ErrorReporter::log(QStringLiteral("_PanierCtaBar._sendToPreparation: exception inattendue"),
                           log_names::kTavik, std::current_exception());
        failure = "clientWebWishlistGenericError";
    }
    // Only the page matters for the toast. The bar may have disappeared while the lines were being
    // sent, and the guest should still learn the result; self is tested separately before the busy
    // state is released.
    if (!page) {
        co_return;
    }
    const AppLocalizations l10n = AppLocalizations::of(page);
    if (nothingLeft) {
        // Another guest of the table sent the lines first: the cart, read again, shows it.
        scope.invalidate(cartContentsProvider);
        Toast::info(page, l10n.text("clientWebCartNothingLeftTitle"),
                    nothingLeft->sentBy ? l10n.text("clientWebCartAlreadySentBy", {*nothingLeft->sentBy})
                                        : l10n.text("clientWebCartNothingLeft"));
    } else if (failure) {
        Toast::error(page, l10n.text("clientWebCartNotSentTitle"), l10n.text(failure));
    } else {
        Toast::success(page, l10n.text("clientWebCartSuccessTitle"),
                       l10n.text("clientWebCartSentToPrepDescription"));
    }
    if (self) {
        setBusy(false);
    }
}

// Chooses between the paid and the free route from the amount text alone. It is not stopped by
// busy_; the free route makes that test itself.
QCoro::Task<> PanierCtaBar::payOnline(QStringList lineIds, QString myTotal) {
    if (lineIds.isEmpty()) {
        co_return;
    }
    const double amount = panierAmountFromText(myTotal);
    // An amount of 12.5 opens the tip sheet and 0 goes to payOffert(). The second test is true
    // only for NaN, which fails every comparison: without it, an amount that is not a number would
    // fall through to the free settlement.
    if (amount > 0 || amount != amount) {
        QPointer<QWidget> page = page_;
        const Scope scope = scope_;
        auto asking = showWebBottomSheetPourboiresSheet(this, scope, lineIds, myTotal,
                                                        QStringLiteral("/client/panier"));
        const std::optional<double> closed = co_await asking;
        // The sheet's 1.0 is the one answer after which the cart is read again. An empty optional
        // compares unequal, so a dismissed sheet changes nothing.
        if (page && closed == 1.0) {
            scope.invalidate(cartContentsProvider);
        }
        co_return;
    }
    auto settling = payOffert(lineIds);
    co_await settling;
}

// Settles the guest's lines with no payment step. It needs both an order and a customer, and does
// nothing while another request runs.
QCoro::Task<> PanierCtaBar::payOffert(QStringList lineIds) {
    const Inputs inputs = inputs_;
    if (busy_ || inputs.commandeId.isEmpty() || inputs.clientId.isEmpty()) {
        co_return;
    }
    QPointer<PanierCtaBar> self(this);
    QPointer<QWidget> page = page_;
    const Scope scope = scope_;
    const std::optional<QString> versionId = conditionsVersionId(restoId_);
    setBusy(true);
    const char* failure = nullptr;
    try {
        // The local shared pointer lives in the coroutine's frame, so the API object stays alive
        // until the reply even if the provider lets go of it.
        const std::shared_ptr<LoyaltyApi> api = scope.read(loyaltyApiProvider);
        auto settling = api->payOffert(inputs.clientId, inputs.commandeId, versionId, lineIds);
        co_await settling;
        if (!page) {
            co_return;
        }
        // The order is settled: this device keeps the customer, the session forgets the order.
        scope.notifier(currentAndPastClientIdsProvider).addClientId(inputs.clientId);
        // Clearing the order changes the session this bar listens to, so refresh() can run and the
        // bar can vanish from here on. The lines that follow use only local copies for that
        // reason.
        scope.notifier(currentClientStateProvider).clearCommandeCache();
        scope.invalidate(cartContentsProvider);
        scope.notifier(paymentStripeStateProvider).set(QStringLiteral("SUCCEED"));
        // The result shows over the page: this bar goes with the order.
        launch(page, [page, scope, inputs]() -> QCoro::Task<> {
            auto showing = showProcessPaymentMsgSheet(page, scope, QStringLiteral("SUCCEED"),
                                                      inputs.commandeId, inputs.clientId);
            co_await showing;
        });
    } catch (const AppException&) {
        failure = payOffertErrorMessageKey(std::current_exception());
    } catch (...) {
        ErrorReporter::log(QStringLiteral("_PanierCtaBar._onPayOffert: exception inattendue"),
                           log_names::kTavik, std::current_exception());
        failure = "clientWebLoyaltyPayOffertError";
    }
    if (!page) {
        co_return;
    }
    // Only a failure gets a toast here, since a success is announced by the result sheet launched
    // above.
    if (failure) {
        const AppLocalizations l10n = AppLocalizations::of(page);
        Toast::error(page, l10n.text("clientWebLoyaltyToastErrorTitle"), l10n.text(failure));
    }
    if (self) {
        setBusy(false);
    }
}

// The tint at the top is 35% opaque and turns into the solid background by half the height. In a
// bar 200 px high, everything from y = 100 down is solid, so cart lines passing beneath cannot
// show through the lower buttons.
void PanierCtaBar::paintEvent(QPaintEvent*) {
    const AppColors& c = colors(this);
    QLinearGradient fade(0, 0, 0, height());
    fade.setColorAt(0, withOpacity(c.primaryTint, 0.35));
    fade.setColorAt(0.5, c.background);
    fade.setColorAt(1, c.background);
    QPainter(this).fillRect(rect(), fade);
}

}  // namespace tavik::client_web
