#pragma once

// "/staff/pos": the till of desktop-width screens. The catalogue of the current place on the
// left, under the header; its cart on the right.
//
//   new PosPage(scope)   // the route "staff-pos" shows it; it takes no parameter

#include "features/staff/pos/models/till_catalog.h"
#include "platform/state/state.h"

#include <QWidget>

namespace tavik {
class FormSwitch;
}

namespace tavik::pos {

class PosCartZone;
class PosCatalogZone;
class PosHeader;
class PaymentDrawer;

class PosPage : public QWidget {
    Q_OBJECT
  public:
    explicit PosPage(Scope scope, QWidget* parent = nullptr);
    // `handedOver`: the other form of the till was shown just before, with the same cart; the
    // page carries on with it rather than running the till's start-up again.
    PosPage(Scope scope, bool handedOver, QWidget* parent = nullptr);

    PosHeader* header() const { return header_; }
    PosCatalogZone* catalogZone() const { return catalog_; }
    PosCartZone* cartZone() const { return cart_; }
    PaymentDrawer* paymentDrawer() const { return drawer_; }

  protected:
    void mousePressEvent(QMouseEvent* event) override;

  private:
    void onTapItem(const CatalogItem& item);

    Scope scope_;
    PosHeader* header_;
    PosCatalogZone* catalog_;
    PosCartZone* cart_;
    PaymentDrawer* drawer_;
    FormSwitch* formSwitch_ = nullptr;
};

}  // namespace tavik::pos
