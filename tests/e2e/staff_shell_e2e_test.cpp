// The staff shell against the demo back-end: the owner of two restaurants signs in, reaches a page
// from the sidebar, then moves to her other restaurant with the switcher.

#include "core/state/current_context_providers.h"
#include "e2e/demo_app.h"
#include "features/staff/shell/pages/staff_shell_page.h"
#include "features/staff/shell/widgets/staff_resto_switcher.h"
#include "features/staff/shell/widgets/staff_sidebar_entry.h"
#include "router/route_names.h"
#include "shared/components/tavik_modal.h"
#include "shared/widgets/navigation/side_navigation_frame.h"
#include "support/async_test.h"
#include "support/widget_test.h"

#include <gtest/gtest.h>

#include <QColor>
#include <QImage>
#include <QPointer>

namespace tavik::e2e {
namespace {

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

QWidget* staffSidebarOf(DemoApp& demo) {
    auto* shell = test::findByName<shell::StaffShellPage>(&demo.app(), u"StaffShellPage"_s);
    return shell ? shell->frame()->sidePanel() : nullptr;
}

shell::StaffSidebarEntry* sidebarEntryLabelled(QWidget* sidebar, const QString& label) {
    if (sidebar == nullptr) {
        return nullptr;
    }
    for (auto* entry : sidebar->findChildren<shell::StaffSidebarEntry*>()) {
        if (entry->entry().label == label && entry->isVisibleTo(sidebar)) {
            return entry;
        }
    }
    return nullptr;
}

// The shell may rebuild its sidebar while the session and the establishment settle, so every look
// at the switcher finds it again rather than holding a widget that may be gone.
shell::StaffRestoSwitcher* switcherOf(DemoApp& demo) {
    QWidget* sidebar = staffSidebarOf(demo);
    return sidebar ? test::findByName<shell::StaffRestoSwitcher>(sidebar, u"staffRestoSwitcher"_s) : nullptr;
}

bool switcherShows(DemoApp& demo, const QString& text) {
    return test::waitUntil([&] {
        auto* switcher = switcherOf(demo);
        return switcher && test::findByText(switcher, text) != nullptr;
    });
}

TEST(StaffShellE2e, TheOwnerNavigatesFromTheSidebarAndSwitchesRestaurant) {
    DemoApp demo;
    demo.signInWithEmail(u"camille@bistrot-halles.fr"_s, u"Halles2026!"_s);
    ASSERT_TRUE(demo.reach(RouteNames::staffDashboard)) << demo.location().toStdString();
    ASSERT_TRUE(switcherShows(demo, u"Le Bistrot des Halles"_s));
    EXPECT_TRUE(switcherShows(demo, u"Groupe Maison Moreau"_s));

    // From the sidebar to the employees and terminals.
    shell::StaffSidebarEntry* employes =
        sidebarEntryLabelled(staffSidebarOf(demo), u"Employés & Terminaux"_s);
    ASSERT_NE(employes, nullptr);
    test::click(employes);
    ASSERT_TRUE(demo.reach(RouteNames::staffEtablissementEmployesTerminaux));
    ASSERT_TRUE(test::waitForText(&demo.app(), u"Léa Roux"_s));
    employes = sidebarEntryLabelled(staffSidebarOf(demo), u"Employés & Terminaux"_s);
    ASSERT_NE(employes, nullptr);
    EXPECT_TRUE(employes->isActive());
    demo.snapshotAtBothWidths(u"e2e_staff_shell_employes"_s);

    // To the other restaurant.
    test::click(switcherOf(demo));
    ASSERT_TRUE(test::waitUntil([&] { return !TavikModalOverlay::openIn(&demo.app()).isEmpty(); }));
    const QPointer<QWidget> sheet = TavikModalOverlay::openIn(&demo.app()).first()->content();
    ASSERT_TRUE(test::waitForAnimations(&demo.app()));
    EXPECT_NE(test::findByText(sheet, u"Comparatif du jour · Maison Moreau"_s), nullptr);
    test::saveSnapshotAsShown(&demo.app(), u"e2e_staff_shell_switcher"_s);
    test::click(test::findByName<QWidget>(sheet, u"etablissementTile_resto-petit-comptoir"_s));
    ASSERT_TRUE(demo.reach(RouteNames::staffDashboard)) << demo.location().toStdString();
    ASSERT_TRUE(test::waitUntil([&] {
        return demo.container().read(currentRestoIdProvider) ==
               std::optional<QString>(u"resto-petit-comptoir"_s);
    }));
    ASSERT_TRUE(switcherShows(demo, u"Le Petit Comptoir"_s));
    ASSERT_TRUE(test::waitForText(&demo.app(), u"Vous êtes maintenant sur Le Petit Comptoir"_s));
    demo.snapshotAtBothWidths(u"e2e_staff_shell_switched"_s);
}

// The average lightness of what a widget shows, 0 (black) to 255 (white).
int averageLightness(QWidget* widget) {
    if (!widget) {
        return 0;
    }
    const QImage image = widget->grab().toImage().scaled(64, 64).convertToFormat(QImage::Format_RGB32);
    qint64 sum = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            sum += QColor(image.pixel(x, y)).lightness();
        }
    }
    return int(sum / (image.width() * image.height()));
}

TEST(StaffShellE2e, DarkModeTurnsTheOpenPageDarkAtOnce) {
    DemoApp demo;
    demo.signInWithEmail(u"camille@bistrot-halles.fr"_s, u"Halles2026!"_s);
    ASSERT_TRUE(demo.reach(RouteNames::staffDashboard)) << demo.location().toStdString();
    ASSERT_TRUE(test::waitForText(&demo.app(), u"CHIFFRE D'AFFAIRES TTC"_s, test::TextMatch::Exact, 10s));
    ASSERT_GT(averageLightness(demo.app().currentPage()), 150) << "the light theme first";

    ASSERT_TRUE(demo.openFromStaffSidebar(u"Mode sombre"_s));
    // Once the blend has ended the page shows the dark theme, without navigating.
    ASSERT_TRUE(test::waitUntil(
        [&] {
            QWidget* page = demo.app().currentPage();
            return page && page->isVisible() && averageLightness(page) < 90;
        },
        5s))
        << averageLightness(demo.app().currentPage());
    EXPECT_EQ(demo.location(), RouteNames::staffDashboard);
    ASSERT_TRUE(test::waitForText(&demo.app(), u"CHIFFRE D'AFFAIRES TTC"_s, test::TextMatch::Exact, 10s));
}

}  // namespace
}  // namespace tavik::e2e
