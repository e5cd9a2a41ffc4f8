/*
 * Builds small PDF and PNG files in memory, drawn by Qt's own writers and returned as bytes.
 */
#include "support/pdf_samples.h"

#include <QBuffer>
#include <QImage>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>

namespace tavik::test {

QByteArray samplePdf(int pages) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QPdfWriter writer(&buffer);
    writer.setPageSize(QPageSize(QPageSize::A4));
    writer.setPageMargins(QMarginsF(0, 0, 0, 0));
    // At 72 dots per inch a unit is one point, so the square below measures 100 points a side.
    writer.setResolution(72);
    QPainter painter(&writer);
    for (int page = 0; page < pages; ++page) {
        // The first page comes with the writer: three pages take two newPage calls.
        if (page > 0) {
            writer.newPage();
        }
        painter.fillRect(QRect(0, 0, 100, 100), Qt::black);
        painter.drawText(QPoint(10, 130), QStringLiteral("Page %1").arg(page + 1));
    }
    // Ending the painter completes the document, so it must precede the return.
    painter.end();
    return bytes;
}

QByteArray samplePng(int width, int height) {
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(QColor(200, 80, 60));
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

}  // namespace tavik::test
