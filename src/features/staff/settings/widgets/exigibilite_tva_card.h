#pragma once

// When the collected VAT becomes due: two options saved after a confirmation; locked for the
// card's life once the server answers that a finalised return fixes it.

#include "features/staff/settings/widgets/vat_settings_card.h"

namespace tavik::settings {

class ExigibiliteTvaCard : public VatSettingsCard {
    Q_OBJECT
  public:
    explicit ExigibiliteTvaCard(Scope scope, QWidget* parent = nullptr);
    bool isLocked() const { return locked_; }

  protected:
    void fill(QVBoxLayout* content, QWidget* parent, const ParametresFiscaux& record) override;

  private:
    void onSelect(ExigibiliteTva chosen, ExigibiliteTva current);

    bool locked_ = false;
};

}  // namespace tavik::settings
