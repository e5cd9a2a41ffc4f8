/*
 * Keeps collections of JSON rows and text settings in memory, answers reads from there, and
 * carries changes to an SQLite file when one is open. A row write passes through beforeWrite,
 * which opens a transaction if needed and keeps the collection's old state for a rollback; it then
 * changes the rows and notes their keys, and commit has flush write the noted rows. In rows_ and
 * keys_ the same position holds a row and its database key, so the two must change together. The
 * id and text indexes hold positions too, are built at the first lookup, and must follow each
 * insertion, change or removal.
 */
#include "backend/demo_store.h"

#include <algorithm>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QObject>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTimer>
#include <QUuid>
#include <QVariant>
#include <QtDebug>
#include <QtEndian>

#include <atomic>

namespace tavik::demo {

namespace {

// rows() returns a reference, so an unknown collection needs an empty list that outlives the call.
const QList<QJsonObject> kNoRows;

// Written in the file's header, so that a file of another program is told apart before SQLite
// touches it: "TvkD".
constexpr quint32 kApplicationId = 0x54766B44;
// The layout of the tables below; a later layout gets a higher number.
constexpr int kSchemaVersion = 1;

// A missing id, or one that is not a string, gives empty text; insert() and readSeed() both take
// that as "no id".
QString idOf(const QJsonObject& row) {
    return row.value(QStringLiteral("id")).toString();
}

QByteArray bodyOf(const QJsonObject& row) {
    return QJsonDocument(row).toJson(QJsonDocument::Compact);
}

std::string text(const QString& value) {
    return value.toStdString();
}

// What the first 100 bytes of an existing, non-empty file say: a database of the demo's, or why not.
void checkHeader(const QString& file) {
    QFile handle(file);
    if (!handle.open(QIODevice::ReadOnly)) {
        throw DemoDatabaseError("cannot read the database " + text(file) + ": " + text(handle.errorString()));
    }
    const QByteArray header = handle.read(100);
    // The length is given because the NUL at the end belongs to SQLite's 16-byte magic: built from
    // the literal alone, the array would stop before it.
    static const QByteArray kMagic("SQLite format 3\0", 16);
    if (header.size() < 100 || !header.startsWith(kMagic)) {
        throw DemoDatabaseError(text(file) +
                                " is not a database of the demo (not an SQLite file); it was left as it is");
    }
    // SQLite keeps the application id at byte 68 of its header, most significant byte first, hence
    // the conversion. The size check above makes sure those bytes were read.
    const quint32 applicationId = qFromBigEndian<quint32>(header.constData() + 68);
    if (applicationId != kApplicationId) {
        throw DemoDatabaseError(
            text(file) + " is another program's SQLite database, not the demo's; it was left as it is");
    }
}

// A value that rewritePrefix changed, or none.
std::optional<QJsonValue> rewritten(const QJsonValue& value, const QString& from, const QString& to) {
    // Only a prefix counts, and only its first occurrence is exchanged: with from "old/" and to
    // "new/", "old/a/old/b" becomes "new/a/old/b", while "see old/a" gives none. None tells the
    // caller that nothing has to be written.
    if (value.isString()) {
        const QString s = value.toString();
        if (s.startsWith(from)) {
            return QJsonValue(to + s.mid(from.size()));
        }
        return std::nullopt;
    }
    if (value.isArray()) {
        QJsonArray array = value.toArray();
        bool changed = false;
        for (qsizetype i = 0; i < array.size(); ++i) {
            if (std::optional<QJsonValue> item = rewritten(array.at(i), from, to)) {
                array.replace(i, *item);
                changed = true;
            }
        }
        return changed ? std::optional<QJsonValue>(array) : std::nullopt;
    }
    if (value.isObject()) {
        QJsonObject object = value.toObject();
        bool changed = false;
        // Values are rewritten, member names are not, so the assignment through the iterator never
        // adds or removes a member during the walk.
        for (auto it = object.begin(); it != object.end(); ++it) {
            if (std::optional<QJsonValue> item = rewritten(it.value(), from, to)) {
                it.value() = *item;
                changed = true;
            }
        }
        return changed ? std::optional<QJsonValue>(object) : std::nullopt;
    }
    return std::nullopt;
}

}  // namespace

namespace {

// Versions are unique across the stores of the process, so that a store made where another was
// never passes for it.
quint64 nextVersion() {
    // Counts from 1, so 0 is never handed out; atomic, because stores on different threads may
    // draw from it at once.
    static std::atomic<quint64> last{0};
    return ++last;
}

}  // namespace

// One SQLite connection with its prepared statements. It belongs to a single store, and its end
// closes the file and so gives up the lock on it.
struct DemoStore::Database {
    QString connection;
    QSqlDatabase db;
    // The context of the commit of a write made outside any request: gone with the store.
    QObject context;
    // Prepared once: the writes of a request and of the seed's load run them again and again.
    std::optional<QSqlQuery> writeRow;
    std::optional<QSqlQuery> deleteRow;
    std::optional<QSqlQuery> writeSetting;

    ~Database() {
        // The order matters: the statements go before the connection they run on is closed, and
        // the last handle is dropped before removeDatabase, which Qt requires to find the
        // connection unused.
        writeRow.reset();
        deleteRow.reset();
        writeSetting.reset();
        db.close();
        db = QSqlDatabase();
        QSqlDatabase::removeDatabase(connection);
    }

