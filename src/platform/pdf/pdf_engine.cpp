/*
 * Gets the PDF engine from the program-module loader under a fixed name.
 */
#include "platform/pdf/pdf_engine.h"

#include "platform/modules/program_module.h"

namespace tavik {

PdfEngine* pdfEngine(QString* error) {
    return programModuleEngine<PdfEngine>("tavik_pdf", "tavikPdfEngine", error);
}

}  // namespace tavik
