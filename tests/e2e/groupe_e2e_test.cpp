// The multi-site group against the demo back-end: the owner opens the group view from the
// switcher, looks at yesterday's figures, attaches a member to another establishment from the
// access page, then switches to another establishment of the group.

#include "core/state/current_context_providers.h"
#include "e2e/demo_app.h"
#include "features/staff/groupe/state/groupe_providers.h"
#include "features/staff/groupe/widgets/groupe_acces_views.h"
#include "features/staff/groupe/widgets/groupe_link_form_sheet.h"
#include "features/staff/shell/pages/staff_shell_page.h"
#include "features/staff/shell/widgets/staff_resto_switcher.h"
#include "platform/time/clock.h"
#include "platform/time/clock_provider.h"
#include "router/route_names.h"
#include "shared/components/tavik_modal.h"
#include "shared/components/tavik_sheet_footer.h"
#include "shared/widgets/kit_drop_down.h"
#include "shared/widgets/navigation/side_navigation_frame.h"
#include "support/async_test.h"
#include "support/widget_test.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QPointer>
#include <QPushButton>

namespace tavik::e2e {
namespace {

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

shell::StaffRestoSwitcher* groupeSwitcherOf(DemoApp& demo) {
    auto* shell = test::findByName<shell::StaffShellPage>(&demo.app(), u"StaffShellPage"_s);
    QWidget* sidebar = shell ? shell->frame()->sidePanel() : nullptr;
    return sidebar ? test::findByName<shell::StaffRestoSwitcher>(sidebar, u"staffRestoSwitcher"_s) : nullptr;
}

QWidget* groupeTopModal(DemoApp& demo) {
    if (!test::waitUntil([&] { return !TavikModalOverlay::openIn(&demo.app()).isEmpty(); })) {
        return nullptr;
    }
    (void)test::waitForAnimations(&demo.app());
    return TavikModalOverlay::openIn(&demo.app()).last()->content();
}

bool groupeModalsClosed(DemoApp& demo) {
    return test::waitUntil([&] { return TavikModalOverlay::openIn(&demo.app()).isEmpty(); });
}

groupe::GroupeAccesGrid* groupeGridOf(DemoApp& demo) {
    auto* grid = test::findByName<groupe::GroupeAccesGrid>(&demo.app(), u"groupeAccesGrid"_s);
    return grid && grid->isVisible() ? grid : nullptr;
}

void chooseInCombo(QComboBox* combo, const QString& text) {
    ASSERT_NE(combo, nullptr);
    const int index = combo->findText(text);
    ASSERT_GE(index, 0) << text.toStdString();
    combo->setCurrentIndex(index);
    Q_EMIT combo->activated(index);
}

TEST(GroupeE2e, TheOwnerComparesAttachesAndSwitches) {
    DemoApp demo;
    demo.signInWithEmail(u"camille@bistrot-halles.fr"_s, u"Halles2026!"_s);
    ASSERT_TRUE(demo.reach(RouteNames::staffDashboard)) << demo.location().toStdString();
    ASSERT_TRUE(test::waitUntil([&] {
        auto* switcher = groupeSwitcherOf(demo);
        return switcher && test::findByText(switcher, u"Groupe Maison Moreau"_s) != nullptr;
    }));

    // The group view from the switcher.
    test::click(groupeSwitcherOf(demo));
    QWidget* sheet = groupeTopModal(demo);
    ASSERT_NE(sheet, nullptr);
    test::click(test::findByName<QWidget>(sheet, u"vueGroupeTile"_s));
    ASSERT_TRUE(demo.reach(RouteNames::staffGroupe)) << demo.location().toStdString();
    ASSERT_TRUE(test::waitForText(&demo.app(), u"TOTAL groupe"_s, test::TextMatch::Exact, 10s));
    EXPECT_TRUE(test::waitForText(&demo.app(), u"Vue groupe · Maison Moreau"_s));
    for (const QString& nom : {u"Le Bistrot des Halles"_s, u"Le Petit Comptoir"_s, u"Café du Canal"_s}) {
        EXPECT_NE(test::findByText(&demo.app(), nom), nullptr) << nom.toStdString();
    }
    EXPECT_NE(test::findByText(&demo.app(), u"Pas de caisse"_s), nullptr);

    // Yesterday's figures.
    const QDate today = groupe::jourCommercialCourant(demo.container().read(clockProvider)->now());
    ASSERT_TRUE(test::clickText(&demo.app(), u"Hier"_s));
    ASSERT_TRUE(test::waitUntil([&] {
        const AsyncValue<groupe::GroupeDashboard> shown =
            demo.container().read(groupe::groupeDashboardProvider);
        return shown.isData() && shown.value().date == today.addDays(-1);
    }));
    ASSERT_TRUE(test::waitForText(&demo.app(), u"TOTAL groupe"_s));
    demo.snapshotAtBothWidths(u"e2e_groupe_dashboard"_s);

    // A member attached on "Accès": Maxime, a waiter of Le Petit Comptoir, to the bistro.
    ASSERT_TRUE(test::clickText(&demo.app(), u"Accès"_s));
    ASSERT_TRUE(demo.reach(RouteNames::staffGroupeAcces)) << demo.location().toStdString();
    ASSERT_TRUE(test::waitUntil([&] { return groupeGridOf(demo) != nullptr; }, 10s));
    EXPECT_TRUE(groupeGridOf(demo)->shownTexts().contains(u"Superviseur"_s));
    demo.snapshotAtBothWidths(u"e2e_groupe_acces"_s);
    ASSERT_TRUE(test::waitUntil([&] { return groupeGridOf(demo) != nullptr; }));
    ASSERT_TRUE(test::clickText(&demo.app(), u"Rattacher"_s));
    const QPointer<QWidget> form = groupeTopModal(demo);
    ASSERT_NE(form, nullptr);
    chooseInCombo(test::findByName<QComboBox>(form, u"groupeLinkMembre"_s), u"Maxime Leroy"_s);
    chooseInCombo(test::findByName<QComboBox>(form, u"groupeLinkEtablissement"_s),
                  u"Le Bistrot des Halles"_s);
    chooseInCombo(test::findByName<QComboBox>(form, u"groupeLinkRole"_s), u"Caissier"_s);
    test::saveSnapshot(&demo.app(), u"e2e_groupe_rattacher"_s);
    auto* formSheet = test::findByName<groupe::GroupeLinkFormSheet>(form, u"groupeLinkFormSheet"_s);
    ASSERT_TRUE(formSheet->footer()->primaryButton()->isEnabled());
    test::click(formSheet->footer()->primaryButton());
    ASSERT_TRUE(groupeModalsClosed(demo));
    ASSERT_TRUE(demo.waitForToast(u"Accès du groupe"_s));
    ASSERT_TRUE(test::waitUntil([&] {
        auto* grid = groupeGridOf(demo);
        return grid && grid->shownTexts().contains(u"Caissier"_s);
    }));

    // Back to the group view, then to Le Petit Comptoir.
    ASSERT_TRUE(test::clickText(&demo.app(), u"Vue groupe"_s));
    ASSERT_TRUE(demo.reach(RouteNames::staffGroupe));
    // A row built anew shows on the next pass of the event loop: click the one that shows.
    QWidget* ligne = test::waitForShown(&demo.app(), u"groupeLigne_resto-petit-comptoir"_s, 10s);
    ASSERT_NE(ligne, nullptr);
    test::click(ligne);
    QWidget* question = groupeTopModal(demo);
    ASSERT_NE(question, nullptr);
    ASSERT_TRUE(test::clickText(question, u"Basculer"_s));
    ASSERT_TRUE(demo.reach(RouteNames::staffDashboard)) << demo.location().toStdString();
    ASSERT_TRUE(test::waitUntil([&] {
        return demo.container().read(currentRestoIdProvider) ==
               std::optional<QString>(u"resto-petit-comptoir"_s);
    }));
    ASSERT_TRUE(test::waitForText(&demo.app(), u"Vous êtes maintenant sur Le Petit Comptoir"_s));
}

}  // namespace
}  // namespace tavik::e2e
