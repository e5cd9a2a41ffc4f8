/*
 * Checks which keys token storage writes, reads and removes, and in what order, over a store that
 * records its calls. The fixture gives the same store to the storage and to the checks:
 * `operations` and `writes()` tell which calls were made, `memory` and `value()` what they left
 * behind. Tests that compare the calls of a later step clear `operations` just before it, or the
 * setup would be counted too. Each storage call gives a task, and `runTask` finishes it before the
 * next statement looks at the store.
 */
#include "core/auth/token_storage.h"

#include "platform/storage/storage_exception.h"
#include "support/async_test.h"
#include "support/auth/recording_secure_store.h"

#include <gtest/gtest.h>

#include <QTimeZone>

namespace tavik {
namespace {

using namespace token_keys;
using test::RecordingSecureStore;
using test::runTask;

// The time is fixed and in UTC so that two calls give equal records; the round trip compares what
// it read with a second, freshly built sample.
DeviceModel sampleDevice() {
    DeviceModel device;
    device.id = "dev-1";
    device.idResto = "resto-1";
    device.code = "CAISSE1";
    device.name = "Caisse";
    device.isActive = true;
    device.hasCaisse = true;
    device.allowedChannels = {"SERVICE"};
    device.lastSeenAt = QDateTime(QDate(2025, 3, 1), QTime(8, 0), Qt::UTC);
    return device;
}

class TokenStorageTest : public ::testing::Test {
  protected:
    // Must stay above `storage`: members are initialised in the order of declaration, and
    // `storage` is built from this pointer.
    std::shared_ptr<RecordingSecureStore> store = std::make_shared<RecordingSecureStore>();
    TokenStorage storage{store};
};

TEST_F(TokenStorageTest, WritesInTheirOrderWithTheExpiryInUtc) {
    // Paris is two hours ahead of UTC in June, so 14:30:05.250 has to be stored as 12:30:05.250Z.
    // The 250 ms would reveal a format that drops fractions.
    const QDateTime paris(QDate(2025, 6, 1), QTime(14, 30, 5, 250), QTimeZone("Europe/Paris"));
    runTask(storage.writeUserTokens("acc", paris, "ref"));
    runTask(storage.writeDevice("dtok", "dev-1"));
    runTask(storage.saveDevice(sampleDevice()));
    EXPECT_EQ(store->writes(), (QStringList{"write " + kAccessToken, "write " + kRefreshToken,
                                            "write " + kAccessTokenExpiresAt, "write " + kDeviceAccessToken,
                                            "write " + kDeviceId, "write " + kDeviceJson}));
    EXPECT_EQ(store->value(kAccessTokenExpiresAt), "2025-06-01T12:30:05.250Z");
    EXPECT_EQ(store->value(kRefreshToken), "ref");

    store->operations.clear();
    // This writer touches two keys and leaves the refresh token's alone. The epoch shows that zero
    // milliseconds are still written out, as `.000`.
    runTask(storage.writeAccessToken("", QDateTime::fromMSecsSinceEpoch(0, Qt::UTC)));
    EXPECT_EQ(store->writes(), (QStringList{"write " + kAccessToken, "write " + kAccessTokenExpiresAt}));
    EXPECT_EQ(store->value(kAccessToken), "");
    EXPECT_EQ(store->value(kAccessTokenExpiresAt), "1970-01-01T00:00:00.000Z");
}

TEST_F(TokenStorageTest, DeviceRecordRoundTripsAndDamagedRecordsReadAsAbsent) {
    runTask(storage.saveDevice(sampleDevice()));
    EXPECT_EQ(runTask(storage.readDevice()), sampleDevice());

    struct Case {
        const char* name;
        std::optional<QString> stored;
    };
    // Each row must read as no device instead of throwing. The last two are well-formed JSON
    // objects, so it takes the reading of `id` to refuse them, once for its absence and once for
    // its type.
    const Case cases[] = {
        {"absent", std::nullopt},
        {"empty", ""},
        {"not JSON", "{oops"},
        {"an array", "[]"},
        {"missing id", R"({"id_resto":"r","code":"c","name":"n","is_active":true})"},
        {"wrong type", R"({"id":12,"id_resto":"r","code":"c","name":"n","is_active":true})"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.stored) {
            store->memory.setValue(kDeviceJson, *c.stored);
        } else {
            store->memory.removeValue(kDeviceJson);
        }
        EXPECT_EQ(runTask(storage.readDevice()), std::nullopt);
    }
}

TEST_F(TokenStorageTest, ClearRemovesEverythingAndClearDeviceOnlyTheTerminal) {
    runTask(storage.writeUserTokens("acc", QDateTime::currentDateTimeUtc(), "ref"));
    runTask(storage.writeDevice("dtok", "dev-1"));
    runTask(storage.saveDevice(sampleDevice()));

    store->operations.clear();
    runTask(storage.clearDevice());
    EXPECT_EQ(store->operations,
              (QStringList{"remove " + kDeviceJson, "remove " + kDeviceAccessToken, "remove " + kDeviceId}));
    // Six keys were written and three removed; the access token, its expiry and the refresh token
    // remain.
    EXPECT_EQ(store->memory.keys().size(), 3);
    EXPECT_EQ(runTask(storage.readRefreshToken()), "ref");
    EXPECT_EQ(runTask(storage.readDeviceAccessToken()), std::nullopt);

    // Only the token and the id are put back, not the device record. `clear()` still issues a
    // removal for `kDeviceJson`, so it doesn't depend on which keys are present.
    runTask(storage.writeDevice("dtok", "dev-1"));
    store->operations.clear();
    runTask(storage.clear());
    EXPECT_EQ(
        store->operations,
        (QStringList{"remove " + kAccessToken, "remove " + kRefreshToken, "remove " + kAccessTokenExpiresAt,
                     "remove " + kDeviceAccessToken, "remove " + kDeviceId, "remove " + kDeviceJson}));
    EXPECT_TRUE(store->memory.keys().isEmpty());
}

TEST_F(TokenStorageTest, StoreFailuresReachTheCaller) {
    // The switch also covers removals, which is why `clear()` throws below.
    store->failWrites = true;
    EXPECT_THROW(runTask(storage.writeDevice("t", "d")), StorageException);
    EXPECT_THROW(runTask(storage.clear()), StorageException);
    // A store that can't be read throws, while a damaged record reads as absent, so callers can
    // tell the two apart.
    store->failReads = true;
    EXPECT_THROW(runTask(storage.readDevice()), StorageException);
}

}  // namespace
}  // namespace tavik
