#pragma once

#include "platform/state/scope.h"

#include <QWidget>

namespace tavik::admin {

// The top of the back office's menu, at least 60 px high. Expanded: "Tavik Admin" over "Console
// interne", the bordered toggle "Réduire le menu" at the right. Retracted: the toggle "Étendre le
// menu" alone. Without `showToggle` (the drawer) no toggle shows.
class AdminSidebarHeader : public QWidget {
    Q_OBJECT
  public:
    AdminSidebarHeader(Scope scope, bool expanded, bool showToggle, QWidget* parent = nullptr);

  private:
    Scope scope_;
};

}  // namespace tavik::admin
