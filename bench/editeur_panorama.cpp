// The figures of the publisher's purchases list: a panorama page of 200 pieces (5 VAT lines and 3
// payments each) decoded, and its three totals (excluding VAT, VAT, including VAT) summed
// exactly on decimal texts.

#include "features/admin/editeur/models/editeur_achat.h"
#include "features/admin/editeur/utils/editeur_montants.h"

#include <benchmark/benchmark.h>

#include <QByteArray>

namespace {

using namespace tavik;
using namespace tavik::editeur;

// Writes the page as JSON text, so that the benchmark starts from bytes and pays for the parsing.
// The amounts are quoted texts, not JSON numbers.
QByteArray pagePanorama() {
    QByteArray items;
    for (int i = 0; i < 200; ++i) {
        const QByteArray id = "eac-" + QByteArray::number(i);
        QByteArray lignes;
        for (int l = 0; l < 5; ++l) {
            // The comma goes before each element except the first, since JSON allows none after
            // the last.
            lignes += (l ? "," : "");
            lignes += R"({"id":")" + id + "-l" + QByteArray::number(l) + R"(","achat_id":")" + id +
                      R"(","base_ht":")" + QByteArray::number(100 + i) + "." + QByteArray::number(10 + l) +
                      R"(","montant_tva":")" + QByteArray::number(20 + l) +
                      R"(.02","regime":"STANDARD",)"
                      R"("nature":"SERVICES","tva_saisie_manuellement":false,"ordre":)" +
                      QByteArray::number(l) +
                      R"(,"taux":"20","mecanisme_tva":"ACHAT_FRANCE","statut_qualification":"QUALIFIEE"})";
        }
        QByteArray paiements;
        for (int p = 0; p < 3; ++p) {
            paiements += (p ? "," : "");
            // The day is a literal 0 followed by one digit, which gives valid dates for up to nine
            // payments. Three payments of 33.33 make the 99.99 that the piece declares as paid.
            paiements += R"({"id":")" + id + "-p" + QByteArray::number(p) + R"(","achat_id":")" + id +
                         R"(","date_paiement":"2026-10-0)" + QByteArray::number(p + 1) +
                         R"(","montant":"33.33","moyen_paiement":"VIREMENT","reference":"VIR"})";
        }
        items += (i ? "," : "");
        // The totals of a piece agree: for piece 3, 503.60 + 100.10 = 603.70.
        items += R"({"id":")" + id + R"(","type":"FACTURE","numero":"F-)" + QByteArray::number(i) +
                 R"(","numero_normalise":"F)" + QByteArray::number(i) +
                 R"(","date_facture":"2026-10-15","statut_paiement":"PARTIEL","montant_paye":"99.99",)"
                 R"("devise":"EUR","montant_ht_eur":")" +
                 QByteArray::number(500 + i) + R"(.60","montant_tva_eur":"100.10","montant_ttc_eur":")" +
                 QByteArray::number(600 + i) +
                 R"(.70","mecanisme":"ACHAT_FRANCE","nature":"SERVICES",)"
                 R"("mention_option_debits":false,"coefficient_admission":"1","statut_saisie":"VALIDEE",)"
                 R"("created_at":"2026-10-15T09:00:00Z","updated_at":"2026-10-16T09:00:00Z",)"
                 R"("fournisseur_id":"efo-ovh","date_reception":"2026-10-15","lignes_tva":[)" +
                 lignes + R"(],"paiements":[)" + paiements + "]}";
    }
    // The total and the limit are literals that must follow the loop's bound of 200.
    return R"({"total":200,"offset":0,"limit":200,"items":[)" + items + "]}";
}

// The text is built once, before the loop; parsing, decoding, gathering the amounts and summing
// them are all timed.
void BM_PanoramaDecodeEtSommes(benchmark::State& state) {
    const QByteArray page = pagePanorama();
    for (auto _ : state) {
        const EditeurAchatListe liste = EditeurAchatListe::fromJson(Json::parse(page));
        QList<MontantTexte> ht;
        QList<MontantTexte> tva;
        QList<MontantTexte> ttc;
        for (const EditeurAchat& a : liste.items) {
            ht.append(a.montantHtEur);
            tva.append(a.montantTvaEur);
            ttc.append(a.montantTtcEur);
        }
        // Over the 200 pieces the sums come to 120 020, 20 020 and 140 040, and the first two add
        // up to the third.
        const QString figures[] = {sommeMontants(ht), sommeMontants(tva), sommeMontants(ttc)};
        benchmark::DoNotOptimize(figures);
    }
    state.SetLabel("200 pieces, 5 VAT lines and 3 payments each");
}
BENCHMARK(BM_PanoramaDecodeEtSommes)->Unit(benchmark::kMillisecond);

// Decodes once outside the loop, so that the time left is that of gathering and summing a single
// column. It is reported in microseconds, where the full run above uses milliseconds.
void BM_PanoramaSommesSeules(benchmark::State& state) {
    const EditeurAchatListe liste = EditeurAchatListe::fromJson(Json::parse(pagePanorama()));
    for (auto _ : state) {
        QList<MontantTexte> ttc;
        for (const EditeurAchat& a : liste.items) {
            ttc.append(a.montantTtcEur);
        }
        benchmark::DoNotOptimize(sommeMontants(ttc));
    }
}
BENCHMARK(BM_PanoramaSommesSeules)->Unit(benchmark::kMicrosecond);

}  // namespace
