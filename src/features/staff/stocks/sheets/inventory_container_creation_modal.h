#pragma once

// Adds a container to a stock article, or edits one: its preset name, its capacity in the
// article's unit and the default flag. It closes itself after a successful save, with no value;
// its opener reloads what it shows.

#include "core/models/inventory_item.h"
#include "features/staff/stocks/models/inventory_container_type.h"
#include "platform/state/state.h"
#include "shared/components/kit_dialog_card.h"

#include <optional>

namespace tavik {
class KitTextField;
class TavikSheetFooter;
class ToggleSwitch;
}  // namespace tavik

namespace tavik {
class ModalBusyGuard;
}  // namespace tavik

namespace tavik::stocks {

class PickerField;

class InventoryContainerCreationModal : public KitDialogCard {
    Q_OBJECT
  public:
    InventoryContainerCreationModal(Scope scope, InventoryItem article,
                                    std::optional<InventoryContainerType> editing = std::nullopt,
                                    QWidget* parent = nullptr);

  private:
    InventoryContainerCreationModal(Scope scope, InventoryItem article,
                                    std::optional<InventoryContainerType> editing, QWidget* body,
                                    TavikSheetFooter* footer, QWidget* parent);
    void chooseNom();
    void submit();
    void render();

    Scope scope_;
    InventoryItem article_;
    std::optional<InventoryContainerType> editing_;
    std::optional<QString> nom_;
    TavikSheetFooter* footer_;
    PickerField* nomPicker_ = nullptr;
    KitTextField* contenance_ = nullptr;
    ToggleSwitch* isDefault_ = nullptr;
    ModalBusyGuard* guard_ = nullptr;
};

}  // namespace tavik::stocks
