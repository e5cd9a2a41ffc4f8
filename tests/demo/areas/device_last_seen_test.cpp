// A terminal's last contact as the restaurant's terminals page and the publisher's restaurant page
// read it, while the demo's day goes on: the kitchen screen, online, keeps in touch; the terrace
// tablet, switched off hours before, keeps the moment it was last seen.

#include <gtest/gtest.h>

#include "areas/area_support.h"
#include "backend/demo_backend.h"
#include "e2e/demo_http.h"

#include "support/async_test.h"

#include <QDateTime>
#include <QJsonArray>
#include <QJsonDocument>
#include <QMap>
#include <QWebSocket>

using namespace Qt::StringLiterals;
namespace area = tavik::demo::area;
using tavik::demo::DemoBackend;
using tavik::demo::DemoOptions;
using tavik::e2e::DemoHttp;

namespace {

// Each terminal's last contact by name, as the owner's terminals page and the publisher read it.
struct Readings {
    QMap<QString, QDateTime> owner;
    QMap<QString, QDateTime> publisher;
};

Readings readLastSeen(DemoHttp& owner, DemoHttp& publisher) {
    Readings read;
    const auto [status, body] = owner.get(u"/devices"_s, {{u"id_resto"_s, u"resto-bistrot-halles"_s}});
    EXPECT_EQ(status, 200);
    for (const QJsonValue& device : QJsonDocument::fromJson(body).array()) {
        read.owner.insert(device["name"_L1].toString(),
                          QDateTime::fromString(device["last_seen_at"_L1].toString(), Qt::ISODateWithMs));
    }
    const QJsonObject resto = publisher.object(u"/admin/restos/resto-bistrot-halles"_s);
    for (const QJsonValue& device : resto["activite"_L1]["devices"_L1].toArray()) {
        read.publisher.insert(device["nom"_L1].toString(),
                              QDateTime::fromString(device["last_seen"_L1].toString(), Qt::ISODateWithMs));
    }
    return read;
}

TEST(DeviceLastSeen, AnOnlineTerminalKeepsInTouchAndOneSwitchedOffKeepsItsLastContact) {
    // In the afternoon of today's service: early in the morning, the tablet's hours off would be
    // squeezed into the few minutes the service has run.
    DemoOptions options;
    options.startAt = area::serviceDayStart(QDateTime::currentDateTime()).addSecs(9 * 3600);
    DemoBackend backend(options);
    DemoHttp owner(backend, u"camille@bistrot-halles.fr"_s, u"Halles2026!"_s);
    DemoHttp publisher(backend, u"sophie.garnier@tavik.fr"_s, u"TavikAdmin2026!"_s);
    const Readings before = readLastSeen(owner, publisher);
    ASSERT_TRUE(before.owner.value(u"Tablette terrasse"_s).isValid());
    ASSERT_TRUE(before.owner.value(u"Écran cuisine"_s).isValid());
    // One fact on both sides, within the few seconds between the two reads.
    for (const QString& name : {u"Tablette terrasse"_s, u"Écran cuisine"_s}) {
        EXPECT_LT(std::abs(before.owner.value(name).secsTo(before.publisher.value(name))), 5)
            << name.toStdString();
    }
    EXPECT_LT(before.owner.value(u"Écran cuisine"_s).secsTo(backend.now()), 5 * 60);
    EXPECT_GT(before.owner.value(u"Tablette terrasse"_s).secsTo(backend.now()), 60 * 60);

    // Thirty-five minutes later.
    backend.setClock(backend.now().addSecs(35 * 60));
    const Readings later = readLastSeen(owner, publisher);
    EXPECT_EQ(later.owner.value(u"Tablette terrasse"_s), before.owner.value(u"Tablette terrasse"_s));
    EXPECT_EQ(later.publisher.value(u"Tablette terrasse"_s), before.publisher.value(u"Tablette terrasse"_s));
    EXPECT_LT(later.owner.value(u"Écran cuisine"_s).secsTo(backend.now()), 5 * 60);
    EXPECT_LT(later.publisher.value(u"Écran cuisine"_s).secsTo(backend.now()), 5 * 60);
}

// The counter till's last contact is its last sign-in, request or socket frame, whichever came
// last, on the owner's terminals page and the publisher's card alike; a till that polls stores it
// once every half-minute at most.
TEST(DeviceLastSeen, ATerminalsLastContactIsItsLastSignInRequestOrFrame) {
    DemoOptions options;
    options.startAt = area::serviceDayStart(QDateTime::currentDateTime()).addSecs(3 * 3600);
    DemoBackend backend(options);
    DemoHttp owner(backend, u"camille@bistrot-halles.fr"_s, u"Halles2026!"_s);
    DemoHttp publisher(backend, u"sophie.garnier@tavik.fr"_s, u"TavikAdmin2026!"_s);
    const QString till = u"Caisse comptoir"_s;
    EXPECT_FALSE(readLastSeen(owner, publisher).owner.value(till).isValid()) << "never signed in";

    DemoHttp device(backend);
    QString token;
    QWebSocket socket;
    const std::function<void()> signIn = [&] {
        const auto [status, body] = device.post(
            u"/auth/device/login"_s,
            QJsonObject{{u"code"_s, u"CAISSE-HALLES"_s}, {u"device_secret"_s, u"comptoir-halles-2026"_s}});
        ASSERT_EQ(status, 200) << body.toStdString();
        token = QJsonDocument::fromJson(body).object().value("access_token"_L1).toString();
        device.setToken(token);
    };
    const std::function<void()> request = [&] {
        EXPECT_EQ(device.get(u"/auth/device/current-operator"_s).first, 200);
    };
    const std::function<void()> frame = [&] {
        if (socket.state() != QAbstractSocket::ConnectedState) {
            QUrl url = backend.baseUrl();
            url.setScheme(u"ws"_s);
            url.setPath(url.path() + u"/ws/"_s);
            url.setQuery(u"token="_s + token);
            socket.open(url);
            ASSERT_TRUE(
                tavik::test::waitUntil([&] { return socket.state() == QAbstractSocket::ConnectedState; }));
        }
        socket.sendTextMessage(u"{\"event\":\"ping\"}"_s);
        socket.flush();
    };
    const struct {
        const char* what;
        const std::function<void()>& contact;
        qint64 secondsLater;
        bool stored;
    } rows[] = {
        {"a sign-in", signIn, 0, true},
        {"a request ten minutes later", request, 600, true},
        {"a socket frame ten minutes later", frame, 600, true},
        {"a request ten seconds after the frame: not stored again", request, 10, false},
        {"a frame a minute later", frame, 60, true},
        {"a sign-in five seconds later: always stored", signIn, 5, true},
    };
    QDateTime last;
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        backend.setClock(backend.now().addSecs(row.secondsLater));
        const QDateTime at = backend.now();
        row.contact();
        ASSERT_TRUE(tavik::test::waitUntil([&] {
            const QDateTime seen = readLastSeen(owner, publisher).owner.value(till);
            return row.stored ? seen.isValid() && std::abs(seen.secsTo(at)) < 5 : seen == last;
        })) << readLastSeen(owner, publisher).owner.value(till).toString(Qt::ISODate).toStdString();
        const Readings read = readLastSeen(owner, publisher);
        EXPECT_EQ(read.publisher.value(till), read.owner.value(till)) << "one stored value";
        last = read.owner.value(till);
    }
}

}  // namespace
