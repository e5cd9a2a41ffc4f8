/*
 * Runs one card payment behind a dialog. The first show starts run(), which gets a connection
 * token, prepares the reader, collects the card, confirms with the server and closes the dialog
 * with the outcome. Exceptions go through resultOfFailure, which picks the wording and, where
 * needed, calls cleanupNoCharge. The stage and the cancel flag are shared between the button and
 * the flow: together they decide whether a cancellation is still accepted.
 */
#include "shared/components/tap_to_pay_sheet.h"

#include "core/api/app_exception.h"
#include "core/api/error_texts.h"
#include "core/api/services/service_providers.h"
#include "core/api/services/terminal_api.h"
#include "core/observability/error_reporter.h"
#include "core/observability/log_names.h"
#include "core/terminal/tap_to_pay_messages.h"
#include "core/terminal/tap_to_pay_providers.h"
#include "core/utils/money.h"
#include "platform/async/launch.h"
#include "shared/components/kit_icon.h"
#include "shared/components/kit_label.h"
#include "shared/components/spinner.h"
#include "shared/components/tavik_button_styles.h"
#include "shared/components/tavik_modal.h"
#include "theme/app_metrics.h"
#include "theme/context_extensions.h"

#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace tavik {
namespace {

constexpr int kTapToPayCardWidth = 420;

}  // namespace

// The division is done in floating point to keep the cents: 1250 gives 12.5, where an integer
// division would give 12.
QString tapToPayAmountLabel(qint64 amountCents) {
    return formatPriceDoubleToFrench(static_cast<double>(amountCents) / 100.0);
}

QString tapToPayStageText(TapToPayStage stage) {
    switch (stage) {
        case TapToPayStage::connecting:
            return QStringLiteral("Connexion au lecteur…");
        case TapToPayStage::waitingForCard:
            return QStringLiteral("Présentez la carte au dos du téléphone");
        case TapToPayStage::processing:
            return QStringLiteral("Traitement du paiement…");
        case TapToPayStage::confirming:
            return QStringLiteral("Confirmation et émission du ticket…");
    }
    // Reached only by a value outside the four stages; the label would then be empty.
    return {};
}

TapToPaySheet::TapToPaySheet(Scope scope, TapToPayRequest request, QWidget* parent)
    : KitCard(Fill::card, kTapToPayCardWidth, 24, parent), scope_(scope), request_(std::move(request)) {
    setObjectName(QStringLiteral("tapToPaySheet"));
    const AppColors& c = colors(this);
    const AppTextStyles& t = textStyles(this);
    auto* body = new QWidget;
    body->setMinimumWidth(320);
    auto* column = new QVBoxLayout(body);
    column->setContentsMargins(space::s24, space::s24, space::s24, space::s20);
    column->setSpacing(space::s12);
    auto* icon = new QLabel(body);
    icon->setPixmap(kitIconPixmap(KitIcon::contactless, 64, c.primary));
    icon->setAlignment(Qt::AlignCenter);
    column->addWidget(icon);
    QLabel* title = kitLabel(QStringLiteral("Tap to Pay"), t.titleLarge.withColor(c.textPrimary).weight(700),
                             body, QStringLiteral("tapToPayTitle"));
    title->setAlignment(Qt::AlignCenter);
    column->addWidget(title);
    QLabel* amount = kitLabel(tapToPayAmountLabel(request_.amountCents),
                              t.headlineMedium.withColor(c.textPrimary).weight(800), body,
                              QStringLiteral("tapToPayAmount"));
    amount->setAlignment(Qt::AlignCenter);
    column->addWidget(amount);
    auto* ring = new Spinner(32, 3, body);
    ring->setColor(c.primary);
    column->addWidget(ring, 0, Qt::AlignHCenter);
    stageText_ = kitLabel(tapToPayStageText(stage_), t.bodyLarge.withColor(c.textSecondary), body,
                          QStringLiteral("tapToPayStage"));
    stageText_->setAlignment(Qt::AlignCenter);
    column->addWidget(stageText_);
    column->addSpacing(space::s4);
    cancel_ = new QPushButton(QStringLiteral("Annuler"), body);
    cancel_->setObjectName(QStringLiteral("tapToPayCancel"));
    TavikButtonStyle style = TavikButtonStyles::sheetCancel(this);
    style.fullWidth = true;
    style.applyTo(cancel_, ButtonKind::outlined);
    connect(cancel_, &QPushButton::clicked, this, [this] { onCancel(); });
    column->addWidget(cancel_);
    setContent(body);
}

