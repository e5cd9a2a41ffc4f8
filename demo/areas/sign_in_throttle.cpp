#include "areas/sign_in_throttle.h"

#include "areas/area_support.h"
#include "backend/demo_reply.h"
#include "backend/demo_secrets.h"

#include <QJsonObject>

#include <algorithm>

namespace tavik::demo::sign_in_throttle {

namespace {

const QString kCounts = QStringLiteral("sign_in_throttles");
const QString kKnownDeviceKind = QStringLiteral("known_device");
constexpr qint64 kLongestWaitSeconds = 15 * 60;
constexpr qint64 kLongestPinWaitSeconds = 30;
// How long a count is kept after its last wrong try once its wait is over.
constexpr qint64 kForgottenAfterSeconds = 3600;
constexpr auto kKnownDeviceLifetime = std::chrono::seconds(180 * 24 * 3600);

// Wrong tries let through before each further one waits, twice as long each time.
struct Rule {
    int freeFailures;
    qint64 firstWait;
    qint64 longestWait;
};
constexpr Rule kPerAccount{5, 1, kLongestWaitSeconds};
constexpr Rule kPerSource{20, 1, kLongestWaitSeconds};
constexpr Rule kPerPinPad{5, 1, kLongestPinWaitSeconds};
// A guest's loyalty account is locked a quarter of an hour at once, its owner told by e-mail.
constexpr Rule kPerGuestAccount{5, kGuestLockSeconds, kGuestLockSeconds};

QString sourceKey(const Attempt& attempt) {
    return QStringLiteral("source:") + attempt.source;
}

QString deviceKey(const Attempt& attempt) {
    return QStringLiteral("device:") + attempt.knownDevice;
}

// One cookie per account a device signs in to, named after the account's digest.
QByteArray cookieName(const QString& account) {
    return "tavik_known_" + secrets::tokenDigest(account).left(16).toLatin1();
}

QByteArray cookieOf(const local_http::HttpRequest& request, const QByteArray& name) {
    for (const auto& [header, value] : request.headers) {
        if (!local_http::sameHeaderName(header, "Cookie")) {
            continue;
        }
        for (const QByteArray& pair : value.split(';')) {
            const QByteArray trimmed = pair.trimmed();
            if (trimmed.startsWith(QByteArray(name + '='))) {
                return trimmed.mid(name.size() + 1);
            }
        }
    }
    return {};
}

qint64 waitOf(DemoBackend& backend, const QString& key) {
    const std::optional<QJsonObject> count = backend.store().find(kCounts, key);
    const QDateTime until =
        count ? QDateTime::fromString(count->value(QStringLiteral("blocked_until")).toString(),
                                      Qt::ISODateWithMs)
              : QDateTime();
    return until.isValid() ? std::max<qint64>(0, (backend.now().msecsTo(until) + 999) / 1000) : 0;
}

local_http::HttpAnswer tooManyAttempts(qint64 wait) {
    local_http::HttpAnswer refused =
        reply::error(429, QStringLiteral("Trop de tentatives. Réessayez dans %1 s.").arg(wait),
                     QStringLiteral("TOO_MANY_ATTEMPTS"));
    refused.headers.append({"Retry-After", QByteArray::number(wait)});
    return refused;
}

std::optional<local_http::HttpAnswer> refuseWhileWaitingOn(DemoBackend& backend, const QStringList& keys) {
    qint64 wait = 0;
    for (const QString& key : keys) {
        wait = std::max(wait, waitOf(backend, key));
    }
    if (wait <= 0) {
        return std::nullopt;
    }
    return tooManyAttempts(wait);
}

// The counts whose wait is over and whose last wrong try is an hour old are forgotten; past the
// most kept, the oldest go first.
void forgetOldCounts(DemoBackend& backend) {
    const QDateTime now = backend.now();
    QList<QJsonObject> kept;
    for (const QJsonObject& count : backend.store().rows(kCounts)) {
        const QDateTime until =
            QDateTime::fromString(count.value(QStringLiteral("blocked_until")).toString(), Qt::ISODateWithMs);
        const QDateTime last = QDateTime::fromString(
            count.value(QStringLiteral("last_failure_at")).toString(), Qt::ISODateWithMs);
        const bool waiting = until.isValid() && until > now;
        if (!waiting && (!last.isValid() || last.secsTo(now) > kForgottenAfterSeconds)) {
            backend.store().remove(kCounts, count.value(QStringLiteral("id")).toString());
        } else {
            kept.append(count);
        }
    }
    if (kept.size() < kMostCounts) {
        return;
    }
    std::sort(kept.begin(), kept.end(), [](const QJsonObject& a, const QJsonObject& b) {
        return a.value(QStringLiteral("last_failure_at")).toString() <
               b.value(QStringLiteral("last_failure_at")).toString();
    });
    for (qsizetype i = 0; i <= kept.size() - kMostCounts; ++i) {
        backend.store().remove(kCounts, kept[i].value(QStringLiteral("id")).toString());
    }
}

// The wrong tries counted under `key` so far, this one included; whether this one starts a wait.
bool count(DemoBackend& backend, const QString& key, const Rule& rule) {
    const int failures =
        backend.store().find(kCounts, key).value_or(QJsonObject{}).value(QStringLiteral("failures")).toInt() +
        1;
    const QDateTime now = backend.now();
    QJsonObject row{{QStringLiteral("id"), key},
                    {QStringLiteral("failures"), failures},
                    {QStringLiteral("last_failure_at"), area::isoTime(now)}};
    if (failures >= rule.freeFailures) {
        const qint64 wait =
            std::min<qint64>(rule.firstWait << std::min(failures - rule.freeFailures, 20), rule.longestWait);
        row.insert(QStringLiteral("blocked_until"), area::isoTime(now.addSecs(wait)));
    }
    if (!backend.store().replace(kCounts, row)) {
        backend.store().insert(kCounts, row);
    }
    return failures >= rule.freeFailures;
}

}  // namespace

Attempt attemptOn(DemoBackend& backend, const DemoCall& call, const QString& account) {
    Attempt attempt{account, call.request.peerAddress, {}};
    const QByteArray cookie = cookieOf(call.request, cookieName(account));
    if (!cookie.isEmpty()) {
        const std::optional<QJsonObject> claims =
            backend.tokens().verify(QString::fromLatin1(cookie), DemoBackend::signInClock());
        if (claims && claims->value(QStringLiteral("kind")).toString() == kKnownDeviceKind &&
            claims->value(QStringLiteral("account")).toString() == account) {
            attempt.knownDevice = claims->value(QStringLiteral("device")).toString();
        }
    }
    return attempt;
}

std::optional<local_http::HttpAnswer> refuseWhileWaiting(DemoBackend& backend, const Attempt& attempt) {
    if (!attempt.knownDevice.isEmpty()) {
        return refuseWhileWaitingOn(backend, {deviceKey(attempt)});
    }
    return refuseWhileWaitingOn(backend, {sourceKey(attempt), attempt.account});
}

void noteFailure(DemoBackend& backend, const Attempt& attempt) {
    forgetOldCounts(backend);
    if (!attempt.knownDevice.isEmpty()) {
        count(backend, deviceKey(attempt), kPerAccount);
        return;
    }
    count(backend, sourceKey(attempt), kPerSource);
    count(backend, attempt.account, kPerAccount);
}

void noteSuccess(DemoBackend& backend, const Attempt& attempt, local_http::HttpAnswer& answer) {
    // The source's count is not started again: a stranger's own account would clear it.
    backend.store().remove(kCounts, attempt.account);
    const QString device =
        attempt.knownDevice.isEmpty() ? DemoStore::newId(QStringLiteral("appareil")) : attempt.knownDevice;
    backend.store().remove(kCounts, QStringLiteral("device:") + device);
    const QString cookie = backend.tokens().issue(QJsonObject{{QStringLiteral("kind"), kKnownDeviceKind},
                                                              {QStringLiteral("account"), attempt.account},
                                                              {QStringLiteral("device"), device}},
                                                  kKnownDeviceLifetime, DemoBackend::signInClock());
    answer.headers.append({"Set-Cookie", cookieName(attempt.account) + '=' + cookie.toLatin1() +
                                             "; Path=/api/auth; Max-Age=" +
                                             QByteArray::number(qint64(kKnownDeviceLifetime.count())) +
                                             "; HttpOnly; SameSite=Strict"});
}

std::optional<local_http::HttpAnswer> refusePinWhileWaiting(DemoBackend& backend, const QString& deviceId) {
    return refuseWhileWaitingOn(backend, {QStringLiteral("pin:") + deviceId});
}

void notePinFailure(DemoBackend& backend, const QString& deviceId) {
    forgetOldCounts(backend);
    count(backend, QStringLiteral("pin:") + deviceId, kPerPinPad);
}

void notePinSuccess(DemoBackend& backend, const QString& deviceId) {
    backend.store().remove(kCounts, QStringLiteral("pin:") + deviceId);
}

QString guestKey(const QString& email) {
    return QStringLiteral("guest:") + secrets::tokenDigest(email.trimmed().toLower());
}

qint64 guestLockWait(DemoBackend& backend, const QString& email) {
    return waitOf(backend, guestKey(email));
}

bool noteGuestFailure(DemoBackend& backend, const QString& email) {
    forgetOldCounts(backend);
    return count(backend, guestKey(email), kPerGuestAccount);
}

void forgetGuest(DemoBackend& backend, const QString& email) {
    backend.store().remove(kCounts, guestKey(email));
}

void lockGuest(DemoBackend& backend, const QString& email, const QDateTime& since) {
    const QJsonObject row{{QStringLiteral("id"), guestKey(email)},
                          {QStringLiteral("failures"), kPerGuestAccount.freeFailures},
                          {QStringLiteral("last_failure_at"), area::isoTime(since)},
                          {QStringLiteral("blocked_until"), area::isoTime(since.addSecs(kGuestLockSeconds))}};
    if (!backend.store().replace(kCounts, row)) {
        backend.store().insert(kCounts, row);
    }
}

}  // namespace tavik::demo::sign_in_throttle
