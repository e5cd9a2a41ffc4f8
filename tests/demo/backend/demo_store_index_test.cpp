// The store answers `where` and `firstWhere` from an index of each key it was asked about: after
// any write (added, replaced, merged, removed rows, a rollback, addresses rewritten) the answers
// are those a plain pass over the rows gives.

#include <gtest/gtest.h>

#include "backend/demo_store.h"

#include <QJsonArray>
#include <QTemporaryDir>

#include <functional>

using namespace Qt::StringLiterals;
using tavik::demo::DemoStore;

namespace {

const QString kPayments = u"paiements"_s;

QJsonObject payment(const QString& id, const QJsonValue& resto, const QJsonValue& device) {
    QJsonObject row{{u"id"_s, id}, {u"id_resto"_s, resto}, {u"montant"_s, 12.5}};
    if (!device.isUndefined()) {
        row.insert(u"id_device"_s, device);
    }
    return row;
}

// What a pass over every row answers.
QList<QJsonObject> scanned(const DemoStore& store, const QString& key, const QJsonValue& value) {
    QList<QJsonObject> found;
    for (const QJsonObject& row : store.rows(kPayments)) {
        if (row.value(key) == value) {
            found.append(row);
        }
    }
    return found;
}

// Every key and value the writes below use, and some nobody holds.
void expectLikeAScan(const DemoStore& store, const std::string& after) {
    const QList<QJsonValue> values{u"resto-a"_s, u"resto-b"_s, u"resto-c"_s, u"till-1"_s, u"till-2"_s,
                                   u"http://127.0.0.1:1/p.png"_s, u"http://127.0.0.1:2/p.png"_s, 7,
                                   QJsonValue::Null, QJsonValue::Undefined, u""_s};
    for (const QString& key : {u"id_resto"_s, u"id_device"_s, u"photo"_s, u"id"_s}) {
        for (const QJsonValue& value : values) {
            const QList<QJsonObject> expected = scanned(store, key, value);
            EXPECT_EQ(store.where(kPayments, key, value), expected)
                << after << ": " << key.toStdString() << " = " << value.toVariant().toString().toStdString();
            const std::optional<QJsonObject> first = store.firstWhere(kPayments, key, value);
            EXPECT_EQ(first.has_value(), !expected.isEmpty()) << after << ": " << key.toStdString();
            if (first && !expected.isEmpty()) {
                EXPECT_EQ(*first, expected.first()) << after << ": " << key.toStdString();
            }
        }
    }
}

class DemoStoreIndex : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(folder_.isValid());
        store_.open(folder_.filePath(u"demo.sqlite"_s), DemoStore::Durability::Throwaway);
        store_.begin();
        store_.insert(kPayments, payment(u"p1"_s, u"resto-a"_s, u"till-1"_s));
        store_.insert(kPayments, payment(u"p2"_s, u"resto-b"_s, u"till-1"_s));
        store_.insert(kPayments, payment(u"p3"_s, u"resto-a"_s, 7));
        store_.insert(kPayments, payment(u"p4"_s, u"resto-a"_s, QJsonValue::Undefined));
        store_.insert(kPayments, payment(u"p5"_s, QJsonValue::Null, u"till-2"_s));
        store_.commit();
        // The indexes are built before the writes.
        expectLikeAScan(store_, "seeded");
    }

    QTemporaryDir folder_;
    DemoStore store_;
};

TEST_F(DemoStoreIndex, AnswersAsAPassOverTheRowsAfterEachKindOfWrite) {
    struct Write {
        const char* name;
        std::function<void(DemoStore&)> apply;
    };
    const QList<Write> writes{
        {"a row added", [](DemoStore& s) { s.insert(kPayments, payment(u"p6"_s, u"resto-a"_s, u"till-2"_s)); }},
        {"a row added under an id already taken",
         [](DemoStore& s) { s.insert(kPayments, payment(u"p1"_s, u"resto-c"_s, u"till-1"_s)); }},
        {"a row replaced by one of another restaurant",
         [](DemoStore& s) { EXPECT_TRUE(s.replace(kPayments, payment(u"p2"_s, u"resto-a"_s, u"till-2"_s))); }},
        {"a row replaced by one without the key",
         [](DemoStore& s) { s.replace(kPayments, payment(u"p3"_s, u"resto-a"_s, QJsonValue::Undefined)); }},
        {"a text given to a row that held none",
         [](DemoStore& s) { s.merge(kPayments, u"p5"_s, {{u"id_resto"_s, u"resto-b"_s}}); }},
        {"a text taken away by a merge",
         [](DemoStore& s) { s.merge(kPayments, u"p1"_s, {{u"id_device"_s, QJsonValue::Null}}); }},
        {"a merge that changes nothing indexed",
         [](DemoStore& s) { s.merge(kPayments, u"p4"_s, {{u"montant"_s, 3}}); }},
        {"a row in the middle removed", [](DemoStore& s) { EXPECT_TRUE(s.remove(kPayments, u"p2"_s)); }},
        {"both rows of one id removed", [](DemoStore& s) { EXPECT_TRUE(s.remove(kPayments, u"p1"_s)); }},
        {"a picture's address added", [](DemoStore& s) {
             s.merge(kPayments, u"p3"_s, {{u"photo"_s, u"http://127.0.0.1:1/p.png"_s}});
         }},
        {"the addresses rewritten",
         [](DemoStore& s) { s.rewritePrefix(u"http://127.0.0.1:1/"_s, u"http://127.0.0.1:2/"_s); }},
        {"the first row removed", [](DemoStore& s) { s.remove(kPayments, u"p3"_s); }},
        {"the last row removed, then one added", [](DemoStore& s) {
             s.remove(kPayments, u"p6"_s);
             s.insert(kPayments, payment(u"p7"_s, u"resto-b"_s, u"till-1"_s));
         }},
    };
    for (const Write& write : writes) {
        store_.begin();
        write.apply(store_);
        expectLikeAScan(store_, std::string(write.name) + ", in its transaction");
        store_.commit();
        expectLikeAScan(store_, write.name);
    }
}

TEST_F(DemoStoreIndex, ARollbackBringsBackTheAnswersOfTheRowsAsTheyWere) {
    const QList<QJsonObject> before = store_.where(kPayments, u"id_resto"_s, u"resto-a"_s);
    store_.begin();
    store_.insert(kPayments, payment(u"p6"_s, u"resto-a"_s, u"till-1"_s));
    store_.merge(kPayments, u"p1"_s, {{u"id_resto"_s, u"resto-b"_s}});
    store_.remove(kPayments, u"p3"_s);
    expectLikeAScan(store_, "before the rollback");
    store_.rollback();
    expectLikeAScan(store_, "after the rollback");
    EXPECT_EQ(store_.where(kPayments, u"id_resto"_s, u"resto-a"_s), before);
}

}  // namespace
