#include "core/auth/session_liveness_controller.h"

#include "core/api/app_exception.h"
#include "core/api/services/auth_api.h"
#include "core/api/services/service_providers.h"
#include "core/auth/auth_providers.h"
#include "core/auth/follow_auth_state.h"
#include "core/observability/error_reporter.h"
#include "core/observability/log_names.h"
#include "core/offline/offline_providers.h"
#include "platform/async/launch.h"
#include "platform/crash/crash_event.h"
#include "platform/time/clock_provider.h"

#include <QCoreApplication>
#include <QEvent>

namespace tavik {

namespace {

void logLivenessLine(const QString& message, const std::exception_ptr& error = nullptr,
                     bool withStack = false) {
    ErrorReporter::log(message, log_names::kTavik, error,
                       withStack ? std::optional<CrashStackTrace>(CrashStackTrace::current())
                                 : std::optional<CrashStackTrace>());
}

// Every key event of the keyboard counts as activity; the event always goes on to its target.
class KeyActivityFilter final : public QObject {
  public:
    explicit KeyActivityFilter(std::function<void()> onKey) : onKey_(std::move(onKey)) {}

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::KeyPress || event->type() == QEvent::KeyRelease) {
            onKey_();
        }
        return QObject::eventFilter(watched, event);
    }

  private:
    std::function<void()> onKey_;
};

}  // namespace

struct SessionLivenessController::Shared : std::enable_shared_from_this<Shared> {
    std::shared_ptr<Clock> clock;
    Callbacks callbacks;
    std::unique_ptr<Timer> lockTimer;
    std::unique_ptr<Timer> safetyTimer;
    std::unique_ptr<Timer> heartbeatTimer;
    std::unique_ptr<KeyActivityFilter> keyFilter;
    std::optional<QDateTime> lastLocalActivityAt;
    std::optional<QDateTime> lastBeatAt;
    std::optional<QDateTime> lastBumpAt;
    bool beatInFlight = false;
    bool disposed = false;

    QDateTime now() const { return clock->now().toUTC(); }

    const AuthStateAuthenticatedDeviceOperator* operatorOf(const AuthState& state) const {
        return std::get_if<AuthStateAuthenticatedDeviceOperator>(&state);
    }

    void bump() {
        if (disposed) {
            return;
        }
        const AuthState state = callbacks.readState();
        if (!operatorOf(state)) {
            return;
        }
        const QDateTime t = now();
        if (!lastBumpAt || lastBumpAt->msecsTo(t) >= std::chrono::milliseconds(kBumpThrottle).count()) {
            lastBumpAt = t;
            lastLocalActivityAt = t;
        }
    }

    void enterOrRefresh(const DeviceOperatorSession& session) {
        const QDateTime t = now();
        if (!lastLocalActivityAt) {
            lastLocalActivityAt = t;
        }
        if (!lastBeatAt) {
            lastBeatAt = t;
        }
        scheduleLock(session.expiresAt);
        if (!safetyTimer->isActive()) {
            safetyTimer->start();
        }
        if (!heartbeatTimer->isActive()) {
            heartbeatTimer->start();
        }
    }

    void stop() {
        lockTimer->stop();
        safetyTimer->stop();
        heartbeatTimer->stop();
        lastLocalActivityAt.reset();
        lastBeatAt.reset();
        lastBumpAt.reset();
        beatInFlight = false;
    }

    void scheduleLock(const QDateTime& expiry) {
        const qint64 left = now().msecsTo(expiry);
        lockTimer->start(std::chrono::milliseconds(std::max<qint64>(left, 0)));
    }

    void onLockTimer() {
        if (disposed) {
            return;
        }
        const AuthState state = callbacks.readState();
        const auto* op = operatorOf(state);
        if (!op) {
            return;
        }
        if (op->session.expiresAt > now()) {
            // Extended meanwhile.
            scheduleLock(op->session.expiresAt);
            return;
        }
        safeLock();
    }

    void safeLock() {
        if (disposed) {
            return;
        }
        if (callbacks.isOffline && callbacks.isOffline()) {
            // An expired operator keeps the terminal while the network is down.
            std::weak_ptr<Shared> weak = weak_from_this();
            launch(nullptr, [weak, clock = clock]() -> QCoro::Task<> {
                QCoro::Task<> waiting = clock->delay(kOfflineRetry);
                co_await waiting;
                const std::shared_ptr<Shared> s = weak.lock();
                if (!s || s->disposed) {
                    co_return;
                }
                const AuthState state = s->callbacks.readState();
                const auto* op = s->operatorOf(state);
                if (op && !(op->session.expiresAt > s->now())) {
                    s->safeLock();
                }
            });
            return;
        }
        launch(nullptr, [lock = callbacks.lock]() -> QCoro::Task<> {
            try {
                QCoro::Task<> locking = lock();
                co_await locking;
            } catch (...) {
                logLivenessLine(
                    QStringLiteral("SessionLivenessController: lock (logoutOperator) a leve une exception"),
                    std::current_exception(), true);
            }
        });
    }

    void safetyTick() {
        if (disposed) {
            return;
        }
        const AuthState state = callbacks.readState();
        const auto* op = operatorOf(state);
        if (op && !(op->session.expiresAt > now())) {
            safeLock();
        }
    }

