#include "features/admin/editeur/widgets/editeur_text_field.h"

namespace tavik::editeur {

KitTextField::Config editeurFieldConfig(KitTextField::Config config) {
    config.look = KitTextField::Look::standard;
    config.caption = KitTextField::Caption::light;
    config.spacing = 4;
    config.footer = KitTextField::Footer::oneRow;
    config.fixedLinesMargin = 20;
    return config;
}

KitTextField::Config editeurReasonFieldConfig(const QString& label, const QString& help) {
    return editeurFieldConfig(
        {.label = label, .maxLines = 3, .maxLength = 5000, .help = help, .counterFrom = 4800});
}

}  // namespace tavik::editeur
