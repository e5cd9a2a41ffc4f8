// The catalogue page against the demo back-end, as the owner uses it: the bistro's card by
// category, a product taken off the card with its switch and kept so on the next reading, and
// customer online ordering closed with a message.

#include "core/toast/toast_notifier.h"
#include "e2e/demo_app.h"
#include "features/staff/catalogue/data/catalogue_api.h"
#include "features/staff/catalogue/pages/staff_catalogue_page.h"
#include "features/staff/catalogue/sheets/online_ordering_reason_sheet.h"
#include "features/staff/catalogue/widgets/catalogue_category_panel.h"
#include "features/staff/catalogue/widgets/catalogue_item_row.h"
#include "features/staff/catalogue/widgets/online_ordering_card.h"
#include "platform/async/launch.h"
#include "router/app_router.h"
#include "router/route_names.h"
#include "shared/components/tavik_modal.h"
#include "shared/components/toggle_switch.h"
#include "support/async_test.h"
#include "support/widget_test.h"

#include <gtest/gtest.h>

#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>

namespace tavik::e2e {
namespace {

using namespace std::chrono_literals;
using namespace Qt::StringLiterals;
using namespace tavik::catalogue;

// Asks the API for the whole card and returns a copy of the first item bearing this name, going
// through the categories in the order received, or nullopt when no item matches. The test polls it
// to learn what the back-end holds, independently of what the page displays.
std::optional<CatalogueItem> cardItem(DemoApp& demo, const QString& nom) {
    const QList<CatalogueCategorie> card = test::runTask(
        demo.container().read(catalogueApiProvider)->getAllCatalog(u"resto-bistrot-halles"_s), 10s);
    for (const CatalogueCategorie& category : card) {
        for (const CatalogueItem& item : category.items) {
            if (item.nom == nom) {
                return item;
            }
        }
    }
    return std::nullopt;
}

TEST(CataloguePageE2e, TheOwnerTakesAProductOffTheCardAndClosesOnlineOrdering) {
    DemoApp demo;
    demo.signInWithEmail(u"camille@bistrot-halles.fr"_s, u"Halles2026!"_s);
    ASSERT_TRUE(demo.reach(RouteNames::staffDashboard)) << demo.location().toStdString();
    // The navigation is a task launched on the application, so the page is not assumed to be there
    // when this line returns; the wait on the route comes next.
    launch(&demo.app(), demo.app().appRouter().router().go(RouteNames::staffEtablissementCatalogue));
    ASSERT_TRUE(demo.reach(RouteNames::staffEtablissementCatalogue)) << demo.location().toStdString();

    // A guarded pointer, since the page can be destroyed while a wait runs events; it then reads
    // as null instead of dangling.
    QPointer<StaffCataloguePage> page;
    ASSERT_TRUE(test::waitUntil(
        [&] {
            // Looked up again at each try. A page without any category panel does not count yet,
            // so the two counts that follow are taken once the card has been laid out.
            page = demo.app().findChild<StaffCataloguePage*>();
            return page && !page->findChildren<CatalogueCategoryPanel*>().isEmpty();
        },
        10s));
    EXPECT_EQ(page->findChildren<CatalogueCategoryPanel*>().size(), 8);
    EXPECT_EQ(page->findChildren<QPushButton*>(u"categoryChip"_s).size(), 8);

    // The rows are built as they come into view: the list is scrolled down to the coffee's.
    QPointer<CatalogueItemRow> cafe;
    const QPointer list = page->findChild<QScrollArea*>(u"categoryList"_s);
    ASSERT_NE(list, nullptr);
    // Each failed try scrolls by half the viewport, so successive views overlap and no row is
    // jumped over: with a viewport 600 high the positions are 0, 300, 600 and so on. The scroll
    // bar clamps the value at its maximum, so at the end of the list the tries go on from there
    // until the wait gives up.
    ASSERT_TRUE(test::waitUntil([&] {
        if (!page) {
            return false;
        }
        if (!list) {
            return false;
        }
        for (auto* row : page->findChildren<CatalogueItemRow*>()) {
            if (row->item().nom == u"Café"_s && row->isVisibleTo(page)) {
                cafe = row;
                return true;
            }
        }
        list->verticalScrollBar()->setValue(list->verticalScrollBar()->value() +
                                            list->viewport()->height() / 2);
        return false;
    }));
    ASSERT_NE(cafe, nullptr);
    // The card's pictures, loaded from the back-end; a product without one keeps the placeholder.
    ASSERT_TRUE(test::waitUntil([&] { return cafe && !cafe->showsPicturePlaceholder(); }, 10s));
    // The wait above ran events, so the page is checked again before it is dereferenced.
    ASSERT_TRUE(page) << "page went while the events ran";
    // Goes through the rows built so far, without scrolling for others.
    for (auto* row : page->findChildren<CatalogueItemRow*>()) {
        if (row->item().nom == u"Sirop à l'eau"_s) {
            EXPECT_TRUE(row->showsPicturePlaceholder());
        }
    }
    // The row paints its switch: reached as an assistive tool reaches it.
    QAccessibleInterface* dispo = test::findAccessible(cafe, u"DISPONIBLE"_s, QAccessible::CheckBox);
    ASSERT_NE(dispo, nullptr);
    // The product must start available: the click flips the switch, and the checks after it expect
    // off.
    ASSERT_TRUE(dispo->state().checked);
    ASSERT_TRUE(test::waitUntil([&] { return !dispo->state().disabled; }));
    ASSERT_TRUE(test::waitForAnimations(&demo.app()));
    demo.snapshotAtBothWidths(u"e2e_catalogue_page"_s);

    test::clickAccessible(dispo);
    // Read straight after the click, before waiting on the back-end: the switch shows the new
    // state at once.
    EXPECT_FALSE(dispo->state().checked);
    // The saved state is polled until the product reads unavailable. An item missing from the card
    // keeps the wait going, so the product has to stay listed while being switched off.
    ASSERT_TRUE(test::waitUntil(
        [&] {
            const auto item = cardItem(demo, u"Café"_s);
            return item && !item->disponible;
        },
        10s));
    // Second look, now that the back-end has the change: the switch must not have sprung back.
    EXPECT_FALSE(dispo->state().checked);

    // Online ordering closed with a message for customers.
    ASSERT_TRUE(page) << "page went while the events ran";
    const QPointer<OnlineOrderingCard> card = page->findChild<OnlineOrderingCard*>();
    ASSERT_NE(card, nullptr);
    // A click on a disabled toggle would do nothing, so the card has to be visible and its toggle
    // enabled first.
    ASSERT_TRUE(test::waitUntil([&] { return card && card->isVisible() && card->toggle()->isEnabled(); }));
    ASSERT_TRUE(card->toggle()->isChecked());
    test::click(card->toggle());
    QPointer<OnlineOrderingReasonSheet> sheet;
    ASSERT_TRUE(test::waitUntil([&] {
        // The last overlay is the one opened most recently. The cast gives null for any other kind
        // of content, which keeps the wait going until the reason sheet itself is open.
        const auto open = TavikModalOverlay::openIn(&demo.app());
        sheet = open.isEmpty() ? nullptr : qobject_cast<OnlineOrderingReasonSheet*>(open.last()->content());
        return sheet != nullptr;
    }));
    test::clickText(sheet, u"Fermeture exceptionnelle."_s);
    ASSERT_TRUE(sheet) << "sheet went while the events ran";
    // Tapping the suggested sentence has to copy it into the editable field, which holds the
    // message before the closing is confirmed.
    EXPECT_EQ(sheet->field()->toPlainText(), u"Fermeture exceptionnelle."_s);
    test::clickText(sheet, u"Désactiver"_s);
    // Exact match with a longer limit, as this text is expected once the closing has gone through.
    // The reason is looked for separately, in the same card.
    ASSERT_TRUE(test::waitForText(card, u"La commande en ligne est désactivée pour vos clients."_s,
                                  test::TextMatch::Exact, 10s));
    EXPECT_TRUE(test::waitForText(card, u"Fermeture exceptionnelle."_s));
    ASSERT_TRUE(card) << "card went while the events ran";
    EXPECT_FALSE(card->toggle()->isChecked());
}

}  // namespace
}  // namespace tavik::e2e
