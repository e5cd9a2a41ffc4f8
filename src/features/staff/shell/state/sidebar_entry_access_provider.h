#pragma once

// Whether the current session may see a sidebar entry, by the entry's route:
//
//   scope.listen(sidebarEntryAccessProvider(path), this, [this](SidebarEntryAccess a) { ... });
//
// A permission gate lets the entry show while the permission set loads or after it failed; a role
// gate needs a current user. An empty path (a group row) is always visible.

#include "platform/state/state.h"

#include <QString>

namespace tavik::shell {

struct SidebarEntryAccess {
    bool visible = true;

    bool operator==(const SidebarEntryAccess&) const = default;
};

inline constexpr SidebarEntryAccess kSidebarEntryVisible{true};
inline constexpr SidebarEntryAccess kSidebarEntryHidden{false};

extern const ProviderFamily<SidebarEntryAccess, QString> sidebarEntryAccessProvider;

}  // namespace tavik::shell
