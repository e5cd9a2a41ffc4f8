#pragma once

#include <QHash>
#include <QJsonObject>
#include <QJsonValue>
#include <QList>
#include <QMap>
#include <QSet>
#include <QString>
#include <QStringList>

#include <memory>
#include <optional>
#include <stdexcept>
#include <utility>

namespace tavik::demo {

// A seed that cannot be read: the message names the file and what is wrong.
class DemoSeedError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// A database file that cannot be used: unreadable, another program's, written by a later demo,
// or held by another demo. Nothing of the file was changed.
class DemoDatabaseError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// The demo's data: named collections of JSON rows, each row with a text "id", kept in one SQLite
// file and read from a copy in memory. Writes belong to the open transaction and reach the file
// when it commits: the back-end opens one per request and commits it before answering, so that a
// process killed at any moment has lost no answered write and kept no half of a request. A write
// made outside any request (a timer's) opens a transaction committed on the next turn of the
// event loop.
//
// The seed is every *.json file of a folder, read in name order; each file is an object whose
// members are collections (arrays of objects) appended to those of the earlier files, so that
// each area keeps its own file. It is loaded into an empty database only.
class DemoStore {
  public:
    DemoStore();
    ~DemoStore();
    DemoStore(const DemoStore&) = delete;
    DemoStore& operator=(const DemoStore&) = delete;

    // How much a commit waits for the disk.
    enum class Durability {
        Restaurant,  // kept across a killed process (and, but for the last commits, a power cut)
        Throwaway,   // a test's temporary file, removed after it: nothing is synced to the disk
    };

    // Where each id's first row sits in a collection (see positions_ below).
    struct IdPositions {
        QHash<QString, qsizetype> first;
        QSet<QString> repeated;  // the ids more than one row has
    };
    // Where the rows whose key holds each text sit in a collection, by text in the texts' order
    // (see textPositions_ below).
    using TextPositions = QMap<QString, QList<qsizetype>>;

    // The rows and settings as committed, as the file holds them.
    struct Contents {
        QHash<QString, QList<QJsonObject>> rows;
        QHash<QString, QList<qint64>> keys;
        QHash<QString, QString> settings;
        qint64 nextKey = 1;
        // The indexes built on those rows so far: a store opened from them takes them as they are
        // instead of reading its collections again (a test's back-ends start from the same copy).
        QHash<QString, IdPositions> idPositions;
        QHash<QString, QHash<QString, TextPositions>> textPositions;
    };

    // Opens the database file, creating it (and its folder) when it does not exist. Throws
    // DemoDatabaseError for a file that is not one of the demo's or that cannot be opened.
    // `copied`: what the file holds, when it is a copy (copyTo) of a store whose contents were
    // taken at the same time; they are then taken as they are instead of parsing every row again.
    void open(const QString& file, Durability durability = Durability::Restaurant,
              const Contents* copied = nullptr);
    QString file() const { return file_; }
    // True when the database holds no seed yet (a new file, or one reset).
    bool isEmpty() const;
    // Loads the seed into the empty database, in one transaction. Throws DemoSeedError, leaving
    // the database empty, when a file of the seed cannot be read.
    void load(const QString& folder);
    // Forgets every row and setting: the database is empty again (for a start from the seed).
    void clear();

    // The request's transaction. `commit` throws DemoDatabaseError when the file refused the
    // writes, which are then rolled back; `rollback` also brings the rows in memory back.
    void begin();
    void commit();
    void rollback();
    // Writes a copy of the database, as committed, to a new file (outside a transaction).
    void copyTo(const QString& file) const;
    // What it holds, as committed (outside a transaction): shared with the store, not copied.
    Contents contents() const;

    // A value the back-end keeps beside the rows (its signing key, when the seed was loaded).
    QString setting(const QString& key) const;
    void setSetting(const QString& key, const QString& value);

    QStringList collections() const { return rows_.keys(); }
    const QList<QJsonObject>& rows(const QString& collection) const;
    std::optional<QJsonObject> find(const QString& collection, const QString& id) const;
    // Every row whose id is `id`, in order: mostly one, but nothing stops a write from giving a
    // second row an id already taken.
    QList<QJsonObject> withId(const QString& collection, const QString& id) const;
    // The rows whose `key` holds `value`, in order.
    QList<QJsonObject> where(const QString& collection, const QString& key, const QJsonValue& value) const;
    std::optional<QJsonObject> firstWhere(const QString& collection, const QString& key,
                                          const QJsonValue& value) const;
    // The rows whose `key` holds a text from `from` (included) to `before` (excluded) in the texts'
    // order, in the rows' order: the rows of some days, where the key holds ISO 8601 instants.
    QList<QJsonObject> whereTextBetween(const QString& collection, const QString& key, const QString& from,
                                        const QString& before) const;

