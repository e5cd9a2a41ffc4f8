// The table QR codes of a large room: the 200 codes the page asks for and 300 places. One
// keystroke in the page's search filters and sorts every code and rebuilds the table; the map of
// places without a code is built over the 300 places, its floor computed alone beside it.

#include "core/models/table_entity.h"
#include "features/staff/qr_codes/pages/qr_codes_page.h"
#include "features/staff/qr_codes/sheets/qr_table_map_sheets.h"
#include "features/staff/qr_codes/state/qr_assign_sources.h"
#include "features/staff/qr_codes/state/qr_codes_list_providers.h"
#include "features/staff/qr_codes/utils/qr_codes_search.h"
#include "features/staff/qr_codes/utils/qr_table_map.h"
#include "features/staff/qr_codes/widgets/qr_code_row.h"
#include "platform/state/state.h"
#include "platform/time/clock_provider.h"
#include "platform/time/fake_clock.h"
#include "shared/utils/widget_scope.h"
#include "shared/widgets/list_search_field.h"
#include "theme/app_theme.h"
#include "theme/theme_switch.h"

#include "support/key_typing.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QLineEdit>
#include <QVBoxLayout>

using namespace tavik;
using namespace tavik::qr_codes;

namespace {

constexpr int kCodes = 200;
constexpr int kPlaces = 300;

QList<QrCode> roomCodes() {
    QList<QrCode> out;
    for (int i = 0; i < kCodes; ++i) {
        // Scrambled so that the sort has work to do; one code in four blank.
        const int n = (i * 7919) % kCodes;
        QrCode c;
        c.id = QStringLiteral("qr-%1").arg(n);
        c.token = QStringLiteral("%1a9f3c2e7b1d").arg(n * 2654435761u % 100000, 5, 10, QLatin1Char('0'));
        c.idResto = QStringLiteral("r1");
        c.label = QStringLiteral("Étage %1 — Table-%2").arg(n / 50).arg(n, 4, 10, QLatin1Char('0'));
        c.state = n % 4 == 0 ? QrState::virgin : QrState::assigned;
        if (c.state == QrState::assigned) {
            c.currentTableId = QStringLiteral("t-%1").arg(n);
            c.currentTableNum = n;
        }
        out.append(c);
    }
    return out;
}

QList<TableEntity> roomPlaces() {
    QList<TableEntity> out;
    for (int i = 0; i < kPlaces; ++i) {
        const int n = (i * 7919) % kPlaces;
        TableEntity t;
        t.id = QStringLiteral("t-%1").arg(n);
        t.idResto = QStringLiteral("r1");
        t.numero = n;
        t.etage = n % 3 == 0 ? 0 : n % 3;
        t.isComptoir = n % 25 == 0;
        t.qrCodeLinked = n % 3 != 0;
        out.append(t);
    }
    return out;
}

void BM_QrCodesFilterAndSort(benchmark::State& state) {
    const QList<QrCode> all = roomCodes();
    for (auto _ : state) {
        const QList<QrCode> kept = filterAndSortQrCodes(all, QStringLiteral("table-01"));
        benchmark::DoNotOptimize(kept.data());
    }
    state.counters["codes"] = all.size();
}
BENCHMARK(BM_QrCodesFilterAndSort)->Unit(benchmark::kMicrosecond);

// One keystroke on the page: the pause ends, the 200 codes are filtered and sorted, and the table
// shows the rows kept and hides the others, then is laid out.
void BM_QrCodesPageKeystroke(benchmark::State& state) {
    applyAppTheme(AppTheme::light());
    const QList<QrCode> all = roomCodes();
    auto clock = std::make_shared<FakeClock>(QDateTime(QDate(2026, 12, 18), QTime(12, 0), Qt::UTC));
    ProviderContainer container(std::vector<Override>{
        clockProvider.overrideWithValue(std::static_pointer_cast<Clock>(clock)),
        qrCodesListProvider.overrideWith([all](Ref&) -> QCoro::Task<QList<QrCode>> { co_return all; }),
        qrCodesStatsProvider.overrideWith(
            [](Ref&) -> QCoro::Task<std::optional<QrStats>> { co_return QrStats{.total = kCodes}; }),
    });
    QWidget window;
    window.resize(1280, 800);
    provideScope(&window, container.scope());
    auto* column = new QVBoxLayout(&window);
    auto* page = new QrCodesPage(container.scope());
    column->addWidget(page);
    window.show();
    for (int i = 0; i < 50 && page->findChildren<QrCodeRow*>().isEmpty(); ++i) {
        QCoreApplication::processEvents();
    }
    QLineEdit* edit = page->searchField()->edit();
    edit->setFocus();
    bench::typeText(edit, QStringLiteral("table-0"));
    clock->advance(std::chrono::milliseconds(160));
    QCoreApplication::sendPostedEvents();
    // Each iteration types "1" or takes it back: "table-01" keeps 100 codes, "table-0" all 200.
    bool typing = true;
    for (auto _ : state) {
        bench::typeOrTakeBack(edit, typing, Qt::Key_1, QStringLiteral("1"));
        clock->advance(std::chrono::milliseconds(160));
        QCoreApplication::sendPostedEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    qsizetype rows = 0;
    for (const QrCodeRow* row : page->findChildren<QrCodeRow*>()) {
        rows += row->isVisible() ? 1 : 0;
    }
    if (rows != kCodes && rows != kCodes / 2) {
        state.SkipWithError("the keystroke did not filter the codes");
    }
    state.counters["codes"] = all.size();
    state.counters["lignes"] = double(rows);
}
BENCHMARK(BM_QrCodesPageKeystroke)->Unit(benchmark::kMillisecond);

void BM_QrMapFloorWithoutQr(benchmark::State& state) {
    const QList<TableEntity> places = roomPlaces();
    for (auto _ : state) {
        const QrMapFloor floor = qrMapFloor(places, 0, true);
        benchmark::DoNotOptimize(floor.tables.data());
    }
    state.counters["emplacements"] = places.size();
}
BENCHMARK(BM_QrMapFloorWithoutQr)->Unit(benchmark::kMicrosecond);

// The map of places without a code built over 300 places: the card, its two sections and tiles.
void BM_QrMapWithoutQrBuilt(benchmark::State& state) {
    applyAppTheme(AppTheme::light());
    const QList<TableEntity> places = roomPlaces();
    ProviderContainer container(std::vector<Override>{
        tablesForQrAssignProvider.overrideWith(
            [places](Ref&) -> QCoro::Task<QList<TableEntity>> { co_return places; }),
    });
    QWidget window;
    window.resize(1280, 800);
    provideScope(&window, container.scope());
    auto* column = new QVBoxLayout(&window);
    window.show();
    for (auto _ : state) {
        auto* map = new QrTableMapSheet(container.scope(), QrTableMapSheet::Mode::withoutQr);
        column->addWidget(map);
        for (int i = 0; i < 20 && map->findChildren<QAbstractButton*>(QStringLiteral("qrMapTile")).isEmpty();
             ++i) {
            QCoreApplication::processEvents();
        }
        window.layout()->activate();
        benchmark::DoNotOptimize(map);
        delete map;
    }
    state.counters["emplacements"] = places.size();
}
BENCHMARK(BM_QrMapWithoutQrBuilt)->Unit(benchmark::kMillisecond);

}  // namespace
