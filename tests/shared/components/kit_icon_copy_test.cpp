#include "shared/components/kit_icon.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>

namespace tavik {
namespace {

// An icon painted as a row paints it (on whole pixels, unclipped, so from a copy where that shows
// the same pixels) and drawn from its drawing (under a clip, which copies leave alone).
QImage paintedIcon(KitIcon icon, int side, const QColor& ink, const QColor& ground, bool clipped) {
    QImage picture(side + 14, side + 14, QImage::Format_ARGB32_Premultiplied);
    picture.fill(ground);
    QPainter painter(&picture);
    if (clipped) {
        painter.setClipRect(picture.rect());
    }
    painter.translate(3, 2);
    paintKitIcon(painter, icon, QRectF(4, 5, side, side), ink);
    return picture;
}

TEST(KitIconCopyTest, EveryIconPaintsTheSamePixelsCopiedOrDrawn) {
    const QColor inks[] = {QColor(0x5f, 0x63, 0x68), QColor(30, 30, 30, 77), QColor(Qt::white)};
    const QColor grounds[] = {QColor(Qt::white), QColor(0xf1, 0xf3, 0xf4), QColor(20, 20, 40)};
    for (int i = 0; i <= int(KitIcon::phone); ++i) {
        const auto icon = KitIcon(i);
        for (const int side : {16, 18, 24}) {
            for (const QColor& ink : inks) {
                for (const QColor& ground : grounds) {
                    // Twice: the second paint comes from what the first kept.
                    const QImage drawn = paintedIcon(icon, side, ink, ground, true);
                    EXPECT_EQ(paintedIcon(icon, side, ink, ground, false), drawn)
                        << "icon " << i << " at " << side;
                    EXPECT_EQ(paintedIcon(icon, side, ink, ground, false), drawn)
                        << "icon " << i << " at " << side;
                }
            }
        }
    }
}

}  // namespace
}  // namespace tavik
