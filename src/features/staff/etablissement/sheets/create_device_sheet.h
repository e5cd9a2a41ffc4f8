#pragma once

// "Créer un terminal": a shared terminal's name, shared password, access channels, own cash
// session and receipt printer. Closes with the created DeviceModel, or nothing when cancelled.
// Every message shows from the first display and follows each keystroke.

#include "features/staff/etablissement/widgets/etablissement_sheet.h"
#include "shared/forms/kit_form.h"

namespace tavik {
class KitTextField;
}  // namespace tavik

namespace tavik {
class KitDropDown;
}  // namespace tavik

namespace tavik {
class SwitchTile;
}  // namespace tavik

namespace tavik::etablissement {

class ChannelChecks;

class CreateDeviceSheet : public EtablissementSheet {
    Q_OBJECT
  public:
    explicit CreateDeviceSheet(Scope scope, QWidget* parent = nullptr);

  protected:
    void onPrimary() override;

  private:
    void render();
    void validateAll(KitForm::Reveal reveal = KitForm::Reveal::nothing);
    // The name, the shared password and the printer's name, declared once with their checks.
    KitForm* form_;
    KitTextField* secret_;
    ChannelChecks* channels_;
    SwitchTile* caisse_;
    SwitchTile* printer_;
    SwitchTile* drawer_;
    KitDropDown* paperWidth_;
    QWidget* printerBox_;
};

}  // namespace tavik::etablissement
