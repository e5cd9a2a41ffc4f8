#include "areas/qr_sheet_pdf.h"

#include <QBuffer>
#include <QCryptographicHash>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>

namespace tavik::demo::area {

using namespace Qt::StringLiterals;

namespace {

constexpr int kModules = 21;

// A finder-like square pattern seeded by the token, so that each card looks its own.
void drawTokenPattern(QPainter& p, const QRectF& box, const QString& token) {
    const QByteArray seed = QCryptographicHash::hash(token.toUtf8(), QCryptographicHash::Sha256);
    const qreal m = box.width() / kModules;
    p.fillRect(box, Qt::white);
    for (int y = 0; y < kModules; ++y) {
        for (int x = 0; x < kModules; ++x) {
            const bool corner =
                (x < 7 && y < 7) || (x >= kModules - 7 && y < 7) || (x < 7 && y >= kModules - 7);
            bool dark = false;
            if (corner) {
                const int cx = x < 7 ? x : x - (kModules - 7);
                const int cy = y < 7 ? y : y - (kModules - 7);
                dark = cx == 0 || cy == 0 || cx == 6 || cy == 6 || (cx >= 2 && cx <= 4 && cy >= 2 && cy <= 4);
            } else {
                const int bit = (y * kModules + x) % (seed.size() * 8);
                dark = (uchar(seed[bit / 8]) >> (bit % 8)) & 1;
            }
            if (dark) {
                p.fillRect(QRectF(box.left() + x * m, box.top() + y * m, m, m), Qt::black);
            }
        }
    }
}

}  // namespace

QByteArray drawQrSheetPdf(const QList<QJsonObject>& codes, int cols, int rows, bool showLabel, bool showTable,
                          bool marketingTexts) {
    QByteArray bytes;
    QBuffer out(&bytes);
    out.open(QIODevice::WriteOnly);
    QPdfWriter writer(&out);
    writer.setPageSize(QPageSize(QPageSize::A4));
    writer.setResolution(72);
    writer.setPageMargins(QMarginsF(20, 20, 20, 20), QPageLayout::Point);
    writer.setTitle(u"QR codes"_s);
    QPainter p(&writer);
    const QRectF page = QRectF(QPointF(0, 0), QSizeF(writer.width(), writer.height()));
    const qreal cellW = page.width() / cols;
    const qreal cellH = page.height() / rows;
    const int perPage = cols * rows;
    for (int i = 0; i < codes.size(); ++i) {
        if (i > 0 && i % perPage == 0) {
            writer.newPage();
        }
        const int slot = i % perPage;
        const QRectF cell(page.left() + (slot % cols) * cellW, page.top() + (slot / cols) * cellH, cellW,
                          cellH);
        const QRectF card = cell.adjusted(6, 6, -6, -6);
        p.setPen(QPen(QColor(0xC6, 0x7A, 0x6A), 1));
        p.drawRoundedRect(card, 8, 8);
        const qreal lines = (showLabel ? 1 : 0) + (marketingTexts ? 1 : 0);
        const qreal textRoom = 14 * lines + 8;
        const qreal side = std::min(card.width() - 16, card.height() - 16 - textRoom);
        const QRectF pattern(card.center().x() - side / 2, card.top() + 8, side, side);
        const QJsonObject& code = codes[i];
        drawTokenPattern(p, pattern, code.value("token"_L1).toString());
        QFont font(u"Sans Serif"_s);
        font.setPixelSize(int(std::clamp(side / 10, 7.0, 12.0)));
        p.setFont(font);
        p.setPen(Qt::black);
        qreal y = pattern.bottom() + 4;
        if (showLabel) {
            QString text = code.value("label"_L1).toString();
            const int table = code.value("current_table_num"_L1).toInt();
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
    p.end();
    return bytes;
}

}  // namespace tavik::demo::area
