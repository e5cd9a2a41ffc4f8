// The PDF module: Qt PDF draws the pages, Qt Print Support prints them. The program loads it at
// its first document (platform/pdf/pdf_engine.h).

#include "platform/pdf/pdf_engine.h"

#include <QBuffer>
#include <QPainter>
#include <QPdfDocument>
#include <QPrintDialog>
#include <QPrinter>
#include <QSharedPointer>

#include <algorithm>

namespace tavik {
namespace {

using namespace Qt::StringLiterals;

class QtPdfEngineDocument final : public PdfEngineDocument {
  public:
    // Null when the bytes are not a readable PDF.
    static std::unique_ptr<QtPdfEngineDocument> read(const QByteArray& pdf) {
        if (pdf.isEmpty()) {
            return nullptr;
        }
        auto document = std::unique_ptr<QtPdfEngineDocument>(new QtPdfEngineDocument(pdf));
        document->buffer_.setData(document->bytes_);
        document->buffer_.open(QIODevice::ReadOnly);
        document->document_.load(&document->buffer_);
        if (document->document_.status() != QPdfDocument::Status::Ready) {
            return nullptr;
        }
        return document;
    }
    ~QtPdfEngineDocument() override {
        // The document reads the buffer until it is closed.
        document_.close();
    }

    int pageCount() const override { return document_.pageCount(); }
    QSizeF pagePointSize(int pageIndex) const override { return document_.pagePointSize(pageIndex); }
    QImage render(int pageIndex, QSize pixels) const override { return document_.render(pageIndex, pixels); }

  private:
    explicit QtPdfEngineDocument(QByteArray pdf) : bytes_(std::move(pdf)) {}

    QByteArray bytes_;
    QBuffer buffer_;
    // Drawing a page caches what it read: a logically constant operation.
    mutable QPdfDocument document_;
};

class QtPdfEngine final : public PdfEngine {
  public:
    std::unique_ptr<PdfEngineDocument> open(const QByteArray& pdf) override {
        return QtPdfEngineDocument::read(pdf);
    }

    bool openPrintDialog(QWidget* parent, const QString& documentName, const QByteArray& pdf,
                         std::function<void(PrintOutcome)> done) override {
        // Read the document first: a file that cannot be drawn is refused before any dialog shows.
        QSharedPointer<PdfEngineDocument> document(QtPdfEngineDocument::read(pdf).release());
        if (!document) {
            return false;
        }
        auto* printer = new QPrinter(QPrinter::HighResolution);
        printer->setDocName(documentName);
        printer->setFromTo(1, document->pageCount());
        auto* dialog = new QPrintDialog(printer, parent);
        dialog->setAttribute(Qt::WA_DeleteOnClose);
        dialog->setWindowTitle(u"Imprimer "_s + documentName);
        QObject::connect(dialog, &QObject::destroyed, [printer] { delete printer; });
        const auto tell = [done](PrintOutcome outcome) {
            if (done) {
                done(outcome);
            }
        };
        QObject::connect(dialog, &QDialog::rejected, [tell] { tell(PrintOutcome::cancelled); });
        QObject::connect(dialog, &QDialog::accepted, [printer, document, tell] {
            QPainter painter;
            // A printer that refuses the job, or cannot be reached, says so here or at its end.
            if (!painter.begin(printer)) {
                tell(PrintOutcome::failed);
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
            const bool ended = painter.end();
            tell(ended && printer->printerState() != QPrinter::Error ? PrintOutcome::printed
                                                                     : PrintOutcome::failed);
        });
        dialog->open();
        return true;
    }
};

}  // namespace
}  // namespace tavik

// The program reads the pointer back as the interface it points at.
extern "C" Q_DECL_EXPORT void* tavikPdfEngine() {
    static tavik::QtPdfEngine engine;
    return static_cast<tavik::PdfEngine*>(&engine);
}
