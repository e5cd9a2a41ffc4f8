// Which sidebar entries a session sees, by the gate of their route: permissions (shown while the
// set loads), one permission among several, or roles (which need a user).

#include "core/permissions/current_permissions.h"
#include "core/state/current_context_providers.h"
#include "features/staff/shell/data/sidebar_entries.h"
#include "features/staff/shell/data/sidebar_gates.h"
#include "features/staff/shell/state/sidebar_entry_access_provider.h"
#include "platform/state/provider_container.h"

#include <gtest/gtest.h>

namespace tavik::shell {
namespace {

using namespace Qt::StringLiterals;

// Checks which sidebar entries are visible for a given user and permission state. The real
// permission source is replaced by a notifier whose value the tests set directly, and the user is
// fixed by an override. Each entry's access is then read from its provider by route, either across
// the whole table to compare labels or for single routes while the permissions change. Every check
// builds its own container, so no state passes from one session to the next.
class ScriptedSidebarPermissions : public CurrentPermissionsNotifier {
  public:
    // Ends at once with an empty set, so no real loading takes place; the tests put their own
    // value over it.
    QCoro::Task<PermissionSet> build(Ref&) override { co_return PermissionSet{}; }
    // Makes the state change callable from outside, including to loading, which a finished build
    // could not produce.
    void set(AsyncValue<PermissionSet> value) { setState(std::move(value)); }
};

// Identifier and establishment are the same for everyone, so differences between users come from
// the role alone.
UserModel userWithRole(UserRole role) {
    UserModel user;
    user.id = u"u1"_s;
    user.idResto = u"r1"_s;
    user.role = role;
    return user;
}

// Built from the full list of codes, so a newly added permission is included without touching this
// test.
PermissionSet everyPermission() {
    const QList<PermissionCode>& all = allPermissionCodes();
    return PermissionSet(all.begin(), all.end());
}

// The labels of the entries the session sees, in table order (groups by their sub-entries).
QStringList visibleLabels(std::optional<UserModel> user, AsyncValue<PermissionSet> permissions) {
    ProviderContainer container(
        {currentUserProvider.overrideWithValue(std::move(user)), currentPermissionsProvider.overrideWith([] {
             return std::make_shared<ScriptedSidebarPermissions>();
         })});
    // The cast is valid because the override above creates exactly this type. The value is set
    // before any entry is read, so every label reflects the requested state.
    static_cast<ScriptedSidebarPermissions&>(container.notifier(currentPermissionsProvider)).set(permissions);
    QStringList labels;
    for (const SidebarSection& section : kSidebarSections()) {
        for (const EntryDef& entry : section.entries) {
            // A group is replaced by its sub-entries and its own label is not collected; an entry
            // without any stands as a list of one.
            for (const EntryDef& e : entry.subEntries.value_or(QList<EntryDef>{entry})) {
                // An entry without a route asks with an empty path, which counts as open.
                if (container.read(sidebarEntryAccessProvider(e.routePath.value_or(QString()))).visible) {
                    labels << e.label;
                }
            }
        }
    }
    return labels;
}

// The order follows the table and matters: the first three labels and the last four are cut apart
// below to fit gated entries between them.
const QStringList kOpenToEveryone{u"Map live"_s,   u"Préparation"_s,        u"Service"_s,
                                  u"Paramètres"_s, u"Informations Tavik"_s, u"Besoin d'aide ?"_s,
                                  u"Mode sombre"_s};

TEST(SidebarAccessTest, GatesByRoleAndPermissionSet) {
    const auto data = [](PermissionSet set) { return AsyncValue<PermissionSet>::data(std::move(set)); };
    const QStringList everything = visibleLabels(userWithRole(UserRole::patron), data(everyPermission()));
    // The patron sees the complete table, so adding or removing an entry changes this count and
    // the administrator's below.
    EXPECT_EQ(everything.size(), 43);
    EXPECT_TRUE(everything.contains(u"POS - Prise de commande"_s));

    // An administrator holds every permission, but the till is not for that role.
    const QStringList admin = visibleLabels(userWithRole(UserRole::admin), data(everyPermission()));
    // One fewer than the patron, and the next line shows that the difference is the till.
    EXPECT_EQ(admin.size(), 42);
    EXPECT_FALSE(admin.contains(u"POS - Prise de commande"_s));

    // A cook with the kitchen's permissions: never the till, whatever the permissions.
    const QStringList cook =
        visibleLabels(userWithRole(UserRole::cuisinier),
                      data({PermissionCode::stockRead, PermissionCode::inventaireRegister,
                            PermissionCode::productsDisponibility}));
    const QStringList kitchen{u"Catalogue"_s, u"Mouvements"_s, u"Articles d'inventaire"_s,
                              u"Relevés d'inventaire"_s};
    // The four kitchen entries sit between the two parts of the open list, eleven labels in all.
    // The exact comparison also proves that nothing else is shown.
    EXPECT_EQ(cook, kOpenToEveryone.mid(0, 3) + kitchen + kOpenToEveryone.mid(3));

    // A waiter at the till with the day's dashboard.
    const QStringList waiter =
        visibleLabels(userWithRole(UserRole::serveur), data({PermissionCode::dashboardView}));
    // The dashboard comes before the live map and the till right after it, so the first part is
    // written out instead of being cut from the open list.
    const QStringList floor{u"Tableau de bord"_s, u"Map live"_s, u"POS - Prise de commande"_s,
                            u"Préparation"_s, u"Service"_s};
    EXPECT_EQ(waiter, floor + kOpenToEveryone.mid(3));

    // A manager who may switch products on and off the card, not manage them.
    const QStringList manager =
        visibleLabels(userWithRole(UserRole::manager), data({PermissionCode::productsDisponibility}));
    // This single permission opens the catalogue but not Happy Hour, so the two have different
    // gates.
    EXPECT_TRUE(manager.contains(u"Catalogue"_s));
    EXPECT_FALSE(manager.contains(u"Happy Hour"_s));
    // The cook above held the same permission and did not get this entry, so it comes with the
    // manager's role.
    EXPECT_TRUE(manager.contains(u"Clients pro"_s));
    EXPECT_TRUE(manager.contains(u"Tables & Comptoirs"_s));
    EXPECT_TRUE(manager.contains(u"QR codes"_s));
    EXPECT_FALSE(manager.contains(u"Pourboires du personnel"_s));
    EXPECT_FALSE(manager.contains(u"Employés & Terminaux"_s));

    // No user (a terminal waiting for its operator): only the open entries.
    EXPECT_EQ(visibleLabels(std::nullopt, data({})), kOpenToEveryone);
}

TEST(SidebarAccessTest, PermissionGatesLetEntriesShowWhileTheSetLoadsButRolesNeedAUser) {
    const QStringList loading =
        visibleLabels(userWithRole(UserRole::serveur), AsyncValue<PermissionSet>::loading());
    // Nobody has granted this permission yet: an entry behind a permission stays visible until the
    // set arrives and can refuse it.
    EXPECT_TRUE(loading.contains(u"Tickets Z"_s));
    EXPECT_TRUE(loading.contains(u"Catalogue"_s));
    EXPECT_TRUE(loading.contains(u"POS - Prise de commande"_s));
    // A role is known as soon as there is a user, so loading permissions do not open an entry
    // closed to waiters.
    EXPECT_FALSE(loading.contains(u"Pourboires du personnel"_s));
    EXPECT_FALSE(loading.contains(u"Journaux et écritures"_s));

    const QStringList nobody = visibleLabels(std::nullopt, AsyncValue<PermissionSet>::loading());
    EXPECT_TRUE(nobody.contains(u"Tickets Z"_s));
    // Without a user there is no role to compare, so the till stays hidden while the permission
    // entry above still shows.
    EXPECT_FALSE(nobody.contains(u"POS - Prise de commande"_s));
}

TEST(SidebarAccessTest, EntriesFollowTheSetAsItChanges) {
    ProviderContainer container(
        {currentUserProvider.overrideWithValue(std::optional<UserModel>(userWithRole(UserRole::manager))),
         currentPermissionsProvider.overrideWith(
             [] { return std::make_shared<ScriptedSidebarPermissions>(); })});
    // The reference stays valid because the container, which holds the notifier, lives to the end
    // of the test.
    auto& permissions =
        static_cast<ScriptedSidebarPermissions&>(container.notifier(currentPermissionsProvider));
    permissions.set(AsyncValue<PermissionSet>::loading());
    const auto visible = [&](const QString& path) {
        return container.read(sidebarEntryAccessProvider(path)).visible;
    };
    QList<bool> seen;
    // The subscription is kept in a variable so that listening lasts through the changes below.
    // The callback receives changes only, not the value at the time of subscribing.
    auto subscription = container.scope().listen(sidebarEntryAccessProvider(u"/staff/ventes/tickets-z"_s),
                                                 [&](const SidebarEntryAccess& a) { seen << a.visible; });
    EXPECT_TRUE(visible(u"/staff/ventes/tickets-z"_s));
    permissions.set(AsyncValue<PermissionSet>::data({PermissionCode::productsManage}));
    EXPECT_FALSE(visible(u"/staff/ventes/tickets-z"_s));
    // The same set that closes the Z tickets opens this route, so the change affects each entry by
    // its own gate.
    EXPECT_TRUE(visible(u"/staff/etablissement/catalogue/happy-hour"_s));
    permissions.set(AsyncValue<PermissionSet>::data({PermissionCode::ticketZClose}));
    EXPECT_TRUE(visible(u"/staff/ventes/tickets-z"_s));
    // Visibility went from true to false and back to true, but the starting value is not reported,
    // so two entries remain.
    EXPECT_EQ(seen, (QList<bool>{false, true}));
    // Routes without a gate, unknown ones and group rows are open.
    EXPECT_TRUE(visible(u"/staff/exploitation/map-live"_s));
    EXPECT_TRUE(visible(u"/staff/inconnue"_s));
    EXPECT_TRUE(visible(QString()));
    EXPECT_TRUE(visible(u"/admin/dashboard"_s));
    // These 36 gates and the seven open labels add up to the 43 entries the patron sees. A new
    // gated entry therefore changes both this count and that one.
    EXPECT_EQ(kSidebarGates().size(), 36);
}

}  // namespace
}  // namespace tavik::shell
