// Settling table 1's bill against the demo back-end: the owner opens the bill, pays Anna's lines
// in cash, then the rest by card, and sees the bill paid in full with its payments.

#include "areas/bill_rows.h"
#include "core/utils/money.h"
#include "e2e/demo_app.h"
#include "features/staff/exploitation/models/addition_route_args.h"
#include "features/staff/exploitation/pages/addition_opener.h"
#include "features/staff/exploitation/pages/main_staff_addition_pages.h"
#include "features/staff/exploitation/widgets/bill_settlement_panel.h"
#include "router/route_names.h"
#include "shared/components/kit_button.h"
#include "shared/components/tavik_modal.h"
#include "support/async_test.h"
#include "support/widget_test.h"

#include <gtest/gtest.h>

#include <QJsonObject>
#include <QLabel>
#include <QPointer>
#include <QPushButton>

namespace tavik::e2e {
namespace {

using namespace std::chrono_literals;
using namespace Qt::StringLiterals;
using namespace tavik::exploitation;

QString labelText(QWidget* root, const QString& name) {
    auto* label = test::findByName<QLabel>(root, name);
    return label ? label->text() : QString();
}

// The owner signs in and opens table 1's bill.
void openTableOnesBill(DemoApp& demo) {
    demo.signInWithEmail(u"camille@bistrot-halles.fr"_s, u"Halles2026!"_s);
    ASSERT_TRUE(demo.reach(RouteNames::staffDashboard)) << demo.location().toStdString();
    pushAdditionForContext(
        demo.container().scope(),
        AdditionRouteArgs{u"cmd-halles-1042"_s, u"table-halles-1"_s, u"1042"_s, u"1"_s, false});
}

// `page` is set once the wide bill shows its settlement and the seed's amount to pay.
void waitForTheWideBillAtItsSeedTotal(DemoApp& demo, QPointer<MainStaffAdditionLargePage>& page) {
    ASSERT_TRUE(test::waitUntil(
        [&] {
            page = qobject_cast<MainStaffAdditionLargePage*>(demo.app().currentPage());
            return page && page->settlement() != nullptr && labelText(page, u"totalToPay"_s) == u"57,65 €"_s;
        },
        10s));
}

TEST(BillE2e, TheOwnerPaysPartOfTableOneInCashThenTheRestByCard) {
    DemoApp demo({1440, 900});
    ASSERT_NO_FATAL_FAILURE(openTableOnesBill(demo));
    ASSERT_TRUE(demo.reach(RouteNames::staffExploitationAdditionLarge));
    QPointer<MainStaffAdditionLargePage> page;
    ASSERT_TRUE(test::waitUntil(
        [&] {
            page = qobject_cast<MainStaffAdditionLargePage*>(demo.app().currentPage());
            return page && page->settlement() != nullptr;
        },
        10s));
    ASSERT_TRUE(test::waitForText(page, u"Table 1 • Commande #1042"_s));
    EXPECT_TRUE(test::waitUntil([&] { return labelText(page, u"totalToPay"_s) == u"57,65 €"_s; }, 10s))
        << labelText(page, u"totalToPay"_s).toStdString();
    EXPECT_EQ(labelText(page, u"totalAlreadyPaid"_s), u"4,00 €"_s);
    demo.snapshotAtBothWidths(u"e2e_bill_table_1"_s);

    // Narrowed to a phone's width, the same bill shows in its narrow form; widened, wide again.
    demo.app().resize(390, 800);
    demo.settleForm();
    ASSERT_TRUE(demo.reach(RouteNames::staffExploitationAdditionNarrow)) << demo.location().toStdString();
    QWidget* narrow = nullptr;
    ASSERT_TRUE(test::waitUntil(
        [&] {
            narrow = qobject_cast<MainStaffAdditionNarrowPage*>(demo.app().currentPage());
            return narrow && labelText(narrow, u"totalToPay"_s) == u"57,65 €"_s;
        },
        10s));
    EXPECT_TRUE(test::waitForAnimations(narrow));
    test::saveSnapshotAsShown(&demo.app(), u"e2e_bill_table_1_narrow_390"_s);
    EXPECT_TRUE(test::clippingFaults(&demo.app(), {test::kPhoneScreen}).isEmpty())
        << test::clippingFaults(&demo.app(), {test::kPhoneScreen}).join(u'\n').toStdString();
    demo.app().resize(1440, 900);
    demo.settleForm();
    ASSERT_TRUE(demo.reach(RouteNames::staffExploitationAdditionLarge)) << demo.location().toStdString();
    // Narrowed to a phone's width, the bill was shown in its narrow form; back at full width it is a
    // new wide page.
    ASSERT_NO_FATAL_FAILURE(waitForTheWideBillAtItsSeedTotal(demo, page));

    // Anna's lines, in cash.
    ASSERT_TRUE(test::clickText(page, u"Anna Martin"_s));
    ASSERT_TRUE(test::waitUntil([&] { return labelText(page, u"aEncaisserAmount"_s) == u"31,00 €"_s; }));
    ASSERT_TRUE(test::clickText(page, u"Espèces"_s));
    ASSERT_TRUE(page) << "page went while the events ran";
    KitButton* validate = page->settlement()->validateButton();
    EXPECT_EQ(validate->fullText(), u"Valider • 31,00 €"_s);
    test::click(validate);
    ASSERT_TRUE(
        test::waitForText(&demo.app(), u"Le paiement a été enregistré."_s, test::TextMatch::Exact, 10s));
    ASSERT_TRUE(test::waitUntil([&] { return labelText(page, u"totalToPay"_s) == u"26,65 €"_s; }, 10s));
    EXPECT_EQ(labelText(page, u"totalAlreadyPaid"_s), u"35,00 €"_s);
    // One payment, one toast.
    EXPECT_EQ(test::findAllByText(&demo.app(), u"Le paiement a été enregistré."_s).size(), 1);

    // The rest by card.
    ASSERT_TRUE(test::waitForText(page, u"Tout payer"_s));
    ASSERT_TRUE(test::clickText(page, u"Tout payer"_s));
    ASSERT_TRUE(test::waitUntil([&] { return labelText(page, u"aEncaisserAmount"_s) == u"26,65 €"_s; }));
    ASSERT_TRUE(test::clickText(page, u"Carte"_s));
    ASSERT_TRUE(page) << "page went while the events ran";
    test::click(page->settlement()->validateButton());
    ASSERT_TRUE(test::waitUntil([&] { return labelText(page, u"totalToPay"_s) == u"0,00 €"_s; }, 10s));
    EXPECT_EQ(labelText(page, u"totalAlreadyPaid"_s), u"61,65 €"_s);
    ASSERT_TRUE(test::waitForText(page, u"Aucun produit à régler"_s));
    EXPECT_EQ(demo.backend()
                  .store()
                  .find(u"commandes"_s, u"cmd-halles-1042"_s)
                  ->value(u"statut_commande"_s)
                  .toString(),
              u"FERMEE"_s);

    // The order's payments: the seed's, Anna's and the card.
    ASSERT_TRUE(test::clickText(page, u"Ticket"_s));
    QPointer<QWidget> sheet;
    ASSERT_TRUE(test::waitUntil(
        [&] {
            sheet = test::findByName<QWidget>(&demo.app(), u"resumePaiementsCmdSheet"_s);
            return sheet != nullptr;
        },
        10s));
    ASSERT_TRUE(test::waitUntil([&] { return test::shownTexts(sheet).count(u"Rembourser"_s) == 3; }, 10s));
    EXPECT_TRUE(test::waitForText(sheet, u"Carte Bancaire"_s));
    demo.snapshotAtBothWidths(u"e2e_bill_payments"_s);
}

// A discount granted from the bill changes what its lines cost: the bill is read again, so that
// the amount to collect and the validate button ask for the discounted amount.
TEST(BillE2e, ADiscountOnTheWholeOrderLowersTheAmountTheBillAsks) {
    DemoApp demo({1440, 900});
    ASSERT_NO_FATAL_FAILURE(openTableOnesBill(demo));
    QPointer<MainStaffAdditionLargePage> page;
    ASSERT_NO_FATAL_FAILURE(waitForTheWideBillAtItsSeedTotal(demo, page));
    ASSERT_TRUE(test::clickText(page, u"Tout payer"_s));
    ASSERT_TRUE(test::waitUntil([&] { return labelText(page, u"aEncaisserAmount"_s) == u"57,65 €"_s; }));

    test::click(test::findByName<QPushButton>(page, u"billRemiseButton"_s));
    ASSERT_TRUE(test::waitForText(&demo.app(), u"Créer une remise"_s));
    ASSERT_TRUE(test::waitForAnimations(&demo.app()));
    ASSERT_TRUE(
        test::clickText(TavikModalOverlay::openIn(&demo.app()).last()->content(), u"Créer une remise"_s));
    QPointer<QWidget> sheet;
    ASSERT_TRUE(test::waitUntil([&] {
        sheet = test::findByName<QWidget>(&demo.app(), u"createRemiseSheet"_s);
        return sheet != nullptr && sheet->isVisible();
    }));
    ASSERT_TRUE(test::waitForAnimations(&demo.app()));
    test::typeText(test::findByName<QWidget>(sheet, u"remiseNom"_s), u"Habitué"_s);
    test::typeText(test::findByName<QWidget>(sheet, u"remiseMotif"_s), u"Client fidèle"_s);
    test::typeText(test::findByName<QWidget>(sheet, u"remiseValeur"_s), u"10"_s);
    ASSERT_TRUE(test::clickText(sheet, u"Créer"_s));
    ASSERT_TRUE(
        test::waitForText(&demo.app(), u"La remise a bien été enregistrée."_s, test::TextMatch::Exact, 10s));

    // What the demo charges for the lines once the discount applies.
    double due = 0;
    for (const QJsonObject& line :
         demo.backend().store().where(u"contenir"_s, u"id_commande"_s, u"cmd-halles-1042"_s)) {
        if (!line.value(u"paye"_s).toBool()) {
            due += demo::bill_rows::linePrice(demo.backend(), line);
        }
    }
    const QString expected = formatPriceDoubleToFrench(due);
    ASSERT_NE(expected, u"57,65 €"_s);
    EXPECT_TRUE(test::waitUntil([&] { return labelText(page, u"totalToPay"_s) == expected; }, 10s))
        << labelText(page, u"totalToPay"_s).toStdString() << " for " << expected.toStdString();
    EXPECT_TRUE(test::waitUntil([&] { return labelText(page, u"aEncaisserAmount"_s) == expected; }, 10s))
        << labelText(page, u"aEncaisserAmount"_s).toStdString();
    ASSERT_TRUE(page) << "page went while the events ran";
    EXPECT_EQ(page->settlement()->validateButton()->fullText(), u"Valider • "_s + expected);
}

}  // namespace
}  // namespace tavik::e2e
