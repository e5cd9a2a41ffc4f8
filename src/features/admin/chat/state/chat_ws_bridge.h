#pragma once

// The console's live updates while it is shown: it opens the staff socket, turns the four chat
// events into changes of the conversation list and of the open conversation, and catches both up
// silently when the socket greets again and when the application comes back to the foreground.
// Disposed with the console: the handlers go and the staff socket is closed.

#include "platform/state/state.h"

namespace tavik::admin {

extern const Provider<bool> chatWsBridgeProvider;

}  // namespace tavik::admin
