#include "features/staff/cfd/pages/cfd_page.h"
#include "core/ws/ws_client.h"
#include "core/ws/ws_providers.h"
#include "features/staff/cfd/cfd_test_session.h"
#include "features/staff/cfd/state/cfd_mirror_notifier.h"
#include "features/staff/cfd/widgets/cfd_source_sheet.h"
#include "router/app_guards.h"
#include "router/app_router.h"
#include "shared/components/tavik_modal.h"
#include "shared/utils/widget_scope.h"
#include "support/stand_in_web_socket.h"
#include "support/widget_test.h"
#include "theme/app_theme.h"
#include "theme/theme_switch.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QPointer>
#include <QTest>
#include <QVBoxLayout>

namespace tavik::cfd {
namespace {

using namespace test;
using tavik::test::findByName;
using tavik::test::findByText;
using tavik::test::shownText;
using tavik::test::waitUntil;

const DeviceModel kComptoir = cfdTerminal("dev-1", "Caisse 1", "C1");

QJsonObject snapshotFrame(const QString& source, const QString& screen, const QJsonObject& data,
                          const QString& label = QStringLiteral("Caisse comptoir"),
                          const QJsonValue& table = QJsonValue::Null) {
    return {{"event", "cfd_snapshot"}, {"source_id", source},   {"source_label", label}, {"screen", screen},
            {"table_label", table},    {"ts", 1765000000000.0}, {"data", data}};
}

QJsonObject cartData(int sodas) {
    return {
        {"items", QJsonArray{QJsonObject{{"qty", sodas},
                                         {"name", "Soda"},
                                         {"unit_price", "2.50"},
                                         {"line_total", QString::number(2.5 * sodas, 'f', 2)},
                                         {"is_menu", false},
                                         {"components", QJsonArray{}},
                                         {"remarks", ""}},
                             QJsonObject{{"qty", 1},
                                         {"name", "Menu midi"},
                                         {"line_total", "17.00"},
                                         {"is_menu", true},
                                         {"components", QJsonArray{"Salade de chèvre", "Burger", "Tarte"}},
                                         {"remarks", "sans oignons"}}}},
        {"total", QString::number(2.5 * sodas + 17, 'f', 2)}};
}

class CfdPageTest : public ::testing::Test {
  protected:
    void SetUp() override {
        applyAppTheme(AppTheme::light());
        RestoModel resto;
        resto.id = "r1";
        resto.nom = "Le Bistrot des Halles";
        cfd.backend.on("GET", "/restos/r1", StandInResponse::json(cfdServerJson(resto)));
        cfd.backend.on("GET", "/devices/",
                       StandInResponse::json(QJsonArray{cfdServerJson(cfdTerminal("dev-1", "Caisse 1", "C1")),
                                                        cfdServerJson(cfdTerminal("dev-2", "  ", "TERR")),
                                                        cfdServerJson(cfdTerminal("dev-3", "abc", "A"))}));
    }
    void TearDown() override {
        window.reset();
        cfd.container.reset();
    }

    // The page in a window, its socket to the stand-in back-end acknowledged.
    void open(AuthState auth, QSize size = {1280, 800}, bool withSocket = true) {
        cfd.setAuth(std::move(auth));
        window = std::make_unique<QWidget>();
        window->resize(size);
        provideScope(window.get(), cfd.container->scope());
        auto* column = new QVBoxLayout(window.get());
        column->setContentsMargins(0, 0, 0, 0);
        page = new CfdPage(cfd.container->scope(), window.get());
        column->addWidget(page);
        window->show();
        QApplication::setActiveWindow(window.get());
        if (!withSocket) {
            return;
        }
        ASSERT_TRUE(cfd.backend.waitForWebSockets(1));
        cfd.backend.lastWebSocket()->send(QJsonObject{{"event", "ws_connected"}});
        ASSERT_TRUE(waitUntil([&] { return cfd.container->read(wsClientProvider)->isConnected(); }));
    }
    // Pushes a frame on the socket and waits until the page shows `kind`.
    void push(const QJsonObject& frame, CfdScreen kind) {
        const QPointer<const QWidget> before = page->shownView();
        cfd.backend.pushToAll(frame);
        ASSERT_TRUE(waitUntil([&] {
            const CfdSnapshotPtr shown = cfd.container->read(cfdMirrorProvider).displayed();
            return shown && shown->screen == kind &&
                   (page->shownView() != before || kind == page->shownScreen());
        }));
        tavik::test::flushEvents();
    }
    void pictures(const QString& name) {
        for (const QSize size : {QSize(1920, 1080), QSize(1280, 800)}) {
            window->resize(size);
            tavik::test::saveSnapshot(window.get(), QStringLiteral("cfd_%1_%2").arg(name).arg(size.width()));
        }
    }
    QWidget* sheet() {
        const QList<TavikModalOverlay*> open = TavikModalOverlay::openIn(window.get());
        return open.isEmpty() ? nullptr : open.last()->content();
    }
    QWidget* openSheet() {
        tavik::test::click(findByName<QWidget>(page, "cfdSettingsButton"));
        EXPECT_TRUE(waitUntil([&] { return sheet() != nullptr; }));
        EXPECT_TRUE(tavik::test::waitForAnimations(window.get()));
        return sheet();
    }
    QStringList tileLabels(QWidget* root) {
        QStringList labels;
        for (QWidget* tile : root->findChildren<QWidget*>()) {
            if (tile->objectName().startsWith("cfdSourceTile")) {
                labels << shownText(tile->findChild<QWidget*>("cfdTileLabel")) +
                              (tile->objectName().endsWith("Selected") ? "*" : "");
            }
        }
        return labels;
    }

