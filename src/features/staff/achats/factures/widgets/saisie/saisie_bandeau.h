#pragma once

// The banners of the entry form are the kit's notice: a rounded, bordered box in the colours of
// its kind with an icon, a wrapped text and, when given, an action button at the right.

#include "shared/components/kit_notice.h"

namespace tavik::achats {

KitNotice* newSaisieBandeau(KitNotice::Kind kind, KitIcon icone, const QString& texte,
                            QWidget* parent = nullptr);

}  // namespace tavik::achats
