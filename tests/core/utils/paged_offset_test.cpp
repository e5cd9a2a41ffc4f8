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
    EXPECT_EQ(offsetDernierePage(120), 100);
    EXPECT_EQ(offsetDernierePage(100), 50);
    EXPECT_EQ(offsetDernierePage(1), 0);
    EXPECT_EQ(offsetDernierePage(0), 0);
}

}  // namespace
}  // namespace tavik
