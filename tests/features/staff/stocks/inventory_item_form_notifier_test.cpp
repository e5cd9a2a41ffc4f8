// The article form's submission and the barcodes attached after a creation, and the product bank
// search, over the stand-in back-end.

#include "features/staff/stocks/state/inventory_item_form_notifier.h"
#include "features/staff/stocks/data/banque_produits_api.h"

#include "core/offline/offline_test_session.h"
#include "support/async_test.h"
#include "support/stand_in_backend.h"

#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

using namespace Qt::StringLiterals;

namespace tavik::stocks {
namespace {

using test::RecordedRequest;
using test::StandInResponse;

// Both dates come from createdAt, so a test orders articles by age with that one argument. Only a
// label, a unit, a stock, the active flag, a restaurant and the dates go with the id; supplier,
// thresholds and barcodes are left out.
QJsonObject formItemJson(const QString& id, const QString& libelle, const QString& createdAt) {
    return QJsonObject{{"id", id},
                       {"libelle", libelle},
                       {"unite", "u"},
                       {"quantite_stock", 0},
                       {"actif", true},
                       {"id_resto", "r1"},
                       {"created_at", createdAt},
                       {"updated_at", createdAt}};
}

// Each test calls open() before anything else, because form() and state() go through the container
// that open() builds. The back-end and the session are declared first and so outlive the
// container, and keepAlive, declared last, is released before it on teardown. Keep that member
// order.
class FormNotifierTest : public ::testing::Test {
  protected:
    void open(std::optional<QString> restoId = u"r1"_s) {
        container.reset();
        container = std::make_unique<ProviderContainer>(session.overrides(backend, std::move(restoId)));
        // The callback does nothing: the subscription is held so that the form's provider has a
        // listener from open() to the end of the test, across the separate calls of form() and
        // state().
        keepAlive = container->scope().listen(inventoryItemFormNotifierProvider, [](const auto&) {});
    }
    InventoryItemFormNotifier& form() { return container->notifier(inventoryItemFormNotifierProvider); }
    InventoryItemFormState state() { return container->read(inventoryItemFormNotifierProvider); }
    // No loaded article is passed, which makes submit() a creation (POST), and both optional
    // quantities are left empty. The result is submit()'s own: true once saved, false on a
    // failure, whose message is then read through state().
    bool create(const QString& libelle = u"Farine"_s) {
        return test::runTask(form().submit(std::nullopt, libelle, std::nullopt, std::nullopt, u"kg"_s, 0));
    }

