#pragma once

// The demo's printed sheets of table QR codes, drawn with QPdfWriter.

#include <QByteArray>
#include <QJsonObject>
#include <QList>

namespace tavik::demo::area {

// A4 pages of `cols` by `rows` cards, each with a square pattern drawn from the code's token (not a
// scannable symbol), its label and its table when asked, and the invitation to order online.
QByteArray drawQrSheetPdf(const QList<QJsonObject>& codes, int cols, int rows, bool showLabel, bool showTable,
                          bool marketingTexts);

}  // namespace tavik::demo::area
