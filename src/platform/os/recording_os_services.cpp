/*
 * Scripted calls first append their name and arguments to one log, then answer from queues and
 * settings a test filled beforehand. Queued dialog answers are used up in order, while the other
 * settings stay until changed. Sharing and copying write the same clipboard text; asking for the
 * temporary folder leaves no entry.
 */
#include "platform/os/recording_os_services.h"

#include <QDir>

namespace tavik {

QStringList RecordingOsServices::callNames() const {
    QStringList names;
    for (const Call& call : calls_) {
        names << call.name;
    }
    return names;
}

QCoro::Task<QStringList> RecordingOsServices::pickFiles(OpenFileOptions options) {
    calls_.append({QStringLiteral("pickFiles"), {options.title}});
    // Moved only once the log has copied the title out of the options.
    lastOpenOptions_ = std::move(options);
    co_return pickedFiles_.isEmpty() ? QStringList{} : pickedFiles_.dequeue();
}

QCoro::Task<std::optional<QString>> RecordingOsServices::pickSaveFile(SaveFileOptions options) {
    calls_.append({QStringLiteral("pickSaveFile"), {options.title, options.suggestedName}});
    lastSaveOptions_ = std::move(options);
    // A queued nullopt cancels too: queueing nullopt, then "a.pdf", gives a cancelled dialog first
    // and that path next.
    co_return savePaths_.isEmpty() ? std::nullopt : savePaths_.dequeue();
}

OpenUrlResult RecordingOsServices::openUrl(const QUrl& url, const QStringList& allowedSchemes) {
    // Logged before the scheme check, so refused addresses appear as well.
    calls_.append({QStringLiteral("openUrl"), QStringList{url.toString()} + allowedSchemes});
    if (!isUrlAllowed(url, allowedSchemes)) {
        return OpenUrlResult::Refused;
    }
    return openSucceeds_ ? OpenUrlResult::Opened : OpenUrlResult::Failed;
}

QCoro::Task<OpenFileResult> RecordingOsServices::launchFile(QString path) {
    calls_.append({QStringLiteral("openFile"), {path}});
    // An explicit result wins over the flag, which cannot express TimedOut.
    co_return launchResult_.value_or(openSucceeds_ ? OpenFileResult::Opened : OpenFileResult::Failed);
}

bool RecordingOsServices::openFile(const QString& path) {
    calls_.append({QStringLiteral("openFile"), {path}});
    return openSucceeds_;
}

ShareResult RecordingOsServices::shareFile(const QString& path) {
    calls_.append({QStringLiteral("shareFile"), {path}});
    // Written to the field directly, so the log gains no setClipboardText entry.
    if (shareResult_ == ShareResult::PathCopied) {
        clipboard_ = path;
    }
    return shareResult_;
}

QString RecordingOsServices::temporaryFolder() const {
    return temporaryFolder_.isEmpty() ? QDir::tempPath() : temporaryFolder_;
}

void RecordingOsServices::setClipboardText(const QString& text) {
    calls_.append({QStringLiteral("setClipboardText"), {text}});
    clipboard_ = text;
}

}  // namespace tavik
