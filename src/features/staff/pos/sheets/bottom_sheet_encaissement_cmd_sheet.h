#pragma once

// The phone till's payment screen, a bottom sheet 750 high over the page: the payment panel laid
// out for a narrow screen. The phone page opens it when the checkout opens and closes it when the
// checkout closes.

#include "platform/state/state.h"

#include <QWidget>

namespace tavik::pos {

class PaymentPanel;

class BottomSheetEncaissementCmdSheet : public QWidget {
    Q_OBJECT
  public:
    static constexpr int kSheetHeight = 750;

    explicit BottomSheetEncaissementCmdSheet(Scope scope, QWidget* parent = nullptr);

    PaymentPanel* panel() const { return panel_; }
    QSize sizeHint() const override;

  private:
    PaymentPanel* panel_;
};

}  // namespace tavik::pos
