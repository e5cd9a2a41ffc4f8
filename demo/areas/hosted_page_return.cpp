/*
 * Decides whether a browser may be sent back to a requested address, and builds the answers that
 * take it there. hostedPageReturnUrl filters the address first; redirectToReturn and
 * hostedPageDone then add the payment's outcome to it. These two do not repeat the filter, so they
 * must be given its result, where empty text means no way back. No state is kept between calls.
 */
#include "areas/hosted_page_return.h"

#include "backend/demo_backend.h"

#include <QStringList>
#include <QUrl>
#include <QUrlQuery>

namespace tavik::demo::area {

using namespace Qt::StringLiterals;

QString hostedPageReturnUrl(const DemoBackend& backend, const QString& asked) {
    const QUrl back(asked, QUrl::StrictMode);
    // A port must be written out, since port() gives -1 without one. The host is compared as text,
    // so "localhost" is refused.
    if (!back.isValid() || back.scheme() != u"http" || back.host() != u"127.0.0.1" ||
        !back.userInfo().isEmpty() || back.port() <= 0) {
        return {};
    }
    const QStringList segments = back.path().split(u'/');
    // segments[0] is the empty text before the leading slash.
    const auto routeFrom = [&segments](qsizetype first) {
        // Dot segments are refused because a browser resolves them: "/client/../x" would lead to
        // "/x", outside the client pages.
        return segments.size() > first && segments[0].isEmpty() && segments[first] == u"client" &&
               !segments.mid(1).contains(u".."_s) && !segments.mid(1).contains(u"."_s);
    };
    // On the demo's port "/client/menu" has "client" at index 1; on another port
    // "/abc/client/menu" has it at index 2.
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
    // Any earlier outcome is dropped first, so "?payment_status=cancelled&t=1" becomes
    // "?t=1&payment_status=success" rather than holding both.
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

local_http::HttpAnswer hostedPageOpen(const QString& html) {
    local_http::HttpAnswer answer;
    answer.status = 200;
    answer.body = html.toUtf8();
    answer.headers = {{"Content-Type", "text/html; charset=utf-8"}, {"Cache-Control", "no-store"}};
    return answer;
}

local_http::HttpAnswer hostedPageDone(const QString& returnUrl, const QString& statusKey, bool paid,
                                      const QString& what) {
    QString back;
    // The redirect is built only for its Location, so the link leads exactly where the redirect
    // would.
    if (std::optional<local_http::HttpAnswer> redirect = redirectToReturn(returnUrl, statusKey, paid)) {
        for (const auto& [name, value] : redirect->headers) {
            if (name == "Location") {
                back = QString::fromUtf8(value);
            }
        }
    }
    const QString title = paid ? u"Déjà réglé"_s : u"Session terminée"_s;
    QString content =
        u"<h1>"_s + title + u"</h1><p>"_s +
        (paid ? what + u" a déjà été effectué."_s : u"Cette session de paiement est terminée."_s) + u"</p>"_s;
    if (!back.isEmpty()) {
        // Escaping keeps an "&" or a quote in the address from breaking the attribute.
        content += u"<p><a href=\""_s + back.toHtmlEscaped() + u"\">Revenir au restaurant</a></p>"_s;
    }
    return hostedPageOpen(
        u"<!doctype html><html lang=\"fr\"><head><meta charset=\"utf-8\"><title>"_s + title +
        u"</title></head><body style=\"font-family:sans-serif;max-width:420px;margin:48px auto\">"_s +
        content + u"</body></html>"_s);
}

}  // namespace tavik::demo::area
