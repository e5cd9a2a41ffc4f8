#include "app/routes/settings_routes.h"

#include "app/routes/route_entries.h"
#include "features/staff/settings/pages/facturation_electronique_page.h"
#include "features/staff/settings/pages/mon_compte_page.h"
#include "features/staff/settings/pages/permissions_tab_page.h"
#include "features/staff/settings/pages/settings_conditions_client_page.h"
#include "features/staff/settings/pages/settings_conges_page.h"
#include "features/staff/settings/pages/settings_informations_page.h"
#include "features/staff/settings/pages/settings_legal_fiscal_page.h"
#include "features/staff/settings/pages/settings_personnalisation_page.h"
#include "features/staff/settings/pages/settings_preferences_page.h"
#include "features/staff/settings/pages/settings_stripe_page.h"
#include "features/staff/settings/pages/settings_virements_page.h"
#include "router/app_router.h"
#include "router/route_names.h"

namespace tavik {

std::vector<RouteEntry> settingsRoutes(AppRouter& app) {
    using R = RouteNames;
    using route_entries::entry;
    using route_entries::shellIndex;

    std::vector<RouteEntry> settings;
    settings.push_back(shellIndex(R::staffParametres, "staff-parametres", R::staffParametresInformations));
    settings.push_back(entry(R::staffParametresInformations, "staff-parametres-informations",
                             [&app](const RouteState&) -> QWidget* {
                                 return new settings::SettingsInformationsPage(*app.scope());
                             }));
    settings.push_back(entry(R::staffParametresLegalFiscal, "staff-parametres-legal-fiscal",
                             [&app](const RouteState&) -> QWidget* {
                                 return new settings::SettingsLegalFiscalPage(*app.scope());
                             }));
    settings.push_back(entry(R::staffParametresPreferences, "staff-parametres-preferences",
                             [&app](const RouteState&) -> QWidget* {
                                 return new settings::SettingsPreferencesPage(*app.scope());
                             }));
    settings.push_back(entry(
        R::staffParametresConges, "staff-parametres-conges",
        [&app](const RouteState&) -> QWidget* { return new settings::SettingsCongesPage(*app.scope()); }));
    settings.push_back(entry(R::staffParametresConditionsClient, "staff-parametres-conditions-client",
                             [&app](const RouteState&) -> QWidget* {
                                 return new settings::SettingsConditionsClientPage(*app.scope());
                             }));
    settings.push_back(entry(R::staffParametresPersonnalisation, "staff-parametres-personnalisation",
                             [&app](const RouteState& state) -> QWidget* {
                                 return new settings::SettingsPersonnalisationPage(*app.scope(), state);
                             }));
    settings.push_back(entry(
        R::staffParametresStripe, "staff-parametres-stripe",
        [&app](const RouteState&) -> QWidget* { return new settings::SettingsStripePage(*app.scope()); }));
    settings.push_back(entry(
        R::staffParametresVirements, "staff-parametres-virements",
        [&app](const RouteState&) -> QWidget* { return new settings::SettingsVirementsPage(*app.scope()); }));
    settings.push_back(entry(R::staffParametresFacturationElectronique,
                             "staff-parametres-facturation-electronique",
                             [&app](const RouteState&) -> QWidget* {
                                 return new settings::FacturationElectroniquePage(*app.scope());
                             }));
    settings.push_back(
        entry(R::staffParametresMonCompte, "staff-parametres-mon-compte",
              [&app](const RouteState&) -> QWidget* { return new settings::MonComptePage(*app.scope()); }));
    settings.push_back(entry(
        R::staffParametresPermissions, "staff-parametres-permissions",
        [&app](const RouteState&) -> QWidget* { return new settings::PermissionsTabPage(*app.scope()); }));
    return settings;
}

}  // namespace tavik
