// The cash pad (its arithmetic and the change it shows) and the Tap to Pay dialog with the
// simulated reader over the stand-in back-end.

#include "core/terminal/tap_to_pay_messages.h"
#include "core/utils/cash_pad_entry.h"
#include "platform/async/launch.h"
#include "platform/terminal/card_terminal_sdk_provider.h"
#include "platform/terminal/simulated_card_terminal.h"
#include "pos_screen_fixture.h"
#include "shared/components/tap_to_pay_sheet.h"
#include "shared/widgets/payment/cash_payment_pad.h"

#include <QJsonDocument>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QTabBar>
#include <QTest>

#include <vector>

namespace tavik::pos::test {
namespace {

using namespace std::chrono_literals;
using tavik::test::click;
using tavik::test::findByName;
using tavik::test::StandInResponse;
using tavik::test::waitUntil;

// ---- the pad's arithmetic ----

struct PadStep {
    const char* key;  // "d" digits, "0", "00", "del", or a coin value
    double expected;
};

double applyPadKey(double received, const QString& key) {
    if (key == QLatin1String("del")) {
        return cashPadDeleteChar(received);
    }
    if (key == QLatin1String("00")) {
        return cashPadTypeDoubleZero(received);
    }
    if (key == QLatin1String("0")) {
        return cashPadTypeZero(received);
    }
    if (key.startsWith(u'+')) {
        return cashPadAdd(received, key.mid(1).toDouble());
    }
    return cashPadTypeDigit(received, key.toInt());
}

TEST(CashPadEntryTest, DigitsEnterAsCentsAndDeleteDropsTheLastDecimal) {
    const struct {
        const char* name;
        QList<PadStep> steps;
    } cases[] = {
        {"typed 1234", {{"1", 0.01}, {"2", 0.12}, {"3", 1.23}, {"4", 12.34}}},
        {"deleted",
         {{"1", 0.01}, {"2", 0.12}, {"3", 1.23}, {"4", 12.34}, {"del", 12.3}, {"del", 12}, {"del", 12}}},
        {"5 then 00", {{"5", 0.05}, {"00", 5}}},
        {"zeros on nothing", {{"0", 0}, {"00", 0}, {"del", 0}}},
        {"coins", {{"+20", 20}, {"+5", 25}, {"+0.5", 25.5}}},
        {"cents add up exactly", {{"+0.1", 0.1}, {"+0.2", 0.3}, {"+0.01", 0.31}}},
        {"a zero after digits", {{"1", 0.01}, {"0", 0.1}, {"00", 10}}},
    };
    for (const auto& c : cases) {
        double received = 0;
        for (const PadStep& step : c.steps) {
            received = applyPadKey(received, QString::fromLatin1(step.key));
            EXPECT_DOUBLE_EQ(received, step.expected) << c.name << " after " << step.key;
        }
    }
}

// ---- the pad on screen ----

class CashPadScreenTest : public PosScreenTest {
  protected:
    void SetUp() override { startSession(); }

    CashPaymentPad* showPad(double total, double acompte) {
        auto* host = new QWidget;
        host->setObjectName(QStringLiteral("padHost"));
        auto* column = new QVBoxLayout(host);
        pad = new CashPaymentPad(total, acompte, host);
        pad->setFixedHeight(500);
        column->addWidget(pad);
        column->addStretch();
        show(host, {700, 700});
        return pad;
    }
    void press(const QString& label) {
        QPushButton* key = pad->key(label);
        ASSERT_TRUE(key) << label.toStdString();
        click(key);
    }
    QString amountShown() { return findByName<QLabel>(pad, QStringLiteral("cashPadAmount"))->text(); }

