#include "shared/utils/gaussian_blur.h"

#include <gtest/gtest.h>

#include <QColor>
#include <QImage>

#include <cmath>

namespace tavik {
namespace {

struct BlurFormat {
    const char* what;
    QImage::Format format;
};

// Every format the blur takes as it is, and one it converts first.
const BlurFormat kFormats[] = {
    {"alpha", QImage::Format_Alpha8},
    {"grey", QImage::Format_Grayscale8},
    {"opaque colour", QImage::Format_RGB32},
    {"colour with alpha", QImage::Format_ARGB32},
    {"premultiplied colour", QImage::Format_ARGB32_Premultiplied},
    {"three bytes a pixel", QImage::Format_RGB888},
};

// The level of one pixel: the alpha of an alpha image, the grey of a grey one, the red otherwise.
int level(const QImage& image, int x, int y) {
    switch (image.format()) {
        case QImage::Format_Alpha8:
        case QImage::Format_Grayscale8:
            return image.constScanLine(y)[x];
        default:
            return qRed(image.pixel(x, y));
    }
}

// Dark on the left half, light on the right: a step across the columns.
QImage step(QImage::Format format, int width = 120, int height = 20) {
    QImage image(width, height, format);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const int value = x < width / 2 ? 0 : 255;
            if (format == QImage::Format_Alpha8 || format == QImage::Format_Grayscale8) {
                image.scanLine(y)[x] = uchar(value);
            } else {
                image.setPixel(x, y, qRgba(value, value, value, 255));
            }
        }
    }
    return image;
}

TEST(GaussianBlurTest, SpreadsAStepOverItsSigmaInEveryFormat) {
    constexpr qreal kSigma = 6;
    for (const BlurFormat& f : kFormats) {
        SCOPED_TRACE(f.what);
        QImage image = step(f.format);
        gaussianBlur(image, kSigma);
        const int middle = image.width() / 2;
        // A Gaussian's step: half-way at the edge, 16 % and 84 % a sigma either side of it, and the
        // far ends as they were (the edges held, not darkened by what lies beyond the image).
        EXPECT_NEAR(level(image, middle, 10), 128, 16);
        EXPECT_NEAR(level(image, middle - int(kSigma), 10), 255 * 0.16, 14);
        EXPECT_NEAR(level(image, middle + int(kSigma) - 1, 10), 255 * 0.84, 14);
        EXPECT_EQ(level(image, 0, 0), 0);
        EXPECT_EQ(level(image, image.width() - 1, image.height() - 1), 255);
        // Monotonic across the edge: no ringing.
        for (int x = 1; x < image.width(); ++x) {
            ASSERT_GE(level(image, x, 10), level(image, x - 1, 10)) << "at " << x;
        }
    }
}

TEST(GaussianBlurTest, BlursEachChannelApartAndKeepsAnEvenImage) {
    // A red bar on green: the red spreads and fades, the green and the alpha never change.
    QImage image(60, 60, QImage::Format_ARGB32);
    image.fill(QColor(0, 200, 0));
    for (int y = 25; y < 35; ++y) {
        for (int x = 0; x < 60; ++x) {
            image.setPixel(x, y, qRgba(255, 200, 0, 255));
        }
    }
    gaussianBlur(image, 8);
    EXPECT_LT(qRed(image.pixel(30, 30)), 200);
    EXPECT_GT(qRed(image.pixel(30, 15)), 20);
    for (int y = 0; y < 60; ++y) {
        ASSERT_EQ(qGreen(image.pixel(30, y)), 200) << "at " << y;
        ASSERT_EQ(qAlpha(image.pixel(30, y)), 255) << "at " << y;
    }
    // A sigma under half a pixel blurs nothing.
    QImage sharp = step(QImage::Format_RGB32);
    const QImage before = sharp;
    gaussianBlur(sharp, 0.4);
    EXPECT_EQ(sharp, before);
}

}  // namespace
}  // namespace tavik
