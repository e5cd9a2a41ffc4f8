#pragma once

#include <QCoro/QCoroTask>

#include <optional>

#include "shared/widgets/kit_card.h"

namespace tavik {
class TavikSheetFooter;
}

namespace tavik::catalogue {

// Asked before a new product is sent: check its VAT rate and its sales sub-account. "Confirmer"
// closes with true, "Annuler" with nothing.
class ConfirmationCreateProduitSheet : public KitCard {
    Q_OBJECT
  public:
    static constexpr int kWidth = 390;

    explicit ConfirmationCreateProduitSheet(QWidget* parent = nullptr);

    TavikSheetFooter* footer() const { return footer_; }

  private:
    TavikSheetFooter* footer_;
};

// Opens the question as a centred dialog; true only from "Confirmer".
QCoro::Task<std::optional<bool>> showConfirmationCreateProduitSheet(QWidget* context);

}  // namespace tavik::catalogue
