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
#include <QMimeDatabase>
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

#if defined(Q_OS_UNIX) && !defined(Q_OS_MACOS) && QT_CONFIG(process)
// The desktop entry xdg-mime names as the default application for `type` ("" when there is none),
// or nothing when it did not answer within `answerMs`. The query is a child of ours only while it
// runs: one that overruns is killed.
QCoro::Task<std::optional<QString>> defaultApplicationFor(QString mimeQuery, QString type, int answerMs) {
    auto* process = new QProcess(QCoreApplication::instance());
    process->setStandardInputFile(QProcess::nullDevice());
    process->setStandardErrorFile(QProcess::nullDevice());
    OneShot<std::optional<QString>> answer;
    const auto answerLater = [answer](std::optional<QString> application) {
        QMetaObject::invokeMethod(
            QCoreApplication::instance(), [answer, application] { answer.resolve(application); },
            Qt::QueuedConnection);
    };
    QObject::connect(
        process, &QProcess::finished, process, [process, answerLater](int code, QProcess::ExitStatus status) {
            const QString named = QString::fromLocal8Bit(process->readAllStandardOutput()).trimmed();
            answerLater(status == QProcess::NormalExit && code == 0 ? named : QString());
            process->deleteLater();
        });
    QObject::connect(process, &QProcess::errorOccurred, process,
                     [process, answerLater](QProcess::ProcessError e) {
                         if (e == QProcess::FailedToStart) {
                             answerLater(QString());
                             process->deleteLater();
                         }
                     });
    QTimer::singleShot(answerMs, process, [process, answerLater] {
        answerLater(std::nullopt);
        process->kill();
    });
    process->start(mimeQuery, {QStringLiteral("query"), QStringLiteral("default"), type});
    co_return co_await answer;
}
#endif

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
    // Without a desktop environment xdg-open runs the viewer in the foreground and waits for it to
    // close, and when the type has no application it falls back on a terminal web browser that
    // waits for a terminal nobody sees: a watched xdg-open gives no answer and never ends. The
    // desktop's default application for the file's type is asked first; without one nothing is
    // started, and with one xdg-open is started detached (not a child of ours, its channels on
    // the null device), so nothing is left behind whatever the viewer does.
    const QString opener = QStandardPaths::findExecutable(QStringLiteral("xdg-open"));
    const QString mimeQuery = QStandardPaths::findExecutable(QStringLiteral("xdg-mime"));
    if (opener.isEmpty() || mimeQuery.isEmpty()) {
        qCWarning(lcTavik).noquote() << "No xdg-open to open a file with";
        co_return OpenFileResult::Failed;
    }
    const QString type = QMimeDatabase().mimeTypeForFile(file).name();
    auto asking = defaultApplicationFor(mimeQuery, type, launchAnswerMs_);
    const std::optional<QString> application = co_await asking;
    if (!application) {
        co_return OpenFileResult::TimedOut;
    }
    if (application->isEmpty()) {
        qCInfo(lcTavik).noquote() << "No application opens files of type" << type;
        co_return OpenFileResult::Failed;
    }
    QProcess detached;
    detached.setProgram(opener);
    detached.setArguments({file.absoluteFilePath()});
    detached.setStandardInputFile(QProcess::nullDevice());
    detached.setStandardOutputFile(QProcess::nullDevice());
    detached.setStandardErrorFile(QProcess::nullDevice());
    if (!detached.startDetached()) {
        qCWarning(lcTavik).noquote() << "xdg-open could not be started";
        co_return OpenFileResult::Failed;
    }
    co_return OpenFileResult::Opened;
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
