#pragma once

// The help of the VAT return page: how the figures are obtained and what they leave out, in a
// centred dialog that a tap outside, the cross or "J'ai compris" closes.

#include <QCoro/QCoroTask>

#include <QWidget>

namespace tavik::comptabilite {

class InfoComprendreTvaSheet : public QWidget {
    Q_OBJECT
  public:
    explicit InfoComprendreTvaSheet(QWidget* parent = nullptr);

  protected:
    void paintEvent(QPaintEvent* event) override;
};

QCoro::Task<> showInfoComprendreTvaHelp(QWidget* context);

}  // namespace tavik::comptabilite
