// A guest at table 4 on the menu page against the demo back-end: the QR link, the welcome page,
// the menu, a search, a plain product added from its row, a burger composed in its sheet, a menu
// composed in its sheet, one line removed; the rows show the server's quantities throughout.

#include "e2e/demo_app.h"
#include "features/client_web/pages/catalogue_page.h"
#include "features/client_web/state/current_client_state_notifier.h"
#include "features/client_web/widgets/catalogue_product_row.h"
#include "features/client_web/widgets/customer_choice_controls.h"
#include "features/client_web/widgets/customer_menu_sheet.h"
#include "features/client_web/widgets/nom_client_sheet.h"
#include "platform/async/launch.h"
#include "platform/time/clock_provider.h"
#include "router/app_router.h"
#include "support/async_test.h"
#include "support/live_paint_check.h"
#include "support/widget_test.h"

#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>

#include <gtest/gtest.h>

namespace tavik::e2e {
namespace {

using namespace std::chrono_literals;
using namespace Qt::StringLiterals;
using namespace tavik::client_web;

const QString kCatalogueTable4Token = u"5824fcca6da0a5c95d084d07"_s;

void tapRow(CatalogueProductRow* row, QRect where) {
    ASSERT_TRUE(row);
    QTest::mouseClick(row, Qt::LeftButton, {}, where.center());
}

TEST(ClientWebCatalogueE2e, Table4SearchesAddsComposesAndRemoves) {
    DemoApp demo({390, 844});
    Scope scope(demo.container());
    launch(&demo.app(),
           demo.app().appRouter().router().go(u"/client/redirection?token="_s + kCatalogueTable4Token));
    ASSERT_TRUE(test::waitForText(&demo.app(), u"Voir la carte"_s, test::TextMatch::Exact, 10s));
    test::click(test::findByText<QPushButton>(&demo.app(), u"Voir la carte"_s));
    ASSERT_TRUE(demo.reach(u"/client/catalogue"_s)) << demo.location().toStdString();
    QPointer<CataloguePage> page;
    ASSERT_TRUE(test::waitUntil(
        [&] {
            page = qobject_cast<CataloguePage*>(demo.app().currentPage());
            return page && page->rowOf(u"prod-kir"_s) && page->rowOf(u"prod-kir"_s)->isVisibleTo(page);
        },
        10s));

    // A search: the list keeps the matches after the pause.
    page->searchField()->setFocus();
    test::typeText(page->searchField(), u"burgr"_s);
    ASSERT_TRUE(test::waitUntil([&] { return page && !page->rowOf(u"prod-kir"_s)->isVisibleTo(page); }, 5s));
    EXPECT_TRUE(page->rowOf(u"prod-burger-halles"_s)->isVisibleTo(page));
    demo.snapshotAtBothWidths(u"client_demo_catalogue_search"_s);
    page->searchField()->findChild<QAction*>(u"catalogueSearchClear"_s)->trigger();
    ASSERT_TRUE(test::waitUntil([&] { return page && page->rowOf(u"prod-kir"_s)->isVisibleTo(page); }));

    // A plain product from its row (the first addition joins the table's order).
    tapRow(page->rowOf(u"prod-kir"_s), page->rowOf(u"prod-kir"_s)->addButtonRect());
    bool named = false;
    ASSERT_TRUE(test::waitUntil(
        [&] {
            if (!page) {
                return false;
            }
            demo.answerGuestOpeningSheets(named, u"Inès"_s);
            return page->rowOf(u"prod-kir"_s)->quantity() == 1;
        },
        15s));
    const QString clientId =
        scope.notifier(currentClientStateProvider).current().idClient.value_or(QString());
    ASSERT_FALSE(clientId.isEmpty());
    ASSERT_TRUE(page) << "page went while the events ran";
    tapRow(page->rowOf(u"prod-kir"_s), page->rowOf(u"prod-kir"_s)->plusRect());
    ASSERT_TRUE(test::waitUntil([&] { return page && page->rowOf(u"prod-kir"_s)->quantity() == 2; }, 10s));

    // A customised burger: its sheet opens from the plus, the cooking is chosen, then added.
    tapRow(page->rowOf(u"prod-burger-halles"_s), page->rowOf(u"prod-burger-halles"_s)->addButtonRect());
    ASSERT_TRUE(test::waitForText(&demo.app(), u"Cuisson"_s, test::TextMatch::Exact, 10s));
    ASSERT_TRUE(test::waitForAnimations(&demo.app()));
    for (ProduitChoiceControl* control : demo.app().findChildren<ProduitChoiceControl*>()) {
        if (control->isCircle()) {
            test::click(control->circle());
            break;
        }
    }
    test::click(test::findByName<QPushButton>(&demo.app(), u"productSheetAddToCart"_s));
    ASSERT_TRUE(
        test::waitUntil([&] { return page && page->rowOf(u"prod-burger-halles"_s)->quantity() == 1; }, 10s));

    // A menu: the midday set, one product in each required section.
    tapRow(page->rowOf(u"menu-formule-midi"_s), page->rowOf(u"menu-formule-midi"_s)->addButtonRect());
    ASSERT_TRUE(test::waitForText(&demo.app(), u"Formule midi"_s, test::TextMatch::Exact, 10s));
    ASSERT_TRUE(
        test::waitUntil([&] { return demo.app().findChildren<MenuSectionProductRadio*>().size() > 3; }, 10s));
    ASSERT_TRUE(test::waitForAnimations(&demo.app()));
    for (const QString& key : {u"msec-midi-entree-prod-oeuf-mayo"_s, u"msec-midi-plat-prod-salade-cesar"_s}) {
        for (MenuSectionProductRadio* radio : demo.app().findChildren<MenuSectionProductRadio*>()) {
            if (radio->property("menuProductKey").toString() == key) {
                // A choice may rebuild the sections' radios: look them up again for the next one.
                test::click(radio);
                break;
            }
        }
    }
    test::flushEvents();
    demo.snapshotAtBothWidths(u"client_demo_menu_sheet"_s);
    test::click(test::findByName<QPushButton>(&demo.app(), u"menuSheetAddToCart"_s));
    ASSERT_TRUE(
        test::waitUntil([&] { return page && page->rowOf(u"menu-formule-midi"_s)->quantity() == 1; }, 10s));

    // One kir less.
    tapRow(page->rowOf(u"prod-kir"_s), page->rowOf(u"prod-kir"_s)->minusRect());
    ASSERT_TRUE(test::waitUntil([&] { return page && page->rowOf(u"prod-kir"_s)->quantity() == 1; }, 10s));
    demo.snapshotAtBothWidths(u"client_demo_catalogue"_s);
}

// Back from the cart the menu is a page built anew while the one it replaces is still going:
// its chips still lead to their sections.
TEST(ClientWebCatalogueE2e, TheChipsLeadToTheirSectionsAfterTheCartAndBack) {
    DemoApp demo({1280, 800});
    launch(&demo.app(),
           demo.app().appRouter().router().go(u"/client/redirection?token="_s + kCatalogueTable4Token));
    ASSERT_TRUE(test::waitForText(&demo.app(), u"Voir la carte"_s, test::TextMatch::Exact, 10s));
    test::click(test::findByText<QPushButton>(&demo.app(), u"Voir la carte"_s));
    ASSERT_TRUE(demo.reach(u"/client/catalogue"_s)) << demo.location().toStdString();
    auto shownMenu = [&] {
        CataloguePage* page = nullptr;
        EXPECT_TRUE(test::waitUntil(
            [&] {
                page = qobject_cast<CataloguePage*>(demo.app().currentPage());
                return page && page->rowOf(u"prod-kir"_s) && page->rowOf(u"prod-kir"_s)->isVisibleTo(page);
            },
            10s));
        return page;
    };
    CataloguePage* first = shownMenu();
    ASSERT_TRUE(first);
    test::click(test::findByName<QWidget>(first, u"catalogueMyCart"_s));
    ASSERT_TRUE(demo.reach(u"/client/panier"_s)) << demo.location().toStdString();
    ASSERT_TRUE(test::waitForAnimations(&demo.app()));
    test::click(test::findByName<QWidget>(demo.app().currentPage(), u"panierBack"_s));
    ASSERT_TRUE(demo.reach(u"/client/catalogue"_s)) << demo.location().toStdString();
    const QPointer<CataloguePage> page = shownMenu();
    ASSERT_TRUE(page);
    test::flushEvents();

    ASSERT_TRUE(page) << "page went while the events ran";
    const QPointer list = page->findChild<QScrollArea*>(u"catalogueList"_s);
    ASSERT_TRUE(list);
    QPushButton* desserts = nullptr;
    for (QPushButton* chip : page->findChildren<QPushButton*>(u"categoryChip"_s)) {
        if (chip->text() == u"Desserts"_s) {
            desserts = chip;
        }
    }
    ASSERT_TRUE(desserts);
    EXPECT_EQ(list->verticalScrollBar()->value(), 0);
    test::click(desserts);
    ASSERT_TRUE(test::waitForAnimations(&demo.app()));
    EXPECT_TRUE(test::waitUntil([&] { return list && list->verticalScrollBar()->value() > 0; }, 3s))
        << "the chip scrolls the list to its section";
}

}  // namespace
}  // namespace tavik::e2e
