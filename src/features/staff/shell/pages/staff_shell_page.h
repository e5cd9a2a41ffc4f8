#pragma once

#include "platform/state/scope.h"

#include <QWidget>

namespace tavik {
class SideNavigationFrame;
}

namespace tavik::shell {

// The frame of every staff page: the sidebar beside the page from 1100 px wide (60 or 270 px, as
// the device keeps it), below that a menu button opening the sidebar as a drawer; the offline
// banner above the page in both. It keeps the permission reload and the terminal's resume check
// alive while a staff page shows.
class StaffShellPage : public QWidget {
    Q_OBJECT
  public:
    StaffShellPage(Scope scope, QWidget* navigator, QWidget* parent = nullptr);

    SideNavigationFrame* frame() const { return frame_; }

  private:
    void followLocation();

    Scope scope_;
    SideNavigationFrame* frame_;
};

// The only page that lays its own controls where the menu button would be: the narrow bill.
bool isHamburgerFreeRoute(const QString& path);

}  // namespace tavik::shell
