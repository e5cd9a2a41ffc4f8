/*
 * Makes the real SystemClock the default, shared as a plain Clock.
 */
#include "platform/time/clock_provider.h"

namespace tavik {

const Provider<std::shared_ptr<Clock>> clockProvider{
    "clockProvider", [](Ref&) -> std::shared_ptr<Clock> { return std::make_shared<SystemClock>(); }};

}  // namespace tavik
