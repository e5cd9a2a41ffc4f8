// The public booking pages on a phone (390 × 844): the list of 50 restaurants built until its
// cards show, one search's rebuild once the typing pauses (50 cards again for another query), and
// the wizard's recap step with a card hold built from the restaurant's rules.

#include <benchmark/benchmark.h>

#include "core/conditions/conditions_api.h"
#include "features/reservation_public/pages/reservable_restos_list_page.h"
#include "features/reservation_public/pages/reservation_wizard_page.h"
#include "features/reservation_public/state/reservation_public_providers.h"
#include "features/reservation_public/state/reservation_wizard_notifier.h"
#include "features/reservation_public/widgets/resto_reservable_card.h"
#include "platform/state/state.h"
#include "platform/storage/in_memory_preference_store.h"
#include "platform/storage/preference_store_provider.h"
#include "platform/time/clock_provider.h"
#include "platform/time/fake_clock.h"
#include "shared/utils/widget_scope.h"
#include "shared/widgets/list_search_field.h"
#include "theme/app_theme.h"
#include "theme/theme_switch.h"

#include <QApplication>
#include <QLineEdit>

namespace {

using namespace tavik;
using namespace tavik::reservation_public;
using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

// Supplies the list for one query. The ids r-0 to r-49 are the same for every prefix and only the
// names change, so a test for new cards has to look at the name. Postal codes run from 75001 to
// 75009 and start over: i = 8 gives 75009, i = 9 gives 75001. Every fourth restaurant from the
// first is closed, 13 of the 50.
QList<RestoReservable> fiftyRestos(const QString& prefix) {
    QList<RestoReservable> restos;
    for (int i = 0; i < 50; ++i) {
        restos.append({.id = u"r-"_s + QString::number(i),
                       .nom = prefix + u" "_s + QString::number(i),
                       .adresse = QString::number(i + 1) + u" rue Montorgueil"_s,
                       .codePostal = u"7500"_s + QString::number(i % 9 + 1),
                       .ville = u"Paris"_s,
                       .isOpen = i % 4 != 0});
    }
    return restos;
}

// The rules that make the recap carry a card hold: holds are enabled from a party of 4, which is
// exactly the size the recap benchmark sets. Lowering that size or raising holdMinPartySize would
// change what is measured.
ReservableRestoDetail holdRestaurant() {
    ReservableRestoDetail detail{.id = u"r1"_s,
                                 .nom = u"Le Bistrot des Halles"_s,
                                 .raisonSociale = u"SAS Les Halles Gourmandes"_s,
                                 .adresse = u"12 rue Montorgueil"_s,
                                 .codePostal = u"75001"_s,
                                 .ville = u"Paris"_s,
                                 .telephone = u"01 42 36 18 52"_s,
                                 .isOpen = true};
    detail.config =
        ReservationPublicConfig{.idResto = u"r1"_s,
                                .reservationEnabled = true,
                                .minPartySize = 1,
                                .maxPartySize = 12,
                                .leadTimeMinutes = 30,
                                .horizonDays = 60,
                                .slotIntervalMinutes = 30,
                                .depositMode = ReservationDepositMode::perGuest,
                                .currency = u"EUR"_s,
                                .onlinePaymentReady = true,
                                .holdEnabled = true,
                                .holdAmount = 15,
                                .holdMinPartySize = 4,
                                .cancellationPolicyText = u"Annulation gratuite jusqu'à 24 h avant."_s,
                                .lateCancelChargeEnabled = true};
    return detail;
}

// Shared setting of the three benchmarks: a phone-sized window and a container whose providers
// answer from memory, so no network time enters the figures. The container is declared before the
// window, so it is destroyed after it and outlives a page still parented to the window, as in the
// search benchmark.
struct ResaPubBenchScreen {
    std::shared_ptr<FakeClock> clock =
        std::make_shared<FakeClock>(QDateTime(QDate(2026, 3, 12), QTime(9, 0), Qt::UTC));
    std::unique_ptr<ProviderContainer> container;
    QWidget window;

    ResaPubBenchScreen() {
        // The overrides are handed over when the container is made, before a page can read a
        // provider. The coroutines finish without awaiting anything, so what is timed is the
        // pages' own work and not a delay of the data.
        container = std::make_unique<ProviderContainer>(std::vector<Override>{
            reservableRestosProvider.overrideWith(
                [](Ref&, const std::optional<QString>& query) -> QCoro::Task<QList<RestoReservable>> {
                    // The query becomes the name prefix: "Bistrot" gives "Bistrot 0" to "Bistrot
                    // 49", and no query gives "Restaurant 0" onwards. The search benchmark relies
                    // on this to tell one result from the next.
                    co_return fiftyRestos(query.value_or(u"Restaurant"_s));
                }),
            reservableRestoDetailProvider.overrideWith(
                [](Ref&, const QString&) -> QCoro::Task<ReservableRestoDetail> {
                    co_return holdRestaurant();
                }),
            activeConditionsProvider.overrideWith(
                [](Ref&, const QString&) -> QCoro::Task<std::optional<ConditionsVersion>> {
                    // An empty optional stands for a restaurant without an active version of its
                    // conditions.
                    co_return std::nullopt;
                }),
            preferenceStoreProvider.overrideWithValue(std::make_shared<InMemoryPreferenceStore>()),
            clockProvider.overrideWithValue(std::shared_ptr<Clock>(clock)),
        });
        applyAppTheme(AppTheme::light());
        window.resize(390, 844);
        provideScope(&window, container->scope());
        window.show();
    }

