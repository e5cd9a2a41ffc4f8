/*
 * Computes from when a cancellation counts as late, writes the French sentences that announce it,
 * and works out what is left to pay after a deposit. Deadlines are moved by elapsed seconds, and
 * amounts are compared and subtracted in whole cents, not as doubles.
 */
#include "core/utils/reservation_rules.h"

#include "core/utils/money.h"

using namespace Qt::StringLiterals;

namespace tavik {

namespace {

constexpr qint64 kMargeServeurSecondes = 30 * 60;

// A deposit of 0, below 0 or NaN counts as no cents at all.
qint64 centimesAcompte(double acompte) {
    return acompte > 0 ? centsHalfAwayFromZero(acompte) : 0;
}

}  // namespace

bool isLateCancellationAt(const std::optional<QDateTime>& deadline, const QDateTime& cancellation) {
    return deadline.has_value() && cancellation > *deadline;
}

QDateTime lateCancelDeadline(const QDateTime& reserve, int delaiMinutes) {
    // Widening before the product keeps a large delay from overflowing int.
    return reserve.addSecs(-qint64(delaiMinutes) * 60);
}

QDateTime lateCancelDeadlineClamped(const QDateTime& heureServeur, int delaiMinutes,
                                    const QDateTime& reserve) {
    QDateTime deadline = lateCancelDeadline(reserve, delaiMinutes);
    const QDateTime plancher = heureServeur.addSecs(kMargeServeurSecondes);
    // The floor comes first and the cap second, so the reserved moment wins. With a reservation at
    // 20:00, a delay of 120 and a server time of 19:45, the deadline of 18:00 is raised to 20:15
    // and then cut to 20:00.
    if (plancher > deadline) {
        deadline = plancher;
    }
    if (deadline > reserve) {
        deadline = reserve;
    }
    return deadline;
}

QString holdLinkHourLabel(const QDateTime& moment) {
    const QTime local = moment.toLocalTime().time();
    return QStringLiteral("%1 h %2")
        .arg(local.hour(), 2, 10, QLatin1Char('0'))
        .arg(local.minute(), 2, 10, QLatin1Char('0'));
}

QString lateCancelDelayLabel(int delaiMinutes) {
    // Delays of 0 and 45 fall through to minutes, as "0 min" and "45 min".
    if (delaiMinutes >= 60 && delaiMinutes % 60 == 0) {
        return QString::number(delaiMinutes / 60) + u" h"_s;
    }
    return QString::number(delaiMinutes) + u" min"_s;
}

QString lateCancelClientSentence(int delaiMinutes, double montant) {
    return u"Annulation gratuite jusqu'à "_s + lateCancelDelayLabel(delaiMinutes) +
           u" avant l'heure réservée. Passé ce délai, "_s + formatPriceDoubleToFrench(montant) +
           u" seront prélevés sur votre carte."_s;
}

QString lateCancelDeadlineSentence(const QString& echeanceTexte, double montant) {
    return u"Annulation après le "_s + echeanceTexte + u" : "_s + formatPriceDoubleToFrench(montant) +
           u" seront prélevés sur votre carte."_s;
}

double montantAEncaisserApresAcompte(double acompte, double montantDu) {
    const qint64 a = centsHalfAwayFromZero(montantDu);
    const qint64 c = centimesAcompte(acompte);
    // With 60.00 due, a deposit of 15.00 leaves 45.00, while one of 60.00 or 80.00 leaves 60.00.
    return static_cast<double>(c < a ? a - c : a) / 100.0;
}

bool acompteDeduitDuReglement(double acompte, double montantDu) {
    return acompte > 0 && centimesAcompte(acompte) < centsHalfAwayFromZero(montantDu);
}

}  // namespace tavik
