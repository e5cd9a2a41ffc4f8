#include "shared/widgets/charts/parallel_strips.h"

#include <gtest/gtest.h>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QPainterPathStroker>
#include <QScopeGuard>

#include <cmath>

#include <atomic>
#include <stdexcept>
#include <vector>

namespace tavik {
namespace {

TEST(ParallelPaintTest, RunsEveryPartOnceAndHandsAFailureBackToTheCaller) {
    const auto restoreHelpers = qScopeGuard([helpers = parallelHelpers()] { setParallelHelpers(helpers); });
    for (const int helpers : {0, 3}) {
        setParallelHelpers(helpers);
        std::vector<std::atomic<int>> calls(200);
        runInParallel(200, [&calls](int index) { ++calls[index]; });
        for (int index = 0; index < 200; ++index) {
            EXPECT_EQ(calls[index], 1) << "part " << index << " with " << helpers << " helpers";
        }

        // A failing part stops the others at their next part: none hangs, and the caller gets the
        // failure.
        std::atomic<int> ran = 0;
        EXPECT_THROW(runInParallel(200,
                                   [&ran](int index) {
                                       ++ran;
                                       if (index == 17) {
                                           throw std::runtime_error("part 17");
                                       }
                                   }),
                     std::runtime_error);
        if (helpers == 0) {
            EXPECT_EQ(ran, 18);  // alone, in order: nothing after the failure
        }

        // And the next run is whole again.
        std::atomic<int> after = 0;
        runInParallel(50, [&after](int) { ++after; });
        EXPECT_EQ(after, 50);
    }
}

// Each strip paints on its own pixels only, with a painter in the whole image's coordinates: filled
// strip by strip, a shape reaching across every strip (a wide stroke's outline and a gradient area
// under it) gives the pixels it gives filled over the whole image, at a device pixel ratio of 1 and of
// 2, with strips cut at the image's left and right edges and some wholly beyond it.
TEST(ParallelPaintTest, StripsPaintedOnTheirOwnPixelsGiveThePixelsOfTheWholeImage) {
    const auto restoreHelpers = qScopeGuard([helpers = parallelHelpers()] { setParallelHelpers(helpers); });
    QPainterPath curve;
    curve.moveTo(-3.3, 30.2);
    for (int i = 1; i < 60; ++i) {
        curve.cubicTo(i * 3.1 - 5.2, 30 + 22 * std::sin(i * 1.3), i * 3.1 - 4.4, 30 + 25 * std::cos(i * 0.7),
                      i * 3.1 - 3.3, 30 + 24 * std::sin(i * 2.1));
    }
    const QPainterPath outline =
        QPainterPathStroker(QPen(Qt::black, 2.5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin))
            .createStroke(curve);
    QPainterPath area = curve;
    area.lineTo(curve.currentPosition().x(), 58.5);
    area.lineTo(-3.3, 58.5);
    area.closeSubpath();
    QLinearGradient under(0, 4, 0, 60);
    under.setColorAt(0, QColor(198, 122, 106, 90));
    under.setColorAt(1, QColor(198, 122, 106, 0));
    const auto paintShapes = [&](QPainter& painter) {
        painter.fillPath(area, under);
        painter.fillPath(outline, QColor(40, 90, 160));
    };
    for (const int ratio : {1, 2}) {
        const auto blank = [ratio] {
            QImage image(QSize(163, 60) * ratio, QImage::Format_ARGB32_Premultiplied);
            image.setDevicePixelRatio(ratio);
            image.fill(Qt::transparent);
            return image;
        };
        QImage whole = blank();
        {
            QPainter painter(&whole);
            painter.setRenderHint(QPainter::Antialiasing);
            paintShapes(painter);
        }
        for (const int helpers : {0, 3}) {
            setParallelHelpers(helpers);
            QImage strips = blank();
            paintStripsInParallel(strips, -5, 170, 16, QPainter::Antialiasing,
                                  [&](QPainter& painter, int) { paintShapes(painter); });
            EXPECT_EQ(strips, whole) << "at a ratio of " << ratio << " with " << helpers << " helpers";
        }
        QImage empty = blank();
        EXPECT_NE(whole, empty);
    }
}

}  // namespace
}  // namespace tavik
