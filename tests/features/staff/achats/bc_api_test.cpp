// The purchase-order and supplier clients against the stand-in back-end: requests as sent,
// answers as read.

#include "features/staff/achats/bc/data/bons_commande_api.h"
#include "features/staff/achats/fournisseurs/data/banque_fournisseurs_api.h"
#include "features/staff/achats/fournisseurs/data/fournisseurs_api.h"
#include "features/staff/achats/fournisseurs/state/banque_fournisseurs_providers.h"

#include "core/api/app_exception.h"
#include "core/offline/offline_test_session.h"
#include "support/async_test.h"
#include "support/stand_in_backend.h"

#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

using namespace Qt::StringLiterals;

namespace tavik::achats {
namespace {

using test::StandInResponse;

// One order the client can read in full, differing only by id. Tests that need a bad order change
// a field of this one, so the fault they provoke is the only one present.
QJsonObject bonAnswer(const QString& id) {
    return QJsonObject{{"id", id},
                       {"numero", "BC-2026-0001"},
                       {"statut", "ENVOYEE"},
                       {"date_commande", "2026-03-01T09:00:00Z"},
                       {"id_resto", "r1"},
                       {"id_fournisseur", "f1"},
                       {"created_at", "2026-03-01T09:00:00Z"},
                       {"updated_at", "2026-03-01T09:00:00Z"}};
}

QStringList keysOf(const QByteArray& body) {
    // QJsonObject sorts its keys: read the order from the text itself.
    QStringList keys;
    // The parsed document is kept in a named local because the view and the key text are read from
    // it. Each key is copied into a QString before the function returns.
    const Json json = Json::parse(body);
    const JsonView view = json;
    for (qsizetype i = 0; i < view.size(); ++i) {
        const std::string_view key = view.keyUtf8At(i);
        keys.append(QString::fromUtf8(key.data(), static_cast<qsizetype>(key.size())));
    }
    return keys;
}

class BcApiTest : public ::testing::Test {
  protected:
    void SetUp() override {
        container = std::make_unique<ProviderContainer>(session.overrides(backend, u"r1"_s));
    }
    BonsCommandeApi& bons() { return *container->read(bonsCommandeApiProvider); }
    FournisseursApi& fournisseurs() { return *container->read(fournisseursApiProvider); }
    BanqueFournisseursApi& banque() { return *container->read(banqueFournisseursApiProvider); }

