#include "areas/hosted_page_return.h"

#include "backend/demo_backend.h"

#include <QStringList>
#include <QUrl>
#include <QUrlQuery>

namespace tavik::demo::area {

using namespace Qt::StringLiterals;

QString hostedPageReturnUrl(const DemoBackend& backend, const QString& asked) {
    const QUrl back(asked, QUrl::StrictMode);
    if (!back.isValid() || back.scheme() != u"http" || back.host() != u"127.0.0.1" ||
        !back.userInfo().isEmpty() || back.port() <= 0) {
        return {};
    }
    const QStringList segments = back.path().split(u'/');
    // segments[0] is the empty text before the leading slash.
    const auto routeFrom = [&segments](qsizetype first) {
        return segments.size() > first && segments[0].isEmpty() && segments[first] == u"client" &&
               !segments.mid(1).contains(u".."_s) && !segments.mid(1).contains(u"."_s);
    };
    const bool ownPage = back.port() == backend.port() && routeFrom(1);
    const bool loopbackListener =
        back.port() != backend.port() && segments.size() > 2 && !segments[1].isEmpty() && routeFrom(2);
    return ownPage || loopbackListener ? back.toString(QUrl::FullyEncoded) : QString();
}

std::optional<local_http::HttpAnswer> redirectToReturn(const QString& returnUrl, const QString& statusKey,
                                                       bool paid) {
    QUrl back(returnUrl);
    if (returnUrl.isEmpty() || !back.isValid()) {
        return std::nullopt;
    }
    QUrlQuery query(back);
    query.removeAllQueryItems(statusKey);
    query.addQueryItem(statusKey, paid ? u"success"_s : u"cancelled"_s);
    back.setQuery(query);
    local_http::HttpAnswer answer;
    answer.status = 302;
    answer.body = QByteArrayLiteral(
        "<!doctype html><html lang=\"fr\"><head><meta charset=\"utf-8\">"
        "<title>Retour</title></head><body><p>Retour au restaurant…</p></body></html>");
    answer.headers = {{"Content-Type", "text/html; charset=utf-8"},
                      {"Location", back.toString(QUrl::FullyEncoded).toUtf8()}};
    return answer;
}

}  // namespace tavik::demo::area
