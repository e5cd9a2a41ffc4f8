#include "app/areas/stocks_routes.h"

#include "app/routes/route_entries.h"
#include "features/staff/stocks/articles_inventaire/articles_inventaire_page.h"
#include "features/staff/stocks/dashboard_stock_page.h"
#include "features/staff/stocks/details_stock_page.h"
#include "features/staff/stocks/entree_stock/entree_stock_pointage_page.h"
#include "features/staff/stocks/inventaire_session/session_inventaire_page.h"
#include "features/staff/stocks/inventaires/inventaires_page.h"
#include "features/staff/stocks/mouvements_stock/mouvements_stock_page.h"
#include "router/app_router.h"
#include "router/route_args.h"
#include "router/route_names.h"
#include "shared/widgets/gated_page.h"

namespace tavik {

namespace {

using namespace route_args;

QString shown(stocks::EntreeStockOrigine origine) {
    switch (origine) {
        case stocks::EntreeStockOrigine::mouvements:
            break;
        case stocks::EntreeStockOrigine::bonCommande:
            return QStringLiteral("bonCommande");
        case stocks::EntreeStockOrigine::eFactures:
            return QStringLiteral("eFactures");
    }
    return QStringLiteral("mouvements");
}

// The goods-receipt check of an order or of an e-invoice's draft, behind its own gate; the gate
// keeps what the route gave the page as properties.
QWidget* entreeStockPage(Scope scope, const RouteState& state, stocks::EntreeStockArgs args) {
    const stocks::EntreeStockOrigine origine = stocks::depuisQuery(query(state, QStringLiteral("origine")));
    auto* gated = new GatedPage(
        scope, PermissionCode::stockManage, new stocks::EntreeStockPointagePage(scope, args, origine, state),
        QStringLiteral(
            "La saisie des entrées de stock est réservée aux personnes autorisées à gérer le stock."));
    const QString text = stocks::toString(args);
    gated->setProperty("args", text);
    gated->setProperty("origine", shown(origine));
    return gated;
}

}  // namespace

std::vector<RouteEntry> stocksRoutes(AppRouter& app) {
    using R = RouteNames;
    using P = PermissionCode;
    using namespace route_entries;

    std::vector<RouteEntry> entries;
    entries.push_back(entry(R::staffStocksArticlesInventaire,
                            scoped(app,
                                   [](Scope scope, const RouteState&) {
                                       return new GatedPage(scope, P::stockRead,
                                                            new stocks::ArticlesInventairePage(scope));
                                   }))
                          .withRedirect(permissions(app, {P::stockRead})));
    entries.push_back(entry(R::staffStocksArticleDetail, [&app](const RouteState& state) -> QWidget* {
        const Scope scope = *app.scope();
        return new GatedPage(scope, P::stockRead,
                             new stocks::DetailsStockPage(scope, state.param(QStringLiteral("id"))));
    }));
    entries.push_back(entry(R::staffStocksMouvements, scoped(app,
                                                             [](Scope scope, const RouteState&) {
                                                                 return new GatedPage(
                                                                     scope, P::stockRead,
                                                                     new stocks::MouvementsStockPage(scope));
                                                             }))
                          .withRedirect(permissions(app, {P::stockRead})));
    entries.push_back(entry(R::staffStocksEntreeStockBc, scoped(app, [](Scope scope, const RouteState& s) {
                                return entreeStockPage(
                                    scope, s,
                                    stocks::EntreeStockArgsBonCommande{s.param(QStringLiteral("bcId"))});
                            })));
    entries.push_back(
        entry(R::staffStocksEntreeStockEFacture, scoped(app, [](Scope scope, const RouteState& s) {
                  return entreeStockPage(
                      scope, s, stocks::EntreeStockArgsEFacture{s.param(QStringLiteral("receptionId"))});
              })));
    entries.push_back(
        entry(R::staffStocksDashboard,
              scoped(app,
                     [](Scope scope, const RouteState&) {
                         return new GatedPage(
                             scope, P::stockDashboardView, new stocks::DashboardStockPage(scope),
                             QStringLiteral("Vous n'avez pas accès au tableau de bord du stock."));
                     }))
            .withRedirect(permissions(app, {P::stockDashboardView})));
    entries.push_back(entry(R::staffStocksInventaires, scoped(app,
                                                              [](Scope scope, const RouteState&) {
                                                                  return new GatedPage(
                                                                      scope, P::stockRead,
                                                                      new stocks::InventairesPage(scope));
                                                              }))
                          .withRedirect(permissions(app, {P::inventaireRegister})));
    entries.push_back(entry(
        R::staffStocksInventaireSession, scoped(app, [](Scope scope, const RouteState& s) {
            return new GatedPage(scope, P::stockRead,
                                 new stocks::SessionInventairePage(scope, s.param(QStringLiteral("id"))));
        })));
    return entries;
}

}  // namespace tavik
