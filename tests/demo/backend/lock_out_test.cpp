// A stranger who knows an e-mail, a terminal's code or a guest's address cannot lock its owner
// out: wrong sign-ins are counted per source and per account, a device the account signed in from
// before keeps signing in with the right secret, a PIN pad's waits stay short, the counts are
// bounded and forgotten, and a guest's lock ends in time or through the e-mail its owner is sent.

#include <gtest/gtest.h>

#include "areas/sign_in_throttle.h"
#include "backend/demo_backend.h"
#include "e2e/demo_http.h"
#include "support/async_test.h"

#include <QHostAddress>
#include <QJsonDocument>
#include <QTcpSocket>

#include <functional>
#include <vector>

using namespace std::chrono_literals;
using namespace Qt::StringLiterals;
using tavik::demo::DemoBackend;
using tavik::demo::DemoOptions;
using tavik::e2e::DemoHttp;

namespace lock_out_test {

QJsonObject objectOf(const QByteArray& body) {
    return QJsonDocument::fromJson(body).object();
}

struct Door {
    const char* what;
    QString path;
    std::function<QJsonObject(bool right)> body;
};

TEST(DemoLockOut, AStrangersWrongTriesLeaveTheKnownDeviceSigningIn) {
    const std::vector<Door> doors{
        {"the owner's e-mail", u"/auth/login"_s,
         [](bool right) {
             return QJsonObject{{u"email"_s, u"camille@bistrot-halles.fr"_s},
                                {u"password"_s, right ? u"Halles2026!"_s : u"devine"_s}};
         }},
        {"the counter's terminal", u"/auth/device/login"_s,
         [](bool right) {
             return QJsonObject{{u"code"_s, u"CAISSE-HALLES"_s},
                                {u"device_secret"_s, right ? u"comptoir-halles-2026"_s : u"devine"_s}};
         }},
    };
    for (const Door& door : doors) {
        SCOPED_TRACE(door.what);
        DemoBackend backend(DemoOptions{});
        DemoHttp owner(backend);
        ASSERT_EQ(owner.post(door.path, door.body(true)).first, 200) << "the device it signed in from before";
        DemoHttp stranger(backend);
        for (int i = 0; i < 11; ++i) {
            const int status = stranger.post(door.path, door.body(false)).first;
            EXPECT_TRUE(status == 401 || status == 429) << status;
        }
        EXPECT_EQ(stranger.post(door.path, door.body(true)).first, 429)
            << "the stranger waits, right or wrong";
        // A wrong try per wait keeps the stranger out, never the owner.
        backend.setClock(backend.now().addSecs(16 * 60));
        EXPECT_EQ(stranger.post(door.path, door.body(false)).first, 401);
        EXPECT_EQ(stranger.post(door.path, door.body(true)).first, 429);
        EXPECT_EQ(owner.post(door.path, door.body(true)).first, 200);
        // The owner's own slips count on the owner's device alone.
        for (int i = 0; i < 5; ++i) {
            owner.post(door.path, door.body(false));
        }
        EXPECT_EQ(owner.post(door.path, door.body(true)).first, 429);
    }
}

TEST(DemoLockOut, ASourceThatTriesManyAccountsWaitsAndTheCountsStayBounded) {
    DemoBackend backend(DemoOptions{});
    DemoHttp owner(backend);
    const QJsonObject camille{{u"email"_s, u"camille@bistrot-halles.fr"_s},
                              {u"password"_s, u"Halles2026!"_s}};
    ASSERT_EQ(owner.post(u"/auth/login"_s, camille).first, 200);
    DemoHttp stranger(backend);
    const auto tryAddress = [&](int i) {
        return stranger
            .post(u"/auth/login"_s,
                  {{u"email"_s, u"inconnu%1@example.fr"_s.arg(i)}, {u"password"_s, u"devine"_s}})
            .first;
    };
    // 20 addresses answer 401, then the source waits whatever the address.
    for (int i = 0; i < 20; ++i) {
        ASSERT_EQ(tryAddress(i), 401) << i;
    }
    EXPECT_EQ(tryAddress(20), 429);
    for (int i = 21; i < 300; ++i) {
        tryAddress(i);
    }
    EXPECT_EQ(owner.post(u"/auth/login"_s, camille).first, 200) << "the owner's known device";
    // A count per address that got through, and the source's: the waits let few through.
    const QString counts =
        tavik::demo::sign_in_throttle::countsOf(tavik::demo::sign_in_throttle::Secret::Password);
    EXPECT_LE(backend.store().rows(counts).size(), 50);
    // An hour after the last wrong try, what was counted is forgotten.
    backend.setClock(backend.now().addSecs(2 * 3600));
    EXPECT_EQ(
        stranger.post(u"/auth/login"_s, {{u"email"_s, u"autre@example.fr"_s}, {u"password"_s, u"x"_s}}).first,
        401);
    EXPECT_LE(backend.store().rows(counts).size(), 3);
}

TEST(DemoLockOut, APinPadsWrongTriesSlowItForSecondsNotTheTeamForMinutes) {
    DemoBackend backend(DemoOptions{});
    DemoHttp till(backend);
    const auto [status, device] =
        till.post(u"/auth/device/login"_s,
                  {{u"code"_s, u"CAISSE-HALLES"_s}, {u"device_secret"_s, u"comptoir-halles-2026"_s}});
    ASSERT_EQ(status, 200);
    till.setToken(objectOf(device).value("access_token"_L1).toString());
    // Each wait waited out, as the one typing does: the next wrong PIN waits longer, up to 30 s.
    int longest = 0;
    for (int i = 0; i < 30; ++i) {
        const auto [pinStatus, body] = till.post(u"/auth/device/pin-login"_s, {{u"pin_code"_s, u"000001"_s}});
        EXPECT_TRUE(pinStatus == 401 || pinStatus == 429) << pinStatus;
        if (pinStatus == 429) {
            const int wait = objectOf(body).value("detail"_L1).toString().section(u' ', -2, -2).toInt();
            longest = std::max(longest, wait);
            backend.setClock(backend.now().addSecs(wait));
        }
    }
    EXPECT_GT(longest, 1);
    EXPECT_LE(longest, 30) << "seconds at most";
    backend.setClock(backend.now().addSecs(31));
    EXPECT_EQ(till.post(u"/auth/device/pin-login"_s, {{u"pin_code"_s, u"432100"_s}}).first, 200);
}

TEST(DemoLockOut, AGuestsLockEndsInTimeOrThroughTheEmailAndTellsNothingOfTheAddress) {
    DemoBackend backend(DemoOptions{});
    DemoHttp guest(backend);
    const auto signIn = [&](const QString& email, const QString& password) {
        return guest.post(u"/auth/customer/login"_s, {{u"email"_s, email}, {u"password"_s, password}});
    };
    struct Case {
        const char* what;
        QString email;
    };
    const std::vector<Case> cases{{"an account", u"lea.martin@example.fr"_s},
                                  {"an address without one", u"personne@example.fr"_s}};
    std::vector<QByteArray> answers;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        for (int i = 0; i < 5; ++i) {
            EXPECT_EQ(signIn(c.email, u"devine"_s).first, 401);
        }
        const auto [status, body] = signIn(c.email, u"devine"_s);
        EXPECT_EQ(status, 403);
        EXPECT_EQ(objectOf(body).value("code"_L1).toString(), u"CUSTOMER_ACCOUNT_LOCKED"_s);
        answers.push_back(body);
    }
    EXPECT_EQ(answers[0], answers[1]) << "the same answer whether the address has an account";
    // The account's owner was sent the link that unlocks it.
    const QList<QJsonObject> mails = backend.sentMails();
    ASSERT_EQ(mails.size(), 1);
    EXPECT_EQ(mails[0].value("to"_L1).toString(), u"lea.martin@example.fr"_s);
    const QString text = mails[0].value("text"_L1).toString();
    const QString link = text.mid(text.indexOf(u"/auth/customer/unlock/"_s));
    EXPECT_EQ(signIn(u"lea.martin@example.fr"_s, u"Montorgueil26!"_s).first, 403) << "locked, even right";
    EXPECT_EQ(guest.get(link.trimmed()).first, 200);
    EXPECT_EQ(guest.get(link.trimmed()).first, 404) << "the link serves once";
    const auto unlocked = signIn(u"lea.martin@example.fr"_s, u"Montorgueil26!"_s);
    EXPECT_EQ(unlocked.first, 200) << unlocked.second.toStdString();
    // The address without an account unlocks in time; the seed's locked account too.
    backend.setClock(backend.now().addSecs(tavik::demo::sign_in_throttle::kGuestLockSeconds + 1));
    EXPECT_EQ(signIn(u"personne@example.fr"_s, u"devine"_s).first, 401);
    EXPECT_EQ(signIn(u"bloque@example.fr"_s, u"Verrouille2026!"_s).first, 200);
}

