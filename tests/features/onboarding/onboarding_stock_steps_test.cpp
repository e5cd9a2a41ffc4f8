// The article and container steps of an owner's first run, inside the application, over the
// stand-in back-end.

#include "app/tavik_app.h"
#include "features/onboarding/pages/onboarding_flow_page.h"
#include "platform/routing/router.h"
#include "router/app_router.h"
#include "router/session_fixtures.h"
#include "shared/components/tavik_modal.h"
#include "support/async_test.h"
#include "support/auth/auth_app_harness.h"
#include "support/widget_test.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QJsonArray>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace tavik::onboarding {
namespace {

using test::StandInResponse;
using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

// A complete article record in which only the id and the name vary. The unit "L" is what the
// container dialog later shows in its capacity label.
QJsonObject articleJson(const QString& id, const QString& libelle) {
    return QJsonObject{{"id", id},
                       {"libelle", libelle},
                       {"unite", "L"},
                       {"quantite_stock", 0},
                       {"actif", true},
                       {"id_resto", "r1"},
                       {"created_at", "2025-03-05T08:30:00Z"},
                       {"updated_at", "2025-03-05T08:30:00Z"}};
}

// Each test starts the whole application and walks the flow as an owner would, up to the step it
// is about. Most helpers look their widgets up anew at each call because the step body changes
// with the step.
class OnboardingStockStepsTest : public ::testing::Test {
  protected:
    // Replaced at each reach(), so pointers taken from an earlier application must not be kept
    // across it.
    std::unique_ptr<test::AuthAppHarness> h;

