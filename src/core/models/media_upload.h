#pragma once

#include "core/utils/json.h"

#include <QString>

#include <optional>

namespace tavik {

// The server's answer to an image upload.
struct MediaUpload {
    // The full address of the stored image.
    QString url{};
    // Its path inside the media store.
    QString path{};
    QString filename{};
    // Bytes.
    qint64 size = 0;

    static MediaUpload fromJson(JsonView json);
    Json toJson() const;
    // Its name and fields, secrets masked.
    QString toString() const;
    bool operator==(const MediaUpload&) const = default;
};

// The configured media base address without its trailing "/"s.
QString mediaBaseUrl(const QString& configured);

// The address to load a stored picture from: a full http(s) address as it is (trimmed), or a
// path in the media store appended to the media base address; nothing for no picture.
std::optional<QString> resolveMediaUrl(const QString& stored, const QString& configuredMediaBase);
std::optional<QString> resolveMediaUrl(const std::optional<QString>& stored,
                                       const QString& configuredMediaBase);

}  // namespace tavik
