// The purchase-order list: the filter over the loaded orders, the chips and their counts, the
// cards with their totals and sending marks, the empty states, at phone and desktop widths.

#include "features/staff/achats/bc/bons_commande_list_page.h"
#include "features/staff/achats/bc/state/bons_commande_filter_state.h"
#include "features/staff/achats/bc/state/bons_commande_providers.h"
#include "features/staff/achats/bc/widgets/bon_commande_card.h"
#include "shared/components/elided_label.h"
#include "shared/components/kit_chip.h"
#include "shared/widgets/list_search_field.h"

#include "support/achats/bons_commande_fixture.h"
#include "support/async_test.h"
#include "support/staff_screen_test.h"
#include "support/widget_test.h"

#include <gtest/gtest.h>

#include <QLineEdit>
#include <QPointer>

using namespace Qt::StringLiterals;

namespace tavik::achats {
namespace {

using test::StandInResponse;

// The number doubles as the id, and jour is a day of December 2026. That creation date is what the
// list is sorted on, so callers choose the expected order through it.
BonCommande bonListe(const QString& numero, const QString& fournisseur, BonCommandeStatut statut, int jour) {
    BonCommande b;
    b.id = numero;
    b.numero = numero;
    b.fournisseurNom = fournisseur;
    b.statut = statut;
    b.createdAt = PreciseDateTime(QDateTime(QDate(2026, 12, jour), QTime(9, 0), Qt::UTC));
    return b;
}

// The supplier chips share one object name, so the supplier is told apart by the "nom" property.
// Returns null for a missing page or an unknown name.
QWidget* fournisseurChip(QWidget* page, const QString& nom) {
    if (!page) {
        return {};
    }
    for (auto* chip : page->findChildren<KitChip*>(u"bonsCommandeFournisseur"_s)) {
        if (chip->property("nom").toString() == nom) {
            return chip;
        }
    }
    return nullptr;
}

// Keeps the order of the list, so the filter test checks the sorting together with the selection.
QStringList numerosOf(const QList<BonCommande>& bons) {
    QStringList out;
    for (const BonCommande& b : bons) {
        out << b.numero;
    }
    return out;
}

TEST(BonsCommandeFilterTest, SearchSupplierAndStatus) {
    // Given out of date order, on the 3rd, 5th and 1st, so the expected newest-first lists cannot
    // come from the input order. "Métro" and "metro" differ by case and accent.
    const QList<BonCommande> bons{bonListe(u"BC-2026-0001"_s, u"Métro"_s, BonCommandeStatut::envoyee, 3),
                                  bonListe(u"BC-2026-0002"_s, u"metro"_s, BonCommandeStatut::brouillon, 5),
                                  bonListe(u"BC-2025-0009"_s, u"Cave"_s, BonCommandeStatut::recue, 1)};
    // The search is trimmed, ignores case and runs over the number followed by the supplier: "0001
    // mé" matches across "BC-2026-0001 Métro". The supplier filter compares the whole name
    // instead, so "metro" leaves "Métro" out.
    const struct {
        BonsCommandeFilterState filter;
        QStringList expected;
    } cases[] = {
        {{}, {u"BC-2026-0002"_s, u"BC-2026-0001"_s, u"BC-2025-0009"_s}},
        {{.searchQuery = u"bc-2026"_s}, {u"BC-2026-0002"_s, u"BC-2026-0001"_s}},
        {{.searchQuery = u"  bc-2026-0001  "_s}, {u"BC-2026-0001"_s}},
        {{.searchQuery = u"0001 mé"_s}, {u"BC-2026-0001"_s}},
        {{.searchQuery = u"CAVE"_s}, {u"BC-2025-0009"_s}},
        {{.searchQuery = u"mé"_s}, {u"BC-2026-0001"_s}},  // no accent folding
        {{.fournisseurFilter = u"metro"_s}, {u"BC-2026-0002"_s}},
        {{.statutFilter = BonCommandeStatut::recue}, {u"BC-2025-0009"_s}},
        {{.statutFilter = BonCommandeStatut::annulee}, {}},
    };
    for (const auto& row : cases) {
        EXPECT_EQ(numerosOf(filterBonsCommande(bons, row.filter)), row.expected)
            << row.filter.toString().toStdString();
    }
    const std::array<int, 5> counts = countByStatut(bons);
    // The array has a place for every status, with zero for the two that no order has, so the
    // chips can read it without checking for absence.
    EXPECT_EQ(counts, (std::array<int, 5>{1, 1, 0, 1, 0}));
    // The default supplier filter is the word ALL, not an empty text or null; the status filter
    // uses null for the same purpose.
    EXPECT_EQ(BonsCommandeFilterState{}.toString(),
              u"BonsCommandeFilterState(searchQuery: , statutFilter: null, fournisseurFilter: ALL)"_s);
}

// Sums quantity times price: 2 × 4.5 + 0.5 × 10 = 14. The middle line has no price and adds
// nothing.
TEST(BonsCommandeFilterTest, CardTotal) {
    BonCommande b;
    LigneBonCommande l1, l2, l3;
    l1.quantiteCommandee = 2;
    l1.prixUnitaireEstime = 4.5;
    l2.quantiteCommandee = 1;
    l3.quantiteCommandee = 0.5;
    l3.prixUnitaireEstime = 10;
    b.lignes = {l1, l2, l3};
    EXPECT_EQ(totalHtBonCommande(b), 14.0);
}

class BonsCommandeListPageTest : public test::StaffScreenTest {
  protected:
    void TearDown() override {
        // The filters live as long as the application: each test starts from none.
        test::StaffScreenTest::TearDown();
    }
    // Call serve() first: the page asks for its list once it is placed, and the answer has to be
    // ready. By default the user may both read and manage orders.
    BonsCommandeListPage* open(QSize size, PermissionSet permissions = {PermissionCode::bonCommandeRead,
                                                                        PermissionCode::bonCommandeManage}) {
        // Must run before the page is built, since the page needs the scope it sets up. The clock
        // is fixed, which keeps the dates on screen and the search delay under the test's control.
        start(std::move(permissions), size, QDateTime(QDate(2026, 12, 18), QTime(10, 0), Qt::UTC));
        return place(new BonsCommandeListPage(scope()));
    }
    void serve() {
        // Worth 9 + 0 + 5 = 14,00 €, with the unpriced line still counted among the "3 lignes".
        const QJsonArray lignes{
            test::ligneBonCommandeJson(u"a1"_s, u"Farine"_s, 2, {{"prix_unitaire_estime", 4.5}}),
            test::ligneBonCommandeJson(u"a2"_s, u"Sel"_s, 1),
            test::ligneBonCommandeJson(u"a3"_s, u"Huile"_s, 0.5, {{"prix_unitaire_estime", 10}})};
        // Three orders created on 3, 5 and 1 December, so b2 comes first on screen. b1 has been
        // sent three times, b2 carries a sending error and b3 has neither, which covers the states
        // of the mark.
        backend.on("GET", "/bons-commande-fournisseur/by-resto/r1",
                   StandInResponse::json(QJsonArray{
                       test::bonCommandeJson(u"b1"_s, u"BC-2026-0011"_s, u"ENVOYEE"_s,
                                             {{"lignes", lignes},
                                              {"last_email_sent_at", "2026-12-03T10:00:00Z"},
                                              {"email_send_count", 3}},
                                             u"2026-12-03T09:00:00Z"_s),
                       test::bonCommandeJson(
                           u"b2"_s, u"BC-2026-0012"_s, u"BROUILLON"_s,
                           {{"fournisseur_nom", "Cave des Coteaux"}, {"email_send_errors", "SMTP"}},
                           u"2026-12-05T09:00:00Z"_s),
                       test::bonCommandeJson(u"b3"_s, u"BC-2026-0013"_s, u"RECUE"_s, {},
                                             u"2026-12-01T09:00:00Z"_s)}));
    }
};

TEST_F(BonsCommandeListPageTest, ChipsCardsAndSearch) {
    serve();
    BonsCommandeListPage* page = open({1280, 900});
    ASSERT_TRUE(test::waitForText(page, u"BC-2026-0011"_s));
    EXPECT_TRUE(test::findByText(page, u"14,00 €"_s));
    EXPECT_TRUE(test::findByText(page, u"3 lignes"_s));
    EXPECT_TRUE(test::findByText(page, u"Envoyé le 03/12/2026 ×3"_s));
    EXPECT_TRUE(test::findByText(page, u"Envoi non confirmé"_s));
    EXPECT_TRUE(test::findByText(page, u"CRÉÉ"_s));
    EXPECT_TRUE(test::findByText(page, u"REÇU"_s));
    // Newest first.
    const QList<BonCommandeCard*> cards = page->findChildren<BonCommandeCard*>();
    // Stops the test here if a card is missing, before the index below reads past the list.
    ASSERT_EQ(cards.size(), 3);
    EXPECT_EQ(cards[0]->bonCommandeId(), u"b2"_s);

    // The status chip toggles; the counts stay over the whole list.
    const QPointer<QWidget> envoyee = test::findByText(page, u"Envoyée"_s);
    ASSERT_NE(envoyee, nullptr);
    test::click(envoyee);
    // Waits for the cards to be rebuilt instead of counting them straight after the click.
    ASSERT_TRUE(test::waitUntil([&] { return page->findChildren<BonCommandeCard*>().size() == 1; }));
    EXPECT_EQ(scope().read(bonsCommandeFilterProvider).statutFilter, BonCommandeStatut::envoyee);
    // Looked up again instead of reusing the earlier pointer, because the filter change may have
    // rebuilt the chips. The second click takes the filter off.
    test::click(test::findByText(page, u"Envoyée"_s));
    EXPECT_FALSE(scope().read(bonsCommandeFilterProvider).statutFilter);

    // Supplier chip, then a search that finds nothing.
    test::click(fournisseurChip(page, u"Cave des Coteaux"_s));
    ASSERT_TRUE(test::waitUntil([&] { return page->findChildren<BonCommandeCard*>().size() == 1; }));
    // Takes the supplier filter off, so that the empty result below is due to the search alone.
    test::click(fournisseurChip(page, u"Cave des Coteaux"_s));
    test::typeText(page->searchField()->edit(), u"zzz"_s);
    // The search waits 150 ms after typing: at 149 ms the filter is still empty, and one more
    // millisecond applies it. The clock is moved by hand, so the limit is tested exactly and
    // without real waiting.
    session.clock->advance(std::chrono::milliseconds(149));
    EXPECT_TRUE(scope().read(bonsCommandeFilterProvider).searchQuery.isEmpty());
    session.clock->advance(std::chrono::milliseconds(1));
    ASSERT_TRUE(test::waitForText(page, u"Aucun résultat"_s));
    EXPECT_TRUE(test::findByText(page, u"Aucun bon de commande ne correspond à votre recherche."_s));
    test::replaceText(page->searchField()->edit(), u"bc-2026-0013"_s);
    // The new text starts a delay of its own, so the full 150 ms must pass again.
    session.clock->advance(std::chrono::milliseconds(150));
    ASSERT_TRUE(test::waitUntil([&] { return page->findChildren<BonCommandeCard*>().size() == 1; }));
    test::saveSnapshot(window.get(), u"bons_commande_list_1280"_s);
    test::expectNothingClipped(window.get());
    // The filters outlive the page, so the search is cleared to keep it from narrowing the list of
    // a later test.
    scope().notifier(bonsCommandeFilterProvider).setSearch(QString());
}

TEST_F(BonsCommandeListPageTest, NarrowCardsWithoutManageAndTheEmptyState) {
    serve();
    // Read permission alone, at phone width: the marks take their short form and the add button
    // must not show.
    BonsCommandeListPage* page = open({390, 844}, {PermissionCode::bonCommandeRead});
    ASSERT_TRUE(test::waitForText(page, u"BC-2026-0011"_s));
    EXPECT_TRUE(test::findByText(page, u"03/12 ×3"_s));
    EXPECT_TRUE(test::findByText(page, u"Non confirmé"_s));
    EXPECT_FALSE(test::findByText(page, u"COMMANDÉ"_s));
    // The button stays in the widget tree and is hidden, so its visibility is checked, not its
    // absence.
    EXPECT_FALSE(test::findByName(page, u"bonsCommandeAdd"_s)->isVisible());
    test::saveSnapshot(window.get(), u"bons_commande_list_390"_s);
    test::expectNothingClipped(window.get());

    backend.on("GET", "/bons-commande-fournisseur/by-resto/r1", StandInResponse::json(QJsonArray{}));
    // Changing the answer does not affect the list already loaded; dropping the cached value makes
    // the page ask again.
    scope().invalidate(bonsCommandeListProvider);
    ASSERT_TRUE(test::waitForText(page, u"Aucun bon de commande"_s));
    // With no order left there is no supplier to choose from, and the row of supplier chips is
    // hidden.
    EXPECT_FALSE(test::findByName(page, u"bonsCommandeFournisseurs"_s)->isVisible());
}

// On a phone a number stays on one line whatever the status beside it takes ("BC-2026-0" over
// "43" beside "REÇUE PARTIELL.").
TEST_F(BonsCommandeListPageTest, NarrowCardsKeepTheirNumbersWhole) {
    // One line of 6 × 29, so the cards carry a total of 174 €, wide enough to compete with the
    // other texts for room.
    const QJsonArray lignes{
        test::ligneBonCommandeJson(u"a1"_s, u"Entrecôte"_s, 6, {{"prix_unitaire_estime", 29}})};
    // Enough orders for the list to scroll: its scroll bar takes its share of the phone's width.
    QJsonArray bons;
    for (int i = 0; i < 8; ++i) {
        // Alternates two kinds of card: even ones have the long partial-receipt status, odd ones a
        // long supplier name and a sending error. Dates run from the 10th to the 17th, so
        // BC-2026-047 is the newest and comes on top.
        bons.append(test::bonCommandeJson(
            u"b%1"_s.arg(i), u"BC-2026-04%1"_s.arg(i), i % 2 ? u"BROUILLON"_s : u"RECUE_PARTIELLEMENT"_s,
            {{"lignes", lignes},
             {"fournisseur_nom", i % 2 ? "Volailles de Bresse Perrin" : "Boucherie Lemoine"},
             {"email_send_errors", i % 2 ? QJsonValue("SMTP") : QJsonValue()}},
            u"2026-12-%1T09:00:00Z"_s.arg(10 + i)));
    }
    backend.on("GET", "/bons-commande-fournisseur/by-resto/r1", StandInResponse::json(bons));
    BonsCommandeListPage* page = open({390, 844});
    ASSERT_TRUE(test::waitForText(page, u"BC-2026-047"_s, test::TextMatch::Contains));
    // Lets pending layout work finish; the lines a label shows depend on its final width.
    test::flushEvents();
    const QList<ElidedLabel*> numeros = page->findChildren<ElidedLabel*>(u"bonCommandeNumero"_s);
    ASSERT_EQ(numeros.size(), 8);
    for (ElidedLabel* numero : numeros) {
        // One shown line equal to the full text rules out both a wrapped number and one cut short
        // with an ellipsis.
        EXPECT_EQ(numero->shownLines(), QStringList{numero->text()})
            << numero->shownLines().join(u" / "_s).toStdString();
    }
    // The cards in view show their total whole, inside the window.
    const QList<BonCommandeCard*> cards = page->findChildren<BonCommandeCard*>();
    // Limited to the first three cards, since those further down the scrolling list are outside
    // the window and could not be shown whole.
    for (BonCommandeCard* card : cards.mid(0, 3)) {
        auto* total = test::findByName<QWidget>(card, u"bonCommandeTotal"_s);
        ASSERT_NE(total, nullptr);
        // The helper returns the reason a widget is not fully visible, so an empty text means it
        // is.
        EXPECT_EQ(test::whyNotShownWhole(total), QString()) << card->bonCommandeId().toStdString();
    }
    test::expectNothingClipped(window.get());
}

TEST_F(BonsCommandeListPageTest, AFailedLoadRetries) {
    // The first load is refused with a 403, which has to leave the page with a retry button and
    // not with the empty state.
    backend.on("GET", "/bons-commande-fournisseur/by-resto/r1",
               StandInResponse::json(QJsonObject{{"detail", "Panne"}}, 403));
    BonsCommandeListPage* page = open({1280, 900});
    ASSERT_TRUE(test::waitForText(page, u"Réessayer"_s));
    // The good answer replaces the refusal before the click; the other way round, the retry would
    // meet the same 403.
    serve();
    test::clickText(page, u"Réessayer"_s);
    ASSERT_TRUE(test::waitForText(page, u"BC-2026-0011"_s));
}

}  // namespace
}  // namespace tavik::achats