// A dialog that was never shown has started no wait, hence the check of started_. From processing
// on, the teardown leaves the reader alone and run() carries on with its own copies.
TapToPaySheet::~TapToPaySheet() {
    // Torn down from outside while waiting for the card: end the wait, so that the flow cancels
    // what was not charged.
    if (started_ && (stage_ == TapToPayStage::connecting || stage_ == TapToPayStage::waitingForCard)) {
        if (auto service = scope_.read(tapToPayServiceProvider)) {
            service->cancelCollect();
        }
    }
}

void TapToPaySheet::showEvent(QShowEvent* event) {
    KitCard::showEvent(event);
    if (started_) {
        return;
    }
    // Set before the timer is queued, so a dialog hidden and shown again does not start a second
    // payment. The timer is bound to this dialog: destroyed before it fires, the flow never
    // starts.
    started_ = true;
    // After the first frame.
    QTimer::singleShot(0, this, [this] { launch(this, run()); });
}

void TapToPaySheet::setStage(TapToPayStage stage) {
    // The stage only moves forward. The comparison uses the enumerators' numeric values, so they
    // must stay declared in the order of the flow. Without it, a late report of an earlier stage
    // could put back its text and enable the cancel button again.
    if (static_cast<int>(stage) < static_cast<int>(stage_)) {
        return;
    }
    stage_ = stage;
    stageText_->setText(tapToPayStageText(stage));
    refreshCancel();
}

void TapToPaySheet::refreshCancel() {
    cancel_->setEnabled(!cancelRequested_ &&
                        (stage_ == TapToPayStage::connecting || stage_ == TapToPayStage::waitingForCard));
}

// A tap while connecting is noticed by run() once the reader is connected. A tap during the wait
// relies on cancelCollect to end it; a kCancelled exception from the service then becomes a
// cancelled result.
void TapToPaySheet::onCancel() {
    if (cancelRequested_ ||
        !(stage_ == TapToPayStage::connecting || stage_ == TapToPayStage::waitingForCard)) {
        return;
    }
    cancelRequested_ = true;
    refreshCancel();
    scope_.read(tapToPayServiceProvider)->cancelCollect();
}

QCoro::Task<> TapToPaySheet::run() {
    // The flow goes on to its end even if the dialog is torn down, so that what was not charged
    // is cancelled; only the screen updates need the dialog.
    QPointer<TapToPaySheet> self(this);
    // Copied into the coroutine's frame, because the members die with the dialog while the flow
    // may still be waiting. After the first wait, the dialog is reached only through `self`.
    const Scope scope = scope_;
    const TapToPayRequest request = request_;
    const std::shared_ptr<TerminalApi> api = scope.read(terminalApiProvider);
    const std::shared_ptr<TapToPayService> service = scope.read(tapToPayServiceProvider);
    const std::optional<std::optional<TerminalSettingsResp>> settings =
        scope.read(tapToPaySettingsProvider).valueOrNull();
    // Settings that are not loaded, or loaded but absent, both give false, so the simulated reader
    // is used only when test mode is explicitly on.
    const bool simulated = settings && *settings && (*settings)->stripeTestMode;

    std::optional<TapToPayFlowResult> result;
    std::exception_ptr failure;
    bool confirming = false;
    try {
        const TerminalConnectionToken token = co_await api->fetchConnectionToken();
        // The first request of the reader takes this token; later ones fetch a fresh one.
        auto firstSecret = std::make_shared<std::optional<QString>>(token.secret);
        ConnectionTokenProvider tokens = [api, firstSecret]() -> QCoro::Task<QString> {
            if (firstSecret->has_value()) {
                // Copied out before the reset, which destroys the stored value.
                const QString secret = **firstSecret;
                firstSecret->reset();
                co_return secret;
            }
            const TerminalConnectionToken fresh = co_await api->fetchConnectionToken();
            co_return fresh.secret;
        };
        auto initialized = service->ensureInitialized(std::move(tokens));
        co_await initialized;
        co_await service->connectReader(token.locationId, simulated);
        // Nothing has been collected yet, so a cancelled or vanished dialog stops here. The result
        // is a cancellation, unless the cleanup returns a failure to show instead.
        if (!self || self->cancelRequested_) {
            const std::optional<TapToPayFlowResult> refused = co_await cleanupNoCharge(scope, request);
            result = refused.value_or(TapToPayFlowCancelled{});
        } else {
            // The callback holds a guarded pointer, since the service may report a stage after the
            // dialog is gone.
            std::function<void(TapToPayStage)> onStage = [self](TapToPayStage stage) {
                if (self) {
                    self->setStage(stage);
                }
            };
            auto collected = service->collectAndProcess(request.clientSecret, std::move(onStage));
            const QString intentId = co_await collected;
            // Set before the confirmation is sent and whether or not the dialog still exists, so
            // that a failure of that call is told apart from an earlier one. The confirmation
            // itself does not depend on the dialog either.
            confirming = true;
            if (self) {
                self->setStage(TapToPayStage::confirming);
            }
            const CreatePaiementResp paid =
                co_await api->confirm(request.deviceId, intentId, request.sendToKds);
            result = TapToPayFlowSuccess{paid.idPaiement};
        }
    } catch (...) {
        failure = std::current_exception();
    }
    if (failure) {
        result = co_await resultOfFailure(scope, request, failure, confirming);
    }
    // With the dialog gone there is nothing to close, and the result is dropped.
    if (self && result) {
        closeTavikModal(self, *result);
    }
}

