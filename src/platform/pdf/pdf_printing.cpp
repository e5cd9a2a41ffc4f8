#include "platform/pdf/pdf_printing.h"

#include <QBuffer>
#include <QImage>
#include <QPainter>
#include <QPdfDocument>
#include <QPrintDialog>
#include <QPrinter>
#include <QSharedPointer>

namespace tavik {

using namespace Qt::StringLiterals;

namespace {

// Loads the bytes into a document; the buffer must outlive the document's use of it.
void loadPdf(QPdfDocument& document, QBuffer& buffer) {
    buffer.open(QIODevice::ReadOnly);
    document.load(&buffer);
    if (document.status() != QPdfDocument::Status::Ready) {
        throw PdfPrintingError(u"Document PDF illisible"_s);
    }
}

QImage renderPage(QPdfDocument& document, int pageIndex, int dpi) {
    const QSizeF points = document.pagePointSize(pageIndex);
    const QSize pixels(qRound(points.width() * dpi / 72.0), qRound(points.height() * dpi / 72.0));
    QImage image = document.render(pageIndex, pixels);
    if (image.isNull()) {
        throw PdfPrintingError(u"Page PDF impossible à dessiner"_s);
    }
    return image;
}

}  // namespace

bool QtPdfPrinting::canRasterize() {
    return true;
}

QByteArray QtPdfPrinting::pagePng(const QByteArray& pdf, int pageIndex, int dpi) {
    QByteArray bytes = pdf;
    QBuffer buffer(&bytes);
    QPdfDocument document;
    loadPdf(document, buffer);
    if (pageIndex < 0 || pageIndex >= document.pageCount()) {
        return {};
    }
    const QImage image = renderPage(document, pageIndex, dpi);
    QByteArray png;
    QBuffer out(&png);
    out.open(QIODevice::WriteOnly);
    if (!image.save(&out, "PNG")) {
        throw PdfPrintingError(u"Image PNG impossible à écrire"_s);
    }
    return png;
}

void QtPdfPrinting::openPrintDialog(QWidget* parent, const QString& documentName, const QByteArray& pdf) {
    // Read the document first: a file that cannot be drawn is refused before any dialog shows.
    auto bytes = QSharedPointer<QByteArray>::create(pdf);
    auto buffer = QSharedPointer<QBuffer>::create(bytes.get());
    auto document = QSharedPointer<QPdfDocument>::create();
    loadPdf(*document, *buffer);
    auto* printer = new QPrinter(QPrinter::HighResolution);
    printer->setDocName(documentName);
    printer->setFromTo(1, document->pageCount());
    auto* dialog = new QPrintDialog(printer, parent);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->setWindowTitle(u"Imprimer "_s + documentName);
    QObject::connect(dialog, &QObject::destroyed, [printer] { delete printer; });
    QObject::connect(dialog, &QDialog::accepted, [printer, document, buffer, bytes] {
        QPainter painter;
        if (!painter.begin(printer)) {
            return;
        }
        const int dpi = printer->resolution();
        const int first = std::max(printer->fromPage(), 1) - 1;
        const int last = printer->toPage() > 0 ? std::min(printer->toPage(), document->pageCount())
                                               : document->pageCount();
        for (int page = first; page < last; ++page) {
            if (page > first) {
                printer->newPage();
            }
            const QImage image =
                document->render(page, (document->pagePointSize(page) * dpi / 72.0).toSize());
            const QRect target = painter.viewport();
            const QSize fitted = image.size().scaled(target.size(), Qt::KeepAspectRatio);
            painter.drawImage(QRect(target.topLeft(), fitted), image);
        }
        painter.end();
    });
    dialog->open();
}

QCoro::Task<bool> PdfPrinting::askCanRasterize() {
    co_return canRasterize();
}

const Provider<std::shared_ptr<PdfPrinting>> pdfPrintingProvider{
    "pdfPrintingProvider",
    [](Ref&) -> std::shared_ptr<PdfPrinting> { return std::make_shared<QtPdfPrinting>(); }};

}  // namespace tavik
