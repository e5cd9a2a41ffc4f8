#pragma once

// The request behind the QR code creation dialog.

#include "platform/state/state.h"

#include <QCoro/QCoroTask>
#include <QString>

#include <optional>

namespace tavik::qr_codes {

struct CreateQrCodeFormState {
    // True while the request runs, and after it succeeded (the dialog then closes).
    bool isSubmitting = false;
    // The message of the last failure.
    std::optional<QString> globalError{};

    CreateQrCodeFormState copyWith(std::optional<bool> isSubmitting = std::nullopt,
                                   std::optional<std::optional<QString>> globalError = std::nullopt) const;
    QString toString() const;
    bool operator==(const CreateQrCodeFormState&) const = default;
};

size_t qHash(const CreateQrCodeFormState& state, size_t seed = 0);

class CreateQrCodeFormNotifier : public Notifier<CreateQrCodeFormState> {
  public:
    CreateQrCodeFormState build(Ref& ref) override;

    // Asks the server for `count` blank codes of the current restaurant. True when it accepted;
    // otherwise false with `globalError` in French. Never throws.
    QCoro::Task<bool> submit(qint64 count, QString labelPrefix, std::optional<qint64> labelStart);
};

// Dropped with the dialog: each opening starts afresh.
extern const NotifierProvider<CreateQrCodeFormNotifier> createQrCodeFormNotifierProvider;

}  // namespace tavik::qr_codes