    void exec(const QString& statement) {
        QSqlQuery query(db);
        if (!query.exec(statement)) {
            throw DemoDatabaseError("the database " + text(db.databaseName()) + " refused " +
                                    text(statement) + ": " + text(query.lastError().text()));
        }
    }

    // The statement's text counts only at the first call for a given slot; later calls get the
    // query as it was prepared. Each slot must therefore be used with one text only.
    QSqlQuery& prepared(std::optional<QSqlQuery>& query, const QString& statement) {
        if (!query) {
            query.emplace(db);
            if (!query->prepare(statement)) {
                const QString reason = query->lastError().text();
                // Emptied so that the next call prepares again instead of returning a query that
                // failed; the reason is read first, since it goes with the query.
                query.reset();
                throw DemoDatabaseError("the database " + text(db.databaseName()) + " refused " +
                                        text(statement) + ": " + text(reason));
            }
        }
        return *query;
    }

    void run(QSqlQuery& query) {
        if (!query.exec()) {
            throw DemoDatabaseError("the database " + text(db.databaseName()) +
                                    " refused a write: " + text(query.lastError().text()));
        }
    }
};

DemoStore::DemoStore() = default;

DemoStore::~DemoStore() {
    // Errors are swallowed because a destructor must not throw. The timer that would have
    // committed an implicit transaction is tied to the Database's context and will not fire any
    // more, so this is the last chance to write those changes.
    if (db_ && inTransaction_) {
        // A start's or a timer's writes not yet committed; a request's are committed or rolled
        // back before its answer.
        try {
            if (implicit_) {
                commit();
            } else {
                rollback();
            }
        } catch (const DemoDatabaseError&) {
        }
    }
}

void DemoStore::open(const QString& file, Durability durability, const Contents* copied) {
    static std::atomic<int> connections{0};
    const QFileInfo info(file);
    if (info.exists() && !info.isFile()) {
        throw DemoDatabaseError(text(file) + " is not a file");
    }
    // An empty file the demo did not begin (no log of its first writes beside it) is someone
    // else's, like any other file that is not the demo's.
    if (info.exists() && info.size() == 0 && !QFileInfo::exists(file + QStringLiteral("-wal"))) {
        throw DemoDatabaseError(
            text(file) +
            " is an empty file, not a database of the demo; it was left as it is (delete it, "
            "or name another file, to start from the seed)");
    }
    if (info.exists() && info.size() > 0) {
        checkHeader(file);
    } else {
        if (!QDir().mkpath(info.absolutePath())) {
            throw DemoDatabaseError("cannot create the folder " + text(info.absolutePath()));
        }
        // The file holds the key that signs the tokens: its owner's only.
        QFile created(file);
        // Append leaves the content alone: this branch also serves an empty file with a log beside
        // it. The open creates a missing file, so that its permissions are narrowed before SQLite
        // puts anything in it.
        if (!created.open(QIODevice::WriteOnly | QIODevice::Append)) {
            throw DemoDatabaseError("cannot create the database " + text(file) + ": " +
                                    text(created.errorString()));
        }
        created.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    }
    auto database = std::make_unique<Database>();
    // Qt's connection names are shared by the whole process; the counter gives each store its own,
    // where a repeated name would replace another store's connection.
    database->connection = QStringLiteral("tavik-demo-store-%1").arg(++connections);
    database->db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), database->connection);
    if (!database->db.isValid()) {
        throw DemoDatabaseError("Qt's SQLite driver is missing (Debian: libqt6sql6-sqlite)");
    }
    database->db.setDatabaseName(info.absoluteFilePath());
    // With no waiting time, a file locked by another process is refused at once instead of holding
    // up the start.
    database->db.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=0"));
    if (!database->db.open()) {
        throw DemoDatabaseError("cannot open the database " + text(file) + ": " +
                                text(database->db.lastError().text()));
    }
    try {
        // One process at a time: a second demo on the same file would write beside this one's
        // rows in memory. The lock is the operating system's, so a killed process leaves none.
        database->exec(QStringLiteral("PRAGMA locking_mode = EXCLUSIVE"));
        // Read before anything is written: a later demo's file is left as it is.
        QSqlQuery version(database->db);
        if (!version.exec(QStringLiteral("PRAGMA user_version")) || !version.next()) {
            throw DemoDatabaseError("cannot read the database " + text(file) + ": " +
                                    text(version.lastError().text()));
        }
        const int found = version.value(0).toInt();
        // Ends the read: a statement still active could stand in the way of the journal mode
        // change and of the transaction below.
        version.finish();
        if (found > kSchemaVersion) {
            throw DemoDatabaseError(text(file) +
                                    " was written by a later version of the demo; it was left as it is");
        }
        // SQLite gives a new database user_version 0, so 0 means that the tables have not been
        // committed yet. The application id is written before the switch to WAL, so that it
        // reaches the main file, where checkHeader looks for it at the next start, and not just
        // the log.
        if (found == 0) {
            database->exec(QStringLiteral("PRAGMA application_id = %1").arg(kApplicationId));
        }
        database->exec(QStringLiteral("PRAGMA journal_mode = WAL"));
        // In WAL mode a commit has written its pages to the log when it returns: the operating
        // system keeps them when the process is killed. NORMAL leaves out the sync to the disk
        // at each commit, which only a power cut would miss (see demo/README.md).
        database->exec(durability == Durability::Throwaway ? QStringLiteral("PRAGMA synchronous = OFF")
                                                           : QStringLiteral("PRAGMA synchronous = NORMAL"));
        // Under the exclusive locking mode, this takes the write lock even when the tables already
        // exist, and the connection keeps it after the COMMIT until it is closed.
        database->exec(QStringLiteral("BEGIN EXCLUSIVE"));
        database->exec(
            QStringLiteral("CREATE TABLE IF NOT EXISTS store_rows (key INTEGER PRIMARY KEY, "
                           "collection TEXT NOT NULL, id TEXT NOT NULL, body TEXT NOT NULL)"));
        database->exec(QStringLiteral(
            "CREATE TABLE IF NOT EXISTS store_settings (name TEXT PRIMARY KEY, value TEXT NOT NULL)"));
        // Set in the same transaction as the tables, so that a start cut short leaves either both
        // or neither; a file still at 0 goes through these steps again.
        if (found == 0) {
            database->exec(QStringLiteral("PRAGMA user_version = %1").arg(kSchemaVersion));
        }
        database->exec(QStringLiteral("COMMIT"));
    } catch (const DemoDatabaseError& error) {
        // SQLite's own message is carried in the exception's text, and its wording is what tells a
        // lock held elsewhere from any other failure.
        const QString reason = QString::fromStdString(error.what());
        if (reason.contains(u"locked") || reason.contains(u"busy")) {
            throw DemoDatabaseError(text(file) + " is in use by another demo back-end");
        }
        throw;
    }
    // Handed over only once every step has succeeded. Until then a throw destroys the local
    // Database, which closes the connection and leaves db_ as it was.
    db_ = std::move(database);
    file_ = info.absoluteFilePath();
    if (!copied) {
        readAll();
        return;
    }
    // Nothing is read from the file or marked for writing here, so it must already hold these very
    // rows under these very keys. A row missing from it would stay missing until it was next
    // changed.
    version_ = nextVersion();
    everyRowAt_ = version_;
    rows_ = copied->rows;
    keys_ = copied->keys;
    settings_ = copied->settings;
    nextKey_ = copied->nextKey;
    positions_ = copied->idPositions;
    textPositions_ = copied->textPositions;
}

