#pragma once

// The password-change form of the user's account, shared by the account settings page and the
// forced password change.

#include "platform/state/state.h"

#include <QCoro/QCoroTask>
#include <QMap>
#include <QString>

#include <optional>

namespace tavik::settings {

struct AccountPasswordState {
    bool isSubmitting = false;
    // "currentPassword", "newPassword" or "confirm" to its message.
    QMap<QString, QString> fieldErrors{};
    std::optional<QString> globalError{};

    // The flag and the field errors are kept when not given; the global error is the one given or none.
    AccountPasswordState copyWith(std::optional<bool> submitting = std::nullopt,
                                  std::optional<QMap<QString, QString>> errors = std::nullopt,
                                  std::optional<QString> global = std::nullopt) const {
        return {submitting.value_or(isSubmitting), errors.value_or(fieldErrors), std::move(global)};
    }
    bool operator==(const AccountPasswordState&) const = default;
};

class AccountPasswordNotifier : public Notifier<AccountPasswordState> {
  public:
    AccountPasswordState build(Ref& ref) override;
    void clearErrors();
    // True when the password was changed. Never throws.
    QCoro::Task<bool> submit(QString confirm, QString currentPassword, QString newPassword);
};

extern const NotifierProvider<AccountPasswordNotifier> accountPasswordNotifierProvider;

}  // namespace tavik::settings
