// The happy-hour switches of tables over the stand-in back-end: what each sends, the position
// put back on a refusal with its toast, one change at a time, and the position a newer record
// gives them.

#include "features/staff/etablissement/catalogue/widgets/happy_hour_table_switch.h"
#include "core/offline/offline_test_session.h"
#include "core/toast/toast_notifier.h"
#include "features/staff/etablissement/catalogue/state/happy_hour_providers.h"
#include "shared/components/toggle_switch.h"
#include "shared/utils/widget_scope.h"
#include "support/async_test.h"
#include "support/widget_test.h"
#include "theme/app_theme.h"
#include "theme/theme_switch.h"

#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonObject>
#include <QVBoxLayout>

using namespace std::chrono_literals;
using namespace Qt::StringLiterals;

namespace tavik::etablissement {
namespace {

using test::StandInResponse;

const QString kLink = u"/happy-hours/r1/link-tables"_s;
const QString kUnlink = u"/happy-hours/r1/unlink-tables"_s;

// An error body as the server writes it: a message and its code.
StandInResponse refusal(const char* code, int status) {
    return StandInResponse::json(QJsonObject{{"detail", "refusé"}, {"code", code}}, status);
}

TableEntity hhTable(const char* id, bool happyHour) {
    TableEntity t;
    t.id = QString::fromUtf8(id);
    t.idResto = u"r1"_s;
    t.happyHour = happyHour;
    return t;
}

class HappyHourTableSwitchTest : public ::testing::Test {
  protected:
    void SetUp() override {
        applyAppTheme(AppTheme::light());
        container = std::make_unique<ProviderContainer>(session.overrides(backend, u"r1"_s));
        window = std::make_unique<QWidget>();
        window->resize(400, 200);
        provideScope(window.get(), container->scope());
        new QVBoxLayout(window.get());
    }
    void TearDown() override {
        window.reset();
        container.reset();
    }
    template <class S>
    S* place(S* widget) {
        window->layout()->addWidget(widget);
        window->show();
        return widget;
    }
    QStringList toasts() {
        QStringList out;
        // Shown, then waiting for a place.
        for (const ToastConfig& t :
             container->read(toastNotifierProvider) + container->notifier(toastNotifierProvider).waiting()) {
            out << t.title + u" | "_s + t.description.value_or(QString());
        }
        return out;
    }
    QByteArray lastBody(const QString& path) {
        const auto* r = backend.lastRequest("POST", path);
        return r ? r->body : QByteArray();
    }

