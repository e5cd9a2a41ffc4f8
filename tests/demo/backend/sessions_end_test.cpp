// A person's sessions end with their credentials: after a reset of their password or PIN, a
// deactivation or a sign-out, neither their refresh token nor their access token works and their
// socket is closed; a refresh token used a second time ends the session it belongs to. A
// terminal's sessions end alike when its secret is reset or it is switched off.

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

// Anything but a JSON object becomes an empty object, so a failed sign-in yields empty tokens,
// which the later checks report.
QJsonObject objectOf(const QByteArray& body) {
    return QJsonDocument::fromJson(body).object();
}

// A session of Julien's: his tokens and the restaurant's socket opened with them.
struct Session {
    QString access;
    // Filled in by `signIn` only; a session made by `socketOf` alone, as a terminal's are, leaves
    // it empty.
    QString refresh;
    std::unique_ptr<QWebSocket> socket = std::make_unique<QWebSocket>();
    // Set by the server's ws_connected message, not by the connection opening, so it means that
    // the server took the token.
    bool connected = false;
    // Changed by a slot while the event loop runs, so a test that expects a closing waits for it
    // with `waitUntil`.
    bool closed = false;
};

// A socket of the restaurant opened with the token.
std::unique_ptr<Session> socketOf(DemoBackend& backend, const QString& token) {
    // On the heap because the slots below keep a plain pointer to it: handing the unique_ptr on
    // leaves the Session at the same address, while a Session returned by value could move away
    // from them.
    auto session = std::make_unique<Session>();
    session->access = token;
    Session* s = session.get();
    // The socket is its own context object, so the connection ends with it. The flag is or-ed in,
    // so later messages cannot clear it.
    QObject::connect(s->socket.get(), &QWebSocket::textMessageReceived, s->socket.get(),
                     [s](const QString& text) { s->connected |= text.contains(u"ws_connected"_s); });
    QObject::connect(s->socket.get(), &QWebSocket::disconnected, s->socket.get(), [s] { s->closed = true; });
    s->socket->open(QUrl(u"ws://127.0.0.1:%1/api/ws/?token="_s.arg(backend.port()) + token));
    // EXPECT and not ASSERT: the ASSERT macros return without a value, which a function returning
    // a session cannot do.
    EXPECT_TRUE(tavik::test::waitUntil([s] { return s->connected; }, 5s));
    return session;
}

// Each call starts a session of its own, even with the same credentials. The password is a
// parameter because one of the cases below has it reset.
std::unique_ptr<Session> signIn(DemoBackend& backend, const QString& password) {
    DemoHttp http(backend);
    const auto [status, body] =
        http.post(u"/auth/login"_s, {{u"email"_s, u"julien@bistrot-halles.fr"_s}, {u"password"_s, password}});
    EXPECT_EQ(status, 200) << body.toStdString();
    std::unique_ptr<Session> session = socketOf(backend, objectOf(body).value("access_token"_L1).toString());
    session->refresh = objectOf(body).value("refresh_token"_L1).toString();
    return session;
}

// Not a mere query: a 200 here spends the token, and using it once more would end its session.
int refreshStatus(DemoBackend& backend, const QString& refresh) {
    DemoHttp http(backend);
    return http.post(u"/auth/refresh-token"_s, {{u"refresh_token"_s, refresh}}).first;
}

// What a GET with the token gets: a person's own account, or a terminal's current operator.
int accessStatus(DemoBackend& backend, const QString& access, const QString& path = u"/users/me"_s) {
    // A new client each time, so that only the given token can account for the answer.
    DemoHttp http(backend);
    http.setToken(access);
    return http.get(path).first;
}

// The cases share one backend and run in order, each starting with new sign-ins, so each must
// leave Julien able to sign in again.
TEST(DemoSessionsEnd, AResetADeactivationAndASignOutEachEndTheTokensAndTheSocket) {
    DemoBackend backend(DemoOptions{});
    DemoHttp camille(backend, u"camille@bistrot-halles.fr"_s, u"Halles2026!"_s);
    // The cases hold this by reference and the password reset rewrites it: the first three sign in
    // with Julien2026!, the deactivation with the temporary password.
    QString password = u"Julien2026!"_s;
    const QJsonObject names{{u"first_name"_s, u"Julien"_s}, {u"last_name"_s, u"Lefèvre"_s}};
    struct Case {
        const char* what;
        // Gets the session to be ended. Only the sign-out needs it, as the other cases act on the
        // account through its manager.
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
             // He is made active again before anything is checked. The 401s that follow then come
             // from sessions that ended, not from an account that is switched off, and old tokens
             // must not revive with it.
             QJsonObject body = names;
             body.insert(u"is_active"_s, false);
             EXPECT_EQ(camille.request("PUT", u"/users/user-julien-lefevre"_s, {}, body).first, 200);
             body.insert(u"is_active"_s, true);
             EXPECT_EQ(camille.request("PUT", u"/users/user-julien-lefevre"_s, {}, body).first, 200);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A second session beside the one passed to `end`, to show how far each ending reaches.
        const std::unique_ptr<Session> other = signIn(backend, password);
        const std::unique_ptr<Session> session = signIn(backend, password);
        // Shows that the token worked beforehand, without which a 401 afterwards would prove
        // nothing.
        ASSERT_EQ(accessStatus(backend, session->access), 200);
        c.end(*session);
        // The closing reaches the client through the event loop, hence the wait.
        EXPECT_TRUE(tavik::test::waitUntil([&] { return session->closed; }, 5s)) << "the socket";
        EXPECT_EQ(refreshStatus(backend, session->refresh), 401);
        EXPECT_EQ(accessStatus(backend, session->access), 401);
        // A sign-out ends its own session only; the others end every one.
        const bool ownOnly = QByteArray(c.what) == "his sign-out";
        // After the sign-out the other socket is open and its token gets 200; after the three
        // other cases it is closed and the token gets 401.
        EXPECT_EQ(other->closed, !ownOnly);
        EXPECT_EQ(accessStatus(backend, other->access), ownOnly ? 200 : 401);
    }
}

