/*
 * Checks at which exact moment the API client gives up on a connection or an answer, by moving a
 * test clock instead of waiting. A test starts a call, waits until its peer has received the
 * request or the connection, confirms which timer is pending, and only then moves the clock. That
 * order matters: time moved too early would be charged to another phase. The peers are the
 * scripted backend, which can hold an answer back, and a mute TCP server for handshakes and
 * uploads that never finish.
 */
#include "api_test_fixture.h"

#include "core/api/http_error.h"

#include <QTcpServer>
#include <QTcpSocket>

using namespace tavik;
using namespace tavik::test;

namespace {

// A TCP server that accepts connections and then neither reads nor writes: a TLS handshake with
// it never ends, and a large body never finishes sending.
class SilentServer {
  public:
    // No port is given, so Qt picks a free one, and url() reads it back after this call.
    SilentServer() {
        server_.listen(QHostAddress::LocalHost);
        QObject::connect(&server_, &QTcpServer::newConnection, &server_, [this] {
            // One signal can stand for several waiting clients, so the queue is emptied each time.
            while (QTcpSocket* socket = server_.nextPendingConnection()) {
                socket->setReadBufferSize(1);  // stop reading: the client's sending stalls
                sockets_.append(socket);
            }
        });
    }
    // The scheme chooses the phase that stalls: with https the client waits for a TLS reply that
    // this plain TCP peer never sends, with http the connection is complete and the request itself
    // hangs.
    QUrl url(const QString& scheme) const {
        return QUrl(QStringLiteral("%1://127.0.0.1:%2/api").arg(scheme).arg(server_.serverPort()));
    }
    int connections() const { return static_cast<int>(sockets_.size()); }

  private:
    QTcpServer server_;
    // These pointers do not own the sockets: QTcpServer is the parent of its pending connections
    // and deletes them with itself.
    QList<QTcpSocket*> sockets_;
};

// The client with its real time-outs: connect 10 s, send 30 s, receive 30 s.
class TimeoutTest : public ApiClientTest {
  protected:
    ApiClient clientFor(const QUrl& base) { return ApiClient(configFor(base), customer, staff, sharedClock); }
    // Only the address is set, so the time-outs keep the defaults of ApiConfig, which are what
    // these tests measure.
    static ApiConfig configFor(const QUrl& base) {
        ApiConfig c;
        c.baseUrl = base;
        return c;
    }
    // With retries on, an attempt that timed out could be followed by another, and the call would
    // not end at the limit.
    static RequestOptions once() {
        RequestOptions options;
        options.retry = RetryPolicy::never;
        return options;
    }
    // Waits for the running timer to be exactly `due` away (the request reached that phase).
    bool waitForPhase(std::chrono::milliseconds due) {
        return waitUntil([&] { return clock.nextTimeout() == due; });
    }

    // Moves time to just before `limit` (the call still runs), then to it: the call then ends
    // with a NetworkException, returned.
    std::unique_ptr<AppException> failureAfter(Started<ApiResponse>& call, std::chrono::milliseconds limit) {
        // For a limit of 30 s the clock moves 29.999 s, then 1 ms. The events are flushed in
        // between so that a time-out firing too early is seen by done().
        clock.advance(limit - 1ms);
        flushEvents();
        EXPECT_FALSE(call.done());
        clock.advance(1ms);
        auto failure = call.failure();
        // The fatal ASSERT macros need a function returning void, so this only records the error,
        // and callers check the pointer before using it.
        EXPECT_TRUE(failure && failure->kind() == AppErrorKind::network);
        return failure;
    }

    // The same for the external client, whose failures are its own (HttpError).
    void failureAfterExternal(Started<ApiResponse>& call, std::chrono::milliseconds limit,
                              HttpFailureKind kind) {
        clock.advance(limit - 1ms);
        flushEvents();
        EXPECT_FALSE(call.done());
        clock.advance(1ms);
        // get() throws the failure here. Only HttpError is caught, so an exception of another type
        // leaves the helper and fails the test.
        try {
            call.get();
            ADD_FAILURE() << "no failure";
        } catch (const HttpError& e) {
            EXPECT_EQ(e.failure().kind, kind) << httpFailureKindName(e.failure().kind);
        }
    }

