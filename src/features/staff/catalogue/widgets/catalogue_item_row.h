#pragma once

// One line of the catalogue page: a product or a menu with its picture, name, price, availability
// switch and, for those who manage products, a menu to edit or delete it. An item the server
// refuses to delete because it was already ordered can be taken off the card instead.

#include "features/staff/catalogue/models/catalogue_categorie.h"
#include "platform/state/state.h"

#include <QCoro/QCoroTask>
#include <QWidget>

class QToolButton;

namespace tavik {
class ToggleSwitch;
}

namespace tavik::catalogue {

// The availability of one item. Moving it shows the new value at once and sends it; a refusal
// puts back the value shown before that change. Disabled without `productsDisponibility`.
class CatalogueDispoSwitch : public QWidget {
    Q_OBJECT

  public:
    CatalogueDispoSwitch(Scope scope, CatalogueItem item, QWidget* parent = nullptr);

    bool value() const;
    ToggleSwitch* toggle() const { return switch_; }

  private:
    void onChanged(bool value);
    void show(bool value);

    Scope scope_;
    CatalogueItem item_;
    ToggleSwitch* switch_;
};

class CatalogueItemRow : public QWidget {
    Q_OBJECT

  public:
    CatalogueItemRow(Scope scope, CatalogueItem item, QWidget* parent = nullptr);

    const CatalogueItem& item() const { return item_; }
    CatalogueDispoSwitch* dispoSwitch() const { return switch_; }

    // The actions of the more menu.
    void onModifier();
    void onSupprimer();

  private:
    void openMore();
    QCoro::Task<> modifier();
    QCoro::Task<> supprimer();
    QCoro::Task<> proposerRetraitDeLaCarte(bool dejaRetire);

    Scope scope_;
    CatalogueItem item_;
    CatalogueDispoSwitch* switch_ = nullptr;
    QToolButton* more_ = nullptr;
};

}  // namespace tavik::catalogue