TEST(DemoSessionsEnd, ARefreshTokenUsedTwiceEndsItsSession) {
    DemoBackend backend(DemoOptions{});
    const std::unique_ptr<Session> session = signIn(backend, u"Julien2026!"_s);
    DemoHttp http(backend);
    // Posted directly and not through `refreshStatus`, because the renewed tokens in the body are
    // needed below.
    const auto [status, body] = http.post(u"/auth/refresh-token"_s, {{u"refresh_token"_s, session->refresh}});
    ASSERT_EQ(status, 200);
    const QString renewed = objectOf(body).value("refresh_token"_L1).toString();
    const QString renewedAccess = objectOf(body).value("access_token"_L1).toString();
    ASSERT_EQ(accessStatus(backend, renewedAccess), 200);
    // The spent one again, as a copy of it taken elsewhere would be: the session ends for both.
    EXPECT_EQ(refreshStatus(backend, session->refresh), 401);
    // The renewed token has not been used yet, so its 401 can only come from the second use of the
    // one before it.
    EXPECT_EQ(refreshStatus(backend, renewed), 401);
    EXPECT_EQ(accessStatus(backend, renewedAccess), 401);
    // This socket was opened with the first access token and closes all the same: it follows the
    // session, not the token last issued.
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
    // Waiting for the other socket first gives a wrongly sent closing of his own time to arrive
    // before `own->closed` is read.
    EXPECT_TRUE(tavik::test::waitUntil([&] { return other->closed; }, 5s));
    EXPECT_EQ(refreshStatus(backend, other->refresh), 401);
    EXPECT_EQ(accessStatus(backend, other->access), 401);
    // His own goes on, with the tokens the change handed back as with those it had.
    EXPECT_FALSE(own->closed);
    EXPECT_EQ(accessStatus(backend, objectOf(body).value("access_token"_L1).toString()), 200);
    // Checked after the access token, since a refresh replaces the tokens. The socket is then
    // looked at once more, because the renewal must not close it either.
    EXPECT_EQ(refreshStatus(backend, objectOf(body).value("refresh_token"_L1).toString()), 200);
    EXPECT_FALSE(own->closed);
}

TEST(DemoSessionsEnd, OneTokenHoldsAFewSocketsNotAllTheServers) {
    DemoBackend backend(DemoOptions{});
    // Its socket counts towards the limit as the first of the sixteen.
    const std::unique_ptr<Session> session = signIn(backend, u"Julien2026!"_s);
    // Declared before the sockets: closing them at the end still reaches their slots.
    int refused = 0;
    std::vector<std::unique_ptr<QWebSocket>> more;
    for (int i = 0; i < 40; ++i) {
        auto socket = std::make_unique<QWebSocket>();
        QObject::connect(socket.get(), &QWebSocket::disconnected, socket.get(),
                         [&refused, s = socket.get()] { refused += int(s->closeCode()) == 4029 ? 1 : 0; });
        socket->open(QUrl(u"ws://127.0.0.1:%1/api/ws/?token="_s.arg(backend.port()) + session->access));
        // The slot's plain pointer stays good after the move, as only the ownership passes to the
        // vector.
        more.push_back(std::move(socket));
    }
    // The 40 sockets here and the session's own make 41; 16 are kept, so 25 must be closed. Only
    // the close code 4029 is counted, so a socket lost for another reason does not pass for a
    // refused one.
    EXPECT_TRUE(tavik::test::waitUntil([&] { return refused == 40 + 1 - 16; }, 10s)) << refused;
    // The server's own count, which includes the session's first socket.
    EXPECT_EQ(backend.openSocketCount(), 16);
    EXPECT_FALSE(session->closed) << "the first ones stay";
}

// A terminal signed in with its secret, an operator signed in on it by PIN, and a socket opened
// with each token.
struct Terminal {
    QString own;
    QString operatorToken;
    // The terminal's own socket comes first, then the operator's; both must close when the
    // terminal's sessions end.
    std::vector<std::unique_ptr<Session>> sockets;
};

