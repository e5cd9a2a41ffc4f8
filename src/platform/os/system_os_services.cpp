#include "platform/os/system_os_services.h"

#include "platform/async/logging.h"
#include "platform/async/one_shot.h"
#include "platform/os/toolkit_dialogs.h"

#include <QClipboard>
#include <QDesktopServices>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QGuiApplication>
#if QT_CONFIG(process)
#include <QProcess>
#endif
#include <QStandardPaths>
#include <QTimer>

namespace tavik {
namespace {

QStringList nameFilters(const QList<FileFilter>& filters) {
    QStringList result;
    for (const FileFilter& filter : filters) {
        result << filter.name + u" (" + filter.patterns.join(u' ') + u')';
    }
    return result;
}

QFileDialog* makeDialog(QWidget* parent, const QString& title, const QString& directory,
                        const QList<FileFilter>& filters) {
    installToolkitTranslations();
    // Without a folder of its own a dialog opens in the user's documents, not where the program
    // was started from.
    QString start =
        directory.isEmpty() ? QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation) : directory;
    // A folder that does not exist would open its parent with the folder's name typed as the file
    // name: the documents folder is made as a file manager makes it, any other falls back on home.
    if (!QDir(start).exists() && !(directory.isEmpty() && QDir().mkpath(start))) {
        start = QDir::homePath();
    }
    auto* dialog = new QFileDialog(parent, title);
    dialog->setDirectory(start);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    if (toolkitDialogsAreFramed()) {
        // Shown inside the application's window: Qt's own dialog, not the desktop's.
        dialog->setOption(QFileDialog::DontUseNativeDialog);
    }
    if (!filters.isEmpty()) {
        dialog->setNameFilters(nameFilters(filters));
    }
    return dialog;
}

// Shows the dialog without blocking and resumes with its selection, or nothing when it is
// cancelled or destroyed (its window closed) before an answer. The caller resumes from the event
// loop, not from inside the dialog's own signal, so it may freely delete the dialog's window.
QCoro::Task<QStringList> runDialog(QFileDialog* dialog) {
    OneShot<QStringList> chosen;
    const auto answerLater = [chosen](QStringList files) {
        QMetaObject::invokeMethod(
            QCoreApplication::instance(), [chosen, files] { chosen.resolve(files); }, Qt::QueuedConnection);
    };
    QObject::connect(dialog, &QFileDialog::finished, dialog, [dialog, answerLater](int result) {
        answerLater(result == QDialog::Accepted ? dialog->selectedFiles() : QStringList{});
    });
    QObject::connect(dialog, &QObject::destroyed, [answerLater] { answerLater({}); });
    presentToolkitDialog(dialog, dialog->parentWidget());
    co_return co_await chosen;
}

bool openLocal(const QString& path) {
    return QDesktopServices::openUrl(QUrl::fromLocalFile(path));
}

}  // namespace

QCoro::Task<QStringList> SystemOsServices::pickFiles(OpenFileOptions options) {
    QFileDialog* dialog = makeDialog(options.parent, options.title, options.directory, options.filters);
    dialog->setAcceptMode(QFileDialog::AcceptOpen);
    dialog->setFileMode(options.multiple ? QFileDialog::ExistingFiles : QFileDialog::ExistingFile);
    co_return co_await runDialog(dialog);
}

QCoro::Task<std::optional<QString>> SystemOsServices::pickSaveFile(SaveFileOptions options) {
    QFileDialog* dialog = makeDialog(options.parent, options.title, options.directory, options.filters);
    dialog->setAcceptMode(QFileDialog::AcceptSave);
    dialog->setFileMode(QFileDialog::AnyFile);
    // A name typed without extension gets the first filter's one ("*.pdf" -> "pdf").
    if (!options.filters.isEmpty() && !options.filters.first().patterns.isEmpty()) {
        const QString pattern = options.filters.first().patterns.first();
        if (pattern.startsWith(u"*.") && pattern.count(u'*') == 1) {
            dialog->setDefaultSuffix(pattern.mid(2));
        }
    }
    if (!options.suggestedName.isEmpty()) {
        dialog->selectFile(options.suggestedName);
    }
    const QStringList chosen = co_await runDialog(dialog);
    if (chosen.isEmpty()) {
        co_return std::nullopt;
    }
    co_return chosen.first();
}

