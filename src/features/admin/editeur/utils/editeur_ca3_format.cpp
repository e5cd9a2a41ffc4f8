/*
 * Builds the French texts shown around a VAT return: period bounds, late-filing warning, expiry of
 * a recovery right, and countdown. Everything that depends on time goes through joursAvant, which
 * turns an instant into a signed count of whole local calendar days. periodesEnRetardDeDepot
 * filters with depotEnRetard and sorts, and its result is meant to feed texteRetardDeDepot,
 * ideally with the same instant so that both count the same days.
 */
#include "features/admin/editeur/utils/editeur_ca3_format.h"

#include "core/utils/date_format.h"
#include "features/admin/editeur/models/editeur_periode_tva.h"

#include <QStringList>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace tavik::editeur {

QString formaterBornesPeriode(const QDate& debut, const QDate& fin) {
    return formatDateNumeriqueFr(debut) + QStringLiteral(" → ") + formatDateNumeriqueFr(fin);
}

bool depotEnRetard(const EditeurPeriodeTva& periode, const QDateTime& maintenant) {
    const bool nonDeposee = periode.statut == EditeurStatutPeriodeTva::brouillon ||
                            periode.statut == EditeurStatutPeriodeTva::preparee;
    // The deadline day itself is still on time: with a deadline of 24/11, joursAvant gives 0 on
    // 24/11 and -1 on 25/11, the first late day. A period with no valid deadline is not late.
    return nonDeposee && periode.dateLimiteDepot.isValid() &&
           joursAvant(periode.dateLimiteDepot, maintenant) < 0;
}

QList<EditeurPeriodeTva> periodesEnRetardDeDepot(const QList<EditeurPeriodeTva>& periodes,
                                                 const QDateTime& maintenant) {
    QList<EditeurPeriodeTva> out;
    std::copy_if(periodes.cbegin(), periodes.cend(), std::back_inserter(out),
                 [&](const EditeurPeriodeTva& p) { return depotEnRetard(p, maintenant); });
    // texteRetardDeDepot lists the periods in the order received and tells the reader to file them
    // in order, so the sort must come before it.
    std::sort(out.begin(), out.end(), [](const EditeurPeriodeTva& a, const EditeurPeriodeTva& b) {
        return a.dateDebut < b.dateDebut;
    });
    return out;
}

QString texteRetardDeDepot(const QList<EditeurPeriodeTva>& enRetard, const QDateTime& maintenant) {
    if (enRetard.isEmpty()) {
        return {};
    }
    QStringList liste;
    for (const EditeurPeriodeTva& p : enRetard) {
        // The count is negative for a passed deadline, so the sign is turned for display. The list
        // must hold late periods only: a deadline still ahead would give a negative number of days
        // in the sentence.
        const int jours = -joursAvant(p.dateLimiteDepot, maintenant);
        liste << p.libelle + u" (échéance du "_s + formatDateNumeriqueFr(p.dateLimiteDepot) +
                     (jours == 1 ? u", dépassée d’un jour"_s
                                 : u", dépassée de "_s + QString::number(jours) + u" jours"_s) +
                     u')';
    }
    return enRetard.size() == 1
               ? u"La CA3 de "_s + liste.first() +
                     u" n’est pas déposée. Déposez-la au plus vite : un dépôt tardif expose à l’intérêt de "
                     u"retard et à une majoration."_s
               : u"Les CA3 de "_s + liste.join(u", "_s) +
                     u" ne sont pas déposées. Déposez-les dans l’ordre au plus vite : un dépôt tardif expose "
                     u"à "
                     u"l’intérêt de retard et à une majoration."_s;
}

int joursAvant(const QDate& date, const QDateTime& maintenant) {
    // Both as UTC midnights: whole days, whatever the offsets between them.
    const QDate aujourdhui = maintenant.toLocalTime().date();
    // Today comes from the local date, not the UTC one, so the count changes at the user's
    // midnight. The result is positive when the date is after today.
    const QDateTime a(aujourdhui, QTime(0, 0), Qt::UTC);
    const QDateTime b(date, QTime(0, 0), Qt::UTC);
    return static_cast<int>(a.daysTo(b));
}

std::optional<QString> libellePeremption(const std::optional<QDate>& date, const QDateTime& maintenant) {
    if (!date) {
        return std::nullopt;
    }
    const int n = joursAvant(*date, maintenant);
    const QString d = formatDateNumeriqueFr(*date);
    if (n < 0) {
        return QStringLiteral("Délai dépassé depuis le ") + d;
    }
    if (n == 0) {
        return QStringLiteral("Dernier jour : ") + d;
    }
    if (n == 1) {
        return QStringLiteral("Récupérable jusqu’au ") + d + QStringLiteral(" — plus qu’un jour");
    }
    // The arg call binds to the last literal alone, so the date text before it is not searched for
    // place markers.
    return QStringLiteral("Récupérable jusqu’au ") + d + QStringLiteral(" — %1 jours restants").arg(n);
}

QString libelleCompteARebours(int jours) {
    if (jours >= 2) {
        return QStringLiteral("Dans %1 jours").arg(jours);
    }
    if (jours == 1) {
        return QStringLiteral("Demain");
    }
    if (jours == 0) {
        return QStringLiteral("Aujourd’hui");
    }
    if (jours == -1) {
        return QStringLiteral("En retard d’un jour");
    }
    // Only values of -2 and below get here, so the plural holds: -4 gives 4 days late.
    return QStringLiteral("En retard de %1 jours").arg(-jours);
}

}  // namespace tavik::editeur
