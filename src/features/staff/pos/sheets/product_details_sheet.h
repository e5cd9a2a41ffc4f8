#pragma once

#include "features/staff/pos/models/till_catalog.h"
#include "platform/state/state.h"

#include <QCoro/QCoroTask>
#include <QWidget>

#include <optional>

namespace tavik {
class PosRemarkEditor;
class KeyedDebouncer;
}  // namespace tavik

namespace tavik::pos {

// Composes a customisable product: its sections with their components, each within its rule, a
// remark, the allergens. On its own, "Ajouter" hands the line to the cart; inside a menu the
// choices go straight into the menu and "Ajouter" only stores the remark. The sheet keeps no
// choice: the composition holder does.
class ProductDetailsSheet : public QWidget {
    Q_OBJECT
  public:
    ProductDetailsSheet(Scope scope, CatalogItem item, bool inMenu,
                        std::optional<QString> productId = std::nullopt,
                        std::optional<QString> menuSectionId = std::nullopt, QWidget* parent = nullptr);
    ~ProductDetailsSheet() override;

    PosRemarkEditor* remarkEditor() const { return remark_; }
    QSize sizeHint() const override;

  private:
    QString produitId() const { return productId_.value_or(item_.id); }
    QString menuSectionIdOrEmpty() const { return menuSectionId_.value_or(QString()); }
    QWidget* sectionBlock(const ProductSection& section, QWidget* parent);
    void syncRemarkToMenu();
    void onAdd();
    void onClose();

    Scope scope_;
    CatalogItem item_;
    bool inMenu_;
    std::optional<QString> productId_;
    std::optional<QString> menuSectionId_;
    PosRemarkEditor* remark_;
    KeyedDebouncer* debouncer_;
};

// The till's opening of a customisable product on its own: a centred dialog that only its own
// buttons close.
QCoro::Task<> showProductDetailsSheet(QWidget* context, Scope scope, CatalogItem item);

// The same sheet for a customisable product chosen in a menu.
QCoro::Task<> showProductDetailsSheetInMenu(QWidget* context, Scope scope, CatalogItem item,
                                            QString productId, QString menuSectionId,
                                            bool barrierDismissible);

}  // namespace tavik::pos
