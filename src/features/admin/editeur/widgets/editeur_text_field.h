#pragma once

// The bookkeeping forms' text fields are the kit's field in the application's plain look: a light
// caption close above the edit, a multi-line edit exactly its lines high, and under it one row with
// the help (in the hint colour, giving way to the error) or the error, and the counter at their
// right once the text nears its limit.

#include "shared/components/kit_text_field.h"

namespace tavik::editeur {

// `config` (caption, lines, limit, help, suffix…) in the bookkeeping forms' look.
KitTextField::Config editeurFieldConfig(KitTextField::Config config);
// The reason given for an audited decision (a correction, an acquittal), in that look: three lines,
// up to 5000 characters, the counter from 4800.
KitTextField::Config editeurReasonFieldConfig(const QString& label, const QString& help);

}  // namespace tavik::editeur
