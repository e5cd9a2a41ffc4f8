// The stock ledger's records, request shapes and pure figures: readers, query keys and bodies,
// period bounds, the flow sums and the dashboard texts.

#include "features/staff/stocks/dashboard_stock/models/stock_alert.h"
#include "features/staff/stocks/dashboard_stock/state/dashboard_stock_providers.h"
#include "features/staff/stocks/dashboard_stock/utils/flux_chart_data.h"
#include "features/staff/stocks/dashboard_stock/widgets/alerts_banner_section.h"
#include "features/staff/stocks/dashboard_stock/widgets/dashboard_stock_cards.h"
#include "features/staff/stocks/dashboard_stock/widgets/generate_bc_confirm_sheet.h"
#include "features/staff/stocks/data/stock_inventory_api.h"
#include "features/staff/stocks/data/stock_movements_api.h"
#include "features/staff/stocks/models/stock_inventory_count.h"
#include "features/staff/stocks/models/stock_manual_exit_motif.h"
#include "features/staff/stocks/models/stock_movement.h"
#include "features/staff/stocks/mouvements_stock/models/mouvements_stock_filter.h"
#include "features/staff/stocks/utils/stock_quantity_text.h"
#include "features/staff/stocks/widgets/movement_type_look.h"
#include "stock_ledger_fixtures.h"

#include "core/utils/json_reader.h"

#include <gtest/gtest.h>

#include <QJsonDocument>

#include <ctime>

using namespace Qt::StringLiterals;

