#pragma once

// The reservation creation form: party size, day, slot and placement (reset together when the day
// or the party size changes), the customer's texts as typed, the duration, the card-imprint
// request and the outcome of the last attempt (its refusal is the form's message; the page's own
// checks show under the fields once `showErrors`).

#include "core/state/form_state.h"

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QStringList>

#include <optional>

namespace tavik::reservations {

struct CreateReservationFormState : FormState<> {
    int partySize = 2;
    // A local day.
    QDate date;
    std::optional<QDateTime> slotAt;
    // Empty: to be placed later.
    QStringList selectedTableIds;
    std::optional<QString> selectedUnitLabel;
    // The slot was saturated or full: the server must take the booking anyway.
    bool force = false;
    QString name;
    QString phone;
    QString email;
    QString note;
    // None: the day's automatic duration.
    std::optional<int> durationMinutes;
    bool showErrors = false;
    bool detailsExpanded = false;
    bool requestCardHold = false;
    // Once the user has operated the switch, the restaurant's policy no longer moves it.
    bool requestCardHoldTouched = false;
    // Switched off because a link can no longer be sent for the slot.
    bool holdLinkDropped = false;

    bool operator==(const CreateReservationFormState&) const = default;
};

}  // namespace tavik::reservations
