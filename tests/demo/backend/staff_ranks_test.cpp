// Who may act on whose account: each restaurant keeps its own role table, a person acts only on
// the accounts below their own rank (PATRON above MANAGER above the other roles, the publisher's
// ADMIN above all) and gives only roles below it, and no restaurant gives ADMIN.

#include <gtest/gtest.h>

#include "backend/demo_backend.h"
#include "e2e/demo_http.h"

#include <QJsonArray>
#include <QJsonDocument>

#include <vector>

using namespace Qt::StringLiterals;
using tavik::demo::DemoBackend;
using tavik::demo::DemoOptions;
using tavik::e2e::DemoHttp;

namespace staff_ranks_test {

// A body that is not a JSON object parses to an empty one, so a missing field reads as an empty
// string and fails an expectation instead of crashing the test.
QJsonObject objectOf(const QByteArray& body) {
    return QJsonDocument::fromJson(body).object();
}

// An employee's account as the staff page saves it, with `changes`.
QJsonObject employee(const QJsonObject& changes) {
    // The two names go along with every change. A key in `changes` that is already present
    // replaces the default, because insert() overwrites: employee({role: BARMAN}) gives three
    // fields, both names and the role.
    QJsonObject body{{u"first_name"_s, u"Prénom"_s}, {u"last_name"_s, u"Nom"_s}};
    for (auto it = changes.begin(); it != changes.end(); ++it) {
        body.insert(it.key(), it.value());
    }
    return body;
}

// Signs in through a client of its own, so the check replaces no token held by the clients a test
// is still using. Only the status comes back, 200 or 401 in the uses below.
int signInStatus(DemoBackend& backend, const QString& email, const QString& password) {
    DemoHttp http(backend);
    return http.post(u"/auth/login"_s, {{u"email"_s, email}, {u"password"_s, password}}).first;
}

// One backend serves two restaurants. Margaux owns one, while Camille owns the Halles, where Lea
// is a waiter. Both owners change the same role and the same permission code, so a table shared by
// the two restaurants would show up as Lea's rights following Margaux's changes.
TEST(DemoStaffRanks, EachRestaurantsRoleTableIsItsOwn) {
    DemoBackend backend(DemoOptions{});
    DemoHttp margaux(backend, u"margaux@table-margaux.fr"_s, u"Margaux2026!"_s);
    DemoHttp camille(backend, u"camille@bistrot-halles.fr"_s, u"Halles2026!"_s);
    DemoHttp lea(backend);
    lea.signInByPin(u"135790"_s);
    // Reads the answer Lea gets about herself. A code that is not listed counts as refused, the
    // same as one listed with allowed false.
    const auto leaMay = [&](const QString& code) {
        for (const QJsonValue& item : lea.object(u"/permissions/me"_s).value("permissions"_L1).toArray()) {
            if (item["permission_code"_L1].toString() == code) {
                return item["allowed"_L1].toBool();
            }
        }
        return false;
    };
    // A refund asks for its permission before anything else: 403 while the role lacks it.
    const auto leaRefundStatus = [&] { return lea.post(u"/remboursements"_s, {}).first; };
    // Looks up one code in the waiters' group of the table this owner sees; a missing group or
    // code gives false. The status is checked with EXPECT because ASSERT returns void and cannot
    // be used in a lambda that returns a bool.
    const auto serveurGrants = [](DemoHttp& http, const QString& code) {
        const auto [status, body] = http.get(u"/permissions/roles"_s);
        EXPECT_EQ(status, 200);
        for (const QJsonValue& group : QJsonDocument::fromJson(body).array()) {
            if (group["role"_L1].toString() != u"SERVEUR") {
                continue;
            }
            for (const QJsonValue& entry : group["permissions"_L1].toArray()) {
                if (entry["permission_code"_L1].toString() == code) {
                    return entry["allowed"_L1].toBool();
                }
            }
        }
        return false;
    };
    // Lea has to start without the permission. Otherwise the last case, where she gains it, would
    // prove nothing about Camille's grant.
    ASSERT_EQ(leaRefundStatus(), 403);

    // `allowed` is what the owner writes and `leaRefunds` what Lea may do once it is written. They
    // differ in the first case, where Margaux writes true and Lea stays refused.
    struct Case {
        const char* what;
        DemoHttp* owner;
        bool allowed;
        bool leaRefunds;  // afterwards
    };
    // The cases build on one another in the same backend, so their order matters. Margaux's table
    // goes true then false, and Camille's goes true last; Lea's right therefore reads false,
    // false, true.
    const std::vector<Case> cases{
        {"another restaurant's owner grants her waiters refunds", &margaux, true, false},
        {"and takes them back", &margaux, false, false},
        {"the Halles' owner grants hers", &camille, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(c.owner
                      ->request("PUT", u"/permissions/roles"_s, {},
                                {{u"role"_s, u"SERVEUR"_s},
                                 {u"permission_code"_s, u"refund.create"_s},
                                 {u"allowed"_s, c.allowed}})
                      .first,
                  204);
        // The owner's own table must show the change, even when it has no effect on Lea. Without
        // this read, a grant that was silently dropped would pass the first case.
        EXPECT_EQ(serveurGrants(*c.owner, u"refund.create"_s), c.allowed);
        // What Lea is told and what the refund route enforces are checked separately, since one
        // could change without the other.
        EXPECT_EQ(leaMay(u"refund.create"_s), c.leaRefunds);
        // Only 403 is significant here. The refund is posted with an empty body, so once the
        // permission is there the request may still be turned down with another status.
        EXPECT_EQ(leaRefundStatus() == 403, !c.leaRefunds);
    }
    // Margaux's table kept her own last change, the Halles' theirs.
    EXPECT_FALSE(serveurGrants(margaux, u"refund.create"_s));
    EXPECT_TRUE(serveurGrants(camille, u"refund.create"_s));
}

// Holding the right to manage permissions is not enough: the role or account being changed must
// also rank below the person changing it. The two 204 cases show that Julien's right works, so the
// 403s beside them come from the rank of what he aims at.
TEST(DemoStaffRanks, AManagerNeitherChangesHisOwnRolesRightsNorAnOwnersOverrides) {
    DemoBackend backend(DemoOptions{});
    DemoHttp julien(backend, u"julien@bistrot-halles.fr"_s, u"Julien2026!"_s);
    // He manages the rights (the owner's override), as the Halles' MANAGER may be given.
    DemoHttp camille(backend, u"camille@bistrot-halles.fr"_s, u"Halles2026!"_s);
    // This must succeed before the cases run. If he lacked permissions.manage, the refusals below
    // could come from that and would say nothing about ranks.
    ASSERT_EQ(camille
                  .request("PUT", u"/permissions/users"_s, {},
                           {{u"id_user"_s, u"user-julien-lefevre"_s},
                            {u"permission_code"_s, u"permissions.manage"_s},
                            {u"allowed"_s, true}})
                  .first,
              204);
    struct Case {
        const char* what;
        QByteArray method;
        QString path;
        QJsonObject body;
        int status;
    };
    // The DELETE comes last because it aims at the very override the earlier cases rely on. It is
    // expected to fail, but if it went through, no later case would be upset by it.
    const std::vector<Case> cases{
        {"his own role's rights",
         "PUT",
         u"/permissions/roles"_s,
         {{u"role"_s, u"MANAGER"_s}, {u"permission_code"_s, u"fec.export"_s}, {u"allowed"_s, true}},
         403},
        {"a waiter's rights",
         "PUT",
         u"/permissions/roles"_s,
         {{u"role"_s, u"SERVEUR"_s}, {u"permission_code"_s, u"order.cancel"_s}, {u"allowed"_s, true}},
         204},
        {"an override of his own",
         "PUT",
         u"/permissions/users"_s,
         {{u"id_user"_s, u"user-julien-lefevre"_s},
          {u"permission_code"_s, u"fec.export"_s},
          {u"allowed"_s, true}},
         403},
        {"an override of the owner's",
         "PUT",
         u"/permissions/users"_s,
         {{u"id_user"_s, u"user-camille-moreau"_s},
          {u"permission_code"_s, u"fec.export"_s},
          {u"allowed"_s, false}},
         403},
        {"an override of the barman's",
         "PUT",
         u"/permissions/users"_s,
         {{u"id_user"_s, u"user-hugo-martin"_s},
          {u"permission_code"_s, u"stock.manage"_s},
          {u"allowed"_s, true}},
         204},
        {"his own override taken away", "DELETE", u"/permissions/users"_s, {}, 403},
    };
    // The method decides where the target is named. A PUT carries it in the body with an empty
    // query, while the DELETE has an empty body and names the person and the permission in the
    // query.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        DemoHttp::Query query;
        if (c.method == "DELETE") {
            query = {{u"id_user"_s, u"user-julien-lefevre"_s},
                     {u"permission_code"_s, u"permissions.manage"_s}};
        }
        EXPECT_EQ(julien.request(c.method, c.path, query, c.body).first, c.status);
    }
}

// Who acts on whom, in one restaurant: the lowest ranks act first, so that what a higher one
// does to them afterwards (an e-mail changed, an account deactivated) leaves the cases before it
// as they were.
TEST(DemoStaffRanks, APersonActsOnlyOnTheAccountsBelowTheirOwnRank) {
    // The four clients sign in before any action is tried. Julien's and Camille's credentials are
    // changed later by those above them, so signing in at their turn could fail.
    DemoBackend backend(DemoOptions{});
    DemoHttp thomas(backend);
    thomas.signInByPin(u"432100"_s);
    DemoHttp julien(backend, u"julien@bistrot-halles.fr"_s, u"Julien2026!"_s);
    DemoHttp camille(backend, u"camille@bistrot-halles.fr"_s, u"Halles2026!"_s);
    DemoHttp sophie(backend, u"sophie.garnier@tavik.fr"_s, u"TavikAdmin2026!"_s);
    // The rank is the test's own scale, from 1 for the cashier to 4 for the administrator. It is
    // never sent to the backend; it only works out the expected answer.
    struct Actor {
        const char* who;
        DemoHttp* http;
        int rank;
    };
    const std::vector<Actor> actors{{"the cashier", &thomas, 1},
                                    {"the manager", &julien, 2},
                                    {"the owner", &camille, 3},
                                    {"the publisher's administrator", &sophie, 4}};
    struct Target {
        const char* id;
        const char* role;
        int rank;
    };
    // `role` is the role the account already has, sent back unchanged by the "keep the role"
    // action. The ranks use the same scale as the actors', which is what lets the two be compared.
    const std::vector<Target> targets{{"user-hugo-martin", "BARMAN", 1},
                                      {"user-julien-lefevre", "MANAGER", 2},
                                      {"user-camille-moreau", "PATRON", 3}};
    // Counts across all pairs, so the twelve e-mail changes ask for twelve different addresses,
    // and none can be refused for being taken by an earlier one.
    int mail = 0;
    for (const Actor& actor : actors) {
        for (const Target& target : targets) {
            const QString path = u"/users/"_s + QString::fromLatin1(target.id);
            // An equal rank is not enough. The manager (2) may act on the barman (1), but not on
            // himself (2) or the owner (3); the cashier (1) may act on nobody, not even the barman
            // at his own rank. Of the twelve pairs, six are allowed: none for the cashier, one for
            // the manager, two for the owner and three for the administrator.
            const bool may = actor.rank > target.rank && actor.rank > 1;
            struct Action {
                const char* what;
                QByteArray method;
                QString path;
                QJsonObject body;
                const char* secret;  // the field of the answer that shows a new secret
            };
            // Rebuilt for each pair, since the path, the role and the address depend on it. The
            // order counts: reactivating follows deactivating, so the next actor finds the account
            // active again.
            const std::vector<Action> actions{
                {"reset the password", "PATCH", path + u"/reset-password"_s, {}, "temporary_password"},
                {"reset the PIN", "PATCH", path + u"/reset-pin"_s, {}, "temporary_pin"},
                {"change the e-mail",
                 "PUT",
                 path,
                 {{u"first_name"_s, u"Prénom"_s},
                  {u"last_name"_s, u"Nom"_s},
                  {u"email"_s, u"changee%1@bistrot-halles.fr"_s.arg(++mail)}},
                 nullptr},
                {"keep the role",
                 "PUT",
                 path,
                 {{u"first_name"_s, u"Prénom"_s},
                  {u"last_name"_s, u"Nom"_s},
                  {u"role"_s, QString::fromLatin1(target.role)}},
                 nullptr},
                {"end the sessions", "POST", path + u"/force-logout-all"_s, {}, nullptr},
                {"deactivate",
                 "PUT",
                 path,
                 {{u"first_name"_s, u"Prénom"_s}, {u"last_name"_s, u"Nom"_s}, {u"is_active"_s, false}},
                 nullptr},
                {"reactivate",
                 "PUT",
                 path,
                 {{u"first_name"_s, u"Prénom"_s}, {u"last_name"_s, u"Nom"_s}, {u"is_active"_s, true}},
                 nullptr},
            };
            for (const Action& action : actions) {
                // All the cases run inside nested loops, so the trace is what tells a failure
                // apart, for example "the manager -> user-hugo-martin: reset the PIN".
                SCOPED_TRACE(std::string(actor.who) + " -> " + target.id + ": " + action.what);
                const auto [status, body] = actor.http->request(action.method, action.path, {}, action.body);
                if (may) {
                    EXPECT_EQ(status, 200) << body.toStdString();
                    // The two resets must hand back the new secret, since the answer is where the
                    // person who asked reads it. The other actions have a null `secret` and are
                    // judged on the status alone.
                    if (action.secret) {
                        EXPECT_FALSE(
                            objectOf(body).value(QLatin1StringView(action.secret)).toString().isEmpty());
                    }
                } else {
                    EXPECT_EQ(status, 403) << body.toStdString();
                    // The prefix covers both temporary_password and temporary_pin, so a refusal
                    // that leaked either new secret would fail here.
                    EXPECT_FALSE(body.contains("temporary_")) << body.toStdString();
                }
            }
        }
        if (actor.rank <= 2) {
            // Nothing the cashier or the manager tried changed the owner's account.
            EXPECT_EQ(signInStatus(backend, u"camille@bistrot-halles.fr"_s, u"Halles2026!"_s), 200);
        }
    }
    // The last action on his account was a reactivation, so the 401 comes from his old credentials
    // and not from a deactivated account.
    EXPECT_EQ(signInStatus(backend, u"julien@bistrot-halles.fr"_s, u"Julien2026!"_s), 401)
        << "the owner reset his password";
}

// The same limit is tried on two routes, creating an account and changing the role of an existing
// one, because a check made on one alone would leave the other open.
TEST(DemoStaffRanks, ARoleGivenIsBelowTheGiversAndNoRestaurantGivesAdmin) {
    DemoBackend backend(DemoOptions{});
    DemoHttp julien(backend, u"julien@bistrot-halles.fr"_s, u"Julien2026!"_s);
    DemoHttp camille(backend, u"camille@bistrot-halles.fr"_s, u"Halles2026!"_s);
    DemoHttp sophie(backend, u"sophie.garnier@tavik.fr"_s, u"TavikAdmin2026!"_s);
    // A role that may be given answers 201 on creation and 200 on the change. A refused one has
    // the same status on both.
    struct Case {
        const char* who;
        DemoHttp* http;
        const char* role;
        int created;  // POST /users
        int onHugo;   // PUT /users/user-hugo-martin
    };
    // Each giver is tried just below their own rank and at it, with the manager and the owner
    // tried above it too. The administrator may make a PATRON but not another ADMIN. A role that
    // does not exist is 422, an invalid value, and not 403, a matter of rank.
    const std::vector<Case> cases{
        {"the manager", &julien, "SERVEUR", 201, 200},
        {"the manager", &julien, "MANAGER", 403, 403},
        {"the manager", &julien, "PATRON", 403, 403},
        {"the manager", &julien, "ADMIN", 403, 403},
        {"the owner", &camille, "MANAGER", 201, 200},
        {"the owner", &camille, "PATRON", 403, 403},
        {"the owner", &camille, "ADMIN", 403, 403},
        {"the owner", &camille, "CHEF_INCONNU", 422, 422},
        {"the publisher's administrator", &sophie, "PATRON", 201, 200},
        {"the publisher's administrator", &sophie, "ADMIN", 403, 403},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.who) + " gives " + c.role);
        const QString role = QString::fromLatin1(c.role);
        // A new address for each case: the lookup after a refusal can then find only an account
        // created by that same case.
        const QString email = u"nouveau%1@bistrot-halles.fr"_s.arg(++n);
        const auto [created, body] =
            c.http->post(u"/users"_s, {{u"first_name"_s, u"Nouveau"_s},
                                       {u"last_name"_s, u"Venu"_s},
                                       {u"email"_s, email},
                                       {u"role"_s, role},
                                       {u"allowed_channels"_s, QJsonArray{u"WEB"_s}}});
        EXPECT_EQ(created, c.created) << body.toStdString();
        // A refusal must leave nothing behind, neither a temporary secret in the answer nor a row
        // in the store. A check made after the insertion would still answer 403 but fail here.
        if (created != 201) {
            EXPECT_FALSE(body.contains("temporary_"));
            EXPECT_FALSE(backend.store().firstWhere(u"users"_s, u"email"_s, email));
        }
        // Hugo's role given back as BARMAN first, by the one above all, so that each case starts
        // from him.
        ASSERT_EQ(
            sophie.request("PUT", u"/users/user-hugo-martin"_s, {}, employee({{u"role"_s, u"BARMAN"_s}}))
                .first,
            200);
        // The owner's MANAGER case really promotes Hugo. Without the reset just above, the next
        // case would act on a manager instead of a barman.
        EXPECT_EQ(
            c.http->request("PUT", u"/users/user-hugo-martin"_s, {}, employee({{u"role"_s, role}})).first,
            c.onHugo);
    }
    // Nor does he make himself the owner.
    EXPECT_EQ(julien.request("PUT", u"/users/user-julien-lefevre"_s, {}, employee({{u"role"_s, u"PATRON"_s}}))
                  .first,
              403);
    // The store is read as well as the status, since a 403 alone does not show that the role was
    // left unwritten.
    EXPECT_EQ(backend.store().find(u"users"_s, u"user-julien-lefevre"_s)->value("role"_L1).toString(),
              u"MANAGER"_s);
}

}  // namespace staff_ranks_test
