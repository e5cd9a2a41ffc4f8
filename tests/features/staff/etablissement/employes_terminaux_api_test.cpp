// The employees and terminals client, its records and providers over the stand-in back-end.

#include "features/staff/etablissement/data/employes_terminaux_api.h"
#include "core/api/app_exception.h"
#include "core/offline/offline_test_session.h"
#include "core/toast/toast_notifier.h"
#include "features/staff/etablissement/state/details_employe_providers.h"
#include "features/staff/etablissement/state/employes_terminaux_providers.h"
#include "support/async_test.h"

#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace tavik::etablissement {
namespace {

using namespace Qt::StringLiterals;
using test::StandInResponse;

// Gives the literal to the same Json type that the record readers take.
Json parsed(const char* text) {
    return Json::parse(QByteArray(text));
}

// The same employee each time but for id and role. It serves as an item of a list, as a bare
// answer, and under "user" in the answer to a creation.
QJsonObject userJson(const QString& id, const QString& role = u"SERVEUR"_s) {
    return QJsonObject{{"id", id},
                       {"first_name", "Léa"},
                       {"last_name", "Martin"},
                       {"role", role},
                       {"is_active", true},
                       {"allowed_channels", QJsonArray{"SERVICE"}},
                       {"email", "lea@bistro.fr"}};
}

// A terminal as the back-end answers it, bare for an update or a list and wrapped under "device"
// for a creation.
QJsonObject deviceJson(const QString& id) {
    return QJsonObject{{"id", id},
                       {"id_resto", "r1"},
                       {"code", "BAR1"},
                       {"name", "Tablette"},
                       {"is_active", true},
                       {"requires_user_pin", true},
                       {"allowed_channels", QJsonArray{"BAR"}},
                       {"has_caisse", true}};
}

// A count that cannot be read becomes 0 and never an error, so one odd value does not cost the
// whole summary.
TEST(EmployesTerminauxRecords, LenientCountsReadWhatTheyCan) {
    // Numbers lose their fraction toward zero: -7.9 gives -7, not -8. Text is trimmed and may
    // carry a sign or a 0x prefix, so "0x1F" is 1 * 16 + 15 = 31, but a fraction or an exponent in
    // text gives 0. The twenty-digit text is beyond the qint64 maximum of 9223372036854775807 and
    // gives 0 too, not the maximum.
    const struct {
        const char* json;
        qint64 expected;
    } cases[] = {{"7", 7},
                 {"7.9", 7},
                 {"-7.9", -7},
                 {"\"12\"", 12},
                 {"\" 12 \"", 12},
                 {"\"+12\"", 12},
                 {"\"-3\"", -3},
                 {"\"0x1F\"", 31},
                 {"\"12.5\"", 0},
                 {"\"abc\"", 0},
                 {"\"\"", 0},
                 {"\"1e3\"", 0},
                 {"null", 0},
                 {"true", 0},
                 {"[1]", 0},
                 {"{}", 0},
                 {"\"99999999999999999999\"", 0}};
    for (const auto& c : cases) {
        const Json value = parsed(c.json);
        EXPECT_EQ(asLenientCount(value), c.expected) << c.json;
    }
    EXPECT_EQ(asLenientCount(JsonView()), 0);  // a missing key

    // The pairs keep the order of the JSON keys, and the list comparison checks it. Values go by
    // the lenient rule: "2" is read as 2, and null keeps its key with a count of 0.
    const auto counts = asCountsByKey(parsed(R"({"SERVEUR": 3, "BARMAN": "2", "CAISSIER": null})"));
    const QList<QPair<QString, qint64>> expected{{u"SERVEUR"_s, 3}, {u"BARMAN"_s, 2}, {u"CAISSIER"_s, 0}};
    EXPECT_EQ(counts, expected);
    // An array or a number in place of the object gives no pairs and does not throw.
    EXPECT_TRUE(asCountsByKey(parsed("[1, 2]")).isEmpty());
    EXPECT_TRUE(asCountsByKey(parsed("4")).isEmpty());
}

// Leniency covers the counts and stops there: a text field of the wrong type still throws.
TEST(EmployesTerminauxRecords, SummariesNeverFailOnTheirCounts) {
    const DeviceStats empty = DeviceStats::fromJson(parsed("{}"));
    EXPECT_EQ(empty, DeviceStats());
    EXPECT_EQ(empty.mainCashRegisterDeviceId, std::nullopt);
    // Three forms of count in one record: the text "4" is read as 4, 3.0 as 3, and true, which is
    // no number, as 0.
    const DeviceStats stats = DeviceStats::fromJson(parsed(
        R"({"id_resto": "r1", "total": "4", "nb_actifs": 3.0, "nb_online": 2, "nb_jamais_vus": true,
            "main_cash_register_device_id": "d1"})"));
    EXPECT_EQ(stats.total, 4);
    EXPECT_EQ(stats.active, 3);
    EXPECT_EQ(stats.neverSeen, 0);
    EXPECT_EQ(stats.mainCashRegisterDeviceId, u"d1"_s);
    // id_resto is text, so a number there is an error and is not converted.
    EXPECT_THROW(DeviceStats::fromJson(parsed(R"({"id_resto": 4})")), JsonReadError);

    // A null id_resto is accepted and reads as an empty string, unlike the number refused above.
    const UserStats users = UserStats::fromJson(
        parsed(R"({"id_resto": null, "total": 3, "nb_par_role": {"SERVEUR": 2, "ADMIN": 1}})"));
    EXPECT_EQ(users.idResto, QString());
    EXPECT_EQ(users.countOf(u"SERVEUR"_s), 2);
    // A role the back-end did not list counts as 0, so callers need not check that it is there.
    EXPECT_EQ(users.countOf(u"BARMAN"_s), 0);
    EXPECT_TRUE(UserStats::fromJson(parsed(R"({"nb_par_role": []})")).countsByRole.isEmpty());
}

// Absent lists are read as empty, but an entry that is present must be complete and well typed, or
// the whole answer is refused.
TEST(EmployesTerminauxRecords, ActivityAndCatalogueDecodeStrictly) {
    const UserActivityList none = UserActivityList::fromJson(parsed("{}"));
    EXPECT_TRUE(none.items.isEmpty());
    EXPECT_EQ(none.totalCount, 0);
    // The total is cut, not rounded: 12.7 gives 12. It is also independent of the single item
    // listed.
    const UserActivityList list = UserActivityList::fromJson(parsed(
        R"({"items": [{"id": "a1", "type": "LOGIN", "niveau": "INFO", "message": "Connexion",
                       "event_at": "2026-03-05T08:09:00Z", "context": {"k": [1, 2]}}], "total_count": 12.7})"));
    EXPECT_EQ(list.totalCount, 12);
    ASSERT_EQ(list.items.size(), 1);
    // Writing the list out and reading it back must lose nothing, the nested context included.
    EXPECT_EQ(UserActivityList::fromJson(list.toJson()), list);
    // An event_at that is not a date throws, whereas the session records further down turn such a
    // date into no value.
    EXPECT_THROW(
        UserActivityList::fromJson(parsed(
            R"({"items": [{"id": "a", "type": "t", "niveau": "n", "message": "m", "event_at": "hier"}]})")),
        JsonReadError);

    EXPECT_TRUE(UserPermissionCatalog::fromJson(parsed("{}")).modules.isEmpty());
    // "pos.sell" stands in two modules on purpose, for the change made below. The absent icone,
    // is_critical and, in the last module, permissions show which keys have a default.
    const UserPermissionCatalog catalog = UserPermissionCatalog::fromJson(parsed(
        R"({"modules": [{"key": "pos", "libelle": "Caisse", "permissions": [
              {"code": "pos.sell", "libelle": "Vendre", "description": "d", "allowed": true}]},
            {"key": "x", "libelle": "Autre", "permissions": [
              {"code": "pos.sell", "libelle": "Vendre", "description": "d", "allowed": true}]},
            {"key": "empty", "libelle": "Vide"}]})"));
    EXPECT_EQ(catalog.modules[0].icone, u"settings"_s);
    EXPECT_FALSE(catalog.modules[0].permissions[0].isCritical);
    EXPECT_TRUE(catalog.modules[2].permissions.isEmpty());
    // Gives back a changed catalogue, to be used in place of the one it is called on. The change
    // goes by code through all modules and does not stop at the first match.
    const UserPermissionCatalog off = catalog.withItemAllowed(u"pos.sell"_s, false);
    EXPECT_FALSE(off.modules[0].permissions[0].allowed);
    EXPECT_FALSE(off.modules[1].permissions[0].allowed);  // the same code in two modules
    // Without "allowed" there is no telling whether the right is granted, so the read fails;
    // is_critical, absent as well, simply falls back to false.
    EXPECT_THROW(UserPermissionCatalog::fromJson(parsed(
                     R"({"modules": [{"key": "k", "libelle": "l", "permissions": [
                         {"code": "c", "libelle": "l", "description": "d"}]}]})")),
                 JsonReadError);
}

