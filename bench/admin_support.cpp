// The publisher's support console and reference catalogue at their largest: one keystroke in the
// catalogue's search over 2 000 product sheets (accented query, the page of 25 rows built and
// painted, and the filtering alone beside it), and 100 "chat.message.new" events re-sorting a
// list of 300 conversations.

#include "core/ws/models/ws_chat_events.h"
#include "features/admin/banque/data/banque_reference_api.h"
#include "features/admin/banque/pages/banque_reference_page.h"
#include "features/admin/banque/utils/banque_textes.h"
#include "features/admin/chat/utils/chat_formats.h"
#include "platform/state/state.h"
#include "platform/time/clock_provider.h"
#include "platform/time/fake_clock.h"
#include "platform/time/local_time_zone.h"
#include "shared/utils/reduce_motion.h"
#include "shared/utils/widget_scope.h"
#include "theme/app_theme.h"
#include "theme/theme_switch.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QLineEdit>

using namespace tavik;
using namespace Qt::StringLiterals;

namespace {

// The sizes shared by the fixtures below. The result labels spell them out as text, so they must
// be edited along with these values.
constexpr int kBenchFiches = 2000;
constexpr int kBenchConversations = 300;

QList<banque::BanqueProduitFiche> benchFiches() {
    const QStringList mots = {u"Crème fraîche"_s, u"Bœuf haché"_s,      u"Pâte feuilletée"_s,
                              u"Café moulu"_s,    u"Éclair chocolat"_s, u"Jus d'orange"_s,
                              u"Farine T55"_s,    u"Œufs plein air"_s};
    QList<banque::BanqueProduitFiche> fiches;
    for (int i = 0; i < kBenchFiches; ++i) {
        // 7919 is prime and does not divide 2000, so n takes each value from 0 to 1999 once, in a
        // scattered order: 0, 1919, 1838 and so on. The catalogue therefore reaches the sort
        // unsorted. The largest product, 1999 × 7919, is about 15.8 million and fits an int.
        const int n = (i * 7919) % kBenchFiches;
        banque::BanqueProduitFiche fiche;
        fiche.id = u"p"_s + QString::number(n);
        // The word depends on n % 8, so 250 of the 2,000 labels begin with "Crème fraîche". The
        // number after it makes each label distinct.
        fiche.libelle = mots.at(n % mots.size()) + u' ' + QString::number(n);
        fiche.marque = n % 3 ? std::optional<QString>(u"Maison Dupré"_s) : std::nullopt;
        fiche.unite = u"kg"_s;
        fiche.codeEan = u"376"_s + QString::number(1000000000 + n);
        // Odd sheets carry a suggested VAT rate and even ones have none, half of the catalogue
        // each.
        if (n % 2) {
            fiche.idTvaAchatSuggere = u"t55"_s;
            fiche.tvaAchatTaux = 5.5;
        }
        fiches.append(fiche);
    }
    return fiches;
}

// Times the filtering on its own, with no widget or event loop. Compared with the keystroke
// benchmark below, it shows how much of a keystroke goes to the rest.
void BM_BanqueFiltrageSeul(benchmark::State& state) {
    const QList<banque::BanqueProduitFiche> fiches = benchFiches();
    banque::BanqueReferenceFiltre filtre;
    filtre.q = u"crème"_s;
    for (auto _ : state) {
        const auto page = banque::filtrerProduits(fiches, filtre);
        benchmark::DoNotOptimize(page.total);
    }
    state.SetLabel("2000 sheets, accented query");
}
BENCHMARK(BM_BanqueFiltrageSeul)->Unit(benchmark::kMicrosecond);

// One keystroke: the query grows or shrinks by a letter, the debounce fires, the 2 000 sheets are
// filtered and sorted and the page of 25 rows is built and painted.
void BM_BanqueFrappeRecherche(benchmark::State& state) {
    // With a fake clock the debounce runs out when the benchmark advances it, so no real waiting
    // enters the timing. The pointer is kept here because the loop moves the same clock that the
    // container hands out.
    auto clock = std::make_shared<FakeClock>();
    const QList<banque::BanqueProduitFiche> fiches = benchFiches();
    ProviderContainer container(std::vector<Override>{
        clockProvider.overrideWithValue(std::shared_ptr<Clock>(clock)),
        banque::banqueProduitsCatalogueProvider.overrideWith(
            [fiches](Ref&) -> QCoro::Task<banque::BanqueCatalogue<banque::BanqueProduitFiche>> {
                co_return banque::BanqueCatalogue<banque::BanqueProduitFiche>{.items = fiches,
                                                                              .tronque = true};
            })});
    QWidget window;
    window.resize(1280, 900);
    provideScope(&window, container.scope());
    window.show();
    auto* page = new banque::BanqueReferencePage(container.scope(), &window);
    page->resize(window.size());
    page->show();
    // Lets the catalogue arrive and the first rows appear before timing, within 1,000 passes at
    // most.
    for (int i = 0; i < 1000 && page->shownIds().isEmpty(); ++i) {
        QCoreApplication::processEvents();
    }
    int turn = 0;
    for (auto _ : state) {
        // Even turns use "crèm" and odd turns "crème", so the query differs by one letter from the
        // previous one in every iteration; repeating the same text might leave nothing to
        // recompute.
        const QString text = turn % 2 ? u"crème"_s : u"crèm"_s;
        page->searchField()->setText(text);
        // QLineEdit emits textEdited for a user's typing but not for setText(), so the signal is
        // raised by hand to follow the path of a real keystroke.
        Q_EMIT page->searchField()->textEdited(text);
        clock->advance(std::chrono::milliseconds(350));
        page->repaint();
        ++turn;
        // Widgets queued for deletion are destroyed off the clock; otherwise they would pile up
        // from one iteration to the next.
        state.PauseTiming();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        state.ResumeTiming();
    }
    // Reports how many rows the last query left on the page, so a run that showed none can be told
    // from a fast one.
    state.counters["rows"] = page->shownIds().size();
    state.SetLabel("2000 sheets, page of 25 built");
}
BENCHMARK(BM_BanqueFrappeRecherche)->Unit(benchmark::kMillisecond);

// 100 new-message events, each patching one conversation of 300 and sorting the list again, as the
// list's notifier does.
void BM_ChatCentMessagesNouveaux(benchmark::State& state) {
    QList<admin::ChatConversationAdmin> base;
    const QDateTime start(QDate(2026, 12, 1), QTime(8, 0), Qt::UTC);
    for (int i = 0; i < kBenchConversations; ++i) {
        admin::ChatConversationAdmin conversation;
        conversation.id = u"c"_s + QString::number(i);
        conversation.user.id = u"u"_s + QString::number(i);
        conversation.user.firstName = u"Prénom"_s;
        conversation.user.lastName = u"Nom"_s;
        conversation.user.role = u"PATRON"_s;
        // One conversation in ten has no last message, 30 of the 300, so the sort also has to
        // place entries without a date. The others are scattered over 100,000 seconds, a little
        // under 28 hours: number 1 falls 7,919 s after the start and number 13 only 2,947 s after
        // it.
        if (i % 10) {
            conversation.lastMessageAt = start.addSecs((i * 7919) % 100000);
        }
        conversation.lastMessagePreview = u"Bonjour"_s;
        base.append(conversation);
    }
    base = admin::sortedConversations(base);
    for (auto _ : state) {
        // Each iteration starts again from the same sorted list. The copy shares its data with
        // `base` until the first write detaches it, so that one deep copy is part of the measured
        // time.
        QList<admin::ChatConversationAdmin> items = base;
        for (int e = 0; e < 100; ++e) {
            // 37 and 300 have no common factor, so the 100 events reach 100 different
            // conversations (event 9 goes to 333 % 300 = 33). Their dates lie 30 days on and grow
            // by a second each, later than any starting date, so each patched conversation becomes
            // the most recent.
            const WsChatMessageNew event{u"c"_s + QString::number((e * 37) % kBenchConversations),
                                         u"m"_s,
                                         u"u"_s,
                                         u"USER_RESTO"_s,
                                         start.addDays(30).addSecs(e),
                                         false,
                                         u"Nouveau message"_s};
            // Iterates by reference so that the patch lands in the list itself. Ids are unique, so
            // the search stops at the first match.
            for (admin::ChatConversationAdmin& item : items) {
                if (item.id == event.conversationId) {
                    item.lastMessageAt = event.createdAt;
                    item.lastMessagePreview = event.bodyPreview;
                    break;
                }
            }
            // Sorts after every event, not once at the end, so an iteration contains 100 full
            // sorts. Moving the list in avoids keeping a second reference that would force a copy.
            items = admin::sortedConversations(std::move(items));
        }
        benchmark::DoNotOptimize(items.data());
    }
    state.SetLabel("300 conversations, 100 events");
}
BENCHMARK(BM_ChatCentMessagesNouveaux)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    // Here the offscreen platform replaces whatever the environment asks for. As it is read when
    // QApplication is constructed, it must be set first.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    readLocalTimeZoneOnce();
    QApplication app(argc, argv);
    applyAppTheme(AppTheme::light());
    setReduceMotion(true);
    // Takes the benchmark flags out of argv and applies them, so it has to run before the
    // benchmarks are selected and started.
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
