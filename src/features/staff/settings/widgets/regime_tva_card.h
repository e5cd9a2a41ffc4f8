#pragma once

// The VAT regime: read-only for the establishment's own users, a choice for the publisher's team
// (after a confirmation).

#include "features/staff/settings/widgets/vat_settings_card.h"

namespace tavik::settings {

class RegimeTvaCard : public VatSettingsCard {
    Q_OBJECT
  public:
    explicit RegimeTvaCard(Scope scope, QWidget* parent = nullptr);

  protected:
    void fill(QVBoxLayout* content, QWidget* parent, const ParametresFiscaux& record) override;

  private:
    void onSelect(RegimeTva chosen, RegimeTva current);
};

}  // namespace tavik::settings
