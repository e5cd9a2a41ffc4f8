/*
 * Converts the update manifest from and to JSON, with the same five keys in both directions, and
 * prints it as text.
 */
#include "core/update/update_info.h"

#include "core/utils/json_reader.h"

namespace tavik {

UpdateInfo UpdateInfo::fromJson(JsonView json) {
    const JsonReader r(json);
    // Designated initialisers must follow the declaration order of UpdateInfo's fields, so
    // reordering the struct means reordering this list.
    return {
        .latestVersion = r.string("latest_version"),
        .minimumSupportedVersion = r.string("minimum_supported_version"),
        .downloadUrl = r.string("download_url"),
        .releaseNotes = r.optString("release_notes"),
        .mandatory = r.optBool("mandatory").value_or(false),
    };
}

Json UpdateInfo::toJson() const {
    return Json::object({
        {"latest_version", latestVersion},
        {"minimum_supported_version", minimumSupportedVersion},
        {"download_url", downloadUrl},
        {"release_notes", releaseNotes},
        {"mandatory", mandatory},
    });
}

// Missing release notes print as null, the same as notes whose text is "null", so the two cannot
// be told apart in the result.
QString UpdateInfo::toString() const {
    return QStringLiteral("UpdateInfo(latestVersion: ") + latestVersion +
           QStringLiteral(", minimumSupportedVersion: ") + minimumSupportedVersion +
           QStringLiteral(", downloadUrl: ") + downloadUrl + QStringLiteral(", releaseNotes: ") +
           releaseNotes.value_or(QStringLiteral("null")) + QStringLiteral(", mandatory: ") +
           (mandatory ? QStringLiteral("true") : QStringLiteral("false")) + u')';
}

}  // namespace tavik
