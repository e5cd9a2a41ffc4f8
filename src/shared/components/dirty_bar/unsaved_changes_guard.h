#pragma once

#include <QCoro/QCoroTask>
#include <QPointer>
#include <QWidget>

#include <memory>

#include "platform/routing/route_state.h"
#include "platform/state/scope.h"

namespace tavik {

class UnsavedChangesGuardController;

// Wraps an editing page. While the page says it holds unsaved changes, going back from its screen
// (a pop of the route) first asks "Quitter sans sauvegarder ?" and goes ahead only when the user
// chooses to leave. The page's flag is also published in the application-wide controller
// (unsavedChangesGuardProvider), so that code leaving by another road (a link, a menu, a change of
// route made by code) can ask the same question first with confirmLeaveIfDirty().
class UnsavedChangesGuard : public QWidget {
    Q_OBJECT
  public:
    // `route` is the state the page was built from (its router and screen); `child` is the page's
    // content, which the guard takes.
    UnsavedChangesGuard(Scope scope, const RouteState& route, QWidget* child, bool isDirty = false,
                        QWidget* parent = nullptr);
    ~UnsavedChangesGuard() override;

    void setDirty(bool dirty);
    bool isDirty() const { return dirty_; }
    QWidget* child() const { return child_; }

  private:
    QCoro::Task<bool> canLeave();

    Scope scope_;
    std::shared_ptr<UnsavedChangesGuardController> controller_;
    QWidget* child_;
    bool dirty_;
};

// The question: leave without saving (true) or stay (false).
class UnsavedChangesDialog : public QWidget {
    Q_OBJECT
  public:
    explicit UnsavedChangesDialog(QWidget* parent = nullptr);

  protected:
    void paintEvent(QPaintEvent* event) override;
};

// Asks the question in the adaptive presentation; closed without an answer counts as staying.
QCoro::Task<bool> askLeaveWithoutSaving(QWidget* context);

// For pages that leave by another road than the router: true at once when the guarded page holds
// no unsaved changes, otherwise the user's answer. The flag is not changed here.
QCoro::Task<bool> confirmLeaveIfDirty(QWidget* context, Scope scope);

}  // namespace tavik
