/*
 * Stores two dynamic properties on a button, so that a later walk over the widget tree can disable
 * and restore it without a list of buttons.
 */
#include "features/staff/reservations/widgets/reservation_detail_context.h"

#include <QPushButton>

namespace tavik::reservations {

namespace {
constexpr char kBusySensitive[] = "reservationBusySensitive";
constexpr char kIdleEnabled[] = "reservationIdleEnabled";
}  // namespace

void setReservationBusySensitive(QPushButton* button, bool submitting, bool idleEnabled) {
    button->setProperty(kBusySensitive, true);
    button->setProperty(kIdleEnabled, idleEnabled);
    button->setEnabled(idleEnabled && !submitting);
}

void applyReservationBusy(QWidget* root, bool submitting) {
    for (QPushButton* button : root->findChildren<QPushButton*>()) {
        // An unmarked button yields an invalid QVariant, read as false, and keeps its state.
        if (button->property(kBusySensitive).toBool()) {
            button->setEnabled(!submitting && button->property(kIdleEnabled).toBool());
        }
    }
}

}  // namespace tavik::reservations
