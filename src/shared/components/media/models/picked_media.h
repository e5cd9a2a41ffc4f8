#pragma once

// QtCore-only: what the media picker hands back.

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <optional>

namespace tavik {

// A file or image chosen by the user, loaded whole.
struct PickedMedia {
    QByteArray bytes;
    QString filename;                 // without folder
    std::optional<QString> mimeType;  // none for an unknown extension

    bool operator==(const PickedMedia&) const = default;
};

// The MIME type of a file name's extension (pdf, jpg, jpeg, png, gif, webp, in any case); none
// for any other extension or a name without a dot.
std::optional<QString> mimeFromFilename(const QString& filename);

// Whether a picked document's name passes a list of allowed extensions: an empty list allows
// everything; otherwise a name without a dot is refused and the extension is compared in lower
// case.
bool extensionAutorisee(const QString& filename, const QStringList& allowedExtensions);

// Why a picked document is refused.
enum class PickedMediaRefus { typeRefuse, tailleDepassee };

// A document pick: picked (media), refused (refus, with the size when too large) or cancelled.
struct PickedDocumentResult {
    std::optional<PickedMedia> media;
    std::optional<PickedMediaRefus> refus;
    std::optional<qint64> tailleOctets;

    static PickedDocumentResult picked(PickedMedia media) {
        return {std::move(media), std::nullopt, std::nullopt};
    }
    static PickedDocumentResult refused(PickedMediaRefus why, std::optional<qint64> size = std::nullopt) {
        return {std::nullopt, why, size};
    }
    static PickedDocumentResult cancelled() { return {}; }
    bool isCancelled() const { return !media && !refus; }

    bool operator==(const PickedDocumentResult&) const = default;
};

// The checks of a picked document: its extension, then its size (a file of exactly maxBytes passes).
PickedDocumentResult checkPickedDocument(PickedMedia media, const QStringList& allowedExtensions,
                                         qint64 maxBytes);

}  // namespace tavik