// Static and given everything by value, so it stays valid if the dialog is destroyed during a
// wait. The failure is rethrown only to sort it by type.
QCoro::Task<TapToPayFlowResult> TapToPaySheet::resultOfFailure(Scope scope, TapToPayRequest request,
                                                               std::exception_ptr failure, bool confirming) {
    // Worded first: a coroutine cannot wait inside a handler.
    std::optional<QString> message;
    bool cleanup = true;
    try {
        std::rethrow_exception(failure);
    } catch (const TapToPayServiceException& e) {
        // A cancellation leaves the message empty and is not logged. With cleanup still on, it
        // ends as cancelled at the bottom, unless the cleanup reports a refusal.
        if (e.code() != QLatin1String(TapToPayServiceException::kCancelled)) {
            ErrorReporter::log(QStringLiteral("Flux Tap to Pay en échec SDK"), log_names::kTerminal, failure);
            message = tapToPayMessageForSdkError(e.code());
        }
    } catch (const AppException&) {
        ErrorReporter::log(QStringLiteral("Appel backend Tap to Pay en échec"), log_names::kTerminal,
                           failure);
        // The wording depends on `confirming`: the same backend error means something else once
        // the card has been processed.
        message = tapToPayMessageForConfirmError(failure, confirming);
        // Once confirming, the card was charged: nothing is cancelled.
        cleanup = !confirming;
    } catch (...) {
        ErrorReporter::log(QStringLiteral("Unhandled exception in TapToPaySheet._run"), log_names::kTerminal,
                           failure);
        message = unexpectedFailureMessage();
    }
    if (cleanup) {
        // A refusal takes precedence over the original message. If connecting failed and the
        // server then refuses to cancel the session, the cashier reads the refusal, not the
        // connection error.
        if (std::optional<TapToPayFlowResult> refused = co_await cleanupNoCharge(scope, request)) {
            co_return *refused;
        }
    }
    if (message) {
        co_return TapToPayFlowFailure{*message};
    }
    co_return TapToPayFlowCancelled{};
}

// An empty result means the cleanup has nothing to tell, and the caller keeps its own outcome:
// cancelled, or the failure it had already worded.
QCoro::Task<std::optional<TapToPayFlowResult>> TapToPaySheet::cleanupNoCharge(Scope scope,
                                                                              TapToPayRequest request) {
    const std::shared_ptr<TapToPayService> service = scope.read(tapToPayServiceProvider);
    const std::shared_ptr<TerminalApi> api = scope.read(terminalApiProvider);
    co_await service->cancelPaymentIntent(request.clientSecret);
    std::exception_ptr refusal;
    // An exception from this call is kept rather than passed on, so a failed session cancellation
    // does not by itself replace the caller's outcome.
    try {
        co_await api->cancelPaymentSession(request.paymentSessionId);
    } catch (...) {
        refusal = std::current_exception();
    }
    if (!refusal) {
        co_return std::nullopt;
    }
    ErrorReporter::log(QStringLiteral("Annulation de session best-effort en échec"), log_names::kTerminal,
                       refusal);
    // Only a refusal that has a message for the cashier becomes a failure; any other is logged and
    // otherwise ignored.
    if (const std::optional<QString> message = tapToPayCleanupRefusalMessage(refusal)) {
        co_return TapToPayFlowFailure{*message};
    }
    co_return std::nullopt;
}

QCoro::Task<std::optional<TapToPayFlowResult>> showTapToPaySheet(QWidget* context, Scope scope,
                                                                 TapToPayRequest request) {
    TavikModalOptions options;
    options.variant = TavikModalVariant::centeredDialog;
    options.barrierDismissible = false;
    options.enableDrag = false;
    co_return co_await showTavikModal<TapToPayFlowResult>(
        context, std::make_unique<TapToPaySheet>(scope, std::move(request)), options);
}

}  // namespace tavik
