/*
 * Builds the kit text field's configuration in two steps: the texts are gathered into a
 * decoration, then merged with the per-field options into one config whose look is fixed to
 * square.
 */
#include "features/staff/settings/widgets/settings_text_field.h"

namespace tavik::settings {

SettingsInputDecoration settingsInputDecoration(const QString& label, const QString& helper,
                                                const QString& hint) {
    return {.label = label, .helper = helper, .hint = hint};
}

KitTextField::Config settingsFieldConfig(const SettingsInputDecoration& decoration,
                                         const SettingsFieldOptions& options) {
    // The decoration's hint becomes the placeholder and its helper the help text.
    return {.label = decoration.label,
            .objectName = options.objectName,
            .maxLines = options.maxLines,
            .maxLength = options.maxLength,
            .hints = options.hints,
            .placeholder = decoration.hint,
            .help = decoration.helper,
            .look = KitTextField::Look::square};
}

}  // namespace tavik::settings
