// The store answers `where`, `firstWhere` and `whereTextBetween` from an index of each key it was
// asked about, and finds, replaces and merges a row from an index of the ids: after any write
// (added, replaced, merged, removed rows, a rollback, addresses rewritten) the answers are those a
// plain pass over the rows gives.

#include <gtest/gtest.h>

#include "backend/demo_store.h"

#include <QJsonArray>
#include <QTemporaryDir>

#include <functional>

using namespace Qt::StringLiterals;
using tavik::demo::DemoStore;

namespace {

// Compares DemoStore's lookups with a reference the tests work out themselves by reading all the
// rows in order. The fixture seeds five payments and looks them up once; the tests then write,
// roll back, or open a copy, and run the same comparison again. The steps of a test share one
// store and build on each other, so their order is part of the test. Since the reference comes
// from the store's own rows, checks on exact rows are added where the rows themselves could be
// wrong. One test follows the version counters instead of the lookups.
const QString kPayments = u"paiements"_s;

// QJsonValue::Undefined for the device or the instant leaves the key out of the row, while Null is
// stored as a null: the lookups must tell the two apart.
QJsonObject payment(const QString& id, const QJsonValue& resto, const QJsonValue& device,
                    const QJsonValue& at = u"2026-03-01T12:00:00.000Z"_s) {
    QJsonObject row{{u"id"_s, id}, {u"id_resto"_s, resto}, {u"montant"_s, 12.5}};
    if (!device.isUndefined()) {
        row.insert(u"id_device"_s, device);
    }
    if (!at.isUndefined()) {
        row.insert(u"created_at"_s, at);
    }
    return row;
}

// What a pass over every row answers.
QList<QJsonObject> scanned(const DemoStore& store, const QString& key, const QJsonValue& value) {
    QList<QJsonObject> found;
    for (const QJsonObject& row : store.rows(kPayments)) {
        // A missing key reads as Undefined, so looking for Undefined finds the rows without the
        // key: p4 for `id_device`, and all five seeded rows for `photo`. Null finds only a stored
        // null, as p5's `id_resto`.
        if (row.value(key) == value) {
            found.append(row);
        }
    }
    return found;
}

// Every key and value the writes below use, and some nobody holds.
void expectLikeAScan(const DemoStore& store, const std::string& after) {
    // Each value is tried on each key, also where it makes no sense, as a till under `id_resto`.
    // The number 7 is p3's device, there to see that values other than texts are found, and both
    // ports of the picture's address are there for the time before and after the rewrite.
    const QList<QJsonValue> values{u"resto-a"_s,
                                   u"resto-b"_s,
                                   u"resto-c"_s,
                                   u"till-1"_s,
                                   u"till-2"_s,
                                   u"http://127.0.0.1:1/p.png"_s,
                                   u"http://127.0.0.1:2/p.png"_s,
                                   7,
                                   QJsonValue::Null,
                                   QJsonValue::Undefined,
                                   u""_s};
    for (const QString& key : {u"id_resto"_s, u"id_device"_s, u"photo"_s, u"id"_s}) {
        for (const QJsonValue& value : values) {
            const QList<QJsonObject> expected = scanned(store, key, value);
            // Comparing lists compares their order too: the index must give the rows in the order
            // the store holds them, not in the order they were indexed.
            EXPECT_EQ(store.where(kPayments, key, value), expected)
                << after << ": " << key.toStdString() << " = " << value.toVariant().toString().toStdString();
            const std::optional<QJsonObject> first = store.firstWhere(kPayments, key, value);
            EXPECT_EQ(first.has_value(), !expected.isEmpty()) << after << ": " << key.toStdString();
            if (first && !expected.isEmpty()) {
                EXPECT_EQ(*first, expected.first()) << after << ": " << key.toStdString();
            }
        }
    }
    // Texts in their order: days, a bound that is no day, an empty span.
    const QList<std::pair<QString, QString>> spans{{u"2026-03-01"_s, u"2026-03-02"_s},
                                                   {u"2026-02-28"_s, u"2026-03-03"_s},
                                                   {u"2026-03-02"_s, u"2026-03-09"_s},
                                                   {u""_s, u"2026-03-01T12:00:00.000Z"_s},
                                                   {u"2026-03-01T12:00:00.000Z"_s, u"\uffff"_s},
                                                   {u"2026-03-02"_s, u"2026-03-01"_s},
                                                   {u"a"_s, u"z"_s}};
    // The start is included and the end is not, and texts compare as texts, not as dates. Among
    // the seeded rows, 1 March to 2 March gives p1 and p2; p3, at "2026-03-02T08:00:00+01:00",
    // starts with the end bound and falls outside. "yesterday" is found from "a" to "z", and p4's
    // instant, a number, is in no span. A span whose end comes before its start is empty.
    for (const auto& [from, before] : spans) {
        QList<QJsonObject> expected;
        for (const QJsonObject& row : store.rows(kPayments)) {
            if (const QJsonValue at = row.value(u"created_at"_s);
                at.isString() && at.toString() >= from && at.toString() < before) {
                expected.append(row);
            }
        }
        EXPECT_EQ(store.whereTextBetween(kPayments, u"created_at"_s, from, before), expected)
            << after << ": from " << from.toStdString() << " before " << before.toStdString();
    }
    // By id: the first row of an id, and every row of it.
    for (const QString& id : {u"p1"_s, u"p2"_s, u"p3"_s, u"p4"_s, u"p5"_s, u"p6"_s, u"p7"_s, u"none"_s, u""_s,
                              u"http://127.0.0.1:2/p8"_s, u"http://127.0.0.1:1/p8"_s}) {
        const QList<QJsonObject> expected = scanned(store, u"id"_s, id);
        // Ids are not unique here: `find` gives the first row of an id, `withId` all of them in
        // row order.
        const std::optional<QJsonObject> found = store.find(kPayments, id);
        EXPECT_EQ(found.has_value(), !expected.isEmpty()) << after << ": find " << id.toStdString();
        if (found && !expected.isEmpty()) {
            EXPECT_EQ(*found, expected.first()) << after << ": find " << id.toStdString();
        }
        EXPECT_EQ(store.withId(kPayments, id), expected) << after << ": withId " << id.toStdString();
    }
}

// A fresh store in its own folder for each test, seeded with rows of different shapes: a device
// that is a number, one left out, a null restaurant, and instants that are a number or no date.
class DemoStoreIndex : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(folder_.isValid());
        store_.open(folder_.filePath(u"demo.sqlite"_s), DemoStore::Durability::Throwaway);
        store_.begin();
        store_.insert(kPayments, payment(u"p1"_s, u"resto-a"_s, u"till-1"_s, u"2026-03-01T23:30:00.000Z"_s));
        store_.insert(kPayments, payment(u"p2"_s, u"resto-b"_s, u"till-1"_s));
        store_.insert(kPayments, payment(u"p3"_s, u"resto-a"_s, 7, u"2026-03-02T08:00:00+01:00"_s));
        store_.insert(kPayments, payment(u"p4"_s, u"resto-a"_s, QJsonValue::Undefined, 1772366400));
        store_.insert(kPayments, payment(u"p5"_s, QJsonValue::Null, u"till-2"_s, u"yesterday"_s));
        store_.commit();
        // The indexes are built before the writes.
        expectLikeAScan(store_, "seeded");
    }

    // Declared before the store, so destroyed after it: the store is gone before its folder is
    // removed.
    QTemporaryDir folder_;
    DemoStore store_;
};

