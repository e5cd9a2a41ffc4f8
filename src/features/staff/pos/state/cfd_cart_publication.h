#pragma once

// What the till's invisible cart host publishes on the customer display, given the till's cart.

#include <QString>

#include <optional>

namespace tavik::cfd {
class CfdPublisher;
}

namespace tavik::pos {

struct PosCartEngineState;

// Idle when the draft has no line (whatever the preview still holds), else the priced preview.
void publishCartState(cfd::CfdPublisher& publisher, const PosCartEngineState& cart,
                      const std::optional<QString>& tableLabel);

}  // namespace tavik::pos
