#include "features/admin/editeur/utils/editeur_ca3_format.h"

#include "core/utils/date_format.h"

namespace tavik::editeur {

QString formaterBornesPeriode(const QDate& debut, const QDate& fin) {
    return formatDateNumeriqueFr(debut) + QStringLiteral(" → ") + formatDateNumeriqueFr(fin);
}

int joursAvant(const QDate& date, const QDateTime& maintenant) {
    // Both as UTC midnights: whole days, whatever the offsets between them.
    const QDate aujourdhui = maintenant.toLocalTime().date();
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
    return QStringLiteral("En retard de %1 jours").arg(-jours);
}

}  // namespace tavik::editeur
