#pragma once

// Before an establishment switch: offline cash sales of the current establishment that the server
// has not sealed yet would be stranded (the drain replays only the current establishment's), so
// the switch is refused with a warning whose "Voir" opens the offline sync page. The switcher and
// the group view both ask.

#include "platform/state/scope.h"

#include <QString>

#include <optional>

namespace tavik::shell {

// True when the switch must not happen (the warning is shown).
bool refuserBasculeHorsLigne(const Scope& scope);

// The text of a switch the server refused with a known code ("SWITCH_SANS_LIEN"...), none for
// another code.
std::optional<QString> switchRefusalMessage(const QString& code);

}  // namespace tavik::shell
