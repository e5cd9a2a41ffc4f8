#pragma once

#include "platform/state/scope.h"

#include <QWidget>

namespace tavik {
class SideNavigationFrame;
}

namespace tavik::admin {

// The frame of every back-office page: from 1100 px wide the menu beside the page (60 or 270 px,
// as the device keeps it); below, the menu button over the page's top left corner opening the
// menu as a drawer.
class AdminShellPage : public QWidget {
    Q_OBJECT
  public:
    AdminShellPage(Scope scope, QWidget* child, QWidget* parent = nullptr);

    SideNavigationFrame* frame() const { return frame_; }

  private:
    Scope scope_;
    SideNavigationFrame* frame_;
};

}  // namespace tavik::admin
