/*
 * Lays out the lines and decodes the logo first, so the job's size can be estimated before its
 * bytes are appended in printing order.
 */
#include "core/printing/escpos/ticket_escpos.h"

#include "core/printing/escpos/esc_pos.h"
#include "core/printing/escpos/ticket_logo_bitmap.h"
#include "core/printing/receipt_layout.h"
#include "core/printing/ticket_values.h"

namespace tavik {

QByteArray buildTicketEscpos(JsonView factureView, JsonView options, JsonView ticket, int columns) {
    const TicketLines lines = buildStyledTicketLines({ticket, options, columns, factureView});
    const auto logo = decodeTicketLogoBitmap(ticketText(options["logo_bitmap"]), columns);

    // The 11 bytes are the fixed commands: 2 + 3 + 3 + 3.
    qsizetype size = 11 + (logo ? logo->bytes.size() + 32 : 0);
    for (const TicketLine& line : lines) {
        // At most 16 bytes surround a text: five 3-byte switches and the line feed.
        size += line.text.size() + 16;
    }
    QByteArray job;
    job.reserve(size);
    job.append(EscPos::init());
    job.append(EscPos::codePage858());
    if (logo) {
        appendEscposRaster(job, *logo);
    }
    EscPos::appendLines(job, lines);
    job.append(EscPos::feed());
    job.append(EscPos::cut());
    return job;
}

}  // namespace tavik
