#pragma once

#include "platform/state/state.h"
#include "shared/widgets/kit_card.h"

class QLabel;
class QLineEdit;

namespace tavik {
class TavikSheetFooter;
}

namespace tavik::qr_codes {

// The dialog that asks the server for a batch of blank QR codes of the current restaurant: how
// many (1 to 500), the text their labels start with and the number they count from. It closes
// without a value; the opener reloads what lists codes.
class CreateQrCodeModal : public KitCard {
    Q_OBJECT
  public:
    static constexpr int kMaxWidth = 600;

    explicit CreateQrCodeModal(Scope scope, QWidget* parent = nullptr);

  private:
    void create();
    void render();

    Scope scope_;
    QLineEdit* count_;
    QLabel* countError_;
    QLineEdit* prefix_;
    QLineEdit* start_;
    TavikSheetFooter* footer_;
};

}  // namespace tavik::qr_codes
