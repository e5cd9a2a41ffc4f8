#pragma once

#include "platform/state/state.h"

#include <QPointer>
#include <QWidget>

namespace tavik {

class Timer;

// The page of "/_bootstrap", shown while the stored session is restored. It asks the
// authentication notifier to restore the session once it is on screen, and warns the user when
// the restoration still runs after 10 seconds. It never leaves by itself: the router moves on when
// the authentication state changes.
class BootstrapPage : public QWidget {
    Q_OBJECT

  public:
    static constexpr std::chrono::seconds kSlowConnectionDelay{10};

    explicit BootstrapPage(Scope scope, QWidget* parent = nullptr);

  private:
    void onTimeout();

    Scope scope_;
    Timer* timeout_ = nullptr;
};

}  // namespace tavik
