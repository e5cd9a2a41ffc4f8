#pragma once

// The route guards of the staff and publisher areas. Each reads the providers of the application's
// container once and answers the location to go to instead, or nothing to let the route open.

#include "core/permissions/route_guards.h"

namespace tavik {

// Publisher pages open to the publisher's team.
std::optional<QString> adminRoleGuard(const Scope& scope);
// Publisher pages for super administrators; the rest of the team goes to the restaurants list.
std::optional<QString> superAdminRoleGuard(const Scope& scope);
// The till roles (patron, manager, serveur, caissier); the others go to the dashboard.
std::optional<QString> staffPosRoleGuard(const Scope& scope);
// The desktop till, on a desktop-wide window only; otherwise the phone till.
std::optional<QString> staffPosDesktopGuard(const Scope& scope);
// The phone till, on a narrower window only; otherwise the desktop till.
std::optional<QString> staffPosMobileGuard(const Scope& scope);
// The group view and its access matrix, refused once the user's establishments are known and do
// not give the right; allowed while they are not known yet.
std::optional<QString> staffGroupeVueGuard(const Scope& scope);
std::optional<QString> staffGroupeAccesGuard(const Scope& scope);
// The customer display: a shared terminal, with or without its operator, or a personal account of
// a till role; any other session goes to the dashboard (none to the sign-in page).
std::optional<QString> cfdGuard(const Scope& scope);
// The staff landing page: users without the dashboard permission go to their working screen.
std::optional<QString> staffDashboardLandingGuard(const Scope& scope);

// The employees and terminals pages: one guard shared by their entries.
const RouteGuard& employesTerminauxGuard();

}  // namespace tavik
