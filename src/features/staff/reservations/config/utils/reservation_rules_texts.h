#pragma once

// The French texts and small reading rules of the booking rules screens: the card-hold labels,
// the public booking link, the same-day cut-off, the duration rules' checks and the labels of the
// combinations and reservable places.

#include "features/staff/reservations/config/models/reservation_config.h"

#include <QList>
#include <QString>
#include <QTime>

#include <optional>

namespace tavik::reservations {

// "45 min", "1 h", "48 h": hours once the delay is a whole number of them (as the late-cancel
// delay is written).
QString holdLinkTtlShortLabel(int minutes);
// What a cancellation by the guest does to the hold, for the staff.
QString holdCancellationRuleSentence(bool lateCancelCharged, int lateCancelDelayMinutes);

// The restaurant's name as it stands in its public booking link: lower case, accents folded,
// every other run of characters one "-", none at either end ("Chez Ñoño & Fils !" gives
// "chez-nono-fils").
QString slugifyRestoName(const QString& name);
// `siteBase` + "/reservation/" + slug + "--" + id, or without the slug while the name is unknown.
QString reservationPublicLink(const QString& siteBase, const QString& restoId,
                              const std::optional<QString>& restoName);

// "HH:MM" or "HH:MM:SS" read as a time of day; none for anything else.
std::optional<QTime> parseTimeOfDay(const std::optional<QString>& text);
// "09:30", or "Aucune limite" when the text does not read.
QString displayCutoff(const std::optional<QString>& text);

// The first fault of the rules in their order, or none: thresholds of at least 1, strictly
// rising, durations of 15 to 600 minutes.
std::optional<QString> durationRulesError(const QList<ReservationDurationRule>& rules);
// The rule the "Ajouter une règle" button appends after a row holding these texts (or none).
ReservationDurationRule nextDurationRule(const std::optional<QString>& lastThreshold,
                                         const std::optional<QString>& lastMinutes);

// "Lundi" ... "Dimanche" for 0 ... 6; "Lundi" outside.
QString weekdayLabel(int weekday);
inline constexpr int kWeekdayCount = 7;

// "6 couverts" or "5 à 6 couverts".
QString coversRangeLabel(int capMin, int capMax);
// "T4 + T7", "T?" for a table without number.
QString tableNumbersLabel(const QList<std::optional<int>>& numeros);

// The label of a place of the floor map in the reservable tables list.
QString reservablePlaceLabel(bool isComptoir, std::optional<qint64> numero,
                             std::optional<qint64> numeroComptoir);

}  // namespace tavik::reservations
