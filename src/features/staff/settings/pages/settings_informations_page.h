#pragma once

// "/staff/parametres/informations": the establishment's public identity and contact, its logo, the
// customers' Wi-Fi and review link (saved together, only the changed keys sent, the uploaded logo
// last), then the weekly opening hours, which save on their own.

#include "features/staff/settings/widgets/settings_record_page.h"
#include "features/staff/settings/widgets/settings_text_form.h"

#include <optional>
#include <utility>

class QPushButton;
class QToolButton;

namespace tavik {
class KitButton;
class ProductImage;
}  // namespace tavik

namespace tavik::settings {

class SettingsInformationsPage : public SettingsRecordPage {
    Q_OBJECT
  public:
    explicit SettingsInformationsPage(Scope scope, QWidget* parent = nullptr);

    // The first failing rule's message, none when the form passes.
    std::optional<QString> validate() const;
    // The key of the first field at fault, with its message.
    std::optional<std::pair<QString, QString>> invalidField() const;
    Json buildDiff() const;
    bool isUploading() const { return uploading_; }
    const std::optional<QString>& pendingLogoPath() const { return pendingPath_; }

  protected:
    void buildForm(QVBoxLayout* cards, QWidget* column) override;
    void hydrate(const Resto& resto) override;
    bool isDirty() const override;
    void onSave() override;
    void onCancel() override;

  private:
    void onPickLogo();
    void showLogo();

    SettingsTextForm form_;
    std::optional<QString> savedLogoPath_;
    std::optional<QString> pendingPath_;
    std::optional<QString> pendingUrl_;
    bool passwordMasked_ = true;
    bool uploading_ = false;
    ProductImage* logo_ = nullptr;
    KitButton* logoButton_ = nullptr;
    QToolButton* eye_ = nullptr;
};

}  // namespace tavik::settings
