#pragma once

#include "features/staff/shell/data/sidebar_entries.h"
#include "platform/state/scope.h"

#include <QWidget>

#include <functional>

class QLabel;

namespace tavik {
class ElidedLabel;
}

namespace tavik::shell {

// One entry of the staff sidebar. Expanded: a 36 px row with the icon and the label on one line
// (cut with an ellipsis, no tooltip), bold and filled when it owns the current page. Retracted: the icon in a
// 40 px box (a filled circle when active) with the label as tooltip. Hidden while the session may not see its
// route. A click goes to its route (replacing the location) or switches the theme, then runs `onNavigate`.
class StaffSidebarEntry : public QWidget {
    Q_OBJECT
  public:
    StaffSidebarEntry(Scope scope, EntryDef entry, bool expanded, std::function<void()> onNavigate,
                      QWidget* parent = nullptr);

    const EntryDef& entry() const { return entry_; }
    bool isActive() const { return active_; }
    void setActive(bool active);
    // Whether the session may see it (it shows nothing otherwise).
    bool isAllowed() const { return allowed_; }

  protected:
    void paintEvent(QPaintEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void onTap();
    void restyle();

    Scope scope_;
    EntryDef entry_;
    bool expanded_;
    std::function<void()> onNavigate_;
    QLabel* icon_ = nullptr;
    ElidedLabel* label_ = nullptr;
    bool active_ = false;
    bool hovered_ = false;
    bool allowed_ = true;
};

}  // namespace tavik::shell
