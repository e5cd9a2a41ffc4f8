// The publisher information page against the demo back-end: the owner opens it from the sidebar,
// reads the bistro's attestation and the latest changes.

#include "e2e/demo_app.h"
#include "features/staff/informations_tavik/pages/informations_tavik_page.h"
#include "features/staff/shell/pages/staff_shell_page.h"
#include "features/staff/shell/widgets/staff_sidebar_entry.h"
#include "router/route_names.h"
#include "shared/widgets/navigation/side_navigation_frame.h"
#include "support/async_test.h"
#include "support/widget_test.h"

#include <gtest/gtest.h>

namespace tavik::e2e {
namespace {

using namespace Qt::StringLiterals;

TEST(InformationsTavikE2e, TheOwnerReadsTheAttestationAndTheLatestChanges) {
    DemoApp demo;
    demo.signInWithEmail(u"camille@bistrot-halles.fr"_s, u"Halles2026!"_s);
    ASSERT_TRUE(demo.reach(RouteNames::staffDashboard)) << demo.location().toStdString();
    auto* shell = test::findByName<shell::StaffShellPage>(&demo.app(), u"StaffShellPage"_s);
    ASSERT_NE(shell, nullptr);
    QWidget* sidebar = shell->frame()->sidePanel();
    shell::StaffSidebarEntry* infos = nullptr;
    for (auto* entry : sidebar->findChildren<shell::StaffSidebarEntry*>()) {
        if (entry->entry().label == u"Informations Tavik"_s) {
            infos = entry;
        }
    }
    ASSERT_NE(infos, nullptr);
    test::click(infos);
    ASSERT_TRUE(demo.reach(u"/staff/informations-tavik"_s));
    auto* page =
        test::findByName<informations_tavik::InformationsTavikPage>(&demo.app(), u"InformationsTavikPage"_s);
    ASSERT_NE(page, nullptr);
    ASSERT_TRUE(test::waitForText(page, u"ATT-2026-0042"_s));
    demo.snapshotAtBothWidths(u"e2e_informations_tavik_attestation"_s);
    page->selectSection(informations_tavik::InfoSection::changelog);
    ASSERT_TRUE(test::waitForText(page, u"Menu latéral repliable"_s));
    EXPECT_NE(test::findByText(page, u"v2.5.0"_s), nullptr);
    demo.snapshotAtBothWidths(u"e2e_informations_tavik_changelog"_s);
}

}  // namespace
}  // namespace tavik::e2e
