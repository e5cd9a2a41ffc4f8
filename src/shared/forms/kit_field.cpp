/*
 * Lays a declaration's caption and whatever input settings it gives over the page's config, so
 * that an unset hint, help, input hints or limit leaves the page's value standing; the information
 * icon needs a built field and is added separately.
 */
#include "shared/forms/kit_field.h"

#include "shared/components/info_tip.h"

namespace tavik {

KitTextField::Config kitFieldConfig(const QString& key, const QString& caption, const FieldInput& input,
                                    KitTextField::Config base) {
    base.label = caption;
    if (base.objectName.isEmpty()) {
        base.objectName = key;
    }
    if (!input.hint.isEmpty()) {
        base.placeholder = input.hint;
    }
    if (!input.help.isEmpty()) {
        base.help = input.help;
    }
    if (input.hints != Qt::ImhNone) {
        base.hints = input.hints;
    }
    if (input.maxLength > 0) {
        base.maxLength = input.maxLength;
    }
    if (input.spacesUncounted) {
        base.spacesUncounted = true;
    }
    // One line counts as unset: a base with more lines keeps them.
    if (input.maxLines > 1) {
        base.maxLines = input.maxLines;
    }
    return base;
}

void addFieldInfo(KitTextField* field, const FieldInput& input) {
    if (!input.info.isEmpty()) {
        field->addCaptionTrailing(new InfoTip(input.info));
    }
}

}  // namespace tavik
