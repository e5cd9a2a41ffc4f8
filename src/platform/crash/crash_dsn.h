#pragma once

#include <QString>
#include <QUrl>

#include <optional>

namespace tavik {

// The crash-reporting service address: "https://<public key>@<host>[:port][/path]/<project>".
struct CrashDsn {
    QString publicKey;
    QString projectId;
    // Where events are posted: "<scheme>://<host>[:port][/path]/api/<project>/envelope/".
    QUrl envelopeUrl;

    // None unless the text is an http(s) address with a public key, a host and a project.
    static std::optional<CrashDsn> parse(const QString& text);
    // The value of the "X-Sentry-Auth" header that authenticates a post.
    QByteArray authHeader() const;
};

}  // namespace tavik
