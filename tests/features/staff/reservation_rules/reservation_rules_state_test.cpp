// The combinations and reservable tables state over the stand-in back-end.

#include "core/api/app_exception.h"
#include "core/offline/offline_test_session.h"
#include "features/staff/reservations/config/state/reservable_tables_controller.h"
#include "features/staff/reservations/config/state/reservation_combinations_controller.h"
#include "support/async_test.h"

#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonObject>

namespace tavik::reservations {
namespace {

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;
using test::StandInResponse;

// Server form of a combination. Only the id, the name derived from it and the active flag vary, as
// the tests tell rows apart by these.
QJsonObject comboJson(const QString& id, bool active) {
    return QJsonObject{{"id", id},
                       {"id_resto", "r1"},
                       {"name", QString(u"Tables "_s + id)},
                       {"cap_min", 5},
                       {"cap_max", 6},
                       {"is_active", active},
                       {"tables", QJsonArray{QJsonObject{{"id", "t4"}, {"numero", 4}, {"nb_places", 4}}}},
                       {"created_at", "2026-01-01T10:00:00Z"},
                       {"updated_at", "2026-01-01T10:00:00Z"}};
}

// An undefined value leaves the flag out of the object, while a null is written as null. A
// default-constructed QJsonValue is null, so a call passing QJsonValue() does send the key.
QJsonObject placeJson(const QString& id, int numero, const QJsonValue& reservable) {
    QJsonObject place{{"id", id}, {"numero", numero}, {"nb_places", 4}, {"is_comptoir", false}};
    if (!reservable.isUndefined()) {
        place["is_reservable"] = reservable;
    }
    return place;
}

// The container is built from overrides that take the backend and the session, so it is declared
// after them and thus destroyed before them.
class ReservationRulesStateTest : public ::testing::Test {
  protected:
    // Separate from SetUp so that a test can script its first responses beforehand, or build a
    // container without a restaurant.
    void start() { container = std::make_unique<ProviderContainer>(session.overrides(backend, u"r1"_s)); }
    template <class P>
    void watch(const P& provider) {
        // The listener is attached before the wait, so the provider is in use while its load runs,
        // and stays observed for the rest of the test.
        container->listen(provider, &owner, [](const auto&) {});
        ASSERT_TRUE(test::waitUntil([&] { return container->read(provider).hasValue(); }));
    }

