// The back office against the demo back-end, as the manager opens it from the sidebar: the QR
// codes' total counting every code listed, and the stock articles' supplier chips whole, one of
// them chosen and cleared with a tap, its name whole on its articles' cards.

#include "e2e/demo_app.h"
#include "features/staff/qr_codes/widgets/qr_code_row.h"
#include "features/staff/qr_codes/widgets/qr_codes_stat_card.h"
#include "features/staff/stocks/articles_inventaire/state/articles_inventaire_providers.h"
#include "router/route_names.h"
#include "shared/components/elided_label.h"
#include "shared/components/kit_chip.h"
#include "support/async_test.h"
#include "support/widget_test.h"

#include <gtest/gtest.h>

#include <QPointer>

#include <numeric>

namespace tavik::e2e {
namespace {

using namespace Qt::StringLiterals;

TEST(BackOfficeNamesE2e, TheQrTotalAndTheSupplierChipsReadWhole) {
    DemoApp demo({1280, 800});
    demo.signInWithEmail(u"camille@bistrot-halles.fr"_s, u"Halles2026!"_s);
    ASSERT_TRUE(demo.reach(RouteNames::staffDashboard)) << demo.location().toStdString();

    // The QR codes: the total counts every code, whatever its state, as the list shows them.
    ASSERT_TRUE(demo.openFromStaffSidebar(u"QR codes"_s));
    ASSERT_TRUE(demo.reach(RouteNames::staffEtablissementQrCodes)) << demo.location().toStdString();
    QList<qint64> counters;
    qsizetype listed = 0;
    ASSERT_TRUE(test::waitUntil([&] {
        counters.clear();
        for (auto* card : demo.app().findChildren<qr_codes::QrCodesStatCard*>(u"qrStatCard"_s)) {
            if (card->isVisibleTo(&demo.app())) {
                counters << card->value().toLongLong();
            }
        }
        listed = demo.app().findChildren<qr_codes::QrCodeRow*>(u"qrCodeRow"_s).size();
        return counters.size() >= 3 && counters[0] > 0 && counters[0] == listed;
    })) << listed;
    // The states' cards add up to the total.
    EXPECT_EQ(std::accumulate(counters.cbegin() + 1, counters.cend(), qint64(0)), counters[0]);
    demo.snapshotAtBothWidths(u"back_office_qr_counters"_s);

    // The supplier chips, each whole, one chosen and cleared by a tap.
    ASSERT_TRUE(demo.openFromStaffSidebar(u"Articles d'inventaire"_s));
    ASSERT_TRUE(demo.reach(RouteNames::staffStocksArticlesInventaire)) << demo.location().toStdString();
    ASSERT_TRUE(test::waitForText(&demo.app(), u"Brasserie de la Goutte d'Or"_s));
    // Held weakly: scrolling runs the events.
    QPointer<KitChip> chip = test::findByText<KitChip>(&demo.app(), u"Brasserie de la Goutte d'Or"_s);
    ASSERT_TRUE(chip);
    // The chips run along one row that scrolls sideways: brought into view, the name shows whole.
    test::scrollIntoView(chip);
    ASSERT_TRUE(chip) << "the chip went while it was scrolled into view";
    EXPECT_EQ(test::whyNotShownWhole(chip), QString());
    test::click(chip);
    EXPECT_EQ(demo.container().read(stocks::inventoryItemsFilterProvider).fournisseurFilter,
              u"Brasserie de la Goutte d'Or"_s);
    // Its articles' cards name it whole, on two lines where a card's width needs them.
    ASSERT_TRUE(test::waitUntil(
        [&] { return !demo.app().findChildren<ElidedLabel*>(u"inventoryCardFournisseur"_s).isEmpty(); }));
    for (ElidedLabel* name : demo.app().findChildren<ElidedLabel*>(u"inventoryCardFournisseur"_s)) {
        if (name->isVisible()) {
            EXPECT_EQ(name->text(), u"Brasserie de la Goutte d'Or"_s);
            EXPECT_FALSE(name->isElided()) << name->shownLines().join(u" / "_s).toStdString();
        }
    }
    demo.snapshotAtBothWidths(u"back_office_supplier_chips"_s);
    chip = test::findByText<KitChip>(&demo.app(), u"Brasserie de la Goutte d'Or"_s);
    ASSERT_TRUE(chip);
    test::click(chip);
    EXPECT_EQ(demo.container().read(stocks::inventoryItemsFilterProvider).fournisseurFilter, u"ALL"_s);
}

}  // namespace
}  // namespace tavik::e2e
