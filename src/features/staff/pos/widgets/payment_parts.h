#pragma once

// The pieces that the desktop payment drawer and the phone payment sheet share (and that the
// table bill pages reuse): the amounts read from the checkout, a payment method card, the notice
// of a reservation deposit, the offline banner and the validation and secondary buttons.

#include "features/staff/pos/state/pos_checkout_state.h"
#include "shared/components/kit_icon.h"
#include "shared/components/kit_notice.h"

#include <QAbstractButton>
#include <QFont>
#include <QFrame>
#include <QString>

#include <functional>
#include <optional>

class QLabel;
class QPushButton;

namespace tavik {
class KitButton;
}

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

// A low tile with an icon, a label and an optional caption. Chosen: accent border and icon,
// strong label; disabled: half opacity and deaf to taps.
class PaymentMethodCard : public QAbstractButton {
    Q_OBJECT
  public:
    PaymentMethodCard(KitIcon icon, const QString& label, QWidget* parent = nullptr);

    void setChosen(bool chosen);
    bool isChosen() const { return chosen_; }
    void setCaption(std::optional<QString> caption);
    const std::optional<QString>& caption() const { return caption_; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    // The label's font at the card's width.
    QFont labelFont() const;

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    QFont fittedFont(const QString& text, QFont font) const;

    KitIcon icon_;
    bool chosen_ = false;
    std::optional<QString> caption_;
};

// The reservation deposit to be credited, with what happens to it in a split payment; hidden
// when the amount is not above 0.
class DepositCreditNotice : public KitNotice {
    Q_OBJECT
  public:
    explicit DepositCreditNotice(QWidget* parent = nullptr);
    void setAmount(double amount);
    QString headline() const;
};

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

// A full-width validation button: filled when primary, outlined otherwise; busy shows the ring.
KitButton* paymentValidateButton(const QString& label, bool primary, QWidget* parent);
// A small outlined button with its icon before the label ("Remise", "Ticket").
QPushButton* paymentSecondaryButton(KitIcon icon, const QString& label, QWidget* parent);

}  // namespace tavik::pos
