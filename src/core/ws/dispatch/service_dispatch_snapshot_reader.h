#pragma once

// Reads a "server_dispatch_and_eta" frame (or the same document replayed over REST) into a raw
// dispatch snapshot. Tolerant: a value that does not read gives the field's default, an element
// that is not an object is left out. Strict only where a list or an object must stand
// ("a_courir", "bientot_prets", "tournees", the lines, "clients", "component", "ingredients"):
// another kind there throws JsonReadError and the whole frame is refused.

#include "core/utils/json.h"
#include "core/ws/dispatch/ws_service_dispatch.h"

namespace tavik {

WsServiceDispatch readServiceDispatchSnapshot(JsonView frame);

}  // namespace tavik
