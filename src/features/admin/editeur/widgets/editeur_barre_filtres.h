#pragma once

// The filter bar of the bookkeeping lists (purchases, suppliers, manual sales): the page's search
// field, then drop-downs each under its label, in one row on desktop widths when the bar has the
// room (search 3, each drop-down 2, gaps 12) and stacked otherwise; optionally "Effacer les
// filtres" under them on the right. The bar holds no filter: each drop-down reports the value
// chosen, and the page says what shows.

#include "features/admin/widgets/admin_panel_card.h"

#include <QList>
#include <QString>
#include <QVariant>

#include <functional>

class QBoxLayout;
class QPushButton;

namespace tavik {
class KitDropDown;
}  // namespace tavik

namespace tavik::editeur {

struct EditeurChoixFiltre {
    QString libelle;
    QVariant valeur;  // an invalid value for the first entry, which means "no filter"
};

struct EditeurListeFiltre {
    QString nom;  // the combo's object name
    QString libelle;
    QList<EditeurChoixFiltre> choix;
    std::function<void(const QVariant&)> onChoix;
    // Its share of a row's width beside the search field's 3: more for a list whose choices must
    // show whole ("Septembre 2026"), where the others cut a long one with "…".
    int poids = 2;
};

class EditeurBarreFiltres : public admin::AdminPanelCard {
    Q_OBJECT
  public:
    EditeurBarreFiltres(QWidget* recherche, QList<EditeurListeFiltre> listes, QWidget* parent = nullptr);

    KitDropDown* liste(int index) const { return combos_.value(index); }
    // Replaces the entries of a drop-down and selects the entry of `valeur` (the first one when
    // none has it), without reporting a choice.
    void setChoix(int index, const QList<EditeurChoixFiltre>& choix, const QVariant& valeur);
    // Selects the entry of `valeur` (the first one when none has it), without reporting a choice.
    void selectionner(int index, const QVariant& valeur);
    // Shows "Effacer les filtres" (filter-off icon) under the controls; none hides it.
    void setEffacer(std::function<void()> onEffacer);
    QPushButton* boutonEffacer() const { return effacer_; }

  protected:
    void resizeEvent(QResizeEvent* event) override;

  private:
    void placer();

    QBoxLayout* ligne_;
    QList<KitDropDown*> combos_;
    QList<QWidget*> champs_;
    QList<EditeurListeFiltre> listes_;
    QPushButton* effacer_ = nullptr;
    std::function<void()> onEffacer_;
    bool enLigne_ = false;
    bool placee_ = false;
};

}  // namespace tavik::editeur
