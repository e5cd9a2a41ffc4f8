#pragma once

// The text form of the accounting records: "Name(field: value, other: value)", fields in the
// record's order, absent values as "null".

#include <QDateTime>
#include <QString>

#include <initializer_list>
#include <optional>
#include <utility>

namespace tavik::comptabilite {

QString comptaRecordText(const char* name, std::initializer_list<std::pair<const char*, QString>> fields);
QString comptaOptText(const std::optional<QString>& value);
// ISO 8601 with milliseconds, or "null".
QString comptaOptText(const std::optional<QDateTime>& value);

}  // namespace tavik::comptabilite
