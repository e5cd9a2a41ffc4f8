#include "platform/crash/crash_transport.h"

#include "platform/async/logging.h"
#include "platform/net/http_engine.h"

namespace tavik {
namespace {

constexpr int kTransferTimeoutMs = 30'000;
constexpr qint64 kDefaultRetryAfterSeconds = 60;

}  // namespace

HttpCrashTransport::HttpCrashTransport(CrashDsn dsn) : dsn_(std::move(dsn)) {
    since_.start();
}

HttpCrashTransport::~HttpCrashTransport() {
    // Destroying the access aborts what is under way; its handlers reach nobody any more.
    network_.reset();
}

bool HttpCrashTransport::waiting() const {
    return waitUntilMs_ && since_.elapsed() < *waitUntilMs_;
}

void HttpCrashTransport::send(const QByteArray& envelope, Done done) noexcept {
    try {
        if (waiting() || inFlight_ >= kMaxInFlight) {
            qCWarning(lcObservability) << "Sentry : rapport non envoyé (service saturé ou envois en attente)";
            if (done) {
                done(false);
            }
            return;
        }
        // Made at the first post: the start reports nothing and needs no network stack.
        if (!network_) {
            QString unavailable;
            network_ = createHttpAccess(&unavailable);
            if (!network_) {
                qCWarning(lcObservability).noquote() << "Sentry : rapport non envoyé (" << unavailable << ")";
                if (done) {
                    done(false);
                }
                return;
            }
        }
        HttpCall call;
        call.url = dsn_.envelopeUrl;
        call.method = "POST";
        call.headers = {{"Content-Type", "application/x-sentry-envelope"},
                        {"X-Sentry-Auth", dsn_.authHeader()}};
        call.bodyKind = HttpCall::Body::bytes;
        call.body = envelope;
        call.transferTimeoutMs = kTransferTimeoutMs;
        HttpReply::Handlers handlers;
        handlers.finished = [this, done = std::move(done)](HttpReply& reply) { finished(reply, done); };
        network_->send(call, std::move(handlers));
        ++inFlight_;
    } catch (...) {
        qCWarning(lcObservability) << "Sentry : rapport non envoyé (échec de la préparation de l'envoi)";
    }
}

void HttpCrashTransport::finished(HttpReply& reply, const Done& done) {
    --inFlight_;
    const std::optional<int> status = reply.statusCode();
    const bool answered = status.has_value();
    if (answered && *status == 429) {
        bool ok = false;
        qint64 seconds = reply.rawHeader("Retry-After").trimmed().toLongLong(&ok);
        if (!ok || seconds <= 0) {
            seconds = kDefaultRetryAfterSeconds;
        }
        waitUntilMs_ = since_.elapsed() + seconds * 1000;
    }
    if (!answered || *status >= 300) {
        // Neither the body nor the address is logged: the answer is of no use, the address is known.
        qCWarning(lcObservability).noquote()
            << "Sentry : rapport refusé ou service injoignable ("
            << (answered ? QString::number(*status) : reply.errorString()) << ")";
    }
    // Kept apart from the reply's handler, which goes with the reply.
    const Done notify = done;
    reply.release();
    if (notify) {
        try {
            notify(answered);
        } catch (...) {
        }
    }
}

}  // namespace tavik
