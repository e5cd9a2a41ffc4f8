#include "shared/components/auth_field.h"

namespace tavik {

KitTextField* newAuthField(KitTextField::Config config, QWidget* parent) {
    config.look = KitTextField::Look::raised;
    config.errorMaxLines = 2;
    return new KitTextField(std::move(config), parent);
}

}  // namespace tavik
