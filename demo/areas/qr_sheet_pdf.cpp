/*
 * Lays QR cards out row by row on A4 pages and returns the PDF's bytes. The card, the symbol and
 * the text are placed in turn from a cell that is a fraction of the page, so a changed margin
 * moves what lies inside it. The painter draws on the document's writer, so the document must
 * outlive it.
 */
#include "areas/qr_sheet_pdf.h"

#include "areas/text_pdf.h"

#include <QPageSize>
#include <QPainter>
#include <QScopeGuard>
#include <QUrl>

#include <qrencode.h>

#include <memory>

namespace tavik::demo::area {

using namespace Qt::StringLiterals;

namespace {

// The table's QR symbol (error correction M, four modules of quiet zone), each module a square of
// the box; nothing is drawn when the link cannot be encoded.
void drawQrSymbol(QPainter& p, const QRectF& box, const QString& link) {
    // The modules' black brush stays here: the next card's outline must not be filled with it.
    p.save();
    const auto restore = qScopeGuard([&p] { p.restore(); });
    p.fillRect(box, Qt::white);
    const QByteArray text = link.toUtf8();
    // Version 0 lets the library pick the smallest symbol that holds the text.
    std::unique_ptr<QRcode, decltype(&QRcode_free)> code(
        QRcode_encodeString8bit(text.constData(), 0, QR_ECLEVEL_M), &QRcode_free);
    if (!code) {
        return;
    }
    constexpr int kQuietZone = 4;
    const int width = code->width;
    // The quiet zone counts on both sides: 25 modules in a box of 99 give 99 / 33 = 3 units each,
    // the first starting 12 units in.
    const qreal m = box.width() / (width + 2 * kQuietZone);
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::black);
    for (int y = 0; y < width; ++y) {
        for (int x = 0; x < width; ++x) {
            // The low bit alone tells a dark module; the higher bits describe its role in the
            // symbol.
            if (code->data[y * width + x] & 1) {
                p.drawRect(QRectF(box.left() + (x + kQuietZone) * m, box.top() + (y + kQuietZone) * m, m, m));
            }
        }
    }
}

}  // namespace

// The token is escaped so that a "&" or "+" in it cannot alter the query. The origin must have no
// trailing slash.
QString qrTableLink(const QString& origin, const QString& token) {
    return origin + u"/client/redirection?token="_s + QString::fromLatin1(QUrl::toPercentEncoding(token));
}

QByteArray drawQrSheetPdf(const QString& origin, const QList<QJsonObject>& codes, int cols, int rows,
                          bool showLabel, bool showTable, bool marketingTexts) {
    A4PdfDocument document(u"QR codes"_s, 20);
    QPdfWriter& writer = document.writer;
    QPainter p(&writer);
    const QRectF page = QRectF(QPointF(0, 0), QSizeF(writer.width(), writer.height()));
    const qreal cellW = page.width() / cols;
    const qreal cellH = page.height() / rows;
    // Both counts must be at least 1, since cells and slots are found by dividing by them.
    const int perPage = cols * rows;
    for (int i = 0; i < codes.size(); ++i) {
        if (i > 0 && i % perPage == 0) {
            writer.newPage();
        }
        // With 3 columns and 4 rows, code 12 opens page two at slot 0, and slot 7 falls in column
        // 1, row 2.
        const int slot = i % perPage;
        const QRectF cell(page.left() + (slot % cols) * cellW, page.top() + (slot / cols) * cellH, cellW,
                          cellH);
        const QRectF card = cell.adjusted(6, 6, -6, -6);
        // Set again for each card, because the text below leaves the pen black.
        p.setPen(QPen(QColor(0xC6, 0x7A, 0x6A), 1));
        p.setBrush(Qt::NoBrush);
        p.drawRoundedRect(card, 8, 8);
        const qreal lines = (showLabel ? 1 : 0) + (marketingTexts ? 1 : 0);
        const qreal textRoom = 14 * lines + 8;
        // Width or height limits the square: a 188 by 248 card with two text lines gives min(172,
        // 196) = 172.
        const qreal side = std::min(card.width() - 16, card.height() - 16 - textRoom);
        const QRectF pattern(card.center().x() - side / 2, card.top() + 8, side, side);
        const QJsonObject& code = codes[i];
        drawQrSymbol(p, pattern, qrTableLink(origin, code.value("token"_L1).toString()));
        QFont font(u"Sans Serif"_s);
        font.setPixelSize(int(std::clamp(side / 10, 7.0, 12.0)));
        p.setFont(font);
        p.setPen(Qt::black);
        qreal y = pattern.bottom() + 4;
        if (showLabel) {
            QString text = code.value("label"_L1).toString();
            const int table = code.value("current_table_num"_L1).toInt();
            // A missing table number reads as 0 and is not printed.
            if (showTable && table > 0) {
                text += u" · Table n°"_s + QString::number(table);
            }
            p.drawText(QRectF(card.left() + 4, y, card.width() - 8, 14), Qt::AlignCenter, text);
            y += 14;
        }
        if (marketingTexts) {
            p.drawText(QRectF(card.left() + 4, y, card.width() - 8, 14), Qt::AlignCenter,
                       u"Scannez pour commander en ligne"_s);
        }
    }
    // Ending the painter completes the PDF, so it must come before the bytes are read.
    p.end();
    return document.bytes();
}

}  // namespace tavik::demo::area
