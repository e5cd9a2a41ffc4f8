#pragma once

// What the professional customers owe: the establishment's total outstanding and its five age
// buckets, then one row per customer (the buckets on desktop widths) that opens the customer's
// page, with a "Relancer" button that sends the customer one grouped reminder of a chosen tone.

#include "features/staff/clients_pro/models/balance_agee.h"
#include "platform/state/async_value.h"
#include "platform/state/scope.h"

#include <QWidget>

class QScrollArea;
class QVBoxLayout;

namespace tavik {
class LazyColumn;
class WidthClassWatcher;
}  // namespace tavik

namespace tavik::clients_pro {

class ClientsProBalanceAgeePage : public QWidget {
    Q_OBJECT
  public:
    explicit ClientsProBalanceAgeePage(Scope scope, QWidget* parent = nullptr);

    // The rows of the table, or null before the balance shows.
    LazyColumn* rows() const { return rows_; }

  private:
    void show(const AsyncValue<BalanceAgee>& value);
    void showContent(QWidget* content);
    QWidget* buildLoaded(const BalanceAgee& balance, bool placeholder);
    QWidget* buildHero(const BalanceAgee& balance, QWidget* parent);
    QWidget* buildTable(const BalanceAgee& balance, bool placeholder, QWidget* parent);
    void relancer(const BalanceAgeeLigne& ligne);
    void openClient(const QString& clientProId);
    void rebuild();

    Scope scope_;
    QVBoxLayout* body_ = nullptr;
    QWidget* content_ = nullptr;
    LazyColumn* rows_ = nullptr;
    WidthClassWatcher* widthWatcher_ = nullptr;
};

}  // namespace tavik::clients_pro
