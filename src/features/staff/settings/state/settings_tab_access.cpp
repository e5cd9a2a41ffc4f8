/*
 * Decides which settings tabs are shown. tabVisible() gathers the role, the establishment, the
 * transfer capabilities and the permission lookup, and settingsTabVisible() applies the rules to
 * those inputs alone. The per-route family wraps the result, and the tab and group lists filter
 * the catalogue through it, so both follow the same rules.
 */
#include "features/staff/settings/state/settings_tab_access.h"

#include "core/permissions/current_permissions.h"
#include "core/state/current_context_providers.h"
#include "features/staff/achats/factures/state/facture_detail_providers.h"

namespace tavik::settings {

using namespace Qt::StringLiterals;

namespace {

const QString kVirementsRoute = u"/staff/parametres/virements-fournisseurs"_s;

bool tabVisible(Ref& ref, const QString& route) {
    const std::optional<UserModel> user = ref.watch(currentUserProvider);
    SettingsTabAccessInputs inputs;
    inputs.owner = user && (user->role == UserRole::patron || user->role == UserRole::admin);
    const std::optional<QString> restoId = ref.watch(currentRestoIdProvider);
    inputs.hasResto = restoId && !restoId->isEmpty();
    // The capabilities are watched for this one route, and only with an establishment id, so the
    // other tabs do not depend on them.
    if (route == kVirementsRoute && inputs.hasResto) {
        const auto caps = ref.watch(achats::virementCapabilitiesProvider(*restoId));
        inputs.railActive =
            !caps.isLoading() && !caps.hasError() && caps.hasValue() && caps.value().railActif;
    }
    // Captures `ref` by reference, which holds as long as `inputs` does not outlive this call. The
    // lookup runs only for rules that ask for a code, so an owner causes none.
    inputs.holds = [&ref](PermissionCode code) { return hasPermission(ref, code); };
    return settingsTabVisible(route, inputs);
}

}  // namespace

bool settingsTabVisible(const QString& route, const SettingsTabAccessInputs& inputs) {
    // Comes before the owner rule: a patron with hasResto true and railActive false gets no
    // transfers tab.
    if (route == kVirementsRoute && (!inputs.hasResto || !inputs.railActive)) {
        return false;
    }
    if (inputs.owner) {
        return true;
    }
    // An empty std::function would throw when called; here it counts as not holding the code.
    const auto holds = [&](PermissionCode code) { return inputs.holds && inputs.holds(code); };
    if (route == u"/staff/parametres/mon-compte"_s) {
        return true;
    }
    if (route == u"/staff/parametres/permissions"_s) {
        return holds(PermissionCode::permissionsManage);
    }
    if (route == kVirementsRoute) {
        return holds(PermissionCode::paiementsFournisseurExecute);
    }
    if (route == u"/staff/parametres/conges"_s) {
        return holds(PermissionCode::productsManage);
    }
    // A route without a rule above is for owners only, so a new tab stays hidden from other roles
    // until it gets one.
    return false;
}

const ProviderFamily<SettingsTabAccess, QString> settingsTabAccessProvider{
    "settingsTabAccessProvider", AutoDispose,
    [](Ref& ref, const QString& route) { return SettingsTabAccess{.visible = tabVisible(ref, route)}; }};

const Provider<QList<SettingsTabDef>> visibleSettingsTabsProvider{
    "visibleSettingsTabsProvider", AutoDispose, [](Ref& ref) {
        QList<SettingsTabDef> visible;
        for (const SettingsTabDef& tab : kSettingsFlatTabs()) {
            if (ref.watch(settingsTabAccessProvider(tab.route)).visible) {
                visible.append(tab);
            }
        }
        return visible;
    }};

const Provider<QList<SettingsGroupDef>> visibleSettingsGroupsProvider{
    "visibleSettingsGroupsProvider", AutoDispose, [](Ref& ref) {
        QList<SettingsGroupDef> groups;
        for (const SettingsGroupDef& group : kSettingsGroups()) {
            SettingsGroupDef shown{group.title, {}};
            for (const SettingsTabDef& tab : group.tabs) {
                if (ref.watch(settingsTabAccessProvider(tab.route)).visible) {
                    shown.tabs.append(tab);
                }
            }
            if (!shown.tabs.isEmpty()) {
                groups.append(shown);
            }
        }
        return groups;
    }};

// Watches nothing, so the landing route is the same for each user.
const Provider<QString> settingsParametresLandingProvider{
    "settingsParametresLandingProvider", [](Ref&) { return u"/staff/parametres/informations"_s; }};

}  // namespace tavik::settings
