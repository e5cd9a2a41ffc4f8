#include <benchmark/benchmark.h>

#include "core/printing/escpos/ticket_escpos.h"
#include "core/printing/receipt_layout.h"
#include "core/utils/json.h"

#include <QByteArray>
#include <QString>

namespace {

using tavik::Json;

// A receipt of 1 000 article lines (a few menus with their dishes, some discounts) with a
// 576 x 1 024 dot logo, as the server could send it for 80 mm paper.
struct BigReceipt {
    Json ticket = Json::parse(R"({"resto_nom": "Le Bistrot de Tavik",
        "resto_adresse": "12 avenue des Champs-Elysees, Batiment B, 75008 Paris", "resto_telephone": "01 23 45 67 89",
        "resto_siret": "123 456 789 00012", "numero_commande": "CMD-2026-000123", "table_numero": "5+6",
        "date_edition": "2026-09-09T12:30:00+00", "numero_ticket_addition": "T-000042", "moyen_paiement": "CARTE_BANCAIRE",
        "signature": "9f2c4e7a1b3d5f6071829304a5b6c7d8e9f00112233445566778899aabbccdd"})");
    Json options;
    Json facture;

    BigReceipt() {
        QByteArray raster;
        raster.reserve(72 * 1024);
        for (int row = 0; row < 1024; ++row) {
            raster += QByteArray(72, static_cast<char>(row * 37));
        }
        options = Json::object({{"title", "ADDITION"},
                                {"print_count", 1},
                                {"do_print", true},
                                {"logo_bitmap", QString::fromLatin1(raster.toBase64())}});
        Json lines = Json::array();
        for (int i = 0; i < 1000; ++i) {
            Json line =
                Json::object({{"kind", i % 10 == 0 ? "MENU" : "PRODUIT"},
                              {"qty", 1 + i % 3},
                              {"designation", QStringLiteral("Article n°%1 à la carte du jour").arg(i)},
                              {"pu_ttc", 4.5 + i % 7},
                              {"total_ttc", (4.5 + i % 7) * (1 + i % 3)},
                              {"grouped", i % 3 != 0}});
            if (i % 10 == 0) {
                line.set("children",
                         Json::parse(R"([{"kind": "MENU_ITEM", "text": "Entrée du jour", "extra_ttc": 0},
                    {"kind": "MENU_ITEM", "text": "Plat", "extra_ttc": "2,50",
                     "components": [{"text": "Frites", "extra_ttc": 0}]}])"));
            }
            if (i % 25 == 0) {
                line.set("remise_ligne_ttc", 1.5);
                line.set("price_after_ligne_remise", 3.0);
            }
            lines.append(std::move(line));
        }
        facture = Json::object(
            {{"lines", std::move(lines)},
             {"totals", Json::parse(R"({"total_ttc": 12345.6, "total_ht": 10288, "total_tva": 2057.6,
                                    "remise_totale": 60, "remise_ligne_totale": 60, "total_before_remise": 12405.6})")},
             {"tva_summary", Json::parse(R"([{"taux": "10", "total_ht": 10288, "total_tva": 2057.6,
                                    "total_ttc": 12345.6}])")}});
    }
};

const BigReceipt& receipt() {
    static const BigReceipt r;
    return r;
}

// Layout and ESC/POS encoding of the whole job, logo included.
void BM_ReceiptLayoutAndEncode(benchmark::State& state) {
    const BigReceipt& r = receipt();
    qsizetype bytes = 0;
    for (auto _ : state) {
        const QByteArray job = tavik::buildTicketEscpos(r.facture, r.options, r.ticket, 42);
        bytes = job.size();
        benchmark::DoNotOptimize(job.constData());
    }
    state.counters["job_bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_ReceiptLayoutAndEncode)->Unit(benchmark::kMillisecond);

// The layout alone, to see what the encoding adds.
void BM_ReceiptLayoutOnly(benchmark::State& state) {
    const BigReceipt& r = receipt();
    qsizetype lines = 0;
    for (auto _ : state) {
        const tavik::TicketLines laidOut =
            tavik::buildStyledTicketLines({r.ticket, r.options, 42, r.facture});
        lines = laidOut.size();
        benchmark::DoNotOptimize(laidOut.constData());
    }
    state.counters["lines"] = static_cast<double>(lines);
}
BENCHMARK(BM_ReceiptLayoutOnly)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
