/*
 * Opens a PDF through the platform's engine and draws its pages as opaque images.
 * renderPageToWidth and renderPage differ only in how they work out the pixel size; both end in
 * render(), which checks the page, limits the size and throws when nothing can be drawn. pagePng
 * does the whole trip for one page with a temporary rasteriser.
 */
#include "shared/pdf/pdf_rasteriser.h"

#include "platform/pdf/pdf_engine.h"

#include <QBuffer>
#include <QPainter>

#include <cmath>

namespace tavik {

using namespace Qt::StringLiterals;

namespace {

// A page larger than this on either side is drawn smaller, in its proportions: a bogus page size or
// resolution must not ask for gigabytes of pixels.
constexpr int kMaxPagePixels = 8000;

}  // namespace

PdfRasteriser::PdfRasteriser(QByteArray pdf) : bytes_(std::move(pdf)) {
    PdfEngine* engine = bytes_.isEmpty() ? nullptr : pdfEngine();
    if (!engine) {
        return;
    }
    // Opened from the member, since the parameter has been moved from. bytes_ is declared before
    // document_, so it is also destroyed after it.
    document_ = engine->open(bytes_);
    ready_ = document_ && document_->pageCount() > 0;
}

// Defined here because the unique_ptr needs the full PdfEngineDocument type to delete it, and the
// header only declares it.
PdfRasteriser::~PdfRasteriser() = default;

int PdfRasteriser::pageCount() const {
    // Zero while not ready, so the index checks elsewhere refuse every page before document_,
    // possibly null, is used.
    return ready_ ? document_->pageCount() : 0;
}

QSizeF PdfRasteriser::pagePointSize(int pageIndex) const {
    if (pageIndex < 0 || pageIndex >= pageCount()) {
        return {};
    }
    return document_->pagePointSize(pageIndex);
}

QImage PdfRasteriser::render(int pageIndex, QSize pixels) const {
    if (pageIndex < 0 || pageIndex >= pageCount()) {
        throw PdfRasteriserError(u"Page PDF absente"_s);
    }
    if (pixels.isEmpty()) {
        throw PdfRasteriserError(u"Page PDF sans dimensions"_s);
    }
    if (pixels.width() > kMaxPagePixels || pixels.height() > kMaxPagePixels) {
        // Keeps the proportions: 10000 x 5000 becomes 8000 x 4000.
        pixels.scale(kMaxPagePixels, kMaxPagePixels, Qt::KeepAspectRatio);
    }
    const QImage drawn = document_->render(pageIndex, pixels);
    if (drawn.isNull()) {
        throw PdfRasteriserError(u"Page PDF impossible à dessiner"_s);
    }
    // Qt PDF leaves what the page does not paint transparent: a page is white paper.
    QImage page(drawn.size(), QImage::Format_RGB32);
    page.fill(Qt::white);
    QPainter painter(&page);
    painter.drawImage(0, 0, drawn);
    return page;
}

QImage PdfRasteriser::renderPageToWidth(int pageIndex, int width) const {
    const QSizeF points = pagePointSize(pageIndex);
    if (points.isEmpty() || width <= 0) {
        // The empty size makes render() throw, with the message for a missing page or for one
        // without dimensions.
        return render(pageIndex, {});
    }
    const int height = static_cast<int>(std::lround(width * points.height() / points.width()));
    return render(pageIndex, QSize(width, height));
}

QImage PdfRasteriser::renderPage(int pageIndex, int dpi) const {
    const QSizeF points = pagePointSize(pageIndex);
    // Points are 1/72 inch, so 595 points at 144 dpi make 1190 pixels.
    const QSize pixels(static_cast<int>(std::lround(points.width() * dpi / 72.0)),
                       static_cast<int>(std::lround(points.height() * dpi / 72.0)));
    return render(pageIndex, pixels);
}

QByteArray PdfRasteriser::pagePng(const QByteArray& pdf, int pageIndex, int dpi) {
    const PdfRasteriser rasteriser(pdf);
    if (!rasteriser.isReady()) {
        throw PdfRasteriserError(u"Document PDF illisible"_s);
    }
    // Checked here so that a missing page gives empty bytes; render() would throw for it.
    if (pageIndex < 0 || pageIndex >= rasteriser.pageCount()) {
        return {};
    }
    const QImage image = rasteriser.renderPage(pageIndex, dpi);
    QByteArray png;
    QBuffer out(&png);
    out.open(QIODevice::WriteOnly);
    if (!image.save(&out, "PNG")) {
        throw PdfRasteriserError(u"Image PNG impossible à écrire"_s);
    }
    return png;
}

}  // namespace tavik
