// One change of the customer pages' language, offscreen at 390 × 844, with the welcome page, the
// more menu (its sheet) and the language chooser shown: the choice stored, every shown page and
// sheet told, their texts taken again and the window repainted. Each iteration moves to the next
// of the nine languages.

#include "core/api/api_config.h"
#include "core/api/api_providers.h"
#include "features/client_web/pages/onboarding_page.h"
#include "features/client_web/state/client_locale_notifier.h"
#include "features/client_web/state/current_client_state_notifier.h"
#include "features/client_web/widgets/client_web_locale_scope.h"
#include "features/client_web/widgets/client_web_menu_actions.h"
#include "features/client_web/widgets/client_web_more_menu.h"
#include "features/client_web/widgets/language_selector_sheet.h"
#include "platform/async/launch.h"
#include "platform/state/state.h"
#include "platform/storage/in_memory_preference_store.h"
#include "platform/storage/preference_store_provider.h"
#include "shared/utils/reduce_motion.h"
#include "shared/utils/widget_scope.h"
#include "theme/app_theme.h"
#include "theme/theme_switch.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QLabel>
#include <QVBoxLayout>

namespace {

using namespace tavik;
using namespace tavik::client_web;
using namespace Qt::StringLiterals;

// Handling one round of events can post more, such as a layout request after a text change, so
// several rounds are run. The number is fixed at five, which makes this wait the same for each
// timed language.
void settleLanguageScreen() {
    for (int i = 0; i < 5; ++i) {
        QCoreApplication::processEvents();
    }
}

// The page pointer is borrowed: the widget belongs to the tree under the window and is not to be
// deleted here. The window comes after the container so that it is destroyed first.
struct LanguageBenchScreen {
    ProviderContainer container;
    QWidget window;
    OnboardingPage* page = nullptr;

    LanguageBenchScreen()
        : container(std::vector<Override>{
              apiConfigProvider.overrideWithValue(ApiConfig{.baseUrl = QUrl(u"http://127.0.0.1:9/api"_s)}),
              preferenceStoreProvider.overrideWithValue(
                  std::shared_ptr<PreferenceStore>(std::make_shared<InMemoryPreferenceStore>())),
          }) {
        // Set before any page or sheet is created, so that none of them starts with motion still
        // on.
        setReduceMotion(true);
        applyAppTheme(AppTheme::light());
        window.resize(390, 844);
        provideScope(&window, container.scope());
        auto* layout = new QVBoxLayout(&window);
        layout->setContentsMargins(0, 0, 0, 0);
        const QrCodePublicResp scan{
            .idResto = u"r1"_s, .idTable = u"t1"_s, .tableNumero = 1, .paymentMode = PaymentMode::payAtEnd};
        // The restaurant is put in the state before the welcome page is created. Its name is also
        // what the benchmark looks for at the end, so it must keep the word "Bistrot".
        container.scope()
            .notifier(currentClientStateProvider)
            .applyResolved(false, scan,
                           RestoPublicResp{.id = u"r1"_s,
                                           .nom = u"Le Bistrot des Halles"_s,
                                           .adresse = u"12 rue"_s,
                                           .isOpen = true,
                                           .wifiName = u"Invites"_s,
                                           .googleReviewUrl = u"https://g.page/r/bistrot/review"_s});
        auto* navigator = new QWidget;
        auto* pages = new QVBoxLayout(navigator);
        pages->setContentsMargins(0, 0, 0, 0);
        page = new OnboardingPage(container.scope());
        pages->addWidget(page);
        layout->addWidget(new ClientWebLocaleScope(container.scope(), navigator));
        window.show();
        // The page is laid out before the sheets open, since both take it as their starting
        // widget.
        settleLanguageScreen();
        // The menu's sheet (a phone-width window) and the chooser over it.
        launch(&window,
               showClientWebMoreMenu(page, buildClientWebMenuActions(page, container.scope()), nullptr));
        // Neither sheet's task is awaited, so the constructor goes on and both stay open while the
        // language changes are timed.
        launch(&window, showLanguageSelectorSheet(page, container.scope()));
        settleLanguageScreen();
    }
};

// The count must match the 9 in the benchmark's modulo and counter. No language follows itself,
// even on the wrap from "fr" to "en", so from the second iteration on each step is a real change.
const char* const kBenchLanguages[] = {"en", "es", "de", "it", "pt", "nl", "zh", "ja", "fr"};

void BM_CustomerLanguageChange(benchmark::State& state) {
    LanguageBenchScreen screen;
    ClientLocaleNotifier& locale = screen.container.scope().notifier(localeProvider);
    int next = 0;
    for (auto _ : state) {
        locale.setLocale(QString::fromLatin1(kBenchLanguages[next]));
        next = (next + 1) % 9;
        settleLanguageScreen();
        screen.window.repaint();
    }
    // Checked after the loop, so it costs no measured time. The last of the 90 iterations uses
    // index 89 % 9 = 8, "fr", but a restaurant's name can be searched for in any language.
    if (!screen.page->findChild<QLabel*>(u"onboardingWelcome"_s)->text().contains(u"Bistrot"_s)) {
        state.SkipWithError("the welcome page did not show");
    }
    state.counters["languages"] = 9;
}
// 90 iterations are ten full rounds of the nine languages, so each weighs the same in the average.
// A count that is not a multiple of nine would favour the first ones.
BENCHMARK(BM_CustomerLanguageChange)->Unit(benchmark::kMillisecond)->Iterations(90);

}  // namespace
