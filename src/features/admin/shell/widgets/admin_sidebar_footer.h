#pragma once

#include "platform/state/scope.h"

#include <QWidget>

namespace tavik {
class ElidedLabel;
}

namespace tavik::admin {

// The bottom of the back office's menu. Expanded: the signed-in person's display name over
// "staff", then the link "Quitter l'admin". Retracted: a 40 px square with the back arrow and
// that tooltip. Both go to "/staff".
class AdminSidebarFooter : public QWidget {
    Q_OBJECT
  public:
    AdminSidebarFooter(Scope scope, bool expanded, QWidget* parent = nullptr);

    // None in the retracted form.
    ElidedLabel* displayName() const { return name_; }

  private:
    void leave();

    Scope scope_;
    ElidedLabel* name_ = nullptr;
};

}  // namespace tavik::admin
