/*
 * Returns a new KitTextField, overriding the config's look with raised and its errorMaxLines with
 * two.
 */
#include "features/auth/widgets/auth_field.h"

namespace tavik::auth {

KitTextField* newAuthField(KitTextField::Config config, QWidget* parent) {
    config.look = KitTextField::Look::raised;
    config.errorMaxLines = 2;
    return new KitTextField(std::move(config), parent);
}

}  // namespace tavik::auth
