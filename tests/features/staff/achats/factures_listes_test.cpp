// The purchase lists: their figures, filters, rows and badges as pure functions, then the invoices
// and credit-note pages over the stand-in back-end (search, paging, permissions, list states).

#include "features/staff/achats/factures/pages/factures_liste_page.h"
#include "features/staff/achats/factures/state/factures_filters.h"
#include "features/staff/achats/factures/state/factures_list_providers.h"
#include "features/staff/achats/factures/utils/achat_affichage.h"
#include "features/staff/achats/factures/utils/factures_stat_figures.h"
#include "features/staff/achats/factures/widgets/achats_filtres_bar.h"
#include "features/staff/achats/factures/widgets/facture_badges.h"
#include "features/staff/achats/factures/widgets/facture_row_tile.h"
#include "features/staff/achats/factures/widgets/factures_stat_card.h"

#include "router/app_router.h"
#include "shared/components/kit_chip.h"
#include "shared/components/kit_filter_chips.h"
#include "shared/widgets/icon_button.h"
#include "shared/widgets/list_search_field.h"
#include "shared/widgets/pagination_bar.h"
#include "support/achats/factures_fixture.h"
#include "support/async_test.h"
#include "support/staff_screen_test.h"
#include "support/widget_test.h"

#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonDocument>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>

#include <algorithm>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

