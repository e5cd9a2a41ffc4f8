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

    // 460 wide and as tall as its texts wrapped to that width; the dialog scrolls when the window
    // is shorter.
    QSize sizeHint() const override;

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    QWidget* contenu_;
};

QCoro::Task<> showInfoComprendreTvaHelp(QWidget* context);

}  // namespace tavik::comptabilite
