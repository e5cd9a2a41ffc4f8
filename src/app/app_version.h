#pragma once

// The version of this build, as the update check compares it with the published one. A build may
// set it with -DTAVIK_VERSION=\"1.4.0\"; it follows the project's version otherwise.

#ifndef TAVIK_VERSION
#define TAVIK_VERSION "0.1.0"
#endif

namespace tavik {

inline constexpr const char* kAppVersion = TAVIK_VERSION;

}  // namespace tavik
