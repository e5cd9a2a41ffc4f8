#pragma once

#include "core/printing/printer_service.h"
#include "platform/state/provider.h"
#include "platform/time/clock_provider.h"

#include <memory>

namespace tavik {

// The shared printer service; its queue keeps jobs to one printer in order for the whole run.
extern const Provider<std::shared_ptr<PrinterService>> printerServiceProvider;

}  // namespace tavik
