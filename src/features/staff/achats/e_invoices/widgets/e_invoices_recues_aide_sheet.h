#pragma once

// What the received e-invoices page is for, in a centred dialog closed by its cross or
// "J'ai compris".

#include <QCoro/QCoroTask>
#include <QWidget>

namespace tavik::achats {

class EInvoicesRecuesAideSheet : public QWidget {
    Q_OBJECT
  public:
    explicit EInvoicesRecuesAideSheet(QWidget* parent = nullptr);

    // As wide as its card may be: the modal narrows it on a phone.
    QSize sizeHint() const override { return {460, QWidget::sizeHint().height()}; }

  protected:
    void paintEvent(QPaintEvent* event) override;
};

QCoro::Task<> showEInvoicesRecuesAide(QWidget* context);

}  // namespace tavik::achats
