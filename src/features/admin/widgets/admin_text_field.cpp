#include "features/admin/widgets/admin_text_field.h"

namespace tavik::admin {

KitTextField::Config adminFieldConfig(const QString& label, const QString& hint,
                                      const AdminFieldOptions& options) {
    return {.label = label,
            .objectName = options.objectName,
            .maxLines = options.lines,
            .grows = true,
            .maxLength = options.maxLength,
            .counter = options.counter ? KitTextField::Counter::shown : KitTextField::Counter::multiLine,
            .spacesUncounted = options.spacesUncounted,
            .placeholder = hint,
            .help = options.help,
            .look = KitTextField::Look::card,
            .caption = KitTextField::Caption::light,
            .spacing = 4};
}

KitTextField* newAdminTextArea(const QString& label, const QString& hint, const QString& objectName,
                               int lines, int maxLength, QWidget* parent) {
    auto* field = new KitTextField({.label = label,
                                    .objectName = objectName,
                                    .maxLines = lines,
                                    .maxLength = maxLength,
                                    .counter = KitTextField::Counter::hidden,
                                    .placeholder = hint,
                                    .look = KitTextField::Look::standard,
                                    .caption = KitTextField::Caption::light,
                                    .spacing = 4,
                                    // Its lines all show, however few it holds.
                                    .fixedLinesMargin = 20},
                                   parent);
    return field;
}

}  // namespace tavik::admin
