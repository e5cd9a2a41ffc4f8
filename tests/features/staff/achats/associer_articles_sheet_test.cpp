// The article association sheet: which articles it offers, 30 rows at a time, hidden selections
// sent, and the articles another supplier took in the meantime.

#include "features/staff/achats/fournisseurs/utils/associer_articles_filter.h"
#include "features/staff/achats/fournisseurs/widgets/fournisseur_associer_articles_sheet.h"

#include "support/achats/fournisseurs_fixture.h"
#include "support/async_test.h"
#include "support/staff_screen_test.h"
#include "support/widget_test.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QCheckBox>
#include <QJsonDocument>
#include <QLineEdit>
#include <QPointer>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>

using namespace Qt::StringLiterals;

namespace tavik::achats {
namespace {

using test::StandInResponse;

// The label doubles as the id, so labels must differ within one test. The unit is set to kg for
// each article, which lets the filter test search for "kg" and show that the unit is not searched.
InventoryItem article(const QString& libelle, bool actif, std::optional<QString> fournisseur) {
    InventoryItem item;
    item.id = libelle;
    item.libelle = libelle;
    item.unite = u"kg"_s;
    item.actif = actif;
    item.idFournisseurPrefere = std::move(fournisseur);
    return item;
}

// Calls the filter helpers directly, with no sheet. Ail drops out because supplier f1 already has
// it, and Zeste because it is inactive.
TEST(AssocierArticlesFilterTest, ActiveWithoutSupplierSortedAndSearchedByLabelOnly) {
    const QList<InventoryItem> all{article(u"sel"_s, true, std::nullopt), article(u"Beurre"_s, true, u""_s),
                                   article(u"Ail"_s, true, u"f1"_s), article(u"Zeste"_s, false, std::nullopt),
                                   article(u"amande"_s, true, std::nullopt)};
    const QList<InventoryItem> offered = articlesSansFournisseur(all);
    QStringList labels;
    for (const auto& item : offered) {
        labels << item.libelle;
    }
    // The order ignores case: a plain code point sort would put the capital B of Beurre before
    // amande.
    EXPECT_EQ(labels, (QStringList{u"amande"_s, u"Beurre"_s, u"sel"_s}));
    // The search text is trimmed and matched without regard to case, so "  BEU " finds Beurre and
    // nothing else among the three offered.
    EXPECT_EQ(filterArticles(offered, u"  BEU "_s).size(), 1);
    EXPECT_TRUE(filterArticles(offered, u"kg"_s).isEmpty());  // never the unit
    // The label agrees with its count: "restant" for 1, "restants" for 45.
    EXPECT_EQ(showMoreLabel(1), u"Afficher plus (1 restant)"_s);
    EXPECT_EQ(showMoreLabel(45), u"Afficher plus (45 restants)"_s);
}

class AssocierArticlesSheetTest : public test::StaffScreenTest {
  protected:
    // Registers the article list, starts the screen at a fixed UTC time with the stock permission,
    // then opens the sheet for supplier f1. The pointer returned is borrowed, because
    // openCenteredModal takes ownership through the unique_ptr. Each caller needs an Article 001
    // in its data, since that text marks the list as loaded.
    FournisseurAssocierArticlesSheet* open(const QJsonArray& articles, QSize size = {1280, 800}) {
        // The answer is set before the sheet is created, so its first load already finds it.
        backend.on("GET", "/inventory-items/", StandInResponse::json(articles));
        start({PermissionCode::stockManage}, size, QDateTime(QDate(2026, 12, 18), QTime(10, 0), Qt::UTC));
        auto* sheet = new FournisseurAssocierArticlesSheet(scope(), u"f1"_s);
        test::openCenteredModal(window.get(), std::unique_ptr<QWidget>(sheet));
        // EXPECT rather than ASSERT, because fatal GoogleTest assertions only compile in functions
        // that return void.
        EXPECT_TRUE(test::waitForText(sheet, u"Article 001"_s));
        return sheet;
    }
    // Counts rows by their visibility relative to the sheet. Rows a search leaves unused can stay
    // as hidden children, so counting the children alone would give too many, while a row merely
    // scrolled out of view still counts.
    int rows(QWidget* sheet) {
        int n = 0;
        for (QWidget* w : sheet->findChildren<QWidget*>(u"associerRow"_s)) {
            n += w->isVisibleTo(sheet) ? 1 : 0;
        }
        return n;
    }
};

// Walks 75 articles through 30, 60 and 75 rows, with 45, 15 and then none remaining.
TEST_F(AssocierArticlesSheetTest, ThirtyRowsAtATimeAndBackToThirtyOnSearch) {
    FournisseurAssocierArticlesSheet* sheet = open(test::articlesSansFournisseurJson(75));
    EXPECT_EQ(rows(sheet), 30);
    ASSERT_TRUE(test::clickText(sheet, u"Afficher plus (45 restants)"_s));
    ASSERT_TRUE(test::waitForText(sheet, u"Afficher plus (15 restants)"_s));
    EXPECT_EQ(rows(sheet), 60);
    ASSERT_TRUE(test::clickText(sheet, u"Afficher plus (15 restants)"_s));
    // The last page adds only 15 rows and leaves no new button text to wait for, so the wait is on
    // the row count.
    ASSERT_TRUE(test::waitUntil([&] { return rows(sheet) == 75; }));
    EXPECT_FALSE(test::findByText(sheet, u"Afficher plus"_s, test::TextMatch::Contains));
    // "article" matches all 75 labels, so falling back to 30 rows can only come from the page
    // limit being reset, not from fewer matches.
    test::typeText(sheet->searchField(), u"article"_s);
    ASSERT_TRUE(test::waitUntil([&] { return rows(sheet) == 30; }));
    test::saveSnapshot(window.get(), u"associer_articles_1280"_s);
    test::expectNothingClipped(window.get());
}

// With few articles the panel still takes its height, centred: its buttons stay inside the window
// rather than below its foot, where no tap reaches them.
TEST_F(AssocierArticlesSheetTest, AFewArticlesKeepTheButtonsInsideTheWindow) {
    for (const QSize size : {QSize(1280, 800), QSize(390, 844)}) {
        SCOPED_TRACE(size.width());
        FournisseurAssocierArticlesSheet* sheet = open(test::articlesSansFournisseurJson(3), size);
        // Positions are measured only once the opening animation has ended, or the checks would
        // see the sheet on its way.
        ASSERT_TRUE(test::waitForAnimations(window.get()));
        auto* valider = test::findByText<QAbstractButton>(sheet, u"Valider"_s);
        ASSERT_NE(valider, nullptr);
        // Comparing with an empty QString, rather than testing a flag, makes a failure print the
        // reason the button is cut off.
        EXPECT_EQ(test::whyNotShownWhole(valider), QString());
        // The sheet's origin is mapped into window coordinates first, since window->rect() starts
        // at the window's own corner.
        EXPECT_TRUE(window->rect().contains(QRect(sheet->mapTo(window.get(), QPoint()), sheet->size())));
        test::expectNothingClipped(window.get());
        // Ends this pass before the next size, because open() calls start() again.
        stop();
    }
}

// One article past the page size: 31 - 30 = 1, which also brings the singular label onto the real
// button.
TEST_F(AssocierArticlesSheetTest, ThirtyOneShowOneRemaining) {
    FournisseurAssocierArticlesSheet* sheet = open(test::articlesSansFournisseurJson(31));
    EXPECT_TRUE(test::waitForText(sheet, u"Afficher plus (1 restant)"_s));
}

// Selects three articles, hides them with a search, then has the server refuse a2. The sheet must
// send all three, drop only a2, keep a1 and a3, and load the list again.
TEST_F(AssocierArticlesSheetTest, AlreadyAssociatedIdsLeaveTheSelection) {
    FournisseurAssocierArticlesSheet* sheet = open(test::articlesSansFournisseurJson(3));
    for (const QString& label : {u"Article 001"_s, u"Article 002"_s, u"Article 003"_s}) {
        ASSERT_TRUE(test::waitForText(sheet, label));
        QWidget* shown = test::findByText(sheet, label);
        test::click(shown->parentWidget());  // the row, the label lets the taps through
    }
    ASSERT_TRUE(test::waitForText(sheet, u"3 articles sélectionnés"_s));
    // A search that hides them all: they stay selected and are sent.
    test::typeText(sheet->searchField(), u"zzz"_s);
    ASSERT_TRUE(test::waitForText(sheet, u"Aucun article ne correspond à la recherche."_s));
    backend.on("POST", "/inventory-items/by-fournisseur/f1/associer",
               StandInResponse::json(QJsonObject{{"detail", "Un article a déjà un fournisseur préféré."},
                                                 {"code", "ARTICLES_DEJA_ASSOCIES"},
                                                 {"item_ids_deja_associes", QJsonArray{"a2"}}},
                                     409));
    test::clickText(sheet, u"Valider"_s);
    // The count falls from 3 to 2 only after the 409 has been handled, so this wait also guards
    // the checks on the request, toast and selection below.
    ASSERT_TRUE(test::waitForText(sheet, u"2 articles sélectionnés"_s));
    const auto* sent = backend.lastRequest("POST", "/inventory-items/by-fournisseur/f1/associer");
    ASSERT_NE(sent, nullptr);
    // The whole body is compared as text, so the ids must come in this order and with no other
    // key.
    EXPECT_EQ(sent->body, R"({"item_ids":["a1","a2","a3"]})");
    EXPECT_TRUE(toasts().contains(u"Aucun article associé | Un article a déjà un fournisseur préféré."_s));
    EXPECT_EQ(sheet->selection(), (QStringList{u"a1"_s, u"a3"_s}));
    // The first GET is the load on opening; the second follows the refusal and brings in the
    // associations made meanwhile.
    ASSERT_TRUE(test::waitUntil([&] { return backend.requests("GET", "/inventory-items/").size() == 2; }));
}

// Ticking a row far down the list leaves the list where it was: the row ticks in place.
TEST_F(AssocierArticlesSheetTest, TickingARowKeepsTheListWhereItWas) {
    FournisseurAssocierArticlesSheet* sheet = open(test::articlesSansFournisseurJson(30));
    ASSERT_TRUE(test::waitForText(sheet, u"Article 025"_s));
    // A QPointer turns null when its widget is destroyed, which is how the test later tells a row
    // ticked in place from a rebuilt list.
    QPointer<QWidget> row = test::findByText(sheet, u"Article 025"_s)->parentWidget();
    test::scrollIntoView(row);
    const QPointer list = test::findByName<QScrollArea>(sheet, u"associerList"_s);
    ASSERT_NE(list, nullptr);
    const int scrolled = list->verticalScrollBar()->value();
    // The list must really have scrolled: at 0, an unchanged position would prove nothing, since a
    // rebuilt list also starts at the top.
    ASSERT_GT(scrolled, 0);

    test::click(row);
    ASSERT_TRUE(test::waitForText(sheet, u"1 article sélectionné"_s));
    // Lets queued work run first, so that a late rebuild or scroll change shows up in the checks
    // below.
    test::flushEvents();
    ASSERT_FALSE(row.isNull()) << "the list was built anew";
    EXPECT_TRUE(row->findChild<QCheckBox*>()->isChecked());
    // The list is looked up again by name, so the position read is that of the list now in the
    // sheet.
    EXPECT_EQ(test::findByName<QScrollArea>(sheet, u"associerList"_s)->verticalScrollBar()->value(),
              scrolled);
}

// A keystroke shows the articles it keeps in the rows already there: a ticked article shows ticked
// wherever its row now is, the others not, and the list looks as one built for that search.
TEST_F(AssocierArticlesSheetTest, ASearchShowsItsArticlesInTheRowsAlreadyThereAsAFreshListWould) {
    FournisseurAssocierArticlesSheet* sheet = open(test::articlesSansFournisseurJson(75));
    const QPointer<QWidget> twelve = test::findByText(sheet, u"Article 012"_s)->parentWidget();
    test::scrollIntoView(twelve);
    test::click(twelve);
    ASSERT_TRUE(test::waitForText(sheet, u"1 article sélectionné"_s));
    QTest::mouseMove(window.get(), QPoint(5, 5));  // no row under the pointer
    // Gathers visible rows in the order findChildren returns them. The index checks below rely on
    // that order matching the order on screen.
    const auto shownRows = [&] {
        QList<QWidget*> shown;
        for (QWidget* row : sheet->findChildren<QWidget*>(u"associerRow"_s)) {
            if (row->isVisibleTo(sheet)) {
                shown << row;
            }
        }
        return shown;
    };
    const QList<QWidget*> before = shownRows();
    ASSERT_EQ(before.size(), 30);

    // "1": Article 001, 010 to 019, then 021, 031 ... 071.
    test::typeText(sheet->searchField(), u"1"_s);
    // 1 + 10 + 6 = 17 matches, fewer than the 30 rows present, so the search needs no new row and
    // the other 13 are hidden.
    ASSERT_TRUE(test::waitUntil([&] { return shownRows().size() == 17; }));
    const QList<QWidget*> after = shownRows();
    QStringList ticked;
    for (int i = 0; i < after.size(); ++i) {
        EXPECT_EQ(after[i], before[i]) << "row " << i << " was built again";
        if (after[i]->findChild<QCheckBox*>()->isChecked()) {
            ticked << test::shownTexts(after[i]).join(u' ');
        }
    }
    // Matches run 001, 010, 011, 012, which puts Article 012 at index 3.
    EXPECT_EQ(test::shownTexts(after[3]).join(u' '), u"Article 012 kg"_s);
    EXPECT_EQ(ticked, QStringList{u"Article 012 kg"_s});
    EXPECT_FALSE(test::findByText(sheet, u"Afficher plus"_s, test::TextMatch::Contains));
    // The list once its scroll bar follows the rows shown.
    const auto picture = [&] {
        // The list is held weakly because the wait and the flush run events that may delete it.
        const QPointer list = test::findByName<QScrollArea>(sheet, u"associerList"_s);
        EXPECT_TRUE(test::waitUntil([&] {
            if (!list) {
                return false;
            }
            // The scroll range is settled once its maximum equals the content height beyond the
            // viewport, or 0 when everything fits. Grabbing earlier could catch a scroll bar still
            // sized for the 30 rows.
            const int rest = list->widget()->sizeHint().height() - list->viewport()->height();
            return list->verticalScrollBar()->maximum() == std::max(0, rest);
        }));
        test::flushEvents();
        if (!list) {
            ADD_FAILURE() << "list went while the events ran";
            return QImage();
        }
        // Both pictures are converted to one format, so the QImage comparison is about pixels
        // alone.
        return list->grab().toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied);
    };
    const QImage inPlace = picture();

    // A search with no match replaces the list with a message, so searching "1" again has to build
    // new rows to compare with.
    test::replaceText(sheet->searchField(), u"zzz"_s);
    ASSERT_TRUE(test::waitForText(sheet, u"Aucun article ne correspond à la recherche."_s));
    test::replaceText(sheet->searchField(), u"1"_s);
    ASSERT_TRUE(test::waitUntil([&] { return shownRows().size() == 17; }));
    ASSERT_NE(shownRows().first(), after.first()) << "a list built afresh";
    EXPECT_EQ(picture(), inPlace);
    // Index 3 is Article 012, still ticked after the rebuild. The tap unticks it, the selection
    // becomes empty, and the heading returns from the count to its general text.
    test::click(shownRows()[3]);
    EXPECT_TRUE(test::waitForText(sheet, u"Articles de votre inventaire sans fournisseur"_s))
        << "a tap on the row takes the article it shows";
}

}  // namespace
}  // namespace tavik::achats