void DemoStore::readAll() {
    version_ = nextVersion();
    everyRowAt_ = version_;
    // Filled aside and moved in at the end, so that a damaged row found halfway leaves the rows,
    // keys and settings in memory untouched.
    QHash<QString, QList<QJsonObject>> rows;
    QHash<QString, QList<qint64>> keys;
    QHash<QString, QString> settings;
    QSqlQuery query(db_->db);
    query.setForwardOnly(true);
    // Keys grow with each insertion, so their order gives the rows back in the order they were
    // inserted; positions in memory depend on it.
    if (!query.exec(QStringLiteral("SELECT key, collection, body FROM store_rows ORDER BY key"))) {
        throw DemoDatabaseError("cannot read the database " + text(file_) + ": " +
                                text(query.lastError().text()));
    }
    while (query.next()) {
        const QString collection = query.value(1).toString();
        QJsonParseError parseError{};
        const QJsonDocument document = QJsonDocument::fromJson(query.value(2).toByteArray(), &parseError);
        if (parseError.error != QJsonParseError::NoError || !document.isObject()) {
            throw DemoDatabaseError("the database " + text(file_) + " holds a damaged row of " +
                                    text(collection));
        }
        rows[collection].append(document.object());
        keys[collection].append(query.value(0).toLongLong());
    }
    if (!query.exec(QStringLiteral("SELECT name, value FROM store_settings"))) {
        throw DemoDatabaseError("cannot read the database " + text(file_) + ": " +
                                text(query.lastError().text()));
    }
    while (query.next()) {
        settings.insert(query.value(0).toString(), query.value(1).toString());
    }
    qint64 highest = 0;
    for (const QList<qint64>& inCollection : std::as_const(keys)) {
        for (qint64 key : inCollection) {
            highest = std::max(highest, key);
        }
    }
    // One past the highest key of all collections, since they share one table: keys 1, 2 and 7
    // give 8, and an empty table gives 1.
    nextKey_ = highest + 1;
    rows_ = std::move(rows);
    positions_.clear();
    textPositions_.clear();
    keys_ = std::move(keys);
    settings_ = std::move(settings);
}

bool DemoStore::isEmpty() const {
    // Looks at the rows' collections only; settings do not count.
    return rows_.isEmpty();
}

