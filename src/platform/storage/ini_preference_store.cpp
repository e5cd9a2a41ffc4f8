#include "platform/storage/ini_preference_store.h"

#include "platform/async/logging.h"
#include "platform/storage/storage_exception.h"

#include <QDir>
#include <QSettings>
#include <QStandardPaths>

#include <algorithm>

namespace tavik {
namespace {

std::unique_ptr<QSettings> openSettings(const QString& filePath) {
    return std::make_unique<QSettings>(filePath, QSettings::IniFormat);
}

// QSettings writes a text into the file one character at a time, through an encoder call that
// makes a heap block per character: a text of some hundred kilobytes (the offline outbox behind a
// long outage) took tens of milliseconds to save. Texts from this length are stored as their UTF-8
// bytes, which it copies byte by byte ("@ByteArray(...)" in the file); they read back as text.
constexpr qsizetype kTextStoredAsBytesFrom = 1024;

QVariant storedForm(const QVariant& value) {
    if (value.typeId() == QMetaType::QString) {
        const QString text = value.toString();
        if (text.size() >= kTextStoredAsBytesFrom) {
            return QVariant(text.toUtf8());
        }
    }
    return value;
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
    write(key, std::nullopt);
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
    if (stored.typeId() != QMetaType::QByteArray) {
        return stored;
    }
    // A long text, kept as its bytes. The same bytes (shared, unchanged since) are decoded once.
    const QByteArray bytes = stored.toByteArray();
    if (decodedKey_ != key || decodedBytes_.constData() != bytes.constData() ||
        decodedBytes_.size() != bytes.size()) {
        decodedKey_ = key;
        decodedBytes_ = bytes;
        decodedText_ = QString::fromUtf8(bytes);
    }
    return QVariant(decodedText_);
}

void IniPreferenceStore::setValue(const QString& key, const QVariant& value) {
    write(key, storedForm(value));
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
