#pragma once

// The platform's handling of PDF documents made by the server: turning a page into an image (Qt
// PDF) and the print dialog (Qt Print Support). Tests replace it through pdfPrintingProvider.

#include "platform/pdf/pdf_engine.h"
#include "platform/state/provider.h"

#include <QByteArray>
#include <QCoro/QCoroTask>
#include <QString>

#include <memory>
#include <stdexcept>

class QWidget;

namespace tavik {

// A document that cannot be read or drawn, or a print dialog that cannot be shown.
class PdfPrintingError : public std::runtime_error {
  public:
    explicit PdfPrintingError(const QString& message) : std::runtime_error(message.toStdString()) {}
};

class PdfPrinting {
  public:
    virtual ~PdfPrinting() = default;
    // Whether this platform can turn PDF pages into images.
    virtual bool canRasterize() = 0;
    // The same question for callers that wait for the answer with a time limit of their own: a
    // platform may answer later, or never. Fails with PdfPrintingError when it cannot tell.
    virtual QCoro::Task<bool> askCanRasterize();
    // Page `pageIndex` (from 0) at `dpi` as PNG bytes; empty when the document has no such page.
    // Throws PdfPrintingError when the document cannot be read or drawn.
    virtual QByteArray pagePng(const QByteArray& pdf, int pageIndex, int dpi) = 0;
    // Opens the print dialog for the document, without waiting for the user, and tells `done`
    // whether the document was printed, left there, or not taken by the printer. Throws
    // PdfPrintingError when it cannot be opened.
    virtual void openPrintDialog(QWidget* parent, const QString& documentName, const QByteArray& pdf,
                                 std::function<void(PrintOutcome)> done = {}) = 0;
};

// Qt PDF and Qt Print Support.
class QtPdfPrinting final : public PdfPrinting {
  public:
    bool canRasterize() override;
    QByteArray pagePng(const QByteArray& pdf, int pageIndex, int dpi) override;
    void openPrintDialog(QWidget* parent, const QString& documentName, const QByteArray& pdf,
                         std::function<void(PrintOutcome)> done = {}) override;
};

extern const Provider<std::shared_ptr<PdfPrinting>> pdfPrintingProvider;

}  // namespace tavik
