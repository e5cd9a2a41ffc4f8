#pragma once

#include "features/admin/shell/data/admin_entries.h"
#include "platform/state/scope.h"
#include "shared/components/kit_icon.h"

#include <QWidget>

#include <functional>

namespace tavik {
class ElidedLabel;
}

namespace tavik::admin {

// The kit icon that draws an entry's icon.
KitIcon adminEntryKitIcon(AdminEntryIcon icon);

// One entry of the back office's menu. Expanded: a 36 px row, icon and label, bold on the
// highlight colour when selected. Retracted: the icon in a 40 px square (a pill when selected),
// the label as tooltip. A click replaces the location with its route, then runs `onNavigate`.
class AdminSidebarEntry : public QWidget {
    Q_OBJECT
  public:
    AdminSidebarEntry(Scope scope, AdminEntryDef def, bool expanded, std::function<void()> onNavigate,
                      QWidget* parent = nullptr);

    const AdminEntryDef& def() const { return def_; }
    bool isSelected() const { return selected_; }
    void setSelected(bool selected);

  protected:
    void paintEvent(QPaintEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

  private:
    void onTap();
    void restyle();

    Scope scope_;
    AdminEntryDef def_;
    bool expanded_;
    std::function<void()> onNavigate_;
    ElidedLabel* label_ = nullptr;
    bool selected_ = false;
    bool hovered_ = false;
};

}  // namespace tavik::admin
