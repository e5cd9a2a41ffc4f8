#pragma once

#include "platform/state/scope.h"

#include <QWidget>

namespace tavik::shell {

// The top of the sidebar. Expanded: the brand logo and, on the desktop layout, "Réduire le menu".
// Retracted: "Étendre le menu" centred. Both flip the stored sidebar state.
class StaffSidebarHeader : public QWidget {
    Q_OBJECT
  public:
    StaffSidebarHeader(Scope scope, bool expanded, bool showToggle, QWidget* parent = nullptr);

  private:
    void onToggle();

    Scope scope_;
};

}  // namespace tavik::shell
