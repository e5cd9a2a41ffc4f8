#pragma once

#include "platform/os/os_services.h"

#include <QList>
#include <QQueue>

namespace tavik {

// OsServices for tests: records every call and answers from a script. Dialogs take the next
// queued answer, or are cancelled when none is queued. openUrl() applies the same scheme rule as
// the real service, so a refused address is refused here too.
class RecordingOsServices final : public OsServices {
  public:
    struct Call {
        QString name;           // "pickFiles", "pickSaveFile", "openUrl", "openFile", "shareFile", ...
        QStringList arguments;  // the path, the address, or the allowed schemes after the address

        bool operator==(const Call&) const = default;
    };

    // Script.
    void queuePickedFiles(QStringList files) { pickedFiles_.enqueue(std::move(files)); }
    void queueSavePath(std::optional<QString> path) { savePaths_.enqueue(std::move(path)); }
    void setOpenSucceeds(bool succeeds) { openSucceeds_ = succeeds; }
    // launchFile() answers this; Opened or Failed follow setOpenSucceeds unless set. Both ways of
    // opening a file are recorded as "openFile".
    void setLaunchResult(std::optional<OpenFileResult> result) { launchResult_ = result; }
    void setShareResult(ShareResult result) { shareResult_ = result; }
    void setTemporaryFolder(QString folder) { temporaryFolder_ = std::move(folder); }

    // Record.
    const QList<Call>& calls() const { return calls_; }
    QStringList callNames() const;
    const std::optional<OpenFileOptions>& lastOpenOptions() const { return lastOpenOptions_; }
    const std::optional<SaveFileOptions>& lastSaveOptions() const { return lastSaveOptions_; }
    void clearCalls() { calls_.clear(); }

    QCoro::Task<QStringList> pickFiles(OpenFileOptions options) override;
    QCoro::Task<std::optional<QString>> pickSaveFile(SaveFileOptions options) override;

    OpenUrlResult openUrl(const QUrl& url, const QStringList& allowedSchemes) override;
    bool openFile(const QString& path) override;
    QCoro::Task<OpenFileResult> launchFile(QString path) override;
    ShareResult shareFile(const QString& path) override;

    QString temporaryFolder() const override;
    void setClipboardText(const QString& text) override;
    QString clipboardText() const override { return clipboard_; }

  private:
    QList<Call> calls_;
    QQueue<QStringList> pickedFiles_;
    QQueue<std::optional<QString>> savePaths_;
    std::optional<OpenFileOptions> lastOpenOptions_;
    std::optional<SaveFileOptions> lastSaveOptions_;
    bool openSucceeds_ = true;
    std::optional<OpenFileResult> launchResult_;
    ShareResult shareResult_ = ShareResult::FolderOpened;
    QString temporaryFolder_;
    QString clipboard_;
};

}  // namespace tavik
