#pragma once

#include "core/printing/ticket_line.h"

#include <QByteArray>

namespace tavik {

// Builders of the ESC/POS commands the receipts use. Values are reduced to their low byte.
struct EscPos {
    static QByteArray init();  // ESC @
    // ESC t 19: the character table the receipts' text is encoded in (PC858, the euro at D5).
    // Printers start on their own default table (PC437 on most), so every job selects it.
    static QByteArray codePage858();
    static QByteArray drawerPulse(int m, int t1, int t2);  // ESC p m t1 t2
    static QByteArray align(int n);                        // ESC a n: 0 left, 1 centre
    static QByteArray feed();                              // ESC d 3: print and feed three lines
    static QByteArray cut();                               // GS V 0: full cut

    // Appends each styled line: its alignment reset, bold and double size switched on and off
    // around the text in code page 858, control characters printed as "?".
    static void appendLines(QByteArray& out, const TicketLines& lines);
};

}  // namespace tavik
