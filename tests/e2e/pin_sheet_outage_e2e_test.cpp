// The shared till's switch-user sheet before, during and after an outage of the back-end: the
// operator who holds the till and another one, each with their right PIN and a wrong one. While
// the back-end is down no PIN can be judged: the sheet says so (never "PIN incorrect"), the till
// stays with its operator, who takes it back with "Annuler", and a lock is refused with its reason.
// A terminal locked by its operator's sign-out offers no "Annuler" and opens only on a PIN the
// back-end checked.

#include "core/auth/auth_providers.h"
#include "core/offline/offline_providers.h"
#include "core/offline/offline_status_controller.h"
#include "core/toast/toast_notifier.h"
#include "e2e/demo_app.h"
#include "router/route_names.h"
#include "support/async_test.h"
#include "support/widget_test.h"

#include <gtest/gtest.h>

#include <QJsonObject>
#include <QPointer>
#include <QTest>

namespace tavik::e2e {
namespace {

using namespace std::chrono_literals;
using namespace Qt::StringLiterals;

struct Operator {
    QString pin;
    QString name;  // as the sheet's header writes it
};
const Operator kCamille{u"241190"_s, u"Camille Moreau"_s};
const Operator kJulien{u"246810"_s, u"Julien Lefèvre"_s};
const QString kWrongPin = u"111111"_s;

QString holderName(DemoApp& demo) {
    const AuthState auth = demo.container().read(authNotifierProvider);
    const auto* op = std::get_if<AuthStateAuthenticatedDeviceOperator>(&auth);
    return op ? op->user.firstName + u' ' + op->user.lastName : QString();
}

void dismissToasts(DemoApp& demo) {
    for (const ToastConfig& shown : demo.container().read(toastNotifierProvider)) {
        demo.container().notifier(toastNotifierProvider).dismiss(shown.id);
    }
}

// The first toast listed, once one is.
std::optional<ToastConfig> nextToast(DemoApp& demo) {
    std::optional<ToastConfig> toast;
    (void)test::waitUntil(
        [&] {
            const QList<ToastConfig> shown = demo.container().read(toastNotifierProvider);
            if (!shown.isEmpty()) {
                toast = shown.first();
            }
            return toast.has_value();
        },
        10s);
    return toast;
}

bool sheetClosed(DemoApp& demo) {
    return test::waitUntil(
        [&] { return test::findByName<QWidget>(&demo.app(), u"pinUserLoginSheet"_s) == nullptr; });
}

QWidget* openSwitchSheet(DemoApp& demo) {
    EXPECT_TRUE(sheetClosed(demo)) << "a PIN sheet is still shown";
    QWidget* button = nullptr;
    const bool shown = test::waitUntil([&] {
        button = test::findByName<QWidget>(&demo.app(), u"footerSwitchOperator"_s);
        return button != nullptr;
    });
    EXPECT_TRUE(shown) << "no switch-user button in the sidebar";
    if (!shown) {
        return nullptr;
    }
    test::click(button);
    return demo.pinSheet();
}

// Types the PIN on the keyboard, digit by digit, as long as the sheet shows.
void typePin(QWidget* sheet, const QString& pin) {
    const QPointer<QWidget> shown(sheet);
    for (const QChar digit : pin) {
        if (!shown) {
            return;
        }
        QTest::keyClick(shown.data(), digit.toLatin1());
    }
}

TEST(PinSheetOutageE2e, TheSwitchUserSheetTellsEachOperatorWhatTheirPinDoesBeforeDuringAndAfterAnOutage) {
    enum class Phase { up, down, back };
    enum class Who { holder, another };
    struct Case {
        Who who;
        bool rightPin;
    };
    // The right PIN of another operator comes last in each phase: it hands the till over.
    const Case cases[] = {
        {Who::holder, false}, {Who::another, false}, {Who::holder, true}, {Who::another, true}};
    DemoApp demo;
    ASSERT_TRUE(demo.unlockTerminal(u"CAISSE-HALLES"_s, u"comptoir-halles-2026"_s, kCamille.pin));
    ASSERT_TRUE(test::waitUntil([&] { return demo.location() != RouteNames::pin; }));
    // The terminal's sign-in is its last contact, as its page in the settings reads it.
    const QDateTime seen = QDateTime::fromString(demo.backend()
                                                     .store()
                                                     .find(u"devices"_s, u"device-caisse-comptoir"_s)
                                                     ->value("last_seen_at"_L1)
                                                     .toString(),
                                                 Qt::ISODateWithMs);
    ASSERT_TRUE(seen.isValid()) << "never seen";
    EXPECT_LE(std::abs(seen.secsTo(demo.backend().now())), 60) << seen.toString(Qt::ISODate).toStdString();
    ProviderContainer& c = demo.container();
    ProviderSubscription offline = c.listen(offlineStatusProvider, [](const auto&) {});
    Operator holder = kCamille;
    Operator another = kJulien;
    for (const Phase phase : {Phase::up, Phase::down, Phase::back}) {
        SCOPED_TRACE(phase == Phase::up ? "up" : phase == Phase::down ? "down" : "back");
        if (phase == Phase::down) {
            demo.backend().suspend();
            c.notifier(offlineStatusProvider).reportNetworkError();
            ASSERT_TRUE(test::waitUntil([&] { return c.read(offlineStatusProvider); }));
        } else if (phase == Phase::back) {
            ASSERT_TRUE(demo.backend().resume());
        }
        for (const Case& k : cases) {
            const Operator& typing = k.who == Who::holder ? holder : another;
            SCOPED_TRACE(
                QString(typing.name + (k.rightPin ? u" right PIN"_s : u" wrong PIN"_s)).toStdString());
            dismissToasts(demo);
            // Held weakly: the waits below run the events, and a sheet that closed is not touched.
            const QPointer<QWidget> sheet = openSwitchSheet(demo);
            ASSERT_FALSE(sheet.isNull());
            typePin(sheet, k.rightPin ? typing.pin : kWrongPin);
            if (phase != Phase::down && k.rightPin) {
                // The till is the typing operator's: the holder resumes, another takes it over.
                ASSERT_TRUE(sheetClosed(demo));
                EXPECT_EQ(holderName(demo), typing.name);
                if (k.who == Who::another) {
                    std::swap(holder, another);
                }
                continue;
            }
            const std::optional<ToastConfig> toast = nextToast(demo);
            ASSERT_TRUE(toast);
            if (phase == Phase::down) {
                if (k.who == Who::holder && k.rightPin) {
                    test::saveSnapshotAsShown(&demo.app(), u"e2e_pin_sheet_outage"_s);
                }
                EXPECT_EQ(toast->title, u"Réseau indisponible"_s);
                EXPECT_TRUE(toast->description.value_or(QString()).contains(u"reste ouverte au nom de "_s +
                                                                            holder.name))
                    << toast->description.value_or(QString()).toStdString();
            } else {
                EXPECT_EQ(toast->title, u"PIN incorrect"_s);
                EXPECT_EQ(toast->description, u"Code PIN non reconnu."_s);
            }
            // Nothing changed hands: "Annuler" gives the till back to the operator holding it.
            EXPECT_EQ(holderName(demo), holder.name);
            ASSERT_FALSE(sheet.isNull()) << "the PIN sheet closed without its \"Annuler\"";
            ASSERT_TRUE(test::clickText(sheet, u"Annuler"_s));
            ASSERT_TRUE(sheetClosed(demo));
            EXPECT_EQ(holderName(demo), holder.name);
        }
        if (phase == Phase::down) {
            // The sheet says so before a PIN is typed: nothing is locked, the till stays the holder's.
            const QPointer<QWidget> shown = openSwitchSheet(demo);
            ASSERT_FALSE(shown.isNull());
            EXPECT_NE(test::findByText(
                          shown, u"Sans réseau, la caisse reste ouverte au nom de "_s + holder.name + u'.'),
                      nullptr)
                << test::shownTexts(shown).join(u" | "_s).toStdString();
            ASSERT_TRUE(test::clickText(shown, u"Annuler"_s));
            ASSERT_TRUE(sheetClosed(demo));
            // A lock now could not be undone before the network is back: it is refused, with why.
            dismissToasts(demo);
            const QPointer<QWidget> sheet = openSwitchSheet(demo);
            ASSERT_FALSE(sheet.isNull());
            ASSERT_TRUE(test::clickText(sheet, u"Se déconnecter"_s));
            const std::optional<ToastConfig> toast = nextToast(demo);
            ASSERT_TRUE(toast);
            EXPECT_EQ(toast->title, u"Verrouillage indisponible hors ligne"_s);
            EXPECT_EQ(holderName(demo), holder.name);
            ASSERT_FALSE(sheet.isNull()) << "the PIN sheet closed on a refused lock";
            ASSERT_TRUE(test::clickText(sheet, u"Annuler"_s));
            ASSERT_TRUE(sheetClosed(demo));
        }
    }
}

// The operator signs out from the switch-user sheet: the terminal is locked, and the lock holds.
// Neither the sheet the operator used nor the PIN page's offers "Annuler"; both say the operator
// signed out. While the back-end is down the right PIN cannot unlock it and the page says so;
// once it is back the same PIN does.
TEST(PinSheetOutageE2e, ATerminalSignedOutFromTheSwitchUserSheetStaysLockedUntilAPinIsChecked) {
    DemoApp demo;
    ASSERT_TRUE(demo.unlockTerminal(u"CAISSE-HALLES"_s, u"comptoir-halles-2026"_s, kCamille.pin));
    ASSERT_TRUE(test::waitUntil([&] { return demo.location() != RouteNames::pin; }));
    ProviderContainer& c = demo.container();
    ProviderSubscription offline = c.listen(offlineStatusProvider, [](const auto&) {});
    const QPointer<QWidget> switching = openSwitchSheet(demo);
    ASSERT_FALSE(switching.isNull());
    ASSERT_TRUE(test::clickText(switching, u"Se déconnecter"_s));
    ASSERT_TRUE(test::waitUntil([&] { return demo.location() == RouteNames::pin; }));
    EXPECT_EQ(holderName(demo), QString());
    const auto everySheet = [&] { return demo.app().findChildren<QWidget*>(u"pinUserLoginSheet"_s); };
    ASSERT_TRUE(test::waitUntil([&] { return !everySheet().isEmpty(); }));
    ASSERT_TRUE(test::waitForAnimations(&demo.app()));
    for (QWidget* sheet : everySheet()) {
        EXPECT_NE(test::findByText(sheet, u"Précédente session fermée"_s), nullptr)
            << test::shownTexts(sheet).join(u" | "_s).toStdString();
        EXPECT_EQ(test::findByText(sheet, u"Annuler"_s), nullptr) << "a way round the PIN";
    }

    demo.backend().suspend();
    c.notifier(offlineStatusProvider).reportNetworkError();
    ASSERT_TRUE(test::waitUntil([&] { return c.read(offlineStatusProvider); }));
    dismissToasts(demo);
    QPointer<QWidget> sheet = everySheet().last();
    EXPECT_TRUE(
        test::waitForText(sheet,
                          u"Sans réseau, aucun code PIN ne peut être vérifié : réessayez au retour de "
                          u"la connexion."_s));
    typePin(sheet, kCamille.pin);
    const std::optional<ToastConfig> toast = nextToast(demo);
    ASSERT_TRUE(toast);
    EXPECT_EQ(toast->title, u"Réseau indisponible"_s);
    EXPECT_EQ(holderName(demo), QString()) << "unlocked without its PIN checked";
    EXPECT_EQ(demo.location(), RouteNames::pin);
    test::saveSnapshotAsShown(&demo.app(), u"e2e_pin_locked_outage"_s);

    ASSERT_TRUE(demo.backend().resume());
    ASSERT_FALSE(sheet.isNull());
    typePin(sheet, kCamille.pin);
    ASSERT_TRUE(test::waitUntil([&] { return holderName(demo) == kCamille.name; }, 10s));
    ASSERT_TRUE(test::waitUntil([&] { return demo.location() != RouteNames::pin; }));
}

}  // namespace
}  // namespace tavik::e2e
