// The professional customers client against the stand-in back-end: what each request carries and
// how each answer is read.

#include "features/staff/clients_pro/data/clients_pro_api.h"
#include "clients_pro_fixtures.h"
#include "core/api/app_exception.h"
#include "core/offline/offline_test_session.h"
#include "features/staff/clients_pro/utils/client_pro_fields.h"
#include "features/staff/clients_pro/utils/create_client_pro_checks.h"
#include "support/async_test.h"

#include <gtest/gtest.h>

#include <QJsonArray>

namespace tavik::clients_pro {
namespace {

using namespace Qt::StringLiterals;
using test::StandInResponse;

// Each test registers its answers first, runs one call of the client to its end, then looks at the
// value read or at the request the back-end recorded. The client only ever meets the back-end
// through the overrides given to the container.
class ClientsProApiTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The overrides hold the back-end itself, so answers registered after this point are still
        // the ones served.
        container = std::make_unique<ProviderContainer>(session.overrides(backend, u"r1"_s));
    }
    // Reads through the container at each call, so it can only be used once SetUp has run.
    ClientsProApi& api() { return *container->read(clientsProApiProvider); }
    // The keys of the last body sent, in the order written.
    QStringList sentKeys(const QByteArray& method, const QString& path) {
        // Null means that no such request was recorded. The marker then makes the comparison of
        // keys fail with a readable difference instead of reading through a null pointer.
        const test::RecordedRequest* r = backend.lastRequest(method, path);
        return r ? Json::parse(r->body).view().keys() : QStringList{u"<none>"_s};
    }
    // Gives an empty Json both when no request was recorded and when its body was empty. A test
    // that has to tell the two apart asks the back-end directly, as the invoicing test does.
    Json sentBody(const QByteArray& method, const QString& path) {
        const test::RecordedRequest* r = backend.lastRequest(method, path);
        return r && !r->body.isEmpty() ? Json::parse(r->body) : Json();
    }

    // Members are destroyed in reverse order, so the container goes first, while the session and
    // back-end it was built on are still there.
    test::StandInBackend backend;
    test::OfflineTestSession session;
    std::unique_ptr<ProviderContainer> container;
};

TEST_F(ClientsProApiTest, ListsAtMostTwoHundredAccountsAndTheConsumersOfOne) {
    // cp-2 Zinc comes before cp-1 Atelier, which is neither the order of ids nor of names: any
    // sorting by the client would show below.
    backend.on(
        "GET", "/clients-pro/by-resto/r1",
        StandInResponse::json(QJsonArray{fixtures::clientProJson(u"cp-2"_s, u"Zinc"_s),
                                         fixtures::clientProJson(u"cp-1"_s, u"Atelier"_s, u"BLOQUE"_s)}));
    const QList<ClientPro> clients = test::runTask(api().listByResto(u"r1"_s));
    // An assertion that stops the test, because the next lines index into the list.
    ASSERT_EQ(clients.size(), 2);
    EXPECT_EQ(clients[0].id, u"cp-2"_s);  // the server's order
    EXPECT_EQ(clients[1].statut, StatutClientPro::bloque);
    // Compares the raw query string, so the two parameters, their values and their order are all
    // pinned.
    EXPECT_EQ(backend.lastRequest("GET", "/clients-pro/by-resto/r1")->query.toString(),
              u"offset=0&limit=200"_s);

    backend.on("GET", "/clients-pro/cp-1/consommateurs",
               StandInResponse::json(
                   QJsonArray{fixtures::consommateurJson(u"c1"_s, u"cp-1"_s, u"Durand"_s, u"Alice"_s)}));
    const QList<ClientProConsommateur> consommateurs = test::runTask(api().listConsommateurs(u"cp-1"_s));
    ASSERT_EQ(consommateurs.size(), 1);
    EXPECT_EQ(consommateurs[0].idClientPro, u"cp-1"_s);

    // One element that does not read fails the whole list.
    QJsonObject broken = fixtures::consommateurJson(u"c2"_s, u"cp-1"_s, u"Martin"_s, QJsonValue::Null);
    // A single missing key is enough. The broken element travels behind a good one, so the throw
    // shows that the good one is not returned alone.
    broken.remove(u"actif"_s);
    backend.on("GET", "/clients-pro/cp-1/consommateurs",
               StandInResponse::json(
                   QJsonArray{fixtures::consommateurJson(u"c1"_s, u"cp-1"_s, u"D"_s, u"A"_s), broken}));
    EXPECT_THROW(test::runTask(api().listConsommateurs(u"cp-1"_s)), JsonReadError);
    // An empty body with status 200 is not read as an empty list: it fails like an unreadable
    // element.
    backend.on("GET", "/clients-pro/cp-1/consommateurs", StandInResponse::empty(200));
    EXPECT_THROW(test::runTask(api().listConsommateurs(u"cp-1"_s)), JsonReadError);
}

