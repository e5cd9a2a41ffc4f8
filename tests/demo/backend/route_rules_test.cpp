// The route table's rules hold for every route it declares, a route added later included: another
// restaurant's caller is refused the Halles' rows, and each role of the seed is refused exactly
// the actions its permissions do not grant.

#include <gtest/gtest.h>

#include "backend/demo_backend.h"
#include "support/async_test.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPointer>
#include <QUrlQuery>

#include <algorithm>
#include <functional>
#include <vector>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;
using tavik::demo::Access;
using tavik::demo::DemoBackend;
using tavik::demo::DemoOptions;
using tavik::demo::Rows;

namespace {

// One value plays every part in the tests below: path argument, query value, body field, and the
// owner that restoOfRow's result is compared with.
const QString kHalles = u"resto-bistrot-halles"_s;

// The path may carry its own query string, since sendAll joins it to the base URL as text. The
// body goes out as the bytes given.
struct Sent {
    QByteArray method;
    QString path;
    QByteArray body;
};

// The status stays 0 when no HTTP answer came back, so a transport failure can never pass for a
// 403, a 404 or a 200.
struct Answer {
    int status = 0;
    QJsonObject body;
};

// Sends every request at once with the token given and waits for all the answers, in order.
std::vector<Answer> sendAll(DemoBackend& backend, const QString& token, const std::vector<Sent>& requests) {
    // The manager owns the replies and dies with this call, so what a caller needs is copied into
    // Answer first. The QPointers turn null if a reply is destroyed early, which the wait and the
    // reading loop both test for.
    QNetworkAccessManager network;
    std::vector<QPointer<QNetworkReply>> replies;
    for (const Sent& sent : requests) {
        // Parsing the joined text keeps a "?id_resto=..." in the path working as a query; setting
        // it through QUrl::setPath would encode the question mark.
        QNetworkRequest request(QUrl(backend.baseUrl().toString() + sent.path));
        request.setHeader(QNetworkRequest::ContentTypeHeader, u"application/json"_s);
        // An empty token still sends the header, as a bare "Bearer "; the login calls go out that
        // way.
        request.setRawHeader("Authorization", "Bearer " + token.toUtf8());
        // A redirect is reported as its own 3xx status instead of being followed, so the status
        // judged is the one the route itself gave.
        request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
        replies.emplace_back(network.sendCustomRequest(request, sent.method, sent.body));
    }
    // One deadline covers the whole batch, not one request. The check is an EXPECT because gtest's
    // ASSERT cannot be used in a function that returns a value; after a timeout the loop below
    // still runs, and what has not answered shows up as status 0. An empty batch is finished at
    // once.
    EXPECT_TRUE(tavik::test::waitUntil(
        [&] {
            return std::all_of(replies.begin(), replies.end(),
                               [](const auto& r) { return r && r->isFinished(); });
        },
        120s));
    std::vector<Answer> answers;
    // The loop follows the order of sending, not of arrival, and pushes an Answer even for a reply
    // that is gone. Index i therefore names the same call in the requests and in the answers,
    // which the tests rely on to pair them.
    for (const QPointer<QNetworkReply>& reply : replies) {
        Answer answer;
        if (reply) {
            answer.status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
            // A body that is not a JSON object, such as a PDF, leaves an empty object here; a
            // "code" looked up in it then reads as an empty string.
            answer.body = QJsonDocument::fromJson(reply->readAll()).object();
            reply->deleteLater();
        }
        answers.push_back(answer);
    }
    return answers;
}

// A batch of one: sendAll returns exactly one Answer per request, so front() exists even when the
// call failed.
std::pair<int, QJsonObject> postJson(DemoBackend& backend, const QString& token, const QString& path,
                                     const QJsonObject& body) {
    const std::vector<Answer> answers =
        sendAll(backend, token, {{"POST", path, QJsonDocument(body).toJson(QJsonDocument::Compact)}});
    return {answers.front().status, answers.front().body};
}

// A failed login records a failure and returns an empty token, so the test goes on unauthenticated
// and its later checks may fail too. The email in the message tells which account to look at
// first.
QString userToken(DemoBackend& backend, const QString& email, const QString& password) {
    const auto [status, body] =
        postJson(backend, {}, u"/auth/login"_s, {{u"email"_s, email}, {u"password"_s, password}});
    EXPECT_EQ(status, 200) << email.toStdString();
    return body.value("access_token"_L1).toString();
}

// Two logins in a fixed order: the till's device signs in first, and its token is the bearer under
// which the PIN is then sent. The token returned is the second one, the person's session, so the
// permissions under test are that person's and not the device's.
QString operatorToken(DemoBackend& backend, const QString& pin) {
    const auto [status, device] =
        postJson(backend, {}, u"/auth/device/login"_s,
                 {{u"code"_s, u"CAISSE-HALLES"_s}, {u"device_secret"_s, u"comptoir-halles-2026"_s}});
    EXPECT_EQ(status, 200);
    const auto [pinStatus, session] = postJson(backend, device.value("access_token"_L1).toString(),
                                               u"/auth/device/pin-login"_s, {{u"pin_code"_s, pin}});
    EXPECT_EQ(pinStatus, 200) << pin.toStdString();
    return session.value("access_token"_L1).toString();
}

// Fills all the placeholders with the same value: "/admin/outbox/{}/retry" with the Halles' id
// becomes "/admin/outbox/resto-bistrot-halles/retry". A pattern without one comes back unchanged.
// The pattern is taken by value because replace edits it in place.
QString withArgs(QString pattern, const QString& value) {
    return pattern.replace(u"{}"_s, value);
}

// The restaurant a seed row belongs to, as a reader of the seed tells it.
QString restoOfRow(const DemoBackend& backend, const QJsonObject& row) {
    // A restaurant key on the row itself wins over the order it may point to. The presence of the
    // key decides, not its content: a null id_resto gives an empty string and the search stops
    // there.
    for (const char* key : {"id_resto", "resto_id"}) {
        if (row.contains(QLatin1StringView(key))) {
            return row.value(QLatin1StringView(key)).toString();
        }
    }
    // A row that knows only its order belongs to the order's restaurant, one lookup away. An order
    // that is not in the store gives an empty string, which never equals the Halles' id, so the
    // row is left out.
    if (row.contains("id_commande"_L1)) {
        const auto order = const_cast<DemoBackend&>(backend).store().find(
            u"commandes"_s, row.value("id_commande"_L1).toString());
        return order ? order->value("id_resto"_L1).toString() : QString();
    }
    return {};
}

// One row of the Halles in every collection that holds some: the ids another restaurant's caller
// tries on each route.
QStringList hallesRowIds(DemoBackend& backend) {
    // The restaurant's own id must stay at index 0 and the rows' ids from 1 on: the owner test
    // picks its rows with ids.value(1) and ids[1 + ...].
    QStringList ids{kHalles};
    for (const QString& collection : backend.store().collections()) {
        // The restaurant's id already heads the list, so its own collection is passed over.
        if (collection == u"restos") {
            continue;
        }
        for (const QJsonObject& row : backend.store().rows(collection)) {
            // Rows whose id is not a string cannot fill a path and are skipped. The break keeps
            // one id per collection at most, so a large collection does not crowd out the others.
            if (row.value("id"_L1).isString() && restoOfRow(backend, row) == kHalles) {
                ids.append(row.value("id"_L1).toString());
                break;
            }
        }
    }
    return ids;
}

// The requests are built from the route table itself, so a new route for callers' rows is tried
// without touching this test. It must refuse on ownership before it complains about anything else:
// a 400 or 422 for an ill-fitting body fails here just as a 200 does.
TEST(DemoRouteRules, AnotherRestaurantsOwnerIsRefusedTheHallesRowsOnEveryRoute) {
    DemoBackend backend(DemoOptions{});
    const QString margaux = userToken(backend, u"margaux@table-margaux.fr"_s, u"Margaux2026!"_s);
    const QStringList ids = hallesRowIds(backend);
    // Besides proving that the seed is populated, this keeps the modulo by ids.size() - 1 below
    // from dividing by zero.
    ASSERT_GT(ids.size(), 30) << "the seed's collections of the Halles";
    // A body that names the Halles' rows under the keys the routes read them from.
    QJsonObject body{
        {u"id_resto"_s, kHalles}, {u"resto_id"_s, kHalles}, {u"ids"_s, QJsonArray::fromStringList(ids)}};
    // These keys all get the same row id, whatever collection it comes from; the ticket key is
    // then replaced below.
    for (const char* key :
         {"id_ticket_addition", "id_commande", "id_paiement", "id_table", "id_user", "id"}) {
        body.insert(QLatin1StringView(key), ids.value(1));
    }
    // Inserting an existing key overwrites it, so this has to come after the loop. It names a
    // ticket by its own id rather than a row of whichever collection came first.
    body.insert(u"id_ticket_addition"_s, u"ticket-00005"_s);
    const QByteArray bodyText = QJsonDocument(body).toJson(QJsonDocument::Compact);

    std::vector<Sent> requests;
    std::vector<QString> what;
    // Fills requests and what together so that their indexes match. The Halles are named in the
    // query under both spellings as well as in the body, so a route is tested wherever it reads
    // the restaurant from. A GET carries no body.
    const auto tryRoute = [&](const QByteArray& method, const QString& path) {
        requests.push_back({method, path + u"?id_resto="_s + kHalles + u"&resto_id="_s + kHalles,
                            method == "GET" ? QByteArray() : bodyText});
        what.push_back(QString::fromLatin1(method) + u' ' + path);
    };
    int covered = 0;
    for (const DemoBackend::RouteEntry& route : backend.routeTable()) {
        if (route.rule.rows != Rows::Caller) {
            continue;  // a guest's table, the group's pages or the publisher's console
        }
        // The Halles themselves, then one of their rows, a collection after the other over the
        // routes.
        tryRoute(route.method, withArgs(route.pattern, kHalles));
        if (route.pattern.contains(u"{}")) {
            // Walks the collections in turn, skipping index 0, which was tried just above. With 32
            // ids, covered = 0 gives ids[1], 30 gives ids[31], and 31 wraps to ids[1]. Routes
            // without a placeholder advance the counter too, so neighbouring patterns do not
            // always get neighbouring ids.
            tryRoute(route.method, withArgs(route.pattern, ids[1 + covered % (ids.size() - 1)]));
        }
        ++covered;
    }
    // A row of each collection, on one route that reads an id.
    for (const QString& id : ids) {
        // The rotation above pairs a route with one row only; here a single route meets all the
        // ids, those of other collections included.
        tryRoute("GET", u"/ticket-addition/"_s + id);
    }
    // Without a floor, an empty table or a changed rows rule would leave the loop with little to
    // check and the test would still pass.
    ASSERT_GT(covered, 400) << "every route a restaurant's staff calls";
    const std::vector<Answer> answers = sendAll(backend, margaux, requests);
    for (size_t i = 0; i < answers.size(); ++i) {
        // Both statuses count as a refusal, since a route may forbid the row or answer as if it
        // did not exist. A status of 0 fails.
        EXPECT_TRUE(answers[i].status == 403 || answers[i].status == 404)
            << what[i].toStdString() << " answered " << answers[i].status;
    }
}

// These requests never name the Halles: only the ticket's id ties them to that restaurant. A
// refusal must therefore come from looking up whose ticket it is, not from comparing a restaurant
// id in the call.
TEST(DemoRouteRules, TheHallesTicketsStayTheirsWhateverAnotherOwnerAsks) {
    DemoBackend backend(DemoOptions{});
    const QString margaux = userToken(backend, u"margaux@table-margaux.fr"_s, u"Margaux2026!"_s);
    struct Case {
        const char* what;
        Sent sent;
    };
    // The refund and the invoice carry plausible fields of their own, unlike the catch-all body of
    // the previous test.
    const std::vector<Case> cases{
        {"the ticket read", {"GET", u"/ticket-addition/ticket-00005"_s, {}}},
        {"its PDF", {"GET", u"/ticket-addition/ticket-00005/pdf"_s, {}}},
        {"refunded into her books",
         {"POST", u"/remboursements"_s,
          R"({"id_ticket_addition":"ticket-00005","montant":5,"motif":"Erreur","mode_remboursement":"ESPECES"})"}},
        {"invoiced",
         {"POST", u"/factures-vente"_s, R"({"id_ticket_addition":"ticket-00005","client_nom":"X"})"}},
    };
    std::vector<Sent> requests;
    for (const Case& c : cases) {
        requests.push_back(c.sent);
    }
    const std::vector<Answer> answers = sendAll(backend, margaux, requests);
    for (size_t i = 0; i < cases.size(); ++i) {
        EXPECT_TRUE(answers[i].status == 403 || answers[i].status == 404)
            << cases[i].what << ": " << answers[i].status;
    }
    // The Halles' own owner still reads it.
    const QString camille = userToken(backend, u"camille@bistrot-halles.fr"_s, u"Halles2026!"_s);
    // The counterpart that gives the refusals their meaning: if the seed had no ticket-00005, the
    // 404s above would pass for the wrong reason.
    EXPECT_EQ(sendAll(backend, camille, {{"GET", u"/ticket-addition/ticket-00005"_s, {}}}).front().status,
              200);
}

// Whether the seed's role and the person's overrides grant the code, as the permission page
// shows them.
bool seedGrants(DemoBackend& backend, const QString& userId, const QString& code) {
    // The user must exist in the seed; the result of find is dereferenced unchecked. The answer is
    // worked out from the store's rows alone, which makes it an expectation to hold the routes'
    // answers against.
    const QJsonObject user = *backend.store().find(u"users"_s, userId);
    const QString role = user.value("role"_L1).toString();
    // This code is settled by role before anything else, so neither an override nor the role table
    // can change it.
    if (code == u"@manager") {
        return role == u"PATRON" || role == u"MANAGER" || role == u"ADMIN";
    }
    // These two roles hold all the remaining codes, and they return before the overrides are read:
    // an override that denies has no effect on them.
    if (role == u"PATRON" || role == u"ADMIN") {
        return true;
    }
    // A personal override outranks the role in both directions: allowed = false denies what the
    // role grants, and true grants what it lacks. The first matching row decides.
    for (const QJsonObject& over : backend.store().rows(u"permission_overrides"_s)) {
        if (over.value("id_user"_L1) == userId && over.value("permission_code"_L1) == code) {
            return over.value("allowed"_L1).toBool();
        }
    }
    // The Halles' own role table.
    const auto grants =
        backend.store().find(u"role_permissions"_s, u"role-"_s + role.toLower() + u"@"_s + kHalles);
    // For a SERVEUR the row looked up is "role-serveur@resto-bistrot-halles". A role without a row
    // there is granted nothing.
    return grants && grants->value("permissions"_L1).toArray().contains(code);
}

TEST(DemoRouteRules, EachSeededRoleIsRefusedWhatItsPermissionsDenyAndLetThroughWhatTheyAllow) {
    // The PIN opens the session while the user id feeds seedGrants, so both must belong to the
    // same person. The role is a label for messages and for the PATRON check at the end; the role
    // that counts is read from the store.
    struct Operator {
        const char* role;
        const char* userId;
        const char* pin;
    };
    const std::vector<Operator> operators{
        {"PATRON", "user-camille-moreau", "241190"}, {"MANAGER", "user-julien-lefevre", "246810"},
        {"SERVEUR", "user-lea-roux", "135790"},      {"CAISSIER", "user-thomas-petit", "432100"},
        {"BARMAN", "user-hugo-martin", "864200"},    {"CUISINIER", "user-nadia-benali", "975310"},
    };
    for (const Operator& op : operators) {
        SCOPED_TRACE(op.role);
        // A backend of its own for each operator, because the calls that are let through may
        // write: one person's changes must not alter what the next one is allowed.
        DemoBackend backend(DemoOptions{});
        const QString token = operatorToken(backend, QString::fromLatin1(op.pin));
        std::vector<Sent> requests;
        std::vector<bool> granted;
        int denied = 0;
        for (const DemoBackend::RouteEntry& route : backend.routeTable()) {
            // A route that asks for no permission has nothing to compare here.
            if (route.rule.permission.isEmpty()) {
                continue;
            }
            // A cash movement asks for the permission of its kind: an exit here.
            QString code = route.rule.permission;
            // The kind filled in has to agree with the "SORTIE" of the body sent below, or the
            // expectation would be worked out for another permission than the one the call asks
            // for.
            code.replace(u"{type}"_s, u"sortie"_s);
            // Worked out before any request leaves, so a granted write on overrides or roles
            // cannot shift the expectation.
            granted.push_back(seedGrants(backend, QString::fromLatin1(op.userId), code));
            denied += granted.back() ? 0 : 1;
            // The Halles' id fills the placeholder even where a route wants some other row, so a
            // granted call may well end in a 404 or a 400. That does no harm: only the permission
            // refusal is looked at.
            requests.push_back({route.method, withArgs(route.pattern, kHalles) + u"?id_resto="_s + kHalles,
                                route.method == "GET" ? QByteArray() : QByteArray(R"({"type":"SORTIE"})")});
        }
        const std::vector<Answer> answers = sendAll(backend, token, requests);
        for (size_t i = 0; i < answers.size(); ++i) {
            // The status alone is not enough: a 403 given for another reason counts as let through
            // by the permission check.
            const bool refused = answers[i].status == 403 &&
                                 answers[i].body.value("code"_L1).toString() == u"PERMISSION_DENIED";
            // An equality tests both directions at once: a denied action that gets through fails,
            // and so does a granted one that is refused.
            EXPECT_EQ(refused, !granted[i])
                << requests[i].method.toStdString() << " " << requests[i].path.toStdString() << " answered "
                << answers[i].status;
        }
        if (QByteArray(op.role) == "PATRON") {
            EXPECT_EQ(denied, 0);
        } else {
            // If nothing were denied to this role, the comparison above would only ever have
            // tested grants.
            EXPECT_GT(denied, 0);
        }
    }
}

// The previous test skips routes with no permission, so one that lost its permission would drop
// out of it unnoticed. The sensitive ones are therefore named here.
TEST(DemoRouteRules, TheCriticalActionsAndTheBackOfficesReadsAskForTheirPermission) {
    DemoBackend backend(DemoOptions{});
    const std::vector<std::pair<QByteArray, QString>> guarded{
        {"POST", u"/remboursements"_s},
        {"POST", u"/caisse/sessions/{}/fermer"_s},
        {"POST", u"/ticket-z/from-session/{}"_s},
        {"GET", u"/ticket-z/by-resto/{}"_s},
        {"GET", u"/users/by-resto/{}"_s},
        {"GET", u"/etats-comptables/balance"_s},
        {"GET", u"/paiements-fournisseur/by-resto/{}"_s},
        {"GET", u"/achats/by-resto/{}"_s},
        {"GET", u"/parametres-fiscaux/by-resto/{}"_s},
    };
    for (const auto& [method, pattern] : guarded) {
        bool found = false;
        for (const DemoBackend::RouteEntry& route : backend.routeTable()) {
            // The pattern must be written exactly as in the table, placeholder included. The loop
            // does not stop at the first match, so a second entry for the same route is checked
            // too.
            if (route.method == method && route.pattern == pattern && route.access != Access::Public) {
                found = true;
                EXPECT_FALSE(route.rule.permission.isEmpty())
                    << method.toStdString() << " " << pattern.toStdString();
            }
        }
        // A route that was renamed, removed or made public fails here instead of leaving nothing
        // to check.
        EXPECT_TRUE(found) << method.toStdString() << " " << pattern.toStdString();
    }
}

TEST(DemoRouteRules, ThePublishersBackOfficeIsDeclaredItsTeamsAndRefusedToARestaurantsOwner) {
    DemoBackend backend(DemoOptions{});
    // The writes of the publisher's back office outside its own books: each is its team's alone.
    const std::vector<std::pair<QByteArray, QString>> publishers{
        {"POST", u"/admin/restos"_s},
        {"PATCH", u"/admin/leads/{}"_s},
        {"DELETE", u"/admin/leads/{}"_s},
        {"POST", u"/admin/outbox/{}/retry"_s},
        {"POST", u"/admin/outbox/process-batch"_s},
        {"POST", u"/admin/team/requests"_s},
        {"POST", u"/admin/team/requests/{}/confirm"_s},
        {"POST", u"/admin/team/requests/{}/cancel"_s},
        {"PATCH", u"/admin/team/{}/active"_s},
        {"PATCH", u"/tavik-infos"_s},
        {"POST", u"/integrity/verify"_s},
        {"POST", u"/attestations-286-cgi/emit/{}"_s},
        {"PUT", u"/attestations-286-cgi/config"_s},
        {"POST", u"/attestations-286-cgi/config/signature-image"_s},
        {"POST", u"/banque/fournisseurs/bulk"_s},
        {"DELETE", u"/banque/fournisseurs/{}"_s},
        {"POST", u"/banque/produits/bulk"_s},
        {"DELETE", u"/banque/produits/{}"_s},
        {"POST", u"/chat/admin/conversations/{}/messages"_s},
        {"POST", u"/chat/admin/conversations/{}/take"_s},
        {"POST", u"/chat/admin/conversations/{}/release"_s},
        {"DELETE", u"/chat/admin/messages/{}"_s},
    };
    // Held in a local so that the begin, the end and the iterators found all belong to one table.
    const auto table = backend.routeTable();
    for (const auto& wanted : publishers) {
        const std::string what = wanted.first.toStdString() + " " + wanted.second.toStdString();
        const auto route =
            std::find_if(table.begin(), table.end(), [&](const DemoBackend::RouteEntry& entry) {
                return entry.method == wanted.first && entry.pattern == wanted.second;
            });
        // Has to be an ASSERT: the next check dereferences the iterator, which must not be the
        // end.
        ASSERT_NE(route, table.end()) << what;
        EXPECT_EQ(route->rule.rows, Rows::Publisher) << what;
    }
    // The Halles' owner holds every permission of her restaurant, and none of the publisher's
    // console: every route the table gives the publisher's team refuses her.
    const QString camille = userToken(backend, u"camille@bistrot-halles.fr"_s, u"Halles2026!"_s);
    // One body serves all the writes, with fields for several of them; a route is free to ignore
    // those it does not know.
    const QByteArray body = QJsonDocument(QJsonObject{{u"id_resto"_s, kHalles},
                                                      {u"code"_s, u"482913"_s},
                                                      {u"status"_s, u"HANDLED"_s},
                                                      {u"is_active"_s, false},
                                                      {u"body"_s, u"Bonjour"_s}})
                                .toJson(QJsonDocument::Compact);
    std::vector<Sent> requests;
    // Taken from the table's rule and not from the list above, so reads and later additions to the
    // console are tried as well.
    for (const DemoBackend::RouteEntry& route : table) {
        if (route.rule.rows == Rows::Publisher) {
            requests.push_back({route.method, withArgs(route.pattern, kHalles),
                                route.method == "GET" ? QByteArray() : body});
        }
    }
    ASSERT_GT(requests.size(), publishers.size());
    const std::vector<Answer> answers = sendAll(backend, camille, requests);
    for (size_t i = 0; i < answers.size(); ++i) {
        // Only 403 will do, where the row tests also take 404. The placeholder holds a
        // restaurant's id, which need not match any lead, message or product, so the caller has to
        // be refused before the row is looked up.
        EXPECT_EQ(answers[i].status, 403)
            << requests[i].method.toStdString() << " " << requests[i].path.toStdString();
    }
}

TEST(DemoRouteRules, EveryRouteCarriesALineOfTheTable) {
    DemoBackend backend(DemoOptions{});
    // The names are gathered first so that one failure lists all the undeclared routes together.
    QStringList without;
    for (const DemoBackend::RouteEntry& route : backend.routeTable()) {
        if (!route.rule.declared) {
            without.append(QString::fromLatin1(route.method) + u' ' + route.pattern);
        }
    }
    EXPECT_TRUE(without.isEmpty()) << "routes the table says nothing of, refused until it does: "
                                   << without.join(u", "_s).toStdString();
}

TEST(DemoRouteRules, ACookReadsNeitherTheTablesQrCodesNorTheSalesRecords) {
    DemoBackend backend(DemoOptions{});
    const QString nadia = operatorToken(backend, u"975310"_s);
    const QString camille = userToken(backend, u"camille@bistrot-halles.fr"_s, u"Halles2026!"_s);
    // The seed must hold a till session of the Halles, as the result is dereferenced unchecked;
    // its real id lets the owner's read below succeed.
    const QString session =
        backend.store().firstWhere(u"sessions_caisse"_s, u"id_resto"_s, kHalles)->value("id"_L1).toString();
    const std::vector<Sent> reads{
        {"GET", u"/qr-codes/by-resto/"_s + kHalles, {}},
        {"GET", u"/qr-codes/stats/"_s + kHalles, {}},
        {"GET", u"/ticket-addition?id_resto="_s + kHalles, {}},
        {"GET", u"/ticket-addition/stats?id_resto="_s + kHalles, {}},
        {"GET", u"/caisse/sessions/"_s + session, {}},
        {"GET", u"/remises/by-resto/"_s + kHalles + u"/search"_s, {}},
    };
    // The same reads go out under both tokens, so the only difference between the two answers is
    // who asks.
    const std::vector<Answer> cook = sendAll(backend, nadia, reads);
    const std::vector<Answer> owner = sendAll(backend, camille, reads);
    for (size_t i = 0; i < reads.size(); ++i) {
        SCOPED_TRACE(reads[i].path.toStdString());
        EXPECT_EQ(cook[i].status, 403);
        EXPECT_EQ(cook[i].body.value("code"_L1).toString(), u"PERMISSION_DENIED"_s);
        // The owner's 200 shows that the path is right and the row exists, which leaves the cook's
        // permission as the reason for her 403.
        EXPECT_EQ(owner[i].status, 200);
    }
}

}  // namespace
