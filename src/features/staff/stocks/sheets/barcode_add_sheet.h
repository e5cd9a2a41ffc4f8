#pragma once

// Checks a typed barcode and closes with a BarcodeDraft (or with nothing when cancelled). It never
// calls the server.

#include "features/staff/stocks/models/barcode_draft.h"
#include "features/staff/stocks/models/inventory_container_type.h"
#include "shared/components/kit_dialog_card.h"

#include <QCoro/QCoroTask>

#include <optional>

class QCheckBox;
class QLabel;

namespace tavik {
class KitChip;
class KitTextField;
}  // namespace tavik

namespace tavik::stocks {

class BarcodeAddSheet : public KitDialogCard {
    Q_OBJECT
  public:
    // `contenants`: the containers the code may name; `unite`: the article's unit code.
    explicit BarcodeAddSheet(QList<InventoryContainerType> contenants = {},
                             std::optional<QString> unite = std::nullopt, QWidget* parent = nullptr);

  protected:
    void showEvent(QShowEvent* event) override;

  private:
    BarcodeAddSheet(QList<InventoryContainerType> contenants, std::optional<QString> unite, QWidget* body,
                    QWidget* footer, QWidget* parent);
    void onValider();
    void selectContainer(std::optional<QString> id);

    QList<InventoryContainerType> contenants_;
    std::optional<QString> chosen_;
    KitTextField* code_ = nullptr;
    QWidget* variableWeight_ = nullptr;
    QCheckBox* codeInterne_ = nullptr;
    QList<KitChip*> chips_;  // "Unité" first
};

// Opens the sheet as a centred dialog over `context`; the draft, or nothing when dismissed.
QCoro::Task<std::optional<BarcodeDraft>> showBarcodeAddSheet(QWidget* context,
                                                             QList<InventoryContainerType> contenants = {},
                                                             std::optional<QString> unite = std::nullopt);

}  // namespace tavik::stocks
