#pragma once

// The support chat's live updates while its zone is shown: the user pool's socket is opened when
// needed, the four chat events change the messages and the conversation, and each transition to
// connected catches up silently. The support zone watches the provider: it registers its handlers
// when the zone shows and unregisters them when the zone goes (the socket stays open).

#include "platform/state/state.h"

namespace tavik::help {

extern const Provider<bool> helpChatWsBridgeProvider;

}  // namespace tavik::help
