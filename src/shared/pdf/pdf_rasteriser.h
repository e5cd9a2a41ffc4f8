#pragma once

// Turns the pages of a PDF held in memory into images (the PDF engine's module). One loaded
// document serves every page asked of it; the bytes are kept with it, so a caller may drop its own
// copy. Without the module, every document reads as not ready.

#include <QByteArray>
#include <QImage>
#include <QSizeF>
#include <QString>

#include <memory>
#include <stdexcept>

namespace tavik {

class PdfEngineDocument;

// A document that cannot be read, or a page that cannot be drawn.
class PdfRasteriserError : public std::runtime_error {
  public:
    explicit PdfRasteriserError(const QString& message) : std::runtime_error(message.toStdString()) {}
};

class PdfRasteriser {
  public:
    // Reads the document; a file that is not a readable PDF leaves it not ready (no page).
    explicit PdfRasteriser(QByteArray pdf);
    ~PdfRasteriser();
    PdfRasteriser(const PdfRasteriser&) = delete;
    PdfRasteriser& operator=(const PdfRasteriser&) = delete;

    bool isReady() const { return ready_; }
    const QByteArray& bytes() const { return bytes_; }
    int pageCount() const;
    // The page's size in points (1/72 inch); empty for a page the document does not have.
    QSizeF pagePointSize(int pageIndex) const;
    // The page drawn on white at `width` pixels, its height following the page's proportions.
    // Throws PdfRasteriserError for a page the document does not have or cannot draw.
    QImage renderPageToWidth(int pageIndex, int width) const;
    // The page at `dpi` dots per inch.
    QImage renderPage(int pageIndex, int dpi) const;

    // Page `pageIndex` (from 0) of `pdf` at `dpi`, as PNG bytes; empty when the document has no
    // such page. Throws PdfRasteriserError when the document cannot be read or the page drawn.
    static QByteArray pagePng(const QByteArray& pdf, int pageIndex, int dpi);

  private:
    QImage render(int pageIndex, QSize pixels) const;

    QByteArray bytes_;
    std::unique_ptr<PdfEngineDocument> document_;
    bool ready_ = false;
};

}  // namespace tavik