// A sign-in from another address of this machine (127.0.0.2, on the loopback as 127.0.0.1 is): a
// stranger elsewhere. The status of the answer.
int postFrom(DemoBackend& backend, const QString& path, const QJsonObject& body) {
    QTcpSocket socket;
    EXPECT_TRUE(socket.bind(QHostAddress(u"127.0.0.2"_s)));
    socket.connectToHost(QHostAddress::LocalHost, backend.port());
    const QByteArray json = QJsonDocument(body).toJson(QJsonDocument::Compact);
    socket.write("POST /api" + path.toUtf8() +
                 " HTTP/1.1\r\nHost: 127.0.0.1:" + QByteArray::number(backend.port()) +
                 "\r\nContent-Type: application/json\r\nConnection: close\r\nContent-Length: " +
                 QByteArray::number(json.size()) + "\r\n\r\n" + json);
    QByteArray answer;
    EXPECT_TRUE(tavik::test::waitUntil(
        [&] {
            answer += socket.readAll();
            return socket.state() == QAbstractSocket::UnconnectedState;
        },
        10s));
    answer += socket.readAll();
    return answer.mid(9, 3).toInt();
}

TEST(DemoLockOut, AStrangersGuessesElsewhereNeverKeepTheOwnerOutOfANewDevice) {
    struct Case {
        const char* what;
        QString path;
        QJsonObject right;
        QJsonObject wrong;
        int locked;  // what the stranger gets once locked out
    };
    const std::vector<Case> cases{
        {"the owner's e-mail",
         u"/auth/login"_s,
         {{u"email"_s, u"camille@bistrot-halles.fr"_s}, {u"password"_s, u"Halles2026!"_s}},
         {{u"email"_s, u"camille@bistrot-halles.fr"_s}, {u"password"_s, u"devine"_s}},
         429},
        {"a guest's loyalty account",
         u"/auth/customer/login"_s,
         {{u"email"_s, u"lea.martin@example.fr"_s}, {u"password"_s, u"Montorgueil26!"_s}},
         {{u"email"_s, u"lea.martin@example.fr"_s}, {u"password"_s, u"devine"_s}},
         403},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        DemoBackend backend(DemoOptions{});
        // Locked out, then one wrong try per wait, again and again.
        for (int round = 0; round < 4; ++round) {
            for (int i = 0; i < 6; ++i) {
                postFrom(backend, c.path, c.wrong);
            }
            EXPECT_EQ(postFrom(backend, c.path, c.right), c.locked) << "the stranger waits, right or wrong";
            // The owner, on a device never used before, signs in.
            DemoHttp owner(backend);
            EXPECT_EQ(owner.post(c.path, c.right).first, 200) << "round " << round;
            backend.setClock(backend.now().addSecs(16 * 60));
        }
    }
}

TEST(DemoLockOut, AnAddressLockedAgainAndAgainSendsItsOwnerOneLinkAndKeepsItHashed) {
    DemoBackend backend(DemoOptions{});
    DemoHttp guest(backend);
    for (int round = 0; round < 3; ++round) {
        for (int i = 0; i < 5; ++i) {
            guest.post(u"/auth/customer/login"_s,
                       {{u"email"_s, u"lea.martin@example.fr"_s}, {u"password"_s, u"x"_s}});
        }
        backend.setClock(backend.now().addSecs(16 * 60));
    }
    ASSERT_EQ(backend.sentMails().size(), 1) << "one link while it holds";
    const QString text = backend.sentMails()[0].value("text"_L1).toString();
    const QString token = text.mid(text.indexOf(u"/auth/customer/unlock/"_s)).section(u'/', 4).trimmed();
    ASSERT_FALSE(token.isEmpty());
    // The database keeps no link in clear, only its digest.
    for (const QString& collection : backend.store().collections()) {
        for (const QJsonObject& row : backend.store().rows(collection)) {
            EXPECT_FALSE(QJsonDocument(row).toJson().contains(token.toUtf8())) << collection.toStdString();
        }
    }
}

}  // namespace lock_out_test
