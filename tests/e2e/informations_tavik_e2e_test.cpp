// The publisher information page against the demo back-end: the owner opens it from the sidebar,
// reads the bistro's attestation and the latest changes.

#include "e2e/demo_app.h"
#include "features/staff/informations_tavik/pages/informations_tavik_page.h"
#include "router/route_names.h"
#include "support/async_test.h"
#include "support/widget_test.h"

#include <gtest/gtest.h>

#include <QPointer>

namespace tavik::e2e {
namespace {

using namespace Qt::StringLiterals;

// The owner signs in and reaches the dashboard before the sidebar is used, and a failed ASSERT
// ends the test there, because the later steps act on the page that step opened.
TEST(InformationsTavikE2e, TheOwnerReadsTheAttestationAndTheLatestChanges) {
    DemoApp demo;
    demo.signInWithEmail(u"camille@bistrot-halles.fr"_s, u"Halles2026!"_s);
    ASSERT_TRUE(demo.reach(RouteNames::staffDashboard)) << demo.location().toStdString();
    ASSERT_TRUE(demo.openFromStaffSidebar(u"Informations Tavik"_s));
    ASSERT_TRUE(demo.reach(u"/staff/informations-tavik"_s));
    // Held in a QPointer, which turns null if the page is destroyed while the waits below run the
    // event loop.
    const QPointer page =
        test::findByName<informations_tavik::InformationsTavikPage>(&demo.app(), u"InformationsTavikPage"_s);
    ASSERT_NE(page, nullptr);
    ASSERT_TRUE(test::waitForText(page, u"ATT-2026-0042"_s));
    demo.snapshotAtBothWidths(u"e2e_informations_tavik_attestation"_s);
    // The section is switched through the page's own method instead of a click, so this part
    // covers what the changelog shows and not the control that leads to it.
    page->selectSection(informations_tavik::InfoSection::changelog);
    ASSERT_TRUE(test::waitForText(page, u"Menu latéral repliable"_s));
    EXPECT_NE(test::findByText(page, u"v2.5.0"_s), nullptr);
    demo.snapshotAtBothWidths(u"e2e_informations_tavik_changelog"_s);
}

}  // namespace
}  // namespace tavik::e2e
