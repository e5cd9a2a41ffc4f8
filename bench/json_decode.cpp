// Decoding a 1 MB JSON list of order lines into records: the cost of reading a large bill or a
// shared cart from the server. Reports bytes per second of JSON text.

#include <benchmark/benchmark.h>

#include "core/models/bill_overview.h"
#include "core/models/shared_cart.h"
#include "core/utils/json_reader.h"

#include <QByteArray>

namespace {

using namespace tavik;

// Measures how fast JSON text becomes records, and how much of that is plain parsing. Two
// generators each write one object from an index, and a list builder repeats one of them until the
// text reaches the size set here. The text is built before the timed loop, so only the decoding
// counts. The bill text serves both the record decoding and the parse-only run, which makes those
// two directly comparable; the cart text has deeper nesting and its own figure.
constexpr qsizetype kTargetBytes = 1024 * 1024;

QByteArray billItem(int i) {
    const QByteArray n = QByteArray::number(i);
    // The index is padded to 12 digits to complete the identifier: 42 ends it with 000000000042.
    // Prices are JSON strings while the service time is a number, so both forms are read.
    return R"({"ligne_id":"6f1c2a9e-0b7d-4a51-9c1e-)" + n.rightJustified(12, '0') +
           R"(","id_payeur":"client-)" + QByteArray::number(i % 7) + R"(","produit_id":"prod-)" +
           QByteArray::number(i % 50) +
           R"(","is_menu":false,"est_personnalisable":true,"produit_nom":"Burger maison )" + n +
           R"(","unit_price":"14.50","unit_price_after_remise":"13.05","remise":"10","service_tps_estimation":)" +
           QByteArray::number(300 + i % 600) +
           R"(,"photo_url":"produits/burger.jpg","description":"Pain brioché, cheddar affiné, oignons confits",)"
           R"("remarques":"sans cornichons","components":[{"section_component_id":"sc1","nom":"Frites","quantite":1},)"
           R"({"section_component_id":"sc2","nom":"Sauce","quantite":2}],"sections":[],"pickup_code":""})";
}

QByteArray cartItem(int i) {
    const QByteArray n = QByteArray::number(i);
    // The amounts agree with each other: extras of 1.5 and 0.5 make 2.0, which added to the menu
    // part of 12.0 gives the total of 14.0.
    return R"({"ligne_id":"l-)" + n + R"(","id_payeur":"c-)" + QByteArray::number(i % 7) +
           R"(","produit_id":"menu-midi","is_menu":true,"est_personnalisable":false,"produit_nom":"Menu midi",)"
           R"("unit_price":"21.00","unit_price_after_remise":"21.00","remise":"","photo_url":"menus/midi.jpg",)"
           R"("description":"Entrée, plat, dessert","remarques":"","components":[],"sections":[{"section_id":"s1",)"
           R"("nom":"Plat","min_choix":1,"max_choix":1,"choix":[{"contenir_id":"k1","produit_id":"p2","nom":"Burger",)"
           R"("description":"","remarques":"bien cuit","taux_tva":10.0,"prix_catalogue_ttc":15.0,)"
           R"("prix_menu_part_ttc":12.0,"extras":{"menu_prix_extra":1.5,"components_extra":0.5,"total_extra":2.0},)"
           R"("total_ttc":14.0,"components":[{"section_component_id":"sc","inventory_item_id":"ii","nom":"Frites",)"
           R"("quantite":2,"prix_unitaire":0.5,"total":1.0}]}]}],"service_tps_estimation":)" +
           QByteArray::number(i % 900) + R"(,"pickup_code":"AB12"})";
}

QByteArray listOf(QByteArray (*item)(int)) {
    QByteArray out = "[";
    // The size is tested before each item, so the text passes the target by less than one item and
    // its punctuation, and no object is cut.
    for (int i = 0; out.size() < kTargetBytes; ++i) {
        if (i > 0) {
            out += ',';
        }
        out += item(i);
    }
    out += ']';
    return out;
}

template <typename T>
void decode(benchmark::State& state, QByteArray (*item)(int)) {
    const QByteArray text = listOf(item);
    qsizetype count = 0;
    for (auto _ : state) {
        // The list lives for one iteration, so freeing the records is timed along with building
        // them.
        const QList<T> records = json::decodeList<T>(text);
        count = records.size();
        benchmark::DoNotOptimize(records.constData());
    }
    // Uses the real length of the text, which is slightly above the target.
    state.SetBytesProcessed(state.iterations() * text.size());
    state.counters["records"] = static_cast<double>(count);
}

void BM_DecodeBillItems(benchmark::State& state) {
    decode<BillItem>(state, billItem);
}
void BM_DecodeSharedCartItems(benchmark::State& state) {
    decode<Items>(state, cartItem);
}

// Parsing alone, to tell the JSON library's share from the records'.
void BM_ParseOnly(benchmark::State& state) {
    const QByteArray text = listOf(billItem);
    for (auto _ : state) {
        const Json doc = Json::parse(text);
        benchmark::DoNotOptimize(doc.size());
    }
    state.SetBytesProcessed(state.iterations() * text.size());
}

}  // namespace

BENCHMARK(BM_DecodeBillItems)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DecodeSharedCartItems)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ParseOnly)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
