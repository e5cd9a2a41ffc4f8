// The QR code creation dialog over the stand-in back-end.

#include "features/staff/qr_codes/widgets/create_qr_code_modal.h"
#include "core/offline/offline_test_session.h"
#include "core/toast/toast_notifier.h"
#include "platform/async/launch.h"
#include "shared/components/tavik_modal.h"
#include "shared/utils/widget_scope.h"
#include "support/async_test.h"
#include "support/widget_test.h"
#include "theme/app_theme.h"
#include "theme/theme_switch.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QJsonArray>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <iterator>

using namespace std::chrono_literals;
using namespace Qt::StringLiterals;

namespace tavik::qr_codes {
namespace {

using test::StandInResponse;

// Runs the dialog in a real window against a scripted back-end. open() builds the provider
// container and the window, then starts the dialog in a coroutine that sets the closed flag once
// the dialog has ended. Tests then type and click through the helpers, and check the recorded
// requests, the toasts and that flag.
class CreateQrCodeModalTest : public ::testing::Test {
  protected:
    void SetUp() override { applyAppTheme(AppTheme::light()); }
    // The window goes first because it and the dialog inside it use the container's scope, which
    // must outlive them.
    void TearDown() override {
        window.reset();
        container.reset();
    }

    // Passing std::nullopt opens the dialog in a session with no restaurant selected.
    void open(std::optional<QString> restoId = u"r1"_s) {
        container = std::make_unique<ProviderContainer>(session.overrides(backend, std::move(restoId)));
        window = std::make_unique<QWidget>();
        window->resize(900, 700);
        provideScope(window.get(), container->scope());
        window->show();
        QApplication::setActiveWindow(window.get());
        // Each opening gets its own flag. The coroutine below holds a copy of the pointer, so it
        // can still write to it after open() has returned or a later opening has replaced the
        // member.
        closed = std::make_shared<bool>(false);
        launch(window.get(), [w = window.get(), s = container->scope(), c = closed]() -> QCoro::Task<> {
            auto shown = showTavikModalAny(w, std::make_unique<CreateQrCodeModal>(s),
                                           {.variant = TavikModalVariant::centeredDialog});
            co_await shown;
            *c = true;
        });
        ASSERT_TRUE(test::waitUntil([&] { return overlay() != nullptr; }));
        test::runEventsFor(300ms);
    }
    // Null while no dialog is open, which is what open() polls for. modal() dereferences the
    // result, so call it, and the helpers built on it, only while the dialog is up.
    TavikModalOverlay* overlay() { return TavikModalOverlay::openIn(window.get()).value(0); }
    QWidget* modal() { return overlay()->content(); }
    QLineEdit* field(const QString& name) { return test::findByName<QLineEdit>(modal(), name); }
    QString countError() {
        // A missing label and an empty one both read as "no error", so callers need not tell them
        // apart.
        auto* label = test::findByName<QLabel>(modal(), u"qrCountError"_s);
        return label ? label->text() : QString();
    }
    // Each toast becomes "title | description", so one string comparison covers both parts.
    QStringList toasts() {
        QStringList out;
        // Shown, then waiting for a place.
        for (const ToastConfig& t :
             container->read(toastNotifierProvider) + container->notifier(toastNotifierProvider).waiting()) {
            out << t.title + u" | "_s + t.description.value_or(QString());
        }
        return out;
    }
    void fill(const QString& count, const QString& prefix, const QString& start) {
        test::replaceText(field(u"qrCount"_s), count);
        test::replaceText(field(u"qrPrefix"_s), prefix);
        test::replaceText(field(u"qrStart"_s), start);
    }

