#pragma once

// The demo's printed sheets of table QR codes, drawn with QPdfWriter.

#include <QByteArray>
#include <QJsonObject>
#include <QList>
#include <QString>

namespace tavik::demo::area {

// The address a table's QR code carries: the guests' entry page on the demo's `origin`
// ("http://127.0.0.1:<port>", where the guests' web program is served) with the code's token.
QString qrTableLink(const QString& origin, const QString& token);

// A4 pages of `cols` by `rows` cards, each with the QR symbol of the table's link, its label and
// its table when asked, and the invitation to order online.
QByteArray drawQrSheetPdf(const QString& origin, const QList<QJsonObject>& codes, int cols, int rows,
                          bool showLabel, bool showTable, bool marketingTexts);

}  // namespace tavik::demo::area
