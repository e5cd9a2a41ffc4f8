#pragma once

#include "core/api/api_client.h"
#include "core/models/media_upload.h"

#include <QByteArray>
#include <QCoro/QCoroTask>

#include <memory>
#include <optional>
#include <stdexcept>

namespace tavik {

// A MIME type text that does not read as type/subtype (with optional parameters).
class InvalidMimeType : public std::invalid_argument {
  public:
    using std::invalid_argument::invalid_argument;
};

// Pictures in the server's media store: upload (a multipart form with one part "file") and
// deletion. Stored pictures are shown through resolveMediaUrl (media_upload.h).
class MediaApi {
  public:
    explicit MediaApi(std::shared_ptr<ApiClient> client) : client_(std::move(client)) {}

    // Throws InvalidMimeType, sending nothing, for a MIME type that does not read.
    QCoro::Task<MediaUpload> uploadImage(const QByteArray& bytes, const QString& fileName,
                                         const std::optional<QString>& mimeType = std::nullopt);
    // Query "url" and "path", each only when given.
    QCoro::Task<> deleteImage(const std::optional<QString>& url,
                              const std::optional<QString>& path = std::nullopt);

  private:
    std::shared_ptr<ApiClient> client_;
};

// "type/subtype" with optional "; name=value" parameters, as a Content-Type value; throws
// InvalidMimeType otherwise.
QByteArray parsedMimeType(const QString& mimeType);

}  // namespace tavik
