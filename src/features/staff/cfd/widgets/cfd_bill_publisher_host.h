#pragma once

#include "core/models/bill_overview.h"
#include "features/staff/cfd/state/cfd_host_publication.h"
#include "platform/state/async_value.h"
#include "platform/state/scope.h"

#include <QWidget>

#include <functional>
#include <optional>

namespace tavik::cfd {

// Invisible, held by the bill pages: shows a table's bill on the customer display once the page
// is up, at every change of the bill, and at every change of the page's settlement that is not a
// cash-in being sent (the idle screen once nothing is left to pay). A failure is logged and goes
// no further.
//
//   new CfdBillPublisherHost(scope, billOverviewProvider(key), additionEncaissementNotifierProvider,
//                            [](const AdditionEncaissementState& s) {
//                                return CfdBillSelection{s.isSubmitting, s.paiementType, s.idsSelected};
//                            },
//                            tableLabel, page);
class CfdBillPublisherHost : public QWidget {
    Q_OBJECT
  public:
    template <class S>
    CfdBillPublisherHost(Scope scope, const ProviderOf<AsyncValue<BillOverviewResp>>& bill,
                         const ProviderOf<S>& settlement,
                         std::function<CfdBillSelection(const S&)> selectionOf,
                         std::optional<QString> tableLabel, QWidget* parent = nullptr)
        : CfdBillPublisherHost(scope, bill, std::move(tableLabel), parent) {
        readSelection_ = [scope, &settlement, selectionOf] { return selectionOf(scope.read(settlement)); };
        scope.listen(settlement, this, [this, selectionOf](const S& next) {
            if (!selectionOf(next).isSubmitting) {
                publishIfIdle();
            }
        });
    }

  private:
    CfdBillPublisherHost(Scope scope, const ProviderOf<AsyncValue<BillOverviewResp>>& bill,
                         std::optional<QString> tableLabel, QWidget* parent);
    void publishIfIdle();

    Scope scope_;
    const ProviderOf<AsyncValue<BillOverviewResp>>& bill_;
    std::optional<QString> tableLabel_;
    std::function<CfdBillSelection()> readSelection_;
};

}  // namespace tavik::cfd
