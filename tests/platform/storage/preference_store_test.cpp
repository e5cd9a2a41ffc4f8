#include "platform/storage/in_memory_preference_store.h"
#include "platform/storage/ini_preference_store.h"
#include "platform/storage/storage_exception.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QSettings>
#include <QTemporaryDir>

#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <functional>
#include <limits>
#include <memory>

namespace tavik {
namespace {

// Each store under the same contract; the INI one is also read back from a fresh copy of its
// file, so that what was checked is what the disk holds.
struct StoreKind {
    const char* name;
    std::function<std::unique_ptr<PreferenceStore>(const QTemporaryDir&)> make;
    bool onDisk;
};

class PreferenceStoreContractTest : public ::testing::TestWithParam<StoreKind> {
  protected:
    void SetUp() override {
        ASSERT_TRUE(dir_.isValid());
        store_ = GetParam().make(dir_);
    }

    // The store itself, then (for a file) a store opened on a copy of its file.
    template <typename Check>
    void checkBoth(Check check) {
        check(*store_);
        if (GetParam().onDisk) {
            const QString copy = dir_.filePath("copy.ini");
            QFile::remove(copy);
            const auto& original = static_cast<IniPreferenceStore&>(*store_);
            ASSERT_TRUE(QFile::copy(original.filePath(), copy));
            // The long texts' files go with it.
            const QString textsCopy = dir_.filePath("copy.texts");
            QDir(textsCopy).removeRecursively();
            QDir().mkpath(textsCopy);
            for (const QString& name : QDir(original.textsFolder()).entryList(QDir::Files)) {
                ASSERT_TRUE(
                    QFile::copy(QDir(original.textsFolder()).filePath(name), QDir(textsCopy).filePath(name)));
            }
            IniPreferenceStore reopened(copy);
            check(reopened);
        }
    }

