// The publisher's real-time channel ("/ws/staff") carries every restaurant's support chat: only
// the publisher's team is let in, as on the REST console's routes.

#include <gtest/gtest.h>

#include "backend/demo_backend.h"
#include "support/async_test.h"

#include <QWebSocket>

#include <chrono>

using namespace std::chrono_literals;
using namespace Qt::StringLiterals;
using tavik::demo::DemoBackend;
using tavik::demo::DemoOptions;

namespace {

struct StaffSocketCase {
    const char* who;
    QString subject;
    QString kind;
    bool admitted;
};

TEST(DemoStaffSocket, AdmitsThePublishersTeamOnly) {
    DemoBackend backend(DemoOptions{});
    const std::vector<StaffSocketCase> cases{
        {"a restaurant's owner", u"user-camille-moreau"_s, u"user"_s, false},
        {"a shared terminal", u"device-caisse-comptoir"_s, u"device"_s, false},
        {"the publisher's staff", u"user-sophie-garnier"_s, u"user"_s, true},
    };
    for (const StaffSocketCase& c : cases) {
        SCOPED_TRACE(c.who);
        const QString token = backend.tokens().issue(QJsonObject{{u"sub"_s, c.subject}, {u"kind"_s, c.kind}},
                                                     300s, backend.now());
        ASSERT_EQ(backend.principalOf(token).kind == tavik::demo::DemoPrincipal::Kind::None, false);
        QWebSocket socket;
        QStringList frames;
        bool closed = false;
        QObject::connect(&socket, &QWebSocket::textMessageReceived, &socket,
                         [&frames](const QString& text) { frames.append(text); });
        QObject::connect(&socket, &QWebSocket::disconnected, &socket, [&closed] { closed = true; });
        socket.open(QUrl(u"ws://127.0.0.1:%1/api/ws/staff?token="_s.arg(backend.port()) + token));
        ASSERT_TRUE(tavik::test::waitUntil([&] { return closed || !frames.isEmpty(); }, 5s));
        if (c.admitted) {
            EXPECT_EQ(frames.value(0), uR"({"event":"ws_staff_connected"})"_s);
            EXPECT_EQ(backend.openSocketCount(), 1);
        } else {
            ASSERT_TRUE(tavik::test::waitUntil([&] { return closed; }, 5s));
            EXPECT_TRUE(frames.isEmpty()) << frames.join(u' ').toStdString();
            // Told to stop rather than to renew its token and come back.
            EXPECT_EQ(int(socket.closeCode()), 4006);
            EXPECT_EQ(backend.openSocketCount(), 0);
        }
        socket.close();
        ASSERT_TRUE(tavik::test::waitUntil([&] { return backend.openSocketCount() == 0; }, 5s));
    }
}

}  // namespace
