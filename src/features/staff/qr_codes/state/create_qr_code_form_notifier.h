#pragma once

// The request behind the QR code creation dialog.

#include "core/state/form_notifier.h"
#include "platform/state/state.h"

#include <QCoro/QCoroTask>
#include <QString>

#include <optional>

namespace tavik::qr_codes {

// Submitting while the request runs, and after it succeeded (the dialog then closes); the message
// of the last failure is for the whole form (no field messages: a refused count is told as one).
struct CreateQrCodeFormState : FormState<> {
    QString toString() const;
    bool operator==(const CreateQrCodeFormState&) const = default;
};

class CreateQrCodeFormNotifier : public FormNotifier<CreateQrCodeFormState> {
  public:
    // Asks the server for `count` blank codes of the current restaurant. True when it accepted;
    // otherwise false with `globalError` in French. Never throws.
    QCoro::Task<bool> submit(qint64 count, QString labelPrefix, std::optional<qint64> labelStart);
};

// Dropped with the dialog: each opening starts afresh.
extern const NotifierProvider<CreateQrCodeFormNotifier> createQrCodeFormNotifierProvider;

}  // namespace tavik::qr_codes