namespace {

// A seed as read from its folder: its collections in the order the files name them first, and
// each row with the text it is written to the database as.
struct ReadSeed {
    QStringList order;
    QHash<QString, QList<QJsonObject>> rows;
    // Runs parallel to `rows`: the text at a position is that of the row at the same position.
    QHash<QString, QList<QByteArray>> bodies;
};

// Files are read in name order, and a collection named in several of them gathers their rows in
// that order. The first fault throws, so a caller gets a whole seed or none. Repeated ids are let
// through.
ReadSeed readSeed(const QString& folder) {
    const QDir dir(folder);
    if (!dir.exists()) {
        throw DemoSeedError("seed folder not found: " + folder.toStdString());
    }
    const QStringList files = dir.entryList({QStringLiteral("*.json")}, QDir::Files, QDir::Name);
    if (files.isEmpty()) {
        throw DemoSeedError("no *.json seed file in " + folder.toStdString());
    }
    ReadSeed seed;
    for (const QString& name : files) {
        QFile file(dir.filePath(name));
        if (!file.open(QIODevice::ReadOnly)) {
            throw DemoSeedError("cannot read " + name.toStdString());
        }
        QJsonParseError parseError{};
        const QJsonDocument document = QJsonDocument::fromJson(file.readAll(), &parseError);
        if (parseError.error != QJsonParseError::NoError || !document.isObject()) {
            throw DemoSeedError(name.toStdString() + ": not a JSON object (" +
                                parseError.errorString().toStdString() + ")");
        }
        const QJsonObject object = document.object();
        for (auto it = object.begin(); it != object.end(); ++it) {
            if (it.key().startsWith(u'$')) {
                continue;  // notes for the reader of the seed
            }
            if (!it.value().isArray()) {
                throw DemoSeedError(name.toStdString() + ": " + it.key().toStdString() + " is not an array");
            }
            // Checked before the lines below create the entry, so a collection enters `order`
            // once, at its first mention, even when its array is empty.
            if (!seed.rows.contains(it.key())) {
                seed.order.append(it.key());
            }
            QList<QJsonObject>& rows = seed.rows[it.key()];
            QList<QByteArray>& bodies = seed.bodies[it.key()];
            for (const QJsonValue& value : it.value().toArray()) {
                if (!value.isObject() || idOf(value.toObject()).isEmpty()) {
                    throw DemoSeedError(name.toStdString() + ": a row of " + it.key().toStdString() +
                                        " is not an object with a text id");
                }
                rows.append(value.toObject());
                bodies.append(bodyOf(value.toObject()));
            }
        }
    }
    return seed;
}

// The seed compiled into the program, read once per process: the tests start many back-ends.
const ReadSeed& compiledSeed(const QString& folder) {
    // A failed read leaves the static unset, so the next call tries again; the first that succeeds
    // fixes the result for the process.
    static const ReadSeed seed = readSeed(folder);
    return seed;
}

}  // namespace

void DemoStore::load(const QString& folder) {
    std::optional<ReadSeed> read;
    if (!folder.startsWith(QStringLiteral(":/demo/"))) {
        read = readSeed(folder);
    }
    const ReadSeed& seed = read ? *read : compiledSeed(folder);
    // An explicit transaction of the caller is joined, and its end is left to the caller.
    // Otherwise load runs in its own, and begin() first commits any implicit one, so that a failed
    // load does not take earlier writes with it.
    const bool own = !inTransaction_ || implicit_;
    if (own) {
        begin();
    }
    try {
        for (const QString& collection : std::as_const(seed.order)) {
            const QList<QJsonObject>& rows = seed.rows[collection];
            const QList<QByteArray>& bodies = seed.bodies[collection];
            for (qsizetype i = 0; i < rows.size(); ++i) {
                // Adds to what the store holds; nothing is cleared first. The rows have ids
                // already, so insert() stores them unchanged and the text kept below fits them.
                insert(collection, rows.at(i));
                // Its text, unless the start changes the row before the commit.
                written_.insert(keys_[collection].last(), {rows.at(i), bodies.at(i)});
            }
        }
        if (own) {
            commit();
        }
    } catch (...) {
        // A commit that failed has already rolled back, which inTransaction_ shows. In a joined
        // transaction, the rows inserted so far wait for the caller's rollback.
        if (own && inTransaction_) {
            rollback();
        }
        throw;
    }
}

void DemoStore::clear() {
    version_ = nextVersion();
    everyRowAt_ = version_;
    const bool own = !inTransaction_ || implicit_;
    if (own) {
        begin();
    }
    // Each collection is saved before anything is emptied, and the settings after them, so that a
    // rollback can bring everything back.
    for (const QString& collection : rows_.keys()) {
        beforeWrite(collection);
    }
    ensureTransaction();
    if (!savedSettings_) {
        savedSettings_ = settings_;
    }
    if (db_) {
        // The deletions run at once instead of waiting for flush(), so rows inserted later in the
        // same transaction are written after them and survive.
        db_->exec(QStringLiteral("DELETE FROM store_rows"));
        db_->exec(QStringLiteral("DELETE FROM store_settings"));
    }
    rows_.clear();
    positions_.clear();
    textPositions_.clear();
    keys_.clear();
    settings_.clear();
    // Pending writes and removals concern rows the DELETE has already taken. nextKey_ is left
    // alone, so no key is used twice.
    changed_.clear();
    removed_.clear();
    if (own) {
        commit();
    }
}

void DemoStore::begin() {
    // Writes made outside a request are settled first, so that a rollback of the new transaction
    // cannot undo them.
    if (inTransaction_ && implicit_) {
        commit();
    }
    if (inTransaction_) {
        throw std::logic_error("DemoStore::begin: a transaction is already open");
    }
    if (db_) {
        // IMMEDIATE asks for the write lock now, so a refusal shows here, before any row in memory
        // has changed. The flags below are set only after it succeeded.
        db_->exec(QStringLiteral("BEGIN IMMEDIATE"));
    }
    inTransaction_ = true;
    implicit_ = false;
}

