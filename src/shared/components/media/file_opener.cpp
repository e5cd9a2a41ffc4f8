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
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit()) {
        throw FileOpenError(QStringLiteral("Écriture impossible : %1").arg(file.errorString()));
    }
}

}  // namespace

QByteArray decodeDocumentBase64(const QString& base64) {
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
    return {QStringLiteral("Enregistrer le fichier"), QString(), QString()};
}

namespace {

// What saveToDevice does once the document is bytes: the dialog, then the writing.
QCoro::Task<FileSaveOutcome> saveBytesToDevice(Scope scope, QByteArray bytes, QString fileName,
                                               QWidget* parent) {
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
        if (!path) {
            co_return FileSaveOutcome::cancelled;
        }
        writeWhole(*path, bytes);
        co_return FileSaveOutcome::saved;
    } catch (...) {
        ErrorReporter::reportCaughtError(std::current_exception(), log_names::kTavik,
                                         QStringLiteral("FileOpener.saveToDevice : échec"));
        qCWarning(lcTavik).noquote() << "FileOpener.saveToDevice : échec"
                                     << ErrorReporter::describe(std::current_exception());
        co_return FileSaveOutcome::failed;
    }
}

// What openFromBase64 does once the document is bytes.
bool openBytes(Scope scope, const QByteArray& bytes, const QString& fileName) {
    const QString name = safeBaseName(fileName, QStringLiteral("document"));
    if (!isOpenableFileName(name)) {
        qCWarning(lcTavik).noquote() << "FileOpener.openFromBase64: a file of this type is not opened:"
                                     << fileExtension(name);
        return false;
    }
    const std::shared_ptr<OsServices> os = scope.read(osServicesProvider);
    const QString path = QDir(privateFolderIn(os->temporaryFolder())).filePath(name);
    writeWhole(path, bytes);
    return os->openFile(path);
}

}  // namespace

QCoro::Task<FileSaveOutcome> saveToDevice(Scope scope, QString base64, QString fileName, QWidget* parent) {
    if (base64.trimmed().isEmpty()) {
        co_return FileSaveOutcome::failed;
    }
    const QPointer<QWidget> dialogParent(parent);
    QByteArray bytes = decodeDocumentBase64(base64);
    base64.clear();
    auto saving = saveBytesToDevice(scope, std::move(bytes), fileName, dialogParent.data());
    co_return co_await saving;
}

QCoro::Task<bool> openFromBase64(Scope scope, QString base64, QString fileName) {
    if (base64.trimmed().isEmpty()) {
        co_return false;
    }
    co_return openBytes(scope, decodeDocumentBase64(base64), fileName);
}

QCoro::Task<FileHandOver> openOrSaveDocument(Scope scope, QByteArray bytes, QString fileName,
                                             QWidget* parent) {
    // The bytes go to the system and to the dialog as they are: a Base64 copy of a large archive
    // would hold several times its size in memory.
    const QPointer<QWidget> dialogParent(parent);
    if (bytes.isEmpty()) {
        co_return FileHandOver::failed;
    }
    bool opened = false;
    try {
        opened = openBytes(scope, bytes, fileName);
    } catch (const FileOpenError& e) {
        qCWarning(lcTavik).noquote() << "FileOpener.openOrSaveDocument: not opened:" << e.message();
    }
    if (opened) {
        co_return FileHandOver::opened;
    }
    auto saving = saveBytesToDevice(scope, std::move(bytes), fileName, dialogParent.data());
    switch (co_await saving) {
        case FileSaveOutcome::saved:
            co_return FileHandOver::saved;
        case FileSaveOutcome::cancelled:
            co_return FileHandOver::cancelled;
        case FileSaveOutcome::failed:
            break;
    }
    co_return FileHandOver::failed;
}

bool FileOpener::openFromUrl(Scope scope, const QString& address, bool allowMailto) {
    const QUrl url(address.trimmed(), QUrl::StrictMode);
    QStringList schemes{QStringLiteral("https")};
    if (allowMailto) {
        schemes << QStringLiteral("mailto");
    }
    if (!isUrlAllowed(url, schemes)) {
        qCWarning(lcTavik).noquote() << "FileOpener.openFromUrl: address refused (scheme"
                                     << (url.scheme().isEmpty() ? QStringLiteral("none") : url.scheme())
                                     << ")";
        return false;
    }
    return scope.read(osServicesProvider)->openUrl(url, schemes) == OpenUrlResult::Opened;
}

}  // namespace tavik
