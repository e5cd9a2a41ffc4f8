// The booking rules against the demo back-end, as the owner sets them from the reservation book:
// a shorter slot interval saved, a table taken out of online booking, and a combination created
// from the server's suggestions.

#include "core/toast/toast_notifier.h"
#include "e2e/demo_app.h"
#include "features/staff/reservations/config/pages/reservation_combinations_page.h"
#include "router/route_names.h"
#include "shared/components/dirty_bar/dirty_bar.h"
#include "shared/components/tavik_modal.h"
#include "shared/components/toggle_switch.h"
#include "support/async_test.h"
#include "support/widget_test.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>

namespace tavik::e2e {
namespace {

using namespace std::chrono_literals;
using namespace Qt::StringLiterals;

// Keys both the configuration lookup and the combination counts in the demo store, and ends the
// public booking address expected on the settings page.
const QString kRulesBistroId = u"resto-bistrot-halles"_s;

// Takes the titles the notifier holds at the moment of the call, so the callers poll it inside
// waitUntil instead of reading it once after a click.
QStringList rulesToastTitles(DemoApp& demo) {
    QStringList titles;
    for (const ToastConfig& toast : demo.container().read(toastNotifierProvider)) {
        titles << toast.title;
    }
    return titles;
}

// Skips hidden buttons that carry the same tooltip, and gives null for a null root or no match,
// which lets it serve directly as a waitUntil condition.
QPushButton* rulesButtonWithTooltip(QWidget* root, const QString& tooltip) {
    if (!root) {
        return {};
    }
    for (QPushButton* button : root->findChildren<QPushButton*>()) {
        if (button->toolTip() == tooltip && button->isVisible()) {
            return button;
        }
    }
    return nullptr;
}

// The steps build on each other: table 3, withdrawn in the second, must be missing from the
// creation sheet in the third. Each change is made through the widgets, then checked in the
// back-end's store.
TEST(ReservationRulesE2e, TheOwnerSetsTheBookingRulesTablesAndCombinations) {
    DemoApp demo;
    demo.signInWithEmail(u"camille@bistrot-halles.fr"_s, u"Halles2026!"_s);
    ASSERT_TRUE(demo.reach(RouteNames::staffDashboard)) << demo.location().toStdString();
    ASSERT_TRUE(demo.openFromStaffSidebar(u"Réservations"_s));
    ASSERT_TRUE(demo.reach(RouteNames::staffExploitationReservations)) << demo.location().toStdString();
    QPointer<QPushButton> settings;
    // The assignment inside the condition is meant: it yields null, hence false, until the button
    // shows, and leaves the pointer set for the click.
    ASSERT_TRUE(test::waitUntil(
        [&] { return (settings = rulesButtonWithTooltip(&demo.app(), u"Configurer les réservations"_s)); }));
    test::click(settings);

    // The slot interval, saved in one request.
    QPointer<QLineEdit> interval;
    // Waiting for "30" as well as for the field gives the edit a known start, so that typing 15 is
    // a real change and brings up the bar.
    ASSERT_TRUE(test::waitUntil(
        [&] {
            interval = test::findByName<QLineEdit>(&demo.app(), u"slotInterval"_s);
            return interval && interval->isVisible() && interval->text() == u"30"_s;
        },
        10s));
    // Matched as a part of the text because only the path is fixed: the name, two hyphens, then
    // the id.
    ASSERT_TRUE(test::waitForText(&demo.app(), u"/reservation/le-bistrot-des-halles--"_s + kRulesBistroId,
                                  test::TextMatch::Contains));
    demo.snapshotAtBothWidths(u"e2e_reservation_config"_s);
    test::expectNothingClipped(&demo.app());
    test::replaceText(interval, u"15"_s);
    // Held by QPointer because the waits below run the event loop, which may delete the bar; it is
    // tested again before its last use.
    const QPointer bar = test::findByName<DirtyBar>(&demo.app(), u"reservationConfigDirtyBar"_s);
    ASSERT_TRUE(bar && bar->isVisible());
    test::click(bar->saveButton());
    // The save ends after the click returns, so the store is read only once the toast has
    // appeared.
    ASSERT_TRUE(test::waitUntil([&] { return rulesToastTitles(demo).contains(u"Enregistré"_s); }, 10s));
    const auto config =
        demo.backend().store().firstWhere(u"reservation_configs"_s, u"id_resto"_s, kRulesBistroId);
    ASSERT_TRUE(config);
    EXPECT_EQ(config->value("slot_interval_minutes"_L1).toInt(), 15);
    ASSERT_TRUE(bar) << "bar went while the events ran";
    EXPECT_FALSE(bar->isVisible());

    // Table 3 out of online booking.
    ASSERT_TRUE(test::clickText(&demo.app(), u"Tables réservables"_s));
    QPointer<ToggleSwitch> table3;
    ASSERT_TRUE(test::waitUntil(
        [&] {
            table3 = test::findByName<ToggleSwitch>(&demo.app(), u"reservableSwitch_table-halles-3"_s);
            return table3 && table3->isVisible();
        },
        10s));
    EXPECT_FALSE(
        test::findByName<ToggleSwitch>(&demo.app(), u"reservableSwitch_table-halles-24"_s)->isChecked());
    demo.snapshotAtBothWidths(u"e2e_reservable_tables"_s);
    test::expectNothingClipped(&demo.app());
    test::click(table3);
    // Compared with an explicit false: a missing key would also give false through toBool() and
    // pass unnoticed.
    ASSERT_TRUE(test::waitUntil([&] {
        const auto row = demo.backend().store().find(u"tables"_s, u"table-halles-3"_s);
        return row && row->value("is_reservable"_L1) == QJsonValue(false);
    }));
    test::click(test::findByName<QWidget>(&demo.app(), u"rulesBack"_s));
    ASSERT_TRUE(test::waitUntil([&] { return demo.location() == RouteNames::staffReservationConfig; }, 10s));

    // A combination from the first suggestion.
    QPushButton* manage = nullptr;
    ASSERT_TRUE(test::waitUntil([&] {
        manage = test::findByName<QPushButton>(&demo.app(), u"manageCombinations"_s);
        return manage && manage->isVisible();
    }));
    test::click(manage);
    ASSERT_TRUE(test::waitForText(&demo.app(), u"Tables 5 + 6"_s, test::TextMatch::Exact, 10s));
    demo.snapshotAtBothWidths(u"e2e_reservation_combinations"_s);
    test::expectNothingClipped(&demo.app());

    test::click(test::findByName<QPushButton>(&demo.app(), u"combinationsCreate"_s));
    // Table 1 on offer shows that the sheet has its tables, so the absence of table 3 checked next
    // cannot come from a sheet still empty.
    ASSERT_TRUE(test::waitUntil(
        [&] {
            QWidget* top = DemoApp::topModal(&demo.app());
            return top && test::findByName<QWidget>(top, u"selectableTable_table-halles-1"_s);
        },
        10s));
    // Table 3 is no longer offered once the floor map has been read again.
    EXPECT_TRUE(test::waitUntil([&] {
        return !test::findByName<QWidget>(DemoApp::topModal(&demo.app()),
                                          u"selectableTable_table-halles-3"_s);
    }));
    demo.snapshotAtBothWidths(u"e2e_combination_create_sheet"_s);
    test::expectNothingClipped(&demo.app());
    test::click(test::findByName<QWidget>(DemoApp::topModal(&demo.app()), u"sheetClose"_s));
    // The sheet must be gone before the next one opens, or topModal could still return this one.
    ASSERT_TRUE(test::waitUntil([&] { return DemoApp::topModal(&demo.app()) == nullptr; }));

    test::click(test::findByName<QPushButton>(&demo.app(), u"combinationsSuggestions"_s));
    QCheckBox* first = nullptr;
    // Box 0 is taken whatever tables it pairs, so the test does not depend on the order of the
    // suggestions.
    ASSERT_TRUE(test::waitUntil(
        [&] {
            QWidget* top = DemoApp::topModal(&demo.app());
            first = top ? test::findByName<QCheckBox>(top, u"suggestionBox_0"_s) : nullptr;
            return first != nullptr;
        },
        10s));
    test::click(first);
    // The label counts the ticked boxes; seeing 1 proves the tick was taken into account before
    // the button is clicked.
    ASSERT_TRUE(test::waitForText(DemoApp::topModal(&demo.app()), u"Créer (1)"_s));
    demo.snapshotAtBothWidths(u"e2e_combination_suggestions_sheet"_s);
    test::expectNothingClipped(&demo.app());
    // Counted just before the creation, so the final check holds whatever the demo data contains:
    // with 2 combinations before, exactly 3 are expected, and a double creation would give 4 and
    // fail.
    const int before =
        demo.backend().store().where(u"table_combinations"_s, u"id_resto"_s, kRulesBistroId).size();
    ASSERT_TRUE(test::clickText(DemoApp::topModal(&demo.app()), u"Créer (1)"_s));
    ASSERT_TRUE(
        test::waitUntil([&] { return rulesToastTitles(demo).contains(u"Combinaison créée"_s); }, 10s));
    ASSERT_TRUE(test::waitUntil([&] { return DemoApp::topModal(&demo.app()) == nullptr; }));
    EXPECT_EQ(demo.backend().store().where(u"table_combinations"_s, u"id_resto"_s, kRulesBistroId).size(),
              before + 1);
}

}  // namespace
}  // namespace tavik::e2e
