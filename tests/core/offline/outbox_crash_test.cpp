// Kills a process while it writes the outbox, between the temporary file and its rename, and
// shows that what was stored before is intact.
//
// The test starts this same program again as a child, which stores a sale through the real
// preference store with `rename` intercepted: the interception ends the child on the spot, as a
// power cut or a crash would, after the new file is written and before it replaces the old one.

#include "core/offline/offline_outbox_store.h"
#include "core/offline/pending_sale.h"
#include "platform/storage/ini_preference_store.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QProcess>
#include <QTemporaryDir>

#include <dlfcn.h>
#include <unistd.h>

#include <cstring>

namespace {

constexpr int kKilledExitCode = 70;
bool g_dieOnRename = false;
// The file whose replacement ends the child: the INI file, or a long text's own file.
const char* g_renameTarget = "outbox-crash.ini";

}  // namespace

// Replaces the C library's rename for this program; inactive unless the child asked for it.
extern "C" int rename(const char* from, const char* to) {
    if (g_dieOnRename && std::strstr(to, g_renameTarget) != nullptr) {
        _exit(kKilledExitCode);
    }
    using RenameFn = int (*)(const char*, const char*);
    static const auto real = reinterpret_cast<RenameFn>(dlsym(RTLD_NEXT, "rename"));
    return real(from, to);
}

namespace tavik {
namespace {

const char kChildFileVariable[] = "TAVIK_OUTBOX_CRASH_FILE";

OfflineOutboxEntry entry(const QString& key) {
    OfflineOutboxEntry e = test::pendingSale(key);
    e.capturedAt = QDateTime(QDate(2025, 3, 5), QTime(14, 30), Qt::UTC);
    e.createdAt = e.capturedAt;
    e.displayLabel = QStringLiteral("1 article — 3,50 €");
    return e;
}

const char kChildLongVariable[] = "TAVIK_OUTBOX_CRASH_LONG";

// Runs only in the child.
TEST(OutboxCrashChild, WriteKilledBeforeRename) {
    const QString file = qEnvironmentVariable(kChildFileVariable);
    if (file.isEmpty()) {
        GTEST_SKIP() << "runs as the child of OutboxCrash's tests";
    }
    if (qEnvironmentVariableIsSet(kChildLongVariable)) {
        g_renameTarget = "outbox-crash.texts/";
    }
    OfflineOutboxStore store(std::make_shared<IniPreferenceStore>(file));
    g_dieOnRename = true;
    store.upsert(entry(QStringLiteral("during-crash")));
    g_dieOnRename = false;
    FAIL() << "the write was not interrupted: the preference store did not replace its file by a rename";
}

// Stores `keys`, has a child killed while it stores one more, and reads what is left.
void expectOutboxSurvivesAKilledWrite(const QStringList& keys, bool longOutbox) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString file = dir.filePath(QStringLiteral("outbox-crash.ini"));
    {
        OfflineOutboxStore store(std::make_shared<IniPreferenceStore>(file));
        for (const QString& key : keys) {
            store.upsert(entry(key));
        }
    }

    QProcess child;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QString::fromLatin1(kChildFileVariable), file);
    if (longOutbox) {
        env.insert(QString::fromLatin1(kChildLongVariable), QStringLiteral("1"));
    }
    child.setProcessEnvironment(env);
    child.setProcessChannelMode(QProcess::ForwardedChannels);
    child.start(QCoreApplication::applicationFilePath(),
                {QStringLiteral("--gtest_filter=OutboxCrashChild.WriteKilledBeforeRename")});
    ASSERT_TRUE(child.waitForFinished(60000));
    ASSERT_EQ(child.exitStatus(), QProcess::NormalExit);
    ASSERT_EQ(child.exitCode(), kKilledExitCode) << "the child was not stopped inside the write";

    OfflineOutboxStore reread(std::make_shared<IniPreferenceStore>(file));
    QStringList stored;
    for (const OfflineOutboxEntry& e : reread.readAll()) {
        stored << e.idempotencyKey;
    }
    EXPECT_EQ(stored, keys);
    EXPECT_TRUE(reread.readUnreadable().isEmpty());
    // The next sale is stored normally over the interrupted attempt.
    reread.upsert(entry(QStringLiteral("next")));
    EXPECT_EQ(reread.readAll().size(), keys.size() + 1);
}

TEST(OutboxCrash, OutboxSurvivesAWriteKilledBeforeItsRename) {
    expectOutboxSurvivesAKilledWrite({QStringLiteral("a"), QStringLiteral("b")}, false);
}

// A long outbox is a file of its own beside the preferences: the same holds for its replacement.
TEST(OutboxCrash, ALongOutboxSurvivesAWriteKilledBeforeItsRename) {
    QStringList keys;
    for (int i = 0; i < 40; ++i) {
        keys << QStringLiteral("sale-%1").arg(i);
    }
    expectOutboxSurvivesAKilledWrite(keys, true);
}

}  // namespace
}  // namespace tavik
