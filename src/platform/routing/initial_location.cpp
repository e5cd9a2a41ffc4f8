#include "platform/routing/initial_location.h"

#include "platform/routing/location.h"

#include <QUrl>

namespace tavik {

namespace {

// A link opened whole (a table's QR code, a click-and-collect link): the route in its fragment
// when the pages are addressed there, else its path and query.
QString locationOfLink(const QString& argument) {
    const QUrl link(argument, QUrl::StrictMode);
    if (!link.isValid() || (link.scheme() != u"https" && link.scheme() != u"http")) {
        return {};
    }
    const QString fragment = link.fragment(QUrl::FullyEncoded);
    if (fragment.startsWith(u'/')) {
        return fragment;
    }
    const QString path = link.path(QUrl::FullyEncoded);
    const QString query = link.query(QUrl::FullyEncoded);
    return (path.isEmpty() ? QStringLiteral("/") : path) + (query.isEmpty() ? QString() : u'?' + query);
}

}  // namespace

QString initialLocationFromArguments(const QStringList& arguments, const QString& fallback) {
    bool options = true;
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        const QString& argument = arguments[i];
        if (options && argument == u"--") {
            options = false;
            continue;
        }
        if (options && argument.startsWith(u'-')) {
            continue;
        }
        const QString location = argument.startsWith(u'/') ? argument : locationOfLink(argument);
        if (location.isEmpty()) {
            continue;
        }
        const auto parsed = parseLocation(location);
        return parsed && parsed->path != u"/" ? location : fallback;
    }
    return fallback;
}

}  // namespace tavik
