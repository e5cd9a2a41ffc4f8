#pragma once

// How the back office writes the server's values: amounts in the French price format with the
// euro sign, dates and times as the server wrote them (no conversion to the local zone), "—" for
// what is missing.

#include <QDateTime>
#include <QString>

#include <optional>

namespace tavik::admin {

inline const QString kAdminMissing = QStringLiteral("\u2014");

// "1234,50 €", or "—".
QString adminAmount(std::optional<double> euros);
// "dd/MM/yyyy", or "—".
QString adminDate(const std::optional<QDateTime>& instant);
// "dd/MM/yyyy HH:mm", or "—".
QString adminDateTime(const std::optional<QDateTime>& instant);
// The text, or "—" when missing.
QString adminText(const std::optional<QString>& text);

// The range of a page of an offset-paged list: "1–25 sur 60"; "0–0 sur 0" for nothing.
QString adminPageRange(int offset, int limit, qint64 total);

// The characters of a text other than white space: the length of an identifier that the server
// may write in groups ("912 845 337" counts 9).
int adminLengthWithoutSpaces(const QString& text);

}  // namespace tavik::admin
