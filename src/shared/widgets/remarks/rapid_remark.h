#pragma once

#include <QString>
#include <QStringList>

namespace tavik {

// A remark text is a plain list of remarks separated by commas, typed by hand or added by chips.

// The remarks in a text: cut at every ",", each trimmed, empty ones dropped, in order (duplicates
// kept).
QStringList rapidRemarkParts(const QString& text);

// The text with `remark` taken out when one of its parts is exactly that remark (every copy goes,
// the rest joined by ", "), otherwise added at the end after ", " (the trailing blanks and commas
// of the text dropped first; what comes before them stays as typed).
QString toggleRapidRemark(const QString& text, const QString& remark);

}  // namespace tavik
