// Reading and comparing the purchasing records at the sizes a busy restaurant reaches: a page of
// 200 purchases with 5 VAT lines and 3 payments each, and an electronic piece of 500 analysed lines.

#include "features/staff/achats/factures/models/achat_counts.h"
#include "features/staff/achats/factures/models/piece_electronique.h"

#include <benchmark/benchmark.h>

#include <QByteArray>

namespace {

using namespace tavik;
using namespace tavik::achats;

// Concatenates the JSON by hand, without going through the models, so the reading is measured on
// text that their own writer did not produce. The page holds 1,000 VAT lines and 600 payments in
// all.
QByteArray pageDAchats() {
    QByteArray items;
    for (int i = 0; i < 200; ++i) {
        QByteArray lignes;
        for (int t = 0; t < 5; ++t) {
            lignes +=
                (t ? "," : "") + QByteArray(R"({"id":"t)") + QByteArray::number(i * 10 + t) +
                R"(","base_ht":"120.50","montant_tva":24.1,"regime":"STANDARD","nature":"BIENS_SERVICES","taux":20,"ordre":)" +
                QByteArray::number(t) + "}";
        }
        QByteArray paiements;
        for (int p = 0; p < 3; ++p) {
            // The dates come in three shapes: with microseconds and Z, with seconds and Z, and
            // without a zone. Removing one would take its parsing out of the measure.
            paiements +=
                (p ? "," : "") + QByteArray(R"({"id":"p)") + QByteArray::number(i * 10 + p) +
                R"(","achat_id":"a","montant":"100.00","moyen_paiement":"VIREMENT","id_resto":"r1",)"
                R"("created_at":"2025-03-03T10:00:00.123456Z","updated_at":"2025-03-03T10:00:00Z",)"
                R"("statut":"EXECUTE","date_paiement":"2025-03-04T00:00:00","fournisseur_nom":"Métro"})";
        }
        // The amounts follow from the nested lines: 5 × 120.50 = 602.50 before tax, 5 × 24.1 =
        // 120.50 of VAT, 723.00 together. Three payments of 100.00 leave a balance, in keeping
        // with the partly paid status.
        items +=
            (i ? "," : "") + QByteArray(R"({"id":"a)") + QByteArray::number(i) +
            R"(","montant_ht":"602.50","montant_tva_deductible":"120.50","montant_ttc":"723.00",)"
            R"("date_heure":"2025-03-03T10:00:00","moyen_achat":"VIREMENT","type":"FACTURE","statut":"VALIDEE",)"
            R"("statut_paiement":"PARTIELLEMENT_PAYEE","id_resto":"r1","created_at":"2025-03-03T10:00:00Z",)"
            R"("updated_at":"2025-03-03T10:00:00Z","fournisseur_nom":"Métro","numero_facture":"F-1",)"
            R"("saisie_mode":"MONTANTS_PROCLAMES","lignes_tva":[)" +
            lignes + R"(],"paiements":[)" + paiements + "]}";
    }
    return R"({"total":200,"offset":0,"limit":200,"items":[)" + items + "]}";
}

// The header agrees with the lines: 3 × 1.25 = 3.75 per line, 500 lines make 1875, and 5.5 % of
// that is 103.125, written 103.12. The loop bound, lines_count and these totals have to change
// together.
QByteArray pieceDe500Lignes() {
    QByteArray lignes;
    for (int i = 0; i < 500; ++i) {
        lignes +=
            (i ? "," : "") + QByteArray(R"({"libelle":"Article )") + QByteArray::number(i) +
            R"(","quantite":3,"prix_unitaire_ht":1.25,"taux_tva":5.5,"montant_ht":3.75,)"
            R"("matched_inventory_item_id":"i1","matched_inventory_item_libelle":"Farine","confidence":91,)"
            R"("quantite_recue":3,"tva_achat_taux":5.5,"ecart_quantite":0,"notes":"ok"})";
    }
    return R"({"achat_id":"a1","einvoice":{"id":"e1","provider":"pa","source":"PDP","statut":"ACHAT_CREE",)"
           R"("numero_facture":"F1","date_facture":"2025-03-03","devise":"EUR","fournisseur_nom":"Métro",)"
           R"("montant_ht":1875,"montant_tva":103.12,"montant_ttc":1978.12,"received_at":"2025-03-03T08:00:00Z",)"
           R"("ack_status":"SENT","lines_count":500,"lignes":[)" +
           lignes +
           R"(],"created_at":"2025-03-03T08:00:00Z","updated_at":"2025-03-03T08:00:00Z"},)"
           R"("provider_lifecycle_events":[{"event_type":"DEPOSEE","data":{"canal":"PDP"}}]})";
}

// The text is made once outside the loop; an iteration covers both the JSON parsing and the
// building of the records, including their destruction.
void BM_AchatsPageRead(benchmark::State& state) {
    const QByteArray text = pageDAchats();
    for (auto _ : state) {
        // Without DoNotOptimize the compiler could drop work whose result is not used.
        benchmark::DoNotOptimize(AchatSearchResult::fromJson(Json::parse(text)));
    }
}
BENCHMARK(BM_AchatsPageRead)->Unit(benchmark::kMillisecond);

// Both sides are read from the same JSON and are therefore equal. That is the costly case: no
// difference lets the comparison stop early, so it goes through all 200 purchases.
void BM_AchatsPageCompare(benchmark::State& state) {
    const Json json = Json::parse(pageDAchats());
    const AchatSearchResult a = AchatSearchResult::fromJson(json);
    const AchatSearchResult b = AchatSearchResult::fromJson(json);
    for (auto _ : state) {
        benchmark::DoNotOptimize(a == b);
    }
}
BENCHMARK(BM_AchatsPageCompare)->Unit(benchmark::kMicrosecond);

void BM_PieceRead(benchmark::State& state) {
    const QByteArray text = pieceDe500Lignes();
    for (auto _ : state) {
        benchmark::DoNotOptimize(PieceElectronique::fromJson(Json::parse(text)));
    }
}
BENCHMARK(BM_PieceRead)->Unit(benchmark::kMillisecond);

// One iteration compares two equal pieces and hashes one of them, so the reported time is the sum
// of both operations.
void BM_PieceCompareAndHash(benchmark::State& state) {
    const Json json = Json::parse(pieceDe500Lignes());
    const PieceElectronique a = PieceElectronique::fromJson(json);
    const PieceElectronique b = PieceElectronique::fromJson(json);
    for (auto _ : state) {
        benchmark::DoNotOptimize(a == b);
        benchmark::DoNotOptimize(a.hashCode());
    }
}
BENCHMARK(BM_PieceCompareAndHash)->Unit(benchmark::kMicrosecond);

}  // namespace

// The stock main is enough here: these benchmarks read and compare values and create no widget, so
// no QApplication is needed.
BENCHMARK_MAIN();
