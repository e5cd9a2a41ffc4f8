#pragma once
// The page the web program runs in (built in the browser only, browser_page_web.cpp): its
// address, its history and its local storage. The desktop program has no page and no such calls.

#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

namespace tavik::browser {

// The page's whole address, as the browser shows it.
QString pageAddress();
// Scheme, host and port of the page ("http://127.0.0.1:8080").
QString pageOrigin();
// The location the router starts on, read from the address: the route after "#" when the
// fragment holds one (the way back from a hosted page), with the parameters that the address's
// query carries; otherwise the path and the query. `fallback` when the path is "/" alone.
QString initialLocation(const QString& fallback);
// Writes `location` (path and query) into the address bar as a new history entry, or in place of
// the current one; nothing when the address already shows it.
void showLocation(const QString& location, bool replace);
// Writes `location` as a new history entry even when the address shows it: after a back that
// the program took for itself (a sheet closed), so that the next back has an entry of the
// program's own to go to.
void keepLocation(const QString& location);
// Calls `moved` with the location (path and query) each time the user goes back or forward.
void onHistoryMove(std::function<void(const QString& location)> moved);
// Leaves the page for `address` in the same tab.
void leaveFor(const QString& address);
// Offers `bytes` to the user as a download named `fileName`.
void download(const QString& fileName, const QByteArray& bytes, const QString& mimeType);
// Sets an attribute of the page's body ("data-tavik-route"), for the browser tests.
void setBodyData(const QString& name, const QString& value);

// The page's local storage (kept by the browser for the page's origin, as any web page's).
std::optional<QString> storedText(const QString& key);
// False when the browser refused (storage full or disabled).
bool storeText(const QString& key, const QString& value);
void removeStoredText(const QString& key);
QStringList storedKeys();

}  // namespace tavik::browser
