/*
 * Creates the printer service on the clock it watches through the provider's ref.
 */
#include "core/printing/printer_service_provider.h"

namespace tavik {

const Provider<std::shared_ptr<PrinterService>> printerServiceProvider{
    "printerServiceProvider",
    [](Ref& ref) { return std::make_shared<PrinterService>(ref.watch(clockProvider)); }};

}  // namespace tavik
