#pragma once

// One category of the catalogue page: a collapsible section (open at first) whose title carries
// the category's anchor, holding one row per item in the server's order. The rows are built as
// they come near the view; a reload keeps those whose item did not change.

#include "features/staff/catalogue/models/catalogue_categorie.h"
#include "platform/state/state.h"

#include <QWidget>

#include <memory>

class QToolButton;

namespace tavik {
class LazyColumn;
struct LazyRowHeights;
}  // namespace tavik

namespace tavik::catalogue {

class CatalogueCategoryPanel : public QWidget {
    Q_OBJECT

  public:
    // `heights` is shared by the panels of one page: a section not built yet is placed at the
    // height rows were seen to take.
    CatalogueCategoryPanel(Scope scope, const CatalogueCategorie& categorie,
                           std::shared_ptr<LazyRowHeights> heights, QWidget* parent = nullptr);

    bool isExpanded() const;
    void setExpanded(bool expanded);
    // The items of a reload of the same category.
    void setItems(const QList<CatalogueItem>& items);

  private:
    Scope scope_;
    LazyColumn* body_;
    QToolButton* toggle_;
    bool lookShown_ = false;
};

}  // namespace tavik::catalogue
