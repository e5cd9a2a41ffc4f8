#pragma once

#include "platform/state/state.h"
#include "shared/widgets/kit_card.h"

#include <QCoro/QCoroTask>

class QLabel;
class QVBoxLayout;

namespace tavik {
class IconButton;
class TavikSheetFooter;
}  // namespace tavik

namespace tavik::pos {

// The step before the cart's lines go to the kitchen and bar without payment: where the order
// goes, its lines and total, and "Paiement après commande". Confirming sends the order; the sheet
// closes with true once sent, false when closed by hand.
class SendToPreparationSheet : public KitCard {
    Q_OBJECT
  public:
    explicit SendToPreparationSheet(Scope scope, QWidget* parent = nullptr);

    TavikSheetFooter* footer() const { return footer_; }
    QSize sizeHint() const override;

  private:
    void refresh();
    void setSubmitting(bool submitting);
    void confirm();

    Scope scope_;
    IconButton* close_;
    QLabel* location_;
    QLabel* count_;
    QVBoxLayout* rows_;
    QLabel* total_;
    TavikSheetFooter* footer_;
};

// The description of a failed send, by the server's code.
QString sendToPreparationErrorText(const std::optional<QString>& code);

// Opens the sheet as a centred dialog: true when the order was sent, false otherwise.
QCoro::Task<bool> showSendToPreparationSheet(QWidget* context, Scope scope);

}  // namespace tavik::pos
