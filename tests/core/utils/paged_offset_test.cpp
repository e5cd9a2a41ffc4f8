/*
 * Checks the offset arithmetic of lists shown fifty rows at a time. The first test covers lists
 * whose total is known, the second those that ask for one extra row to learn whether another page
 * follows.
 */
#include "core/utils/paged_offset.h"

#include <gtest/gtest.h>

namespace tavik {
namespace {

TEST(PagedOffset, MovesByPagesOfFiftyWithinTheTotal) {
    struct Case {
        qint64 offset;
        qint64 total;
        qint64 next;
        qint64 previous;
        qint64 recale;
    };
    // The next offset moves by 50 only while it stays below the total: from 0, a total of 50 stays
    // at 0 and 51 goes to 50. An offset at or past the end is brought back to the last page, as
    // 200 of 151 becomes 150.
    const Case cases[] = {
        {0, 120, 50, 0, 0},        {50, 120, 100, 0, 50},   {100, 120, 100, 50, 100},  {50, 100, 50, 0, 50},
        {150, 120, 150, 100, 100}, {100, 100, 100, 50, 50}, {100, 0, 100, 50, 0},      {0, 0, 0, 0, 0},
        {0, 50, 0, 0, 0},          {0, 51, 50, 0, 0},       {200, 151, 200, 150, 150},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "offset " << c.offset << " total " << c.total);
        EXPECT_EQ(offsetPageSuivante(c.offset, c.total), c.next);
        EXPECT_EQ(offsetPagePrecedente(c.offset), c.previous);
        EXPECT_EQ(offsetRecale(c.offset, c.total), c.recale);
    }
    // An exact multiple opens no empty page: 100 rows end at offset 50, not 100.
    EXPECT_EQ(offsetDernierePage(120), 100);
    EXPECT_EQ(offsetDernierePage(100), 50);
    EXPECT_EQ(offsetDernierePage(1), 0);
    EXPECT_EQ(offsetDernierePage(0), 0);
}

TEST(PagedOffset, ListsAskedOneRowMoreShowFiftyAndKnowTheNextPage) {
    struct SurplusCase {
        qint64 recues;
        qint64 offset;
        bool suivante;
        qint64 affichees;
        qint64 next;
    };
    // The 51st row proves that a next page exists but is not displayed. Without it the offset
    // stays where it is.
    const SurplusCase cases[] = {
        {0, 0, false, 0, 0},   {3, 50, false, 3, 50},    {50, 0, false, 50, 0},
        {51, 0, true, 50, 50}, {51, 100, true, 50, 150}, {200, 0, true, 50, 50},
    };
    for (const SurplusCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "received " << c.recues << " at " << c.offset);
        EXPECT_EQ(pageSuivanteExiste(c.recues), c.suivante);
        EXPECT_EQ(lignesAffichees(c.recues), c.affichees);
        EXPECT_EQ(offsetPageSuivanteSurplus(c.offset, c.recues), c.next);
    }
    EXPECT_EQ(kDemandePageListe, 51);
}

}  // namespace
}  // namespace tavik
