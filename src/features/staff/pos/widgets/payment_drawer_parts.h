#pragma once

// The pieces of the till's payment alone (its desktop drawer and its phone sheet): the amounts read
// from the checkout, which card shows its means chosen, the offline banner and the amount at the
// top.

#include "features/staff/pos/state/pos_checkout_state.h"

#include <QString>
#include <QWidget>

#include <optional>

class QLabel;

namespace tavik::pos {

// The amounts of the open checkout, in euros: the pre-bill's total and deposit (0 without a
// pre-bill), whether the deposit is deducted, and the net to collect.
struct PaymentAmounts {
    double total = 0;
    double deposit = 0;
    bool depositDeducted = false;
    double net = 0;

    bool operator==(const PaymentAmounts&) const = default;
};
PaymentAmounts paymentAmountsOf(const PosCheckoutState& state);

// Whether a card is drawn as chosen for the checkout's means: "Autre" for a cheque, a transfer
// or a business account.
bool isPaymentMethodChosen(const std::optional<QString>& paiementType, const QString& cardCode);
inline const QString kAutrePaymentCard = QStringLiteral("AUTRE");

// "Mode hors-ligne — …" in the kit's warning notice.
QWidget* offlineDrawerBanner(QWidget* parent);

// The amount at the top: the total, or "Net à encaisser" over the net when the deposit is
// deducted.
class PaymentAmountBlock : public QWidget {
    Q_OBJECT
  public:
    explicit PaymentAmountBlock(QWidget* parent = nullptr);
    void setAmounts(const PaymentAmounts& amounts);
    QString amountText() const;
    bool showsNetLabel() const;

  private:
    QLabel* netLabel_;
    QLabel* amount_;
};

}  // namespace tavik::pos
