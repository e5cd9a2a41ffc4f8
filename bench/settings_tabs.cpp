// The five settings tabs of the establishment opened from the rail with their data loaded: the
// frame with its rail, then each page built and painted once (Informations with its week of
// hours, Légal & fiscal with its three VAT cards, Préférences, Virements fournisseurs).
#include <benchmark/benchmark.h>

#include "core/models/parametres_fiscaux.h"
#include "core/permissions/current_permissions.h"
#include "core/state/current_context_providers.h"
#include "features/staff/achats/factures/state/facture_detail_providers.h"
#include "features/staff/settings/data/settings_tabs.h"
#include "features/staff/settings/pages/settings_informations_page.h"
#include "features/staff/settings/pages/settings_legal_fiscal_page.h"
#include "features/staff/settings/pages/settings_preferences_page.h"
#include "features/staff/settings/pages/settings_virements_page.h"
#include "features/staff/settings/state/operating_hours_controller.h"
#include "features/staff/settings/state/parametres_fiscaux_controller.h"
#include "features/staff/settings/state/resto_settings_controller.h"
#include "features/staff/settings/widgets/settings_rail.h"
#include "platform/state/state.h"
#include "shared/utils/widget_scope.h"
#include "theme/app_theme.h"
#include "theme/theme_switch.h"

#include <QApplication>
#include <QPixmap>

