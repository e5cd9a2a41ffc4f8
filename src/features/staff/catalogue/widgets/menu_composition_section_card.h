#pragma once

#include "features/staff/catalogue/state/menu_form_state.h"
#include "platform/state/state.h"
#include "theme/app_colors.h"

#include <QString>
#include <QWidget>

#include <optional>

class QLabel;

namespace tavik::catalogue {

class MenuFormNotifier;

// The price of a product in a section: the shortest decimal text with at least one decimal and
// "€" after it ("2.5€", "0.0€").
QString prixExtraText(double prixExtra);

// The confirmation text of a section's deletion, by its number of products.
QString sectionDeletionMessage(qsizetype produits);

// The rules of the section cards, for the one sheet of the page that holds them.
QString menuSectionCardRules(const AppColors& c);

// The card of one menu section in the page's composition: its number and name, the arrows that
// move it (from two sections on), its deletion after a confirmation, its minimum and maximum, its
// products with their extra prices, and "Ajouter un composant" that picks a product. Every change
// goes to the form at once; the card is rebuilt from the form.
class MenuCompositionSectionCard : public QWidget {
    Q_OBJECT
  public:
    MenuCompositionSectionCard(Scope scope, qsizetype index, qsizetype count, const MenuSectionDraft& section,
                               MenuFormNotifier& notifier, QWidget* parent = nullptr);

    // The message the form holds for this section (its rules do not hold), shown under its
    // choice counts; none hides it.
    void setError(const std::optional<QString>& message);

  private:
    void confirmDeletion();
    void editChoix(bool minimum);
    void editPrixExtra(qsizetype produitIndex);
    void addProduit();

    Scope scope_;
    qsizetype index_;
    MenuSectionDraft section_;
    MenuFormNotifier& notifier_;
    QLabel* error_;
};

}  // namespace tavik::catalogue
