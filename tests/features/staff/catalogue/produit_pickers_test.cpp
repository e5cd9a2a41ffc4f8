// The lists and pickers of the product form, as real widgets over the stand-in back-end.

#include "core/offline/offline_test_session.h"
#include "features/staff/catalogue/produit_test_support.h"
#include "features/staff/catalogue/widgets/accounting_list_sheets.h"
#include "features/staff/catalogue/widgets/allergenes_picker_sheet.h"
#include "features/staff/catalogue/widgets/inventaire_picker_sheet.h"
#include "shared/components/tavik_modal.h"
#include "shared/utils/widget_scope.h"
#include "support/async_test.h"
#include "support/catalogue/tva_rates_fixture.h"
#include "support/stand_in_backend.h"
#include "support/widget_test.h"
#include "theme/app_theme.h"
#include "theme/theme_switch.h"

#include <gtest/gtest.h>

#include <QTest>

#include <QApplication>
#include <QJsonArray>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>

using namespace Qt::StringLiterals;

namespace tavik::catalogue {
namespace {

using test::StandInResponse;

// Drives the VAT, account line, allergen and article pickers as real widgets in a window, with
// their requests answered by canned responses. A picker test registers its answer on the backend
// first, opens the picker and gets a pending task back, works the widgets it finds by text or
// object name, then runs the task to read the choice. The window, the container, the session and
// the backend belong to the fixture, so one test's requests and dialogs don't reach the next. The
// search filter alone is tested as a plain function call.
class ProduitPickersTest : public ::testing::Test {
  protected:
    void SetUp() override {
        applyAppTheme(AppTheme::light());
        // The providers are tied to this test's backend and session here, with r1 as the
        // restaurant; the article picker test finds that id again in its request.
        container = std::make_unique<ProviderContainer>(session.overrides(backend, u"r1"_s));
        window = std::make_unique<QWidget>();
        window->resize(1000, 860);
        provideScope(window.get(), container->scope());
        window->show();
        // Keyboard focus belongs to the active window, and the article search test reads
        // QApplication::focusWidget().
        QApplication::setActiveWindow(window.get());
    }
    // The window goes before the container, because its widgets work with the scope that the
    // container owns.
    void TearDown() override {
        window.reset();
        container.reset();
    }
    // Gives the content of the topmost modal once its graphics effect is gone, meaning it has
    // finished fading in. With two dialogs stacked it is the upper one. On a timeout the failure
    // is recorded but the last content seen is still returned, which can be null.
    QWidget* sheet() {
        QWidget* content = nullptr;
        EXPECT_TRUE(test::waitUntil([&] {
            const auto open = TavikModalOverlay::openIn(window.get());
            content = open.isEmpty() ? nullptr : open.last()->content();
            return content != nullptr && content->graphicsEffect() == nullptr;
        }));
        return content;
    }
    // Searches the whole window and not just the top sheet, and keeps polling, so it suits text
    // that appears after a response.
    bool shows(const QString& text) {
        return test::waitUntil([&] { return test::findByText<QWidget>(window.get(), text) != nullptr; });
    }
    // Passes the session's clock to the shared helper, which shows() does not do. The failed VAT
    // load is awaited this way.
    bool settleUntil(const std::function<bool()>& predicate) {
        return produit_test::settleUntil(*session.clock, predicate);
    }

