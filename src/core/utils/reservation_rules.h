#pragma once

#include <QDateTime>
#include <QString>

#include <optional>

namespace tavik {

// Late cancellation of a reservation and deduction of its deposit. Amounts are euros, delays
// whole minutes.

// True when a deadline is given and the cancellation comes strictly after it.
bool isLateCancellationAt(const std::optional<QDateTime>& deadline, const QDateTime& cancellation);

// The reserved moment minus the free-cancellation delay (an elapsed duration).
QDateTime lateCancelDeadline(const QDateTime& reserve, int delaiMinutes);

// lateCancelDeadline kept between the server time plus 30 minutes and the reserved moment.
QDateTime lateCancelDeadlineClamped(const QDateTime& heureServeur, int delaiMinutes,
                                    const QDateTime& reserve);

// The local time of a moment as "19 h 05", in the staff and guest texts about card holds.
QString holdLinkHourLabel(const QDateTime& moment);

// "2 h" when the delay is 60 minutes or more and a whole number of hours, else "90 min".
QString lateCancelDelayLabel(int delaiMinutes);

// "Annulation gratuite jusqu'à 2 h avant l'heure réservée. Passé ce délai, 15,00 € seront
// prélevés sur votre carte."
QString lateCancelClientSentence(int delaiMinutes, double montant);

// "Annulation après le <deadline as the caller wrote it> : 15,00 € seront prélevés sur votre
// carte."
QString lateCancelDeadlineSentence(const QString& echeanceTexte, double montant);

// The amount still to collect once a paid deposit is deducted, computed in whole cents (see
// centsHalfAwayFromZero). A deposit of 0 or less, or one that covers the whole amount or more,
// is not deducted here: the full amount is still to collect.
double montantAEncaisserApresAcompte(double acompte, double montantDu);

// True when the deposit is deducted from this settlement: above 0 and, in cents, below the
// amount due.
bool acompteDeduitDuReglement(double acompte, double montantDu);

}  // namespace tavik
