/*
 * Converts between UTF-16 text and the single-byte code page through one table for the upper 128
 * bytes. Decoding indexes that table directly, and encoding uses a reverse table derived from it
 * at compile time, so a change to the first carries over to both directions. Characters outside
 * the page are lost as "?", so decoding does not bring them back.
 */
#include "core/printing/escpos/cp858.h"

#include <array>
#include <cstdint>

namespace tavik {

namespace {

// Unicode code point of each byte from 0x80 to 0xFF.
constexpr std::array<char16_t, 128> kHighHalf = {
    0x00C7, 0x00FC, 0x00E9, 0x00E2, 0x00E4, 0x00E0, 0x00E5, 0x00E7, 0x00EA, 0x00EB, 0x00E8, 0x00EF, 0x00EE,
    0x00EC, 0x00C4, 0x00C5, 0x00C9, 0x00E6, 0x00C6, 0x00F4, 0x00F6, 0x00F2, 0x00FB, 0x00F9, 0x00FF, 0x00D6,
    0x00DC, 0x00F8, 0x00A3, 0x00D8, 0x00D7, 0x0192, 0x00E1, 0x00ED, 0x00F3, 0x00FA, 0x00F1, 0x00D1, 0x00AA,
    0x00BA, 0x00BF, 0x00AE, 0x00AC, 0x00BD, 0x00BC, 0x00A1, 0x00AB, 0x00BB, 0x2591, 0x2592, 0x2593, 0x2502,
    0x2524, 0x00C1, 0x00C2, 0x00C0, 0x00A9, 0x2563, 0x2551, 0x2557, 0x255D, 0x00A2, 0x00A5, 0x2510, 0x2514,
    0x2534, 0x252C, 0x251C, 0x2500, 0x253C, 0x00E3, 0x00C3, 0x255A, 0x2554, 0x2569, 0x2566, 0x2560, 0x2550,
    0x256C, 0x00A4, 0x00F0, 0x00D0, 0x00CA, 0x00CB, 0x00C8, 0x20AC, 0x00CD, 0x00CE, 0x00CF, 0x2518, 0x250C,
    0x2588, 0x2584, 0x00A6, 0x00CC, 0x2580, 0x00D3, 0x00DF, 0x00D4, 0x00D2, 0x00F5, 0x00D5, 0x00B5, 0x00FE,
    0x00DE, 0x00DA, 0x00DB, 0x00D9, 0x00FD, 0x00DD, 0x00AF, 0x00B4, 0x00AD, 0x00B1, 0x2017, 0x00BE, 0x00B6,
    0x00A7, 0x00F7, 0x00B8, 0x00B0, 0x00A8, 0x00B7, 0x00B9, 0x00B3, 0x00B2, 0x25A0, 0x00A0,
};

// Every code point of the page is below this bound; the reverse table covers them all.
constexpr char16_t kBound = 0x25A1;

// Every entry starts as itself below 0x80 and as "?" above, then the page's own characters
// overwrite theirs. The euro sign, 0x20AC, is at index 85, so its entry becomes 0x80 + 85 = 0xD5.
constexpr std::array<std::uint8_t, kBound> buildReverse() {
    std::array<std::uint8_t, kBound> table{};
    for (char16_t c = 0; c < kBound; ++c) {
        table[c] = c < 0x80 ? static_cast<std::uint8_t>(c) : '?';
    }
    for (std::size_t i = 0; i < kHighHalf.size(); ++i) {
        table[kHighHalf[i]] = static_cast<std::uint8_t>(0x80 + i);
    }
    return table;
}

constexpr auto kReverse = buildReverse();

}  // namespace

void appendCp858(QByteArray& out, QStringView text, Cp858Controls controls) {
    const bool replace = controls == Cp858Controls::Replace;
    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t u = text[i].unicode();
        // The bound on i + 1 is tested before the next unit is read. A lone surrogate fails this
        // test and reaches the last branch, being above kBound.
        if (QChar::isHighSurrogate(u) && i + 1 < n && QChar::isLowSurrogate(text[i + 1].unicode())) {
            ++i;  // a pair is one code point, beyond the page
            // One "?" stands for the whole pair, not one for each half.
            out.append('?');
        } else if (replace && (u < 0x20 || u == 0x7F)) {
            // Must come before the table lookup, which would pass control characters through
            // unchanged.
            out.append('?');
        } else if (u < kBound) {
            out.append(static_cast<char>(kReverse[u]));
        } else {
            out.append('?');
        }
    }
}

QByteArray encodeCp858(QStringView text) {
    QByteArray out;
    // Enough for any text, since a UTF-16 unit yields at most one byte.
    out.reserve(text.size());
    appendCp858(out, text);
    return out;
}

QString decodeCp858(QByteArrayView bytes) {
    QString text;
    text.reserve(bytes.size());
    for (const char byte : bytes) {
        // Where char is signed, bytes from 0x80 up are negative; unsigned, 0xD5 gives index 85.
        const auto b = static_cast<std::uint8_t>(byte);
        text.append(QChar(b < 0x80 ? char16_t(b) : kHighHalf[b - 0x80]));
    }
    return text;
}

}  // namespace tavik
