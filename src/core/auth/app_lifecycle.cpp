/*
 * Turns Qt's application state changes and quit signal into an AppLifecycle value, and reacts to
 * returns to the foreground. Qt's signals reach the notifier through a relay object, which calls
 * applyQtState or applyQuit; these publish a new value. The observer compares the resume counts of
 * two successive values and, when the count has grown, launches a check of the terminal's
 * operator. That check runs detached, so it handles its own errors and looks at a shared flag
 * after waiting.
 */
#include "core/auth/app_lifecycle.h"

#include "core/api/app_exception.h"
#include "core/api/services/auth_api.h"
#include "core/api/services/service_providers.h"
#include "core/auth/app_lifecycle_relay.h"
#include "core/auth/auth_providers.h"
#include "core/observability/error_reporter.h"
#include "core/observability/log_names.h"
#include "platform/async/launch.h"
#include "platform/crash/crash_event.h"
#include "platform/time/clock_provider.h"

#include <QCoreApplication>
#include <QObject>
#include <memory>

namespace tavik {

AppLifecycleNotifier::AppLifecycleNotifier() = default;
// Defined here, where QObject is complete: the header only declares the type that relay_ owns and
// must delete.
AppLifecycleNotifier::~AppLifecycleNotifier() = default;

AppLifecycle AppLifecycleNotifier::build(Ref& ref) {
    clock_ = ref.read(clockProvider);
    // The lambdas hold a bare `this`. The notifier owns the relay, which is also the receiver of
    // both connections, so Qt drops them when the relay is destroyed.
    auto relay = std::make_unique<AppLifecycleRelay>(
        [this](int state) { applyQtState(static_cast<QtAppState>(state)); });
    if (QCoreApplication* app = QCoreApplication::instance()) {
        // By signature: a QGuiApplication has this signal, a plain QCoreApplication does not.
        if (app->metaObject()->indexOfSignal("applicationStateChanged(Qt::ApplicationState)") >= 0) {
            QObject::connect(app, SIGNAL(applicationStateChanged(Qt::ApplicationState)), relay.get(),
                             SLOT(onApplicationStateChanged(Qt::ApplicationState)));
        }
        // Connected outside the test above, since a plain QCoreApplication has this signal too.
        QObject::connect(app, &QCoreApplication::aboutToQuit, relay.get(), [this] { applyQuit(); });
    }
    relay_ = std::move(relay);
    return AppLifecycle{};
}

void AppLifecycleNotifier::applyQtState(QtAppState next) {
    if (!mounted()) {
        return;
    }
    const QtAppState previous = last_;
    // Recorded before the switch, which therefore compares with the local `previous`.
    last_ = next;
    const std::chrono::milliseconds now = clock_ ? clock_->monotonic() : std::chrono::milliseconds(0);
    AppLifecycle value = state();
    switch (next) {
        case QtAppState::active: {
            bool resumed = false;
            // Example for the inactive branch: active is left at 10 s; a return at 39 s lasted 29
            // s and does not count, a return at 40 s reaches the 30 s threshold and does.
            if (previous == QtAppState::hidden || previous == QtAppState::suspended) {
                resumed = true;
            } else if (previous == QtAppState::inactive && leftActiveAt_ &&
                       now - *leftActiveAt_ >= std::chrono::milliseconds(kInactiveResumeThreshold)) {
                resumed = true;
            }
            leftActiveAt_.reset();
            value.state = AppLifecycleState::resumed;
            if (resumed) {
                ++value.resumeCount;
            }
            break;
        }
        case QtAppState::inactive:
            // Only a step down from active sets the time; a second inactive report in a row does
            // not restart the measure.
            if (previous == QtAppState::active) {
                leftActiveAt_ = now;
            }
            value.state = AppLifecycleState::inactive;
            break;
        case QtAppState::hidden:
            value.state = AppLifecycleState::hidden;
            break;
        case QtAppState::suspended:
            value.state = AppLifecycleState::paused;
            break;
    }
    setState(value);
}

void AppLifecycleNotifier::applyQuit() {
    if (!mounted()) {
        return;
    }
    AppLifecycle value = state();
    // The resume count stays as it was, so resumedAfter is false for this change.
    value.state = AppLifecycleState::detached;
    setState(value);
}

namespace {

// `alive` goes false when the observer's provider is disposed: an answer that comes after the
// application's container went touches nothing.
QCoro::Task<> reconcileOperator(Ref* ref, std::shared_ptr<const bool> alive) {
    try {
        if (!std::holds_alternative<AuthStateAuthenticatedDeviceOperator>(ref->read(authNotifierProvider))) {
            co_return;
        }
        // C++ forbids co_await inside a catch handler, so the error is cloned out of it and dealt
        // with after the block.
        std::unique_ptr<AppException> failure;
        try {
            const std::shared_ptr<AuthApi> api = ref->read(authApiProvider);
            QCoro::Task<CurrentDeviceOperator> asking = api->getCurrentOperator();
            const CurrentDeviceOperator current = co_await asking;
            // The wait may have outlasted the container; `ref` must not be touched before this
            // test.
            if (!*alive) {
                co_return;
            }
            QCoro::Task<> applying = ref->notifier(authNotifierProvider).applyCurrentOperator(current);
            co_await applying;
        } catch (const AppException& e) {
            failure = e.clone();
        }
        if (failure && *alive) {
            try {
                // Locks the terminal when the error says the credentials are dead. It raises other
                // errors again, and the handler below logs them and leaves the operator in place.
                QCoro::Task<> handling =
                    ref->notifier(authNotifierProvider).handleDeviceOperatorApiError(*failure);
                co_await handling;
            } catch (const AppException&) {
                ErrorReporter::log(u"appLifecycleObserverProvider: getCurrentOperator a leve " +
                                       QString::fromLatin1(failure->kindName()) + u" non-operator-dead",
                                   log_names::kTavik);
            }
        }
    } catch (...) {
        // The task is launched with nobody awaiting it, so what is thrown, by reading the
        // providers for instance, ends here as a log line.
        ErrorReporter::log(QStringLiteral("appLifecycleObserverProvider: resume callback exception"),
                           log_names::kTavik, std::current_exception(), CrashStackTrace::current());
    }
}

}  // namespace

const EffectProvider appLifecycleObserverProvider{
    "appLifecycleObserverProvider", [](Ref& ref) {
        Ref* self = &ref;
        auto alive = std::make_shared<bool>(true);
        // The coroutine shares this flag and can still read it after the provider is gone.
        ref.onDispose([alive] { *alive = false; });
        ref.listen(appLifecycleProvider,
                   [self, alive](const std::optional<AppLifecycle>& previous, const AppLifecycle& next) {
                       // Without a previous value this is false, so a first notification starts no
                       // request.
                       if (next.resumedAfter(previous)) {
                           launch(nullptr, reconcileOperator(self, alive));
                       }
                   });
    }};

const NotifierProvider<AppLifecycleNotifier> appLifecycleProvider{"appLifecycleProvider"};

}  // namespace tavik