    // Members are destroyed in reverse order, so the backend and the session, from which the
    // container's overrides are built, outlive it.
    test::StandInBackend backend;
    test::OfflineTestSession session;
    std::unique_ptr<ProviderContainer> container;
    std::unique_ptr<QWidget> window;
};

TEST_F(ProduitPickersTest, TheVatListShowsASkeletonThenTheRatesAndGivesTheTappedOne) {
    // The answer is held back so that the loading state lasts until releaseHeld() and can be
    // examined without a race.
    backend.on("GET", "/tva/",
               StandInResponse::json(QJsonArray{test::tvaRateJson(u"t20"_s, u"Normal"_s, 20, u"l1"_s),
                                                test::tvaRateJson(u"t55"_s, u"Réduit"_s, 5.5, u"l1"_s),
                                                test::tvaRateJson(u"t21"_s, u"Presse"_s, 2.1, u"l1"_s)})
                   .heldUntilReleased());
    auto chosen = showTvaListeSheet(window.get(), container->scope());
    ASSERT_TRUE(backend.waitForHeld(1));
    // A QPointer turns null if the content is deleted while events run, where a plain pointer
    // would dangle.
    const QPointer<QWidget> content = sheet();
    ASSERT_TRUE(
        test::waitUntil([&] { return test::findByName<QWidget>(content, u"tvaSkeleton"_s) != nullptr; }));
    // These texts come from the skeleton, not from the response: the answer is still held, and it
    // carries three rates, not five.
    EXPECT_EQ(test::findAllByText(content, u"20%"_s).size(), 5);
    EXPECT_EQ(test::findAllByText(content, u"Taux de TVA"_s).size(), 5);
    test::saveSnapshot(window.get(), u"tva_liste_skeleton"_s);
    test::expectNothingClipped(window.get());
    backend.releaseHeld();
    // Rates written the French way, closed up to their sign.
    ASSERT_TRUE(shows(u"5,5%"_s));
    EXPECT_TRUE(shows(u"2,1%"_s));
    EXPECT_TRUE(shows(u"Choisissez un taux de tva"_s));
    test::saveSnapshot(window.get(), u"tva_liste"_s);
    test::expectNothingClipped(window.get());
    // The label is only a part of the row, so the click goes to its parent, the widget that takes
    // the tap.
    test::click(test::findByText<QLabel>(content, u"Réduit"_s)->parentWidget());
    const std::optional<Tva> rate = test::runTask(std::move(chosen));
    ASSERT_TRUE(rate.has_value());
    EXPECT_EQ(rate->id, u"t55"_s);
}

TEST_F(ProduitPickersTest, AFailedVatListOffersARetryAndAnEmptyOneSaysSo) {
    backend.on("GET", "/tva/", StandInResponse::drop());
    auto chosen = showTvaListeSheet(window.get(), container->scope());
    // A dropped connection leads to the message about checking the connection, unlike the 400
    // answer in the account line test, which gets the general one.
    ASSERT_TRUE(settleUntil(
        [&] { return test::findByText<QWidget>(window.get(), u"Impossible de charger les taux de TVA"_s); }));
    EXPECT_TRUE(shows(u"Vérifiez votre connexion et réessayez."_s));
    test::saveSnapshot(window.get(), u"tva_liste_erreur"_s);
    test::expectNothingClipped(window.get());
    // The retry asks the same route again and must now meet this answer, so the error gives way to
    // the empty message.
    backend.on("GET", "/tva/", StandInResponse::json(QJsonArray{}));
    test::clickText(sheet(), u"Réessayer"_s);
    ASSERT_TRUE(shows(u"Aucun taux de TVA n'est configuré."_s));
    test::click(test::findByName<QWidget>(sheet(), u"sheetClose"_s));
    // Closing still completes the task, with an empty optional.
    EXPECT_EQ(test::runTask(std::move(chosen)), std::nullopt);
}

TEST_F(ProduitPickersTest, TheAccountLinesOfAClassAreListedAndRetriedAlone) {
    int sevens = 0;
    // The handler runs for each request and counts it: the first gets a 400, later ones the two
    // lines. This lets one route fail and then recover.
    backend.on("GET", "/ligne-comptes/7/", [&sevens](const test::RecordedRequest&) {
        return ++sevens == 1
                   ? StandInResponse::json(QJsonObject{{"detail", "non"}}, 400)
                   : StandInResponse::json(QJsonArray{
                         QJsonObject{
                             {"id", "l1"}, {"numero", "706100"}, {"libelle", ""}, {"id_compte", "c7"}},
                         QJsonObject{{"id", "l2"},
                                     {"numero", "707000"},
                                     {"libelle", "Marchandises"},
                                     {"description", "Ventes de marchandises"},
                                     {"id_compte", "c7"}}});
    });
    // The 7 is the account class and ends up in the path, /ligne-comptes/7/.
    auto chosen = showLignesComptesListeSheet(window.get(), container->scope(), 7);
    ASSERT_TRUE(shows(u"Impossible de charger les lignes de compte"_s));
    EXPECT_TRUE(shows(u"Une erreur est survenue. Réessayez dans un moment."_s));
    test::clickText(sheet(), u"Réessayer"_s);
    ASSERT_TRUE(shows(u"706100"_s));
    // Both come from l1: its libelle is empty and its description is absent, while l2 has the two
    // filled in.
    EXPECT_EQ(test::findAllByText(sheet(), u"Aucune description"_s).size(), 2);
    // One request for the first load and one for the retry; class 60 must not be asked for at all.
    EXPECT_EQ(sevens, 2);
    EXPECT_TRUE(backend.requests("GET", "/ligne-comptes/60/").isEmpty());
    // The dialog takes the data card's height.
    EXPECT_TRUE(test::waitUntil([&] { return sheet()->height() >= 560; }));
    test::saveSnapshot(window.get(), u"lignes_comptes_liste"_s);
    test::expectNothingClipped(window.get());

    // Its help says what a sub-account is for, over the list.
    test::click(test::findByName(sheet(), u"ligneCompteHelp"_s));
    ASSERT_TRUE(test::waitUntil([&] { return TavikModalOverlay::openIn(window.get()).size() == 2; }));
    const QPointer<QWidget> help = TavikModalOverlay::openIn(window.get()).last()->content();
    EXPECT_TRUE(test::waitForText(help, u"Sous compte comptable"_s));
    EXPECT_TRUE(test::findByText(help,
                                 u"• 709000 – Rabais et ristournes : réductions commerciales accordées"_s,
                                 test::TextMatch::Contains));
    test::expectNothingClipped(window.get());
    test::saveSnapshot(window.get(), u"info_ligne_compte"_s);
    test::clickText(help, u"Fermer"_s);
    // The help has to be gone before sheet() is called again, since that takes the topmost modal
    // and would otherwise return the help.
    ASSERT_TRUE(test::waitUntil([&] { return TavikModalOverlay::openIn(window.get()).size() == 1; }));
    test::click(test::findByText<QLabel>(sheet(), u"707000"_s)->parentWidget());
    const std::optional<LigneCompte> line = test::runTask(std::move(chosen));
    ASSERT_TRUE(line.has_value());
    EXPECT_EQ(line->id, u"l2"_s);
}

TEST_F(ProduitPickersTest, TheAllergenSelectionKeepsTheUntouchedFirstThenTheNewlyTicked) {
    backend.on("GET", "/allergenes/",
               StandInResponse::json(QJsonArray{QJsonObject{{"id", "a1"}, {"name", "Gluten"}},
                                                QJsonObject{{"id", "a2"}, {"name", "Lait"}},
                                                QJsonObject{{"id", "a3"}, {"name", "Œufs"}}}));
    const CatalogueAllergene gluten{.id = u"a1"_s, .name = u"Gluten"_s};
    const CatalogueAllergene lait{.id = u"a2"_s, .name = u"Lait"_s};
    // This one is in the initial selection but not in the server's answer.
    const CatalogueAllergene inconnu{.id = u"zz"_s, .name = u"Ancien"_s};
    const QList<CatalogueAllergene> initial{gluten, lait, inconnu};

    auto validated = showAllergenesPicker(window.get(), container->scope(), initial);
    ASSERT_TRUE(shows(u"Œufs"_s));
    EXPECT_EQ(backend.lastRequest("GET", "/allergenes/")->queryItem(u"limit"_s), u"100"_s);
    // Looks the box up afresh at each use, so no pointer is kept across a rebuild of the list.
    const auto box = [&](const char* id) {
        return test::findByName<QWidget>(sheet(), u"allergeneBox_"_s + QString::fromLatin1(id));
    };
    test::click(box("a1"));  // untick
    // A tick box ignores taps while its action runs, so the next click waits for the busy property
    // to clear.
    ASSERT_TRUE(test::waitUntil([&] { return !box("a1")->property("busy").toBool(); }));
    test::flushEvents();
    test::click(box("a3"));  // tick
    test::flushEvents();
    test::click(box("a1"));  // tick again: now at the end
    test::flushEvents();
    test::saveSnapshot(window.get(), u"allergenes_picker"_s);
    test::expectNothingClipped(window.get());
    test::clickText(sheet(), u"Valider"_s);
    const auto chosen = test::runTask(std::move(validated));
    ASSERT_TRUE(chosen.has_value());
    QStringList ids;
    for (const CatalogueAllergene& a : *chosen) {
        ids << a.id;
    }
    // The allergen missing from the server's list cannot be unticked and stays.
    EXPECT_EQ(ids, (QStringList{u"a2"_s, u"zz"_s, u"a3"_s, u"a1"_s}));

    auto cancelled = showAllergenesPicker(window.get(), container->scope(), initial);
    ASSERT_TRUE(shows(u"Œufs"_s));
    test::click(test::findByName<QWidget>(sheet(), u"allergeneBox_a3"_s));
    test::flushEvents();
    test::clickText(sheet(), u"Annuler"_s);
    // Cancelling gives back the initial list, not an empty optional, and the tick on a3 is
    // dropped.
    EXPECT_EQ(test::runTask(std::move(cancelled)), std::optional<QList<CatalogueAllergene>>(initial));
}

TEST_F(ProduitPickersTest, TheArticleSearchIgnoresCaseButNotAccents) {
    const QList<CatalogueInventoryItem> items{
        {.id = u"i1"_s, .libelle = u"Farine T55"_s, .unite = u"kg"_s},
        {.id = u"i2"_s, .libelle = u"Crème fraîche"_s, .unite = u"l"_s},
        {.id = u"i3"_s, .libelle = u"FARINE de seigle"_s, .unite = u"kg"_s}};
    struct Case {
        QString query;
        QStringList ids;
    };
    // Blanks around the query are trimmed, so three spaces filter nothing and " farine " finds i1
    // and i3. The case is ignored but è and e stay different, so "creme" finds nothing. Matches
    // keep the order of the items.
    for (const Case& c :
         {Case{u"   "_s, {u"i1"_s, u"i2"_s, u"i3"_s}}, Case{u"FARINE"_s, {u"i1"_s, u"i3"_s}},
          Case{u" farine "_s, {u"i1"_s, u"i3"_s}}, Case{u"creme"_s, {}}, Case{u"crème"_s, {u"i2"_s}}}) {
        QStringList ids;
        for (const CatalogueInventoryItem& item : filterInventaire(items, c.query)) {
            ids << item.id;
        }
        EXPECT_EQ(ids, c.ids) << c.query.toStdString();
    }
}

TEST_F(ProduitPickersTest, TheArticlePickerSearchesAndGivesTheTappedArticle) {
    backend.on("GET", "/inventory-items/",
               StandInResponse::json(
                   QJsonArray{QJsonObject{{"id", "i1"}, {"libelle", "Farine T55"}, {"unite", "kg"}},
                              QJsonObject{{"id", "i2"}, {"libelle", "Crème"}, {"unite", "l"}}}));
    auto chosen = showInventairePicker(window.get(), container->scope());
    ASSERT_TRUE(shows(u"Farine T55"_s));
    EXPECT_EQ(backend.lastRequest("GET", "/inventory-items/")->queryItem(u"resto_id"_s), u"r1"_s);
    const QPointer search = test::findByName<QLineEdit>(sheet(), u"inventaireSearch"_s);
    ASSERT_NE(search, nullptr);
    // The search holds the focus on opening: what the person types at once lands in it.
    ASSERT_TRUE(test::waitUntil([&] { return QApplication::focusWidget() == search; }));
    // The keys go to whichever widget holds the focus, not to the search field by name, so the
    // text check below also proves the focus.
    QTest::keyClicks(QApplication::focusWidget(), u"zzz"_s);
    ASSERT_TRUE(search) << "search went while the events ran";
    EXPECT_EQ(search->text(), u"zzz"_s);
    ASSERT_TRUE(shows(u"Aucun article"_s));
    // The field must survive a search without matches, or the query could no longer be corrected.
    EXPECT_TRUE(search->isVisible());
    // A part of the name in capitals is enough: CRÈ matches Crème and leaves out Farine T55.
    test::replaceText(search, u"CRÈ"_s);
    ASSERT_TRUE(
        test::waitUntil([&] { return test::findByText<QLabel>(sheet(), u"Farine T55"_s) == nullptr; }));
    ASSERT_TRUE(shows(u"Crème"_s));
    test::saveSnapshot(window.get(), u"inventaire_picker"_s);
    test::expectNothingClipped(window.get());
    test::click(test::findByText<QLabel>(sheet(), u"Crème"_s)->parentWidget());
    const auto article = test::runTask(std::move(chosen));
    ASSERT_TRUE(article.has_value());
    EXPECT_EQ(article->id, u"i2"_s);
}

TEST_F(ProduitPickersTest, ARestaurantWithoutArticlesShowsNoSearchAndCloseGivesNothing) {
    backend.on("GET", "/inventory-items/", StandInResponse::json(QJsonArray{}));
    auto chosen = showInventairePicker(window.get(), container->scope());
    // An empty inventory has its own message, distinct from the "Aucun article" of a search
    // without matches, and no search field is built.
    ASSERT_TRUE(shows(u"Aucun article d’inventaire"_s));
    EXPECT_EQ(test::findByName<QLineEdit>(sheet(), u"inventaireSearch"_s), nullptr);
    test::click(test::findByName<QWidget>(sheet(), u"sheetClose"_s));
    EXPECT_EQ(test::runTask(std::move(chosen)), std::nullopt);
}

}  // namespace
}  // namespace tavik::catalogue
