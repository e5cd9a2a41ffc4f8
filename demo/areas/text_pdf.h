#pragma once

// The demo's text documents as PDF, drawn with QPdfWriter so that French reads as French.

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace tavik::demo::area {

// A4 pages: the title in bold, then one line of text each (an empty line leaves a gap; a line
// holding a tab puts what follows it against the right margin, for figures).
QByteArray textPdf(const QString& title, const QStringList& lines);

}  // namespace tavik::demo::area
