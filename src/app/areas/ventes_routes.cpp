#include "app/areas/ventes_routes.h"

#include "app/routes/route_entries.h"
#include "features/staff/exploitation/pourboires/pages/pourboires_personnel_page.h"
#include "features/staff/ventes/pages/remboursements_page.h"
#include "features/staff/ventes/pages/remises_page.h"
#include "features/staff/ventes/pages/session_caisse_detail_page.h"
#include "features/staff/ventes/pages/sessions_caisse_page.h"
#include "features/staff/ventes/pages/ticket_z_detail_page.h"
#include "features/staff/ventes/pages/tickets_addition_page.h"
#include "features/staff/ventes/pages/tickets_z_page.h"
#include "router/app_router.h"
#include "router/route_names.h"
#include "shared/widgets/gated_page.h"

namespace tavik {

std::vector<RouteEntry> ventesRoutes(AppRouter& app) {
    using R = RouteNames;
    using P = PermissionCode;
    using namespace route_entries;

    std::vector<RouteEntry> entries;
    entries.push_back(entry(R::staffVentesTicketsZ, scoped(app, [](Scope scope, const RouteState&) {
                                return new ventes::TicketsZPage(scope);
                            })));
    entries.push_back(entry(R::staffVentesTicketZDetail, scoped(app, [](Scope scope, const RouteState& s) {
                                return new ventes::TicketZDetailPage(scope, s.param(QStringLiteral("id")));
                            })));
    entries.push_back(entry(R::staffVentesTicketsAddition, scoped(app, [](Scope scope, const RouteState&) {
                                return new GatedPage(
                                    scope, P::ticketXView, new ventes::TicketsAdditionPage(scope),
                                    QStringLiteral("Vous n'avez pas l'autorisation de consulter les "
                                                   "tickets d'addition."));
                            })));
    entries.push_back(entry(R::staffVentesRemboursements, scoped(app, [](Scope scope, const RouteState&) {
                                return new ventes::RemboursementsPage(scope);
                            })));
    entries.push_back(entry(R::staffVentesRemises, scoped(app, [](Scope scope, const RouteState&) {
                                return new ventes::RemisesPage(scope);
                            })));
    entries.push_back(
        entry(R::staffVentesPourboires,
              scoped(app, [](Scope scope,
                             const RouteState&) { return new pourboires::PourboiresPersonnelPage(scope); }))
            .withRedirect(roles(app, {UserRole::patron, UserRole::admin})));
    const QString cashHistoryDenied =
        QStringLiteral("Demandez a un responsable l'acces a l'historique de caisse.");
    entries.push_back(
        entry(R::staffVentesSessionsCaisse, scoped(app, [cashHistoryDenied](Scope scope, const RouteState&) {
                  return new GatedPage(scope, P::cashHistoryView, new ventes::SessionsCaissePage(scope),
                                       cashHistoryDenied);
              })));
    entries.push_back(entry(
        R::staffVentesSessionCaisseDetail, scoped(app, [cashHistoryDenied](Scope scope, const RouteState& s) {
            return new GatedPage(scope, P::cashHistoryView,
                                 new ventes::SessionCaisseDetailPage(scope, s.param(QStringLiteral("id"))),
                                 cashHistoryDenied);
        })));
    return entries;
}

}  // namespace tavik
