// Guessing a password, a terminal's secret or a PIN is slowed down: past a few wrong attempts,
// each account or terminal waits (429 with Retry-After), twice as long after each further wrong
// one, and the right secret after the wait signs in. The waits run on the restaurant's clock,
// which the test moves on rather than waiting.

#include <gtest/gtest.h>

#include "backend/demo_backend.h"
#include "support/async_test.h"

#include <QJsonDocument>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPointer>

#include <chrono>
#include <functional>
#include <vector>

using namespace std::chrono_literals;
using namespace Qt::StringLiterals;
using tavik::demo::DemoBackend;
using tavik::demo::DemoOptions;

namespace {

struct Attempt {
    int status = 0;
    int retryAfter = 0;
    QJsonObject body;
};

Attempt postAs(DemoBackend& backend, const QString& token, const QString& path, const QJsonObject& body) {
    QNetworkAccessManager network;
    QNetworkRequest request(QUrl(backend.baseUrl().toString() + path));
    request.setHeader(QNetworkRequest::ContentTypeHeader, u"application/json"_s);
    if (!token.isEmpty()) {
        request.setRawHeader("Authorization", "Bearer " + token.toUtf8());
    }
    QPointer<QNetworkReply> reply = network.post(request, QJsonDocument(body).toJson());
    EXPECT_TRUE(tavik::test::waitUntil([&] { return reply && reply->isFinished(); }, 10s));
    Attempt attempt;
    attempt.status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    attempt.retryAfter = reply->rawHeader("Retry-After").toInt();
    attempt.body = QJsonDocument::fromJson(reply->readAll()).object();
    return attempt;
}

QString counterToken(DemoBackend& backend) {
    return postAs(backend, {}, u"/auth/device/login"_s,
                  {{u"code"_s, u"CAISSE-HALLES"_s}, {u"device_secret"_s, u"comptoir-halles-2026"_s}})
        .body.value("access_token"_L1)
        .toString();
}

struct ThrottleCase {
    const char* what;
    // One sign-in with the right secret or a wrong one.
    std::function<Attempt(DemoBackend&, bool right)> attempt;
    int refused;  // the status of a wrong one
};

std::vector<ThrottleCase> throttleCases() {
    return {
        {"a password",
         [](DemoBackend& b, bool right) {
             return postAs(b, {}, u"/auth/login"_s,
                           {{u"email"_s, u"Julien@bistrot-halles.fr"_s},
                            {u"password"_s, right ? u"Julien2026!"_s : u"Julien2025!"_s}});
         },
         401},
        {"a terminal's secret",
         [](DemoBackend& b, bool right) {
             return postAs(b, {}, u"/auth/device/login"_s,
                           {{u"code"_s, u"SALLE-HALLES"_s},
                            {u"device_secret"_s, right ? u"salle-halles-2026"_s : u"salle-halles-2025"_s}});
         },
         401},
        {"a PIN on the counter's terminal",
         [](DemoBackend& b, bool right) {
             return postAs(b, counterToken(b), u"/auth/device/pin-login"_s,
                           {{u"pin_code"_s, right ? u"432100"_s : u"000001"_s}});
         },
         401},
    };
}

TEST(DemoSignInThrottle, WrongAttemptsMakeTheAccountOrTerminalWaitLongerAndTheRightSecretWorksAfter) {
    for (const ThrottleCase& c : throttleCases()) {
        SCOPED_TRACE(c.what);
        DemoBackend backend(DemoOptions{});
        for (int i = 0; i < 5; ++i) {
            ASSERT_EQ(c.attempt(backend, false).status, c.refused) << "attempt " << i + 1;
        }
        // Now even the right secret waits.
        const Attempt waiting = c.attempt(backend, true);
        EXPECT_EQ(waiting.status, 429);
        EXPECT_EQ(waiting.body.value("code"_L1).toString(), u"TOO_MANY_ATTEMPTS"_s);
        ASSERT_GE(waiting.retryAfter, 1);
        // After the wait, a wrong one again: the next wait is longer.
        backend.setClock(backend.now().addSecs(waiting.retryAfter));
        EXPECT_EQ(c.attempt(backend, false).status, c.refused);
        const Attempt longer = c.attempt(backend, true);
        EXPECT_EQ(longer.status, 429);
        EXPECT_GT(longer.retryAfter, waiting.retryAfter);
        // After that wait, the right secret signs in, and the count starts again.
        backend.setClock(backend.now().addSecs(longer.retryAfter));
        EXPECT_EQ(c.attempt(backend, true).status, 200);
        EXPECT_EQ(c.attempt(backend, false).status, c.refused);
        EXPECT_EQ(c.attempt(backend, true).status, 200);
    }
}

TEST(DemoSignInThrottle, AnotherAccountOrTerminalDoesNotWaitForTheGuessedOne) {
    DemoBackend backend(DemoOptions{});
    for (int i = 0; i < 8; ++i) {
        postAs(backend, {}, u"/auth/login"_s,
               {{u"email"_s, u"julien@bistrot-halles.fr"_s}, {u"password"_s, u"devine%1"_s.arg(i)}});
        postAs(backend, counterToken(backend), u"/auth/device/pin-login"_s,
               {{u"pin_code"_s, u"00000%1"_s.arg(i)}});
    }
    EXPECT_EQ(postAs(backend, {}, u"/auth/login"_s,
                     {{u"email"_s, u"camille@bistrot-halles.fr"_s}, {u"password"_s, u"Halles2026!"_s}})
                  .status,
              200);
    const QString room =
        postAs(backend, {}, u"/auth/device/login"_s,
               {{u"code"_s, u"SALLE-HALLES"_s}, {u"device_secret"_s, u"salle-halles-2026"_s}})
            .body.value("access_token"_L1)
            .toString();
    EXPECT_EQ(postAs(backend, room, u"/auth/device/pin-login"_s, {{u"pin_code"_s, u"432100"_s}}).status, 200);
    EXPECT_EQ(
        postAs(backend, counterToken(backend), u"/auth/device/pin-login"_s, {{u"pin_code"_s, u"432100"_s}})
            .status,
        429);
}

}  // namespace
