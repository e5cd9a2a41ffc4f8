#pragma once

#include "features/staff/shell/data/sidebar_entries.h"
#include "shared/components/kit_icon.h"

namespace tavik::shell {

// The kit icon that draws an entry's icon.
KitIcon kitIconOf(SidebarIcon icon);

}  // namespace tavik::shell
