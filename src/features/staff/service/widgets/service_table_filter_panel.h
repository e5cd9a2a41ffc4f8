#pragma once

// The table filter's panel, laid over the service page under its header: refresh the list, all
// tables, the waiter's saved tables, one row per table to select, and save the selection.

#include "features/staff/service/models/service_table.h"

#include <QFrame>
#include <QList>
#include <QStringList>

#include <functional>

class QVBoxLayout;

namespace tavik::service {

struct ServiceTableFilterActions {
    std::function<void()> refresh;
    std::function<void()> selectAll;
    std::function<void()> selectMine;
    std::function<void(const Table& table)> toggle;
    std::function<void()> save;
};

class ServiceTableFilterPanel : public QFrame {
    Q_OBJECT
  public:
    static constexpr int kWidth = 250;
    static constexpr int kMaxHeight = 500;

    explicit ServiceTableFilterPanel(ServiceTableFilterActions actions, QWidget* parent = nullptr);

    void showTables(const QList<Table>& tables, const QList<Table>& selected, const QStringList& savedIds);
    QSize sizeHint() const override;

  private:
    void rebuild();

    ServiceTableFilterActions actions_;
    QList<Table> tables_;
    QList<Table> selected_;
    QStringList savedIds_;
    QVBoxLayout* rows_ = nullptr;
    QWidget* content_ = nullptr;
};

}  // namespace tavik::service
