// The till's loading sequence, its change of table, the hourly catalogue refresh and the counter
// display settings, over the stand-in back-end.

#include "core/observability/log_capture.h"
#include "core/offline/offline_cache_store.h"
#include "features/staff/pos/state/comptoir_settings_notifier.h"
#include "features/staff/pos/state/pos_cart_notifier.h"
#include "features/staff/pos/state/pos_catalog_provider.h"
#include "features/staff/pos/state/pos_catalog_refresh_controller.h"
#include "features/staff/pos/state/pos_menu_composition_notifier.h"
#include "features/staff/pos/state/pos_on_load_orchestrator.h"
#include "features/staff/pos/state/pos_tables_providers.h"
#include "pos_test_session.h"
#include "support/async_test.h"

#include <gtest/gtest.h>

namespace tavik::pos {
namespace {

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;
using tavik::test::LogCapture;
using tavik::test::runTask;
using tavik::test::StandInBackend;
using tavik::test::StandInResponse;

// Drives the till's providers through a real container against scripted HTTP answers, then checks
// three places: the provider state, the requests the back-end recorded and the preferences that
// hold the offline cache. A test first adjusts the answers it needs, then builds a container with
// start(), then calls load() or a notifier. The back-end and the preferences outlive the
// container, so a second start() behaves as a restart of the application that still finds what was
// stored.
const QString kCatalogPath = u"/produits/categories-with-products-dispo/r1/*"_s;
const QString kCountersPath = u"/tables/comptoirs-by-resto/r1"_s;
const QString kBasketPath = u"/contenir/items/panier_serveur"_s;

// Member order matters: the container is declared last and so destroyed first, while the back-end
// and session it was built from still exist.
struct LoadingFixture : ::testing::Test {
    StandInBackend backend;
    test::PosTestSession session;
    std::unique_ptr<ProviderContainer> container;

