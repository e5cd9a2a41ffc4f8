#pragma once

#include "platform/os/os_services.h"

namespace tavik {

// The desktop's services: Qt's file dialogs (opened window-modal with open(), awaited through
// their finished signal), QDesktopServices, xdg-open started detached once xdg-mime names an
// application for the file's type, QClipboard and the system's temporary folder.
class SystemOsServices final : public OsServices {
  public:
    // `launchAnswerMs`: how long launchFile() waits for the system to name the file's application.
    explicit SystemOsServices(int launchAnswerMs = 8000) : launchAnswerMs_(launchAnswerMs) {}

    QCoro::Task<QStringList> pickFiles(OpenFileOptions options) override;
    QCoro::Task<std::optional<QString>> pickSaveFile(SaveFileOptions options) override;

    OpenUrlResult openUrl(const QUrl& url, const QStringList& allowedSchemes) override;
    bool openFile(const QString& path) override;
    QCoro::Task<OpenFileResult> launchFile(QString path) override;
    ShareResult shareFile(const QString& path) override;

    QString temporaryFolder() const override;
    void setClipboardText(const QString& text) override;
    QString clipboardText() const override;

  private:
    int launchAnswerMs_;
};

}  // namespace tavik
