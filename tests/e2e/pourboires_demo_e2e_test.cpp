// The demo's tips bookkeeping as the owner's client reads and writes it: last month payable with
// its four proposed staff, the seeded history (a payout with tips encashed after it, a cancelled
// and a new payout whose statement takes a settled month's remainder), then a payout of last
// month, its statement and file, and its cancellation.

#include "core/api/app_exception.h"
#include "e2e/demo_app.h"
#include "features/staff/exploitation/pourboires/data/pourboires_reversement_api.h"
#include "features/staff/exploitation/pourboires/models/mois_pourboires.h"
#include "features/staff/exploitation/pourboires/pages/pourboires_personnel_page.h"
#include "features/staff/exploitation/pourboires/sheets/motif_annulation_sheet.h"
#include "features/staff/exploitation/pourboires/sheets/reverser_pourboires_sheet.h"
#include "features/staff/exploitation/pourboires/state/pourboires_providers.h"
#include "router/route_names.h"
#include "shared/components/tavik_modal.h"
#include "support/async_test.h"
#include "support/widget_test.h"

#include <gtest/gtest.h>

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>

namespace tavik::e2e {
namespace {

using namespace Qt::StringLiterals;
using pourboires::MoisPourboires;
using namespace std::chrono_literals;

// Checks the monthly tips payout twice, once through the API and once through the pages, each on
// its own demo app. Both tests sign in as the owner, share 410.70 between two people as 210.70 and
// 200.00, then cancel the payout and expect the month to be payable again. The months are worked
// out from today's date, so the seeded history is found whenever the tests run. In the pages test
// this helper waits until no modal is left, because the page beneath is read only after a sheet
// has gone.
bool pourboiresModalsClosed(DemoApp& demo) {
    return test::waitUntil([&] { return TavikModalOverlay::openIn(&demo.app()).isEmpty(); });
}

// The month is read before anything is written: the amount due and the proposed staff feed the
// payouts further down.
TEST(PourboiresDemoE2e, TheOwnerPaysLastMonthReadsItsStatementAndCancelsIt) {
    DemoApp demo;
    demo.signInWithEmail(u"camille@bistrot-halles.fr"_s, u"Halles2026!"_s);
    ASSERT_TRUE(demo.reach(RouteNames::staffDashboard)) << demo.location().toStdString();
    const auto api = demo.container().read(pourboires::pourboiresReversementApiProvider);
    // The other months are reached by stepping back from this one. In March, dernier is February,
    // avant January, refait December and solde November.
    const MoisPourboires dernier = MoisPourboires::precedentDe(QDate::currentDate());

    const auto payable = test::runTask(api->getPeriode(dernier.annee, dernier.mois));
    EXPECT_TRUE(payable.periodeEchue);
    EXPECT_FALSE(payable.reversement.has_value());
    // Amounts are strings and are compared as text, so the two decimals and the point are part of
    // what is checked.
    EXPECT_EQ(payable.montantAReverser, u"410.70"_s);
    EXPECT_EQ(payable.reliquatAnterieur, u"24.50"_s);
    // An ASSERT because the first two proposed people are indexed below.
    ASSERT_EQ(payable.beneficiairesProposes.size(), 4);
    EXPECT_EQ(std::count_if(payable.beneficiairesProposes.cbegin(), payable.beneficiairesProposes.cend(),
                            [](const auto& b) { return b.contactClientele; }),
              2);

    const MoisPourboires avant = dernier.precedent();
    const auto paye = test::runTask(api->getPeriode(avant.annee, avant.mois));
    EXPECT_TRUE(paye.reversement.has_value());
    // The same 24.50 that the following month reports as its earlier remainder: what one month
    // carries over, the next one receives.
    EXPECT_EQ(paye.reliquatReporte, u"24.50"_s);
    const MoisPourboires refait = avant.precedent();
    const auto annuleEtRefait = test::runTask(api->getPeriode(refait.annee, refait.mois));
    // A month can hold a standing payout and a cancelled one together; the cancellation stays
    // listed beside the new payout.
    EXPECT_TRUE(annuleEtRefait.reversement.has_value());
    EXPECT_EQ(annuleEtRefait.annulations.size(), 1);
    const auto etatRefait = test::runTask(api->getEtatMensuel(refait.annee, refait.mois));
    // The single origin is the remainder taken from an older month, the one read next as solde.
    EXPECT_EQ(etatRefait.decomposition.origines.size(), 1);
    EXPECT_FALSE(etatRefait.mentions.isEmpty());
    const MoisPourboires solde = refait.precedent();
    // This month is settled by a payout made for another month, which periodeSoldeePar refers to.
    EXPECT_TRUE(test::runTask(api->getPeriode(solde.annee, solde.mois)).periodeSoldeePar.has_value());

    const QString jour = QDate::currentDate().toString(Qt::ISODate);
    // 400.00 + 40.00 = 440.00, which is 29.30 more than the 410.70 due, so the back-end must
    // refuse it.
    const QList<pourboires::BeneficiaireSaisi> trop{{payable.beneficiairesProposes[0].idUser, u"400.00"_s},
                                                    {payable.beneficiairesProposes[1].idUser, u"40.00"_s}};
    EXPECT_THROW(test::runTask(api->creerReversement(dernier.annee, dernier.mois, payable.montantAReverser,
                                                     u"VIREMENT"_s, u"MANUELLE"_s, jour, trop, {})),
                 AppException);
    // 210.70 + 200.00 = 410.70, exactly the amount due. That this payout goes through also shows
    // that the refused one left nothing recorded for the month.
    const QList<pourboires::BeneficiaireSaisi> parts{{payable.beneficiairesProposes[0].idUser, u"210.70"_s},
                                                     {payable.beneficiairesProposes[1].idUser, u"200.00"_s}};
    const auto recu =
        test::runTask(api->creerReversement(dernier.annee, dernier.mois, payable.montantAReverser,
                                            u"VIREMENT"_s, u"MANUELLE"_s, jour, parts, u" avril "_s));
    EXPECT_EQ(recu.montantTotal, u"410.70"_s);
    EXPECT_EQ(recu.lignes.size(), 2);
    // The statement is read while the payout stands; the cancellation below comes after it and the
    // file.
    const auto etat = test::runTask(api->getEtatMensuel(dernier.annee, dernier.mois));
    EXPECT_EQ(etat.montantTotal, u"410.70"_s);
    EXPECT_EQ(etat.decomposition.reliquatAnterieur, u"24.50"_s);
    const QByteArray csv = test::runTask(api->exporterEtatMensuelCsv(dernier.annee, dernier.mois));
    // The file writes the amount with a decimal point, like the API.
    EXPECT_TRUE(csv.contains("410.70"));

    test::runTask(api->annulerReversement(recu.id, u"Erreur de répartition"_s));
    const auto rouvert = test::runTask(api->getPeriode(dernier.annee, dernier.mois));
    // Cancelling reopens the month with its full 410.70, while the cancelled payout stays in its
    // history with the reason given.
    EXPECT_FALSE(rouvert.reversement.has_value());
    EXPECT_EQ(rouvert.montantAReverser, u"410.70"_s);
    // Must hold before the first cancellation is indexed.
    ASSERT_EQ(rouvert.annulations.size(), 1);
    EXPECT_EQ(rouvert.annulations[0].motifAnnulation, u"Erreur de répartition"_s);
}

TEST(PourboiresDemoE2e, TheOwnerFollowsTheDashboardPaysLastMonthByHandAndCancelsThePayout) {
    DemoApp demo;
    demo.signInWithEmail(u"camille@bistrot-halles.fr"_s, u"Halles2026!"_s);
    ASSERT_TRUE(demo.reach(RouteNames::staffDashboard)) << demo.location().toStdString();
    ASSERT_TRUE(test::waitForText(&demo.app(), u"Reversement au personnel"_s, test::TextMatch::Exact, 10s));
    ASSERT_TRUE(test::clickText(&demo.app(), u"Reversement au personnel"_s));
    ASSERT_TRUE(demo.reach(RouteNames::staffVentesPourboires)) << demo.location().toStdString();
    ASSERT_TRUE(test::waitForText(&demo.app(), u"Ce que la loi demande"_s, test::TextMatch::Exact, 10s));
    // Clipping and snapshots are checked at rest, since a moving widget can be partly out of view.
    ASSERT_TRUE(test::waitForAnimations(&demo.app()));
    EXPECT_TRUE(test::expectNothingClipped(&demo.app()));
    demo.snapshotAtBothWidths(u"e2e_pourboires_payable"_s);

    test::click(test::findByName<QPushButton>(&demo.app(), u"pourboires-reverser-ouvrir"_s));
    QPointer<pourboires::ReverserPourboiresSheet> sheet;
    // The click opens the sheet through the event loop, so it is looked up until it exists. The
    // assignment inside the condition keeps it for the steps below.
    ASSERT_TRUE(test::waitUntil([&] {
        return (sheet = test::findByName<pourboires::ReverserPourboiresSheet>(&demo.app(),
                                                                              u"pourboires-reverser"_s));
    }));
    ASSERT_TRUE(test::waitForAnimations(&demo.app()));
    // The manual key is chosen before the amounts are typed, the same sharing the API test asks
    // for with MANUELLE.
    test::click(test::findByName<QRadioButton>(sheet, u"pourboires-cle-MANUELLE"_s));
    // The form has to read a decimal comma here and a whole number in the next field: 210,70 and
    // 200 make the 410.70 due.
    test::typeText(test::findByName<QLineEdit>(sheet, u"pourboires-montant-user-lea-roux"_s), u"210,70"_s);
    test::typeText(test::findByName<QLineEdit>(sheet, u"pourboires-montant-user-hugo-martin"_s), u"200"_s);
    EXPECT_TRUE(test::expectNothingClipped(&demo.app()));
    demo.snapshotAtBothWidths(u"e2e_pourboires_reverser"_s);
    test::click(test::findByName<QPushButton>(sheet, u"sheetFooterPrimary"_s));
    ASSERT_TRUE(pourboiresModalsClosed(demo));
    // Matched by its beginning, as more text follows the dash.
    ASSERT_TRUE(test::waitForText(&demo.app(), u"État du reversement — "_s, test::TextMatch::Contains, 10s));
    EXPECT_NE(test::findByText(&demo.app(), u"Reliquat de "_s, test::TextMatch::Contains), nullptr);
    ASSERT_TRUE(test::waitForAnimations(&demo.app()));
    EXPECT_TRUE(test::expectNothingClipped(&demo.app()));
    demo.snapshotAtBothWidths(u"e2e_pourboires_etat"_s);

    // This button only opens the sheet that asks for a reason; the payout is cancelled from that
    // sheet's own button.
    test::click(test::findByName<QPushButton>(&demo.app(), u"pourboires-annuler"_s));
    QPointer<pourboires::MotifAnnulationSheet> motif;
    ASSERT_TRUE(test::waitUntil([&] {
        return (motif = test::findByName<pourboires::MotifAnnulationSheet>(&demo.app(),
                                                                           u"pourboires-motif-annulation"_s));
    }));
    ASSERT_TRUE(test::waitForAnimations(&demo.app()));
    EXPECT_TRUE(test::expectNothingClipped(&demo.app()));
    demo.snapshotAtBothWidths(u"e2e_pourboires_motif"_s);
    test::typeText(test::findByName<QPlainTextEdit>(motif, u"pourboires-motif"_s),
                   u"Erreur de répartition"_s);
    // Both sheets name their main button alike, so it is searched for inside this sheet and not in
    // the whole app.
    test::click(test::findByName<QPushButton>(motif, u"sheetFooterPrimary"_s));
    ASSERT_TRUE(pourboiresModalsClosed(demo));
    ASSERT_TRUE(
        test::waitForText(&demo.app(), u"Motif : Erreur de répartition"_s, test::TextMatch::Exact, 10s));
    // The button that opens a payout is back, which means the month can be paid again.
    EXPECT_NE(test::findByName<QPushButton>(&demo.app(), u"pourboires-reverser-ouvrir"_s), nullptr);
}

}  // namespace
}  // namespace tavik::e2e
