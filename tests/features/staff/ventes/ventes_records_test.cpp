// The sales records: their readers' defaults and failures, and their value semantics.

#include "features/staff/ventes/models/remboursement.h"
#include "features/staff/ventes/models/remise.h"
#include "features/staff/ventes/models/ticket_addition.h"
#include "features/staff/ventes/models/ticket_z.h"
#include "ventes_fixtures.h"

#include <gtest/gtest.h>

#include <QJsonDocument>

namespace tavik::ventes {
namespace {

using namespace Qt::StringLiterals;
using namespace fixtures;

// The fixtures are Qt objects but the readers take `Json`. Going through text gives them a freshly
// parsed document, as with a real answer.
Json toJson(const QJsonObject& o) {
    return Json::parse(QJsonDocument(o).toJson());
}

TEST(VentesRecords, ListRowsAndPaymentModesTakeTheirDefaults) {
    // The fixture has none of the four fields checked next, so these are the reader's own
    // defaults: false, zero, or no value for the invoice number.
    const TicketAdditionListItem row = TicketAdditionListItem::fromJson(toJson(ticketAdditionJson(u"t1"_s)));
    EXPECT_FALSE(row.isComptoir);
    EXPECT_EQ(row.remiseTotale, 0);
    EXPECT_EQ(row.ticketPrintCount, 0);
    EXPECT_EQ(row.numeroFacture, std::nullopt);

    QJsonObject printed = ticketAdditionJson(u"t2"_s);
    // A fractional count is cut, not rounded: 2.9 reads as 2.
    printed["ticket_print_count"] = 2.9;
    EXPECT_EQ(TicketAdditionListItem::fromJson(toJson(printed)).ticketPrintCount, 2);

    const TicketAdditionStats stats = TicketAdditionStats::fromJson(toJson(statsJson()));
    EXPECT_EQ(stats.totalCount, 12);
    ASSERT_EQ(stats.repartitionMoyensPaiement.size(), 1);
    EXPECT_EQ(stats.repartitionMoyensPaiement[0].label, u""_s);
    EXPECT_EQ(stats.repartitionMoyensPaiement[0].pct, u"0.0"_s);
    // A null percentage is treated like an absent one, so both end as the text `0.0`.
    const VenteModeItem nullPct = VenteModeItem::fromJson(
        toJson(QJsonObject{{"type", "CB"}, {"nb", 1}, {"montant", "1.00"}, {"pct", QJsonValue::Null}}));
    EXPECT_EQ(nullPct.pct, u"0.0"_s);
}

TEST(VentesRecords, TheZTicketFillsItsDefaultsAndKeepsNullsApart) {
    // Defaults follow the kind of field: amounts get `0.00`, percentages `0.0` and free text an
    // empty string. The deposit count and the cash gap stay without a value, so a figure that was
    // not sent is not mistaken for zero.
    const TicketZ z = TicketZ::fromJson(toJson(ticketZJson(u"z1"_s)));
    EXPECT_TRUE(z.ventilationTva.isEmpty());
    EXPECT_FALSE(z.ventilationTvaExacte);
    EXPECT_EQ(z.totalHt10, u"0.00"_s);
    EXPECT_EQ(z.pctTva20, u"0.0"_s);
    EXPECT_EQ(z.ticketMoyen, u"0.00"_s);
    EXPECT_EQ(z.disclaimer, u""_s);
    EXPECT_EQ(z.nbRecus, 3);
    EXPECT_EQ(z.nbAcomptesImputes, std::nullopt);
    EXPECT_EQ(z.ecartEspeces, std::nullopt);

    QJsonObject withLine = ticketZJson(u"z2"_s);
    // The VAT line lacks its label and percentage, to show that defaults also apply inside nested
    // lines.
    withLine["ventilation_tva"] =
        QJsonArray{QJsonObject{{"taux", "10"}, {"base_ht", "1"}, {"tva", "0.1"}, {"ttc", "1.1"}}};
    const TicketZ lined = TicketZ::fromJson(toJson(withLine));
    ASSERT_EQ(lined.ventilationTva.size(), 1);
    EXPECT_EQ(lined.ventilationTva[0].tauxLabel, u""_s);
    EXPECT_EQ(lined.ventilationTva[0].pct, u"0.0"_s);
    // Writing the ticket and reading it back must lose nothing, including the values that came
    // from defaults.
    EXPECT_EQ(TicketZ::fromJson(lined.toJson()), lined);

    // The order of the payment modes counts.
    TicketZ swapped = z;
    // The fixture has a card mode and a cash mode; with two equal entries the swap would change
    // nothing.
    std::swap(swapped.ventesParModePaiement[0], swapped.ventesParModePaiement[1]);
    EXPECT_NE(swapped, z);
}

TEST(VentesRecords, MissingOrMistypedRequiredKeysFailTheWholeRead) {
    struct Case {
        const char* what;
        // The read is stored as a function so that it runs inside `EXPECT_THROW` below, not while
        // the table is being built.
        std::function<void()> read;
    };
    // Takes the object by value, so removing the key leaves the caller's copy whole.
    auto without = [](QJsonObject o, const char* key) {
        o.remove(QLatin1String(key));
        return toJson(o);
    };
    // `"48.50"` is a perfectly good number as text, yet it must be refused: the reader does not
    // convert. The count `"3"` below checks the same rule on a Z ticket.
    QJsonObject stringTotal = ticketAdditionJson(u"t"_s);
    stringTotal["total_ttc"] = "48.50";
    QJsonObject countAsText = ticketZJson(u"z"_s);
    countAsText["nb_recus"] = "3";
    // The closures capture by reference, so the two altered objects have to be declared before the
    // table and live as long as it does.
    const Case cases[] = {
        {"row total as text", [&] { TicketAdditionListItem::fromJson(toJson(stringTotal)); }},
        {"row without has_remise",
         [&] { TicketAdditionListItem::fromJson(without(ticketAdditionJson(u"t"_s), "has_remise")); }},
        {"discount page without counts",
         [&] { RemiseListResponse::fromJson(without(remisesPageJson({}, 0), "counts_par_statut")); }},
        {"refund without signature",
         [&] { Remboursement::fromJson(without(remboursementJson(u"r"_s), "signature")); }},
        {"Z ticket without modes",
         [&] { TicketZ::fromJson(without(ticketZJson(u"z"_s), "ventes_par_mode_paiement")); }},
        {"Z ticket count as text", [&] { TicketZ::fromJson(toJson(countAsText)); }},
        {"Z row without date",
         [&] {
             TicketZListItem::fromJson(without(ticketZListJson(u"z"_s, u"Z-1"_s, u"2026-01-01"_s), "date"));
         }},
    };
    for (const Case& c : cases) {
        EXPECT_THROW(c.read(), JsonReadError) << c.what;
    }
}

TEST(VentesRecords, DiscountsReadOptionalFieldsAndCompareTheirCountsAsASet) {
    // Removes `taux` entirely, where the fixture's `montant` is only null, and adds a line count
    // written as a double. The paid lines are not in the fixture and must stay without a value
    // instead of becoming 0.
    QJsonObject bare = remiseJson(u"d1"_s);
    bare.remove("taux");
    bare["total_lignes"] = 3.0;
    const Remise remise = Remise::fromJson(toJson(bare));
    EXPECT_TRUE(remise.allocations.isEmpty());
    EXPECT_EQ(remise.taux, std::nullopt);
    EXPECT_EQ(remise.totalLignes, 3);
    EXPECT_EQ(remise.lignesPayees, std::nullopt);

    // One row with a total of 3 gives the counts 3, 1, 2 and 0, which the object below repeats.
    const QJsonObject page = remisesPageJson(QJsonArray{remiseJson(u"d1"_s)}, 3);
    const RemiseListResponse a = RemiseListResponse::fromJson(toJson(page));
    QJsonObject reordered = page;
    reordered["counts_par_statut"] =
        QJsonObject{{"PARTIELLEMENT_UTILISEE", 0}, {"NON_UTILISEE", 2}, {"UTILISEE", 1}, {"TOUS", 3}};
    const RemiseListResponse b = RemiseListResponse::fromJson(toJson(reordered));
    EXPECT_EQ(a, b);
    // Equal pages must hash alike, or a hash-based container would fail to find one by the other.
    EXPECT_EQ(qHash(a), qHash(b));
    QJsonObject changed = page;
    // Only `UTILISEE` differs, 2 instead of 1, so the inequality can come from nothing but the
    // counts.
    changed["counts_par_statut"] =
        QJsonObject{{"TOUS", 3}, {"UTILISEE", 2}, {"NON_UTILISEE", 2}, {"PARTIELLEMENT_UTILISEE", 0}};
    EXPECT_NE(RemiseListResponse::fromJson(toJson(changed)), a);
    // Asking for a status the server did not list gives 0 rather than an error.
    EXPECT_EQ(a.countFor(u"ABSENT"_s), 0);
}

TEST(VentesRecords, ReadingTwiceGivesEqualValuesAndOrderMatters) {
    // Two rows with different ids, read twice from the same object: equality has to compare
    // contents, since the two results are separate values.
    const QJsonObject page = pageJson(QJsonArray{remboursementJson(u"r1"_s), remboursementJson(u"r2"_s)}, 2);
    const RemboursementListResponse a = RemboursementListResponse::fromJson(toJson(page));
    const RemboursementListResponse b = RemboursementListResponse::fromJson(toJson(page));
    EXPECT_EQ(a, b);
    EXPECT_EQ(qHash(a), qHash(b));
    EXPECT_EQ(RemboursementListResponse::fromJson(a.toJson()), a);

    Remboursement twoLines = a.items[0];
    // The fixture's refund already has line `l1`; adding `l2` gives two distinct lines, so
    // reversing them really changes the order.
    twoLines.items.append(RemboursementItem{.ticketLigneId = u"l2"_s});
    Remboursement reversed = twoLines;
    std::reverse(reversed.items.begin(), reversed.items.end());
    EXPECT_NE(twoLines, reversed);

    // Details that were not given and details given as an empty object are different states, and
    // equality must keep them apart.
    TicketAdditionLineItem noDetails;
    TicketAdditionLineItem emptyDetails;
    emptyDetails.details = Json::object();
    EXPECT_NE(noDetails, emptyDetails);

    EXPECT_EQ(RemiseAllocation({u"a1"_s, u"c1"_s}).toString(), u"RemiseAllocation(id: a1, idContenir: c1)"_s);
    // Without its order the discount still reads, and its text form shows the gap as `null` rather
    // than an empty string.
    QJsonObject noOrder = remiseJson(u"d"_s);
    noOrder.remove("id_commande");
    EXPECT_TRUE(Remise::fromJson(toJson(noOrder)).toString().contains(u"idCommande: null"_s));
}

}  // namespace
}  // namespace tavik::ventes
