/*
 * Holds the staff session as one AuthState value: starting, signed out, a personal user, a
 * terminal waiting for an operator, or a terminal with one. build() must run first, then
 * bootstrap() restores what the store holds. Another login, lock or logout can run during a
 * co_await, so methods compare two counters taken earlier and read state() again before they
 * publish. operatorEpoch_ moves with operator changes and with whole sessions, deviceEpoch_ with
 * whole sessions only. Renewals of one kind share a single run, and the keep-alive service
 * triggers them through refreshToken().
 */
#include "core/auth/auth_notifier.h"

#include "core/api/app_exception.h"
#include "core/api/services/auth_api.h"
#include "core/api/services/service_providers.h"
#include "core/api/single_flight.h"
#include "core/auth/allowed_roles.h"
#include "core/auth/auth_providers.h"
#include "core/auth/session_hook_providers.h"
#include "core/auth/token_decoder.h"
#include "core/auth/token_storage.h"
#include "core/observability/error_reporter.h"
#include "core/observability/log_names.h"
#include "platform/async/launch.h"
#include "platform/crash/crash_event.h"
#include "platform/time/clock_provider.h"

#include <stdexcept>

// Arguments of the coroutines below are copied before their first co_await (the caller's may be
// temporaries), and every awaited task is held in a named variable first.

