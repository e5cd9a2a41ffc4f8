#pragma once

// The pieces of the guest's status pages (the booking's confirmation and the card-hold link):
// the round badge of a status and the plain texts under it.

#include "shared/components/kit_icon.h"

#include <QColor>
#include <QWidget>

namespace tavik {
class WrapLabel;
struct AppTextStyle;
}  // namespace tavik

namespace tavik::reservation_public {

// A round badge: the icon over its colour at 12 %.
class ReservationStatusBadge : public QWidget {
  public:
    ReservationStatusBadge(KitIcon icon, QColor color, QWidget* parent);

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    KitIcon icon_;
    QColor color_;
};

// A plain text that wraps, named `name`, in `style`; centred on the line when asked.
WrapLabel* reservationPlainText(const QString& text, const AppTextStyle& style, const QString& name,
                                QWidget* parent, bool centred);

}  // namespace tavik::reservation_public
