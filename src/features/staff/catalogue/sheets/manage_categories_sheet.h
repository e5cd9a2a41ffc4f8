#pragma once

// The restaurant's categories in their order on the card: drag a row to move it (the new order is
// sent, then the list fetched again; it is never reordered before the server says so), the edit
// icon opens the category's sheet, "+" creates one. It cannot be left by a click outside while a
// move is sent; its back arrow always closes it.

#include "features/staff/catalogue/models/catalogue_categorie.h"
#include "platform/state/state.h"
#include "shared/widgets/kit_card.h"
#include "shared/widgets/kit_page_states.h"

#include <QCoro/QCoroTask>
#include <QList>
#include <QListWidget>

namespace tavik::catalogue {

// The list of rows; a drop reports the row's position and the gap it was let go in, and moves
// nothing itself.
class CategoryReorderList : public QListWidget {
    Q_OBJECT

  public:
    explicit CategoryReorderList(QWidget* parent = nullptr);

  Q_SIGNALS:
    void reorderRequested(int from, int dropGap);

  protected:
    void dropEvent(QDropEvent* event) override;
};

class ManageCategoriesSheet : public KitCard {
    Q_OBJECT

  public:
    explicit ManageCategoriesSheet(Scope scope, QWidget* parent = nullptr);

    bool isReordering() const { return reordering_; }
    CategoryReorderList* list() const { return list_; }

    // A drag that ended: the row at `from` in the list shown, let go in gap `dropGap`.
    void onReorder(int from, int dropGap);
    void onCreate();
    void onEdit(const CatalogueCategorie& category);

  private:
    void render(const AsyncValue<QList<CatalogueCategorie>>& value);
    void fill(const QList<CatalogueCategorie>& categories);
    void setReordering(bool reordering);
    QCoro::Task<> reorder(CatalogueCategorie category, qsizetype position);
    QCoro::Task<> openCategorieSheet(std::optional<CatalogueCategorie> category);

    Scope scope_;
    KitPageStates* stack_;
    QWidget* loading_;
    QWidget* error_;
    QWidget* data_;
    CategoryReorderList* list_;
    QList<CatalogueCategorie> shown_;
    bool reordering_ = false;
};

// Opens the sheet; completes once it is closed.
QCoro::Task<> showManageCategoriesSheet(QWidget* context);

}  // namespace tavik::catalogue
