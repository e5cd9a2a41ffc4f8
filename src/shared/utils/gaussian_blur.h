#pragma once

#include <QtGlobal>

class QImage;

namespace tavik {

// Blurs an image in place as a Gaussian of `sigma` pixels would, every channel alike: three box
// blurs along the rows and the columns. An alpha image (Format_Alpha8, Grayscale8) or one of four
// bytes a pixel (RGB32, ARGB32 and their premultiplied form); any other is converted first.
void gaussianBlur(QImage& image, qreal sigma);

}  // namespace tavik
