// A shared terminal signs in, reaches "/_pin", and an operator unlocks it with a PIN typed on the
// keypad or on the keyboard.

#include "features/auth/pages/pin_user_login_page.h"
#include "app/tavik_app.h"
#include "features/auth/state/login_mode_notifier.h"
#include "shared/components/pin/pin_user_login_sheet.h"
#include "shared/components/tavik_modal.h"
#include "support/async_test.h"
#include "support/auth/auth_app_harness.h"
#include "support/widget_test.h"

#include <gtest/gtest.h>

#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>

namespace tavik::auth {
namespace {

using test::StandInResponse;
using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

// Each test starts where a shared terminal waits for its operator: the device has signed in
// through the real login page and the PIN sheet is open.
class PinPageTest : public ::testing::Test {
  protected:
    std::unique_ptr<test::AuthAppHarness> h;

    void SetUp() override {
        // The PIN sheet reaches the session's notifier through its default binding.
        h = std::make_unique<test::AuthAppHarness>(AuthStateUnauthenticated{}, QSize(1024, 768));
        ASSERT_TRUE(h->reach(u"/auth"_s));
        h->backend.on(
            "POST", "/auth/device/login",
            StandInResponse::json(QJsonObject{
                {"access_token", "device-token"}, {"token_type", "bearer"}, {"device", test::deviceJson()}}));
        // Held in a QPointer because events run while the mode changes and the form is filled in,
        // and the page could be deleted meanwhile.
        const QPointer<QWidget> login = h->app->currentPage();
        // Sets the mode through its notifier, without the selector dialog, so no reset from a
        // closing dialog can interfere with the form.
        test::runTask(h->container->notifier(loginModeNotifierProvider).setMode(LoginMode::shared));
        test::replaceText(test::findByName<QLineEdit>(login, u"code"_s), u" TERMINAL1 "_s);
        test::replaceText(test::findByName<QLineEdit>(login, u"device_secret"_s), u"secret-terminal"_s);
        test::click(test::findByName<QPushButton>(login, u"submit"_s));
        ASSERT_TRUE(h->reach(u"/_pin"_s));
        // The code was typed with spaces around it and must be sent trimmed.
        EXPECT_EQ(h->backend.lastRequest("POST", "/auth/device/login")->jsonObject(),
                  (QJsonObject{{"code", "TERMINAL1"}, {"device_secret", "secret-terminal"}}));
        // Reaching the route is not enough, as the sheet may open a little after the page, and the
        // helpers below need it to exist.
        ASSERT_TRUE(test::waitUntil([&] { return sheet() != nullptr; }));
        // Gives the opening sheet 350 ms more of events before a test starts typing on it.
        test::runEventsFor(350ms);
    }
    QWidget* sheet() { return test::findByName<QWidget>(h->app.get(), u"pinUserLoginSheet"_s); }
    // A later call takes the place of the earlier answer, which lets one test go through several
    // refusals.
    void answerPin(StandInResponse answer) { h->backend.on("POST", "/auth/device/pin-login", answer); }
    // The operator gets a token of their own, with a user and a session, on top of the device's.
    StandInResponse accepted() {
        return StandInResponse::json(QJsonObject{{"access_token", "operator-token"},
                                                 {"token_type", "bearer"},
                                                 {"user", test::userJson(u"SERVEUR"_s)},
                                                 {"session", test::sessionJson()}});
    }
    // Clicks one button per digit, "keypadDigit1" for a 1, and looks each up afresh. There is no
    // confirming click: the sixth digit sends the PIN.
    void keypad(const QString& pin) {
        for (const QChar digit : pin) {
            test::click(test::findByName<QAbstractButton>(sheet(), u"keypadDigit"_s + digit));
        }
    }
};

TEST_F(PinPageTest, AnOperatorUnlocksWithTheKeypad) {
    EXPECT_EQ(h->pageClass(), u"PinUserLoginPage"_s);
    ASSERT_TRUE(test::waitForAnimations(h->app.get()));
    test::saveSnapshot(h->app.get(), u"pin_page_sheet"_s);
    test::expectNothingClipped(h->app.get());
    answerPin(accepted());
    keypad(u"123456"_s);
    ASSERT_TRUE(h->reach(u"/staff/dashboard"_s));
    // Leaving the page closes its sheet, though the page itself is only deleted later.
    EXPECT_TRUE(test::waitUntil([&] { return TavikModalOverlay::openIn(h->app.get()).isEmpty(); }));
    EXPECT_EQ(h->backend.lastRequest("POST", "/auth/device/pin-login")->jsonObject(),
              (QJsonObject{{"pin_code", "123456"}}));
    // The PIN request is authorised by the terminal's token, as the operator has none yet.
    EXPECT_EQ(h->backend.lastRequest("POST", "/auth/device/pin-login")->header("Authorization"),
              "Bearer device-token");
}

TEST_F(PinPageTest, AnOperatorUnlocksWithTheKeyboard) {
    answerPin(accepted());
    // The keys go to the sheet itself, with no field or button chosen first, so it has to accept
    // digits typed anywhere on it.
    QTest::keyClicks(sheet(), u"654321"_s);
    ASSERT_TRUE(h->reach(u"/staff/dashboard"_s));
    EXPECT_EQ(h->backend.lastRequest("POST", "/auth/device/pin-login")->jsonObject(),
              (QJsonObject{{"pin_code", "654321"}}));
}

TEST_F(PinPageTest, RefusalsShowTheirFrenchTexts) {
    // The first and last texts are the application's own; the 423 shows the server's message. A
    // lost connection has its own wording, since the PIN can only be checked online.
    const struct {
        StandInResponse answer;
        QString text;
    } cases[] = {
        {StandInResponse::json(QJsonObject{}, 401), u"Code PIN non reconnu."_s},
        {StandInResponse::json(
             test::errorJson(u"ACCOUNT_LOCKED"_s, u"Compte verrouillé, réessayez dans 15 minutes."_s), 423),
         u"Compte verrouillé, réessayez dans 15 minutes."_s},
        {StandInResponse::drop(),
         u"Sans réseau, le code PIN ne peut pas être vérifié. Réessayez au retour de la connexion."_s},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        answerPin(c.answer);
        // Each case types six new digits without clearing anything, so a refusal has to leave the
        // keypad empty and ready for another PIN.
        keypad(u"111111"_s);
        ASSERT_TRUE(test::waitForText(h->app.get(), c.text));
        // A refused PIN must leave the terminal locked on its page.
        EXPECT_EQ(h->location(), u"/_pin"_s);
    }
    ASSERT_TRUE(test::waitForAnimations(h->app.get()));
    // The refusals show in front of the open sheet that caused them, above its dimmed barrier.
    ASSERT_EQ(TavikModalOverlay::openIn(h->app.get()).size(), 1);
    // Runs after the loop, so the three refusals must still be on screen together, each uncovered
    // and outside the sheet's overlay.
    for (const auto& c : cases) {
        QWidget* refusal = test::findByText(h->app.get(), c.text);
        ASSERT_NE(refusal, nullptr);
        EXPECT_EQ(test::whatCovers(refusal), QString()) << c.text.toStdString();
        EXPECT_EQ(TavikModalOverlay::of(refusal), nullptr);
    }
    test::saveSnapshot(h->app.get(), u"pin_page_refused"_s);
    test::expectNothingClipped(h->app.get());
}

TEST_F(PinPageTest, ShowingThePageAgainOpensNoSecondSheet) {
    QWidget* page = h->app->currentPage();
    // Hiding and showing sends the page a second show event, and the resize lays it out again;
    // neither may open another sheet.
    page->hide();
    page->show();
    h->app->resize(800, 700);
    // A second sheet could open with a delay, so events run for 300 ms before the count.
    test::runEventsFor(300ms);
    EXPECT_EQ(h->app->findChildren<QWidget*>(u"pinUserLoginSheet"_s).size(), 1);
}

}  // namespace
}  // namespace tavik::auth
