#pragma once

// What the demo server derives from an establishment's branding: a sample purchase order drawn
// as a PDF with the values being edited, the establishment's wordmark as the receipt printer's
// one-bit rasters, and the closing message as the printer will print it.

#include <QByteArray>
#include <QString>

namespace tavik::demo::area {

// A4, one page: the establishment's name (with its wordmark when the logo is shown), three sample
// lines and totals, then the footer text.
QByteArray drawBonCommandePdf(const QString& restoNom, const QString& restoAdresse, bool logoShown,
                              const QString& footerText);

// The wordmark `dots` wide (384 or 576), rows of dots/8 bytes, one bit per dot (black = 1), in
// base64.
QString drawTicketLogoRaster(const QString& restoNom, int dots);

// The message without its accents and with plain signs; what code page 858 lacks becomes "?".
QString printableClosingMessage(const QString& message);

}  // namespace tavik::demo::area