TEST_F(ClientsProApiTest, CreationSendsCleanedTextsWithTheCountryAndTermFilledIn) {
    // The answer is a bare object with none of the account's fields, and the creation still has to
    // complete.
    backend.on("POST", "/clients-pro/", StandInResponse::json(QJsonObject{}, 201));
    // The wizard's form writes its fields; the request puts the establishment first.
    const ClientProFormTexts texts{{u"raison_sociale"_s, u"Atelier"_s},
                                   {u"siret"_s, u"   "_s},
                                   {u"contact_nom"_s, u"  Claire  "_s},
                                   {u"adresse_ligne1"_s, u"14 rue"_s},
                                   {u"code_postal"_s, u"75002"_s},
                                   {u"ville"_s, u"Paris"_s},
                                   {u"pays"_s, u" "_s},
                                   {u"contact_email"_s, u"a@b.fr"_s},
                                   {u"frequence_facturation"_s, u"HEBDOMADAIRE"_s},
                                   {u"moyen_paiement_prefere"_s, u"STRIPE_LINK"_s},
                                   {u"encours_max_eur"_s, u"120.5"_s}};
    // The establishment is set on the request itself. It is not one of the form's texts, so
    // writeFields does not supply it.
    ClientProCreation fields{.idResto = u"r1"_s};
    // The specs drive the writing, not the texts: the keys come out in the order of the specs, and
    // a spec with no text can still write its default.
    writeFields(clientProCreationSpecs(), texts, fields.fields);
    test::runTask(api().create(fields));
    // Eleven texts become twelve keys: the blank siret is dropped, while id_resto and the untyped
    // delai_paiement_jours are added. contact_nom was typed before the address but follows pays,
    // as in the specs.
    EXPECT_EQ(
        sentKeys("POST", u"/clients-pro/"_s),
        (QStringList{u"id_resto"_s, u"raison_sociale"_s, u"adresse_ligne1"_s, u"code_postal"_s, u"ville"_s,
                     u"pays"_s, u"contact_nom"_s, u"contact_email"_s, u"encours_max_eur"_s,
                     u"delai_paiement_jours"_s, u"frequence_facturation"_s, u"moyen_paiement_prefere"_s}));
    const Json body = sentBody("POST", u"/clients-pro/"_s);
    // The country was typed as one space. That counts as blank, and a blank country takes the
    // default instead of being left out.
    EXPECT_EQ(body["pays"].toString(), u"FR"_s);
    EXPECT_EQ(body["contact_nom"].toString(), u"Claire"_s);
    EXPECT_EQ(body["delai_paiement_jours"].toInt64(), 30);
    EXPECT_EQ(body["encours_max_eur"].toDouble(), 120.5);
    EXPECT_EQ(body["frequence_facturation"].toString(), u"HEBDOMADAIRE"_s);
    EXPECT_EQ(body["moyen_paiement_prefere"].toString(), u"STRIPE_LINK"_s);
}

TEST_F(ClientsProApiTest, AnUpdateEmptiesTheSecondLinesAndKeepsWhatWasLeftBlank) {
    backend.on("PATCH", "/clients-pro/cp-1", StandInResponse::json(QJsonObject{}));
    ClientProUpdate fields;
    // Only three texts are given. A key missing from them is treated like a blank one, so code_naf
    // is still written.
    writeFields(clientProProfileSpecs(),
                {{u"adresse_ligne2"_s, u"  "_s}, {u"contact_nom"_s, u""_s}, {u"ville"_s, u" Lyon "_s}},
                fields.fields);
    test::runTask(api().update(u"cp-1"_s, fields));
    // Blank fields part ways here: code_naf and the two second address lines are sent, so that
    // they can be emptied, while contact_nom is left out and keeps its stored value. ville is sent
    // trimmed.
    EXPECT_EQ(sentKeys("PATCH", u"/clients-pro/cp-1"_s),
              (QStringList{u"code_naf"_s, u"adresse_ligne2"_s, u"ville"_s, u"facturation_adresse_ligne2"_s}));
    const Json body = sentBody("PATCH", u"/clients-pro/cp-1"_s);
    // The key list above already proves that the key is present, so null is a value really sent
    // and not a missing key.
    EXPECT_TRUE(body["adresse_ligne2"].isNull());
    EXPECT_TRUE(body["code_naf"].isNull());
    EXPECT_EQ(body["ville"].toString(), u"Lyon"_s);

    // A 204 without a body is a success here, and the status travels in its capital form rather
    // than as the enum's name.
    backend.on("POST", "/clients-pro/cp-1/set-statut", StandInResponse::empty(204));
    test::runTask(api().setStatut(u"cp-1"_s, StatutClientPro::bloque));
    EXPECT_EQ(sentBody("POST", u"/clients-pro/cp-1/set-statut"_s)["statut"].toString(), u"BLOQUE"_s);
}

