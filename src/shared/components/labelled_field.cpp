/*
 * Builds a one-line KitTextField from fixed options, so that the forms calling it share one look,
 * caption style and least height of 40.
 */
#include "shared/components/labelled_field.h"

#include "shared/components/info_tip.h"

namespace tavik {

KitTextField* newLabelledField(const QString& caption, const QString& objectName,
                               const std::optional<QString>& info, QWidget* parent) {
    auto* field = new KitTextField({.label = caption,
                                    .objectName = objectName,
                                    .look = KitTextField::Look::standard,
                                    .caption = KitTextField::Caption::strong,
                                    .minimumHeight = 40},
                                   parent);
    // Presence decides, not content: an empty string still adds the icon.
    if (info) {
        field->addCaptionTrailing(new InfoTip(*info));
    }
    return field;
}

}  // namespace tavik
