// The picture checks' pixel walks on small pictures whose every pixel is known: which pixels the
// layout guard's colour count and the live paint check's comparison take, and what they make of
// them.

#include <gtest/gtest.h>

#include "support/picture_scan.h"

#include <QImage>

namespace tavik::test {
namespace {

QImage filled(int width, int height, QRgb color) {
    QImage picture(width, height, QImage::Format_ARGB32);
    picture.fill(color);
    return picture;
}

TEST(PictureScan, ColourCountsTakeThePixelsAtLeastHalfOpaqueAndLeaveTheirAlphaOut) {
    // 4 x 3: a blue background, a red run crossing the end of the first line into the second, a
    // faint pixel and one just opaque enough.
    QImage picture = filled(4, 3, qRgba(0, 0, 255, 255));
    picture.setPixel(2, 0, qRgba(255, 0, 0, 255));
    picture.setPixel(3, 0, qRgba(255, 0, 0, 200));
    picture.setPixel(0, 1, qRgba(255, 0, 0, 255));
    picture.setPixel(1, 1, qRgba(0, 255, 0, 127));
    picture.setPixel(2, 1, qRgba(0, 255, 0, 128));
    int painted = -1;
    const QHash<QRgb, int> counts = opaqueColorCounts(picture, painted);
    EXPECT_EQ(painted, 11);
    EXPECT_EQ(counts.value(0x0000FFu), 7);
    EXPECT_EQ(counts.value(0xFF0000u), 3);
    EXPECT_EQ(counts.value(0x00FF00u), 1);
    EXPECT_EQ(counts.size(), 3);
}

TEST(PictureScan, ColourCountsOfAPictureWithNothingOpaqueAreEmpty) {
    int painted = -1;
    EXPECT_TRUE(opaqueColorCounts(filled(5, 2, qRgba(10, 20, 30, 100)), painted).isEmpty());
    EXPECT_EQ(painted, 0);
    EXPECT_TRUE(opaqueColorCounts(QImage(), painted).isEmpty());
    EXPECT_EQ(painted, 0);
}

TEST(PictureScan, TheComparisonCountsTheOwnOpaquePixelsAndThoseShownAChannelBeyondTheSlack) {
    struct Case {
        const char* what;
        QRgb own;
        QRgb shown;
        qint64 compared;
        qint64 differing;
    };
    const Case cases[] = {
        {"the same colour", qRgb(100, 100, 100), qRgb(100, 100, 100), 6, 0},
        {"red at the slack", qRgb(100, 100, 100), qRgb(148, 100, 100), 6, 0},
        {"red past the slack", qRgb(100, 100, 100), qRgb(149, 100, 100), 6, 6},
        {"green below it", qRgb(100, 100, 100), qRgb(100, 51, 100), 6, 6},
        {"blue above it", qRgb(100, 100, 100), qRgb(100, 100, 149), 6, 6},
        {"its own nearly opaque", qRgba(100, 100, 100, 250), qRgb(0, 0, 0), 6, 6},
        {"its own translucent", qRgba(100, 100, 100, 249), qRgb(0, 0, 0), 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Only the 3 x 2 rectangle at (1, 1) of the 5 x 4 pictures is read: the rest differs.
        QImage own = filled(5, 4, qRgb(0, 0, 0));
        QImage shown = filled(5, 4, qRgb(255, 255, 255));
        for (int y = 1; y <= 2; ++y) {
            for (int x = 1; x <= 3; ++x) {
                own.setPixel(x, y, c.own);
                shown.setPixel(x, y, c.shown);
            }
        }
        qint64 compared = 0;
        qint64 differing = 0;
        countDifferingPixels(shown, own, QRect(1, 1, 3, 2), 48, compared, differing);
        EXPECT_EQ(compared, c.compared);
        EXPECT_EQ(differing, c.differing);
    }
}

TEST(PictureScan, TheComparisonAddsToTheCountsOfTheRectanglesBefore) {
    const QImage own = filled(4, 4, qRgb(0, 0, 0));
    const QImage shown = filled(4, 4, qRgb(255, 0, 0));
    qint64 compared = 5;
    qint64 differing = 2;
    countDifferingPixels(shown, own, QRect(0, 0, 2, 1), 48, compared, differing);
    countDifferingPixels(shown, own, QRect(0, 3, 4, 1), 48, compared, differing);
    countDifferingPixels(shown, own, QRect(), 48, compared, differing);
    EXPECT_EQ(compared, 11);
    EXPECT_EQ(differing, 8);
}

}  // namespace
}  // namespace tavik::test
