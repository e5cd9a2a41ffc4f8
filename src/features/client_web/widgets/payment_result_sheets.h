#pragma once

// Where an online payment stands, over the page: in progress (while the hosted page is open),
// validated (with the receipts, an invoice for the order, the restaurant's review page and a close
// button) or not completed. And the sheet that says why a payment could not start.
//
//   co_await showProcessPaymentMsgSheet(this, scope, u"SUCCEED"_s, commandeId, clientId);

#include "platform/state/scope.h"

#include <QCoro/QCoroTask>
#include <QString>
#include <QWidget>

#include <optional>

class QMouseEvent;
class QPushButton;

namespace tavik::client_web {

class ProcessPaymentMsgSheet : public QWidget {
    Q_OBJECT
  public:
    ProcessPaymentMsgSheet(Scope scope, QString status, std::optional<QString> commandeId,
                           std::optional<QString> clientId, QWidget* parent = nullptr);

    const QString& status() const { return status_; }
    // The buttons shown, in order ("Ticket", "Demander une facture", "Laisser un avis", "Fermer").
    QList<QPushButton*> buttons() const { return buttons_; }

  protected:
    void mousePressEvent(QMouseEvent* event) override;

  private:
    QPushButton* addButton(const QString& text, const QString& name, bool outlined);

    Scope scope_;
    QString status_;
    QList<QPushButton*> buttons_;
    QWidget* column_;
};

// The message of a payment that could not start ("Paiement impossible pour le moment, veuillez
// réessayer." when empty) and "Fermer".
class ErrorCreatePaySessionSheet;

QCoro::Task<> showProcessPaymentMsgSheet(QWidget* context, Scope scope, QString status,
                                         std::optional<QString> commandeId = std::nullopt,
                                         std::optional<QString> clientId = std::nullopt);
QCoro::Task<> showErrorCreatePaySessionSheet(QWidget* context, QString message);
// Closes the "in progress" sheets open over the window (the guest came back from the hosted page).
void closeProcessingPaymentSheets(QWidget* window);

}  // namespace tavik::client_web