    LoadingFixture() {
        // These are the answers of a load that succeeds. A test replaces one by calling on() again
        // for the same method and path before the request goes out.
        backend.on("DELETE", kBasketPath, StandInResponse::empty(204));
        backend.on("GET", kCountersPath,
                   StandInResponse::json(
                       QJsonArray{test::tableJson(u"c1"_s, true, 1), test::tableJson(u"c2"_s, true, 2)}));
        backend.on("GET", kCatalogPath, StandInResponse::json(test::sampleCatalogJson()));
    }
    // Passing nullopt gives a session without a restaurant. The new container is fully built
    // before the previous one is destroyed, and references taken from the old one, such as a
    // notifier, must not be used after this call.
    void start(std::optional<QString> restoId = u"r1"_s) {
        container = std::make_unique<ProviderContainer>(session.overrides(backend, std::move(restoId)));
    }
    PosOnLoadOutcome load() { return runTask(container->read(posOnLoadOrchestratorProvider)->run()); }
    PosCartNotifier& cart() { return container->notifier(posCartProvider); }
    std::optional<TableEntity> served() { return container->read(currentTableProvider); }
    // Reads the stored text under the cache prefix directly from the preferences, so it shows what
    // was really written and not what a provider holds in memory. Nullopt means nothing is stored
    // under that key.
    std::optional<QString> cached(const QString& key) {
        return session.prefs->getString(QString::fromLatin1(OfflineCacheStore::kPrefix) + key);
    }
    // Builds a table with just the fields these tests compare. Tables given the same group id
    // count as linked, and without a group the table stands alone.
    TableEntity table(const QString& id, const QString& resto = u"r1"_s, std::optional<QString> group = {}) {
        TableEntity t;
        t.id = id;
        t.idResto = resto;
        t.linkPrimaryTableId = std::move(group);
        return t;
    }
};

// The total of one request proves that neither the counters nor the catalogue are asked for when
// there is no restaurant to ask about, while the server basket is still emptied.
TEST_F(LoadingFixture, WithoutRestaurantOnlyTheBasketIsDropped) {
    start(std::nullopt);
    EXPECT_EQ(load(), PosOnLoadOutcome::noCurrentUser);
    EXPECT_EQ(backend.count("DELETE", kBasketPath), 1);
    EXPECT_EQ(backend.requests().size(), 1);
}

// Follows a complete load: the table of the other restaurant, r0, gives way to c1, the first of
// the two counters, and the cart's draft is opened on that same counter with the encash intent.
TEST_F(LoadingFixture, ServesTheFirstCounterAndWarmsTheOfflineCache) {
    start();
    // The till's table picker holds the counters while the till is shown.
    auto counterList = container->listen(comptoirsByRestoProvider, [](const auto&) {});
    // A table of the restaurant served before a switch is dropped.
    container->notifier(currentTableProvider).set(table(u"t-old"_s, u"r0"_s));
    EXPECT_EQ(load(), PosOnLoadOutcome::ready);
    ASSERT_TRUE(served());
    EXPECT_EQ(served()->id, u"c1"_s);
    EXPECT_EQ(cart().state().orderDraft.idTable, u"c1"_s);
    EXPECT_EQ(cart().state().orderDraft.intent, AddItemsIntent::encash);
    // The catalogue is requested per table, so the counter has to be chosen before this request is
    // built. The wildcard in kCatalogPath stands for that last segment, here c1.
    EXPECT_EQ(backend.lastRequest("GET", kCatalogPath)->apiPath,
              u"/produits/categories-with-products-dispo/r1/c1"_s);

    // The cart prices from the loaded catalogue.
    cart().orderAddSimpleDelta(u"p-soda"_s);
    EXPECT_EQ(cart().state().orderPreview.total, 2.5);

    const std::optional<QString> catalogue = cached(OfflineCacheStore::catalogue(u"r1"_s, u"c1"_s));
    ASSERT_TRUE(catalogue);
    // The cached text is parsed back into entities and compared with the sample, which checks that
    // the cache can be read again and not merely that something was written.
    EXPECT_EQ(json::readList(Json::parse(*catalogue), &CategoryWithProducts::fromJson),
              test::sampleCatalog());
    const std::optional<QString> counters = cached(OfflineCacheStore::tables(u"r1"_s));
    ASSERT_TRUE(counters);
    EXPECT_EQ(Json::parse(*counters).size(), 2);
}

// The counters are cached from what the counters provider holds at the time, never from the list
// an earlier loading read.
TEST_F(LoadingFixture, TheCachedCountersAreThoseTheProviderHoldsNow) {
    // Two loads in the same container: the first caches two counters, the second must overwrite
    // them with the single one left.
    start();
    auto counterList = container->listen(comptoirsByRestoProvider, [](const auto&) {});
    EXPECT_EQ(load(), PosOnLoadOutcome::ready);
    ASSERT_TRUE(cached(OfflineCacheStore::tables(u"r1"_s)));
    EXPECT_EQ(Json::parse(*cached(OfflineCacheStore::tables(u"r1"_s))).size(), 2);

    // One counter left on the server; the till reloads on the counter it serves.
    backend.on("GET", kCountersPath, StandInResponse::json(QJsonArray{test::tableJson(u"c1"_s, true, 1)}));
    // The new answer has to be in place before the invalidation, otherwise the provider could
    // fetch the two old counters again. The wait then lets it hold data before the second load
    // reads it.
    container->invalidate(comptoirsByRestoProvider);
    ASSERT_TRUE(::tavik::test::waitUntil([&] { return container->read(comptoirsByRestoProvider).isData(); }));
    EXPECT_EQ(load(), PosOnLoadOutcome::ready);
    EXPECT_EQ(Json::parse(*cached(OfflineCacheStore::tables(u"r1"_s))).size(), 1);
}

// An empty list and a 403 lead to the same outcome, with no table served. The catalogue count is
// taken after both rounds, so zero covers them both: without a counter the load stops before the
// catalogue.
TEST_F(LoadingFixture, NoCounterOrAFailedCountersRequestGivesNoComptoir) {
    const QList<QPair<StandInResponse, const char*>> answers{
        {StandInResponse::json(QJsonArray{}), "no counter"},
        {StandInResponse::json(QJsonObject{}, 403), "refused"},
    };
    for (const auto& [answer, why] : answers) {
        backend.on("GET", kCountersPath, answer);
        start();
        EXPECT_EQ(load(), PosOnLoadOutcome::noComptoir) << why;
        EXPECT_FALSE(served()) << why;
    }
    EXPECT_EQ(backend.count("GET", kCatalogPath), 0);
}

// A missing catalogue does not block the till. The outcome stays ready, the error is left in the
// provider for the screen to show, and the counters are cached even though the catalogue is not.
TEST_F(LoadingFixture, AFailedCatalogueStillLoadsTheTill) {
    backend.on("GET", kCatalogPath, StandInResponse::json(QJsonObject{}, 404));
    start();
    auto counterList = container->listen(comptoirsByRestoProvider, [](const auto&) {});
    LogCapture logs;
    EXPECT_EQ(load(), PosOnLoadOutcome::ready);
    EXPECT_TRUE(
        logs.all().contains(u"PosOnLoadOrchestrator: posCatalog fetch failed (surfaced via provider)"_s));
    EXPECT_TRUE(container->read(posCatalogProvider).hasError());
    // With no catalogue there is no price to find, so the product adds 0.0 to the total where the
    // sample catalogue would give 2.5.
    cart().orderAddSimpleDelta(u"p-soda"_s);
    EXPECT_EQ(cart().state().orderPreview.total, 0.0);
    EXPECT_FALSE(cached(OfflineCacheStore::catalogue(u"r1"_s, u"c1"_s)));
    EXPECT_TRUE(cached(OfflineCacheStore::tables(u"r1"_s)));
}

// The served table is c1 in both rounds and only the cart's table varies. A cart on c1 keeps its
// one line through the load; a cart on c2 does not match, so it is opened again on c1 with no
// lines.
TEST_F(LoadingFixture, ATerminalUnlockedOnTheSameTableKeepsItsLines) {
    const struct {
        const char* lockedOn;
        qsizetype lines;
    } cases[] = {{"c1", 1}, {"c2", 0}};
    for (const auto& c : cases) {
        start();
        // The cast holds because the session's overrides install the settable notifier for this
        // provider; another override here would make it undefined behaviour.
        auto& auth = static_cast<test::SettableAuthNotifier&>(container->notifier(authNotifierProvider));
        container->notifier(currentTableProvider).set(table(u"c1"_s));
        auth.set(test::operatorSignedIn(u"op"_s));
        cart().orderInit(QString::fromLatin1(c.lockedOn));
        cart().orderAddSimpleDelta(u"p-soda"_s);
        // Locking and then signing the same operator in again is what makes the following load a
        // resumption after an unlock.
        auth.set(test::terminalLocked());
        auth.set(test::operatorSignedIn(u"op"_s));
        EXPECT_EQ(load(), PosOnLoadOutcome::ready);
        EXPECT_EQ(cart().state().orderDraft.items.size(), c.lines) << c.lockedOn;
        EXPECT_EQ(cart().state().orderDraft.idTable, u"c1"_s) << c.lockedOn;
    }
}

// Tables t1 and t2 share the primary t1, so moving between them keeps the basket, the served table
// and the line. The second half leaves from no table at all, where a real change takes place.
TEST_F(LoadingFixture, ChangingTableInsideALinkGroupChangesNothing) {
    start();
    ASSERT_EQ(load(), PosOnLoadOutcome::ready);
    cart().orderAddSimpleDelta(u"p-soda"_s);
    const TableEntity primary = table(u"t1"_s, u"r1"_s, u"t1"_s);
    container->notifier(currentTableProvider).set(primary);
    // Forgets the requests of the load, so that what is counted below comes from the table changes
    // alone.
    backend.clearRequests();
    runTask(changePosTable(cart(), container->notifier(posMenuCompositionProvider), primary,
                           table(u"t2"_s, u"r1"_s, u"t1"_s), container->notifier(currentTableProvider)));
    EXPECT_TRUE(backend.requests().isEmpty());
    EXPECT_EQ(served()->id, u"t1"_s);
    EXPECT_EQ(cart().state().orderDraft.items.size(), 1);

    // A real change empties the server basket once, serves t3 and opens an empty draft on it,
    // dropping the line added earlier.
    runTask(changePosTable(cart(), container->notifier(posMenuCompositionProvider), std::nullopt,
                           table(u"t3"_s), container->notifier(currentTableProvider)));
    EXPECT_EQ(backend.count("DELETE", kBasketPath), 1);
    EXPECT_EQ(served()->id, u"t3"_s);
    EXPECT_EQ(cart().state().orderDraft.idTable, u"t3"_s);
    EXPECT_TRUE(cart().state().orderDraft.items.isEmpty());
}

// The timer runs on the session's clock, so an hour passes at once. A cart with lines holds the
// refresh back, an empty one lets it through, and a forced refresh ignores the lines.
TEST_F(LoadingFixture, HourlyRefreshSkipsACartWithLines) {
    start();
    // The till's catalogue zone watches the catalogue.
    ProviderSubscription zone = container->listen(posCatalogProvider, [](const auto&) {});
    ASSERT_EQ(load(), PosOnLoadOutcome::ready);
    // Reading the provider is what creates the controller; until then nothing would react to the
    // clock.
    container->read(posCatalogRefreshControllerProvider);
    const int loaded = backend.count("GET", kCatalogPath);
    LogCapture logs;
    const QString skip = u"PosCatalogRefreshController._refreshIfCartEmpty: SKIP — cart non-vide"_s;

    cart().orderAddSimpleDelta(u"p-soda"_s);
    session.clock->advance(3600s);
    // Gives an unwanted request time to reach the back-end before its absence is checked.
    tavik::test::runEventsFor(50ms);
    EXPECT_EQ(backend.count("GET", kCatalogPath), loaded);
    EXPECT_EQ(logs.all().count(skip), 1);
    // A change of table with lines is skipped by the controller too.
    container->notifier(currentTableProvider).set(table(u"c2"_s));
    // Going to c2 and back to c1 makes two changes, so the skip line goes from one occurrence to
    // three.
    container->notifier(currentTableProvider).set(table(u"c1"_s));
    EXPECT_EQ(logs.all().count(skip), 3);
    tavik::test::runEventsFor(50ms);
    // A new baseline is needed because the catalogue path depends on the table, so the two changes
    // may have fetched on their own account, apart from the controller.
    const int settled = backend.count("GET", kCatalogPath);

    // Opening the draft again empties the cart, which is the condition the next hourly tick looks
    // for.
    cart().orderInit(u"c1"_s);
    session.clock->advance(3600s);
    EXPECT_TRUE(backend.waitForRequests("GET", kCatalogPath, settled + 1));
    EXPECT_TRUE(logs.all().contains(
        u"PosCatalogRefreshController._refreshIfCartEmpty: invalidating posCatalogProvider"_s));

    cart().orderAddSimpleDelta(u"p-soda"_s);
    // The cart has a line again, yet one more request is expected: forceRefresh does not go
    // through the empty-cart check.
    container->notifier(posCatalogRefreshControllerProvider).forceRefresh();
    EXPECT_TRUE(backend.waitForRequests("GET", kCatalogPath, settled + 2));
}

// Passes through four situations in turn: nothing stored, one value stored, values set and then
// reset, and a value of the wrong type. Each start() reads the preferences afresh.
TEST_F(LoadingFixture, CounterSettingsReadStoredValuesOverDefaults) {
    start();
    const ComptoirSettings defaults = container->read(comptoirSettingsProvider);
    EXPECT_EQ(defaults.nbProduitsParLigne, 6);
    EXPECT_EQ(defaults.ratioItem, 0.9);
    EXPECT_EQ(defaults.scrollDirection, u"Verticale"_s);
    EXPECT_FALSE(defaults.nbProduitsParLigneChoisi);

    // One stored key changes its own setting and leaves the others at their defaults. The count
    // stays marked as not chosen because it has no stored value.
    session.prefs->setDouble(u"tavik.comptoir.ratioItem"_s, 1.25);
    start();
    const ComptoirSettings ratioOnly = container->read(comptoirSettingsProvider);
    EXPECT_EQ(ratioOnly.ratioItem, 1.25);
    EXPECT_EQ(ratioOnly.nbProduitsParLigne, 6);
    EXPECT_FALSE(ratioOnly.nbProduitsParLigneChoisi);

    auto& settings = container->notifier(comptoirSettingsProvider);
    settings.setNbProduitsParLigne(4);
    settings.setScrollDirection(u"Horizontale"_s);
    EXPECT_EQ(session.prefs->getInt(u"tavik.comptoir.nbProduitsParLigne"_s), 4);
    EXPECT_TRUE(container->read(comptoirSettingsProvider).nbProduitsParLigneChoisi);
    EXPECT_EQ(session.prefs->getString(u"tavik.comptoir.scrollDirection"_s), u"Horizontale"_s);
    // Reset treats the keys differently: the ratio is written back as 0.9, while the product count
    // is removed, since its mere presence would mark it as chosen at the next start.
    settings.reset();
    EXPECT_EQ(container->read(comptoirSettingsProvider), ComptoirSettings{});
    EXPECT_EQ(session.prefs->getDouble(u"tavik.comptoir.ratioItem"_s), 0.9);
    // Back to a count that follows the width, after a restart too.
    EXPECT_FALSE(session.prefs->contains(u"tavik.comptoir.nbProduitsParLigne"_s));

    // A value of another type under a key: the defaults, and one line logged.
    session.prefs->setString(u"tavik.comptoir.nbProduitsParLigne"_s, u"beaucoup"_s);
    // This value is valid by itself, yet the defaults are expected for all settings: one
    // unreadable key makes the whole reading fall back, not just its own field.
    session.prefs->setString(u"tavik.comptoir.scrollDirection"_s, u"Horizontale"_s);
    LogCapture logs;
    start();
    EXPECT_EQ(container->read(comptoirSettingsProvider), ComptoirSettings{});
    EXPECT_TRUE(logs.all().contains(u"comptoirSettings: hydratation echouee"_s));
}

}  // namespace
}  // namespace tavik::pos
