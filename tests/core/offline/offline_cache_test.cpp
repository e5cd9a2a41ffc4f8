/*
 * Checks a JSON cache kept in a preference store, and the printer configuration cached through it.
 * The store writes text under a fixed prefix and throws on damaged content or a failed write,
 * whereas the two printer functions log those failures and carry on. The tests share the in-memory
 * preferences with the cache, which lets them read the raw text, plant damaged text and make
 * writes fail.
 */
#include "core/offline/offline_cache_store.h"
#include "core/offline/offline_printer_config_cache.h"
#include "core/printing/log_capture.h"
#include "platform/storage/in_memory_preference_store.h"
#include "platform/storage/storage_exception.h"

#include <gtest/gtest.h>

namespace tavik {
namespace {

class OfflineCacheTest : public ::testing::Test {
  protected:
    std::shared_ptr<InMemoryPreferenceStore> prefs = std::make_shared<InMemoryPreferenceStore>();
    // Initialised from prefs, so it has to be declared after it.
    OfflineCacheStore cache{prefs};
};

TEST_F(OfflineCacheTest, KeysAndKinds) {
    EXPECT_EQ(OfflineCacheStore::tables(QStringLiteral("r1")), QStringLiteral("tables.r1"));
    EXPECT_EQ(OfflineCacheStore::catalogue(QStringLiteral("r1"), QStringLiteral("c2")),
              QStringLiteral("catalogue.r1.c2"));
    EXPECT_EQ(OfflineCacheStore::openOrders(QStringLiteral("r1")), QStringLiteral("open_orders.r1"));

    cache.putJson(QStringLiteral("k"), Json::array({Json(1)}));
    EXPECT_EQ(prefs->getString(QStringLiteral("tavik.offline.cache.k")), QStringLiteral("[1]"));
    EXPECT_EQ(cache.getJsonList(QStringLiteral("k")), std::optional(Json::array({Json(1)})));
    // A wrong kind and an absent key are kept apart: reading the stored list as a map throws,
    // while a key that was never written gives nullopt.
    EXPECT_THROW(cache.getJsonMap(QStringLiteral("k")), JsonError);
    EXPECT_EQ(cache.getJsonMap(QStringLiteral("absent")), std::nullopt);
    // Written past the cache, because putJson stores serialised JSON and could not leave text like
    // this behind.
    prefs->setString(QStringLiteral("tavik.offline.cache.bad"), QStringLiteral("{oops"));
    EXPECT_THROW(cache.getJsonList(QStringLiteral("bad")), JsonParseError);
    prefs->setWritesFail(true);
    EXPECT_THROW(cache.putJson(QStringLiteral("k"), Json::object()), StorageException);
}

TEST_F(OfflineCacheTest, PrinterConfigIsKeptPerRestaurantOnlyFromAnObject) {
    const Json first = Json::parse(R"({"printer_config":{"paper_width":80,"ip":"10.0.0.9"}})");
    cacheDevicePrinterConfig(cache, QStringLiteral("r1"), first);
    EXPECT_EQ(readCachedPrinterConfig(cache, QStringLiteral("r1")),
              std::optional(first.view()["printer_config"].toJson()));

    // None of these holds a non-empty object under printer_config, so the configuration saved
    // above survives them. An answer that lacks the setting therefore does not wipe a usable one.
    for (const char* ignored :
         {R"({})", R"({"printer_config":"x"})", R"({"printer_config":{}})", R"({"printer_config":null})"}) {
        cacheDevicePrinterConfig(cache, QStringLiteral("r1"), Json::parse(ignored));
    }
    cacheDevicePrinterConfig(cache, QStringLiteral("r1"), std::nullopt);
    EXPECT_EQ(readCachedPrinterConfig(cache, QStringLiteral("r1")),
              std::optional(first.view()["printer_config"].toJson()));

    cacheDevicePrinterConfig(cache, std::nullopt, first);
    cacheDevicePrinterConfig(cache, QString(), first);
    // Without a restaurant id, whether null or empty, nothing is written: the store still holds
    // the single key of r1.
    EXPECT_EQ(prefs->keys(QStringLiteral("tavik.offline.cache.")).size(), 1);
    EXPECT_EQ(readCachedPrinterConfig(cache, QStringLiteral("r2")), std::nullopt);
    EXPECT_EQ(readCachedPrinterConfig(cache, std::nullopt), std::nullopt);
}

TEST_F(OfflineCacheTest, PrinterConfigNeverThrows) {
    printing_test::LogCapture log("tavik.offline");
    prefs->setString(QStringLiteral("tavik.offline.cache.printer_config.r1"), QStringLiteral("{oops"));
    EXPECT_EQ(readCachedPrinterConfig(cache, QStringLiteral("r1")), std::nullopt);
    EXPECT_TRUE(log.contains(QStringLiteral("readCachedPrinterConfig: échec lecture cache (best-effort)")));
    // putJson throws when writes fail, as the first test shows. Here the call must return normally
    // and leave only a log line, so that a full or broken store cannot interrupt its caller.
    prefs->setWritesFail(true);
    cacheDevicePrinterConfig(cache, QStringLiteral("r1"), Json::parse(R"({"printer_config":{"a":1}})"));
    EXPECT_TRUE(log.contains(QStringLiteral("cacheDevicePrinterConfig: échec mise en cache (best-effort)")));
}

}  // namespace
}  // namespace tavik
