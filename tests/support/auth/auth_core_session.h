#pragma once

// The authentication core as the application builds it, over the stand-in back-end, a fake clock
// and a recording secure store, with the socket and toast hooks counted.

#include "core/auth/auth_notifier.h"
#include "core/offline/offline_status_controller.h"
#include "platform/state/provider_container.h"
#include "platform/storage/in_memory_preference_store.h"
#include "platform/time/fake_clock.h"
#include "support/async_test.h"
#include "support/auth/recording_secure_store.h"
#include "support/stand_in_backend.h"

#include <QDateTime>
#include <QJsonObject>
#include <QString>

#include <chrono>
#include <memory>
#include <variant>

namespace tavik::test {

// The connectivity flag, set by hand.
class ScriptedOffline : public OfflineStatusController {
  public:
    ScriptedOffline();
    bool build(Ref&) override;
    void set(bool offline);
};

// The server's records as the core tests script them.
QJsonObject staffUserJson(const QString& id, const QString& role, const QString& resto = "resto-1");
QJsonObject terminalJson(const QString& id = "dev-1", bool hasCaisse = false);
QJsonObject operatorSessionJson(const QString& userId, const QDateTime& lastActivity,
                                const QDateTime& expires, const QString& deviceId = "dev-1");

class AuthCoreSession {
  public:
    AuthCoreSession();
    ~AuthCoreSession();

    AuthNotifier& auth();
    AuthState state();
    template <class S>
    bool is() {
        return std::holds_alternative<S>(state());
    }
    ScriptedOffline& offline();

    // A token issued now that lives `lifetime`.
    QString token(std::chrono::seconds lifetime, const QString& subject = "u") const;

    void scriptUserLogin(const QString& access, const QString& refresh, const QString& role = "SERVEUR");
    void scriptDeviceLogin(const QString& deviceToken, bool hasCaisse = false);
    void scriptPinLogin(const QString& operatorToken, const QString& userId, std::chrono::seconds idle);

    StandInBackend backend;
    std::shared_ptr<FakeClock> clock = std::make_shared<FakeClock>();
    std::shared_ptr<RecordingSecureStore> store = std::make_shared<RecordingSecureStore>();
    std::shared_ptr<InMemoryPreferenceStore> preferences = std::make_shared<InMemoryPreferenceStore>();
    int socketClosures = 0;
    int expiredNotices = 0;
    std::unique_ptr<ProviderContainer> container;
};

}  // namespace tavik::test
