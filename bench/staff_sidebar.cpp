// The expanded staff sidebar of a manager: built from scratch, then brought up to date after a
// change of the permission set (entries appear and go) and after a navigation (the highlighted
// entry moves), offscreen at 270 px wide.
#include <benchmark/benchmark.h>

#include "core/api/api_config.h"
#include "core/api/api_providers.h"
#include "core/auth/auth_providers.h"
#include "core/permissions/current_permissions.h"
#include "core/state/current_context_providers.h"
#include "core/state/mes_etablissements_provider.h"
#include "features/onboarding/state/onboarding_status_provider.h"
#include "features/staff/shell/widgets/staff_sidebar.h"
#include "features/staff/shell/widgets/staff_sidebar_entry.h"
#include "platform/async/launch.h"
#include "platform/state/state.h"
#include "platform/storage/in_memory_preference_store.h"
#include "platform/storage/preference_store_provider.h"
#include "router/app_router.h"
#include "shared/utils/widget_scope.h"
#include "theme/app_theme.h"
#include "theme/theme_switch.h"

#include <QApplication>
#include <QVBoxLayout>

namespace {

using namespace tavik;
using namespace tavik::shell;
using namespace Qt::StringLiterals;

// An active manager of establishment "r1", returned by value so that each caller has its own copy.
UserModel manager() {
    UserModel user;
    user.id = u"u1"_s;
    user.firstName = u"Julien"_s;
    user.lastName = u"Lefèvre"_s;
    user.role = UserRole::manager;
    user.isActive = true;
    user.idResto = u"r1"_s;
    return user;
}

// Answers at once with a signed-in manager: build is not a coroutine, so the sidebar never sees a
// session still loading.
class SidebarBenchAuth : public AuthNotifier {
  public:
    AuthState build(Ref&) override { return AuthStateAuthenticatedUser{manager(), u"a"_s, u"r"_s, {}}; }
};

// Starts with no permission at all and lets the benchmark put a set in place. set() goes straight
// to a data value, with no loading state in between, so a change is one step for whoever listens.
class SidebarBenchPermissions : public CurrentPermissionsNotifier {
  public:
    QCoro::Task<PermissionSet> build(Ref&) override { co_return PermissionSet{}; }
    void set(PermissionSet set) { setState(AsyncValue<PermissionSet>::data(std::move(set))); }
};

// The floor's permissions, and the same with the sales and purchase records.
const PermissionSet kFloor{PermissionCode::dashboardView, PermissionCode::reservationRead,
                           PermissionCode::productsDisponibility, PermissionCode::stockRead};
// The four floor codes and seven more. As the floor's set is contained in this one, going to it
// only adds permissions and going back only takes them away. It must stay below kFloor: constants
// of one source file are initialised in the order they are written.
const PermissionSet kOffice =
    kFloor + PermissionSet{PermissionCode::ticketXView,     PermissionCode::ticketZClose,
                           PermissionCode::cashHistoryView, PermissionCode::achatsRead,
                           PermissionCode::facturesRead,    PermissionCode::fournisseursRead,
                           PermissionCode::productsManage};

// Holds a shown sidebar with all it depends on. The order of the members matters: they are
// destroyed from the last to the first, so the window goes before the container whose scope it
// uses. The sidebar pointer owns nothing; the window deletes the sidebar as its child.
struct OpenSidebar {
    std::unique_ptr<ProviderContainer> container;
    std::unique_ptr<QWidget> window;
    StaffSidebar* sidebar = nullptr;

