/*
 * Keeps the last snapshot of each till and the choice of which till to mirror. Frames come from
 * the dispatcher into onSnapshot, which parses them, stores them in the state and arms one timer
 * per till; when it expires, the till goes back to idle unless something newer has arrived. The
 * handler and the timers live no longer than the build that set them up. Failures while parsing a
 * frame or saving the choice are reported and leave the mirror running.
 */
#include "features/staff/cfd/state/cfd_mirror_notifier.h"

#include "core/auth/auth_providers.h"
#include "core/observability/error_reporter.h"
#include "core/observability/log_names.h"
#include "core/state/current_context_providers.h"
#include "core/ws/ws_client.h"
#include "core/ws/ws_dispatcher.h"
#include "core/ws/ws_providers.h"
#include "features/staff/cfd/data/cfd_devices_api.h"
#include "platform/storage/preference_store_provider.h"
#include "platform/time/clock.h"
#include "platform/time/clock_provider.h"

namespace tavik::cfd {

namespace {

const QString kCfdSnapshotEvent = QStringLiteral("cfd_snapshot");

// Logged and handed to crash reporting (which keeps only the program's faults).
void reportMirrorFailure(const QString& message) {
    // Call only from a catch block: std::current_exception gives null when no exception is being
    // handled.
    ErrorReporter::reportCaughtError(std::current_exception(), log_names::kCfd, message);
}

}  // namespace

// How long a screen may stay without a newer frame from its till, so that a till gone silent does
// not leave a customer's details on display. Idle has no delay, being the state reverted to.
std::optional<std::chrono::milliseconds> CfdMirrorNotifier::revertDelay(CfdScreen screen) {
    using namespace std::chrono_literals;
    switch (screen) {
        case CfdScreen::idle:
            break;
        case CfdScreen::thanks:
            return 8s;
        case CfdScreen::paying:
            return 45s;
        case CfdScreen::cart:
        case CfdScreen::bill:
            return 30min;
    }
    return std::nullopt;
}

CfdMirrorState CfdMirrorNotifier::build(Ref& ref) {
    // Set before the handler is registered, as the handling of a frame needs the clock for its
    // timer.
    clock_ = ref.read(clockProvider);
    preferences_ = ref.read(preferenceStoreProvider);
    const std::shared_ptr<WsDispatcher> dispatcher = ref.read(wsDispatcherProvider);
    const std::shared_ptr<WsClient> client = ref.read(wsClientProvider);
    if (client && !client->isConnected()) {
        ensureUserPoolConnected(ref);
    }

    // The handler goes with this build; a frame being dispatched then finds it unregistered.
    const std::weak_ptr<void> alive = retain();
    const WsHandler handler = makeWsHandler([this, alive](const Json& frame) -> QCoro::Task<> {
        // The weak pointer is tested first: if it has expired, the short circuit avoids calling
        // mounted() on an object that may be gone.
        if (alive.lock() && mounted()) {
            onSnapshot(frame);
        }
        co_return;
    });
    dispatcher->registerHandler(kCfdSnapshotEvent, handler);
    // Unregistering needs the very handler that was registered, so it is captured here. Clearing
    // the timers drops callbacks that hold a plain pointer to this notifier.
    ref.onDispose([this, dispatcher, handler] {
        dispatcher->unregisterHandler(kCfdSnapshotEvent, handler);
        revertTimers_.clear();
    });

    CfdMirrorState initial;
    try {
        const std::optional<QString> stored = preferences_->getString(kCfdSourceFilterKey);
        // An empty stored text counts as no choice and keeps the default filter.
        if (stored && !stored->isEmpty()) {
            initial.sourceFilter = *stored;
        }
    } catch (...) {
        // An unreadable choice leaves "ALL", without a report.
    }
    return initial;
}

// Opens the connection that fits who is signed in: a user, an operator on a device, or a device
// still pending. In any other state nothing is opened. The client is dereferenced without a test,
// so callers must check it first, as build does.
void CfdMirrorNotifier::ensureUserPoolConnected(Ref& ref) {
    const AuthState auth = ref.read(authNotifierProvider);
    WsClient& client = *ref.read(wsClientProvider);
    if (std::holds_alternative<AuthStateAuthenticatedUser>(auth)) {
        client.connectPersonal();
    } else if (const auto* op = std::get_if<AuthStateAuthenticatedDeviceOperator>(&auth)) {
        client.connectOnDevice(op->device.id);
    } else if (std::holds_alternative<AuthStateAuthenticatedDevicePending>(auth)) {
        client.connectDevicePending();
    }
}

// The state changes before the choice is saved, so the display follows at once. If saving fails,
// the choice still holds for now and only its persistence is lost.
void CfdMirrorNotifier::setSourceFilter(const QString& filter) {
    setState(state().copyWith(std::nullopt, std::nullopt, filter));
    try {
        preferences_->setString(kCfdSourceFilterKey, filter);
    } catch (...) {
        reportMirrorFailure(QStringLiteral("cfdMirror: échec persistance filtre"));
    }
}

void CfdMirrorNotifier::onSnapshot(const Json& frame) {
    CfdSnapshotPtr snapshot;
    try {
        snapshot = CfdSnapshot::fromJson(frame);
    } catch (...) {
        reportMirrorFailure(QStringLiteral("cfdMirror: échec parse cfd_snapshot"));
        // A frame that cannot be read changes nothing: the till's previous screen stays and so
        // does its pending revert.
        return;
    }
    // The source id keys both the stored snapshots and the timers, so a frame without one cannot
    // be attributed to a till.
    if (snapshot->sourceId.isEmpty()) {
        return;
    }
    applySnapshot(snapshot);

    // Dropped before the new delay is known, so that an idle frame also cancels the old timer.
    // With paying at 0 s and thanks at 10 s, the 45 s timer goes and the revert comes at 18 s.
    revertTimers_.erase(snapshot->sourceId);
    const std::optional<std::chrono::milliseconds> delay = revertDelay(snapshot->screen);
    if (!delay || !clock_) {
        return;
    }
    // The callback holds the snapshot itself, not just the id. That keeps the object alive, so no
    // newer snapshot can take its address and pass for it in revertToIdle.
    const QString sourceId = snapshot->sourceId;
    std::unique_ptr<Timer> timer =
        clock_->createTimer(TimerMode::SingleShot, *delay, [this, sourceId, snapshot] {
            // This callback runs inside the timer: it is destroyed once the revert is done.
            std::unique_ptr<Timer> fired;
            if (auto it = revertTimers_.find(sourceId); it != revertTimers_.end()) {
                fired = std::move(it->second);
                revertTimers_.erase(it);
            }
            revertToIdle(snapshot);
        });
    timer->start();
    revertTimers_[sourceId] = std::move(timer);
}

// Works on a copy of the list and publishes it as a new state. A known till is replaced where it
// stands and a new one goes to the end, so with tills A and B, a frame from A leaves the order A,
// B.
void CfdMirrorNotifier::applySnapshot(const CfdSnapshotPtr& snapshot) {
    QList<std::pair<QString, CfdSnapshotPtr>> bySource = state().lastBySource;
    bool known = false;
    for (auto& [id, last] : bySource) {
        if (id == snapshot->sourceId) {
            last = snapshot;
            known = true;
            break;
        }
    }
    if (!known) {
        bySource.append({snapshot->sourceId, snapshot});
    }
    setState(state().copyWith(snapshot, std::move(bySource)));
}

// Compares objects, not contents: a till that repeats the same cart has still sent a newer
// snapshot, and its screen stays. The idle snapshot goes straight to applySnapshot, since idle
// needs no timer of its own.
void CfdMirrorNotifier::revertToIdle(const CfdSnapshotPtr& expired) {
    if (!mounted() || state().lastOf(expired->sourceId) != expired) {
        return;  // a newer snapshot of that till has arrived
    }
    applySnapshot(
        CfdSnapshot::idle(expired->sourceId, expired->sourceLabel, expired->tableLabel, expired->ts));
}

const NotifierProvider<CfdMirrorNotifier> cfdMirrorProvider{"cfdMirrorProvider", AutoDispose};

const FutureProvider<QList<DeviceModel>> cfdDevicesProvider{
    "cfdDevicesProvider", AutoDispose, [](Ref& ref) -> QCoro::Task<QList<DeviceModel>> {
        const std::optional<QString> restoId = ref.watch(currentRestoIdProvider);
        // Without a current restaurant the list is empty and no request is sent.
        if (!restoId || restoId->isEmpty()) {
            co_return QList<DeviceModel>{};
        }
        // Held in the coroutine's frame, so the API object outlives the request even if its
        // provider is rebuilt meanwhile.
        const std::shared_ptr<CfdDevicesApi> api = ref.watch(cfdDevicesApiProvider);
        co_return co_await api->listByResto(*restoId);
    }};

}  // namespace tavik::cfd
