#pragma once

// The pieces of the guest's status pages (the booking's confirmation and the card-hold link):
// the round badge of a status, the plain texts under it and the notices above or below it.

#include "shared/components/kit_icon.h"
#include "shared/components/kit_notice.h"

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
    // `crossedOut`: a stroke across the icon, from its top corner at the start (a person absent, a
    // timer switched off).
    ReservationStatusBadge(KitIcon icon, QColor color, QWidget* parent, bool crossedOut = false);

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    KitIcon icon_;
    QColor color_;
    bool crossedOut_;
};

// A status's icon: the kit's icon, crossed out or not.
struct ReservationStatusGlyph {
    KitIcon icon;
    bool crossedOut = false;
};

// A plain text that wraps, named `name`, in `style`; centred on the line when asked.
WrapLabel* reservationPlainText(const QString& text, const AppTextStyle& style, const QString& name,
                                QWidget* parent, bool centred);

// A notice of the status pages, its bold title over its text: named `name`, its title and text
// "<name>Title" and "<name>Text".
KitNotice* reservationStatusNotice(KitNotice::Kind kind, KitIcon icon, const QString& title,
                                   const QString& text, const QString& name, QWidget* parent);

}  // namespace tavik::reservation_public