TEST_F(DemoStoreIndex, AnswersAsAPassOverTheRowsAfterEachKindOfWrite) {
    struct Write {
        const char* name;
        // Runs inside a transaction the loop has opened and will commit.
        std::function<void(DemoStore&)> apply;
    };
    const QList<Write> writes{
        {"a row added",
         [](DemoStore& s) { s.insert(kPayments, payment(u"p6"_s, u"resto-a"_s, u"till-2"_s)); }},
        {"a row added under an id already taken",
         [](DemoStore& s) { s.insert(kPayments, payment(u"p1"_s, u"resto-c"_s, u"till-1"_s)); }},
        {"the first row of an id taken twice merged",
         [](DemoStore& s) {
             // Two rows hold p1 at this point, and the merge must reach the seeded one, still of
             // resto-a, not the one added later for resto-c. Its new instant moves it out of the
             // span of 1 March into the next day's.
             const std::optional<QJsonObject> merged =
                 s.merge(kPayments, u"p1"_s, {{u"created_at"_s, u"2026-03-02T00:10:00.000Z"_s}});
             // An ASSERT here leaves only the lambda; the loop goes on to its comparisons.
             ASSERT_TRUE(merged.has_value());
             EXPECT_EQ(merged->value(u"id_resto"_s), u"resto-a"_s);
         }},
        {"the first row of an id taken twice replaced",
         [](DemoStore& s) {
             EXPECT_TRUE(s.replace(kPayments, payment(u"p1"_s, u"resto-b"_s, u"till-1"_s, u"2026-03-01"_s)));
             // The replaced row keeps its place at the front, and the other p1, at the end, is
             // untouched.
             EXPECT_EQ(s.rows(kPayments).at(0).value(u"id_resto"_s), u"resto-b"_s);
             EXPECT_EQ(s.rows(kPayments).last().value(u"id_resto"_s), u"resto-c"_s);
         }},
        {"an instant taken away by a replace",
         [](DemoStore& s) {
             // Without its instant, p2 must leave each span it was in.
             s.replace(kPayments, payment(u"p2"_s, u"resto-b"_s, u"till-1"_s, QJsonValue::Undefined));
         }},
        {"no row of an id to replace or merge",
         [](DemoStore& s) {
             // Nothing is written for an unknown id, nor for an unknown collection, though p1
             // exists among the payments.
             EXPECT_FALSE(s.replace(kPayments, payment(u"none"_s, u"resto-a"_s, u"till-1"_s)));
             EXPECT_FALSE(s.merge(kPayments, u"none"_s, {{u"montant"_s, 1}}).has_value());
             EXPECT_FALSE(s.replace(u"nothing"_s, payment(u"p1"_s, u"resto-a"_s, u"till-1"_s)));
         }},
        {"a row replaced by one of another restaurant",
         [](DemoStore& s) {
             // The row changes lists but not place: under resto-a it must now come before p3,
             // where a list that only appends would put it last.
             EXPECT_TRUE(s.replace(kPayments, payment(u"p2"_s, u"resto-a"_s, u"till-2"_s)));
         }},
        {"a row replaced by one without the key",
         [](DemoStore& s) { s.replace(kPayments, payment(u"p3"_s, u"resto-a"_s, QJsonValue::Undefined)); }},
        {"a text given to a row that held none",
         [](DemoStore& s) {
             s.merge(kPayments, u"p5"_s, {{u"id_resto"_s, u"resto-b"_s}});
         }},
        {"a text taken away by a merge",
         [](DemoStore& s) {
             s.merge(kPayments, u"p1"_s, {{u"id_device"_s, QJsonValue::Null}});
         }},
        {"a merge that changes nothing indexed",
         [](DemoStore& s) {
             // `montant` is no key the checks look up, but the lookups answer whole rows, so p4
             // must come back with its new amount.
             s.merge(kPayments, u"p4"_s, {{u"montant"_s, 3}});
         }},
        {"a row in the middle removed", [](DemoStore& s) { EXPECT_TRUE(s.remove(kPayments, u"p2"_s)); }},
        {"both rows of one id removed", [](DemoStore& s) { EXPECT_TRUE(s.remove(kPayments, u"p1"_s)); }},
        {"a picture's address added",
         [](DemoStore& s) {
             s.merge(kPayments, u"p3"_s, {{u"photo"_s, u"http://127.0.0.1:1/p.png"_s}});
         }},
        {"a row whose id is an address added",
         [](DemoStore& s) {
             s.insert(kPayments, payment(u"http://127.0.0.1:1/p8"_s, u"resto-a"_s, u"till-1"_s));
         }},
        {"the addresses rewritten, an id's among them",
         [](DemoStore& s) {
             // Two rows hold the old prefix: p3 in `photo` and p8 in its id, so the index of the
             // ids must follow the rewrite as well as those of the other keys.
             s.rewritePrefix(u"http://127.0.0.1:1/"_s, u"http://127.0.0.1:2/"_s);
             // The new id first: the old one's lookup would find its index stale and read it again.
             EXPECT_TRUE(s.find(kPayments, u"http://127.0.0.1:2/p8"_s).has_value());
             EXPECT_FALSE(s.find(kPayments, u"http://127.0.0.1:1/p8"_s).has_value());
             EXPECT_TRUE(s.merge(kPayments, u"http://127.0.0.1:2/p8"_s, {{u"montant"_s, 2}}).has_value());
         }},
        {"the first row removed", [](DemoStore& s) { s.remove(kPayments, u"p3"_s); }},
        {"the last row removed, then one added",
         [](DemoStore& s) {
             s.remove(kPayments, u"p6"_s);
             s.insert(kPayments, payment(u"p7"_s, u"resto-b"_s, u"till-1"_s));
         }},
    };
    for (const Write& write : writes) {
        store_.begin();
        write.apply(store_);
        // Compared twice: first with the write not yet committed, as a reader inside the
        // transaction sees it, then after the commit.
        expectLikeAScan(store_, std::string(write.name) + ", in its transaction");
        store_.commit();
        expectLikeAScan(store_, write.name);
    }
}

