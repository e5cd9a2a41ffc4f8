/*
 * Turns a document received as Base64 or raw bytes into a file the user can open or keep, and
 * opens addresses through the system. Opening writes the bytes to a private temporary folder and
 * launches that path; saving asks for a path and writes there. handOverDocument chains the two,
 * falling back to the save dialog when nothing opened the file, and announceHandOver turns the
 * result into a toast. The saving step turns its failures into an outcome, while the launching
 * step lets a FileOpenError through to its caller.
 */
#include "shared/components/media/file_opener.h"

#include <QDir>
#include <QFile>
#include <QPointer>
#include <QSaveFile>
#include <QTemporaryDir>
#include <QUrl>
#include <QWidget>

#include <map>
#include <memory>

#include "core/observability/error_reporter.h"
#include "core/observability/log_names.h"
#include "platform/async/logging.h"
#include "platform/os/os_services_provider.h"
#include "shared/components/toast/toast.h"
#include "shared/utils/safe_file_name.h"

namespace tavik {

namespace {

// One private folder per temporary folder, made on first use with owner-only permissions and
// removed when the application ends.
QString privateFolderIn(const QString& temporaryFolder) {
    static std::map<QString, std::unique_ptr<QTemporaryDir>> folders;
    auto& dir = folders[temporaryFolder];
    if (!dir || !dir->isValid()) {
        dir = std::make_unique<QTemporaryDir>(QDir(temporaryFolder).filePath(QStringLiteral("tavik-XXXXXX")));
        if (!dir->isValid()) {
            // Copied before reset() destroys the object that holds it. The empty entry left in the
            // map makes the next call try again.
            const QString reason = dir->errorString();
            dir.reset();
            throw FileOpenError(QStringLiteral("Dossier temporaire indisponible : %1").arg(reason));
        }
        QFile::setPermissions(dir->path(),
                              QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    }
    return dir->path();
}

void writeWhole(const QString& path, const QByteArray& bytes) {
    // QSaveFile writes beside the target and replaces it only on commit(), so a failed or short
    // write leaves an existing file as it was.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit()) {
        throw FileOpenError(QStringLiteral("Écriture impossible : %1").arg(file.errorString()));
    }
}

}  // namespace

QByteArray decodeDocumentBase64(const QString& base64) {
    // Blank space at the ends is trimmed, but a foreign character inside, even a line break, is an
    // error: without the flag it would be skipped and a damaged document returned.
    auto decoded =
        QByteArray::fromBase64Encoding(base64.trimmed().toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
    if (!decoded) {
        throw FileOpenError(QStringLiteral("Le document reçu n'est pas lisible."));
    }
    return *decoded;
}

SaveDialogText saveDialogTextFor(const QString& fileName, const QByteArray& bytes) {
    switch (documentTypeOf(fileName, bytes)) {
        case DocumentType::pdf:
            return {QStringLiteral("Enregistrer le PDF"), QStringLiteral("PDF"), QStringLiteral("*.pdf")};
        case DocumentType::xml:
            return {QStringLiteral("Enregistrer le fichier XML"), QStringLiteral("XML"),
                    QStringLiteral("*.xml")};
        case DocumentType::csv:
            return {QStringLiteral("Enregistrer le fichier CSV"), QStringLiteral("CSV"),
                    QStringLiteral("*.csv")};
        case DocumentType::zip:
            return {QStringLiteral("Enregistrer l'archive ZIP"), QStringLiteral("ZIP"),
                    QStringLiteral("*.zip")};
        case DocumentType::other:
            break;
    }
    // The empty pattern tells saveBytesToDevice to set no filter.
    return {QStringLiteral("Enregistrer le fichier"), QString(), QString()};
}

namespace {

// What saveToDevice does once the document is bytes: the dialog, then the writing; with the path
// written to.
QCoro::Task<std::pair<FileSaveOutcome, QString>> saveBytesToDevice(Scope scope, QByteArray bytes,
                                                                   QString fileName, QWidget* parent) {
    const QPointer<QWidget> dialogParent(parent);
    const QString name = safeBaseName(fileName, QStringLiteral("document.pdf"));
    try {
        const SaveDialogText text = saveDialogTextFor(name, bytes);
        SaveFileOptions options;
        options.title = text.title;
        options.suggestedName = name;
        if (!text.pattern.isEmpty()) {
            options.filters = {FileFilter(text.filterName, {text.pattern})};
        }
        options.parent = dialogParent.data();
        const std::shared_ptr<OsServices> os = scope.read(osServicesProvider);
        auto asking = os->pickSaveFile(options);
        const std::optional<QString> path = co_await asking;
        // No path means the user closed the dialog; it is kept apart from `failed` so that callers
        // need not report an error.
        if (!path) {
            co_return std::pair{FileSaveOutcome::cancelled, QString()};
        }
        writeWhole(*path, bytes);
        co_return std::pair{FileSaveOutcome::saved, *path};
    } catch (...) {
        // Whatever the dialog or the writing throws ends here as `failed`, so callers read the
        // outcome instead of catching.
        ErrorReporter::reportCaughtError(std::current_exception(), log_names::kTavik,
                                         QStringLiteral("FileOpener.saveToDevice : échec"));
        qCWarning(lcTavik).noquote() << "FileOpener.saveToDevice : échec"
                                     << ErrorReporter::describe(std::current_exception());
        co_return std::pair{FileSaveOutcome::failed, QString()};
    }
}

// What openFromBase64 does once the document is bytes: written to the private folder and handed
// to the system, which answers whether anything opened it.
QCoro::Task<OpenFileResult> launchBytes(Scope scope, QByteArray bytes, QString fileName) {
    const QString name = safeBaseName(fileName, QStringLiteral("document"));
    // Checked on the cleaned name, the one the file will bear, and before writing, so a refused
    // type leaves nothing on disk. handOverDocument still offers to save such a document.
    if (!isOpenableFileName(name)) {
        qCWarning(lcTavik).noquote() << "FileOpener.openFromBase64: a file of this type is not opened:"
                                     << fileExtension(name);
        co_return OpenFileResult::Failed;
    }
    const std::shared_ptr<OsServices> os = scope.read(osServicesProvider);
    // The folder lasts as long as the application, so a later document of the same name takes the
    // same path and replaces the earlier one. The file is not deleted after launching, since the
    // program that opened it may still be reading.
    const QString path = QDir(privateFolderIn(os->temporaryFolder())).filePath(name);
    writeWhole(path, bytes);
    auto launching = os->launchFile(path);
    co_return co_await launching;
}

}  // namespace

// The text and the name are taken by value: the coroutine outlives the call that started it, and a
// reference could dangle across a wait.
QCoro::Task<FileSaveOutcome> saveToDevice(Scope scope, QString base64, QString fileName, QWidget* parent) {
    if (base64.trimmed().isEmpty()) {
        co_return FileSaveOutcome::failed;
    }
    const QPointer<QWidget> dialogParent(parent);
    // Unreadable Base64 reaches the awaiting caller as a FileOpenError, unlike a failed write,
    // which comes back as `failed`.
    QByteArray bytes = decodeDocumentBase64(base64);
    // Lets go of the text before the dialog waits on the user: at 4 characters for 3 bytes and 2
    // bytes a character, a 3 MB document takes 8 MB as Base64.
    base64.clear();
    auto saving = saveBytesToDevice(scope, std::move(bytes), fileName, dialogParent.data());
    co_return (co_await saving).first;
}

QCoro::Task<bool> openFromBase64(Scope scope, QString base64, QString fileName) {
    if (base64.trimmed().isEmpty()) {
        co_return false;
    }
    auto launching = launchBytes(scope, decodeDocumentBase64(base64), fileName);
    // A launch that timed out counts as not opened, like a failed one; an error in decoding or
    // writing is thrown instead.
    co_return co_await launching == OpenFileResult::Opened;
}

QCoro::Task<DocumentHandOver> handOverDocument(Scope scope, QByteArray bytes, QString fileName,
                                               QWidget* parent) {
    // The bytes go to the system and to the dialog as they are: a Base64 copy of a large archive
    // would hold several times its size in memory.
    const QPointer<QWidget> dialogParent(parent);
    if (bytes.isEmpty()) {
        co_return DocumentHandOver{};
    }
    // Starts as `Failed` so that a FileOpenError caught below leads to the save dialog, just as a
    // launch that nothing answered does.
    OpenFileResult opening = OpenFileResult::Failed;
    try {
        // Passed as a copy, not moved, because the save step may still need the bytes; QByteArray
        // shares its data, so nothing is duplicated.
        auto launching = launchBytes(scope, bytes, fileName);
        opening = co_await launching;
    } catch (const FileOpenError& e) {
        qCWarning(lcTavik).noquote() << "FileOpener.openOrSaveDocument: not opened:" << e.message();
    }
    if (opening == OpenFileResult::Opened) {
        co_return DocumentHandOver{FileHandOver::opened, false, {}};
    }
    const QString name = safeBaseName(fileName, QStringLiteral("document"));
    // The widget may have been deleted during the launch. There is then no toast, and the dialog
    // is asked for without a parent.
    if (dialogParent) {
        Toast::info(dialogParent,
                    opening == OpenFileResult::TimedOut
                        ? QStringLiteral("Le fichier ne s'est pas ouvert à temps")
                        : QStringLiteral("Aucune application n'a ouvert le fichier"),
                    QStringLiteral("Choisissez où enregistrer « %1 ».").arg(name));
    }
    auto saving = saveBytesToDevice(scope, std::move(bytes), fileName, dialogParent.data());
    const auto [saved, path] = co_await saving;
    switch (saved) {
        case FileSaveOutcome::saved:
            // The `true` records that opening was tried first and did not succeed, which
            // announceHandOver reads as `notOpened`.
            co_return DocumentHandOver{FileHandOver::saved, true, path};
        case FileSaveOutcome::cancelled:
            co_return DocumentHandOver{FileHandOver::cancelled, true, {}};
        case FileSaveOutcome::failed:
            break;
    }
    co_return DocumentHandOver{FileHandOver::failed, true, {}};
}

QCoro::Task<FileHandOver> openOrSaveDocument(Scope scope, QByteArray bytes, QString fileName,
                                             QWidget* parent) {
    auto handing = handOverDocument(scope, std::move(bytes), std::move(fileName), parent);
    co_return (co_await handing).outcome;
}

void announceHandOver(const QWidget* context, const QString& title, const QString& openedText,
                      const DocumentHandOver& handOver, const QString& failedText) {
    switch (handOver.outcome) {
        case FileHandOver::opened:
            Toast::success(context, title, openedText);
            return;
        case FileHandOver::saved:
            Toast::success(
                context, title,
                QStringLiteral("Enregistré dans %1").arg(QDir::toNativeSeparators(handOver.savedPath)));
            return;
        case FileHandOver::cancelled:
            // Cancelling after a failed opening leaves the user with no file at all, hence the
            // warning; any other cancellation passes without a word.
            if (handOver.notOpened) {
                Toast::warning(context, title, QStringLiteral("Le fichier n'a été ni ouvert ni enregistré."));
            }
            return;
        case FileHandOver::failed:
            Toast::error(context, title, failedText);
            return;
    }
}

bool FileOpener::openFromUrl(Scope scope, const QString& address, bool allowMailto) {
    // Strict parsing rejects a malformed address where the tolerant mode would try to repair it.
    const QUrl url(address.trimmed(), QUrl::StrictMode);
    // The same list goes to the check and to the system call, so plain http is not among the
    // schemes, and mailto is there only on request.
    QStringList schemes{QStringLiteral("https")};
    if (allowMailto) {
        schemes << QStringLiteral("mailto");
    }
    if (!isUrlAllowed(url, schemes)) {
        // Logs the scheme alone, which keeps a mail address or a query string out of the log.
        qCWarning(lcTavik).noquote() << "FileOpener.openFromUrl: address refused (scheme"
                                     << (url.scheme().isEmpty() ? QStringLiteral("none") : url.scheme())
                                     << ")";
        return false;
    }
    return scope.read(osServicesProvider)->openUrl(url, schemes) == OpenUrlResult::Opened;
}

}  // namespace tavik
