/*
 * Holds paintText to QPainter::drawText pixel for pixel, and measuredTextRect to
 * QFontMetrics::boundingRect rectangle for rectangle. The last test joins the two, measuring a
 * text first and then painting it in a box of the measured height. Nothing is compared with a
 * tolerance, so both sides of a comparison must get the same font, pen, box and flags.
 */
#include "shared/utils/painted_text.h"
#include "shared/utils/text_measure.h"

#include <gtest/gtest.h>

#include <QFont>
#include <QFontMetrics>
#include <QImage>
#include <QPainter>

namespace tavik {
namespace {

using namespace Qt::StringLiterals;

// The flags join alignment and text flags in one int, the form in which drawText takes them.
struct PaintedTextCase {
    const char* what;
    QString text;
    QRect box;
    int flags;
};

// The same text painted by drawText and by paintText on two white pictures.
QImage paintedTextPicture(const PaintedTextCase& c, bool kept) {
    QImage picture(QSize(220, 120), QImage::Format_ARGB32_Premultiplied);
    picture.fill(Qt::white);
    QPainter painter(&picture);
    QFont font(u"DejaVu Sans"_s);
    font.setPixelSize(15);
    font.setWeight(QFont::DemiBold);
    // The colour reaches both branches through the painter, while the font goes to paintText as an
    // argument and to drawText through setFont.
    painter.setPen(QColor(30, 40, 50));
    if (kept) {
        // Twice: the second paint comes from the layout kept by the first.
        paintText(painter, font, c.box, c.flags, c.text);
        // Without this the smoothed edges of the letters would be blended twice and come out
        // darker than a single drawText leaves them.
        painter.fillRect(picture.rect(), Qt::white);
        paintText(painter, font, c.box, c.flags, c.text);
    } else {
        painter.setFont(font);
        painter.drawText(c.box, c.flags, c.text);
    }
    return picture;
}

TEST(PaintedTextTest, PaintsWhatDrawTextPaintsPixelForPixel) {
    // Away from (0, 0), so a text painted without regard to the box's corner would land elsewhere
    // and fail.
    const QRect box(7, 9, 150, 80);
    const PaintedTextCase cases[] = {
        {"one line", u"DISPONIBLE"_s, box, Qt::AlignLeft | Qt::AlignVCenter},
        {"wrapped at words", u"Salade César aux croûtons et copeaux 12"_s, box,
         Qt::AlignLeft | Qt::AlignVCenter | Qt::TextWordWrap},
        {"a word wider than the box, clipped", u"Anticonstitutionnellement délicieux"_s, QRect(5, 5, 90, 40),
         Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap},
        {"centred both ways", u"12,50 €"_s, box, Qt::AlignCenter},
        {"at the bottom right", u"Plat du jour"_s, box, Qt::AlignRight | Qt::AlignBottom | Qt::TextWordWrap},
        {"a line break", u"Burger\nmaison"_s, box, Qt::AlignLeft | Qt::AlignTop},
        {"a flag drawn by drawText itself", u"&Valider"_s, box, Qt::AlignLeft | Qt::TextShowMnemonic},
        {"empty", QString(), box, Qt::AlignLeft | Qt::AlignVCenter},
    };
    QImage blank(QSize(220, 120), QImage::Format_ARGB32_Premultiplied);
    blank.fill(Qt::white);
    for (const PaintedTextCase& c : cases) {
        const QImage drawn = paintedTextPicture(c, false);
        EXPECT_EQ(paintedTextPicture(c, true), drawn) << c.what;
        // Only the empty text may leave the picture white. Otherwise two pictures on which nothing
        // was drawn would agree and the comparison above would prove nothing.
        EXPECT_EQ(drawn == blank, c.text.isEmpty()) << c.what;
    }
}

TEST(PaintedTextTest, MeasuresWhatBoundingRectMeasures) {
    QFont plain(u"DejaVu Sans"_s);
    plain.setPixelSize(15);
    QFont spaced(u"DejaVu Sans"_s);
    // A fractional point size and a spacing of 0.6 pixel give widths that fall between whole
    // pixels, where rounding in another way than Qt does would show.
    spaced.setPointSizeF(10.5);
    spaced.setWeight(QFont::DemiBold);
    spaced.setLetterSpacing(QFont::AbsoluteSpacing, 0.6);
    const QString texts[] = {
        u"DISPONIBLE"_s,
        u"Salade César aux croûtons et copeaux 12"_s,
        u"Anticonstitutionnellement délicieux"_s,
        u"12,50 €"_s,
        u"Burger\nmaison"_s,
        u"  espaces  autour  "_s,
        u"Café & thé"_s,
        u"a"_s,
        QString(),
    };
    // From no room for even one letter (0 and 1) to wide enough that the short texts need no
    // wrapping.
    const int widths[] = {0, 1, 37, 90, 150, 400};
    const int flagSets[] = {
        Qt::AlignLeft | Qt::AlignTop,
        Qt::TextWordWrap,
        Qt::AlignLeft | Qt::TextWordWrap,
        Qt::AlignLeft | Qt::AlignVCenter | Qt::TextWordWrap,
        Qt::AlignRight | Qt::AlignBottom | Qt::TextWordWrap,
        Qt::AlignHCenter | Qt::AlignTop,
        Qt::AlignCenter | Qt::TextWordWrap,
    };
    for (const QFont& font : {plain, spaced}) {
        for (const QString& text : texts) {
            for (const int width : widths) {
                for (const int flags : flagSets) {
                    // The box is practically endless in height, so no text is too tall for it.
                    // Flags such as AlignBottom place the expected rectangle far down in it, and
                    // measuredTextRect must give that same position, not just the same size.
                    const QRect expected =
                        QFontMetrics(font).boundingRect(QRect(0, 0, width, INT_MAX), flags, text);
                    EXPECT_EQ(measuredTextRect(font, text, width, flags), expected)
                        << text.toStdString() << " at " << width << " px, flags " << flags;
                }
            }
        }
    }
}

TEST(PaintedTextTest, PaintsAMeasuredTextAsDrawTextDoes) {
    // The layout the measure kept is the one painted.
    QFont font(u"DejaVu Sans"_s);
    font.setPixelSize(14);
    const QString text = u"Côte de bœuf grillée, sauce au poivre 7"_s;
    const int flags = Qt::AlignLeft | Qt::AlignVCenter | Qt::TextWordWrap;
    // Measured without the AlignVCenter used for painting: vertical alignment does not change
    // where lines break.
    const QRect measured = measuredTextRect(font, text, 120, Qt::AlignLeft | Qt::TextWordWrap);
    // The width is the 120 that was measured for, not measured.width(), as a narrower box could
    // wrap the text differently. The height is the measured one, which leaves vertical centring no
    // room to shift the lines.
    const QRect box(QPoint(6, 4), QSize(120, measured.height()));
    QImage kept(QSize(160, 120), QImage::Format_ARGB32_Premultiplied);
    QImage drawn(kept.size(), kept.format());
    for (QImage* picture : {&kept, &drawn}) {
        picture->fill(Qt::white);
        QPainter painter(picture);
        painter.setPen(QColor(30, 40, 50));
        if (picture == &kept) {
            paintText(painter, font, box, flags, text);
        } else {
            painter.setFont(font);
            painter.drawText(box, flags, text);
        }
    }
    EXPECT_EQ(kept, drawn);
}

}  // namespace
}  // namespace tavik
