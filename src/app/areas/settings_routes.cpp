#include "app/areas/settings_routes.h"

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
    settings.push_back(shellIndex(R::staffParametres, R::staffParametresInformations));
    settings.push_back(entry(R::staffParametresInformations, [&app](const RouteState&) -> QWidget* {
        return new settings::SettingsInformationsPage(*app.scope());
    }));
    settings.push_back(entry(R::staffParametresLegalFiscal, [&app](const RouteState&) -> QWidget* {
        return new settings::SettingsLegalFiscalPage(*app.scope());
    }));
    settings.push_back(entry(R::staffParametresPreferences, [&app](const RouteState&) -> QWidget* {
        return new settings::SettingsPreferencesPage(*app.scope());
    }));
    settings.push_back(entry(R::staffParametresConges, [&app](const RouteState&) -> QWidget* {
        return new settings::SettingsCongesPage(*app.scope());
    }));
    settings.push_back(entry(R::staffParametresConditionsClient, [&app](const RouteState&) -> QWidget* {
        return new settings::SettingsConditionsClientPage(*app.scope());
    }));
    settings.push_back(entry(R::staffParametresPersonnalisation, [&app](const RouteState& state) -> QWidget* {
        return new settings::SettingsPersonnalisationPage(*app.scope(), state);
    }));
    settings.push_back(entry(R::staffParametresStripe, [&app](const RouteState&) -> QWidget* {
        return new settings::SettingsStripePage(*app.scope());
    }));
    settings.push_back(entry(R::staffParametresVirements, [&app](const RouteState&) -> QWidget* {
        return new settings::SettingsVirementsPage(*app.scope());
    }));
    settings.push_back(
        entry(R::staffParametresFacturationElectronique, [&app](const RouteState&) -> QWidget* {
            return new settings::FacturationElectroniquePage(*app.scope());
        }));
    settings.push_back(entry(R::staffParametresMonCompte, [&app](const RouteState&) -> QWidget* {
        return new settings::MonComptePage(*app.scope());
    }));
    settings.push_back(entry(R::staffParametresPermissions, [&app](const RouteState&) -> QWidget* {
        return new settings::PermissionsTabPage(*app.scope());
    }));
    return settings;
}

}  // namespace tavik
