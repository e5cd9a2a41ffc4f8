// The supplier directory over the stand-in back-end: figures over every supplier, the search kept
// in its provider, the grid's columns, the empty states and the manage button.

#include "features/staff/achats/fournisseurs/fournisseurs_list_page.h"
#include "features/staff/achats/fournisseurs/state/fournisseurs_providers.h"
#include "features/staff/achats/fournisseurs/utils/fournisseurs_columns.h"

#include "router/app_router.h"
#include "shared/components/elided_label.h"
#include "shared/widgets/list_search_field.h"
#include "support/achats/factures_fixture.h"
#include "support/achats/fournisseurs_fixture.h"
#include "support/async_test.h"
#include "support/staff_screen_test.h"
#include "support/widget_test.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QHelpEvent>
#include <QLineEdit>
#include <QPointer>
#include <QTest>
#include <QToolTip>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

namespace tavik::achats {
namespace {

using test::StandInResponse;

// Opens the directory page on a fixed date and checks what it shows for the answers given to its
// list request. Each page test registers an answer, builds the page and then waits for a text,
// because the list arrives after the page is built. To change the list, a test registers another
// answer and has the page ask again, by invalidating the provider or pressing the retry button.
// Time moves only when a test advances the session clock, so the search delay can be checked to
// the millisecond.
const QDateTime kNow(QDate(2026, 12, 18), QTime(10, 0), Qt::UTC);

class FournisseursListPageTest : public test::StaffScreenTest {
  protected:
    // The page is built on scope(), so start() has to come first with the permissions, window size
    // and time. Register the list's answer before calling this, as the page asks for it on its
    // own.
    FournisseursListPage* open(PermissionSet permissions, QSize size = {1280, 800}) {
        start(std::move(permissions), size, kNow);
        return place(new FournisseursListPage(scope()));
    }
    // Calling it again changes what the next request receives; a page already showing a list keeps
    // it until it asks again.
    void serve(const QList<test::FournisseurSample>& samples) {
        backend.on("GET", "/fournisseurs/by-resto/r1/with-stats",
                   StandInResponse::json(test::fournisseursJson(samples)));
    }
};

TEST(FournisseursColumnsTest, ColumnsFollowTheWindowWidth) {
    // The widths come in pairs on either side of each change: 478 and 479, 766 and 767, 990 and
    // 991.
    const std::pair<int, int> cases[] = {{390, 1}, {478, 1}, {479, 2}, {766, 2},
                                         {767, 3}, {990, 3}, {991, 4}, {1280, 4}};
    for (const auto& [width, columns] : cases) {
        EXPECT_EQ(fournisseursListColumns(width), columns) << width;
    }
}

TEST_F(FournisseursListPageTest, FiguresCountEverySupplierWhateverTheSearch) {
    // f2 and f4 are marked inactive, which leaves the 3 looked for below, and the orders in
    // progress add up to 1 + 0 + 2 + 0 + 4 = 7.
    serve({{.id = u"f1"_s, .nom = u"Dupont"_s, .bonsEnCours = 1},
           {.id = u"f2"_s, .nom = u"Martin"_s, .actif = false, .bonsEnCours = 0},
           {.id = u"f3"_s, .nom = u"zeste"_s, .bonsEnCours = 2},
           {.id = u"f4"_s, .nom = u"Épices"_s, .actif = false, .bonsEnCours = 0},
           {.id = u"f5"_s, .nom = u"Abel"_s, .bonsEnCours = 4}});
    FournisseursListPage* page = open({PermissionCode::fournisseursRead, PermissionCode::fournisseursManage});
    ASSERT_TRUE(test::waitForText(page, u"Dupont"_s));
    EXPECT_TRUE(test::findByText(page, u"3"_s));
    EXPECT_TRUE(test::findByText(page, u"7"_s));
    EXPECT_TRUE(test::findByName(page, u"fournisseursAdd"_s)->isVisible());

    test::typeText(page->searchField()->edit(), u"dup"_s);
    // Typed text reaches the provider after 150 ms: at 149 ms the query is still empty, and one
    // more millisecond publishes "dup".
    session.clock->advance(149ms);
    EXPECT_EQ(scope().read(fournisseursFilterProvider).searchQuery, u""_s);
    session.clock->advance(1ms);
    EXPECT_EQ(scope().read(fournisseursFilterProvider).searchQuery, u"dup"_s);
    // Martin has to go first: Dupont was already on the page before the search, so finding it
    // alone would not show that the filter ran.
    ASSERT_TRUE(test::waitUntil([&] { return !test::findByText(page, u"Martin"_s); }));
    ASSERT_TRUE(test::waitForText(page, u"Dupont"_s));
    EXPECT_TRUE(test::findByText(page, u"7"_s));  // the figures ignore the search
    test::saveSnapshot(window.get(), u"fournisseurs_list_1280"_s);
    test::expectNothingClipped(window.get());
}

TEST_F(FournisseursListPageTest, EmptyStatesAndNoPlusWithoutManage) {
    serve({});
    FournisseursListPage* page = open({PermissionCode::fournisseursRead}, {390, 844});
    ASSERT_TRUE(test::waitForText(page, u"Aucun fournisseur"_s));
    EXPECT_TRUE(test::findByText(page, u"Ajoutez votre premier fournisseur avec le bouton +."_s));
    EXPECT_FALSE(test::findByName(page, u"fournisseursAdd"_s)->isVisible());
    test::expectNothingClipped(window.get());

    serve({{.id = u"f1"_s, .nom = u"Dupont"_s}});
    // Setting the search through the notifier skips the field's delay. The list now holds Dupont,
    // which "zzz" does not match, so the message is the one for a search without result and not
    // the one for an empty directory.
    scope().notifier(fournisseursFilterProvider).setSearch(u"zzz"_s);
    scope().invalidate(fournisseursWithStatsProvider);
    ASSERT_TRUE(test::waitForText(page, u"Aucun résultat"_s));
}

// Beside the avatar and the chip, four columns leave a name less room than a long word takes: the
// name wraps between words only, a word that cannot fit is cut with an ellipsis, the pointer shows
// it whole, and a tap on the name still opens the supplier.
TEST_F(FournisseursListPageTest, LongNamesWrapBetweenWordsAndShowWholeUnderThePointer) {
    // A name's position here becomes its id, f0 to f5, which is how the route opened at the end is
    // worked out from the label.
    const QStringList noms{u"Boucherie Lemoine"_s,
                           u"Boulangerie Poilâne"_s,
                           u"Brasserie de la Goutte d'Or"_s,
                           u"Cave des Coteaux"_s,
                           u"Fromagerie Quatrehomme-Vandenberghe"_s,
                           u"Marée du Port"_s};
    QList<test::FournisseurSample> samples;
    for (int i = 0; i < noms.size(); ++i) {
        samples.append({.id = u"f%1"_s.arg(i), .nom = noms[i]});
    }
    serve(samples);
    // The page's share of a 1280 window beside the side list: still four columns.
    start({PermissionCode::fournisseursRead}, {1010, 800}, kNow, {test::signedInOwnerOverride()});
    // The tap at the end is checked through the router's location, so the router is attached to
    // this scope before the page is built.
    scope().read(appRouterProvider)->attach(scope());
    FournisseursListPage* page = place(new FournisseursListPage(scope()));
    ASSERT_TRUE(test::waitForText(page, u"Marée du Port"_s));
    // All six labels must be there before the loop, or a name not built yet would go unchecked.
    ASSERT_TRUE(
        test::waitUntil([&] { return page->findChildren<ElidedLabel*>(u"fournisseurNom"_s).size() == 6; }));
    test::saveSnapshot(window.get(), u"fournisseurs_list_beside_sidebar"_s);
    // A QPointer turns null if the page rebuilds and deletes the label while events run. The
    // checks after each flush then fail cleanly instead of reading a deleted widget.
    QPointer<ElidedLabel> cut;
    for (ElidedLabel* name : page->findChildren<ElidedLabel*>(u"fournisseurNom"_s)) {
        const QStringList words = name->text().split(u' ');
        const QStringList lines = name->shownLines();
        ASSERT_FALSE(lines.isEmpty()) << name->text().toStdString();
        for (int i = 0; i < lines.size(); ++i) {
            // An ellipsis may end the last line and no other. That line skips the word check,
            // since a cut word matches no whole word of the name.
            if (lines[i].endsWith(u'…')) {
                EXPECT_EQ(i, lines.size() - 1) << name->text().toStdString();
                continue;
            }
            for (const QString& word : lines[i].split(u' ')) {
                EXPECT_TRUE(words.contains(word))
                    << name->text().toStdString() << " shows " << word.toStdString();
            }
        }
        // A name whose words each fit the card shows whole: the chip goes under it rather than
        // leaving it five letters and "…".
        const bool wordTooLong = name->text().contains(u"Vandenberghe"_s);
        // "Quatrehomme-Vandenberghe" has no blank to wrap at, so that one name is expected to be
        // cut and the other five to show whole.
        EXPECT_EQ(name->isElided(), wordTooLong)
            << name->text().toStdString() << " shows " << lines.join(u" / "_s).toStdString();
        if (name->isElided() && !cut) {
            cut = name;
        }
    }
    ASSERT_NE(cut, nullptr);
    const QPoint over = cut->rect().center();
    // Sending the event directly shows the tooltip without waiting for the pointer to rest. The
    // tooltip is shared by the whole application, so it is hidden again before the pictures are
    // taken.
    QHelpEvent hover(QEvent::ToolTip, over, cut->mapToGlobal(over));
    QApplication::sendEvent(cut, &hover);
    EXPECT_EQ(QToolTip::text(), cut->text());
    QToolTip::hideText();

    // No hover look: the pointer over a card leaves it as it was, its counters' tinted box included.
    const QPointer<QWidget> card = cut->parentWidget()->parentWidget();
    QTest::mouseMove(window.get(), window->mapFromGlobal(card->mapToGlobal(QPoint(10, 10))));
    QTest::mouseMove(window.get(), window->mapFromGlobal(card->mapToGlobal(QPoint(5, 5))));
    test::flushEvents();
    ASSERT_TRUE(card) << "card went while the events ran";
    // One picture is taken with the pointer at (5, 5) in the card, the other once it has moved to
    // the window's corner. QImage equality compares pixels, so even a faint tint would fail.
    const QImage hovered = card->grab().toImage();
    QTest::mouseMove(window.get(), QPoint(2, 2));
    test::flushEvents();
    ASSERT_TRUE(card) << "card went while the events ran";
    EXPECT_EQ(card->grab().toImage(), hovered) << "the card changed under the pointer";

    ASSERT_TRUE(cut) << "cut went while the events ran";
    // The cut label is the Fromagerie, at position 4, so the tap must lead to f4.
    const int index = int(noms.indexOf(cut->text()));
    test::click(cut);
    ASSERT_TRUE(test::waitUntil([&] {
        return scope().read(appRouterProvider)->router().location() ==
               u"/staff/achats/fournisseurs/f%1"_s.arg(index);
    }));
}

TEST_F(FournisseursListPageTest, FailureShowsTheServersMessageAndRetries) {
    backend.on("GET", "/fournisseurs/by-resto/r1/with-stats",
               StandInResponse::json(QJsonObject{{"detail", "Liste indisponible"}}, 409));
    FournisseursListPage* page = open({PermissionCode::fournisseursRead});
    ASSERT_TRUE(test::waitForText(page, u"Liste indisponible"_s));
    // The good answer has to be in place before the click, or the retry would receive the 409
    // again.
    serve({{.id = u"f1"_s, .nom = u"Dupont"_s}});
    test::clickText(page, u"Réessayer"_s);
    ASSERT_TRUE(test::waitForText(page, u"Dupont"_s));
}

}  // namespace
}  // namespace tavik::achats
