// Reading the day list of a busy restaurant: 200 bookings, each with its tables, card imprint, SMS
// link and deposit, from the answer's JSON text into a ReservationList.

#include "features/staff/reservations/models/reservation.h"

#include <benchmark/benchmark.h>

#include <QByteArray>
#include <QString>

namespace {

// Builds the answer by hand so that the benchmark below times only its decoding. The opening
// states a total and limit of 200 whatever count is, so it agrees with the items only for a count
// of 200, the value passed below. A count of 0 gives an empty items array.
QByteArray reservationDayAnswer(int count) {
    QByteArray text = R"({"total":200,"offset":0,"limit":200,"date":"2026-07-14","items":[)";
    for (int i = 0; i < count; ++i) {
        // The comma goes before each item except the first, because JSON allows none after the
        // last one.
        if (i > 0) {
            text += ',';
        }
        // Keeps the ids distinct from one booking to the next: i = 7 gives resa-7, R-7, d-7, h-7
        // and l-7. The tables are the same for all, two of 2 seats for a party of 4.
        const QByteArray n = QByteArray::number(i);
        text +=
            R"({"id":"resa-)" + n + R"(","id_resto":"resto-1","reference":"R-)" + n +
            R"(","status":"PENDING_CARD","placement_status":"ASSIGNED","source":"STAFF",)"
            R"("reserved_at":"2026-07-14T17:30:00Z","party_size":4,"seating_duration_minutes":90,)"
            R"("customer_name":"Camille Durand","customer_phone":"06 12 34 56 78",)"
            R"("customer_email":"camille@exemple.fr","customer_note":"Anniversaire","id_table":"t1",)"
            R"("table_numero":1,"tables":[{"id":"t1","numero":1,"nb_places":2},{"id":"t2","numero":2,"nb_places":2}],)"
            R"("deposit_required":true,"deposit":{"id":"d-)" +
            n +
            R"(","status":"PAID","amount_ttc":20.0,"currency":"EUR","paid_at":"2026-07-10T10:00:00Z",)"
            R"("credited_amount":0,"to_refund":false,"created_at":"2026-07-10T10:00:00Z","updated_at":"2026-07-10T10:00:00Z"},)"
            R"("hold":{"id":"h-)" +
            n +
            R"(","status":"ACTIVE","amount_ttc":60.0,"vat_rate":10.0,"consent_at":"2026-07-10T10:00:00Z",)"
            R"("consent_text_version":"2026-09-v3","charge_attempts":0,"created_at":"2026-07-10T10:00:00Z",)"
            R"("updated_at":"2026-07-10T10:00:00Z","card_brand":"visa","card_last4":"4242",)"
            R"("late_cancel_deadline_at":"2026-07-13T17:30:00Z"},)"
            R"("hold_link":{"id":"l-)" +
            n +
            R"(","status":"PENDING","amount_ttc":60.0,"expires_at":"2026-07-14T16:45:00Z","send_index":1,)"
            R"("sms_status":"SENT","phone_e164":"+33612345678","created_at":"2026-07-14T16:00:00Z",)"
            R"("sent_at":"2026-07-14T16:00:00Z","url":"https://resa.tavik.fr/empreinte/tok"},)"
            R"("confirmed_at":null,"created_at":"2026-07-10T10:00:00Z","updated_at":"2026-07-10T10:00:00Z"})";
    }
    text += "]}";
    return text;
}

void BM_ReservationDayRead(benchmark::State& state) {
    // Made once before the loop, so building the text is not timed.
    const QByteArray text = reservationDayAnswer(200);
    for (auto _ : state) {
        // The list lives for one iteration, so the time covers decoding the text and also freeing
        // the decoded bookings.
        const tavik::reservations::ReservationList list =
            tavik::json::decode<tavik::reservations::ReservationList>(text);
        benchmark::DoNotOptimize(list.items.size());
    }
    // Turns the time into a throughput: bytes of one answer times the iterations run.
    state.SetBytesProcessed(state.iterations() * text.size());
}
BENCHMARK(BM_ReservationDayRead)->Unit(benchmark::kMillisecond);

}  // namespace

// The library's main creates no QApplication, so benchmarks in this program can decode values but
// cannot build widgets.
BENCHMARK_MAIN();
