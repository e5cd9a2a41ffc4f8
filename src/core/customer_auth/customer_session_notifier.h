#pragma once

// The customer's loyalty session of the web pages, separate from the staff session: its own
// tokens, its own stored record (in the secure store, "tavik.clientWeb.loyalty.session") and its
// own requests. A copy left in the preference store by an earlier version is moved to the secure
// store and deleted there.
//
//   co_await scope.notifier(customerSessionProvider).login(email, password);
//   const bool signedIn = scope.read(isCustomerLoggedInProvider);

#include "core/customer_auth/customer_session.h"
#include "platform/state/notifier.h"
#include "platform/state/provider.h"

#include <QCoro/QCoroTask>
#include <QString>

#include <memory>
#include <optional>

namespace tavik {

class ApiClient;
class PreferenceStore;
class SecureStore;

class CustomerSessionNotifier : public AsyncNotifier<std::optional<CustomerSession>> {
  public:
    static inline const QString kStoreKey = QStringLiteral("tavik.clientWeb.loyalty.session");

    // Restores the stored session (nothing when absent, unreadable or without both tokens).
    QCoro::Task<std::optional<CustomerSession>> build(Ref& ref) override;

    // Signs in; the sign-in's AppException goes to the caller and changes nothing.
    QCoro::Task<CustomerSession> login(const QString& email, const QString& password);
    // Signs out on the server as far as possible, then clears. Never fails.
    QCoro::Task<> logout();
    // Forgets the session and its stored copies. Never fails.
    QCoro::Task<> clear();
    // Merges the profile into the session. Never fails.
    QCoro::Task<> refreshProfile();
    // Renews the token pair; true when a new pair was stored. Never fails.
    QCoro::Task<bool> refreshTokens();

    // The last applied session, read synchronously by the customer-token proxy.
    const std::optional<CustomerSession>& currentSession() const { return current_; }

  private:
    void apply(std::optional<CustomerSession> session);
    QCoro::Task<> persist(CustomerSession session);

    std::shared_ptr<ApiClient> client_;
    std::shared_ptr<SecureStore> secure_;
    std::shared_ptr<PreferenceStore> preferences_;
    std::optional<CustomerSession> current_;
};

extern const AsyncNotifierProvider<CustomerSessionNotifier> customerSessionProvider;

// True when the session is loaded with both tokens.
extern const Provider<bool> isCustomerLoggedInProvider;

}  // namespace tavik
