#pragma once

#include "local_http/http_exchange.h"

#include <QByteArray>
#include <QDateTime>
#include <QHash>
#include <QString>

#include <optional>

namespace tavik::demo {

// The guests' web program, served from the folder its build writes, on the API's own origin: a
// guest's link ("/client/...") answers the program's page, whatever route it names, so that a
// deep link or a reload opens the program at that route; its scripts and module are answered at
// the root. Nothing outside the folder is ever answered: dot segments and links that lead out of
// it are refused.
// Whether an Accept-Encoding header takes `coding` ("gzip", "br"), not refused by "q=0".
bool acceptsContentCoding(const QByteArray& header, QByteArrayView coding);
// `bytes` gzipped at the best compression; empty when zlib fails.
QByteArray gzipCompressed(const QByteArray& bytes);

class WebProgramFiles {
  public:
    // The page every guest link answers.
    static constexpr const char* kPageName = "tavik-guest.html";

    // `root` may not exist yet: it is looked at on every request, so a program built while the
    // demo runs is served from the next request on.
    explicit WebProgramFiles(QString root);

    const QString& root() const { return root_; }
    bool built() const;

    // The answer to a GET or HEAD outside the API; none when the path is not the program's.
    std::optional<local_http::HttpAnswer> answer(const local_http::HttpRequest& request);

    // "/client" and every path below it, the guests' routes, and the bare origin "/".
    static bool isGuestPath(const QString& path);

  private:
    struct Loaded {
        QDateTime modified;
        qint64 size = -1;
        QByteArray bytes;
        QByteArray gzipped;  // made on first demand when no fresh .gz lies beside the file
    };

    local_http::HttpAnswer fileAnswer(const local_http::HttpRequest& request, const QString& file);
    const Loaded* load(const QString& file);

    QString root_;
    QHash<QString, Loaded> cache_;
};

}  // namespace tavik::demo
