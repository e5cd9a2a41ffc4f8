#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>

#include <gtest/gtest.h>

#include "core/printing/ticket_line.h"
#include "core/utils/json.h"

namespace tavik::printing_test {

// Golden files live in tests/core/printing/golden. With TAVIK_UPDATE_GOLDEN set, a comparison
// rewrites the file with what was produced (to be reviewed in the diff) instead of failing.
inline QString goldenPath(const QString& name) {
    return qEnvironmentVariable("TAVIK_TEST_DATA") + QStringLiteral("/core/printing/golden/") + name;
}

inline QByteArray readGolden(const QString& name) {
    QFile f(goldenPath(name));
    if (!f.open(QIODevice::ReadOnly)) {
        ADD_FAILURE() << "missing golden file " << name.toStdString();
        return {};
    }
    return f.readAll();
}

inline void expectGolden(const QString& name, const QByteArray& actual) {
    if (qEnvironmentVariableIsSet("TAVIK_UPDATE_GOLDEN")) {
        QFile f(goldenPath(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(actual);
        return;
    }
    const QByteArray expected = readGolden(name);
    EXPECT_EQ(QString::fromUtf8(actual).toStdString(), QString::fromUtf8(expected).toStdString())
        << "golden file " << name.toStdString();
}

// Bytes as rows of space-separated hexadecimal pairs, so that a golden hex file reads like the
// receipt it prints: a row ends at each line feed; a logo band header (GS v 0 and its four size
// bytes) stands on a row of its own, and its raster follows in rows of one logo row each.
inline QByteArray hexRows(const QByteArray& bytes) {
    static const QByteArray band("\x1D\x76\x30\x00", 4);
    QByteArray out;
    int rasterRow = 0;  // bytes per logo row inside a band, 0 outside
    qsizetype rasterLeft = 0;
    qsizetype inRow = 0;
    const auto endRow = [&] {
        if (inRow > 0) {
            out.chop(1);
            out += '\n';
            inRow = 0;
        }
    };
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        if (rasterLeft == 0 && bytes.mid(i, 4) == band && i + 8 <= bytes.size()) {
            endRow();
            const auto u16 = [&](qsizetype at) {
                return int(static_cast<unsigned char>(bytes[at])) |
                       int(static_cast<unsigned char>(bytes[at + 1])) << 8;
            };
            rasterRow = u16(i + 4);
            rasterLeft = qsizetype(rasterRow) * u16(i + 6);
            out += bytes.mid(i, 8).toHex(' ').toUpper() + '\n';
            i += 7;
            continue;
        }
        out += QByteArray::number(static_cast<unsigned char>(bytes[i]), 16).rightJustified(2, '0').toUpper() +
               ' ';
        ++inRow;
        if (rasterLeft > 0) {
            if (--rasterLeft % rasterRow == 0) {
                endRow();
            }
        } else if (bytes[i] == '\n') {
            endRow();
        }
    }
    endRow();
    return out;
}

// Styled lines as text: three flag columns (B bold, D double size, L alignment reset), then the
// line between bars so that trailing spaces show.
inline QByteArray renderLines(const TicketLines& lines) {
    QString out;
    for (const TicketLine& l : lines) {
        out += QChar(l.bold ? u'B' : u'.');
        out += QChar(l.doubleSize ? u'D' : u'.');
        out += QChar(l.resetAlignment ? u'L' : u'.');
        out += u'|' + l.text + QStringLiteral("|\n");
    }
    return out.toUtf8();
}

}  // namespace tavik::printing_test

namespace tavik {
inline void PrintTo(const TicketLine& l, std::ostream* os) {
    *os << (l.bold ? 'B' : '.') << (l.doubleSize ? 'D' : '.') << (l.resetAlignment ? 'L' : '.') << '|'
        << l.text.toStdString() << '|';
}
}  // namespace tavik

namespace tavik::printing_test {

inline Json readGoldenJson(const QString& name) {
    return Json::parse(readGolden(name));
}

}  // namespace tavik::printing_test
