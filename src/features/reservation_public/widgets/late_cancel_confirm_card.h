#pragma once

// The question asked before a cancellation that falls after the free-cancellation deadline of a
// card hold: the charge it costs ("Annulation après le … : 25,00 € seront prélevés sur votre
// carte."), a confirm button naming the amount and "Garder ma réservation".
//
//   const bool confirmed = co_await askLateCancel(this, deadline, 25);

#include <QCoro/QCoroTask>
#include <QDateTime>
#include <QWidget>

#include <functional>

class QPushButton;

namespace tavik::reservation_public {

class LateCancelConfirmCard : public QWidget {
    Q_OBJECT
  public:
    static inline const QString kConfirmName = QStringLiteral("reservation-late-cancel-confirm");

    LateCancelConfirmCard(double amount, const QDateTime& deadline, std::function<void()> onConfirm,
                          std::function<void()> onCancel, QWidget* parent = nullptr);

    QPushButton* confirmButton() const { return confirm_; }

  private:
    QPushButton* confirm_;
};

// Shows the card in a centred dialog; true only when the guest confirms.
QCoro::Task<bool> askLateCancel(QWidget* context, QDateTime deadline, double amount);

}  // namespace tavik::reservation_public