    ApiClient real{configFor(backend.baseUrl()), customer, staff, sharedClock};
};

TEST_F(TimeoutTest, WaitingThirtySecondsForTheAnswerIsAReceiveTimeout) {
    backend.on("GET", "/slow", StandInResponse::json(QJsonObject{}).heldUntilReleased());

    Started<ApiResponse> call(real.get(QStringLiteral("/slow"), {}, once()));
    ASSERT_TRUE(backend.waitForHeld(1));
    // The connect timer stands at 10 s, so a pending 30 s shows that the connection phase is over.
    ASSERT_TRUE(waitForPhase(30s));
    const auto failure = failureAfter(call, 30s);
    ASSERT_NE(failure, nullptr);
    EXPECT_EQ(failure->message(), QString::fromUtf16(app_error_messages::kNetwork));
    EXPECT_EQ(failure->cause()->kind, HttpFailureKind::receiveTimeout);
    backend.releaseHeld();
}

TEST_F(TimeoutTest, ALongTransferWaitsSixHundredSeconds) {
    backend.on("GET", "/archives/a1/download", StandInResponse::bytes("zip").heldUntilReleased());
    RequestOptions options = RequestOptions::longTransfer();
    // Set after longTransfer() so that its longer limits stay in place; once() would start again
    // from default options.
    options.retry = RetryPolicy::never;

    Started<ApiResponse> call(real.get(QStringLiteral("/archives/a1/download"), {}, options));
    ASSERT_TRUE(backend.waitForHeld(1));
    ASSERT_TRUE(waitForPhase(600s));
    // One second before the 600 s limit, and far beyond the usual 30 s, the call must still run
    // and accept the answer released next.
    clock.advance(599s);
    flushEvents();
    EXPECT_FALSE(call.done());
    backend.releaseHeld();

    EXPECT_EQ(call.get().body, "zip");
}

TEST_F(TimeoutTest, AServerThatNeverCompletesTheHandshakeIsAConnectionTimeout) {
    SilentServer silent;
    ApiClient client = clientFor(silent.url(QStringLiteral("https")));

    Started<ApiResponse> call(client.get(QStringLiteral("/tables"), {}, once()));
    ASSERT_TRUE(waitUntil([&] { return silent.connections() == 1; }));
    // TCP is already connected here, yet the 10 s timer still runs: the TLS handshake counts as
    // part of connecting.
    EXPECT_EQ(clock.nextTimeout(), 10s);
    clock.advance(10s);

    const auto failure = call.failure();
    ASSERT_NE(failure, nullptr);
    EXPECT_EQ(failure->kind(), AppErrorKind::network);
    EXPECT_EQ(failure->cause()->kind, HttpFailureKind::connectionTimeout);
}

TEST_F(TimeoutTest, AnUploadThatStallsFailsAfterThirtySecondsWithoutProgress) {
    // Qt hands the whole body to its socket buffer at once, so a stalled upload shows as a
    // request sent and never answered: a receive time-out, after the same 30 s.
    SilentServer silent;
    ApiClient client = clientFor(silent.url(QStringLiteral("http")));
    MultipartForm form;
    // 64 << 20 is 67,108,864 bytes (64 MiB), which is far more than a peer that stops reading will
    // take in.
    form.parts.append(tavik::MultipartPart::file(QStringLiteral("file"), QByteArray(64 << 20, 'x'),
                                                 QStringLiteral("big.bin")));

    Started<ApiResponse> call(client.post(QStringLiteral("/media/images/"), form, once()));
    ASSERT_TRUE(waitUntil([&] { return silent.connections() == 1; }));
    ASSERT_TRUE(waitForPhase(30s));
    // Real time, not clock time: the transfer gets a chance to come to a standstill before the
    // limit is measured.
    runEventsFor(200ms);
    const auto failure = failureAfter(call, 30s);
    ASSERT_NE(failure, nullptr);
    EXPECT_TRUE(failure->cause()->kind == HttpFailureKind::sendTimeout ||
                failure->cause()->kind == HttpFailureKind::receiveTimeout)
        << httpFailureKindName(failure->cause()->kind);
}

TEST_F(TimeoutTest, TheExternalClientWaitsEightSecondsToConnectAndTwelveForTheAnswer) {
    backend.on("GET", "/manifest.json", StandInResponse::json(QJsonObject{}).heldUntilReleased());
    SilentServer silent;

    Started<ApiResponse> answer(
        real.getExternal(backend.rootUrl().resolved(QUrl(QStringLiteral("/manifest.json")))));
    ASSERT_TRUE(backend.waitForHeld(1));
    ASSERT_TRUE(waitForPhase(12s));
    failureAfterExternal(answer, 12s, HttpFailureKind::receiveTimeout);
    backend.releaseHeld();

    // url() ends in /api, so the path is replaced to ask for the same file as above, this time
    // from the mute server.
    QUrl unreachable = silent.url(QStringLiteral("https"));
    unreachable.setPath(QStringLiteral("/manifest.json"));
    Started<ApiResponse> connecting(real.getExternal(unreachable));
    ASSERT_TRUE(waitUntil([&] { return silent.connections() == 1; }));
    ASSERT_TRUE(waitForPhase(8s));
    failureAfterExternal(connecting, 8s, HttpFailureKind::connectionTimeout);
}

TEST_F(TimeoutTest, CancellingIsToldApartFromATimeOut) {
    backend.on("GET", "/slow", StandInResponse::json(QJsonObject{}).heldUntilReleased());
    CancelToken token;
    RequestOptions options = once();
    // The call receives the token through the options, while the test cancels its own variable
    // later, so both must share one cancelled state.
    options.cancelToken = token;

    Started<ApiResponse> call(real.get(QStringLiteral("/slow"), {}, options));
    ASSERT_TRUE(backend.waitForHeld(1));
    token.cancel();

    const auto failure = call.failure();
    ASSERT_NE(failure, nullptr);
    EXPECT_EQ(failure->kind(), AppErrorKind::unknown);
    EXPECT_EQ(failure->message(), QString::fromUtf16(app_error_messages::kCancelled));
    EXPECT_FALSE(failure->statusCode());
    EXPECT_EQ(failure->cause()->kind, HttpFailureKind::cancelled);
    // A cancelled call must also take down its time-out timer, or that timer could still fire for
    // a finished request.
    EXPECT_EQ(clock.activeTimerCount(), 0);
    backend.releaseHeld();

    // A token already cancelled sends nothing.
    const auto again = failureOf(real.get(QStringLiteral("/slow"), {}, options));
    EXPECT_EQ(again->cause()->kind, HttpFailureKind::cancelled);
    EXPECT_EQ(backend.count("GET", "/slow"), 1);
}

}  // namespace
