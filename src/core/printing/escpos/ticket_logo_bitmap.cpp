/*
 * Turns base64 text into a checked one-bit raster, and such a raster into ESC/POS bytes. Decoding
 * picks the width from the characters per line and derives the height from the byte count, so the
 * encoder can cut the bytes into bands by plain arithmetic.
 */
#include "core/printing/escpos/ticket_logo_bitmap.h"

#include "core/printing/escpos/esc_pos.h"

#include <algorithm>

namespace tavik {

namespace {

constexpr int kMaxRows = 1024;
constexpr int kBandRows = 255;  // the row count of GS v 0 is read on one byte by many printers

void appendLittleEndian16(QByteArray& out, int value) {
    out.append(static_cast<char>(value & 0xFF));
    out.append(static_cast<char>((value >> 8) & 0xFF));
}

}  // namespace

std::optional<TicketLogoBitmap> decodeTicketLogoBitmap(const QString& base64, int columns) {
    const QString text = base64.trimmed();
    if (text.isEmpty()) {
        return std::nullopt;
    }
    // The standard alphabet first; the URL-safe one is accepted as well.
    const QByteArray latin = text.toLatin1();
    auto decoded = QByteArray::fromBase64Encoding(latin, QByteArray::AbortOnBase64DecodingErrors);
    if (!decoded) {
        decoded = QByteArray::fromBase64Encoding(
            latin, QByteArray::Base64UrlEncoding | QByteArray::AbortOnBase64DecodingErrors);
    }
    if (!decoded) {
        return std::nullopt;
    }
    const int width = columns > 32 ? 576 : 384;
    const qsizetype rowBytes = width / 8;
    const qsizetype length = decoded.decoded.size();
    // At 42 columns a row takes 72 bytes: 7200 bytes make 100 rows, while 7201 leave a remainder
    // and give no logo.
    if (length < 1 || length % rowBytes != 0 || length / rowBytes > kMaxRows) {
        return std::nullopt;
    }
    return TicketLogoBitmap{width, static_cast<int>(length / rowBytes), std::move(decoded.decoded)};
}

QByteArray escposRasterBytes(const TicketLogoBitmap& logo) {
    QByteArray out;
    // Each band costs an eight-byte header: 300 rows give 300 / 255 + 1 = 2 bands.
    out.reserve(logo.bytes.size() + (logo.heightRows / kBandRows + 1) * 8 + 7);
    appendEscposRaster(out, logo);
    return out;
}

void appendEscposRaster(QByteArray& out, const TicketLogoBitmap& logo) {
    const int rowBytes = logo.widthDots / 8;
    out.append(EscPos::align(1));
    for (int top = 0; top < logo.heightRows; top += kBandRows) {
        const int rows = std::min(kBandRows, logo.heightRows - top);
        // The explicit length keeps the final zero byte, which would otherwise be taken for the
        // end of the string.
        out.append("\x1D\x76\x30\x00", 4);
        appendLittleEndian16(out, rowBytes);
        appendLittleEndian16(out, rows);
        out.append(logo.bytes.constData() + qsizetype(top) * rowBytes, qsizetype(rows) * rowBytes);
    }
    out.append('\n');
    out.append(EscPos::align(0));
}

}  // namespace tavik
