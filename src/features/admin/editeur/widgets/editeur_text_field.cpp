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

}  // namespace tavik::editeur
