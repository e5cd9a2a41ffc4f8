// The help page inside the staff shell: its three zones, the composers' texts kept across zone
// switches, the support send and its failure toast, the assistant's answer and count, and the
// documentation's search and narrow reading view.

#include "features/staff/help/pages/help_page.h"
#include "app/tavik_app.h"
#include "features/staff/help/widgets/help_doc_reading_view.h"
#include "features/staff/help/widgets/help_documentation_view.h"
#include "help_chat_test_support.h"
#include "platform/async/launch.h"
#include "platform/async/unhandled_exception.h"
#include "router/app_router.h"
#include "support/async_test.h"
#include "support/auth/auth_app_harness.h"
#include "support/widget_test.h"
#include "theme/context_extensions.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QScopeGuard>
#include <QTextBlock>
#include <QTextDocument>
#include <QToolButton>

namespace tavik::help {
namespace {

using namespace Qt::StringLiterals;
using tavik::test::StandInResponse;

// Every block of a rich-text label spaced at 1.55 times its font size.
bool spacedAtReadingHeight(const QLabel* label) {
    // A null label is refused here, so callers can pass the result of a lookup without checking it
    // first.
    if (!label || label->textFormat() != Qt::RichText) {
        return false;
    }
    // QLabel gives no access to its text blocks, so its HTML is read into a separate document
    // whose block formats can be inspected.
    QTextDocument document;
    document.setHtml(label->text());
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        const QTextBlockFormat format = block.blockFormat();
        // Proportional line height is a percentage in Qt, so 1.55 times is written 155.
        if (format.lineHeightType() != QTextBlockFormat::ProportionalHeight ||
            !qFuzzyCompare(format.lineHeight(), 155.0)) {
            return false;
        }
    }
    // A label without content does not pass as well spaced.
    return !document.isEmpty();
}

class HelpPageTest : public ::testing::Test {
  protected:
    // The answers are registered before signing in, so they are ready when the shell and the page
    // ask for them. The route then goes from /auth to the dashboard to the help page, waiting at
    // each step. It returns void because the ASSERT macros need that in a function.
    void start(QSize size = {1280, 800}) {
        h = std::make_unique<tavik::test::AuthAppHarness>(AuthStateUnauthenticated{}, size);
        h->backend.on("GET", "/restos/r1", StandInResponse::json(tavik::test::restoJson()));
        h->backend.on("GET", "/chat/conversations/me",
                      StandInResponse::json(test::chatConversationJson(
                          QJsonObject{{"id", "s1"}, {"first_name", "Sophie"}, {"last_name", "Garnier"}})));
        // The staff's reply, dated three minutes after the user's message, which keeps the
        // helper's default date.
        QJsonObject reply = test::chatMessageJson(u"m2"_s, u"TAVIK_STAFF"_s, u"Bonjour Marie, je regarde."_s,
                                                  u"2026-12-10T09:15:00Z"_s);
        h->backend.on("GET", "/chat/conversations/me/messages",
                      StandInResponse::json(QJsonObject{
                          {"items", QJsonArray{test::chatMessageJson(u"m1"_s, u"USER_RESTO"_s,
                                                                     u"Le tiroir ne s'ouvre plus."_s),
                                               reply}},
                          {"next_cursor", QJsonValue::Null}}));
        ASSERT_TRUE(h->reach(u"/auth"_s));
        // Signs in by setting the authentication state directly, without going through the login
        // form.
        h->auth().set(
            AuthStateAuthenticatedUser{tavik::test::patronUser(), u"access-1"_s, u"refresh-1"_s, {}});
        ASSERT_TRUE(h->reach(u"/staff/dashboard"_s));
        // The navigation is only started here; the next line waits until the route is reached.
        launch(h->app.get(), h->container->read(appRouterProvider)->router().go(u"/staff/aide"_s));
        ASSERT_TRUE(h->reach(u"/staff/aide"_s));
        ASSERT_NE(page(), nullptr);
    }
    // Null once the application has left the help page, which a test that ends the session has to
    // allow for.
    HelpPage* page() { return tavik::test::findByName<HelpPage>(h->app.get(), u"HelpPage"_s); }
    // The label is the French text of the segment and also part of its object name:
    // "Documentation" looks up "helpZone-Documentation".
    void zone(const QString& label) {
        QWidget* segment = tavik::test::findByName<QWidget>(page(), u"helpZone-"_s + label);
        ASSERT_NE(segment, nullptr);
        tavik::test::click(segment);
        // The zone left is deleted on the next turn of the loop, its state disposed on the one after.
        tavik::test::flushEvents();
        tavik::test::flushEvents();
    }
    // The support and assistant zones both name their field composerField, so this gives the one
    // of the zone on screen, and null in the documentation.
    QPlainTextEdit* composer() { return tavik::test::findByName<QPlainTextEdit>(page(), u"composerField"_s); }
    void resize(int width, int height) {
        // The size is set twice with the events run after each, so that changes made by the first
        // pass meet the requested size again.
        for (int i = 0; i < 2; ++i) {
            h->app->resize(width, height);
            tavik::test::flushEvents();
        }
    }
    // Animations end before the first snapshot, so it does not catch a half-drawn state. Whatever
    // the size at the start, the window is left at 1280 by 800: a narrow test has to resize it
    // before going on. Clipping is checked at that wide size.
    void pictures(const QString& name) {
        ASSERT_TRUE(tavik::test::waitForAnimations(h->app.get()));
        tavik::test::saveSnapshot(h->app.get(), name + u"_1280"_s);
        resize(390, 844);
        tavik::test::saveSnapshot(h->app.get(), name + u"_390"_s);
        resize(1280, 800);
        tavik::test::expectNothingClipped(h->app.get());
    }

