#pragma once

#include "platform/state/state.h"

#include <QWidget>

#include <memory>

namespace tavik {

class AppRouter;
class RouterView;
class ThemeSwitch;

// The web program's window, the whole page: the guests' route table shown by a router view whose
// location is the browser's address both ways (the address bar follows each navigation; back and
// forward move the router), with the toasts above it.
class GuestWebRoot : public QWidget {
  public:
    explicit GuestWebRoot(Scope scope, QWidget* parent = nullptr);
    ~GuestWebRoot() override;

  protected:
    void resizeEvent(QResizeEvent* event) override;

  private:
    Scope scope_;
    std::shared_ptr<AppRouter> router_;
    RouterView* view_ = nullptr;
    ThemeSwitch* theme_ = nullptr;
};

}  // namespace tavik
