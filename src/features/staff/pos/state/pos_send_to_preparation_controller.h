#pragma once

// Sends the cart's lines to the kitchen and bar without payment, with an idempotency key that is
// kept while the same unedited cart is sent again after a failure, so the server can recognise
// the repetition; on success the cart is emptied and a new order starts for the same table.

#include "core/state/form_notifier.h"

#include <QCoro/QCoroTask>
#include <QString>

#include <optional>

namespace tavik::pos {

// Busy while a send is under way; its global message is the server's error code of the last
// failed send, or "UNKNOWN", which the sheet words (cleared by clearError or the next send).
struct PosSendToPreparationState : FormState<> {
    QString toString() const;
    bool operator==(const PosSendToPreparationState&) const = default;
};

size_t qHash(const PosSendToPreparationState& state, size_t seed = 0);

class PosSendToPreparationController : public FormNotifier<PosSendToPreparationState> {
  public:
    // True when the lines were sent. False without a request for an empty cart or while a send
    // is under way; false with the error code kept after a failure.
    QCoro::Task<bool> preparer();
    void clearError() { clearErrors(); }

    const std::optional<QString>& pendingIdempotencyKey() const { return pendingKey_; }

  private:
    std::optional<QString> pendingKey_;
    // The cart's draft revision the pending key was made for.
    std::optional<quint64> pendingRevision_;
};

// One instance for the application's life: its state and pending key outlive the sheet.
extern const NotifierProvider<PosSendToPreparationController> posSendToPreparationControllerProvider;

}  // namespace tavik::pos
