#pragma once

// The text fields of the settings forms are the kit's field with square corners: their label above,
// the hint inside while empty, the help text and the error under them.

#include "shared/components/kit_text_field.h"

namespace tavik::settings {

struct SettingsInputDecoration {
    QString label{};
    QString helper{};
    QString hint{};
};

// The decoration of every settings text field: label, help text under the field, hint inside it.
SettingsInputDecoration settingsInputDecoration(const QString& label, const QString& helper = {},
                                                const QString& hint = {});

struct SettingsFieldOptions {
    QString objectName{};
    // Above 1: a multi-line box growing up to that many lines, then scrolling.
    int maxLines = 1;
    // 0: no limit. A multi-line box refuses more and shows a character counter.
    int maxLength = 0;
    Qt::InputMethodHints hints = Qt::ImhNone;
};

// The kit field's configuration for a settings field so decorated.
KitTextField::Config settingsFieldConfig(const SettingsInputDecoration& decoration,
                                         const SettingsFieldOptions& options);

}  // namespace tavik::settings
