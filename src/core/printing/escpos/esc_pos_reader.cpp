#include "core/printing/escpos/esc_pos_reader.h"

#include "core/printing/escpos/cp858.h"

#include <cstdint>

namespace tavik {

namespace {

constexpr char kEsc = 0x1B;
constexpr char kGs = 0x1D;
constexpr char kDle = 0x10;

std::uint8_t byteAt(QByteArrayView job, qsizetype i) {
    return i < job.size() ? static_cast<std::uint8_t>(job[i]) : 0;
}

// The bytes an ESC command takes, its own two included.
qsizetype escLength(QByteArrayView job, qsizetype at) {
    switch (byteAt(job, at + 1)) {
        case 'p':  // drawer pulse m t1 t2
            return 5;
        case '@':  // initialise
        case '2':  // default line spacing
            return 2;
        case '*': {  // bit image m nL nH d...
            const qsizetype dots = byteAt(job, at + 3) + 256 * byteAt(job, at + 4);
            const std::uint8_t m = byteAt(job, at + 2);
            return 5 + dots * (m >= 32 ? 3 : 1);
        }
        default:  // ESC t, a, E, !, d, -, G, M, J, 3 and the like: one parameter
            return 3;
    }
}

}  // namespace

QString escPosReadableText(QByteArrayView job) {
    QString text;
    QByteArray run;
    const auto flushRun = [&] {
        text += decodeCp858(run);
        run.clear();
    };
    const auto mark = [&](const QString& what) {
        flushRun();
        if (!text.isEmpty() && !text.endsWith(u'\n')) {
            text += u'\n';
        }
        text += u'[' + what + QStringLiteral("]\n");
    };
    qsizetype i = 0;
    while (i < job.size()) {
        const char c = job[i];
        if (c == kEsc) {
            if (byteAt(job, i + 1) == 'p') {
                mark(QStringLiteral("tiroir-caisse"));
            }
            i += escLength(job, i);
        } else if (c == kGs) {
            const std::uint8_t command = byteAt(job, i + 1);
            if (command == 'V') {  // cut: GS V m, or GS V m n for m 65 and 66
                mark(QStringLiteral("coupe"));
                const std::uint8_t m = byteAt(job, i + 2);
                i += (m == 65 || m == 66) ? 4 : 3;
            } else if (command == 'v' && byteAt(job, i + 2) == '0') {  // raster image
                const qsizetype widthBytes = byteAt(job, i + 4) + 256 * byteAt(job, i + 5);
                const qsizetype height = byteAt(job, i + 6) + 256 * byteAt(job, i + 7);
                mark(QStringLiteral("logo %1 x %2").arg(widthBytes * 8).arg(height));
                i += 8 + widthBytes * height;
            } else {  // GS !, B, h, w, H, f and the like: one parameter
                i += 3;
            }
        } else if (c == kDle) {  // DLE EOT n: a status request
            i += 3;
        } else if (c == '\n') {
            run.append('\n');
            ++i;
        } else {
            if (static_cast<std::uint8_t>(c) >= 0x20 && c != 0x7F) {
                run.append(c);
            }
            ++i;
        }
    }
    flushRun();
    return text;
}

}  // namespace tavik
