/*
 * Builds printer commands as raw bytes and writes styled lines between their switches.
 */
#include "core/printing/escpos/esc_pos.h"

#include "core/printing/escpos/cp858.h"

namespace tavik {

namespace {

// Higher bits are dropped without notice: 300 becomes 44.
char lowByte(int v) {
    return static_cast<char>(v & 0xFF);
}

}  // namespace

QByteArray EscPos::init() {
    return QByteArray("\x1B\x40", 2);
}

QByteArray EscPos::codePage858() {
    return QByteArray("\x1B\x74\x13", 3);
}

QByteArray EscPos::drawerPulse(int m, int t1, int t2) {
    return QByteArray{"\x1B\x70", 2} + lowByte(m) + lowByte(t1) + lowByte(t2);
}

QByteArray EscPos::align(int n) {
    return QByteArray{"\x1B\x61", 2} + lowByte(n);
}

QByteArray EscPos::feed() {
    return QByteArray("\x1B\x64\x03", 3);
}

QByteArray EscPos::cut() {
    // The explicit length keeps the final zero byte, which would otherwise end the string.
    return QByteArray("\x1D\x56\x00", 3);
}

void EscPos::appendLines(QByteArray& out, const TicketLines& lines) {
    for (const TicketLine& line : lines) {
        if (line.resetAlignment) {
            out.append("\x1B\x61\x00", 3);
        }
        if (line.bold) {
            out.append("\x1B\x45\x01", 3);
        }
        if (line.doubleSize) {
            out.append("\x1D\x21\x11", 3);
        }
        // Replacing control characters keeps a line's text from being taken as commands.
        appendCp858(out, line.text, Cp858Controls::Replace);
        out.append('\n');
        // Styles are switched off after the line feed, so they cover the whole line and do not
        // reach the next.
        if (line.doubleSize) {
            out.append("\x1D\x21\x00", 3);
        }
        if (line.bold) {
            out.append("\x1B\x45\x00", 3);
        }
    }
}

}  // namespace tavik
