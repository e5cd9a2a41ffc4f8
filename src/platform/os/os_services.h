#pragma once

#include <QCoro/QCoroTask>
#include <QList>
#include <QString>
#include <QStringList>
#include <QUrl>

#include <optional>

class QWidget;

namespace tavik {

// The option types below have constructors on purpose: GCC 12 destroys an aggregate temporary
// twice when it is built inside a co_await expression (`co_await f({.x = ...})`). Fill a named
// variable, or pass `{}`.

// One entry of a file dialog's type list: "PDF" with {"*.pdf"}.
struct FileFilter {
    FileFilter(QString filterName, QStringList filterPatterns)
        : name(std::move(filterName)), patterns(std::move(filterPatterns)) {}

    QString name;
    QStringList patterns;

    bool operator==(const FileFilter&) const = default;
};

struct OpenFileOptions {
    OpenFileOptions() {}

    QString title;
    QList<FileFilter> filters;  // none: any file
    bool multiple = false;
    QString directory;          // starting folder; empty for the dialog's default
    QWidget* parent = nullptr;  // the window the dialog belongs to

    bool operator==(const OpenFileOptions&) const = default;
};

struct SaveFileOptions {
    SaveFileOptions() {}

    QString title;
    QString suggestedName;  // "facture-2024-001.pdf"
    QList<FileFilter> filters;
    QString directory;
    QWidget* parent = nullptr;

    bool operator==(const SaveFileOptions&) const = default;
};

enum class OpenUrlResult { Opened, Refused, Failed };

// How handing a local file to its default application ended: an application took it, the system
// said nothing could open it, or the opener gave no answer in time (the user is then told, and
// offered another way, rather than left waiting).
enum class OpenFileResult { Opened, Failed, TimedOut };

// How a file was shared. On Linux there is no share sheet: the file's folder is opened in the
// file manager, and when that fails its path is copied to the clipboard.
enum class ShareResult { FolderOpened, PathCopied, Failed };

// What the application asks of the operating system, behind one interface so that tests can
// replace it (RecordingOsServices). Dialogs are awaited: they never run a nested event loop.
class OsServices {
  public:
    virtual ~OsServices();

    // The chosen files (absolute paths); empty when the user cancels.
    virtual QCoro::Task<QStringList> pickFiles(OpenFileOptions options) = 0;
    // pickFiles() limited to image files when `options` names no filter.
    QCoro::Task<QStringList> pickImages(OpenFileOptions options);
    // The path to save to; nullopt when the user cancels. Overwriting is confirmed by the dialog.
    virtual QCoro::Task<std::optional<QString>> pickSaveFile(SaveFileOptions options) = 0;

    // Opens `url` with the system's handler only when its scheme is one of `allowedSchemes`
    // (compared without case); anything else is refused without being opened.
    virtual OpenUrlResult openUrl(const QUrl& url, const QStringList& allowedSchemes) = 0;
    // Opens an existing local file with its default application. True only says the opener was
    // started: use launchFile() where the user must learn that nothing opened the file.
    virtual bool openFile(const QString& path) = 0;
    // Opens an existing local file with its default application and waits for the system's
    // answer, a few seconds at most. By default, openFile()'s answer.
    virtual QCoro::Task<OpenFileResult> launchFile(QString path);
    virtual ShareResult shareFile(const QString& path) = 0;

    virtual QString temporaryFolder() const = 0;
    virtual void setClipboardText(const QString& text) = 0;
    virtual QString clipboardText() const = 0;
};

// The filter pickImages() uses: the image types the application can read.
FileFilter imageFileFilter();

// True when `url` is absolute, valid, of one of `allowedSchemes` (without case) and, for web
// addresses, names a host.
bool isUrlAllowed(const QUrl& url, const QStringList& allowedSchemes);

}  // namespace tavik
