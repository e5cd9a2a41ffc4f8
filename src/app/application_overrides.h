#pragma once

#include "platform/state/state.h"

#include <QString>

#include <vector>

namespace tavik {

// The application container's overrides: the router's initial location, and the real-time
// channel's hooks completed with the router's current path and navigation. The entry point
// builds its container with them; tests of the whole application may add them to theirs.
std::vector<Override> applicationOverrides(const QString& initialLocation);

}  // namespace tavik