namespace tavik {

// What build() reads once from the providers. The hooks may be empty, so each is tested before it
// is called; the other members are used without a test.
struct AuthNotifier::Deps {
    std::shared_ptr<AuthApi> api;
    std::shared_ptr<TokenStorage> storage;
    std::shared_ptr<const TokenDecoder> decoder;
    std::shared_ptr<Clock> clock;
    WsDisconnectHook wsDisconnect;
    WsOperatorChangedHook wsOperatorChanged;
    SessionCaisseFetchHook sessionCaisseFetch;
    DeviceSessionExpiredHook deviceSessionExpired;
};

namespace {

// The stack is captured inside this function and only on request; the callers ask for it on
// failures they did not expect, not on ordinary API or store errors.
void logAuthLine(const QString& message, const std::exception_ptr& error = nullptr, bool withStack = false) {
    ErrorReporter::log(message, log_names::kTavik, error,
                       withStack ? std::optional<CrashStackTrace>(CrashStackTrace::current())
                                 : std::optional<CrashStackTrace>());
}

// Gives the kind, then the server's code or the word "null" when the error has none, so that a log
// line tells the two cases apart.
QString describeAppError(const AppException& e) {
    return QString::fromLatin1(e.kindName()) + u", code=" + e.code().value_or(QStringLiteral("null"));
}

// Failures that say nothing about the token itself, so the same token may be tried again. An error
// without a status compares unequal to 429 and is judged by its kind alone.
bool isTransientFailure(const AppException& e) {
    return e.kind() == AppErrorKind::network || e.kind() == AppErrorKind::server || e.statusCode() == 429;
}

}  // namespace

// One flight per kind of token, so that a terminal renewal and an operator renewal neither wait
// for each other nor receive each other's result. They exist from construction, which lets
// isRenewing() read them without a test.
AuthNotifier::AuthNotifier()
    : personalRefresh_(std::make_unique<SingleFlight<bool>>()),
      operatorRenewal_(std::make_unique<SingleFlight<bool>>()),
      deviceRenewal_(std::make_unique<SingleFlight<bool>>()) {}

AuthNotifier::~AuthNotifier() = default;

AuthState AuthNotifier::build(Ref& ref) {
    auto deps = std::make_unique<Deps>();
    deps->api = ref.read(authApiProvider);
    deps->storage = ref.read(tokenStorageProvider);
    deps->decoder = ref.read(tokenDecoderProvider);
    deps->clock = ref.read(clockProvider);
    deps->wsDisconnect = ref.read(wsDisconnectHookProvider);
    deps->wsOperatorChanged = ref.read(wsOperatorChangedHookProvider);
    deps->sessionCaisseFetch = ref.read(sessionCaisseFetchHookProvider);
    deps->deviceSessionExpired = ref.read(deviceSessionExpiredHookProvider);
    // The service gets two callbacks: the expiry of the access token in place, and the renewal.
    // The first gives nothing once the notifier is disposed or when the state is neither a
    // personal user nor an operator; a waiting terminal has no such expiry.
    keepAlive_ = std::make_unique<KeepAliveService>(
        deps->clock,
        [this]() -> std::optional<QDateTime> {
            if (!mounted()) {
                return std::nullopt;
            }
            if (const auto* user = std::get_if<AuthStateAuthenticatedUser>(&state())) {
                return user->accessTokenExpiresAt;
            }
            if (const auto* op = std::get_if<AuthStateAuthenticatedDeviceOperator>(&state())) {
                return op->accessTokenExpiresAt;
            }
            return std::nullopt;
        },
        [this]() -> QCoro::Task<bool> { return refreshToken(); });
    deps_ = std::move(deps);
    // Only the starting value: nothing is read from the store until bootstrap() is called.
    return AuthStateBootstrapping{};
}

// Turns a use before build() into a clear exception in place of a null dereference. Inside a
// coroutine the exception reaches whoever awaits the task.
AuthNotifier::Deps& AuthNotifier::deps() {
    if (!deps_) {
        throw std::logic_error("AuthNotifier used before it was built");
    }
    return *deps_;
}

QDateTime AuthNotifier::now() const {
    // In UTC in both cases, so comparisons with token expiries do not depend on the local zone.
    // The system clock serves only before build().
    return deps_ ? deps_->clock->now().toUTC() : QDateTime::currentDateTimeUtc();
}

QDateTime AuthNotifier::expiresAtFromJwt(const QString& token) const {
    const std::optional<QDateTime> expiry = deps_ ? deps_->decoder->readExpiry(token) : std::nullopt;
    // A token whose expiry cannot be read is given a default lifetime counted from now, so the
    // state always has a date for the keep-alive service to work with.
    return expiry ? *expiry : now().addSecs(kDefaultTokenLifetimeSeconds);
}

void AuthNotifier::startKeepAlive() {
    if (keepAlive_) {
        keepAlive_->start();
    }
}

void AuthNotifier::stopKeepAlive() {
    if (keepAlive_) {
        keepAlive_->stop();
    }
}

bool AuthNotifier::isKeepAliveRunning() const {
    return keepAlive_ && keepAlive_->isRunning();
}

bool AuthNotifier::isRenewing() const {
    return personalRefresh_->isRunning() || operatorRenewal_->isRunning() || deviceRenewal_->isRunning();
}

QCoro::Task<> AuthNotifier::disconnectSocket() {
    try {
        if (deps().wsDisconnect) {
            QCoro::Task<> closing = deps().wsDisconnect();
            co_await closing;
        }
    } catch (...) {
        // Closing the socket never stops a logout.
    }
}

QCoro::Task<> AuthNotifier::clearStore() {
    // The frame holds its own share of the storage while the clearing is awaited.
    const std::shared_ptr<TokenStorage> storage = deps().storage;
    QCoro::Task<> clearing = storage->clear();
    co_await clearing;
}

// ---------------------------------------------------------------------------------------------
// Start-up

QCoro::Task<> AuthNotifier::bootstrap() {
    auto keep = retain();
    Deps& d = deps();
    // Both counters move before the first wait: a renewal already under way for an earlier session
    // then finds them changed and drops its answer.
    ++operatorEpoch_;
    ++deviceEpoch_;
    const std::uint64_t operatorEpoch = operatorEpoch_;
    const std::uint64_t deviceEpoch = deviceEpoch_;
    // True while no login, lock or logout has run since this start began. It is asked again after
    // waits, before the state is published.
    const auto current = [&] { return operatorEpoch == operatorEpoch_ && deviceEpoch == deviceEpoch_; };
    stopKeepAlive();
    setState(AuthStateBootstrapping{});

    // How the personal session fared: `refused` clears the store, `unreachable` keeps it for the
    // next start, and `noPersonal`, the initial value, lets the terminal session be tried. Both
    // failures end signed out.
    enum class Outcome { restored, refused, unreachable, noPersonal };
    Outcome outcome = Outcome::noPersonal;
    std::exception_ptr unexpected;
    try {
        QCoro::Task<std::optional<QString>> readingRefresh = d.storage->readRefreshToken();
        const std::optional<QString> storedRefresh = co_await readingRefresh;
        if (storedRefresh && !storedRefresh->isEmpty()) {
            try {
                QCoro::Task<TokenPair> refreshing = d.api->refreshToken(*storedRefresh);
                const TokenPair pair = co_await refreshing;
                if (!current()) {
                    // Another session started meanwhile: this answer is not ours to store.
                    pendingAccessToken_.reset();
                    co_return;
                }
                // The state holds no token yet, so accessToken() hands out this one first; without
                // it the profile request below would have no new token to send.
                pendingAccessToken_ = pair.accessToken;
                const QDateTime expiry = expiresAtFromJwt(pair.accessToken);
                // Written before the profile is fetched: if me() then fails for want of a network,
                // the next start finds the new refresh token and not the one just exchanged.
                QCoro::Task<> writing =
                    d.storage->writeUserTokens(pair.accessToken, expiry, pair.refreshToken);
                co_await writing;
                QCoro::Task<UserModel> fetching = d.api->me();
                const UserModel user = co_await fetching;
                pendingAccessToken_.reset();
                if (!current()) {
                    co_return;
                }
                setState(AuthStateAuthenticatedUser{user, pair.accessToken, pair.refreshToken, expiry});
                startKeepAlive();
                outcome = Outcome::restored;
            } catch (const UnauthorizedException&) {
                // Reached by a 401 from the renewal or from the profile request; either way the
                // stored session is given up.
                outcome = Outcome::refused;
            } catch (const AppException&) {
                outcome = Outcome::unreachable;
            }
        }
    } catch (...) {
        // Failures other than the API's, such as a store that cannot be read, land here and skip
        // both the clean-up and the terminal branch.
        unexpected = std::current_exception();
    }
    pendingAccessToken_.reset();
    if (outcome == Outcome::restored) {
        co_return;
    }

    if (!unexpected) {
        try {
            if (outcome == Outcome::refused) {
                QCoro::Task<> clearing = clearStore();
                co_await clearing;
                if (current()) {
                    setState(AuthStateUnauthenticated{});
                }
                co_return;
            }
            if (outcome == Outcome::unreachable) {
                // Kept as stored: the next start tries again.
                if (current()) {
                    setState(AuthStateUnauthenticated{});
                }
                co_return;
            }

            // Reached only when no personal refresh token was stored, so a personal session takes
            // precedence over a terminal one.
            QCoro::Task<std::optional<QString>> readingToken = d.storage->readDeviceAccessToken();
            const std::optional<QString> deviceToken = co_await readingToken;
            QCoro::Task<std::optional<DeviceModel>> readingDevice = d.storage->readDevice();
            const std::optional<DeviceModel> device = co_await readingDevice;
            if (!current()) {
                co_return;
            }
            const bool hasToken = deviceToken && !deviceToken->isEmpty();
            if (hasToken && device && !d.decoder->isExpired(*deviceToken, now())) {
                setState(AuthStateAuthenticatedDevicePending{*device, *deviceToken, std::nullopt});
                // Launched and not awaited: the terminal is usable at once with the token it has,
                // and the renewal replaces that token later if it is past half its life.
                launch(nullptr, renewDeviceTokenIfDue());
                co_return;
            }
            // Something was stored but cannot serve: one half without the other, an empty token or
            // an expired one. The remains are removed, so the next start does not meet them again.
            if (deviceToken || device) {
                QCoro::Task<> clearing = d.storage->clearDevice();
                co_await clearing;
            }
            if (current()) {
                setState(AuthStateUnauthenticated{});
            }
            // Told only when a complete terminal session was found and had expired. A lone token
            // or a lone device record is cleared without this notice, and so is an empty token.
            if (hasToken && device && d.deviceSessionExpired) {
                d.deviceSessionExpired();
            }
            co_return;
        } catch (...) {
            unexpected = std::current_exception();
        }
    }

    // An unreadable store or any other unexpected failure: signed out rather than an endless
    // start, and reported.
    logAuthLine(QStringLiteral("bootstrap: restauration de la session impossible"), unexpected, true);
    if (current()) {
        setState(AuthStateUnauthenticated{});
    }
}

// ---------------------------------------------------------------------------------------------
// Logins

QCoro::Task<> AuthNotifier::loginUser(const QString& email, const QString& password) {
    auto keep = retain();
    const QString mail = email;
    const QString secret = password;
    Deps& d = deps();
    // Moved before the request, so an answer still on its way for the previous session is
    // discarded even if this login then fails. The state itself stays untouched until the profile
    // has been accepted.
    ++operatorEpoch_;
    ++deviceEpoch_;

    QCoro::Task<TokenPair> signingIn = d.api->loginUser(mail, secret);
    const TokenPair pair = co_await signingIn;
    // The profile is needed to judge the role before a session may be installed, so the new token
    // goes out through accessToken() while the state still shows the old session.
    pendingAccessToken_ = pair.accessToken;
    bool refused = false;
    try {
        QCoro::Task<UserModel> fetching = d.api->me();
        const UserModel user = co_await fetching;
        if (!isAppRoleAllowed(user.role)) {
            refused = true;
        } else {
            const QDateTime expiry = expiresAtFromJwt(pair.accessToken);
            // A terminal signed in before must not come back at the next start.
            QCoro::Task<> forgettingDevice = d.storage->clearDevice();
            co_await forgettingDevice;
            // Storage comes before the state: if a write throws, the caller gets the error and no
            // session is published on tokens that were not saved.
            QCoro::Task<> writing = d.storage->writeUserTokens(pair.accessToken, expiry, pair.refreshToken);
            co_await writing;
            setState(AuthStateAuthenticatedUser{user, pair.accessToken, pair.refreshToken, expiry});
            startKeepAlive();
        }
    } catch (...) {
        // A token left here would keep taking the place of the session's own in accessToken().
        pendingAccessToken_.reset();
        throw;
    }
    pendingAccessToken_.reset();
    if (refused) {
        // The role is not served here. The store is emptied whole, including a session that stood
        // before this login, and the caller receives an error with its own code, which sets it
        // apart from a wrong password.
        stopKeepAlive();
        QCoro::Task<> clearing = clearStore();
        co_await clearing;
        setState(AuthStateUnauthenticated{});
        throw UnauthorizedException(kRoleNotAllowedMessage, AppErrorDetails{.code = kRoleNotAllowedCode});
    }
}

QCoro::Task<> AuthNotifier::loginDevice(const QString& code, const QString& deviceSecret) {
    auto keep = retain();
    const QString terminalCode = code;
    const QString secret = deviceSecret;
    Deps& d = deps();
    ++operatorEpoch_;
    ++deviceEpoch_;
    // The refusal belonged to the former token; a new sign-in starts with none, so its token can
    // be renewed.
    refusedDeviceToken_.reset();

    QCoro::Task<DeviceTokenResponse> signingIn = d.api->loginDevice(terminalCode, secret);
    const DeviceTokenResponse answer = co_await signingIn;
    // After the answer only: when the terminal's credentials are rejected, the exception leaves
    // earlier and a session in place keeps its renewals.
    stopKeepAlive();
    // A personal session signed in before must not come back at the next start.
    QCoro::Task<> forgettingUser = d.storage->clearUserTokens();
    co_await forgettingUser;
    // Token and device record are both needed, since bootstrap() restores a terminal only when it
    // finds the two. The state follows once both are saved.
    QCoro::Task<> writing = d.storage->writeDevice(answer.accessToken, answer.device.id);
    co_await writing;
    QCoro::Task<> saving = d.storage->saveDevice(answer.device);
    co_await saving;
    setState(AuthStateAuthenticatedDevicePending{answer.device, answer.accessToken, std::nullopt});
}

QCoro::Task<> AuthNotifier::loginPin(const QString& pinCode) {
    auto keep = retain();
    const QString pin = pinCode;
    Deps& d = deps();
    // A PIN identifies an operator on a terminal that is already signed in. A terminal with an
    // operator is accepted too, and the new operator then replaces the present one.
    if (!std::holds_alternative<AuthStateAuthenticatedDevicePending>(state()) &&
        !std::holds_alternative<AuthStateAuthenticatedDeviceOperator>(state())) {
        throw ConflictException(kPinNeedsDeviceMessage);
    }
    // Taken before the request and compared after each wait that precedes the new state: a logout
    // or another sign-in moves it, a mere lock does not.
    const std::uint64_t deviceEpoch = deviceEpoch_;

    QCoro::Task<PinLoginResponse> signingIn = d.api->loginPin(pin);
    const PinLoginResponse answer = co_await signingIn;
    // Moved once the PIN is accepted, so a wrong PIN disturbs nothing. From here a lock or an
    // operator renewal still waiting for its answer sees a new epoch and leaves this operator
    // alone.
    ++operatorEpoch_;

    // The terminal as it stands now: its token may have been renewed during the request.
    const auto terminal = [this]() -> std::optional<std::pair<DeviceModel, QString>> {
        if (const auto* pending = std::get_if<AuthStateAuthenticatedDevicePending>(&state())) {
            return std::pair{pending->device, pending->deviceAccessToken};
        }
        if (const auto* op = std::get_if<AuthStateAuthenticatedDeviceOperator>(&state())) {
            return std::pair{op->device, op->deviceAccessToken};
        }
        return std::nullopt;
    };
    if (deviceEpoch != deviceEpoch_ || !terminal()) {
        // The terminal was signed out meanwhile: no operator to install on it.
        co_return;
    }

    pendingAccessToken_ = answer.accessToken;
    try {
        const QDateTime expiry = expiresAtFromJwt(answer.accessToken);
        QCoro::Task<> writing = d.storage->writeAccessToken(answer.accessToken, expiry);
        co_await writing;
        // Read again after the write. If the terminal's token went from A to B meanwhile, the
        // operator state takes B; a copy made before the request would bring A back.
        const std::optional<std::pair<DeviceModel, QString>> device = terminal();
        if (deviceEpoch != deviceEpoch_ || !device) {
            pendingAccessToken_.reset();
            co_return;
        }
        setState(AuthStateAuthenticatedDeviceOperator{answer.user, device->first, answer.session,
                                                      answer.accessToken, device->second, expiry});
        startKeepAlive();
        // After setState, so whoever handles the hook finds the new operator already in place.
        if (d.wsOperatorChanged) {
            d.wsOperatorChanged(answer.user.id);
        }
        // Only for a terminal that has a till. The operator is installed by now; a failure of this
        // fetch goes to the caller and does not undo the session.
        if (device->first.hasCaisse && d.sessionCaisseFetch) {
            QCoro::Task<> fetching = d.sessionCaisseFetch(device->first.idResto, device->first.id);
            co_await fetching;
        }
    } catch (...) {
        pendingAccessToken_.reset();
        throw;
    }
    pendingAccessToken_.reset();
}

// ---------------------------------------------------------------------------------------------
// Logouts and locks

QCoro::Task<> AuthNotifier::lockOperator(AuthStateAuthenticatedDeviceOperator locked, bool tellServer,
                                         OperatorLeaving leaving) {
    // `locked` is a copy, since the state it came from may be replaced during the waits; its user
    // becomes the previous operator of the waiting terminal.
    auto keep = retain();
    Deps& d = deps();
    ++operatorEpoch_;
    // Taken after this lock's own step, so a later difference can only come from another login,
    // lock or logout.
    const std::uint64_t operatorEpoch = operatorEpoch_;
    stopKeepAlive();
    // Sent while the state still holds the operator, hence before the change to a waiting
    // terminal. False when the server itself reported that there is no operator.
    if (tellServer) {
        try {
            QCoro::Task<> telling = d.api->logoutPin();
            co_await telling;
        } catch (...) {
            // Informative only: the terminal locks anyway.
        }
    }
    try {
        // Only the access token is overwritten. The terminal's token and record stay, and
        // bootstrap() can bring the terminal back without its operator.
        QCoro::Task<> writing =
            d.storage->writeAccessToken(QString(), QDateTime::fromMSecsSinceEpoch(0, Qt::UTC));
        co_await writing;
    } catch (...) {
        // A lock never fails because of the store: the operator's token is not read at start.
        logAuthLine(QStringLiteral("logoutOperator: effacement du jeton operateur en echec"),
                    std::current_exception());
    }
    // Another change overtook this lock, for instance a PIN login accepted during the waits.
    // Publishing now would throw the new operator out.
    if (operatorEpoch != operatorEpoch_) {
        co_return;
    }
    // The terminal as it stands now (its own token may have been renewed meanwhile).
    if (const auto* op = std::get_if<AuthStateAuthenticatedDeviceOperator>(&state())) {
        setState(
            AuthStateAuthenticatedDevicePending{op->device, op->deviceAccessToken, locked.user, leaving});
    }
}

QCoro::Task<> AuthNotifier::lockCurrentOperator(OperatorLeaving leaving) {
    const auto* op = std::get_if<AuthStateAuthenticatedDeviceOperator>(&state());
    if (!op) {
        throw ConflictException(kNoOperatorMessage);
    }
    // Copied at once: `op` points into the state, which may be replaced while the lock is under
    // way.
    const AuthStateAuthenticatedDeviceOperator locked = *op;
    QCoro::Task<> locking = lockOperator(locked, true, leaving);
    co_await locking;
}

QCoro::Task<> AuthNotifier::logoutOperator() {
    return lockCurrentOperator(OperatorLeaving::signedOut);
}

QCoro::Task<> AuthNotifier::endOperatorSession() {
    return lockCurrentOperator(OperatorLeaving::sessionEnded);
}

QCoro::Task<> AuthNotifier::logout() {
    auto keep = retain();
    Deps& d = deps();
    // Moved first, so a renewal that answers during the steps below cannot publish its tokens
    // again.
    ++operatorEpoch_;
    ++deviceEpoch_;
    stopKeepAlive();
    QCoro::Task<> closing = disconnectSocket();
    co_await closing;
    // Only a personal session with a refresh token is ended on the server, and before the state is
    // dropped, since the token is read from it. The terminal states skip this step.
    if (const auto* user = std::get_if<AuthStateAuthenticatedUser>(&state());
        user && !user->refreshToken.isEmpty()) {
        const QString refresh = user->refreshToken;
        try {
            QCoro::Task<> telling = d.api->logoutUser(refresh);
            co_await telling;
        } catch (...) {
            // Informative only: the local session ends anyway.
        }
    }
    // Kept aside so that the state becomes signed out even when the store fails; the error is
    // thrown afterwards, and the caller learns that the saved session may remain.
    std::exception_ptr storeFailure;
    try {
        QCoro::Task<> clearing = clearStore();
        co_await clearing;
    } catch (...) {
        storeFailure = std::current_exception();
    }
    setState(AuthStateUnauthenticated{});
    if (storeFailure) {
        std::rethrow_exception(storeFailure);
    }
}

QCoro::Task<> AuthNotifier::quitDevice() {
    // The same order as logout(), without the call to the server: the socket is closed, the store
    // emptied, the state set, and a store failure thrown last.
    auto keep = retain();
    ++operatorEpoch_;
    ++deviceEpoch_;
    stopKeepAlive();
    QCoro::Task<> closing = disconnectSocket();
    co_await closing;
    std::exception_ptr storeFailure;
    try {
        QCoro::Task<> clearing = clearStore();
        co_await clearing;
    } catch (...) {
        storeFailure = std::current_exception();
    }
    setState(AuthStateUnauthenticated{});
    if (storeFailure) {
        std::rethrow_exception(storeFailure);
    }
}

QCoro::Task<> AuthNotifier::forceLogout() {
    auto keep = retain();
    // A dead operator token costs only the operator: the terminal goes back to waiting for a PIN.
    // Personal, starting and signed-out states take the full logout below.
    if (std::holds_alternative<AuthStateAuthenticatedDeviceOperator>(state())) {
        QCoro::Task<> locking = endOperatorSession();
        co_await locking;
    } else if (std::holds_alternative<AuthStateAuthenticatedDevicePending>(state())) {
        // A terminal session is kept.
        co_return;
    } else {
        QCoro::Task<> leaving = logout();
        co_await leaving;
    }
}

// ---------------------------------------------------------------------------------------------
// Reconciling with the server

QCoro::Task<> AuthNotifier::applyCurrentOperator(const CurrentDeviceOperator& current) {
    auto keep = retain();
    const CurrentDeviceOperator view = current;
    const auto* op = std::get_if<AuthStateAuthenticatedDeviceOperator>(&state());
    if (!op) {
        co_return;
    }
    if (!view.hasActiveOperator) {
        // The server already knows that nobody is on the terminal, so the lock is made without
        // telling it.
        const AuthStateAuthenticatedDeviceOperator locked = *op;
        QCoro::Task<> locking = lockOperator(locked, false, OperatorLeaving::sessionEnded);
        co_await locking;
        co_return;
    }
    // The session is taken only when it belongs to the operator shown. If the server names user B
    // while A is in place, nothing changes: this method never swaps operators.
    if (view.session && view.session->userId == op->user.id) {
        AuthStateAuthenticatedDeviceOperator next = *op;
        next.session = *view.session;
        setState(std::move(next));
    }
}

void AuthNotifier::applyTouchedSession(const DeviceOperatorSession& session) {
    // Replaces the session record alone and leaves user, device and tokens as they are. In the
    // other states the call has no effect.
    if (const auto* op = std::get_if<AuthStateAuthenticatedDeviceOperator>(&state())) {
        AuthStateAuthenticatedDeviceOperator next = *op;
        next.session = session;
        setState(std::move(next));
    }
}

QCoro::Task<> AuthNotifier::handleDeviceOperatorApiError(const AppException& error) {
    auto keep = retain();
    const std::unique_ptr<AppException> copy = error.clone();
    // The code decides, or the message when there is no code. The message is also compared by
    // itself, so an error with some other code but the message "CREDENTIALS_INVALID" still counts.
    const QString marker = copy->code().value_or(copy->message());
    const bool credentials = marker == u"CREDENTIALS_INVALID" || marker == u"CREDENTIALS_REQUIRED" ||
                             copy->message() == u"CREDENTIALS_INVALID" ||
                             copy->message() == u"CREDENTIALS_REQUIRED";
    if (!credentials) {
        // Errors that do not concern the credentials go back to the caller with the operator still
        // in place. The copy is used because the caller's error may be gone when the coroutine
        // resumes.
        copy->raise();
    }
    if (std::holds_alternative<AuthStateAuthenticatedDeviceOperator>(state())) {
        QCoro::Task<> locking = endOperatorSession();
        co_await locking;
    }
}

void AuthNotifier::dismissPreviousOperator() {
    // Publishes only when there is a previous operator to remove, so repeated calls do not notify
    // listeners for nothing.
    if (const auto* pending = std::get_if<AuthStateAuthenticatedDevicePending>(&state());
        pending && pending->previousOperator) {
        AuthStateAuthenticatedDevicePending next = *pending;
        next.previousOperator.reset();
        setState(std::move(next));
    }
}

void AuthNotifier::refreshUserProfile(const UserModel& user) {
    // The profile sits in two states, the personal user and the operator. Each is copied with only
    // its user changed, so the tokens and the terminal survive; the other states ignore the call.
    if (const auto* personal = std::get_if<AuthStateAuthenticatedUser>(&state())) {
        AuthStateAuthenticatedUser next = *personal;
        next.user = user;
        setState(std::move(next));
    } else if (const auto* op = std::get_if<AuthStateAuthenticatedDeviceOperator>(&state())) {
        AuthStateAuthenticatedDeviceOperator next = *op;
        next.user = user;
        setState(std::move(next));
    }
}

QCoro::Task<> AuthNotifier::applyRenewedTokens(const TokenPair& tokens) {
    auto keep = retain();
    const TokenPair pair = tokens;
    if (!std::holds_alternative<AuthStateAuthenticatedUser>(state())) {
        co_return;
    }
    // This method moves neither counter, as the session stays the same. They only show whether it
    // ended during the write.
    const std::uint64_t operatorEpoch = operatorEpoch_;
    const std::uint64_t deviceEpoch = deviceEpoch_;
    const QDateTime expiry = expiresAtFromJwt(pair.accessToken);
    // A notifier built without its storage (a test double) only takes the tokens in memory.
    const std::shared_ptr<TokenStorage> storage = deps_ ? deps_->storage : nullptr;
    if (storage) {
        // Unlike in doRefreshPersonal(), a failed write goes to the caller, and the tokens in
        // memory stay the old ones.
        QCoro::Task<> writing = storage->writeUserTokens(pair.accessToken, expiry, pair.refreshToken);
        co_await writing;
    }
    if (operatorEpoch != operatorEpoch_ || deviceEpoch != deviceEpoch_) {
        co_return;
    }
    // Starts from the state as it is now, so a profile updated during the write is not lost.
    if (const auto* user = std::get_if<AuthStateAuthenticatedUser>(&state())) {
        AuthStateAuthenticatedUser next = *user;
        next.accessToken = pair.accessToken;
        next.refreshToken = pair.refreshToken;
        next.accessTokenExpiresAt = expiry;
        setState(std::move(next));
    }
}

QCoro::Task<> AuthNotifier::onPasswordChangeRequired() {
    auto keep = retain();
    const UserModel* user = authenticatedUserOf(state());
    // Once the profile carries the flag there is nothing more to learn; stopping here spares a
    // profile request for each further call refused for the same reason.
    if (!user || user->mustChangePassword) {
        co_return;
    }
    // Copied before the wait because `user` points into the state, which may be replaced while the
    // profile is fetched.
    const QString userId = user->id;
    const std::uint64_t operatorEpoch = operatorEpoch_;
    const std::uint64_t deviceEpoch = deviceEpoch_;
    try {
        const std::shared_ptr<AuthApi> api = deps().api;
        QCoro::Task<UserModel> fetching = api->me();
        const UserModel fresh = co_await fetching;
        const UserModel* now = authenticatedUserOf(state());
        // Only for the session that asked: another sign-in meanwhile keeps its own profile.
        if (operatorEpoch == operatorEpoch_ && deviceEpoch == deviceEpoch_ && now && now->id == userId) {
            refreshUserProfile(fresh);
        }
    } catch (const AppException&) {
        logAuthLine(QStringLiteral("onPasswordChangeRequired: refetch du profil echoue"),
                    std::current_exception());
    } catch (...) {
        logAuthLine(QStringLiteral("onPasswordChangeRequired: exception non typee"), std::current_exception(),
                    true);
    }
}

// ---------------------------------------------------------------------------------------------
// Renewals

QCoro::Task<bool> AuthNotifier::refreshToken() {
    auto keep = retain();
    // Tested first because an operator has no refresh token: the renewal sends the operator's
    // access token instead. A waiting terminal reaches the check below and gets false, for its own
    // token is renewed by renewDeviceTokenIfDue().
    if (std::holds_alternative<AuthStateAuthenticatedDeviceOperator>(state())) {
        QCoro::Task<bool> renewing = operatorRenewal_->run([this] { return doRenewOperatorToken(); }, false);
        co_return co_await renewing;
    }
    const std::optional<QString> refresh = refreshTokenValue();
    if (!refresh || refresh->isEmpty()) {
        co_return false;
    }
    // Callers that arrive during a renewal wait for the same run, so the refresh token is sent
    // once for all of them. A run that throws gives them false.
    QCoro::Task<bool> refreshing = personalRefresh_->run([this] { return doRefreshPersonal(); }, false);
    co_return co_await refreshing;
}

QCoro::Task<bool> AuthNotifier::doRefreshPersonal() {
    auto keep = retain();
    const auto* user = std::get_if<AuthStateAuthenticatedUser>(&state());
    if (!user || user->refreshToken.isEmpty()) {
        co_return false;
    }
    const QString sent = user->refreshToken;
    const std::uint64_t operatorEpoch = operatorEpoch_;
    const std::uint64_t deviceEpoch = deviceEpoch_;
    // The token is compared as well as the counters, because applyRenewedTokens() changes the
    // tokens without moving them. If r1 was sent and the state now holds r3, the answer r2 is
    // dropped.
    const auto sameSession = [&] {
        const auto* now = std::get_if<AuthStateAuthenticatedUser>(&state());
        return operatorEpoch == operatorEpoch_ && deviceEpoch == deviceEpoch_ && now &&
               now->refreshToken == sent;
    };
    Deps& d = deps();
    TokenPair pair;
    try {
        QCoro::Task<TokenPair> refreshing = d.api->refreshToken(sent);
        pair = co_await refreshing;
    } catch (const AppException&) {
        // Only reports the failure; whether the session must end is left to the caller.
        co_return false;
    }
    if (!sameSession()) {
        // A logout, a lock or another login happened while the request was out: the answer
        // belongs to a session that is over and is never written back.
        co_return false;
    }
    const QDateTime expiry = expiresAtFromJwt(pair.accessToken);
    // A failed write is logged and the renewal goes on: the new tokens serve the running session,
    // though the next start will not find them in the store.
    try {
        QCoro::Task<> writing = d.storage->writeUserTokens(pair.accessToken, expiry, pair.refreshToken);
        co_await writing;
    } catch (...) {
        logAuthLine(QStringLiteral("Renouvellement du jeton personnel : ecriture du stockage en echec"),
                    std::current_exception());
    }
    if (operatorEpoch != operatorEpoch_ || deviceEpoch != deviceEpoch_) {
        // The session ended while the tokens were being written: take them out again unless a
        // new session already stands (it writes its own tokens).
        if (std::holds_alternative<AuthStateUnauthenticated>(state())) {
            try {
                QCoro::Task<> forgetting = d.storage->clearUserTokens();
                co_await forgetting;
            } catch (...) {
                logAuthLine(QStringLiteral("Renouvellement du jeton personnel : effacement en echec"),
                            std::current_exception());
            }
        }
        co_return false;
    }
    // Checked once more after the write, during which the tokens in memory may have been replaced.
    // True is returned only when the new pair is really in the state.
    if (const auto* now = std::get_if<AuthStateAuthenticatedUser>(&state());
        now && now->refreshToken == sent) {
        AuthStateAuthenticatedUser next = *now;
        next.accessToken = pair.accessToken;
        next.refreshToken = pair.refreshToken;
        next.accessTokenExpiresAt = expiry;
        setState(std::move(next));
        co_return true;
    }
    co_return false;
}

QCoro::Task<bool> AuthNotifier::doRenewOperatorToken() {
    auto keep = retain();
    const auto* op = std::get_if<AuthStateAuthenticatedDeviceOperator>(&state());
    if (!op) {
        co_return false;
    }
    const std::uint64_t operatorEpoch = operatorEpoch_;
    // The token sent also identifies the request: after the wait, the answer is taken only if the
    // state still holds this same token.
    const QString sent = op->accessToken;
    Deps& d = deps();
    std::optional<RenewedOperatorToken> answer;
    try {
        QCoro::Task<std::optional<RenewedOperatorToken>> renewing = d.api->renewOperatorToken(sent);
        answer = co_await renewing;
    } catch (const AppException& e) {
        logAuthLine(u"Renouvellement du jeton operateur impossible (" + describeAppError(e) + u")");
        co_return false;
    } catch (...) {
        logAuthLine(QStringLiteral("Renouvellement du jeton operateur : exception non typee"),
                    std::current_exception(), true);
        co_return false;
    }
    // A lock or a PIN login took place during the request. This comes before the test of an empty
    // answer, which would otherwise lock the operator who has just arrived.
    if (operatorEpoch != operatorEpoch_) {
        co_return false;
    }
    const auto* now = std::get_if<AuthStateAuthenticatedDeviceOperator>(&state());
    if (!now || now->accessToken != sent) {
        co_return false;
    }
    // Success without a token is a definite answer, unlike the exceptions above, which leave the
    // operator in place.
    if (!answer) {
        // The operator session is over on the server.
        try {
            QCoro::Task<> locking = endOperatorSession();
            co_await locking;
        } catch (...) {
            logAuthLine(QStringLiteral("Renouvellement du jeton operateur : verrou impossible"),
                        std::current_exception());
        }
        co_return false;
    }
    // The new token must be for the same operator on the same terminal; a mismatch is ignored and
    // the present token stays.
    if (answer->session.userId != now->user.id || answer->session.deviceId != now->device.id) {
        co_return false;
    }
    const QDateTime expiry = expiresAtFromJwt(answer->accessToken);
    AuthStateAuthenticatedDeviceOperator next = *now;
    next.session = answer->session;
    next.accessToken = answer->accessToken;
    next.accessTokenExpiresAt = expiry;
    // Published before the write, so requests use the new token at once. A store failure is only
    // logged and the result is still true, as the operator's token plays no part in a restart.
    setState(std::move(next));
    try {
        QCoro::Task<> writing = d.storage->writeAccessToken(answer->accessToken, expiry);
        co_await writing;
    } catch (...) {
        logAuthLine(QStringLiteral("Renouvellement du jeton operateur : ecriture du stockage en echec"),
                    std::current_exception());
    }
    co_return true;
}

QCoro::Task<bool> AuthNotifier::renewDeviceTokenIfDue() {
    auto keep = retain();
    // Gives false both when no renewal was due and when one failed, so false does not mean that
    // the terminal's token is dead.
    QCoro::Task<bool> renewing = deviceRenewal_->run([this] { return doRenewDeviceTokenIfDue(); }, false);
    co_return co_await renewing;
}

// Decided from the token's own issue and expiry claims. Without both, or with an expiry not later
// than the issue, no half-life can be computed and the answer is no.
bool AuthNotifier::isDeviceTokenRenewalDue(const QString& token) const {
    if (!deps_) {
        return false;
    }
    const std::optional<Json> claims = deps_->decoder->decodeClaims(token);
    if (!claims) {
        return false;
    }
    const std::optional<qint64> issued = claimMillis((*claims)["iat"]);
    const std::optional<qint64> expires = claimMillis((*claims)["exp"]);
    if (!issued || !expires || *expires <= *issued) {
        return false;
    }
    const qint64 nowMs = now().toMSecsSinceEpoch();
    if (nowMs >= *expires) {
        // An expired terminal token is not renewed: the terminal must sign in again.
        return false;
    }
    // Due from the middle of the token's life: issued at 1000 s and expiring at 3000 s, it is due
    // from 2000 s inclusive to 3000 s exclusive.
    return nowMs >= *issued + (*expires - *issued) / 2;
}

QCoro::Task<bool> AuthNotifier::doRenewDeviceTokenIfDue() {
    auto keep = retain();
    const std::optional<QString> id = deviceId();
    const std::optional<QString> token = deviceAccessToken();
    // A token the server has refused is not offered again; the mark holds until the terminal has
    // another token or signs in again.
    if (!id || !token || token->isEmpty() || token == refusedDeviceToken_ ||
        !isDeviceTokenRenewalDue(*token)) {
        co_return false;
    }
    const QString sent = *token;
    const QString terminalId = *id;
    const std::uint64_t deviceEpoch = deviceEpoch_;
    Deps& d = deps();
    DeviceTokenResponse answer;
    try {
        QCoro::Task<DeviceTokenResponse> renewing = d.api->renewDeviceToken();
        answer = co_await renewing;
    } catch (const AppException& e) {
        // After a time-out, a server error or a 429 the token stays unmarked and the next call
        // tries again. Any other API error marks it as refused.
        if (!isTransientFailure(e)) {
            refusedDeviceToken_ = sent;
        }
        logAuthLine(u"Renouvellement du jeton appareil impossible (" + describeAppError(e) + u")");
        co_return false;
    } catch (...) {
        logAuthLine(QStringLiteral("Renouvellement du jeton appareil : exception non typee"),
                    std::current_exception(), true);
        co_return false;
    }
    // operatorEpoch_ is left out on purpose of this test: the terminal's token is the same with or
    // without an operator, so a lock or a PIN login during the request does not spoil the answer.
    if (deviceEpoch != deviceEpoch_ || answer.device.id != terminalId) {
        co_return false;
    }
    // The terminal may have passed from waiting to operated, or back, during the request.
    // Whichever state it is in now receives the token, provided it still holds the one that was
    // sent; an operator keeps their own token and session.
    if (const auto* pending = std::get_if<AuthStateAuthenticatedDevicePending>(&state());
        pending && pending->deviceAccessToken == sent && pending->device.id == terminalId) {
        setState(AuthStateAuthenticatedDevicePending{answer.device, answer.accessToken,
                                                     pending->previousOperator});
    } else if (const auto* op = std::get_if<AuthStateAuthenticatedDeviceOperator>(&state());
               op && op->deviceAccessToken == sent && op->device.id == terminalId) {
        AuthStateAuthenticatedDeviceOperator next = *op;
        next.device = answer.device;
        next.deviceAccessToken = answer.accessToken;
        setState(std::move(next));
    } else {
        co_return false;
    }
    try {
        QCoro::Task<> writing = d.storage->writeDevice(answer.accessToken, answer.device.id);
        co_await writing;
        // Asked between the two writes: if the terminal was signed out during the first, its
        // record is not saved after the logout.
        if (deviceEpoch == deviceEpoch_) {
            QCoro::Task<> saving = d.storage->saveDevice(answer.device);
            co_await saving;
        }
    } catch (...) {
        logAuthLine(QStringLiteral("Renouvellement du jeton appareil : ecriture du stockage en echec"),
                    std::current_exception());
    }
    co_return true;
}

// ---------------------------------------------------------------------------------------------
// Getters

// The value the state's own reader takes from it: `readers` hold one callable per state that carries
// the value; the other states, and a disposed notifier, give none.
template <typename... Readers>
std::optional<QString> AuthNotifier::readState(Readers... readers) const {
    if (!mounted()) {
        return std::nullopt;
    }
    // Merges the lambdas into one object with one call operator per state type, so overload
    // resolution picks the reader that fits.
    struct Read : Readers... {
        using Readers::operator()...;
    };
    const Read read{readers...};
    return std::visit(
        [&read](const auto& current) -> std::optional<QString> {
            // Decided at compile time for each state type. A state without a reader takes the
            // other branch, so a new state type gives no value until a reader is added for it.
            if constexpr (std::is_invocable_v<const Read&, decltype(current)>) {
                return read(current);
            } else {
                return std::nullopt;
            }
        },
        state());
}

std::optional<QString> AuthNotifier::accessToken() const {
    // Comes before the state and before the mounted test: during a login the requests must carry
    // the token just issued, not the one of the session being replaced.
    if (pendingAccessToken_) {
        return pendingAccessToken_;
    }
    return readState([](const AuthStateAuthenticatedUser& user) { return user.accessToken; },
                     [](const AuthStateAuthenticatedDeviceOperator& op) { return op.accessToken; });
}

std::optional<QString> AuthNotifier::deviceAccessToken() const {
    // Present with or without an operator, which is why doRenewDeviceTokenIfDue() can work in both
    // terminal states.
    return readState(
        [](const AuthStateAuthenticatedDevicePending& pending) { return pending.deviceAccessToken; },
        [](const AuthStateAuthenticatedDeviceOperator& op) { return op.deviceAccessToken; });
}

std::optional<QString> AuthNotifier::deviceId() const {
    return readState([](const AuthStateAuthenticatedDevicePending& pending) { return pending.device.id; },
                     [](const AuthStateAuthenticatedDeviceOperator& op) { return op.device.id; });
}

std::optional<QString> AuthNotifier::refreshTokenValue() const {
    // Personal sessions only; in both terminal states there is none, and refreshToken() relies on
    // that to return false for a waiting terminal.
    return readState([](const AuthStateAuthenticatedUser& user) { return user.refreshToken; });
}

}  // namespace tavik
