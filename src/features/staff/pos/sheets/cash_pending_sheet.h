#pragma once

// The restaurant's cash payments taken on devices without a register and not yet deposited; the
// cashier picks the one being deposited. The sheet records nothing itself.

#include "core/models/session_caisse.h"
#include "platform/state/state.h"
#include "shared/widgets/kit_card.h"
#include "shared/widgets/kit_page_states.h"

#include <QCoro/QCoroTask>

#include <optional>

class QVBoxLayout;

namespace tavik::pos {

// "Ticket #12 • Table 4" (the place word as on a receipt, never "Comptoir").
QString cashPendingTicketLine(const CashPendingPayment& payment);

class CashPendingSheet : public KitCard {
    Q_OBJECT
  public:
    explicit CashPendingSheet(Scope scope, QWidget* parent = nullptr);
    QSize sizeHint() const override;

  private:
    void showPayments(const AsyncValue<QList<CashPendingPayment>>& value);
    QWidget* paymentCard(const CashPendingPayment& payment, QWidget* parent);

    Scope scope_;
    KitPageStates* states_;
    QVBoxLayout* list_;
};

// Opens it (a bottom sheet on a phone, a dialog elsewhere): the chosen payment, none when closed.
QCoro::Task<std::optional<CashPendingPayment>> showCashPendingSheet(QWidget* context, Scope scope);

}  // namespace tavik::pos
