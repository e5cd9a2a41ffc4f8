#pragma once

#include "core/models/media_upload.h"
#include "platform/state/provider.h"

#include <QString>

// The address stored pictures are served from (table pictures, product images), fixed when the
// program is built like the settings of build_settings.h:
//   cmake -DCMAKE_CXX_FLAGS='-DTAVIK_MEDIA_BASE_URL=\"https://media.example.fr\"'
#ifndef TAVIK_MEDIA_BASE_URL
#define TAVIK_MEDIA_BASE_URL ""
#endif

namespace tavik {

// That address without its trailing "/"s, for resolveMediaUrl. Tests replace it.
extern const Provider<QString> mediaBaseUrlProvider;

}  // namespace tavik