void DemoStore::copyTo(const QString& file) const {
    // SQLite refuses a VACUUM inside a transaction, and the file would lack the changes still
    // waiting in memory. An implicit transaction blocks the copy as well.
    if (!db_ || inTransaction_) {
        throw DemoDatabaseError("the database " + text(file_) + " cannot be copied now");
    }
    QSqlQuery query(db_->db);
    // Writes a complete database in one file, with what is still in the log. SQLite accepts a
    // target that does not exist or is empty, and refuses any other.
    query.prepare(QStringLiteral("VACUUM INTO ?"));
    query.addBindValue(file);
    if (!query.exec()) {
        throw DemoDatabaseError("the database " + text(file_) + " could not be copied to " + text(file) +
                                ": " + text(query.lastError().text()));
    }
}

DemoStore::Contents DemoStore::contents() const {
    if (inTransaction_) {
        throw DemoDatabaseError("the database " + text(file_) + " cannot be copied now");
    }
    // Qt's containers share their data until one side changes it, so this costs little however
    // many rows there are. open() takes the result in place of reading a file; a copy made by
    // copyTo() with no write in between holds the matching rows and keys.
    return Contents{.rows = rows_,
                    .keys = keys_,
                    .settings = settings_,
                    .nextKey = nextKey_,
                    .idPositions = positions_,
                    .textPositions = textPositions_};
}

void DemoStore::commit() {
    if (!inTransaction_) {
        return;
    }
    if (db_) {
        try {
            // The rows go to the database only now, inside the transaction begin() opened. If a
            // write or the COMMIT is refused, rollback() also restores memory, so the two never
            // part.
            flush();
        } catch (const DemoDatabaseError&) {
            rollback();
            throw;
        }
        QSqlQuery query(db_->db);
        if (!query.exec(QStringLiteral("COMMIT"))) {
            const QString reason = query.lastError().text();
            rollback();
            throw DemoDatabaseError("the database " + text(file_) + " refused to commit: " + text(reason));
        }
    }
    inTransaction_ = false;
    implicit_ = false;
    saved_.clear();
    savedSettings_.reset();
}

void DemoStore::flush() {
    // Each row written once, however many times the transaction changed it: the start stamps
    // and draws over rows it has just loaded.
    for (auto it = changed_.cbegin(); it != changed_.cend(); ++it) {
        const QList<QJsonObject>& rows = rows_.value(it.key());
        const QList<qint64>& keys = keys_.value(it.key());
        // Walks the keys in memory to find the position of each changed one. A row changed and
        // then removed is no longer among them, so it is not written again.
        for (qsizetype i = 0; i < keys.size(); ++i) {
            if (!it->contains(keys.at(i))) {
                continue;
            }
            QSqlQuery& query = db_->prepared(
                db_->writeRow,
                QStringLiteral(
                    "INSERT OR REPLACE INTO store_rows (key, collection, id, body) VALUES (?, ?, ?, ?)"));
            query.bindValue(0, keys.at(i));
            query.bindValue(1, it.key());
            query.bindValue(2, idOf(rows.at(i)));
            // The seed's ready-made text serves only while the row still equals the one it was
            // made from; after any change the text is made anew.
            const auto known = written_.constFind(keys.at(i));
            query.bindValue(3, known != written_.cend() && known->first == rows.at(i) ? known->second
                                                                                      : bodyOf(rows.at(i)));
            db_->run(query);
        }
    }
    // A row inserted and removed within one transaction never reached the table; its DELETE then
    // finds nothing, which is no error.
    for (qint64 key : std::as_const(removed_)) {
        QSqlQuery& query =
            db_->prepared(db_->deleteRow, QStringLiteral("DELETE FROM store_rows WHERE key = ?"));
        query.bindValue(0, key);
        db_->run(query);
    }
    changed_.clear();
    removed_.clear();
    written_.clear();
}

void DemoStore::rollback() {
    // A fresh version, not the earlier one: something computed during the transaction may carry a
    // version from it and must not pass for current.
    version_ = nextVersion();
    everyRowAt_ = version_;
    if (!inTransaction_) {
        return;
    }
    if (db_) {
        QSqlQuery query(db_->db);
        // The result is ignored on purpose: SQLite may have ended the transaction itself after an
        // error, and memory has to be restored either way.
        query.exec(QStringLiteral("ROLLBACK"));
    }
    // The indexes describe the rows being discarded, so they are dropped whole and built again at
    // the next lookup.
    positions_.clear();
    textPositions_.clear();
    for (auto it = saved_.begin(); it != saved_.end(); ++it) {
        // A collection the transaction created is removed altogether instead of being left behind
        // as an empty list.
        if (it->existed) {
            rows_.insert(it.key(), std::move(it->rows));
            keys_.insert(it.key(), std::move(it->keys));
        } else {
            rows_.remove(it.key());
            keys_.remove(it.key());
        }
    }
    if (savedSettings_) {
        settings_ = std::move(*savedSettings_);
    }
    inTransaction_ = false;
    implicit_ = false;
    saved_.clear();
    savedSettings_.reset();
    changed_.clear();
    removed_.clear();
    written_.clear();
}

