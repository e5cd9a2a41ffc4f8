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

// The one rule of who may act on whom, run before the handler of every route the route table
// declares a person of (`PersonRule`), on the account the call names (none: the handler says it
// is unknown). The publisher's people, though stored among a restaurant's users, are a tenant of
// their own: 404 to anyone but the publisher's people, whatever their rank (another
// restaurant's person is as unknown, by the rule of whose rows a route touches). A change to an
// account is refused (403) unless the caller's rank is above the account's.
std::optional<local_http::HttpAnswer> refusedOnPerson(DemoBackend& backend, const DemoCall& call,
                                                      const PersonRule& rule);
// The first half of that rule, run before the route's permission: 404 for one of the publisher's
// people named by anyone but the publisher's people.
std::optional<local_http::HttpAnswer> refusedUnseenPerson(DemoBackend& backend, const DemoCall& call,
                                                          const PersonRule& rule);
// The account the call names where the rule says, if the store holds it.
std::optional<QJsonObject> personNamed(DemoBackend& backend, const DemoCall& call, const PersonRule& rule);
// Whether the account is one of the publisher's people.
bool isPublishersPerson(const QJsonObject& account);

// 403 when the caller grants a right (to a person or to a role) they do not hold themselves.
std::optional<local_http::HttpAnswer> refuseGrantBeyondOwn(DemoBackend& backend, const DemoCall& call,
                                                           const QString& permissionCode);
// 403 for a role at or above the caller's own, or ADMIN (no restaurant gives it); 422 for a role
// the restaurant does not have.
std::optional<local_http::HttpAnswer> refuseRoleGiven(DemoBackend& backend, const DemoCall& call,
                                                      const QString& role);

}  // namespace tavik::demo::area
