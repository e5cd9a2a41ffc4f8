#pragma once

// Who may act on whose account: people have ranks (PATRON above MANAGER above the other roles of
// the restaurant; ADMIN, the publisher's, above them all), a person acts only on accounts below
// their own and gives only roles below it, and each restaurant keeps its own role table.

#include "backend/demo_backend.h"

#include <QJsonObject>
#include <QString>
#include <QStringList>

#include <optional>

namespace tavik::demo::area {

// 4 for ADMIN, 3 for PATRON, 2 for MANAGER, 1 for any other role.
int rankOf(const QString& role);

// The restaurant's own rights of a role (its row of the role table), else the defaults a
// restaurant the seed did not hold starts from; none for a role the table does not hold.
std::optional<QJsonObject> roleRights(const DemoStore& store, const QString& restoId, const QString& role);
// The id of the restaurant's own row of a role ("role-serveur@resto-bistrot-halles").
QString roleRightsId(const QString& restoId, const QString& role);
// The roles a restaurant gives: PATRON and those of its role table.
QStringList rolesOf(const DemoStore& store, const QString& restoId);
// Gives each restaurant that has none its own copy of the role table's defaults.
void seedRoleTables(DemoStore& store);

// 403 unless the caller's rank is above the account's.
std::optional<local_http::HttpAnswer> refuseUnlessOutranks(DemoBackend& backend, const DemoCall& call,
                                                           const QJsonObject& account);
// 403 for a role at or above the caller's own, or ADMIN (no restaurant gives it); 422 for a role
// the restaurant does not have.
std::optional<local_http::HttpAnswer> refuseRoleGiven(DemoBackend& backend, const DemoCall& call,
                                                      const QString& role);

}  // namespace tavik::demo::area