    CfdTestSession cfd;
    std::unique_ptr<QWidget> window;
    CfdPage* page = nullptr;
};

TEST_F(CfdPageTest, TheFiveScreensFollowTheSnapshotsCrossFadingOnlyBetweenKinds) {
    open(cfdPersonal(cfdUser("u1", "Léa")));
    ASSERT_TRUE(tavik::test::waitForText(page, "Le Bistrot des Halles"));
    EXPECT_NE(findByText<QWidget>(page, "Bienvenue"), nullptr);
    EXPECT_FALSE(findByName<QWidget>(page, "cfdTablePill")->isVisible());
    pictures("idle");
    EXPECT_TRUE(tavik::test::expectNothingClipped(window.get()));

    push(snapshotFrame("dev-1", "cart", cartData(2), "Caisse comptoir", "Table n°4"), CfdScreen::cart);
    EXPECT_EQ(page->crossFadeCount(), 1);
    EXPECT_TRUE(tavik::test::waitForAnimations(window.get()));
    EXPECT_EQ(shownText(findByName<QWidget>(page, "cfdTableLabel")), "Table n°4");
    EXPECT_EQ(shownText(findByName<QWidget>(page, "cfdCartTotal")), "22,00 €");
    EXPECT_NE(findByText<QWidget>(page, "Salade de chèvre · Burger · Tarte"), nullptr);
    const QPointer<QWidget> cartView = page->shownView();

    push(snapshotFrame("dev-1", "cart", cartData(3), "Caisse comptoir", "   "), CfdScreen::cart);
    ASSERT_TRUE(waitUntil([&] { return shownText(findByName<QWidget>(page, "cfdCartTotal")) == "24,50 €"; }));
    EXPECT_EQ(page->crossFadeCount(), 1);
    EXPECT_EQ(page->shownView(), cartView);
    EXPECT_FALSE(findByName<QWidget>(page, "cfdTablePill")->isVisible());  // a label of spaces shows no pill
    pictures("cart");
    EXPECT_TRUE(tavik::test::expectNothingClipped(window.get()));

    push(snapshotFrame(
             "dev-1", "bill",
             QJsonObject{
                 {"sections",
                  QJsonArray{QJsonObject{
                      {"client_nom", "Paul"},
                      {"total_client", "20.00"},
                      {"items",
                       QJsonArray{QJsonObject{{"name", "Entrecôte"}, {"price", "14.00"}, {"selected", true}},
                                  QJsonObject{{"name", "Vin"}, {"price", "6.00"}}}}}}},
                 {"selected_total", "14.00"},
                 {"remaining_total", "20.00"},
                 {"already_paid_total", "8.50"}},
             "Caisse comptoir", "Table n°4"),
         CfdScreen::bill);
    EXPECT_EQ(page->crossFadeCount(), 2);
    EXPECT_TRUE(tavik::test::waitForAnimations(window.get()));
    EXPECT_NE(findByText<QWidget>(page, "Sélectionné"), nullptr);
    EXPECT_NE(findByText<QWidget>(page, "Déjà payé"), nullptr);
    pictures("bill");
    EXPECT_TRUE(tavik::test::expectNothingClipped(window.get()));

    push(snapshotFrame("dev-1", "paying", QJsonObject{{"amount", "14.00"}, {"method", "TAP_TO_PAY"}}),
         CfdScreen::paying);
    EXPECT_TRUE(tavik::test::waitForAnimations(window.get()));
    EXPECT_NE(findByText<QWidget>(page, "Sans contact"), nullptr);
    EXPECT_FALSE(findByName<QWidget>(page, "cfdTablePill")->isVisible());
    pictures("paying");
    EXPECT_TRUE(tavik::test::expectNothingClipped(window.get()));

    push(snapshotFrame("dev-1", "thanks", QJsonObject{{"amount", "20.00"}, {"change", "5"}}),
         CfdScreen::thanks);
    EXPECT_TRUE(tavik::test::waitForAnimations(window.get()));
    EXPECT_NE(findByText<QWidget>(page, "Merci !"), nullptr);
    EXPECT_NE(findByText<QWidget>(page, "Paiement de 20,00 € accepté"), nullptr);
    EXPECT_NE(findByText<QWidget>(page, "5,00 €"), nullptr);
    pictures("thanks");
    EXPECT_TRUE(tavik::test::expectNothingClipped(window.get()));

    // Eight seconds later the till is idle again.
    cfd.clock().advance(8s);
    EXPECT_TRUE(tavik::test::waitForAnimations(window.get()));
    EXPECT_EQ(page->shownScreen(), CfdScreen::idle);
    EXPECT_NE(findByText<QWidget>(page, "Bienvenue"), nullptr);
}

TEST_F(CfdPageTest, TheSourceSheetMergesDevicesAndSeenTillsAndSwitchesAtOnce) {
    open(cfdPersonal(cfdUser("u1", "Léa")), {390, 844});
    push(snapshotFrame("dev-1", "cart", cartData(1), "Caisse comptoir"), CfdScreen::cart);
    push(snapshotFrame("dev-9", "paying", QJsonObject{{"amount", "3"}}, "Tablette perso"), CfdScreen::paying);
    QPointer<QWidget> sourceSheet = openSheet();
    ASSERT_TRUE(waitUntil([&] { return tileLabels(sourceSheet).size() == 5; }));
    EXPECT_EQ(tileLabels(sourceSheet),
              QStringList({"Toutes les caisses*", "abc", "Caisse comptoir", "Tablette perso", "TERR"}));
    tavik::test::saveSnapshot(window.get(), "cfd_source_sheet_390");
    EXPECT_TRUE(tavik::test::expectNothingClipped(window.get()));

    // The tap chooses the till and so builds the list again from inside the tile's own release:
    // the tile tapped outlives its event.
    QPointer<QWidget> tapped = findByText<QWidget>(sourceSheet, "Caisse comptoir");
    while (tapped && !tapped->property("sourceId").isValid()) {
        tapped = tapped->parentWidget();
    }
    ASSERT_NE(tapped, nullptr);
    QTest::mouseClick(tapped, Qt::LeftButton, {}, tapped->rect().center());
    EXPECT_NE(tapped, nullptr) << "the tile tapped was deleted inside its own release";
    ASSERT_TRUE(waitUntil([&] { return sheet() == nullptr; }));
    EXPECT_EQ(page->shownScreen(), CfdScreen::cart);
    EXPECT_EQ(shownText(findByName<QWidget>(page, "cfdFilterLabel")), "Caisse comptoir");
    EXPECT_EQ(cfd.session.prefs->getString(kCfdSourceFilterKey), "dev-1");

    // A till no longer listed: nothing is selected, not even all tills.
    cfd.container->notifier(cfdMirrorProvider).setSourceFilter("dev-gone");
    sourceSheet = openSheet();
    ASSERT_TRUE(waitUntil([&] { return tileLabels(sourceSheet).size() == 5; }));
    EXPECT_FALSE(tileLabels(sourceSheet).join(',').contains('*'));
    EXPECT_FALSE(findByName<QWidget>(page, "cfdFilterLabel")->isVisible());
    EXPECT_EQ(page->shownScreen(), CfdScreen::idle);
}

TEST_F(CfdPageTest, LeavingTheDisplayOnATerminalSignsTheOperatorOutAndGoesToThePin) {
    cfd.container->read(appRouterProvider)->attach(cfd.container->scope());
    const struct {
        AuthState auth;
        const char* endsOn;
        int locks;
    } rows[] = {
        {cfdOperatorOn(kComptoir, cfdUser("u1", "Léa")), "/_pin", 1},
        {cfdTerminalWaiting(kComptoir), "/_pin", 0},
        // The staff landing page, then wherever its guard sends this account.
        {cfdPersonal(cfdUser("u2", "Marc", UserRole::manager)), "/staff/", 0},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.endsOn);
        cfd.auth().locks = 0;
        cfd.setAuth(row.auth);
        window = std::make_unique<QWidget>();
        window->resize(1280, 800);
        provideScope(window.get(), cfd.container->scope());
        auto* column = new QVBoxLayout(window.get());
        page = new CfdPage(cfd.container->scope(), window.get());
        column->addWidget(page);
        window->show();
        QWidget* sourceSheet = openSheet();
        ASSERT_NE(sourceSheet, nullptr);
        tavik::test::click(findByText<QWidget>(sourceSheet, "Quitter l'écran client"));
        ASSERT_TRUE(waitUntil([&] {
            return cfd.container->read(appRouterProvider)
                ->router()
                .location()
                .startsWith(QString::fromLatin1(row.endsOn));
        })) << cfd.container->read(appRouterProvider)->router().location().toStdString();
        EXPECT_EQ(cfd.auth().locks, row.locks);
        EXPECT_EQ(sheet(), nullptr);
    }
    EXPECT_EQ(cfd.auth().quits, 0);
}

TEST_F(CfdPageTest, LoggingTheDeviceOutAsksFirstAndACancelKeepsEverything) {
    open(cfdTerminalWaiting(kComptoir), {1280, 800}, false);
    const QPointer<QWidget> sourceSheet = openSheet();
    tavik::test::click(findByText<QWidget>(sourceSheet, "Déconnecter cet appareil"));
    ASSERT_TRUE(tavik::test::waitForText(window.get(), "Déconnecter cet appareil ?"));
    EXPECT_TRUE(tavik::test::waitForAnimations(window.get()));
    EXPECT_TRUE(tavik::test::expectNothingClipped(window.get()));
    tavik::test::click(findByText<QWidget>(sheet(), "Annuler"));
    ASSERT_TRUE(waitUntil([&] { return sheet() == sourceSheet; }));
    EXPECT_EQ(cfd.auth().quits, 0);

    tavik::test::click(findByText<QWidget>(sourceSheet, "Déconnecter cet appareil"));
    ASSERT_TRUE(tavik::test::waitForText(window.get(), "Déconnecter cet appareil ?"));
    EXPECT_TRUE(tavik::test::waitForAnimations(window.get()));
    tavik::test::click(findByText<QWidget>(sheet(), "Déconnecter"));
    ASSERT_TRUE(waitUntil([&] { return cfd.auth().quits == 1; }));
    ASSERT_TRUE(waitUntil([&] { return sheet() == nullptr; }));
    EXPECT_TRUE(std::holds_alternative<AuthStateUnauthenticated>(cfd.container->read(authNotifierProvider)));
}

TEST(CfdGuardTest, OpensForTerminalsAndTillRolesOnly) {
    CfdTestSession cfd;
    const struct {
        AuthState auth;
        std::optional<QString> goesTo;
    } rows[] = {
        {cfdTerminalWaiting(kComptoir), std::nullopt},
        {cfdOperatorOn(kComptoir, cfdUser("u1", "Hugo", UserRole::barman)), std::nullopt},
        {cfdPersonal(cfdUser("u", "P", UserRole::patron)), std::nullopt},
        {cfdPersonal(cfdUser("u", "M", UserRole::manager)), std::nullopt},
        {cfdPersonal(cfdUser("u", "S", UserRole::serveur)), std::nullopt},
        {cfdPersonal(cfdUser("u", "C", UserRole::caissier)), std::nullopt},
        {cfdPersonal(cfdUser("u", "N", UserRole::cuisinier)), QStringLiteral("/staff/dashboard")},
        {cfdPersonal(cfdUser("u", "B", UserRole::barman)), QStringLiteral("/staff/dashboard")},
        {cfdPersonal(cfdUser("u", "X", UserRole::unknown)), QStringLiteral("/staff/dashboard")},
        {AuthStateUnauthenticated{}, QStringLiteral("/auth")},
    };
    for (const auto& row : rows) {
        cfd.setAuth(row.auth);
        EXPECT_EQ(cfdGuard(cfd.container->scope()), row.goesTo);
    }
}

}  // namespace
}  // namespace tavik::cfd
