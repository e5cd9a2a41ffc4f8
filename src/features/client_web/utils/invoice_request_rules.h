#pragma once

// The checks of the invoice request form: each answers the message key of a field that may not be
// sent, empty when it may. Required fields refuse only the empty text (spaces pass); the forms are
// those of the till's invoice sheet.

#include <QString>

namespace tavik::client_web {

QString invoiceNomErrorKey(const QString& text);
QString invoiceAdresseErrorKey(const QString& text);
QString invoiceVilleErrorKey(const QString& text);
// A French postal code (metropolitan, overseas, Monaco), optionally followed by "CEDEX" and its
// number.
QString invoiceCodePostalErrorKey(const QString& text);
QString invoiceEmailErrorKey(const QString& text);

// The two optional company numbers: blank passes.
bool invoiceTvaNumberAccepted(const QString& text);
bool invoiceSiretAccepted(const QString& text);
// The toast of the company numbers once the fields pass; empty when both are accepted. A wrong VAT
// number is named first.
QString invoiceCompanyNumbersErrorKey(const QString& tva, const QString& siret);

}  // namespace tavik::client_web
