#pragma once

#include <QUrl>

namespace tavik {

// Whether an address the server gave for a hosted payment page may be opened: absolute https,
// or http on the REST server's own host and port (the demo's stand-in page). Anything else is
// refused.
bool isHostedPageAddressAllowed(const QUrl& address, const QUrl& apiBase);

class OsServices;

// Opens the hosted page in the system browser when the address is allowed against the REST
// server's address. A refusal or a failure to open is logged by the address's scheme only (the
// address carries a session) and returns false.
bool openHostedPageAt(const QUrl& apiBase, OsServices& os, const QString& address);

}  // namespace tavik
