// The event journal below its screens, over the stand-in back-end: how an event reads, what each
// request carries for each filter, how the filter pages and resets, and the authors' names.

#include "features/staff/comptabilite/journal/data/journal_evenements_api.h"
#include "features/staff/comptabilite/journal/state/journal_evenements_providers.h"
#include "features/staff/comptabilite/journal/state/journal_filtre_state.h"
#include "features/staff/comptabilite/journal/utils/journal_evenements_pagination.h"

#include "core/api/app_exception.h"
#include "core/offline/offline_test_session.h"
#include "core/state/current_context_providers.h"
#include "core/utils/business_day.h"
#include "support/async_test.h"
#include "support/comptabilite/journal_fixtures.h"
#include "support/stand_in_backend.h"

#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

using namespace Qt::StringLiterals;

namespace tavik::comptabilite {
namespace {

using test::StandInResponse;

const StateProvider<std::optional<QString>> journalRestoCourantProvider{
    "journalRestoCourantProvider", [](Ref&) -> std::optional<QString> { return u"r1"_s; }};

const QString kJournalListe = u"/jef/events/by-resto/r1"_s;

JournalEvenement lireEvenement(const QJsonObject& json) {
    return JournalEvenement::fromJson(Json::parse(QJsonDocument(json).toJson()).view());
}

class JournalEvenementsStateTest : public ::testing::Test {
  protected:
    void SetUp() override {
        container = std::make_unique<ProviderContainer>(
            session.overrides(backend, u"r1"_s, {currentRestoIdProvider.overrideWith([](Ref& ref) {
                                  return ref.watch(journalRestoCourantProvider);
                              })}));
    }
    Scope scope() { return container->scope(); }
    JournalEvenementsApi& api() { return *scope().read(journalEvenementsApiProvider); }
    JournalFiltreNotifier& filtre() { return scope().notifier(journalFiltreProvider); }
    QStringList queryOf(const QString& path) {
        QStringList keys;
        for (const auto& [key, value] :
             backend.lastRequest("GET", path)->query.queryItems(QUrl::FullyDecoded)) {
            keys << key + u'=' + value;
        }
        return keys;
    }