    // An owner's first run, moved on to the step titled `target`.
    void reach(const QString& target) {
        h = std::make_unique<test::AuthAppHarness>(
            router_test::personal(router_test::makeUser(UserRole::patron)), QSize(1280, 900));
        h->session.tokens->setAccessToken(u"access-1"_s);
        // The establishment is not completed, which gives an owner the long journey. No document
        // is pending, so the walk can pass the legal step without accepting anything.
        h->backend.on("GET", "/onboarding/status",
                      StandInResponse::json(QJsonObject{
                          {"needs_onboarding", true},
                          {"role", "PATRON"},
                          {"is_patron", true},
                          {"legal", QJsonObject{{"pending", QJsonArray{}}, {"all_accepted", true}}},
                          {"resto_onboarding", QJsonObject{{"completed", false}}}}));
        h->backend.on("GET", "/restos/r1", StandInResponse::json(test::restoJson()));
        h->backend.on("PATCH", "/restos/r1/identite",
                      StandInResponse::json(test::restoJson(u"marie@resto.fr"_s)));
        // The dashboard is asked for, yet the application must land on the onboarding: the status
        // scripted above has to be in place before this navigation.
        h->app->appRouter().router().go(u"/staff/dashboard"_s);
        ASSERT_TRUE(h->reach(u"/onboarding"_s));
        // The page can be there before its steps are known; only a position of 0 or more means the
        // walk can begin.
        ASSERT_TRUE(test::waitUntil([&] { return page() && page()->position() >= 0; }));
        // The guard bounds the walk: if the title never matches, the loop stops after 12 moves and
        // the check below reports the step reached.
        for (int guard = 0; guard < 12 && title() != target; ++guard) {
            // A step that shows the email shortcut gets it clicked before moving on; a shortcut
            // that exists but is hidden is left alone.
            if (auto* shortcut = test::findByName<QPushButton>(page(), u"emailShortcut"_s);
                shortcut && shortcut->isVisible()) {
                test::click(shortcut);
            }
            next();
        }
        ASSERT_EQ(title(), target);
    }
    // Null while another kind of page is current, hence the `page() &&` in the waits.
    OnboardingFlowPage* page() { return qobject_cast<OnboardingFlowPage*>(h->app->currentPage()); }
    QWidget* stepBody() { return test::findByName<QWidget>(page(), u"onboardingStepBody"_s); }
    // Gives an empty text when the body or its title is not there, so a wait on the title simply
    // goes on during a step change.
    QString title() {
        QWidget* body = stepBody();
        auto* label = body ? test::findByName<QLabel>(body, u"stepTitle"_s) : nullptr;
        return label ? label->text() : QString();
    }
    // The position is read before the click and must then be exactly one higher, for example 7 and
    // then 8. A failed assertion leaves only this helper, not the test that called it.
    void next() {
        const int before = page()->position();
        test::click(test::findByName<QPushButton>(page(), u"onboardingPrimary"_s));
        ASSERT_TRUE(test::waitUntil([&] { return page() && page()->position() == before + 1; }));
    }
    QAbstractButton* addContenant() {
        return test::findByName<QAbstractButton>(stepBody(), u"addContenant"_s);
    }
    // Null when the note is absent, so the result itself serves as the check.
    QLabel* needsArticle() {
        return test::findByText<QLabel>(
            stepBody(), u"Créez d'abord un article d'inventaire pour pouvoir lui ajouter des contenants."_s);
    }
    // The last overlay is the topmost. While the unit list lies over the article form this gives
    // the list, and the form again once the list has closed.
    QWidget* modal() {
        const QList<TavikModalOverlay*> open = TavikModalOverlay::openIn(h->app.get());
        return open.isEmpty() ? nullptr : open.last()->content();
    }
};

// The held answer has to stay last: its application is the one still running after the loop, where
// the release makes the button appear.
TEST_F(OnboardingStockStepsTest, WithoutAnArticleTheContainerStepOnlyShowsTheNote) {
    // While the list loads, and after it failed, it counts as empty too.
    for (const StandInResponse& answer :
         {StandInResponse::json(QJsonArray{}), StandInResponse::json(QJsonObject{{"detail", "x"}}, 500),
          StandInResponse::json(QJsonArray{articleJson(u"a1"_s, u"Bière blonde"_s)}).heldUntilReleased()}) {
        // Destroys the previous application first. The assignment inside reach() would otherwise
        // build the new one while the old one still existed.
        h.reset();
        h = nullptr;
        reach(u"Article d'inventaire"_s);
        // Scripted before next(), because entering the container step is what requests the list.
        h->backend.on("GET", "/inventory-items/", answer);
        next();
        ASSERT_EQ(title(), u"Contenants & stocks"_s);
        ASSERT_TRUE(h->backend.waitForRequests("GET", "/inventory-items/", 1));
        // Nothing visible marks the end of an unchanged state, so the events get a fixed time to
        // run before the note and the hidden button are checked.
        test::runEventsFor(200ms);
        EXPECT_TRUE(needsArticle());
        EXPECT_FALSE(addContenant()->isVisible());
    }
    test::saveSnapshot(h->app.get(), u"onboarding_contenant_without_article"_s);
    test::expectNothingClipped(h->app.get());
    // The list arrives with one article while the step is already on screen: the button must
    // replace the note without leaving the step.
    h->backend.releaseHeld();
    ASSERT_TRUE(test::waitUntil([&] { return addContenant()->isVisible(); }));
    EXPECT_FALSE(needsArticle());
}

TEST_F(OnboardingStockStepsTest, WithSeveralArticlesTheButtonNamesTheFirstAndOpensItsContainerModal) {
    reach(u"Article d'inventaire"_s);
    h->backend.on("GET", "/inventory-items/",
                  StandInResponse::json(QJsonArray{articleJson(u"a1"_s, u"Bière blonde"_s),
                                                   articleJson(u"a2"_s, u"Farine"_s)}));
    next();
    // The button is looked up and tested for null at each turn, since the step body may not be
    // built yet when the wait begins.
    ASSERT_TRUE(test::waitUntil([&] { return addContenant() && addContenant()->isVisible(); }));
    // With two articles in the answer, the first one, a1, gives the button its name and the dialog
    // its title.
    EXPECT_EQ(addContenant()->text(), u"Ajouter un contenant à « Bière blonde »"_s);
    EXPECT_FALSE(needsArticle());
    EXPECT_EQ(h->backend.lastRequest("GET", "/inventory-items/")->queryItem("resto_id"), u"r1"_s);
    test::runEventsFor(350ms);
    test::saveSnapshot(h->app.get(), u"onboarding_contenant_with_articles"_s);
    test::expectNothingClipped(h->app.get());

    test::click(addContenant());
    ASSERT_TRUE(test::waitUntil([&] { return modal() != nullptr; }));
    EXPECT_TRUE(test::waitForText(modal(), u"Nouveau contenant pour : Bière blonde"_s));
    EXPECT_TRUE(test::findByText<QLabel>(modal(), u"Contenance (en L)"_s));
    test::runEventsFor(300ms);
    test::saveSnapshot(h->app.get(), u"onboarding_contenant_modal"_s);
    test::expectNothingClipped(h->app.get());
    test::clickText(modal(), u"Annuler"_s);
    ASSERT_TRUE(test::waitUntil([&] { return modal() == nullptr; }));
    // Cancelling closes the dialog only; the flow stays on the container step.
    EXPECT_EQ(title(), u"Contenants & stocks"_s);
}

TEST_F(OnboardingStockStepsTest, AnArticleCreatedOnTheArticleStepIsOfferedAContainerNext) {
    reach(u"Article d'inventaire"_s);
    // The creation answer holds nothing but the id, so the name shown on the next step has to come
    // from the list scripted below.
    h->backend.on("POST", "/inventory-items/", StandInResponse::json(QJsonObject{{"id", "a1"}}, 201));
    h->backend.on("GET", "/inventory-items/",
                  StandInResponse::json(QJsonArray{articleJson(u"a1"_s, u"Biere pression"_s)}));
    auto* create = test::findByName<QAbstractButton>(stepBody(), u"createArticle"_s);
    ASSERT_TRUE(create);
    EXPECT_EQ(create->text(), u"Créer un article"_s);
    test::click(create);
    ASSERT_TRUE(test::waitUntil([&] { return modal() != nullptr; }));
    ASSERT_TRUE(test::waitForText(modal(), u"Ajouter un ingrédient au catalogue"_s));
    test::runEventsFor(300ms);
    test::saveSnapshot(h->app.get(), u"onboarding_article_modal"_s);
    test::expectNothingClipped(h->app.get());
    test::typeText(test::findByName<QLineEdit>(modal(), u"articleLibelle"_s), u"Biere pression"_s);
    // The unit, from its list.
    test::click(test::findByName<QWidget>(modal(), u"pickUnite"_s));
    // The unit list opens as a second overlay over the form: 2 are open while choosing, and 1 once
    // the unit is picked.
    ASSERT_TRUE(test::waitUntil([&] { return TavikModalOverlay::openIn(h->app.get()).size() == 2; }));
    test::runEventsFor(250ms);
    test::clickText(modal(), u"L"_s);
    ASSERT_TRUE(test::waitUntil([&] { return TavikModalOverlay::openIn(h->app.get()).size() == 1; }));
    // Waits until the form shows the chosen unit, so that "Créer" is not clicked before the choice
    // has arrived.
    ASSERT_TRUE(test::waitUntil([&] { return test::findByText<QLabel>(modal(), u"L"_s) != nullptr; }));
    test::clickText(modal(), u"Créer"_s);
    ASSERT_TRUE(test::waitUntil([&] { return modal() == nullptr; }));
    EXPECT_EQ(h->backend.lastRequest("POST", "/inventory-items/")->jsonObject().value("libelle"),
              u"Biere pression"_s);
    EXPECT_TRUE(h->toasts().contains(u"Produit créé | Le produit a été ajouté au catalogue"_s));
    // Creating an article does not move the flow on; going to the next step remains a separate
    // click.
    EXPECT_EQ(title(), u"Article d'inventaire"_s);

    next();
    ASSERT_TRUE(test::waitUntil([&] { return addContenant() && addContenant()->isVisible(); }));
    EXPECT_EQ(addContenant()->text(), u"Ajouter un contenant à « Biere pression »"_s);
}

// The container step has already loaded its list once when the owner goes back. Cancelling the
// dialog must still make the next visit read it again, or the new articles would not appear.
TEST_F(OnboardingStockStepsTest, AfterTheArticleDialogIsCancelledTheContainerStepReadsTheListAgain) {
    reach(u"Contenants & stocks"_s);
    // The first load has to be under way before going back; otherwise the later list could simply
    // be the first one read.
    ASSERT_TRUE(h->backend.waitForRequests("GET", "/inventory-items/", 1));
    test::click(test::findByName<QPushButton>(page(), u"onboardingBack"_s));
    ASSERT_TRUE(test::waitUntil([&] { return title() == u"Article d'inventaire"_s; }));
    // Farine, with the id a2, comes first in the answer, and the button must name it: the order of
    // the list decides, not the id.
    h->backend.on("GET", "/inventory-items/",
                  StandInResponse::json(
                      QJsonArray{articleJson(u"a2"_s, u"Farine"_s), articleJson(u"a1"_s, u"Lait"_s)}));
    test::click(test::findByName<QAbstractButton>(stepBody(), u"createArticle"_s));
    ASSERT_TRUE(test::waitUntil([&] { return modal() != nullptr; }));
    test::runEventsFor(300ms);
    // Nothing is created here, so the button that appears afterwards can only come from a fresh
    // reading of the list.
    test::clickText(modal(), u"Annuler"_s);
    ASSERT_TRUE(test::waitUntil([&] { return modal() == nullptr; }));
    next();
    ASSERT_TRUE(test::waitUntil([&] { return addContenant() && addContenant()->isVisible(); }));
    EXPECT_EQ(addContenant()->text(), u"Ajouter un contenant à « Farine »"_s);
}

}  // namespace
}  // namespace tavik::onboarding
