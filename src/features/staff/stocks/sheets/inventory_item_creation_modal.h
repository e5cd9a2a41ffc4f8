#pragma once

// Adds a stock article ("ingrédient") to the catalogue, or edits one: its label (with suggestions
// from the shared product bank), quantities, active switch, unit, account lines, purchase VAT
// rate, preferred supplier and barcodes. It returns no value; its opener reloads what it shows
// whenever it closes.

#include "core/models/inventory_item.h"
#include "features/staff/stocks/models/banque_produit.h"
#include "platform/state/state.h"
#include "shared/components/kit_dialog_card.h"

#include <optional>

class QLabel;

namespace tavik {
class KitTextField;
class TavikSheetFooter;
class Timer;
class ToggleSwitch;
}  // namespace tavik

class QVBoxLayout;

namespace tavik {
class ModalBusyGuard;
}  // namespace tavik

namespace tavik::stocks {

class BanqueSuggestionsList;
class PendingBarcodesSection;
class InventoryItemBarcodesSection;
class PickerField;

class InventoryItemCreationModal : public KitDialogCard {
    Q_OBJECT
  public:
    // None creates an article; an article is edited.
    explicit InventoryItemCreationModal(Scope scope, std::optional<InventoryItem> article = std::nullopt,
                                        QWidget* parent = nullptr);

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    InventoryItemCreationModal(Scope scope, std::optional<InventoryItem> article, QWidget* body,
                               TavikSheetFooter* footer, QWidget* parent);
    void buildPickers(QVBoxLayout* column);
    void render();
    void setQuery(const QString& query);
    void showSuggestions(const QList<BanqueProduit>& products);
    void applySuggestion(const BanqueProduit& produit);
    void chooseUnite();
    void chooseLigneCompte(bool achat);
    void chooseTva();
    void chooseFournisseur();
    // The fields' own checks, then the server's messages for the fields that pass.
    bool validate();
    void submit();

    Scope scope_;
    std::optional<InventoryItem> article_;
    TavikSheetFooter* footer_;
    KitTextField* libelle_ = nullptr;
    KitTextField* quantite_ = nullptr;  // creation only
    KitTextField* seuil_ = nullptr;
    KitTextField* reappro_ = nullptr;
    ToggleSwitch* actif_ = nullptr;
    PickerField* unite_ = nullptr;
    PickerField* ligneStock_ = nullptr;
    PickerField* ligneAchat_ = nullptr;
    PickerField* tva_ = nullptr;
    PickerField* fournisseur_ = nullptr;
    BanqueSuggestionsList* suggestions_ = nullptr;
    PendingBarcodesSection* pending_ = nullptr;
    InventoryItemBarcodesSection* barcodes_ = nullptr;
    ModalBusyGuard* guard_ = nullptr;
    Timer* debounce_ = nullptr;
    Timer* focusLoss_ = nullptr;
    QString query_;
    ProviderSubscription search_;
    bool applyingSuggestion_ = false;
    // The local check of each field that failed at the last submission.
    QMap<QString, QString> localErrors_;
};

}  // namespace tavik::stocks
