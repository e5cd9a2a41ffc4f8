#pragma once

#include "features/admin/models/admin_outbox.h"
#include "platform/state/async_value.h"
#include "platform/state/scope.h"

#include <QList>
#include <QPointer>
#include <QWidget>

#include <optional>

class QVBoxLayout;

namespace tavik {
class KitDropDown;
class LazyColumn;
}  // namespace tavik

namespace tavik {
class KitButton;
}

namespace tavik::admin {

class AdminOutboxCounterTile;

// The accounting outbox of every restaurant: counters by status (a tap lists that status), the
// items of one status 25 at a time with the cause of their last failure, a retry of one item and
// the processing of a batch of waiting items. Opens on the failed items.
class AdminSanteComptablePage : public QWidget {
    Q_OBJECT
  public:
    explicit AdminSanteComptablePage(Scope scope, QWidget* parent = nullptr);

    const AdminOutboxFilter& filter() const { return filter_; }
    // None while the counters are not shown.
    KitButton* batchButton() const { return batch_; }

  protected:
    void resizeEvent(QResizeEvent* event) override;

  private:
    void onStatutChanged(std::optional<QString> statut);
    void goToPage(int offset);
    void watchList();
    void showStats(const AsyncValue<AdminOutboxStats>& value);
    void showCounters();
    void showList(const AsyncValue<QList<AdminOutboxEntry>>& value);
    void showEntries();
    void followActions();
    void setArea(QVBoxLayout* area, QPointer<QWidget>& current, QWidget* content);
    void traiterLeLot();
    void ouvrirDetail(const QString& id);

    Scope scope_;
    AdminOutboxFilter filter_;
    KitDropDown* statut_;
    QVBoxLayout* countersArea_;
    QVBoxLayout* listArea_;
    QPointer<QWidget> counters_;
    QPointer<QWidget> list_;
    KitButton* batch_ = nullptr;
    QList<AdminOutboxCounterTile*> tiles_;
    // The shown page's cards, built as they come near the view; none while no item shows.
    QPointer<LazyColumn> cards_;
    QPointer<QWidget> footer_;
    std::optional<AdminOutboxStats> stats_;
    std::optional<QList<AdminOutboxEntry>> entries_;
    ProviderSubscription listSubscription_;
    bool countersDesktop_ = false;
};

}  // namespace tavik::admin
