#pragma once

#include "features/staff/shell/data/sidebar_entries.h"
#include "platform/state/scope.h"

#include <QList>
#include <QWidget>

#include <functional>

class QLabel;
class QVBoxLayout;

namespace tavik::shell {

class StaffSidebarEntry;

// A group of the expanded sidebar ("Inventaire", "Factures"): a 35 px row with the group's icon
// and label that folds and unfolds its sub-entries, indented by 34 px. Folded at first, even when
// one of them is the current page; hidden when the session may see none of them.
class SidebarExpandableGroup : public QWidget {
    Q_OBJECT
  public:
    SidebarExpandableGroup(Scope scope, const EntryDef& group, std::function<void()> onNavigate,
                           QWidget* parent = nullptr);

    bool isOpen() const { return open_; }
    void setOpen(bool open);
    QWidget* header() const { return header_; }
    const QList<StaffSidebarEntry*>& entries() const { return entries_; }
    // Whether at least one sub-entry may be seen.
    bool hasVisibleEntries() const;
    void updateVisibility();

  private:
    QWidget* header_;
    QWidget* body_;
    QList<StaffSidebarEntry*> entries_;
    bool open_ = false;
};

// One titled section of the expanded sidebar: its caption, then its entries and groups. Shows
// nothing, title included, when the session may see none of its entries.
class StaffSidebarSection : public QWidget {
    Q_OBJECT
  public:
    StaffSidebarSection(Scope scope, const SidebarSection& section, std::function<void()> onNavigate,
                        QWidget* parent = nullptr);

    // Every entry of the section and of its groups.
    QList<StaffSidebarEntry*> allEntries() const;
    const QList<SidebarExpandableGroup*>& groups() const { return groups_; }

  private:
    void updateVisibility();

    QList<StaffSidebarEntry*> entries_;
    QList<SidebarExpandableGroup*> groups_;
};

}  // namespace tavik::shell
