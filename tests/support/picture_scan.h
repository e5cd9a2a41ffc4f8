#pragma once

// The pixel walks of the picture checks: the layout guard's count of the colours a kit control
// paints, the live paint check's comparison of the display with a panel's own rendering. Each
// reads every pixel of a control or a panel, many times a test; compiled optimised even in the
// Check build (tests/CMakeLists.txt).

#include <QHash>
#include <QImage>
#include <QRect>
#include <QRgb>

namespace tavik::test {

// How many pixels of `picture` (Format_ARGB32) show each colour (its red, green and blue, alpha
// left out), counting only those at least half opaque; `painted` gets their total.
QHash<QRgb, int> opaqueColorCounts(const QImage& picture, int& painted);

// Among the pixels of `rows` (a rectangle of both pictures) that `own` paints opaque (alpha 250 and
// over), how many there are and how many of them `shown` shows with a channel more than `slack`
// away. Both pictures are Format_ARGB32 of one size; the counts are added to `compared` and
// `differing`.
void countDifferingPixels(const QImage& shown, const QImage& own, const QRect& rows, int slack,
                          qint64& compared, qint64& differing);

}  // namespace tavik::test
