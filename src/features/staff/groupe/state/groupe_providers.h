#pragma once

// The group's state: the chosen business day and its dashboard, the members and the group's
// establishments for the access page, and the signed-in user's group role.
//
//   scope.update(groupeDashboardJourProvider, jour);   // the dashboard loads that day
//   scope.invalidate(groupeMembresProvider);           // after a change of links

#include "features/staff/groupe/models/groupe_dashboard.h"
#include "features/staff/groupe/models/groupe_membres.h"
#include "platform/state/state.h"

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QString>

#include <optional>

namespace tavik::groupe {

// The business day of a moment: its date, or the day before until 06:00 local time.
QDate jourCommercialCourant(const QDateTime& maintenant);

// The chosen day; the current business day when first read, then kept for the application's life
// (it does not move forward on its own when the business day changes).
extern const StateProvider<QDate> groupeDashboardJourProvider;
// The dashboard of the chosen day, read again when the day or the current establishment changes.
extern const FutureProvider<GroupeDashboard> groupeDashboardProvider;

extern const FutureProvider<GroupeMembres> groupeMembresProvider;
// The group's establishments as the current business day's dashboard reports them, by name.
extern const FutureProvider<QList<GroupeEtablissementRef>> groupeEtablissementsProvider;
// The user's group role, following the user's establishments (loading and failures included);
// none without a group.
extern const Provider<AsyncValue<std::optional<QString>>> monRoleGroupeProvider;

}  // namespace tavik::groupe
