#pragma once

// The payment panel of the desktop till: while the checkout's drawer is open it covers the page,
// the rest of the page blurred and deaf to taps on the left, the payment panel on the right.
// Open or not, it performs the checkout's queued reactions for the page.
//
//   auto* drawer = new PaymentDrawer(scope, page);   // follows the page's size

#include "features/staff/pos/state/pos_checkout_state.h"
#include "platform/state/state.h"

#include <QPixmap>
#include <QWidget>

class QVariantAnimation;

namespace tavik::pos {

class PaymentPanel;

class PaymentDrawer : public QWidget {
    Q_OBJECT
  public:
    static constexpr int kPanelWidth = 700;

    PaymentDrawer(Scope scope, QWidget* page);

    bool isOpen() const { return open_; }
    PaymentPanel* panel() const { return panel_; }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

  private:
    void fitToPage();
    void setOpen(bool open);

    Scope scope_;
    QWidget* page_;
    QWidget* frame_;
    PaymentPanel* panel_;
    QPixmap backdrop_;
    QVariantAnimation* fade_;
    bool open_ = false;
};

}  // namespace tavik::pos
