#include "app/areas/comptabilite_routes.h"

#include "app/routes/route_entries.h"
#include "features/staff/comptabilite/archives/pages/archives_page.h"
#include "features/staff/comptabilite/journal/pages/journal_evenements_page.h"
#include "features/staff/comptabilite/pages/balance_comptable_page.h"
#include "features/staff/comptabilite/pages/coffre_archive_heritees_page.h"
#include "features/staff/comptabilite/pages/export_compta_page.h"
#include "features/staff/comptabilite/pages/grand_livre_page.h"
#include "features/staff/comptabilite/pages/tva_calcul_page.h"
#include "features/staff/comptabilite/pages/tva_historique_page.h"
#include "features/staff/comptabilite/socle_compta/pages/journaux_ecritures_page.h"
#include "features/staff/comptabilite/socle_compta/pages/plan_comptable_page.h"
#include "router/app_router.h"
#include "router/route_args.h"
#include "router/route_names.h"

namespace tavik {

std::vector<RouteEntry> comptabiliteRoutes(AppRouter& app) {
    using R = RouteNames;
    using namespace route_entries;
    using namespace route_args;

    std::vector<RouteEntry> entries;
    entries.push_back(entry(R::staffComptabiliteTvaCa3, scoped(app, [](Scope scope, const RouteState&) {
                                return new comptabilite::TvaCalculPage(scope);
                            })));
    entries.push_back(
        entry(R::staffComptabiliteTvaCa3Historique, scoped(app, [](Scope scope, const RouteState&) {
                  return new comptabilite::TvaHistoriquePage(scope);
              })));
    entries.push_back(
        entry(R::staffComptabiliteCoffreArchives, scoped(app, [](Scope scope, const RouteState&) {
                  return new comptabilite::CoffreArchiveHeriteesPage(scope);
              })));
    entries.push_back(entry(R::staffComptabiliteArchives, scoped(app, [](Scope scope, const RouteState&) {
                                return new comptabilite::ArchivesPage(scope);
                            })));
    entries.push_back(entry(R::staffComptabiliteExportCompta, scoped(app, [](Scope scope, const RouteState&) {
                                return new comptabilite::ExportComptaPage(scope);
                            })));
    entries.push_back(
        entry(R::staffComptabiliteJournalEvenements, scoped(app, [](Scope scope, const RouteState&) {
                  return new comptabilite::JournalEvenementsPage(scope);
              })));
    entries.push_back(
        entry(R::staffComptabilitePlanComptable, scoped(app, [](Scope scope, const RouteState&) {
                  return new comptabilite::PlanComptablePage(scope);
              })));
    entries.push_back(
        entry(R::staffComptabiliteJournauxEcritures, scoped(app, [](Scope scope, const RouteState&) {
                  return new comptabilite::JournauxEcrituresPage(scope);
              })));
    entries.push_back(goesTo(R::staffComptabilitePackComptable, R::staffComptabiliteExportCompta));
    entries.push_back(entry(R::staffComptabiliteBalance, scoped(app, [](Scope scope, const RouteState&) {
                                return new comptabilite::BalanceComptablePage(scope);
                            })));
    entries.push_back(entry(R::staffComptabiliteGrandLivre, scoped(app, [](Scope scope, const RouteState& s) {
                                return new comptabilite::GrandLivrePage(
                                    scope, s.param(QStringLiteral("compte")),
                                    query(s, QStringLiteral("debut")), query(s, QStringLiteral("fin")));
                            })));
    return entries;
}

}  // namespace tavik
