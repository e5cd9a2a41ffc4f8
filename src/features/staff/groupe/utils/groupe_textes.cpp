#include "features/staff/groupe/utils/groupe_textes.h"

#include "core/permissions/groupe_predicates.h"
#include "core/utils/date_format.h"

namespace tavik::groupe {

using namespace Qt::StringLiterals;

namespace {
QString uneDecimale(double value) {
    return QString::number(value, 'f', 1).replace(u'.', u',');
}
}  // namespace

QList<QDate> joursRail(const QDate& jourCourant) {
    QList<QDate> jours;
    for (int i = 0; i < 7; ++i) {
        jours.append(jourCourant.addDays(-i));
    }
    return jours;
}

QString labelRail(int index, const QDate& jour) {
    if (index == 0) {
        return u"Aujourd'hui"_s;
    }
    if (index == 1) {
        return u"Hier"_s;
    }
    return formatJourCourtFr(jour);
}

QString deltaText(std::optional<double> delta) {
    if (!delta) {
        return u"—"_s;
    }
    return (*delta >= 0 ? u"+"_s : QString()) + uneDecimale(*delta) + u" %"_s;
}

QString moyenneTicketsText(double tickets) {
    return uneDecimale(tickets);
}

QString badgeRoleGroupe(const QString& roleGroupe) {
    return roleGroupe == QStringView(kRoleGroupeProprietaire) ? u"Propriétaire"_s : u"Superviseur"_s;
}

}  // namespace tavik::groupe
