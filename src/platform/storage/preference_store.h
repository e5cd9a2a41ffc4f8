#pragma once

#include <QString>
#include <QStringList>
#include <QVariant>

#include <optional>

namespace tavik {

// Small per-device preferences by key (keys mostly start with "tavik."). Reads return nullopt
// when the key is missing or holds something of another type. Every write is saved before it
// returns; a write that could not be saved throws StorageException and leaves the previous value.
class PreferenceStore {
  public:
    virtual ~PreferenceStore() = default;

    std::optional<QString> getString(const QString& key) const;
    std::optional<qint64> getInt(const QString& key) const;
    std::optional<bool> getBool(const QString& key) const;
    std::optional<double> getDouble(const QString& key) const;
    std::optional<QStringList> getStringList(const QString& key) const;

    void setString(const QString& key, const QString& value);
    void setInt(const QString& key, qint64 value);
    void setBool(const QString& key, bool value);
    void setDouble(const QString& key, double value);
    void setStringList(const QString& key, const QStringList& value);

    virtual void remove(const QString& key) = 0;
    virtual bool contains(const QString& key) const = 0;
    // The keys starting with `prefix`, sorted.
    virtual QStringList keys(const QString& prefix = {}) const = 0;

  protected:
    // Numbers and flags are stored as text, as an INI file holds them, so that every store reads
    // them back the same way.
    virtual std::optional<QVariant> value(const QString& key) const = 0;
    virtual void setValue(const QString& key, const QVariant& value) = 0;
};

}  // namespace tavik
