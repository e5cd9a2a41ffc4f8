#pragma once

// The password-change form of the user's account, shared by the account settings page and the
// forced password change.

#include "core/state/form_notifier.h"
#include "platform/state/state.h"

#include <QCoro/QCoroTask>
#include <QString>

namespace tavik::auth {

// The messages by "currentPassword", "newPassword" or "confirm".
using AccountPasswordState = FormState<>;

class AccountPasswordNotifier : public FormNotifier<AccountPasswordState> {
  public:
    // Checks the three texts first (their faults in the state, nothing sent). True when the password was
    // changed. Never throws.
    QCoro::Task<bool> submit(QString confirm, QString currentPassword, QString newPassword);
};

extern const NotifierProvider<AccountPasswordNotifier> accountPasswordNotifierProvider;

}  // namespace tavik::auth
