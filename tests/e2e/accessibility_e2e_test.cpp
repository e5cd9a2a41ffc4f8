// The main screens as a screen reader and a keyboard user meet them: every control a user can
// reach has a name, the floor plan and the planning hold one element per table and per booking,
// and the keyboard reaches and presses what a pointer does.

#include "e2e/demo_app.h"
#include "features/staff/exploitation/widgets/table_map_widget.h"
#include "features/staff/pos/pages/pos_page.h"
#include "features/staff/pos/state/pos_cart_notifier.h"
#include "features/staff/pos/utils/cart_line_reading.h"
#include "features/staff/pos/widgets/pos_catalog_zone.h"
#include "features/staff/pos/widgets/pos_categories_bar.h"
#include "features/staff/pos/widgets/pos_products_grid.h"
#include "features/staff/reservations/widgets/reservation_timeline_canvas.h"
#include "platform/async/launch.h"
#include "router/app_router.h"
#include "router/route_names.h"
#include "shared/components/tavik_modal.h"
#include "support/accessible_tree.h"
#include "support/async_test.h"
#include "support/widget_test.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QPointer>
#include <QPushButton>

namespace tavik::e2e {
namespace {

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

// Animations are waited out first, so the tree is read once the screen has settled. The ASSERT
// leaves just this helper, not the calling test, which goes on with its next step. `where` heads
// the failure message to tell which screen held the unnamed controls, and the whole accessible
// tree is added when TAVIK_A11Y_DUMP is set.
void expectAllNamed(QWidget* window, const QString& where) {
    ASSERT_TRUE(test::waitForAnimations(window));
    const QStringList faults = test::unnamedControls(window);
    EXPECT_TRUE(faults.isEmpty()) << where.toStdString() << ":\n"
                                  << faults.join(u'\n').toStdString() << "\n"
                                  << (qEnvironmentVariableIsSet("TAVIK_A11Y_DUMP")
                                          ? test::describeAccessibleTree(window).toStdString()
                                          : std::string());
}

// Starts the navigation without awaiting its task, then lets `reach` report whether the
// application arrived at `path`. Callers assert on the result, because the checks after it would
// otherwise read the previous screen.
bool go(DemoApp& demo, const QString& path) {
    launch(&demo.app(), demo.app().appRouter().router().go(path));
    return demo.reach(path);
}

// Presses Tab until the focus is on a widget `wanted` accepts; null after `most` presses. As a
// person does, it looks for the control first and tabs once it shows.
template <typename Wanted>
QWidget* tabTo(QWidget* window, Wanted wanted, int most = 150) {
    (void)test::waitForTabStop(window, wanted);
    // Tab is pressed before the first check, so a control that already holds the focus is accepted
    // once the tab order comes round to it again. A press that yields no widget counts towards
    // `most` but does not end the search.
    for (int i = 0; i < most; ++i) {
        QWidget* now = test::pressTab(window);
        if (now != nullptr && wanted(now)) {
            return now;
        }
    }
    return nullptr;
}

// Reads the till's cart from its provider's state rather than from the screen, one string per line
// made of quantity, space and name, such as "1 Café".
QStringList cartLines(DemoApp& demo) {
    QStringList lines;
    for (const OrderPreviewItem& item :
         demo.container().notifier(pos::posCartProvider).state().orderPreview.items) {
        const pos::CartLineReading line = pos::readCartLine(item);
        lines << QString::number(line.qty) + u' ' + line.name;
    }
    return lines;
}

// Counts the accessible children that have no QObject behind them, which is how elements painted
// inside one widget, such as tables or bookings, differ from real child widgets. Child widgets
// like buttons are left out of the count.
int accessibleItemCount(QWidget* widget) {
    QAccessibleInterface* element = test::accessibleOf(widget);
    int count = 0;
    for (int i = 0; i < element->childCount(); ++i) {
        count += element->child(i)->object() == nullptr ? 1 : 0;
    }
    return count;
}

// Walks one session from sign-in through the PIN pad, till and product sheet to the map, service
// and kitchen screens, checking names at each stop. The order matters: each screen is opened from
// the state the previous step left, so every dialog has to be gone before the next navigation.
TEST(AccessibilityE2e, EveryReachableControlOfTheTerminalsScreensHasAName) {
    DemoApp demo;
    ASSERT_TRUE(demo.reach(RouteNames::auth));
    expectAllNamed(&demo.app(), u"sign-in, personal mode"_s);
    demo.signInTerminal(u"CAISSE-HALLES"_s, u"comptoir-halles-2026"_s);
    ASSERT_TRUE(demo.reach(RouteNames::pin));
    // Held weakly because the name check runs events, during which the sheet could be destroyed.
    const QPointer<QWidget> sheet = demo.pinSheet();
    ASSERT_NE(sheet, nullptr);
    expectAllNamed(&demo.app(), u"PIN pad"_s);
    QTest::keyClicks(sheet, u"432100"_s);
    ASSERT_TRUE(demo.reach(RouteNames::staffPos));
    // A dialog may or may not stand over the till on arrival. If one does it is cancelled, and the
    // wait below holds in both cases before the page is examined.
    if (QWidget* pin = DemoApp::topModal(&demo.app())) {
        EXPECT_TRUE(test::clickText(pin, u"Annuler"_s));
    }
    ASSERT_TRUE(test::waitUntil([&] { return DemoApp::topModal(&demo.app()) == nullptr; }));
    // A QPointer, since the waits below run the event loop and the page may be replaced meanwhile.
    // That is why the conditions test `till` before using it and why it is asserted again after
    // events have run.
    const QPointer till = qobject_cast<pos::PosPage*>(demo.app().currentPage());
    ASSERT_NE(till, nullptr);
    ASSERT_TRUE(test::waitUntil(
        [&] { return till && till->catalogZone()->view() == pos::PosCatalogZone::View::products; }, 10s));
    expectAllNamed(&demo.app(), u"till"_s);
    // A product's sheet: a dialog named by the product, its choices by what they choose.
    ASSERT_TRUE(till) << "till went while the events ran";
    ASSERT_TRUE(test::clickText(till->catalogZone()->categoriesBar(), u"Plats"_s));
    test::flushEvents();
    ASSERT_TRUE(till) << "till went while the events ran";
    // The cards are held weakly because a click can run code that rebuilds the grid while the loop
    // is still going over them. Each card is therefore checked again before it is read.
    for (const QPointer<pos::PosProductCard>& card : test::heldWeakly(till->catalogZone()->grid()->cards())) {
        if (card && card->item().nom == u"Burger des Halles") {
            test::click(card);
        }
    }
    ASSERT_TRUE(test::waitUntil([&] { return DemoApp::topModal(&demo.app()) != nullptr; }, 10s));
    expectAllNamed(&demo.app(), u"product sheet"_s);
    // Searches by role as well as name: the product's card on the till bears the same product, so
    // a match on the text alone would not prove that the dialog itself is named.
    EXPECT_NE(test::findAccessible(&demo.app(), u"Burger des Halles"_s, QAccessible::Dialog), nullptr)
        << test::describeAccessibleTree(&demo.app()).toStdString();
    test::pressEscape(&demo.app());
    ASSERT_TRUE(test::waitUntil([&] { return DemoApp::topModal(&demo.app()) == nullptr; }));

    ASSERT_TRUE(go(demo, RouteNames::staffExploitationMapLive));
    const QPointer map = test::findByName<exploitation::TableMapWidget>(&demo.app(), u"tableMapWidget"_s);
    ASSERT_NE(map, nullptr);
    // Waiting for tables keeps the count below meaningful: on a map not yet loaded, zero elements
    // would equal zero tables and the check would pass without testing anything.
    ASSERT_TRUE(test::waitUntil([&] { return map && !map->input().tables.isEmpty(); }, 10s));
    expectAllNamed(&demo.app(), u"map"_s);
    EXPECT_EQ(accessibleItemCount(map), int(map->input().tables.size()));
    for (const QString& path : {RouteNames::staffService, RouteNames::staffKdsPreparation}) {
        ASSERT_TRUE(go(demo, path));
        // These screens give no common condition to wait for, so they get a fixed half second of
        // events to load before their controls are read.
        test::runEventsFor(500ms);
        expectAllNamed(&demo.app(), path);
    }
}

TEST(AccessibilityE2e, EveryReachableControlOfTheOwnersScreensHasAName) {
    DemoApp demo;
    demo.signInWithEmail(u"camille@bistrot-halles.fr"_s, u"Halles2026!"_s);
    ASSERT_TRUE(demo.reach(RouteNames::staffDashboard));
    // The reservations screen comes last on purpose: the planning steps after the loop go on from
    // it.
    for (const QString& path : {RouteNames::staffEtablissementTablesComptoirs, RouteNames::staffAide,
                                RouteNames::staffExploitationReservations}) {
        ASSERT_TRUE(go(demo, path));
        test::runEventsFor(500ms);
        expectAllNamed(&demo.app(), path);
    }
    // The planning: one element per booking of the day.
    ASSERT_TRUE(test::clickText(&demo.app(), u"Planning"_s));
    const QPointer canvas = demo.app().findChild<reservations::ReservationTimelineCanvas*>();
    ASSERT_NE(canvas, nullptr);
    // Finding the canvas is not enough, as it can exist while hidden, so the test also waits until
    // it shows.
    ASSERT_TRUE(test::waitUntil([&] { return canvas && canvas->isVisible(); }));
    // Bookings without a table are kept in a list of their own, and both lists must be
    // represented. With 5 placed blocks and 2 unassigned ones, for example, 7 elements are
    // expected.
    EXPECT_EQ(accessibleItemCount(canvas),
              int(canvas->planning().blocks.size() + canvas->planning().unassignedBlocks.size()));
    // A new booking: its fields and switch named by their labels.
    test::click(test::findByName<QWidget>(&demo.app(), u"reservations-create"_s));
    ASSERT_TRUE(test::waitUntil([&] { return DemoApp::topModal(&demo.app()) != nullptr; }, 10s));
    expectAllNamed(&demo.app(), u"new booking"_s);
    // The role is part of the search, so a visible label with the same text does not count: the
    // editable field itself has to carry the name.
    for (const QString& name : {u"Nom du client"_s, u"Téléphone"_s}) {
        EXPECT_NE(test::findAccessible(&demo.app(), name, QAccessible::EditableText), nullptr)
            << name.toStdString();
    }
}

TEST(AccessibilityE2e, TheKeyboardReachesAndPressesWhatAPointerDoes) {
    DemoApp demo;
    ASSERT_TRUE(demo.reach(RouteNames::auth));
    QWidget* window = &demo.app();
    // The mode chooser gives the focus back to the control that opened it.
    const QPointer<QWidget> opener =
        tabTo(window, [](QWidget* w) { return w->objectName() == u"modeSelectorButton"; });
    ASSERT_NE(opener, nullptr);
    test::pressKey(opener, Qt::Key_Return);
    ASSERT_TRUE(test::waitUntil([&] { return DemoApp::topModal(window) != nullptr; }));
    ASSERT_TRUE(test::waitForAnimations(window));
    // The limit of 10 presses, against the default of 150, makes the test fail if the card is not
    // close at hand in the dialog's tab order.
    QWidget* shared = tabTo(
        window, [](QWidget* w) { return w->objectName() == u"modeCardShared"; }, 10);
    ASSERT_NE(shared, nullptr);
    // Space presses this card while Return pressed the opener, so both usual activation keys are
    // exercised.
    test::pressKey(shared, Qt::Key_Space);
    ASSERT_TRUE(test::waitUntil([&] { return DemoApp::topModal(window) == nullptr; }));
    EXPECT_EQ(QApplication::focusWidget(), opener);
    // No Tab stop without a name on the way round the sign-in page.
    QStringList unnamed;
    // Names are gathered over twelve stops instead of failing at the first, so one run lists every
    // nameless stop it met as objectName(className). The class name helps where the object name is
    // empty.
    for (int i = 0; i < 12; ++i) {
        QWidget* now = test::pressTab(window);
        if (now != nullptr && test::accessibleOf(now)->text(QAccessible::Name).isEmpty()) {
            unnamed << now->objectName() + u'(' + QString::fromLatin1(now->metaObject()->className()) + u')';
        }
    }
    EXPECT_TRUE(unnamed.isEmpty()) << unnamed.join(u", "_s).toStdString();

    // A product added from the tiles by the keyboard alone.
    pos::PosPage* till = demo.openCounterTill();
    ASSERT_NE(till, nullptr);
    ASSERT_TRUE(test::clickText(till->catalogZone()->categoriesBar(), u"Boissons"_s));
    test::flushEvents();
    QWidget* cafe = tabTo(window, [](QWidget* w) {
        auto* card = qobject_cast<pos::PosProductCard*>(w);
        return card != nullptr && card->item().nom == u"Café";
    });
    ASSERT_NE(cafe, nullptr);
    EXPECT_TRUE(test::accessibleOf(cafe)->text(QAccessible::Name).startsWith(u"Café, "_s));
    // The count is taken before the key press and compared with itself plus one, so the test does
    // not depend on what the cart held already.
    const qsizetype before = cartLines(demo).size();
    test::pressKey(cafe, Qt::Key_Return);
    ASSERT_TRUE(test::waitUntil([&] { return cartLines(demo).size() == before + 1; }, 10s))
        << cartLines(demo).join(u", "_s).toStdString();
    // The new line has to be the last one with a quantity of 1, which shows that a single Return
    // added the product once.
    EXPECT_EQ(cartLines(demo).last(), u"1 Café"_s);
}

}  // namespace
}  // namespace tavik::e2e
