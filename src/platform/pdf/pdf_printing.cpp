/*
 * Turns PDF pages into PNG bytes and opens the print dialog, both through the engine that
 * pdfEngine() supplies. A missing engine is a plain false in canRasterize but a PdfPrintingError
 * in the two calls that need it. Each of those takes the whole PDF again, so no document is kept
 * from one call to the next.
 */
#include "platform/pdf/pdf_printing.h"

#include "platform/os/toolkit_dialogs.h"
#include "platform/pdf/pdf_engine.h"

#include <QBuffer>
#include <QDialog>
#include <QImage>

namespace tavik {

using namespace Qt::StringLiterals;

namespace {

PdfEngine& engineOrThrow() {
    PdfEngine* engine = pdfEngine();
    if (!engine) {
        throw PdfPrintingError(u"Lecture des PDF indisponible"_s);
    }
    return *engine;
}

}  // namespace

bool QtPdfPrinting::canRasterize() {
    return pdfEngine() != nullptr;
}

QByteArray QtPdfPrinting::pagePng(const QByteArray& pdf, int pageIndex, int dpi) {
    const std::unique_ptr<PdfEngineDocument> document = engineOrThrow().open(pdf);
    if (!document) {
        throw PdfPrintingError(u"Document PDF illisible"_s);
    }
    // Tested before the page is measured or drawn, so a bad index gives empty bytes and not an
    // exception.
    if (pageIndex < 0 || pageIndex >= document->pageCount()) {
        return {};
    }
    const QSizeF points = document->pagePointSize(pageIndex);
    // A point is 1/72 inch: a page of 595 x 842 points at 150 dpi becomes 1240 x 1754 pixels.
    const QSize pixels(qRound(points.width() * dpi / 72.0), qRound(points.height() * dpi / 72.0));
    const QImage image = document->render(pageIndex, pixels);
    if (image.isNull()) {
        throw PdfPrintingError(u"Page PDF impossible à dessiner"_s);
    }
    QByteArray png;
    QBuffer out(&png);
    out.open(QIODevice::WriteOnly);
    if (!image.save(&out, "PNG")) {
        throw PdfPrintingError(u"Image PNG impossible à écrire"_s);
    }
    return png;
}

void QtPdfPrinting::openPrintDialog(QWidget* parent, const QString& documentName, const QByteArray& pdf,
                                    std::function<void(PrintOutcome)> done) {
    installToolkitTranslations();
    // The engine reports an unreadable document by returning false, as no exception crosses the
    // module's boundary; it becomes one here.
    if (!engineOrThrow().openPrintDialog(parent, documentName, pdf, std::move(done))) {
        throw PdfPrintingError(u"Document PDF illisible"_s);
    }
    // The dialog the module just opened, a window of its own: shown as the application shows
    // Qt's dialogs, within its window.
    if (parent != nullptr) {
        const QList<QDialog*> dialogs = parent->findChildren<QDialog*>(Qt::FindDirectChildrenOnly);
        // New children go to the end of the parent's list, so searching backwards meets the latest
        // dialog first. The class is tested by name, which needs no Qt Print Support header here.
        for (auto it = dialogs.crbegin(); it != dialogs.crend(); ++it) {
            if ((*it)->inherits("QPrintDialog") && (*it)->isVisible()) {
                presentToolkitDialog(*it, parent);
                break;
            }
        }
    }
}

QCoro::Task<bool> PdfPrinting::askCanRasterize() {
    co_return canRasterize();
}

const Provider<std::shared_ptr<PdfPrinting>> pdfPrintingProvider{
    "pdfPrintingProvider",
    [](Ref&) -> std::shared_ptr<PdfPrinting> { return std::make_shared<QtPdfPrinting>(); }};

}  // namespace tavik
