// The demo back-end's database inside the test's process: a start on a file that holds a
// restaurant changes nothing of it, a request is kept whole or not at all, and the addresses of
// the demo's own files follow it to another port.

#include "backend/demo_backend.h"
#include "backend/demo_reply.h"
#include "backend/demo_secrets.h"
#include "e2e/demo_http.h"
#include "support/async_test.h"

#include <gtest/gtest.h>

#include <QJsonDocument>
#include <QTemporaryDir>

#include <stdexcept>

namespace tavik::e2e {
namespace {

using namespace Qt::StringLiterals;

demo::DemoOptions optionsOn(const QString& file, quint16 port = 0) {
    demo::DemoOptions options;
    options.databaseFile = file;
    options.secretIterations = demo::secrets::kTestIterations;
    options.port = port;
    // A printer that runs apart, at the same port at each start: the registers' settings do not move.
    options.printerPort = 9;
    return options;
}

QHash<QString, QList<QJsonObject>> everyRow(const demo::DemoStore& store) {
    QHash<QString, QList<QJsonObject>> rows;
    // A collection without a row is kept as none: the file holds rows, not empty tables.
    for (const QString& collection : store.collections()) {
        if (!store.rows(collection).isEmpty()) {
            rows.insert(collection, store.rows(collection));
        }
    }
    return rows;
}

TEST(DemoDatabaseE2e, AStartOnAFileThatHoldsARestaurantChangesNothingOfIt) {
    QTemporaryDir folder;
    const QString file = folder.filePath(u"demo.sqlite"_s);
    QHash<QString, QList<QJsonObject>> before;
    quint16 port = 0;
    {
        demo::DemoBackend first(optionsOn(file));
        EXPECT_TRUE(first.loadedSeed());
        DemoHttp owner(first, u"camille@bistrot-halles.fr"_s, u"Halles2026!"_s);
        before = everyRow(first.store());
        port = first.port();
    }
    // Later in the day, on the same port: the seed's times stay where the first start put them,
    // and the sessions the day opened stay as they were.
    demo::DemoBackend second(optionsOn(file, port));
    EXPECT_FALSE(second.loadedSeed());
    const QHash<QString, QList<QJsonObject>> after = everyRow(second.store());
    EXPECT_EQ(QSet<QString>(after.keyBegin(), after.keyEnd()),
              QSet<QString>(before.keyBegin(), before.keyEnd()));
    for (auto it = before.cbegin(); it != before.cend(); ++it) {
        const QList<QJsonObject> kept = after.value(it.key());
        EXPECT_EQ(kept.size(), it->size()) << it.key().toStdString();
        if (kept.size() != it->size()) {
            continue;
        }
        for (qsizetype i = 0; i < kept.size(); ++i) {
            EXPECT_EQ(kept[i], it->at(i))
                << it.key().toStdString()
                << "\nbefore: " << QJsonDocument(it->at(i)).toJson(QJsonDocument::Compact).toStdString()
                << "\nafter:  " << QJsonDocument(kept[i]).toJson(QJsonDocument::Compact).toStdString();
        }
    }
}

TEST(DemoDatabaseE2e, ARequestIsKeptWholeOrNotAtAll) {
    QTemporaryDir folder;
    const QString file = folder.filePath(u"demo.sqlite"_s);
    {
        demo::DemoBackend backend(optionsOn(file));
        // Two rows written by each request; the second request fails after its first row.
        const auto write = [&backend](bool fail) {
            return [&backend, fail](const demo::DemoCall& call) {
                backend.store().insert(u"test_notes"_s,
                                       QJsonObject{{u"id"_s, QString(call.arg(0) + u"-1"_s)}});
                if (fail) {
                    throw std::runtime_error("the handler failed half-way");
                }
                backend.store().insert(u"test_notes"_s,
                                       QJsonObject{{u"id"_s, QString(call.arg(0) + u"-2"_s)}});
                return demo::reply::json(QJsonObject{});
            };
        };
        backend.route("POST", u"/test-notes/{}/kept"_s, demo::Access::Public, write(false));
        backend.route("POST", u"/test-notes/{}/failed"_s, demo::Access::Public, write(true));
        DemoHttp http(backend);
        EXPECT_EQ(http.post(u"/test-notes/a/kept"_s, {}).first, 200);
        EXPECT_EQ(http.post(u"/test-notes/b/failed"_s, {}).first, 500);
        EXPECT_EQ(backend.store().rows(u"test_notes"_s).size(), 2);
        EXPECT_FALSE(backend.store().find(u"test_notes"_s, u"b-1"_s));
    }
    demo::DemoStore store;
    store.open(file);
    QStringList ids;
    for (const QJsonObject& row : store.rows(u"test_notes"_s)) {
        ids.append(row.value("id"_L1).toString());
    }
    EXPECT_EQ(ids, (QStringList{u"a-1"_s, u"a-2"_s}));
}

TEST(DemoDatabaseE2e, ThePicturesFollowTheDemoToAnotherPort) {
    QTemporaryDir folder;
    const QString file = folder.filePath(u"demo.sqlite"_s);
    QString firstOrigin;
    {
        demo::DemoBackend first(optionsOn(file));
        firstOrigin = first.origin();
    }
    demo::DemoBackend second(optionsOn(file));
    ASSERT_NE(second.origin(), firstOrigin);
    const QString picture = second.store()
                                .find(u"produits"_s, u"prod-cafe"_s)
                                .value_or(QJsonObject{})
                                .value("path_image"_L1)
                                .toString();
    EXPECT_TRUE(picture.startsWith(second.origin() + u"/api/media/files/"_s)) << picture.toStdString();
    DemoHttp http(second);
    const auto [status, bytes] = http.get(picture.mid(second.baseUrl().toString().size()));
    EXPECT_EQ(status, 200);
    EXPECT_TRUE(bytes.startsWith("\x89PNG"));
}

}  // namespace
}  // namespace tavik::e2e