void DemoStore::ensureTransaction() {
    if (!inTransaction_) {
        begin();
        // Set after begin(), which clears it.
        implicit_ = true;
        if (db_) {
            // Runs at the next turn of the event loop, so writes made in one go share a commit. If
            // begin() has since opened an explicit transaction, the implicit one is already
            // committed and the timer leaves the new one alone. A store without a database sets no
            // timer: its implicit transaction lasts until begin(), commit() or rollback().
            QTimer::singleShot(0, &db_->context, [this] {
                if (!inTransaction_ || !implicit_) {
                    return;
                }
                try {
                    commit();
                } catch (const DemoDatabaseError& error) {
                    // Rolled back, rows in memory too: a timer's change, which nobody was answered.
                    qWarning().noquote() << "demo back-end:" << error.what();
                }
            });
        }
    }
}

void DemoStore::beforeWrite(const QString& collection) {
    // Has to be called before rows_ or keys_ change, since it keeps their state as it stands. Only
    // a collection's first write in a transaction saves it; a later copy would hold half-made
    // changes. The copy shares its data until the write that follows.
    version_ = nextVersion();
    writtenAt_.insert(collection, version_);
    ensureTransaction();
    if (!saved_.contains(collection)) {
        const auto rows = rows_.constFind(collection);
        saved_.insert(collection,
                      rows == rows_.cend() ? Saved{} : Saved{true, *rows, keys_.value(collection)});
    }
}

quint64 DemoStore::versionApartFrom(const QString& collection) const {
    // Says whether anything outside one collection has changed. With everyRowAt_ 5 and writes at 9
    // in A and 7 in B, the answer apart from A is 7 and apart from B is 9; a later clear, rollback
    // or reload raises it for all.
    quint64 latest = everyRowAt_;
    for (auto it = writtenAt_.cbegin(); it != writtenAt_.cend(); ++it) {
        if (it.key() != collection) {
            latest = std::max(latest, it.value());
        }
    }
    return latest;
}

QString DemoStore::setting(const QString& key) const {
    // An unknown name gives an empty string, so a setting never written and one set to empty text
    // look alike to a caller testing for emptiness.
    return settings_.value(key);
}

void DemoStore::setSetting(const QString& key, const QString& value) {
    ensureTransaction();
    // The settings are saved whole, once per transaction, before the first change.
    if (!savedSettings_) {
        savedSettings_ = settings_;
    }
    if (db_) {
        QSqlQuery& query = db_->prepared(
            db_->writeSetting,
            QStringLiteral("INSERT OR REPLACE INTO store_settings (name, value) VALUES (?, ?)"));
        query.bindValue(0, key);
        query.bindValue(1, value);
        // Unlike rows, a setting is written at once, inside the transaction, and memory follows
        // only when the database took it. Row versions do not move.
        db_->run(query);
    }
    settings_.insert(key, value);
}

const QList<QJsonObject>& DemoStore::rows(const QString& collection) const {
    // Looks up without creating, so asking for an unknown collection does not add it. The
    // reference is to the live list: a write to the collection can change or invalidate it.
    const auto it = rows_.constFind(collection);
    return it == rows_.cend() ? kNoRows : *it;
}

DemoStore::IdPositions& DemoStore::idPositions(const QString& collection) const {
    auto known = positions_.find(collection);
    if (known == positions_.end()) {
        const QList<QJsonObject>& all = rows(collection);
        IdPositions positions;
        positions.first.reserve(all.size());
        for (qsizetype i = 0; i < all.size(); ++i) {
            // Keeps the first position of each id and notes which ids occur again. For ids a, b,
            // a, `first` holds a at 0 and b at 1, and `repeated` holds a.
            if (const QString rowId = idOf(all.at(i)); !positions.first.contains(rowId)) {
                positions.first.insert(rowId, i);
            } else {
                positions.repeated.insert(rowId);
            }
        }
        known = positions_.insert(collection, std::move(positions));
    }
    return *known;
}

std::optional<qsizetype> DemoStore::firstPositionOf(const QString& collection, const QString& id) const {
    const QList<QJsonObject>& all = rows(collection);
    const IdPositions& known = idPositions(collection);
    const auto at = known.first.constFind(id);
    if (at == known.first.cend()) {
        return std::nullopt;
    }
    // The position is checked against the row itself before it is trusted, at the price of one
    // comparison.
    if (*at < all.size() && idOf(all.at(*at)) == id) {
        return *at;
    }
    // A row moved under the index: read the collection again.
    positions_.remove(collection);
    for (qsizetype i = 0; i < all.size(); ++i) {
        if (idOf(all.at(i)) == id) {
            return i;
        }
    }
    return std::nullopt;
}

std::optional<QJsonObject> DemoStore::find(const QString& collection, const QString& id) const {
    if (const std::optional<qsizetype> at = firstPositionOf(collection, id)) {
        return rows(collection).at(*at);
    }
    return std::nullopt;
}

QList<QJsonObject> DemoStore::withId(const QString& collection, const QString& id) const {
    const QList<QJsonObject>& all = rows(collection);
    const IdPositions& known = idPositions(collection);
    const auto at = known.first.constFind(id);
    if (at == known.first.cend()) {
        return {};
    }
    if (*at >= all.size() || idOf(all.at(*at)) != id) {
        // A row moved under the index: read the collection again.
        positions_.remove(collection);
        // where() goes through the text index, which setRow() and forgetPosition() keep in step,
        // and not through the one just dropped.
        return where(collection, QStringLiteral("id"), id);
    }
    // With a unique id the answer is the one row already found. Otherwise the walk starts at the
    // first occurrence, as nothing before it can match.
    if (!known.repeated.contains(id)) {
        return {all.at(*at)};
    }
    QList<QJsonObject> found;
    for (qsizetype i = *at; i < all.size(); ++i) {
        if (idOf(all.at(i)) == id) {
            found.append(all.at(i));
        }
    }
    return found;
}

