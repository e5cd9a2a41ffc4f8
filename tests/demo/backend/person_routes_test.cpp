// Who may act on whom, from the route table's declaration of the person each route acts on: every
// such route against every pair of ranks, the publisher's people (stored among the Halles' users)
// out of every restaurant's reach; a route that reads a person without declaring it; and what a
// person may grant.

#include <gtest/gtest.h>

#include "backend/demo_backend.h"
#include "e2e/demo_http.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QSet>

#include <memory>
#include <vector>

using namespace Qt::StringLiterals;
using tavik::demo::DemoBackend;
using tavik::demo::DemoOptions;
using tavik::demo::PersonRule;
using tavik::demo::Rows;
using tavik::e2e::DemoHttp;

namespace person_routes_test {

QJsonObject objectOf(const QByteArray& body) {
    return QJsonDocument::fromJson(body).object();
}

struct Person {
    const char* id;
    int rank;  // 4 ADMIN, 3 PATRON, 2 MANAGER, 1 any other role
    bool publishers;
    const char* email;  // signs in by e-mail; none: by PIN
    const char* secret;
};

const std::vector<Person> kPeople{
    {"user-camille-moreau", 3, false, "camille@bistrot-halles.fr", "Halles2026!"},
    {"user-julien-lefevre", 2, false, "julien@bistrot-halles.fr", "Julien2026!"},
    {"user-lea-roux", 1, false, nullptr, "135790"},
    {"user-sophie-garnier", 4, true, "sophie.garnier@tavik.fr", "TavikAdmin2026!"},
    {"user-karim-haddad", 2, true, "karim.haddad@tavik.fr", "TavikEquipe2026!"},
};

// A Halles caller, the manager given the rights' management by the owner first.
std::unique_ptr<DemoHttp> signedIn(DemoBackend& backend, const Person& person) {
    DemoHttp camille(backend, u"camille@bistrot-halles.fr"_s, u"Halles2026!"_s);
    EXPECT_EQ(camille
                  .request("PUT", u"/permissions/users"_s, {},
                           {{u"id_user"_s, u"user-julien-lefevre"_s},
                            {u"permission_code"_s, u"permissions.manage"_s},
                            {u"allowed"_s, true}})
                  .first,
              204);
    if (person.email) {
        return std::make_unique<DemoHttp>(backend, QString::fromLatin1(person.email),
                                          QString::fromLatin1(person.secret));
    }
    auto http = std::make_unique<DemoHttp>(backend);
    http->signInByPin(QString::fromLatin1(person.secret));
    return http;
}

// Whether the caller holds the route's permission, as the Halles' seed gives it.
bool holds(DemoBackend& backend, const Person& caller, const QString& code) {
    if (code.isEmpty() || caller.rank >= 3) {
        return true;
    }
    // The person's own exceptions (the manager's management of the rights among them).
    if (const auto over =
            backend.store().find(u"permission_overrides"_s, QString::fromLatin1(caller.id) + u'/' + code)) {
        return over->value("allowed"_L1).toBool();
    }
    const QString role =
        backend.store().find(u"users"_s, QString::fromLatin1(caller.id))->value("role"_L1).toString();
    const auto rights =
        backend.store().find(u"role_permissions"_s, u"role-"_s + role.toLower() + u"@resto-bistrot-halles"_s);
    return rights && rights->value("permissions"_L1).toArray().contains(code);
}

// The call of a route on a person: the path, its query and body naming them where the route
// reads them, with what each write needs to pass its own checks.
struct Call {
    QByteArray method;
    QString path;
    DemoHttp::Query query;
    QJsonObject body;
};

Call callOn(const DemoBackend::RouteEntry& route, const QString& personId) {
    Call call{route.method, route.pattern, {}, {}};
    call.path.replace(u"{}"_s, personId);
    // A second "{}" (a group's link) names the Halles.
    call.path.replace(personId + u"/links/"_s + personId, personId + u"/links/resto-bistrot-halles"_s);
    if (route.rule.person.named == PersonRule::Named::InBody) {
        call.body.insert(route.rule.person.key, personId);
    }
    if (route.rule.person.named == PersonRule::Named::InQuery) {
        call.query.append({route.rule.person.key, personId});
    }
    if (route.method == "PUT" && route.pattern == u"/users/{}") {
        call.body.insert(u"first_name"_s, u"Prénom"_s);
        call.body.insert(u"last_name"_s, u"Nom"_s);
    }
    if (route.pattern == u"/permissions/users") {
        // A refusal, which grants nothing.
        call.body.insert(u"permission_code"_s, u"stock.read"_s);
        call.body.insert(u"allowed"_s, false);
        call.query.append({u"permission_code"_s, u"stock.read"_s});
    }
    return call;
}

TEST(DemoPersonRoutes, EveryRouteActingOnAPersonHoldsWhoMayActOnWhomForEveryPairOfRanks) {
    int routes = 0;
    int pairs = 0;
    for (const Person& caller : kPeople) {
        SCOPED_TRACE(caller.id);
        DemoBackend backend(DemoOptions{});
        const std::unique_ptr<DemoHttp> http = signedIn(backend, caller);
        routes = 0;
        for (const DemoBackend::RouteEntry& route : backend.routeTable()) {
            if (route.rule.person.named == PersonRule::Named::Nobody) {
                continue;
            }
            ++routes;
            for (const Person& subject : kPeople) {
                const QString what = QString::fromLatin1(route.method) + u' ' + route.pattern + u" -> "_s +
                                     QString::fromLatin1(subject.id);
                const Call call = callOn(route, QString::fromLatin1(subject.id));
                const auto [status, body] = http->request(call.method, call.path, call.query, call.body);
                const QString code = objectOf(body).value("code"_L1).toString();
                ++pairs;
                if (subject.publishers && !caller.publishers) {
                    EXPECT_EQ(status, 404) << what.toStdString() << " " << body.toStdString();
                    EXPECT_FALSE(body.contains("temporary_")) << what.toStdString();
                } else if (route.rule.rows == Rows::Linked) {
                    // The group's own roles decide: the Halles' caller is in no group.
                    EXPECT_NE(code, u"USER_NOT_FOUND"_s) << what.toStdString();
                } else if (!holds(backend, caller, route.rule.permission)) {
                    EXPECT_EQ(code, u"PERMISSION_DENIED"_s) << what.toStdString() << " " << status;
                } else if (route.rule.person.changes && caller.rank <= subject.rank) {
                    EXPECT_EQ(code, u"RANK_FORBIDDEN"_s) << what.toStdString() << " " << status;
                } else {
                    EXPECT_TRUE(status < 400 || (status == 404 && code.isEmpty()))
                        << what.toStdString() << " " << status << " " << body.toStdString();
                }
            }
        }
    }
    EXPECT_GE(routes, 13) << "the staff's, their rights' and the group's routes on a person";
    EXPECT_EQ(pairs, routes * int(kPeople.size() * kPeople.size()));
}

// A route whose answer changes with the person its call names reads a person: the route table
// declares it. Each route is called on two fresh back-ends alike but for the person named (a
// waiter of the Halles, or no one), in the same order, so that what a route did before cannot
// tell them apart.
TEST(DemoPersonRoutes, ARouteThatReadsAPersonDeclaresIt) {
    DemoBackend someone(DemoOptions{});
    DemoBackend nobody(DemoOptions{});
    DemoHttp onSomeone(someone, u"camille@bistrot-halles.fr"_s, u"Halles2026!"_s);
    DemoHttp onNobody(nobody, u"camille@bistrot-halles.fr"_s, u"Halles2026!"_s);
    const auto callWith = [](DemoHttp& http, const DemoBackend::RouteEntry& route, const QString& id) {
        QString path = route.pattern;
        path.replace(u"{}"_s, id);
        QJsonObject body;
        DemoHttp::Query query;
        for (const QString& key : {u"id_user"_s, u"user_id"_s, u"id_employe"_s}) {
            body.insert(key, id);
            query.append({key, id});
        }
        return http.request(route.method, path, query, route.method == "GET" ? QJsonObject{} : body).first;
    };
    QStringList undeclared;
    int tried = 0;
    for (const DemoBackend::RouteEntry& route : someone.routeTable()) {
        if (route.access == tavik::demo::Access::Public || route.rule.rows == Rows::Publisher ||
            route.pattern.startsWith(u"/auth/") || route.pattern.startsWith(u"/users/me")) {
            continue;  // nobody to name, the publisher's own team, or oneself
        }
        ++tried;
        const int named = callWith(onSomeone, route, u"user-lea-roux"_s);
        const int none = callWith(onNobody, route, u"user-personne"_s);
        if (named != none && route.rule.person.named == PersonRule::Named::Nobody) {
            undeclared.append(QString::fromLatin1(route.method) + u' ' + route.pattern + u" ("_s +
                              QString::number(named) + u'/' + QString::number(none) + u')');
        }
    }
    EXPECT_GT(tried, 400);
    EXPECT_TRUE(undeclared.isEmpty())
        << "routes that read a person the table does not declare: " << undeclared.join(u", "_s).toStdString();
}

// What a person may grant, to a person or to a role: every right of the catalogue, given by the
// manager who manages the rights but holds only his role's.
TEST(DemoPersonRoutes, APersonGrantsOnlyTheRightsTheyHold) {
    DemoBackend backend(DemoOptions{});
    const std::unique_ptr<DemoHttp> julien = signedIn(backend, kPeople[1]);
    DemoHttp lea(backend);
    lea.signInByPin(u"135790"_s);
    const auto held = [](DemoHttp& http) {
        QSet<QString> codes;
        for (const QJsonValue& item : http.object(u"/permissions/me"_s).value("permissions"_L1).toArray()) {
            if (item["allowed"_L1].toBool()) {
                codes.insert(item["permission_code"_L1].toString());
            }
        }
        return codes;
    };
    const QSet<QString> his = held(*julien);
    QStringList catalogue;
    for (const QJsonValue& module : julien->object(u"/permissions/catalog"_s).value("modules"_L1).toArray()) {
        for (const QJsonValue& permission : module["permissions"_L1].toArray()) {
            catalogue.append(permission["code"_L1].toString());
        }
    }
    ASSERT_GT(catalogue.size(), 40);
    for (const char* named : {"jef.export", "paiementsFournisseur.execute", "fec.export", "archive.generate",
                              "factures.manage"}) {
        ASSERT_TRUE(catalogue.contains(QLatin1StringView(named))) << named;
        ASSERT_FALSE(his.contains(QLatin1StringView(named))) << named;
    }
    const QSet<QString> leasBefore = held(lea);
    int refused = 0;
    for (const QString& code : catalogue) {
        SCOPED_TRACE(code.toStdString());
        const int expected = his.contains(code) ? 204 : 403;
        refused += expected == 403 ? 1 : 0;
        EXPECT_EQ(
            julien
                ->request(
                    "PUT", u"/permissions/users"_s, {},
                    {{u"id_user"_s, u"user-lea-roux"_s}, {u"permission_code"_s, code}, {u"allowed"_s, true}})
                .first,
            expected);
        EXPECT_EQ(
            julien
                ->request("PUT", u"/permissions/roles"_s, {},
                          {{u"role"_s, u"SERVEUR"_s}, {u"permission_code"_s, code}, {u"allowed"_s, true}})
                .first,
            expected);
    }
    EXPECT_GT(refused, 10);
    // Léa holds what she held and what he holds, nothing he lacks.
    for (const QString& code : held(lea)) {
        EXPECT_TRUE(leasBefore.contains(code) || his.contains(code)) << code.toStdString();
    }
    // A refusal he did not make is not his to take away when he lacks the right.
    DemoHttp camille(backend, u"camille@bistrot-halles.fr"_s, u"Halles2026!"_s);
    ASSERT_EQ(camille
                  .request("PUT", u"/permissions/users"_s, {},
                           {{u"id_user"_s, u"user-lea-roux"_s},
                            {u"permission_code"_s, u"fec.export"_s},
                            {u"allowed"_s, false}})
                  .first,
              204);
    EXPECT_EQ(julien
                  ->request("DELETE", u"/permissions/users"_s,
                            {{u"id_user"_s, u"user-lea-roux"_s}, {u"permission_code"_s, u"fec.export"_s}})
                  .first,
              403);
}

}  // namespace person_routes_test
