#pragma once

#include "platform/os/system_os_services.h"
#include "platform/state/provider.h"

#include <memory>

namespace tavik {

// The desktop's dialogs, launcher and clipboard. Tests override it with a RecordingOsServices.
inline const Provider<std::shared_ptr<OsServices>> osServicesProvider{
    "osServicesProvider",
    [](Ref&) -> std::shared_ptr<OsServices> { return std::make_shared<SystemOsServices>(); }};

}  // namespace tavik
