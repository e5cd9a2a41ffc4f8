// A stock-take of 800 lines on a desktop window: one counted quantity typed (the state, the one
// row that follows it and the save indicator, then the window brought in line), and a save's
// answer replacing the whole count (the rows follow their lines in place).
#include <benchmark/benchmark.h>

#include "core/permissions/current_permissions.h"
#include "features/staff/stocks/inventaire_session/session_inventaire_page.h"
#include "features/staff/stocks/inventaire_session/state/session_inventaire_providers.h"
#include "features/staff/stocks/inventaire_session/widgets/inventory_line_count_row.h"
#include "features/staff/stocks/state/stock_inventory_providers.h"
#include "platform/state/state.h"
#include "platform/time/clock_provider.h"
#include "platform/time/fake_clock.h"
#include "shared/components/kit_text_field.h"
#include "shared/utils/widget_scope.h"
#include "support/key_typing.h"
#include "theme/app_theme.h"
#include "theme/theme_switch.h"

#include <QApplication>
#include <QLineEdit>
#include <QVBoxLayout>

namespace {

using namespace tavik;
using namespace tavik::stocks;
using namespace Qt::StringLiterals;

constexpr int kComptageBenchLines = 800;

// Builds the count with its first `counted` lines filled in and the rest left without a counted
// quantity. The lignesComptees total repeats the argument, so the summary agrees with the lines.
StockInventoryCount comptageBenchCount(int counted) {
    StockInventoryCount count{.id = u"c-800"_s,
                              .dateInventaire = QDateTime(QDate(2026, 12, 15), QTime(7, 0)),
                              .notes = u"Inventaire de fin d'année"_s,
                              .idResto = u"r1"_s,
                              .totalLignes = kComptageBenchLines,
                              .lignesComptees = counted};
    for (int i = 0; i < kComptageBenchLines; ++i) {
        StockInventoryLine line{.id = u"l-"_s + QString::number(i),
                                .inventoryItemId = u"item-"_s + QString::number(i),
                                .inventoryItemLibelle = u"Article en réserve n° "_s + QString::number(i),
                                .inventoryItemUnite = u"kg"_s,
                                .quantiteTheorique = double(10 + i % 7)};
        if (i < counted) {
            line.quantiteReelle = 9 + i % 5;
            line.ecart = *line.quantiteReelle - line.quantiteTheorique;
        }
        count.lignes.append(line);
    }
    return count;
}

// Answers as a save would, without a server.
class ComptageBenchNotifier : public SessionInventaireFormNotifier {
  public:
    using SessionInventaireFormNotifier::SessionInventaireFormNotifier;
    // Starts from a copy of the current state, so fields not named here are kept. The new count,
    // the emptied edits and the saved status go out in a single setState, so that listeners do not
    // see a new count next to old edits.
    void answer(StockInventoryCount count) {
        SessionInventaireFormState next = state();
        next.count = std::move(count);
        next.edited.clear();
        next.dirty.clear();
        next.saveStatus = InventoryLineSaveStatus::saved;
        setState(std::move(next));
    }
};

class ComptageBenchPermissions : public CurrentPermissionsNotifier {
  public:
    QCoro::Task<PermissionSet> build(Ref&) override {
        co_return PermissionSet{PermissionCode::stockRead, PermissionCode::inventaireRegister};
    }
};

// The page on its container, ready for a benchmark. The order of the members matters: the
// container's overrides use the clock, so it comes first, and the window, declared after the
// container, is destroyed before it together with the page it owns.
struct ComptageBenchScreen {
    // A clock that never moves: the autosave never leaves.
    std::shared_ptr<FakeClock> clock = std::make_shared<FakeClock>();
    // The detail provider answers with nothing counted, so each screen starts from 800 untouched
    // lines. The form provider creates ComptageBenchNotifier, on which the cast in notifier()
    // depends.
    ProviderContainer container{{
        clockProvider.overrideWithValue(std::shared_ptr<Clock>(clock)),
        currentPermissionsProvider.overrideWith([] { return std::make_shared<ComptageBenchPermissions>(); }),
        stockInventoryCountDetailProvider.overrideWith(
            [](Ref&, const QString&) -> QCoro::Task<StockInventoryCount> {
                co_return comptageBenchCount(0);
            }),
        sessionInventaireFormProvider.overrideWith(
            [](const QString& id) -> std::shared_ptr<SessionInventaireFormNotifier> {
                return std::make_shared<ComptageBenchNotifier>(id);
            }),
    }};
    QWidget window;
    SessionInventairePage* page = nullptr;

    ComptageBenchScreen() {
        applyAppTheme(AppTheme::light());
        window.resize(1280, 900);
        provideScope(&window, container.scope());
        auto* column = new QVBoxLayout(&window);
        column->setContentsMargins(0, 0, 0, 0);
        page = new SessionInventairePage(container.scope(), u"c-800"_s, &window);
        column->addWidget(page);
        window.show();
        // Waits until the first line has its row, for at most 40 rounds of settle.
        for (int round = 0; round < 40 && !page->rowFor(u"l-0"_s); ++round) {
            settle();
        }
    }
    ComptageBenchNotifier& notifier() {
        // The static_cast is not checked at run time. It holds because the override above creates
        // this very type.
        return static_cast<ComptageBenchNotifier&>(
            container.scope().notifier(sessionInventaireFormProvider(u"c-800"_s)));
    }
    // Handling one event may post others, such as a layout after new rows, so a single pass may
    // not be enough. Five passes let such chains run out.
    static void settle() {
        for (int round = 0; round < 5; ++round) {
            QCoreApplication::sendPostedEvents();
            QCoreApplication::processEvents();
        }
    }
};

// A digit typed in the first line's field, or taken back.
void BM_InventaireFrappe(benchmark::State& state) {
    ComptageBenchScreen screen;
    // Kept for the whole run: keys go to this row's field, and the pointer is compared again at
    // the end.
    InventoryLineCountRow* row = screen.page->rowFor(u"l-0"_s);
    // Without the row there is nothing to type into, so the run ends with an error before the
    // timed loop.
    if (!row || !row->field()) {
        state.SkipWithError("the first row is not built");
        return;
    }
    QLineEdit* field = row->field()->lineEdit();
    field->setFocus();
    bool typing = true;
    for (auto _ : state) {
        bench::typeOrTakeBack(field, typing, Qt::Key_5, u"5"_s);
        // Runs the work the keystroke has queued inside the measured time, not just the key
        // handling itself.
        QCoreApplication::processEvents();
    }
    state.counters["lines"] = kComptageBenchLines;
    // Reports 1 if line "l-0" still has the widget it had before the typing, 0 if another took its
    // place. The pointers are only compared, so the old row need not exist any more.
    state.counters["rowKept"] = screen.page->rowFor(u"l-0"_s) == row ? 1 : 0;
}
BENCHMARK(BM_InventaireFrappe)->Unit(benchmark::kMicrosecond);

// The answer of a save replacing the count: one more line counted each time, alternately.
void BM_InventaireReponseSauvegarde(benchmark::State& state) {
    ComptageBenchScreen screen;
    // Both answers are prepared before the loop, so building their 800 lines is not measured.
    const StockInventoryCount one = comptageBenchCount(1);
    const StockInventoryCount two = comptageBenchCount(2);
    bool flip = false;
    for (auto _ : state) {
        screen.notifier().answer(flip ? two : one);
        QCoreApplication::processEvents();
        flip = !flip;
    }
    state.counters["lines"] = kComptageBenchLines;
}
BENCHMARK(BM_InventaireReponseSauvegarde)->Unit(benchmark::kMicrosecond);

}  // namespace
