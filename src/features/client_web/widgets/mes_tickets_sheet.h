#pragma once

// The guest's receipts, from the payments made on this device: the list (with its drawn empty
// state, animated once when it first shows), and the view of one receipt as it would print, which
// saves it as a PNG image and leads to the invoice request when the receipt names its order and
// customer.
//
//   co_await showMesTicketsSheet(this, scope);

#include "features/client_web/models/payment_records.h"
#include "platform/state/async_value.h"
#include "platform/state/scope.h"

#include <QCoro/QCoroTask>
#include <QList>
#include <QWidget>

class QPushButton;
class QVBoxLayout;
class QVariantAnimation;

namespace tavik {
class ReceiptTicketWidget;
}

namespace tavik::client_web {

// "Aucun ticket": a drawn document, fading in, sliding up and growing into place once (700 ms).
class MesTicketsEmptyState : public QWidget {
    Q_OBJECT
  public:
    explicit MesTicketsEmptyState(QWidget* parent = nullptr);

    QVariantAnimation* entrance() const { return entrance_; }

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    QVariantAnimation* entrance_;
    QWidget* drawing_;
};

// The list of the device's receipts (loading, error with its retry, empty, or one row each).
class MesTicketsSheet : public QWidget {
    Q_OBJECT
  public:
    MesTicketsSheet(Scope scope, QWidget* parent = nullptr);

    // "loading", "error", "empty" or "list".
    const QString& shownState() const { return state_; }
    QList<QAbstractButton*> rows() const { return rows_; }

  private:
    void show(const AsyncValue<QList<TicketAdditionPreview>>& value);

    Scope scope_;
    ProviderSubscription subscription_;
    QString state_;
    QVBoxLayout* column_;
    QWidget* body_ = nullptr;
    QList<QAbstractButton*> rows_;
};

class TicketViewSheet : public QWidget {
    Q_OBJECT
  public:
    TicketViewSheet(Scope scope, TicketAdditionPreview receipt, QWidget* parent = nullptr);

    QPushButton* downloadButton() const { return download_; }
    // Null unless the receipt names its order and customer.
    QPushButton* invoiceButton() const { return invoice_; }
    bool isDownloading() const { return downloading_; }
    QCoro::Task<> downloadTicket();

  protected:
    void mousePressEvent(QMouseEvent* event) override;

  private:
    Scope scope_;
    TicketAdditionPreview receipt_;
    ReceiptTicketWidget* ticket_;
    QWidget* card_;
    QPushButton* download_;
    QPushButton* invoice_ = nullptr;
    bool downloading_ = false;
};

QCoro::Task<> showMesTicketsSheet(QWidget* context, Scope scope);
QCoro::Task<> showWebClientTicketViewSheet(QWidget* context, Scope scope, TicketAdditionPreview receipt);

}  // namespace tavik::client_web