const DemoStore::TextPositions& DemoStore::textPositions(const QString& collection,
                                                         const QString& key) const {
    QHash<QString, TextPositions>& ofCollection = textPositions_[collection];
    auto known = ofCollection.find(key);
    if (known == ofCollection.end()) {
        TextPositions positions;
        const QList<QJsonObject>& all = rows(collection);
        for (qsizetype i = 0; i < all.size(); ++i) {
            // Rows whose field is missing or not text stay out. Appending in row order leaves each
            // list ascending, which the binary searches in setRow() and forgetPosition() require.
            if (const QJsonValue value = all.at(i).value(key); value.isString()) {
                positions[value.toString()].append(i);
            }
        }
        known = ofCollection.insert(key, std::move(positions));
    }
    return *known;
}

QList<QJsonObject> DemoStore::where(const QString& collection, const QString& key,
                                    const QJsonValue& value) const {
    QList<QJsonObject> found;
    if (value.isString()) {
        const QList<QJsonObject>& all = rows(collection);
        const TextPositions& positions = textPositions(collection, key);
        const auto at = positions.constFind(value.toString());
        if (at != positions.cend()) {
            found.reserve(at->size());
            for (qsizetype i : *at) {
                found.append(all.at(i));
            }
        }
        return found;
    }
    // Values other than text have no index, so every row is compared. A null asked for finds rows
    // holding null, not those without the field.
    for (const QJsonObject& row : rows(collection)) {
        if (row.value(key) == value) {
            found.append(row);
        }
    }
    return found;
}

std::optional<QJsonObject> DemoStore::firstWhere(const QString& collection, const QString& key,
                                                 const QJsonValue& value) const {
    if (value.isString()) {
        const TextPositions& positions = textPositions(collection, key);
        const auto at = positions.constFind(value.toString());
        if (at == positions.cend() || at->isEmpty()) {
            return std::nullopt;
        }
        // Position lists ascend, so their first entry is the same row a scan from the top would
        // meet first.
        return rows(collection).at(at->first());
    }
    for (const QJsonObject& row : rows(collection)) {
        if (row.value(key) == value) {
            return row;
        }
    }
    return std::nullopt;
}

QList<QJsonObject> DemoStore::whereTextBetween(const QString& collection, const QString& key,
                                               const QString& from, const QString& before) const {
    const TextPositions& positions = textPositions(collection, key);
    QList<qsizetype> found;
    // The lower bound is included and the upper one is not: from "b" before "d" takes "b" and "cz"
    // but not "d". An upper bound at or below the lower one gives nothing.
    for (auto text = positions.lowerBound(from); text != positions.cend() && text.key() < before; ++text) {
        found.append(*text);
    }
    // The index yields positions by value; sorting brings back row order. For rows holding "b"
    // then "a", the walk collects 1, 0 and the result is rows 0, 1.
    std::sort(found.begin(), found.end());
    const QList<QJsonObject>& all = rows(collection);
    QList<QJsonObject> rowsFound;
    rowsFound.reserve(found.size());
    for (qsizetype i : std::as_const(found)) {
        rowsFound.append(all.at(i));
    }
    return rowsFound;
}

void DemoStore::setRow(const QString& collection, qsizetype index, const QJsonObject& row) {
    // Callers run beforeWrite() first, so the copy kept for a rollback is not touched by this
    // change.
    QJsonObject& stored = rows_[collection][index];
    if (const auto indexed = textPositions_.find(collection); indexed != textPositions_.end()) {
        for (auto key = indexed->begin(); key != indexed->end(); ++key) {
            const QJsonValue before = stored.value(key.key());
            const QJsonValue after = row.value(key.key());
            if (before == after) {
                continue;
            }
            // Moves the position from the old value's list to the new one's, both kept sorted. If
            // row 2 goes from "open" at 0, 2, 5 to "paid" at 3, the lists become 0, 5 and 2, 3. A
            // list left empty is removed with its value.
            if (before.isString()) {
                QList<qsizetype>& positions = (*key)[before.toString()];
                positions.erase(std::lower_bound(positions.begin(), positions.end(), index));
                if (positions.isEmpty()) {
                    key->remove(before.toString());
                }
            }
            if (after.isString()) {
                QList<qsizetype>& positions = (*key)[after.toString()];
                positions.insert(std::lower_bound(positions.begin(), positions.end(), index), index);
            }
        }
    }
    if (idOf(stored) != idOf(row)) {
        // Its id changed (an address rewritten in it): the ids' index is read again when needed.
        positions_.remove(collection);
    }
    // Comes last: the comparisons above need the old row.
    stored = row;
}

