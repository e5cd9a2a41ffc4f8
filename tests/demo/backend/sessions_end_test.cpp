// A person's sessions end with their credentials: after a reset of their password or PIN, a
// deactivation or a sign-out, neither their refresh token nor their access token works and their
// socket is closed; a refresh token used a second time ends the session it belongs to.

#include <gtest/gtest.h>

#include "backend/demo_backend.h"
#include "e2e/demo_http.h"
#include "support/async_test.h"

#include <QJsonDocument>
#include <QWebSocket>

#include <chrono>
#include <functional>
#include <memory>
#include <vector>

using namespace std::chrono_literals;
using namespace Qt::StringLiterals;
using tavik::demo::DemoBackend;
using tavik::demo::DemoOptions;
using tavik::e2e::DemoHttp;

namespace sessions_end_test {

QJsonObject objectOf(const QByteArray& body) {
    return QJsonDocument::fromJson(body).object();
}

// A session of Julien's: his tokens and the restaurant's socket opened with them.
struct Session {
    QString access;
    QString refresh;
    std::unique_ptr<QWebSocket> socket = std::make_unique<QWebSocket>();
    bool connected = false;
    bool closed = false;
};

std::unique_ptr<Session> signIn(DemoBackend& backend, const QString& password) {
    DemoHttp http(backend);
    const auto [status, body] =
        http.post(u"/auth/login"_s, {{u"email"_s, u"julien@bistrot-halles.fr"_s}, {u"password"_s, password}});
    EXPECT_EQ(status, 200) << body.toStdString();
    auto session = std::make_unique<Session>();
    session->access = objectOf(body).value("access_token"_L1).toString();
    session->refresh = objectOf(body).value("refresh_token"_L1).toString();
    Session* s = session.get();
    QObject::connect(s->socket.get(), &QWebSocket::textMessageReceived, s->socket.get(),
                     [s](const QString& text) { s->connected |= text.contains(u"ws_connected"_s); });
    QObject::connect(s->socket.get(), &QWebSocket::disconnected, s->socket.get(), [s] { s->closed = true; });
    s->socket->open(QUrl(u"ws://127.0.0.1:%1/api/ws/?token="_s.arg(backend.port()) + s->access));
    EXPECT_TRUE(tavik::test::waitUntil([s] { return s->connected; }, 5s));
    return session;
}

int refreshStatus(DemoBackend& backend, const QString& refresh) {
    DemoHttp http(backend);
    return http.post(u"/auth/refresh-token"_s, {{u"refresh_token"_s, refresh}}).first;
}

int accessStatus(DemoBackend& backend, const QString& access) {
    DemoHttp http(backend);
    http.setToken(access);
    return http.get(u"/users/me"_s).first;
}

TEST(DemoSessionsEnd, AResetADeactivationAndASignOutEachEndTheTokensAndTheSocket) {
    DemoBackend backend(DemoOptions{});
    DemoHttp camille(backend, u"camille@bistrot-halles.fr"_s, u"Halles2026!"_s);
    QString password = u"Julien2026!"_s;
    const QJsonObject names{{u"first_name"_s, u"Julien"_s}, {u"last_name"_s, u"Lefèvre"_s}};
    struct Case {
        const char* what;
        std::function<void(Session&)> end;
    };
    const std::vector<Case> cases{
        {"his sign-out",
         [&](Session& s) {
             DemoHttp http(backend);
             http.setToken(s.access);
             EXPECT_EQ(http.request("DELETE", u"/auth/logout"_s, {}, {{u"refresh_token"_s, s.refresh}}).first,
                       204);
         }},
        {"a reset of his PIN",
         [&](Session&) {
             EXPECT_EQ(camille.request("PATCH", u"/users/user-julien-lefevre/reset-pin"_s, {}, {}).first,
                       200);
         }},
        {"a reset of his password",
         [&](Session&) {
             const auto [status, body] =
                 camille.request("PATCH", u"/users/user-julien-lefevre/reset-password"_s, {}, {});
             EXPECT_EQ(status, 200);
             password = objectOf(body).value("temporary_password"_L1).toString();
         }},
        {"his deactivation",
         [&](Session&) {
             QJsonObject body = names;
             body.insert(u"is_active"_s, false);
             EXPECT_EQ(camille.request("PUT", u"/users/user-julien-lefevre"_s, {}, body).first, 200);
             body.insert(u"is_active"_s, true);
             EXPECT_EQ(camille.request("PUT", u"/users/user-julien-lefevre"_s, {}, body).first, 200);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::unique_ptr<Session> other = signIn(backend, password);
        const std::unique_ptr<Session> session = signIn(backend, password);
        ASSERT_EQ(accessStatus(backend, session->access), 200);
        c.end(*session);
        EXPECT_TRUE(tavik::test::waitUntil([&] { return session->closed; }, 5s)) << "the socket";
        EXPECT_EQ(refreshStatus(backend, session->refresh), 401);
        EXPECT_EQ(accessStatus(backend, session->access), 401);
        // A sign-out ends its own session only; the others end every one.
        const bool ownOnly = QByteArray(c.what) == "his sign-out";
        EXPECT_EQ(other->closed, !ownOnly);
        EXPECT_EQ(accessStatus(backend, other->access), ownOnly ? 200 : 401);
    }
}

TEST(DemoSessionsEnd, ARefreshTokenUsedTwiceEndsItsSession) {
    DemoBackend backend(DemoOptions{});
    const std::unique_ptr<Session> session = signIn(backend, u"Julien2026!"_s);
    DemoHttp http(backend);
    const auto [status, body] = http.post(u"/auth/refresh-token"_s, {{u"refresh_token"_s, session->refresh}});
    ASSERT_EQ(status, 200);
    const QString renewed = objectOf(body).value("refresh_token"_L1).toString();
    const QString renewedAccess = objectOf(body).value("access_token"_L1).toString();
    ASSERT_EQ(accessStatus(backend, renewedAccess), 200);
    // The spent one again, as a copy of it taken elsewhere would be: the session ends for both.
    EXPECT_EQ(refreshStatus(backend, session->refresh), 401);
    EXPECT_EQ(refreshStatus(backend, renewed), 401);
    EXPECT_EQ(accessStatus(backend, renewedAccess), 401);
    EXPECT_TRUE(tavik::test::waitUntil([&] { return session->closed; }, 5s));
    // Signing in again starts a new one.
    const std::unique_ptr<Session> again = signIn(backend, u"Julien2026!"_s);
    EXPECT_EQ(accessStatus(backend, again->access), 200);
    // The database keeps a digest of each refresh token, not the token.
    EXPECT_FALSE(backend.store().find(u"refresh_tokens"_s, again->refresh));
}

TEST(DemoSessionsEnd, HisOwnChangeOfPasswordEndsHisOtherSessionsOnly) {
    DemoBackend backend(DemoOptions{});
    const std::unique_ptr<Session> other = signIn(backend, u"Julien2026!"_s);
    const std::unique_ptr<Session> own = signIn(backend, u"Julien2026!"_s);
    DemoHttp http(backend);
    http.setToken(own->access);
    const auto [status, body] =
        http.request("PATCH", u"/users/me/change-password"_s, {},
                     {{u"current_password"_s, u"Julien2026!"_s}, {u"new_password"_s, u"Julien2027!"_s}});
    ASSERT_EQ(status, 200) << body.toStdString();
    EXPECT_TRUE(tavik::test::waitUntil([&] { return other->closed; }, 5s));
    EXPECT_EQ(refreshStatus(backend, other->refresh), 401);
    EXPECT_EQ(accessStatus(backend, other->access), 401);
    // His own goes on, with the tokens the change handed back as with those it had.
    EXPECT_FALSE(own->closed);
    EXPECT_EQ(accessStatus(backend, objectOf(body).value("access_token"_L1).toString()), 200);
    EXPECT_EQ(refreshStatus(backend, objectOf(body).value("refresh_token"_L1).toString()), 200);
    EXPECT_FALSE(own->closed);
}

TEST(DemoSessionsEnd, OneTokenHoldsAFewSocketsNotAllTheServers) {
    DemoBackend backend(DemoOptions{});
    const std::unique_ptr<Session> session = signIn(backend, u"Julien2026!"_s);
    std::vector<std::unique_ptr<QWebSocket>> more;
    int refused = 0;
    for (int i = 0; i < 40; ++i) {
        auto socket = std::make_unique<QWebSocket>();
        QObject::connect(socket.get(), &QWebSocket::disconnected, socket.get(),
                         [&refused, s = socket.get()] { refused += int(s->closeCode()) == 4029 ? 1 : 0; });
        socket->open(QUrl(u"ws://127.0.0.1:%1/api/ws/?token="_s.arg(backend.port()) + session->access));
        more.push_back(std::move(socket));
    }
    EXPECT_TRUE(tavik::test::waitUntil([&] { return refused == 40 + 1 - 16; }, 10s)) << refused;
    EXPECT_EQ(backend.openSocketCount(), 16);
    EXPECT_FALSE(session->closed) << "the first ones stay";
}

}  // namespace sessions_end_test
