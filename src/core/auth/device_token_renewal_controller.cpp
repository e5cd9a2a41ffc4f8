#include "core/auth/device_token_renewal_controller.h"

#include "core/auth/auth_providers.h"
#include "core/auth/follow_auth_state.h"
#include "core/observability/error_reporter.h"
#include "core/observability/log_names.h"
#include "platform/async/launch.h"
#include "platform/crash/crash_event.h"
#include "platform/time/clock_provider.h"

namespace tavik {

struct DeviceTokenRenewalController::Shared {
    Check check;
    std::unique_ptr<Timer> timer;
    bool disposed = false;
};

namespace {

QCoro::Task<> runCheck(std::shared_ptr<DeviceTokenRenewalController::Check> check) {
    try {
        QCoro::Task<bool> checking = (*check)();
        co_await checking;
    } catch (...) {
        ErrorReporter::log(QStringLiteral("DeviceTokenRenewalController: controle en erreur"),
                           log_names::kTavik, std::current_exception(), CrashStackTrace::current());
    }
}

}  // namespace

DeviceTokenRenewalController::DeviceTokenRenewalController(std::shared_ptr<Clock> clock, Check check)
    : shared_(std::make_shared<Shared>()) {
    shared_->check = std::move(check);
    std::weak_ptr<Shared> weak = shared_;
    shared_->timer = clock->createTimer(TimerMode::Repeating, kPeriod, [weak] {
        const std::shared_ptr<Shared> s = weak.lock();
        if (!s || s->disposed) {
            return;
        }
        launch(nullptr, runCheck(std::make_shared<Check>(s->check)));
    });
}

DeviceTokenRenewalController::~DeviceTokenRenewalController() {
    dispose();
}

void DeviceTokenRenewalController::onAuthStateChanged(const AuthState& state) {
    if (shared_->disposed) {
        return;
    }
    const bool terminal = std::holds_alternative<AuthStateAuthenticatedDevicePending>(state) ||
                          std::holds_alternative<AuthStateAuthenticatedDeviceOperator>(state);
    if (terminal) {
        if (!shared_->timer->isActive()) {
            shared_->timer->start();
        }
    } else {
        shared_->timer->stop();
    }
}

void DeviceTokenRenewalController::dispose() {
    shared_->disposed = true;
    if (shared_->timer) {
        shared_->timer->stop();
    }
}

bool DeviceTokenRenewalController::isRunning() const {
    return shared_->timer && shared_->timer->isActive();
}

const Provider<std::shared_ptr<DeviceTokenRenewalController>> deviceTokenRenewalControllerProvider{
    "deviceTokenRenewalControllerProvider", [](Ref& ref) {
        Ref* self = &ref;
        auto controller = std::make_shared<DeviceTokenRenewalController>(
            ref.read(clockProvider), [self]() -> QCoro::Task<bool> {
                return self->notifier(authNotifierProvider).renewDeviceTokenIfDue();
            });
        followAuthState(ref, controller);
        return controller;
    }};

}  // namespace tavik
