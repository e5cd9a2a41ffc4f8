#pragma once

// The pieces the till's payment (its desktop drawer and its phone sheet) and a table's bill draw
// alike: a payment method card, the notice of a reservation deposit, and the validation and
// secondary buttons.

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

// A full-width validation button: filled when primary, outlined otherwise; busy shows the ring.
KitButton* paymentValidateButton(const QString& label, bool primary, QWidget* parent);
// A small outlined button with its icon before the label ("Remise", "Ticket").
QPushButton* paymentSecondaryButton(KitIcon icon, const QString& label, QWidget* parent);

}  // namespace tavik
