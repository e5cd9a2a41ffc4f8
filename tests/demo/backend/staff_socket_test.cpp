// The publisher's real-time channel ("/ws/staff") carries every restaurant's support chat: only
// the publisher's team is let in, as on the REST console's routes; on the restaurant's channel
// ("/ws/"), a conversation reaches its own person only.

#include <gtest/gtest.h>

#include "backend/demo_backend.h"
#include "e2e/demo_http.h"
#include "support/async_test.h"

#include <QJsonDocument>
#include <QWebSocket>

#include <chrono>

using namespace std::chrono_literals;
using namespace Qt::StringLiterals;
using tavik::demo::DemoBackend;
using tavik::demo::DemoOptions;

namespace {

// `subject` and `kind` become the claims of the token, and `admitted` is whether the channel
// should keep the socket open.
struct StaffSocketCase {
    const char* who;
    QString subject;
    QString kind;
    bool admitted;
};

// Covers a person from a restaurant, a terminal and a member of the publisher's team. The first
// two hold valid tokens and are still turned away.
TEST(DemoStaffSocket, AdmitsThePublishersTeamOnly) {
    DemoBackend backend(DemoOptions{});
    const std::vector<StaffSocketCase> cases{
        {"a restaurant's owner", u"user-camille-moreau"_s, u"user"_s, false},
        {"a shared terminal", u"device-caisse-comptoir"_s, u"device"_s, false},
        {"the publisher's staff", u"user-sophie-garnier"_s, u"user"_s, true},
    };
    for (const StaffSocketCase& c : cases) {
        SCOPED_TRACE(c.who);
        // The token is issued directly for the subject, with no sign-in, so a person and a
        // terminal are set up in the same way.
        const QString token = backend.tokens().issue(QJsonObject{{u"sub"_s, c.subject}, {u"kind"_s, c.kind}},
                                                     300s, backend.now());
        // The backend must recognise the token first. Otherwise a refusal could mean a bad token
        // and not a person who has no place on this channel.
        ASSERT_EQ(backend.principalOf(token).kind == tavik::demo::DemoPrincipal::Kind::None, false);
        QWebSocket socket;
        QStringList frames;
        bool closed = false;
        // Both signals are connected before open(), so the first frame or an early close cannot be
        // missed.
        QObject::connect(&socket, &QWebSocket::textMessageReceived, &socket,
                         [&frames](const QString& text) { frames.append(text); });
        QObject::connect(&socket, &QWebSocket::disconnected, &socket, [&closed] { closed = true; });
        socket.open(QUrl(u"ws://127.0.0.1:%1/api/ws/staff?token="_s.arg(backend.port()) + token));
        // Waits for whichever comes first, a frame or the close, so an unexpected outcome fails on
        // the expectations below without using up the whole five seconds.
        ASSERT_TRUE(tavik::test::waitUntil([&] { return closed || !frames.isEmpty(); }, 5s));
        if (c.admitted) {
            // value(0) gives an empty string when no frame came, so a refused socket fails the
            // comparison without an out-of-range access.
            EXPECT_EQ(frames.value(0), uR"({"event":"ws_staff_connected"})"_s);
            EXPECT_EQ(backend.openSocketCount(), 1);
        } else {
            // The wait above may have ended on a frame, so the close is awaited by itself before
            // its code is read.
            ASSERT_TRUE(tavik::test::waitUntil([&] { return closed; }, 5s));
            EXPECT_TRUE(frames.isEmpty()) << frames.join(u' ').toStdString();
            // Told to stop rather than to renew its token and come back.
            EXPECT_EQ(int(socket.closeCode()), 4006);
            EXPECT_EQ(backend.openSocketCount(), 0);
        }
        socket.close();
        // The backend notices the close a little later. Each case counts the open sockets, so the
        // next one must start from zero.
        ASSERT_TRUE(tavik::test::waitUntil([&] { return backend.openSocketCount() == 0; }, 5s));
    }
}

// A socket opened with a token, and the frames it receives.
struct Listener {
    // The lambda keeps `this`, so a listener must stay at the same address for as long as its
    // socket lives. The token is appended after the arg() calls, so nothing in it is taken for a
    // place marker.
    Listener(DemoBackend& backend, const QString& path, const QString& token) {
        QObject::connect(&socket, &QWebSocket::textMessageReceived, &socket,
                         [this](const QString& text) { frames.append(text); });
        socket.open(QUrl(u"ws://127.0.0.1:%1/api%2?token="_s.arg(backend.port()).arg(path) + token));
    }
    // Looks through all the frames received so far, so other events arriving before or after do
    // not matter. A frame that is not a JSON object has no event and does not match.
    bool heard(const QString& event) const {
        return std::any_of(frames.begin(), frames.end(), [&](const QString& frame) {
            return QJsonDocument::fromJson(frame.toUtf8()).object().value("event"_L1).toString() == event;
        });
    }
    QWebSocket socket;
    QStringList frames;
};

TEST(DemoStaffSocket, TheOwnersChatReachesHerAndThePublishersTeamOnly) {
    DemoBackend backend(DemoOptions{});
    const auto tokenOf = [&backend](const QString& subject, const QString& kind) {
        return backend.tokens().issue(QJsonObject{{u"sub"_s, subject}, {u"kind"_s, kind}}, 300s,
                                      backend.now());
    };
    struct Case {
        const char* who;
        QString path;
        QString token;
        bool hears;
    };
    // The first two entries are the ones that should hear the message, and the waits below reach
    // them by index, so they must stay first.
    std::vector<Case> cases{
        {"the owner herself", u"/ws/"_s, tokenOf(u"user-camille-moreau"_s, u"user"_s), true},
        {"the publisher's team", u"/ws/staff"_s, tokenOf(u"user-sophie-garnier"_s, u"user"_s), true},
        {"the kitchen screen's terminal", u"/ws/"_s, tokenOf(u"device-tablette-salle"_s, u"device"_s), false},
        {"the counter's terminal (customer display)", u"/ws/"_s,
         tokenOf(u"device-caisse-comptoir"_s, u"device"_s), false},
        {"the manager of the same restaurant", u"/ws/"_s, tokenOf(u"user-julien-lefevre"_s, u"user"_s),
         false},
        {"another restaurant's owner", u"/ws/"_s, tokenOf(u"user-margaux-lambert"_s, u"user"_s), false},
    };
    // Held by pointer so that the vector can grow without moving a listener whose address its own
    // lambda has captured.
    std::vector<std::unique_ptr<Listener>> listeners;
    for (const Case& c : cases) {
        listeners.push_back(std::make_unique<Listener>(backend, c.path, c.token));
    }
    // All six sockets must be open before the message is sent. One that joined late would miss it
    // and pass as "does not hear" for the wrong reason.
    ASSERT_TRUE(tavik::test::waitUntil([&] { return backend.openSocketCount() == int(cases.size()); }, 5s));
    tavik::e2e::DemoHttp owner(backend, u"camille@bistrot-halles.fr"_s, u"Halles2026!"_s);
    ASSERT_EQ(owner.post(u"/chat/conversations/me/messages"_s, {{u"body"_s, u"La caisse ne s'ouvre plus."_s}})
                  .first,
              201);
    ASSERT_TRUE(tavik::test::waitUntil([&] { return listeners[0]->heard(u"chat.message.new"_s); }, 5s));
    ASSERT_TRUE(tavik::test::waitUntil([&] { return listeners[1]->heard(u"chat.message.new"_s); }, 5s));
    // Silence can only be observed by waiting. The two expected listeners have their frame by now,
    // and this leaves time for one wrongly sent to the others to arrive.
    tavik::test::runEventsFor(200ms);
    for (size_t i = 0; i < cases.size(); ++i) {
        EXPECT_EQ(listeners[i]->heard(u"chat.message.new"_s), cases[i].hears) << cases[i].who;
    }
}

}  // namespace
