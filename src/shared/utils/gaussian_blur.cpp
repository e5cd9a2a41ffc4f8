#include "shared/utils/gaussian_blur.h"

#include <QImage>

#include <algorithm>
#include <cmath>
#include <vector>

namespace tavik {

namespace {

// One pass of a box blur of half-width r along rows (horizontal) or columns, on one channel of
// `channels` interleaved bytes. Plain pointers and steps: the test build is not optimised, and a
// call per pixel made this pass a few per cent of the end-to-end run.
void boxBlurPass(QImage& image, int channels, int channel, int r, bool horizontal) {
    const int w = image.width();
    const int h = image.height();
    const int lines = horizontal ? h : w;
    const int length = horizontal ? w : h;
    std::vector<int> buffer(length);
    int* const source = buffer.data();
    const int window = 2 * r + 1;
    // The pixels are reached through one pointer: scanLine() checks for a shared copy on each call.
    uchar* const bits = image.bits() + channel;
    const qsizetype stride = image.bytesPerLine();
    const qsizetype step = horizontal ? channels : stride;
    const qsizetype next = horizontal ? stride : channels;
    for (int line = 0; line < lines; ++line) {
        uchar* const first = bits + line * next;
        uchar* pixel = first;
        for (int i = 0; i < length; ++i, pixel += step) {
            source[i] = *pixel;
        }
        // The edges are held beyond the image, so that a blurred page does not darken at its sides.
        int sum = 0;
        for (int i = -r; i <= r; ++i) {
            sum += source[std::clamp(i, 0, length - 1)];
        }
        pixel = first;
        for (int i = 0; i < length; ++i, pixel += step) {
            *pixel = uchar((sum + window / 2) / window);
            sum += source[std::min(i + r + 1, length - 1)] - source[std::max(i - r, 0)];
        }
    }
}

}  // namespace

void gaussianBlur(QImage& image, qreal sigma) {
    // The half-width whose three passes give the closest sigma (each adds (w² - 1) / 12).
    const int r = std::max(0, int(std::lround((std::sqrt(4.0 * sigma * sigma + 1.0) - 1.0) / 2.0)));
    if (r == 0 || image.isNull()) {
        return;
    }
    int channels = 4;
    switch (image.format()) {
        case QImage::Format_Alpha8:
        case QImage::Format_Grayscale8:
            channels = 1;
            break;
        case QImage::Format_RGB32:
        case QImage::Format_ARGB32:
        case QImage::Format_ARGB32_Premultiplied:
            break;
        default:
            image.convertTo(QImage::Format_ARGB32_Premultiplied);
            break;
    }
    for (int pass = 0; pass < 3; ++pass) {
        for (int channel = 0; channel < channels; ++channel) {
            boxBlurPass(image, channels, channel, r, true);
            boxBlurPass(image, channels, channel, r, false);
        }
    }
}

}  // namespace tavik
