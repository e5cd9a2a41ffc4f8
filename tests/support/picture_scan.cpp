#include "support/picture_scan.h"

namespace tavik::test {

QHash<QRgb, int> opaqueColorCounts(const QImage& picture, int& painted) {
    QHash<QRgb, int> counts;
    painted = 0;
    // Flat colours come in runs along a line: a run is counted at once rather than a pixel at a
    // time.
    QRgb runColor = 0;
    int runLength = 0;
    for (int y = 0; y < picture.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(picture.constScanLine(y));
        for (int x = 0; x < picture.width(); ++x) {
            // Faint edges are blends too uncertain to tell.
            if (qAlpha(line[x]) < 128) {
                continue;
            }
            ++painted;
            const QRgb color = line[x] & 0xFFFFFFu;
            if (runLength > 0 && color == runColor) {
                ++runLength;
                continue;
            }
            if (runLength > 0) {
                counts[runColor] += runLength;
            }
            runColor = color;
            runLength = 1;
        }
    }
    if (runLength > 0) {
        counts[runColor] += runLength;
    }
    return counts;
}

void countDifferingPixels(const QImage& shown, const QImage& own, const QRect& rows, int slack,
                          qint64& compared, qint64& differing) {
    const auto away = [slack](int a, int b) { return a - b > slack || b - a > slack; };
    for (int y = rows.top(); y <= rows.bottom(); ++y) {
        const auto* s = reinterpret_cast<const QRgb*>(shown.constScanLine(y));
        const auto* o = reinterpret_cast<const QRgb*>(own.constScanLine(y));
        for (int x = rows.left(); x <= rows.right(); ++x) {
            // Rounded corners and shadows let the page show through: only opaque pixels count.
            const QRgb mine = o[x];
            if (qAlpha(mine) < 250) {
                continue;
            }
            ++compared;
            const QRgb seen = s[x];
            if (away(qRed(seen), qRed(mine)) || away(qGreen(seen), qGreen(mine)) ||
                away(qBlue(seen), qBlue(mine))) {
                ++differing;
            }
        }
    }
}

}  // namespace tavik::test
