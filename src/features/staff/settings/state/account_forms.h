#pragma once

// The profile and PIN forms of the signed-in user's account. Like the password form, each checks
// its input, sends one request and turns refusals into a message per field or one for the form;
// they live as long as the application, so their messages outlive the page.

#include "core/api/services/users_api.h"
#include "core/state/form_notifier.h"
#include "platform/state/state.h"

#include <QCoro/QCoroTask>
#include <QMap>
#include <QString>

#include <optional>

namespace tavik::settings {

class AccountProfileNotifier : public FormNotifier<AccountProfileState> {
  public:
    // Checks the texts first (their faults in the state, nothing sent). True when the server saved the
    // profile; the session's user is then the server's answer. `currentPassword` goes with a new
    // e-mail (the message under "currentPassword" when it is empty or refused).
    QCoro::Task<bool> submit(QString firstName, QString lastName, QString email,
                             std::optional<QString> currentPassword = std::nullopt);
};

// The messages by "currentPin", "newPin" or "confirm".
using AccountPinState = FormState<>;

class AccountPinNotifier : public FormNotifier<AccountPinState> {
  public:
    // Checks the three PINs first (their faults in the state, nothing sent). True when changed.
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
