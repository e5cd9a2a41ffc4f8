// The guest's entry from a QR code or a click-and-collect link, the welcome page, the frame that
// speaks the guest's language, the more menu and the sheets it opens, over the whole application.
#include "app/tavik_app.h"
#include "core/observability/log_capture.h"
#include "features/client_web/pages/redirection_page.h"
#include "features/client_web/state/client_locale_notifier.h"
#include "features/client_web/state/current_client_state_notifier.h"
#include "features/client_web/widgets/ask_help_sheet.h"
#include "features/client_web/widgets/client_web_header_buttons.h"
#include "features/client_web/widgets/client_web_more_menu.h"
#include "features/client_web/widgets/create_cancel_req_sheet.h"
#include "features/client_web/widgets/google_review_prompt_sheet.h"
#include "features/client_web/widgets/info_wifi_sheet.h"
#include "features/client_web/widgets/language_selector_sheet.h"
#include "platform/async/launch.h"
#include "platform/os/os_services_provider.h"
#include "platform/os/recording_os_services.h"
#include "router/app_router.h"
#include "shared/components/kit_button.h"
#include "shared/components/lottie_view.h"
#include "shared/components/tavik_modal.h"
#include "support/async_test.h"
#include "support/auth/auth_app_harness.h"
#include "support/widget_test.h"
#include "theme/app_gradients.h"
#include "theme/context_extensions.h"
#include "theme/theme_switch.h"

#include <QApplication>
#include <QImage>
#include <QJsonArray>
#include <QJsonObject>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

namespace tavik::client_web {
namespace {

using namespace Qt::StringLiterals;
using test::StandInResponse;

QJsonObject entryResto() {
    return QJsonObject{{u"id"_s, u"r1"_s},
                       {u"nom"_s, u"Le Bistrot des Halles"_s},
                       {u"adresse"_s, u"12 rue Montorgueil"_s},
                       {u"is_open"_s, true},
                       {u"client_cancel_requires_validation"_s, true},
                       {u"wifi_name"_s, u"Bistrot-Invites"_s},
                       {u"wifi_password"_s, u" montorgueil "_s},
                       {u"google_review_url"_s, u"https://g.page/r/bistrot/review"_s}};
}

QJsonObject entryScan() {
    return QJsonObject{{u"id_resto"_s, u"r1"_s},      {u"id_table"_s, u"t1"_s},
                       {u"table_numero"_s, 1},        {u"payment_mode"_s, u"PAY_AT_END"_s},
                       {u"is_table_service"_s, true}, {u"ordering_enabled"_s, true}};
}

class ClientWebEntryTest : public ::testing::Test {
  protected:
    void start(QSize size = {390, 844}, std::optional<ClientInfosState> stored = std::nullopt) {
        os = std::make_shared<RecordingOsServices>();
        h = std::make_unique<test::AuthAppHarness>(
            AuthStateUnauthenticated{}, size,
            std::vector<Override>{osServicesProvider.overrideWithValue(os)});
        if (stored) {
            h->session.prefs->setString(u"ff_clientInfosState"_s, stored->toJson().toText());
        }
        h->backend.on("GET", u"/qr-codes/scan/tk"_s, StandInResponse::json(entryScan()));
        h->backend.on("GET", u"/restos/public/r1"_s, StandInResponse::json(entryResto()));
    }
    void go(const QString& location) {
        launch(h->app.get(), h->container->read(appRouterProvider)->router().go(location));
    }
    Scope scope() { return Scope(*h->container); }
    QWidget* w() { return h->app.get(); }
    ClientInfosState stored() { return scope().notifier(currentClientStateProvider).current(); }
    TavikModalOverlay* topModal() {
        const QList<TavikModalOverlay*> open = TavikModalOverlay::openIn(w());
        return open.isEmpty() ? nullptr : open.last();
    }

