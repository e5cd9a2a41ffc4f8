#include "shared/components/pin/numeric_keypad.h"
#include "shared/components/pin/pin_dots_display.h"
#include "shared/components/pin/pin_form_notifier.h"
#include "shared/components/pin/pin_user_login_sheet.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QPointer>
#include <QPushButton>
#include <QTest>

#include "core/auth/auth_notifier.h"
#include "core/auth/auth_providers.h"
#include "core/offline/offline_providers.h"
#include "core/toast/toast_notifier.h"
#include "kit_test_window.h"
#include "platform/async/one_shot.h"
#include "platform/state/state.h"
#include "shared/components/tavik_modal.h"
#include "shared/utils/widget_scope.h"
#include "support/async_test.h"
#include "support/auth/auth_core_session.h"
#include "support/widget_test.h"

namespace tavik {
namespace {

using kit_test::KitWindow;
using namespace Qt::StringLiterals;

UserModel person(QString id, QString first, QString last, UserRole role) {
    UserModel user;
    user.id = std::move(id);
    user.firstName = std::move(first);
    user.lastName = std::move(last);
    user.role = role;
    return user;
}

AuthState operatorState(const UserModel& user) {
    AuthStateAuthenticatedDeviceOperator op;
    op.user = user;
    return op;
}

// The authentication state, set by the test.
class TestAuthNotifier : public AuthNotifier {
  public:
    AuthState build(Ref&) override { return AuthStateAuthenticatedDevicePending{}; }
    void set(AuthState state) { setState(std::move(state)); }
};

// The calls of the sheet: a PIN login answers as its PIN says, or waits while `hold` is set.
class FakePinAuth : public PinSheetAuth {
  public:
    QCoro::Task<> loginPin(QString pin) override {
        pins << pin;
        if (hold) {
            OneShot<bool> wait = *hold;
            co_await wait;
        }
        if (pin == u"000000") {
            throw UnauthorizedException(QStringLiteral("Invalid PIN"));
        }
        if (pin == u"111111") {
            throw UnauthorizedException(std::nullopt,
                                        AppErrorDetails{.code = QStringLiteral("DEVICE_TOKEN_EXPIRED")});
        }
        if (pin == u"222222") {
            throw NetworkException();
        }
        if (auth) {
            auth->set(operatorState(person("u2", "Lina", "Moreau", UserRole::caissier)));
        }
    }
    QCoro::Task<> quitDevice() override {
        ++quits;
        if (auth) {
            auth->set(AuthStateUnauthenticated{});
        }
        co_return;
    }
    QCoro::Task<> logoutOperator() override {
        ++logouts;
        co_return;
    }
    void dismissPreviousOperator() override { ++dismissals; }

    QStringList pins;
    std::optional<OneShot<bool>> hold;
    TestAuthNotifier* auth = nullptr;
    int quits = 0;
    int logouts = 0;
    int dismissals = 0;
};

struct PinHarness {
    explicit PinHarness(int width = 900)
        : fake(std::make_shared<FakePinAuth>()),
          container(
              {pinSheetAuthProvider.overrideWithValue(std::static_pointer_cast<PinSheetAuth>(fake)),
               authNotifierProvider.overrideWith([] { return std::make_shared<TestAuthNotifier>(); }),
               offlineStatusProvider.overrideWith([] { return std::make_shared<test::ScriptedOffline>(); })}),
          w(width, 900) {
        provideScope(&w.window, container.scope());
        fake->auth = &auth();
    }
    TestAuthNotifier& auth() {
        return static_cast<TestAuthNotifier&>(container.scope().notifier(authNotifierProvider));
    }
    PinFormState form() { return container.scope().read(pinFormNotifierProvider); }
    void setOffline(bool offline) {
        static_cast<test::ScriptedOffline&>(container.scope().notifier(offlineStatusProvider)).set(offline);
    }
    QList<ToastConfig> toasts() { return container.scope().read(toastNotifierProvider); }
    PinUserLoginSheet* sheet() { return w.window.findChild<PinUserLoginSheet*>(); }
    void tap(int digit) { test::click(sheet()->keypad()->digitButton(digit)); }
    void type(const QString& digits) {
        for (QChar ch : digits) {
            tap(ch.digitValue());
        }
    }

