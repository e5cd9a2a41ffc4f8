/*
 * Paints a rounded box by cutting a small kept tile into corners, edges and middle, or by stroking
 * the outline directly where the tile's pixels cannot be copied one to one. paintRoundedBox
 * chooses the way, and both ways draw through drawRoundedBoxOutline, so their shapes agree. The
 * tiles are kept in one static map without a lock, so painting is expected from one thread at a
 * time.
 */
#include "shared/utils/rounded_box.h"

#include <QHash>
#include <QImage>
#include <QPainter>

#include <cmath>

namespace tavik {
namespace {

struct RoundedBoxTileKey {
    QRgb fill;
    QRgb border;
    QRgb backdrop;
    qreal radius;
    bool operator==(const RoundedBoxTileKey&) const = default;
};

size_t qHash(const RoundedBoxTileKey& key, size_t seed = 0) {
    return qHashMulti(seed, key.fill, key.border, key.backdrop, key.radius);
}

void drawRoundedBoxOutline(QPainter& painter, const QRect& rect, const QColor& fill, const QColor& border,
                           qreal radius) {
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(border, 1));
    painter.setBrush(fill);
    // The half-pixel inset centres the 1 px pen on whole pixels: a box 10 wide is outlined from
    // 0.5 to 9.5, covering columns 0 and 9 fully instead of blurring over two.
    painter.drawRoundedRect(QRectF(rect).adjusted(0.5, 0.5, -0.5, -0.5), radius, radius);
    painter.restore();
}

// Corners reach `reach` pixels in from each side; the tile is a box of twice that plus one, its
// middle row and column the edges' pixels.
int roundedBoxReach(qreal radius) {
    // The arc starts half a pixel in, so one of radius 8 ends at 8.5 and touches a ninth pixel:
    // reach 9, tile 19 wide.
    return int(std::ceil(radius)) + 1;
}

const QImage& roundedBoxTile(const RoundedBoxTileKey& key) {
    // A handful of looks per screen; a theme switch brings others.
    static QHash<RoundedBoxTileKey, QImage> tiles;
    const auto found = tiles.constFind(key);
    if (found != tiles.cend()) {
        return *found;
    }
    if (tiles.size() >= 64) {
        // This ends every reference returned earlier, so a caller must finish with its tile before
        // asking for another.
        tiles.clear();
    }
    const int side = 2 * roundedBoxReach(key.radius) + 1;
    QImage tile(side, side, QImage::Format_ARGB32_Premultiplied);
    tile.fill(QColor::fromRgba(key.backdrop));
    QPainter painter(&tile);
    drawRoundedBoxOutline(painter, tile.rect(), QColor::fromRgba(key.fill), QColor::fromRgba(key.border),
                          key.radius);
    painter.end();
    return *tiles.insert(key, tile);
}

}  // namespace

void paintRoundedBox(QPainter& painter, const QRect& rect, const QColor& fill, const QColor& border,
                     qreal radius, const QColor& backdrop) {
    const int reach = roundedBoxReach(radius);
    const QTransform& transform = painter.worldTransform();
    // A copied pixel must land on one device pixel, and a middle strip must remain between the
    // corners: with reach 9, each side needs at least 19 pixels.
    const bool copiable =
        backdrop.alpha() == 255 && radius >= 0 && transform.type() <= QTransform::TxTranslate &&
        transform.dx() == std::floor(transform.dx()) && transform.dy() == std::floor(transform.dy()) &&
        painter.device() && painter.device()->devicePixelRatio() == 1 && rect.width() > 2 * reach &&
        rect.height() > 2 * reach;
    if (!copiable) {
        drawRoundedBoxOutline(painter, rect, fill, border, radius);
        return;
    }
    const QImage& tile = roundedBoxTile({fill.rgba(), border.rgba(), backdrop.rgba(), radius});
    const int x = rect.x();
    const int y = rect.y();
    const int w = rect.width();
    const int h = rect.height();
    const int far = reach + 1;  // where the tile's far corners start
    painter.drawImage(QPoint(x, y), tile, QRect(0, 0, reach, reach));
    // With reach 9 and w 100, the right corners land at x + 91 and come from tile column 10, just
    // past the middle column 9.
    painter.drawImage(QPoint(x + w - reach, y), tile, QRect(far, 0, reach, reach));
    painter.drawImage(QPoint(x, y + h - reach), tile, QRect(0, far, reach, reach));
    painter.drawImage(QPoint(x + w - reach, y + h - reach), tile, QRect(far, far, reach, reach));
    // The tile is opaque: its edge pixels are filled along the box as they are.
    for (int i = 0; i < reach; ++i) {
        painter.fillRect(QRect(x + reach, y + i, w - 2 * reach, 1), tile.pixelColor(reach, i));
        painter.fillRect(QRect(x + reach, y + h - reach + i, w - 2 * reach, 1),
                         tile.pixelColor(reach, far + i));
        painter.fillRect(QRect(x + i, y + reach, 1, h - 2 * reach), tile.pixelColor(i, reach));
        painter.fillRect(QRect(x + w - reach + i, y + reach, 1, h - 2 * reach),
                         tile.pixelColor(far + i, reach));
    }
    painter.fillRect(QRect(x + reach, y + reach, w - 2 * reach, h - 2 * reach),
                     tile.pixelColor(reach, reach));
}

QColor roundedBoxInside(const QColor& fill, const QColor& backdrop) {
    // Blending one real pixel gives the painter's own rounding, which a formula on the channels
    // could miss.
    QImage pixel(1, 1, QImage::Format_ARGB32_Premultiplied);
    pixel.fill(backdrop);
    QPainter painter(&pixel);
    painter.fillRect(pixel.rect(), fill);
    painter.end();
    return pixel.pixelColor(0, 0);
}

}  // namespace tavik
