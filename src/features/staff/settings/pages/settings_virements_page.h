#pragma once

// "/staff/parametres/virements-fournisseurs": whether suppliers may be paid by a transfer started
// from the application, and the ceiling of one transfer. Without a transfer rail on the server the
// page says the feature is unavailable.

#include "platform/state/state.h"

#include "shared/widgets/kit_page_states.h"

#include <QWidget>

#include <optional>

class QLabel;

namespace tavik {
class KitButton;
class KitTextField;
class ToggleSwitch;
}  // namespace tavik

namespace tavik::settings {

class SettingsVirementsPage : public QWidget {
    Q_OBJECT
  public:
    explicit SettingsVirementsPage(Scope scope, QWidget* parent = nullptr);

    bool isSaving() const { return saving_; }

  private:
    void followResto();
    void showState();
    void syncForm();
    void onSave();
    bool canEdit() const;

    Scope scope_;
    std::optional<QString> restoId_;
    QObject* capabilitiesOwner_ = nullptr;
    bool allowed_ = false;
    bool seeded_ = false;
    bool saving_ = false;

    KitPageStates* stack_;
    QWidget* noResto_;
    QWidget* loading_;
    QWidget* error_;
    QWidget* unavailable_;
    QWidget* form_;
    ToggleSwitch* switch_;
    KitTextField* plafond_;
    QWidget* readOnlyRow_;
    KitButton* save_;
};

}  // namespace tavik::settings
