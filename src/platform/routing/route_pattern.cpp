#include "platform/routing/route_pattern.h"

#include "platform/net/path_segment.h"
#include "platform/routing/routing_error.h"

namespace tavik {

RoutePattern::RoutePattern(const QString& text) : text_(text) {
    if (!text.startsWith(u'/')) {
        throw RouteTableError(QStringLiteral("route pattern \"%1\" is not absolute").arg(text));
    }
    if (text == u"/") {
        return;
    }
    const QStringList parts = text.mid(1).split(u'/');
    segments_.reserve(parts.size());
    for (const QString& part : parts) {
        if (part.isEmpty()) {
            throw RouteTableError(QStringLiteral("route pattern \"%1\" has an empty segment").arg(text));
        }
        if (part.startsWith(u':')) {
            const QString name = part.mid(1);
            if (name.isEmpty() || paramNames_.contains(name)) {
                throw RouteTableError(
                    QStringLiteral("route pattern \"%1\" has a nameless or repeated parameter").arg(text));
            }
            paramNames_.append(name);
            segments_.append({name, true});
        } else {
            segments_.append({part, false});
        }
    }
}

bool RoutePattern::match(const QStringList& segments, PathParams& params) const {
    if (segments.size() != segments_.size()) {
        return false;
    }
    for (qsizetype i = 0; i < segments_.size(); ++i) {
        if (!segments_[i].param && segments_[i].text != segments[i]) {
            return false;
        }
    }
    params.clear();
    for (qsizetype i = 0; i < segments_.size(); ++i) {
        if (segments_[i].param) {
            params.insert(segments_[i].text, segments[i]);
        }
    }
    return true;
}

QString RoutePattern::build(const PathParams& params) const {
    if (segments_.isEmpty()) {
        return QStringLiteral("/");
    }
    QString path;
    for (const Segment& segment : segments_) {
        path += u'/';
        if (!segment.param) {
            path += segment.text;
            continue;
        }
        const auto it = params.constFind(segment.text);
        try {
            path += encodePathSegment(it == params.cend() ? QString() : *it);
        } catch (const InvalidPathSegment&) {
            throw RoutingException(
                {RoutingError::Kind::UnknownName, text_,
                 QStringLiteral("Le paramètre « %1 » du chemin « %2 » est absent ou invalide.")
                     .arg(segment.text, text_)});
        }
    }
    return path;
}

}  // namespace tavik