    // Adds the row, with a new id when it has none; returns it as stored.
    QJsonObject insert(const QString& collection, QJsonObject row);
    // Replaces the row of the same id; false when there is none.
    bool replace(const QString& collection, const QJsonObject& row);
    // Merges `fields` into the row; none when there is no such row.
    std::optional<QJsonObject> merge(const QString& collection, const QString& id, const QJsonObject& fields);
    bool remove(const QString& collection, const QString& id);

    // Every text value of every row that starts with `from` starts with `to` instead (the
    // addresses of the demo's own files once it listens on another port). Returns how many rows
    // changed.
    int rewritePrefix(const QString& from, const QString& to);

    // Changes whenever a row does (a write, a rollback, a load): what a reader derived from the
    // rows may be kept as long as it stays the same.
    quint64 version() const { return version_; }
    // The same, but for the writes to `collection`: what a reader derived from the other
    // collections' rows may be kept while it stays the same, whatever is written to that one.
    quint64 versionApartFrom(const QString& collection) const;

    // A new identifier, unique in the process: "<prefix>-<uuid>".
    static QString newId(const QString& prefix);

  private:
    struct Database;
    struct Saved {
        bool existed = false;
        QList<QJsonObject> rows;
        QList<qint64> keys;
    };

    void readAll();
    void ensureTransaction();
    // Opens a transaction when none is, and keeps the collection as it was for a rollback.
    void beforeWrite(const QString& collection);
    // Marks the row to be written at the commit.
    void storeRow(const QString& collection, qint64 key);
    // Writes the rows the transaction changed, and forgets those it removed.
    void flush();

    std::unique_ptr<Database> db_;
    QString file_;
    QHash<QString, QList<QJsonObject>> rows_;
    // The database's key of each row, at the same place as in rows_.
    QHash<QString, QList<qint64>> keys_;
    QHash<QString, QString> settings_;
    // Where each id's first row sits in its collection, built on a collection's first `find`,
    // `replace` or `merge` and kept while rows are only added or replaced (a removal, a rollback or
    // a changed id forgets it): the till's year holds thousands of lines a Z ticket looks up one by
    // one, and closes each of its sessions by replacing its row.
    mutable QHash<QString, IdPositions> positions_;
    // The collection's index, built when missing.
    IdPositions& idPositions(const QString& collection) const;
    // Where the first row of this id sits in the collection, from its index; none when no row has it.
    std::optional<qsizetype> firstPositionOf(const QString& collection, const QString& id) const;
    // Where the rows whose `key` holds each text sit in their collection, in order, by text in the
    // texts' order: built on the first `where` of that key of that collection and kept up to date
    // by every write (a rollback or a reload forgets them), since a seeded year reads the
    // restaurant's payments for each of its days. A row whose `key` holds no text is in none: it
    // never equals a text.
    mutable QHash<QString, QHash<QString, TextPositions>> textPositions_;
    // The index of `key` in the collection, built when missing.
    const TextPositions& textPositions(const QString& collection, const QString& key) const;
    // The row at `index` of the collection becomes `row`, its indexes with it.
    void setRow(const QString& collection, qsizetype index, const QJsonObject& row);
    // The row at `index` of the collection is about to go: the indexes forget it, and the rows
    // after it move up one place.
    void forgetPosition(const QString& collection, qsizetype index);
    // While a transaction is open: each collection it changed as it was before, and the settings.
    QHash<QString, Saved> saved_;
    std::optional<QHash<QString, QString>> savedSettings_;
    // What the open transaction changed, written at its commit: the keys of the rows added or
    // replaced, by collection, and of the rows removed.
    QHash<QString, QSet<qint64>> changed_;
    QSet<qint64> removed_;
    // The seed's rows loaded in the open transaction, with their text already written.
    QHash<qint64, std::pair<QJsonObject, QByteArray>> written_;
    qint64 nextKey_ = 1;
    quint64 version_ = 0;
    // The version each collection was last written at, and the one at which every row may have
    // changed (a load, a clear, a rollback).
    QHash<QString, quint64> writtenAt_;
    quint64 everyRowAt_ = 0;
    bool inTransaction_ = false;
    bool implicit_ = false;
};

}  // namespace tavik::demo