    test::StandInBackend backend;
    test::OfflineTestSession session;
    std::unique_ptr<ProviderContainer> container;
};

TEST(JournalEvenementRecord, ReadsMissingTextsAsEmptyAndRefusesAnEventWithoutIdOrDate) {
    QJsonObject json = test::journalEvenementJson(u"e1"_s);
    json.remove(u"type"_s);
    json.insert(u"niveau"_s, QJsonValue::Null);
    json.remove(u"message"_s);
    json.remove(u"created_at"_s);
    const JournalEvenement event = lireEvenement(json);
    EXPECT_EQ(event.type, QString());
    EXPECT_EQ(event.niveau, QString());
    EXPECT_EQ(event.message, QString());
    EXPECT_FALSE(event.createdAt.has_value());
    EXPECT_FALSE(event.context.has_value());
    EXPECT_FALSE(event.idUser.has_value() && event.idUser->isEmpty());
    EXPECT_TRUE(event.toString().startsWith(u"JournalEvenement(id: e1"_s)) << event.toString().toStdString();
    // Round trip, the context compared as a map.
    json.insert(u"context"_s, QJsonObject{{"montant_ttc", 12.5}, {"id_ticket", "T-42"}});
    const JournalEvenement withContext = lireEvenement(json);
    EXPECT_EQ(JournalEvenement::fromJson(withContext.toJson().view()), withContext);
    EXPECT_EQ(withContext.toJson()["created_at"].isNull(), true);

    for (const char* key : {"id", "event_at"}) {
        QJsonObject broken = test::journalEvenementJson(u"e1"_s);
        broken.remove(QString::fromLatin1(key));
        EXPECT_THROW(lireEvenement(broken), JsonReadError) << key;
    }
    QJsonObject badDate = test::journalEvenementJson(u"e1"_s);
    badDate.insert(u"event_at"_s, u"hier"_s);
    EXPECT_THROW(lireEvenement(badDate), JsonReadError);
}

TEST(JournalEvenementsPagination, MovesByFiftyOnlyAfterAFullAnswerAndNamesTheRows) {
    EXPECT_EQ(offsetPageSuivanteJournal(51, 0), 50);
    EXPECT_EQ(offsetPageSuivanteJournal(50, 0), 0);
    EXPECT_EQ(offsetPageSuivanteJournal(3, 50), 50);
    EXPECT_EQ(offsetPageSuivanteJournal(51, 100), 150);
    struct LibelleCase {
        qint64 lignes;
        qint64 offset;
        QString texte;
    };
    const LibelleCase cases[] = {{0, 0, u"Aucun évènement sur cette page"_s},
                                 {0, 100, u"Aucun évènement sur cette page"_s},
                                 {1, 50, u"Évènement 51"_s},
                                 {3, 50, u"Évènements 51 à 53"_s},
                                 {50, 0, u"Évènements 1 à 50"_s}};
    for (const LibelleCase& c : cases) {
        EXPECT_EQ(libellePaginationJournal(c.lignes, c.offset), c.texte);
    }
    EXPECT_EQ(lignesAfficheesJournal(QList<int>(51, 1)).size(), 50);
    EXPECT_EQ(lignesAfficheesJournal(QList<int>(50, 1)).size(), 50);
    EXPECT_EQ(lignesAfficheesJournal(QList<int>(3, 1)).size(), 3);
}

TEST_F(JournalEvenementsStateTest, ListSendsOnlyItsCriteriaInOrderThenLimitAndOffset) {
    backend.on("GET", kJournalListe, StandInResponse::json(test::journalPageJson(2)));
    const QList<JournalEvenement> page = test::runTask(api().listByResto({.restoId = u"r1"_s}));
    ASSERT_EQ(page.size(), 2);
    EXPECT_EQ(page[0].id, u"ev1"_s);
    EXPECT_EQ(queryOf(kJournalListe), (QStringList{u"limit=51"_s, u"offset=0"_s}));

    test::runTask(api().listByResto({.restoId = u"r1"_s,
                                     .dateDebut = u"2026-03-01T00:00:00.000+01:00"_s,
                                     .dateFin = u"2026-03-31T23:59:59.999999+02:00"_s,
                                     .idUser = u"u-lea"_s,
                                     .niveau = u"NOTICE"_s,
                                     .offset = 100,
                                     .type = u"CAISSE_SESSION_OPENED"_s}));
    EXPECT_EQ(queryOf(kJournalListe), (QStringList{u"type=CAISSE_SESSION_OPENED"_s, u"niveau=NOTICE"_s,
                                                   u"date_debut=2026-03-01T00:00:00.000+01:00"_s,
                                                   u"date_fin=2026-03-31T23:59:59.999999+02:00"_s,
                                                   u"id_user=u-lea"_s, u"limit=51"_s, u"offset=100"_s}));

    // Empty texts are left out.
    test::runTask(api().listByResto(
        {.restoId = u"r1"_s, .idUser = u""_s, .niveau = u""_s, .offset = 0, .type = u""_s}));
    EXPECT_EQ(queryOf(kJournalListe), (QStringList{u"limit=51"_s, u"offset=0"_s}));
}

TEST_F(JournalEvenementsStateTest, HistoryKeepsEachPathPartOneSegmentAndAsksForTwoHundred) {
    const QString path = u"/jef/events/by-entity/r1/TICKET_ADDITION/T 42/b"_s;
    backend.on("GET", path, StandInResponse::json(test::journalPageJson(1)));
    EXPECT_EQ(test::runTask(api().listByEntity(u"T 42/b"_s, u"TICKET_ADDITION"_s, u"r1"_s)).size(), 1);
    const test::RecordedRequest* sent = backend.lastRequest("GET", path);
    ASSERT_NE(sent, nullptr);
    EXPECT_TRUE(sent->target.endsWith("/jef/events/by-entity/r1/TICKET_ADDITION/T%2042%2Fb?limit=200"))
        << sent->target.toStdString();
}

TEST_F(JournalEvenementsStateTest, ExportSendsTheEstablishmentAndFormatThenOnlyItsCriteria) {
    backend.on("GET", "/jef/export", StandInResponse::bytes("id;type\n", "text/csv"));
    const QByteArray bytes =
        test::runTask(api().downloadExportBytes({.format = u"csv"_s, .restoId = u"r1"_s}));
    EXPECT_EQ(bytes, QByteArray("id;type\n"));
    EXPECT_EQ(queryOf(u"/jef/export"_s), (QStringList{u"id_resto=r1"_s, u"format=csv"_s}));

    test::runTask(api().downloadExportBytes({.dateDebut = u"a"_s,
                                             .dateFin = u"b"_s,
                                             .format = u"json"_s,
                                             .idUser = u"u-lea"_s,
                                             .niveau = u"WARNING"_s,
                                             .restoId = u"r1"_s,
                                             .type = u"FEC_EXPORTED"_s}));
    EXPECT_EQ(queryOf(u"/jef/export"_s),
              (QStringList{u"id_resto=r1"_s, u"format=json"_s, u"date_debut=a"_s, u"date_fin=b"_s,
                           u"niveau=WARNING"_s, u"type_evenement=FEC_EXPORTED"_s, u"id_user=u-lea"_s}));
}

TEST_F(JournalEvenementsStateTest, FilterOperationsGoBackToTheFirstPageAndKeepTheOtherCriteria) {
    filtre().setNiveau(u"NOTICE"_s);
    filtre().pageSuivante(51);
    filtre().pageSuivante(51);
    EXPECT_EQ(scope().read(journalFiltreProvider).offset, 100);
    filtre().pageSuivante(50);
    EXPECT_EQ(scope().read(journalFiltreProvider).offset, 100);
    filtre().setType(u"FEC_EXPORTED"_s);
    EXPECT_EQ(scope().read(journalFiltreProvider),
              (JournalFiltreState{.niveau = u"NOTICE"_s, .type = u"FEC_EXPORTED"_s, .offset = 0}));
    filtre().pageSuivante(51);
    filtre().setUtilisateur(u"u-lea"_s);
    EXPECT_EQ(scope().read(journalFiltreProvider).offset, 0);
    filtre().pageSuivante(51);
    filtre().setPeriode(QDate(2026, 12, 1), QDate(2026, 12, 31));
    const JournalFiltreState complet = scope().read(journalFiltreProvider);
    EXPECT_EQ(complet, (JournalFiltreState{.debut = QDate(2026, 12, 1),
                                           .fin = QDate(2026, 12, 31),
                                           .niveau = u"NOTICE"_s,
                                           .type = u"FEC_EXPORTED"_s,
                                           .idUser = u"u-lea"_s,
                                           .offset = 0}));
    EXPECT_TRUE(complet.toString().startsWith(u"JournalFiltreState(debut: "_s));
    filtre().setNiveau(std::nullopt);
    EXPECT_FALSE(scope().read(journalFiltreProvider).niveau.has_value());

    filtre().pagePrecedente();
    EXPECT_EQ(scope().read(journalFiltreProvider).offset, 0);
    filtre().pageSuivante(51);
    filtre().pageSuivante(51);
    filtre().revenirPremierePage();
    EXPECT_EQ(scope().read(journalFiltreProvider).offset, 0);
    EXPECT_EQ(scope().read(journalFiltreProvider).type, u"FEC_EXPORTED"_s);
    filtre().reinitialiser();
    EXPECT_EQ(scope().read(journalFiltreProvider), JournalFiltreState{});
    EXPECT_FALSE(JournalFiltreState{.offset = 100}.aDesCriteres());
}

TEST_F(JournalEvenementsStateTest, PageFollowsTheFilterAndAChangeOfEstablishmentResetsIt) {
    backend.on("GET", "/jef/events/by-resto/*", [](const test::RecordedRequest& request) {
        return StandInResponse::json(
            test::journalPageJson(request.queryItem(u"offset"_s) == u"0"_s ? 51 : 3, 1));
    });
    auto watching =
        scope().listen(journalEvenementsProvider, [](const AsyncValue<QList<JournalEvenement>>&) {});
    ASSERT_TRUE(backend.waitForRequests("GET", kJournalListe, 1));
    EXPECT_EQ(queryOf(kJournalListe), (QStringList{u"limit=51"_s, u"offset=0"_s}));

    // Half a period has no bounds at all: the filter never holds one, the rule still drops it.
    EXPECT_EQ(bornesQueryJournal(QDate(2026, 12, 1), std::nullopt), BornesQuery{});
    EXPECT_EQ(bornesQueryJournal(std::nullopt, QDate(2026, 12, 1)), BornesQuery{});

    // The next page is asked once the filter's first page showed, as a person turns it: asked
    // at once, both requests would be on their way together, in either order.
    filtre().setType(u"TICKET_Z_CREATED"_s);
    EXPECT_EQ(test::runTask(scope().future(journalEvenementsProvider)).size(), 51);
    EXPECT_EQ(queryOf(kJournalListe),
              (QStringList{u"type=TICKET_Z_CREATED"_s, u"limit=51"_s, u"offset=0"_s}));
    filtre().pageSuivante(51);
    ASSERT_TRUE(test::waitUntil([&] { return queryOf(kJournalListe).contains(u"offset=50"_s); }));
    const QList<JournalEvenement> page2 = test::runTask(scope().future(journalEvenementsProvider));
    EXPECT_EQ(page2.size(), 3);
    EXPECT_EQ(queryOf(kJournalListe),
              (QStringList{u"type=TICKET_Z_CREATED"_s, u"limit=51"_s, u"offset=50"_s}));

    scope().update(journalRestoCourantProvider, std::optional<QString>(u"r2"_s));
    EXPECT_EQ(scope().read(journalFiltreProvider), JournalFiltreState{});
    ASSERT_TRUE(backend.waitForRequests("GET", u"/jef/events/by-resto/r2"_s, 1));
    EXPECT_EQ(queryOf(u"/jef/events/by-resto/r2"_s), (QStringList{u"limit=51"_s, u"offset=0"_s}));

    // Without an establishment: an empty page, no request.
    const qsizetype before = backend.count("GET", "/jef/events/by-resto/*");
    scope().update(journalRestoCourantProvider, std::optional<QString>());
    EXPECT_TRUE(test::runTask(scope().future(journalEvenementsProvider)).isEmpty());
    EXPECT_EQ(backend.count("GET", "/jef/events/by-resto/*"), before);
}

TEST_F(JournalEvenementsStateTest, AuthorsAreNamedInOrderAndAFailureGivesNoNames) {
    backend.on(
        "GET", "/users/by-resto/r1",
        StandInResponse::json(QJsonArray{test::journalUserJson(u"u-b"_s, u" Léa "_s, u"Martin"_s),
                                         test::journalUserJson(u"u-a"_s, u""_s, u" "_s, u"paul@bistro.fr"_s),
                                         test::journalUserJson(u"u-c"_s, u""_s, u""_s)}));
    const JournalAuteurs auteurs = test::runTask(scope().future(journalAuteursProvider));
    EXPECT_EQ(auteurs.entrees, (QList<std::pair<QString, QString>>{{u"u-b"_s, u"Léa  Martin"_s},
                                                                   {u"u-a"_s, u"paul@bistro.fr"_s},
                                                                   {u"u-c"_s, u"Compte sans nom"_s}}));
    scope().update(journalRestoCourantProvider, std::optional<QString>(u"r2"_s));
    backend.on("GET", "/users/by-resto/r2", StandInResponse::json(QJsonObject{{"detail", "refusé"}}, 403));
    EXPECT_TRUE(test::runTask(scope().future(journalAuteursProvider)).entrees.isEmpty());
}

}  // namespace
}  // namespace tavik::comptabilite
