#include "platform/os/browser_page.h"
#include "platform/os/os_services_provider.h"

#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QMimeDatabase>
#include <QTimer>
#include <QUuid>

namespace tavik {
namespace {

// Hands the file at `path` to the browser as a download, then forgets it: the program's files live
// in the page's memory only.
bool downloadAndRemove(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        return false;
    }
    const QByteArray bytes = file.readAll();
    file.close();
    const QString name = QFileInfo(path).fileName();
    browser::download(name, bytes,
                      QMimeDatabase().mimeTypeForFile(name, QMimeDatabase::MatchExtension).name());
    QFile::remove(path);
    return true;
}

// The browser's services: a page opens links in its own tab, saves by downloading, and has no
// file manager to show a folder in.
class BrowserOsServices final : public OsServices {
  public:
    QCoro::Task<QStringList> pickFiles(OpenFileOptions) override { co_return QStringList(); }

    // The chosen "path" is a file of the page's memory; once the caller has written it (as soon as
    // control returns to the event loop), it is downloaded under the suggested name.
    QCoro::Task<std::optional<QString>> pickSaveFile(SaveFileOptions options) override {
        const QString folder = QDir(temporaryFolder()).filePath(QUuid::createUuid().toString(QUuid::Id128));
        QDir().mkpath(folder);
        const QString name = options.suggestedName.isEmpty() ? QStringLiteral("document")
                                                             : QFileInfo(options.suggestedName).fileName();
        const QString path = QDir(folder).filePath(name);
        QTimer::singleShot(0, [path, folder] {
            downloadAndRemove(path);
            QDir().rmdir(folder);
        });
        co_return path;
    }

    OpenUrlResult openUrl(const QUrl& url, const QStringList& allowedSchemes) override {
        if (!isUrlAllowed(url, allowedSchemes)) {
            return OpenUrlResult::Refused;
        }
        browser::leaveFor(url.toString(QUrl::FullyEncoded));
        return OpenUrlResult::Opened;
    }

    bool openFile(const QString& path) override { return downloadAndRemove(path); }

    ShareResult shareFile(const QString& path) override {
        return downloadAndRemove(path) ? ShareResult::FolderOpened : ShareResult::Failed;
    }

    QString temporaryFolder() const override { return QDir::tempPath(); }

    void setClipboardText(const QString& text) override { QGuiApplication::clipboard()->setText(text); }

    QString clipboardText() const override { return QGuiApplication::clipboard()->text(); }
};

}  // namespace

const Provider<std::shared_ptr<OsServices>> osServicesProvider{
    "osServicesProvider",
    [](Ref&) -> std::shared_ptr<OsServices> { return std::make_shared<BrowserOsServices>(); }};

}  // namespace tavik
