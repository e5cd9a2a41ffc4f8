// The product form's state holder over the stand-in back-end: loading, the sales-account
// suggestion, the composition, the setters and the image, the checks and the saving.

#include "features/staff/catalogue/state/produit_form_notifier.h"
#include "core/offline/offline_test_session.h"
#include "features/staff/catalogue/produit_test_support.h"
#include "support/async_test.h"
#include "support/stand_in_backend.h"

#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonObject>
#include <QTimeZone>

#include <functional>

using namespace Qt::StringLiterals;

namespace tavik::catalogue {
namespace {

using test::StandInResponse;

// The form queries this path with a type_vente item to learn which sales account goes with a sale
// type. The tests count its requests to prove when the form asks and when it must not.
const QString kSuggest = u"/produits-comptable/suggest-compte-vente"_s;

// One entry of the rates list served under /tva/. The label and the account are derived from the
// id: "t20" gives "TVA t20" and "l-t20", the same scheme as rate() below.
QJsonObject formTvaJson(const QString& id, double taux) {
    return {
        {"id", id},     {"created_at", "2025-01-01T00:00:00Z"}, {"updated_at", "2025-01-01T00:00:00Z"},
        {"taux", taux}, {"libelle", QString(u"TVA "_s + id)},   {"id_ligne_compte", QString(u"l-"_s + id)}};
}

// compteId is a JSON value so that a test can send an empty id, which the form takes as "no
// account available". The number is what the form shows as the account's label.
QJsonObject suggestion(const QString& type, const QJsonValue& compteId, const QString& numero = u"706100"_s) {
    return {{"type_vente", type},
            {"suggested_compte_numero", numero},
            {"suggested_compte_libelle", "Ventes"},
            {"suggested_compte_id", compteId}};
}

// Builds the rate a user would pick, without going through /tva/. Tests use it to fill the form
// when the rates list is empty or not scripted.
Tva rate(const QString& id, double taux = 20) {
    return Tva{.id = id, .taux = taux, .libelle = u"TVA "_s + id, .idLigneCompte = u"l-"_s + id};
}

CatalogueInventoryItem article(const QString& id, const QString& libelle, const QString& unite = u"cl"_s) {
    return CatalogueInventoryItem{.id = id, .libelle = libelle, .unite = unite};
}

// The saved product that the editing tests open. Its values are chosen to differ from what the
// form would find elsewhere: restaurant r9 against the session's r1, a take-away rate that no list
// contains, and an account that a suggestion may replace. The cooking time is left unset. Without
// sections the product is not customisable either.
ProduitDetail detail(TypeProduitVente type, bool withSections = true) {
    ProduitDetail d;
    d.id = u"p1"_s;
    d.nom = u"Burger"_s;
    d.prix = 12.0;
    d.hhPrix = 9.5;
    d.isHappyHour = true;
    d.idResto = u"r9"_s;
    d.idTva = u"t10"_s;
    d.idTvaEmporter = u"t-inconnue"_s;
    d.idLigneCompte = u"compte-enregistre"_s;
    d.idCategorie = u"c1"_s;
    d.categorieLibelle = u"Plats"_s;
    d.idsPrepStation = {u"s1"_s};
    d.tempsPreparation = 300;
    d.disponible = true;
    d.cuisine = true;
    d.estPersonnalisable = withSections;
    d.typeVente = type;
    d.catalogVisibility = CatalogVisibility::onlyInMenu;
    d.allergenes = {CatalogueAllergene{.id = u"a1"_s, .name = u"Gluten"_s}};
    if (withSections) {
        d.sectionComponents = {
            SectionComponentDetail{.nom = u"Sauces"_s,
                                   .quantiteMax = 2,
                                   .quantiteMin = 1,
                                   .components = {ProductComponentDetail{.inventoryItemId = u"i1"_s,
                                                                         .libelle = u"Ketchup"_s,
                                                                         .prixUnitaire = 0.5,
                                                                         .quantite = 0.02,
                                                                         .unite = u"kg"_s}}}};
    }
    d.createdAt = QDateTime(QDate(2025, 3, 1), QTime(9, 0), Qt::UTC);
    // The offset is 7200 seconds, so 14:00 local is 12:00 UTC. The update test expects the UTC
    // form, which shows whether the conversion took place.
    d.updatedAt = QDateTime(QDate(2025, 3, 5), QTime(14, 0), Qt::OffsetFromUTC, 7200);
    return d;
}

class ProduitFormTest : public ::testing::Test {
  protected:
    void SetUp() override { open(u"r1"_s); }
    // Stands for a new opening of the page and may be called several times in one test. The
    // subscription is closed before its container is destroyed, and the count of notifications
    // returns to 0 before listening starts again. Scripted answers and recorded requests are kept,
    // because the back-end is not replaced.
    void open(std::optional<QString> restoId) {
        subscription.close();
        container.reset();
        container = std::make_unique<ProviderContainer>(session.overrides(backend, std::move(restoId)));
        notifications = 0;
        subscription = container->scope().listen(produitFormNotifierProvider,
                                                 [this](const ProduitFormState&) { ++notifications; });
    }
    ProduitFormNotifier& form() { return container->scope().notifier(produitFormNotifierProvider); }
    // Returns a copy, so a state read before a change stays as it was and can be compared later.
    // Inside a waiting predicate it must be called again each time to see progress.
    ProduitFormState state() { return container->read(produitFormNotifierProvider); }
    bool settleUntil(const std::function<bool()>& predicate) {
        // The session's clock is handed to the helper, so these waits work with the test session's
        // time. The tests use them, and settle() below, mostly where an answer is a failure.
        return produit_test::settleUntil(*session.clock, predicate);
    }
    template <class T>
    T settle(QCoro::Task<T> task) {
        return produit_test::settle(*session.clock, std::move(task));
    }
    // Counts what was recorded since the test began. open() does not reset it, so a test that
    // reopens the form still sees the earlier requests.
    int requests(const QByteArray& method, const QString& path) {
        return backend.requests(method, path).size();
    }
    // A form that passes every check.
    void fillValid() {
        form().setNom(u"  Burger  "_s);
        form().setPrix(u"12,50"_s);
        form().setTva(rate(u"t20"_s));
        form().setCategorie(u"c1"_s, u"Plats"_s);
        form().setLigneCompte(u"l706"_s, u"706"_s);
    }

