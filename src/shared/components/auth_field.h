#pragma once

// The sign-in screens' fields are the kit's field on the raised surface, the text kept still on
// focus, the error on at most two lines (the outline then taking the error colour).

#include "shared/components/kit_text_field.h"

namespace tavik {

KitTextField* newAuthField(KitTextField::Config config, QWidget* parent);

}  // namespace tavik
