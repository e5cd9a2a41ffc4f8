/*
 * Draws a restaurant's branding on two surfaces, an A4 PDF and a one-bit receipt raster, and
 * reduces a closing message to characters the receipt can carry. Both drawings go through the same
 * wordmark routine, which takes its proportions from the box it is handed, so a change there shows
 * on paper and on the receipt alike. Nothing is kept between calls: each one builds its own
 * document, image or string and returns the result.
 */
#include "areas/branding_documents.h"

#include "areas/text_pdf.h"

#include <QFont>
#include <QFontMetricsF>
#include <QImage>
#include <QPageSize>
#include <QPainter>
#include <QRegularExpression>

namespace tavik::demo::area {

using namespace Qt::StringLiterals;

namespace {

// The initials of a restaurant's name, its articles left out: "Le Bistrot des Halles" gives "BH".
QString initialesDe(const QString& nom) {
    // Compared in lower case. The split below also cuts at apostrophes and hyphens, which is why
    // the bare "l" and "d" are listed: "L'Auberge" becomes "L" and "Auberge", and only the "A" is
    // kept.
    static const QStringList articles{u"le"_s, u"la"_s, u"les"_s, u"l"_s,  u"de"_s, u"des"_s,
                                      u"du"_s, u"d"_s,  u"et"_s,  u"au"_s, u"aux"_s};
    QString initiales;
    for (const QString& mot : nom.split(QRegularExpression(u"[\\s'’-]+"_s), Qt::SkipEmptyParts)) {
        if (!articles.contains(mot.toLower()) && initiales.size() < 2) {
            initiales.append(mot.at(0).toUpper());
        }
    }
    // A name made only of articles would give nothing, so its first letter is used: "Les" gives
    // "L". An empty name stays empty.
    return initiales.isEmpty() && !nom.isEmpty() ? nom.left(1).toUpper() : initiales;
}

// The demo restaurant's logo: a disc holding its initials, then its name in capitals, made smaller
// until it fits the box whole.
void drawWordmark(QPainter& p, const QRectF& box, const QString& nom) {
    // The save and the restore at the end keep the pen, brush and fonts set here from leaking into
    // the caller's painter.
    p.save();
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::black);
    // The disc is as high as the box, but never wider than a quarter of it, which leaves room for
    // the name. On the 384-dot raster the box is about 338 by 76.8, so the side is 76.8 and the
    // name starts at 32 pixels.
    const qreal side = std::min(box.height(), box.width() / 4);
    const QRectF mark(box.left(), box.top() + (box.height() - side) / 2, side, side);
    p.drawEllipse(mark);
    QFont initiales(u"DejaVu Sans"_s);
    initiales.setBold(true);
    initiales.setPixelSize(std::max(6, int(side * 0.4)));
    p.setFont(initiales);
    p.setPen(Qt::white);
    p.drawText(mark, Qt::AlignCenter, initialesDe(nom));
    p.setPen(Qt::black);
    QFont font(u"DejaVu Sans"_s);
    font.setBold(true);
    int pixels = std::max(8, int(side * 0.42));
    font.setPixelSize(pixels);
    const QRectF texte(mark.right() + side * 0.3, box.top(), box.right() - mark.right() - side * 0.3,
                       box.height());
    const QString capitales = nom.toUpper();
    // Measured against the painter's own device, since the PDF and the raster need not share a
    // resolution. The loop stops at 6 pixels whatever the width, so it ends for a name of any
    // length.
    while (pixels > 6 && QFontMetricsF(font, p.device()).horizontalAdvance(capitales) > texte.width()) {
        font.setPixelSize(--pixels);
    }
    p.setFont(font);
    p.drawText(texte, Qt::AlignVCenter | Qt::AlignLeft | Qt::TextSingleLine, capitales);
    p.restore();
}

}  // namespace

