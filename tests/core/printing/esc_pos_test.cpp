/*
 * Pins the exact bytes sent to a receipt printer and the text read back from them. The first tests
 * compare commands, styled lines and logo bands byte by byte, and decode base64 logos whose size
 * has to fit the paper width. The last test goes the other way: it assembles jobs, partly with the
 * same builders, and checks the readable text made of them, including jobs that stop in the middle
 * of a command.
 */
#include <gtest/gtest.h>

#include "support/qt_printers.h"

#include "core/printing/escpos/cp858.h"
#include "core/printing/escpos/esc_pos.h"
#include "core/printing/escpos/esc_pos_reader.h"
#include "core/printing/escpos/ticket_logo_bitmap.h"

namespace tavik {
namespace {

// Takes ints so that values above 0x7F need no cast, and appends them one by one so that a zero
// byte does not end the array.
QByteArray bytes(std::initializer_list<int> values) {
    QByteArray out;
    for (int v : values) {
        out.append(static_cast<char>(v));
    }
    return out;
}

TEST(EscPos, CommandBuilders) {
    EXPECT_EQ(EscPos::init(), bytes({0x1B, 0x40}));
    EXPECT_EQ(EscPos::codePage858(), bytes({0x1B, 0x74, 0x13}));  // ESC t 19
    EXPECT_EQ(EscPos::drawerPulse(0, 25, 250), bytes({0x1B, 0x70, 0x00, 0x19, 0xFA}));
    EXPECT_EQ(EscPos::drawerPulse(1, 25, 300), bytes({0x1B, 0x70, 0x01, 0x19, 0x2C}));  // 300 -> 2C
    // Arguments are cut to their low eight bits, not clamped: -1 gives FF, 256 gives 00 and 511
    // gives FF.
    EXPECT_EQ(EscPos::drawerPulse(-1, 256, 511), bytes({0x1B, 0x70, 0xFF, 0x00, 0xFF}));
    EXPECT_EQ(EscPos::align(1), bytes({0x1B, 0x61, 0x01}));
    EXPECT_EQ(EscPos::align(257), bytes({0x1B, 0x61, 0x01}));
    EXPECT_EQ(EscPos::feed(), bytes({0x1B, 0x64, 0x03}));
    EXPECT_EQ(EscPos::cut(), bytes({0x1D, 0x56, 0x00}));
}

TEST(EscPos, StyledLines) {
    struct Case {
        TicketLine line;
        QByteArray expected;
    };
    // Styles nest: bold opens first and closes last, double size sits inside it, and both close
    // after the line feed 0A. The third flag only puts 1B 61 00 in front, with nothing to undo
    // afterwards. An empty line still gives its 0A.
    const Case cases[] = {
        {{QStringLiteral("X"), false, false, false}, bytes({0x58, 0x0A})},
        {{QStringLiteral("X"), true, false, false}, bytes({0x1B, 0x45, 0x01, 0x58, 0x0A, 0x1B, 0x45, 0x00})},
        {{QStringLiteral("X"), true, true, false},
         bytes({0x1B, 0x45, 0x01, 0x1D, 0x21, 0x11, 0x58, 0x0A, 0x1D, 0x21, 0x00, 0x1B, 0x45, 0x00})},
        {{QStringLiteral("X"), false, true, true},
         bytes({0x1B, 0x61, 0x00, 0x1D, 0x21, 0x11, 0x58, 0x0A, 0x1D, 0x21, 0x00})},
        {{QString(), false, false, true}, bytes({0x1B, 0x61, 0x00, 0x0A})},
        {{QStringLiteral("Caf\u00e9 \u20ac"), false, false, false},
         bytes({'C', 'a', 'f', 0x82, ' ', 0xD5, 0x0A})},
        // A name carrying a drawer pulse or a cut prints question marks instead.
        {{QStringLiteral("A\x1Bp\x01\x19\x1DV") + QChar(0x7F), false, false, false},
         bytes({'A', '?', 'p', '?', '?', '?', 'V', '?', 0x0A})},
    };
    for (const auto& c : cases) {
        QByteArray out;
        EscPos::appendLines(out, {c.line});
        // Compared as hex so that a failure prints readable pairs, not raw control bytes.
        EXPECT_EQ(out.toHex(' '), c.expected.toHex(' ')) << c.line.text.toStdString();
    }
}

TEST(TicketLogoBitmap, DecodingBySizeAndPaper) {
    struct Case {
        QByteArray raw;
        int columns;
        std::optional<std::pair<int, int>> widthAndRows;
    };
    // Above 32 columns a row is 72 bytes, or 576 dots; otherwise it is 48 bytes, or 384 dots. The
    // height is the size divided by the row: 21600 bytes are 300 rows of 72 or 450 rows of 48. A
    // size that is not a whole number of rows gives no logo, nor do 1025 rows, while 1024 are
    // still accepted.
    const Case cases[] = {
        {QByteArray(72 * 300, '\xAA'), 42, std::pair{576, 300}},
        {QByteArray(72 * 300, '\xAA'), 32, std::pair{384, 450}},  // 48-byte rows on 58 mm paper
        {QByteArray(72 * 1024, '\x01'), 42, std::pair{576, 1024}},
        {QByteArray(72 * 1025, '\x01'), 42, std::nullopt},
        {QByteArray(72 * 2 + 1, '\x01'), 42, std::nullopt},
        {QByteArray(48, '\x01'), 33, std::nullopt},  // more than 32 characters: 72-byte rows
        {QByteArray(48, '\x01'), 32, std::pair{384, 1}},
    };
    for (const auto& c : cases) {
        const auto logo = decodeTicketLogoBitmap(QString::fromLatin1(c.raw.toBase64()), c.columns);
        // ASSERT, because the lines below read both optionals.
        ASSERT_EQ(logo.has_value(), c.widthAndRows.has_value()) << c.raw.size() << " " << c.columns;
        if (logo) {
            EXPECT_EQ(logo->widthDots, c.widthAndRows->first);
            EXPECT_EQ(logo->heightRows, c.widthAndRows->second);
            EXPECT_EQ(logo->bytes, c.raw);
        }
    }
    // 48 bytes are exactly one row at 32 columns, so the text starting with é can only be refused
    // for that letter, not for its size. White space around the same text is accepted.
    const QString rows = QString::fromLatin1(QByteArray(48, '\x0F').toBase64());
    EXPECT_FALSE(decodeTicketLogoBitmap(QString(), 32));
    EXPECT_FALSE(decodeTicketLogoBitmap(QStringLiteral("   "), 32));
    EXPECT_FALSE(decodeTicketLogoBitmap(QStringLiteral("not base64 at all!"), 32));
    EXPECT_FALSE(decodeTicketLogoBitmap(QStringLiteral("\u00e9") + rows, 32));
    EXPECT_TRUE(decodeTicketLogoBitmap(QStringLiteral("  ") + rows + QStringLiteral("\n"), 32));
    // The URL-safe alphabet and missing padding are read as well.
    const QByteArray odd(48, '\xFB');
    // Bytes of FB bring out both characters in which the alphabets differ: each group of three
    // encodes as -_v7 here and as +/v7 in the standard one.
    EXPECT_TRUE(decodeTicketLogoBitmap(
        QString::fromLatin1(odd.toBase64(QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals)),
        32));
}

TEST(TicketLogoBitmap, RasterInBandsOf255Rows) {
    // 600 rows of 72 bytes, each row filled with its own number so the bands can be checked.
    QByteArray raster;
    // The fill repeats every 251 rows, out of step with the bands: rows 0, 255 and 510 hold 0, 4
    // and 8, so a band taken from the wrong place does not match.
    for (int r = 0; r < 600; ++r) {
        raster += QByteArray(72, static_cast<char>(r % 251));
    }
    const TicketLogoBitmap logo{576, 600, raster};
    const QByteArray out = escposRasterBytes(logo);
    ASSERT_TRUE(out.startsWith(bytes({0x1B, 0x61, 0x01})));
    ASSERT_TRUE(out.endsWith(bytes({0x0A, 0x1B, 0x61, 0x00})));
    // Starts after the three bytes of the centring command checked above.
    qsizetype at = 3;
    int top = 0;
    // 600 rows split into 255 + 255 + 90, so the row count fits in the low size byte and the high
    // one stays 0.
    for (int rows : {255, 255, 90}) {
        EXPECT_EQ(out.mid(at, 8), bytes({0x1D, 0x76, 0x30, 0x00, 72, 0, rows, 0})) << top;
        at += 8;
        EXPECT_EQ(out.mid(at, 72 * rows), raster.mid(72 * top, 72 * rows));
        at += 72 * rows;
        top += rows;
    }
    // Only the four closing bytes are left, so nothing stands between the bands or after the last.
    EXPECT_EQ(at + 4, out.size());
}

using namespace Qt::StringLiterals;

TEST(EscPosReader, ReadsTheTextAndNamesWhatThePaperShows) {
    EXPECT_EQ(decodeCp858(encodeCp858(u"Café crème 12,50 € ñ")), u"Café crème 12,50 € ñ");

    QByteArray receipt = EscPos::init() + EscPos::codePage858() + EscPos::drawerPulse(0, 25, 250);
    EscPos::appendLines(receipt, {TicketLine{.text = u"Le Bistrot"_s, .bold = true, .doubleSize = true},
                                  TicketLine{.text = u"1 Café    2,20 €"_s}});
    receipt += EscPos::feed() + EscPos::cut();
    // Sizes come low byte first: 2 bytes per row are 16 dots, and 3 rows of them make the six
    // raster bytes that follow. Explicit lengths keep the zero bytes in the literal.
    const QByteArray raster = QByteArray("\x1D\x76\x30\x00\x02\x00\x03\x00", 8) + QByteArray(6, 'x');
    // Drawer pulse, logo and cut each become a bracketed line, while other commands leave no
    // trace. In the last case the width is 65535 bytes, times 8 is 524280 dots, and the logo is
    // named although its raster is not there.
    const struct {
        const char* name;
        QByteArray job;
        QString text;
    } cases[] = {
        {"a receipt", receipt, u"[tiroir-caisse]\nLe Bistrot\n1 Café    2,20 €\n[coupe]\n"_s},
        {"a logo skipped by its size", raster + "Merci\n", u"[logo 16 x 3]\nMerci\n"_s},
        {"a partial cut", QByteArray("Fin\n\x1D\x56\x42\x03", 8), u"Fin\n[coupe]\n"_s},
        {"controls and a status request dropped",
         QByteArray("A\x07\x10\x04\x01"
                    "B\r\n",
                    8),
         u"AB\n"_s},
        {"a job cut in a command", QByteArray("Total\n\x1B", 7), u"Total\n"_s},
        {"a logo longer than the job", QByteArray("\x1D\x76\x30\x00\xFF\xFF\xFF\xFF", 8),
         u"[logo 524280 x 65535]\n"_s},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(escPosReadableText(c.job), c.text) << c.name;
    }
}

}  // namespace
}  // namespace tavik
