#pragma once

#include "features/staff/catalogue/state/produit_form_state.h"
#include "platform/state/state.h"

#include <QWidget>

#include <optional>

class QComboBox;
class QFrame;
class QLabel;
class QPushButton;
class QVBoxLayout;

namespace tavik {
class BusyButton;
class IconButton;
class MasonryLayout;
class Spinner;
class ToggleSwitch;
}  // namespace tavik

namespace tavik::catalogue {

class CataloguePickerRow;
class CatalogueTextField;
class MenuDisponibleCell;
class MenuImageCell;
class ProduitFormNotifier;
class UniversalRoundCheckbox;

// The page that creates a product: its settings in a staggered grid (two columns on a desktop or
// tablet-width window), its components picked among the stock articles, and "Annuler" and
// "Créer". It is opened through showTavikModal and closes itself without a result once the product
// is created ("Produit créé"). The texts stay in its fields; everything else is the product form's,
// which lives as long as the page.
class CreateProduitPage : public QWidget {
    Q_OBJECT
  public:
    explicit CreateProduitPage(Scope scope, QWidget* parent = nullptr);

    CatalogueTextField* nomField() const { return nom_; }
    CatalogueTextField* prixField() const { return prix_; }
    MasonryLayout* grid() const { return grid_; }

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

  private:
    ProduitFormNotifier& form() const;
    QWidget* buildHappyHour();
    QWidget* buildTvaEmporter();
    QWidget* buildTypeVente();
    QWidget* buildVisibilite();
    QWidget* buildLieuPrep();
    QWidget* buildLigneCompte();
    QWidget* buildTemps(CatalogueTextField* field);
    void render(const ProduitFormState& state);
    void renderComposition(const ProduitFormState& state);
    void fitColumns();
    void pickTva(bool emporter);
    void pickCategorie();
    void pickAllergenes();
    void pickLigneCompte();
    void addComponent();
    void submit();
    void uploadImage();
    void deleteImage();

    Scope scope_;
    CatalogueTextField* nom_;
    CatalogueTextField* description_;
    CatalogueTextField* prix_;
    CatalogueTextField* hhPrix_;
    CatalogueTextField* tempsPreparation_;
    CatalogueTextField* tempsCuisson_;
    ToggleSwitch* happyHour_;
    QFrame* hhLine_;
    CataloguePickerRow* tva_;
    CataloguePickerRow* tvaEmporter_;
    IconButton* tvaEmporterClear_;
    CataloguePickerRow* categorie_;
    CataloguePickerRow* allergenes_;
    QComboBox* typeVente_;
    MenuDisponibleCell* disponible_;
    QList<UniversalRoundCheckbox*> visibilityBoxes_;
    QPushButton* bar_;
    QPushButton* cuisine_;
    QWidget* compteImpose_;
    QLabel* compteImposeText_;
    Spinner* compteSpinner_;
    QLabel* compteLock_;
    CataloguePickerRow* compteManuel_;
    MenuImageCell* image_;
    MasonryLayout* grid_;
    QVBoxLayout* compositionLayout_;
    QPushButton* cancel_;
    BusyButton* submit_;
    std::optional<QList<SectionComponentRequest>> renderedSections_;
};

}  // namespace tavik::catalogue
