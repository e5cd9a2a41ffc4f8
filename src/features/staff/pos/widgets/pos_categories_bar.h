#pragma once

#include "features/staff/pos/models/till_catalog.h"
#include "features/staff/pos/widgets/pos_catalog_variant.h"

#include <QList>
#include <QWidget>

#include <functional>

class QHBoxLayout;
class QPushButton;
class QScrollArea;

namespace tavik {
class KitButton;
}

namespace tavik::pos {

// The row above the till's products: a button opening the categories picker, then one button
// per category in a row that scrolls sideways, the selected one filled with the accent colour.
// It holds no selection of its own: the page gives the index and receives the choices.
class PosCategoriesBar : public QWidget {
    Q_OBJECT
  public:
    PosCategoriesBar(PosCatalogVariant variant, std::function<void(int)> onSelect, QWidget* parent = nullptr);

    void setCategories(const QList<CategoryWithProducts>& categories, int selectedIndex);
    QPushButton* pickerButton() const { return pickerButton_; }
    QList<KitButton*> categoryButtons() const { return buttons_; }

  private:
    void openPicker();
    void styleButton(KitButton* button, bool selected) const;
    void revealSelected();

    PosCatalogVariant variant_;
    std::function<void(int)> onSelect_;
    QPushButton* pickerButton_;
    QScrollArea* scroll_;
    QHBoxLayout* row_;
    QList<KitButton*> buttons_;
    QStringList labels_;
    int selected_ = -1;
};

// The categories as a list in a card ("Catégories"): a row closes it with its index, the cross
// with nothing.
class PosCategoriesPicker : public QWidget {
    Q_OBJECT
  public:
    explicit PosCategoriesPicker(const QStringList& labels, QWidget* parent = nullptr);

    QSize sizeHint() const override;
};

}  // namespace tavik::pos
