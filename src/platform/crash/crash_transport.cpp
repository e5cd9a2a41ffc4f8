#include "platform/crash/crash_transport.h"

#include "platform/async/logging.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>

namespace tavik {
namespace {

constexpr int kTransferTimeoutMs = 30'000;
constexpr qint64 kDefaultRetryAfterSeconds = 60;

}  // namespace

HttpCrashTransport::HttpCrashTransport(CrashDsn dsn)
    : dsn_(std::move(dsn)), network_(std::make_unique<QNetworkAccessManager>()) {
    since_.start();
}

HttpCrashTransport::~HttpCrashTransport() {
    // Destroying the manager aborts what is under way; its finished() reaches nobody any more.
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
        QNetworkRequest request(dsn_.envelopeUrl);
        request.setHeader(QNetworkRequest::ContentTypeHeader,
                          QByteArrayLiteral("application/x-sentry-envelope"));
        request.setRawHeader("X-Sentry-Auth", dsn_.authHeader());
        request.setTransferTimeout(kTransferTimeoutMs);
        QNetworkReply* reply = network_->post(request, envelope);
        ++inFlight_;
        QObject::connect(reply, &QNetworkReply::finished, network_.get(),
                         [this, reply, done = std::move(done)]() { finished(reply, done); });
    } catch (...) {
        qCWarning(lcObservability) << "Sentry : rapport non envoyé (échec de la préparation de l'envoi)";
    }
}

void HttpCrashTransport::finished(QNetworkReply* reply, const Done& done) {
    --inFlight_;
    reply->deleteLater();
    const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    const bool answered = status.isValid();
    if (answered && status.toInt() == 429) {
        bool ok = false;
        qint64 seconds = reply->rawHeader("Retry-After").trimmed().toLongLong(&ok);
        if (!ok || seconds <= 0) {
            seconds = kDefaultRetryAfterSeconds;
        }
        waitUntilMs_ = since_.elapsed() + seconds * 1000;
    }
    if (!answered || status.toInt() >= 300) {
        // Neither the body nor the address is logged: the answer is of no use, the address is known.
        qCWarning(lcObservability).noquote()
            << "Sentry : rapport refusé ou service injoignable ("
            << (answered ? QString::number(status.toInt()) : reply->errorString()) << ")";
    }
    if (done) {
        try {
            done(answered);
        } catch (...) {
        }
    }
}

}  // namespace tavik
