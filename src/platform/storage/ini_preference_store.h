#pragma once

#include "platform/storage/preference_store.h"

#include <QByteArray>
#include <QString>

#include <memory>

class QSettings;

namespace tavik {

// Preferences in an INI file through QSettings. Each write is synced to disk and its status
// checked (QSettings replaces the file atomically); on failure the change is taken back, so
// that what is read keeps matching the file, and StorageException is thrown.
class IniPreferenceStore final : public PreferenceStore {
  public:
    // "preferences.ini" in the application's config folder.
    static QString defaultFilePath();

    explicit IniPreferenceStore(QString filePath = defaultFilePath());
    ~IniPreferenceStore() override;

    QString filePath() const { return filePath_; }

    void remove(const QString& key) override;
    bool contains(const QString& key) const override;
    QStringList keys(const QString& prefix = {}) const override;

  protected:
    std::optional<QVariant> value(const QString& key) const override;
    void setValue(const QString& key, const QVariant& value) override;

  private:
    // Applies `change` with a fresh QSettings (its status starts clean), syncs and checks.
    void write(const QString& key, const std::optional<QVariant>& newValue);

    QString filePath_;
    std::unique_ptr<QSettings> reader_;
    // The last long text read, with the stored bytes it was decoded from.
    mutable QString decodedKey_;
    mutable QByteArray decodedBytes_;
    mutable QString decodedText_;
};

}  // namespace tavik
