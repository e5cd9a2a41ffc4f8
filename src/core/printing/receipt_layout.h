#pragma once

#include "core/printing/ticket_line.h"
#include "core/utils/json.h"

#include <QString>

namespace tavik {

// What a receipt is laid out from: the print payload's "ticket" (header), "options" and
// "facture_view" (body) maps, and the characters per line of the paper (32 or 42). Maps that
// are absent or not maps read as empty maps.
struct TicketLinesInput {
    JsonView ticket;
    JsonView options;
    int columns = 42;
    JsonView factureView;
};

// The whole receipt as styled lines of a fixed width, in print order: a pre-bill, a settled bill
// (original or numbered duplicate, with its fiscal chaining marks) or a provisional receipt,
// depending on the options. Centring and columns are made with spaces; the text is printed
// left-aligned. Never fails on missing or malformed data.
TicketLines buildStyledTicketLines(const TicketLinesInput& input);

// The receipt's title: the provisional title, "PRE-ADDITION", "ORIGINALE ADDITION" or
// "DUPLICATA N<n> ADDITION".
QString ticketTitle(JsonView options);

}  // namespace tavik
