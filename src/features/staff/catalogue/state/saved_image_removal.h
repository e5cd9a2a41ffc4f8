#pragma once

// The stored image of a saved product or menu, removed on its form: the file goes only once the
// save that drops it has succeeded, so that an edit abandoned after the removal keeps its image.
// An image uploaded during the same visit is not the saved one and may go at once.

#include <QCoro/QCoroTask>
#include <QString>

#include <memory>
#include <optional>

namespace tavik {
class MediaApi;
}

namespace tavik::catalogue {

class SavedImageRemoval {
  public:
    // The image the record was saved with (none for a new record); forgets an earlier removal.
    void setSaved(std::optional<QString> path);
    // True when `path` names the saved image: its file stays until the save.
    bool isSaved(const std::optional<QString>& path) const;
    // The form no longer shows the saved image.
    void markRemoved() { removed_ = true; }
    // After a successful save that sent `sentPath` as the image: the saved image's path when it was
    // removed and the record no longer names it; none otherwise. Forgets the removal.
    std::optional<QString> takeAfterSave(const std::optional<QString>& sentPath);

  private:
    std::optional<QString> saved_;
    bool removed_ = false;
};

// Deletes an image the saved record no longer names (query "url" and "path" as given). The record
// is saved already: a failure is logged as `where` and never raised.
QCoro::Task<> deleteReleasedImage(std::shared_ptr<MediaApi> media, std::optional<QString> url,
                                  std::optional<QString> path, QString where);

}  // namespace tavik::catalogue
