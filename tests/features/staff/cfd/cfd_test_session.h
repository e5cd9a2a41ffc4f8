#pragma once

// A provider container for the customer display over the stand-in back-end: the till's test
// session (fake clock, preferences in memory, a settable authentication state, restaurant r1)
// with "/cfd/snapshot" answered, and the snapshots the back-end received.

#include "features/staff/cfd/state/cfd_publisher.h"
#include "features/staff/pos/pos_test_session.h"
#include "support/async_test.h"

#include <gtest/gtest.h>

#include <QJsonDocument>

namespace tavik::cfd::test {

using namespace std::chrono_literals;
using tavik::test::StandInBackend;
using tavik::test::StandInResponse;

inline DeviceModel cfdTerminal(const QString& id, const QString& name,
                               const QString& code = QStringLiteral("T1")) {
    DeviceModel d;
    d.id = id;
    d.idResto = QStringLiteral("r1");
    d.name = name;
    d.code = code;
    return d;
}

// A record's JSON as the server sends it.
template <class R>
QJsonObject cfdServerJson(const R& record) {
    return QJsonDocument::fromJson(record.toJson().toBytes()).object();
}

inline UserModel cfdUser(const QString& id, const QString& firstName, UserRole role = UserRole::caissier) {
    UserModel u;
    u.id = id;
    u.firstName = firstName;
    u.role = role;
    u.idResto = QStringLiteral("r1");
    return u;
}

inline AuthState cfdOperatorOn(const DeviceModel& device, const UserModel& user) {
    AuthStateAuthenticatedDeviceOperator s;
    s.device = device;
    s.user = user;
    return s;
}

inline AuthState cfdTerminalWaiting(const DeviceModel& device) {
    AuthStateAuthenticatedDevicePending s;
    s.device = device;
    return s;
}

inline AuthState cfdPersonal(const UserModel& user) {
    AuthStateAuthenticatedUser s;
    s.user = user;
    s.accessToken = QStringLiteral("staff-token");
    return s;
}

// The session as the test sets it; locking the terminal and signing it out are counted and change
// the state as the real notifier would.
class CfdTestAuth : public pos::test::SettableAuthNotifier {
  public:
    QCoro::Task<> logoutOperator() override {
        ++locks;
        if (const auto* op = std::get_if<AuthStateAuthenticatedDeviceOperator>(&state())) {
            set(cfdTerminalWaiting(op->device));
        }
        co_return;
    }
    QCoro::Task<> quitDevice() override {
        ++quits;
        set(AuthStateUnauthenticated{});
        co_return;
    }
    int locks = 0;
    int quits = 0;
};

struct CfdTestSession {
    explicit CfdTestSession(std::optional<QString> restoId = QStringLiteral("r1"),
                            std::vector<Override> extra = {}) {
        backend.on("POST", "/cfd/snapshot", StandInResponse::json(QJsonObject{{"ok", true}}));
        extra.insert(extra.begin(),
                     authNotifierProvider.overrideWith([] { return std::make_shared<CfdTestAuth>(); }));
        container = std::make_unique<ProviderContainer>(
            session.overrides(backend, std::move(restoId), std::move(extra)));
    }

    CfdTestAuth& auth() { return static_cast<CfdTestAuth&>(container->notifier(authNotifierProvider)); }
    void setAuth(AuthState state) { auth().set(std::move(state)); }
    CfdPublisher& publisher() { return *container->read(cfdPublisherProvider); }
    FakeClock& clock() { return *session.clock; }

    // The snapshot bodies received so far, exactly as sent.
    QList<QByteArray> posted() const {
        QList<QByteArray> bodies;
        for (const auto& r : backend.requests("POST", QStringLiteral("/cfd/snapshot"))) {
            bodies << r.body;
        }
        return bodies;
    }
    // The screens received so far, in order.
    QStringList postedScreens() const {
        QStringList screens;
        for (const QByteArray& body : posted()) {
            screens << QJsonDocument::fromJson(body).object().value(QStringLiteral("screen")).toString();
        }
        return screens;
    }
    // Moves the fake clock, then lets the posts that left reach the back-end.
    void advance(std::chrono::milliseconds by, int expectedTotal) {
        clock().advance(by);
        if (expectedTotal > int(posted().size())) {
            EXPECT_TRUE(backend.waitForRequests("POST", QStringLiteral("/cfd/snapshot"), expectedTotal));
        } else {
            tavik::test::runEventsFor(30ms);
        }
        EXPECT_EQ(posted().size(), expectedTotal);
    }

    StandInBackend backend;
    tavik::test::OfflineTestSession session;
    std::unique_ptr<ProviderContainer> container;
};

}  // namespace tavik::cfd::test
