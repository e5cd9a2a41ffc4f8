#pragma once

#include "platform/os/os_services.h"
#include "platform/state/provider.h"

#include <memory>

namespace tavik {

// The desktop's dialogs, launcher and clipboard (SystemOsServices), the browser's in the web
// program. Tests override it with a RecordingOsServices.
extern const Provider<std::shared_ptr<OsServices>> osServicesProvider;

}  // namespace tavik
