#pragma once

#include <QHash>
#include <QJsonObject>
#include <QJsonValue>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>
#include <stdexcept>

namespace tavik::demo {

// A seed that cannot be read: the message names the file and what is wrong.
class DemoSeedError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// The demo's data, in memory: named collections of JSON rows, each row with a text "id". The
// seed is every *.json file of a folder, read in name order; each file is an object whose
// members are collections (arrays of objects) appended to those of the earlier files, so that
// each area keeps its own file.
class DemoStore {
  public:
    void load(const QString& folder);

    QStringList collections() const { return rows_.keys(); }
    const QList<QJsonObject>& rows(const QString& collection) const;
    std::optional<QJsonObject> find(const QString& collection, const QString& id) const;
    // The rows whose `key` holds `value`, in order.
    QList<QJsonObject> where(const QString& collection, const QString& key, const QJsonValue& value) const;
    std::optional<QJsonObject> firstWhere(const QString& collection, const QString& key,
                                          const QJsonValue& value) const;

    // Adds the row, with a new id when it has none; returns it as stored.
    QJsonObject insert(const QString& collection, QJsonObject row);
    // Replaces the row of the same id; false when there is none.
    bool replace(const QString& collection, const QJsonObject& row);
    // Merges `fields` into the row; none when there is no such row.
    std::optional<QJsonObject> merge(const QString& collection, const QString& id, const QJsonObject& fields);
    bool remove(const QString& collection, const QString& id);

    // A new identifier, unique in the process: "<prefix>-<uuid>".
    static QString newId(const QString& prefix);

  private:
    QHash<QString, QList<QJsonObject>> rows_;
};

}  // namespace tavik::demo
