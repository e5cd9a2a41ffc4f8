#pragma once

#include <QList>
#include <QString>

namespace tavik {

// One styled line of a receipt, as laid out in columns: printed by the ESC/POS job and drawn
// by the on-screen ticket preview.
struct TicketLine {
    QString text;
    bool bold = false;
    bool doubleSize = false;      // double width and double height
    bool resetAlignment = false;  // a left-alignment command goes before the line

    bool operator==(const TicketLine&) const = default;
};

using TicketLines = QList<TicketLine>;

}  // namespace tavik
