#include "platform/storage/ini_preference_store.h"

#include "platform/async/logging.h"
#include "platform/storage/storage_exception.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QSettings>
#include <QStandardPaths>

#include <algorithm>

namespace tavik {
namespace {

std::unique_ptr<QSettings> openSettings(const QString& filePath) {
    return std::make_unique<QSettings>(filePath, QSettings::IniFormat);
}

// What the INI file holds for a key whose text has a file of its own: bytes, which no text
// written through QSettings reads back as.
const QByteArray kOwnFileMark = QByteArrayLiteral("tavik-own-file");

bool isOwnFileMark(const QVariant& stored) {
    return stored.typeId() == QMetaType::QByteArray && stored.toByteArray() == kOwnFileMark;
}

QString describe(QSettings::Status status) {
    return status == QSettings::AccessError ? QStringLiteral("access denied")
                                            : QStringLiteral("format error");
}

}  // namespace

QString IniPreferenceStore::defaultFilePath() {
    return QDir(QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation))
        .filePath(QStringLiteral("preferences.ini"));
}

IniPreferenceStore::IniPreferenceStore(QString filePath)
    : filePath_(std::move(filePath)), reader_(openSettings(filePath_)) {
    if (reader_->status() != QSettings::NoError) {
        // Unreadable lines are dropped at the next write; what was readable is kept.
        qCWarning(lcTavik).noquote() << "Preferences: could not read" << filePath_ << "("
                                     << describe(reader_->status()) << ")";
    }
}

IniPreferenceStore::~IniPreferenceStore() = default;

void IniPreferenceStore::remove(const QString& key) {
    const bool hadOwnFile = hasOwnFile(key);
    write(key, std::nullopt);
    if (hadOwnFile) {
        removeOwnFile(key);
    }
}

bool IniPreferenceStore::contains(const QString& key) const {
    return reader_->contains(key);
}

QStringList IniPreferenceStore::keys(const QString& prefix) const {
    QStringList all = reader_->allKeys();
    all.erase(
        std::remove_if(all.begin(), all.end(), [&](const QString& key) { return !key.startsWith(prefix); }),
        all.end());
    all.sort();
    return all;
}

std::optional<QVariant> IniPreferenceStore::value(const QString& key) const {
    if (!reader_->contains(key)) {
        return std::nullopt;
    }
    const QVariant stored = reader_->value(key);
    if (!isOwnFileMark(stored)) {
        return stored;
    }
    if (const auto known = ownTexts_.constFind(key); known != ownTexts_.cend()) {
        return QVariant(*known);
    }
    QFile file(ownFilePath(key));
    if (!file.open(QIODevice::ReadOnly)) {
        // Reads as missing, as an unreadable INI line does; the file is left as it is.
        qCWarning(lcTavik).noquote() << "Preferences: could not read" << file.fileName() << "for" << key
                                     << "(" << file.errorString() << ")";
        return std::nullopt;
    }
    const QString text = QString::fromUtf8(file.readAll());
    ownTexts_.insert(key, text);
    return QVariant(text);
}

void IniPreferenceStore::setValue(const QString& key, const QVariant& value) {
    if (value.typeId() == QMetaType::QString && value.toString().size() >= kOwnFileFrom) {
        const bool hadOwnFile = hasOwnFile(key);
        writeOwnFile(key, value.toString());
        if (!hadOwnFile) {
            try {
                write(key, QVariant(kOwnFileMark));
            } catch (const StorageException&) {
                // The INI file still holds the previous value: the new file would name nothing.
                removeOwnFile(key);
                throw;
            }
        }
        return;
    }
    const bool hadOwnFile = hasOwnFile(key);
    write(key, value);
    if (hadOwnFile) {
        removeOwnFile(key);
    }
}

QString IniPreferenceStore::textsFolder() const {
    const QFileInfo ini(filePath_);
    return ini.dir().filePath(ini.completeBaseName() + QStringLiteral(".texts"));
}

QString IniPreferenceStore::ownFilePath(const QString& key) const {
    // Keys hold dots and slashes: the file is named after the key's digest, never after the key.
    const QByteArray digest = QCryptographicHash::hash(key.toUtf8(), QCryptographicHash::Sha1).toHex();
    return QDir(textsFolder()).filePath(QString::fromLatin1(digest) + QStringLiteral(".txt"));
}

bool IniPreferenceStore::hasOwnFile(const QString& key) const {
    return reader_->contains(key) && isOwnFileMark(reader_->value(key));
}

void IniPreferenceStore::writeOwnFile(const QString& key, const QString& text) {
    const QString path = ownFilePath(key);
    const auto fail = [&](const QString& why) {
        throw StorageException(QStringLiteral("Preferences: could not save \"%1\" to %2 (%3)")
                                   .arg(key, path, why)
                                   .toStdString());
    };
    if (!QDir().mkpath(textsFolder())) {
        fail(QStringLiteral("cannot create the folder"));
    }
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        fail(file.errorString());
    }
    const QByteArray bytes = text.toUtf8();
    if (file.write(bytes) != bytes.size() || !file.commit()) {
        fail(file.errorString());
    }
    ownTexts_.insert(key, text);
}

void IniPreferenceStore::removeOwnFile(const QString& key) {
    ownTexts_.remove(key);
    QFile::remove(ownFilePath(key));
}

void IniPreferenceStore::write(const QString& key, const std::optional<QVariant>& newValue) {
    // QSettings keeps the first error it met for the life of the object, so each write uses a
    // fresh one. All QSettings on one file share its parsed contents, including unsaved changes.
    const std::unique_ptr<QSettings> writer = openSettings(filePath_);
    const std::optional<QVariant> previous =
        writer->contains(key) ? std::optional(writer->value(key)) : std::nullopt;
    const auto apply = [&](const std::optional<QVariant>& v) {
        if (v) {
            writer->setValue(key, *v);
        } else {
            writer->remove(key);
        }
    };
    apply(newValue);
    writer->sync();
    const QSettings::Status status = writer->status();
    if (status == QSettings::NoError) {
        return;
    }
    apply(previous);
    throw StorageException(QStringLiteral("Preferences: could not save \"%1\" to %2 (%3)")
                               .arg(key, filePath_, describe(status))
                               .toStdString());
}

}  // namespace tavik
