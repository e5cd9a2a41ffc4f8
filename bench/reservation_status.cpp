// The guest's booking status page on a phone (390 × 844), for the booking kept on this device:
// built until its status card shows (a confirmed booking with a deposit and a card hold).

#include <benchmark/benchmark.h>

#include "features/reservation_public/pages/reservation_confirmation_page.h"
#include "features/reservation_public/state/last_reservation_draft_notifier.h"
#include "features/reservation_public/state/reservation_public_providers.h"
#include "platform/state/state.h"
#include "platform/storage/in_memory_preference_store.h"
#include "platform/storage/preference_store_provider.h"
#include "platform/time/clock_provider.h"
#include "platform/time/fake_clock.h"
#include "shared/utils/widget_scope.h"
#include "theme/app_theme.h"
#include "theme/theme_switch.h"

#include <QApplication>

namespace {

using namespace tavik;
using namespace tavik::reservation_public;
using namespace Qt::StringLiterals;

// Prepares everything a returning guest's device would hold, then opens the page on demand. The
// constructor stores a draft, makes the container with a ready status answer and waits for the
// draft to be read; open() then builds a page that finds it there. The subscription kept as a
// member holds the draft's provider in use between pages, so each iteration starts from the same
// state.
struct StatusBenchScreen {
    std::shared_ptr<FakeClock> clock =
        std::make_shared<FakeClock>(QDateTime(QDate(2026, 3, 12), QTime(9, 0), Qt::UTC));
    std::shared_ptr<InMemoryPreferenceStore> prefs = std::make_shared<InMemoryPreferenceStore>();
    std::unique_ptr<ProviderContainer> container;
    QWidget window;

    StatusBenchScreen() {
        // Written before the container exists, so the first read of the draft already finds it.
        // storedText() gives the notifier's own format, and the id b1 is the one the status answer
        // below carries.
        prefs->setString(
            LastReservationDraftNotifier::kStoreKey,
            LastReservationDraftNotifier::storedText({.clientToken = u"tok"_s, .reservationId = u"b1"_s}));
        container = std::make_unique<ProviderContainer>(std::vector<Override>{
            reservationPublicStatusProvider.overrideWith(
                [](Ref&, const ReservationPublicStatusKey&) -> QCoro::Task<ReservationPublicStatus> {
                    // Answers the same for any key. The paid deposit and the active hold are both
                    // set so that the card has both parts to build.
                    co_return ReservationPublicStatus{
                        .reservationId = u"b1"_s,
                        .reference = u"R-4821"_s,
                        .status = ReservationStatus::confirmed,
                        .reservedAt = QDateTime(QDate(2026, 3, 14), QTime(18, 30), Qt::UTC),
                        .partySize = 4,
                        .depositStatus = ReservationDepositStatus::paid,
                        .holdStatus = ReservationCardHoldStatus::active,
                        .holdAmount = 60};
                }),
            preferenceStoreProvider.overrideWithValue(std::shared_ptr<PreferenceStore>(prefs)),
            clockProvider.overrideWithValue(std::shared_ptr<Clock>(clock)),
        });
        applyAppTheme(AppTheme::light());
        window.resize(390, 844);
        provideScope(&window, container->scope());
        window.show();
        // The draft read once, as a page coming back from the hosted page finds it.
        const ProviderSubscription draft = container->scope().listen(
            lastReservationDraftProvider, [](const auto&) {}, FireImmediately);
        // Reading the store needs the event loop, so events are processed until the draft has a
        // value. The local subscription above keeps the provider listened to meanwhile.
        for (int i = 0; i < 10000 && !container->scope().read(lastReservationDraftProvider).hasValue(); ++i) {
            QCoreApplication::processEvents();
        }
        // Taken while the local subscription is still alive. That one ends with the constructor,
        // and a gap between the two would leave the provider without a listener.
        keepDraft = container->scope().listen(
            lastReservationDraftProvider, [](const auto&) {}, FireImmediately);
    }

    // Opens with "pending" in place of a booking id, so the page depends on the stored draft to
    // know its booking. Returns once the status body is shown and painted; the caller deletes the
    // page.
    ReservationConfirmationPage* open() {
        auto* page = new ReservationConfirmationPage(
            container->scope(), u"pending"_s, QUrl(u"tavik:/client/reservation/confirmation/pending"_s),
            &window);
        page->resize(window.size());
        page->show();
        // Other bodies may be shown before the status, so the wait is for this one by name, with a
        // limit on the passes.
        for (int i = 0; i < 10000 && page->shownBody() != u"status"; ++i) {
            QCoreApplication::processEvents();
        }
        page->repaint();
        return page;
    }

    // Empty until the constructor's last step. Being declared last, it is released first, while
    // the container it listens to still exists.
    ProviderSubscription keepDraft;
};

void BM_ReservationStatusFirstBuild(benchmark::State& state) {
    StatusBenchScreen screen;
    for (auto _ : state) {
        ReservationConfirmationPage* page = screen.open();
        // Deleting the page and flushing its deferred deletions stay outside the time. Without the
        // flush, objects left by one page would be freed during the next one's measured build.
        state.PauseTiming();
        delete page;
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_ReservationStatusFirstBuild)->Unit(benchmark::kMillisecond);

}  // namespace