// Entries that are not objects are dropped and unreadable dates become no value, but a wrongly
// typed id still throws.
TEST(EmployesTerminauxRecords, SessionsSkipWhatTheyCannotRead) {
    const UserActiveSessions sessions = UserActiveSessions::fromJson(parsed(
        R"({"user_id": "u1", "web_sessions": "none",
            "device_sessions": [3, {"device_name": null, "started_at": "pas une date", "expires_at": 5},
                                {"device_name": "Bar", "device_code": "BAR1", "last_activity_at": "2026-03-05T08:09:00Z"}]})"));
    EXPECT_TRUE(sessions.webSessions.isEmpty());
    // Three entries came in and the bare 3 was dropped, so index 0 below is the entry with the
    // null name and index 1 the one named "Bar".
    ASSERT_EQ(sessions.deviceSessions.size(), 2);
    EXPECT_EQ(sessions.deviceSessions[0].deviceName, QString());
    EXPECT_EQ(sessions.deviceSessions[0].startedAt, std::nullopt);
    EXPECT_EQ(sessions.deviceSessions[0].expiresAt, std::nullopt);
    EXPECT_TRUE(sessions.deviceSessions[1].lastActivityAt.has_value());
    EXPECT_THROW(UserActiveSessions::fromJson(parsed(R"({"user_id": 4})")), JsonReadError);
    // Being lenient about the list does not extend to the id of a session inside it: 4 is not
    // text, and the whole read fails.
    EXPECT_THROW(UserActiveSessions::fromJson(parsed(R"({"web_sessions": [{"id": 4}]})")), JsonReadError);

    const ForceLogoutResult closed = ForceLogoutResult::fromJson(
        parsed(R"({"refresh_tokens_revoked": "2", "device_sessions_closed": null})"));
    // These two follow the lenient count rule: the text "2" gives 2 and null gives 0.
    EXPECT_EQ(closed.refreshTokensRevoked, 2);
    EXPECT_EQ(closed.deviceSessionsClosed, 0);
}