    test::StandInBackend backend;
    test::OfflineTestSession session;
    std::unique_ptr<ProviderContainer> container;
};

// Several statuses go out as one "statuts" key repeated, not as a joined list. The query is
// compared as a whole string, so the order of the parameters counts too.
TEST_F(BcApiTest, StatusListRepeatsItsKeyThenLimitAndOffset) {
    backend.on("GET", "/bons-commande-fournisseur/by-resto/r1",
               StandInResponse::json(QJsonArray{bonAnswer("bc1")}));
    const QList<BonCommande> list =
        test::runTask(bons().listByRestoNStatut(u"r1"_s, {u"ENVOYEE"_s, u"RECUE_PARTIELLEMENT"_s}));
    ASSERT_EQ(list.size(), 1);
    const auto* sent = backend.lastRequest("GET", "/bons-commande-fournisseur/by-resto/r1");
    ASSERT_NE(sent, nullptr);
    // No limit was passed, so the 100 and the 0 are the client's own defaults.
    EXPECT_EQ(sent->query.query(QUrl::FullyDecoded),
              u"statuts=ENVOYEE&statuts=RECUE_PARTIELLEMENT&limit=100&offset=0"_s);

    backend.on("GET", "/bons-commande-fournisseur/by-fournisseur/f1", StandInResponse::json(QJsonArray{}));
    // The limit given, 5, replaces the default, while the offset stays 0.
    test::runTask(bons().listByFournisseur(u"f1"_s, 5));
    EXPECT_EQ(backend.lastRequest("GET", "/bons-commande-fournisseur/by-fournisseur/f1")->query.query(),
              u"limit=5&offset=0"_s);
}

// An order with a status the client does not know makes the whole call throw, even though bc1
// beside it is readable. Callers therefore get a complete list or an error, never a silently
// shortened one.
TEST_F(BcApiTest, OneUnreadableOrderFailsTheWholeList) {
    QJsonObject bad = bonAnswer("bc2");
    // "recue" in lower case is not among the statuses the reader accepts.
    bad["statut"] = "recue";
    backend.on("GET", "/bons-commande-fournisseur/by-resto/r1",
               StandInResponse::json(QJsonArray{bonAnswer("bc1"), bad}));
    EXPECT_THROW(test::runTask(bons().listByResto(u"r1"_s)), std::invalid_argument);
    // A 200 with no body is a different failure: there is no JSON to read, so the error is
    // JsonReadError rather than invalid_argument.
    backend.on("GET", "/bons-commande-fournisseur/bc1", StandInResponse::empty(200));
    EXPECT_THROW(test::runTask(bons().getById(u"bc1"_s)), JsonReadError);
}

// Sends the same input through create and update, and checks which keys each body carries and in
// what order.
TEST_F(BcApiTest, CreationAndUpdateBodiesKeepTheirKeysAndOrder) {
    backend.on("POST", "/bons-commande-fournisseur/", StandInResponse::json(bonAnswer("bc1"), 201));
    backend.on("PUT", "/bons-commande-fournisseur/bc1", StandInResponse::json(bonAnswer("bc1")));
    // The delivery date and notes are left unset, and the line has just two fields filled, to see
    // how absent values are written. The SMS and restaurant fields are set, so their absence from
    // the update body cannot come from missing input.
    const BonCommandeSaisie saisie{
        .idFournisseur = u"f1"_s,
        .dateCommande = PreciseDateTime(QDateTime(QDate(2026, 3, 1), QTime(9, 0))),
        .idResto = u"r1"_s,
        .lignes = {LigneBonCommandeRequest{.inventoryItemId = u"a1"_s, .quantiteCommandee = 2}},
        .doSendEmail = true,
        .doSendSms = true,
        .isBrouillon = true,
    };
    test::runTask(bons().create(saisie));
    const QByteArray created = backend.lastRequest("POST", "/bons-commande-fournisseur/")->body;
    EXPECT_EQ(
        keysOf(created),
        (QStringList{u"id_fournisseur"_s, u"date_commande"_s, u"date_livraison_prevue"_s, u"notes"_s,
                     u"id_resto"_s, u"lignes"_s, u"do_send_email"_s, u"do_send_sms"_s, u"is_brouillon"_s}));
    const QJsonObject createdJson = QJsonDocument::fromJson(created).object();
    EXPECT_TRUE(createdJson["is_brouillon"].toBool());
    EXPECT_TRUE(createdJson["do_send_sms"].toBool());
    // A key missing from a QJsonObject reads as undefined, for which isNull() is false. This
    // therefore checks that the key is sent with an explicit null.
    EXPECT_TRUE(createdJson["date_livraison_prevue"].isNull());
    // Two fields were filled yet five keys are sent, so a line also writes out its unset fields.
    EXPECT_EQ(createdJson["lignes"].toArray().at(0).toObject().keys().size(), 5);

    test::runTask(bons().update(u"bc1"_s, saisie));
    // The update carries seven keys against nine on creation: id_resto and do_send_sms are left
    // out although the input holds both.
    EXPECT_EQ(keysOf(backend.lastRequest("PUT", "/bons-commande-fournisseur/bc1")->body),
              (QStringList{u"id_fournisseur"_s, u"date_commande"_s, u"date_livraison_prevue"_s, u"notes"_s,
                           u"lignes"_s, u"do_send_email"_s, u"is_brouillon"_s}));
}

TEST_F(BcApiTest, RefusedStatusChangeFailsWithTheAnswersKind) {
    backend.on(
        "PATCH", "/bons-commande-fournisseur/bc1/statut",
        StandInResponse::json(QJsonObject{{"detail", "Transition refusée"}, {"code", "TRANSITION"}}, 409));
    // The 409 status surfaces as ConflictException, so callers can tell a refused transition from
    // other failures by type.
    EXPECT_THROW(test::runTask(bons().changeStatut(u"bc1"_s, u"ANNULEE"_s)), ConflictException);
    // The request was recorded before the refusal, so its body can still be checked after the
    // throw.
    EXPECT_EQ(backend.lastRequest("PATCH", "/bons-commande-fournisseur/bc1/statut")->body,
              R"({"statut":"ANNULEE"})");
}

TEST_F(BcApiTest, SupplierBodyHoldsOnlyPresentKeys) {
    // Both calls are answered without a body and must still succeed, unlike the order read by id
    // above.
    backend.on("POST", "/fournisseurs/", StandInResponse::empty(201));
    backend.on("PUT", "/fournisseurs/f1", StandInResponse::empty(200));
    // Only the name is given. The client adds id_resto from its argument and actif as true, and
    // writes no null for the supplier fields left out.
    test::runTask(fournisseurs().create(Json::object({{"nom", "Dupont"}}), u"r1"_s));
    EXPECT_EQ(backend.lastRequest("POST", "/fournisseurs/")->body,
              R"({"nom":"Dupont","id_resto":"r1","actif":true})");

    // The name leads whatever its place among the fields; the others keep theirs.
    test::runTask(fournisseurs().update(
        u"f1"_s,
        Json::object(
            {{"siret", "12345678901234"}, {"nom", "Dupont"}, {"email", "a@b.fr"}, {"adresse", "1 rue"}}),
        u"r1"_s, false));
    EXPECT_EQ(
        backend.lastRequest("PUT", "/fournisseurs/f1")->body,
        R"({"nom":"Dupont","id_resto":"r1","actif":false,"siret":"12345678901234","email":"a@b.fr","adresse":"1 rue"})");
}

// This call writes offset before limit, the reverse of the order lists, and the exact string
// comparison holds it to that.
TEST_F(BcApiTest, WithStatsAsksTheFirstHundred) {
    backend.on("GET", "/fournisseurs/by-resto/r1/with-stats", StandInResponse::json(QJsonArray{}));
    test::runTask(fournisseurs().listByRestoWithStats(u"r1"_s));
    EXPECT_EQ(backend.lastRequest("GET", "/fournisseurs/by-resto/r1/with-stats")->query.query(),
              u"offset=0&limit=100"_s);
}

// Covers the three shapes of answer: items null, items missing and items filled. The first two
// give an empty list instead of an error.
TEST_F(BcApiTest, CompanySearchReadsItemsAndToleratesNone) {
    backend.on("GET", "/fournisseurs/recherche-entreprises",
               StandInResponse::json(QJsonObject{{"items", QJsonValue::Null}}));
    EXPECT_TRUE(test::runTask(banque().rechercheEntreprises(u""_s)).isEmpty());
    EXPECT_EQ(backend.lastRequest("GET", "/fournisseurs/recherche-entreprises")->query.query(), u"q="_s);
    // Registering the same route again changes the answer for the calls that follow.
    backend.on("GET", "/fournisseurs/recherche-entreprises", StandInResponse::json(QJsonObject{}));
    EXPECT_TRUE(test::runTask(banque().rechercheEntreprises(u"dup"_s)).isEmpty());
    backend.on(
        "GET", "/fournisseurs/recherche-entreprises",
        StandInResponse::json(QJsonObject{
            {"items", QJsonArray{QJsonObject{{"source", "banque"}, {"nom", "Dupont"}, {"siret", "123"}}}}}));
    const QList<EntrepriseSuggestion> found = test::runTask(banque().rechercheEntreprises(u"dup"_s));
    ASSERT_EQ(found.size(), 1);
    EXPECT_EQ(found[0].siret, u"123"_s);
}

// The length is judged after trimming: " du " has four characters but only two that count, so
// nothing is sent, while " dup " has three and goes out as "dup".
TEST_F(BcApiTest, LookupProviderTrimsAndSkipsShortQueries) {
    backend.on("GET", "/fournisseurs/recherche-entreprises",
               StandInResponse::json(QJsonObject{{"items", QJsonArray{}}}));
    const auto sub = container->listen(banqueFournisseursSearchProvider(u" du "_s), [](const auto&) {});
    // Waits for the lookup to finish before checking that no request was made; checked sooner, an
    // empty record could simply mean the lookup had not run yet.
    ASSERT_TRUE(test::waitUntil(
        [&] { return !container->read(banqueFournisseursSearchProvider(u" du "_s)).isLoading(); }));
    EXPECT_TRUE(backend.requests("GET", "/fournisseurs/recherche-entreprises").isEmpty());
    const auto sub2 = container->listen(banqueFournisseursSearchProvider(u" dup "_s), [](const auto&) {});
    // Nothing was sent for the short query, so the first request recorded can only belong to this
    // second lookup.
    ASSERT_TRUE(test::waitUntil(
        [&] { return !backend.requests("GET", "/fournisseurs/recherche-entreprises").isEmpty(); }));
    EXPECT_EQ(backend.lastRequest("GET", "/fournisseurs/recherche-entreprises")->query.queryItemValue(u"q"_s),
              u"dup"_s);
}

}  // namespace
}  // namespace tavik::achats
