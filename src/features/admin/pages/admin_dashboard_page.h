#pragma once

#include "features/admin/models/admin_health.h"
#include "platform/state/async_value.h"
#include "platform/state/scope.h"

#include <QPointer>
#include <QWidget>

class QVBoxLayout;

namespace tavik::admin {

// The platform's technical health for super-administrators: signed tickets, intact fiscal chains
// and API errors of the last 24 hours, the scheduled jobs, and the server's environment. Read once
// each time the page opens; a failure offers a retry.
class AdminDashboardPage : public QWidget {
    Q_OBJECT
  public:
    explicit AdminDashboardPage(Scope scope, QWidget* parent = nullptr);

  private:
    void show(const AsyncValue<AdminHealthResponse>& value);
    void setBlock(QWidget* block);
    QWidget* buildHealth(const AdminHealthResponse& health);

    Scope scope_;
    QVBoxLayout* blockColumn_;
    QPointer<QWidget> block_;
};

}  // namespace tavik::admin