    CashPaymentPad* pad = nullptr;
};

TEST_F(CashPadScreenTest, TheStripTellsTheChangeOrWhatIsMissingAgainstTheNet) {
    showPad(18.5, 0);
    EXPECT_EQ(amountShown(), QStringLiteral("0,00"));
    EXPECT_FALSE(pad->isResultShown()) << "hidden before the first key, although 18,50 € are due";
    EXPECT_FALSE(findByName<QLabel>(pad, QStringLiteral("cashPadNetLine"))->isVisible());

    press(QStringLiteral("20 €"));
    EXPECT_EQ(amountShown(), QStringLiteral("20,00"));
    EXPECT_EQ(pad->resultText(), QStringLiteral("Monnaie à rendre : 1,50 €"));
    click(findByName(pad, QStringLiteral("cashPadClear")));
    EXPECT_EQ(pad->resultText(), QStringLiteral("Somme restante : 18,50 €")) << "after the cross";
    press(QStringLiteral("10 €"));
    EXPECT_EQ(pad->resultText(), QStringLiteral("Somme restante : 8,50 €"));
    press(QStringLiteral("5 €"));
    press(QStringLiteral("2 €"));
    press(QStringLiteral("1 €"));
    press(QStringLiteral("50 c€"));
    EXPECT_EQ(amountShown(), QStringLiteral("18,50"));
    EXPECT_FALSE(pad->isResultShown()) << "exactly the net";
    EXPECT_TRUE(tavik::test::expectNothingClipped(window.get()));
}

TEST_F(CashPadScreenTest, ADeductedDepositShowsTheNetAndTheChangeFollowsANewTotal) {
    showPad(48, 10);
    const QPointer<QLabel> net = findByName<QLabel>(pad, QStringLiteral("cashPadNetLine"));
    EXPECT_TRUE(net->isVisible());
    EXPECT_EQ(net->text(), QStringLiteral("Net à encaisser : 38,00 € (acompte déduit)"));
    press(QStringLiteral("20 €"));
    press(QStringLiteral("20 €"));
    EXPECT_EQ(pad->resultText(), QStringLiteral("Monnaie à rendre : 2,00 €"));
    tavik::test::saveSnapshot(window.get(), QStringLiteral("pos_cash_pad_deposit"));

    // A discount brings the total down after the cash was counted: the change follows at once.
    pad->setAmounts(43, 10);
    EXPECT_EQ(pad->resultText(), QStringLiteral("Monnaie à rendre : 7,00 €"));
    ASSERT_TRUE(net) << "net went while the events ran";
    EXPECT_EQ(net->text(), QStringLiteral("Net à encaisser : 33,00 € (acompte déduit)"));

    // A deposit covering the whole total is not deducted.
    pad->setAmounts(30, 30);
    EXPECT_FALSE(net->isVisible());
    EXPECT_EQ(pad->resultText(), QStringLiteral("Monnaie à rendre : 10,00 €"));
}

TEST_F(CashPadScreenTest, TheManualKeypadTypesCentsAndDeletes) {
    showPad(20, 0);
    pad->tabs()->setCurrentIndex(1);
    for (const char* digit : {"1", "2", "3", "4"}) {
        press(QString::fromLatin1(digit));
    }
    EXPECT_EQ(amountShown(), QStringLiteral("12,34"));
    press(QStringLiteral("⌫"));
    EXPECT_EQ(amountShown(), QStringLiteral("12,30"));
    press(QStringLiteral("⌫"));
    EXPECT_EQ(amountShown(), QStringLiteral("12,00"));
    press(QStringLiteral("⌫"));
    EXPECT_EQ(amountShown(), QStringLiteral("12,00"));
    EXPECT_EQ(pad->resultText(), QStringLiteral("Somme restante : 8,00 €"));
    press(QStringLiteral("00"));
    EXPECT_EQ(amountShown(), QStringLiteral("1200,00"));
    EXPECT_TRUE(tavik::test::expectNothingClipped(window.get()));
}

// 17,55 € due and a 20 € note handed over, counted either way: the strip the cashier reads says
// 2,45 € to give back, not a cent off from the binary sum.
TEST_F(CashPadScreenTest, TwentyHandedOverForSeventeenFiftyFiveGivesTwoFortyFiveBack) {
    const struct {
        const char* how;
        bool manual;
        std::vector<const char*> keys;
    } cases[] = {
        {"typed", true, {"2", "0", "0", "0"}},
        {"typed with the double zero", true, {"2", "0", "00"}},
        {"the note", false, {"20 €"}},
        {"coins and notes", false, {"10 €", "5 €", "2 €", "2 €", "50 c€", "20 c€", "20 c€", "10 c€"}},
    };
    for (const auto& c : cases) {
        showPad(17.55, 0);
        QTabBar* tabs = pad->tabs();
        const int tab = c.manual ? 1 : 0;
        QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(tab).center());
        ASSERT_EQ(tabs->currentIndex(), tab) << c.how;
        for (const char* key : c.keys) {
            press(QString::fromUtf8(key));
        }
        EXPECT_EQ(amountShown(), QStringLiteral("20,00")) << c.how;
        auto* strip = findByName<QLabel>(pad, QStringLiteral("cashPadResultText"));
        ASSERT_TRUE(strip) << c.how;
        EXPECT_TRUE(strip->isVisible()) << c.how;
        EXPECT_EQ(strip->text(), QStringLiteral("Monnaie à rendre : 2,45 €")) << c.how;
    }
}

// ---- the Tap to Pay dialog ----

class TapToPayDialogTest : public PosScreenTest {
  protected:
    void SetUp() override {
        startSession(QStringLiteral("r1"),
                     {cardTerminalSdkProvider.overrideWithValue(std::shared_ptr<CardTerminalSdk>(reader))});
        backend.on("POST", "/terminal/connection-token",
                   StandInResponse::json(QJsonObject{{"secret", "tok_1"}, {"location_id", "tml_loc"}}));
        backend.on("POST", "/terminal/confirm",
                   StandInResponse::json(QJsonObject{{"id_paiement", "pay-77"}}));
        backend.on("PATCH", "/payment-sessions/ps-1/cancel", StandInResponse::json(QJsonObject{}));
        backend.on(
            "GET", "/terminal/restos/r1/settings",
            StandInResponse::json(QJsonObject{{"tap_to_pay_enabled", true}, {"stripe_test_mode", true}}));
        host = show(new QWidget, {1280, 800});
    }

