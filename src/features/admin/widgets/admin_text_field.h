#pragma once

// The text fields of the back-office forms are the kit's field on the card surface: their caption
// above, the hint inside while empty, the error and, for a field with a length limit that asks for
// it, the "typed/maximum" counter under it. A field of several lines shows one line and grows with
// its text up to that number, then scrolls; Return starts a new line and Tab moves on.

#include "shared/components/kit_text_field.h"

namespace tavik::admin {

struct AdminFieldOptions {
    QString objectName{};
    int maxLength = 0;  // 0: none; a maximum still stops input when no counter shows
    bool counter = false;
    int lines = 1;
    QString help{};
    // The limit and the counter leave white space out: an identifier the server writes in groups
    // ("912 845 337") is shown whole and counts its 9 characters.
    bool spacesUncounted = false;
};

// The kit field's configuration for a back-office field with this caption and hint.
KitTextField::Config adminFieldConfig(const QString& label, const QString& hint,
                                      const AdminFieldOptions& options);

// A free text of the back-office forms (notes, a description): the kit's multi-line field in the
// application's plain look, showing `lines` lines, keeping at most `maxLength` characters without a
// counter.
KitTextField* newAdminTextArea(const QString& label, const QString& hint, const QString& objectName,
                               int lines, int maxLength, QWidget* parent);

}  // namespace tavik::admin