namespace tavik::stocks {
namespace {

using namespace ledger_fixtures;

// Goes through bytes rather than converting in memory, so the readers get a `Json` parsed from
// text, as with a real answer.
Json ledgerJson(const QJsonObject& object) {
    return Json::parse(QJsonDocument(object).toJson(QJsonDocument::Compact));
}
Json ledgerJson(const QJsonArray& array) {
    return Json::parse(QJsonDocument(array).toJson(QJsonDocument::Compact));
}

TEST(StockMovementRecord, ReadsTheServerShapeAndFailsOnAMissingRequiredKey) {
    QJsonObject raw = movementJson(u"m1"_s, u"TRANSFERT_SITE"_s, 2);
    // The price is nulled to show that it is optional. `raw` stays valid and serves below as the
    // base of each broken copy.
    raw["prix_unitaire"] = QJsonValue::Null;
    const StockMovement m = StockMovement::fromJson(ledgerJson(raw));
    EXPECT_EQ(m.type, u"TRANSFERT_SITE"_s);  // an unknown type is kept as it came
    EXPECT_EQ(m.quantite, 2.0);
    EXPECT_FALSE(m.prixUnitaire);
    // The trailing Z must be read as UTC; taken as local time, the instant would shift with the
    // machine's zone.
    EXPECT_EQ(m.createdAt, QDateTime(QDate(2026, 3, 4), QTime(10, 15), Qt::UTC));
    const Json written = m.toJson();
    // Empty optionals are written as null and not dropped, so the count equals the 20 keys of
    // `movementJson` even with no price.
    EXPECT_EQ(written.size(), 20);
    EXPECT_TRUE(written["quantite"].isNumber());
    EXPECT_TRUE(written["prix_unitaire"].isNull());
    EXPECT_EQ(StockMovement::fromJson(written), m);
    // The record is read a second time from the source, so the hash has to depend on the values
    // and not on the object; equal movements must hash alike to work as keys.
    EXPECT_EQ(qHash(StockMovement::fromJson(ledgerJson(raw))), qHash(m));
    EXPECT_TRUE(m.toString().startsWith(u"StockMovement(id: m1, type: TRANSFERT_SITE, quantite: "_s));

    for (const char* key : {"quantite", "id", "created_at", "inventory_item_id"}) {
        SCOPED_TRACE(key);
        // A fresh copy for each key, so that one key at a time is missing and the failure can be
        // put down to it.
        QJsonObject broken = raw;
        broken.remove(QLatin1StringView(key));
        EXPECT_THROW(StockMovement::fromJson(ledgerJson(broken)), JsonReadError);
    }
    QJsonObject badDate = raw;
    // The value has the right JSON type but is no date: the reader must throw and not keep an
    // invalid `QDateTime`.
    badDate["created_at"] = "hier";
    EXPECT_THROW(StockMovement::fromJson(ledgerJson(badDate)), JsonReadError);
    // One bad movement fails the whole page.
    const QJsonObject page = movementsPageJson({raw, QJsonObject{{"id", "m2"}}}, 2);
    EXPECT_THROW(StockMovementListResponse::fromJson(ledgerJson(page)), JsonReadError);
}

TEST(StockChartRecord, RoundTripsAndRefusesANullValue) {
    const StockWeeklyConsumption chart = StockWeeklyConsumption::fromJson(ledgerJson(chartJson()));
    ASSERT_EQ(chart.series.size(), 2);
    EXPECT_EQ(chart.series[0].values, (QList<double>{1000.4, 0.2}));
    const Json written = chart.toJson();
    EXPECT_EQ(written["series"].at(1)["name"].toString(), u"Sorties"_s);
    EXPECT_EQ(StockWeeklyConsumption::fromJson(written), chart);
    // Changes one figure deep inside a copy, 200 to 201, to prove that equality goes down to the
    // values and that the copy does not alter the original.
    StockWeeklyConsumption other = chart;
    other.series[1].values[0] = 201;
    EXPECT_NE(other, chart);

    // Empty lists are a valid chart with nothing to draw. A missing `series` key is not the same
    // thing and is refused in the table below.
    const StockWeeklyConsumption none = StockWeeklyConsumption::fromJson(
        ledgerJson(QJsonObject{{"labels", QJsonArray{}}, {"series", QJsonArray{}}}));
    EXPECT_TRUE(none.series.isEmpty());

    const struct {
        const char* name;
        QJsonObject json;
    } broken[] = {
        {"null value",
         QJsonObject{
             {"labels", QJsonArray{"a"}},
             {"series", QJsonArray{QJsonObject{{"name", "x"}, {"values", QJsonArray{QJsonValue::Null}}}}}}},
        {"number label", QJsonObject{{"labels", QJsonArray{3}}, {"series", QJsonArray{}}}},
        {"series not objects", QJsonObject{{"labels", QJsonArray{}}, {"series", QJsonArray{1}}}},
        {"no series", QJsonObject{{"labels", QJsonArray{}}}},
    };
    for (const auto& c : broken) {
        // Names the failing row in the output, as the assertion is the same for all of them.
        SCOPED_TRACE(c.name);
        EXPECT_THROW(StockWeeklyConsumption::fromJson(ledgerJson(c.json)), JsonReadError);
    }
}

TEST(StockInventoryCountRecord, ReadsBothStatutsAndFailsAListOnAnyOther) {
    QJsonObject count{{"id", "c1"},
                      {"statut", "EN_COURS"},
                      {"date_inventaire", "2026-12-15T07:00:00"},
                      {"id_resto", "r1"},
                      {"created_at", "2026-12-15T06:00:00Z"},
                      {"updated_at", "2026-12-15T06:40:00Z"}};
    const StockInventoryCount open = StockInventoryCount::fromJson(ledgerJson(count));
    EXPECT_EQ(open.statut, InventoryCountStatut::enCours);
    // The answer above has neither `lignes` nor totals: the reader fills in an empty list and
    // zeros instead of throwing.
    EXPECT_TRUE(open.lignes.isEmpty());
    EXPECT_EQ(open.totalLignes, 0);
    EXPECT_EQ(open.lignesComptees, 0);
    EXPECT_EQ(toString(open.statut), u"InventoryCountStatut.enCours"_s);
    // Six keys came in and twelve go out, because `toJson` also writes the fields that were
    // absent.
    EXPECT_EQ(open.toJson().size(), 12);

    QJsonObject validated = count;
    validated["statut"] = "VALIDE";
    validated["lignes"] = QJsonArray{QJsonObject{{"id", "l1"},
                                                 {"inventory_item_id", "a1"},
                                                 {"quantite_theorique", 4},
                                                 {"quantite_reelle", QJsonValue::Null},
                                                 {"ecart", QJsonValue::Null}}};
    const StockInventoryCount closed = StockInventoryCount::fromJson(ledgerJson(validated));
    EXPECT_EQ(closed.statut, InventoryCountStatut::valide);
    // A null quantity means the line has not been counted, which must stay distinct from a count
    // of 0. The same holds for its gap, written back as null.
    EXPECT_FALSE(closed.lignes[0].quantiteReelle);
    EXPECT_TRUE(closed.lignes[0].toJson()["ecart"].isNull());
    EXPECT_EQ(StockInventoryCount::fromJson(closed.toJson()), closed);

    QJsonObject unknown = count;
    unknown["statut"] = "ARCHIVE";
    // The first count is valid, yet the whole list fails. An unknown statut is refused here,
    // whereas an unknown movement type is kept as text.
    EXPECT_THROW(json::readList(ledgerJson(QJsonArray{count, unknown}), &StockInventoryCount::fromJson),
                 JsonReadError);
    // Without the key there is no fallback to an open count either: the reader throws.
    unknown.remove(u"statut"_s);
    EXPECT_THROW(StockInventoryCount::fromJson(ledgerJson(unknown)), JsonReadError);

    // A line update without a quantity sends its id alone.
    EXPECT_EQ(inventoryLinesBody({{.id = u"l1"_s, .quantiteReelle = 3.5}, {.id = u"l2"_s}}).toBytes(),
              R"({"lignes":[{"id":"l1","quantite_reelle":3.5},{"id":"l2"}]})");
}

TEST(StockAlertRecord, ReadsTheSummaryAndFillsTheGauge) {
    const StockAlertSummary summary = StockAlertSummary::fromJson(ledgerJson(QJsonObject{
        {"total_alertes", 2.0},
        {"items", QJsonArray{alertJson(u"a1"_s, u"Lait"_s, 2, 5), alertJson(u"a2"_s, u"Beurre"_s, 0, 1)}},
        {"fournisseurs_concernes", 1}}));
    EXPECT_EQ(summary.totalAlertes, 2);
    EXPECT_EQ(summary.items[1].libelle, u"Beurre"_s);
    EXPECT_EQ(StockAlertSummary::fromJson(summary.toJson()), summary);
    QJsonObject broken = alertJson(u"a1"_s, u"Lait"_s, 2, 5);
    // The deficit is required although it could be worked out from threshold and stock (5 - 2 =
    // 3): the reader takes the server's figure and does not compute one.
    broken.remove(u"deficit"_s);
    EXPECT_THROW(StockAlertItem::fromJson(ledgerJson(broken)), JsonReadError);

    // The ratio is stock over threshold, held between 0 and 1: 2/5 gives 0.4, 7/5 is cut to 1 and
    // -2/5 raised to 0. A threshold of 0 must not be divided by: a stock of 0 then fills the gauge
    // and a stock of -2 leaves it empty.
    const struct {
        double stock, seuil, fill;
    } gauges[] = {{7, 5, 1.0}, {2, 5, 0.4}, {0, 0, 1.0}, {-2, 0, 0.0}, {-2, 5, 0.0}, {5, 5, 1.0}};
    for (const auto& g : gauges) {
        SCOPED_TRACE(QStringLiteral("%1/%2").arg(g.stock).arg(g.seuil).toStdString());
        EXPECT_DOUBLE_EQ(alertFillRatio(g.stock, g.seuil), g.fill);
    }
}

TEST(StockMovementRequests, LeaveOutWhatHasNoValue) {
    // Flattens a query into one line in its own order, so the comparisons below check the order of
    // the keys as well as their values.
    const auto keys = [](const QueryParams& query) {
        QStringList out;
        for (const auto& [key, value] : query) {
            out << key + u"="_s + value.toString();
        }
        return out.join(u'&');
    };
    // A search made of spaces counts as no search and sends no `q`. The limit and the offset go
    // out even when the offset is 0.
    EXPECT_EQ(keys(stockMovementsSearchQuery(std::nullopt, std::nullopt, 0, u"   "_s)),
              u"limit=50&offset=0"_s);
    // The search text is trimmed at both ends, so "  lait " becomes `q=lait`, while the date
    // bounds pass through unchanged.
    EXPECT_EQ(keys(stockMovementsSearchQuery(u"A"_s, u"B"_s, 100, u"  lait "_s)),
              u"date_from=A&date_to=B&q=lait&limit=50&offset=100"_s);

    // Bodies are compared byte for byte, so key order counts: `id_resto` comes before the motive
    // in an entry and after it in an exit. A price of 0 is a real value and is sent, while an
    // empty container id or detail is left out. Quantities are doubles, hence 3 written as 3.0.
    const struct {
        const char* name;
        Json body;
        QByteArray expected;
    } bodies[] = {
        {"entry, bare",
         EntreeManuelleRequest{.restoId = u"r1"_s, .itemId = u"a1"_s, .quantite = 2.5}.toBody(),
         R"({"inventory_item_id":"a1","quantite":2.5,"id_resto":"r1"})"},
        {"entry, price 0, motive, empty container id, containers",
         EntreeManuelleRequest{.restoId = u"r1"_s,
                               .itemId = u"a1"_s,
                               .quantite = 3,
                               .motif = u"Don"_s,
                               .prixUnitaire = 0.0,
                               .containerTypeId = u""_s,
                               .nbConteneurs = 2.0}
             .toBody(),
         R"({"inventory_item_id":"a1","quantite":3.0,"id_resto":"r1","prix_unitaire":0.0,"motif":"Don","nb_conteneurs":2.0})"},
        {"exit, empty detail",
         SortieManuelleRequest{.restoId = u"r1"_s, .itemId = u"a1"_s, .quantite = 1, .motif = u"CASSE"_s}
             .toBody(),
         R"({"inventory_item_id":"a1","quantite":1.0,"motif":"CASSE","id_resto":"r1"})"},
        {"exit, detail and container",
         SortieManuelleRequest{.restoId = u"r1"_s,
                               .itemId = u"a1"_s,
                               .quantite = 1,
                               .motif = u"AUTRE"_s,
                               .motifDetail = u"Prêt"_s,
                               .containerTypeId = u"c1"_s}
             .toBody(),
         R"({"inventory_item_id":"a1","quantite":1.0,"motif":"AUTRE","id_resto":"r1","motif_detail":"Prêt","container_type_id":"c1"})"},
    };
    for (const auto& b : bodies) {
        SCOPED_TRACE(b.name);
        EXPECT_EQ(b.body.toBytes(), b.expected);
    }
    // A motive has three forms that must not be mixed: the code sent to the server, the French
    // label shown to staff and the name used in debug text.
    EXPECT_EQ(motifWireValue(StockManualExitMotif::usageInterne), u"USAGE_INTERNE"_s);
    EXPECT_EQ(motifLabel(StockManualExitMotif::perime), u"Périmé"_s);
    EXPECT_EQ(toString(StockManualExitMotif::autre), u"StockManualExitMotif.autre"_s);
}

TEST(MouvementsStockBounds, BusinessDaysFromSixInLocalTime) {
    // The zone belongs to the whole process, so the earlier value is kept and put back at the end.
    const QByteArray previous = qgetenv("TZ");
    qputenv("TZ", "Europe/Paris");
    // Makes the C library read the changed variable; without it local times could still follow the
    // former zone.
    tzset();
    // A business day runs from 06:00 to 06:00 the next morning. The start of 3 March becomes 3
    // March 06:00, and the end, 5 March included, becomes 6 March 06:00. Paris is still on winter
    // time then, hence +01:00.
    const MouvementsStockBounds bounds =
        mouvementsStockBounds({.start = QDateTime(QDate(2026, 3, 3), QTime(0, 0)),
                               .end = QDateTime(QDate(2026, 3, 5), QTime(0, 0))});
    EXPECT_EQ(bounds.dateFrom, u"2026-03-03T06:00:00.000+01:00"_s);
    EXPECT_EQ(bounds.dateTo, u"2026-03-06T06:00:00.000+01:00"_s);
    // A start without an end is not a period: both bounds stay empty, as with no dates at all.
    EXPECT_EQ(mouvementsStockBounds({.start = QDateTime(QDate(2026, 3, 3), QTime(0, 0))}),
              MouvementsStockBounds{});
    EXPECT_EQ(mouvementsStockBounds({}), MouvementsStockBounds{});
    // A null value means the variable was not set, which differs from set but empty, so it is
    // removed instead of written back. The checks above are `EXPECT`, which do not leave the test
    // early, so this restoring step runs even when one fails.
    previous.isNull() ? qunsetenv("TZ") : qputenv("TZ", previous);
    tzset();
}

TEST(StockDashboardFigures, SumsGroupsAndCountsLikeTheScreens) {
    const auto chart = [](QList<StockChartSeries> series) {
        return StockWeeklyConsumption{{}, std::move(series)};
    };
    // Rounding comes after the sum: 1000.4 + 0.2 = 1000.6 shows as 1 001, whereas rounding each
    // figure first would give 1 000. A half goes away from zero, 1234567.5 to 1 234 568. With no
    // series named as entries, the first one that is not exits stands in alone, so A and B give 1
    // and not 101.
    const struct {
        const char* name;
        StockWeeklyConsumption data;
        QString entrees;
        QString sorties;
    } sums[] = {
        {"grouped, half away", chart({{u"Entrées"_s, {1234567.5}}, {u"Sorties"_s, {-1234}}}), u"1 234 568"_s,
         u"-1 234"_s},
        {"decimals", chart({{u"Achats"_s, {1000.4, 0.2}}}), u"1 001"_s, u"0"_s},
        {"exits only", chart({{u"Sorties"_s, {12, 3}}}), u"0"_s, u"15"_s},
        {"first other series", chart({{u"A"_s, {1}}, {u"B"_s, {100}}}), u"1"_s, u"0"_s},
    };
    for (const auto& s : sums) {
        SCOPED_TRACE(s.name);
        // The flag selects the side: false for entries, true for exits. A side without a series
        // gives "0", not an empty text.
        EXPECT_EQ(sumSeries(s.data, false), s.entrees);
        EXPECT_EQ(sumSeries(s.data, true), s.sorties);
    }
    const Json data =
        fluxChartData(chart({{u"Entrées"_s, {1}}, {u"Sorties"_s, {2}}}), u"#C67A6A"_s, u"#6B6764"_s);
    EXPECT_EQ(data["series"].at(0)["color"].toString(), u"#C67A6A"_s);
    EXPECT_EQ(data["series"].at(1)["color"].toString(), u"#6B6764"_s);
    // The alpha of 0x40 is dropped, and a small component keeps its leading zero: 0x0a is written
    // 0A.
    EXPECT_EQ(colorToHex(QColor(0x80, 0x0a, 0xff, 0x40)), u"#800AFF"_s);

    // Only validated invoices that are not fully paid should remain: f2 is paid and f4 is a draft,
    // while f3 stays because part of it is still due. f5 stays too, with a total that is not a
    // number.
    const QList<achats::Facture> factures = {
        {.id = u"f1"_s, .montantTtc = u"1000.00"_s, .statut = u"VALIDEE"_s, .statutPaiement = u"NON_PAYEE"_s},
        {.id = u"f2"_s, .montantTtc = u"999"_s, .statut = u"VALIDEE"_s, .statutPaiement = u"PAYEE"_s},
        {.id = u"f3"_s,
         .montantTtc = u"234.5"_s,
         .statut = u"VALIDEE"_s,
         .statutPaiement = u"PARTIELLEMENT_PAYEE"_s},
        {.id = u"f4"_s, .montantTtc = u"50"_s, .statut = u"BROUILLON"_s, .statutPaiement = u"NON_PAYEE"_s},
        {.id = u"f5"_s, .montantTtc = u"n/a"_s, .statut = u"VALIDEE"_s, .statutPaiement = u"NON_PAYEE"_s},
    };
    const QList<achats::Facture> unpaid = facturesImpayees(factures);
    // Stops the test here if the count is wrong, since the next line reads by index.
    ASSERT_EQ(unpaid.size(), 3);
    EXPECT_EQ(unpaid[1].id, u"f3"_s);
    // 1000.00 + 234.5 makes 1234.50, the unreadable total of f5 adding nothing. The partly paid
    // invoice counts for its full amount, and thousands are not grouped here.
    EXPECT_EQ(aReglerText(totalFacturesTtc(unpaid)), u"1234,50 € à régler"_s);

    // French takes the singular for 0 as well as 1, so the plural starts at 2; several words
    // change together ("bons", "créés").
    EXPECT_EQ(bonsCommandeCreesText(0), u"0 bon de commande créé."_s);
    EXPECT_EQ(bonsCommandeCreesText(1), u"1 bon de commande créé."_s);
    EXPECT_EQ(bonsCommandeCreesText(3), u"3 bons de commande créés."_s);
    EXPECT_EQ(articlesEnAlerteText(1), u"1 article en alerte"_s);
    EXPECT_EQ(articlesEnAlerteText(8), u"8 articles en alerte"_s);
    EXPECT_EQ(fournisseursConcernesText(0), u"0 fournisseur concerné"_s);
    EXPECT_EQ(fournisseursConcernesText(3), u"3 fournisseurs concernés"_s);
    // A whole quantity loses its decimals, and the others use a decimal comma.
    EXPECT_EQ(formatQty(12.0), u"12"_s);
    EXPECT_EQ(formatQty(2.5), u"2,5"_s);
}

// A movement's motive reads in words: the codes the server keeps for an exit or a sale become the
// labels the exit sheet offered; a motive typed in words, or a code the client does not know, stays.
TEST(StockLedgerTexts, AMovementsMotiveReadsInWords) {
    const std::pair<const char*, const char*> cases[] = {
        {"CASSE", "Casse"},
        {"PERIME", "Périmé"},
        {"USAGE_INTERNE", "Usage interne"},
        {"INVENTAIRE", "Inventaire"},
        {"VENTE", "Vente"},
        {"Livraison abîmée", "Livraison abîmée"},
        {"NOUVEAU_CODE", "NOUVEAU_CODE"},
    };
    for (const auto& [motif, shown] : cases) {
        // Both sides are decoded as UTF-8, which the accented labels need. The motive is added to
        // the message so that a failure names its row.
        EXPECT_EQ(movementMotifText(QString::fromUtf8(motif)), QString::fromUtf8(shown)) << motif;
    }
}

}  // namespace
}  // namespace tavik::stocks
