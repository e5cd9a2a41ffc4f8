// The establishment's tables client, its statistics, the list's filter and sort, the detail
// feedback and the online-ordering controller, over the stand-in back-end.

#include "features/staff/etablissement/data/tables_api.h"
#include "core/api/app_exception.h"
#include "core/offline/offline_test_session.h"
#include "features/staff/etablissement/state/table_form_notifier.h"
#include "features/staff/etablissement/tables_comptoirs/state/commande_en_ligne_tables_controller.h"
#include "features/staff/etablissement/tables_comptoirs/state/tables_providers.h"
#include "features/staff/etablissement/tables_comptoirs/utils/commande_en_ligne_texts.h"
#include "features/staff/etablissement/tables_comptoirs/utils/table_detail_feedback.h"
#include "features/staff/etablissement/tables_comptoirs/utils/tables_list_ordre.h"
#include "support/async_test.h"

#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonObject>

namespace tavik::etablissement {
namespace {

using namespace Qt::StringLiterals;
using test::StandInResponse;

// A location with just what the sort, the filter and the labels look at; the other fields keep the
// record's defaults. A counter can have two numbers, its table number and its own counter number,
// and the tests below depend on which of them is used.
RestoTable place(const QString& id, std::optional<qint64> numero, qint64 etage, bool comptoir = false,
                 std::optional<qint64> numeroComptoir = std::nullopt) {
    RestoTable t;
    t.id = id;
    t.numero = numero;
    t.etage = etage;
    t.isComptoir = comptoir;
    t.numeroComptoir = numeroComptoir;
    return t;
}

// Keeps the order of the list, so one comparison checks both which locations are there and how
// they are sorted.
QStringList idsOf(const QList<RestoTable>& tables) {
    QStringList ids;
    for (const RestoTable& t : tables) {
        ids << t.id;
    }
    return ids;
}

// A table as the server sends it, open to ordering and without a block reason unless the test says
// otherwise.
QJsonObject tableJson(const QString& id, int numero, int etage, bool enabled = true,
                      const QJsonValue& reason = QJsonValue::Null) {
    return QJsonObject{{"id", id},
                       {"etage", etage},
                       {"payment_mode", "PAY_AT_END"},
                       {"is_comptoir", false},
                       {"is_table_service", true},
                       {"id_resto", "r1"},
                       {"happyHour", false},
                       {"qrCodeLinked", false},
                       {"created_at", "2026-01-05T09:30:00Z"},
                       {"updated_at", "2026-01-05T09:30:00Z"},
                       {"numero", numero},
                       {"nb_places", 4},
                       {"ordering_enabled", enabled},
                       {"ordering_block_reason", reason}};
}

// Tables and counters come back in two separate lists, each sorted by number, with the locations
// without a number last. In the first case that gives 1, 3, 5, 10, 21 and then f, which has none.
TEST(TablesListOrdre, FiltersByQueryAndFloorAndSortsByNumber) {
    // Chosen so that a digit can match in several ways: d has number 3 on floor 11, k1 is table 1
    // but counter 3, and k2 has no number at all and can be found only by its floor.
    const QList<RestoTable> all{place(u"a"_s, 1, 0),           place(u"b"_s, 10, 1),
                                place(u"c"_s, 21, 0),          place(u"d"_s, 3, 11),
                                place(u"e"_s, 5, 2),           place(u"f"_s, std::nullopt, 0),
                                place(u"k1"_s, 1, 0, true, 3), place(u"k2"_s, std::nullopt, 1, true)};
    const struct {
        QString query;
        QStringList tables;
        QStringList comptoirs;
    } cases[] = {
        {u""_s, {u"a"_s, u"d"_s, u"e"_s, u"b"_s, u"c"_s, u"f"_s}, {u"k1"_s, u"k2"_s}},
        // Numbers 1, 10 and 21 and the floors 1 and 11; the counter by its table number too.
        {u"1"_s, {u"a"_s, u"d"_s, u"b"_s, u"c"_s}, {u"k1"_s, u"k2"_s}},
        {u"3"_s, {u"d"_s}, {u"k1"_s}},
        // Not trimmed: nothing has a space.
        {u" 1"_s, {}, {}},
        // Floor 0 and every number holding a 0.
        {u"0"_s, {u"a"_s, u"b"_s, u"c"_s, u"f"_s}, {u"k1"_s}},
        {u"ab"_s, {}, {}},
    };
    // Each query runs without a floor filter and is printed on failure, since the rows share the
    // same two checks.
    for (const auto& c : cases) {
        const TablesListView view = tablesListView(all, c.query, std::nullopt);
        EXPECT_EQ(idsOf(view.tables), c.tables) << c.query.toStdString();
        EXPECT_EQ(idsOf(view.comptoirs), c.comptoirs) << c.query.toStdString();
    }
    // The floor is compared as a number, not as text: floor 11 does not come with floor 1, so d
    // stays out.
    const TablesListView floor1 = tablesListView(all, QString(), 1);
    EXPECT_EQ(floor1.etage, 1);
    EXPECT_EQ(idsOf(floor1.tables), QStringList{u"b"_s});
    // The floors on offer come from the whole list, not from the filtered one, each once and in
    // ascending order; otherwise choosing a floor would remove the others from the choice.
    EXPECT_EQ(floor1.etages, (QList<qint64>{0, 1, 2, 11}));
    // A floor that went away shows every floor.
    const TablesListView vanished = tablesListView(all, QString(), 7);
    // Floor 7 holds nothing, so the view drops the filter instead of showing an empty list, and
    // all six tables are back.
    EXPECT_EQ(vanished.etage, std::nullopt);
    EXPECT_EQ(vanished.tables.size(), 6);
    EXPECT_TRUE(tablesListView({}, QString(), std::nullopt).etages.isEmpty());
}

// Three tables share number 2: c comes first by its floor 0, then a and b on floor 1 by id. The
// tables without a number follow under the same rule, x and y on floor 0 before z on floor 1.
TEST(TablesListOrdre, TiesGoByFloorThenIdAndCountersAreLabelled) {
    const QList<RestoTable> sorted = trierParNumero(
        {place(u"z"_s, std::nullopt, 1), place(u"y"_s, std::nullopt, 0), place(u"x"_s, std::nullopt, 0),
         place(u"b"_s, 2, 1), place(u"a"_s, 2, 1), place(u"c"_s, 2, 0)});
    EXPECT_EQ(idsOf(sorted), (QStringList{u"c"_s, u"a"_s, u"b"_s, u"x"_s, u"y"_s, u"z"_s}));

    RestoTable clickCollect = place(u"cc"_s, std::nullopt, 0, true);
    clickCollect.isClickCollectComptoir = true;
    // The Click & Collect label comes first, then the counter number, then the table number, and
    // the bare word when there is neither. With table number 1 and counter number 3 the label is
    // "3".
    EXPECT_EQ(libelleNumeroComptoir(clickCollect), u"Click & Collect"_s);
    EXPECT_EQ(libelleNumeroComptoir(place(u"k"_s, std::nullopt, 0, true)), u"Comptoir"_s);
    EXPECT_EQ(libelleNumeroComptoir(place(u"k"_s, 1, 0, true, 3)), u"3"_s);
    EXPECT_EQ(libelleNumeroComptoir(place(u"k"_s, 4, 0, true)), u"4"_s);
}

// Statistics are read leniently where a count is absent or null, which gives 0, and strictly where
// it has the wrong type, which throws.
TEST(TableStatsRecord, ReadsCountsWithZerosForWhatIsMissing) {
    const TableStats empty = TableStats::fromJson(Json::parse(QByteArray("{}")));
    EXPECT_EQ(empty, TableStats());
    const TableStats read = TableStats::fromJson(Json::parse(QByteArray(
        R"({"id_resto": "r1", "total_emplacements": 3.9, "nb_tables": 3.0, "nb_comptoirs": null,
            "nb_par_etage": [{"etage": 1, "nb_tables": 2.5}, {}], "nb_without_qr": 2})")));
    // Fractions are cut: 3.9 gives 3, and 2.5 in the floor list gives 2. The empty floor entry is
    // kept as floor 0 with 0 tables.
    EXPECT_EQ(read.totalEmplacements, 3);
    EXPECT_EQ(read.nbTables, 3);
    EXPECT_EQ(read.nbComptoirs, 0);
    EXPECT_EQ(read.nbParEtage, (QList<EtageCount>{{1, 2}, {0, 0}}));
    EXPECT_EQ(read.nbWithoutQr, 2);
    EXPECT_EQ(TableStats::fromJson(read.toJson()), read);
    // The same floors in another order make a different record, so equality depends on the order
    // of the list.
    TableStats swapped = read;
    std::swap(swapped.nbParEtage[0], swapped.nbParEtage[1]);
    EXPECT_NE(swapped, read);
    EXPECT_EQ(EtageCount({1, 2}).toString(), u"EtageCount(etage: 1, nbTables: 2)"_s);
    // A number written as text is not converted, and a floor entry that is not an object is not
    // skipped.
    EXPECT_THROW(TableStats::fromJson(Json::parse(QByteArray(R"({"nb_tables": "3"})"))), JsonReadError);
    EXPECT_THROW(TableStats::fromJson(Json::parse(QByteArray(R"({"nb_par_etage": [4]})"))), JsonReadError);
}

// Each pair, service at the table or self-service and payment at the start or at the end, may have
// both boxes empty but not both ticked.
TEST(TableFormRules, PairsExcludeEachOtherOnlyWhenTicked) {
    RestoTable unknown = place(u"t"_s, 1, 0);
    unknown.paymentMode = PaymentMode::unknown;
    unknown.isTableService = true;
    // An unknown payment mode ticks neither payment box, so the form does not show a choice the
    // table does not have.
    const TableFormState state = TableFormState::fromTable(unknown);
    EXPECT_FALSE(state.paiementDebut);
    EXPECT_FALSE(state.paiementFin);
    EXPECT_TRUE(state.serviceTable);
    EXPECT_FALSE(state.selfService);

    ProviderContainer container;
    // Held to the end of the test, so the form's provider keeps a listener while its state is
    // changed and read.
    auto sub = container.scope().listen(tableFormNotifierProvider, [](const auto&) {});
    auto& form = container.scope().notifier(tableFormNotifierProvider);
    // Unticking one box leaves the other as it is; self-service does not switch on by itself.
    form.setServiceTable(false);
    EXPECT_FALSE(container.read(tableFormNotifierProvider).selfService);
    form.setSelfService(true);
    // Ticking does act on the pair: self-service, ticked just before, is cleared.
    form.setServiceTable(true);
    EXPECT_FALSE(container.read(tableFormNotifierProvider).selfService);
    form.setPaiementFin(true);
    form.setPaiementDebut(true);
    EXPECT_FALSE(container.read(tableFormNotifierProvider).paiementFin);
    // Both payment boxes are empty now, since payment at the end was cleared above and is not put
    // back.
    form.setPaiementDebut(false);
    EXPECT_FALSE(container.read(tableFormNotifierProvider).paiementFin);
    form.setPhoto(u"common/tables/rond4.png"_s);
    EXPECT_EQ(container.read(tableFormNotifierProvider).urlNewPhoto, u"common/tables/rond4.png"_s);
}

// Needs no window: the client, the providers and the controller run on the container alone, signed
// in to "r1".
class TablesApiTest : public ::testing::Test {
  protected:
    void SetUp() override {
        container = std::make_unique<ProviderContainer>(session.overrides(backend, u"r1"_s));
    }
    TablesApi& api() { return *container->read(tablesApiProvider); }
    // Read from the raw body through Json, because a QJsonObject sorts its keys and would hide the
    // order in which they were sent.
    QStringList keysOf(const char* method, const QString& path) {
        return Json::parse(backend.lastRequest(method, path)->body).view().keys();
    }
    // The feedback of a DELETE refused with `status` and `body`.
    TableDetailFeedback refusal(int status, const QJsonObject& body) {
        // Scripts the same route anew at each call, so one test can go through several refusals in
        // turn.
        backend.on("DELETE", "/tables/t1", StandInResponse::json(body, status));
        try {
            test::runTask(api().deleteTable(u"t1"_s));
        } catch (const AppException& e) {
            // The feedback is built from the exception the client really throws, so the reading of
            // status, code and message is tested along with the texts.
            return tableDetailErrorFeedback(e);
        }
        // Reached only if the deletion went through. The failure is recorded and an empty feedback
        // returned, as the function has to give the caller something to compare.
        ADD_FAILURE() << "no refusal";
        return {};
    }

    test::StandInBackend backend;
    test::OfflineTestSession session;
    std::unique_ptr<ProviderContainer> container;
};

// The paths are matched as they are written: the update goes to the location's path with a
// trailing slash, while the reading has none.
TEST_F(TablesApiTest, ReadsAndWritesLocations) {
    backend.on("GET", "/tables/by-resto/r1", StandInResponse::json(QJsonArray{tableJson(u"t1"_s, 4, 0)}));
    backend.on("GET", "/tables/stats/r1", StandInResponse::json(QJsonObject{{"nb_tables", 1}}));
    backend.on("GET", "/tables/t1", StandInResponse::json(tableJson(u"t1"_s, 4, 0)));
    backend.on("PUT", "/tables/t1/", StandInResponse::json(QJsonObject{}));
    backend.on("PATCH", "/tables/ordering-enabled", StandInResponse::empty());
    backend.on("PATCH", "/tables/bulk-ordering-enabled", StandInResponse::empty());

    EXPECT_EQ(test::runTask(api().listByResto(u"r1"_s)).value(0).numero, 4);
    EXPECT_EQ(test::runTask(api().statsByResto(u"r1"_s)).nbTables, 1);
    EXPECT_EQ(test::runTask(api().getById(u"t1"_s)).id, u"t1"_s);
    // The detail provider is read through the same scripted route as getById().
    EXPECT_EQ(test::runTask(container->scope().future(tableDetailProvider(u"t1"_s))).numero, 4);

    test::runTask(api().update(u"t1"_s, TableUpdate{.numero = 3, .etage = 1, .idResto = u"r1"_s}));
    // The call sets three fields, yet all twelve keys are sent, in this order.
    EXPECT_EQ(keysOf("PUT", u"/tables/t1/"_s),
              (QStringList{u"numero"_s, u"nb_places"_s, u"xx"_s, u"yy"_s, u"rotation"_s, u"photo_url"_s,
                           u"payment_mode"_s, u"is_table_service"_s, u"is_comptoir"_s, u"numero_comptoir"_s,
                           u"etage"_s, u"id_resto"_s}));
    const QJsonObject update = backend.lastRequest("PUT", u"/tables/t1/"_s)->jsonObject();
    // A field left unset goes out as an explicit null and is not left out of the body.
    EXPECT_TRUE(update.value("nb_places").isNull());
    // The payment mode is not null when unset: it has a default of its own.
    EXPECT_EQ(update.value("payment_mode").toString(), u"PAY_AT_END"_s);

    test::runTask(api().patchOrderingEnabled(u"t1"_s, false));
    // One location goes as table_id, a batch as the list table_ids on another route, with the same
    // ordering_enabled beside it.
    EXPECT_EQ(backend.lastRequest("PATCH", u"/tables/ordering-enabled"_s)->jsonObject(),
              (QJsonObject{{"table_id", "t1"}, {"ordering_enabled", false}}));
    test::runTask(api().bulkPatchOrderingEnabled({u"t1"_s, u"t2"_s}, true));
    EXPECT_EQ(backend.lastRequest("PATCH", u"/tables/bulk-ordering-enabled"_s)->jsonObject(),
              (QJsonObject{{"table_ids", QJsonArray{"t1", "t2"}}, {"ordering_enabled", true}}));
}

TEST_F(TablesApiTest, RefusalsGiveTheirFeedback) {
    using Tone = TableDetailFeedbackTone;
    // The shape of a refusal that carries a code: both the code and the message sit inside detail.
    // The last check of this test sends a plain string there instead.
    const auto detail = [](const QString& code, const QString& message) {
        return QJsonObject{{"detail", QJsonObject{{"code", code}, {"message", message}}}};
    };
    // The kind before any code.
    EXPECT_EQ(refusal(422, detail(u"TABLE_LINKED"_s, u"x"_s)).title, u"Valeurs invalides"_s);
    // For this code the text is fixed, and the server's "x" is not shown.
    EXPECT_EQ(refusal(409, detail(u"TABLE_HAS_ACTIVE_ORDER"_s, u"x"_s)),
              (TableDetailFeedback{u"Impossible"_s,
                                   u"Une commande est en cours sur cet emplacement. Fermez-la avant de le "
                                   u"supprimer."_s,
                                   Tone::error}));
    // Here the server's message is shown, without the spaces around it, and the tone is
    // information rather than error.
    const TableDetailFeedback history = refusal(409, detail(u"TABLE_HAS_HISTORY"_s, u"  Gardée.  "_s));
    EXPECT_EQ(history.title, u"Suppression impossible"_s);
    EXPECT_EQ(history.message, u"Gardée."_s);
    EXPECT_EQ(history.tone, Tone::info);
    // A message made only of spaces counts as none, and the code's own text takes its place.
    EXPECT_TRUE(refusal(409, detail(u"TABLE_LINKED"_s, u"   "_s))
                    .message.startsWith(u"Cette table est rassemblée"_s));
    EXPECT_EQ(refusal(404, detail(u"TABLE_NOT_FOUND"_s, u"x"_s)).message,
              u"Cet emplacement n'existe plus."_s);
    // A 409 with an unknown code and the kind's own message: the fallback.
    EXPECT_EQ(refusal(409, detail(u"AUTRE"_s, u"Conflit avec l'état actuel des données."_s)),
              (TableDetailFeedback{u"Impossible"_s, u"Une erreur est survenue. Réessayez plus tard."_s,
                                   Tone::error}));
    // The same unknown code with a message of the server's own: that message is shown, where the
    // generic one above was replaced.
    EXPECT_EQ(refusal(409, detail(u"AUTRE"_s, u"Numéro pris."_s)).message, u"Numéro pris."_s);
    // Without a code: the last row, whatever the server said.
    EXPECT_EQ(refusal(409, QJsonObject{{"detail", "Numéro pris."}}).message,
              u"Une erreur est survenue. Réessayez plus tard."_s);
}

// Covers the texts and choices of the online-ordering screen, from the order of its tiles to the
// messages of a refused change.
TEST(CommandeEnLigneTexts, OrdersLabelsAndCountsLocations) {
    // Floors come first, then counters before tables, then numbers. So k1, counter 1 but on floor
    // 1, ends up after all of floor 0, and k4 comes before t1 although its table number is higher.
    const QList<RestoTable> sorted =
        trierCommandeEnLigne({place(u"t2"_s, 2, 0), place(u"k5"_s, 1, 0, true, 5), place(u"t1"_s, 1, 0),
                              place(u"k1"_s, 9, 1, true, 1), place(u"k4"_s, 4, 0, true)});
    // The counter without a counter number comes after the numbered counters of its floor.
    EXPECT_EQ(idsOf(sorted), (QStringList{u"k5"_s, u"k4"_s, u"t1"_s, u"t2"_s, u"k1"_s}));
    // Without a counter number the label takes the table number; without either it is the bare
    // word.
    EXPECT_EQ(labelEmplacement(place(u"k4"_s, 4, 0, true)), u"Comptoir N°4"_s);
    EXPECT_EQ(labelEmplacement(place(u"k"_s, std::nullopt, 0, true)), u"Comptoir"_s);
    EXPECT_EQ(labelEmplacement(place(u"t"_s, std::nullopt, 0)), u"Table"_s);

    // Twelve open locations, closed one after the other below so that the summary goes through
    // none, one and several.
    QList<RestoTable> twelve;
    for (int i = 1; i <= 12; ++i) {
        twelve << place(u"t%1"_s.arg(i), i, 0);
    }
    EXPECT_EQ(resumeCoupures(twelve), u"Commande en ligne ouverte sur tous les emplacements."_s);
    twelve[0].orderingEnabled = false;
    EXPECT_EQ(resumeCoupures(twelve), u"1 emplacement coupé sur 12."_s);
    twelve[1].orderingEnabled = false;
    twelve[2].orderingEnabled = false;
    // The third closed location becomes the Click & Collect counter. The count stays at 3 and a
    // second sentence is added, because reopening a batch leaves that counter out.
    twelve[2].isClickCollectComptoir = true;
    EXPECT_EQ(
        resumeCoupures(twelve),
        u"3 emplacements coupés sur 12. Dont le comptoir du Click & Collect, à rouvrir tuile par tuile."_s);

    // The flag is the state asked for: false cuts, true reopens. The noun follows the count.
    EXPECT_EQ(titreDuLot(1, false), u"Couper la commande en ligne de 1 emplacement ?"_s);
    EXPECT_EQ(titreDuLot(3, true), u"Rouvrir la commande en ligne de 3 emplacements ?"_s);
    // Four locations in different states: o is open, reserved is cut by a reservation, manual was
    // cut by hand, and cc is the Click & Collect counter, also cut.
    RestoTable reserved = place(u"r"_s, 7, 0);
    reserved.orderingEnabled = false;
    reserved.orderingBlockReason = u"RESERVATION"_s;
    RestoTable manual = place(u"m"_s, 8, 0);
    manual.orderingEnabled = false;
    manual.orderingBlockReason = u"MANUAL"_s;
    RestoTable cc = place(u"cc"_s, std::nullopt, 0, true);
    cc.isClickCollectComptoir = true;
    cc.orderingEnabled = false;
    const QList<RestoTable> all{place(u"o"_s, 1, 0), reserved, manual, cc};
    // Reopening reaches only the location cut by hand: o is open already, the reservation keeps
    // its own cut and the Click & Collect counter is left out.
    EXPECT_EQ(idsOf(ciblesDuLot(all, true)), QStringList{u"m"_s});
    // Cutting reaches only o, since the other three are cut already.
    EXPECT_EQ(idsOf(ciblesDuLot(all, false)), QStringList{u"o"_s});
    // With only a reservation and the Click & Collect counter cut, there is nothing to reopen.
    EXPECT_TRUE(ciblesDuLot({reserved, cc}, true).isEmpty());
    EXPECT_TRUE(messageDuLot(all, false).contains(u"Le comptoir du Click & Collect est exclu"_s));
    EXPECT_TRUE(messageDuLot(all, true).endsWith(u"ne sont pas concernées."_s));

    // Belongs to a group whose main table is another one, p, so the message gains the paragraph
    // about the group, with its label between the first sentence and the last.
    RestoTable member = place(u"g"_s, 4, 0);
    member.linkPrimaryTableId = u"p"_s;
    member.linkLabel = u"Groupe A"_s;
    EXPECT_EQ(
        descriptionCoupure(member),
        u"Vos clients ne pourront plus commander depuis le QR code de Table N°4.\n\nCet emplacement est "
        u"rassemblé (Groupe A) : pour vos clients, la commande en ligne suit la table principale du "
        u"groupe.\n\nLes commandes déjà ouvertes continuent normalement : la coupure ne vaut que pour les "
        u"nouvelles."_s);
    // A table whose main table is itself leads the group and is not a secondary member.
    member.linkPrimaryTableId = u"g"_s;
    EXPECT_FALSE(estSecondaireDUnGroupe(member));

    // 403 and 503 have their own texts. A status without one, such as 418, and a failure without
    // any status share the generic message.
    EXPECT_EQ(messageErreurCommandeEnLigne(403),
              u"Vous n'avez pas l'autorisation de gérer la commande en ligne."_s);
    EXPECT_EQ(messageErreurCommandeEnLigne(418), u"Modification non enregistrée, réessayez."_s);
    EXPECT_EQ(messageErreurCommandeEnLigne(503),
              u"Une erreur serveur est survenue. Réessayez dans un moment."_s);
    EXPECT_EQ(messageErreurCommandeEnLigne(std::nullopt), u"Modification non enregistrée, réessayez."_s);
}

// The controller shows a change before the server has answered and takes it back if it is refused.
// Two changes overlap here, so the first one's return must not undo the second.
TEST_F(TablesApiTest, ARefusedChangePutsBackOnlyItsOwnLocations) {
    backend.on("GET", "/tables/by-resto/r1",
               StandInResponse::json(QJsonArray{tableJson(u"t1"_s, 1, 0), tableJson(u"t2"_s, 2, 0)}));
    // Keeps the controller listened to for the whole test, so both changes act on the same loaded
    // list.
    auto sub = container->scope().listen(commandeEnLigneTablesControllerProvider, [](const auto&) {});
    const QList<RestoTable> loaded =
        test::runTask(container->scope().future(commandeEnLigneTablesControllerProvider));
    ASSERT_EQ(loaded.size(), 2);
    auto& controller = container->scope().notifier(commandeEnLigneTablesControllerProvider);

    // The first cut is held by the server while the second goes through.
    backend.on("PATCH", "/tables/ordering-enabled", [](const test::RecordedRequest& request) {
        // Both changes use the same route, so the reply is chosen by the table in the body: t1 is
        // refused after 300 ms, t2 accepted at once.
        const bool first = request.jsonObject().value("table_id").toString() == u"t1"_s;
        return first ? StandInResponse::json(QJsonObject{{"detail", "non"}}, 403)
                           .withDelay(std::chrono::milliseconds(300))
                     : StandInResponse::empty();
    });
    // Started but not awaited: the two checks below run before any reply can arrive and therefore
    // see the change shown ahead of the server.
    auto firstCut = controller.toggleOrdering(u"t1"_s, false);
    // Reads the provider again at each call, as the list is replaced when a change is published or
    // taken back.
    const auto table = [&](int i) {
        return container->read(commandeEnLigneTablesControllerProvider).value()[i];
    };
    EXPECT_FALSE(table(0).orderingEnabled);
    EXPECT_EQ(table(0).orderingBlockReason, u"MANUAL"_s);
    // Runs to its end while the refusal of t1 is still being held back.
    test::runTask(controller.toggleOrdering(u"t2"_s, false));
    // The refusal reaches the caller as an exception, so the screen can tell the user. The task is
    // moved because it can be awaited only by its owner.
    EXPECT_THROW(test::runTask(std::move(firstCut)), ForbiddenException);
    // Both the state and its reason return to what they were; a reason left at MANUAL would
    // describe a cut that no longer exists.
    EXPECT_TRUE(table(0).orderingEnabled);
    EXPECT_EQ(table(0).orderingBlockReason, std::nullopt);
    // The cut published meanwhile stays.
    EXPECT_FALSE(table(1).orderingEnabled);
}

}  // namespace
}  // namespace tavik::etablissement
