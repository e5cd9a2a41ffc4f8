#pragma once

// "/staff/parametres/legal-fiscal": the legal identity and the mentions printed on documents (nine
// texts saved together, only the changed keys sent) with, between its cards, the three VAT cards,
// which save on their own.

#include "features/staff/settings/widgets/settings_record_page.h"
#include "features/staff/settings/widgets/settings_text_form.h"

#include <optional>
#include <utility>

namespace tavik::settings {

class SettingsLegalFiscalPage : public SettingsRecordPage {
    Q_OBJECT
  public:
    explicit SettingsLegalFiscalPage(Scope scope, QWidget* parent = nullptr);

    // The first client-side error: the SIRET's, then the SIREN's; none when both pass.
    std::optional<QString> validate() const;
    // The key of the first field at fault, with its message.
    std::optional<std::pair<QString, QString>> invalidField() const;

  protected:
    void buildForm(QVBoxLayout* cards, QWidget* column) override;
    void hydrate(const Resto& resto) override;
    bool isDirty() const override;
    void onSave() override;
    void onCancel() override;

  private:
    void edited();

    SettingsTextForm form_;
};

}  // namespace tavik::settings
