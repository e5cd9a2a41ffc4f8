#pragma once

#include <QCoro/QCoroTask>
#include <QList>
#include <QStringList>

#include <optional>

#include "platform/state/scope.h"
#include "shared/components/media/models/picked_media.h"

class QWidget;

namespace tavik {

// The one way screens get a file or an image from the user. Nothing here raises: a cancellation
// and a failure (reported to crash reporting) both end with nothing picked. Files are read whole;
// a file that cannot be read or is empty is skipped.
class MediaPicker {
  public:
    static constexpr qint64 kDefaultMaxBytes = 10 * 1024 * 1024;

    static QCoro::Task<QList<PickedMedia>> pickFiles(Scope scope, QStringList allowedExtensions,
                                                     QWidget* parent = nullptr);
    static QCoro::Task<std::optional<PickedMedia>> pickFile(Scope scope, QStringList allowedExtensions,
                                                            QWidget* parent = nullptr);
    // An image from the file dialog: jpg, jpeg, png, webp.
    static QCoro::Task<std::optional<PickedMedia>> pickImageNative(QWidget* context);
    // The desktop's photo library is its picture files: the file dialog filtered to images.
    static QCoro::Task<std::optional<PickedMedia>> pickImageFromGallery(Scope scope,
                                                                        QWidget* parent = nullptr);
    // No camera on the desktop: nothing is picked.
    static QCoro::Task<std::optional<PickedMedia>> pickImageFromCamera(Scope scope);
    // Asks "Galerie" or "Appareil photo" in a small sheet, then picks from that source; a sheet
    // closed without a choice opens no picker.
    static QCoro::Task<std::optional<PickedMedia>> pickImageWithSourceSheet(QWidget* context);
    // A document checked against its extension and its size (a file of exactly maxBytes passes).
    static QCoro::Task<PickedDocumentResult> pickDocumentNative(
        QWidget* context, QStringList allowedExtensions = {"pdf", "png", "jpg", "jpeg"},
        qint64 maxBytes = kDefaultMaxBytes);
};

}  // namespace tavik