    test::StandInBackend backend;
    test::OfflineTestSession session;
    std::unique_ptr<ProviderContainer> container;
    ProviderSubscription keepAlive;
};

TEST_F(FormNotifierTest, CreationSendsTheChoicesAndKeepsTheNewId) {
    open();
    backend.on("POST", "/inventory-items/", StandInResponse::json(QJsonObject{{"id", "a9"}}, 201));
    // The choices are set on the notifier before submit(), whose arguments carry only the label,
    // the quantities and the unit. A choice made after submit() would miss the body.
    form().setActif(false);
    // For this and the other picks only the id travels: the rate 20, the account numbers and the
    // supplier's name appear nowhere in the expected body.
    form().setTva(catalogue::Tva{.id = u"t1"_s, .taux = 20});
    form().setLigneCompteStock(catalogue::LigneCompte{.id = u"l3"_s, .numero = u"31"_s});
    form().setLigneCompteAchat(catalogue::LigneCompte{.id = u"l60"_s, .numero = u"607"_s});
    achats::Fournisseur fournisseur;
    fournisseur.id = u"f1"_s;
    fournisseur.nom = u"Metro"_s;
    form().setFournisseur(fournisseur);
    // The third argument is the quantity to reorder and the fourth the alert threshold. The 0.0 is
    // a real value and is sent as "quantite_reappro":0.0, while the empty threshold leaves its key
    // out.
    EXPECT_TRUE(test::runTask(form().submit(std::nullopt, u"Farine"_s, 0.0, std::nullopt, u"kg"_s, 2.5)));
    // The raw text is compared, not the parsed object, so the order of the keys and the form of
    // the numbers (2.5, 0.0) are checked too.
    EXPECT_EQ(
        backend.lastRequest("POST", "/inventory-items/")->body,
        R"({"libelle":"Farine","unite":"kg","quantite_stock":2.5,"actif":false,"id_resto":"r1",)"
        R"("quantite_reappro":0.0,"id_fournisseur_prefere":"f1","id_ligne_compte":"l3","id_tva_achat":"t1",)"
        R"("id_ligne_compte_achat":"l60"})");
    // The id read from the 201 answer stays in the notifier, where associateBarcodesAfterCreate()
    // finds it for the barcode calls.
    EXPECT_EQ(form().createdItemId(), u"a9"_s);
    // Saved: the form stays busy until it closes.
    EXPECT_TRUE(state().isSubmitting);
}

TEST_F(FormNotifierTest, AnUpdateSendsTheLoadedStockAndOnlyTheChoicesMadeAgain) {
    open();
    backend.on("PUT", "/inventory-items/a1", StandInResponse::empty(204));
    InventoryItem loaded;
    loaded.id = u"a1"_s;
    loaded.unite = u"L"_s;
    loaded.actif = false;
    loaded.quantiteStock = 12;
    loaded.idFournisseurPrefere = u"f1"_s;
    loaded.idTvaAchat = u"t1"_s;
    // prefill() copies the unit and the active flag into the state but not the supplier, since the
    // loaded article holds only an id for it. The state's supplier therefore stays empty until the
    // user picks one.
    form().prefill(loaded);
    EXPECT_EQ(state().unite, u"L"_s);
    EXPECT_FALSE(state().actif);
    EXPECT_FALSE(state().fournisseur);
    // The stock of 99 given here is ignored on an update: the body carries the loaded 12.0. The
    // label and the threshold do come from the arguments.
    EXPECT_TRUE(test::runTask(form().submit(loaded, u"Lait"_s, std::nullopt, 5.0, u"L"_s, 99)));
    // f1 and t1 were on the loaded article but not picked again, so their keys are left out
    // altogether rather than sent as null.
    EXPECT_EQ(
        backend.lastRequest("PUT", "/inventory-items/a1")->body,
        R"({"libelle":"Lait","unite":"L","quantite_stock":12.0,"actif":false,"id_resto":"r1","seuil_reappro":5.0})");
}

TEST_F(FormNotifierTest, AFailureBecomesFieldOrGlobalMessages) {
    // The keys of fields are the names used in the request body, such as seuil_reappro. An empty
    // global means that no general message may be shown.
    struct Case {
        StandInResponse answer;
        QMap<QString, QString> fields;
        std::optional<QString> global;
    };
    // The last entry of loc names the field, so ["body", "libelle"] ends up under "libelle". The
    // English msg is turned into a French sentence, its bound of 0 included.
    const QJsonObject invalid{
        {"detail", QJsonArray{QJsonObject{{"loc", QJsonArray{"body", "libelle"}}, {"msg", "Field required"}},
                              QJsonObject{{"loc", QJsonArray{"body", "seuil_reappro"}},
                                          {"msg", "Input should be greater than or equal to 0"}}}}};
    // The 422 fills the field messages and leaves the global one empty; the other answers do the
    // reverse. The 403 and the dropped connection get fixed texts, so "Interdit" is not shown,
    // while the detail of the 404 is passed on unchanged.
    const QList<Case> cases{
        {StandInResponse::json(invalid, 422),
         {{u"libelle"_s, u"Ce champ est requis."_s},
          {u"seuil_reappro"_s, u"Doit être supérieur ou égal à 0."_s}},
         std::nullopt},
        {StandInResponse::json(QJsonObject{{"detail", "Interdit"}}, 403), {}, u"Action non autorisée"_s},
        {StandInResponse::drop(), {}, u"Erreur de connexion, réessayez"_s},
        {StandInResponse::json(QJsonObject{{"detail", "Article introuvable"}}, 404),
         {},
         u"Article introuvable"_s},
    };
    // One form goes through all the cases, so the field messages left by the 422 must be gone when
    // the 403 is checked against an empty map.
    open();
    for (const Case& c : cases) {
        backend.on("POST", "/inventory-items/", c.answer);
        form().setUnite(u"kg"_s);
        EXPECT_FALSE(create());
        // After a failure the form is free again and can be resubmitted, unlike after a success,
        // where it stays busy.
        EXPECT_FALSE(state().isSubmitting);
        EXPECT_EQ(state().fieldErrors, c.fields);
        EXPECT_EQ(state().globalError, c.global);
        EXPECT_EQ(state().unite, u"kg"_s);  // the choices stay
    }
}

TEST_F(FormNotifierTest, WithoutARestaurantNothingIsSent) {
    open(std::nullopt);
    EXPECT_FALSE(create());
    EXPECT_EQ(state().globalError, u"Restaurant non sélectionné"_s);
    // The failed creation left no id, and without a restaurant no article can be looked up either.
    // Every code then comes back as failed, so the caller can still name them to the user.
    const PendingBarcodesReport report =
        test::runTask(form().associateBarcodesAfterCreate({{.code = u"96385074"_s}}, u"Farine"_s));
    EXPECT_EQ(report.failedCodes, QStringList{u"96385074"_s});
    EXPECT_FALSE(report.itemResolved);
    // This covers both calls: neither the creation nor the search for the article reached the
    // back-end.
    EXPECT_TRUE(backend.requests().isEmpty());
}

TEST_F(FormNotifierTest, PendingBarcodesGoToTheNewArticleOneFailureAside) {
    open();
    backend.on("POST", "/inventory-items/", StandInResponse::json(QJsonObject{{"id", "a9"}}, 201));
    // The answers are used in turn, one for each code. The first has a warning and still counts as
    // attached; the 409 fails only the second code.
    backend.onSequence(
        "POST", "/inventory-items/a9/barcodes",
        {StandInResponse::json(QJsonObject{{"warning", "x"}}),
         StandInResponse::json(QJsonObject{{"detail", "non"}}, 409), StandInResponse::json(QJsonObject{})});
    ASSERT_TRUE(create());
    const QList<BarcodeDraft> drafts{
        {.code = u"111"_s}, {.code = u"4006381333932"_s, .manual = true}, {.code = u"333"_s}};
    const PendingBarcodesReport report =
        test::runTask(form().associateBarcodesAfterCreate(drafts, u"Farine"_s));
    // Of three codes, 111 and 333 are attached and 4006381333932 is refused: 2 attached plus 1
    // failed.
    EXPECT_EQ(report.associatedCount, 2);
    EXPECT_EQ(report.failedCodes, QStringList{u"4006381333932"_s});
    EXPECT_TRUE(report.itemResolved);
    // Finding the article is not enough: one refused code makes the report incomplete.
    EXPECT_FALSE(report.isComplete());
    const QList<RecordedRequest> sent = backend.requests("POST", "/inventory-items/a9/barcodes");
    // Three requests show that the codes after the 409 are still sent. The check is an ASSERT
    // because sent[1] is read next.
    ASSERT_EQ(sent.size(), 3);
    EXPECT_EQ(sent[1].jsonObject(), (QJsonObject{{"code", "4006381333932"}, {"manual", true}}));

    // Nothing pending: complete, without a request.
    backend.clearRequests();
    EXPECT_TRUE(test::runTask(form().associateBarcodesAfterCreate({}, u"Farine"_s)).isComplete());
    EXPECT_TRUE(backend.requests().isEmpty());
}

TEST_F(FormNotifierTest, WithoutAnIdTheNewestArticleOfThatLabelGetsTheBarcodes) {
    open();
    // A creation answered without an id still succeeds. It is the missing id that makes the next
    // step look the article up by its label.
    backend.on("POST", "/inventory-items/", StandInResponse::json(QJsonObject{}, 201));
    // Labels are compared without outer spaces or case, so "farine " and " FARINE" both match
    // "Farine". "Farine T55" is the most recent of the three but is another label. Between the two
    // matches, 5 March beats 1 March and "new" is chosen.
    backend.on("GET", "/inventory-items/",
               StandInResponse::json(
                   QJsonArray{formItemJson(u"old"_s, u"farine "_s, u"2025-03-01T08:00:00Z"_s),
                              formItemJson(u"new"_s, u" FARINE"_s, u"2025-03-05T08:00:00Z"_s),
                              formItemJson(u"other"_s, u"Farine T55"_s, u"2025-03-09T08:00:00Z"_s)}));
    backend.on("POST", "/inventory-items/new/barcodes", StandInResponse::json(QJsonObject{}));
    ASSERT_TRUE(create(u"Farine"_s));
    EXPECT_EQ(form().createdItemId(), std::nullopt);
    const PendingBarcodesReport found =
        test::runTask(form().associateBarcodesAfterCreate({{.code = u"96385074"_s}}, u"Farine"_s));
    EXPECT_TRUE(found.isComplete());
    EXPECT_EQ(backend.requests("POST", "/inventory-items/new/barcodes").size(), 1);

    // No article of that label, or a list that cannot be read: nothing attached.
    for (const StandInResponse& answer :
         {StandInResponse::json(QJsonArray{}), StandInResponse::json(QJsonObject{{"detail", "x"}}, 403)}) {
        // Each on() replaces the list scripted before. The refused list (403) is absorbed into the
        // report, not thrown to the caller.
        backend.on("GET", "/inventory-items/", answer);
        const PendingBarcodesReport lost = test::runTask(
            form().associateBarcodesAfterCreate({{.code = u"1"_s}, {.code = u"2"_s}}, u"Farine"_s));
        EXPECT_FALSE(lost.itemResolved);
        EXPECT_EQ(lost.failedCodes, (QStringList{u"1"_s, u"2"_s}));
    }
}

TEST_F(FormNotifierTest, TheBankIsSearchedWithTheTrimmedQueryFromTwoCharacters) {
    open();
    const QJsonObject coca{
        {"id", "p1"},
        {"libelle", "Coca-Cola 33cl"},
        {"unite", "u"},
        {"tva_achat", QJsonObject{{"id", "t1"}, {"taux", 20}}},
        {"ligne_compte_achat", QJsonObject{{"id", "l1"}, {"numero", "607"}, {"libelle", "Achats"}}}};
    backend.on("GET", "/banque/produits",
               StandInResponse::json(
                   QJsonArray{coca, QJsonObject{{"id", "p2"}, {"libelle", "Lait"}, {"unite", "L"}}}));
    const Scope scope = container->scope();
    // Length is measured after trimming: "  b  " has five characters but only one that counts.
    for (const QString& tooShort : {u""_s, u"a"_s, u"  b  "_s}) {
        EXPECT_TRUE(test::runTask(scope.future(banqueProduitsSearchProvider(tooShort))).isEmpty());
    }
    EXPECT_TRUE(backend.requests().isEmpty());
    // Once trimmed, "  co  " has exactly two characters, the shortest query that is sent, and the
    // request below carries "co" without the spaces.
    const QList<BanqueProduit> found = test::runTask(scope.future(banqueProduitsSearchProvider(u"  co  "_s)));
    ASSERT_EQ(found.size(), 2);
    EXPECT_EQ(found[0].tvaAchat->taux, 20.0);
    EXPECT_EQ(found[0].ligneCompteAchat->numero, u"607"_s);
    // A missing brand or VAT rate is read as empty, whereas a missing unit is an error, as the end
    // of this test shows.
    EXPECT_FALSE(found[1].marque);
    EXPECT_FALSE(found[1].tvaAchat);
    const RecordedRequest* sent = backend.lastRequest("GET", "/banque/produits");
    EXPECT_EQ(sent->queryItem("search"), u"co"_s);
    EXPECT_EQ(sent->queryItem("actif_only"), u"true"_s);
    EXPECT_EQ(sent->queryItem("offset"), u"0"_s);
    EXPECT_EQ(sent->queryItem("limit"), u"20"_s);
    // A product without a unit fails the whole search.
    backend.on("GET", "/banque/produits",
               StandInResponse::json(QJsonArray{QJsonObject{{"id", "p3"}, {"libelle", "x"}}}));
    // This query has not been used before, so the call cannot be served by the result already read
    // for "  co  ".
    EXPECT_THROW(test::runTask(scope.future(banqueProduitsSearchProvider(u"xy"_s))), JsonReadError);
}

}  // namespace
}  // namespace tavik::stocks