    std::shared_ptr<FakePinAuth> fake;
    ProviderContainer container;
    KitWindow w;
};

TEST(PinDotsTest, FillsAndShakesFromItsStart) {
    PinDotsDisplay dots;
    EXPECT_EQ(dots.accessibleName(), QStringLiteral("Code PIN, 0 chiffre saisi sur 6"));
    dots.setFilledCount(2);
    EXPECT_EQ(dots.accessibleName(), QStringLiteral("Code PIN, 2 chiffres saisis sur 6"));
    dots.setFilledCount(9);
    EXPECT_EQ(dots.filledCount(), 6);
    const std::pair<double, double> offsets[] = {{0, 0},     {0.125, 20}, {0.25, 40},
                                                 {0.5, -40}, {0.75, 40},  {1, 0}};
    for (auto [progress, offset] : offsets) {
        EXPECT_DOUBLE_EQ(PinDotsDisplay::shakeOffsetAt(progress), offset) << progress;
    }
    dots.shake();
    EXPECT_TRUE(dots.isShaking());
    dots.shake();  // starts over
    EXPECT_TRUE(dots.isShaking());
    EXPECT_DOUBLE_EQ(dots.offset(), 0);
}

TEST(NumericKeypadTest, DigitsEraseHoldAndDisabled) {
    QList<int> digits;
    int erased = 0;
    int cleared = 0;
    NumericKeypad pad({.onDigit = [&](int d) { digits << d; },
                       .onBackspace = [&] { ++erased; },
                       .onClear = [&] { ++cleared; }});
    pad.show();
    test::click(pad.digitButton(7));
    test::click(pad.digitButton(0));
    test::click(pad.eraseButton());
    pad.eraseButton()->longPress();
    EXPECT_EQ(digits, QList<int>({7, 0}));
    EXPECT_EQ(erased, 1);
    EXPECT_EQ(cleared, 1);
    pad.digitButton(7)->longPress();  // a held digit does nothing
    EXPECT_EQ(cleared, 1);
    pad.setKeypadEnabled(false);
    test::click(pad.digitButton(3));
    test::click(pad.eraseButton());
    pad.eraseButton()->longPress();
    EXPECT_EQ(digits, QList<int>({7, 0}));
    EXPECT_EQ(erased, 1);
    EXPECT_EQ(cleared, 1);
}

TEST(PinUserLoginSheetTest, TheSixthDigitSubmitsAndASeventhIsIgnored) {
    PinHarness h;
    h.fake->hold = OneShot<bool>();
    auto task = openPinUserLoginSheet(&h.w.window);
    ASSERT_TRUE(test::waitUntil([&] { return h.sheet() != nullptr; }));
    EXPECT_EQ(test::findByText(&h.w.window, QStringLiteral("Annuler")), nullptr);  // not dismissible
    // A modal bottom sheet on a wide window too.
    EXPECT_EQ(TavikModalOverlay::openIn(&h.w.window).first()->presentation(), ModalPresentation::bottomSheet);
    h.type(QStringLiteral("12345"));
    EXPECT_TRUE(h.fake->pins.isEmpty());
    EXPECT_EQ(h.sheet()->dots()->filledCount(), 5);
    h.tap(6);
    ASSERT_EQ(h.fake->pins, QStringList({QStringLiteral("123456")}));
    EXPECT_TRUE(h.form().isSubmitting);
    EXPECT_FALSE(h.sheet()->keypad()->isKeypadEnabled());
    // A seventh digit, from the keyboard while the login runs, changes nothing.
    test::pressKey(h.sheet(), Qt::Key_7);
    h.container.scope().notifier(pinFormNotifierProvider).appendDigit(7);
    EXPECT_EQ(h.form().pinCode, QStringLiteral("123456"));
    EXPECT_EQ(h.fake->pins.size(), 1);
    test::runEventsFor(std::chrono::milliseconds(450));
    test::saveSnapshot(&h.w.window, QStringLiteral("pin_sheet_submitting"));
    test::expectNothingClipped(&h.w.window);
    // The login succeeds and the terminal passes from the previous operator to Lina.
    h.auth().set(operatorState(person("u1", "Paul", "Petit", UserRole::serveur)));
    h.fake->hold->resolve(true);
    EXPECT_TRUE(test::runTask(std::move(task)));
}

TEST(PinUserLoginSheetTest, RefusalsShakeToastAndEmptyThePin) {
    struct Case {
        const char* pin;
        bool held;  // an operator holds the terminal (the switch-user sheet), else it is locked
        QString title;
        QString message;
    };
    const Case cases[] = {
        {"000000", true, QStringLiteral("PIN incorrect"), QStringLiteral("Code PIN non reconnu.")},
        {"000000", false, QStringLiteral("PIN incorrect"), QStringLiteral("Code PIN non reconnu.")},
        // No network: nobody judged the PIN, and the sheet says so, and who keeps the till.
        {"222222", true, QStringLiteral("Réseau indisponible"),
         QStringLiteral("Sans réseau, le code PIN ne peut pas être vérifié. La caisse reste ouverte au nom "
                        "de Nora Petit : touchez « Annuler » pour reprendre.")},
        {"222222", false, QStringLiteral("Réseau indisponible"),
         QStringLiteral(
             "Sans réseau, le code PIN ne peut pas être vérifié. Réessayez au retour de la connexion.")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.pin) + (c.held ? " held" : " locked"));
        PinHarness h;
        if (c.held) {
            h.auth().set(operatorState(person("u1", "Nora", "Petit", UserRole::serveur)));
        }
        auto task = openPinUserLoginSheet(&h.w.window, c.held);
        ASSERT_TRUE(test::waitUntil([&] { return h.sheet() != nullptr; }));
        // Typed with the keyboard this time: digits of both rows, Backspace erases.
        test::pressKey(h.sheet(), Qt::Key_9);
        test::pressKey(h.sheet(), Qt::Key_Backspace);
        for (QChar ch : QString::fromLatin1(c.pin)) {
            test::pressKey(h.sheet(), Qt::Key(Qt::Key_0 + ch.digitValue()));
        }
        ASSERT_TRUE(test::waitUntil([&] { return !h.toasts().isEmpty(); }));
        EXPECT_EQ(h.fake->pins, QStringList({QString::fromLatin1(c.pin)}));
        EXPECT_EQ(h.toasts().first().title, c.title);
        EXPECT_EQ(h.toasts().first().description, c.message);
        EXPECT_EQ(h.form().pinCode, QString());
        EXPECT_TRUE(h.sheet()->dots()->isShaking());
        EXPECT_TRUE(h.sheet()->keypad()->isKeypadEnabled());
        // Typing again clears the error; the sheet stays open; "Annuler" closes it with false,
        // where an operator still holds the terminal.
        h.tap(4);
        EXPECT_EQ(h.form().globalError, std::nullopt);
        if (c.held) {
            test::clickText(&h.w.window, QStringLiteral("Annuler"));
        } else {
            EXPECT_EQ(test::findByText(&h.w.window, QStringLiteral("Annuler")), nullptr);
            closeTavikModal(h.sheet(), false);
        }
        EXPECT_FALSE(test::runTask(std::move(task)));
    }
}

// After a refusal the keyboard is still on the pad: the next digit typed, delivered where the
// keyboard is, counts, and the row says so.
TEST(PinUserLoginSheetTest, TheNextDigitAfterARefusalCountsFromTheKeyboard) {
    for (const bool byKeys : {true, false}) {
        SCOPED_TRACE(byKeys ? "typed" : "tapped");
        PinHarness h;
        h.auth().set(operatorState(person("u1", "Nora", "Petit", UserRole::serveur)));
        auto task = openPinUserLoginSheet(&h.w.window, true);
        ASSERT_TRUE(test::waitUntil([&] { return h.sheet() != nullptr; }));
        ASSERT_TRUE(test::waitForAnimations(&h.w.window));
        ASSERT_TRUE(test::waitUntil([&] { return QApplication::focusWidget() == h.sheet()->dots(); }));
        for (QChar ch : u"000000"_s) {
            if (byKeys) {
                QTest::keyClick(QApplication::focusWidget(), Qt::Key(Qt::Key_0 + ch.digitValue()));
            } else {
                h.tap(ch.digitValue());
            }
        }
        ASSERT_TRUE(test::waitUntil([&] { return !h.toasts().isEmpty(); }));
        ASSERT_TRUE(test::waitForAnimations(&h.w.window));
        QWidget* focus = QApplication::focusWidget();
        ASSERT_NE(focus, nullptr);
        QTest::keyClick(focus, Qt::Key_4);
        EXPECT_EQ(h.form().pinCode, u"4"_s);
        EXPECT_EQ(h.sheet()->dots()->accessibleName(), u"Code PIN, 1 chiffre saisi sur 6"_s);
        test::clickText(&h.w.window, QStringLiteral("Annuler"));
        EXPECT_FALSE(test::runTask(std::move(task)));
    }
}

// What the sheet says of the terminal and whether "Annuler" is offered: over an operator's
// session it may be left and says the session stays theirs, with or without network; a locked
// terminal is left only by a PIN, and says why its operator left and, offline, that no PIN can be
// checked. The network goes while the sheet shows.
TEST(PinUserLoginSheetTest, OnlyASessionStillHeldMayBeLeftAndTheSheetSaysWhoHoldsIt) {
    const UserModel nora = person("u1", "Nora", "Petit", UserRole::serveur);
    const auto locked = [&](std::optional<OperatorLeaving> leaving) {
        AuthStateAuthenticatedDevicePending pending;
        if (leaving) {
            pending.previousOperator = nora;
            pending.previousOperatorLeaving = *leaving;
        }
        return AuthState(pending);
    };
    const QString stays = u"Session de Nora Petit en cours : un autre employé peut prendre la main."_s;
    const QString staysOffline = u"Sans réseau, la caisse reste ouverte au nom de Nora Petit."_s;
    struct Case {
        const char* name;
        AuthState state;
        bool dismissible;
        bool offline;
        bool cancel;
        QString header;  // empty: no header
        bool offlineNotice;
    };
    const Case cases[] = {
        {"switch user", operatorState(nora), true, false, true, stays, false},
        {"switch user offline", operatorState(nora), true, true, true, staysOffline, false},
        {"a page asking again", operatorState(nora), false, false, true, stays, false},
        {"signed out", locked(OperatorLeaving::signedOut), false, false, false,
         u"Précédente session fermée"_s, false},
        {"session ended", locked(OperatorLeaving::sessionEnded), false, false, false,
         u"Précédente session expirée"_s, false},
        {"session ended offline", locked(OperatorLeaving::sessionEnded), false, true, false,
         u"Précédente session expirée"_s, true},
        {"nobody before, offline", locked(std::nullopt), false, true, false, QString(), true},
        // Opened over a session that was locked since: only a PIN goes past it.
        {"dismissible over a lock", locked(OperatorLeaving::signedOut), true, false, false,
         u"Précédente session fermée"_s, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PinHarness h;
        h.auth().set(c.state);
        auto task = openPinUserLoginSheet(&h.w.window, c.dismissible);
        ASSERT_TRUE(test::waitUntil([&] { return h.sheet() != nullptr; }));
        h.setOffline(c.offline);
        test::flushEvents();
        EXPECT_EQ(test::findByText(&h.w.window, u"Annuler"_s) != nullptr, c.cancel);
        QWidget* header = test::findByName(&h.w.window, u"pinOperatorHeader"_s);
        ASSERT_NE(header, nullptr);
        EXPECT_EQ(header->isVisible(), !c.header.isEmpty());
        if (!c.header.isEmpty()) {
            EXPECT_NE(test::findByText(header, c.header), nullptr)
                << test::shownTexts(header).join(u" | "_s).toStdString();
        }
        EXPECT_EQ(test::findByName(&h.w.window, u"pinOfflineNotice"_s)->isVisible(), c.offlineNotice);
        if (c.offline) {
            test::saveSnapshot(&h.w.window,
                               u"pin_sheet_offline_"_s + QString::fromLatin1(c.name).replace(u' ', u'_'));
        }
        test::expectNothingClipped(&h.w.window);
        closeTavikModal(h.sheet(), false);
        EXPECT_FALSE(test::runTask(std::move(task)));
    }
    // The operator signs out from the switch-user sheet: it is a locked terminal's sheet at once.
    PinHarness h;
    h.auth().set(operatorState(nora));
    auto task = openPinUserLoginSheet(&h.w.window, true);
    ASSERT_TRUE(test::waitUntil([&] { return h.sheet() != nullptr; }));
    ASSERT_NE(test::findByText(&h.w.window, u"Annuler"_s), nullptr);
    h.auth().set(locked(OperatorLeaving::signedOut));
    EXPECT_TRUE(test::waitForText(&h.w.window, u"Précédente session fermée"_s));
    EXPECT_EQ(test::findByText(&h.w.window, u"Annuler"_s), nullptr);
    closeTavikModal(h.sheet(), false);
    EXPECT_FALSE(test::runTask(std::move(task)));
}

TEST(PinUserLoginSheetTest, AnExpiredTerminalSignsOutAndCloses) {
    PinHarness h;
    auto task = openPinUserLoginSheet(&h.w.window);
    ASSERT_TRUE(test::waitUntil([&] { return h.sheet() != nullptr; }));
    h.type(QStringLiteral("111111"));
    EXPECT_FALSE(test::runTask(std::move(task)));
    EXPECT_EQ(h.toasts().first().title, QStringLiteral("Session appareil expirée"));
    EXPECT_EQ(h.fake->quits, 1);
}

TEST(PinUserLoginSheetTest, TheHeaderShowsTheOperator) {
    PinHarness h(1000);
    h.auth().set(operatorState(person("u1", "", "", UserRole::unknown)));
    auto task = openPinUserLoginSheet(&h.w.window);
    ASSERT_TRUE(test::waitUntil([&] { return h.sheet() != nullptr; }));
    EXPECT_EQ(test::shownText(test::findByName(&h.w.window, QStringLiteral("pinOperatorName"))),
              QStringLiteral("Opérateur"));
    EXPECT_EQ(test::shownText(test::findByName(&h.w.window, QStringLiteral("pinOperatorRole"))),
              QStringLiteral("Opérateur"));
    EXPECT_EQ(test::shownText(test::findByName(&h.w.window, QStringLiteral("pinOperatorAvatar"))),
              QStringLiteral("?"));
    // The active operator may leave the sheet and log out.
    ASSERT_NE(test::findByText(&h.w.window, QStringLiteral("Annuler")), nullptr);
    test::clickText(&h.w.window, QStringLiteral("Se déconnecter"));
    EXPECT_TRUE(test::waitUntil([&] { return h.fake->logouts == 1; }));
    // A previous operator's banner can be hidden.
    AuthStateAuthenticatedDevicePending pending;
    pending.previousOperator = person("u9", "Ana", "Lopez", UserRole::respSalle);
    h.auth().set(pending);
    EXPECT_TRUE(test::waitForText(&h.w.window, QStringLiteral("Précédente session expirée")));
    EXPECT_EQ(test::shownText(test::findByName(&h.w.window, QStringLiteral("pinOperatorRole"))),
              QStringLiteral("Responsable de salle"));
    EXPECT_EQ(test::shownText(test::findByName(&h.w.window, QStringLiteral("pinOperatorAvatar"))),
              QStringLiteral("AL"));
    test::runEventsFor(std::chrono::milliseconds(450));
    test::saveSnapshot(&h.w.window, QStringLiteral("pin_sheet_previous_operator"));
    test::expectNothingClipped(&h.w.window);
    // The sheet is its own card: around it, inside its margin, the dimmed page shows as it does
    // beside the sheet, not a second card.
    {
        QWidget* sheet = h.sheet();
        const QImage shot = h.w.window.grab().toImage();
        const QPoint inside = sheet->mapTo(&h.w.window, QPoint(6, sheet->height() / 2));
        const QPoint beside = sheet->mapTo(&h.w.window, QPoint(-6, sheet->height() / 2));
        ASSERT_GE(beside.x(), 0) << "the sheet takes the window's width";
        const qreal ratio = shot.devicePixelRatio();
        EXPECT_EQ(shot.pixelColor(inside * ratio), shot.pixelColor(beside * ratio));
    }
    test::click(test::findByName(&h.w.window, QStringLiteral("pinHidePrevious")));
    EXPECT_EQ(h.fake->dismissals, 1);
    // "Quitter ce terminal" asks first; "Quitter" signs the terminal out, which closes the sheet.
    test::clickText(&h.w.window, QStringLiteral("Quitter ce terminal"));
    ASSERT_TRUE(test::waitForText(&h.w.window, QStringLiteral("Quitter ce terminal ?")));
    test::clickText(&h.w.window, QStringLiteral("Quitter"));
    EXPECT_FALSE(test::runTask(std::move(task)));
    EXPECT_EQ(h.fake->quits, 1);
}

// The right PIN closes the sheet that asked for it, also when the terminal keeps its operator:
// the one already active resuming the session, or a first operator on a waiting terminal. A sheet
// left open there reads as a refused PIN, and a page that asked for it would wait for ever.
TEST(PinUserLoginSheetTest, TheRightPinClosesTheSheetWhoeverHeldTheTerminal) {
    struct Case {
        const char* name;
        AuthState before;
    };
    const Case cases[] = {
        {"the active operator resumes", operatorState(person("u2", "Lina", "Moreau", UserRole::caissier))},
        {"a waiting terminal", AuthStateAuthenticatedDevicePending{}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PinHarness h;
        h.auth().set(c.before);
        auto task = openPinUserLoginSheet(&h.w.window);
        ASSERT_TRUE(test::waitUntil([&] { return h.sheet() != nullptr; }));
        h.type(QStringLiteral("241190"));
        EXPECT_TRUE(test::runTask(std::move(task)));
        EXPECT_TRUE(h.toasts().isEmpty());
        EXPECT_TRUE(test::waitUntil([&] { return h.sheet() == nullptr || !h.sheet()->isVisible(); }));
    }
}

// A sheet opened while another sheet's login is still on its way (switching user right after the
// unlock) stays open when that login ends: only its own accepted PIN closes it.
TEST(PinUserLoginSheetTest, ALoginSentBeforeTheSheetOpenedDoesNotCloseIt) {
    PinHarness h;
    h.auth().set(operatorState(person("u2", "Lina", "Moreau", UserRole::caissier)));
    h.fake->hold = OneShot<bool>();
    auto unlocking = openPinUserLoginSheet(&h.w.window);
    ASSERT_TRUE(test::waitUntil([&] { return h.sheet() != nullptr; }));
    h.type(QStringLiteral("241190"));
    ASSERT_TRUE(h.form().isSubmitting);
    auto switching = openPinUserLoginSheet(&h.w.window, true);
    ASSERT_TRUE(test::waitUntil([&] { return TavikModalOverlay::openIn(&h.w.window).size() == 2; }));
    const QPointer<QWidget> second = TavikModalOverlay::openIn(&h.w.window).last();
    h.fake->hold->resolve(true);
    EXPECT_TRUE(test::runTask(std::move(unlocking)));
    test::runEventsFor(std::chrono::milliseconds(400));
    ASSERT_TRUE(second);
    EXPECT_FALSE(qobject_cast<TavikModalOverlay*>(second.data())->isClosing());
    test::clickText(second.data(), QStringLiteral("Annuler"));
    EXPECT_FALSE(test::runTask(std::move(switching)));
}

// On a phone the operator's name gives way: "Se déconnecter" shows whole beside it.
TEST(PinUserLoginSheetTest, OnAPhoneTheLogoutShowsWholeBesideALongName) {
    PinHarness h(390);
    h.auth().set(operatorState(person("u1", "Marie-Charlotte", "de Villeneuve", UserRole::patron)));
    auto task = openPinUserLoginSheet(&h.w.window, true);
    ASSERT_TRUE(test::waitUntil([&] { return h.sheet() != nullptr; }));
    ASSERT_TRUE(test::waitForAnimations(&h.w.window));
    auto* logout = test::findByName<QPushButton>(&h.w.window, QStringLiteral("pinLogoutOperator"));
    ASSERT_NE(logout, nullptr);
    EXPECT_GE(logout->width(), logout->sizeHint().width());
    test::expectNothingClipped(&h.w.window);
    test::clickText(&h.w.window, QStringLiteral("Annuler"));
    EXPECT_FALSE(test::runTask(std::move(task)));
}

TEST(PinUserLoginSheetTest, ClosesOnlyWhenTheTerminalChangesHands) {
    const UserModel a = person("a", "A", "A", UserRole::serveur);
    const UserModel b = person("b", "B", "B", UserRole::serveur);
    EXPECT_TRUE(doitFermerApresNouveauCodePin(operatorState(a), operatorState(b)));
    EXPECT_FALSE(doitFermerApresNouveauCodePin(operatorState(a), operatorState(a)));
    EXPECT_FALSE(doitFermerApresNouveauCodePin(AuthStateAuthenticatedDevicePending{}, operatorState(a)));
    EXPECT_FALSE(doitFermerApresNouveauCodePin(operatorState(a), AuthStateUnauthenticated{}));
}

}  // namespace
}  // namespace tavik
