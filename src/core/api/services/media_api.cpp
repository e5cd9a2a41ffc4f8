/*
 * Uploads pictures as a multipart form and deletes them by query parameters, with an upload's MIME
 * text checked while the form is built and therefore ahead of the post.
 */
#include "core/api/services/media_api.h"

#include <QRegularExpression>

namespace tavik {

QByteArray parsedMimeType(const QString& mimeType) {
    // RFC 2045 tokens: type "/" subtype *( ";" attribute "=" (token / quoted-string) ).
    static const QRegularExpression kMime(QStringLiteral(
        R"(^\s*[!#$%&'*+.^_`|~0-9A-Za-z-]+/[!#$%&'*+.^_`|~0-9A-Za-z-]+)"
        R"((\s*;\s*[!#$%&'*+.^_`|~0-9A-Za-z-]+=([!#$%&'*+.^_`|~0-9A-Za-z-]+|"[^"\r\n]*"))*\s*$)"));
    // Both names around the slash need at least one character, so "png" and "image/" are refused
    // while "image/png; q=1" matches.
    if (!kMime.match(mimeType).hasMatch()) {
        throw InvalidMimeType("type MIME illisible : " + mimeType.toStdString());
    }
    // Only the outer blanks go: " image/png; q=1 " becomes "image/png; q=1", with its inner
    // spacing kept.
    return mimeType.trimmed().toUtf8();
}

QCoro::Task<MediaUpload> MediaApi::uploadImage(const QByteArray& bytes, const QString& fileName,
                                               const std::optional<QString>& mimeType) {
    MultipartForm form;
    // Without a MIME text the part gets nullopt; no type is made up here.
    form.parts.append(
        MultipartPart::file(QStringLiteral("file"), bytes, fileName,
                            mimeType ? std::optional(parsedMimeType(*mimeType)) : std::nullopt));
    const ApiResponse answer = co_await client_->post(QStringLiteral("/media/images/"), form);
    co_return MediaUpload::fromJson(answer.data);
}

QCoro::Task<> MediaApi::deleteImage(const std::optional<QString>& url, const std::optional<QString>& path) {
    QueryParams query;
    if (url) {
        query.append({QStringLiteral("url"), *url});
    }
    if (path) {
        query.append({QStringLiteral("path"), *path});
    }
    co_await client_->del(QStringLiteral("/media/images/"), std::nullopt, query);
}

}  // namespace tavik
