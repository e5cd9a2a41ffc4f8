#pragma once

// Which way in the login page offers: a personal account or a shared terminal, remembered on the
// device under "auth.last_login_mode".

#include "platform/state/state.h"

#include <QCoro/QCoroTask>
#include <QString>

namespace tavik::auth {

enum class LoginMode { personal, shared };

// "LoginMode.personal" / "LoginMode.shared".
QString toString(LoginMode mode);

inline const QString kLastLoginModeKey = QStringLiteral("auth.last_login_mode");

// Exactly "shared" reads as the shared mode; anything else, or nothing, as personal.
LoginMode loginModeFromStored(const std::optional<QString>& stored);
QString storedLoginMode(LoginMode mode);

class LoginModeNotifier : public Notifier<LoginMode> {
  public:
    LoginMode build(Ref& ref) override;
    // Reads the stored mode and publishes it. A store that cannot be read leaves the mode shown.
    QCoro::Task<> loadFromPrefs();
    // Publishes the mode at once, then stores it. A store that cannot be written keeps the mode
    // for this run (logged).
    QCoro::Task<> setMode(LoginMode mode);
};

extern const NotifierProvider<LoginModeNotifier> loginModeNotifierProvider;

}  // namespace tavik::auth