    template <class Done>
    static void runUntil(Done done) {
        // The condition is tested before each pass, so nothing is processed once it holds. After
        // 10000 passes the wait ends without an error, and the caller goes on with whatever is
        // shown.
        for (int i = 0; i < 10000 && !done(); ++i) {
            QCoreApplication::processEvents();
        }
    }

    // Returns a page that has its 50 cards and has been painted. It is a child of the window: the
    // caller either gives it to drop() or leaves it to the window's destruction.
    ReservableRestosListPage* openList() {
        auto* page = new ReservableRestosListPage(container->scope(), &window);
        page->resize(window.size());
        page->show();
        // The size is tested first, so first() is not called on a list that is still empty.
        runUntil([page] { return page->cards().size() == 50 && page->cards().first()->isVisible(); });
        page->repaint();
        return page;
    }

    // Removes a page completely, so the next iteration does not find leftovers of the last one in
    // the window or the event queue.
    static void drop(QWidget* page) {
        delete page;
        // Objects released with deleteLater() are not freed by processEvents() when no event loop
        // is running above it. Asking for this event type by name frees them now.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
    }
};

void BM_ResaPubListFirstBuild(benchmark::State& state) {
    ResaPubBenchScreen screen;
    for (auto _ : state) {
        ReservableRestosListPage* page = screen.openList();
        // Only opening is measured; the page's destruction is kept out of the time.
        state.PauseTiming();
        ResaPubBenchScreen::drop(page);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_ResaPubListFirstBuild)->Unit(benchmark::kMillisecond);

// A search typed and its pause: the 50 cards of another query replace the shown ones.
void BM_ResaPubListSearchRebuild(benchmark::State& state) {
    ResaPubBenchScreen screen;
    ReservableRestosListPage* page = screen.openList();
    QLineEdit* field = page->searchField()->edit();
    // Alternates the query so that each iteration asks for something other than what is shown. The
    // first one replaces "Restaurant" cards with "Bistrot", the second puts "Brasserie" in their
    // place.
    bool bistrot = true;
    for (auto _ : state) {
        const QString text = bistrot ? u"Bistrot"_s : u"Brasserie"_s;
        bistrot = !bistrot;
        field->setText(text);
        // setText() emits textChanged but not textEdited, which Qt keeps for changes made by the
        // user. It is emitted by hand so that the new text counts as typing.
        Q_EMIT field->textEdited(text);
        // The typing pause passes on the fake clock, so no real waiting enters the time.
        screen.clock->advance(300ms);
        // The old cards also number 50 and are visible, so those two tests alone would end the
        // wait at once. The name prefix shows that the new query's cards have arrived.
        ResaPubBenchScreen::runUntil([page, text] {
            const auto cards = page->cards();
            return cards.size() == 50 && cards.first()->resto().nom.startsWith(text) &&
                   cards.first()->isVisible();
        });
        page->repaint();
    }
}
BENCHMARK(BM_ResaPubListSearchRebuild)->Unit(benchmark::kMillisecond);

// The recap step with a card hold for 4, built from the state until it shows.
void BM_ResaPubRecapWithCardHold(benchmark::State& state) {
    ResaPubBenchScreen screen;
    // Two days after the fake clock's date, which is inside the 60-day horizon and well past the
    // 30-minute lead time. 19:30 also falls on the 30-minute slot interval.
    const QDateTime slotAt(QDate(2026, 3, 14), QTime(19, 30), Qt::LocalTime);
    for (auto _ : state) {
        auto* page = new ReservationWizardPage(screen.container->scope(), u"r1"_s, &screen.window);
        page->resize(screen.window.size());
        page->show();
        // The booking is written straight into the notifier instead of being typed through the
        // earlier steps. The page is given the same container's scope, so both work on the same
        // wizard state.
        ReservationWizardNotifier& wizard = screen.container->scope().notifier(reservationWizardProvider);
        wizard.setPartySize(4);
        wizard.setDate(slotAt);
        wizard.selectSlot({.slotAt = slotAt, .available = true, .remainingSeats = 8});
        wizard.setCustomerName(u"Léa Martin"_s);
        wizard.setCustomerPhone(u"06 12 34 56 78"_s);
        wizard.setCustomerEmail(u"lea@example.fr"_s);
        // Comes last, so that party, date, slot and contact details are all set when the recap is
        // asked for.
        wizard.goToStep(3);
        // stepView() is asked only once step 3 is the one shown, so an earlier step's view cannot
        // end the wait.
        ResaPubBenchScreen::runUntil(
            [page] { return page->shownStep() == 3 && page->stepView()->isVisible(); });
        page->repaint();
        state.PauseTiming();
        ResaPubBenchScreen::drop(page);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_ResaPubRecapWithCardHold)->Unit(benchmark::kMillisecond);

}  // namespace
