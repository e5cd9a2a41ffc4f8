/*
 * Splits the service address into its key, project and posting URL, giving nothing if a required
 * part is missing.
 */
#include "platform/crash/crash_dsn.h"

#include <QStringList>

namespace tavik {

std::optional<CrashDsn> CrashDsn::parse(const QString& text) {
    const QUrl url(text.trimmed(), QUrl::StrictMode);
    if (!url.isValid() || (url.scheme() != u"https" && url.scheme() != u"http") || url.userName().isEmpty() ||
        url.host().isEmpty()) {
        return std::nullopt;
    }
    QStringList segments = url.path().split(u'/', Qt::SkipEmptyParts);
    if (segments.isEmpty()) {
        return std::nullopt;
    }
    CrashDsn dsn;
    dsn.publicKey = url.userName();
    // The last segment is the project and the rest stays as a prefix: "/sub/42" becomes
    // "/sub/api/42/envelope/". The key is not copied into the target; it travels in authHeader.
    dsn.projectId = segments.takeLast();
    QUrl target;
    target.setScheme(url.scheme());
    target.setHost(url.host());
    // port() is -1 when the address names none, and setPort(-1) leaves it unset, so the scheme's
    // default applies.
    target.setPort(url.port());
    segments << QStringLiteral("api") << dsn.projectId << QStringLiteral("envelope");
    target.setPath(u'/' + segments.join(u'/') + u'/');
    dsn.envelopeUrl = target;
    return dsn;
}

QByteArray CrashDsn::authHeader() const {
    return "Sentry sentry_version=7, sentry_client=tavik-crash/1.0, sentry_key=" + publicKey.toUtf8();
}

}  // namespace tavik
