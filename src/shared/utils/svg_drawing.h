#pragma once

// Qt Svg lives in the module tavik_svg (src/modules/svg), loaded at the first drawing read: the
// program starts without it, and its first screen draws none.

#include <QByteArray>
#include <QRectF>

#include <memory>

class QPainter;

namespace tavik {

// An SVG document read once, drawn as often as needed.
class SvgDrawing {
  public:
    virtual ~SvgDrawing() = default;
    // Draws the document's view box into `bounds`.
    virtual void render(QPainter& painter, const QRectF& bounds) = 0;
};

class SvgEngine {
  public:
    virtual ~SvgEngine() = default;
    virtual std::unique_ptr<SvgDrawing> read(const QByteArray& svg) = 0;
};

// The engine, its module loaded at the first call; null when the module cannot be loaded, with
// the reason in `error` when given.
SvgEngine* svgEngine(QString* error = nullptr);

// `svg` read by the engine; null when the module cannot be loaded (which is logged once).
std::unique_ptr<SvgDrawing> readSvgDrawing(const QByteArray& svg);

}  // namespace tavik
