#pragma once

// What a posting queued for the books comes from, as the people who read it name it: the
// publisher's console lists every restaurant's queue, a restaurant's statements the postings of
// their period not in the books yet.

#include <QString>

namespace tavik {

// "Facture d'achat" for "ACHAT"...; a kind the program does not know reads as its code.
QString libelleSourceOutbox(const QString& sourceType);

}  // namespace tavik
