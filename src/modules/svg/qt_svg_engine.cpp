// The SVG module: Qt Svg draws the documents. The program loads it at its first drawing
// (shared/utils/svg_drawing.h).

#include "shared/utils/svg_drawing.h"

#include <QSvgRenderer>

namespace tavik {
namespace {

class QtSvgDrawing final : public SvgDrawing {
  public:
    explicit QtSvgDrawing(const QByteArray& svg) : renderer_(svg) {}

    void render(QPainter& painter, const QRectF& bounds) override { renderer_.render(&painter, bounds); }

  private:
    QSvgRenderer renderer_;
};

class QtSvgEngine final : public SvgEngine {
  public:
    std::unique_ptr<SvgDrawing> read(const QByteArray& svg) override {
        return std::make_unique<QtSvgDrawing>(svg);
    }
};

}  // namespace
}  // namespace tavik

// The program reads the pointer back as the interface it points at.
extern "C" Q_DECL_EXPORT void* tavikSvgEngine() {
    static tavik::QtSvgEngine engine;
    return static_cast<tavik::SvgEngine*>(&engine);
}
