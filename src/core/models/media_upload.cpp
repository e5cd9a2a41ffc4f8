/*
 * Holds the upload answer's JSON and text forms, and turns stored picture references into loadable
 * addresses by joining relative paths to the configured media base.
 */
#include "core/models/media_upload.h"

#include "core/models/record_text.h"

#include "core/utils/json_reader.h"

namespace tavik {

MediaUpload MediaUpload::fromJson(JsonView json) {
    const JsonReader r(json);
    return {
        .url = r.string("url"),
        .path = r.string("path"),
        .filename = r.string("filename"),
        .size = r.integer("size"),
    };
}

Json MediaUpload::toJson() const {
    return Json::object({{"url", url}, {"path", path}, {"filename", filename}, {"size", size}});
}

QString mediaBaseUrl(const QString& configured) {
    // Walks back over the slashes: "media//" has size 7, `end` stops at 5 and "media" remains. A
    // base made only of slashes gives "".
    qsizetype end = configured.size();
    while (end > 0 && configured.at(end - 1) == u'/') {
        --end;
    }
    return configured.left(end);
}

std::optional<QString> resolveMediaUrl(const QString& stored, const QString& configuredMediaBase) {
    QString text = stored.trimmed();
    if (text.isEmpty()) {
        return std::nullopt;
    }
    if (text.startsWith(QLatin1StringView("http://")) || text.startsWith(QLatin1StringView("https://"))) {
        return text;
    }
    // Drops one leading slash because the join adds its own: "/img/a.png" on base "media/" gives
    // "media/img/a.png".
    if (text.startsWith(u'/')) {
        text.remove(0, 1);
    }
    return mediaBaseUrl(configuredMediaBase) + u'/' + text;
}

std::optional<QString> resolveMediaUrl(const std::optional<QString>& stored,
                                       const QString& configuredMediaBase) {
    // Dereferencing selects the plain string overload, so a present but blank value also yields
    // nothing.
    return stored ? resolveMediaUrl(*stored, configuredMediaBase) : std::nullopt;
}

QString MediaUpload::toString() const {
    return recordText(u"MediaUpload", toJson());
}

}  // namespace tavik
