// Pushed frames: 10 000 text frames decoded by the tolerant parser and routed by the dispatcher
// to the handlers of their event, which read their fields with the tolerant readers.

#include "core/ws/ws_dispatcher.h"
#include "core/ws/ws_message_parser.h"

#include <benchmark/benchmark.h>

#include <QString>
#include <QStringList>

namespace {

using namespace tavik;

// Divisible by four, so burst() yields 2 500 frames of each shape. The same constant feeds the
// items count at the end, which keeps the reported rate in step with the burst.
constexpr int kFrames = 10'000;

// A burst as the kitchen and the floor receive it: line patches, batches, table states, and
// events nobody listens to.
QStringList burst() {
    QStringList frames;
    frames.reserve(kFrames);
    for (int i = 0; i < kFrames; ++i) {
        // The shape follows i % 4 and the table i % 40: frame 45 is a new_order_batch for table 5,
        // frame 46 a table_status_changed for table 6.
        switch (i % 4) {
            case 0:
                // Loosely typed on purpose of the readers: id_table is a number in quotes and
                // line_ids is a JSON array wrapped in a string. Both %1 and its repeats take i,
                // then %2 takes the table.
                frames
                    << QStringLiteral(
                           R"({"event":"commande_lines_ready_patch","id_commande":"c-%1","id_table":"%2",)"
                           R"("line_ids":"[\"l-%1-1\",\"l-%1-2\",\"l-%1-3\"]","ready_at":"2026-09-09T12:30:00+02:00"})")
                           .arg(i)
                           .arg(i % 40);
                break;
            case 1:
                // Here id_table is a bare number, quantite comes once as a number and once as
                // text, and created_at is a count of milliseconds instead of an ISO date.
                frames
                    << QStringLiteral(
                           R"({"event":"new_order_batch","id_commande":"c-%1","id_table":%2,"couverts":"4",)"
                           R"("items":[{"id":"i1","nom":"Entrecote","quantite":2,"remarque":null},)"
                           R"({"id":"i2","nom":"Frites","quantite":"1","station":"CUISINE"}],"created_at":1757413800000})")
                           .arg(i)
                           .arg(i % 40);
                break;
            case 2:
                frames << QStringLiteral(
                              R"({"event":"table_status_changed","id_table":"%1","status":"OCCUPEE",)"
                              R"("is_active":"true","updated_at":"2026-09-09T12:30:00Z"})")
                              .arg(i % 40);
                break;
            default:
                // No handler is registered for this event below, so a quarter of the burst
                // measures parsing plus a dispatch that finds nobody.
                frames << QStringLiteral(R"({"event":"reservation_expired","id":"r-%1"})").arg(i);
                break;
        }
    }
    return frames;
}

// The frames are built and the handlers registered before the timed loop, so an iteration covers
// parsing, routing and field reading only.
void BM_Dispatch10000Frames(benchmark::State& state) {
    const QStringList frames = burst();
    WsDispatcher dispatcher;
    qint64 sink = 0;
    dispatcher.registerHandler(QStringLiteral("commande_lines_ready_patch"),
                               makeWsHandler([&sink](const Json& frame) -> QCoro::Task<> {
                                   // Every value read is added to sink, which the handlers hold by
                                   // reference; without that use the compiler could drop the reads
                                   // being measured.
                                   sink += WsMessageParser::parseStringList(frame.view()["line_ids"]).size();
                                   sink += WsMessageParser::parseInt(frame.view()["id_table"], 0);
                                   sink += WsMessageParser::parseWsDate(frame.view()["ready_at"]).has_value();
                                   // Makes the lambda a coroutine, as its Task return type needs;
                                   // with no co_await in it, the body runs through without
                                   // suspending.
                                   co_return;
                               }));
    const WsHandler batch = makeWsHandler([&sink](const Json& frame) -> QCoro::Task<> {
        const JsonView items = frame.view()["items"];
        for (qsizetype i = 0; i < items.size(); ++i) {
            sink += WsMessageParser::parseInt(items.at(i)["quantite"], 0);
        }
        sink += WsMessageParser::parseWsDate(frame.view()["created_at"]).has_value();
        co_return;
    });
    // Two registrants of one event, as the kitchen display and its activity hook.
    dispatcher.registerHandler(QStringLiteral("new_order_batch"), batch);
    dispatcher.registerHandler(QStringLiteral("new_order_batch"), batch);
    dispatcher.registerHandler(QStringLiteral("table_status_changed"),
                               makeWsHandler([&sink](const Json& frame) -> QCoro::Task<> {
                                   sink += WsMessageParser::parseBool(frame.view()["is_active"]);
                                   sink += WsMessageParser::asInt(frame.view()["id_table"]).value_or(0);
                                   co_return;
                               }));
    for (auto _ : state) {
        for (const QString& text : frames) {
            // Parsing is part of the measured work. The dereference below relies on each text of
            // burst() being JSON the parser accepts, so a new shape has to keep to that.
            const std::optional<Json> frame = WsMessageParser::parseJson(text);
            QCoro::Task<> done = dispatcher.dispatch(*frame);
            benchmark::DoNotOptimize(done);
        }
    }
    benchmark::DoNotOptimize(sink);
    // Counts frames, not iterations, so the items per second in the report are frames per second.
    state.SetItemsProcessed(state.iterations() * kFrames);
}
BENCHMARK(BM_Dispatch10000Frames)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
