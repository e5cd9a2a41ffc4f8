#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

namespace tavik {

// A one-bit raster printed centred above a receipt: heightRows rows of widthDots/8 bytes, top
// row first, the most significant bit being the leftmost dot, a set bit a black dot.
struct TicketLogoBitmap {
    int widthDots = 0;   // 384 or 576
    int heightRows = 0;  // 1 to 1024
    QByteArray bytes;

    bool operator==(const TicketLogoBitmap&) const = default;
};

// The logo carried by the "logo_bitmap" option (base64 text) for paper of the given characters
// per line, or none when it is empty, not base64 or not a whole raster of the paper's width.
// The logo is never scaled: the sender provides one raster per paper width.
std::optional<TicketLogoBitmap> decodeTicketLogoBitmap(const QString& base64, int columns);

// The ESC/POS bytes of the logo: centred, sent in bands of at most 255 rows.
QByteArray escposRasterBytes(const TicketLogoBitmap& logo);
void appendEscposRaster(QByteArray& out, const TicketLogoBitmap& logo);

}  // namespace tavik