QByteArray drawBonCommandePdf(const QString& restoNom, const QString& restoAdresse, bool logoShown,
                              const QString& footerText) {
    A4PdfDocument document(u"Bon de commande"_s, 36);
    QPdfWriter& writer = document.writer;
    QPainter p(&writer);
    const qreal w = writer.width();
    const qreal h = writer.height();
    // The running top of the next block: each block draws at y, then adds its own height and gap.
    qreal y = 0;
    if (logoShown) {
        drawWordmark(p, QRectF(0, y, w, 48), restoNom);
        y += 60;
    } else {
        QFont name(u"DejaVu Sans"_s, 16, QFont::Bold);
        p.setFont(name);
        p.drawText(QRectF(0, y, w, 28), Qt::AlignLeft | Qt::AlignVCenter, restoNom);
        y += 34;
    }
    QFont body(u"DejaVu Sans"_s, 9);
    p.setFont(body);
    p.drawText(QRectF(0, y, w, 16), Qt::AlignLeft, restoAdresse);
    y += 30;
    QFont title(u"DejaVu Sans"_s, 13, QFont::Bold);
    p.setFont(title);
    p.drawText(QRectF(0, y, w, 22), Qt::AlignLeft, u"BON DE COMMANDE N° BC-EXEMPLE"_s);
    y += 28;
    p.setFont(body);
    p.drawText(QRectF(0, y, w, 16), Qt::AlignLeft,
               u"Fournisseur : Primeurs de Rungis — livraison sous 48 h"_s);
    y += 30;
    const QList<QStringList> lines{
        {u"Tomates grappe (kg)"_s, u"12"_s, u"2,80 €"_s, u"33,60 €"_s},
        {u"Beurre doux AOP (plaquette 250 g)"_s, u"20"_s, u"2,15 €"_s, u"43,00 €"_s},
        {u"Farine T55 (sac 25 kg)"_s, u"2"_s, u"21,90 €"_s, u"43,80 €"_s}};
    // Left edges of the columns. A cell ends where the next one starts and the last ends at the
    // page width: with w = 500 the edges are 0, 275, 350 and 425, and the last cell is 75 wide. A
    // line must not hold more cells than there are edges.
    const QList<qreal> columns{0, w * 0.55, w * 0.7, w * 0.85};
    p.setPen(QPen(Qt::black, 0.5));
    p.drawLine(QPointF(0, y), QPointF(w, y));
    y += 6;
    for (const QStringList& line : lines) {
        for (int i = 0; i < line.size(); ++i) {
            p.drawText(QRectF(columns[i], y, (i + 1 < columns.size() ? columns[i + 1] : w) - columns[i], 16),
                       i == 0 ? Qt::AlignLeft : Qt::AlignRight, line[i]);
        }
        y += 20;
    }
    p.drawLine(QPointF(0, y), QPointF(w, y));
    y += 8;
    // Fixed text, the sum of the three sample lines: 33,60 + 43,00 + 43,80. Changing a line means
    // changing it here too.
    p.drawText(QRectF(0, y, w, 16), Qt::AlignRight, u"Total HT : 120,40 €"_s);
    // Placed from the bottom of the page, not from y, so it stays put when the blocks above change
    // height.
    if (!footerText.isEmpty()) {
        const QRectF footer(0, h - 120, w, 110);
        p.drawLine(footer.topLeft(), footer.topRight());
        p.drawText(footer.adjusted(0, 8, 0, 0), Qt::AlignLeft | Qt::TextWordWrap, footerText);
    }
    // Ending the painter completes the PDF, so it has to come before the bytes are taken.
    p.end();
    return document.bytes();
}

QString drawTicketLogoRaster(const QString& restoNom, int dots) {
    const int rows = dots == 576 ? 120 : 96;
    QImage canvas(dots, rows, QImage::Format_RGB32);
    canvas.fill(Qt::white);
    {
        // The inner scope destroys the painter before the canvas's pixels are read.
        QPainter p(&canvas);
        p.setRenderHint(QPainter::Antialiasing);
        drawWordmark(p, QRectF(dots * 0.06, rows * 0.1, dots * 0.88, rows * 0.8), restoNom);
    }
    // Exact only for a width that is a multiple of 8: 48 bytes for 384 dots, 72 for 576.
    const int rowBytes = dots / 8;
    QByteArray bits(rowBytes * rows, '\0');
    for (int y = 0; y < rows; ++y) {
        for (int x = 0; x < dots; ++x) {
            // Antialiasing leaves grey edges; the darker half becomes black and the rest stays
            // white.
            if (qGray(canvas.pixel(x, y)) < 128) {
                // The leftmost dot is the highest bit: x = 10 falls in byte 1 with mask 0x80 >> 2,
                // or 0x20.
                bits[y * rowBytes + x / 8] = char(uchar(bits[y * rowBytes + x / 8]) | (0x80 >> (x % 8)));
            }
        }
    }
    return QString::fromLatin1(bits.toBase64());
}

QString printableClosingMessage(const QString& message) {
    QString plain;
    // Canonical decomposition splits "é" into "e" and a combining accent, so skipping the marks
    // leaves the bare letter.
    for (const QChar c : message.normalized(QString::NormalizationForm_D)) {
        if (c.category() == QChar::Mark_NonSpacing) {
            continue;
        }
        plain.append(c);
    }
    // Ligatures have no canonical decomposition, so the loop above leaves them whole and they are
    // spelled out here.
    plain.replace(u"œ"_s, u"oe"_s).replace(u"Œ"_s, u"OE"_s).replace(u"æ"_s, u"ae"_s).replace(u"Æ"_s, u"AE"_s);
    // Curly quotes, long dashes and the ellipsis lie above Latin-1 and would each end as "?" below
    // if they were not replaced first.
    plain.replace(u'\u2019', u'\'')
        .replace(u'\u2018', u'\'')
        .replace(u'\u201C', u'"')
        .replace(u'\u201D', u'"');
    plain.replace(u'\u2013', u'-').replace(u'\u2014', u'-').replace(u"\u2026"_s, u"..."_s);
    QString out;
    // Latin-1 and the euro sign hold for the printer's code page here; the rest does not.
    for (const char32_t c : plain.toUcs4()) {
        out.append(c < 256 || c == 0x20AC ? QString::fromUcs4(&c, 1) : u"?"_s);
    }
    return out;
}

}  // namespace tavik::demo::area
