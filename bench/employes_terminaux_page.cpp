// The accounts page with 100 employees and 100 terminals: building it with its lists and
// summaries shown, then a refresh of both tabs (lists and summaries asked again) in which the last
// employee and the last terminal were renamed.
#include <benchmark/benchmark.h>

#include "core/permissions/current_permissions.h"
#include "features/staff/etablissement/pages/employes_terminaux_page.h"
#include "features/staff/etablissement/state/employes_terminaux_providers.h"
#include "platform/state/state.h"
#include "shared/utils/widget_scope.h"
#include "theme/app_theme.h"
#include "theme/theme_switch.h"

#include <QApplication>
#include <QLabel>

namespace {

using namespace tavik;
using namespace tavik::etablissement;
using namespace Qt::StringLiterals;

// Both permissions are returned without awaiting anything, so the page's rights depend on no
// outside answer.
class AllAccountsPermissions : public CurrentPermissionsNotifier {
  public:
    QCoro::Task<PermissionSet> build(Ref&) override {
        co_return PermissionSet{PermissionCode::usersManage, PermissionCode::devicesManage};
    }
};

// With a non-zero variant the list differs in one place: index 99 goes from "Prénom99" to
// "Prénom99bis". Ids, roles and activity stay the same, so going from one list to the other
// amounts to one changed name.
QList<UserModel> hundredEmployees(int variant = 0) {
    const UserRole roles[] = {UserRole::serveur, UserRole::barman, UserRole::cuisinier, UserRole::caissier,
                              UserRole::manager};
    QList<UserModel> users;
    for (int i = 0; i < 100; ++i) {
        UserModel u;
        u.id = u"u"_s + QString::number(i);
        u.firstName = u"Prénom"_s + QString::number(i) + (i == 99 && variant ? u"bis"_s : QString());
        u.lastName = u"Nom"_s;
        u.role = roles[i % 5];
        // The multiples of 9 from 0 to 99 are twelve, which gives the 12 inactive and 88 active of
        // the summary in accountsContainer. Change one and the other must follow.
        u.isActive = i % 9 != 0;
        u.email = u.id + u"@bistro.fr"_s;
        users << u;
    }
    return users;
}

QList<DeviceModel> hundredTerminals(int variant = 0) {
    QList<DeviceModel> devices;
    // Read once, so that the terminals' last-seen times are all counted back from the same
    // instant.
    const QDateTime now = QDateTime::currentDateTimeUtc();
    for (int i = 0; i < 100; ++i) {
        DeviceModel d;
        d.id = u"d"_s + QString::number(i);
        d.code = u"POSTE-"_s + QString::number(i);
        d.name = u"Tablette "_s + QString::number(i) + (i == 99 && variant ? u" bis"_s : QString());
        // Fifteen multiples of 7 lie between 0 and 98, hence the 15 inactive and 85 active
        // terminals of the summary.
        d.isActive = i % 7 != 0;
        // Indexes divisible by 3 have no last-seen time: 34 of them, the neverSeen of the summary.
        // The others were seen i minutes ago, so terminal 1 one minute ago and terminal 98
        // ninety-eight.
        d.lastSeenAt = i % 3 == 0 ? std::nullopt : std::optional(now.addSecs(-60 * i));
        devices << d;
    }
    return devices;
}

// Looks through the page's whole widget tree by object name. It tells that the widget exists, not
// that it is visible or up to date.
bool pageShows(QWidget* page, const QString& name) {
    return page->findChild<QWidget*>(name) != nullptr;
}

// The row of that name is there and one of its labels shows `text`.
bool rowShows(QWidget* page, const QString& row, const QString& text) {
    // Every widget of that name is searched, so a row still holding the old text does not hide
    // another one with the new text.
    for (auto* shown : page->findChildren<QWidget*>(row)) {
        for (auto* label : shown->findChildren<QLabel*>()) {
            if (label->text() == text) {
                return true;
            }
        }
    }
    return false;
}

// Turns the event loop until the last row of both lists exists, taken as the sign that the lists
// are built. The cap of 1000 turns keeps the loop finite if a row does not come.
void settle(QWidget* page) {
    for (int i = 0;
         i < 1000 && !(pageShows(page, u"employeRow_u99"_s) && pageShows(page, u"deviceRow_d99"_s)); ++i) {
        QCoreApplication::processEvents();
    }
}

std::unique_ptr<ProviderContainer> accountsContainer() {
    UserStats users{.idResto = u"r1"_s,
                    .total = 100,
                    .active = 88,
                    .inactive = 12,
                    .countsByRole = {{u"SERVEUR"_s, 20}, {u"BARMAN"_s, 20}, {u"CUISINIER"_s, 20}}};
    DeviceStats devices{.idResto = u"r1"_s,
                        .total = 100,
                        .active = 85,
                        .inactive = 15,
                        .online = 40,
                        .offline = 26,
                        .neverSeen = 34};
    // The two list overrides count their own calls: the first gets the plain names, the second the
    // "bis" ones, the third the plain ones again. The counter sits behind a shared_ptr because a
    // lambda's captures are const when it is called, and because copies of the lambda must go on
    // with the same count.
    return std::make_unique<ProviderContainer>(std::vector<Override>{
        // Each refresh brings the last employee and the last terminal under another name.
        etablissementUsersProvider.overrideWith(
            [first = hundredEmployees(0), second = hundredEmployees(1), asked = std::make_shared<int>(0)](
                Ref&) -> QCoro::Task<QList<UserModel>> { co_return (*asked)++ % 2 ? second : first; }),
        etablissementDevicesProvider.overrideWith(
            [first = hundredTerminals(0), second = hundredTerminals(1), asked = std::make_shared<int>(0)](
                Ref&) -> QCoro::Task<QList<DeviceModel>> { co_return (*asked)++ % 2 ? second : first; }),
        etablissementUsersStatsProvider.overrideWithValue(users),
        etablissementDevicesStatsProvider.overrideWithValue(devices),
        currentPermissionsProvider.overrideWith([] { return std::make_shared<AllAccountsPermissions>(); }),
    });
}

void BM_AccountsPageBuild(benchmark::State& state) {
    applyAppTheme(AppTheme::light());
    auto container = accountsContainer();
    // Declared after the container, so it is destroyed before it, while the scope it was given
    // still exists.
    QWidget window;
    window.resize(1280, 800);
    provideScope(&window, container->scope());
    for (auto _ : state) {
        auto* page = new EmployesTerminauxPage(container->scope(), &window);
        page->resize(window.size());
        // Looks for the rows by id, so it ends the same way whichever of the two name variants the
        // providers give.
        settle(page);
        delete page;
        // Deleting the page is part of the measured time. The events it leaves behind are drained
        // off the clock, so that the next build does not pay for them.
        state.PauseTiming();
        QCoreApplication::processEvents();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_AccountsPageBuild)->Unit(benchmark::kMillisecond);

void BM_AccountsPageRefresh(benchmark::State& state) {
    applyAppTheme(AppTheme::light());
    auto container = accountsContainer();
    QWidget window;
    window.resize(1280, 800);
    provideScope(&window, container->scope());
    auto* page = new EmployesTerminauxPage(container->scope(), &window);
    page->resize(window.size());
    settle(page);
    int refreshes = 0;
    for (auto _ : state) {
        ++refreshes;
        // The first load took the plain names, so odd refreshes expect "bis" and even ones the
        // plain text. This stays in step as long as a refresh asks each list provider once.
        const QString name = refreshes % 2 ? u"Prénom99bis Nom"_s : u"Prénom99 Nom"_s;
        const QString device = refreshes % 2 ? u"Tablette 99 bis"_s : u"Tablette 99"_s;
        // Both refreshes start before any event is processed, so the loop below waits for the two
        // together.
        page->refreshTab(0);
        page->refreshTab(1);
        for (int i = 0; i < 1000 && !(rowShows(page, u"employeRow_u99"_s, name) &&
                                      rowShows(page, u"deviceRow_d99"_s, device));
             ++i) {
            QCoreApplication::processEvents();
            // With no event loop running, processEvents leaves deleteLater deletions pending. They
            // are delivered here, so that discarded widgets do not pile up under the page and
            // lengthen the searches in rowShows.
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
    }
}
BENCHMARK(BM_AccountsPageRefresh)->Unit(benchmark::kMillisecond);

}  // namespace
