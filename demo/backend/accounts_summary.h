#pragma once

#include "backend/demo_store.h"

#include <QString>

namespace tavik::demo {

// The demo's accounts as the seed holds them, for whoever starts the demo (scripts/run-app): each
// person who signs in by e-mail with their password, role and restaurant, the shared terminals,
// and every operator's PIN. A deactivated account says so, since it cannot sign in.
QString accountsSummary(const DemoStore& store, const QByteArray& pinPepper);

class DemoBackend;

// The links a guest opens in a browser on this demo (a table's QR code, the public booking), and
// whether the guests' web program they open is built.
QString guestLinksSummary(DemoBackend& backend);

}  // namespace tavik::demo
