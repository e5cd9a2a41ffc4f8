#pragma once

// How the received e-invoice screens write what the server sent: a date (dd/MM/yyyy, or dd/MM/yy
// on a narrow screen; the text unchanged when it is not a date), a quantity or a rate (no decimals
// for a whole value, else the shortest form that reads back, with a comma), and the name proposed
// for an invoice's PDF.

#include <QString>

namespace tavik::achats {

QString dateEInvoiceFr(const QString& text, bool compact);
QString nombreEInvoice(double value);
// "facture-" + the number with every run of characters other than ASCII letters, digits, "_", "."
// and "-" made one "_" ("electronique" when nothing is left) + ".pdf".
QString nomDeFichierEInvoice(const QString& numeroFacture);

}  // namespace tavik::achats
