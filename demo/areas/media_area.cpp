// The pictures of products and menus: uploaded by their pages, kept in memory, served back at the
// address the upload answers, and deleted when a page drops one.

#include "areas/area_support.h"
#include "areas/demo_areas.h"
#include "areas/demo_pictures.h"

#include <QByteArray>

#include <algorithm>

namespace tavik::demo {

using namespace Qt::StringLiterals;

namespace {

const QString& kMediaImages = kMediaImagesCollection;
// Counts the raw bytes, before base64: 5242880 bytes are still accepted, one more is refused.
constexpr qsizetype kMaxImageBytes = 5 * 1024 * 1024;

// The image types a page may upload, by content type, with the extension of the stored name.
const QHash<QByteArray, QString>& imageExtensions() {
    static const QHash<QByteArray, QString> extensions{
        {"image/png", u"png"_s}, {"image/jpeg", u"jpg"_s}, {"image/webp", u"webp"_s}};
    return extensions;
}

// Every check comes before the insert, so a refused upload leaves nothing in the store.
local_http::HttpAnswer uploadImage(DemoBackend& backend, const DemoCall& call) {
    const QList<local_http::MultipartPart> parts = call.request.multipart();
    // The part must be named file and carry a file name; a plain form field of that name is passed
    // over.
    const auto file = std::find_if(parts.begin(), parts.end(), [](const local_http::MultipartPart& part) {
        return part.name == u"file" && !part.fileName.isEmpty();
    });
    // The end test must come first, as there is no part to look at when none was found.
    if (file == parts.end() || file->body.isEmpty()) {
        return reply::invalid({{u"file"_s, u"Aucune image n'a été envoyée."_s}});
    }
    // Parameters and case are dropped before the lookup: "image/JPEG; q=1" becomes "image/jpeg".
    const QByteArray type = file->contentType.split(';').first().trimmed().toLower();
    if (!imageExtensions().contains(type)) {
        return reply::invalid({{u"file"_s, u"Le fichier doit être une image PNG, JPEG ou WebP."_s}});
    }
    if (file->body.size() > kMaxImageBytes) {
        return reply::invalid({{u"file"_s, u"L'image dépasse 5 Mo."_s}});
    }
    // The stored name is ours: nothing of the sender's file name reaches a path.
    const QString name = DemoStore::newId(u"img"_s) + u'.' + imageExtensions().value(type);
    // The path has no leading slash, so the url adds one. It must keep matching the GET route
    // below, whose {} receives the name, which is also the row's id.
    const QString path = u"media/files/"_s + name;
    // A JSON value holds text, not raw bytes, so the picture is stored as base64 and decoded again
    // when served.
    backend.store().insert(kMediaImages,
                           QJsonObject{{u"id"_s, name},
                                       {u"id_resto"_s, call.who.restoId},
                                       {u"path"_s, path},
                                       {u"content_type"_s, QString::fromLatin1(type)},
                                       {u"_bytes"_s, QString::fromLatin1(file->body.toBase64())}});
    return reply::json(QJsonObject{{u"url"_s, QString(backend.baseUrl().toString() + u'/' + path)},
                                   {u"path"_s, path},
                                   {u"filename"_s, name},
                                   {u"size"_s, file->body.size()}},
                       201);
}

local_http::HttpAnswer deleteImage(DemoBackend& backend, const DemoCall& call) {
    const QString path = call.query(u"path"_s);
    const QString url = call.query(u"url"_s);
    if (path.isEmpty() && url.isEmpty()) {
        return reply::invalid({{u"path"_s, u"L'image à supprimer n'est pas indiquée."_s}});
    }
    // Only the caller's own pictures are searched, so one of another restaurant is answered as not
    // found.
    for (const QJsonObject& image : backend.store().where(kMediaImages, u"id_resto"_s, call.who.restoId)) {
        const QString stored = image.value("path"_L1).toString();
        // The slash makes the url end on the whole stored path, whatever host comes before it.
        // Returning right after the removal also ends the walk over the rows.
        if (stored == path || (!url.isEmpty() && url.endsWith(u'/' + stored))) {
            backend.store().remove(kMediaImages, image.value("id"_L1).toString());
            return reply::noContent();
        }
    }
    return reply::notFound(u"Image introuvable."_s);
}

}  // namespace

void addMediaArea(DemoBackend& backend) {
    DemoBackend* b = &backend;
    backend.route("POST", u"/media/images"_s, Access::Person,
                  [b](const DemoCall& call) { return uploadImage(*b, call); });
    backend.route("DELETE", u"/media/images"_s, Access::Person,
                  [b](const DemoCall& call) { return deleteImage(*b, call); });
    // Pictures are public, as on the real media server.
    backend.route("GET", u"/media/files/{}"_s, Access::Public, [b](const DemoCall& call) {
        // The lookup is by name alone, with no restaurant compared, since the route is open to
        // anyone.
        const auto image = b->store().find(kMediaImages, call.arg(0));
        if (!image) {
            return reply::notFound(u"Image introuvable."_s);
        }
        return local_http::HttpAnswer{
            200,
            QByteArray::fromBase64(image->value("_bytes"_L1).toString().toLatin1()),
            {{"Content-Type", image->value("content_type"_L1).toString().toLatin1()}}};
    });
}

}  // namespace tavik::demo