// The first argument counts web sessions and the second tills; a part that is 0 is left out of the
// sentence.
TEST(EmployesTerminauxRecords, ClosingSummaries) {
    EXPECT_EQ(resumeFermeture(1, 0), u"1 connexion sur ordinateur ou navigateur fermée."_s);
    EXPECT_EQ(resumeFermeture(0, 3), u"3 caisses fermées."_s);
    // Each noun agrees with its own count and the ending with the sum: 1 and 1 keep both nouns
    // singular, yet 1 + 1 = 2 calls for "fermées".
    EXPECT_EQ(resumeFermeture(1, 1), u"1 connexion sur ordinateur ou navigateur et 1 caisse fermées."_s);
    EXPECT_EQ(resumeFermeture(2, 1), u"2 connexions sur ordinateur ou navigateur et 1 caisse fermées."_s);
}

// toString() must hold neither the password nor the PIN, so that printing the record does not
// reveal them.
TEST(EmployesTerminauxRecords, CreatedCredentialsNeverShowInText) {
    // This user has no email and no allowed_channels and is still read, so both keys are optional
    // in a user record.
    const CreatedUserCredentials credentials = CreatedUserCredentials::fromJson(parsed(
        R"({"user": {"id": "u1", "first_name": "Léa", "last_name": "Martin", "role": "SERVEUR", "is_active": true},
            "temporary_password": "Tmp-Secret-1", "temporary_pin": "482913"})"));
    EXPECT_FALSE(credentials.toString().contains(u"Tmp-Secret-1"_s));
    EXPECT_FALSE(credentials.toString().contains(u"482913"_s));
    // The user is required: a PIN alone does not make a result.
    EXPECT_THROW(CreatedUserCredentials::fromJson(parsed(R"({"temporary_pin": "1"})")), JsonReadError);
}

