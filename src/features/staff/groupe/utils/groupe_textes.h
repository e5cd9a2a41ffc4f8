#pragma once

// How the group's screens write days, changes and averages.

#include <QDate>
#include <QList>
#include <QString>

#include <optional>

namespace tavik::groupe {

// The seven days of the rail: the current business day, then each of the six days before.
QList<QDate> joursRail(const QDate& jourCourant);
// "Aujourd'hui" for the first chip, "Hier" for the second, then the short date ("sam. 8 mars").
QString labelRail(int index, const QDate& jour);
// "+12,3 %", "-5,0 %", "+0,0 %": one decimal, a plus sign for 0 and above; "—" without a value.
QString deltaText(std::optional<double> delta);
// An average number of tickets with one decimal: 12.5 gives "12,5", 7 gives "7,0".
QString moyenneTicketsText(double tickets);
// The badge of a member's group role: "Propriétaire", "Superviseur" for any other role.
QString badgeRoleGroupe(const QString& roleGroupe);

}  // namespace tavik::groupe
