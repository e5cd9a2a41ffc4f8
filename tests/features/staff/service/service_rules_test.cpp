// The service page's pure rules: serve ids, table filter and badge, inbox order, counts and pills,
// the countdown's arithmetic, the payment demand's rules and the page's table record.

#include "features/staff/service/models/service_table.h"
#include "features/staff/service/utils/encaisser_demande.h"
#include "features/staff/service/utils/minute_countdown.h"
#include "features/staff/service/utils/service_dispatch_helpers.h"
#include "features/staff/service/utils/service_inbox_helpers.h"
#include "features/staff/service/utils/service_table_filter.h"

#include <gtest/gtest.h>

#include <QTimeZone>

namespace tavik::service {
namespace {

// Checks the service page's free functions on records built by hand, with no back-end and no event
// loop. Four small builders fill the fields a rule reads and leave the others at their defaults.
// The tests go from the dispatch cards to the inbox, the table selection, the countdown and the
// payment demand, and end with the JSON form of Table. Where a rule has many cases they stand in a
// local array, and the loop often streams the input so that a failure names its case.
WsServiceDispatchItem dispatchLine(const QString& tournee, QStringList ids) {
    WsServiceDispatchItem item;
    item.tourneeId = tournee;
    item.contenirIds = std::move(ids);
    return item;
}

// The run's own id may join several, as in t1,t2 for a card merged from two runs, while each line
// keeps the single id it came from.
WsServiceDispatchTournee dispatchRun(const QString& tournee, const QString& commande,
                                     QList<WsServiceDispatchItem> items) {
    WsServiceDispatchTournee run;
    run.tourneeId = tournee;
    run.commandeId = commande;
    run.items = std::move(items);
    return run;
}

// Without an id argument the item still gets a null string as its id; tests that compare ids pass
// one.
WsServiceInboxItem inboxItem(const char* kind, std::optional<QString> sortDate = std::nullopt,
                             const QString& id = {}) {
    WsServiceInboxItem item;
    item.kind = QString::fromLatin1(kind);
    item.sortDate = std::move(sortDate);
    item.id = id;
    return item;
}

Table serviceTable(const QString& id, std::optional<qint64> numero, bool comptoir = false) {
    Table t;
    t.id = id;
    t.numero = numero;
    t.isComptoir = comptoir;
    return t;
}

TEST(ServiceDispatchRules, CollectsTheIdsOfARunOfAnOrderAndOfTheCounterSource) {
    WsServiceDispatch view;
    // Order c1 merged from two runs; order c2 in one run.
    view.readyNow = WsServiceDispatchTournees{
        dispatchRun("t1,t2", "c1", {dispatchLine("t1", {"a", "b"}), dispatchLine("t2", {"c"})}),
        dispatchRun("t3", "c2", {dispatchLine("t3", {"d"}), dispatchLine("t3", {"a"})}),
    };
    view.servedCounter = WsServiceDispatchTournees{dispatchRun("k1", "c3", {dispatchLine("k1", {"k"})})};
    view.clickAndCollect =
        WsServiceDispatchTournees{dispatchRun("cc", "c4", {dispatchLine("cc", {"x", "y"})})};

    // The id on each line decides, not the id of the card: t1 is found inside the card named
    // t1,t2, and unit c is left out because its line belongs to t2.
    EXPECT_EQ(getContenirIdsByTourneeId("t1", view), (QStringList{"a", "b"}));
    // The units of both t3 lines are joined in line order and not sorted, hence d before a.
    EXPECT_EQ(getContenirIdsByTourneeId("t3", view), (QStringList{"d", "a"}));
    EXPECT_EQ(getContenirIdsByTourneeId("nope", view), QStringList());
    EXPECT_EQ(getContenirIdsByCommandeId("c1", view), (QStringList{"a", "b", "c"}));
    EXPECT_EQ(getContenirIdsByCommandeId("c3", view), QStringList());  // not a ready-now run

    // The counter source presents its runs as ready-now ones, so the same lookup by run serves
    // them too. Run cc, which view holds under clickAndCollect, is found that way.
    const WsServiceDispatch counter = counterContenirSource(view);
    ASSERT_EQ(counter.readyNow->size(), 2);
    EXPECT_EQ(getContenirIdsByTourneeId("cc", counter), (QStringList{"x", "y"}));

    const WsServiceDispatchTournee& order = view.readyNow->at(0);
    // In COMMANDE mode the card stands for the whole order, so the units of t1 and t2 are served
    // together. In TOURNEE mode, just below, the run's id selects them.
    EXPECT_EQ(contenirIdsForCard(view, order, "COMMANDE", false), (QStringList{"a", "b", "c"}));
    EXPECT_EQ(contenirIdsForCard(view, view.readyNow->at(1), "TOURNEE", false), (QStringList{"d", "a"}));
    // The last argument selects the counter source; cc is not among the ready-now runs of view
    // itself.
    EXPECT_EQ(contenirIdsForCard(view, view.clickAndCollect->at(0), "TOURNEE", true),
              (QStringList{"x", "y"}));
    // Without a snapshot the result is empty, even though the card passed in has lines with units
    // of its own.
    EXPECT_EQ(contenirIdsForCard(std::nullopt, order, "TOURNEE", false), QStringList());

    // A line without run is matched as the empty run.
    WsServiceDispatch loose;
    WsServiceDispatchItem noRun;
    noRun.contenirIds = {"z"};
    loose.readyNow = WsServiceDispatchTournees{dispatchRun({}, {}, {noRun})};
    EXPECT_EQ(getContenirIdsByTourneeId(QString(), loose), QStringList{"z"});
}

TEST(ServiceDispatchRules, FilterBadgeCountAndRunStarts) {
    struct FilterCase {
        QStringList selected;
        std::optional<QString> tableId;
        QStringList tableIds;
        bool passes;
    };
    // An empty selection means no filter. Otherwise the card's table or one of its joined tables
    // must be selected: t5 passes through the list t4, t5 without a table id, while t9 matches
    // neither t2 nor that list.
    const FilterCase cases[] = {
        {{}, std::nullopt, {}, true},
        {{"t1"}, QString("t1"), {}, true},
        {{"t1"}, QString("t2"), {}, false},
        {{"t5"}, std::nullopt, {"t4", "t5"}, true},
        {{"t9"}, QString("t2"), {"t4", "t5"}, false},
    };
    for (const FilterCase& c : cases) {
        EXPECT_EQ(tourneeDansMesTables(c.selected, c.tableId, c.tableIds), c.passes)
            << c.selected.join(',').toStdString();
    }

    WsServiceDispatchTournee run;
    // With neither a label nor a number the badge falls back to zero.
    EXPECT_EQ(libelleBadgeTableService(run), "T0");
    run.numeroTable = 12;
    run.tableLabel = QString();
    // A null label gives way to the number.
    EXPECT_EQ(libelleBadgeTableService(run), "T12");
    run.tableLabel = QString("4+5");
    // A real label wins over the number, which is still 12 here.
    EXPECT_EQ(libelleBadgeTableService(run), "T4+5");

    WsServiceDispatch view;
    EXPECT_EQ(aServirCount(std::nullopt), 0);
    // Only the list sizes matter for the count, so default-built runs are enough.
    view.readyNow = WsServiceDispatchTournees(3);
    view.servedCounter = WsServiceDispatchTournees(1);
    view.clickAndCollect = WsServiceDispatchTournees(2);
    view.readySoon = WsServiceDispatchTournees(7);
    // 3 ready now, 1 served at the counter and 2 to collect make 6; the 7 that are ready soon are
    // left out.
    EXPECT_EQ(aServirCount(view), 6);

    const QList<WsServiceDispatchItem> items{dispatchLine("t1", {}), dispatchLine("t1", {}),
                                             dispatchLine("t2", {}), dispatchLine("t1", {})};
    EXPECT_TRUE(startsTournee(items, 0));
    EXPECT_FALSE(startsTournee(items, 1));
    EXPECT_TRUE(startsTournee(items, 2));
    // A line starts a run when it is the first or its id differs from the line just before. The
    // last t1 follows t2, so it starts a run again although t1 came up earlier.
    EXPECT_TRUE(startsTournee(items, 3));
}

TEST(ServiceInboxRules, CountsSortsFiltersAndColumns) {
    WsServiceInboxItem pending = inboxItem(kInboxKindCancel, QString("2026-01-01T10:00:00Z"), "p");
    pending.status = QString("PENDING");
    // The items are out of date order on purpose, and one of the undated ones has a text that is
    // no date instead of no value.
    const QList<WsServiceInboxItem> items{
        inboxItem(kInboxKindService, QString("2026-01-01T12:00:00Z"), "late"),
        inboxItem(kInboxKindCommandeOpen, QString("pas une date"), "undated1"),
        pending,
        inboxItem(kInboxKindService, QString("2026-01-01T11:00:00Z"), "mid"),
        inboxItem(kInboxKindCommandeOpen, std::nullopt, "undated2"),
    };
    const InboxCounts counts = countInbox(items);
    // The two openings, one cancellation and two service requests, counted as divers, add up to
    // the five of toutes.
    EXPECT_EQ(counts, (InboxCounts{.toutes = 5, .ouvertures = 2, .annulations = 1, .divers = 2}));
    EXPECT_EQ(counts.forOnglet("CANCEL_REQUEST"), 1);
    EXPECT_EQ(counts.forOnglet("TOUTES"), 5);
    EXPECT_EQ(countInbox({}), InboxCounts{});

    QStringList order;
    for (const WsServiceInboxItem& item : sortInboxBySortDate(items)) {
        order << *item.id;
    }
    // An unreadable date counts like a missing one. Both undated items come first, in the order
    // they were given, and the dated ones follow from 10:00 to 12:00, oldest first.
    EXPECT_EQ(order, (QStringList{"undated1", "undated2", "p", "mid", "late"}));
    EXPECT_EQ(filterInboxByOnglet(items, "SERVICE_REQUEST").size(), 2);
    EXPECT_EQ(filterInboxByOnglet(items, "TOUTES").size(), 5);
    // The hidden item is still part of the counts and of the TOUTES filter checked above, so
    // hiding is a separate step that a caller has to apply itself.
    EXPECT_TRUE(inboxItemHidden(pending));
    EXPECT_FALSE(inboxItemHidden(items.first()));

    // The limits belong to the wider layout: 1100 already gives two columns and 1200 three, while
    // 1099.9 and 1199.9 stay below.
    const std::pair<double, int> widths[] = {{390, 1},    {1099.9, 1}, {1100, 2},
                                             {1199.9, 2}, {1200, 3},   {1920, 3}};
    for (const auto& [width, columns] : widths) {
        EXPECT_EQ(inboxCrossAxisCount(width), columns) << width;
    }
}

TEST(ServiceInboxRules, TablePill) {
    struct PillCase {
        std::optional<QString> label;
        std::optional<qint64> numero;
        const char* pill;
    };
    // A label of joined tables is trimmed and wins over the number, so 4+5 beats 4. Any other
    // label is used only when there is no number: Terrasse with 7 gives Table 7. A label of blanks
    // counts as none.
    const PillCase cases[] = {
        {QString(" 4+5 "), 4, "Tables 4+5"},
        {QString("Terrasse"), 7, "Table 7"},
        {QString("Terrasse"), std::nullopt, "Table Terrasse"},
        {QString("  "), std::nullopt, "Emplacement"},
        {std::nullopt, std::nullopt, "Emplacement"},
    };
    for (const PillCase& c : cases) {
        WsServiceInboxItem item;
        item.tableLabel = c.label;
        item.numeroTable = c.numero;
        EXPECT_EQ(libellePastilleInboxService(item), QString::fromUtf8(c.pill));
    }
}

TEST(ServiceTableFilterRules, SameIdsSortingSavedTablesLabelsAndToggles) {
    const Table t12 = serviceTable("a", 12);
    const Table tNone = serviceTable("b", std::nullopt);
    const Table t3 = serviceTable("c", 3);
    const Table counter = serviceTable("d", 2, true);

    EXPECT_TRUE(sameTableIds({t12, t3}, {t3, t12}));
    EXPECT_FALSE(sameTableIds({t12}, {t12, t3}));
    // Both lists have two entries and each id on the left also occurs on the right, so comparing
    // sizes and looking up one side would not be enough to tell them apart.
    EXPECT_FALSE(sameTableIds({t12, t12}, {t12, t3}));
    EXPECT_TRUE(sameTableIds({}, {}));

    QStringList sorted;
    for (const Table& t : tablesSortedByNumero({t12, tNone, t3})) {
        sorted << t.id;
    }
    // The table without a number comes first, then 3 before 12, compared as numbers.
    EXPECT_EQ(sorted, (QStringList{"b", "c", "a"}));

    // The result follows the order of the restaurant's tables, not that of the saved ids, and an
    // id whose table no longer exists is dropped without error.
    EXPECT_EQ(tableIdsOf(mesTablesFrom({t12, tNone, t3}, {"c", "gone", "a"})), (QStringList{"a", "c"}));
    EXPECT_TRUE(mesTablesFrom({t12}, {"gone"}).isEmpty());

    EXPECT_EQ(tableSelectLabel(counter), "Comptoir 2");
    EXPECT_EQ(tableSelectLabel(t12), "Table 12");
    EXPECT_EQ(tableSelectLabel(tNone), "Table sans numéro");
    // Counters numbered only as counters, as the restaurant's seed holds them.
    Table bar = counter;
    // With numero gone, the label falls back to numeroComptoir, and to the wording without a
    // number once that is gone too.
    bar.numero.reset();
    bar.numeroComptoir = 1;
    EXPECT_EQ(tableSelectLabel(bar), "Comptoir 1");
    bar.numeroComptoir.reset();
    EXPECT_EQ(tableSelectLabel(bar), "Comptoir sans numéro");

    // The function returns the new selection, so each result has to be stored. A table not yet
    // selected is added at the end; toggling it again takes it out and leaves the others in place.
    QList<Table> selection = toggleTableSelection({}, t12);
    selection = toggleTableSelection(selection, t3);
    EXPECT_EQ(tableIdsOf(selection), (QStringList{"a", "c"}));
    selection = toggleTableSelection(selection, t12);
    EXPECT_EQ(tableIdsOf(selection), QStringList{"c"});
}

TEST(MinuteCountdownRules, LabelsAndWaits) {
    // Minutes are rounded down, so 119 seconds still read 1 min and 125 read 2 min, but 1 to 59
    // seconds show the one-minute text instead of zero. Zero and negative values show the text for
    // now.
    const std::pair<qint64, const char*> labels[] = {{-5, "maintenant"}, {0, "maintenant"}, {1, "1 min"},
                                                     {59, "1 min"},      {60, "1 min"},     {119, "1 min"},
                                                     {120, "2 min"},     {125, "2 min"},    {3600, "60 min"}};
    for (const auto& [seconds, label] : labels) {
        EXPECT_EQ(minuteCountdownLabel(seconds, "1 min", "maintenant"), QString::fromUtf8(label)) << seconds;
    }
    // Above one minute the wait lasts until the next whole minute: 125 waits 5, 3599 waits 59, and
    // 120, already on a minute, waits a full 60. At 60 the wait is 1 second. From zero down there
    // is no wait at all, which ends the countdown.
    const std::pair<qint64, std::optional<int>> waits[] = {
        {-1, std::nullopt}, {0, std::nullopt}, {1, 1}, {60, 1}, {61, 1}, {125, 5}, {120, 60}, {3599, 59}};
    for (const auto& [seconds, wait] : waits) {
        EXPECT_EQ(minuteCountdownNextWait(seconds), wait) << seconds;
    }
}

TEST(EncaisserDemandeRules, RolesDemandsVerdictsAndBillArguments) {
    // The list also covers an unknown role and no role at all; both are refused.
    const std::pair<std::optional<UserRole>, bool> roles[] = {
        {UserRole::serveur, true},   {UserRole::patron, true},     {UserRole::caissier, true},
        {UserRole::cuisinier, true}, {UserRole::respSalle, false}, {UserRole::autre, false},
        {UserRole::unknown, false},  {std::nullopt, false}};
    for (const auto& [role, may] : roles) {
        EXPECT_EQ(peutEncaisser(role), may);
    }

    WsServiceInboxItem demand = inboxItem(kInboxKindService);
    demand.requestType = QString("PAYMENT_TPE");
    EXPECT_TRUE(estDemandePaiement(demand));
    demand.requestType = QString("PAYMENT_CASH");
    EXPECT_TRUE(estDemandePaiement(demand));
    demand.requestType = QString("HELP");
    EXPECT_FALSE(estDemandePaiement(demand));
    // The request type alone is not enough: the same PAYMENT_CASH on an opening request is no
    // payment demand.
    WsServiceInboxItem opening = inboxItem(kInboxKindCommandeOpen);
    opening.requestType = QString("PAYMENT_CASH");
    EXPECT_FALSE(estDemandePaiement(opening));

    BillOverviewResp bill;
    // A bill that could not be had still leads to opening the payment, unlike an empty bill, which
    // has nothing to pay.
    EXPECT_EQ(verdictEncaissementDemande(std::nullopt), VerdictEncaissementDemande::ouvrir);
    EXPECT_EQ(verdictEncaissementDemande(bill), VerdictEncaissementDemande::rienAPayer);
    bill.sectionsStripeProcessing.append(BillSection{});
    EXPECT_EQ(verdictEncaissementDemande(bill), VerdictEncaissementDemande::paiementEnLigneEnCours);
    // The bill now holds a section being paid online and one still to pay. The open section
    // decides, so a payment under way does not block the rest of the bill.
    bill.sectionsToPay.append(BillSection{});
    EXPECT_EQ(verdictEncaissementDemande(bill), VerdictEncaissementDemande::ouvrir);

    WsServiceInboxItem item = inboxItem(kInboxKindService);
    item.tableId = QString(" tb9 ");
    EXPECT_FALSE(additionArgsDepuisDemande(item));  // no order
    item.commandeId = QString(" c9 ");
    item.tableLabel = QString("");
    item.numeroTable = 9;
    const auto args = additionArgsDepuisDemande(item);
    ASSERT_TRUE(args);
    // Both ids are trimmed, the missing ticket number becomes a dash, and the table is named by
    // its number 9.
    EXPECT_EQ(
        *args,
        (exploitation::AdditionRouteArgs{
            .commandeId = "c9", .idTable = "tb9", .numCmd = "-", .numTable = "9", .isComptoir = false}));
    item.numeroTicket = 42;
    item.tableLabel = QString("4+5");
    EXPECT_EQ(additionArgsDepuisDemande(item)->numCmd, "42");
    // Now that the item has a real label, it replaces the number 9.
    EXPECT_EQ(additionArgsDepuisDemande(item)->numTable, "4+5");

    item.id = QString("id-1");
    EXPECT_EQ(cleDemande(item), "id-1");
    item.serviceRequestId = QString("sr-1");
    // The service request id takes precedence; the item's own id serves only while there is none.
    EXPECT_EQ(cleDemande(item), "sr-1");
}

TEST(ServiceTableRecord, ReadsStrictlyAndWritesTheSeventeenKeys) {
    const Json full = Json::parse(QByteArray(
        R"({"id":"t1","etage":1.9,"payment_mode":"LIBRE","is_comptoir":false,"is_table_service":true,)"
        R"("id_resto":"r1","happyHour":true,"qrCodeLinked":false,"numero":12,"nb_places":4,"xx":10.5,)"
        R"("yy":2,"rotation":null,"photo_url":null,"numero_comptoir":null,)"
        R"("created_at":"2026-01-02T10:00:00Z","updated_at":null})"));
    const Table t = Table::fromJson(full);
    // A floor of 1.9 is cut to 1, not rounded, whereas xx keeps its fraction.
    EXPECT_EQ(t.etage, 1);
    EXPECT_EQ(t.numero, 12);
    EXPECT_EQ(t.xx, 10.5);
    // A JSON null is read as no value.
    EXPECT_FALSE(t.rotation);
    EXPECT_EQ(t.createdAt, QDateTime(QDate(2026, 1, 2), QTime(10, 0), Qt::UTC));
    EXPECT_EQ(Table::fromJson(t.toJson()), t);
    // The comparison covers the order of the keys as well. Keys without a value, such as rotation
    // and updated_at, are still written.
    EXPECT_EQ(t.toJson().view().keys(),
              (QStringList{"id", "etage", "payment_mode", "is_comptoir", "is_table_service", "id_resto",
                           "happyHour", "qrCodeLinked", "numero", "nb_places", "xx", "yy", "rotation",
                           "photo_url", "numero_comptoir", "created_at", "updated_at"}));
    EXPECT_TRUE(t.toString().startsWith("Table(id: t1, etage: 1, "));
    // Two records read from the same JSON are equal, so their hashes have to agree.
    EXPECT_EQ(qHash(t), qHash(Table::fromJson(full)));

    // Each fault fails the whole record.
    const char* faults[] = {
        R"({"etage":1,"payment_mode":"L","is_comptoir":false,"is_table_service":true,"id_resto":"r","happyHour":true,"qrCodeLinked":false})",
        R"({"id":"t","etage":"1","payment_mode":"L","is_comptoir":false,"is_table_service":true,"id_resto":"r","happyHour":true,"qrCodeLinked":false})",
        R"({"id":"t","etage":1,"payment_mode":"L","is_comptoir":false,"is_table_service":true,"id_resto":"r","happyHour":true,"qrCodeLinked":false,"numero":"12"})",
        R"({"id":"t","etage":1,"payment_mode":"L","is_comptoir":false,"is_table_service":true,"id_resto":"r","happyHour":true,"qrCodeLinked":false,"created_at":"hier"})",
    };
    for (const char* fault : faults) {
        EXPECT_THROW(Table::fromJson(Json::parse(QByteArray(fault))), JsonReadError) << fault;
    }
}

}  // namespace
}  // namespace tavik::service
