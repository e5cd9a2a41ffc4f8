#pragma once

// The texts and choices of the reservation creation sheet, kept apart from its widgets: the recap,
// the duration chips, the slot groups and chips, the day chips, the card-imprint line and the toast
// that reports a creation.

#include "features/staff/reservations/models/availability_records.h"
#include "features/staff/reservations/models/reservation.h"
#include "features/staff/reservations/state/create_reservation_form_state.h"

#include <QDate>
#include <QList>
#include <QString>

#include <optional>

namespace tavik::reservations {

// 45min, 1h, 1h30, 2h30
QString formatReservationMinutes(int minutes);
// The local time as 9h05, 19h30.
QString reservationHourLabel(const QDateTime& moment);
// "lun.", "mar."...
QString reservationWeekdayShort(const QDate& day);
// "4 couverts · lun. 3 · 19h30 · À placer"
QString createReservationRecapText(const CreateReservationFormState& form);

inline constexpr int kStandardDurations[] = {60, 90, 120, 150};

struct DurationChoice {
    QString label;
    bool selected = false;
    // What a tap sets: nothing returns to the day's automatic duration.
    std::optional<int> onTap;
    bool operator==(const DurationChoice&) const = default;
};
// The automatic chip first when the day's duration is not a standard one.
QList<DurationChoice> durationChoices(std::optional<int> automatic, std::optional<int> chosen);

struct SlotGroup {
    // "MIDI"; empty when the day has one group only.
    QString heading;
    QList<DayAvailabilitySlot> slots;
};
// Sorted by start; a slot more than 90 whole minutes after the previous one opens a group.
QList<SlotGroup> groupReservationSlots(QList<DayAvailabilitySlot> slots);
// "Matin", "Midi", "Après-midi" or "Soir" from the local hour.
QString slotGroupName(const QDateTime& firstSlot);
bool slotIsTappable(const DayAvailabilitySlot& slot);
// The chip's second line: the reason, "Complet" or "Saturé"; nothing for the other states.
std::optional<QString> slotChipDetail(const DayAvailabilitySlot& slot);
// Saturated or full: the booking must be forced.
bool slotNeedsForce(const DayAvailabilitySlot& slot);

// "Aujourd'hui", "Demain", "mer. 16".
QString dateRailLabel(const QDate& day, const QDate& today);
// "mer. 24 juil."
QString dateRailFullLabel(const QDate& day);

// "45 minutes", "1 heure", "2 heures", "90 minutes".
QString holdLinkTtlLabel(int minutes);
// "30,00 € — le client confirme depuis son téléphone. La table est tenue 45 minutes, puis la
// réservation expire."
QString holdLinkSwitchLine(double amount, int ttlMinutes);

enum class CreationToastKind { success, warning };
struct CreationToast {
    CreationToastKind kind = CreationToastKind::success;
    QString title;
    std::optional<QString> description;
    // A "Copier le lien" action copies the link's address.
    bool offersCopy = false;
    bool operator==(const CreationToast&) const = default;
};
CreationToast creationToastFor(const Reservation& created, const QDateTime& now);
// The creation sheet keeps itself open on its SMS failure panel instead of a toast.
bool createdWithFailedSmsLink(const Reservation& created);

// The tables picked on the map with a label: a suggested unit holding exactly those tables gives
// its label and order, otherwise the tables are ordered by number and named "Table 3" or
// "Tables 3 + 7" when every number is known.
struct MapPlacement {
    QStringList tableIds;
    std::optional<QString> label;
};
MapPlacement placementFromMapSelection(const QStringList& picked,
                                       const std::optional<SlotSuggestions>& suggestions);

}  // namespace tavik::reservations