// Runs the real client and providers against a scripted back-end. A test calls useResto() first,
// because the container does not exist before that and api() reads from it.
class EmployesTerminauxApiTest : public ::testing::Test {
  protected:
    // Without a value there is no current restaurant. A second call replaces the container and
    // what its providers held, while the back-end keeps its routes and its recorded requests.
    void useResto(std::optional<QString> restoId) {
        container = std::make_unique<ProviderContainer>(session.overrides(backend, std::move(restoId)));
    }
    // Read from the container at each call, so after another useResto() it is the new container's
    // client.
    EmployesTerminauxApi& api() { return *container->read(employesTerminauxApiProvider); }
    QJsonObject lastBody(const char* method, const QString& path) {
        const auto* request = backend.lastRequest(method, path);
        // With no such request the body is an empty object, so a comparison fails with a readable
        // difference and no null pointer is followed.
        return request ? request->jsonObject() : QJsonObject();
    }
    // Reads the raw body with Json to see the keys in the order they were sent; QJsonObject sorts
    // its keys and would hide it. The request must have been made, as the pointer is not checked.
    QStringList lastKeys(const char* method, const QString& path) {
        const auto* request = backend.lastRequest(method, path);
        const Json body = Json::parse(request->body);
        return body.view().keys();
    }

    test::StandInBackend backend;
    test::OfflineTestSession session;
    // Declared last, so it is destroyed first, before the session and back-end it was built from.
    std::unique_ptr<ProviderContainer> container;
};

TEST_F(EmployesTerminauxApiTest, ListsAskOnePageOfAHundred) {
    useResto(u"r1"_s);
    // "b" comes before "a" to show that the client keeps the back-end's order and does not sort.
    backend.on("GET", "/users/by-resto/r1",
               StandInResponse::json(QJsonArray{userJson(u"b"_s), userJson(u"a"_s)}));
    backend.on("GET", "/devices/", StandInResponse::json(QJsonArray{deviceJson(u"d1"_s)}));
    const QList<UserModel> users = test::runTask(api().listUsers(u"r1"_s));
    ASSERT_EQ(users.size(), 2);
    EXPECT_EQ(users[0].id, u"b"_s);
    EXPECT_EQ(backend.lastRequest("GET", "/users/by-resto/r1")->query.toString(), u"offset=0&limit=100"_s);
    EXPECT_EQ(test::runTask(api().listDevices(u"r1"_s)).size(), 1);
    // Terminals name the restaurant in the query, where employees have it in the path.
    EXPECT_EQ(backend.lastRequest("GET", "/devices/")->query.toString(), u"id_resto=r1&offset=0&limit=100"_s);

    // One unreadable item, the 3, fails the whole list, unlike the device sessions above, which
    // skip it.
    backend.on("GET", "/users/by-resto/r1", StandInResponse::json(QJsonArray{userJson(u"a"_s), 3}));
    EXPECT_THROW(test::runTask(api().listUsers(u"r1"_s)), JsonReadError);
    // An empty answer to a request for one employee is an error, not an absent employee.
    backend.on("GET", "/users/u1", StandInResponse::empty());
    EXPECT_THROW(test::runTask(api().getUserById(u"u1"_s)), JsonReadError);
}

