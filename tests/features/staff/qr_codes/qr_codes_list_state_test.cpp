// The QR codes page's search and its assign and unassign actions.

#include "core/api/app_exception.h"
#include "core/offline/offline_test_session.h"
#include "features/staff/qr_codes/state/qr_codes_actions_notifier.h"
#include "features/staff/qr_codes/state/qr_codes_filter.h"
#include "features/staff/qr_codes/state/qr_codes_list_providers.h"
#include "features/staff/qr_codes/utils/qr_codes_search.h"
#include "support/async_test.h"
#include "support/auth/sign_in_session.h"

#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonObject>

namespace tavik::qr_codes {
namespace {

using namespace Qt::StringLiterals;
using test::StandInResponse;

QrCode searchCode(const QString& id, std::optional<QString> label, const QString& token = {}) {
    return QrCode{
        .id = id, .token = token.isEmpty() ? u"TOK"_s + id : token, .idResto = u"r1"_s, .label = label};
}

QStringList idsOf(const QList<QrCode>& codes) {
    QStringList out;
    for (const QrCode& c : codes) {
        out << c.id;
    }
    return out;
}

TEST(QrCodesSearch, FiltersOnLabelAndTokenAndSortsByCodeUnits) {
    const QList<QrCode> codes{
        searchCode(u"a"_s, u"Étage 1"_s),    searchCode(u"b"_s, u"Table-10"_s),
        searchCode(u"c"_s, u"Table-2"_s),    searchCode(u"d"_s, std::nullopt, u"ZX81"_s),
        searchCode(u"e"_s, u"Table-0002"_s), searchCode(u"f"_s, u"Table-0010"_s),
        searchCode(u"g"_s, u"Table-0001"_s)};
    const struct {
        const char* query;
        QStringList ids;
    } cases[] = {
        {"", {u"d"_s, u"g"_s, u"e"_s, u"f"_s, u"b"_s, u"c"_s, u"a"_s}},
        {"   ", {u"d"_s, u"g"_s, u"e"_s, u"f"_s, u"b"_s, u"c"_s, u"a"_s}},
        {"x8", {u"d"_s}},
        {" étage ", {u"a"_s}},
        {"etage", {}},
        {"table-1", {u"b"_s}},
        {"table-00", {u"g"_s, u"e"_s, u"f"_s}},
        {"tokc", {u"c"_s}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(idsOf(filterAndSortQrCodes(codes, QString::fromUtf8(c.query))), c.ids) << c.query;
    }
}

QJsonObject stateCodeJson(const char* id, const char* label) {
    return QJsonObject{{"id", id},
                       {"token", QString(u"tok-"_s + QString::fromLatin1(id))},
                       {"state", "VIRGIN"},
                       {"id_resto", "r1"},
                       {"label", label}};
}

QJsonObject stateStatsJson(int total) {
    return QJsonObject{{"id_resto", "r1"}, {"total", total},        {"nb_virgin", total},
                       {"nb_assigned", 0}, {"nb_lost", 0},          {"nb_replaced", 0},
                       {"nb_archived", 0}, {"nb_temp_redirect", 0}, {"nb_distinct_tables_with_qr", 0}};
}

class QrCodesListStateTest : public ::testing::Test {
  protected:
    void SetUp() override {
        container = std::make_unique<ProviderContainer>(session.overrides(backend, u"r1"_s));
        backend.on(
            "GET", "/qr-codes/by-resto/r1",
            StandInResponse::json(QJsonArray{stateCodeJson("q2", "Table-2"), stateCodeJson("q1", "Bar")}));
        backend.on("GET", "/qr-codes/stats/r1", StandInResponse::json(stateStatsJson(2)));
    }
    Scope scope() { return container->scope(); }

    test::StandInBackend backend;
    test::OfflineTestSession session;
    std::unique_ptr<ProviderContainer> container;
};

TEST_F(QrCodesListStateTest, TheFilteredViewFollowsTheQueryAndTheList) {
    QList<AsyncValue<QList<QrCode>>> seen;
    auto keep = std::make_unique<QObject>();
    scope().listen(
        filteredQrCodesProvider, keep.get(), [&](const AsyncValue<QList<QrCode>>& v) { seen << v; },
        FireImmediately);
    ASSERT_TRUE(test::waitUntil([&] { return !seen.isEmpty() && seen.last().isData(); }));
    EXPECT_TRUE(seen.first().isLoading());
    EXPECT_EQ(idsOf(seen.last().value()), (QStringList{u"q1"_s, u"q2"_s}));
    scope().notifier(qrCodesFilterProvider).setSearch(u" TABLE "_s);
    EXPECT_EQ(scope().read(qrCodesFilterProvider).searchQuery, u" TABLE "_s);
    EXPECT_EQ(idsOf(seen.last().value()), (QStringList{u"q2"_s}));
}

TEST_F(QrCodesListStateTest, AFailedAssignLeavesTheListAndAFollowingUnassignSucceeds) {
    auto keep = std::make_unique<QObject>();
    QList<QrCodesActionsState> states;
    scope().listen(
        qrCodesActionsProvider, keep.get(), [&](const QrCodesActionsState& s) { states << s; },
        FireImmediately);
    scope().listen(qrCodesListProvider, keep.get(), [](const auto&) {});
    scope().listen(qrCodesStatsProvider, keep.get(), [](const auto&) {});
    ASSERT_TRUE(backend.waitForRequests("GET", "/qr-codes/stats/r1", 1));
    ASSERT_TRUE(test::waitUntil([&] { return scope().read(qrCodesListProvider).isData(); }));
    ASSERT_TRUE(states.first().isData());
    EXPECT_EQ(states.first().value(), std::nullopt);

    backend.on("POST", "/qr-codes/assign",
               StandInResponse::json(test::errorJson("QR_ALREADY_ASSIGNED", "Déjà posé"), 409));
    test::runTask(scope().notifier(qrCodesActionsProvider).assign({u"q1"_s}, u"t1"_s));
    ASSERT_TRUE(states.last().hasError());
    EXPECT_TRUE(states[states.size() - 2].isLoading());
    EXPECT_EQ(backend.count("GET", "/qr-codes/by-resto/r1"), 1);
    EXPECT_EQ(backend.count("GET", "/qr-codes/stats/r1"), 1);

    backend.on("POST", "/qr-codes/unassign", StandInResponse::json(QJsonObject{}));
    test::runTask(scope().notifier(qrCodesActionsProvider).unassign({u"q1"_s}));
    ASSERT_TRUE(states.last().isData());
    EXPECT_EQ(states.last().value(), QrMutationKind::unassigned);
    ASSERT_TRUE(backend.waitForRequests("GET", "/qr-codes/by-resto/r1", 2));
    ASSERT_TRUE(backend.waitForRequests("GET", "/qr-codes/stats/r1", 2));
}

}  // namespace
}  // namespace tavik::qr_codes
