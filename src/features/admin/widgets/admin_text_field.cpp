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
            .caption = KitTextField::Caption::plain,
            .spacing = 4};
}

}  // namespace tavik::admin