    // Held by pointer so that start() chooses the window size and can be called again for a fresh
    // application.
    std::unique_ptr<tavik::test::AuthAppHarness> h;
};

TEST_F(HelpPageTest, OpensOnTheDocumentationWithTheFirstDocumentBesideTheContents) {
    start();
    EXPECT_EQ(page()->currentZone(), HelpZone::documentation);
    ASSERT_TRUE(tavik::test::waitForText(page(), u"Démarrer avec Tavik"_s));
    // A QPointer turns null when its widget is deleted. The waits run the event loop, which may
    // delete the view, hence the check repeated after them.
    const QPointer docs = tavik::test::findByName<HelpDocumentationView>(page(), u"helpDocumentationView"_s);
    ASSERT_NE(docs, nullptr);
    // The reading view appears once the documents are there; the predicate tests docs first, as it
    // runs between events.
    ASSERT_TRUE(tavik::test::waitUntil([&] { return docs && docs->readingView() != nullptr; }));
    ASSERT_TRUE(docs) << "docs went while the events ran";
    EXPECT_EQ(docs->readingView()->docId(), u"demarrer"_s);
    // The first document is shown by default without counting as opened, so openDocId stays empty
    // although the reading view has an id.
    EXPECT_EQ(docs->openDocId(), std::nullopt);
    pictures(u"help_documentation"_s);

    const QPointer search = tavik::test::findByName<QLineEdit>(page(), u"helpDocsSearch"_s);
    // The query ends in two blanks; the message below must quote it without them.
    tavik::test::typeText(search, u"zzzz introuvable  "_s);
    ASSERT_TRUE(tavik::test::waitForText(page(), u"Aucun résultat"_s));
    EXPECT_TRUE(tavik::test::waitForText(page(), u"Aucune rubrique ne correspond à « zzzz introuvable »."_s));
    tavik::test::replaceText(search, u"ticket z"_s);
    ASSERT_TRUE(tavik::test::waitUntil(
        [&] { return tavik::test::findByName<QWidget>(page(), u"helpResult"_s) != nullptr; }));
    tavik::test::saveSnapshot(h->app.get(), u"help_documentation_results_1280"_s);
    tavik::test::click(tavik::test::findByName<QWidget>(page(), u"helpResult"_s));
    ASSERT_TRUE(docs) << "docs went while the events ran";
    // Which document comes first among the results is left open: the view must show the one
    // recorded as opened, whatever its id.
    ASSERT_TRUE(docs->openDocId().has_value());
    ASSERT_TRUE(docs) << "docs went while the events ran";
    EXPECT_EQ(docs->readingView()->docId(), *docs->openDocId());
}

TEST_F(HelpPageTest, TheNarrowDocumentationReadsOneDocumentAndComesBack) {
    start({390, 844});
    ASSERT_TRUE(tavik::test::waitForText(page(), u"Le catalogue"_s));
    const QPointer docs = tavik::test::findByName<HelpDocumentationView>(page(), u"helpDocumentationView"_s);
    // At this width no document is shown by default: the contents stand alone until one is chosen.
    EXPECT_EQ(docs->readingView(), nullptr);
    ASSERT_TRUE(tavik::test::clickText(page(), u"Le catalogue"_s));
    ASSERT_TRUE(tavik::test::waitUntil(
        [&] { return docs && docs->readingView() && docs->readingView()->isVisible(); }));
    ASSERT_TRUE(docs) << "docs went while the events ran";
    EXPECT_EQ(docs->openDocId(), u"catalogue"_s);
    // The contents column is hidden, not deleted, so it can still be looked up here and shown
    // again on the way back.
    EXPECT_FALSE(tavik::test::findByName<QWidget>(page(), u"helpDocsColumn"_s)->isVisible());
    EXPECT_TRUE(
        spacedAtReadingHeight(tavik::test::findByName<QLabel>(docs->readingView(), u"helpDocMarkdown"_s)));
    // The back bar's title stands in its middle, whatever the arrow's width.
    ASSERT_TRUE(docs) << "docs went while the events ran";
    auto* bar = tavik::test::findByName<QWidget>(docs->readingView(), u"helpDocBackBar"_s);
    auto* barTitle = tavik::test::findByName<QLabel>(bar, u"helpDocBackTitle"_s);
    ASSERT_NE(barTitle, nullptr);
    // Both checks are needed: the label must be centred in the bar, and its text centred in the
    // label.
    EXPECT_TRUE(barTitle->alignment() & Qt::AlignHCenter);
    // geometry() is in the parent's coordinates, so comparing it with the bar's own rect needs the
    // title to be a direct child of the bar. The tolerance of one pixel absorbs the rounding of
    // odd widths.
    EXPECT_NEAR(barTitle->geometry().center().x(), bar->rect().center().x(), 1);
    pictures(u"help_documentation_reading"_s);
    // pictures() left the window wide, so the narrow layout is restored before the back button is
    // used.
    resize(390, 844);
    auto* back = tavik::test::findByName<QToolButton>(docs->readingView(), u"helpDocBack"_s);
    ASSERT_NE(back, nullptr);
    tavik::test::click(back);
    ASSERT_TRUE(tavik::test::waitUntil(
        [&] { return tavik::test::findByName<QWidget>(page(), u"helpDocsColumn"_s)->isVisible(); }));
    ASSERT_TRUE(docs) << "docs went while the events ran";
    // Going back clears the opened document, not just the view on screen.
    EXPECT_EQ(docs->openDocId(), std::nullopt);

    // The keyboard's back action does the same.
    ASSERT_TRUE(tavik::test::clickText(page(), u"Les stocks"_s));
    ASSERT_TRUE(docs) << "docs went while the events ran";
    ASSERT_EQ(docs->openDocId(), u"stocks"_s);
    ASSERT_TRUE(docs) << "docs went while the events ran";
    // The key goes to the reading view itself, so the shortcut is tested where the reader's focus
    // would be.
    tavik::test::pressKey(docs->readingView(), Qt::Key_Escape);
    ASSERT_TRUE(docs) << "docs went while the events ran";
    EXPECT_EQ(docs->openDocId(), std::nullopt);
}

// Checks two opposite things on the same switch: the typed text is kept, while the messages are
// asked for again.
TEST_F(HelpPageTest, TypedTextSurvivesAZoneSwitchWhileTheMessagesLoadAgain) {
    start();
    zone(u"Support Tavik"_s);
    ASSERT_TRUE(tavik::test::waitForText(page(), u"Le tiroir ne s'ouvre plus."_s));
    // The sentence on screen begins with more than this fragment, so it is looked for by content
    // and not by equality.
    ASSERT_TRUE(tavik::test::waitForText(page(), u"de l'équipe Tavik vous répond"_s,
                                         tavik::test::TextMatch::Contains));
    EXPECT_NE(tavik::test::findByText(page(), u"Sophie"_s), nullptr);
    tavik::test::typeText(composer(), u"Merci, et pour le second tiroir ?"_s);
    pictures(u"help_support"_s);
    zone(u"Documentation"_s);
    // The field is really gone in the other zone, so the text found later was kept outside the
    // widget.
    EXPECT_EQ(composer(), nullptr);
    zone(u"Support Tavik"_s);
    ASSERT_NE(composer(), nullptr);
    EXPECT_EQ(composer()->toPlainText(), u"Merci, et pour le second tiroir ?"_s);
    // Two requests, one for each time the support zone was entered.
    EXPECT_TRUE(h->backend.waitForRequests("GET", "/chat/conversations/me/messages", 2));
}

TEST_F(HelpPageTest, AFailedSendKeepsTheTextAndSaysWhyAndASentOneEmptiesTheField) {
    start();
    zone(u"Support Tavik"_s);
    ASSERT_TRUE(tavik::test::waitForText(page(), u"Le tiroir ne s'ouvre plus."_s));
    // Blanks are not sent.
    tavik::test::typeText(composer(), u"   "_s);
    tavik::test::click(tavik::test::findByName<QPushButton>(page(), u"composerSend"_s));
    // Gives a send started by the click the chance to reach the backend, without which a count of
    // zero would prove little.
    tavik::test::flushEvents();
    EXPECT_EQ(h->backend.count("POST", "/chat/conversations/me/messages"), 0);
    EXPECT_EQ(composer()->toPlainText(), u"   "_s);

    // The blanks are still in the field and would mix with the new text, which is compared exactly
    // below.
    composer()->clear();
    tavik::test::typeText(composer(), u"Toujours bloqué"_s);
    // Status 413 must reach the user as the reason "Message trop volumineux." under the general
    // failure title.
    h->backend.on("POST", "/chat/conversations/me/messages", StandInResponse::json(QJsonObject{}, 413));
    tavik::test::click(tavik::test::findByName<QPushButton>(page(), u"composerSend"_s));
    ASSERT_TRUE(tavik::test::waitUntil([&] { return !h->toasts().isEmpty(); }));
    EXPECT_TRUE(h->toasts().first().contains(u"Échec de l'envoi"_s)) << h->toasts().join(u'\n').toStdString();
    EXPECT_TRUE(h->toasts().first().contains(u"Message trop volumineux."_s));
    // After a failure the text stays and the field is usable again, so the user can send once more
    // without retyping.
    EXPECT_EQ(composer()->toPlainText(), u"Toujours bloqué"_s);
    EXPECT_TRUE(composer()->isEnabled());

    // The reply is held back so that the state between the click and the answer lasts long enough
    // to be examined.
    h->backend.on(
        "POST", "/chat/conversations/me/messages",
        StandInResponse::json(test::chatMessageJson(u"m3"_s, u"USER_RESTO"_s, u"Toujours bloqué"_s), 201)
            .heldUntilReleased());
    tavik::test::click(tavik::test::findByName<QPushButton>(page(), u"composerSend"_s));
    // Waiting for the held request makes sure the send is under way before the disabled state is
    // checked.
    ASSERT_TRUE(tavik::test::waitUntil([&] { return h->backend.heldCount() == 1; }));
    EXPECT_FALSE(composer()->isEnabled());
    auto* send = tavik::test::findByName<QPushButton>(page(), u"composerSend"_s);
    EXPECT_FALSE(send->isEnabled());
    // Disabled while the message goes, the button keeps its fill under the progress ring.
    EXPECT_EQ(send->grab().toImage().pixelColor(6, send->height() / 2), colors(send).primary);
    h->backend.releaseHeld();
    // The field is emptied when the server has accepted the message, not at the click. As it is
    // empty by then, the text found next is the one in the conversation.
    ASSERT_TRUE(tavik::test::waitUntil([&] { return composer()->toPlainText().isEmpty(); }));
    EXPECT_TRUE(tavik::test::waitForText(page(), u"Toujours bloqué"_s));
}

// An expired session during a send is the session handling's to act on: the send ends quietly,
// with no toast and nothing reported as escaped.
TEST_F(HelpPageTest, AnExpiredSessionEndsASendQuietly) {
    // Declared before the guard, so it still exists when the handler that writes to it is taken
    // out.
    QStringList escaped;
    const UnhandledExceptionHandler previous =
        setUnhandledExceptionHandler([&](std::exception_ptr error, const QString& context) {
            escaped << context + u": "_s + describeException(error);
        });
    // Puts the previous handler back on every way out, a failed ASSERT included, so later tests do
    // not report into this one's list.
    const auto restore = qScopeGuard([&] { setUnhandledExceptionHandler(previous); });
    // The two zones send to different endpoints, so both are tried.
    const struct {
        QString zone;
        const char* path;
    } cases[] = {{u"Support Tavik"_s, "/chat/conversations/me/messages"},
                 {u"Assistant IA"_s, "/chat/ai/messages"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.zone.toStdString());
        // Each case gets a fresh application, as the one before may have ended its session.
        start();
        // The refresh is refused as well. If it succeeded, the 401 on the send would not mean an
        // expired session.
        h->backend.on("POST", "/auth/refresh", StandInResponse::json(QJsonObject{}, 401));
        h->backend.on("POST", c.path, StandInResponse::json(QJsonObject{}, 401));
        zone(c.zone);
        tavik::test::typeText(composer(), u"Bonjour"_s);
        tavik::test::click(tavik::test::findByName<QPushButton>(page(), u"composerSend"_s));
        ASSERT_TRUE(h->backend.waitForRequests("POST", c.path, 1));
        // Nothing is expected to happen, so there is no condition to wait for; the events run for
        // a fixed time in which a toast or an escaped exception would show up.
        tavik::test::runEventsFor(std::chrono::milliseconds(300));
        EXPECT_TRUE(escaped.isEmpty()) << escaped.join(u'\n').toStdString();
        EXPECT_TRUE(h->toasts().isEmpty()) << h->toasts().join(u'\n').toStdString();
        // The end of the session may already have taken the application off the help page, in
        // which case there is no error text to look for.
        if (page()) {
            EXPECT_EQ(tavik::test::findByText(page(), u"Une erreur est survenue, réessayez"_s), nullptr);
        }
    }
}

// Each limit is tried with one character too many, set in one go as a paste would: 5001 become
// 5000 and 2001 become 2000. The surplus is cut rather than the whole text refused.
TEST_F(HelpPageTest, TheSupportComposerKeepsFiveThousandCharactersAndTheAssistantTwoThousand) {
    start();
    zone(u"Support Tavik"_s);
    composer()->setPlainText(QString(5001, u'a'));
    EXPECT_EQ(composer()->toPlainText().size(), 5000);
    zone(u"Assistant IA"_s);
    composer()->setPlainText(QString(2001, u'b'));
    EXPECT_EQ(composer()->toPlainText().size(), 2000);
}

TEST_F(HelpPageTest, TheAssistantAnswersInMarkdownAndCountsTheQuestionsLeft) {
    start();
    zone(u"Assistant IA"_s);
    ASSERT_TRUE(
        tavik::test::waitForText(page(), u"Pose une question sur Tavik — réponse instantanée, 24h/24."_s));
    // The badge exists from the start but stays hidden until an answer has told how many questions
    // are left.
    EXPECT_EQ(tavik::test::findByName<QWidget>(page(), u"aiQuotaBadge"_s)->isVisible(), false);
    // A count of 1 also tests the singular wording, "1 message restant".
    h->backend.on(
        "POST", "/chat/ai/messages",
        StandInResponse::json(QJsonObject{{"answer", "Ouvrez **Caisse › Clôture**, puis comptez le tiroir."},
                                          {"model", "m"},
                                          {"remaining_in_hour", 1}}));
    tavik::test::typeText(composer(), u"Comment clôturer la caisse ?"_s);
    tavik::test::click(tavik::test::findByName<QPushButton>(page(), u"composerSend"_s));
    ASSERT_TRUE(tavik::test::waitForText(page(), u"1 message restant cette heure"_s));
    EXPECT_TRUE(composer()->toPlainText().isEmpty());
    EXPECT_NE(tavik::test::findByText(page(), u"Comment clôturer la caisse ?"_s), nullptr);
    auto* answer = tavik::test::findByName<QLabel>(page(), u"aiAnswer"_s);
    ASSERT_NE(answer, nullptr);
    // The asterisks of the answer must be rendered as formatting and not shown as text.
    EXPECT_EQ(tavik::test::shownText(answer), u"Ouvrez Caisse › Clôture, puis comptez le tiroir."_s);
    EXPECT_TRUE(spacedAtReadingHeight(answer));
    pictures(u"help_assistant"_s);

    // Status 429 means the hourly limit is reached. It brings no new count, so the badge keeps the
    // 1 from the last answer.
    h->backend.on("POST", "/chat/ai/messages", StandInResponse::json(QJsonObject{}, 429));
    tavik::test::typeText(composer(), u"Et le ticket Z ?"_s);
    tavik::test::click(tavik::test::findByName<QPushButton>(page(), u"composerSend"_s));
    ASSERT_TRUE(tavik::test::waitForText(page(), u"Limite atteinte — réessaie dans un moment."_s));
    EXPECT_NE(tavik::test::findByText(page(), u"1 message restant cette heure"_s), nullptr);

    // Leaving the zone ends the conversation.
    zone(u"Documentation"_s);
    zone(u"Assistant IA"_s);
    EXPECT_TRUE(
        tavik::test::waitForText(page(), u"Pose une question sur Tavik — réponse instantanée, 24h/24."_s));
    // The count goes with the conversation: the badge is hidden again, as on the first visit.
    EXPECT_FALSE(tavik::test::findByName<QWidget>(page(), u"aiQuotaBadge"_s)->isVisible());
}

}  // namespace
}  // namespace tavik::help