    void open(qint64 cents = 1250) {
        TapToPayRequest request;
        request.amountCents = cents;
        request.clientSecret = QStringLiteral("pi_1_secret");
        request.deviceId = QStringLiteral("dev-1");
        request.paymentSessionId = QStringLiteral("ps-1");
        request.sendToKds = true;
        launch(host, [this, request]() -> QCoro::Task<> {
            auto shown = showTapToPaySheet(host, container->scope(), request);
            result = co_await shown;
            closed = true;
        });
        dialog = qobject_cast<TapToPaySheet*>(waitForModal(QStringLiteral("tapToPaySheet")));
        ASSERT_TRUE(dialog);
    }
    bool finished() {
        return waitUntil([this] { return closed; });
    }
    QString failureMessage() const {
        if (result) {
            if (const auto* failure = std::get_if<TapToPayFlowFailure>(&*result)) {
                return failure->message;
            }
        }
        return QStringLiteral("<no failure>");
    }
    int cancelRequests() const { return backend.count("PATCH", "/payment-sessions/ps-1/cancel"); }

    std::shared_ptr<SimulatedCardTerminal> reader = std::make_shared<SimulatedCardTerminal>();
    QWidget* host = nullptr;
    TapToPaySheet* dialog = nullptr;
    std::optional<TapToPayFlowResult> result;
    bool closed = false;
};

TEST_F(TapToPayDialogTest, ACardTakenIsConfirmedWithTheServer) {
    reader->collectMode = SimulatedCardTerminal::CollectMode::WaitForCard;
    open();
    EXPECT_TRUE(tavik::test::waitForText(dialog, QStringLiteral("12,50 €")));
    ASSERT_TRUE(waitUntil([this] { return reader->isWaitingForCard(); }));
    EXPECT_EQ(dialog->stage(), TapToPayStage::waitingForCard);
    EXPECT_TRUE(tavik::test::waitForText(dialog, QStringLiteral("Présentez la carte au dos du téléphone")));
    EXPECT_TRUE(dialog->cancelButton()->isEnabled());
    tavik::test::saveSnapshot(window.get(), QStringLiteral("pos_tap_to_pay_dialog"));
    EXPECT_TRUE(tavik::test::expectNothingClipped(window.get()));
    reader->presentCard();
    ASSERT_TRUE(finished());
    EXPECT_EQ(result, TapToPayFlowResult(TapToPayFlowSuccess{QStringLiteral("pay-77")}));
    const auto* confirm = backend.lastRequest("POST", "/terminal/confirm");
    ASSERT_TRUE(confirm);
    const QJsonObject body = QJsonDocument::fromJson(confirm->body).object();
    EXPECT_EQ(body["send_to_kds"].toBool(), true);
    EXPECT_EQ(body["id_device"].toString(), QStringLiteral("dev-1"));
    EXPECT_FALSE(body["payment_intent_id"].toString().isEmpty());
    EXPECT_EQ(cancelRequests(), 0);
}

TEST_F(TapToPayDialogTest, CancelledWhileWaitingForTheCardCancelsTheIntentAndTheSession) {
    reader->collectMode = SimulatedCardTerminal::CollectMode::WaitForCard;
    open();
    ASSERT_TRUE(waitUntil([this] { return reader->isWaitingForCard(); }));
    click(dialog->cancelButton());
    ASSERT_TRUE(finished());
    EXPECT_EQ(result, TapToPayFlowResult(TapToPayFlowCancelled{}));
    EXPECT_EQ(reader->cancelledIntents().size(), 1);
    ASSERT_EQ(cancelRequests(), 1);
    const QJsonObject body =
        QJsonDocument::fromJson(backend.lastRequest("PATCH", "/payment-sessions/ps-1/cancel")->body).object();
    EXPECT_EQ(body["reason"].toString(), QStringLiteral("Paiement Tap to Pay annulé"));
    EXPECT_EQ(backend.count("POST", "/terminal/confirm"), 0);
}

TEST_F(TapToPayDialogTest, ASessionTheServerWillNotCancelBecauseTheCardWasDebitedSaysSo) {
    reader->collectMode = SimulatedCardTerminal::CollectMode::WaitForCard;
    backend.on(
        "PATCH", "/payment-sessions/ps-1/cancel",
        StandInResponse::json(
            QJsonObject{{"detail", QJsonObject{{"code", "PAIEMENT_CARTE_DEJA_DEBITE"}, {"message", "x"}}}},
            409));
    open();
    ASSERT_TRUE(waitUntil([this] { return reader->isWaitingForCard(); }));
    click(dialog->cancelButton());
    ASSERT_TRUE(finished());
    EXPECT_TRUE(failureMessage().startsWith(
        QStringLiteral("Annulation impossible : la carte du client a déjà été débitée.")))
        << failureMessage().toStdString();
}

TEST_F(TapToPayDialogTest, NoReaderWithinThirtySecondsOnTheClock) {
    reader->discoveryScript = {{}};
    open();
    ASSERT_TRUE(waitUntil([this] { return reader->runningDiscoveries() == 1; }));
    EXPECT_EQ(dialog->stage(), TapToPayStage::connecting);
    session.clock->advance(29s);
    tavik::test::flushEvents();
    EXPECT_FALSE(closed);
    session.clock->advance(1s);
    ASSERT_TRUE(finished());
    EXPECT_EQ(failureMessage(),
              QStringLiteral("Lecteur Tap to Pay indisponible — vérifiez que le NFC est activé."));
    EXPECT_EQ(cancelRequests(), 1) << "nothing was charged: the session is freed";
}

TEST_F(TapToPayDialogTest, CancelledWhileConnectingWaitsForTheReaderThenFreesTheLines) {
    reader->discoveryScript = {{}};
    open();
    ASSERT_TRUE(waitUntil([this] { return reader->runningDiscoveries() == 1; }));
    click(dialog->cancelButton());
    EXPECT_FALSE(dialog->cancelButton()->isEnabled());
    EXPECT_TRUE(tavik::test::waitForText(dialog, QStringLiteral("Connexion au lecteur…")));
    EXPECT_FALSE(closed);
    reader->emitDiscoveryUpdate({TerminalReader{QStringLiteral("SIM-1"), QStringLiteral("Sim"), true}});
    ASSERT_TRUE(finished());
    EXPECT_EQ(result, TapToPayFlowResult(TapToPayFlowCancelled{}));
    EXPECT_EQ(cancelRequests(), 1);
}

TEST_F(TapToPayDialogTest, ANetworkFailureWhileConfirmingCancelsNothing) {
    backend.on("POST", "/terminal/confirm", StandInResponse::drop());
    open();
    ASSERT_TRUE(finished());
    EXPECT_EQ(failureMessage(),
              QStringLiteral("Carte débitée mais confirmation impossible (réseau). Le ticket sera "
                             "scellé automatiquement — ne ré-encaissez pas cette note."));
    EXPECT_EQ(cancelRequests(), 0);
    EXPECT_TRUE(reader->cancelledIntents().isEmpty());
}

TEST_F(TapToPayDialogTest, ServerRefusalsAndAFailedFirstTokenAreWorded) {
    backend.on(
        "POST", "/terminal/confirm",
        StandInResponse::json(
            QJsonObject{{"detail", QJsonObject{{"code", "TAP_TO_PAY_AMOUNT_MISMATCH"}, {"message", "x"}}}},
            409));
    open(5);
    EXPECT_TRUE(tavik::test::waitForText(dialog, QStringLiteral("0,05 €")));
    ASSERT_TRUE(finished());
    EXPECT_EQ(failureMessage(),
              QStringLiteral("Montant incohérent détecté — aucun ticket émis. Contactez le gérant."));
    EXPECT_EQ(cancelRequests(), 0);

    closed = false;
    backend.on("POST", "/terminal/connection-token", StandInResponse::drop());
    open();
    ASSERT_TRUE(finished());
    EXPECT_EQ(failureMessage(),
              QStringLiteral(
                  "Pas de connexion réseau — aucun débit effectué. Vérifiez la connexion et réessayez."));
    EXPECT_EQ(cancelRequests(), 1) << "the cleanup is attempted";
}

TEST(TapToPayMessagesTest, ReaderCodesAndAmountLabels) {
    EXPECT_EQ(tapToPayMessageForSdkError(QStringLiteral("CARD_DECLINED")),
              QStringLiteral("Carte refusée. Essayez une autre carte."));
    EXPECT_EQ(tapToPayMessageForSdkError(QStringLiteral("UNSUPPORTED_PLATFORM")),
              QStringLiteral("Tap to Pay n'est pas disponible sur cet appareil."));
    EXPECT_EQ(tapToPayMessageForSdkError(QStringLiteral("SDK_ERROR")),
              QStringLiteral("Le paiement sans contact a échoué, réessayez."));
    EXPECT_EQ(tapToPayAmountLabel(1250), QStringLiteral("12,50 €"));
    EXPECT_EQ(tapToPayAmountLabel(5), QStringLiteral("0,05 €"));
}

}  // namespace
}  // namespace tavik::pos::test
