/*
 * Lays text out from top to bottom on in-memory A4 pages, with `y` as the height already used on
 * the current page. Each row is measured in the font that will draw it, so the font is set before
 * both steps. The title appears once, at the top of the first page.
 */
#include "areas/text_pdf.h"

#include <QBuffer>
#include <QFont>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>

#include <algorithm>

namespace tavik::demo::area {

using namespace Qt::StringLiterals;

A4PdfDocument::A4PdfDocument(const QString& title, qreal marginPoints) {
    out_.open(QIODevice::WriteOnly);
    writer.setPageSize(QPageSize(QPageSize::A4));
    writer.setResolution(72);
    writer.setPageMargins(QMarginsF(marginPoints, marginPoints, marginPoints, marginPoints),
                          QPageLayout::Point);
    writer.setTitle(title);
    writer.setCreator(u"Tavik"_s);
}

QByteArray textPdf(const QString& title, const QStringList& lines, PdfKind kind) {
    A4PdfDocument document(title, 40);
    QPdfWriter& writer = document.writer;
    if (kind == PdfKind::archival) {
        // Set before the painter starts, because the document's opening depends on it.
        writer.setPdfVersion(QPagedPaintDevice::PdfVersion_A1b);
    }
    QPainter p(&writer);
    const qreal width = writer.width();
    const qreal height = writer.height();
    QFont titleFont(u"Sans Serif"_s);
    titleFont.setPixelSize(16);
    titleFont.setBold(true);
    QFont bodyFont(u"Sans Serif"_s);
    bodyFont.setPixelSize(11);
    p.setFont(titleFont);
    const QRectF titleBox = p.boundingRect(QRectF(0, 0, width, height), Qt::TextWordWrap, title);
    p.drawText(QRectF(0, 0, width, titleBox.height()), Qt::TextWordWrap, title);
    qreal y = titleBox.height() + 14;
    p.setFont(bodyFont);
    constexpr qreal kLine = 16;
    for (const QString& line : lines) {
        const qsizetype tab = line.indexOf(u'\t');
        // A long sentence wraps; a line with a figure keeps to one line.
        const qreal tall =
            tab < 0
                ? std::max(kLine,
                           p.boundingRect(QRectF(0, 0, width, height), Qt::TextWordWrap, line).height() + 4)
                : kLine;
        // With 40 point margins the page offers about 842 - 80 = 762 points, so a 16 point row at
        // 750 goes to the next page.
        if (y + tall > height) {
            writer.newPage();
            y = 0;
        }
        if (tab < 0) {
            p.drawText(QRectF(0, y, width, tall), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextWordWrap, line);
        } else {
            p.drawText(QRectF(0, y, width, kLine), Qt::AlignLeft | Qt::AlignVCenter, line.left(tab));
            // Only the first tab splits the line; later ones stay in the right-hand text.
            p.drawText(QRectF(0, y, width, kLine), Qt::AlignRight | Qt::AlignVCenter, line.mid(tab + 1));
        }
        y += tall;
    }
    // Ending the painter writes the rest of the PDF into the buffer; bytes read earlier would be
    // an incomplete file.
    p.end();
    return document.bytes();
}

}  // namespace tavik::demo::area
