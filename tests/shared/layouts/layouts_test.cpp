/*
 * Pins the exact rectangles two layouts give boxes of known size. The masonry and flow cases build
 * a layout on a host widget, add boxes in order, then ask placements() for one rectangle per item
 * at a given width, which needs no shown window. One masonry case instead shows its host and reads
 * the widgets' real geometry, so the computed placements are also seen applied.
 */
#include "shared/layouts/flow_layout.h"
#include "shared/layouts/masonry_layout.h"

#include <gtest/gtest.h>

#include <QWidget>
#include <QWidgetItem>

#include "support/async_test.h"
#include "support/widget_test.h"

namespace tavik {
namespace {

// A widget of a fixed preferred size.
class Box : public QWidget {
  public:
    Box(int w, int h, QWidget* parent = nullptr) : QWidget(parent), hint_(w, h) {}
    QSize sizeHint() const override { return hint_; }

  private:
    QSize hint_;
};

TEST(MasonryLayoutTest, PutsEachItemUnderTheShortestColumn) {
    QWidget host;
    auto* layout = new MasonryLayout(3, &host);
    layout->setSpacings(10, 10);
    // The preferred width of 10 does not reach the results: an item takes its column's width, and
    // the hint gives just its height.
    for (int h : {100, 50, 80, 30, 40, 60}) {
        layout->addWidget(new Box(10, h));
    }
    // Width 320: columns of 100 at x 0, 110, 220.
    const QList<QRect> rects = layout->placements(320);
    ASSERT_EQ(rects.size(), 6);
    EXPECT_EQ(rects[0], QRect(0, 0, 100, 100));
    EXPECT_EQ(rects[1], QRect(110, 0, 100, 50));
    EXPECT_EQ(rects[2], QRect(220, 0, 100, 80));
    EXPECT_EQ(rects[3], QRect(110, 60, 100, 30));   // column 2 was shortest (50)
    EXPECT_EQ(rects[4], QRect(220, 90, 100, 40));   // 80 < 90 < 100
    EXPECT_EQ(rects[5], QRect(110, 100, 100, 60));  // 100, 90, 130
    // The columns end at 100, 160 and 130; the tallest gives the height, with no spacing after its
    // last item.
    EXPECT_EQ(layout->heightForWidth(320), 160);
}

TEST(MasonryLayoutTest, SkipsHiddenItemsAndPlacesWidgets) {
    QWidget host;
    auto* layout = new MasonryLayout(2, &host);
    layout->setSpacings(8, 8);
    auto* a = new Box(10, 40);
    auto* hidden = new Box(10, 500);
    auto* b = new Box(10, 20);
    auto* c = new Box(10, 20);
    layout->addWidget(a);
    layout->addWidget(hidden);
    layout->addWidget(b);
    layout->addWidget(c);
    // Hidden explicitly before the host is shown, so that showing the host does not bring it back.
    hidden->hide();
    host.resize(208, 200);
    host.show();
    test::flushEvents();
    EXPECT_EQ(a->geometry(), QRect(0, 0, 100, 40));
    EXPECT_EQ(b->geometry(), QRect(108, 0, 100, 20));
    // The second column is free from 28, the first from 48.
    EXPECT_EQ(c->geometry(), QRect(108, 28, 100, 20));
    // A hidden item keeps its place in the list as a null rectangle, so indexes still match the
    // order of adding.
    EXPECT_TRUE(layout->placements(208)[1].isNull());
}

TEST(FlowLayoutTest, WrapsWhenTheNextItemDoesNotFit) {
    QWidget host;
    auto* layout = new FlowLayout(&host, 8, 6);
    for (int w : {60, 60, 60, 200, 30}) {
        layout->addWidget(new Box(w, 30));
    }
    const QList<QRect> rects = layout->placements(200);
    EXPECT_EQ(rects[0], QRect(0, 0, 60, 30));
    EXPECT_EQ(rects[1], QRect(68, 0, 60, 30));
    // Ends at 196, within the 200.
    EXPECT_EQ(rects[2], QRect(136, 0, 60, 30));
    EXPECT_EQ(rects[3], QRect(0, 36, 200, 30));  // a full line of its own
    EXPECT_EQ(rects[4], QRect(0, 72, 30, 30));
    // Three lines of 30 and two gaps of 6.
    EXPECT_EQ(layout->heightForWidth(200), 102);
    // Too wide for the line: shrunk to it.
    EXPECT_EQ(layout->placements(150)[3], QRect(0, 72, 150, 30));
}

TEST(FlowLayoutTest, CentresEachLineWhenAsked) {
    QWidget host;
    auto* layout = new FlowLayout(&host, 10, 10);
    layout->setLinesCentred(true);
    for (int w : {100, 100, 100, 40}) {
        layout->addWidget(new Box(w, 20));
    }
    // 250 wide: two cards (210) on the first line, 20 spare on each side; the third alone, then the
    // last beside it, their line (150) centred too.
    const QList<QRect> rects = layout->placements(250);
    EXPECT_EQ(rects[0], QRect(20, 0, 100, 20));
    EXPECT_EQ(rects[1], QRect(130, 0, 100, 20));
    EXPECT_EQ(rects[2], QRect(50, 30, 100, 20));
    EXPECT_EQ(rects[3], QRect(160, 30, 40, 20));
}

}  // namespace
}  // namespace tavik
