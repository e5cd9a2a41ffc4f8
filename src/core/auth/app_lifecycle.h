#pragma once

// The application's lifecycle as the rest of the state graph sees it, read from Qt's application
// state and quit signal.
//
// Rule on desktop: Qt reports the application inactive whenever its windows lose the focus, so a
// focus change alone is not a return to the foreground. A return to the active state counts as
// "resumed" when the application was hidden or suspended before, whatever the duration, or when
// it was inactive for at least 30 seconds (measured on the application's clock). Quitting is
// "detached".
//
//   ref.listen(appLifecycleProvider, [](const std::optional<AppLifecycle>& prev, const AppLifecycle& next) {
//       if (next.resumedAfter(prev)) { ... }
//   });

#include "platform/state/notifier.h"
#include "platform/state/provider.h"

#include <QDateTime>

#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>

class QObject;

namespace tavik {

class Clock;

enum class AppLifecycleState { resumed, inactive, hidden, paused, detached };

// The current lifecycle state and how many returns to the foreground were seen so far.
struct AppLifecycle {
    AppLifecycleState state = AppLifecycleState::resumed;
    std::uint64_t resumeCount = 0;

    // Whether this value records a return to the foreground since `previous`.
    bool resumedAfter(const std::optional<AppLifecycle>& previous) const {
        return previous && resumeCount > previous->resumeCount;
    }
    bool operator==(const AppLifecycle&) const = default;
};

// Qt's application states (Qt::ApplicationState values), named here so that this layer needs
// nothing beyond QtCore.
enum class QtAppState { suspended = 0x0, hidden = 0x1, inactive = 0x2, active = 0x4 };

class AppLifecycleNotifier : public Notifier<AppLifecycle> {
  public:
    static constexpr std::chrono::seconds kInactiveResumeThreshold{30};

    AppLifecycleNotifier();
    ~AppLifecycleNotifier() override;

    // Follows the running application's state changes and its quit signal.
    AppLifecycle build(Ref& ref) override;

    // One change of Qt's application state, with the desktop rule above.
    void applyQtState(QtAppState state);
    // The application is quitting.
    void applyQuit();

  private:
    std::shared_ptr<Clock> clock_;
    std::unique_ptr<QObject> relay_;
    QtAppState last_ = QtAppState::active;
    std::optional<std::chrono::milliseconds> leftActiveAt_;
};

extern const NotifierProvider<AppLifecycleNotifier> appLifecycleProvider;

// The authentication side of a return to the foreground: on a shared terminal with an operator,
// asks the server who the terminal's operator is and reconciles (locks when it has none). Created
// at start (the root view watches it) and kept for the application's life.
extern const EffectProvider appLifecycleObserverProvider;

}  // namespace tavik
