#pragma once

// The names under which the guest's receipt image and invoice PDF are offered for saving. Both
// come partly from the server, so they are reduced to a plain base name first.

#include <QString>

namespace tavik::client_web {

// "ticket-<order number>.png"; "ticket.png" when nothing usable remains.
QString receiptImageFileName(const QString& numeroCommande);
// The invoice's own file name; "facture.pdf" when nothing usable remains.
QString invoicePdfFileName(const QString& serverFileName);

}  // namespace tavik::client_web
