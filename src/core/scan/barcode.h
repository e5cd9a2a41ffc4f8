#pragma once

#include <QString>

namespace tavik {

// Barcodes typed or scanned for stock articles are kept in one canonical form, so that the
// same product is found whatever symbology printed it. Every function trims its input first.

// True for 8, 12, 13 or 14 digits (GTIN-8, UPC-A, EAN-13, GTIN-14).
bool isGtinCandidate(const QString& code);

// A GTIN candidate left-padded with zeros to 14 digits; any other code trimmed only.
QString normalizeBarcode(const QString& code);

// True when a GTIN candidate ends with the GS1 check digit of the digits before it.
bool gtinChecksumOk(const QString& code);

// True for the 13-digit in-store codes of weighed articles (prefix 02 or 20 to 29).
bool isVariableWeightRcn(const QString& code);

}  // namespace tavik