TEST_F(ClientsProApiTest, AConsumerIsCreatedWithOnlyTheFieldsGiven) {
    backend.on("POST", "/clients-pro/consommateurs",
               StandInResponse::json(
                   fixtures::consommateurJson(u"c9"_s, u"cp-1"_s, u"Durand"_s, QJsonValue::Null), 201));
    // The two empty arguments stand for fields not filled in. They must leave no key at all in the
    // request, neither null nor an empty text.
    const ClientProConsommateur created =
        test::runTask(api().createConsommateur(u"cp-1"_s, u"Durand"_s, u""_s, u""_s, u"06 11 22 33 44"_s));
    EXPECT_EQ(created.id, u"c9"_s);
    EXPECT_EQ(sentKeys("POST", u"/clients-pro/consommateurs"_s),
              (QStringList{u"id_client_pro"_s, u"nom"_s, u"telephone"_s}));
    EXPECT_EQ(sentBody("POST", u"/clients-pro/consommateurs"_s)["telephone"].toString(), u"06 11 22 33 44"_s);
}

TEST_F(ClientsProApiTest, InvoicingNowReadsAnEmptyAnswerAsNothingDone) {
    // Unlike the lists, this call accepts an empty 200: the result is then the default one, with
    // nothing sent or created.
    backend.on("POST", "/clients-pro/cp-1/facturer-maintenant", StandInResponse::empty(200));
    EXPECT_EQ(test::runTask(api().facturerNow(u"cp-1"_s)), FacturerNowResult{});
    // Reads the recorded request directly, since sentBody would give the same result for an empty
    // body and for no request.
    EXPECT_TRUE(backend.lastRequest("POST", "/clients-pro/cp-1/facturer-maintenant")->body.isEmpty());
    backend.on("POST", "/clients-pro/cp-1/facturer-maintenant",
               StandInResponse::json(QJsonObject{{"email_sent", true}, {"numero_facture", "FB-2026-0042"}}));
    // The answer has no key for the link, so lienCree stays false while the other two fields are
    // filled.
    EXPECT_EQ(
        test::runTask(api().facturerNow(u"cp-1"_s)),
        (FacturerNowResult{.emailEnvoye = true, .lienCree = false, .numeroFacture = u"FB-2026-0042"_s}));
}

TEST_F(ClientsProApiTest, ObjectAnswersMustBeObjectsAndFailuresPassThrough) {
    // The answer leaves out the credit ceiling, which must be read as no value and not as 0. The
    // whole number 0 among decimals must read as an amount too.
    backend.on("GET", "/clients-pro/cp-1/compte-courant",
               StandInResponse::json(QJsonObject{{"client_pro_id", "cp-1"},
                                                 {"raison_sociale", "Atelier"},
                                                 {"encours_non_facture_ttc", 65.5},
                                                 {"encours_facture_non_paye_ttc", 0},
                                                 {"solde_total_ttc", 65.5},
                                                 {"depasse_plafond", false},
                                                 {"nb_lignes_non_facturees", 2},
                                                 {"statut", "ACTIF"}}));
    const CompteCourantClientPro compte = test::runTask(api().getCompteCourant(u"cp-1"_s));
    EXPECT_EQ(compte.soldeTotalTtc, 65.5);
    EXPECT_EQ(compte.encoursMaxEur, std::nullopt);
    // Contrast with invoicing: an account statement has no meaningful default, so an empty body is
    // an error.
    backend.on("GET", "/clients-pro/cp-1/compte-courant", StandInResponse::empty(200));
    EXPECT_THROW(test::runTask(api().getCompteCourant(u"cp-1"_s)), JsonReadError);
    backend.on("GET", "/clients-pro/cp-1/overview",
               StandInResponse::json(QJsonObject{{"detail", "Client introuvable."}}, 404));
    // A try block instead of EXPECT_THROW, because the message is checked as well as the type. An
    // exception of another type passes this catch and is reported by the test framework.
    try {
        test::runTask(api().getOverview(u"cp-1"_s));
        ADD_FAILURE() << "a 404 must fail";
    } catch (const NotFoundException& e) {
        // The text is the detail of the server's answer, unchanged.
        EXPECT_EQ(e.message(), u"Client introuvable."_s);
    }
}

}  // namespace
}  // namespace tavik::clients_pro
