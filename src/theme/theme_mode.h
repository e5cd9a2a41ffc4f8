#pragma once

namespace tavik {

// The theme chosen on this device: follow the system, or force light or dark.
enum class ThemeMode { system, light, dark };

// The brightness of a theme.
enum class Brightness { light, dark };

}  // namespace tavik
