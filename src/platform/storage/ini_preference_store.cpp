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
    return reader_->value(key);
}

void IniPreferenceStore::setValue(const QString& key, const QVariant& value) {
    write(key, value);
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