namespace tavik::achats {
namespace {

using test::StandInResponse;

// One fixed instant serves the whole suite: due dates below are offsets from its day, and the page
// tests start their session at it, so "Aujourd'hui, 10h00" and the seven-day window read the same
// whatever day the tests run.
const QDateTime kFacturesNow(QDate(2026, 12, 18), QTime(10, 0), Qt::LocalTime);
const QDate kFacturesToday = kFacturesNow.date();

// Builds the smallest invoice the figures need: a status, an amount kept as text, and a due day at
// local midnight, in the same time zone as kFacturesNow. With std::nullopt the due date keeps its
// default, which is how the "no due date" case is made.
Facture factureDue(AchatStatutWorkflow statut, std::optional<QDate> echeance, const QString& ht = u"10"_s) {
    Facture f;
    f.statutWorkflow = statut;
    f.montantHt = ht;
    if (echeance) {
        f.dateEcheance = PreciseDateTime(QDateTime(*echeance, QTime(0, 0), Qt::LocalTime));
    }
    return f;
}

TEST(FacturesFiguresTest, PartialOverviewMarksEveryLocalFigureAsALowerBound) {
    AchatSearchResult overview;
    // The answer holds 200 of 350 purchases, so sums made from its items can only be lower bounds.
    // That gap between total and the item count is what the minimum flags report.
    overview.total = 350;
    // Odd indexes are to be paid and even ones paid, 100 of each, and all fall due in three days,
    // so the three cards each have invoices to count.
    for (int i = 0; i < 200; ++i) {
        overview.items << factureDue(i % 2 ? AchatStatutWorkflow::aPayer : AchatStatutWorkflow::payee,
                                     kFacturesToday.addDays(3), u"1.5"_s);
    }
    // Without server counters, the three cards have nothing but the 200 items to go by, so both
    // their amount and their count are marked as minimums.
    const FacturesStatFigures none = facturesStatFigures(std::nullopt, overview, QString(), kFacturesToday);
    for (const FactureStatFigure& f : {none.aPayer, none.echeance7j, none.payees}) {
        EXPECT_TRUE(f.montantMinimum);
        EXPECT_TRUE(f.compteMinimum);
    }
    // 100 unpaid invoices at 1.5 make 150.0. The 100 paid ones are left out of this card.
    EXPECT_EQ(none.aPayer.compte, 100);
    EXPECT_DOUBLE_EQ(none.aPayer.montantHt, 150.0);
    // The two bounds are worded differently: an amount takes "≥ " in front, a count takes "+"
    // right after its number. An exact figure carries neither mark.
    EXPECT_EQ(libelleMontantStat(u"150,00 €"_s, true), u"≥ 150,00 €"_s);
    EXPECT_EQ(libelleCompteStat(100, true, u"facture(s)"_s), u"100+ facture(s)"_s);
    EXPECT_EQ(libelleCompteStat(4, false, u"facture(s)"_s), u"4 facture(s)"_s);

    // Counters from the server cover the whole set, so a figure they carry replaces the local one
    // and loses its minimum mark. An amount is filled in here for the unpaid card, while the other
    // two get a count alone.
    AchatCounts counts;
    counts.aPayer = 7;
    counts.soldeAPayer = 2;
    counts.payee = 5;
    counts.montantHtAPayer = 999.0;
    counts.echeance7j = 3;
    const FacturesStatFigures some = facturesStatFigures(counts, overview, QString(), kFacturesToday);
    EXPECT_FALSE(some.aPayer.montantMinimum);
    // The counter's 999.0 is taken over the 150.0 that the items would give.
    EXPECT_DOUBLE_EQ(some.aPayer.montantHt, 999.0);
    // The unpaid card joins two statuses: 7 to pay plus 2 with a balance left make 9.
    EXPECT_EQ(some.aPayer.compte, 9);
    EXPECT_FALSE(some.aPayer.compteMinimum);
    // Amount and count are marked separately: three due invoices is exact, while their amount is
    // still summed from the partial overview and stays a minimum.
    EXPECT_TRUE(some.echeance7j.montantMinimum);
    EXPECT_EQ(some.echeance7j.compte, 3);
    EXPECT_FALSE(some.echeance7j.compteMinimum);
    EXPECT_TRUE(some.payees.montantMinimum);
    EXPECT_EQ(some.payees.compte, 5);
    EXPECT_FALSE(some.payees.compteMinimum);

    // A name between blanks in the search: the counters are left aside, the overview alone counts.
    const FacturesStatFigures searched = facturesStatFigures(counts, overview, u"  Metro "_s, kFacturesToday);
    // 100 rather than 9 shows that the counters were dropped. These invoices carry no supplier
    // name and still count, so the function does not filter by the search itself: it takes the
    // overview as already narrowed.
    EXPECT_EQ(searched.aPayer.compte, 100);
    EXPECT_TRUE(searched.aPayer.montantMinimum);
}

// The window is closed at both ends: day 0 and day 7 count, day 8 and yesterday do not. A missing
// due date is simply not due soon, and the three unpaid statuses used here are judged by status
// first, then by date.
TEST(FacturesFiguresTest, DueWithinSevenDaysCountsTodayToTheSeventhDay) {
    const struct {
        const char* what;
        AchatStatutWorkflow statut;
        std::optional<QDate> echeance;
        bool dueSoon;
    } rows[] = {
        {"today", AchatStatutWorkflow::aPayer, kFacturesToday, true},
        {"in 7 days", AchatStatutWorkflow::soldeAPayer, kFacturesToday.addDays(7), true},
        {"in 8 days", AchatStatutWorkflow::aPayer, kFacturesToday.addDays(8), false},
        {"yesterday", AchatStatutWorkflow::paiementProgramme, kFacturesToday.addDays(-1), false},
        {"no due date", AchatStatutWorkflow::aPayer, std::nullopt, false},
        {"paid, tomorrow", AchatStatutWorkflow::payee, kFacturesToday.addDays(1), false},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        // A new overview per row keeps a single invoice in it, so the count can be read as a plain
        // yes (1) or no (0).
        AchatSearchResult overview;
        overview.items << factureDue(row.statut, row.echeance);
        // The total matches the one item, which makes the overview complete: the count must then
        // come without its minimum mark.
        overview.total = 1;
        const FacturesStatFigures figures =
            facturesStatFigures(std::nullopt, overview, QString(), kFacturesToday);
        EXPECT_EQ(figures.echeance7j.compte, row.dueSoon ? 1 : 0);
        EXPECT_FALSE(figures.echeance7j.compteMinimum);
    }
    // The date test looks at the date alone: a paid invoice due tomorrow passes it, although the
    // "paid, tomorrow" row counts 0. Leaving paid invoices out is therefore the work of
    // facturesStatFigures, and a caller using this helper directly must check the status itself.
    EXPECT_TRUE(isEcheanceDansSeptJours(factureDue(AchatStatutWorkflow::payee, kFacturesToday.addDays(1)),
                                        kFacturesToday));
}

// The whole name must match once both sides are trimmed and their case is folded, accented letters
// included: "Metr" does not light "Metro". Two blank texts are equal after trimming but still give
// false, so a nameless supplier is not lit by an empty search.
TEST(FacturesFiguresTest, SupplierShortcutIsActiveWhateverTheCaseAndBlanks) {
    const struct {
        const char* nom;
        const char* search;
        bool active;
    } rows[] = {{"Metro", "metro", true},
                {"Metro", "  METRO ", true},
                {" Metro ", "Metro", true},
                {"Metro", "Metr", false},
                {"", "", false},
                {"  ", "  ", false},
                {"Métro", "métro", true},
                {"Metro", "", false}};
    for (const auto& row : rows) {
        // The names are plain char literals, so they are decoded as UTF-8 here; otherwise "Métro"
        // would not reach the function as one accented word.
        EXPECT_EQ(pillFournisseurActif(QString::fromUtf8(row.nom), QString::fromUtf8(row.search)), row.active)
            << row.nom << " / " << row.search;
    }
}

TEST(FacturesFiguresTest, AmountsChipsAndBadgeTexts) {
    // The flag asks for the sign of a credit note, written with the minus character U+2212 and not
    // the keyboard hyphen. Zero takes no sign, and an amount already negative keeps its own hyphen
    // without gaining a second sign.
    EXPECT_EQ(formatMontantAchatFr(12.5, true), u"\u221212,50 €"_s);
    EXPECT_EQ(formatMontantAchatFr(12.5, false), u"12,50 €"_s);
    EXPECT_EQ(formatMontantAchatFr(0, true), u"0,00 €"_s);
    EXPECT_EQ(formatMontantAchatFr(-3, true), u"-3,00 €"_s);
    // Amounts held as text are read with a decimal point: "12,5" does not parse and falls back to
    // zero, while blanks around "7.10" are accepted.
    EXPECT_EQ(formatMontantAchatFrDepuisTexte(u"12,5"_s, false), u"0,00 €"_s);
    EXPECT_EQ(formatMontantAchatFrDepuisTexte(u" 7.10 "_s, true), u"\u22127,10 €"_s);

    // Both label lists follow the order of the status array below, since the loop pairs them by
    // index. A status added to one must be added at the same place in the others, and the loop
    // bound of 6 raised.
    const QStringList avoirLabels{
        u"À vérifier"_s,          u"À utiliser"_s, u"Remboursement programmé"_s, u"Partiellement utilisé"_s,
        u"Remboursé ou imputé"_s, u"Validé"_s};
    const QStringList factureLabels{u"À vérifier"_s,    u"À payer"_s, u"Paiement programmé"_s,
                                    u"Solde à payer"_s, u"Payée"_s,   u"Validée"_s};
    // The unknown status comes last and has a label too, "Validé" or "Validée" by type, so a
    // status the client does not know still shows a readable badge.
    const AchatStatutWorkflow all[] = {
        AchatStatutWorkflow::aVerifier,   AchatStatutWorkflow::aPayer, AchatStatutWorkflow::paiementProgramme,
        AchatStatutWorkflow::soldeAPayer, AchatStatutWorkflow::payee,  AchatStatutWorkflow::unknown};
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(achatStatutWorkflowLabelPourType(all[i], true), avoirLabels[i]);
        EXPECT_EQ(achatStatutWorkflowLabelPourType(all[i], false), factureLabels[i]);
    }
    EXPECT_EQ(achatSearchSortLabel(AchatSearchSort::dateFactureDesc, true), u"Date de l'avoir"_s);

