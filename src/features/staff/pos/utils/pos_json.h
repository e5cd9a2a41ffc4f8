#pragma once

// The lenient readings the till's cart, pricing and composition share when they work on the
// draft as plain JSON: a value of the wrong kind never fails, it reads as empty or 0.

#include "core/utils/json.h"

#include <QString>

namespace tavik::pos {

// A copy of the value when it is an object, else an empty object.
Json asMap(JsonView value);
// A copy of the value when it is an array, else an empty array.
Json asList(JsonView value);
// An integer unchanged; a decimal rounded to the nearest integer, halves away from zero; a text
// holding an integer, that integer; anything else 0.
qint64 toInt(JsonView value);
// A number as a double; a text holding a number, that number; anything else 0.
double toDouble(JsonView value);
// A value "as text": a string as written, absent or null as the empty text, a number or a
// boolean as its JSON text, anything else as its compact JSON.
QString asText(JsonView value);
// The same, with surrounding white space removed.
QString normText(JsonView value);
// Whether the value is a string equal to `text`, or any other present value whose text is.
bool textEquals(JsonView value, const QString& text);

// A new array holding the elements of `list` with element `index` replaced by `value`.
Json replaceAt(JsonView list, qsizetype index, Json value);
// A new array holding the elements of `list` without element `index`.
Json removeAt(JsonView list, qsizetype index);
// A new array holding the elements of `list` with `value` inserted before element `index`.
Json insertAt(JsonView list, qsizetype index, Json value);

}  // namespace tavik::pos