TEST_F(EmployesTerminauxApiTest, ActivitySendsItsBoundsOnlyWhenGiven) {
    useResto(u"r1"_s);
    backend.on("GET", "/users/u1/activity", StandInResponse::json(QJsonObject{{"items", QJsonArray{}}}));
    // Without bounds neither date key is sent, not even with an empty value: the query ends at the
    // limit.
    test::runTask(api().getUserActivity(u"u1"_s, std::nullopt, std::nullopt));
    EXPECT_EQ(backend.lastRequest("GET", "/users/u1/activity")->query.toString(), u"offset=0&limit=80"_s);
    test::runTask(api().getUserActivity(u"u1"_s, u"2026-03-05T06:00:00.000+01:00"_s,
                                        u"2026-03-08T06:00:00.000+01:00"_s));
    const QUrlQuery query = backend.lastRequest("GET", "/users/u1/activity")->query;
    // FullyDecoded undoes percent-encoding, so the comparison holds whether or not the "+" of the
    // offset was encoded on the way.
    EXPECT_EQ(query.queryItemValue(u"date_debut"_s, QUrl::FullyDecoded), u"2026-03-05T06:00:00.000+01:00"_s);
    EXPECT_EQ(query.queryItemValue(u"date_fin"_s, QUrl::FullyDecoded), u"2026-03-08T06:00:00.000+01:00"_s);
}

// Key order is part of what is compared here, which is why the employee bodies are read with
// lastKeys().
TEST_F(EmployesTerminauxApiTest, UpdatesLeaveOutWhatIsNotGiven) {
    useResto(u"r1"_s);
    backend.on("PUT", "/users/u1", StandInResponse::json(userJson(u"u1"_s)));
    // The fields left unset have no key in the body, but is_active and allowed_channels go out
    // even when the caller never touched them.
    UserUpdate bare;
    bare.firstName = u"Léa"_s;
    bare.lastName = u"Martin"_s;
    test::runTask(api().updateUser(u"u1"_s, bare));
    EXPECT_EQ(lastKeys("PUT", u"/users/u1"_s),
              (QStringList{u"first_name"_s, u"last_name"_s, u"is_active"_s, u"allowed_channels"_s}));
    UserUpdate full = bare;
    full.email = u""_s;
    full.role = u"BARMAN"_s;
    full.phone = u"0612"_s;
    full.hireDate = u"2024-01-02"_s;
    full.notes = u"n"_s;
    full.allowedChannels = {u"BAR"_s};
    test::runTask(api().updateUser(u"u1"_s, full));
    EXPECT_EQ(lastKeys("PUT", u"/users/u1"_s),
              (QStringList{u"email"_s, u"first_name"_s, u"last_name"_s, u"role"_s, u"is_active"_s,
                           u"allowed_channels"_s, u"phone"_s, u"hire_date"_s, u"notes"_s}));

    backend.on("PUT", "/devices/d1", StandInResponse::json(deviceJson(u"d1"_s)));
    // Nothing is set, and six keys are sent all the same with their defaults. A caller changing
    // one value therefore has to fill in the others from the terminal, or has_caisse, for one,
    // goes out as false.
    DeviceUpdate device;
    test::runTask(api().updateDevice(u"d1"_s, device));
    EXPECT_EQ(lastBody("PUT", u"/devices/d1"_s), (QJsonObject{{"allowed_channels", QJsonArray{}},
                                                              {"is_active", true},
                                                              {"requires_user_pin", true},
                                                              {"has_caisse", false},
                                                              {"has_receipt_printer", false},
                                                              {"has_cash_drawer", false}}));
}