OpenUrlResult SystemOsServices::openUrl(const QUrl& url, const QStringList& allowedSchemes) {
    if (!isUrlAllowed(url, allowedSchemes)) {
        // The address itself may carry a token: only its scheme is logged.
        qCWarning(lcTavik).noquote() << "Refused to open an address of scheme" << url.scheme();
        return OpenUrlResult::Refused;
    }
    return QDesktopServices::openUrl(url) ? OpenUrlResult::Opened : OpenUrlResult::Failed;
}

bool SystemOsServices::openFile(const QString& path) {
    const QFileInfo file(path);
    if (!file.isFile()) {
        return false;
    }
    return openLocal(file.absoluteFilePath());
}

QCoro::Task<OpenFileResult> SystemOsServices::launchFile(QString path) {
    const QFileInfo file(path);
    if (!file.isFile()) {
        co_return OpenFileResult::Failed;
    }
#if defined(Q_OS_UNIX) && !defined(Q_OS_MACOS) && QT_CONFIG(process)
    // QDesktopServices starts the opener detached and answers yes whatever becomes of it (or
    // waits on the desktop portal): xdg-open is run and watched, its exit status is the answer.
    const QString opener = QStandardPaths::findExecutable(QStringLiteral("xdg-open"));
    if (opener.isEmpty()) {
        qCWarning(lcTavik).noquote() << "No xdg-open to open a file with";
        co_return OpenFileResult::Failed;
    }
    // Lives until the opener ends, even after the answer was given up on.
    auto* process = new QProcess(QCoreApplication::instance());
    process->setProcessChannelMode(QProcess::MergedChannels);
    OneShot<OpenFileResult> answer;
    const auto answerLater = [answer](OpenFileResult result) {
        QMetaObject::invokeMethod(
            QCoreApplication::instance(), [answer, result] { answer.resolve(result); }, Qt::QueuedConnection);
    };
    QObject::connect(
        process, &QProcess::finished, process, [process, answerLater](int code, QProcess::ExitStatus status) {
            if (status != QProcess::NormalExit || code != 0) {
                qCWarning(lcTavik).noquote() << "xdg-open could not open the file (exit" << code
                                             << "):" << QString::fromLocal8Bit(process->readAll()).trimmed();
            }
            answerLater(status == QProcess::NormalExit && code == 0 ? OpenFileResult::Opened
                                                                    : OpenFileResult::Failed);
            process->deleteLater();
        });
    QObject::connect(process, &QProcess::errorOccurred, process,
                     [process, answerLater](QProcess::ProcessError e) {
                         if (e == QProcess::FailedToStart) {
                             answerLater(OpenFileResult::Failed);
                             process->deleteLater();
                         }
                     });
    // How long the system may take to say whether the file opened before the user is offered
    // another way.
    QTimer::singleShot(launchAnswerMs_, process, [answerLater] { answerLater(OpenFileResult::TimedOut); });
    process->start(opener, {file.absoluteFilePath()});
    co_return co_await answer;
#else
    co_return openLocal(file.absoluteFilePath()) ? OpenFileResult::Opened : OpenFileResult::Failed;
#endif
}

ShareResult SystemOsServices::shareFile(const QString& path) {
    const QFileInfo file(path);
    if (!file.isFile()) {
        return ShareResult::Failed;
    }
    if (openLocal(file.absolutePath())) {
        return ShareResult::FolderOpened;
    }
    setClipboardText(QDir::toNativeSeparators(file.absoluteFilePath()));
    return ShareResult::PathCopied;
}

QString SystemOsServices::temporaryFolder() const {
    return QDir::tempPath();
}

void SystemOsServices::setClipboardText(const QString& text) {
    QGuiApplication::clipboard()->setText(text);
}

QString SystemOsServices::clipboardText() const {
    return QGuiApplication::clipboard()->text();
}

}  // namespace tavik