Terminal signInTerminal(DemoBackend& backend, const QString& code, const QString& secret) {
    DemoHttp http(backend);
    const auto [status, body] =
        http.post(u"/auth/device/login"_s, {{u"code"_s, code}, {u"device_secret"_s, secret}});
    EXPECT_EQ(status, 200) << body.toStdString();
    Terminal terminal;
    terminal.own = objectOf(body).value("access_token"_L1).toString();
    // The PIN sign-in is made with the terminal's own token, so the terminal has to sign in first.
    // The operator then gets a separate token.
    http.setToken(terminal.own);
    const auto [pinStatus, pinBody] = http.post(u"/auth/device/pin-login"_s, {{u"pin_code"_s, u"432100"_s}});
    EXPECT_EQ(pinStatus, 200) << pinBody.toStdString();
    terminal.operatorToken = objectOf(pinBody).value("access_token"_L1).toString();
    terminal.sockets.push_back(socketOf(backend, terminal.own));
    terminal.sockets.push_back(socketOf(backend, terminal.operatorToken));
    return terminal;
}

TEST(DemoSessionsEnd, AResetOfATerminalsSecretOrItsSwitchOffEndsItsTokensAndSockets) {
    DemoBackend backend(DemoOptions{});
    DemoHttp camille(backend, u"camille@bistrot-halles.fr"_s, u"Halles2026!"_s);
    struct Case {
        const char* what;
        QString code;
        QString secret;
        QString id;
        std::function<void()> end;
    };
    // Declared outside the list because the tablet's case holds it by reference and uses it when
    // `end` runs.
    const QString tablet = u"device-tablette-salle"_s;
    const std::vector<Case> cases{
        {"a reset of the counter's secret", u"CAISSE-HALLES"_s, u"comptoir-halles-2026"_s,
         u"device-caisse-comptoir"_s,
         [&] {
             // The new secret is chosen by the caller, unlike a person's temporary password, so
             // the sign-in at the end of the test can use it.
             EXPECT_EQ(camille
                           .request("PATCH", u"/devices/device-caisse-comptoir/reset-secret"_s, {},
                                    {{u"plain_text_secret"_s, u"Comptoir-Halles-2027!"_s}})
                           .first,
                       204);
         }},
        {"the room tablet switched off and on again", u"SALLE-HALLES"_s, u"salle-halles-2026"_s, tablet,
         [&] {
             // Off and straight on again, so the refusals below show tokens that ended for good
             // rather than a terminal that is still off.
             EXPECT_EQ(camille.request("PUT", u"/devices/"_s + tablet, {}, {{u"is_active"_s, false}}).first,
                       200);
             EXPECT_EQ(camille.request("PUT", u"/devices/"_s + tablet, {}, {{u"is_active"_s, true}}).first,
                       200);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Terminal terminal = signInTerminal(backend, c.code, c.secret);
        // The two tokens are tried on different routes: the terminal's asks for its current
        // operator, the operator's for a person's own account.
        ASSERT_EQ(accessStatus(backend, terminal.own, u"/auth/device/current-operator"_s), 200);
        ASSERT_EQ(accessStatus(backend, terminal.operatorToken), 200);
        c.end();
        for (const std::unique_ptr<Session>& socket : terminal.sockets) {
            EXPECT_TRUE(tavik::test::waitUntil([&] { return socket->closed; }, 5s)) << "a socket";
        }
        EXPECT_EQ(accessStatus(backend, terminal.own, u"/auth/device/current-operator"_s), 401)
            << "the terminal's own token";
        EXPECT_EQ(accessStatus(backend, terminal.operatorToken), 401) << "its operator's";
        DemoHttp renewal(backend);
        renewal.setToken(terminal.own);
        // Were renewal still open, a terminal could trade its ended token for a working one.
        EXPECT_EQ(renewal.post(u"/auth/device/renew-token"_s, {}).first, 401) << "nor renewed";
        // Sockets opened with the old tokens are refused.
        auto late = std::make_unique<QWebSocket>();
        bool refused = false;
        QObject::connect(late.get(), &QWebSocket::disconnected, late.get(), [&] { refused = true; });
        // The same address and token that opened a working socket before the reset or the
        // switch-off.
        late->open(QUrl(u"ws://127.0.0.1:%1/api/ws/?token="_s.arg(backend.port()) + terminal.own));
        EXPECT_TRUE(tavik::test::waitUntil([&] { return refused; }, 5s));
    }
    // The counter signs in again with its new secret.
    DemoHttp http(backend);
    // A reset ends the old sessions without shutting the terminal out: the same code signs in with
    // the new secret.
    EXPECT_EQ(http.post(u"/auth/device/login"_s,
                        {{u"code"_s, u"CAISSE-HALLES"_s}, {u"device_secret"_s, u"Comptoir-Halles-2027!"_s}})
                  .first,
              200);
}

}  // namespace sessions_end_test
