#pragma once

#include "features/staff/catalogue/state/produit_form_state.h"
#include "platform/state/state.h"
#include "theme/app_colors.h"

#include <QWidget>

#include <optional>

class QVBoxLayout;

namespace tavik {
class ToggleSwitch;
}

namespace tavik::catalogue {

class ProduitFormNotifier;

// The rules of the composition, for the one sheet of the page that holds it: the outlined boxes
// of its switch and sections, and "Ajouter un composant".
QString produitCompositionRules(const AppColors& c);

// The product page's composition: "Personnalisable par le client ?" with its switch, one card per
// section (its name; when customisable its deletion and its bounds), its components with their
// quantity taken from stock (and their extra price when customisable), "Ajouter un composant" per
// section, and "Ajouter une section" when customisable. It keeps no value: it shows the form and
// hands every change to it; numbers are asked through the quantity sheet.
class ProduitCompositionEditor : public QWidget {
    Q_OBJECT
  public:
    explicit ProduitCompositionEditor(Scope scope, QWidget* parent = nullptr);

    // Shows the form's mode and sections; the cards are rebuilt only when these changed.
    void render(const ProduitFormState& state);

  private:
    ProduitFormNotifier& form() const;
    QWidget* buildSectionCard(const ProduitFormState& state, int sectionIndex);
    QWidget* buildComponentRow(const SectionComponentRequest& section, int sectionIndex, int componentIndex,
                               bool isPerso);
    void addSection();
    void addComponent(int sectionIndex);
    // Opens the quantity sheet and hands a returned number to `apply`.
    void askNumber(QString title, QString subtitle, double initial, QString hint,
                   std::function<void(ProduitFormNotifier&, double)> apply);

    Scope scope_;
    ToggleSwitch* perso_;
    QVBoxLayout* sectionsLayout_;
    QWidget* addSection_;
    std::optional<std::pair<bool, QList<SectionComponentRequest>>> rendered_;
};

}  // namespace tavik::catalogue