    void heartbeatTick() {
        if (disposed || beatInFlight) {
            return;
        }
        const AuthState state = callbacks.readState();
        const auto* op = operatorOf(state);
        if (!op) {
            return;
        }
        const qint64 idleMs = op->session.lastActivityAt.msecsTo(op->session.expiresAt);
        const qint64 intervalMs =
            idleMs > 0 ? idleMs / 3 : std::chrono::milliseconds(kIdleFallbackInterval).count();
        const qint64 spacingMs =
            std::max<qint64>(intervalMs, std::chrono::milliseconds(kHeartbeatPeriod).count());
        const bool pending = lastLocalActivityAt && (!lastBeatAt || *lastLocalActivityAt > *lastBeatAt);
        const bool spaced = !lastBeatAt || lastBeatAt->msecsTo(now()) >= spacingMs;
        if (pending && spaced) {
            launch(nullptr, doBeat(shared_from_this()));
        }
    }

    static QCoro::Task<> doBeat(std::shared_ptr<Shared> self) {
        if (self->disposed || self->beatInFlight) {
            co_return;
        }
        self->beatInFlight = true;
        self->lastBeatAt = self->now();
        try {
            QCoro::Task<std::optional<DeviceOperatorSession>> touching = self->callbacks.touch();
            const std::optional<DeviceOperatorSession> session = co_await touching;
            if (!self->disposed && self->operatorOf(self->callbacks.readState())) {
                if (!session) {
                    // The server no longer has this operator session.
                    self->safeLock();
                } else {
                    self->callbacks.onTouched(*session);
                }
            }
        } catch (const AppException& e) {
            logLivenessLine(u"SessionLivenessController: touchSession degradee (" +
                            QString::fromLatin1(e.kindName()) + u")");
        } catch (...) {
            logLivenessLine(QStringLiteral("SessionLivenessController: touchSession exception non typee"),
                            std::current_exception(), true);
        }
        self->beatInFlight = false;
    }
};

SessionLivenessController::SessionLivenessController(std::shared_ptr<Clock> clock, Callbacks callbacks)
    : shared_(std::make_shared<Shared>()) {
    Shared& s = *shared_;
    s.clock = std::move(clock);
    s.callbacks = std::move(callbacks);
    std::weak_ptr<Shared> weak = shared_;
    const auto call = [weak](void (Shared::*method)()) {
        return [weak, method] {
            if (auto locked = weak.lock()) {
                ((*locked).*method)();
            }
        };
    };
    s.lockTimer =
        s.clock->createTimer(TimerMode::SingleShot, std::chrono::milliseconds(0), call(&Shared::onLockTimer));
    s.safetyTimer = s.clock->createTimer(TimerMode::Repeating, kSafetyPeriod, call(&Shared::safetyTick));
    s.heartbeatTimer =
        s.clock->createTimer(TimerMode::Repeating, kHeartbeatPeriod, call(&Shared::heartbeatTick));
    if (QCoreApplication* app = QCoreApplication::instance()) {
        s.keyFilter = std::make_unique<KeyActivityFilter>(call(&Shared::bump));
        app->installEventFilter(s.keyFilter.get());
    }
}

SessionLivenessController::~SessionLivenessController() {
    dispose();
}

void SessionLivenessController::bumpActivity() {
    shared_->bump();
}

void SessionLivenessController::onAuthStateChanged(const AuthState& state) {
    if (shared_->disposed) {
        return;
    }
    if (const auto* op = std::get_if<AuthStateAuthenticatedDeviceOperator>(&state)) {
        shared_->enterOrRefresh(op->session);
    } else {
        shared_->stop();
    }
}

void SessionLivenessController::dispose() {
    if (shared_->disposed) {
        return;
    }
    shared_->disposed = true;
    if (shared_->keyFilter && QCoreApplication::instance()) {
        QCoreApplication::instance()->removeEventFilter(shared_->keyFilter.get());
    }
    shared_->keyFilter.reset();
    shared_->stop();
}

bool SessionLivenessController::isWatching() const {
    return shared_->safetyTimer->isActive();
}

std::optional<QDateTime> SessionLivenessController::lastLocalActivityAt() const {
    return shared_->lastLocalActivityAt;
}

bool SessionLivenessController::isReporting() const {
    return shared_->beatInFlight;
}

std::optional<QDateTime> SessionLivenessController::lastBeatAt() const {
    return shared_->lastBeatAt;
}

const Provider<std::shared_ptr<SessionLivenessController>> sessionLivenessControllerProvider{
    "sessionLivenessControllerProvider", [](Ref& ref) {
        Ref* self = &ref;
        SessionLivenessController::Callbacks callbacks{
            .readState = [self] { return self->read(authNotifierProvider); },
            .lock = [self]() -> QCoro::Task<> {
                return self->notifier(authNotifierProvider).endOperatorSession();
            },
            .onTouched =
                [self](const DeviceOperatorSession& session) {
                    self->notifier(authNotifierProvider).applyTouchedSession(session);
                },
            .touch = [self]() -> QCoro::Task<std::optional<DeviceOperatorSession>> {
                return self->read(authApiProvider)->touchSession();
            },
            .isOffline = [self] { return self->read(offlineStatusProvider); },
        };
        auto controller =
            std::make_shared<SessionLivenessController>(ref.read(clockProvider), std::move(callbacks));
        followAuthState(ref, controller);
        return controller;
    }};

}  // namespace tavik
