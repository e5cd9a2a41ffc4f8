#pragma once

#include "features/staff/pos/models/till_catalog.h"
#include "platform/state/state.h"

#include <QCoro/QCoroTask>
#include <QWidget>

namespace tavik {
class PosRemarkEditor;
class KeyedDebouncer;
class ProductImage;
}  // namespace tavik

namespace tavik::pos {

// A plain product already chosen in a menu: its picture, name and description, a remark stored
// with the choice (2 s after the last keystroke, at once for a chip or the clear cross, and before
// closing) and its allergens. It adds nothing and shows no price.
class ProductNoCustomDetailsSheet : public QWidget {
    Q_OBJECT
  public:
    ProductNoCustomDetailsSheet(Scope scope, CatalogItem item, QString menuSectionId, QString productId,
                                QWidget* parent = nullptr);

    PosRemarkEditor* remarkEditor() const { return remark_; }
    ProductImage* headerImage() const { return image_; }
    QSize sizeHint() const override;

  private:
    void flushRemark();
    void closeStored();

    Scope scope_;
    CatalogItem item_;
    QString menuSectionId_;
    QString productId_;
    ProductImage* image_;
    PosRemarkEditor* remark_;
    KeyedDebouncer* debouncer_;
};

QCoro::Task<> showProductNoCustomDetailsSheet(QWidget* context, Scope scope, CatalogItem item,
                                              QString menuSectionId, QString productId);

}  // namespace tavik::pos