TEST_F(DemoStoreIndex, ARollbackBringsBackTheAnswersOfTheRowsAsTheyWere) {
    // Holds p1, p3 and p4. Inside the transaction the same lookup gives p4 and p6, since p1 moves
    // to resto-b and p3 is removed.
    const QList<QJsonObject> before = store_.where(kPayments, u"id_resto"_s, u"resto-a"_s);
    store_.begin();
    store_.insert(kPayments, payment(u"p6"_s, u"resto-a"_s, u"till-1"_s));
    store_.merge(kPayments, u"p1"_s, {{u"id_resto"_s, u"resto-b"_s}});
    store_.remove(kPayments, u"p3"_s);
    // These lookups read the uncommitted rows, so the rollback has to undo indexes already used in
    // that state.
    expectLikeAScan(store_, "before the rollback");
    store_.rollback();
    expectLikeAScan(store_, "after the rollback");
    // The scan shows only that lookups and rows agree; the list kept from before shows that the
    // rows themselves came back.
    EXPECT_EQ(store_.where(kPayments, u"id_resto"_s, u"resto-a"_s), before);
}

}  // namespace

// What a reader derived from every collection but one keeps while only that one is written.
TEST_F(DemoStoreIndex, AVersionApartFromACollectionChangesWithEveryWriteToTheOthers) {
    const QString kArchives = u"archives"_s;
    store_.begin();
    // Its address lets a later step rewrite a prefix that only this collection holds.
    store_.insert(kArchives, {{u"id"_s, u"a1"_s}, {u"photo"_s, u"http://127.0.0.1:1/a.png"_s}});
    store_.commit();
    struct Write {
        const char* name;
        std::function<void(DemoStore&)> apply;
        // Whether versionApartFrom(archives) must move: false both for writes to the archives
        // alone and for a call that finds nothing to change.
        bool othersChanged;
    };
    const QList<Write> writes{
        {"an archive added",
         [&](DemoStore& s) {
             s.insert(kArchives, {{u"id"_s, u"a2"_s}});
         },
         false},
        {"an archive merged",
         [&](DemoStore& s) {
             s.merge(kArchives, u"a2"_s, {{u"statut"_s, u"GENEREE"_s}});
         },
         false},
        {"an archive replaced",
         [&](DemoStore& s) {
             s.replace(kArchives, {{u"id"_s, u"a2"_s}});
         },
         false},
        {"an archive removed", [&](DemoStore& s) { s.remove(kArchives, u"a2"_s); }, false},
        {"an archive's address rewritten",
         [](DemoStore& s) { s.rewritePrefix(u"http://127.0.0.1:1/"_s, u"http://127.0.0.1:3/"_s); }, false},
        {"nothing found to change",
         [](DemoStore& s) {
             EXPECT_FALSE(s.merge(kPayments, u"none"_s, {{u"montant"_s, 1}}));
         },
         false},
        {"a payment added",
         [](DemoStore& s) { s.insert(kPayments, payment(u"p6"_s, u"resto-a"_s, u"till-1"_s)); }, true},
        {"a payment merged",
         [](DemoStore& s) {
             s.merge(kPayments, u"p6"_s, {{u"montant"_s, 1}});
         },
         true},
        {"a payment removed", [](DemoStore& s) { s.remove(kPayments, u"p6"_s); }, true},
        {"a payment's address rewritten",
         [](DemoStore& s) {
             s.merge(kPayments, u"p1"_s, {{u"photo"_s, u"http://127.0.0.1:3/p.png"_s}});
         },
         true},
        {"an archive written, then rolled back",
         [&](DemoStore& s) {
             s.insert(kArchives, {{u"id"_s, u"a3"_s}});
             // The rollback ends the transaction the loop opened, so another is begun for the
             // loop's commit. The version apart is expected to move although only an archive was
             // written: a rollback counts as a change to the other collections too.
             s.rollback();
             s.begin();
         },
         true},
        {"every row cleared", [](DemoStore& s) { s.clear(); }, true},
    };
    for (const Write& write : writes) {
        const quint64 apart = store_.versionApartFrom(kArchives);
        const quint64 version = store_.version();
        store_.begin();
        write.apply(store_);
        store_.commit();
        // Checked both ways: a version that stays after a payment's write fails, and so does one
        // that moves after an archive's.
        EXPECT_EQ(store_.versionApartFrom(kArchives) != apart, write.othersChanged) << write.name;
        // Checked one way only: the overall version must move when the other collections changed,
        // and nothing is asked of it otherwise.
        EXPECT_TRUE(store_.version() != version || !write.othersChanged) << write.name;
    }
}

