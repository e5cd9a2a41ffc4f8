/*
 * Implements each operation as a throw of the same error. Where that error surfaces depends on the
 * method: from the call itself for plain functions, on awaiting the Task for coroutines.
 */
#include "platform/terminal/unavailable_card_terminal.h"

namespace tavik {

namespace {

// Being noreturn lets the callers that must return a pointer end without a return statement.
[[noreturn]] void unsupported() {
    throw TerminalSdkException(QString::fromLatin1(terminal_error::kUnsupportedPlatform),
                               QStringLiteral("Tap to Pay n'est pas disponible sur cette plateforme."));
}

}  // namespace

void UnavailableCardTerminal::initialize(ConnectionTokenProvider) {
    unsupported();
}

std::unique_ptr<TerminalDiscovery> UnavailableCardTerminal::discoverReaders(
    const TapToPayDiscoveryConfiguration&) {
    unsupported();
}

QCoro::Task<TerminalReader> UnavailableCardTerminal::connectReader(const TerminalReader&,
                                                                   const TapToPayConnectionConfiguration&) {
    unsupported();
    // Never reached, but it makes the function a coroutine. Without it the exception would leave
    // the call directly instead of being stored in the Task.
    co_return {};
}

QCoro::Task<TerminalPaymentIntent> UnavailableCardTerminal::retrievePaymentIntent(const QString&) {
    unsupported();
    co_return {};
}

std::unique_ptr<TerminalCollectOperation> UnavailableCardTerminal::collectPaymentMethod(
    const TerminalPaymentIntent&) {
    unsupported();
}

QCoro::Task<TerminalPaymentIntent> UnavailableCardTerminal::confirmPaymentIntent(
    const TerminalPaymentIntent&) {
    unsupported();
    co_return {};
}

QCoro::Task<TerminalPaymentIntent> UnavailableCardTerminal::cancelPaymentIntent(
    const TerminalPaymentIntent&) {
    unsupported();
    co_return {};
}

}  // namespace tavik
