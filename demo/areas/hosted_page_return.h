#pragma once

// Where the demo's stand-in of the card provider's hosted page ("Payer", "Annuler") sends the
// browser back, as a provider does once the guest has paid or given up.

#include "local_http/http_exchange.h"

#include <QString>

#include <optional>

namespace tavik::demo {

class DemoBackend;

namespace area {

// The return address asked for, when the hosted page may send a browser there; empty otherwise.
// Two kinds are taken: the guest's own page on the demo's origin (the web program, at a path
// under "/client"), and the desktop application's loopback listener on another port of
// 127.0.0.1, whose path is a state segment followed by the page's route ("/<state>/client/...").
// Any other address (another host, scheme or path) is refused, so the page cannot be used to
// send a guest elsewhere.
QString hostedPageReturnUrl(const DemoBackend& backend, const QString& asked);

// The redirection back to `returnUrl` with `statusKey` ("payment_status", "hold_status") set to
// "success" or "cancelled" in its query (its fragment, the page's route, stays after it); none
// when there is no return address.
std::optional<local_http::HttpAnswer> redirectToReturn(const QString& returnUrl, const QString& statusKey,
                                                       bool paid);

// The stand-in page of a session already paid or given up, as a provider shows it when the guest
// comes back to it with the browser's back button: no second "Payer", only the way back to the
// guest's page with the outcome. Never kept by the browser, so that back asks for it again.
local_http::HttpAnswer hostedPageDone(const QString& returnUrl, const QString& statusKey, bool paid,
                                      const QString& what);
// The hosted page of an open session, never kept by the browser either.
local_http::HttpAnswer hostedPageOpen(const QString& html);

}  // namespace area
}  // namespace tavik::demo
