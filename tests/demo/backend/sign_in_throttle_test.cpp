// Guessing a password, a terminal's secret or a PIN is slowed down: past a few wrong attempts,
// each account or terminal waits (429 with Retry-After), twice as long after each further wrong
// one, and the right secret after the wait signs in. The waits run on the restaurant's clock,
// which the test moves on rather than waiting. Each kind of secret counts apart, a count that
// imposes a wait is never dropped to make room, and the secrets are derived off the event loop, a
// bounded number at once.

#include <gtest/gtest.h>

#include "areas/sign_in_throttle.h"
#include "backend/demo_backend.h"
#include "backend/secret_derivations.h"
#include "e2e/demo_http.h"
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

// A PIN typed on the counter's terminal, which signs in first on no time of the restaurant's
// clock: the PIN comes in at `at`, within a wait of a second that the counter's own sign-in may
// outlast on a loaded machine.
Attempt counterPinAt(DemoBackend& backend, const QDateTime& at, const QString& pin) {
    const QString counter = counterToken(backend);
    backend.setClock(at);
    return postAs(backend, counter, u"/auth/device/pin-login"_s, {{u"pin_code"_s, pin}});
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
         // At the instant the attempt began, as the other secrets' single requests come.
         [](DemoBackend& b, bool right) {
             return counterPinAt(b, b.now(), right ? u"432100"_s : u"000001"_s);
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
    // Every attempt comes in at one instant on the restaurant's clock: the counter's wait, of a
    // second after its fifth wrong PIN, is not outlasted by the sign-ins that follow on a loaded
    // machine.
    const QDateTime guessed = backend.now();
    for (int i = 0; i < 8; ++i) {
        backend.setClock(guessed);
        postAs(backend, {}, u"/auth/login"_s,
               {{u"email"_s, u"julien@bistrot-halles.fr"_s}, {u"password"_s, u"devine%1"_s.arg(i)}});
        counterPinAt(backend, guessed, u"00000%1"_s.arg(i));
    }
    backend.setClock(guessed);
    EXPECT_EQ(postAs(backend, {}, u"/auth/login"_s,
                     {{u"email"_s, u"camille@bistrot-halles.fr"_s}, {u"password"_s, u"Halles2026!"_s}})
                  .status,
              200);
    const QString room =
        postAs(backend, {}, u"/auth/device/login"_s,
               {{u"code"_s, u"SALLE-HALLES"_s}, {u"device_secret"_s, u"salle-halles-2026"_s}})
            .body.value("access_token"_L1)
            .toString();
    backend.setClock(guessed);
    EXPECT_EQ(postAs(backend, room, u"/auth/device/pin-login"_s, {{u"pin_code"_s, u"432100"_s}}).status, 200);
    EXPECT_EQ(counterPinAt(backend, guessed, u"432100"_s).status, 429) << "the counter still waits";
}

TEST(DemoSignInThrottle, AFloodOfGuestsSignInsLeavesTheStaffsWaitsAndIsLimitedPerSource) {
    DemoOptions options;
    options.signInCountsKept = 40;
    DemoBackend backend(options);
    const auto julien = [&](const QString& password) {
        return postAs(backend, {}, u"/auth/login"_s,
                      {{u"email"_s, u"julien@bistrot-halles.fr"_s}, {u"password"_s, password}});
    };
    for (int i = 0; i < 7; ++i) {
        julien(u"Devine%1"_s.arg(i));
    }
    ASSERT_EQ(julien(u"Julien2026!"_s).status, 429);
    const QDateTime waitGoesOn = backend.now();
    // Guests' sign-ins with addresses never seen, many more than the counts kept. They come in at
    // one instant on the restaurant's clock: the source's first wait is a second, which a hundred
    // requests may outlast on a loaded machine, and only the flood's counts may end the waits.
    int refused = 0;
    for (int i = 0; i < 120; ++i) {
        backend.setClock(waitGoesOn);
        const Attempt guest =
            postAs(backend, {}, u"/auth/customer/login"_s,
                   {{u"email"_s, u"inconnu-%1@example.fr"_s.arg(i)}, {u"password"_s, u"x"_s}});
        ASSERT_TRUE(guest.status == 401 || guest.status == 429) << guest.status;
        refused += guest.status == 429 ? 1 : 0;
        if (i == 20) {
            EXPECT_EQ(guest.status, 429) << "past twenty from one source, whatever the address";
        }
    }
    EXPECT_EQ(refused, 100);
    backend.setClock(waitGoesOn);
    EXPECT_EQ(julien(u"Julien2026!"_s).status, 429) << "his wait goes on";
    using tavik::demo::sign_in_throttle::Secret;
    EXPECT_LE(backend.store().rows(tavik::demo::sign_in_throttle::countsOf(Secret::GuestPassword)).size(),
              40);
}

TEST(DemoSignInThrottle, ACountThatImposesAWaitIsNeverDroppedANewcomerWaitsInstead) {
    DemoOptions options;
    options.signInCountsKept = 3;
    DemoBackend backend(options);
    const auto signIn = [&](const QString& email, const QString& password) {
        return postAs(backend, {}, u"/auth/login"_s, {{u"email"_s, email}, {u"password"_s, password}});
    };
    for (int i = 0; i < 5; ++i) {
        ASSERT_EQ(signIn(u"julien@bistrot-halles.fr"_s, u"Devine%1"_s.arg(i)).status, 401);
    }
    // The table is full and its counts cannot all go: the newcomer waits, guessed or not. They come
    // in at one instant on the restaurant's clock, within his first wait of a second.
    const QDateTime waitStarted = backend.now();
    for (int i = 0; i < 30; ++i) {
        backend.setClock(waitStarted);
        const Attempt newcomer = signIn(u"inconnu-%1@example.fr"_s.arg(i), u"x"_s);
        ASSERT_EQ(newcomer.status, 429);
        EXPECT_GE(newcomer.retryAfter, 1);
    }
    backend.setClock(waitStarted);
    EXPECT_EQ(signIn(u"julien@bistrot-halles.fr"_s, u"Julien2026!"_s).status, 429) << "his count stays";
    // Once the waits are over, there is room again.
    backend.setClock(backend.now().addSecs(16 * 60));
    EXPECT_EQ(signIn(u"inconnu@example.fr"_s, u"x"_s).status, 401);
    EXPECT_EQ(signIn(u"julien@bistrot-halles.fr"_s, u"Julien2026!"_s).status, 200);
}

TEST(DemoSignInThrottle, SecretsAreDerivedOffTheEventLoopAndPastTheQueueARequestGets503) {
    DemoOptions options;
    options.derivationsAtOnce = 2;
    DemoBackend backend(options);
    // Held back, as a crowd of guesses keeps the workers busy.
    backend.derivations().hold();
    QNetworkAccessManager network;
    std::vector<QPointer<QNetworkReply>> replies;
    const std::vector<std::pair<QString, QString>> signIns{{u"julien@bistrot-halles.fr"_s, u"Julien2026!"_s},
                                                           {u"camille@bistrot-halles.fr"_s, u"Halles2026!"_s},
                                                           {u"inconnu@example.fr"_s, u"devine"_s}};
    for (const auto& [email, password] : signIns) {
        QNetworkRequest request(QUrl(backend.baseUrl().toString() + u"/auth/login"_s));
        request.setHeader(QNetworkRequest::ContentTypeHeader, u"application/json"_s);
        replies.push_back(network.post(
            request, QJsonDocument(QJsonObject{{u"email"_s, email}, {u"password"_s, password}}).toJson()));
    }
    const auto finished = [&] {
        return std::count_if(replies.begin(), replies.end(),
                             [](const auto& r) { return r && r->isFinished(); });
    };
    ASSERT_TRUE(tavik::test::waitUntil([&] { return finished() == 1; }, 10s));
    const auto busy =
        std::find_if(replies.begin(), replies.end(), [](const auto& r) { return r->isFinished(); });
    EXPECT_EQ((*busy)->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(), 503);
    EXPECT_EQ((*busy)->rawHeader("Retry-After"), "1");
    EXPECT_EQ(QJsonDocument::fromJson((*busy)->readAll()).object().value("code"_L1).toString(),
              u"SERVER_BUSY"_s);
    EXPECT_EQ(backend.derivations().pending(), 2);
    // The server goes on answering meanwhile.
    tavik::e2e::DemoHttp probe(backend);
    EXPECT_EQ(probe.get(u"/livez"_s).first, 200);
    backend.derivations().release();
    ASSERT_TRUE(tavik::test::waitUntil([&] { return finished() == 3; }, 10s));
    std::vector<int> statuses;
    for (const auto& reply : replies) {
        statuses.push_back(reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt());
    }
    std::sort(statuses.begin(), statuses.end());
    EXPECT_TRUE(statuses == std::vector<int>({200, 200, 503}) ||
                statuses == std::vector<int>({200, 401, 503}))
        << statuses[0] << " " << statuses[1] << " " << statuses[2];
}

}  // namespace