    OpenSidebar() {
        ApiConfig config;
        // Nothing is asked: one establishment (the switcher stays hidden) and no first run to finish.
        config.baseUrl = QUrl(QStringLiteral("http://127.0.0.1:9/api"));
        // All that the sidebar would otherwise load is fixed here. Preferences are kept in memory,
        // so a run neither reads nor leaves settings on the machine.
        container = std::make_unique<ProviderContainer>(std::vector<Override>{
            authNotifierProvider.overrideWith([] { return std::make_shared<SidebarBenchAuth>(); }),
            currentPermissionsProvider.overrideWith(
                [] { return std::make_shared<SidebarBenchPermissions>(); }),
            apiConfigProvider.overrideWithValue(config),
            mesEtablissementsProvider.overrideWithValue(MesEtablissements{}),
            onboarding::onboardingStatusProvider.overrideWithValue(onboarding::OnboardingStatus{}),
            preferenceStoreProvider.overrideWithValue(
                std::shared_ptr<PreferenceStore>(std::make_shared<InMemoryPreferenceStore>())),
        });
        // Set before the sidebar exists, so that its first build already has the floor's entries
        // rather than those of an empty set.
        permissions().set(kFloor);
        window = std::make_unique<QWidget>();
        window->resize(270, 900);
        provideScope(window.get(), container->scope());
        auto* column = new QVBoxLayout(window.get());
        column->setContentsMargins(0, 0, 0, 0);
        sidebar = new StaffSidebar(container->scope(), true, {}, window.get());
        column->addWidget(sidebar);
        window->show();
        settle();
    }
    SidebarBenchPermissions& permissions() {
        // The cast holds only because the constructor overrides this provider with a
        // SidebarBenchPermissions. Without that override it would be undefined behaviour.
        return static_cast<SidebarBenchPermissions&>(container->notifier(currentPermissionsProvider));
    }
    void settle() {
        // Handling an event can post others, hence several rounds. Deferred deletions are sent
        // apart afterwards, as processEvents() does not deliver them.
        for (int i = 0; i < 5; ++i) {
            QCoreApplication::processEvents();
        }
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    // Lays the panel out and paints it, as a frame does.
    void repaint() { (void)sidebar->grab(); }
    // Looks an entry up by the label it shows, and the first match decides. An entry that is not
    // there counts as not highlighted, so a caller can poll while the entries are being replaced.
    bool highlighted(const QString& label) {
        for (StaffSidebarEntry* entry : sidebar->entries()) {
            if (entry->entry().label == label) {
                return entry->isActive();
            }
        }
        return false;
    }
};

void BM_SidebarBuild(benchmark::State& state) {
    applyAppTheme(AppTheme::light());
    OpenSidebar open;
    for (auto _ : state) {
        // The constructor has already built the sidebar once, so each iteration replaces existing
        // entries. The events and deletions that follow from it are handled with the timer paused.
        open.sidebar->rebuild();
        open.repaint();
        state.PauseTiming();
        open.settle();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_SidebarBuild)->Unit(benchmark::kMillisecond);

void BM_SidebarAfterPermissionChange(benchmark::State& state) {
    applyAppTheme(AppTheme::light());
    OpenSidebar open;
    bool office = false;
    for (auto _ : state) {
        // The first iteration goes from the floor's set to the office's, the next one back. The
        // reported time is thus the mean of adding entries and of removing them.
        office = !office;
        open.permissions().set(office ? kOffice : kFloor);
        open.repaint();
    }
}
BENCHMARK(BM_SidebarAfterPermissionChange)->Unit(benchmark::kMillisecond);

void BM_SidebarAfterNavigation(benchmark::State& state) {
    applyAppTheme(AppTheme::light());
    OpenSidebar open;
    Router& router = open.container->read(appRouterProvider)->router();
    // The two arrays go together: labels[i] is the entry that should light up at places[i]. A
    // label that no longer matches the sidebar's text would never be found, and each wait for it
    // would run to its limit.
    const QString places[] = {u"/staff/etablissement/catalogue/happy-hour"_s, u"/staff/stocks/mouvements"_s};
    const QString labels[] = {u"Happy Hour"_s, u"Mouvements"_s};
    int i = 0;
    for (auto _ : state) {
        // Starts with index 1, then alternates, so each iteration leaves one place for the other
        // and the highlight has to move.
        i = 1 - i;
        // The navigation is only started here; the event rounds below carry it on.
        launch(open.window.get(), router.go(places[i]));
        // Stops as soon as the target entry is highlighted, so the time includes the navigation
        // itself. The limit of 100 rounds keeps a navigation that does not arrive from hanging the
        // run; the iteration then goes on and paints what is there.
        for (int n = 0; n < 100 && !open.highlighted(labels[i]); ++n) {
            QCoreApplication::processEvents();
        }
        open.repaint();
    }
}
BENCHMARK(BM_SidebarAfterNavigation)->Unit(benchmark::kMillisecond);

}  // namespace
