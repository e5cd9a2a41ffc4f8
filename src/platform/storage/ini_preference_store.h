#pragma once

#include "platform/storage/preference_store.h"

#include <QHash>
#include <QString>

#include <memory>

class QSettings;

namespace tavik {

// Preferences in an INI file through QSettings. Each write is synced to disk and its status
// checked (QSettings replaces the file atomically); on failure the change is taken back, so
// that what is read keeps matching the file, and StorageException is thrown.
//
// A long text (the offline outbox behind a long outage, say) lives in a file of its own in the
// folder beside the INI file ("preferences.texts/"), which the INI file names. QSettings rewrites
// and escapes every value of its file at each save, a character at a time: a text of some hundred
// kilobytes made every save of any preference cost tens of milliseconds. A long text is saved by
// replacing its own file (a temporary file, then a rename), so a kill at any moment leaves either
// the previous text or the new one, and the INI file is written only when a key starts or stops
// having a file of its own.
class IniPreferenceStore final : public PreferenceStore {
  public:
    // "preferences.ini" in the application's config folder.
    static QString defaultFilePath();
    // Texts from this length are kept in a file of their own.
    static constexpr qsizetype kOwnFileFrom = 4096;

    explicit IniPreferenceStore(QString filePath = defaultFilePath());
    ~IniPreferenceStore() override;

    QString filePath() const { return filePath_; }
    // The folder holding the long texts' files.
    QString textsFolder() const;

    void remove(const QString& key) override;
    bool contains(const QString& key) const override;
    QStringList keys(const QString& prefix = {}) const override;

  protected:
    std::optional<QVariant> value(const QString& key) const override;
    void setValue(const QString& key, const QVariant& value) override;

  private:
    // Applies `change` with a fresh QSettings (its status starts clean), syncs and checks.
    void write(const QString& key, const std::optional<QVariant>& newValue);
    // The long text's file for `key`; throws StorageException when it cannot be replaced.
    void writeOwnFile(const QString& key, const QString& text);
    void removeOwnFile(const QString& key);
    QString ownFilePath(const QString& key) const;
    bool hasOwnFile(const QString& key) const;

    QString filePath_;
    std::unique_ptr<QSettings> reader_;
    // The long texts read or written, by key: their files change only through this store.
    mutable QHash<QString, QString> ownTexts_;
};

}  // namespace tavik
