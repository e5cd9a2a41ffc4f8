/*
 * Remembers the image a record was saved with and whether the form removed it, then hands its path
 * over once, after the save, for deletion.
 */
#include "features/staff/catalogue/state/saved_image_removal.h"

#include "core/api/services/media_api.h"
#include "core/observability/error_reporter.h"
#include "core/observability/log_names.h"

namespace tavik::catalogue {

void SavedImageRemoval::setSaved(std::optional<QString> path) {
    // An empty path is stored as none, so isSaved() cannot match it.
    saved_ = path && !path->isEmpty() ? std::move(path) : std::nullopt;
    removed_ = false;
}

bool SavedImageRemoval::isSaved(const std::optional<QString>& path) const {
    return saved_ && path == saved_;
}

std::optional<QString> SavedImageRemoval::takeAfterSave(const std::optional<QString>& sentPath) {
    // Worked out before the mark is cleared. With "a" saved and removed, sending none releases
    // "a"; sending "a" again releases nothing.
    const bool released = removed_ && saved_ && sentPath != saved_;
    removed_ = false;
    return released ? saved_ : std::nullopt;
}

QCoro::Task<> deleteReleasedImage(std::shared_ptr<MediaApi> media, std::optional<QString> url,
                                  std::optional<QString> path, QString where) {
    try {
        auto deletion = media->deleteImage(url, path);
        co_await deletion;
    } catch (const std::exception&) {
        ErrorReporter::log(where, log_names::kTavik, std::current_exception());
    }
}

}  // namespace tavik::catalogue
