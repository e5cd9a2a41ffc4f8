#pragma once

// QtCore-only: the sample bill of the receipt preview.

#include "core/printing/receipt_layout.h"
#include "core/utils/json.h"

namespace tavik {

// A settled bill paid by card, first print, with its ticket number and fiscal marks: three
// products (2 × "Cafe", "Plat du jour", "Verre de vin"), 24.50 incl. VAT at 10 % and 20 %. The
// maps are owned here; input() views them.
struct TicketApercuExemple {
    Json ticket;
    Json options;
    Json factureView;
    int columns = 42;

    TicketLinesInput input() const { return {ticket.view(), options.view(), columns, factureView.view()}; }
};

TicketApercuExemple ticketApercuExemple(int columns, const QString& footerMessage, const QString& adresse,
                                        const QString& nom);

}  // namespace tavik