    QTemporaryDir dir_;
    std::unique_ptr<PreferenceStore> store_;
};

// A long text of every kind of character a JSON list holds (the offline outbox, say).
QString longText(qsizetype length) {
    const QString unit =
        QStringLiteral("[{\"libellé\":\"3 articles — 21,00 €\",\"x\":\"a\\\\b;c=d, e\"}\n\t@x\u0001]");
    QString text;
    while (text.size() < length) {
        text += unit;
    }
    return text.left(length);
}

TEST_P(PreferenceStoreContractTest, ValuesComeBackAsWritten) {
    const QStringList strings{"",
                              "dark",
                              "a, b",
                              "@Variant(x)",
                              " spaced ",
                              "é € ü",
                              "line1\nline2",
                              "x=y;z",
                              longText(IniPreferenceStore::kOwnFileFrom - 1),
                              longText(IniPreferenceStore::kOwnFileFrom),
                              longText(300'000),
                              "@ByteArray(x)"};
    for (int i = 0; i < strings.size(); ++i) {
        store_->setString(QStringLiteral("tavik.s%1").arg(i), strings[i]);
    }
    const QList<QStringList> lists{{}, {"one"}, {""}, {"a,b", "@c", " d "}, {"x", "", "y"}};
    for (int i = 0; i < lists.size(); ++i) {
        store_->setStringList(QStringLiteral("tavik.l%1").arg(i), lists[i]);
    }
    const QList<qint64> ints{0, -1, 42, std::numeric_limits<qint64>::max(),
                             std::numeric_limits<qint64>::min()};
    for (int i = 0; i < ints.size(); ++i) {
        store_->setInt(QStringLiteral("tavik.i%1").arg(i), ints[i]);
    }
    const QList<double> doubles{0.1, -2.5e-10, 1e300, 0.0, 12.34};
    for (int i = 0; i < doubles.size(); ++i) {
        store_->setDouble(QStringLiteral("tavik.d%1").arg(i), doubles[i]);
    }
    store_->setBool("tavik.on", true);
    store_->setBool("tavik.off", false);

    checkBoth([&](const PreferenceStore& store) {
        for (int i = 0; i < strings.size(); ++i) {
            EXPECT_EQ(store.getString(QStringLiteral("tavik.s%1").arg(i)), strings[i]) << i;
        }
        for (int i = 0; i < lists.size(); ++i) {
            EXPECT_EQ(store.getStringList(QStringLiteral("tavik.l%1").arg(i)), lists[i]) << i;
        }
        for (int i = 0; i < ints.size(); ++i) {
            EXPECT_EQ(store.getInt(QStringLiteral("tavik.i%1").arg(i)), ints[i]) << i;
        }
        for (int i = 0; i < doubles.size(); ++i) {
            EXPECT_EQ(store.getDouble(QStringLiteral("tavik.d%1").arg(i)), doubles[i]) << i;
        }
        EXPECT_EQ(store.getBool("tavik.on"), true);
        EXPECT_EQ(store.getBool("tavik.off"), false);
    });
}

TEST_P(PreferenceStoreContractTest, MissingOrMistypedValuesReadAsNothing) {
    store_->setString("tavik.word", "abc");
    store_->setString("tavik.yes", "yes");
    store_->setString("tavik.half", "1.5");
    store_->setStringList("tavik.list", {"a", "b"});

    checkBoth([](const PreferenceStore& store) {
        EXPECT_EQ(store.getString("tavik.missing"), std::nullopt);
        EXPECT_EQ(store.getStringList("tavik.missing"), std::nullopt);
        EXPECT_EQ(store.getInt("tavik.word"), std::nullopt);
        EXPECT_EQ(store.getInt("tavik.half"), std::nullopt);
        EXPECT_EQ(store.getDouble("tavik.half"), 1.5);
        EXPECT_EQ(store.getDouble("tavik.word"), std::nullopt);
        EXPECT_EQ(store.getBool("tavik.yes"), std::nullopt);
        EXPECT_EQ(store.getString("tavik.list"), std::nullopt);
        EXPECT_EQ(store.getInt("tavik.list"), std::nullopt);
    });
}

TEST_P(PreferenceStoreContractTest, RemoveContainsAndKeysByPrefix) {
    store_->setString("tavik.pos.layout", "grid");
    store_->setString("tavik.kds.station", "bar");
    store_->setString("tavik.pos.favourites", "1");
    store_->setString("other", "x");
    store_->remove("tavik.kds.station");
    store_->remove("never.there");

    checkBoth([](const PreferenceStore& store) {
        EXPECT_TRUE(store.contains("tavik.pos.layout"));
        EXPECT_FALSE(store.contains("tavik.kds.station"));
        EXPECT_EQ(store.keys("tavik.pos."), (QStringList{"tavik.pos.favourites", "tavik.pos.layout"}));
        EXPECT_EQ(store.keys("tavik."), (QStringList{"tavik.pos.favourites", "tavik.pos.layout"}));
        EXPECT_EQ(store.keys(), (QStringList{"other", "tavik.pos.favourites", "tavik.pos.layout"}));
    });
}

INSTANTIATE_TEST_SUITE_P(Stores, PreferenceStoreContractTest,
                         ::testing::Values(StoreKind{"InMemory",
                                                     [](const QTemporaryDir&) {
                                                         return std::make_unique<InMemoryPreferenceStore>();
                                                     },
                                                     false},
                                           // A folder that does not exist yet, as on first start.
                                           StoreKind{"Ini",
                                                     [](const QTemporaryDir& dir) {
                                                         return std::make_unique<IniPreferenceStore>(
                                                             dir.filePath("config/tavik/preferences.ini"));
                                                     },
                                                     true}),
                         [](const ::testing::TestParamInfo<StoreKind>& info) {
                             return std::string(info.param.name);
                         });

// A file written before long texts were kept as bytes holds them as plain text: they still read,
// and a rewrite of the file keeps them.
TEST(IniPreferenceStoreTest, LongTextStoredAsPlainTextStillReads) {
    QTemporaryDir dir;
    const QString path = dir.filePath("preferences.ini");
    const QString text = longText(5'000);
    {
        QSettings older(path, QSettings::IniFormat);
        older.setValue("tavik.offline.outbox.v1", text);
        older.sync();
        ASSERT_EQ(older.status(), QSettings::NoError);
    }
    IniPreferenceStore store(path);
    EXPECT_EQ(store.getString("tavik.offline.outbox.v1"), text);
    store.setString("tavik.themeMode", "dark");
    EXPECT_EQ(IniPreferenceStore(path).getString("tavik.offline.outbox.v1"), text);
}

// A text moving between the INI file and a file of its own reads right at each step, and the
// file goes when the text no longer needs it.
TEST(IniPreferenceStoreTest, LongTextsMoveInAndOutOfTheirOwnFile) {
    QTemporaryDir dir;
    const QString path = dir.filePath("preferences.ini");
    IniPreferenceStore store(path);
    const QString key = QStringLiteral("tavik.offline.outbox.v1");
    const auto ownFiles = [&] { return QDir(store.textsFolder()).entryList(QDir::Files).size(); };
    const QStringList steps{QStringLiteral("[]"), longText(10'000), longText(20'000) + "x",
                            QStringLiteral("[1]"), longText(8'000)};
    for (const QString& text : steps) {
        store.setString(key, text);
        EXPECT_EQ(store.getString(key), text);
        EXPECT_EQ(IniPreferenceStore(path).getString(key), text);
        EXPECT_EQ(ownFiles(), text.size() >= IniPreferenceStore::kOwnFileFrom ? 1 : 0);
        // A save of another preference leaves the long text alone.
        store.setString("tavik.themeMode", text.size() % 2 ? "dark" : "light");
        EXPECT_EQ(IniPreferenceStore(path).getString(key), text);
    }
    store.remove(key);
    EXPECT_FALSE(IniPreferenceStore(path).contains(key));
    EXPECT_EQ(ownFiles(), 0);
}

// Turns the folder holding `file` into a plain file: the preferences can then be neither read
// nor written, whatever the user's rights.
void blockFolderOf(const QString& file) {
    const QString folder = QFileInfo(file).absolutePath();
    ASSERT_TRUE(QDir(folder).removeRecursively());
    QFile blocker(folder);
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
}

TEST(IniPreferenceStoreTest, UnreachableFileIsReported) {
    QTemporaryDir dir;
    const QString path = dir.filePath("config/preferences.ini");
    IniPreferenceStore store(path);
    store.setString("tavik.theme", "dark");

    blockFolderOf(path);

    EXPECT_THROW(store.setString("tavik.theme", "light"), StorageException);
    EXPECT_THROW(store.setString("tavik.new", "x"), StorageException);
    EXPECT_NE(store.getString("tavik.theme"), "light");
    EXPECT_FALSE(store.contains("tavik.new"));
    try {
        store.setBool("tavik.flag", true);
        FAIL() << "no exception";
    } catch (const StorageException& e) {
        EXPECT_TRUE(QString::fromStdString(e.what()).contains(u"tavik.flag")) << e.what();
    }

    // Once the folder is back, writes succeed again: no error lingers from the failed ones.
    ASSERT_TRUE(QFile::remove(QFileInfo(path).absolutePath()));
    store.setString("tavik.theme", "light");
    IniPreferenceStore reopened(path);
    EXPECT_EQ(reopened.getString("tavik.theme"), "light");
    EXPECT_FALSE(reopened.contains("tavik.new"));
}

// Makes `file` read-only: by its mode, and for root (whom modes do not stop) by the file
// system's immutable flag. Undone when destroyed, so that the folder can be cleaned up.
class ReadOnlyFile {
  public:
    explicit ReadOnlyFile(const QString& file) : path_(file) {
        QFile::setPermissions(path_, QFileDevice::ReadOwner | QFileDevice::ReadUser);
        if (QFileInfo(path_).isWritable()) {
            immutable_ = setImmutable(true);
        }
    }
    ~ReadOnlyFile() {
        if (immutable_) {
            setImmutable(false);
        }
    }
    bool holds() const { return !QFileInfo(path_).isWritable(); }

  private:
    bool setImmutable(bool on) const {
        const int fd = ::open(QFile::encodeName(path_).constData(), O_RDONLY);
        if (fd < 0) {
            return false;
        }
        int flags = 0;
        bool ok = ::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0;
        flags = on ? (flags | FS_IMMUTABLE_FL) : (flags & ~FS_IMMUTABLE_FL);
        ok = ok && ::ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
        ::close(fd);
        return ok;
    }

    QString path_;
    bool immutable_ = false;
};

TEST(IniPreferenceStoreTest, ReadOnlyFileIsReportedAndKeepsItsValues) {
    QTemporaryDir dir;
    const QString path = dir.filePath("preferences.ini");
    IniPreferenceStore store(path);
    store.setString("tavik.theme", "dark");
    store.setInt("tavik.count", 3);

    const ReadOnlyFile readOnly(path);
    if (!readOnly.holds()) {
        GTEST_SKIP() << "cannot make a file read-only here";
    }

    EXPECT_THROW(store.setString("tavik.theme", "light"), StorageException);
    EXPECT_THROW(store.setString("tavik.new", "x"), StorageException);
    EXPECT_THROW(store.remove("tavik.count"), StorageException);
    EXPECT_EQ(store.getString("tavik.theme"), "dark");
    EXPECT_FALSE(store.contains("tavik.new"));
    EXPECT_EQ(store.getInt("tavik.count"), 3);
    EXPECT_EQ(store.keys("tavik."), (QStringList{"tavik.count", "tavik.theme"}));
}

TEST(InMemoryPreferenceStoreTest, SimulatedFailureKeepsThePreviousValue) {
    InMemoryPreferenceStore store;
    store.setString("tavik.theme", "dark");
    store.setWritesFail(true);
    EXPECT_THROW(store.setString("tavik.theme", "light"), StorageException);
    EXPECT_THROW(store.remove("tavik.theme"), StorageException);
    EXPECT_EQ(store.getString("tavik.theme"), "dark");
}

}  // namespace
}  // namespace tavik
