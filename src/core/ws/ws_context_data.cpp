/*
 * Builds the address a socket opens from the REST address: the scheme is swapped, the host and
 * port are kept, the pool's path is appended and the credentials go into the query.
 */
#include "core/ws/ws_context_data.h"

namespace tavik {
namespace {

// Percent-encoding yields ASCII only, so reading it as Latin-1 loses nothing: "a+b&c" becomes
// "a%2Bb%26c".
QString encoded(const QString& value) {
    return QString::fromLatin1(QUrl::toPercentEncoding(value));
}

}  // namespace

QUrl WsContextData::toUri(const QUrl& restBaseUrl, WsPool pool) const {
    QUrl url;
    const QString scheme = restBaseUrl.scheme();
    if (scheme == QLatin1String("https")) {
        url.setScheme(QStringLiteral("wss"));
    } else if (scheme == QLatin1String("http")) {
        url.setScheme(QStringLiteral("ws"));
    } else {
        url.setScheme(scheme);
    }
    url.setHost(restBaseUrl.host());
    // QUrl gives -1 when the address names no port.
    if (restBaseUrl.port() != -1) {
        url.setPort(restBaseUrl.port());
    }
    // Read encoded here and set in strict mode below, so an escape already in the path, such as
    // "%20", is not encoded a second time.
    QString path = restBaseUrl.path(QUrl::FullyEncoded);
    if (!path.endsWith(QLatin1Char('/'))) {
        path += QLatin1Char('/');
    }
    path += pool == WsPool::user ? QStringLiteral("ws/") : QStringLiteral("ws/staff");
    url.setPath(path, QUrl::StrictMode);
    // Every reserved character of the values is percent-encoded ("+" and "&" included).
    QString query = QStringLiteral("token=") + encoded(token);
    // The staff pool's address leaves out the terminal id even when the context has one.
    if (pool == WsPool::user && isDeviceContext()) {
        query += QStringLiteral("&device_id=") + encoded(*deviceId);
    }
    url.setQuery(query, QUrl::StrictMode);
    return url;
}

}  // namespace tavik
