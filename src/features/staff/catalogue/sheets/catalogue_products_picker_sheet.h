#pragma once

#include "core/models/catalogue_picker_records.h"
#include "features/staff/catalogue/state/menu_form_state.h"
#include "platform/state/state.h"

#include <QCoro/QCoroTask>
#include <QList>
#include <QWidget>

#include <optional>

class QLineEdit;
class QStackedLayout;
class QVBoxLayout;

namespace tavik::catalogue {

// The products of the restaurant by category, with a search on their names. Tapping a product
// closes the sheet with it as a MenuSectionProductDraft without extra price; the close icon closes
// it with nothing. Every product can be picked, whether available or already in a section.
class CatalogueProductsPickerSheet : public QWidget {
    Q_OBJECT
  public:
    static constexpr int kMaxWidth = 800;
    explicit CatalogueProductsPickerSheet(Scope scope, QWidget* parent = nullptr);
    QLineEdit* searchField() const { return search_; }

    // 85 % of the window's height, read each time the modal lays it out: the modal bounds it by the
    // window, so it follows a window that shrinks.
    QSize sizeHint() const override;

  private:
    void render(const AsyncValue<QList<CategorieWithProducts>>& value);
    void fillList();
    void clearBody();
    void pick(const CatalogueProductForPicker& produit);

    Scope scope_;
    QLineEdit* search_;
    QWidget* body_;
    QVBoxLayout* bodyLayout_;
    std::optional<QList<CategorieWithProducts>> data_;
};

// Opens the picker, 85 % of the window's height; the chosen product, or nothing.
QCoro::Task<std::optional<MenuSectionProductDraft>> showCatalogueProductsPicker(QWidget* context,
                                                                                Scope scope);

}  // namespace tavik::catalogue
