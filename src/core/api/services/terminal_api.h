#pragma once

#include "core/api/api_client.h"
#include "core/api/app_exception.h"
#include "core/models/payment_responses.h"
#include "core/models/terminal_records.h"

#include <QCoro/QCoroTask>
#include <QStringList>

#include <memory>
#include <optional>

namespace tavik {

// Card-present payments (Tap to Pay): the reader's connection token, the payment intent of a
// payment session, its confirmation as a recorded payment, the cancellation of a session that
// charged nothing, and the restaurant's tap-to-pay settings.
class TerminalApi {
  public:
    static inline const QString kDefaultCancelReason = QStringLiteral("Paiement Tap to Pay annulé");

    explicit TerminalApi(std::shared_ptr<ApiClient> client) : client_(std::move(client)) {}

    QCoro::Task<TerminalConnectionToken> fetchConnectionToken();
    QCoro::Task<TerminalSettingsResp> getSettings(const QString& restoId);
    QCoro::Task<TerminalSettingsResp> updateSettings(const QString& restoId, bool enabled);
    // `idempotencyKey`: a fresh UUID (version 4) per intent.
    QCoro::Task<TerminalPaymentIntentResp> createPaymentIntent(const QString& idempotencyKey,
                                                               const QString& paymentSessionId);
    // `deviceId` is null without a terminal.
    QCoro::Task<CreatePaiementResp> confirm(const std::optional<QString>& deviceId,
                                            const QString& paymentIntentId, bool sendToKds);
    // The answer is ignored.
    QCoro::Task<> cancelPaymentSession(const QString& paymentSessionId,
                                       const QString& reason = kDefaultCancelReason);

  private:
    std::shared_ptr<ApiClient> client_;
};

// Cancels the payment sessions one after the other with `reason`; the first refusal stops it
// and is returned (the later ones are not attempted), none when all were cancelled.
QCoro::Task<std::shared_ptr<const AppException>> cancelPaymentSessionsInOrder(
    std::shared_ptr<TerminalApi> terminal, QStringList paymentSessionIds, QString reason);

}  // namespace tavik