void DemoStore::forgetPosition(const QString& collection, qsizetype index) {
    const auto indexed = textPositions_.find(collection);
    if (indexed == textPositions_.end()) {
        return;
    }
    for (TextPositions& byKey : *indexed) {
        // Every list of every indexed field is visited, because a removal moves all later rows up
        // by one. Removing row 3 turns 1, 3, 6 into 1, 5: the entry itself goes, those after it
        // drop by one, and those before it stay.
        for (auto value = byKey.begin(); value != byKey.end();) {
            QList<qsizetype>& positions = *value;
            auto at = std::lower_bound(positions.begin(), positions.end(), index);
            if (at != positions.end() && *at == index) {
                at = positions.erase(at);
            }
            for (; at != positions.end(); ++at) {
                --*at;
            }
            value = positions.isEmpty() ? byKey.erase(value) : std::next(value);
        }
    }
}

void DemoStore::storeRow(const QString& collection, qint64 key) {
    // Only notes the key; flush() writes the row as it stands at the commit.
    changed_[collection].insert(key);
}

QJsonObject DemoStore::insert(const QString& collection, QJsonObject row) {
    if (idOf(row).isEmpty()) {
        // Ids given by the caller are kept and not checked for repeats: a second row with the same
        // id is added, and find() goes on returning the first.
        row.insert(QStringLiteral("id"), newId(collection));
    }
    beforeWrite(collection);
    const qint64 key = nextKey_++;
    storeRow(collection, key);
    rows_[collection].append(row);
    keys_[collection].append(key);
    // Indexes already built are extended instead of dropped. The new row has the highest position,
    // so appending keeps the lists sorted.
    if (const auto indexed = textPositions_.find(collection); indexed != textPositions_.end()) {
        const qsizetype index = rows_[collection].size() - 1;
        for (auto byKey = indexed->begin(); byKey != indexed->end(); ++byKey) {
            if (const QJsonValue value = row.value(byKey.key()); value.isString()) {
                (*byKey)[value.toString()].append(index);
            }
        }
    }
    if (const auto known = positions_.find(collection); known != positions_.end()) {
        if (const QString rowId = idOf(row); !known->first.contains(rowId)) {
            known->first.insert(rowId, rows_[collection].size() - 1);
        } else {
            known->repeated.insert(rowId);
        }
    }
    return row;
}

bool DemoStore::replace(const QString& collection, const QJsonObject& row) {
    // With a repeated id, only the first row is replaced. A miss returns before beforeWrite(), so
    // it opens no transaction and leaves the version as it was.
    const std::optional<qsizetype> at = firstPositionOf(collection, idOf(row));
    if (!at) {
        return false;
    }
    beforeWrite(collection);
    // The row keeps its key and position, so it holds its place in the order after a restart too.
    storeRow(collection, keys_[collection].at(*at));
    setRow(collection, *at, row);
    return true;
}

std::optional<QJsonObject> DemoStore::merge(const QString& collection, const QString& id,
                                            const QJsonObject& fields) {
    const std::optional<qsizetype> at = firstPositionOf(collection, id);
    if (!at) {
        return std::nullopt;
    }
    QJsonObject merged = rows(collection).at(*at);
    // Works on the top level only: a nested object or array in `fields` takes the place of the old
    // one whole. An id among the fields is skipped, so a merge cannot rename a row.
    for (auto field = fields.begin(); field != fields.end(); ++field) {
        if (field.key() != u"id") {
            merged.insert(field.key(), field.value());
        }
    }
    beforeWrite(collection);
    storeRow(collection, keys_[collection].at(*at));
    setRow(collection, *at, merged);
    return merged;
}

bool DemoStore::remove(const QString& collection, const QString& id) {
    const auto it = rows_.constFind(collection);
    if (it == rows_.cend()) {
        return false;
    }
    bool removed = false;
    // Goes backwards because each removal shifts the rows after it, which have been visited by
    // then. All rows with the id are removed, not just the first.
    for (qsizetype i = it->size() - 1; i >= 0; --i) {
        if (idOf(rows_[collection].at(i)) != id) {
            continue;
        }
        // Saved at the first match only, so a search that finds nothing counts as no write.
        if (!removed) {
            beforeWrite(collection);
            removed = true;
        }
        // The key is noted while keys_ still has it; after that, rows and keys lose the same
        // position, which keeps them parallel.
        removed_.insert(keys_[collection].at(i));
        positions_.remove(collection);
        forgetPosition(collection, i);
        rows_[collection].removeAt(i);
        keys_[collection].removeAt(i);
    }
    return removed;
}

int DemoStore::rewritePrefix(const QString& from, const QString& to) {
    int changed = 0;
    for (const QString& collection : rows_.keys()) {
        // A copy that shares its data: setRow() changes the store's own list while this one stays
        // as it was for the loop.
        const QList<QJsonObject> rows = rows_.value(collection);
        for (qsizetype i = 0; i < rows.size(); ++i) {
            // Counts rows, not texts: a row with three rewritten values adds one. Ids are
            // rewritten like any other text, and setRow() then drops the id index.
            if (std::optional<QJsonValue> row = rewritten(rows.at(i), from, to)) {
                beforeWrite(collection);
                storeRow(collection, keys_[collection].at(i));
                setRow(collection, i, row->toObject());
                ++changed;
            }
        }
    }
    return changed;
}

QString DemoStore::newId(const QString& prefix) {
    // For the prefix "orders", this gives "orders-" and the 36 characters of a random UUID, so no
    // look at the existing ids is needed.
    return prefix + u'-' + QUuid::createUuid().toString(QUuid::WithoutBraces);
}

}  // namespace tavik::demo
