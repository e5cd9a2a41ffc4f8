#pragma once

#include "core/models/session_caisse.h"
#include "platform/state/notifier.h"

#include <optional>

namespace tavik {

// The open cash session of this device as last read from the server, or none. Callers set the
// session the server returned (after loading, opening, a movement or a deposit) and clear it after
// a closing or a change of establishment.
class SessionCaisseNotifier : public Notifier<std::optional<SessionCaisse>> {
  public:
    std::optional<SessionCaisse> build(Ref&) override { return std::nullopt; }

    void setSession(std::optional<SessionCaisse> session) { setState(std::move(session)); }
    void clear() { setState(std::nullopt); }
};

}  // namespace tavik
