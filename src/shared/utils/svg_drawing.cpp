#include "shared/utils/svg_drawing.h"

#include "platform/modules/program_module.h"

namespace tavik {

SvgEngine* svgEngine(QString* error) {
    return programModuleEngine<SvgEngine>("tavik_svg", "tavikSvgEngine", error);
}

std::unique_ptr<SvgDrawing> readSvgDrawing(const QByteArray& svg) {
    SvgEngine* engine = svgEngine();
    return engine ? engine->read(svg) : nullptr;
}

}  // namespace tavik
