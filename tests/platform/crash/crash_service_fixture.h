#pragma once

// A crash-reporting service played by the stand-in back-end, and the current client pointed at
// it. Shared by the crash-reporting tests of several folders.

#include "platform/crash/crash_client.h"
#include "support/async_test.h"
#include "support/stand_in_backend.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>

#include <functional>

namespace tavik::test {

// The event of an envelope: its third line.
inline QJsonObject envelopeEvent(const QByteArray& envelope) {
    const QList<QByteArray> lines = envelope.split('\n');
    return lines.size() >= 3 ? QJsonDocument::fromJson(lines.at(2)).object() : QJsonObject();
}

// The tags of an event as a map.
inline QJsonObject eventTags(const QJsonObject& event) {
    return event.value(QStringLiteral("tags")).toObject();
}

// The outermost exception entry of an event.
inline QJsonObject outerException(const QJsonObject& event) {
    const QJsonArray values =
        event.value(QStringLiteral("exception")).toObject().value(QStringLiteral("values")).toArray();
    return values.isEmpty() ? QJsonObject() : values.last().toObject();
}

class CrashServiceFixture {
  public:
    static constexpr char kProject[] = "7";
    static constexpr char kEnvelopePath[] = "/7/envelope/";

    CrashServiceFixture() {
        backend.on("POST", kEnvelopePath, StandInResponse::json(QJsonObject{{"id", "x"}}));
    }
    ~CrashServiceFixture() { CrashClient::close(); }

    // "http://public-key@127.0.0.1:<port>/7": events go to /api/7/envelope/.
    QString dsn() const {
        return QStringLiteral("http://public-key@127.0.0.1:%1/%2")
            .arg(backend.port())
            .arg(QLatin1String(kProject));
    }

    // Initialises the current client against the stand-in service; `configure` adds to the options.
    void initClient(const std::function<void(CrashOptions&)>& configure = {}) {
        CrashClient::init(
            [&](CrashOptions& options) {
                options.dsn = dsn();
                options.environment = QStringLiteral("prod");
                options.outboxDirectory = outbox.path();
                if (configure) {
                    configure(options);
                }
            },
            {});
    }

    QList<QJsonObject> events() const {
        QList<QJsonObject> result;
        for (const RecordedRequest& request : backend.requests("POST", kEnvelopePath)) {
            result.append(envelopeEvent(request.body));
        }
        return result;
    }

    [[nodiscard]] bool waitForEvents(int count) {
        return backend.waitForRequests("POST", kEnvelopePath, count);
    }

    StandInBackend backend;
    QTemporaryDir outbox;
};

}  // namespace tavik::test
