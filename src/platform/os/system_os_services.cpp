#include "platform/os/system_os_services.h"

#include "platform/async/logging.h"
#include "platform/async/one_shot.h"
#include "platform/os/toolkit_dialogs.h"

#include <QClipboard>
#include <QDesktopServices>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QGuiApplication>
#include <QIdentityProxyModel>
#include <QLabel>
#include <QLocale>
#include <QMimeDatabase>
#include <QPointer>
#include <QPushButton>
#if QT_CONFIG(process)
#include <QProcess>
#endif
#include <QStandardPaths>
#include <QTimer>
#include <QVBoxLayout>

namespace tavik {
namespace {

QStringList nameFilters(const QList<FileFilter>& filters) {
    QStringList result;
    for (const FileFilter& filter : filters) {
        result << filter.name + u" (" + filter.patterns.join(u' ') + u')';
    }
    return result;
}

// The file list of Qt's own dialog in French: sizes as "54,19 Kio" and dates as "31/12/2026 22:47"
// (the model writes them in the system's locale, English where none is set).
class FrenchFileList final : public QIdentityProxyModel {
  public:
    using QIdentityProxyModel::QIdentityProxyModel;

    QVariant data(const QModelIndex& index, int role) const override {
        const auto* files = qobject_cast<const QFileSystemModel*>(sourceModel());
        if (role == Qt::DisplayRole && files != nullptr && index.isValid()) {
            const QModelIndex source = mapToSource(index);
            const QLocale french(QLocale::French, QLocale::France);
            if (index.column() == 1 && !files->isDir(source)) {
                return french.formattedDataSize(files->size(source));
            }
            if (index.column() == 3) {
                return french.toString(files->lastModified(source), QLocale::ShortFormat);
            }
        }
        return QIdentityProxyModel::data(index, role);
    }
};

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
    // Qt's own dialog only (a native one has its own list).
    dialog->setProxyModel(new FrenchFileList(dialog));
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

// Whether the desktop entry `application` (as xdg-mime names it) can run in this session: its file
// is found, its program (TryExec, else the first word of Exec) is installed, and a terminal is at
// hand when it runs in one. xdg-open, started detached, fails on its own when it cannot, after we
// have let it go: a text file whose default is a terminal editor, with no terminal, would be told
// opened while nothing shows.
bool desktopEntryRuns(const QString& application) {
    const QString path = QStandardPaths::locate(QStandardPaths::ApplicationsLocation, application);
    QFile entry(path);
    if (path.isEmpty() || !entry.open(QIODevice::ReadOnly | QIODevice::Text)) {
        return false;
    }
    QString exec;
    QString tryExec;
    bool terminal = false;
    bool inEntry = false;
    while (!entry.atEnd()) {
        const QString line = QString::fromUtf8(entry.readLine()).trimmed();
        if (line.startsWith(u'[')) {
            inEntry = line == u"[Desktop Entry]";
        } else if (inEntry && line.startsWith(u"Exec=")) {
            exec = line.mid(5).trimmed();
        } else if (inEntry && line.startsWith(u"TryExec=")) {
            tryExec = line.mid(8).trimmed();
        } else if (inEntry && line.startsWith(u"Terminal=")) {
            terminal = line.mid(9).trimmed() == u"true";
        }
    }
    QString program = tryExec;
    if (program.isEmpty()) {
        program = exec.section(u' ', 0, 0, QString::SectionSkipEmpty);
        program.remove(u'"');
    }
    const bool installed = !program.isEmpty() && (QFileInfo(program).isAbsolute()
                                                      ? QFileInfo(program).isExecutable()
                                                      : !QStandardPaths::findExecutable(program).isEmpty());
    // A desktop environment opens a terminal of its own; xdg-open alone asks for this one.
    const bool terminalAtHand =
        !terminal || !qEnvironmentVariableIsEmpty("XDG_CURRENT_DESKTOP") ||
        !QStandardPaths::findExecutable(QStringLiteral("x-terminal-emulator")).isEmpty();
    return installed && terminalAtHand;
}
#endif

// Whether an existing file may be replaced, asked over `window` inside the application's frame;
// false when the question is closed without an answer. A dialog of its own rather than Qt's
// message box, which fixes its width from the screen's, wider than a phone's window.
QCoro::Task<bool> confirmReplace(QWidget* window, QString path) {
    auto* box = new QDialog(window);
    box->setObjectName(QStringLiteral("replaceQuestion"));
    box->setWindowTitle(QStringLiteral("Remplacer le fichier ?"));
    box->setAttribute(Qt::WA_DeleteOnClose);
    auto* column = new QVBoxLayout(box);
    auto* text = new QLabel(QStringLiteral("« %1 » existe déjà dans ce dossier. Voulez-vous le remplacer ?")
                                .arg(QFileInfo(path).fileName()),
                            box);
    text->setWordWrap(true);
    column->addWidget(text);
    auto* buttons = new QDialogButtonBox(box);
    QPushButton* replace = buttons->addButton(QStringLiteral("Remplacer"), QDialogButtonBox::AcceptRole);
    QPushButton* other =
        buttons->addButton(QStringLiteral("Choisir un autre nom"), QDialogButtonBox::RejectRole);
    other->setDefault(true);
    replace->setAutoDefault(false);
    QObject::connect(buttons, &QDialogButtonBox::accepted, box, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, box, &QDialog::reject);
    column->addWidget(buttons);
    OneShot<bool> answer;
    const auto answerLater = [answer](bool replaced) {
        QMetaObject::invokeMethod(
            QCoreApplication::instance(), [answer, replaced] { answer.resolve(replaced); },
            Qt::QueuedConnection);
    };
    QObject::connect(box, &QDialog::finished, box,
                     [answerLater](int result) { answerLater(result == QDialog::Accepted); });
    QObject::connect(box, &QObject::destroyed, [answerLater] { answerLater(false); });
    presentToolkitDialog(box, window);
    co_return co_await answer;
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
    const QPointer<QWidget> parent(options.parent);
    // Inside the application's window the question of replacing a file is asked there too, not in
    // a box of Qt's that opens as a window of its own, wider than a phone: "No" comes back to the
    // dialog on the same name, as Qt's own question does.
    const bool framed = toolkitDialogsAreFramed();
    QString folder = options.directory;
    QString name = options.suggestedName;
    for (;;) {
        QFileDialog* dialog = makeDialog(parent.data(), options.title, folder, options.filters);
        dialog->setAcceptMode(QFileDialog::AcceptSave);
        dialog->setFileMode(QFileDialog::AnyFile);
        dialog->setOption(QFileDialog::DontConfirmOverwrite, framed);
        // A name typed without extension gets the first filter's one ("*.pdf" -> "pdf").
        if (!options.filters.isEmpty() && !options.filters.first().patterns.isEmpty()) {
            const QString pattern = options.filters.first().patterns.first();
            if (pattern.startsWith(u"*.") && pattern.count(u'*') == 1) {
                dialog->setDefaultSuffix(pattern.mid(2));
            }
        }
        if (!name.isEmpty()) {
            dialog->selectFile(name);
        }
        const QStringList chosen = co_await runDialog(dialog);
        if (chosen.isEmpty()) {
            co_return std::nullopt;
        }
        const QString path = chosen.first();
        if (!framed || !QFileInfo::exists(path) || !parent) {
            co_return path;
        }
        auto asking = confirmReplace(parent.data(), path);
        if (co_await asking) {
            co_return path;
        }
        if (!parent) {
            co_return std::nullopt;
        }
        folder = QFileInfo(path).absolutePath();
        name = QFileInfo(path).fileName();
    }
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
    if (!desktopEntryRuns(*application)) {
        qCInfo(lcTavik).noquote() << "The application for files of type" << type << "cannot run here";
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
