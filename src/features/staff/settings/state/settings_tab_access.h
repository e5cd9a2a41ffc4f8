#pragma once

// Which settings tabs the current user sees: by role, the permission set and, for supplier
// transfers, whether the establishment's transfer rail is active.

#include "core/permissions/permission_code.h"
#include "features/staff/settings/data/settings_tabs.h"
#include "platform/state/state.h"

#include <QList>
#include <QString>

#include <functional>

namespace tavik::settings {

// What the access of a tab depends on.
struct SettingsTabAccessInputs {
    // The user's role is `patron` or `admin`.
    bool owner = false;
    bool hasResto = false;
    // The establishment's transfer capabilities are loaded and report an active rail.
    bool railActive = false;
    // The permission set is loaded and holds the code (false while it loads or after a failure).
    std::function<bool(PermissionCode)> holds;
};
bool settingsTabVisible(const QString& route, const SettingsTabAccessInputs& inputs);

struct SettingsTabAccess {
    bool visible = false;
    bool operator==(const SettingsTabAccess&) const = default;
};

// The access of one route for the current user.
extern const ProviderFamily<SettingsTabAccess, QString> settingsTabAccessProvider;
// The visible tabs in catalogue order.
extern const Provider<QList<SettingsTabDef>> visibleSettingsTabsProvider;
// The groups in catalogue order with their visible tabs; a group left empty is dropped.
extern const Provider<QList<SettingsGroupDef>> visibleSettingsGroupsProvider;
// Where the bare "/staff/parametres" leads.
extern const Provider<QString> settingsParametresLandingProvider;

}  // namespace tavik::settings
