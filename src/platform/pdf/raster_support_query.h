#pragma once

// Whether this platform can turn PDF pages into images, asked with a time limit: a platform may
// answer late, or never, and a preview waiting for it would spin for good.

#include "platform/state/scope.h"

#include <QCoro/QCoroTask>

#include <chrono>
#include <exception>
#include <optional>

namespace tavik {

// What the platform said: yes, no, or nothing it could tell (`usable` empty), with its failure
// when it failed rather than stayed silent past the limit.
struct RasterSupportAnswer {
    std::optional<bool> usable;
    std::exception_ptr error;
};

inline constexpr std::chrono::milliseconds kRasterSupportLimit{3000};

// Asks pdfPrintingProvider, timed by the clock of clockProvider.
QCoro::Task<RasterSupportAnswer> askRasterSupport(Scope scope,
                                                  std::chrono::milliseconds limit = kRasterSupportLimit);

}  // namespace tavik
