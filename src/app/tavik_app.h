#pragma once

#include "platform/state/state.h"

#include <QWidget>

#include <memory>

namespace tavik {

class AppRouter;
class RouterView;
class ThemeSwitch;

// The root view: the application's window. It keeps alive, for the whole run, the application-wide
// services whose creation starts their work (the session, the user socket, the operator session's
// liveness, the terminal token's renewal, the return-to-foreground check, the connectivity probe,
// the crash-report scope's synchroniser), applies the theme mode, mounts the router on its initial location,
// replays the offline sales when the network comes back, and wraps every page in the same chain: the update
// gate (outermost), the toasts, the operator activity listener, then the tap catcher that closes the
// on-screen keyboard, then the page. Pages
// showing skeleton placeholders take their look from AppTheme::buildSkeletonizerConfigData.
class TavikApp : public QWidget {
    Q_OBJECT

  public:
    explicit TavikApp(Scope scope, QWidget* parent = nullptr);
    ~TavikApp() override;

    AppRouter& appRouter() const { return *router_; }
    RouterView* routerView() const { return view_; }
    // The page shown on top, or null before the first navigation.
    QWidget* currentPage() const;

  protected:
    void resizeEvent(QResizeEvent* event) override;

  private:
    Scope scope_;
    std::shared_ptr<AppRouter> router_;
    ThemeSwitch* theme_ = nullptr;
    RouterView* view_ = nullptr;
};

}  // namespace tavik
