/*
 * Judges a picked file by its name and byte count, without looking into its content. The MIME
 * lookup and the allowed-list test share one helper, so they agree on what an extension is. The
 * final check stops at the first refusal, so a file that is both of a wrong type and too large is
 * refused for its type.
 */
#include "shared/components/media/models/picked_media.h"

namespace tavik {

namespace {
QString extensionOfName(const QString& filename) {
    // Only the last dot counts: "archive.tar.GZ" gives "gz", and "scan." gives an empty string.
    const qsizetype dot = filename.lastIndexOf(u'.');
    return dot < 0 ? QString() : filename.mid(dot + 1).toLower();
}
}  // namespace

std::optional<QString> mimeFromFilename(const QString& filename) {
    if (!filename.contains(u'.')) {
        return std::nullopt;
    }
    const QString ext = extensionOfName(filename);
    if (ext == u"pdf")
        return QStringLiteral("application/pdf");
    if (ext == u"jpg" || ext == u"jpeg")
        return QStringLiteral("image/jpeg");
    if (ext == u"png")
        return QStringLiteral("image/png");
    if (ext == u"gif")
        return QStringLiteral("image/gif");
    if (ext == u"webp")
        return QStringLiteral("image/webp");
    return std::nullopt;
}

bool extensionAutorisee(const QString& filename, const QStringList& allowedExtensions) {
    if (allowedExtensions.isEmpty()) {
        return true;
    }
    if (!filename.contains(u'.')) {
        return false;
    }
    const QString ext = extensionOfName(filename);
    for (const QString& allowed : allowedExtensions) {
        // Allowed entries may be in any case but carry no dot: "PDF" matches "pdf", ".pdf" does
        // not.
        if (allowed.toLower() == ext) {
            return true;
        }
    }
    return false;
}

PickedDocumentResult checkPickedDocument(PickedMedia media, const QStringList& allowedExtensions,
                                         qint64 maxBytes) {
    if (!extensionAutorisee(media.filename, allowedExtensions)) {
        return PickedDocumentResult::refused(PickedMediaRefus::typeRefuse);
    }
    if (media.bytes.size() > maxBytes) {
        return PickedDocumentResult::refused(PickedMediaRefus::tailleDepassee, media.bytes.size());
    }
    return PickedDocumentResult::picked(std::move(media));
}

}  // namespace tavik