// The printer's name and width count only when the terminal is said to have a receipt printer.
TEST_F(EmployesTerminauxApiTest, CreatingATerminalSendsPrinterSettingsOnlyWithAPrinter) {
    useResto(u"r1"_s);
    backend.on("POST", "/devices/", StandInResponse::json(QJsonObject{{"device", deviceJson(u"d9"_s)}}, 201));
    DeviceCreation creation;
    creation.idResto = u"r1"_s;
    creation.name = u" Bar "_s;
    creation.allowedChannels = {u"BAR"_s};
    creation.hasCashDrawer = false;
    creation.plainTextSecret = u"Secret-12"_s;
    // Name and width are given while hasReceiptPrinter is still at its default, so printer_config
    // must be absent from the keys below.
    creation.printerName = u"TM"_s;
    creation.paperWidth = 58;
    EXPECT_EQ(test::runTask(api().createDevice(creation)).id, u"d9"_s);
    EXPECT_EQ(lastKeys("POST", u"/devices/"_s),
              (QStringList{u"id_resto"_s, u"name"_s, u"allowed_channels"_s, u"is_active"_s,
                           u"requires_user_pin"_s, u"has_caisse"_s, u"has_receipt_printer"_s,
                           u"has_cash_drawer"_s, u"plain_text_secret"_s}));
    // The client sends the name as given, spaces included; trimming is up to the caller.
    EXPECT_EQ(lastBody("POST", u"/devices/"_s)["name"].toString(), u" Bar "_s);

    // Now there is a printer but no name or width. The name goes out as null, the width has no key
    // at all, and the drawer block is sent although hasCashDrawer is false.
    creation.hasReceiptPrinter = true;
    creation.paperWidth.reset();
    creation.printerName.reset();
    test::runTask(api().createDevice(creation));
    EXPECT_EQ(lastBody("POST", u"/devices/"_s)["printer_config"].toObject(),
              (QJsonObject{{"printer_name", QJsonValue::Null},
                           {"drawer", QJsonObject{{"m", 0}, {"t1", 25}, {"t2", 250}}}}));

    // The terminal must come wrapped under "device"; a bare record is refused even with a 201.
    backend.on("POST", "/devices/", StandInResponse::json(QJsonObject{{"id", "d9"}}, 201));
    EXPECT_THROW(test::runTask(api().createDevice(creation)), JsonReadError);
}

// A reset may succeed without a value to show, so callers have to handle an answer that holds
// none.
TEST_F(EmployesTerminauxApiTest, ResetsAnswerTheirTemporaryValue) {
    useResto(u"r1"_s);
    backend.on("PATCH", "/users/u1/reset-pin", StandInResponse::empty());
    EXPECT_EQ(test::runTask(api().resetUserPin(u"u1"_s)), std::nullopt);
    EXPECT_TRUE(backend.lastRequest("PATCH", "/users/u1/reset-pin")->body.isEmpty());
    backend.on("PATCH", "/users/u1/reset-pin",
               StandInResponse::json(QJsonObject{{"temporary_pin", "123456"}}));
    EXPECT_EQ(test::runTask(api().resetUserPin(u"u1"_s)), u"123456"_s);
    // A PIN sent as a number is refused and not turned into text; a JSON number could not carry a
    // leading zero.
    backend.on("PATCH", "/users/u1/reset-pin", StandInResponse::json(QJsonObject{{"temporary_pin", 123456}}));
    EXPECT_THROW(test::runTask(api().resetUserPin(u"u1"_s)), JsonReadError);
    backend.on("PATCH", "/users/u1/reset-password", StandInResponse::json(QJsonObject{}));
    EXPECT_EQ(test::runTask(api().resetUserPassword(u"u1"_s)), std::nullopt);

    // Here the caller chooses the secret and sends it, so nothing is read back and an empty answer
    // is enough.
    backend.on("PATCH", "/devices/d1/reset-secret", StandInResponse::empty());
    test::runTask(api().resetDeviceSecret(u"d1"_s, u"Nouveau-1"_s));
    EXPECT_EQ(lastBody("PATCH", u"/devices/d1/reset-secret"_s),
              (QJsonObject{{"plain_text_secret", "Nouveau-1"}}));
}

