// The help space against the demo back-end: the owner opens "Besoin d'aide ?" from the sidebar,
// reads a document, writes to the support team and sees its reply arrive live.

#include "e2e/demo_app.h"
#include "features/staff/help/pages/help_page.h"
#include "features/staff/help/widgets/help_documentation_view.h"
#include "router/route_names.h"
#include "support/async_test.h"
#include "support/widget_test.h"

#include <gtest/gtest.h>

#include <QPlainTextEdit>
#include <QPushButton>

namespace tavik::e2e {
namespace {

using namespace Qt::StringLiterals;

TEST(HelpE2e, TheOwnerReadsADocumentAndWritesToTheSupportTeam) {
    DemoApp demo;
    demo.signInWithEmail(u"camille@bistrot-halles.fr"_s, u"Halles2026!"_s);
    ASSERT_TRUE(demo.reach(RouteNames::staffDashboard)) << demo.location().toStdString();
    ASSERT_TRUE(demo.openFromStaffSidebar(u"Besoin d'aide ?"_s));
    ASSERT_TRUE(demo.reach(u"/staff/aide"_s));
    auto* page = test::findByName<help::HelpPage>(&demo.app(), u"HelpPage"_s);
    ASSERT_NE(page, nullptr);

    ASSERT_TRUE(test::waitForText(page, u"Les réservations"_s));
    ASSERT_TRUE(test::clickText(page, u"Les réservations"_s));
    ASSERT_TRUE(test::waitForText(page, u"Créer une réservation"_s));
    auto* docs = test::findByName<help::HelpDocumentationView>(page, u"helpDocumentationView"_s);
    EXPECT_EQ(docs->openDocId(), u"reservations"_s);
    demo.snapshotAtBothWidths(u"e2e_help_documentation"_s);

    test::click(test::findByName<QWidget>(page, u"helpZone-Support Tavik"_s));
    ASSERT_TRUE(test::waitForText(page, u"Avec plaisir, bon service !"_s));
    auto* field = test::findByName<QPlainTextEdit>(page, u"composerField"_s);
    ASSERT_NE(field, nullptr);
    test::typeText(field, u"Bonjour, peut-on imprimer les tickets en 58 mm ?"_s);
    test::click(test::findByName<QPushButton>(page, u"composerSend"_s));
    // The field empties once the server took the message, which then shows in the list.
    ASSERT_TRUE(test::waitUntil([&] { return field->toPlainText().isEmpty(); }));
    ASSERT_TRUE(test::waitForText(page, u"Bonjour, peut-on imprimer les tickets en 58 mm ?"_s));
    // The team's reply is pushed a moment later.
    ASSERT_TRUE(test::waitForText(
        page, u"Merci pour votre message, je regarde cela tout de suite et je reviens vers vous."_s,
        test::TextMatch::Exact, std::chrono::seconds(8)));
    demo.snapshotAtBothWidths(u"e2e_help_support"_s);
}

}  // namespace
}  // namespace tavik::e2e
