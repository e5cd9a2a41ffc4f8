#pragma once

// The only writer of the authentication state.
//
//   AuthNotifier& auth = scope.notifier(authNotifierProvider);
//   co_await auth.loginUser(email, password);     // errors reach the caller as AppException kinds
//   scope.listen(authNotifierProvider, this, [this](const AuthState& s) { ... });
//
// Creating it restores nothing: it starts in AuthStateBootstrapping and the bootstrap page calls
// bootstrap() once. It reads the authentication API, the token storage, the decoder, the clock
// and the four session hooks from the container when it is built.
//
// Two epochs keep a slow answer from overwriting a newer session: every renewal notes them
// before its request and drops its answer when a login, logout or lock moved them meanwhile.

#include "core/auth/auth_state.h"
#include "core/auth/keep_alive_service.h"
#include "core/auth/session_hooks.h"
#include "core/auth/token_decoder.h"
#include "core/models/auth_records.h"
#include "core/models/device_operator_session.h"
#include "platform/state/notifier.h"

#include <QCoro/QCoroTask>
#include <QDateTime>
#include <QString>

#include <cstdint>
#include <memory>
#include <optional>

namespace tavik {

class AppException;
class AuthApi;
class Clock;
class TokenStorage;
template <typename T>
class SingleFlight;

// "Compte non autorisé pour cette application"
inline const QString kRoleNotAllowedMessage = QStringLiteral("Compte non autorisé pour cette application");
inline const QString kRoleNotAllowedCode = QStringLiteral("ROLE_NOT_ALLOWED");
// Raised by loginPin outside a terminal session.
inline const QString kPinNeedsDeviceMessage =
    QStringLiteral("Le device doit être authentifié avant la saisie du PIN.");
// Raised by logoutOperator without an operator.
inline const QString kNoOperatorMessage =
    QStringLiteral("Aucun opérateur n'est actuellement connecté sur ce terminal.");

class AuthNotifier : public Notifier<AuthState> {
  public:
    // A token without a readable expiry is taken to last this long.
    static constexpr qint64 kDefaultTokenLifetimeSeconds = 825;

    AuthNotifier();
    ~AuthNotifier() override;

    AuthState build(Ref& ref) override;

    // Restores a personal session from the stored refresh token, else a stored terminal session,
    // else nobody. Never leaves the state in AuthStateBootstrapping: an unexpected failure ends
    // signed out and is reported.
    virtual QCoro::Task<> bootstrap();
    // Personal login. Errors are raised to the caller unchanged; a role this application does not
    // serve raises UnauthorizedException "Compte non autorisé pour cette application".
    virtual QCoro::Task<> loginUser(const QString& email, const QString& password);
    // Shared-terminal login, to AuthStateAuthenticatedDevicePending.
    virtual QCoro::Task<> loginDevice(const QString& code, const QString& deviceSecret);
    // Operator login on the signed-in terminal (replaces an operator already signed in).
    virtual QCoro::Task<> loginPin(const QString& pinCode);
    // Ends a personal session (or everything), to AuthStateUnauthenticated. Never fails because
    // of the server or the socket.
    virtual QCoro::Task<> logout();
    // Locks the terminal: ends the operator session, back to the PIN page with the operator
    // remembered as signed out.
    virtual QCoro::Task<> logoutOperator();
    // The same lock when the operator did not ask for it (their session's expiry passed, the
    // server no longer knows it): the operator is remembered as their session having ended.
    virtual QCoro::Task<> endOperatorSession();
    // Forgets the terminal and every token. No server call.
    virtual QCoro::Task<> quitDevice();
    // The end of a session that can no longer be renewed: locks an operator, keeps a terminal
    // waiting for one, signs everything else out.
    virtual QCoro::Task<> forceLogout();

    // Reconciles the operator with the server's view of the terminal.
    QCoro::Task<> applyCurrentOperator(const CurrentDeviceOperator& current);
    // Takes the operator session a heartbeat answered with.
    void applyTouchedSession(const DeviceOperatorSession& session);
    // Locks the terminal when the server says the operator's credentials are invalid
    // ("CREDENTIALS_INVALID", "CREDENTIALS_REQUIRED"); raises `error` again otherwise.
    QCoro::Task<> handleDeviceOperatorApiError(const AppException& error);
    // Forgets the operator remembered by the PIN page.
    void dismissPreviousOperator();
    // Replaces the signed-in user or operator (tokens and terminal kept).
    void refreshUserProfile(const UserModel& user);
    // Installs a personal token pair issued by another endpoint (a password change).
    QCoro::Task<> applyRenewedTokens(const TokenPair& tokens);
    // The server demands a password change: reloads the profile so that the router shows the
    // forced change. Never raises.
    QCoro::Task<> onPasswordChangeRequired();

    // Makes the current access token valid again: renews the operator's token on a terminal,
    // else exchanges the personal refresh token. True when a new token is in place. Both are
    // single flight, and an answer that arrives after a login, logout or lock is dropped.
    virtual QCoro::Task<bool> refreshToken();
    // Renews the terminal's own token once half of its lifetime has passed.
    QCoro::Task<bool> renewDeviceTokenIfDue();

    // The bearer token of staff requests (the pending token of a login being completed first).
    std::optional<QString> accessToken() const;
    // The bearer token of the terminal endpoints.
    std::optional<QString> deviceAccessToken() const;
    // The id sent as "X-Device-Id".
    std::optional<QString> deviceId() const;
    // Moves with every session that starts or ends (AuthTokenProvider::sessionGeneration).
    std::uint64_t sessionGeneration() const { return operatorEpoch_ + deviceEpoch_; }
    // The refresh token of a personal session.
    std::optional<QString> refreshTokenValue() const;

    // Whether the keep-alive is running (for tests and diagnostics).
    bool isKeepAliveRunning() const;
    // Whether a refresh or a renewal is waiting for the server (for tests and diagnostics).
    bool isRenewing() const;

  private:
    struct Deps;

    // What the current state holds of one value, read by the reader of its state (see the getters).
    template <typename... Readers>
    std::optional<QString> readState(Readers... readers) const;

    Deps& deps();
    QDateTime now() const;
    QDateTime expiresAtFromJwt(const QString& token) const;
    void startKeepAlive();
    void stopKeepAlive();
    QCoro::Task<> lockOperator(AuthStateAuthenticatedDeviceOperator current, bool tellServer,
                               OperatorLeaving leaving);
    // lockOperator on the operator signed in now; ConflictException without one.
    QCoro::Task<> lockCurrentOperator(OperatorLeaving leaving);
    QCoro::Task<> disconnectSocket();
    QCoro::Task<> clearStore();

    QCoro::Task<bool> doRefreshPersonal();
    QCoro::Task<bool> doRenewOperatorToken();
    QCoro::Task<bool> doRenewDeviceTokenIfDue();
    bool isDeviceTokenRenewalDue(const QString& token) const;

    std::unique_ptr<Deps> deps_;
    std::unique_ptr<KeepAliveService> keepAlive_;
    std::unique_ptr<SingleFlight<bool>> personalRefresh_;
    std::unique_ptr<SingleFlight<bool>> operatorRenewal_;
    std::unique_ptr<SingleFlight<bool>> deviceRenewal_;
    std::uint64_t operatorEpoch_ = 0;
    std::uint64_t deviceEpoch_ = 0;
    std::optional<QString> refusedDeviceToken_;
    std::optional<QString> pendingAccessToken_;
};

}  // namespace tavik