    test::StandInBackend backend;
    test::OfflineTestSession session;
    std::unique_ptr<ProviderContainer> container;
    ProviderSubscription subscription;
    int notifications = 0;
};

TEST_F(ProduitFormTest, ANewFormHoldsTheDefaultsAndComparesFieldByField) {
    const ProduitFormState s = state();
    EXPECT_EQ(s, ProduitFormState{});
    EXPECT_TRUE(s.disponible);
    EXPECT_EQ(s.catalogVisibility, CatalogVisibility::soloAndMenu);
    EXPECT_EQ(s.typeVente, TypeProduitVente::autre);
    EXPECT_EQ(s.currentSectionIndex, 0);
    // The text form is checked at both ends: an empty string shows as nothing, an empty error map
    // as {} and a missing value as null.
    EXPECT_TRUE(
        s.toString().startsWith(u"ProduitFormState(nom: , description: , prix: , isHappyHour: false, "_s));
    EXPECT_TRUE(s.toString().endsWith(u", fieldErrors: {}, globalError: null)"_s));

    const CatalogueAllergene gluten{.id = u"a1"_s, .name = u"Gluten"_s};
    const CatalogueAllergene lait{.id = u"a2"_s, .name = u"Lait"_s};
    ProduitFormState a;
    a.allergenes = {gluten, lait};
    ProduitFormState b;
    b.allergenes = {lait, gluten};
    // Allergens are an ordered list, so the same two in another order make a different state.
    // Field errors, below, follow the opposite rule.
    EXPECT_NE(a, b);
    b.allergenes = {gluten, lait};
    EXPECT_EQ(a, b);
    // States that compare equal must also hash alike, or they would be lost as keys in a QHash or
    // QSet.
    EXPECT_EQ(qHash(a), qHash(b));

    // Field errors compare as a map: the same pairs in another order are equal, and hash alike.
    a.fieldErrors = {{u"nom"_s, u"Le nom est obligatoire"_s}, {u"prix"_s, u"Prix"_s}};
    b.fieldErrors = {{u"prix"_s, u"Prix"_s}, {u"nom"_s, u"Le nom est obligatoire"_s}};
    EXPECT_EQ(a, b);
    EXPECT_EQ(qHash(a), qHash(b));
    // The keys are the same as in a, but one message differs, so the comparison must look at the
    // messages too.
    b.fieldErrors = {{u"prix"_s, u"Prix"_s}, {u"nom"_s, u"Nom"_s}};
    EXPECT_NE(a, b);
}

TEST_F(ProduitFormTest, OpeningAProductFillsTheFormThenImposesTheSuggestedAccountAndResolvesItsRates) {
    backend.on("GET", "/tva/",
               StandInResponse::json(QJsonArray{formTvaJson(u"t20"_s, 20), formTvaJson(u"t10"_s, 10)}));
    backend.on("GET", kSuggest, StandInResponse::json(suggestion(u"NOURRITURE"_s, u"l706"_s)));
    // The product has sale type "nourriture", so init also asks for a suggestion. No event has run
    // yet when the next check reads the loading flag: init itself must set it before returning.
    form().init(detail(TypeProduitVente::nourriture));
    // Loading at once; the rest when the answers come.
    EXPECT_TRUE(state().isCompteVenteAutoLoading);
    // The rates and the suggestion are separate requests whose answers may come in either order,
    // so the wait covers both before the state is read.
    ASSERT_TRUE(test::waitUntil([&] { return state().tvaSelected && !state().isCompteVenteAutoLoading; }));
    const ProduitFormState s = state();
    EXPECT_EQ(s.nom, u"Burger"_s);
    // Numbers become the texts of the input fields: 12.0 is shown as "12,00" with two decimals and
    // a comma, a time of 300 as "300", and the unset cooking time as an empty string.
    EXPECT_EQ(s.prix, u"12,00"_s);
    EXPECT_EQ(s.hhPrix, u"9,50"_s);
    EXPECT_EQ(s.tempsPreparation, u"300"_s);
    EXPECT_EQ(s.tempsCuisson, u""_s);
    EXPECT_EQ(s.categorieLibelle, u"Plats"_s);
    EXPECT_EQ(s.prepStationIds, QStringList{u"s1"_s});
    EXPECT_EQ(s.tvaSelected->id, u"t10"_s);
    // A take-away id that matches no rate stays empty, with no message.
    EXPECT_EQ(s.tvaEmporterSelected, std::nullopt);
    EXPECT_EQ(s.globalError, std::nullopt);
    // The saved account gives way to the one the server imposes for the type.
    EXPECT_EQ(s.ligneCompteId, u"l706"_s);
    EXPECT_EQ(s.ligneCompteLabel, u"706100"_s);
    EXPECT_TRUE(s.ligneCompteRempliAutomatiquement);
    EXPECT_EQ(backend.lastRequest("GET", kSuggest)->queryItem(u"type_vente"_s), u"NOURRITURE"_s);
    ASSERT_EQ(s.sections.size(), 1);
    EXPECT_EQ(s.sections[0].components[0].prixUnitaire, 0.5);
    EXPECT_EQ(s.sections[0].quantiteMax, 2);
    // Its own composition stays: no default section is added.
    form().seedDefaultSection();
    EXPECT_EQ(state().sections, s.sections);
}

TEST_F(ProduitFormTest, ASaleTypeAutreAsksNothingAndKeepsTheSavedAccount) {
    backend.on("GET", "/tva/", StandInResponse::json(QJsonArray{formTvaJson(u"t20"_s, 20)}));
    form().init(detail(TypeProduitVente::autre, false));
    form().seedDefaultSection();
    ASSERT_TRUE(backend.waitForRequests("GET", "/tva/", 1));
    // The arrival of the rates request proves that init has run its course. The further 50 ms
    // leave time for an unwanted suggestion request to appear before the count is checked, and for
    // the rates answer to be processed.
    test::runEventsFor(std::chrono::milliseconds(50));
    EXPECT_EQ(requests("GET", kSuggest), 0);
    EXPECT_EQ(state().ligneCompteId, u"compte-enregistre"_s);
    EXPECT_FALSE(state().ligneCompteRempliAutomatiquement);
    EXPECT_EQ(state().tvaSelected, std::nullopt);  // t10 is not in the list
    // An edited product saved without composition gets the default section.
    ASSERT_EQ(state().sections.size(), 1);
    // The default section has bounds of 0 and 50, much wider than the 0 and 1 given to a section
    // added by the user.
    EXPECT_EQ(state().sections[0].nom, u"Composant(s)"_s);
    EXPECT_EQ(state().sections[0].quantiteMax, 50);
    EXPECT_EQ(state().sections[0].quantiteMin, 0);
    // And saving does not ask either, even without an account.
    form().setLigneCompte(std::nullopt, std::nullopt);
    test::runTask(form().ensureCompteVenteResolu());
    EXPECT_EQ(requests("GET", kSuggest), 0);
}

TEST_F(ProduitFormTest, OnlyTheLatestSuggestionCounts) {
    // The answer's id is built from the requested type, so the state shows which of the two
    // answers was applied. The one for NOURRITURE is held back to make it arrive after the later
    // request's answer.
    backend.on("GET", kSuggest, [](const test::RecordedRequest& r) {
        const QString type = r.queryItem(u"type_vente"_s);
        const StandInResponse answer =
            StandInResponse::json(suggestion(type, QString(u"id-"_s + type), type));
        return type == u"NOURRITURE"_s ? answer.heldUntilReleased() : answer;
    });
    form().setTypeVente(TypeProduitVente::nourriture);
    // Makes sure the first request has reached the back-end before the type changes. Otherwise it
    // might not be in flight and the test would not exercise a late answer.
    ASSERT_TRUE(backend.waitForHeld(1));
    form().setTypeVente(TypeProduitVente::marchandise);
    // The loading flag must follow the newer request alone: it drops here while the first one is
    // still held.
    ASSERT_TRUE(test::waitUntil([&] { return !state().isCompteVenteAutoLoading; }));
    EXPECT_EQ(state().ligneCompteId, u"id-MARCHANDISE"_s);
    // The first answer arrives last and changes nothing.
    backend.releaseHeld();
    ASSERT_TRUE(backend.waitForRequests("GET", kSuggest, 2));
    // A late answer that is correctly ignored gives nothing to wait for, so the test lets events
    // run for a fixed time and then checks that the account is still the second one.
    test::runEventsFor(std::chrono::milliseconds(100));
    EXPECT_EQ(state().ligneCompteId, u"id-MARCHANDISE"_s);
    EXPECT_EQ(state().compteVenteAuto->typeVente, TypeProduitVente::marchandise);
    // The same type again asks nothing.
    form().setTypeVente(TypeProduitVente::marchandise);
    EXPECT_FALSE(state().isCompteVenteAutoLoading);
    EXPECT_EQ(requests("GET", kSuggest), 2);
}

TEST_F(ProduitFormTest, WithoutASuggestedAccountTheAutomaticOneGoesAndTheUsersStays) {
    // The three sale types get three outcomes: an account, an answer with an empty id, and a
    // server error. The form treats the last two alike as "unavailable".
    backend.on("GET", kSuggest, [](const test::RecordedRequest& r) {
        const QString type = r.queryItem(u"type_vente"_s);
        if (type == u"NOURRITURE"_s) {
            return StandInResponse::json(suggestion(type, u"l706"_s));
        }
        if (type == u"BOISSON_ALCOOLISEE"_s) {
            return StandInResponse::json(suggestion(type, u""_s));
        }
        return StandInResponse::json(QJsonObject{{"detail", "panne"}}, 500);
    });
    form().setTypeVente(TypeProduitVente::nourriture);
    // The account must have been filled in automatically before the next step, since only then
    // does a missing suggestion clear it.
    ASSERT_TRUE(settleUntil([&] { return state().ligneCompteRempliAutomatiquement; }));
    // An answer without an id: unavailable, the automatic account cleared.
    form().setTypeVente(TypeProduitVente::boissonAlcoolisee);
    ASSERT_TRUE(settleUntil([&] { return state().compteVenteAutoIndisponible; }));
    EXPECT_EQ(state().ligneCompteId, std::nullopt);
    EXPECT_EQ(state().compteVenteAuto, std::nullopt);
    // An account picked by hand survives a failed suggestion.
    form().setLigneCompte(u"l707"_s, u"707"_s);
    form().setTypeVente(TypeProduitVente::marchandise);
    // A new request clears the "unavailable" flag at once and raises the loading flag, so the two
    // are not shown together.
    EXPECT_TRUE(state().isCompteVenteAutoLoading);
    EXPECT_FALSE(state().compteVenteAutoIndisponible);
    ASSERT_TRUE(settleUntil([&] { return state().compteVenteAutoIndisponible; }));
    EXPECT_EQ(state().ligneCompteId, u"l707"_s);
    EXPECT_EQ(state().ligneCompteLabel, u"707"_s);
    // Back to "autre": nothing asked, the user's account kept.
    const int asked = requests("GET", kSuggest);
    form().setTypeVente(TypeProduitVente::autre);
    EXPECT_FALSE(state().compteVenteAutoIndisponible);
    EXPECT_EQ(state().ligneCompteId, u"l707"_s);
    EXPECT_EQ(requests("GET", kSuggest), asked);
}

TEST_F(ProduitFormTest, SavingWaitsForTheSuggestionAndAsksAgainWhenTheAccountIsMissing) {
    int calls = 0;
    // The first answer is held and has an empty id; from the second on, answers carry l706. The
    // counter therefore tells whether the save reused the running request or started another.
    backend.on("GET", kSuggest, [&calls](const test::RecordedRequest& r) {
        ++calls;
        const QString type = r.queryItem(u"type_vente"_s);
        const StandInResponse answer =
            StandInResponse::json(suggestion(type, calls == 1 ? u""_s : u"l706"_s));
        return calls == 1 ? answer.heldUntilReleased() : answer;
    });
    form().setTypeVente(TypeProduitVente::nourriture);
    ASSERT_TRUE(backend.waitForHeld(1));
    // The save waits for the running suggestion, which gives no account, then asks once more.
    auto saving = form().ensureCompteVenteResolu();
    backend.releaseHeld();
    test::runTask(std::move(saving));
    // One request from setTypeVente and one from the save. A third would mean that the save had
    // started its own request without waiting for the one in progress.
    EXPECT_EQ(calls, 2);
    // The empty first answer had no account to give, and the second fills it in. The "unavailable"
    // flag must be gone as well, or the form would show a failure next to a valid account.
    EXPECT_EQ(state().ligneCompteId, u"l706"_s);
    EXPECT_FALSE(state().compteVenteAutoIndisponible);
    // With an account set, waiting asks nothing more.
    settle(form().ensureCompteVenteResolu());
    EXPECT_EQ(calls, 2);
}

TEST_F(ProduitFormTest, PrefillingFromAnArticleMakesItTheOnlyContent) {
    // Switches customisation on first, so that the prefill has something to undo: it must switch
    // it off again along with setting the name and the composition.
    form().togglePerso();
    form().prefillFromInventoryItem(article(u"i7"_s, u"Coca 33cl"_s, u"canette"_s));
    const ProduitFormState s = state();
    EXPECT_EQ(s.nom, u"Coca 33cl"_s);
    EXPECT_FALSE(s.isPerso);
    ASSERT_EQ(s.sections.size(), 1);
    EXPECT_EQ(s.sections[0].nom, u"Contenu"_s);
    // The bounds 1 and 1 make the article a fixed part of the product. Its quantity is 1 in its
    // own unit, and it has no price, unlike a component added in customisable mode, which starts
    // at 0.
    EXPECT_EQ(s.sections[0].quantiteMin, 1);
    EXPECT_EQ(s.sections[0].quantiteMax, 1);
    EXPECT_EQ(s.sections[0].components, (QList<ProductComponentRequest>{{.libelle = u"Coca 33cl"_s,
                                                                         .inventoryItemId = u"i7"_s,
                                                                         .prixUnitaire = std::nullopt,
                                                                         .quantite = 1.0,
                                                                         .unite = u"canette"_s}}));
}

TEST_F(ProduitFormTest, TheCompositionFollowsItsMode) {
    const CatalogueInventoryItem farine = article(u"i1"_s, u"Farine"_s, u"kg"_s);
    // Not customisable and empty: the default section comes back with the article.
    form().addComponent(3, farine);
    ASSERT_EQ(state().sections.size(), 1);
    EXPECT_EQ(state().sections[0].nom, u"Composant(s)"_s);
    EXPECT_EQ(state().sections[0].quantiteMax, 50);
    // Outside customisable mode a component has no extra price at all (null), which differs from a
    // price of 0.
    EXPECT_EQ(state().sections[0].components[0].prixUnitaire, std::nullopt);
    EXPECT_EQ(state().sections[0].components[0].quantite, 1.0);
    form().setComponentQuantite(0, 0, 0.25);
    EXPECT_EQ(state().sections[0].components[0].quantite, 0.25);
    const auto before = state().sections;
    // The section has one component, at index 0. A wrong index must leave the composition as it
    // is, which the copy taken above shows.
    form().removeComponent(0, 5);
    EXPECT_EQ(state().sections, before);

    // Customisable: the composition starts empty and a component needs a section.
    form().togglePerso();
    EXPECT_TRUE(state().sections.isEmpty());
    form().addComponent(0, farine);
    EXPECT_TRUE(state().sections.isEmpty());
    // Names are trimmed before the check, so one made of spaces adds nothing, and "  Sauces " is
    // stored as "Sauces".
    form().addSection(u"   "_s);
    EXPECT_TRUE(state().sections.isEmpty());
    form().addSection(u"  Sauces "_s);
    form().addSection(u"Viandes"_s);
    EXPECT_EQ(state().sections[0].nom, u"Sauces"_s);
    EXPECT_EQ(state().sections[0].quantiteMin, 0);
    EXPECT_EQ(state().sections[0].quantiteMax, 1);
    form().addComponent(5, farine);  // no such section: the current one (0)
    form().addComponent(1, farine);
    EXPECT_EQ(state().sections[0].components.size(), 1);
    // In customisable mode a component starts with an extra price of 0.0, ready to be changed by
    // setComponentPrixExtra.
    EXPECT_EQ(state().sections[0].components[0].prixUnitaire, 0.0);
    EXPECT_EQ(state().sections[1].components.size(), 1);
    form().setComponentPrixExtra(1, 0, 1.5);
    EXPECT_EQ(state().sections[1].components[0].prixUnitaire, 1.5);

    struct Bound {
        double value;
        qint64 stored;
    };
    // Halves round away from zero, so 2.5 gives 3 and -2.5 gives -3, and a negative bound is not
    // clamped. The last case leaves a maximum of 2 in section 0, which the minimum of 4 below then
    // exceeds.
    for (const Bound& b : {Bound{2.5, 3}, Bound{-2.5, -3}, Bound{2.4, 2}}) {
        form().setSectionQtyMax(0, b.value);
        EXPECT_EQ(state().sections[0].quantiteMax, b.stored) << b.value;
    }
    // The setter does not compare the two bounds. A user who wants to raise both may therefore
    // enter the minimum first without the value being refused or altered.
    form().setSectionQtyMin(0, 4);  // above the maximum: stored all the same
    EXPECT_EQ(state().sections[0].quantiteMin, 4);

    // Back to plain: everything entered goes, the default section comes back.
    form().togglePerso();
    ASSERT_EQ(state().sections.size(), 1);
    EXPECT_EQ(state().sections[0].nom, u"Composant(s)"_s);
    EXPECT_TRUE(state().sections[0].components.isEmpty());
}

TEST_F(ProduitFormTest, RemovingSectionsCanEmptyTheComposition) {
    form().togglePerso();
    form().addSection(u"Sauces"_s);
    form().addSection(u"Viandes"_s);
    // Two sections exist, so index 7 is ignored. After the removal of index 0, "Viandes" moves
    // down to 0, which is why the same index is removed twice.
    form().removeSection(7);
    EXPECT_EQ(state().sections.size(), 2);
    form().removeSection(0);
    ASSERT_EQ(state().sections.size(), 1);
    EXPECT_EQ(state().sections[0].nom, u"Viandes"_s);
    form().removeSection(0);
    // In customisable mode the composition may become empty; no default section is put back as it
    // would be in plain mode. The current index must end at 0 so that it stays usable for the next
    // section added.
    EXPECT_TRUE(state().sections.isEmpty());
    EXPECT_EQ(state().currentSectionIndex, 0);
}

TEST_F(ProduitFormTest, TheSettersChangeTheirFieldsOnly) {
    // The setter takes a number but the state holds the text of the field, so 90 becomes "90" and
    // nullopt an empty string.
    form().setTempsPreparation(90);
    EXPECT_EQ(state().tempsPreparation, u"90"_s);
    form().setTempsPreparation(std::nullopt);
    EXPECT_EQ(state().tempsPreparation, u""_s);
    form().setTempsCuisson(45);
    EXPECT_EQ(state().tempsCuisson, u"45"_s);
    form().setTvaEmporter(rate(u"t5"_s, 5.5));
    EXPECT_EQ(state().tvaEmporterSelected->taux, 5.5);
    form().setTvaEmporter(std::nullopt);
    EXPECT_EQ(state().tvaEmporterSelected, std::nullopt);
    form().setHhPrix(u"7"_s);
    // Two toggles switch happy hour on and off again. The price stays in the form, and the
    // creation test shows that hh_prix goes out as null while happy hour is off.
    form().toggleHappyHour();
    form().toggleHappyHour();
    EXPECT_EQ(state().hhPrix, u"7"_s);  // kept while switched off
    form().setNom(u" Frites "_s);
    EXPECT_EQ(state().nom, u" Frites "_s);  // untouched
    // Clearing errors that are not there publishes nothing.
    const int before = notifications;
    form().clearErrors();
    EXPECT_EQ(notifications, before);
    // The form still lacks a price, among others, so validate is sure to record errors for
    // clearErrors to remove.
    form().validate();
    EXPECT_FALSE(state().fieldErrors.isEmpty());
    form().clearErrors();
    EXPECT_TRUE(state().fieldErrors.isEmpty());
}

TEST_F(ProduitFormTest, TheImageIsStoredAndDeletedAtOnce) {
    // Nothing to delete: no request.
    EXPECT_FALSE(test::runTask(form().deleteImage()));
    EXPECT_EQ(requests("DELETE", u"/media/images/"_s), 0);

    backend.on("POST", "/media/images/",
               StandInResponse::json(QJsonObject{{"url", "https://media.example/p/burger.png"},
                                                 {"path", "p/burger.png"},
                                                 {"filename", "burger.png"},
                                                 {"size", 4}}));
    // The escape ends after \x89 because P is not a hexadecimal digit. Without a loaded product
    // the image is not part of a saved record, so its deletion further down goes out at once.
    EXPECT_TRUE(test::runTask(form().uploadImage("\x89PNG", u"burger.png"_s, u"image/png"_s)));
    EXPECT_EQ(state().pathImage, u"https://media.example/p/burger.png"_s);
    EXPECT_FALSE(state().isImageUploading);

    // A failed upload leaves the previous image.
    backend.on("POST", "/media/images/", StandInResponse::json(QJsonObject{{"detail", "trop gros"}}, 413));
    // A failure is returned as false and not thrown. The uploading flag must drop on this path
    // too, or the form would look busy for good.
    EXPECT_FALSE(test::runTask(form().uploadImage("\x89PNG", u"autre.png"_s, u"image/png"_s)));
    EXPECT_EQ(state().pathImage, u"https://media.example/p/burger.png"_s);
    EXPECT_FALSE(state().isImageUploading);

    backend.on("DELETE", "/media/images/", StandInResponse::json(QJsonObject{{"detail", "non"}}, 500));
    EXPECT_FALSE(test::runTask(form().deleteImage()));
    // The image leaves the state only after the server has confirmed the deletion. With a 500 it
    // stays, and the user can try again.
    EXPECT_EQ(state().pathImage, u"https://media.example/p/burger.png"_s);
    backend.on("DELETE", "/media/images/", StandInResponse::empty(204));
    EXPECT_TRUE(test::runTask(form().deleteImage()));
    // The product form keeps just the URL of an image, so the deletion identifies the file by its
    // URL, whereas the menu form can also pass a path.
    EXPECT_EQ(backend.lastRequest("DELETE", u"/media/images/"_s)->queryItem(u"url"_s),
              u"https://media.example/p/burger.png"_s);
    EXPECT_EQ(state().pathImage, std::nullopt);
}

TEST_F(ProduitFormTest, TheChecksReportEachMissingFieldInOrder) {
    struct Case {
        const char* name;
        std::function<void(ProduitFormNotifier&)> change;
        QStringList keys;
    };
    // Each case starts from a valid form and breaks one thing, so the expected key comes from that
    // change. A price of 0 is refused here, although the menu form accepts it. An empty category
    // id counts as no category. The happy hour price is checked only while happy hour is on.
    const QList<Case> cases{
        {"complete", [](ProduitFormNotifier&) {}, {}},
        {"blank name", [](ProduitFormNotifier& f) { f.setNom(u"   "_s); }, {u"nom"_s}},
        {"letters", [](ProduitFormNotifier& f) { f.setPrix(u"abc"_s); }, {u"prix"_s}},
        {"zero", [](ProduitFormNotifier& f) { f.setPrix(u"0"_s); }, {u"prix"_s}},
        {"negative", [](ProduitFormNotifier& f) { f.setPrix(u"-1"_s); }, {u"prix"_s}},
        {"no category",
         [](ProduitFormNotifier& f) { f.setCategorie(u""_s, std::nullopt); },
         {u"id_categorie"_s}},
        {"no account",
         [](ProduitFormNotifier& f) { f.setLigneCompte(std::nullopt, std::nullopt); },
         {u"id_ligne_compte"_s}},
        {"happy hour off, empty price", [](ProduitFormNotifier& f) { f.setHhPrix(u""_s); }, {}},
        {"happy hour at 0",
         [](ProduitFormNotifier& f) {
             f.toggleHappyHour();
             f.setHhPrix(u"0"_s);
         },
         {u"hh_prix"_s}},
        {"happy hour at 8,5",
         [](ProduitFormNotifier& f) {
             f.toggleHappyHour();
             f.setHhPrix(u"8,5"_s);
         },
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Reopens the form for each case, since the values and errors of the previous one would
        // otherwise remain and add keys.
        open(u"r1"_s);
        fillValid();
        c.change(form());
        EXPECT_EQ(form().validate(), c.keys.isEmpty());
        QStringList keys;
        // The errors are a sequence of key and message pairs, not a sorted map, so the loop sees
        // them in the order in which the checks added them.
        for (const auto& [key, message] : state().fieldErrors) {
            keys << key;
        }
        EXPECT_EQ(keys, c.keys);
    }
    // Everything missing: every message, in the rules' order.
    open(u"r1"_s);
    // Happy hour is switched on because its price is checked only then. With it, all six rules
    // fail on an otherwise empty form.
    form().toggleHappyHour();
    EXPECT_FALSE(form().validate());
    EXPECT_EQ(state().fieldErrors,
              (ProduitFieldErrors{{u"nom"_s, u"Le champ « Nom » est requis."_s},
                                  {u"prix"_s, u"Prix invalide"_s},
                                  {u"id_tva"_s, u"Sélectionnez une TVA"_s},
                                  {u"id_categorie"_s, u"Sélectionnez une catégorie"_s},
                                  {u"id_ligne_compte"_s, u"Sélectionnez une ligne de compte"_s},
                                  {u"hh_prix"_s, u"Le prix Happy Hour est obligatoire"_s}}));
    // The name's rule comes first, so its message is the one returned. Changing the order of the
    // checks would change which message the user sees first.
    EXPECT_EQ(state().firstFieldError(), u"Le champ « Nom » est requis."_s);
}

TEST_F(ProduitFormTest, ACreationSendsTheRequestBuiltFromTheTypedTexts) {
    backend.on("POST", "/produits/", StandInResponse::json(QJsonObject{{"id", "p-new"}}, 201));
    fillValid();
    form().setDescription(u"   "_s);
    form().setTempsPreparation(45);
    form().setTempsCuisson(std::nullopt);
    // The allergens are given as a2 then a1, and the request must keep that order instead of
    // sorting the ids.
    form().setAllergenes({CatalogueAllergene{.id = u"a2"_s, .name = u"Lait"_s},
                          CatalogueAllergene{.id = u"a1"_s, .name = u"Gluten"_s}});
    form().togglePerso();
    form().addSection(u"Vide"_s);
    form().addSection(u"Sauces"_s);
    // Index 1 is "Sauces". Section 0, "Vide", gets no component on purpose, to show that the
    // request drops it even though the form holds it and validate accepts it.
    form().addComponent(1, article(u"i1"_s, u"Mayo"_s, u"kg"_s));
    ASSERT_TRUE(form().validate());
    EXPECT_TRUE(test::runTask(form().submit(std::nullopt)));
    EXPECT_TRUE(state().isSubmitting);  // the page closes
    const QJsonObject sent = backend.lastRequest("POST", "/produits/")->jsonObject();
    EXPECT_EQ(sent.value("nom"), "Burger");
    EXPECT_EQ(sent.value("prix").toDouble(), 12.5);
    // A description made of spaces becomes null, with its key still present. The menu form leaves
    // the key out in the same case.
    EXPECT_TRUE(sent.value("description").isNull());
    // Happy hour is off, so the price is sent as null. The take-away rate and the cooking time
    // were not set and go out as null too.
    EXPECT_TRUE(sent.value("hh_prix").isNull());
    EXPECT_EQ(sent.value("id_resto"), "r1");
    EXPECT_EQ(sent.value("id_tva"), "t20");
    EXPECT_TRUE(sent.value("id_tva_emporter").isNull());
    EXPECT_EQ(sent.value("ids_allergene"), (QJsonArray{"a2", "a1"}));
    EXPECT_EQ(sent.value("temps_preparation"), 45);
    EXPECT_TRUE(sent.value("temps_cuisson").isNull());
    EXPECT_EQ(sent.value("est_personnalisable"), true);
    EXPECT_EQ(sent.value("type_vente"), "AUTRE");
    EXPECT_EQ(sent.value("catalog_visibility"), "solo_and_menu");
    // The empty section is left out.
    const QJsonArray sections = sent.value("section_components").toArray();
    ASSERT_EQ(sections.size(), 1);
    EXPECT_EQ(sections[0].toObject().value("nom"), "Sauces");
    // A creation carries a key by which the server can recognise a repeated send. The expected
    // version belongs to updates and must be absent here.
    EXPECT_FALSE(sent.value("idempotency_key").toString().isEmpty());
    EXPECT_FALSE(sent.contains("expected_updated_at"));
}

TEST_F(ProduitFormTest, ACreationKeepsItsKeyAcrossFailuresUntilItSucceeds) {
    fillValid();
    // Gathers the key of every creation recorded so far, in the order sent. It is a lambda so that
    // it can be read again after the later submissions.
    const auto keys = [&] {
        QStringList out;
        for (const test::RecordedRequest& r : backend.requests("POST", "/produits/")) {
            out << r.jsonObject().value("idempotency_key").toString();
        }
        return out;
    };
    // A dropped connection leaves open whether the server created the product. The next attempts
    // must reuse the key so that they do not create it twice, and a 500 is treated in the same
    // way.
    backend.on("POST", "/produits/", StandInResponse::drop());
    EXPECT_FALSE(settle(form().submit(std::nullopt)));
    EXPECT_EQ(state().globalError, u"Erreur de connexion, réessayez"_s);
    EXPECT_FALSE(state().isSubmitting);
    backend.on("POST", "/produits/", StandInResponse::json(QJsonObject{{"detail", "panne"}}, 500));
    EXPECT_FALSE(settle(form().submit(std::nullopt)));
    backend.on("POST", "/produits/", StandInResponse::json(QJsonObject{{"id", "p-new"}}, 201));
    EXPECT_TRUE(settle(form().submit(std::nullopt)));
    // The key is forgotten as soon as a creation succeeds. If it were kept, the next product
    // created from this form would look like a repeat of the first.
    EXPECT_EQ(form().createIdempotencyKey(), std::nullopt);
    const QStringList sentSoFar = keys();
    // Three submissions make at least three requests. The number is a lower bound, so a request
    // that is sent again within one submission is allowed, provided that it carries the same key.
    ASSERT_GE(sentSoFar.size(), 3);
    EXPECT_FALSE(sentSoFar.first().isEmpty());
    // All recorded keys equal the first one exactly when its count matches the size of the list.
    EXPECT_EQ(sentSoFar.count(sentSoFar.first()), sentSoFar.size());
    // A second creation from the same form takes a new key.
    EXPECT_TRUE(settle(form().submit(std::nullopt)));
    EXPECT_NE(keys().last(), sentSoFar.first());

    // A new opening of the page starts with no key.
    open(u"r1"_s);
    EXPECT_EQ(form().createIdempotencyKey(), std::nullopt);
}

TEST_F(ProduitFormTest, WithoutARestaurantNothingIsCreated) {
    // The restaurant is fixed when the container is built, so the form has to be reopened without
    // one. The rest of the form is valid, which leaves the restaurant as the reason for the
    // refusal.
    open(std::nullopt);
    fillValid();
    EXPECT_FALSE(test::runTask(form().submit(std::nullopt)));
    EXPECT_EQ(state().globalError, u"Restaurant non sélectionné"_s);
    EXPECT_FALSE(state().isSubmitting);
    EXPECT_EQ(requests("POST", u"/produits/"_s), 0);
}

TEST_F(ProduitFormTest, AnUpdateSendsTheVersionItOpenedAndTheRecordsRestaurant) {
    backend.on("GET", "/tva/", StandInResponse::json(QJsonArray{}));
    backend.on("PUT", "/produits/p1", StandInResponse::json(QJsonObject{{"id", "p1"}}));
    const ProduitDetail produit = detail(TypeProduitVente::autre);
    form().init(produit);
    // The rates list is empty, so the product's id t10 resolves to nothing and the form has no
    // rate. It is set by hand to complete the form before saving.
    form().setTva(rate(u"t20"_s));
    EXPECT_TRUE(test::runTask(form().submit(produit)));
    const QJsonObject sent = backend.lastRequest("PUT", "/produits/p1")->jsonObject();
    // The record belongs to r9 while the session is in r1. An update must not move a product to
    // the restaurant currently selected.
    EXPECT_EQ(sent.value("id_resto"), "r9");
    // The record's 14:00 at +02:00 is sent as 12:00 in UTC, with three decimals even when they are
    // zero.
    EXPECT_EQ(sent.value("expected_updated_at"), "2025-03-05T12:00:00.000Z");

    // A version read from the server goes back with its own digits, in UTC.
    struct Version {
        const char* read;
        const char* sent;
    };
    // The fraction returns as it was read: .123456 keeps six digits, .120 its final zero and
    // .000100 all its zeros. A text without a fraction gets .000, and one without an offset is
    // taken as UTC. QDateTime stops at milliseconds, so a version rebuilt from it alone would lose
    // digits and no longer match the server's.
    for (const Version& v : {Version{"2025-03-05T14:00:00.123456+02:00", "2025-03-05T12:00:00.123456Z"},
                             Version{"2025-03-05T12:00:00.120Z", "2025-03-05T12:00:00.120Z"},
                             Version{"2025-03-05T12:00:00.000100Z", "2025-03-05T12:00:00.000100Z"},
                             Version{"2025-03-05T12:00:00", "2025-03-05T12:00:00.000Z"}}) {
        SCOPED_TRACE(v.read);
        // The record goes through JSON with just its date replaced, because the original digits
        // exist only in the text that fromJson reads.
        Json json = produit.toJson();
        json.set("updated_at", QString::fromUtf8(v.read));
        const ProduitDetail read = ProduitDetail::fromJson(json);
        // The form was not initialised again, so the version sent comes from the record passed to
        // submit and not from the one given to init.
        EXPECT_TRUE(test::runTask(form().submit(read)));
        EXPECT_EQ(backend.lastRequest("PUT", "/produits/p1")->jsonObject().value("expected_updated_at"),
                  QString::fromUtf8(v.sent));
    }
    EXPECT_FALSE(sent.contains("idempotency_key"));
    EXPECT_EQ(sent.value("hh_prix").toDouble(), 9.5);
}

TEST_F(ProduitFormTest, EachRefusalBecomesItsMessage) {
    struct Case {
        const char* name;
        StandInResponse answer;
        ProduitFieldErrors fieldErrors;
        std::optional<QString> globalError;
    };
    // Two refused fields, in an order other than alphabetical. The checks below read them by
    // position, so the form must keep the server's order.
    const QJsonObject validation{
        {"detail",
         QJsonArray{QJsonObject{{"loc", QJsonArray{"body", "prix"}}, {"msg", "Field required"}},
                    QJsonObject{{"loc", QJsonArray{"body", "id_categorie"}}, {"msg", "Field required"}}}}};
    // The three conflicts share status 409 and differ in their code. The form must choose its
    // message by that code and not show the server's "Conflit".
    const auto conflict = [](const QString& code) {
        return StandInResponse::json(
            QJsonObject{{"detail", QJsonObject{{"code", code}, {"message", "Conflit"}}}}, 409);
    };
    // A 422 fills the field errors and leaves globalError empty, whereas the menu form also sets a
    // general message. The other cases do the reverse. For the 403 and the 404 a fixed message
    // replaces the server's "non".
    const QList<Case> cases{
        {"422", StandInResponse::json(validation, 422), {}, std::nullopt},
        {"tva emporter",
         conflict(u"CLICK_COLLECT_TVA_EMPORTER_REQUISE"_s),
         {},
         u"Le Click & Collect est activé : définissez la TVA à emporter de ce produit avant d’enregistrer."_s},
        {"modifie ailleurs",
         conflict(u"PRODUIT_MODIFIE_AILLEURS"_s),
         {},
         u"Cette fiche a été modifiée ailleurs depuis que vous l’avez ouverte (autre appareil ou mise en "
         u"rupture) : "
         u"rien n’a été enregistré. Fermez-la et rouvrez-la pour repartir de la version à jour."_s},
        {"cle reutilisee",
         conflict(u"IDEMPOTENCY_KEY_REUSED"_s),
         {},
         u"Ce produit a déjà été créé lors d’un envoi précédent (la connexion avait coupé) : fermez la "
         u"fiche, "
         u"retrouvez-le dans la carte et modifiez-le."_s},
        {"403", StandInResponse::json(QJsonObject{{"detail", "non"}}, 403), {}, u"Action non autorisée"_s},
        {"404", StandInResponse::json(QJsonObject{{"detail", "non"}}, 404), {}, u"Élément introuvable"_s},
        {"network", StandInResponse::drop(), {}, u"Erreur de connexion, réessayez"_s},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new form for each refusal, so that an error left by the previous case cannot satisfy
        // the check.
        open(u"r1"_s);
        backend.on("POST", "/produits/", c.answer);
        fillValid();
        EXPECT_FALSE(settle(form().submit(std::nullopt)));
        // Each refusal must make the form ready again, or the user could not correct it and
        // resend.
        EXPECT_FALSE(state().isSubmitting);
        EXPECT_EQ(state().globalError, c.globalError);
        if (QByteArray(c.name) == "422") {
            ASSERT_EQ(state().fieldErrors.size(), 2);
            EXPECT_EQ(state().fieldErrors[0].first, u"prix"_s);
            EXPECT_EQ(state().fieldErrors[1].first, u"id_categorie"_s);
        } else {
            EXPECT_TRUE(state().fieldErrors.isEmpty());
        }
        // The typed values stay for another try.
        EXPECT_EQ(state().nom, u"  Burger  "_s);
    }
}

TEST_F(ProduitFormTest, TheSavedImageGoesOnlyWithTheSaveThatDropsIt) {
    backend.on("GET", "/tva/", StandInResponse::json(QJsonArray{}));
    backend.on("DELETE", "/media/images/", StandInResponse::empty(204));
    ProduitDetail produit = detail(TypeProduitVente::autre);
    // The image must be in the record before init, which is how the form learns that this file
    // belongs to a saved product and may not be deleted at once.
    produit.pathImage = u"https://media.example/p/saved.png"_s;
    form().init(produit);
    form().setTva(rate(u"t20"_s));

    // Removed on the form: nothing is deleted yet.
    EXPECT_TRUE(test::runTask(form().deleteImage()));
    EXPECT_EQ(state().pathImage, std::nullopt);
    EXPECT_EQ(requests("DELETE", u"/media/images/"_s), 0);

    // A refused save keeps the stored file.
    backend.on("PUT", "/produits/p1", StandInResponse::json(QJsonObject{{"detail", "non"}}, 403));
    // The deletion must follow a confirmed save. Had it gone first, this 403 would leave the
    // stored product naming a file that no longer exists.
    EXPECT_FALSE(settle(form().submit(produit)));
    EXPECT_EQ(requests("DELETE", u"/media/images/"_s), 0);

    // A new image uploaded meanwhile and removed again goes at once: it was never saved.
    backend.on("POST", "/media/images/",
               StandInResponse::json(QJsonObject{{"url", "https://media.example/p/new.png"},
                                                 {"path", "p/new.png"},
                                                 {"filename", "new.png"},
                                                 {"size", 4}}));
    EXPECT_TRUE(test::runTask(form().uploadImage("\x89PNG", u"new.png"_s, u"image/png"_s)));
    // The current image is now the new upload, so its own URL is the one deleted. The saved image
    // must remain marked for deletion meanwhile, since nothing removes it on the form again before
    // the last save.
    EXPECT_TRUE(test::runTask(form().deleteImage()));
    ASSERT_EQ(requests("DELETE", u"/media/images/"_s), 1);
    EXPECT_EQ(backend.lastRequest("DELETE", u"/media/images/"_s)->queryItem(u"url"_s),
              u"https://media.example/p/new.png"_s);

    // The save that drops the saved image deletes it afterwards.
    backend.on("PUT", "/produits/p1", StandInResponse::json(QJsonObject{{"id", "p1"}}));
    EXPECT_TRUE(settle(form().submit(produit)));
    EXPECT_TRUE(backend.lastRequest("PUT", "/produits/p1")->jsonObject().value("path_image").isNull());
    // The count covers the whole test: one deletion for the new upload and one for the saved
    // image. A third would mean that a file had been deleted twice.
    ASSERT_EQ(requests("DELETE", u"/media/images/"_s), 2);
    EXPECT_EQ(backend.lastRequest("DELETE", u"/media/images/"_s)->queryItem(u"url"_s),
              u"https://media.example/p/saved.png"_s);
}

TEST_F(ProduitFormTest, AnEditAbandonedAfterRemovingTheImageKeepsIt) {
    backend.on("GET", "/tva/", StandInResponse::json(QJsonArray{}));
    ProduitDetail produit = detail(TypeProduitVente::autre);
    produit.pathImage = u"https://media.example/p/saved.png"_s;
    form().init(produit);
    // Puts off the deletion as in the previous test, but no save follows, so the stored product
    // still refers to this file.
    EXPECT_TRUE(test::runTask(form().deleteImage()));
    // Closing the last subscription ends the form as leaving the page would. The events are then
    // flushed so that a deletion started at that moment would be counted.
    subscription.close();
    test::flushEvents();
    EXPECT_EQ(requests("DELETE", u"/media/images/"_s), 0);
}

}  // namespace
}  // namespace tavik::catalogue