namespace {

using namespace tavik;
using namespace tavik::settings;
using namespace Qt::StringLiterals;

Json benchJson(const char* text) {
    return Json::parse(QByteArray(text));
}

// Stands in for the controller that loads the establishment. Its build has no co_await, so it ends
// without waiting for anything, and the pages get the same values at each run.
class LoadedResto : public RestoSettingsController {
  public:
    QCoro::Task<Resto> build(Ref&) override {
        co_return Resto::fromJson(benchJson(R"({"id":"r1","nom":"Le Bistrot des Halles",
            "adresse":"12 rue Montorgueil","code_postal":"75001","ville":"Paris","telephone":"01 42 36 18 52",
            "email":"contact@bistrot-halles.fr","siret":"84512367800011","siren":"845123678",
            "forme_juridique":"SAS","rcs":"RCS Paris 845 123 678","capital":"20 000 €",
            "tva_intra":"FR12845123678","iban":"FR76 3000 4000 0312 3456 7890 143","bic":"BNPAFRPPXXX",
            "condition_generale_vente":"Prix TTC, service compris.","wifi_name":"Bistrot-Clients",
            "wifi_password":"halles2024","google_review_url":"https://g.page/r/bistrot/review",
            "site_web":"https://www.bistrot-halles.fr","created_at":"2024-01-02T09:00:00Z",
            "updated_at":"2025-09-02T10:00:00Z","is_open":true,"is_active":true,
            "client_cancel_requires_validation":true,"is_estimation_for_client_enabled":true,
            "is_notify_client_by_sms_enabled":false,"auto_desactivate_stock_if_epuise":true,
            "stripe_details_submitted":true,"stripe_charges_enabled":true,"stripe_payouts_enabled":true})"));
    }
};

// Ten rows, two for each day from Tuesday to Saturday: 12:00 to 14:30 and 19:00 to 22:30. Sunday
// and Monday have no row, so the week shown also has days without hours.
class LoadedWeek : public OperatingHoursController {
  public:
    QCoro::Task<QList<OperatingHour>> build(Ref&) override {
        QList<OperatingHour> week;
        for (const char* day : {"TUESDAY", "WEDNESDAY", "THURSDAY", "FRIDAY", "SATURDAY"}) {
            week << OperatingHour{u"a"_s, u"r1"_s, QString::fromLatin1(day), u"12:00:00"_s, u"14:30:00"_s}
                 << OperatingHour{u"b"_s, u"r1"_s, QString::fromLatin1(day), u"19:00:00"_s, u"22:30:00"_s};
        }
        co_return week;
    }
};

// Gives fixed tax settings, again without waiting. In the literal the default rate is a number,
// 10, while the allowed rates are strings; the default is one of them.
class LoadedFiscal : public ParametresFiscauxController {
  public:
    QCoro::Task<ParametresFiscaux> build(Ref&) override {
        co_return ParametresFiscaux::fromJson(benchJson(R"({"id":"pf","id_resto":"r1",
            "regime_tva":"REEL_NORMAL_MENSUEL","exigibilite_tva":"ENCAISSEMENTS","date_cloture_exercice":"12-31",
            "duree_amortissement_par_categorie":{"MATERIEL":5},"seuil_immobilisation_eur":500,
            "taux_tva_par_defaut":10,"prefixe_facture_b2b":"FA","created_at":"2024-01-02T09:00:00Z",
            "updated_at":"2025-06-01T09:00:00Z","taux_tva_par_defaut_autorises":["20","10","5.5","2.1"]})"));
    }
};

// Grants every code that allPermissionCodes lists, so that nothing on a page is missing for want
// of a permission.
class OwnerRights : public CurrentPermissionsNotifier {
  public:
    QCoro::Task<PermissionSet> build(Ref&) override {
        // The list is named once so that begin() and end() below come from the same object, which
        // the set's constructor needs.
        const QList<PermissionCode>& all = allPermissionCodes();
        co_return PermissionSet(all.begin(), all.end());
    }
};

// Makes a fresh container for each benchmark, with the five providers the pages' data comes from
// and the establishment's id replaced by fixed values. The overrides are given at construction,
// before anything can read a provider. The id is "r1", the one the data above carries.
std::unique_ptr<ProviderContainer> settingsContainer() {
    auto container = std::make_unique<ProviderContainer>(std::vector<Override>{
        currentRestoIdProvider.overrideWithValue(std::optional<QString>(u"r1"_s)),
        restoSettingsControllerProvider.overrideWith([] { return std::make_shared<LoadedResto>(); }),
        operatingHoursControllerProvider.overrideWith([] { return std::make_shared<LoadedWeek>(); }),
        parametresFiscauxControllerProvider.overrideWith([] { return std::make_shared<LoadedFiscal>(); }),
        currentPermissionsProvider.overrideWith([] { return std::make_shared<OwnerRights>(); }),
        achats::virementCapabilitiesProvider.overrideWith(
            [](Ref&, const QString&) -> QCoro::Task<achats::VirementCapabilities> {
                // The argument is ignored: whichever establishment is asked for, both flags are on
                // and the ceiling is 5000.
                co_return achats::VirementCapabilities{
                    .railActif = true, .virementRestoActif = true, .plafond = 5000};
            }),
    });
    return container;
}

// The data of every tab loaded once, kept alive while the pages come and go (as in the application).
void loadEverything(ProviderContainer& container, QWidget& window) {
    // Three pages are made for the loads they start, and are never shown. openTab sets up its
    // three listeners before calling this function, so the controllers they watch still have a
    // listener once the pages are deleted.
    auto* warm = new SettingsLegalFiscalPage(container.scope(), &window);
    auto* hours = new SettingsInformationsPage(container.scope(), &window);
    auto* transfers = new SettingsVirementsPage(container.scope(), &window);
    // processEvents() returns when nothing is pending and does not wait for more, so a load that
    // takes several passes needs several calls. The number of rounds is fixed and no state is
    // checked: data that needed longer would still be loading when the timing starts.
    for (int i = 0; i < 200; ++i) {
        QCoreApplication::processEvents();
    }
    delete warm;
    delete hours;
    delete transfers;
}

// Times the opening of one page, from its constructor to its painted pixmap. Page must be a widget
// that can be built from a scope and a parent.
template <class Page>
void openTab(benchmark::State& state) {
    applyAppTheme(AppTheme::light());
    // Declared before the window and the listeners: locals are destroyed in reverse order, so the
    // listeners end first, then the window with its children, and the container they use goes
    // last.
    auto container = settingsContainer();
    QWidget window;
    window.resize(1020, 800);
    // Set before any page is created under the window.
    provideScope(&window, container->scope());
    // Kept alive as the frame keeps them while a settings page shows.
    auto keep = container->scope().listen(restoSettingsControllerProvider, [](const auto&) {});
    // The result has to be kept in a variable: it holds the listening for as long as the benchmark
    // runs. The callback is empty because only the listening matters, not the values.
    auto keepHours = container->scope().listen(operatingHoursControllerProvider, [](const auto&) {});
    auto keepFiscal = container->scope().listen(parametresFiscauxControllerProvider, [](const auto&) {});
    loadEverything(*container, window);
    for (auto _ : state) {
        auto* page = new Page(container->scope(), &window);
        // The window has no layout, so the page is given its 1020 by 800 by hand.
        page->resize(window.size());
        page->show();
        QCoreApplication::processEvents();
        // grab() lays the page out and renders it into a pixmap, which works although the window
        // itself is never shown.
        const QPixmap painted = page->grab();
        benchmark::DoNotOptimize(painted);
        // Taking the page down is left out of the time, and it is finished before the next
        // iteration, so that pages do not pile up under the window.
        state.PauseTiming();
        delete page;
        // processEvents() does not deliver deferred deletions, so they are sent here explicitly;
        // otherwise objects released with deleteLater() would stay until the benchmark ends.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        state.ResumeTiming();
    }
}

void BM_SettingsOpenInformations(benchmark::State& state) {
    openTab<SettingsInformationsPage>(state);
}
BENCHMARK(BM_SettingsOpenInformations)->Unit(benchmark::kMillisecond);

void BM_SettingsOpenLegalFiscal(benchmark::State& state) {
    openTab<SettingsLegalFiscalPage>(state);
}
BENCHMARK(BM_SettingsOpenLegalFiscal)->Unit(benchmark::kMillisecond);

void BM_SettingsOpenPreferences(benchmark::State& state) {
    openTab<SettingsPreferencesPage>(state);
}
BENCHMARK(BM_SettingsOpenPreferences)->Unit(benchmark::kMillisecond);

void BM_SettingsOpenVirements(benchmark::State& state) {
    openTab<SettingsVirementsPage>(state);
}
BENCHMARK(BM_SettingsOpenVirements)->Unit(benchmark::kMillisecond);

// The rail marking another tab, as a tap on it does before the page comes.
void BM_SettingsRailFollowsATap(benchmark::State& state) {
    applyAppTheme(AppTheme::light());
    QWidget window;
    window.resize(1280, 800);
    // The callback does nothing: the loop calls showTabs itself and no tap is simulated.
    auto* rail = new SettingsRail([](const QString&) {}, &window);
    rail->show();
    const QList<SettingsGroupDef>& groups = kSettingsGroups();
    int tap = 0;
    for (auto _ : state) {
        // Goes round the flat list of tabs, which must not be empty. With five tabs, taps 0 to 4
        // show each once and tap 5 is back at the first, so each iteration marks another tab than
        // the one before.
        const QString route = kSettingsFlatTabs().at(tap++ % kSettingsFlatTabs().size()).route;
        rail->showTabs(groups, route);
        const QPixmap painted = rail->grab();
        benchmark::DoNotOptimize(painted);
        // Widgets that showTabs left for deferred deletion are removed here, outside the time, so
        // that they do not build up from tap to tap.
        state.PauseTiming();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_SettingsRailFollowsATap)->Unit(benchmark::kMillisecond);

}  // namespace
