#pragma once

// What the sections of the reservation detail sheet share: the scope, the sheet itself (the flows
// stop once it has closed), the restaurant's users for the author of an event, and the time the
// sheet was built.

#include "core/models/user_model.h"
#include "platform/state/state.h"

#include <QDateTime>
#include <QList>
#include <QPointer>
#include <QWidget>

#include <optional>

class QPushButton;

namespace tavik::reservations {

struct ReservationDetailContext {
    Scope scope;
    QPointer<QWidget> sheet;
    std::optional<QList<UserModel>> users;
    QDateTime now;
    // An action of the reservation runs.
    bool submitting = false;
};

// Marks a button disabled while a reservation action runs; `idleEnabled` is its state otherwise.
void setReservationBusySensitive(QPushButton* button, bool submitting, bool idleEnabled = true);
// Applies the running flag to every marked button under `root`.
void applyReservationBusy(QWidget* root, bool submitting);

}  // namespace tavik::reservations
