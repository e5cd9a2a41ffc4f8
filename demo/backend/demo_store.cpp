#include "backend/demo_store.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QUuid>

namespace tavik::demo {

namespace {

const QList<QJsonObject> kNoRows;

QString idOf(const QJsonObject& row) {
    return row.value(QStringLiteral("id")).toString();
}

}  // namespace

void DemoStore::load(const QString& folder) {
    const QDir dir(folder);
    if (!dir.exists()) {
        throw DemoSeedError("seed folder not found: " + folder.toStdString());
    }
    const QStringList files = dir.entryList({QStringLiteral("*.json")}, QDir::Files, QDir::Name);
    if (files.isEmpty()) {
        throw DemoSeedError("no *.json seed file in " + folder.toStdString());
    }
    QHash<QString, QList<QJsonObject>> loaded;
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
            QList<QJsonObject>& rows = loaded[it.key()];
            for (const QJsonValue& value : it.value().toArray()) {
                if (!value.isObject() || idOf(value.toObject()).isEmpty()) {
                    throw DemoSeedError(name.toStdString() + ": a row of " + it.key().toStdString() +
                                        " is not an object with a text id");
                }
                rows.append(value.toObject());
            }
        }
    }
    rows_ = std::move(loaded);
}

const QList<QJsonObject>& DemoStore::rows(const QString& collection) const {
    const auto it = rows_.constFind(collection);
    return it == rows_.cend() ? kNoRows : *it;
}

std::optional<QJsonObject> DemoStore::find(const QString& collection, const QString& id) const {
    return firstWhere(collection, QStringLiteral("id"), id);
}

QList<QJsonObject> DemoStore::where(const QString& collection, const QString& key,
                                    const QJsonValue& value) const {
    QList<QJsonObject> found;
    for (const QJsonObject& row : rows(collection)) {
        if (row.value(key) == value) {
            found.append(row);
        }
    }
    return found;
}

std::optional<QJsonObject> DemoStore::firstWhere(const QString& collection, const QString& key,
                                                 const QJsonValue& value) const {
    for (const QJsonObject& row : rows(collection)) {
        if (row.value(key) == value) {
            return row;
        }
    }
    return std::nullopt;
}

QJsonObject DemoStore::insert(const QString& collection, QJsonObject row) {
    if (idOf(row).isEmpty()) {
        row.insert(QStringLiteral("id"), newId(collection));
    }
    rows_[collection].append(row);
    return row;
}

bool DemoStore::replace(const QString& collection, const QJsonObject& row) {
    QList<QJsonObject>& rows = rows_[collection];
    for (QJsonObject& existing : rows) {
        if (idOf(existing) == idOf(row)) {
            existing = row;
            return true;
        }
    }
    return false;
}

std::optional<QJsonObject> DemoStore::merge(const QString& collection, const QString& id,
                                            const QJsonObject& fields) {
    for (QJsonObject& existing : rows_[collection]) {
        if (idOf(existing) == id) {
            for (auto it = fields.begin(); it != fields.end(); ++it) {
                if (it.key() != u"id") {
                    existing.insert(it.key(), it.value());
                }
            }
            return existing;
        }
    }
    return std::nullopt;
}

bool DemoStore::remove(const QString& collection, const QString& id) {
    return rows_[collection].removeIf([&](const QJsonObject& row) { return idOf(row) == id; }) > 0;
}

QString DemoStore::newId(const QString& prefix) {
    return prefix + u'-' + QUuid::createUuid().toString(QUuid::WithoutBraces);
}

}  // namespace tavik::demo
