// The help space against the demo back-end: the owner opens "Besoin d'aide ?" from the sidebar,
// reads a document, asks the assistant, writes to the support team and sees its reply arrive live.

#include "e2e/demo_app.h"
#include "features/staff/help/pages/help_page.h"
#include "features/staff/help/widgets/help_documentation_view.h"
#include "router/route_names.h"
#include "support/async_test.h"
#include "support/widget_test.h"

#include <gtest/gtest.h>

#include <QJsonObject>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>

namespace tavik::e2e {
namespace {

using namespace Qt::StringLiterals;

// The owner signed in, on the help space reached from the sidebar; null when it does not open.
help::HelpPage* openHelpSpace(DemoApp& demo) {
    demo.signInWithEmail(u"camille@bistrot-halles.fr"_s, u"Halles2026!"_s);
    if (!demo.reach(RouteNames::staffDashboard) || !demo.openFromStaffSidebar(u"Besoin d'aide ?"_s) ||
        !demo.reach(u"/staff/aide"_s)) {
        ADD_FAILURE() << "the help space did not open; at " << demo.location().toStdString();
        return nullptr;
    }
    return test::findByName<help::HelpPage>(&demo.app(), u"HelpPage"_s);
}

TEST(HelpE2e, TheOwnerReadsADocumentAndWritesToTheSupportTeam) {
    DemoApp demo;
    const QPointer<help::HelpPage> page = openHelpSpace(demo);
    ASSERT_NE(page, nullptr);

    ASSERT_TRUE(test::waitForText(page, u"Les réservations"_s));
    ASSERT_TRUE(test::clickText(page, u"Les réservations"_s));
    ASSERT_TRUE(test::waitForText(page, u"Créer une réservation"_s));
    auto* docs = test::findByName<help::HelpDocumentationView>(page, u"helpDocumentationView"_s);
    EXPECT_EQ(docs->openDocId(), u"reservations"_s);
    demo.snapshotAtBothWidths(u"e2e_help_documentation"_s);

    test::click(test::findByName<QWidget>(page, u"helpZone-Assistant IA"_s));
    ASSERT_TRUE(test::waitForText(page, u"Pose une question sur Tavik — réponse instantanée, 24h/24."_s));
    auto* question = test::findByName<QPlainTextEdit>(page, u"composerField"_s);
    ASSERT_NE(question, nullptr);
    test::typeText(question, u"Comment faire le ticket Z du soir ?"_s);
    test::click(test::findByName<QPushButton>(page, u"composerSend"_s));
    ASSERT_TRUE(test::waitForText(page, u"Pour clôturer la journée"_s, test::TextMatch::Contains));
    EXPECT_NE(test::findByText(page, u"Comment faire le ticket Z du soir ?"_s), nullptr);
    EXPECT_TRUE(test::waitForText(page, u"19 messages restants cette heure"_s));
    demo.snapshotAtBothWidths(u"e2e_help_assistant"_s);

    test::click(test::findByName<QWidget>(page, u"helpZone-Support Tavik"_s));
    ASSERT_TRUE(test::waitForText(page, u"Avec plaisir, bon service !"_s));
    const QPointer field = test::findByName<QPlainTextEdit>(page, u"composerField"_s);
    ASSERT_NE(field, nullptr);
    test::typeText(field, u"Bonjour, peut-on imprimer les tickets en 58 mm ?"_s);
    test::click(test::findByName<QPushButton>(page, u"composerSend"_s));
    // The field empties once the server took the message, which then shows in the list.
    ASSERT_TRUE(test::waitUntil([&] { return field && field->toPlainText().isEmpty(); }));
    ASSERT_TRUE(test::waitForText(page, u"Bonjour, peut-on imprimer les tickets en 58 mm ?"_s));
    // The team's reply is pushed a moment later.
    ASSERT_TRUE(test::waitForText(
        page, u"Merci pour votre message, je regarde cela tout de suite et je reviens vers vous."_s,
        test::TextMatch::Exact, std::chrono::seconds(8)));
    demo.snapshotAtBothWidths(u"e2e_help_support"_s);
}

// The demo's assistant allows twenty questions an hour; the next hour starts a new count, so a long
// demonstration never runs out for good.
TEST(HelpE2e, TheAssistantsHourlyLimitStartsAgainTheNextHour) {
    DemoApp demo;
    const QPointer<help::HelpPage> page = openHelpSpace(demo);
    ASSERT_NE(page, nullptr);
    test::click(test::findByName<QWidget>(page, u"helpZone-Assistant IA"_s));
    auto* field = test::findByName<QPlainTextEdit>(page, u"composerField"_s);
    ASSERT_NE(field, nullptr);
    const auto ask = [&](const QString& text) {
        test::typeText(field, text);
        test::click(test::findByName<QPushButton>(page, u"composerSend"_s));
    };

    ask(u"Comment ajouter un produit ?"_s);
    ASSERT_TRUE(test::waitForText(page, u"19 messages restants cette heure"_s));
    // The hour's questions used up: the twenty-first is refused.
    QJsonObject usage = demo.backend().store().rows(u"help_ai_usage"_s).value(0);
    ASSERT_FALSE(usage.isEmpty());
    usage[u"asked"_s] = 20;
    demo.backend().store().replace(u"help_ai_usage"_s, usage);
    ask(u"Et le prix ?"_s);
    ASSERT_TRUE(test::waitForText(page, u"Limite atteinte — réessaie dans un moment."_s));

    // An hour after the count began, questions are answered again.
    usage[u"hour_started_at"_s] = demo.backend().now().addSecs(-3601).toString(Qt::ISODateWithMs);
    demo.backend().store().replace(u"help_ai_usage"_s, usage);
    ask(u"Et la carte ?"_s);
    ASSERT_TRUE(
        test::waitUntil([&] { return page && page->findChildren<QLabel*>(u"aiAnswer"_s).size() == 2; }));
    EXPECT_NE(test::findByText(page, u"19 messages restants cette heure"_s), nullptr);
    EXPECT_EQ(test::findByText(page, u"Limite atteinte — réessaie dans un moment."_s), nullptr);
}

}  // namespace
}  // namespace tavik::e2e