TEST_F(EmployesTerminauxApiTest, CreatingAnEmployeeSendsOnlyTheFieldsSet) {
    useResto(u"r1"_s);
    backend.on(
        "POST", "/users/",
        StandInResponse::json(QJsonObject{{"user", userJson(u"u5"_s)}, {"temporary_pin", "111111"}}, 201));
    // Three fields are set and six keys go out: is_active, generate_pin and an empty
    // allowed_channels come from the request's defaults.
    CreateUserRequest request;
    request.firstName = u"Léa"_s;
    request.lastName = u"Martin"_s;
    request.role = u"SERVEUR"_s;
    const CreatedUserCredentials answer = test::runTask(api().createUser(request));
    // The answer held a PIN and no password, and the absent one stays without a value.
    EXPECT_EQ(answer.temporaryPassword, std::nullopt);
    EXPECT_EQ(lastBody("POST", u"/users/"_s), (QJsonObject{{"first_name", "Léa"},
                                                           {"last_name", "Martin"},
                                                           {"role", "SERVEUR"},
                                                           {"is_active", true},
                                                           {"generate_pin", true},
                                                           {"allowed_channels", QJsonArray{}}}));
    // The 409 status is turned into a ConflictException, so a caller can tell an existing employee
    // from other failures.
    backend.on("POST", "/users/", StandInResponse::json(QJsonObject{{"code", "USER_EXISTS"}}, 409));
    EXPECT_THROW(test::runTask(api().createUser(request)), ConflictException);
}

// With no current restaurant the providers answer empty values of their own.
TEST_F(EmployesTerminauxApiTest, ProvidersReadTheCurrentRestaurantOnly) {
    useResto(std::nullopt);
    EXPECT_TRUE(test::runTask(container->scope().future(etablissementUsersProvider)).isEmpty());
    EXPECT_TRUE(test::runTask(container->scope().future(etablissementDevicesProvider)).isEmpty());
    EXPECT_EQ(test::runTask(container->scope().future(etablissementUsersStatsProvider)), UserStats());
    EXPECT_EQ(test::runTask(container->scope().future(etablissementDevicesStatsProvider)), DeviceStats());
    // The empty results alone could have come from the back-end; that no request was recorded
    // shows they did not.
    EXPECT_TRUE(backend.requests().isEmpty());

    // A new container, so the statistics are read afresh and not taken from the empty result
    // above.
    useResto(u"r1"_s);
    backend.on("GET", "/users/stats/r1", StandInResponse::json(QJsonObject{{"total", 2}}));
    EXPECT_EQ(test::runTask(container->scope().future(etablissementUsersStatsProvider)).total, 2);
}

// A business day runs from 06:00 to 06:00. The start bound is 06:00 on the first day and the end
// bound 06:00 on the day after the last; the hours chosen in the range do not count.
TEST_F(EmployesTerminauxApiTest, ActivityBoundsAreBusinessDaysWithTheirOffset) {
    qputenv("TZ", "Europe/Paris");
    // Setting TZ is not enough: tzset() makes the C library read it again. Both come before the
    // dates are built, since these are in local time.
    tzset();
    // 5 March 14:00 to 7 March 09:00 becomes 5 March 06:00 to 8 March 06:00, three full business
    // days.
    const UserActivityDateRange march{QDateTime(QDate(2026, 3, 5), QTime(14, 0)),
                                      QDateTime(QDate(2026, 3, 7), QTime(9, 0))};
    EXPECT_EQ(bornesQueryActivite(march),
              (ActivityQueryBounds{u"2026-03-05T06:00:00.000+01:00"_s, u"2026-03-08T06:00:00.000+01:00"_s}));
    // The day after the 31st has to roll over into 1 February.
    const UserActivityDateRange endOfMonth{QDateTime(QDate(2026, 1, 31), QTime(0, 0)),
                                           QDateTime(QDate(2026, 1, 31), QTime(0, 0))};
    EXPECT_EQ(bornesQueryActivite(endOfMonth).fin, u"2026-02-01T06:00:00.000+01:00"_s);
    // A range without an end gives no bounds at all, the start included, so the activity is asked
    // for without dates.
    EXPECT_EQ(bornesQueryActivite({QDateTime(QDate(2026, 3, 5), QTime(0, 0)), std::nullopt}),
              ActivityQueryBounds());
    qputenv("TZ", "America/Sao_Paulo");
    tzset();
    // First and last day are the same, which still makes a span of 24 hours. The zone lies behind
    // UTC, so the offset must be written with its minus sign.
    const UserActivityDateRange sameDay{QDateTime(QDate(2026, 3, 5), QTime(10, 0)),
                                        QDateTime(QDate(2026, 3, 5), QTime(10, 0))};
    EXPECT_EQ(bornesQueryActivite(sameDay),
              (ActivityQueryBounds{u"2026-03-05T06:00:00.000-03:00"_s, u"2026-03-06T06:00:00.000-03:00"_s}));
    // The variable belongs to the whole process, so later tests would otherwise run in this zone.
    // The checks above are EXPECT, so a failed one still reaches this reset.
    qunsetenv("TZ");
    tzset();
}

