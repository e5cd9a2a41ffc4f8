#pragma once

// The VAT rate a reservation deposit is recorded under until the meal is billed: one option per
// rate the server allows, saved at once on a tap.

#include "features/staff/settings/widgets/vat_settings_card.h"

namespace tavik::settings {

class TauxTvaAcompteCard : public VatSettingsCard {
    Q_OBJECT
  public:
    explicit TauxTvaAcompteCard(Scope scope, QWidget* parent = nullptr);

  protected:
    void fill(QVBoxLayout* content, QWidget* parent, const ParametresFiscaux& record) override;

  private:
    void onSelect(const QString& rate);
};

}  // namespace tavik::settings
