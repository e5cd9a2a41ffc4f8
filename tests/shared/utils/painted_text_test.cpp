#include "shared/utils/painted_text.h"

#include <gtest/gtest.h>

#include <QFont>
#include <QImage>
#include <QPainter>

namespace tavik {
namespace {

using namespace Qt::StringLiterals;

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
    painter.setPen(QColor(30, 40, 50));
    if (kept) {
        // Twice: the second paint comes from the layout kept by the first.
        paintText(painter, font, c.box, c.flags, c.text);
        painter.fillRect(picture.rect(), Qt::white);
        paintText(painter, font, c.box, c.flags, c.text);
    } else {
        painter.setFont(font);
        painter.drawText(c.box, c.flags, c.text);
    }
    return picture;
}

TEST(PaintedTextTest, PaintsWhatDrawTextPaintsPixelForPixel) {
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
        EXPECT_EQ(drawn == blank, c.text.isEmpty()) << c.what;
    }
}

}  // namespace
}  // namespace tavik
