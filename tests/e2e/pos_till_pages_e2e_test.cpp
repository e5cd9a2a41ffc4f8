// The till's pages against the demo back-end, as a waiter on the room's tablet uses them: the
// till opens on the bar counter, a burger is cooked to order, a lunch formula is composed, and
// the order goes to preparation from the cart column.

#include "core/auth/auth_providers.h"
#include "e2e/demo_app.h"
#include "features/staff/pos/pages/pos_page.h"
#include "features/staff/pos/state/pos_cart_notifier.h"
#include "features/staff/pos/utils/cart_line_reading.h"
#include "features/staff/pos/widgets/choice_controls.h"
#include "features/staff/pos/widgets/pos_cart_lines.h"
#include "features/staff/pos/widgets/pos_cart_zone.h"
#include "features/staff/pos/widgets/pos_catalog_zone.h"
#include "features/staff/pos/widgets/pos_categories_bar.h"
#include "features/staff/pos/widgets/pos_products_grid.h"
#include "router/route_names.h"
#include "shared/components/tavik_modal.h"
#include "shared/widgets/product_image.h"
#include "support/async_test.h"
#include "support/widget_test.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QTest>

namespace tavik::e2e {
namespace {

using namespace std::chrono_literals;
using namespace tavik::pos;

// Takes one order from PIN unlock to preparation through the widgets a waiter taps, and reads the
// outcome from both the cart provider and the cart column. The helpers keep no widget between
// calls: the page, its cards and its modals are looked up anew, because running events can replace
// them. Signing in has to come first, since page() is null until the till is the current page and
// topModal() goes through page(). Sheets are recognised by being the topmost visible modal, so
// each must be gone before the next one is waited for.
class PosTillPagesE2e : public ::testing::Test {
  protected:
    // Returns void because the ASSERT macros need it; a failed one ends this helper and not the
    // test that called it.
    void unlockTheRoomTablet() {
        demo.signInTerminal(QStringLiteral("SALLE-HALLES"), QStringLiteral("salle-halles-2026"));
        ASSERT_TRUE(demo.reach(RouteNames::pin));
        QWidget* sheet = demo.pinSheet();
        ASSERT_NE(sheet, nullptr);
        QTest::keyClicks(sheet, QStringLiteral("135790"));
        // The keys only start the sign-in. It is over once the auth state holds a device with its
        // operator, which comes later through the event loop.
        ASSERT_TRUE(test::waitUntil([&] {
            return std::holds_alternative<AuthStateAuthenticatedDeviceOperator>(
                demo.container().read(authNotifierProvider));
        }));
    }
    PosPage* page() { return qobject_cast<PosPage*>(demo.app().currentPage()); }
    // The last visible overlay of the page's window wins, and hidden ones are skipped. Null means
    // that no modal shows, which the test uses as its sign that a sheet has closed.
    QWidget* topModal() {
        QWidget* top = nullptr;
        for (TavikModalOverlay* overlay : TavikModalOverlay::openIn(page()->window())) {
            if (overlay->isVisible()) {
                top = overlay->content();
            }
        }
        return top;
    }
    // The wait's own result is dropped because the returned pointer says the same: null after ten
    // seconds without a modal of this name on top.
    QWidget* waitForModal(const QString& name) {
        QWidget* found = nullptr;
        (void)test::waitUntil(
            [&] {
                QWidget* top = topModal();
                // Set afresh on each poll, so a sheet seen once but covered or closed since is not
                // returned.
                found = top && top->objectName() == name ? top : nullptr;
                return found != nullptr;
            },
            10s);
        return found;
    }
    // The category comes first because it decides what the grid holds, and the events are flushed
    // so that the cards read are those of the new category. It returns right after the click,
    // leaving alone a card list which that click may have changed.
    void tapProduct(const QString& category, const QString& name) {
        ASSERT_TRUE(test::clickText(page()->catalogZone()->categoriesBar(), category));
        test::flushEvents();
        for (PosProductCard* card : page()->catalogZone()->grid()->cards()) {
            if (card->item().nom == name) {
                test::click(card);
                return;
            }
        }
        FAIL() << "no card " << name.toStdString();
    }
    // The radios share one object name, so the productId property tells them apart. The first
    // match is returned, or null when the product is not offered.
    QAbstractButton* menuRadio(QWidget* sheet, const QString& productId) {
        for (QAbstractButton* radio :
             sheet->findChildren<QAbstractButton*>(QStringLiteral("menuSectionProductRadio"))) {
            if (radio->property("productId").toString() == productId) {
                return radio;
            }
        }
        return nullptr;
    }
    // Reads the cart's state and not its widgets. Each line is its quantity, a space and its name,
    // as in "1 Formule express".
    QStringList cartLines() {
        QStringList lines;
        for (const OrderPreviewItem& item :
             demo.container().notifier(posCartProvider).state().orderPreview.items) {
            const CartLineReading line = readCartLine(item);
            lines << QString::number(line.qty) + u' ' + line.name;
        }
        return lines;
    }

