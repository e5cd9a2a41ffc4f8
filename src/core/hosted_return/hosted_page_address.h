#pragma once

#include <QUrl>

namespace tavik {

// Whether an address the server gave for a hosted payment page may be opened: absolute https,
// or http on the REST server's own host and port (the demo's stand-in page). Anything else is
// refused.
bool isHostedPageAddressAllowed(const QUrl& address, const QUrl& apiBase);

}  // namespace tavik
