#pragma once

// "Quels produits préparez-vous au « Grill » ?": the restaurant's products by category, with a
// search on their names, to tick for a new station. "Associer (n)" closes with the ticked ids in
// the order they were ticked; "Passer" and the close icon with nothing. It sends nothing itself.

#include "core/models/catalogue_picker_records.h"
#include "platform/state/state.h"

#include <QCoro/QCoroTask>
#include <QMultiHash>
#include <QWidget>

#include <optional>

class QLineEdit;
class QVBoxLayout;

namespace tavik {
class UniversalRoundCheckbox;
}  // namespace tavik

namespace tavik {
class TavikSheetFooter;
}

namespace tavik {
class CatalogueListSlot;
}  // namespace tavik

namespace tavik::etablissement {

class PrepStationProductsPickerSheet : public QWidget {
    Q_OBJECT
  public:
    static constexpr int kMaxWidth = 800;

    PrepStationProductsPickerSheet(Scope scope, QString nom, QWidget* parent = nullptr);

    QLineEdit* searchField() const { return search_; }
    const QStringList& selection() const { return selected_; }
    // 85 % of the window's height.
    QSize sizeHint() const override;

  private:
    void showState(const AsyncValue<QList<CategorieWithProducts>>& value);
    void fill();
    void toggle(const QString& productId);
    void showSelection();

    Scope scope_;
    QLineEdit* search_;
    CatalogueListSlot* slot_;
    TavikSheetFooter* footer_;
    QStringList selected_;
    QMultiHash<QString, UniversalRoundCheckbox*> boxes_;
    std::optional<QList<CategorieWithProducts>> data_;
};

QCoro::Task<std::optional<QStringList>> showPrepStationProductsPicker(QWidget* context, Scope scope,
                                                                      QString nom);

}  // namespace tavik::etablissement
