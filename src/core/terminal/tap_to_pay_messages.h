#pragma once

// The cashier's words for a Tap to Pay payment that did not go through: by the reader's failure
// code, by the server's code of a failed token or confirmation, and for a refused cancellation of
// the payment session.

#include <QString>

#include <exception>
#include <optional>

namespace tavik {

// READER_NOT_FOUND, CARD_DECLINED, UNSUPPORTED_PLATFORM, anything else.
QString tapToPayMessageForSdkError(const QString& code);

// A failed token fetch or confirmation. At the confirming stage the card was charged: an unknown
// code says so and warns not to collect again.
QString tapToPayMessageForConfirmError(std::exception_ptr error, bool confirming);

// The message that replaces every other result when the server refuses to cancel a payment
// session because the card may have been charged; none otherwise.
std::optional<QString> tapToPayCleanupRefusalMessage(std::exception_ptr error);

}  // namespace tavik
