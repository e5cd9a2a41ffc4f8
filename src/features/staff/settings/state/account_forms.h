#pragma once

// The profile and PIN forms of the signed-in user's account. Like the password form, each checks
// its input, sends one request and turns refusals into a message per field or one for the form;
// they live as long as the application, so their messages outlive the page.

#include "core/api/services/users_api.h"
#include "platform/state/state.h"

#include <QCoro/QCoroTask>
#include <QMap>
#include <QString>

#include <optional>

namespace tavik::settings {

class AccountProfileNotifier : public Notifier<AccountProfileState> {
  public:
    AccountProfileState build(Ref& ref) override;
    void clearErrors();
    // True when the server saved the profile; the session's user is then the server's answer.
    QCoro::Task<bool> submit(QString firstName, QString lastName, QString email);
};

struct AccountPinState {
    bool isSubmitting = false;
    // "currentPin", "newPin" or "confirm" to its message.
    QMap<QString, QString> fieldErrors{};
    std::optional<QString> globalError{};

    AccountPinState copyWith(std::optional<bool> submitting = std::nullopt,
                             std::optional<QMap<QString, QString>> errors = std::nullopt,
                             std::optional<QString> global = std::nullopt) const {
        return {submitting.value_or(isSubmitting), errors.value_or(fieldErrors), std::move(global)};
    }
    bool operator==(const AccountPinState&) const = default;
};

class AccountPinNotifier : public Notifier<AccountPinState> {
  public:
    AccountPinState build(Ref& ref) override;
    void clearErrors();
    QCoro::Task<bool> submit(QString currentPin, QString newPin, QString confirm);
};

// The checks of the two forms, message by field key.
QMap<QString, QString> accountProfileErrors(const QString& firstName, const QString& lastName,
                                            const QString& email);
QMap<QString, QString> accountPinErrors(const QString& currentPin, const QString& newPin,
                                        const QString& confirm);

extern const NotifierProvider<AccountProfileNotifier> accountProfileNotifierProvider;
extern const NotifierProvider<AccountPinNotifier> accountPinNotifierProvider;

}  // namespace tavik::settings
