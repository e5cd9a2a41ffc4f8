#pragma once

// "/staff/etablissement/tables-comptoirs/commande-en-ligne": customers' online ordering cut or
// reopened location by location, or for all at once. Cutting asks first; so does reopening a
// table cut for a reservation. A refused change is told and the list fetched again.
//
//   new CommandeEnLigneTablesPage(scope)   // the route wraps it in a GatedPage (productsManage)

#include "core/models/resto_table.h"
#include "platform/state/state.h"
#include "shared/widgets/kit_page_states.h"

#include <QWidget>

#include <functional>

class QVBoxLayout;

namespace tavik::etablissement {

class CommandeEnLigneTablesPage : public QWidget {
    Q_OBJECT
  public:
    explicit CommandeEnLigneTablesPage(Scope scope, QWidget* parent = nullptr);

    // How "Retour" goes back; by default the router pops.
    void setBack(std::function<void()> back) { back_ = std::move(back); }
    bool isBusy() const { return busy_; }

  private:
    void showState(const AsyncValue<QList<RestoTable>>& value);
    void fill(const QList<RestoTable>& tables);
    void onBascule(const RestoTable& table, bool enabled);
    void onLot(bool enabled);
    void setBusy(bool busy);

    Scope scope_;
    KitPageStates* stack_;
    QWidget* loading_;
    QWidget* error_ = nullptr;
    QWidget* empty_;
    QWidget* data_;
    QVBoxLayout* tiles_;
    QList<RestoTable> tables_;
    bool busy_ = false;
    std::function<void()> back_;
};

}  // namespace tavik::etablissement