    test::StandInBackend backend;
    test::OfflineTestSession session;
    std::unique_ptr<ProviderContainer> container;
    QObject owner;
};

// Two switches overlap, and the one started first fails last. Restoring a copy of the whole list
// taken before the first change would also wipe out the second one, so the rollback must touch its
// own row only.
TEST_F(ReservationRulesStateTest, ARefusedSwitchSpringsBackWithoutUndoingALaterSuccess) {
    backend.on("GET", "/tables/map/r1",
               StandInResponse::json(QJsonObject{
                   {"all_emplacements",
                    QJsonArray{QJsonObject{{"etage", 0},
                                           {"emplacements", QJsonArray{placeJson(u"a"_s, 1, QJsonValue()),
                                                                       placeJson(u"b"_s, 2, true)}}}}}}));
    start();
    watch(reservationReservableTablesControllerProvider);
    auto& controller = container->notifier(reservationReservableTablesControllerProvider);
    // Reads the flags afresh in list order. An unset flag stays nullopt, since the rollback has to
    // bring back that state and not false or true.
    const auto flags = [&] {
        QList<std::optional<bool>> out;
        for (const EmplacementMapWorld& place :
             container->read(reservationReservableTablesControllerProvider).value()) {
            out << place.isReservable;
        }
        return out;
    };
    EXPECT_EQ(flags(), (QList<std::optional<bool>>{std::nullopt, true}));

    // The first change is held, then refused; the second goes through meanwhile.
    backend.on("PATCH", "/reservations/tables/reservable", [](const test::RecordedRequest& r) {
        // Table a gets its 409 after 150 ms, which leaves time for the change to table b to finish
        // in between.
        return r.jsonObject().value("table_id") == "a"_L1
                   ? StandInResponse::json(QJsonObject{{"detail", "conflit"}}, 409).withDelay(150ms)
                   : StandInResponse::empty();
    });
    auto first = controller.toggleReservable(u"a"_s, false);
    // The new flag shows as soon as the task is created, before any reply has arrived.
    EXPECT_EQ(flags(), (QList<std::optional<bool>>{false, true}));
    test::runTask(controller.toggleReservable(u"b"_s, false));
    EXPECT_THROW(test::runTask(std::move(first)), ConflictException);
    // Row a returns to unset, its value before the change, while row b keeps the false that the
    // server accepted.
    EXPECT_EQ(flags(), (QList<std::optional<bool>>{std::nullopt, false}));

    backend.on("PATCH", "/reservations/tables/bulk-reservable", StandInResponse::json(QJsonObject{}, 503));
    // A failed bulk change must restore each row to its own earlier value, here one unset and one
    // false, and not to a common one.
    EXPECT_THROW(test::runTask(controller.bulkSetReservable({u"a"_s, u"b"_s}, true)), AppException);
    EXPECT_EQ(flags(), (QList<std::optional<bool>>{std::nullopt, false}));
    EXPECT_EQ(backend.lastRequest("PATCH", u"/reservations/tables/bulk-reservable"_s)->body,
              QByteArray(R"({"table_ids":["a","b"],"is_reservable":true})"));
}

// Builds the container itself because start() always supplies a restaurant. The load must end in
// an error, so that a missing restaurant is not mistaken for a restaurant without tables.
TEST_F(ReservationRulesStateTest, NoRestaurantFailsTheLoad) {
    container = std::make_unique<ProviderContainer>(session.overrides(backend, std::nullopt));
    container->listen(reservationReservableTablesControllerProvider, &owner, [](const auto&) {});
    ASSERT_TRUE(test::waitUntil(
        [&] { return container->read(reservationReservableTablesControllerProvider).hasError(); }));
}

// Covers the same overlap of a late refusal and an earlier success as the reservable tables, then
// a batch creation with one failure, then a deletion.
TEST_F(ReservationRulesStateTest, CombinationSwitchAndCreationFromSuggestions) {
    backend.on("GET", "/reservations/combinations",
               StandInResponse::json(QJsonArray{comboJson(u"c1"_s, true), comboJson(u"c2"_s, true)}));
    start();
    watch(reservationCombinationsControllerProvider);
    auto& controller = container->notifier(reservationCombinationsControllerProvider);
    const auto actives = [&] {
        QList<bool> out;
        for (const auto& combination : container->read(reservationCombinationsControllerProvider).value()) {
            out << combination.isActive;
        }
        return out;
    };
    backend.on("PATCH", "/reservations/combinations/c1",
               StandInResponse::json(QJsonObject{{"detail", "non"}}, 409).withDelay(150ms));
    backend.on("PATCH", "/reservations/combinations/c2", StandInResponse::json(comboJson(u"c2"_s, false)));
    auto first = controller.toggleActive(u"c1"_s, false);
    EXPECT_EQ(actives(), (QList<bool>{false, true}));
    test::runTask(controller.toggleActive(u"c2"_s, false));
    EXPECT_THROW(test::runTask(std::move(first)), ConflictException);
    EXPECT_EQ(actives(), (QList<bool>{true, false}));

    int posts = 0;
    backend.on("POST", "/reservations/combinations", [&posts](const test::RecordedRequest&) {
        // The second POST alone is refused, so the batch has a suggestion to try after the
        // failure.
        return ++posts == 2
                   ? StandInResponse::json(QJsonObject{{"code", "RESERVATION_COMBINATION_INVALID"}}, 422)
                   : StandInResponse::json(comboJson(u"new"_s, true), 201);
    });
    // Replaces the earlier script before the batch runs. The list held two rows and two creations
    // succeed, so adding them locally would give 4; the 3 rows expected below come from loading
    // the list again.
    backend.on("GET", "/reservations/combinations",
               StandInResponse::json(
                   QJsonArray{comboJson(u"c1"_s, true), comboJson(u"n1"_s, true), comboJson(u"n3"_s, true)}));
    QList<reservations::TableCombinationSuggestion> suggestions;
    for (int i = 0; i < 3; ++i) {
        suggestions << reservations::TableCombinationSuggestion{
            .tableIds = {u"t%1"_s.arg(i), u"u%1"_s.arg(i)},
            .numeros = {i, i + 1},
            .capMinProp = 3,
            .capMaxProp = 4};
    }
    const CombinationsCreation result = test::runTask(controller.createFromSuggestions(suggestions));
    EXPECT_EQ(result.created, 2);
    EXPECT_EQ(result.failed, 1);
    EXPECT_TRUE(result.firstError);
    // The last request carries the third suggestion, which proves that the batch went on after the
    // refusal of the second. The table numbers are not part of the body.
    EXPECT_EQ(backend.lastRequest("POST", u"/reservations/combinations"_s)->body,
              QByteArray(R"({"table_ids":["t2","u2"],"cap_min":3,"cap_max":4})"));
    EXPECT_EQ(container->read(reservationCombinationsControllerProvider).value().size(), 3);

    backend.on("DELETE", "/reservations/combinations/n1", StandInResponse::empty(204));
    test::runTask(controller.deleteCombination(u"n1"_s));
    // The scripted GET still returns three rows including n1, so a count of 2 means the row was
    // removed from the state without relying on a new load.
    EXPECT_EQ(container->read(reservationCombinationsControllerProvider).value().size(), 2);
}

}  // namespace
}  // namespace tavik::reservations
