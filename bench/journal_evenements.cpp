// The event journal page after a filter change: the answer of 51 events (each with technical
// details) and the names of 100 authors are at hand; one change of level makes the page ask
// again and refill its body (50 rows, their badges and the paging row), with the same events
// or with others.

#include "core/permissions/current_permissions.h"
#include "core/state/current_context_providers.h"
#include "features/staff/comptabilite/journal/pages/journal_evenements_page.h"
#include "features/staff/comptabilite/journal/state/journal_evenements_providers.h"
#include "features/staff/comptabilite/journal/state/journal_filtre_state.h"
#include "features/staff/comptabilite/journal/widgets/journal_evenement_row.h"
#include "platform/state/state.h"
#include "platform/time/clock_provider.h"
#include "platform/time/fake_clock.h"
#include "shared/utils/widget_scope.h"
#include "theme/app_theme.h"
#include "theme/theme_switch.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QVBoxLayout>

using namespace tavik;
using namespace tavik::comptabilite;

namespace {

// Times the refill of the journal page when its level filter is set and cleared in turn.
// Overridden providers answer from lists built beforehand, so no server takes part and the
// measured work is the page's own. The events provider watches the filter state: each change makes
// it run again and hand the page one of two lists. The page must be shown and settled once before
// the loop, so that its first load stays out of the timings. A count of visible rows at the end
// rejects a run in which the body was not filled.
class JournalBenchPermissions : public CurrentPermissionsNotifier {
  public:
    QCoro::Task<PermissionSet> build(Ref&) override {
        co_return PermissionSet{PermissionCode::jefRead, PermissionCode::jefExport};
    }
};

// `prefixe` names the events: the answer of another filter holds other events.
QList<JournalEvenement> journalBenchEvenements(const QString& prefixe = QStringLiteral("jef")) {
    static const char* const niveaux[] = {"INFO", "NOTICE", "WARNING"};
    QList<JournalEvenement> out;
    // One event more than the 50 rows the final check expects, so the answer is longer than what
    // the body shows.
    for (int i = 0; i < 51; ++i) {
        JournalEvenement e;
        e.id = QStringLiteral("%1-%2").arg(prefixe).arg(i);
        // Events go back ten minutes at a time: the last, i = 50, falls 30,000 s before 09:00, at
        // 00:40 the same day, so the whole list shares one date.
        e.eventAt = QDateTime(QDate(2026, 12, 10), QTime(9, 0), Qt::UTC).addSecs(-600LL * i);
        e.type = i % 2 ? QStringLiteral("TICKET_ADDITION_CREATED") : QStringLiteral("CAISSE_ECART_DETECTE");
        e.niveau = QString::fromLatin1(niveaux[i % 3]);
        e.message =
            QStringLiteral("Addition encaissée table %1 par carte bancaire (%2)").arg(i % 14).arg(prefixe);
        e.entityType = QStringLiteral("TICKET_ADDITION");
        e.entityId = QStringLiteral("ticket-%1").arg(i);
        // With i below 51 the modulo never wraps: the ids run from user-0 to user-50, and each has
        // a name among the 100 authors defined by the benchmark.
        e.idUser = QStringLiteral("user-%1").arg(i % 120);
        Json context = Json::object();
        context.set("montant_ttc", 12.5 + i);
        context.set("id_ticket", QStringLiteral("T-%1").arg(1000 + i));
        context.set("moyens", Json::array({Json("CB"), Json("ESPECES")}));
        e.context = context;
        out.append(e);
    }
    return out;
}

// range(0): 0 when both filters list the same events (the rows stay), 1 when the other filter
// lists other events (the rows take them).
void BM_JournalEvenementsBodyAfterFilterChange(benchmark::State& state) {
    applyAppTheme(AppTheme::light());
    const QList<JournalEvenement> evenements = journalBenchEvenements();
    // The prefix goes into the ids, so "jef-0" becomes "warn-0" and no id is common to the two
    // lists. Otherwise both names hold the same events.
    const QList<JournalEvenement> autres =
        state.range(0) ? journalBenchEvenements(QStringLiteral("warn")) : evenements;
    JournalAuteurs auteurs;
    for (int i = 0; i < 100; ++i) {
        auteurs.definir(QStringLiteral("user-%1").arg(i), QStringLiteral("Employé n°%1 Martin").arg(i));
    }
    // A fixed time, five days after the events, keeps anything the page derives from the clock the
    // same on each run.
    auto clock = std::make_shared<FakeClock>(QDateTime(QDate(2026, 12, 15), QTime(12, 0), Qt::UTC));
    ProviderContainer container(std::vector<Override>{
        clockProvider.overrideWithValue(std::static_pointer_cast<Clock>(clock)),
        currentRestoIdProvider.overrideWithValue(std::optional<QString>(QStringLiteral("r1"))),
        currentPermissionsProvider.overrideWith([] { return std::make_shared<JournalBenchPermissions>(); }),
        journalAuteursProvider.overrideWith(
            [auteurs](Ref&) -> QCoro::Task<JournalAuteurs> { co_return auteurs; }),
        journalEvenementsProvider.overrideWith(
            [evenements, autres](Ref& ref) -> QCoro::Task<QList<JournalEvenement>> {
                // Watching, rather than just reading, ties this provider to the filter; without it
                // a change of level would not bring a new answer. The level's value is not
                // applied: only its presence picks the list.
                const bool filtre = ref.watch(journalFiltreProvider).niveau.has_value();
                co_return filtre ? autres : evenements;
            }),
    });
    // Declared after the container, the window is destroyed first, and the page it owns goes while
    // its scope still exists.
    QWidget window;
    window.resize(1280, 800);
    provideScope(&window, container.scope());
    auto* column = new QVBoxLayout(&window);
    auto* page = new JournalEvenementsPage(container.scope());
    column->addWidget(page);
    window.show();
    // Handling one event can post others, hence several rounds. Deferred deletions need the
    // explicit send, as processEvents() called outside a running event loop leaves them queued.
    const auto settle = [] {
        for (int i = 0; i < 4; ++i) {
            QCoreApplication::processEvents();
        }
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    };
    settle();
    auto& filtre = container.scope().notifier(journalFiltreProvider);
    // Alternating between WARNING and no level makes each iteration a real change of the filter.
    bool warning = true;
    for (auto _ : state) {
        filtre.setNiveau(warning ? std::optional<QString>(QStringLiteral("WARNING")) : std::nullopt);
        warning = !warning;
        settle();
    }
    int rows = 0;
    for (auto* row : page->findChildren<JournalEvenementRow*>()) {
        rows += row->isVisible() ? 1 : 0;
    }
    if (rows != 50) {
        state.SkipWithError("the body did not show 50 rows");
    }
    state.counters["lignes"] = rows;
}
BENCHMARK(BM_JournalEvenementsBodyAfterFilterChange)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace
