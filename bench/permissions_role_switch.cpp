// The permissions page switching its selected role on a catalogue of 120 permissions in 12
// modules: every switch follows the new role's codes.
#include <benchmark/benchmark.h>

#include "core/permissions/current_permissions.h"
#include "features/staff/settings/pages/permissions_tab_page.h"
#include "features/staff/settings/state/settings_permissions_providers.h"
#include "platform/state/state.h"
#include "shared/components/toggle_switch.h"
#include "shared/utils/widget_scope.h"
#include "theme/app_theme.h"
#include "theme/theme_switch.h"

#include <QApplication>

namespace {

using namespace tavik;
using namespace tavik::settings;
using namespace Qt::StringLiterals;

// Times the permissions page as its selected role alternates between waiter and manager. The
// catalogue, the codes of each role and the viewer's own rights come from overridden providers, so
// the page loads without a server. The catalogue and the role matrix build their codes with the
// same pattern, and must keep doing so for the switches to match the roles. The page has to be
// fully shown before the loop, which a lookup of the first switch verifies.
PermissionCatalog permissionsBenchCatalog() {
    PermissionCatalog catalog;
    for (int m = 0; m < 12; ++m) {
        PermissionCatalogModule module{.key = u"module%1"_s.arg(m), .libelle = u"Module %1"_s.arg(m + 1)};
        for (int i = 0; i < 10; ++i) {
            // Codes count from 0 and labels from 1: m = 3 and i = 4 give "m3.p4", labelled
            // "Permission 5 du module 4".
            module.permissions.append(
                {.code = u"m%1.p%2"_s.arg(m).arg(i),
                 .libelle = u"Permission %1 du module %2"_s.arg(i + 1).arg(m + 1),
                 .description = i % 2 == 0 ? u"Ce que cette permission autorise."_s : QString(),
                 .isCritical = i % 5 == 0});
        }
        catalog.modules.append(module);
    }
    return catalog;
}

// Managers hold every other code, waiters every third.
class PermissionsBenchMatrix : public RoleMatrixNotifier {
  public:
    QCoro::Task<RoleMatrix> build(Ref&) override {
        QStringList manager;
        QStringList serveur;
        for (int m = 0; m < 12; ++m) {
            for (int i = 0; i < 10; ++i) {
                const QString code = u"m%1.p%2"_s.arg(m).arg(i);
                // Managers get 60 codes and waiters 40, of which 20 are common (m + i a multiple
                // of 6). A change of role therefore flips 60 of the 120 switches.
                if ((m + i) % 2 == 0) {
                    manager.append(code);
                }
                if ((m + i) % 3 == 0) {
                    serveur.append(code);
                }
            }
        }
        co_return RoleMatrix{{UserRole::manager, manager}, {UserRole::serveur, serveur}};
    }
};

class PermissionsBenchRights : public CurrentPermissionsNotifier {
  public:
    QCoro::Task<PermissionSet> build(Ref&) override {
        co_return PermissionSet{PermissionCode::permissionsManage};
    }
};

void BM_PermissionsChangerDeRole(benchmark::State& state) {
    applyAppTheme(AppTheme::light());
    const PermissionCatalog catalog = permissionsBenchCatalog();
    ProviderContainer container(std::vector<Override>{
        currentPermissionsProvider.overrideWith([] { return std::make_shared<PermissionsBenchRights>(); }),
        settingsRoleMatrixProvider.overrideWith([] { return std::make_shared<PermissionsBenchMatrix>(); }),
        settingsPermissionsCatalogProvider.overrideWith(
            [catalog](Ref&) -> QCoro::Task<PermissionCatalog> { co_return catalog; }),
    });
    QWidget window;
    window.resize(1280, 900);
    provideScope(&window, container.scope());
    auto* page = new PermissionsTabPage(container.scope(), &window);
    // No layout manages the page, so it is given the window's size by hand.
    page->resize(window.size());
    window.show();
    for (int i = 0; i < 200; ++i) {
        QCoreApplication::processEvents();
    }
    // A null switch means the catalogue has not been shown. Returning here also keeps the loop
    // from dereferencing a missing switch.
    if (!page->roleSwitch(u"m0.p0"_s)) {
        state.SkipWithError("the catalogue is not shown");
        return;
    }
    int n = 0;
    for (auto _ : state) {
        page->selectRole(n++ % 2 == 0 ? UserRole::serveur : UserRole::manager);
        QCoreApplication::processEvents();
        // The last switch of the catalogue changes with each role: 11 + 9 = 20 is even, so
        // managers hold it, but not a multiple of 3, so waiters do not.
        benchmark::DoNotOptimize(page->roleSwitch(u"m11.p9"_s)->isChecked());
    }
    state.counters["permissions"] = 120;
}
BENCHMARK(BM_PermissionsChangerDeRole)->Unit(benchmark::kMillisecond);

}  // namespace
