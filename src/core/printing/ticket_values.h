#pragma once

#include "core/utils/json.h"

#include <QString>

namespace tavik {

// The lenient reading rules of print payloads and receipt documents: an absent key, a value of
// the wrong kind or an unreadable number never fails, it takes a default.

// Text: absent (missing or null) gives the empty text; a text itself; any other value its text
// form (the integer 2 "2", the decimal 2.0 "2.0", true "true").
QString ticketText(JsonView value);

// Number: absent gives 0; a number its value; a text with decimal commas read as points;
// unparsable gives 0.
double ticketNumber(JsonView value);

// Integer: a number truncated toward zero; a text parsed as a decimal integer ("80.0" is not
// one); anything else gives the fallback.
qint64 ticketInteger(JsonView value, qint64 fallback);

// Only the boolean true counts; the text "true" does not.
bool ticketFlag(JsonView value);

// Whether a value counts as present in the article table: a number that is not zero, a text
// that is not empty, the boolean true, or any list or map; absent does not.
bool ticketTruthy(JsonView value);

// fmtNum of a value: a number or a decimal text (with a point) written with at most two
// decimals; anything else printed in its text form unchanged.
QString fmtNum(JsonView value);

// Pre-bill items (on-screen receipt): each amount falls back on its double-underscore namesake
// when it is zero or absent.
double preBillPriceBeforeRemise(JsonView item);
double preBillRemiseLigne(JsonView item);
double preBillRemiseCommande(JsonView item);

}  // namespace tavik