    DemoApp demo;
};

// The stages share one cart and build on each other: one line after the burger, two after the
// formula, none once the order is sent.
TEST_F(PosTillPagesE2e, AWaiterAddsACustomisedDishAndAFormulaThenSendsTheOrder) {
    unlockTheRoomTablet();
    ASSERT_TRUE(demo.reach(RouteNames::staffPos));
    ASSERT_NE(page(), nullptr);
    // The PIN sheet stays over the till once the operator is in; she puts it away.
    if (QWidget* pin = topModal()) {
        ASSERT_TRUE(test::clickText(pin, QStringLiteral("Annuler")));
        // A PIN sheet left open would keep every later wait for "no modal" from succeeding.
        ASSERT_TRUE(test::waitUntil([&] { return topModal() == nullptr; }));
    }
    // The catalogue loads in its own time; the categories and cards used below are there only once
    // the products view shows.
    ASSERT_TRUE(test::waitUntil(
        [&] { return page()->catalogZone()->view() == PosCatalogZone::View::products; }, 10s));
    test::flushEvents();
    EXPECT_EQ(test::shownText(page()->cartZone()->locationChip()), QStringLiteral("Comptoir n°1"));

    // The seeded card has pictures: the drinks' cards show them, and a syrup without one shows
    // the placeholder.
    ASSERT_TRUE(test::clickText(page()->catalogZone()->categoriesBar(), QStringLiteral("Boissons")));
    // Looks the card up on every call instead of keeping it, as the grid may be rebuilt between
    // polls. Null is an expected answer while the cards are not there yet.
    const auto cardNamed = [&](const QString& name) -> PosProductCard* {
        for (PosProductCard* card : page()->catalogZone()->grid()->cards()) {
            if (card->item().nom == name) {
                return card;
            }
        }
        return nullptr;
    };
    // The picture can arrive after its card, so the wait is for Café's placeholder to go.
    ASSERT_TRUE(test::waitUntil(
        [&] {
            PosProductCard* cafe = cardNamed(QStringLiteral("Café"));
            return cafe && !cafe->image()->showsPlaceholder();
        },
        10s));
    ASSERT_NE(cardNamed(QStringLiteral("Sirop à l'eau")), nullptr);
    EXPECT_TRUE(cardNamed(QStringLiteral("Sirop à l'eau"))->image()->showsPlaceholder());

    // A burger, cooked medium.
    tapProduct(QStringLiteral("Plats"), QStringLiteral("Burger des Halles"));
    // Held weakly: the sheet can be destroyed while events run, and the pointer then turns null
    // instead of dangling.
    const QPointer<QWidget> burger = waitForModal(QStringLiteral("productDetailsSheet"));
    ASSERT_NE(burger, nullptr);
    (void)test::waitForAnimations(&demo.app());
    bool cooked = false;
    ASSERT_TRUE(burger) << "burger went while the events ran";
    // A click may rebuild the sheet's controls, so the loop walks weak pointers and tests each
    // before using it.
    for (const QPointer<ChoiceControl>& control : test::heldWeakly(burger->findChildren<ChoiceControl*>())) {
        if (control && control->property("componentId").toString() == QStringLiteral("pc-apoint")) {
            test::click(control->checkMark());
            // Tested again because the click itself may have removed the control. The flag also
            // stays false when no control carries this component.
            cooked = control && control->checkMark()->isChecked();
        }
    }
    ASSERT_TRUE(cooked);
    ASSERT_TRUE(test::clickText(burger, QStringLiteral("Ajouter")));
    ASSERT_TRUE(test::waitUntil([&] { return topModal() == nullptr; }))
        << demo.location().toStdString() << " "
        << (topModal() ? test::shownTexts(topModal()).join(u'|').toStdString() : std::string());
    // Fixes the starting count, so that the wait for two lines below can only be met by the
    // formula.
    ASSERT_EQ(cartLines().size(), 1);

    // The express formula: the dish of the day and a coffee.
    tapProduct(QStringLiteral("Formules"), QStringLiteral("Formule express"));
    const QPointer<QWidget> formula = waitForModal(QStringLiteral("menuDetailsSheet"));
    ASSERT_NE(formula, nullptr);
    (void)test::waitForAnimations(&demo.app());
    test::click(menuRadio(formula, QStringLiteral("prod-plat-du-jour")));
    test::click(menuRadio(formula, QStringLiteral("prod-cafe")));
    test::flushEvents();
    ASSERT_TRUE(test::clickText(formula, QStringLiteral("Ajouter")));
    ASSERT_TRUE(test::waitUntil([&] { return topModal() == nullptr; }));
    // The page prices the menu once its sheet is gone.
    ASSERT_TRUE(test::waitUntil([&] { return cartLines().size() == 2; }));
    EXPECT_EQ(cartLines().last(), QStringLiteral("1 Formule express"));
    // The column must draw one tile for each of the two lines held in the state.
    EXPECT_EQ(page()->cartZone()->lines()->tiles().size(), 2);
    (void)test::waitForAnimations(page()->window());
    demo.snapshotAtBothWidths(QStringLiteral("e2e_pos_till_cart"));

    test::click(test::findByName<QPushButton>(page()->cartZone(), QStringLiteral("cartPreparerButton")));
    QWidget* send = waitForModal(QStringLiteral("sendToPreparationSheet"));
    ASSERT_NE(send, nullptr);
    // One burger and one formula make 2: the formula counts once although two products were chosen
    // in it.
    EXPECT_EQ(test::shownText(test::findByName<QLabel>(send, QStringLiteral("sendCount"))),
              QStringLiteral("2 articles"));
    ASSERT_TRUE(test::clickText(send, QStringLiteral("Envoyer en préparation")));
    ASSERT_TRUE(test::waitUntil([&] { return topModal() == nullptr; }, 10s));
    // The emptied cart is checked twice, here in the state and then by the invitation the column
    // shows when it has no lines.
    EXPECT_TRUE(cartLines().isEmpty());
    EXPECT_NE(test::findByText<QWidget>(page()->cartZone(), QStringLiteral("Ajoutez des articles")), nullptr);
}

}  // namespace
}  // namespace tavik::e2e
