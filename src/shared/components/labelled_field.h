#pragma once

// The one-line text fields of the stock, supplier and professional customer forms: the kit's
// field in the application's plain look, its caption strong (with an optional information icon
// beside it), its message below.

#include "shared/components/kit_text_field.h"

#include <optional>

namespace tavik {

// `info`: the text of the information icon beside the caption, none for no icon.
KitTextField* newLabelledField(const QString& caption, const QString& objectName,
                               const std::optional<QString>& info = {}, QWidget* parent = nullptr);

}  // namespace tavik