    AchatCounts counts;
    counts.total = 12;
    counts.aPayer = 4;
    counts.payee = 0;
    // No counters means no badge, which differs from a counter of zero: a known zero is shown as
    // "0" so that the chip tells "none" apart from "not known yet".
    EXPECT_EQ(badgeChipStatutAchat(std::nullopt, u"TOUS"_s), std::nullopt);
    EXPECT_EQ(badgeChipStatutAchat(counts, u"TOUS"_s), u"12"_s);
    EXPECT_EQ(badgeChipStatutAchat(counts, u"A_PAYER"_s), u"4"_s);
    EXPECT_EQ(badgeChipStatutAchat(counts, u"PAYEE"_s), u"0"_s);
    // A key that matches no counter gives no badge, even though counters are there.
    EXPECT_EQ(badgeChipStatutAchat(counts, u"__unknown__"_s), std::nullopt);

    // A reason made of blanks is treated as no reason, so the tooltip ends after the score and has
    // no trailing separator. One match leaves the badge without a number, while three give "(3)".
    DoublonSuspect un{.score = AchatDoublonScore::certain, .nbMatches = 1, .motif = u"  "_s};
    EXPECT_EQ(doublonBadgeLibelle(un), u"Doublon ?"_s);
    EXPECT_EQ(doublonBadgeInfobulle(un), u"Doublon quasi certain"_s);
    DoublonSuspect trois{.score = AchatDoublonScore::probable, .nbMatches = 3, .motif = u" Même montant "_s};
    EXPECT_EQ(doublonBadgeLibelle(trois), u"Doublon ? (3)"_s);
    EXPECT_EQ(doublonBadgeInfobulle(trois), u"Doublon probable · Même montant"_s);
    // With an unknown score the tooltip falls back to the most cautious wording instead of staying
    // empty.
    EXPECT_EQ(doublonBadgeInfobulle({.score = AchatDoublonScore::unknown}), u"Doublon possible"_s);
}

TEST(FacturesFiguresTest, RowShowsFallbacksSignsAndBadges) {
    // The host owns the rows built on it and deletes them at the end of the test. Its width gives
    // them a desktop's room.
    QWidget host;
    host.resize(1280, 200);
    Facture f = factureDue(AchatStatutWorkflow::unknown, std::nullopt, u"120"_s);
    // The type alone turns the invoice into a credit note: the 120 below shows as −120,00 and the
    // unknown status reads "Validé", not "Validée".
    f.type = u"AVOIR"_s;
    // A tax amount that is not a number must still give a line: it shows as 0,00, and zero takes
    // no minus sign even on a credit note.
    f.montantTvaDeductible = u"abc"_s;
    f.numeroBonCommande = u""_s;
    f.estNouvelle = true;
    f.estElectronique = true;
    f.doublonSuspect = DoublonSuspect{.score = AchatDoublonScore::probable, .nbMatches = 3, .motif = u"m"_s};
    f.dateHeure = PreciseDateTime(kFacturesNow);
    f.createdAt = PreciseDateTime(kFacturesNow);
    auto* row = new FactureRowTile(
        f, false, [] {}, kFacturesNow, &host);
    const QStringList texts = test::shownTexts(row);
    EXPECT_TRUE(texts.contains(u"Non précisé"_s)) << texts.join(u" | "_s).toStdString();
    EXPECT_TRUE(texts.contains(u"\u2212120,00 € HT"_s));
    EXPECT_TRUE(texts.contains(u"0,00 € TVA"_s));
    EXPECT_EQ(test::findByName<QWidget>(row, u"factureBonCommande"_s), nullptr);
    // The purchase date is worded relative to the instant passed in, not to the machine's clock:
    // same day at 10:00 gives "Aujourd'hui, 10h00".
    EXPECT_EQ(ligneDatesFacture(f, kFacturesNow), u"Achat Aujourd'hui, 10h00 • Éch. "_s);
    auto* statut = row->findChild<KitBadge*>(u"achatStatutWorkflowBadge"_s);
    ASSERT_NE(statut, nullptr);
    EXPECT_EQ(statut->text(), u"Validé"_s);
    auto* doublon = row->findChild<KitBadge*>(u"factureDoublonBadge"_s);
    EXPECT_EQ(doublon->text(), u"Doublon ? (3)"_s);
    EXPECT_EQ(doublon->toolTip(), u"Doublon probable · m"_s);
    EXPECT_EQ(row->findChild<KitBadge*>(u"factureNouvelleBadge"_s)->toolTip(),
              u"Reçue automatiquement, pas encore ouverte"_s);
    EXPECT_EQ(row->findChild<KitBadge*>(u"factureElectroniqueBadge"_s)->toolTip(),
              u"Facture électronique (Plateforme Agréée ou Factur-X)"_s);

    // An ordinary invoice shows the two ways a badge can be missing: the row builds no duplicate
    // badge at all, while the electronic badge's factory returns a widget that is hidden. Code
    // that calls the factory gets a widget to lay out in this case too.
    Facture plain = factureDue(AchatStatutWorkflow::payee, std::nullopt);
    auto* other = new FactureRowTile(
        plain, false, [] {}, kFacturesNow, &host);
    EXPECT_TRUE(other->findChild<KitBadge*>(u"factureDoublonBadge"_s) == nullptr);
    KitBadge* hidden = newFactureElectroniqueBadge(plain, &host);
    EXPECT_TRUE(hidden->isHidden());
}

class FacturesListePageTest : public test::StaffScreenTest {
  protected:
    template <class P>
    P* open(PermissionSet permissions = {PermissionCode::achatsRead, PermissionCode::facturesManage},
            QSize size = {1280, 800}) {
        // The order matters: start() sets up the session that scope() gives access to, the router
        // is attached next, and the page comes last so that it is built in a scope that is ready.
        start(std::move(permissions), size, kFacturesNow);
        scope().read(appRouterProvider)->attach(scope());
        return place(new P(scope()));
    }
    test::AchatsListeServer server{backend};
};

TEST_F(FacturesListePageTest, TypedSearchWaitsThenSendsOnceAndClearingSendsAtOnce) {
    server.serve(test::achatsPage(3, 3));
    auto* page = open<FacturesAchatsPage>();
    ASSERT_TRUE(test::waitForText(page, u"F-0001"_s));
    // Both opening requests must have gone out before the count is taken. One arriving late would
    // be mistaken for a request caused by the typing.
    ASSERT_TRUE(
        test::waitUntil([&] { return server.pageRequests() >= 1 && server.panoramaRequests() >= 1; }));
    // Later checks compare with this count, so they hold however many page requests the opening
    // made.
    const int before = server.pageRequests();
    // Typing and waiting run events, which may delete widgets. The QPointer turns null in that
    // case instead of dangling.
    const QPointer<QLineEdit> edit = page->searchField()->edit();
    // Each key restarts the 150 ms wait. The keys fall at 0, 60 and 120 ms, so the search is due
    // at 270: still empty at 269, set one millisecond later. Counted from the first key, it would
    // have gone out at 150.
    test::typeText(edit, u"m"_s);
    session.clock->advance(60ms);
    test::typeText(edit, u"e"_s);
    session.clock->advance(60ms);
    test::typeText(edit, u"t"_s);
    session.clock->advance(149ms);
    EXPECT_EQ(scope().read(facturesFilterProvider).searchQuery, u""_s);
    session.clock->advance(1ms);
    EXPECT_EQ(scope().read(facturesFilterProvider).searchQuery, u"met"_s);
    ASSERT_TRUE(test::waitUntil([&] { return server.pageRequests() == before + 1; }));
    // Leaves real time for a second request to show up. Without it, the count below could be read
    // before a surplus request arrived.
    test::runEventsFor(50ms);
    EXPECT_EQ(server.pageRequests(), before + 1);
    EXPECT_EQ(server.lastPageQuery(u"q"_s), u"met"_s);

    // Clearing skips the wait: the filter is empty although the session's clock has not moved.
    test::click(test::findByName<QWidget>(page, u"listSearchClear"_s));
    EXPECT_EQ(scope().read(facturesFilterProvider).searchQuery, u""_s);
    ASSERT_TRUE(test::waitUntil([&] { return server.pageRequests() == before + 2; }));
    // An empty search is left out of the query altogether, not sent as an empty parameter.
    EXPECT_FALSE(server.lastPageHas(u"q"_s));
}

TEST_F(FacturesListePageTest, FiguresChipsAndSupplierShortcutsFollowTheData) {
    server.serve(test::achatsPage(4, 4));
    // The counters cover the four purchases served, so the cards below show exact figures: "300,00
    // €" without "≥", "2 facture(s)" without "+".
    server.serveCounts(QJsonObject{{"total", 4},
                                   {"a_payer", 2},
                                   {"payee", 1},
                                   {"electroniques", 1},
                                   {"montant_ht_a_payer", 300},
                                   {"echeance_7j", 1}});
    auto* page = open<FacturesAchatsPage>();
    ASSERT_TRUE(test::waitForText(page, u"F-0004"_s));
    const QPointer<AchatsFiltresBar> bar = page->filtresBar();
    // The counters come in their own answer, possibly after the rows. The "(1)" on this label
    // tells they have arrived, and the card must not be read before that.
    ASSERT_TRUE(test::waitUntil(
        [&] { return bar && test::shownText(bar->electroniquesLabel()).endsWith(u"(1)"_s); }));
    EXPECT_EQ(test::shownText(bar->electroniquesLabel()), u"Uniquement les factures électroniques (1)"_s);
    auto* aPayer = test::findByName<FacturesStatCard>(page, u"statCardAPayer"_s);
    ASSERT_NE(aPayer, nullptr);
    EXPECT_EQ(aPayer->montantText(), u"300,00 €"_s);
    EXPECT_EQ(aPayer->compteText(), u"2 facture(s)"_s);
    EXPECT_EQ(aPayer->periodeText(), u""_s);

    // Chips: a tap filters, a second tap returns to every status.
    test::click(bar->chip(u"A_PAYER"_s));
    EXPECT_EQ(scope().read(facturesFilterProvider).statut, u"A_PAYER"_s);
    // The filter changes at once but the request follows later, so its parameter is awaited rather
    // than read straight away.
    ASSERT_TRUE(test::waitUntil([&] { return server.lastPageQuery(u"statut_workflow"_s) == u"A_PAYER"_s; }));
    ASSERT_TRUE(bar) << "bar went while the events ran";
    test::click(bar->chip(u"A_PAYER"_s));
    EXPECT_EQ(scope().read(facturesFilterProvider).statut, u"TOUS"_s);

    // Supplier shortcuts: toggled by their name, whatever the case and blanks of the search.
    ASSERT_TRUE(test::waitUntil([&] { return bar && !bar->pills().isEmpty(); }));
    QPushButton* pill = bar->pills().first();
    // The name is read before the tap, because setting the search may rebuild the shortcuts. For
    // the same reason the first shortcut is fetched again at the later steps instead of reusing
    // this pointer.
    const QString nom = pill->property("nom").toString();
    test::click(pill);
    EXPECT_EQ(scope().read(facturesFilterProvider).searchQuery, nom);
    EXPECT_EQ(page->searchField()->edit()->text(), nom);
    ASSERT_TRUE(bar) << "bar went while the events ran";
    EXPECT_TRUE(bar->pills().first()->isChecked());
    // Writes the search as a user might type it, for example "  METRO " for "Metro". The shortcut
    // must still see itself as active, so that the tap clears the search instead of setting the
    // name again.
    scope().notifier(facturesFilterProvider).setSearch(u"  "_s + nom.toUpper() + u" "_s);
    test::click(bar->pills().first());
    EXPECT_EQ(scope().read(facturesFilterProvider).searchQuery, u""_s);
    // On a desktop every status chip shows whole: the band takes the room its chips need, the last
    // ones are not left behind its edge ("Paye…").
    ASSERT_TRUE(bar) << "bar went while the events ran";
    for (KitFilterChip* chip : bar->findChildren<KitFilterChip*>(u"achatStatutChip"_s)) {
        // Relies on the nesting of the band: the chip's parent is the scrolled content and its
        // grandparent the viewport that clips it. A layer added between them would make this
        // measure the wrong widget.
        auto* viewport = chip->parentWidget()->parentWidget();
        const QRect inView(chip->mapTo(viewport, QPoint()), chip->size());
        EXPECT_TRUE(viewport->rect().contains(inView)) << test::shownTexts(chip).join(u' ').toStdString()
                                                       << " at " << inView.x() << " in " << viewport->width();
    }
    test::saveSnapshot(w(), u"achats_factures_1280"_s);
    EXPECT_TRUE(test::expectNothingClipped(w()));
}

TEST_F(FacturesListePageTest, EmptiedLastPageFallsBackAndOutOfRangeShowsItsView) {
    // The only purchase of page 3 is gone: 100 purchases fit on pages 1 and 2.
    server.serve(test::achatsPage(0, 100));
    // Page 2 has an answer of its own, with the 50 last purchases of the 100, while the default
    // answer is empty but still announces that total.
    QJsonObject page2 = test::achatsPage(50, 100);
    page2["offset"] = 50;
    server.serveAt(50, page2);
    // Holding the fallback page keeps the "empty page" view on screen long enough to be checked;
    // answered at once, it could be replaced before the test sees it.
    server.holdPageAt(50);
    // The session is started by hand here because the filter must already stand on page 3 when the
    // page is built, and open() would build it too early.
    start({PermissionCode::achatsRead}, {1280, 800}, kFacturesNow);
    scope().read(appRouterProvider)->attach(scope());
    // Two steps of 50 lead from offset 0 to 100. The 200 passed is the total known before the
    // purchases went, large enough for a third page to exist.
    scope().notifier(facturesFilterProvider).pageSuivante(200);
    scope().notifier(facturesFilterProvider).pageSuivante(200);
    ASSERT_EQ(scope().read(facturesFilterProvider).offset, 100);
    auto* page = place(new FacturesAchatsPage(scope()));
    ASSERT_TRUE(test::waitForText(page, u"Cette page est vide"_s));
    EXPECT_TRUE(test::findByText(page, u"Les 100 factures tiennent sur les pages précédentes."_s));
    // Nobody taps here: the page itself moves the filter to the start of the last page that has
    // purchases, 50 for a total of 100.
    ASSERT_TRUE(test::waitUntil([&] { return scope().read(facturesFilterProvider).offset == 50; }));
    ASSERT_TRUE(backend.waitForHeld(1));
    // While the page it falls back to is held, as laid out now: the guard at both sizes waits for
    // an answer that does not come. It runs at both sizes once the page has come.
    EXPECT_TRUE(test::saveSnapshotAsShown(w(), u"achats_factures_hors_limite"_s));
    server.releasePage();
    ASSERT_TRUE(test::waitForText(page, u"51–100 sur 100 · Page 2/2"_s));
    // The fixture numbers its items from 1 in each answer, so F-0001 is the first row of page 2
    // here.
    EXPECT_TRUE(test::findByText(page, u"F-0001"_s));
    EXPECT_EQ(server.lastPageQuery(u"offset"_s), u"50"_s);
    // The fallback happens once: with rows on the page, the offset stays where it is.
    EXPECT_EQ(scope().read(facturesFilterProvider).offset, 50);
    EXPECT_TRUE(test::expectNothingClipped(w()));
}

TEST_F(FacturesListePageTest, CreditNotesWithoutManageRightShowNoCreationAndTheirWording) {
    // The skeleton stands only while the first answer is awaited, so the answer is held before the
    // page is opened.
    server.holdFirstPage();
    auto* page = open<FacturesAvoirPage>({PermissionCode::achatsRead}, {390, 844});
    ASSERT_TRUE(test::waitUntil([&] { return test::findByName<QWidget>(page, u"achatsListeSkeleton"_s); }));
    test::saveSnapshot(w(), u"achats_avoirs_squelette_390"_s);
    server.releasePage();
    ASSERT_TRUE(test::waitForText(page, u"Aucun avoir"_s));
    EXPECT_TRUE(test::findByText(page, u"Aucun avoir d'achat sur la période sélectionnée."_s));
    // The creation button exists and is hidden when the manage right is missing. The figure cards
    // and the set-aside button are not built on this page, so their accessors give null and
    // callers must allow for it.
    EXPECT_FALSE(test::findByName<QWidget>(page, u"factureNouvelleButton"_s)->isVisible());
    EXPECT_EQ(page->statCards(), nullptr);
    EXPECT_EQ(page->piecesHorsCircuitButton(), nullptr);
    EXPECT_TRUE(test::findByText(page, u"Remboursé ou imputé"_s));
    EXPECT_TRUE(test::findByText(page, u"Uniquement les avoirs électroniques (0)"_s));
    EXPECT_TRUE(test::expectNothingClipped(w()));

    // With a filter on, an empty list blames the search and no longer the period, so the user
    // knows what to undo.
    scope().notifier(avoirsFilterProvider).setElectroniquesSeulement(true);
    ASSERT_TRUE(test::waitForText(page, u"Aucun avoir ne correspond à votre recherche."_s));
}

// A full page of purchases, and the page the "À payer" chip brings: its first five purchases are
// on the full page as they were, the sixth with another amount, the others are other purchases.
QJsonObject facturesPagePleine() {
    // 50 purchases fill one page, and a total of 120 leaves more behind it, so the pagination bar
    // has a next page to offer.
    return test::achatsPage(50, 120);
}

QJsonObject facturesPageAPayer() {
    QJsonArray items;
    for (int i = 1; i <= 50; ++i) {
        // Same id and same number as on the full page, so these five purchases are unchanged and
        // their rows can be kept.
        if (i <= 5) {
            items.append(test::achatJson(u"a%1"_s.arg(i), i));
        } else if (i == 6) {
            // The id is known but the amount differs from the 106,00 shown before: a list that
            // compared ids alone would keep showing the old amount.
            items.append(test::achatJson(u"a6"_s, 6, {{"montant_ht", "999.00"}}));
        } else {
            // Numbers from 1007 to 1050 do not occur on the full page, so waiting for F-1007
            // proves that the new answer is on screen.
            items.append(test::achatJson(u"b%1"_s.arg(i), 1000 + i));
        }
    }
    return {{"items", items}, {"total", 80}, {"offset", 0}, {"limit", 50}};
}

// The rows the list shows, from its top.
QList<FactureRowTile*> facturesShownRows(QWidget* page) {
    // Callers poll this while events run, so a page that has gone gives no rows instead of a
    // crash.
    if (!page) {
        return {};
    }
    QList<FactureRowTile*> rows;
    for (FactureRowTile* row : page->findChildren<FactureRowTile*>()) {
        // Rows that exist but are not on show are left out, so the result can be compared with
        // what the user sees.
        if (row->isVisible()) {
            rows << row;
        }
    }
    // Children are found in the order of the widget tree, which need not be the order on screen
    // when rows are kept, built late or moved. Heights are compared in the page's coordinates, so
    // the rows' own parents do not matter.
    std::sort(rows.begin(), rows.end(), [page](QWidget* a, QWidget* b) {
        return a->mapTo(page, QPoint(0, 0)).y() < b->mapTo(page, QPoint(0, 0)).y();
    });
    return rows;
}

FactureRowTile* facturesRowOf(QWidget* page, const QString& id) {
    for (FactureRowTile* row : facturesShownRows(page)) {
        if (row->property("factureId").toString() == id) {
            return row;
        }
    }
    // Null also means that the row is not built yet, which lets a test poll for a purchase far
    // down the list.
    return nullptr;
}

// Wheels the page's column down to its end.
bool facturesWheelToTheEnd(QWidget* page) {
    const QPointer scroll = test::findByName<QScrollArea>(page, u"facturesScroll"_s);
    // One jump to the end is not enough: rows built on the way can lengthen the column and push
    // its maximum further. The wheel is turned and the events run until the bar's value meets its
    // current maximum.
    return scroll && test::waitUntil([&] {
               if (!scroll) {
                   return false;
               }
               test::turnWheel(scroll->viewport(), -10);
               test::flushEvents();
               QScrollBar* bar = scroll->verticalScrollBar();
               // Before the column is laid out, value and maximum are both 0, which would pass for
               // the end. Asking for a positive maximum rules that out.
               return bar->maximum() > 0 && bar->value() == bar->maximum();
           });
}

// Every row shown, from the top, is the answer's purchase of its place and shows what a row built
// afresh for that purchase shows.
void expectRowsAsBuiltAfresh(QWidget* page, const QJsonObject& answer) {
    const QJsonArray items = answer.value(u"items"_s).toArray();
    // The reference rows belong to this host and go with it. Only their texts are kept, by
    // purchase id.
    QWidget host;
    host.resize(1280, 200);
    QHash<QString, QStringList> fresh;
    QStringList order;
    for (const QJsonValue& item : items) {
        // The item goes through JSON text because Facture::fromJson takes what Json::parse makes
        // of it, so it is read from text just like an answer.
        const Facture f = Facture::fromJson(Json::parse(QJsonDocument(item.toObject()).toJson()));
        order << f.id;
        fresh.insert(f.id, test::shownTexts(new FactureRowTile(
                               f, false, [] {}, kFacturesNow, &host)));
    }
    const QList<FactureRowTile*> rows = facturesShownRows(page);
    // Without a row the loop below would check nothing and the test would pass.
    ASSERT_FALSE(rows.isEmpty());
    // The first row shown may be any purchase of the answer. If it is the third, index 2, the next
    // row must be index 3, and so on: a gap, a swap or a repeated row breaks the sequence.
    const qsizetype first = order.indexOf(rows.first()->property("factureId").toString());
    ASSERT_GE(first, 0);
    for (qsizetype i = 0; i < rows.size(); ++i) {
        const QString id = rows[i]->property("factureId").toString();
        // Stops before reading past the answer if the list shows more rows than it has left.
        ASSERT_LT(first + i, order.size());
        EXPECT_EQ(id, order[first + i]);
        EXPECT_EQ(test::shownTexts(rows[i]), fresh.value(id)) << id.toStdString();
    }
}

// The pictures of a full page at its top, after a chip brought another page, and at its end with
// the pagination bar under the last row: rows built as they come near the view stand where one
// column laying out every row put them.
TEST_F(FacturesListePageTest, AFullPageShowsItsPicturesAtItsTopAfterAChipAndAtItsEnd) {
    for (const QSize size : {QSize(390, 844), QSize(1280, 800)}) {
        SCOPED_TRACE(size.width());
        server.serve(facturesPagePleine());
        const QPointer page =
            open<FacturesAchatsPage>({PermissionCode::achatsRead, PermissionCode::facturesManage}, size);
        ASSERT_TRUE(test::waitForText(page, u"F-0001"_s));
        // The supplier shortcuts take room above the rows, so a picture taken before they arrive
        // would not match.
        ASSERT_TRUE(test::waitUntil([&] { return page && !page->filtresBar()->pills().isEmpty(); }));
        test::flushEvents();
        const QString name = u"achats_factures_pleine_"_s + QString::number(size.width());
        EXPECT_TRUE(test::expectSamePicture(w(), name));
        // The new answer must be in place before the chip is tapped, as the tap sends the request.
        server.serve(facturesPageAPayer());
        ASSERT_TRUE(page) << "page went while the events ran";
        test::click(page->filtresBar()->chip(u"A_PAYER"_s));
        // F-0001 is on both answers and would prove nothing; F-1007 is on the second alone.
        ASSERT_TRUE(test::waitForText(page, u"F-1007"_s));
        test::flushEvents();
        EXPECT_TRUE(test::expectSamePicture(w(), name + u"_a_payer"_s));
        ASSERT_TRUE(facturesWheelToTheEnd(page));
        ASSERT_TRUE(test::waitForText(page, u"F-1050"_s));
        test::flushEvents();
        EXPECT_TRUE(test::expectSamePicture(w(), name + u"_fin"_s));
        // Ends this session so that the next size opens on a fresh one.
        stop();
    }
}

// A full page builds the rows near the view and the others as the page is wheeled to them; a chip
// whose page still shows some of its purchases keeps their rows and builds the others, and every
// row shows what a row built afresh for its purchase shows.
TEST_F(FacturesListePageTest, AFullPageBuildsItsRowsAsTheyComeIntoViewAndAChipKeepsThoseItStillShows) {
    server.serve(facturesPagePleine());
    auto* page = open<FacturesAchatsPage>();
    ASSERT_TRUE(test::waitForText(page, u"F-0001"_s));
    test::flushEvents();
    // 25 is a loose bound, half the page: it allows for some rows built ahead of the view and
    // fails if the whole page is built at once.
    EXPECT_LT(facturesShownRows(page).size(), 25) << "the rows of the view and a little more, not 50";
    expectRowsAsBuiltAfresh(page, facturesPagePleine());
    // The QPointer matters for the identity check below: were the row deleted, this would be null
    // and could not equal a new row that happens to reuse the same address.
    const QPointer<FactureRowTile> kept = facturesRowOf(page, u"a1"_s);
    const QPointer<FactureRowTile> changed = facturesRowOf(page, u"a6"_s);
    ASSERT_TRUE(kept && changed);

    server.serve(facturesPageAPayer());
    test::click(page->filtresBar()->chip(u"A_PAYER"_s));
    ASSERT_TRUE(test::waitForText(page, u"F-1007"_s));
    test::flushEvents();
    EXPECT_EQ(facturesRowOf(page, u"a1"_s), kept.data()) << "a purchase shown as it was keeps its row";
    ASSERT_TRUE(facturesRowOf(page, u"a6"_s));
    EXPECT_TRUE(test::shownTexts(facturesRowOf(page, u"a6"_s)).contains(u"999,00 € HT"_s));
    // The old amount must be gone from the page, which also catches a stale row left beside the
    // new one.
    EXPECT_FALSE(test::findByText(page, u"106,00 € HT"_s));
    expectRowsAsBuiltAfresh(page, facturesPageAPayer());
    EXPECT_EQ(test::findByName<PaginationBar>(page, u"listPagination"_s)->text(),
              u"1–50 sur 80 · Page 1/2"_s);

    ASSERT_TRUE(facturesWheelToTheEnd(page));
    // The last row may be built shortly after the bar reaches its end, so it is awaited.
    ASSERT_TRUE(test::waitUntil([&] { return facturesRowOf(page, u"b50"_s) != nullptr; }));
    expectRowsAsBuiltAfresh(page, facturesPageAPayer());
    test::expectNothingClipped(w());

    // Under the last row, the next page.
    const int before = server.pageRequests();
    test::click(test::findByName<QWidget>(page, u"paginationNext"_s));
    ASSERT_TRUE(test::waitUntil([&] { return server.pageRequests() == before + 1; }));
    EXPECT_EQ(server.lastPageQuery(u"offset"_s), u"50"_s);
}

TEST_F(FacturesListePageTest, FailuresAndTheSetAsideCounter) {
    // The three routes are answered separately to show that their failures stay apart: the list
    // refused, its counters broken, the set-aside counter working.
    backend.on("GET", "/achats/by-resto/r1/search", StandInResponse::json(QJsonObject{{"detail", "x"}}, 403));
    backend.on("GET", "/achats/by-resto/r1/counts", StandInResponse::json(QJsonObject{{"detail", "x"}}, 500));
    backend.on("GET", "/einvoice-inbox/inbox/by-resto/r1/counts",
               StandInResponse::json(QJsonObject{{"ignoree", 2}, {"refusee", 1}}));
    auto* page = open<FacturesAchatsPage>();
    // A 403 has wording of its own that speaks of permission.
    ASSERT_TRUE(
        test::waitForText(page, u"Vous n'avez pas l'autorisation de consulter les factures d'achat."_s));
    // The button appears once its own counter answers, despite the two failures. Its 3 is the sum
    // of 2 set aside and 1 refused.
    ASSERT_TRUE(test::waitUntil([&] { return page->piecesHorsCircuitButton()->isVisible(); }));
    EXPECT_EQ(page->piecesHorsCircuitButton()->toolTip(), u"Pièces mises de côté ou refusées (3)"_s);
    // Creating an invoice depends on the manage right, not on whether the list could be read.
    EXPECT_TRUE(test::findByName<QWidget>(page, u"factureNouvelleButton"_s)->isVisible());
}

}  // namespace
}  // namespace tavik::achats
