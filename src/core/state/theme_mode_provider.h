#pragma once

#include "platform/state/state.h"
#include "theme/theme_mode.h"

namespace tavik {

// The theme mode chosen on this device: light, dark or the system's; `system` at creation.
class ThemeModeNotifier : public Notifier<ThemeMode> {
  public:
    ThemeMode build(Ref&) override { return ThemeMode::system; }
    // An equal mode changes nothing.
    void setMode(ThemeMode mode) { setState(mode); }
};

inline const NotifierProvider<ThemeModeNotifier> themeModeProvider{"themeModeProvider"};

}  // namespace tavik
