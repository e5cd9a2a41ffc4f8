#pragma once

#include "core/models/catalogue_picker_records.h"
#include "features/staff/catalogue/models/produit_detail.h"
#include "features/staff/catalogue/state/produit_form_state.h"
#include "platform/state/async_value.h"
#include "platform/state/state.h"

#include <QHash>
#include <QWidget>

#include <chrono>
#include <optional>

class QFrame;
class QLabel;
class QPushButton;
class QVBoxLayout;

namespace tavik {
class KitButton;
class KitForm;
class KitTextField;
class UniversalRoundCheckbox;
}  // namespace tavik

namespace tavik {
class KitDropDown;
}  // namespace tavik

namespace tavik {
class KitButton;
class SuggestionListPanel;
class Timer;
class IconButton;
class MasonryLayout;
class Spinner;
class ToggleSwitch;
}  // namespace tavik

namespace tavik::etablissement {
class PrepStationsProductCell;
}

namespace tavik::catalogue {

class CataloguePickerRow;
class MenuDisponibleCell;
class MenuImageCell;
class ProduitCompositionEditor;
class ProduitFormNotifier;

// The page that creates or edits a product: its settings in a staggered grid (two columns on a
// desktop or tablet-width window), the stock articles offered under its name, its composition, and
// "Annuler" and "Créer" or "Modifier". Given a product it edits it; given a stock article it
// creates a product made of that article; otherwise it creates an empty one. It is opened through
// showTavikModal and closes itself without a result once the product is saved. The texts stay in
// its fields; everything else is the product form's, which lives as long as the page.
class CreateProduitPage : public QWidget {
    Q_OBJECT
  public:
    explicit CreateProduitPage(Scope scope, std::optional<ProduitDetail> produit = std::nullopt,
                               std::optional<CatalogueInventoryItem> inventoryItem = std::nullopt,
                               QWidget* parent = nullptr);

    KitTextField* nomField() const;
    KitTextField* prixField() const;
    MasonryLayout* grid() const { return grid_; }
    // The text the name suggestions filter on: the typed name 250 ms after the last keystroke,
    // emptied 250 ms after the field loses the focus.
    const QString& nomQuery() const { return nomQuery_; }

    // How long the name waits before its suggestions follow it, and before they go once the field
    // has lost the focus.
    static constexpr std::chrono::milliseconds kNomDelay{250};

    // As wide as allowed (at most kMaxWidth) and as tall as the window: the page scrolls inside.
    QSize sizeHint() const override { return {kMaxWidth, 100000}; }
    static constexpr int kMaxWidth = 1100;

    // "Allergène(s)", with " (n sélectionné(s))" once some are chosen.
    static QString allergenesText(qsizetype count);
    // A rate as the page writes it: its label, " · " and the percentage with at least one decimal.
    static QString tvaText(const Tva& tva);

  protected:
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    ProduitFormNotifier& form() const;
    QWidget* buildNom();
    void start();
    void setNomQuery(const QString& query);
    void renderSuggestions();
    void applySuggestion(const CatalogueInventoryItem& item);
    QWidget* buildHappyHour();
    QWidget* buildTvaEmporter();
    QWidget* buildTypeVente();
    QWidget* buildVisibilite();
    QWidget* buildLieuPrep();
    QWidget* buildPostesPrep();
    QWidget* buildLigneCompte();
    QWidget* buildTemps(KitTextField* field);
    void render(const ProduitFormState& state);
    void fitColumns();
    void pickTva(bool emporter);
    void pickCategorie();
    void pickAllergenes();
    void pickLigneCompte();
    void submit();
    // The fields show the state's texts (as the form opens, after a suggestion is taken).
    void showTexts();
    // Escape, a click outside or a drag down on the form's modal: it closes at once when nothing
    // was changed, and asks "Quitter sans sauvegarder ?" first otherwise.
    void askToLeave();
    void uploadImage();
    void deleteImage();

    Scope scope_;
    // The form as it opened: what the person changes since is what leaving would lose.
    std::optional<ProduitFormState> pristine_;
    bool leaveGuardInstalled_ = false;
    bool tvaChosen_ = false;
    bool askingToLeave_ = false;
    bool submitRunning_ = false;  // a save runs, from the tap to its answer
    std::optional<ProduitDetail> produit_;
    std::optional<CatalogueInventoryItem> inventoryItem_;
    QString nomQuery_;
    Timer* nomDebounce_;
    Timer* nomFocusTimer_;
    AsyncValue<QList<CatalogueInventoryItem>> inventaire_;
    // The numbers of the sales lines (class 7) by id: a saved product names its line by id only.
    QHash<QString, QString> numerosDesLignes_;
    QList<CatalogueInventoryItem> suggested_;
    SuggestionListPanel* suggestions_;
    KitForm* fields_;
    KitTextField* hhPrix_;
    ToggleSwitch* happyHour_;
    QFrame* hhLine_;
    CataloguePickerRow* tva_;
    CataloguePickerRow* tvaEmporter_;
    IconButton* tvaEmporterClear_;
    CataloguePickerRow* categorie_;
    CataloguePickerRow* allergenes_;
    KitDropDown* typeVente_;
    MenuDisponibleCell* disponible_;
    QList<UniversalRoundCheckbox*> visibilityBoxes_;
    KitButton* bar_;
    KitButton* cuisine_;
    etablissement::PrepStationsProductCell* postesPrep_;
    QWidget* compteImpose_;
    QLabel* compteImposeText_;
    Spinner* compteSpinner_;
    QLabel* compteLock_;
    CataloguePickerRow* compteManuel_;
    MenuImageCell* image_;
    MasonryLayout* grid_;
    ProduitCompositionEditor* composition_;
    QPushButton* cancel_;
    KitButton* submit_;
};

}  // namespace tavik::catalogue
