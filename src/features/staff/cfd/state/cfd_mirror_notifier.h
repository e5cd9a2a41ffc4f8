#pragma once

// The customer display's mirror: it takes every "cfd_snapshot" frame while a screen watches it,
// reverts each till to idle once its screen's delay has passed (thanks 8 s, paying 45 s, cart and
// bill 30 min) and keeps the chosen till under "cfd_source_filter".
//
//   scope.listen(cfdMirrorProvider, this, [this](const CfdMirrorState& s) { show(s); }, FireImmediately);
//   scope.notifier(cfdMirrorProvider).setSourceFilter(deviceId);

#include "core/models/device_model.h"
#include "core/utils/json.h"
#include "core/ws/ws_dispatcher.h"
#include "features/staff/cfd/state/cfd_mirror_state.h"
#include "platform/state/future_provider.h"
#include "platform/state/notifier.h"

#include <QHash>
#include <QList>
#include <QString>

#include <chrono>
#include <map>
#include <memory>

namespace tavik {
class Clock;
class PreferenceStore;
class Timer;
}  // namespace tavik

namespace tavik::cfd {

inline const QString kCfdSourceFilterKey = QStringLiteral("cfd_source_filter");

class CfdMirrorNotifier : public Notifier<CfdMirrorState> {
  public:
    // How long a till's screen stays before it reverts to idle; none for idle.
    static std::optional<std::chrono::milliseconds> revertDelay(CfdScreen screen);

    CfdMirrorState build(Ref& ref) override;

    // The page switches at once; the choice is then stored (a failed write is reported and the
    // choice stays in force).
    void setSourceFilter(const QString& filter);

    // Reads one decoded frame: a frame that does not read is reported and dropped, one without a
    // source id is dropped silently.
    void onSnapshot(const Json& frame);

    // Tills with a revert pending (tests and diagnostics).
    int pendingRevertCount() const { return int(revertTimers_.size()); }

  private:
    void ensureUserPoolConnected(Ref& ref);
    void applySnapshot(const CfdSnapshotPtr& snapshot);
    void revertToIdle(const CfdSnapshotPtr& expired);

    std::shared_ptr<Clock> clock_;
    std::shared_ptr<PreferenceStore> preferences_;
    std::map<QString, std::unique_ptr<Timer>> revertTimers_;
};

// Lives while a screen watches it.
extern const NotifierProvider<CfdMirrorNotifier> cfdMirrorProvider;

// The current restaurant's devices (the first 100); empty without a restaurant, with no request.
extern const FutureProvider<QList<DeviceModel>> cfdDevicesProvider;

}  // namespace tavik::cfd
