#pragma once

// Settings of the update check fixed when the program is built, each from a compile definition
// holding a string literal (-DTAVIK_DOWNLOADS_BASE_URL=\"https://downloads.example/tavik\").

#ifndef TAVIK_DOWNLOADS_BASE_URL
#define TAVIK_DOWNLOADS_BASE_URL ""
#endif

namespace tavik::update_settings {

// The folder holding one sub-folder per platform, each with its "version.json". Empty: no check.
inline constexpr const char* kDownloadsBaseUrl = TAVIK_DOWNLOADS_BASE_URL;

}  // namespace tavik::update_settings
