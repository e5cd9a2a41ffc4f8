// The menu form: section editing, the local checks and the submission over the stand-in back-end.

#include "features/staff/catalogue/state/menu_form_notifier.h"
#include "core/offline/offline_test_session.h"
#include "support/async_test.h"
#include "support/stand_in_backend.h"

#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonObject>

#include <cmath>
#include <limits>

using namespace Qt::StringLiterals;

namespace tavik::catalogue {
namespace {

using test::StandInResponse;

// The display name is derived from the id, so produit("a") carries the name "Produit a". Two
// drafts made with the same id and extra price therefore compare equal, which the expectations on
// whole product entries rely on.
MenuSectionProductDraft produit(const QString& id, double prixExtra = 0) {
    return {.idProduit = id, .prixExtra = prixExtra, .nom = u"Produit "_s + id};
}

CatalogueCategorie catalogueCategorie(const QString& id) {
    return {.id = id, .libelle = u"Menus"_s};
}

class MenuFormTest : public ::testing::Test {
  protected:
    void SetUp() override { start(u"r1"_s); }
    // Also called from a test body to begin again with another restaurant, or with none when given
    // nullopt. The old subscription is closed before its container is destroyed, and the new
    // container starts with a new form. The back-end is a member and is not replaced, so its
    // scripted answers and recorded requests carry over.
    void start(std::optional<QString> restoId) {
        subscription.close();
        container.reset();
        container = std::make_unique<ProviderContainer>(session.overrides(backend, std::move(restoId)));
        // The page keeps the form alive while it is open.
        subscription = container->listen(menuFormNotifierProvider, [](const MenuFormState&) {});
    }
    MenuFormNotifier& form() { return container->notifier(menuFormNotifierProvider); }
    // Returns a reference into the notifier. A test that compares before and after must copy the
    // state into a value, as the "before" variables do, or it would compare the live state with
    // itself.
    const MenuFormState& state() { return form().state(); }
    // Runs the submission to its end before returning. Without a menu the form creates one with
    // POST; with a menu it updates that menu with PUT. The parameters are ordered for the tests,
    // and the description, which is second in the notifier's own submit, comes last here so that
    // it can be left out.
    bool submit(const QString& nom, const QString& prix, std::optional<MenuDetail> menu = std::nullopt,
                const QString& description = {}) {
        return test::runTask(form().submit(nom, description, prix, std::move(menu)));
    }
    // Three sections A, B, C of one product each.
    void threeSections() {
        for (const QString& nom : {u"A"_s, u"B"_s, u"C"_s}) {
            form().addSection(nom, std::nullopt);
            // addSection appends, so size() - 1 is the index of the section just added. Its
            // product takes the lower-case name as id: section A holds product "a".
            form().addProductAt(state().sections.size() - 1, produit(nom.toLower()));
        }
    }
    QStringList sectionNames() {
        QStringList out;
        for (const MenuSectionDraft& s : state().sections) {
            out << s.nom;
        }
        return out;
    }

