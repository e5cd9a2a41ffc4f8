/*
 * Paints each drawing through paintCopied and directly, and requires the two pictures to be equal
 * in every pixel over three grounds. One helper makes both pictures from the same case, so
 * position, ground and drawing code cannot drift apart between them.
 */
#include "shared/utils/painted_copy.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>

namespace tavik {
namespace {

using namespace Qt::StringLiterals;

// The drawing has its own origin and must stay within the 40 by 30 size given to paintCopied. The
// name goes there too; as a std::function cannot be compared, keep the names distinct.
struct PaintedCopyCase {
    const char* what;
    std::function<void(QPainter&)> draw;
};

// The drawing painted at (5, 7) over a ground, directly or through paintCopied (twice: the second
// paint comes from what the first kept).
QImage paintedPicture(const PaintedCopyCase& c, const QColor& ground, bool copied) {
    QImage picture(QSize(60, 50), QImage::Format_ARGB32_Premultiplied);
    picture.fill(ground);
    QPainter painter(&picture);
    if (copied) {
        paintCopied(painter, QPoint(5, 7), QSize(40, 30), QString::fromLatin1(c.what), c.draw);
        // Wipes the first paint, or translucent parts would lie on the picture twice and never
        // equal the direct paint.
        painter.fillRect(picture.rect(), ground);
        paintCopied(painter, QPoint(5, 7), QSize(40, 30), QString::fromLatin1(c.what), c.draw);
    } else {
        painter.translate(5, 7);
        c.draw(painter);
    }
    return picture;
}

TEST(PaintedCopyTest, PaintsWhatTheDrawingPaintsOverAnyGround) {
    const PaintedCopyCase cases[] = {
        {"shapes apart",
         [](QPainter& p) {
             p.setRenderHint(QPainter::Antialiasing);
             p.setPen(Qt::NoPen);
             p.setBrush(QColor(20, 90, 200));
             p.drawEllipse(QRectF(2.5, 3.5, 11, 11));
             p.drawEllipse(QRectF(20.5, 3.5, 11, 11));
         }},
        {"a translucent stroke over a fill's edge",
         [](QPainter& p) {
             p.setRenderHint(QPainter::Antialiasing);
             // The stroke is centred on the edge, so its inner half lies over the translucent fill
             // and its outer half over the bare ground.
             p.setPen(QPen(QColor(0, 0, 0, 90), 1.3));
             p.setBrush(QColor(200, 40, 40, 160));
             p.drawRoundedRect(QRectF(1.5, 2.5, 35, 22), 11, 11);
         }},
        {"a knob over an opaque track",
         [](QPainter& p) {
             p.setRenderHint(QPainter::Antialiasing);
             p.setPen(Qt::NoPen);
             p.setBrush(QColor(40, 120, 220));
             p.drawRoundedRect(QRectF(1, 3, 38, 24), 12, 12);
             // The knob's smoothed rim has to blend with the track below it, not with the ground.
             p.setBrush(Qt::white);
             p.drawEllipse(QRectF(17, 5, 20, 20));
         }},
    };
    for (const PaintedCopyCase& c : cases) {
        // Name and size stay the same from one ground to the next, so a copy that had taken in the
        // white of the first would show on the others.
        for (const QColor& ground : {QColor(Qt::white), QColor(0xf1, 0xf3, 0xf4), QColor(33, 37, 41)}) {
            EXPECT_EQ(paintedPicture(c, ground, true), paintedPicture(c, ground, false)) << c.what;
        }
    }
}

}  // namespace
}  // namespace tavik