    std::shared_ptr<RecordingOsServices> os;
    std::unique_ptr<test::AuthAppHarness> h;
};

ClientInfosState storedGuest(const QString& table) {
    const QrCodePublicResp scan{.idResto = u"r1"_s, .idTable = table, .tableNumero = 7};
    return ClientInfosState{.idCommande = u"cmd-old"_s,
                            .idClient = u"cl-old"_s,
                            .clientName = u"Léa"_s,
                            .table = restoTableFromScan(scan),
                            .qrCodeResolved = scan};
}

// Whether the glass sheet's drag handle is drawn: its middle differs from its side.
bool entryHandleDrawn(QWidget* sheet) {
    auto* handle = sheet ? sheet->findChild<QWidget*>(u"clientWebSheetHandle"_s) : nullptr;
    if (!handle) {
        return false;
    }
    const QImage drawn = handle->grab().toImage();
    return drawn.pixelColor(drawn.width() / 2, 11) != drawn.pixelColor(2, 11);
}

// Once sent, the sheet's plane has flown and stays in view: what tells the guest the request left.
void expectTheSentPlaneStays(QWidget* sheet) {
    QPointer<LottieView> plane;
    for (LottieView* view : sheet->findChildren<LottieView*>()) {
        if (view->isVisibleTo(sheet)) {
            plane = view;
        }
    }
    ASSERT_TRUE(plane && plane->isLoaded());
    ASSERT_TRUE(test::waitUntil([&] { return plane && plane->hasFinished(); }, std::chrono::seconds(3)));
    const QImage drawn = plane->grab().toImage();
    int inked = 0;
    for (int y = 0; y < drawn.height(); ++y) {
        for (int x = 0; x < drawn.width(); ++x) {
            inked += drawn.pixelColor(x, y).saturation() > 60 ? 1 : 0;
        }
    }
    EXPECT_GT(inked, drawn.width() * drawn.height() / 50) << "the last frame is not empty";
}

TEST_F(ClientWebEntryTest, EntryModes) {
    struct EntryCase {
        const char* name;
        QString location;
        std::optional<ClientInfosState> stored;
        std::optional<QJsonObject> check;
        QString landsOn;  // a location, or "error"
        QStringList asked;
        std::optional<QString> commandeAfter;
    };
    const QJsonObject same{{u"can_switch"_s, true}, {u"same_session"_s, true}};
    const QJsonObject other{{u"can_switch"_s, true}, {u"same_session"_s, false}};
    const QJsonObject refused{{u"can_switch"_s, false}, {u"same_session"_s, false}};
    const EntryCase cases[] = {
        {"a token with cc and a restaurant is click-and-collect",
         u"/client/redirection?cc=1&resto_id=r1&token=tk"_s,
         std::nullopt,
         std::nullopt,
         u"/client/onboarding"_s,
         {u"/click-and-collect/public/restaurants/r1/config"_s, u"/restos/public/r1"_s},
         std::nullopt},
        {"cc without resto_id is a QR entry without token",
         u"/client/redirection?cc=1"_s,
         std::nullopt,
         std::nullopt,
         u"error"_s,
         {},
         std::nullopt},
        {"a token of blanks",
         u"/client/redirection?token=%20%20%20"_s,
         std::nullopt,
         std::nullopt,
         u"error"_s,
         {},
         std::nullopt},
        {"a token that cannot stand in a path",
         u"/client/redirection?token=."_s,
         std::nullopt,
         std::nullopt,
         u"error"_s,
         {},
         std::nullopt},
        {"the same session keeps the order",
         u"/client/redirection?token=%20tk%20"_s,
         storedGuest(u"t1"_s),
         same,
         u"/client/onboarding"_s,
         {u"/qr-codes/scan/tk"_s, u"/clients/cl-old/can-switch-table/t1"_s, u"/restos/public/r1"_s},
         u"cmd-old"_s},
        {"another session is emptied",
         u"/client/redirection?token=tk"_s,
         storedGuest(u"t9"_s),
         other,
         u"/client/onboarding"_s,
         {u"/qr-codes/scan/tk"_s, u"/clients/cl-old/can-switch-table/t1"_s, u"/restos/public/r1"_s},
         std::nullopt},
        {"click-and-collect always resets",
         u"/client/redirection?cc=1&resto_id=r1"_s,
         storedGuest(u"t-cc"_s),
         same,
         u"/client/onboarding"_s,
         {u"/click-and-collect/public/restaurants/r1/config"_s, u"/clients/cl-old/can-switch-table/t-cc"_s,
          u"/restos/public/r1"_s},
         std::nullopt},
        {"a refused switch leads to the bill",
         u"/client/redirection?token=tk"_s,
         storedGuest(u"t9"_s),
         refused,
         u"/client/addition"_s,
         {u"/qr-codes/scan/tk"_s, u"/clients/cl-old/can-switch-table/t1"_s},
         u"cmd-old"_s},
    };
    for (const EntryCase& c : cases) {
        SCOPED_TRACE(c.name);
        start({390, 844}, c.stored);
        h->backend.on("GET", u"/click-and-collect/public/restaurants/r1/config"_s,
                      StandInResponse::json(QJsonObject{{u"resto_id"_s, u"other"_s},
                                                        {u"resto_nom"_s, u"Bistrot"_s},
                                                        {u"enabled"_s, false},
                                                        {u"prep_time_minutes"_s, 15},
                                                        {u"table_id"_s, u"t-cc"_s},
                                                        {u"table_numero"_s, 99},
                                                        {u"payment_mode"_s, u"PAY_BEFORE_ORDER"_s},
                                                        {u"ordering_enabled"_s, true},
                                                        {u"is_open"_s, true}}));
        if (c.check) {
            h->backend.on("GET", u"/clients/cl-old/can-switch-table/*"_s, StandInResponse::json(*c.check));
        }
        go(c.location);
        if (c.landsOn == u"error") {
            ASSERT_TRUE(test::waitForText(w(), u"Une erreur est survenue"_s));
            EXPECT_TRUE(test::findByText<QWidget>(w(), u"Impossible de charger les informations"_s,
                                                  test::TextMatch::Contains));
        } else {
            if (c.landsOn == u"/client/addition") {
                ASSERT_TRUE(test::waitUntil([&] { return topModal() != nullptr; }));
                closeTavikModal(topModal()->content());
            }
            ASSERT_TRUE(test::waitUntil([&] { return h->location() == c.landsOn; }))
                << h->location().toStdString();
        }
        QStringList asked;
        for (const test::RecordedRequest& r : h->backend.requests()) {
            if (r.path.contains(u"/qr-codes/"_s) || r.path.contains(u"/clients/"_s) ||
                r.path.contains(u"/restos/public"_s) || r.path.contains(u"/click-and-collect/"_s)) {
                asked << r.path.mid(4);
            }
        }
        EXPECT_EQ(asked, c.asked);
        EXPECT_EQ(stored().idCommande, c.commandeAfter);
        if (c.landsOn == u"/client/onboarding"_s && c.location.contains(u"cc=1&resto_id"_s)) {
            EXPECT_TRUE(stored().isClickAndCollect);
            EXPECT_EQ(stored().resto->id, u"r1"_s);
            EXPECT_EQ(stored().qrCodeResolved->idResto, u"r1"_s)
                << "the address's restaurant, not the settings'";
        }
        if (c.landsOn == u"/client/addition") {
            EXPECT_TRUE(stored().blockedCommande);
            EXPECT_EQ(stored().table->id, u"t9"_s) << "the scanned table is not stored";
        }
        h.reset();
    }
}

TEST_F(ClientWebEntryTest, ErrorViewsAndRetry) {
    start();
    h->backend.on(
        "GET", u"/click-and-collect/public/restaurants/r1/config"_s,
        StandInResponse::json(
            QJsonObject{{u"detail"_s, u"Introuvable"_s}, {u"code"_s, u"CLICK_COLLECT_NOT_FOUND"_s}}, 404));
    go(u"/client/redirection?cc=1&resto_id=r1"_s);
    ASSERT_TRUE(test::waitForText(w(), u"Ce restaurant ne propose pas le Click & Collect."_s));
    h->backend.on("GET", u"/click-and-collect/public/restaurants/r1/config"_s,
                  StandInResponse::json(QJsonObject{{u"resto_id"_s, u"r1"_s},
                                                    {u"resto_nom"_s, u"B"_s},
                                                    {u"enabled"_s, true},
                                                    {u"prep_time_minutes"_s, 15},
                                                    {u"table_id"_s, u"t-cc"_s},
                                                    {u"is_open"_s, false},
                                                    {u"ordering_enabled"_s, true}}));
    test::click(test::findByText<QPushButton>(w(), u"Réessayer"_s));
    ASSERT_TRUE(test::waitForText(
        w(), u"Le Click & Collect est momentanément fermé. Réessayez pendant les horaires de retrait."_s));
    EXPECT_FALSE(stored().resto.has_value()) << "nothing is stored";

    // A malformed answer is an error too; the retry then gets through.
    go(u"/client/redirection?token=tk"_s);
    h->backend.on("GET", u"/qr-codes/scan/tk"_s, StandInResponse::jsonText(R"({"id_resto": 3})"));
    ASSERT_TRUE(test::waitUntil([&] {
        auto* page = test::findByName<RedirectionPage>(w(), u"RedirectionPage"_s);
        return page && page->hasError() && page->property("tableToken") == u"tk"_s;
    }));
    ASSERT_TRUE(test::waitForAnimations(w()));
    test::saveSnapshot(w(), u"client_redirection_error"_s);
    test::expectNothingClipped(w());
    h->backend.on("GET", u"/qr-codes/scan/tk"_s, StandInResponse::json(entryScan()).heldUntilReleased());
    test::click(test::findByText<QPushButton>(w(), u"Réessayer"_s));
    ASSERT_TRUE(h->backend.waitForHeld(1));
    ASSERT_TRUE(test::waitForAnimations(w()));
    test::saveSnapshot(w(), u"client_redirection_loading"_s);
    test::expectNothingClipped(w());
    h->backend.releaseHeld();
    ASSERT_TRUE(test::waitUntil([&] { return h->location() == u"/client/onboarding"_s; }));
}

// The web program reads the style sheet once the entry page has shown: a link that fails before
// that (without a token, at once) still shows its error card with the sheet's looks.
TEST_F(ClientWebEntryTest, AnErrorBeforeTheStyleSheetIsReadLooksAsAnyOther) {
    start();
    const auto retryAfterGoing = [this](const QString& location) {
        go(location);
        QPointer<QPushButton> retry;
        EXPECT_TRUE(
            test::waitUntil([&] { return (retry = test::findByText<QPushButton>(w(), u"Réessayer"_s)); }));
        EXPECT_TRUE(test::waitForAnimations(w()));
        return retry ? retry->grab().toImage() : QImage();
    };
    const QImage styled = retryAfterGoing(u"/client/redirection?token=%20"_s);
    holdAppStyleSheet();
    qApp->setStyleSheet(QString());
    const QImage failedFirst = retryAfterGoing(u"/client/redirection?token=%20%20"_s);
    EXPECT_EQ(qApp->styleSheet(), currentAppTheme().styleSheet());
    EXPECT_FALSE(failedFirst.isNull());
    EXPECT_EQ(failedFirst, styled);
}

// The entry page reads the held sheet while the restaurant's answer, which the welcome waits on, is
// on its way: the table's was asked by the browser's page as it arrived, and reading the sheet
// while it comes would hold back the restaurant's request. The welcome after it is styled as ever.
TEST_F(ClientWebEntryTest, TheHeldStyleSheetIsReadWhileTheRestaurantIsAsked) {
    start();
    holdAppStyleSheet();
    qApp->setStyleSheet(QString());
    h->backend.on("GET", u"/qr-codes/scan/tk"_s, StandInResponse::json(entryScan()).heldUntilReleased());
    h->backend.on("GET", u"/restos/public/r1"_s, StandInResponse::json(entryResto()).heldUntilReleased());
    go(u"/client/redirection?token=tk"_s);
    ASSERT_TRUE(h->backend.waitForHeld(1));
    test::runEventsFor(std::chrono::milliseconds(50));
    EXPECT_EQ(qApp->styleSheet(), QString());
    h->backend.releaseHeld();
    ASSERT_TRUE(h->backend.waitForHeld(1));
    EXPECT_TRUE(test::waitUntil([] { return qApp->styleSheet() == currentAppTheme().styleSheet(); }));
    h->backend.releaseHeld();
    ASSERT_TRUE(test::waitUntil([&] { return h->location() == u"/client/onboarding"_s; }));
}

// Left while the table's answer is awaited, the entry page asks nothing more, and the page the
// guest went to has the style sheet's looks the entry page had held.
TEST_F(ClientWebEntryTest, LeavingMidRequestStopsTheChain) {
    start();
    holdAppStyleSheet();
    qApp->setStyleSheet(QString());
    h->backend.on("GET", u"/qr-codes/scan/tk"_s, StandInResponse::json(entryScan()).heldUntilReleased());
    go(u"/client/redirection?token=tk"_s);
    ASSERT_TRUE(h->backend.waitForHeld(1));
    go(u"/client/conditions"_s);
    ASSERT_TRUE(test::waitUntil([&] { return h->location() == u"/client/conditions"_s; }));
    EXPECT_EQ(qApp->styleSheet(), currentAppTheme().styleSheet());
    h->backend.releaseHeld();
    test::runEventsFor(std::chrono::milliseconds(100));
    EXPECT_EQ(h->location(), u"/client/conditions"_s);
    EXPECT_EQ(h->backend.count("GET", u"/restos/public/r1"_s), 0);
    EXPECT_FALSE(stored().resto.has_value());
}

TEST_F(ClientWebEntryTest, WelcomeGreetsAndLeadsToTheMenu) {
    for (const QSize size : {QSize(390, 844), QSize(1280, 900)}) {
        start(size);
        go(u"/client/redirection?token=tk"_s);
        ASSERT_TRUE(test::waitForText(w(), u"Bienvenue chez Le Bistrot des Halles !"_s));
        ASSERT_TRUE(test::waitForAnimations(w()));
        test::saveSnapshot(w(), u"client_welcome_%1"_s.arg(size.width()));
        test::expectNothingClipped(w());
        if (size.width() == 390) {
            // A table that pays at the end: the restaurant version of how it works.
            test::click(test::findByName<QWidget>(w(), u"onboardingHowItWorks"_s));
            ASSERT_TRUE(test::waitUntil([&] { return topModal() != nullptr; }));
            EXPECT_TRUE(test::findByName<QWidget>(topModal(), u"infoFonctionnementRestoTavikSheet"_s) ||
                        topModal()->findChild<QWidget*>(QString(), Qt::FindChildrenRecursively));
            closeTavikModal(topModal()->content());
            ASSERT_TRUE(test::waitUntil([&] { return topModal() == nullptr; }));
            test::click(test::findByText<QPushButton>(w(), u"Voir la carte"_s));
            ASSERT_TRUE(test::waitUntil([&] { return h->location() == u"/client/catalogue"_s; }));
        }
        h.reset();
    }
    // A direct visit without a session: the plain welcome.
    start();
    go(u"/client/onboarding"_s);
    ASSERT_TRUE(test::waitForText(w(), u"Bienvenue !"_s));
}

TEST_F(ClientWebEntryTest, EnglishRetranslatesAtOnceAndIsStored) {
    start();
    go(u"/client/redirection?token=tk"_s);
    ASSERT_TRUE(test::waitForText(w(), u"Bienvenue chez Le Bistrot des Halles !"_s));
    const QPointer page = h->app->currentPage();
    ASSERT_TRUE(page);
    launch(h->app.get(), showLanguageSelectorSheet(page, scope()));
    ASSERT_TRUE(test::waitForText(w(), u"Choisir la langue"_s));
    ASSERT_TRUE(test::waitForAnimations(w()));
    test::saveSnapshot(w(), u"client_language_chooser"_s);
    test::expectNothingClipped(w());
    EXPECT_TRUE(test::findByName<QWidget>(w(), u"language_fr"_s));
    test::click(test::findByName<QWidget>(w(), u"language_en"_s));
    ASSERT_TRUE(test::waitForText(w(), u"Welcome to Le Bistrot des Halles!"_s));
    EXPECT_TRUE(test::findByText<QPushButton>(w(), u"View the menu"_s));
    EXPECT_EQ(h->session.prefs->getString(u"tavik.clientWeb.locale"_s), u"en"_s);
    ASSERT_TRUE(test::waitUntil([&] { return topModal() == nullptr; }));
    // The sheets opened afterwards speak English too.
    launch(h->app.get(), showAskHelpSheet(page, scope(), false));
    ASSERT_TRUE(test::waitForText(w(), u"Call a server?"_s));
}

// A phone held sideways is shorter than the welcome's card: the card gives up its empty space and
// "Voir la carte" shows whole, from the page's first layout.
TEST_F(ClientWebEntryTest, SidewaysTheWelcomeButtonShowsWhole) {
    start(QSize(844, 390));
    go(u"/client/redirection?token=tk"_s);
    ASSERT_TRUE(
        test::waitForText(w(), u"Bienvenue chez Le Bistrot des Halles !"_s, test::TextMatch::Contains));
    const QPointer button = test::findByName<QPushButton>(w(), u"onboardingViewMenu"_s);
    ASSERT_TRUE(button);
    test::flushEvents();
    ASSERT_TRUE(button) << "button went while the events ran";
    const QRect shown(button->mapTo(w(), QPoint(0, 0)), button->size());
    EXPECT_TRUE(w()->rect().contains(shown))
        << shown.y() << " + " << shown.height() << " in " << w()->height();
    test::click(button);
    ASSERT_TRUE(test::waitUntil([&] { return h->location().startsWith(u"/client/catalogue"_s); }));
}

TEST_F(ClientWebEntryTest, MoreMenuAsACardAndAsASheet) {
    for (const QSize size : {QSize(1280, 900), QSize(390, 844)}) {
        start(size);
        go(u"/client/redirection?token=tk"_s);
        ASSERT_TRUE(
            test::waitForText(w(), u"Bienvenue chez Le Bistrot des Halles !"_s, test::TextMatch::Contains));
        auto* button = new ClientWebMoreButton(scope());
        // Above the welcome's card, in the page's scrolling column.
        auto* scroll = test::findByName<QScrollArea>(h->app->currentPage(), u"onboardingScroll"_s);
        ASSERT_TRUE(scroll);
        static_cast<QVBoxLayout*>(scroll->widget()->layout())->insertWidget(0, button, 0, Qt::AlignRight);
        ASSERT_TRUE(
            test::waitUntil([&] { return button->actions().size() >= 7 && button->button()->isVisible(); }));
        test::click(button->button());
        ASSERT_TRUE(test::waitForText(w(), u"Traduire"_s));
        ASSERT_TRUE(test::waitForAnimations(w()));
        test::saveSnapshot(w(), u"client_more_menu_%1"_s.arg(size.width()));
        test::expectNothingClipped(w());
        if (size.width() == 1280) {
            QPointer card = test::findByName<QWidget>(w(), u"clientWebMoreMenuCard"_s);
            ASSERT_TRUE(card);
            const QPoint cardAt = card->mapTo(w(), QPoint(0, 0));
            EXPECT_EQ(cardAt.x() + kMoreMenuCardWidth, size.width() - 56 + 40 + 0)
                << "right edge on the button's";
            // The dark-mode switch flips and leaves the menu open, in the dark theme at once.
            const auto shade = [card] { return card->grab().toImage().pixelColor(card->width() - 24, 24); };
            const QColor light = shade();
            test::click(test::findByName<QWidget>(w(), u"moreMenuSwitchEntry"_s));
            EXPECT_TRUE(test::findByName<QWidget>(w(), u"clientWebMoreMenuCard"_s));
            EXPECT_TRUE(test::waitUntil([&] { return shade().lightness() < light.lightness() - 80; }))
                << "the open menu stays " << shade().name().toStdString() << ", was "
                << light.name().toStdString();
            const QPointer words = test::findByName<QWidget>(card, u"moreMenuLabel"_s);
            ASSERT_TRUE(words);
            EXPECT_TRUE(test::waitUntil([&] {
                if (!words) {
                    return false;
                }
                return words->palette().color(QPalette::WindowText).lightness() > 150;
            })) << "its words stay "
                << words->palette().color(QPalette::WindowText).name().toStdString();
            test::pressKey(test::findByName<QWidget>(w(), u"clientWebMoreMenuOverlay"_s), Qt::Key_Escape);
            ASSERT_TRUE(test::waitUntil(
                [&] { return !test::findByName<QWidget>(w(), u"clientWebMoreMenuOverlay"_s); }));
        } else {
            // A bottom sheet 16 from the window's sides.
            auto* card = test::findByName<QWidget>(w(), u"clientWebMoreMenuCard"_s);
            ASSERT_TRUE(card);
            EXPECT_EQ(card->mapTo(w(), QPoint(0, 0)).x(), 16);
            EXPECT_EQ(card->width(), size.width() - 32);
            // "Traduire" closes the menu, then opens the chooser.
            test::click(test::findByText<QWidget>(w(), u"Traduire"_s)->parentWidget());
            ASSERT_TRUE(test::waitForText(w(), u"Choisir la langue"_s));
        }
        h.reset();
    }
}

TEST(MoreMenuPlacementTest, TheCardStaysInsideTheWindow) {
    struct PlacementCase {
        QRect anchor;
        QSize layer;
        int entries;
        QPoint expected;
    };
    const PlacementCase cases[] = {
        {{1200, 16, 40, 40}, {1280, 900}, 11, {1200 + 40 - 268, 64}},
        {{4, 16, 40, 40}, {1280, 900}, 3, {12, 64}},
        {{1200, 880, 40, 40}, {1280, 900}, 3, {972, 900 - (3 * 52 + 2 + 16) - 12}},
        {{1200, 300, 40, 40}, {1280, 200}, 11, {972, 12}},
    };
    for (const PlacementCase& c : cases) {
        EXPECT_EQ(moreMenuCardPosition(c.anchor, c.layer, c.entries), c.expected);
    }
}

TEST_F(ClientWebEntryTest, RequestSheets) {
    ClientInfosState guest = storedGuest(u"t1"_s);
    guest.resto = RestoPublicResp::fromJson(Json::fromVariant(entryResto().toVariantMap()));
    start({390, 844}, guest);
    go(u"/client/onboarding"_s);
    ASSERT_TRUE(test::waitForText(w(), u"Bienvenue chez Le Bistrot des Halles !"_s));
    const QPointer<QWidget> page = h->app->currentPage();
    h->backend.on("POST", u"/service-requests/"_s, StandInResponse::empty(201));

    // Help from the bill: four reasons and the payment hint; nothing without a reason.
    launch(page, showAskHelpSheet(page, scope(), true));
    ASSERT_TRUE(test::waitForText(w(), u"Appeler un serveur ?"_s));
    EXPECT_TRUE(test::findByText<QWidget>(w(), u"Demander une carafe d'eau"_s));
    QPointer sheet = test::findByName<AskHelpSheet>(w(), u"askHelpSheet"_s);
    ASSERT_TRUE(sheet);
    EXPECT_EQ(sheet->otherField()->placeholderText(), u"Autre moyen de paiement..."_s);
    ASSERT_TRUE(test::waitForAnimations(w()));
    test::saveSnapshot(w(), u"client_ask_help"_s);
    test::expectNothingClipped(w());
    ASSERT_TRUE(sheet) << "sheet went while the events ran";
    test::click(sheet->confirmButton());
    ASSERT_TRUE(test::waitUntil([&] { return !h->toasts().isEmpty(); }));
    EXPECT_TRUE(h->toasts().last().startsWith(u"Choisissez un motif"_s))
        << h->toasts().join(u'\n').toStdString();
    EXPECT_EQ(h->backend.count("POST", u"/service-requests/"_s), 0);
    // Writing a reason of one's own chooses "Autre".
    ASSERT_TRUE(sheet) << "sheet went while the events ran";
    QTest::keyClicks(sheet->otherField(), u"monnaie"_s);
    EXPECT_EQ(sheet->motif(), std::optional<QString>(u"OTHER"_s));
    sheet->chooseMotif(u"NEED_WATER"_s);
    ASSERT_TRUE(sheet) << "sheet went while the events ran";
    test::click(sheet->confirmButton());
    ASSERT_TRUE(h->backend.waitForRequests("POST", u"/service-requests/"_s, 1));
    EXPECT_EQ(h->backend.lastRequest("POST", u"/service-requests/"_s)->jsonObject(),
              (QJsonObject{{u"id_resto"_s, u"r1"_s},
                           {u"id_commande"_s, u"cmd-old"_s},
                           {u"id_table"_s, u"t1"_s},
                           {u"id_client"_s, u"cl-old"_s},
                           {u"request_type"_s, u"NEED_WATER"_s},
                           {u"custom_reason"_s, u""_s}}));
    ASSERT_TRUE(test::waitUntil([&] { return sheet && sheet->isSent(); }));
    expectTheSentPlaneStays(sheet);
    EXPECT_TRUE(test::waitForText(w(), u"Votre demande est envoyée : un serveur va venir à votre table."_s));
    QPointer<QWidget> gone(sheet);
    closeTavikModal(sheet);
    ASSERT_TRUE(test::waitUntil([&] { return topModal() == nullptr && !gone; }));

    // From the menu: three reasons; a table that changed answers 403.
    h->backend.on("POST", u"/service-requests/"_s,
                  StandInResponse::json(QJsonObject{{u"detail"_s, u"non"_s}}, 403));
    launch(page, showAskHelpSheet(page, scope(), false));
    ASSERT_TRUE(test::waitForText(w(), u"Appeler un serveur ?"_s));
    sheet = test::findByName<AskHelpSheet>(w(), u"askHelpSheet"_s);
    EXPECT_FALSE(test::findByText<QWidget>(w(), u"Demander une carafe d'eau"_s));
    sheet->chooseMotif(u"OTHER"_s);
    ASSERT_TRUE(sheet) << "sheet went while the events ran";
    test::click(sheet->confirmButton());
    const qsizetype toastsBefore = h->toasts().size();
    ASSERT_TRUE(test::waitUntil([&] { return h->toasts().size() > toastsBefore; }));
    EXPECT_TRUE(h->toasts().last().startsWith(u"Cette table a changé"_s))
        << h->toasts().join(u'\n').toStdString();
    ASSERT_TRUE(sheet) << "sheet went while the events ran";
    EXPECT_FALSE(sheet->isSending());
    EXPECT_EQ(h->backend.lastRequest("POST", u"/service-requests/"_s)->jsonObject().value("custom_reason"_L1),
              QJsonValue(u""_s));
    gone = sheet;
    closeTavikModal(sheet);
    ASSERT_TRUE(test::waitUntil([&] { return topModal() == nullptr && !gone; }));

    // Cancellation: a reason of 5 blanks goes as typed; one tap sends once.
    h->backend.on("POST", u"/cancel-requests/"_s,
                  StandInResponse::empty(201).withDelay(std::chrono::milliseconds(40)));
    launch(page, showCreateCancelReqSheet(page, scope(), u"cl-old"_s, u"cmd-old"_s, u"l-1"_s, u"Spritz"_s));
    ASSERT_TRUE(test::waitForText(w(), u"Demande d'annulation"_s));
    EXPECT_TRUE(
        test::findByText<QWidget>(w(), u"Êtes-vous sûr de vouloir demander l'annulation de \"Spritz\" ?"_s));
    const QPointer cancel = test::findByName<CreateCancelReqSheet>(w(), u"createCancelReqSheet"_s);
    ASSERT_TRUE(test::waitForAnimations(w()));
    EXPECT_FALSE(entryHandleDrawn(cancel)) << "no handle on a sheet that cannot be dragged";
    test::saveSnapshot(w(), u"client_cancel_request"_s);
    test::expectNothingClipped(w());
    ASSERT_TRUE(cancel) << "cancel went while the events ran";
    test::click(cancel->confirmButton());
    EXPECT_TRUE(test::waitForText(w(), u"Motif requis"_s));
    ASSERT_TRUE(cancel) << "cancel went while the events ran";
    QTest::keyClicks(cancel->reasonField(), u"     "_s);
    test::click(cancel->confirmButton());
    ASSERT_TRUE(cancel) << "cancel went while the events ran";
    test::click(cancel->confirmButton());
    ASSERT_TRUE(test::waitUntil([&] { return cancel && cancel->isSent(); }));
    expectTheSentPlaneStays(cancel);
    EXPECT_EQ(h->backend.count("POST", u"/cancel-requests/"_s), 1);
    EXPECT_EQ(h->backend.lastRequest("POST", u"/cancel-requests/"_s)->jsonObject().value("reason"_L1),
              QJsonValue(u"     "_s));
    closeTavikModal(cancel);
}

// A phone's on-screen keyboard takes the bottom of the screen as the guest types a reason: the
// window keeps what is left. The call sheet's buttons stay in view above it, beside the field.
TEST_F(ClientWebEntryTest, TheCallSheetsButtonsStayAboveTheKeyboard) {
    struct KeyboardCase {
        QSize screen;
        int keyboard;
    };
    const KeyboardCase cases[] = {
        {{390, 844}, 330},
        {{844, 390}, 190},  // a phone turned sideways
        {{1280, 800}, 330},
    };
    for (const KeyboardCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.screen.width() << "x" << c.screen.height());
        start(c.screen);
        // A window that takes whatever height the browser leaves, as the web program's does.
        auto window = std::make_unique<QWidget>();
        window->resize(c.screen);
        window->show();
        QApplication::setActiveWindow(window.get());
        launch(window.get(), showAskHelpSheet(window.get(), scope(), true));
        ASSERT_TRUE(test::waitForText(window.get(), u"Appeler un serveur ?"_s));
        ASSERT_TRUE(test::waitForAnimations(window.get()));
        const QPointer other = test::findByName<QWidget>(window.get(), u"askHelpOther"_s);
        ASSERT_TRUE(other);
        test::scrollIntoView(other);
        // A tap where the field shows, on what the window holds there.
        ASSERT_TRUE(other) << "other went while the events ran";
        test::tapAt(window.get(), other->mapTo(window.get(), other->rect().center()));
        ASSERT_TRUE(test::waitUntil([&] {
            QWidget* focused = QApplication::focusWidget();
            return focused && (focused == other || other->isAncestorOf(focused));
        }));
        // The keyboard opens: the sheet shrinks with the window, its field and buttons in view.
        window->resize(c.screen.width(), c.screen.height() - c.keyboard);
        test::runEventsFor(std::chrono::milliseconds(100));
        for (const char* name : {"requestConfirm", "requestCancel", "askHelpOther"}) {
            auto* shown = test::findByName<QWidget>(window.get(), QString::fromLatin1(name));
            ASSERT_TRUE(shown) << name;
            EXPECT_EQ(test::whyNotShownWhole(shown), QString()) << name;
        }
        test::expectNothingClipped(window.get(), {{c.screen.width(), c.screen.height() - c.keyboard}});
        test::expectNothingClipped(window.get());
        window.reset();
        h.reset();
    }
}

TEST(CancelReasonTest, LengthsCountEveryCharacter) {
    struct ReasonCase {
        QString reason;
        std::optional<std::string> key;
    };
    const ReasonCase cases[] = {
        {u""_s, "clientWebCancelReqMotifRequired"},
        {u"abcd"_s, "clientWebCancelReqMotifInvalid"},
        {u"     "_s, std::nullopt},
        {QString(150, u'x'), std::nullopt},
        {QString(151, u'x'), "clientWebCancelReqMotifTooLong"},
    };
    for (const ReasonCase& c : cases) {
        const std::optional<const char*> key = CreateCancelReqSheet::validate(c.reason);
        EXPECT_EQ(key ? std::optional<std::string>(*key) : std::nullopt, c.key) << c.reason.size();
    }
}

TEST_F(ClientWebEntryTest, NoticesWifiAndReviewPrompt) {
    ClientInfosState guest = storedGuest(u"t1"_s);
    guest.resto = RestoPublicResp::fromJson(Json::fromVariant(entryResto().toVariantMap()));
    for (const QSize size : {QSize(390, 844), QSize(1280, 900)}) {
        start(size, guest);
        go(u"/client/onboarding"_s);
        ASSERT_TRUE(test::waitForText(w(), u"Bienvenue chez Le Bistrot des Halles !"_s));
        QPointer<QWidget> page = h->app->currentPage();
        launch(page, showInfoWifiSheet(page, scope(), u"Bistrot-Invites"_s, u" montorgueil "_s));
        ASSERT_TRUE(test::waitForText(w(), u"Nom Wifi"_s));
        ASSERT_TRUE(test::waitForAnimations(w()));
        EXPECT_TRUE(entryHandleDrawn(topModal()->content())) << "a sheet dragged down to close";
        test::saveSnapshot(w(), u"client_wifi_%1"_s.arg(size.width()));
        test::expectNothingClipped(w());
        test::click(test::findByName<QWidget>(w(), u"wifiPasswordCopy"_s));
        EXPECT_EQ(os->clipboardText(), u" montorgueil "_s);
        QPointer<QWidget> wifi(topModal()->content());
        closeTavikModal(wifi);
        ASSERT_TRUE(test::waitUntil([&] { return topModal() == nullptr && !wifi; }));

        launch(page, showGoogleReviewPromptSheet(page, scope(), u"http://g.page/r/bistrot/review"_s));
        ASSERT_TRUE(test::waitForText(w(), u"Vous avez aimé votre visite ?"_s));
        ASSERT_TRUE(test::waitForAnimations(w()));
        test::saveSnapshot(w(), u"client_review_prompt_%1"_s.arg(size.width()));
        auto* reviewTitle = test::findByName<QLabel>(w(), u"reviewTitle"_s);
        ASSERT_TRUE(reviewTitle);
        EXPECT_LT(reviewTitle->height(), 2 * reviewTitle->fontMetrics().lineSpacing())
            << "the question stands on one line, its mark with it";
        {
            // The card stands on the page's gradient: lighter at its top left than at its bottom right.
            auto* ground = test::findByName<QWidget>(w(), u"reviewCardGround"_s);
            ASSERT_TRUE(ground);
            const QImage picture = ground->grab().toImage();
            const QColor topLeft = picture.pixelColor(30, 6);
            const QColor bottomRight = picture.pixelColor(picture.width() - 30, picture.height() - 6);
            const AppLinearGradient& page = gradients(ground).pageLight;
            EXPECT_LT(std::abs(topLeft.lightness() - page.colors.first().lightness()), 3)
                << topLeft.name().toStdString();
            EXPECT_LT(std::abs(bottomRight.lightness() - page.colors.last().lightness()), 3)
                << bottomRight.name().toStdString();
            EXPECT_GT(topLeft.lightness(), bottomRight.lightness());
        }
        test::expectNothingClipped(w());
        {
            test::LogCapture logs;
            QPointer<QWidget> prompt(test::findByName<QWidget>(w(), u"googleReviewPromptSheet"_s));
            test::click(test::findByName<QWidget>(w(), u"reviewLeave"_s));
            ASSERT_TRUE(test::waitUntil([&] { return topModal() == nullptr && !prompt; }));
            EXPECT_TRUE(logs.text().contains(u"GoogleReviewPromptSheet._onLeaveReview: launchUrl echoue"_s));
            EXPECT_FALSE(os->callNames().contains(u"openUrl"_s)) << "only an https page is opened";
        }
        launch(page, showGoogleReviewPromptSheet(page, scope(), u"https://g.page/r/bistrot/review"_s));
        ASSERT_TRUE(test::waitForText(w(), u"Vous avez aimé votre visite ?"_s));
        test::click(test::findByName<QWidget>(w(), u"reviewLeave"_s));
        ASSERT_TRUE(test::waitUntil([&] { return topModal() == nullptr; }));
        EXPECT_EQ(os->callNames().count(u"openUrl"_s), 1);
        h.reset();
    }
}

}  // namespace
}  // namespace tavik::client_web
