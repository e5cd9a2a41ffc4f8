#pragma once

#include "platform/state/scope.h"
#include "shared/components/kit_icon.h"

#include <QAbstractButton>
#include <QWidget>

namespace tavik::shell {

// A 40 px square button of the sidebar's header, with 14 px corners, a thin border when asked and
// the icon in the secondary text colour.
class SidebarToggleButton : public QAbstractButton {
    Q_OBJECT
  public:
    SidebarToggleButton(KitIcon icon, int iconSize, bool bordered, const QString& toolTip,
                        QWidget* parent = nullptr);
    QSize sizeHint() const override { return {40, 40}; }

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    KitIcon icon_;
    int iconSize_;
    bool bordered_;
};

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
