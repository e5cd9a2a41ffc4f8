/*
 * Presets the kit notice with a fixed text, a padlock and its spacing, and adds no behaviour.
 */
#include "features/staff/reservations/widgets/reserve_au_gerant_hint.h"

namespace tavik::reservations {

ReserveAuGerantHint::ReserveAuGerantHint(QWidget* parent)
    : KitNotice({.kind = Kind::information,
                 .icon = KitIcon::padlock,
                 .text = QStringLiteral("Réservé au gérant"),
                 .iconSize = 16,
                 .margins = {12, 10, 12, 10},
                 .spacing = 8,
                 .objectName = QStringLiteral("reserve-au-gerant")},
                parent) {
    // Maximum lets a layout shrink the notice but not stretch it past its size hint.
    setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Fixed);
}

}  // namespace tavik::reservations
