#pragma once

// "/staff/etablissement/catalogue": the restaurant's card by category, each category a section
// of rows, with chips that scroll to each section and the add menu (product or menu). The card is
// loaded again after the add menu closes and after every change made from a row.
//
//   new StaffCataloguePage(scope)

#include "features/staff/catalogue/models/catalogue_categorie.h"
#include "platform/state/state.h"
#include "shared/widgets/kit_page_states.h"

#include <QHash>
#include <QList>
#include <QWidget>

#include <memory>

class QLabel;
class QVBoxLayout;

namespace tavik {
struct LazyRowHeights;
}  // namespace tavik

namespace tavik::catalogue {

class CatalogueCategoryPanel;

// The header title's size for a window width: 18 below 479, 22 from 1100, 20 in between.
int catalogueTitleSize(int width);

class StaffCataloguePage : public QWidget {
    Q_OBJECT

  public:
    explicit StaffCataloguePage(Scope scope, QWidget* parent = nullptr);

    // Opens the add menu and reloads the card once it closes.
    void onAdd();

  protected:
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

  private:
    void render(const AsyncValue<QList<CatalogueCategorie>>& value);
    void showData(const QList<CatalogueCategorie>& categories);
    QWidget* buildHeader();
    QWidget* buildCategoryBar(const QList<CatalogueCategorie>& categories);
    QWidget* buildCategoryList(const QList<CatalogueCategorie>& categories);
    QWidget* buildEmptyState();
    QWidget* buildErrorState();
    void refreshHeader();

    Scope scope_;
    KitPageStates* stack_;
    QWidget* loading_;
    QWidget* error_;
    QWidget* data_ = nullptr;
    QLabel* title_ = nullptr;
    QWidget* titleGap_ = nullptr;
    // What each section was left as, kept across reloads.
    QHash<QString, bool> expanded_;
    // The sections shown (id and name) and their panels: a reload of the same sections refills
    // them in place, keeping the rows of unchanged items.
    QList<QPair<QString, QString>> sections_;
    QList<CatalogueCategoryPanel*> panels_;
    std::shared_ptr<LazyRowHeights> rowHeights_;
};

}  // namespace tavik::catalogue
