// The owner reads the demo restaurant's trial balance on a period of her choice, pages through
// the bank account's ledger, comes back to the balance on the same period, then reads the VAT
// return of last month.

#include "e2e/demo_app.h"
#include "features/staff/comptabilite/pages/balance_comptable_page.h"
#include "features/staff/comptabilite/pages/grand_livre_page.h"
#include "features/staff/comptabilite/widgets/etat_table_row.h"
#include "router/route_names.h"
#include "shared/widgets/pagination_bar.h"
#include "support/async_test.h"
#include "support/widget_test.h"

#include <gtest/gtest.h>

#include <QDate>
#include <QPointer>

namespace tavik::e2e {
namespace {

using namespace Qt::StringLiterals;
using namespace comptabilite;

EtatTableRow* ligneDuCompte(QWidget* root, const QString& compte) {
    if (!root) {
        return {};
    }
    for (EtatTableRow* row : root->findChildren<EtatTableRow*>()) {
        if (row->isVisible() && row->property("shownTexts").toStringList().value(0) == compte) {
            return row;
        }
    }
    return nullptr;
}

TEST(EtatsComptablesE2e, TheOwnerReadsTheBalanceTheBankLedgerAndTheVatReturn) {
    DemoApp demo;
    demo.signInWithEmail(u"camille@bistrot-halles.fr"_s, u"Halles2026!"_s);
    ASSERT_TRUE(demo.reach(RouteNames::staffDashboard));
    ASSERT_TRUE(demo.openFromStaffSidebar(u"Balance et grand livre"_s));
    ASSERT_TRUE(demo.reach(RouteNames::staffComptabiliteBalance));
    ASSERT_TRUE(test::waitForText(&demo.app(), u"TOTAUX DE LA PÉRIODE"_s));
    demo.snapshotAtBothWidths(u"e2e_balance"_s);
    EXPECT_TRUE(test::expectNothingClipped(&demo.app()));

    // The last three months, from the shared date-range picker.
    QPointer balance = test::findByName<BalanceComptablePage>(&demo.app(), u"balanceComptablePage"_s);
    ASSERT_NE(balance, nullptr);
    test::click(test::findByName<QWidget>(&demo.app(), u"periodeEtatsSelector"_s));
    ASSERT_TRUE(test::waitForText(&demo.app(), u"3 derniers mois"_s));
    ASSERT_TRUE(test::clickText(&demo.app(), u"3 derniers mois"_s));
    test::click(test::findByName<QWidget>(&demo.app(), u"dateRangeApply"_s));
    const QDate today = QDate::currentDate();
    const QDate debut = QDate(today.year(), today.month(), 1).addMonths(-2);
    ASSERT_TRUE(test::waitUntil([&] { return balance && balance->debut() == debut; }));
    EXPECT_EQ(balance->fin(), QDate(today.year(), today.month(), 1).addMonths(1).addDays(-1));
    ASSERT_TRUE(test::waitUntil([&] { return ligneDuCompte(&demo.app(), u"512100"_s) != nullptr; }));

    // The bank account's ledger on that period, by pages of 100.
    test::click(ligneDuCompte(&demo.app(), u"512100"_s));
    ASSERT_TRUE(test::waitUntil([&] {
        return demo.location().startsWith(u"/staff/comptabilite/grand-livre/512100"_s);
    })) << demo.location().toStdString();
    ASSERT_TRUE(test::waitForText(&demo.app(), u"SOLDE FINAL"_s));
    const QPointer livre = test::findByName<GrandLivrePage>(&demo.app(), u"grandLivrePage"_s);
    ASSERT_NE(livre, nullptr);
    EXPECT_EQ(livre->debut(), debut);
    auto* pages = demo.app().findChild<PaginationBar*>();
    ASSERT_NE(pages, nullptr);
    ASSERT_TRUE(pages->hasNext()) << pages->text().toStdString();
    EXPECT_TRUE(pages->text().startsWith(u"1–100 sur "_s)) << pages->text().toStdString();
    demo.snapshotAtBothWidths(u"e2e_grand_livre"_s);
    EXPECT_TRUE(test::expectNothingClipped(&demo.app()));
    test::click(test::findByName<QWidget>(demo.app().findChild<PaginationBar*>(), u"paginationNext"_s));
    ASSERT_TRUE(test::waitUntil([&] {
        auto* bar = demo.app().findChild<PaginationBar*>();
        return bar && bar->text().startsWith(u"101–"_s);
    }));
    ASSERT_TRUE(livre) << "livre went while the events ran";
    EXPECT_EQ(livre->offset(), 100);

    // Back to the balance, on the same period.
    test::click(test::findByName<QWidget>(&demo.app(), u"listHeaderBack"_s));
    ASSERT_TRUE(demo.reach(RouteNames::staffComptabiliteBalance));
    balance = test::findByName<BalanceComptablePage>(&demo.app(), u"balanceComptablePage"_s);
    ASSERT_NE(balance, nullptr);
    EXPECT_EQ(balance->debut(), debut);
    ASSERT_TRUE(test::waitForText(&demo.app(), u"TOTAUX DE LA PÉRIODE"_s));

    // Last month's VAT return.
    ASSERT_TRUE(demo.openFromStaffSidebar(u"TVA CA3"_s));
    ASSERT_TRUE(demo.reach(RouteNames::staffComptabiliteTvaCa3));
    // Once the return replaced its loading shape.
    ASSERT_TRUE(test::waitUntil([&] {
        return test::findByName<QWidget>(&demo.app(), u"tvaTotalAPayer"_s) != nullptr &&
               test::findByName<QWidget>(&demo.app(), u"tvaSquelette"_s) == nullptr;
    }));
    EXPECT_NE(test::findByText(&demo.app(), u"Régime mensuel"_s), nullptr);
    EXPECT_NE(test::findByText(&demo.app(), u"TVA À PAYER"_s), nullptr);
    demo.snapshotAtBothWidths(u"e2e_tva_ca3"_s);
    EXPECT_TRUE(test::expectNothingClipped(&demo.app()));
}

}  // namespace
}  // namespace tavik::e2e
