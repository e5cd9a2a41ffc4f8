#pragma once

// A provider container for the sign-in screens over the stand-in back-end: the REST client at its
// address, the session tokens the interceptors send, preferences in memory, a fake clock, and an
// authentication notifier that signs in through the authentication API.

#include "core/api/in_memory_token_providers.h"
#include "core/auth/auth_notifier.h"
#include "platform/state/provider_base.h"
#include "platform/storage/in_memory_preference_store.h"
#include "platform/time/fake_clock.h"
#include "support/stand_in_backend.h"

#include <QJsonObject>
#include <QString>

#include <memory>
#include <vector>

namespace tavik::test {

// Signs in through AuthApi and keeps the tokens where the HTTP client reads them.
class BackendAuthNotifier : public AuthNotifier {
  public:
    BackendAuthNotifier(std::shared_ptr<InMemoryAuthTokenProvider> tokens, AuthState initial);
    ~BackendAuthNotifier() override;

    AuthState build(Ref& ref) override;
    QCoro::Task<> bootstrap() override;
    QCoro::Task<> loginUser(const QString& email, const QString& password) override;
    QCoro::Task<> loginDevice(const QString& code, const QString& secret) override;
    QCoro::Task<> loginPin(const QString& pin) override;
    QCoro::Task<> logout() override;
    // The operator leaves; the terminal waits for a PIN. ConflictException without an operator.
    QCoro::Task<> logoutOperator() override;
    // The same, the operator's session having ended rather than the operator signing out.
    QCoro::Task<> endOperatorSession() override;
    QCoro::Task<> quitDevice() override;
    void set(AuthState next);

  private:
    void lock(OperatorLeaving leaving);

    std::shared_ptr<InMemoryAuthTokenProvider> tokens_;
    AuthState initial_;
    std::shared_ptr<AuthApi> api_;
};

struct AuthTestSession {
    AuthTestSession();
    ~AuthTestSession();

    std::shared_ptr<FakeClock> clock;
    std::shared_ptr<InMemoryPreferenceStore> prefs;
    std::shared_ptr<InMemoryAuthTokenProvider> tokens;

    std::vector<Override> overrides(const StandInBackend& backend,
                                    AuthState initial = AuthStateUnauthenticated{},
                                    std::vector<Override> extra = {});
};

// The server's records.
QJsonObject userJson(const QString& role = QStringLiteral("PATRON"), bool mustChangePassword = false,
                     const QString& email = QStringLiteral("marie@bistro.fr"));
// The establishment's record; without an e-mail when `email` is empty.
QJsonObject restoJson(const QString& email = {});
// Marie Durand, owner of establishment "r1", active: the user of a signed-in staff page.
UserModel patronUser();
QJsonObject tokensJson();
QJsonObject deviceJson();
QJsonObject sessionJson(const QString& id = QStringLiteral("s1"));
// An error body as the server writes it: the code and message inside "detail".
QJsonObject errorJson(const QString& code, const QString& message = {});

}  // namespace tavik::test
