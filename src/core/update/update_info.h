#pragma once

#include "core/utils/json.h"

#include <QString>

#include <optional>

namespace tavik {

// The version manifest published next to the installers.
struct UpdateInfo {
    QString latestVersion{};
    QString minimumSupportedVersion{};
    // The installer's address, opened in the browser.
    QString downloadUrl{};
    std::optional<QString> releaseNotes{};
    bool mandatory = false;

    // A key of the wrong type fails the read (JsonReadError); "mandatory" absent or null is false.
    static UpdateInfo fromJson(JsonView json);
    Json toJson() const;
    // "UpdateInfo(latestVersion: ..., minimumSupportedVersion: ..., downloadUrl: ..., releaseNotes:
    // ..., mandatory: ...)"
    QString toString() const;

    bool operator==(const UpdateInfo&) const = default;
};

}  // namespace tavik
