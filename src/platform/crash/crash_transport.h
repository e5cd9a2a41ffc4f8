#pragma once

#include "platform/crash/crash_dsn.h"

#include <QByteArray>
#include <QElapsedTimer>

#include <functional>
#include <memory>
#include <optional>

namespace tavik {

class HttpAccess;
class HttpReply;

// Posts envelopes to the crash-reporting service. It never blocks the caller and never throws:
// a post runs on the event loop, and a refusal or an unreachable service only writes a log line.
class HttpCrashTransport {
  public:
    // `answered` says whether the service answered at all (any HTTP status).
    using Done = std::function<void(bool answered)>;

    // Posts at most this many envelopes at once; more are dropped.
    static constexpr int kMaxInFlight = 30;

    explicit HttpCrashTransport(CrashDsn dsn);
    ~HttpCrashTransport();
    HttpCrashTransport(const HttpCrashTransport&) = delete;
    HttpCrashTransport& operator=(const HttpCrashTransport&) = delete;

    // Starts the post and returns at once. Dropped (and `done(false)` called at once) while the
    // service asks to wait (429 with Retry-After) or when too many posts are under way.
    void send(const QByteArray& envelope, Done done = {}) noexcept;

    int inFlight() const { return inFlight_; }
    const CrashDsn& dsn() const { return dsn_; }

  private:
    void finished(HttpReply& reply, const Done& done);
    bool waiting() const;

    CrashDsn dsn_;
    std::unique_ptr<HttpAccess> network_;
    int inFlight_ = 0;
    QElapsedTimer since_;
    std::optional<qint64> waitUntilMs_;
};

}  // namespace tavik
