/*
 * Holds what the system services share whatever their implementation: defaults built on the
 * virtual calls, the image filter and the check of addresses before opening.
 */
#include "platform/os/os_services.h"

namespace tavik {

// Out of line, so that the type has one home, in the logic library the core links.
OsServices::~OsServices() = default;

QCoro::Task<QStringList> OsServices::pickImages(OpenFileOptions options) {
    // Only the filters are filled in; the title, folder, parent and `multiple` go through
    // unchanged.
    if (options.filters.isEmpty()) {
        options.filters = {imageFileFilter()};
    }
    co_return co_await pickFiles(std::move(options));
}

QCoro::Task<OpenFileResult> OsServices::launchFile(QString path) {
    // Never TimedOut here: openFile() answers at once.
    co_return openFile(path) ? OpenFileResult::Opened : OpenFileResult::Failed;
}

FileFilter imageFileFilter() {
    return {QStringLiteral("Images"), {"*.png", "*.jpg", "*.jpeg", "*.webp", "*.gif", "*.bmp"}};
}

bool isUrlAllowed(const QUrl& url, const QStringList& allowedSchemes) {
    if (!url.isValid() || url.isRelative()) {
        return false;
    }
    const QString scheme = url.scheme();
    if (!allowedSchemes.contains(scheme, Qt::CaseInsensitive)) {
        return false;
    }
    const bool web = scheme.compare(u"http", Qt::CaseInsensitive) == 0 ||
                     scheme.compare(u"https", Qt::CaseInsensitive) == 0;
    return !web || !url.host().isEmpty();
}

}  // namespace tavik