// A store opened from a copy takes the indexes built on the copied rows: its writes keep its own
// up to date, and leave those of the store it was copied from as they were.
TEST_F(DemoStoreIndex, AStoreOpenedFromACopyAnswersAsAPassOverItsOwnRows) {
    const QString copy = folder_.filePath(u"copy.sqlite"_s);
    store_.copyTo(copy);
    // No write comes between the copy and this call, so the file and the contents describe the
    // same rows. They are declared before `opened`, and so outlive the store that is given their
    // address.
    const DemoStore::Contents contents = store_.contents();
    DemoStore opened;
    opened.open(copy, DemoStore::Durability::Throwaway, &contents);
    expectLikeAScan(opened, "opened from the copy");
    opened.begin();
    // One write of each kind, so that an index shared with the first store would show there: a row
    // added, p1 moved to another restaurant and day, p2 removed.
    opened.insert(kPayments, payment(u"p6"_s, u"resto-a"_s, u"till-1"_s, u"2026-03-01T08:00:00.000Z"_s));
    opened.merge(kPayments, u"p1"_s, {{u"id_resto"_s, u"resto-b"_s}, {u"created_at"_s, u"2026-03-05"_s}});
    opened.remove(kPayments, u"p2"_s);
    opened.commit();
    expectLikeAScan(opened, "the copy written");
    EXPECT_FALSE(opened.find(kPayments, u"p2"_s).has_value());
    expectLikeAScan(store_, "the store copied, after the copy's writes");
    // Each store was compared with its own rows, which would not show a write that reached both.
    // So exact rows are checked: p2 is gone from the copy alone, p6 never came here, and the five
    // seeded rows remain.
    EXPECT_TRUE(store_.find(kPayments, u"p2"_s).has_value());
    EXPECT_FALSE(store_.find(kPayments, u"p6"_s).has_value());
    EXPECT_EQ(store_.rows(kPayments).size(), 5);
}
