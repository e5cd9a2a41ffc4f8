#pragma once

// VAT return previews as the server writes them, for the tests of the CA3 records and page.

#include <QJsonObject>
#include <QString>

namespace tavik::test {

// A monthly (or quarterly) preview for `periode`: 1 234 567,89 € to pay, one warning, every
// nullable key present (null where `avecNulls`).
QJsonObject ca3PreviewJson(const QString& periode, const QString& periodicite = QStringLiteral("MENSUELLE"),
                           bool avecNulls = false);

// The establishment's tax settings as the server sends them, under `regime` ("FRANCHISE_BASE"...).
QJsonObject parametresFiscauxJson(const QString& regime);

}  // namespace tavik::test