    test::StandInBackend backend;
    test::OfflineTestSession session;
    std::unique_ptr<ProviderContainer> container;
    std::unique_ptr<QWidget> window;
    std::shared_ptr<bool> closed;
};

TEST_F(CreateQrCodeModalTest, ABatchIsGeneratedAndTheDialogClosesWithAToast) {
    backend.on("POST", "/qr-codes/generate", StandInResponse::json(QJsonObject{{"created", 12}}, 201));
    open();
    EXPECT_EQ(field(u"qrPrefix"_s)->text(), u"Table-"_s);
    EXPECT_EQ(field(u"qrStart"_s)->text(), u"1"_s);
    EXPECT_TRUE(test::findByText<QLabel>(modal(), u"Créer de nouveaux QR Codes"_s));
    // Only the count is typed; the prefix and start keep the defaults checked above and must
    // appear in the request, the start as the number 1.
    test::typeText(field(u"qrCount"_s), u"12"_s);
    test::saveSnapshot(window.get(), u"create_qr_code_modal"_s);
    test::expectNothingClipped(window.get());
    test::clickText(modal(), u"Créer"_s);
    ASSERT_TRUE(backend.waitForRequests("POST", "/qr-codes/generate", 1));
    EXPECT_EQ(
        backend.lastRequest("POST", "/qr-codes/generate")->jsonObject(),
        (QJsonObject{{"id_resto", "r1"}, {"count", 12}, {"label_prefix", "Table-"}, {"label_start", 1}}));
    ASSERT_TRUE(test::waitUntil([&] { return *closed; }));
    EXPECT_EQ(toasts(), QStringList{u"QR codes créés | Les QR codes ont été générés avec succès."_s});
}

// The count is checked on "Créer" only; a refused count never reaches the server.
TEST_F(CreateQrCodeModalTest, ARefusedCountShowsItsMessageUnderTheField) {
    open();
    test::typeText(field(u"qrCount"_s), u"abc-"_s);
    EXPECT_EQ(field(u"qrCount"_s)->text(), u""_s);  // digits only
    // 0 and 501 lie just outside the accepted range of 1 to 500. Twenty nines do not fit a 64-bit
    // integer, and get a different message from a number that is merely out of range.
    const struct {
        QString typed;
        QString message;
    } cases[] = {
        {u""_s, u"Nombre requis"_s},
        {u"0"_s, u"Entre 1 et 500"_s},
        {u"501"_s, u"Entre 1 et 500"_s},
        {u"99999999999999999999"_s, u"Nombre invalide"_s},
    };
    // Puts in a value that "Créer" would refuse, without clicking, to show that the message waits
    // for the click.
    test::replaceText(field(u"qrCount"_s), u"0"_s);
    EXPECT_EQ(countError(), QString()) << "nothing is checked while typing";
    for (const auto& c : cases) {
        test::replaceText(field(u"qrCount"_s), c.typed);
        test::clickText(modal(), u"Créer"_s);
        EXPECT_EQ(countError(), c.message) << c.typed.toStdString();
    }
    test::saveSnapshot(window.get(), u"create_qr_code_modal_refused"_s);
    test::expectNothingClipped(window.get());
    // Gives a request sent late the time to arrive before the absence of requests is checked.
    test::runEventsFor(100ms);
    EXPECT_TRUE(backend.requests().isEmpty());
    EXPECT_FALSE(*closed);
}

TEST_F(CreateQrCodeModalTest, TheInputsAreSentAsTyped) {
    backend.on("POST", "/qr-codes/generate", StandInResponse::json(QJsonObject{}, 201));
    // The count and start are sent as numbers, so " 3 " becomes 3 and "007" becomes 7. An empty
    // start leaves label_start out, while 0 is sent as 0. The prefix goes out untouched, even when
    // empty or ending in spaces. The counts 500 and 1 are the two ends of the accepted range.
    const struct {
        QString count, prefix, start;
        QJsonObject body;
    } cases[] = {
        {u"500"_s, u"Table-"_s, u""_s,
         QJsonObject{{"id_resto", "r1"}, {"count", 500}, {"label_prefix", "Table-"}}},
        {u" 3 "_s, u""_s, u"007"_s,
         QJsonObject{{"id_resto", "r1"}, {"count", 3}, {"label_prefix", ""}, {"label_start", 7}}},
        {u"1"_s, u"Terrasse  "_s, u"0"_s,
         QJsonObject{{"id_resto", "r1"}, {"count", 1}, {"label_prefix", "Terrasse  "}, {"label_start", 0}}},
    };
    for (const auto& c : cases) {
        // Forgets the previous round's request, so that waiting for one request means the one sent
        // in this round.
        backend.clearRequests();
        open();
        fill(c.count, c.prefix, c.start);
        test::clickText(modal(), u"Créer"_s);
        ASSERT_TRUE(backend.waitForRequests("POST", "/qr-codes/generate", 1));
        EXPECT_EQ(backend.lastRequest("POST", "/qr-codes/generate")->jsonObject(), c.body);
        ASSERT_TRUE(test::waitUntil([&] { return *closed; }));
        // open() replaces the container before the window, so the old window has to go here, ahead
        // of the container it depends on.
        window.reset();
        container.reset();
    }
}

// A failure keeps the dialog open with what was typed; the toast words it.
TEST_F(CreateQrCodeModalTest, AFailureIsToldAndTheInputsStay) {
    // The 403 and 422 answers get fixed wording whatever their detail says, whereas the 409 shows
    // the server's sentence. A dropped connection has no answer to quote and gets a message of its
    // own.
    const struct {
        StandInResponse answer;
        QString toast;
    } cases[] = {
        {StandInResponse::json(QJsonObject{{"detail", "non"}}, 403), u"Erreur | Action non autorisée"_s},
        {StandInResponse::json(
             QJsonObject{
                 {"detail", QJsonArray{QJsonObject{{"loc", QJsonArray{"body", "count"}}, {"msg", "x"}}}}},
             422),
         u"Erreur | Vérifiez les champs"_s},
        {StandInResponse::json(QJsonObject{{"detail", "Trop de QR codes pour ce restaurant"}}, 409),
         u"Erreur | Trop de QR codes pour ce restaurant"_s},
        {StandInResponse::drop(), u"Erreur | Erreur de connexion, réessayez"_s},
    };
    // The dialog is opened and filled once for all the failures, so the inputs have to survive
    // each attempt and still be there for the next.
    open();
    fill(u"4"_s, u"Salle-"_s, u"10"_s);
    for (qsizetype i = 0; i < qsizetype(std::size(cases)); ++i) {
        backend.on("POST", "/qr-codes/generate", cases[i].answer);
        test::clickText(modal(), u"Créer"_s);
        // Looks for the toast among the others, since those from earlier rounds may still be on
        // screen or waiting.
        ASSERT_TRUE(test::waitUntil([&] { return toasts().contains(cases[i].toast); }))
            << toasts().join(u"; "_s).toStdString();
        // The next round finds this button by its text, so wait until that text is there again.
        ASSERT_TRUE(test::waitUntil([&] { return test::findByText<QPushButton>(modal(), u"Créer"_s); }));
        EXPECT_EQ(field(u"qrCount"_s)->text(), u"4"_s);
        EXPECT_EQ(field(u"qrPrefix"_s)->text(), u"Salle-"_s);
        EXPECT_FALSE(*closed);
    }
}

TEST_F(CreateQrCodeModalTest, WithoutARestaurantNothingIsSent) {
    open(std::nullopt);
    test::typeText(field(u"qrCount"_s), u"2"_s);
    test::clickText(modal(), u"Créer"_s);
    ASSERT_TRUE(test::waitUntil([&] { return !toasts().isEmpty(); }));
    // A valid count was typed, so the missing restaurant is the reason for stopping, and it is
    // told in a single toast.
    EXPECT_EQ(toasts(), QStringList{u"Erreur | Restaurant non sélectionné"_s});
    EXPECT_TRUE(backend.requests().isEmpty());
}

// While the request runs the dialog cannot be left, neither by its buttons nor from outside.
TEST_F(CreateQrCodeModalTest, ARunningRequestHoldsTheDialog) {
    // The answer is held back until releaseHeld(), which keeps the request running while the test
    // tries each way out.
    backend.on("POST", "/qr-codes/generate", StandInResponse::json(QJsonObject{}, 201).heldUntilReleased());
    open();
    test::typeText(field(u"qrCount"_s), u"2"_s);
    test::clickText(modal(), u"Créer"_s);
    ASSERT_TRUE(backend.waitForRequests("POST", "/qr-codes/generate", 1));
    auto* cancel = test::findByText<QPushButton>(modal(), u"Annuler"_s);
    ASSERT_TRUE(cancel);
    EXPECT_FALSE(cancel->isEnabled());
    test::pressKey(modal(), Qt::Key_Escape);
    // The point (5, 5) is in the overlay's corner, outside the centred dialog, so this is a click
    // on the backdrop.
    QTest::mouseClick(overlay(), Qt::LeftButton, {}, QPoint(5, 5));
    test::runEventsFor(100ms);
    EXPECT_FALSE(*closed);
    backend.releaseHeld();
    ASSERT_TRUE(test::waitUntil([&] { return *closed; }));
    // The attempts to leave must not have sent a second request either.
    EXPECT_EQ(backend.requests("POST", "/qr-codes/generate").size(), 1);
}

TEST_F(CreateQrCodeModalTest, CancelClosesWithoutARequest) {
    open();
    // With a valid count in the field, the absence of a request is due to "Annuler" and not to a
    // refused input.
    test::typeText(field(u"qrCount"_s), u"2"_s);
    test::clickText(modal(), u"Annuler"_s);
    ASSERT_TRUE(test::waitUntil([&] { return *closed; }));
    EXPECT_TRUE(backend.requests().isEmpty());
}

}  // namespace
}  // namespace tavik::qr_codes
