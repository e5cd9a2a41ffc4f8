#pragma once

// One category of the catalogue page: a collapsible section (open at first) whose title carries
// the category's anchor, holding one row per item in the server's order.

#include "features/staff/catalogue/models/catalogue_categorie.h"
#include "platform/state/state.h"

#include <QWidget>

class QToolButton;

namespace tavik::catalogue {

class CatalogueCategoryPanel : public QWidget {
    Q_OBJECT

  public:
    CatalogueCategoryPanel(Scope scope, const CatalogueCategorie& categorie, QWidget* parent = nullptr);

    bool isExpanded() const;
    void setExpanded(bool expanded);

  private:
    QWidget* body_;
    QToolButton* toggle_;
};

}  // namespace tavik::catalogue