    test::StandInBackend backend;
    test::OfflineTestSession session;
    std::unique_ptr<ProviderContainer> container;
    std::unique_ptr<QWidget> window;
};

TEST_F(HappyHourTableSwitchTest, ATableSwitchLinksItsTableAndFetchesTheTablesAgain) {
    backend.on("POST", kLink, StandInResponse::json(QJsonObject{}));
    backend.on("GET", "/tables/by-resto/r1", StandInResponse::json(QJsonArray{}));
    // Someone shows the tables: the switch's success makes them load again.
    container->scope().listen(
        happyHourTablesProvider, window.get(), [](const auto&) {}, FireImmediately);
    ASSERT_TRUE(backend.waitForRequests("GET", "/tables/by-resto/r1", 1));
    auto* sw = place(new HappyHourTableSwitch(container->scope(), false, u"t1"_s, u"r1"_s));
    EXPECT_EQ(sw->objectName(), u"hh_table_t1"_s);
    bool saved = false;
    QObject::connect(sw, &HappyHourLinkSwitch::saved, [&](bool v) { saved = v; });
    test::click(sw->toggle());
    EXPECT_TRUE(sw->value());
    ASSERT_TRUE(backend.waitForRequests("POST", kLink, 1));
    EXPECT_EQ(lastBody(kLink), R"({"table_ids":["t1"]})");
    ASSERT_TRUE(backend.waitForRequests("GET", "/tables/by-resto/r1", 2));
    EXPECT_TRUE(saved);
    EXPECT_TRUE(sw->value());
    EXPECT_FALSE(sw->isSending());
    test::saveSnapshot(window.get(), u"happy_hour_table_switch"_s);
    test::expectNothingClipped(window.get());
}

TEST_F(HappyHourTableSwitchTest, ARefusedTableChangeShowsThePreviousPositionWithItsToast) {
    struct Case {
        const char* label;
        StandInResponse answer;
        const char* toast;
    };
    const Case cases[] = {
        {"forbidden", refusal("FORBIDDEN", 403), "Permission refusée | "},
        {"users forbidden is not the table's", refusal("USERS_FORBIDDEN", 403),
         "Erreur | Une erreur est survenue. Réessayez."},
        {"table gone", refusal("TABLE_NOT_FOUND", 404), "Table introuvable | "},
        {"rule gone", refusal("HAPPY_HOUR_NOT_FOUND", 404), "Règle Happy Hour introuvable | "},
        {"server", StandInResponse::json(QJsonObject{{"detail", "boom"}}, 500),
         "Erreur | Une erreur est survenue. Réessayez."},
    };
    int sent = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        backend.on("POST", kUnlink, c.answer);
        auto* sw = place(new HappyHourTableSwitch(container->scope(), true, u"t2"_s, u"r1"_s));
        test::click(sw->toggle());
        EXPECT_FALSE(sw->value());
        ASSERT_TRUE(backend.waitForRequests("POST", kUnlink, ++sent));
        ASSERT_TRUE(test::waitUntil([&] { return !sw->isSending(); }));
        EXPECT_TRUE(sw->value());
        ASSERT_FALSE(toasts().isEmpty());
        EXPECT_EQ(toasts().last(), QString::fromUtf8(c.toast));
        delete sw;
    }
}

TEST_F(HappyHourTableSwitchTest, OneChangeAtATimeAndTheChosenPositionHoldsWhileItIsSent) {
    backend.on("POST", kLink, StandInResponse::json(QJsonObject{}).heldUntilReleased());
    auto* sw = place(new HappyHourTableSwitch(container->scope(), false, u"t1"_s, u"r1"_s));
    test::click(sw->toggle());
    ASSERT_TRUE(backend.waitForHeld(1));
    test::click(sw->toggle());
    EXPECT_TRUE(sw->value());
    // A newer record while sending does not move it.
    sw->setTable(false, u"t1"_s);
    EXPECT_TRUE(sw->value());
    backend.releaseHeld();
    ASSERT_TRUE(test::waitUntil([&] { return !sw->isSending(); }));
    test::runEventsFor(100ms);
    EXPECT_EQ(backend.count("POST", kLink), 1);
    EXPECT_EQ(backend.count("POST", kUnlink), 0);
    EXPECT_TRUE(sw->value());

    // Idle: another table's record shows that table's position.
    sw->setTable(false, u"t9"_s);
    EXPECT_FALSE(sw->value());
    EXPECT_EQ(sw->objectName(), u"hh_table_t9"_s);
    sw->setTable(true, u"t9"_s);
    EXPECT_TRUE(sw->value());
}

TEST_F(HappyHourTableSwitchTest, TheGlobalSwitchIsOnOnlyWhenEveryListedTableIs) {
    const std::pair<QList<TableEntity>, bool> cases[] = {
        {{}, false},
        {{hhTable("t1", true), hhTable("t2", true)}, true},
        {{hhTable("t1", true), hhTable("t2", false)}, false},
    };
    for (const auto& [tables, on] : cases) {
        HappyHourGlobalTableSwitch sw(container->scope(), tables, u"r1"_s);
        EXPECT_EQ(sw.value(), on) << tables.size();
    }
    HappyHourGlobalTableSwitch sw(container->scope(), {hhTable("t1", false)}, u"r1"_s);
    sw.setTables({hhTable("t1", true)});
    EXPECT_TRUE(sw.value());
}

TEST_F(HappyHourTableSwitchTest, TheGlobalSwitchSendsEveryListedTableAndUsesThePageToasts) {
    backend.on("POST", kLink, refusal("USERS_FORBIDDEN", 403));
    auto* sw = place(new HappyHourGlobalTableSwitch(
        container->scope(), {hhTable("t3", true), hhTable("t1", false), hhTable("c1", false)}, u"r1"_s));
    test::click(sw->toggle());
    ASSERT_TRUE(backend.waitForRequests("POST", kLink, 1));
    EXPECT_EQ(lastBody(kLink), R"({"table_ids":["t3","t1","c1"]})");
    ASSERT_TRUE(test::waitUntil([&] { return !sw->isSending(); }));
    EXPECT_FALSE(sw->value());
    EXPECT_TRUE(toasts().contains(u"Permission refusée | "_s));

    backend.on("POST", kLink, StandInResponse::json(QJsonObject{}));
    sw->setTables({});
    test::click(sw->toggle());
    test::click(sw->toggle());
    ASSERT_TRUE(backend.waitForRequests("POST", kLink, 2));
    ASSERT_TRUE(test::waitUntil([&] { return !sw->isSending(); }));
    test::runEventsFor(100ms);
    EXPECT_EQ(lastBody(kLink), R"({"table_ids":[]})");
    EXPECT_EQ(backend.count("POST", kUnlink), 0);
    EXPECT_TRUE(sw->value());
}

}  // namespace
}  // namespace tavik::etablissement