// A change shows at once and is taken back if refused, and two changes under way at the same time
// must not disturb each other.
TEST_F(EmployesTerminauxApiTest, ARefusedPermissionChangeUndoesOnlyItsOwnItem) {
    useResto(u"r1"_s);
    backend.on(
        "GET", "/permissions/users-catalog/u1",
        StandInResponse::json(QJsonObject{
            {"modules",
             QJsonArray{QJsonObject{
                 {"key", "pos"},
                 {"libelle", "Caisse"},
                 {"permissions",
                  QJsonArray{
                      QJsonObject{{"code", "a"}, {"libelle", "A"}, {"description", "d"}, {"allowed", true}},
                      QJsonObject{
                          {"code", "b"}, {"libelle", "B"}, {"description", "d"}, {"allowed", false}}}}}}}}));
    const auto& provider = userPermissionsCatalogControllerProvider(u"u1"_s);
    // Holding the subscription keeps the provider in use for the whole test, so both changes act
    // on the same loaded catalogue.
    auto keep = container->scope().listen(provider, [](const auto&) {});
    // The catalogue has to be loaded first: a toggle changes an item of it.
    test::runTask(container->scope().future(provider));
    auto& controller = container->scope().notifier(provider);

    // "a" is refused slowly while "b" goes through: only "a" comes back.
    backend.on("PUT", "/permissions/users", [](const test::RecordedRequest& request) {
        // The answer depends on the code in the body, as both changes go to the same path.
        const bool refuse = request.jsonObject()["permission_code"].toString() == u"a"_s;
        return refuse
                   ? StandInResponse::json(QJsonObject{{"detail", QJsonObject{{"code", "FORBIDDEN"}}}}, 403)
                         .withDelay(std::chrono::milliseconds(200))
                   : StandInResponse::json(QJsonObject{});
    });
    // Not waited for yet, so the next line sees the state before the back-end has answered.
    auto first = controller.toggle(u"a"_s, false);
    EXPECT_EQ(container->read(provider).value().allowedOf(u"a"_s), false);  // at once
    auto second = controller.toggle(u"b"_s, true);
    // "b" is waited for first: its answer comes without delay, while that of "a" takes 200 ms and
    // so arrives after "b" is settled.
    test::runTask(std::move(second));
    test::runTask(std::move(first));
    EXPECT_EQ(container->read(provider).value().allowedOf(u"a"_s), true);
    // Putting back the whole catalogue as it was before "a" changed would return "b" to false;
    // undoing the one item leaves it true.
    EXPECT_EQ(container->read(provider).value().allowedOf(u"b"_s), true);
    const QList<ToastConfig> toasts = container->read(toastNotifierProvider);
    // last() on an empty list is not allowed, hence ASSERT here.
    ASSERT_FALSE(toasts.isEmpty());
    EXPECT_EQ(toasts.last().title, u"Modification refusée"_s);
    EXPECT_EQ(toasts.last().description, u"Vous n'avez pas les droits pour modifier cette permission."_s);
}

}  // namespace
}  // namespace tavik::etablissement
