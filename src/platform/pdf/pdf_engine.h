#pragma once

// The PDF engine (Qt PDF and Qt Print Support) lives in a module of its own, loaded at the first
// document drawn or printed: the program starts without those libraries and the PDF renderer they
// carry. Only this interface crosses the module's boundary, and no exception does.

#include <QByteArray>
#include <QImage>
#include <QSize>
#include <QSizeF>
#include <QString>

#include <functional>
#include <memory>

class QWidget;

namespace tavik {

// What became of a document sent to the print dialog: printed, left there by the user, or not
// taken by the printer (one that refuses it or cannot be reached).
enum class PrintOutcome { printed, cancelled, failed };

// A document read by the engine. It keeps its own copy of the bytes.
class PdfEngineDocument {
  public:
    virtual ~PdfEngineDocument() = default;
    virtual int pageCount() const = 0;
    // In points (1/72 inch).
    virtual QSizeF pagePointSize(int pageIndex) const = 0;
    // The page drawn at `pixels`; a null image when it cannot be drawn. Unpainted parts stay
    // transparent.
    virtual QImage render(int pageIndex, QSize pixels) const = 0;
};

class PdfEngine {
  public:
    virtual ~PdfEngine() = default;
    // Null when the bytes are not a readable PDF.
    virtual std::unique_ptr<PdfEngineDocument> open(const QByteArray& pdf) = 0;
    // Opens the print dialog for the document without waiting for the user, and tells `done` what
    // became of it once the dialog has closed; false when the document cannot be read (nothing
    // shows then, and `done` is not called).
    virtual bool openPrintDialog(QWidget* parent, const QString& documentName, const QByteArray& pdf,
                                 std::function<void(PrintOutcome)> done) = 0;
};

// The engine, its module loaded at the first call (platform/modules/program_module.h); null when
// the module cannot be loaded, with the reason in `error` when given. Call from the GUI thread.
PdfEngine* pdfEngine(QString* error = nullptr);

}  // namespace tavik
