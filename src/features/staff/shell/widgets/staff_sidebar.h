#pragma once

#include "features/staff/shell/data/sidebar_entries.h"
#include "platform/state/scope.h"

#include <QList>
#include <QPointer>
#include <QWidget>

#include <functional>

class QTimer;
class QVBoxLayout;

namespace tavik::shell {

class StaffSidebarEntry;

// The staff area's navigation panel: the header, the establishment switcher, the navigation and
// the footer. Expanded (every section) in the drawer or when wider than 165 px, otherwise
// retracted (the quick-access icons). Highlights the entry that owns the current location.
class StaffSidebar : public QWidget {
    Q_OBJECT
  public:
    static constexpr int kExpandedThreshold = 165;

    // The panel's width is its parent's to set: animated on the desktop layout, 270 px in the drawer.
    StaffSidebar(Scope scope, bool isMobileDrawer, std::function<void()> onNavigate,
                 QWidget* parent = nullptr);

    bool isExpandedForm() const { return expandedForm_; }
    // The router's matched location of the page shown.
    QString currentPath() const;
    // Every entry drawn, hidden ones included.
    const QList<StaffSidebarEntry*>& entries() const { return entries_; }
    // Rebuilds the whole content (the benchmark's measure, and a change of theme).
    void rebuild();

  protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;

  private:
    bool wantsExpanded() const;
    QWidget* buildExpandedNavigation(QWidget* parent);
    QWidget* buildRetractedNavigation(QWidget* parent);
    StaffSidebarEntry* addEntry(const EntryDef& entry, bool expanded, QWidget* parent);
    void updateActive();
    // The entry of the page shown, where Tab comes into the entries; none when it does not show.
    StaffSidebarEntry* activeEntry() const;

    Scope scope_;
    bool isMobileDrawer_;
    std::function<void()> onNavigate_;
    QVBoxLayout* layout_;
    QPointer<QWidget> content_;
    QList<StaffSidebarEntry*> entries_;
    QList<StaffSidebarEntry*> adminEntries_;
    bool expandedForm_ = true;
    bool built_ = false;
    QTimer* themeRebuild_;
};

}  // namespace tavik::shell
