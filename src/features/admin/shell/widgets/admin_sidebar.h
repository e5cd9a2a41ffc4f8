#pragma once

#include "features/admin/shell/data/admin_entries.h"
#include "platform/state/scope.h"

#include <QList>
#include <QPointer>
#include <QWidget>

#include <functional>

class QVBoxLayout;

namespace tavik::admin {

class AdminSidebarEntry;

// The back office's menu: header, the entries the user may open, footer. Drawn expanded in the
// drawer or when wider than 165 px, otherwise retracted (icons only); the panel's width is its
// parent's to set. The entries follow the user and the attestation permission; the one that
// owns the location is selected.
class AdminSidebar : public QWidget {
    Q_OBJECT
  public:
    static constexpr int kExpandedThreshold = 165;

    AdminSidebar(Scope scope, bool inDrawer, std::function<void()> onNavigate, QWidget* parent = nullptr);

    bool isExpandedForm() const { return expandedForm_; }
    const QList<AdminSidebarEntry*>& entries() const { return entries_; }

  protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

  private:
    void rebuild();
    void updateSelection();
    QWidget* buildEntries(QWidget* parent);

    Scope scope_;
    bool inDrawer_;
    std::function<void()> onNavigate_;
    QVBoxLayout* layout_;
    QPointer<QWidget> content_;
    QList<AdminSidebarEntry*> entries_;
    QList<AdminEntryDef> shown_;
    bool expandedForm_ = true;
};

}  // namespace tavik::admin
