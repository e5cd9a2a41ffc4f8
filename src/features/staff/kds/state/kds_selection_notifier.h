#pragma once

// The units the cooks picked on the kitchen display, and the sending of "ready" or "cancel" for
// them, one request per order. The selection outlives the page: it is kept until the next submit
// or clear, also when its lines left the screen meanwhile.

#include "core/api/app_exception.h"
#include "features/staff/kds/models/ws_order_dispatch.h"
#include "platform/state/notifier.h"

#include <QCoro/QCoroTask>
#include <QString>
#include <QStringList>

#include <memory>

namespace tavik::kds {

enum class KdsSubmitAction { prets, annule };

// "KdsSubmitAction.prets", as the log lines write it.
QString kdsSubmitActionText(KdsSubmitAction action);

class KdsSelectionNotifier : public Notifier<QStringList> {
  public:
    QStringList build(Ref&) override { return {}; }

    // A line's units.
    void toggleItem(const QStringList& contenirIds);
    // The units of one run of a card, lines under a cancellation request left out.
    void toggleTournee(const QList<WsOrderItem>& cardItems, const QString& tourneeId);
    // The units of the whole card, lines under a cancellation request left out.
    void toggleCard(const QList<WsOrderItem>& cardItems);
    void clear();

    // Sends the selection grouped by order, in the order of the cards shown; true when every
    // request succeeded. The selection is empty afterwards, whatever the outcome. While one runs,
    // another call sends nothing and gives false.
    QCoro::Task<bool> submit(KdsSubmitAction action);
    bool submitting() const { return submitting_; }
    // The last failure of the last submit, or none.
    const std::shared_ptr<const AppException>& lastError() const { return lastError_; }

  private:
    void toggleIds(const QStringList& ids);

    bool submitting_ = false;
    std::shared_ptr<const AppException> lastError_;
};

extern const NotifierProvider<KdsSelectionNotifier> kdsSelectionProvider;

// Every unit of the run's lines without a request is selected (also when no line qualifies); false
// on an empty selection.
bool isOrderTourneeSelected(const QList<WsOrderItem>& cardItems, const QStringList& selection,
                            const QString& tourneeId);
// At least one line without a request, and all of their units selected.
bool isOrderCardFullySelected(const QList<WsOrderItem>& cardItems, const QStringList& selection);

}  // namespace tavik::kds
