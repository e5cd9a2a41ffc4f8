#pragma once

// "/staff/parametres/preferences": the four behaviour switches of the establishment, saved
// together; only the switches that changed are sent.

#include "features/staff/settings/widgets/settings_record_page.h"

#include <array>

namespace tavik {
class ToggleSwitch;
}

namespace tavik::settings {

class SettingsPreferencesPage : public SettingsRecordPage {
    Q_OBJECT
  public:
    explicit SettingsPreferencesPage(Scope scope, QWidget* parent = nullptr);

    // The changed switches, JSON key with the current value, in the record's order.
    Json buildDiff() const;

  protected:
    void buildForm(QVBoxLayout* cards, QWidget* column) override;
    void hydrate(const Resto& resto) override;
    bool isDirty() const override;
    void onSave() override;
    void onCancel() override;

  private:
    void showValues();

    std::array<bool, 4> current_{};
    std::array<bool, 4> loaded_{};
    std::array<ToggleSwitch*, 4> switches_{};
};

}  // namespace tavik::settings