    test::StandInBackend backend;
    test::OfflineTestSession session;
    std::unique_ptr<ProviderContainer> container;
    ProviderSubscription subscription;
};

TEST_F(MenuFormTest, AFreshFormIsEmptyAvailableAndShownOnTheCard) {
    // The whole state is compared with a default-constructed one, so a field added later is
    // covered too if the equality takes it into account.
    EXPECT_EQ(state(), MenuFormState{});
    EXPECT_EQ(state().visibility, u"solo_and_menu"_s);
    EXPECT_TRUE(state().isDisponible);
    EXPECT_FALSE(state().isSubmitting);
    // The name is kept as typed, spaces included, and an empty description stays an empty string
    // instead of becoming null. A new section allows 0 to 1 choices. Its ordre counts from 1 here,
    // whereas the request numbers the sections from 0.
    form().addSection(u"  Entrées "_s, u""_s);
    EXPECT_EQ(state().sections.value(0),
              (MenuSectionDraft{
                  .nom = u"  Entrées "_s, .description = u""_s, .minChoix = 0, .maxChoix = 1, .ordre = 1}));
    form().addSection(u"Plats"_s, std::nullopt);
    EXPECT_EQ(state().sections.value(1).ordre, 2);
}

TEST_F(MenuFormTest, SectionOperationsIgnoreIndicesOutsideTheirLists) {
    threeSections();
    const MenuFormState before = state();
    // With three sections the valid indices are 0 to 2, so 3 is one past the end. The calls cover
    // a move onto the same place, a negative index, an index past the sections and an index past
    // the products of section 0, which has one. None of them may throw or touch the state.
    form().moveSection(1, 1);
    form().moveSection(-1, 0);
    form().moveSection(0, 3);
    form().removeSectionAt(3);
    form().addProductAt(-1, produit(u"x"_s));
    form().removeProductAt(0, 1);
    form().setPrixExtraAt(0, 5, 2.0);
    form().setMinChoix(7, 2);
    EXPECT_EQ(state(), before);

    // The target is the index in the resulting list: A leaves 0, B and C slide down, and A lands
    // at 2, giving B, C, A. The move from 2 to 1 then gives B, A, C.
    form().moveSection(0, 2);
    EXPECT_EQ(sectionNames(), (QStringList{u"B"_s, u"C"_s, u"A"_s}));
    form().moveSection(2, 1);
    EXPECT_EQ(sectionNames(), (QStringList{u"B"_s, u"A"_s, u"C"_s}));
    form().removeSectionAt(0);
    EXPECT_EQ(sectionNames(), (QStringList{u"A"_s, u"C"_s}));

    // The same product twice: two entries, each with its own extra price.
    form().addProductAt(0, produit(u"a"_s));
    // Index 1 is the copy just added to section A. Entries are addressed by position because both
    // share the id "a", so the first must keep its price of 0.
    form().setPrixExtraAt(0, 1, 1.5);
    ASSERT_EQ(state().sections[0].produits.size(), 2);
    EXPECT_EQ(state().sections[0].produits[0].prixExtra, 0);
    EXPECT_EQ(state().sections[0].produits[1], produit(u"a"_s, 1.5));
    // Removing by position takes out the first entry and leaves the one priced 1.5. A removal by
    // product id would have taken both or the wrong one.
    form().removeProductAt(0, 0);
    EXPECT_EQ(state().sections[0].produits, (QList{produit(u"a"_s, 1.5)}));
}

TEST_F(MenuFormTest, ChoiceCountsRoundHalvesAwayFromZero) {
    form().addSection(u"S"_s, std::nullopt);
    struct Case {
        double typed;
        qint64 stored;
    };
    // 2.5 gives 3 and -0.5 gives -1, so a half moves away from zero on both sides, and a negative
    // result is stored without being clamped to 0. The case 2.6 comes last on purpose or not, but
    // the checks after the loop depend on it: they expect the 3 it leaves in both fields.
    for (const Case c : {Case{2.5, 3}, Case{2.4, 2}, Case{-0.5, -1}, Case{0.4, 0}, Case{2.6, 3}}) {
        form().setMinChoix(0, c.typed);
        EXPECT_EQ(state().sections[0].minChoix, c.stored) << c.typed;
        form().setMaxChoix(0, c.typed);
        EXPECT_EQ(state().sections[0].maxChoix, c.stored) << c.typed;
    }
    // A number that is not finite changes nothing.
    form().setMinChoix(0, std::numeric_limits<double>::quiet_NaN());
    form().setMaxChoix(0, std::numeric_limits<double>::infinity());
    EXPECT_EQ(state().sections[0].minChoix, 3);
    EXPECT_EQ(state().sections[0].maxChoix, 3);
}

TEST_F(MenuFormTest, LocalChecksReportEveryFieldAndSendNothing) {
    struct Case {
        QString prix;
        std::optional<QString> message;
    };
    form().setCategorie(catalogueCategorie(u"c1"_s));
    // A comma counts as the decimal separator and outer spaces are ignored, so " 12,50 " passes. A
    // price of 0 is accepted for a menu. "NaN" and "Infinity" are refused like text, and a second
    // comma makes the number invalid.
    for (const Case& c : {Case{u"abc"_s, u"Prix invalide"_s}, Case{u"-1"_s, u"Le prix doit être positif"_s},
                          Case{u""_s, u"Prix invalide"_s}, Case{u" 12,50 "_s, std::nullopt},
                          Case{u"0"_s, std::nullopt}, Case{u"NaN"_s, u"Prix invalide"_s},
                          Case{u"Infinity"_s, u"Prix invalide"_s}, Case{u"1,2,3"_s, u"Prix invalide"_s}}) {
        // value() gives an empty string when the map has no "prix" entry, and value_or does the
        // same for a case without a message, so an accepted price compares as empty with empty.
        EXPECT_EQ(menuFormErrors(state(), u"Midi"_s, c.prix).value(u"prix"_s), c.message.value_or(QString()))
            << qPrintable(c.prix);
    }

    form().addSection(u"Plats"_s, std::nullopt);
    form().addSection(u"Desserts"_s, std::nullopt);
    // A maximum of 0 means unlimited, so a minimum of 3 passes in section 0. Section 1 keeps the
    // default maximum of 1, and its minimum of 2 breaks the rule.
    form().setMinChoix(0, 3);
    form().setMaxChoix(0, 0);  // no upper bound: passes
    form().setMinChoix(1, 2);  // above its maximum of 1
    form().setCategorie(std::nullopt);
    EXPECT_FALSE(submit(u"   "_s, u"abc"_s));
    // The whole map is compared, so the test also proves that section 0 reports nothing. A
    // section's error key carries its zero-based index, hence section_1 for the second one, while
    // the message names the section. The name made of spaces counts as missing.
    EXPECT_EQ(state().fieldErrors,
              (QMap<QString, QString>{
                  {u"nom"_s, u"Le champ « Nom » est requis."_s},
                  {u"id_categorie"_s, u"Sélectionnez une catégorie"_s},
                  {u"prix"_s, u"Prix invalide"_s},
                  {u"section_1"_s, u"La quantité min ne peut pas dépasser la quantité max (Desserts)"_s},
              }));
    EXPECT_EQ(state().globalError, u"Vérifiez les champs"_s);
    EXPECT_FALSE(state().isSubmitting);
    EXPECT_EQ(backend.count("POST", "/menus/"), 0);
}

TEST_F(MenuFormTest, ANewMenuIsSentWithItsSectionsInOrder) {
    backend.on("POST", "/menus/", StandInResponse::json(QJsonObject{{"id", "m1"}}, 201));
    form().setCategorie(catalogueCategorie(u"c9"_s));
    form().setVisibility(u"only_in_menu"_s);
    form().setDisponible(false);
    form().addSection(u"Entrées"_s, u""_s);
    form().addSection(u"Plats"_s, u"Au choix"_s);
    form().addProductAt(1, {.idProduit = u"p1"_s, .prixExtra = 1.5, .nom = u"Steak"_s});
    form().setMaxChoix(1, 2);
    ASSERT_TRUE(submit(u" Midi "_s, u"12,50"_s, std::nullopt, u"   "_s));
    // A successful submission leaves isSubmitting set, unlike a refused one, so the form does not
    // become ready for a second send.
    EXPECT_TRUE(state().isSubmitting);
    const auto* sent = backend.lastRequest("POST", "/menus/");
    // The assertion stops the test before the pointer is dereferenced if no request was recorded.
    ASSERT_NE(sent, nullptr);
    // The body is compared as a whole, so an additional or missing key fails. The name is trimmed
    // and "12,50" becomes 12.5. The blank menu description and the empty one of "Entrées" are left
    // out, whereas a missing image is sent as null. The sections, held with ordre 1 and 2, go out
    // as 0 and 1.
    EXPECT_EQ(Json::parse(sent->body).toBytes(),
              R"({"nom":"Midi","prix":12.5,"path_image":null,"is_disponible":false,"id_resto":"r1",)"
              R"("id_categorie":"c9","catalog_visibility":"only_in_menu","sections":[)"
              R"({"nom":"Entrées","ordre":0,"min_choix":0,"max_choix":1,"produits":[]},)"
              R"({"nom":"Plats","description":"Au choix","ordre":1,"min_choix":0,"max_choix":2,)"
              R"("produits":[{"id_produit":"p1","prix_extra":1.5,"nom":"Steak"}]}]})");
}

TEST_F(MenuFormTest, AnEditedMenuKeepsItsCategoryAndRestaurantAndRenumbersItsSections) {
    backend.on("PUT", "/menus/m1", StandInResponse::empty());
    // The restaurant r7 differs from the session's r1, so the test can tell which one is sent. The
    // ordre values 5, 2 and 9 are neither sorted nor consecutive, and the list must stay in the
    // order it was read. Sections s2 and s3 have no "produits" key.
    const MenuDetail menu = MenuDetail::fromJson(Json::parse(R"({"id":"m1","nom":"Soir","prix":20,
        "path_image":"menus/soir.png","is_disponible":true,"id_resto":"r7","id_categorie":"c3",
        "catalog_visibility":"only_solo","sections":[
          {"id":"s1","nom":"A","ordre":5,"produits":[{"id":"p1","prix_extra":2,"nom":"Vin"}]},
          {"id":"s2","nom":"B","ordre":2,"description":"d"},{"id":"s3","nom":"C","ordre":9}]})"));
    form().init(menu);
    EXPECT_EQ(state().idCategorie, u"c3"_s);
    // The menu carries just the category's id, so the form has the id but no category object.
    // Saving must work from the id alone.
    EXPECT_EQ(state().categorie, std::nullopt);
    EXPECT_EQ(state().visibility, u"only_solo"_s);
    EXPECT_EQ(state().imageUrl, u"menus/soir.png"_s);
    EXPECT_EQ(state().sections.value(0).produits,
              (QList{MenuSectionProductDraft{.idProduit = u"p1"_s, .prixExtra = 2, .nom = u"Vin"_s}}));
    EXPECT_EQ(state().sections.value(2).ordre, 9);

    // Moved sections keep the order they were read with, but go out numbered by position.
    form().moveSection(0, 2);
    EXPECT_EQ(state().sections.value(2).ordre, 5);
    // Moves A back to the front, so the sections are A, B, C again with stored ordre 5, 2, 9. The
    // request must show 0, 1, 2, which proves that the stored values are not sent.
    form().moveSection(2, 0);
    ASSERT_TRUE(submit(u"Soir"_s, u"20"_s, menu, u"Le soir"_s));
    const Json body = Json::parse(backend.lastRequest("PUT", "/menus/m1")->body);
    EXPECT_EQ(body["id_resto"].toString(), u"r7"_s);
    EXPECT_EQ(body["id_categorie"].toString(), u"c3"_s);
    EXPECT_EQ(body["path_image"].toString(), u"menus/soir.png"_s);
    EXPECT_EQ(body["description"].toString(), u"Le soir"_s);
    for (qsizetype i = 0; i < 3; ++i) {
        EXPECT_EQ(body["sections"].at(i)["ordre"].toInt64(), i);
    }
}

TEST_F(MenuFormTest, FailuresEndInAMessageAndLeaveTheFormReady) {
    form().setCategorie(catalogueCategorie(u"c1"_s));
    struct Case {
        StandInResponse answer;
        QString message;
        QMap<QString, QString> fieldErrors;
    };
    // In a 422 answer, "loc" holds the path of the refused field, and its last part, "nom",
    // becomes the key in fieldErrors. The 403 shows a fixed message in place of the server's
    // "non", and drop() stands for a connection that fails without an answer.
    const QList<Case> cases{
        {StandInResponse::json(
             QJsonObject{{"detail", QJsonArray{QJsonObject{{"loc", QJsonArray{"body", "nom"}},
                                                           {"msg", "Déjà utilisé"},
                                                           {"type", "value_error"}}}}},
             422),
         u"Vérifiez les champs"_s,
         {{u"nom"_s, u"Déjà utilisé"_s}}},
        {StandInResponse::json(QJsonObject{{"detail", "non"}}, 403), u"Action non autorisée"_s, {}},
        {StandInResponse::drop(), u"Erreur de connexion, réessayez"_s, {}},
    };
    // One form goes through all cases. The first leaves an error on "nom" and the next expects no
    // field errors, so a new submission must discard those of the previous one.
    for (const Case& c : cases) {
        backend.on("POST", "/menus/", c.answer);
        EXPECT_FALSE(submit(u"Midi"_s, u"10"_s));
        EXPECT_EQ(state().globalError, c.message);
        EXPECT_EQ(state().fieldErrors, c.fieldErrors);
        EXPECT_FALSE(state().isSubmitting);
    }
    // Another refusal shows the server's message.
    backend.on("POST", "/menus/", StandInResponse::json(QJsonObject{{"detail", "Menu en double"}}, 409));
    EXPECT_FALSE(submit(u"Midi"_s, u"10"_s));
    EXPECT_EQ(state().globalError, u"Menu en double"_s);
}

TEST_F(MenuFormTest, CreatingWithoutARestaurantSendsNothing) {
    // Replaces the container made by SetUp, since the restaurant is given to the overrides when
    // the container is built.
    start(std::nullopt);
    form().setCategorie(catalogueCategorie(u"c1"_s));
    EXPECT_FALSE(submit(u"Midi"_s, u"10"_s));
    EXPECT_EQ(state().globalError, u"Restaurant non sélectionné"_s);
    EXPECT_FALSE(state().isSubmitting);
    // Nothing is scripted in this test, so a request sent by mistake would have no scripted answer
    // to match.
    EXPECT_TRUE(backend.unscripted().isEmpty());
}

TEST_F(MenuFormTest, TheImageIsUploadedAndDeletedThroughTheMediaStore) {
    backend.on(
        "POST", "/media/images/",
        StandInResponse::json(QJsonObject{
            {"url", "https://cdn/m.png"}, {"path", "menus/m.png"}, {"filename", "m.png"}, {"size", 3}}));
    backend.on("DELETE", "/media/images/", StandInResponse::empty());
    const MediaUpload uploaded = test::runTask(form().uploadMenuImage("png", u"m.png"_s));
    EXPECT_EQ(uploaded.path, u"menus/m.png"_s);
    // The form shows the uploaded file by its URL, while the returned upload also carries the
    // storage path. The deletion below passes both on as query items. No menu was loaded, so this
    // image belongs to no saved record and is deleted at once.
    EXPECT_EQ(state().imageUrl, u"https://cdn/m.png"_s);
    EXPECT_TRUE(test::runTask(form().deleteMenuImage(u"menus/m.png"_s, u"https://cdn/m.png"_s)));
    EXPECT_EQ(state().imageUrl, std::nullopt);
    const auto* deleted = backend.lastRequest("DELETE", "/media/images/");
    EXPECT_EQ(deleted->queryItem(u"path"_s), u"menus/m.png"_s);
    EXPECT_EQ(deleted->queryItem(u"url"_s), u"https://cdn/m.png"_s);

    // A failed upload propagates and leaves the image as it was.
    backend.on("POST", "/media/images/", StandInResponse::json(QJsonObject{{"detail", "non"}}, 403));
    // Unlike the product form's upload, which returns false, this one lets the exception reach the
    // caller, who has to handle it.
    EXPECT_THROW(test::runTask(form().uploadMenuImage("png", u"m.png"_s)), ForbiddenException);
    EXPECT_EQ(state().imageUrl, std::nullopt);
}

TEST_F(MenuFormTest, TheSavedImageIsDeletedOnlyOnceTheSaveThatDropsItSucceeds) {
    const MenuDetail menu = MenuDetail::fromJson(Json::parse(R"({"id":"m1","nom":"Soir","prix":20,
        "path_image":"menus/soir.png","is_disponible":true,"id_resto":"r7","id_categorie":"c3",
        "catalog_visibility":"solo_and_menu","sections":[]})"));
    backend.on("DELETE", "/media/images/", StandInResponse::empty());
    // init tells the form which image is the saved one. That is what makes the deletion below
    // wait, where the same call on an uploaded, unsaved image sends its request at once.
    form().init(menu);

    // Removed on the form: the stored file stays while the menu still names it.
    EXPECT_TRUE(test::runTask(form().deleteMenuImage(u"menus/soir.png"_s, std::nullopt)));
    EXPECT_EQ(state().imageUrl, std::nullopt);
    EXPECT_EQ(backend.count("DELETE", "/media/images/"), 0);

    // A refused save keeps it too.
    backend.on("PUT", "/menus/m1", StandInResponse::json(QJsonObject{{"detail", "non"}}, 403));
    EXPECT_FALSE(submit(u"Soir"_s, u"20"_s, menu));
    EXPECT_EQ(backend.count("DELETE", "/media/images/"), 0);

    // The save that drops it deletes it, by its stored path.
    backend.on("PUT", "/menus/m1", StandInResponse::empty());
    // The deletion put off earlier must survive the refused save above, since deleteMenuImage is
    // not called again before this second attempt.
    EXPECT_TRUE(submit(u"Soir"_s, u"20"_s, menu));
    EXPECT_TRUE(Json::parse(backend.lastRequest("PUT", "/menus/m1")->body)["path_image"].isNull());
    ASSERT_EQ(backend.count("DELETE", "/media/images/"), 1);
    const auto* deleted = backend.lastRequest("DELETE", "/media/images/");
    EXPECT_EQ(deleted->queryItem(u"path"_s), u"menus/soir.png"_s);
    // Only the path was given to deleteMenuImage, with nullopt for the URL, so the request must
    // not carry a "url" item.
    EXPECT_FALSE(deleted->query.hasQueryItem(u"url"_s));
}

TEST_F(MenuFormTest, AnAbandonedEditKeepsTheSavedImage) {
    const MenuDetail menu = MenuDetail::fromJson(Json::parse(R"({"id":"m1","nom":"Soir","prix":20,
        "path_image":"menus/soir.png","is_disponible":true,"id_resto":"r7","id_categorie":"c3",
        "catalog_visibility":"solo_and_menu","sections":[]})"));
    form().init(menu);
    EXPECT_TRUE(test::runTask(form().deleteMenuImage(u"menus/soir.png"_s, std::nullopt)));
    // The page closes: the form goes with it and nothing was deleted.
    subscription.close();
    // Lets pending events run before counting, so that a deletion started by the closing form
    // would have a chance to show.
    test::flushEvents();
    EXPECT_EQ(backend.count("DELETE", "/media/images/"), 0);
}

TEST_F(MenuFormTest, NumbersThatAreNotFiniteChangeNothing) {
    form().addSection(u"A"_s, std::nullopt);
    // The extra price starts at 1.5 so that a setter falling back to 0 would be noticed. Likewise
    // the section starts with a minimum of 0 and a maximum of 1.
    form().addProductAt(0, produit(u"p"_s, 1.5));
    const MenuFormState before = state();
    for (const double value :
         {std::nan(""), std::numeric_limits<double>::infinity(), -std::numeric_limits<double>::infinity()}) {
        form().setMinChoix(0, value);
        form().setMaxChoix(0, value);
        form().setPrixExtraAt(0, 0, value);
    }
    EXPECT_EQ(state(), before);
}

}  // namespace
}  // namespace tavik::catalogue
