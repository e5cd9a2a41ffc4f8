/*
 * Defines the provider whose factory builds a SystemOsServices; a program links this definition or
 * the browser's, not both.
 */
#include "platform/os/os_services_provider.h"

#include "platform/os/system_os_services.h"

namespace tavik {

const Provider<std::shared_ptr<OsServices>> osServicesProvider{
    "osServicesProvider",
    [](Ref&) -> std::shared_ptr<OsServices> { return std::make_shared<SystemOsServices>(); }};

}  // namespace tavik
