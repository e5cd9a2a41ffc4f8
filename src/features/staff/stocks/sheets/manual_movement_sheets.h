#pragma once

// The twin sheets that record one manual stock movement of one article: an entry (receipt outside
// purchase orders, donation, correction) or an exit for a stated motive. Opened from an article's
// page with that article fixed, or from the movements page without one (the article is then
// picked). They close with true once the server recorded the movement, false on "Annuler".

#include "core/models/inventory_item.h"
#include "features/staff/stocks/models/inventory_container_type.h"
#include "features/staff/stocks/models/stock_manual_exit_motif.h"
#include "platform/state/scope.h"
#include "shared/components/kit_dialog_card.h"

#include <QCoro/QCoroTask>

#include <optional>

class QLabel;
class QPushButton;

namespace tavik {
class KitDropDown;
class KitTextField;
}  // namespace tavik

namespace tavik {
class TavikSheetFooter;
}  // namespace tavik

namespace tavik {
class ModalBusyGuard;
}  // namespace tavik

namespace tavik::stocks {

enum class ManualMovementKind { entree, sortie };

class ManualMovementSheet : public KitDialogCard {
    Q_OBJECT
  public:
    ManualMovementSheet(Scope scope, ManualMovementKind kind, std::optional<InventoryItem> item,
                        QWidget* parent = nullptr);

    QPushButton* articleBox() const { return articleBox_; }
    KitTextField* quantiteField() const { return quantite_; }
    KitTextField* prixField() const { return prix_; }
    KitTextField* motifField() const { return motif_; }
    KitTextField* detailField() const { return detail_; }
    KitTextField* nbConteneursField() const { return nbConteneurs_; }
    KitDropDown* motifCombo() const { return motifCombo_; }
    KitDropDown* formatCombo() const { return formatCombo_; }
    TavikSheetFooter* footer() const { return footer_; }
    // Chooses the article as the picker would.
    void chooseItem(const InventoryItem& item);

  private:
    ManualMovementSheet(Scope scope, ManualMovementKind kind, std::optional<InventoryItem> item,
                        QWidget* body, TavikSheetFooter* footer, QWidget* parent);
    void pickItem();
    void showItem();
    void showFormats();
    void onFormatChosen(int index);
    void onMotifChosen(int index);
    void clearErrors();
    void render();
    void submit();

    Scope scope_;
    ManualMovementKind kind_;
    bool itemFixed_;
    std::optional<InventoryItem> item_;
    std::optional<InventoryContainerType> format_;
    QList<InventoryContainerType> formats_;
    StockManualExitMotif motifChoice_ = StockManualExitMotif::casse;
    QPushButton* articleBox_;
    QLabel* articleError_;
    QLabel* articleName_;
    QLabel* articleStock_;
    KitTextField* quantite_;
    KitTextField* prix_ = nullptr;
    KitTextField* motif_ = nullptr;
    KitDropDown* motifCombo_ = nullptr;
    KitTextField* detail_ = nullptr;
    QWidget* formatBox_;
    KitDropDown* formatCombo_;
    KitTextField* nbConteneurs_;
    QLabel* globalError_;
    TavikSheetFooter* footer_;
    ModalBusyGuard* guard_;
};

class EntreeManuelleSheet : public ManualMovementSheet {
    Q_OBJECT
  public:
    EntreeManuelleSheet(Scope scope, std::optional<InventoryItem> item, QWidget* parent = nullptr)
        : ManualMovementSheet(scope, ManualMovementKind::entree, std::move(item), parent) {}
};

class SortieManuelleSheet : public ManualMovementSheet {
    Q_OBJECT
  public:
    SortieManuelleSheet(Scope scope, std::optional<InventoryItem> item, QWidget* parent = nullptr)
        : ManualMovementSheet(scope, ManualMovementKind::sortie, std::move(item), parent) {}
};

// True after a recorded movement; false after "Annuler", the close icon or any other closing.
QCoro::Task<bool> showEntreeManuelleSheet(QWidget* context, Scope scope,
                                          std::optional<InventoryItem> item = {});
QCoro::Task<bool> showSortieManuelleSheet(QWidget* context, Scope scope,
                                          std::optional<InventoryItem> item = {});

}  // namespace tavik::stocks
