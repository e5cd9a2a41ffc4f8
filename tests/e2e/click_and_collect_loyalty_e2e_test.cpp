// Click-and-collect and the loyalty programme against the demo back-end, as the owner uses them:
// the day's orders and one order's detail, a new preparation time saved from the settings, then
// in "Fidélité" a reward offering a menu added and a reward already used deleted.

#include "e2e/demo_app.h"
#include "features/staff/click_and_collect/config/pages/click_and_collect_config_page.h"
#include "features/staff/click_and_collect/pages/click_and_collect_dashboard_page.h"
#include "features/staff/exploitation/loyalty/pages/loyalty_config_page.h"
#include "features/staff/exploitation/loyalty/sheets/loyalty_target_picker_sheet.h"
#include "router/route_names.h"
#include "shared/components/dirty_bar/dirty_bar.h"
#include "shared/components/tavik_modal.h"
#include "support/async_test.h"
#include "support/widget_test.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QLineEdit>
#include <QPointer>

namespace tavik::e2e {
namespace {

using namespace std::chrono_literals;
using namespace Qt::StringLiterals;

QWidget* settledModal(DemoApp& demo) {
    QWidget* content = nullptr;
    const bool open = test::waitUntil([&] {
        const auto modals = TavikModalOverlay::openIn(&demo.app());
        content = modals.isEmpty() ? nullptr : modals.last()->content();
        return content != nullptr && content->graphicsEffect() == nullptr;
    });
    return open ? content : nullptr;
}

bool modalsClosed(DemoApp& demo) {
    return test::waitUntil([&] { return TavikModalOverlay::openIn(&demo.app()).isEmpty(); });
}

TEST(ClickAndCollectLoyaltyE2e, TheOwnerFollowsTheOrdersSetsThePreparationAndTheRewards) {
    DemoApp demo;
    demo.signInWithEmail(u"camille@bistrot-halles.fr"_s, u"Halles2026!"_s);
    ASSERT_TRUE(demo.reach(RouteNames::staffDashboard)) << demo.location().toStdString();

    // The board of the day.
    ASSERT_TRUE(demo.openFromStaffSidebar(u"Click & Collect"_s));
    ASSERT_TRUE(demo.reach(RouteNames::staffExploitationClickAndCollect)) << demo.location().toStdString();
    ASSERT_TRUE(test::waitForText(&demo.app(), u"C-0105 · Inès Moreau"_s, test::TextMatch::Exact, 10s));
    ASSERT_TRUE(test::waitForAnimations(&demo.app()));
    EXPECT_TRUE(test::expectNothingClipped(&demo.app()));
    demo.snapshotAtBothWidths(u"e2e_click_and_collect_board"_s);
    ASSERT_TRUE(test::clickText(&demo.app(), u"C-0105 · Inès Moreau"_s));
    const QPointer<QWidget> detail = settledModal(demo);
    ASSERT_NE(detail, nullptr);
    EXPECT_NE(test::findByText(detail, u"D5L1"_s), nullptr);
    EXPECT_TRUE(test::expectNothingClipped(&demo.app()));
    demo.snapshotAtBothWidths(u"e2e_click_and_collect_order_detail"_s);
    test::click(test::findByName<QWidget>(detail, u"cc-detail-close"_s));
    ASSERT_TRUE(modalsClosed(demo));

    // The settings, pushed over the board.
    test::click(test::findByName<QWidget>(&demo.app(), u"cc-settings"_s));
    ASSERT_TRUE(demo.reach(RouteNames::staffClickAndCollectConfig)) << demo.location().toStdString();
    ASSERT_TRUE(
        test::waitForText(&demo.app(), u"Comptoir de retrait : table n° 3."_s, test::TextMatch::Exact, 10s));
    auto* prep = test::findByName<QLineEdit>(&demo.app(), u"cc-config-prep-time"_s);
    ASSERT_NE(prep, nullptr);
    test::replaceText(prep, u"25"_s);
    const QPointer bar = test::findByName<DirtyBar>(&demo.app(), u"cc-config-dirty-bar"_s);
    ASSERT_TRUE(test::waitUntil([&] { return bar && bar->isVisible(); }));
    EXPECT_TRUE(test::expectNothingClipped(&demo.app()));
    demo.snapshotAtBothWidths(u"e2e_click_and_collect_settings"_s);
    ASSERT_TRUE(bar) << "bar went while the events ran";
    test::click(bar->saveButton());
    ASSERT_TRUE(test::waitUntil([&] { return !bar || !bar->isVisible(); }, 10s));
    const auto stored = demo.backend().store().firstWhere(u"click_and_collect_configs"_s, u"id_resto"_s,
                                                          u"resto-bistrot-halles"_s);
    ASSERT_TRUE(stored.has_value());
    EXPECT_EQ(stored->value("prep_time_minutes"_L1).toInt(), 25);

    // The loyalty programme.
    ASSERT_TRUE(demo.openFromStaffSidebar(u"Fidélité"_s));
    ASSERT_TRUE(demo.reach(RouteNames::staffExploitationFidelite)) << demo.location().toStdString();
    ASSERT_TRUE(test::waitForText(&demo.app(), u"Café offert"_s, test::TextMatch::Exact, 10s));
    ASSERT_TRUE(test::waitForText(&demo.app(), u"DEPUIS LE DÉBUT"_s));
    EXPECT_TRUE(test::expectNothingClipped(&demo.app()));
    demo.snapshotAtBothWidths(u"e2e_loyalty_page"_s);

    test::click(test::findByName<QWidget>(&demo.app(), u"loyalty-add-reward"_s));
    const QPointer<QWidget> sheet = settledModal(demo);
    ASSERT_NE(sheet, nullptr);
    test::typeText(test::findByName<QLineEdit>(sheet, u"loyalty-reward-libelle"_s),
                   u"Formule express offerte"_s);
    test::typeText(test::findByName<QLineEdit>(sheet, u"loyalty-reward-points"_s), u"180"_s);
    test::click(test::findByName<QWidget>(sheet, u"loyalty-reward-target"_s));
    const QPointer picker = qobject_cast<loyalty::LoyaltyTargetPickerSheet*>(settledModal(demo));
    ASSERT_NE(picker, nullptr);
    ASSERT_TRUE(test::waitForText(picker, u"Formule express"_s, test::TextMatch::Exact, 10s));
    test::typeText(picker->searchField(), u"express"_s);
    EXPECT_EQ(picker->shownItemCount(), 1);
    EXPECT_TRUE(test::expectNothingClipped(&demo.app()));
    demo.snapshotAtBothWidths(u"e2e_loyalty_target_picker"_s);
    test::click(test::findByName<QWidget>(picker, u"loyalty-target-menu-express"_s));
    ASSERT_TRUE(test::waitUntil([&] { return settledModal(demo) == sheet; }));
    ASSERT_TRUE(test::waitForText(sheet, u"Formule express (menu)"_s));
    EXPECT_TRUE(test::expectNothingClipped(&demo.app()));
    demo.snapshotAtBothWidths(u"e2e_loyalty_reward_sheet"_s);
    ASSERT_TRUE(test::clickText(sheet, u"Créer"_s));
    ASSERT_TRUE(modalsClosed(demo));
    ASSERT_TRUE(test::waitForText(&demo.app(), u"Formule express offerte"_s, test::TextMatch::Exact, 10s));
    const auto created =
        demo.backend().store().firstWhere(u"loyalty_rewards"_s, u"libelle"_s, u"Formule express offerte"_s);
    ASSERT_TRUE(created.has_value());
    EXPECT_EQ(created->value("id_menu"_L1).toString(), u"menu-express"_s);
    EXPECT_TRUE(created->value("id_produit"_L1).isNull());

    // The free coffee has points linked to it: it is only deactivated.
    QWidget* coffee = test::findByName<QWidget>(&demo.app(), u"loyalty-reward-reward-halles-cafe"_s);
    ASSERT_NE(coffee, nullptr);
    test::click(test::findByName<QWidget>(coffee, u"loyalty-reward-delete"_s));
    const QPointer<QWidget> confirm = settledModal(demo);
    ASSERT_NE(confirm, nullptr);
    EXPECT_TRUE(test::expectNothingClipped(&demo.app()));
    demo.snapshotAtBothWidths(u"e2e_loyalty_delete_confirm"_s);
    ASSERT_TRUE(test::clickText(confirm, u"Supprimer"_s));
    ASSERT_TRUE(modalsClosed(demo));
    ASSERT_TRUE(test::waitUntil(
        [&] {
            QWidget* row = test::findByName<QWidget>(&demo.app(), u"loyalty-reward-reward-halles-cafe"_s);
            return row && test::findByText(row, u"Inactive"_s) != nullptr;
        },
        10s));
    EXPECT_FALSE(demo.backend()
                     .store()
                     .find(u"loyalty_rewards"_s, u"reward-halles-cafe"_s)
                     ->value("is_active"_L1)
                     .toBool());
}

}  // namespace
}  // namespace tavik::e2e
