#include "areas/sign_in_throttle.h"

#include "areas/area_support.h"
#include "backend/demo_reply.h"
#include "backend/demo_secrets.h"

#include <QJsonObject>

#include <algorithm>

namespace tavik::demo::sign_in_throttle {

namespace {

const QString kKnownDeviceKind = QStringLiteral("known_device");
constexpr qint64 kLongestWaitSeconds = 15 * 60;
// How long a count is kept after its last wrong try once its wait is over.
constexpr qint64 kForgottenAfterMs = 3600 * 1000;
constexpr auto kKnownDeviceLifetime = std::chrono::seconds(180 * 24 * 3600);

// Wrong tries let through before each further one waits, twice as long each time.
struct Rule {
    int freeFailures;
    qint64 firstWait;
    qint64 longestWait;
};
constexpr Rule kPerAccount{5, 1, kLongestWaitSeconds};
constexpr Rule kPerSource{20, 1, kLongestWaitSeconds};
// An account's wrong tries from every source together: enough to slow guesses spread over many
// sources, never more than half a minute, so that its owner on a new device is slowed, not kept out.
constexpr Rule kPerAccountEverywhere{20, 1, 30};
constexpr Rule kPerPinPad{5, 1, 30};
// A guest's loyalty address is locked a quarter of an hour at once, its owner told by e-mail.
constexpr Rule kPerGuestAddress{5, kGuestLockSeconds, kGuestLockSeconds};

enum class Role { Source, Account, Everywhere };

// One count an attempt is held to.
struct Count {
    QString key;
    Rule rule;
    Role role;
};

QString guestDigest(const QString& email) {
    return secrets::tokenDigest(email.trimmed().toLower());
}

QString guestLockKey(const QString& digest) {
    return QStringLiteral("locked:") + digest;
}

// The counts of an attempt; the one of `Role::Account` is its account's (or its known device's).
QList<Count> countsFor(const Attempt& attempt) {
    const QString source = QStringLiteral("source:") + attempt.source;
    switch (attempt.secret) {
        case Secret::PinPad:
            return {{QStringLiteral("pin:") + attempt.account, kPerPinPad, Role::Account}};
        case Secret::GuestPassword: {
            const QString digest = guestDigest(attempt.account);
            return {
                {source, kPerSource, Role::Source},
                {QStringLiteral("guest:") + digest + u'|' + attempt.source, kPerGuestAddress, Role::Account},
                {QStringLiteral("guest:") + digest, kPerAccountEverywhere, Role::Everywhere}};
        }
        case Secret::Password:
        case Secret::DeviceSecret:
            if (!attempt.knownDevice.isEmpty()) {
                return {{QStringLiteral("device:") + attempt.knownDevice, kPerAccount, Role::Account}};
            }
            break;
        case Secret::ChangePin:
        case Secret::ChangePassword:
        case Secret::EmailChange:
            break;
    }
    const QString account = QStringLiteral("account:") + attempt.account;
    return {{source, kPerSource, Role::Source},
            {account + u'|' + attempt.source, kPerAccount, Role::Account},
            {account, kPerAccountEverywhere, Role::Everywhere}};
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

qint64 nowMs(DemoBackend& backend) {
    return backend.now().toMSecsSinceEpoch();
}

qint64 blockedUntil(const QJsonObject& row) {
    return qint64(row.value(QStringLiteral("blocked_until_ms")).toDouble());
}

// The seconds `key` still waits; 0 when it does not.
qint64 waitOf(DemoBackend& backend, const QString& collection, const QString& key) {
    const std::optional<QJsonObject> row = backend.store().find(collection, key);
    const qint64 left = row ? blockedUntil(*row) - nowMs(backend) : 0;
    return left > 0 ? (left + 999) / 1000 : 0;
}

local_http::HttpAnswer tooManyAttempts(qint64 wait) {
    local_http::HttpAnswer refused =
        reply::error(429, QStringLiteral("Trop de tentatives. Réessayez dans %1 s.").arg(wait),
                     QStringLiteral("TOO_MANY_ATTEMPTS"));
    refused.headers.append({"Retry-After", QByteArray::number(wait)});
    return refused;
}

// The same answer whether the address has an account or not.
local_http::HttpAnswer guestLocked(qint64 wait) {
    local_http::HttpAnswer locked = reply::error(
        403,
        QStringLiteral("Trop de tentatives : la connexion est bloquée %1 min. Si un compte existe à cette "
                       "adresse, un e-mail permet de le débloquer.")
            .arg((wait + 59) / 60),
        QStringLiteral("CUSTOMER_ACCOUNT_LOCKED"));
    locked.headers.append({"Retry-After", QByteArray::number(wait)});
    return locked;
}

// Makes room in the kind's table for `missing` counts of an attempt held to `own`: the oldest of
// the counts that impose no wait go. The seconds until the first wait ends when no room can be
// made (every count kept imposes one); 0 otherwise.
qint64 makeRoom(DemoBackend& backend, const QString& collection, const QList<Count>& own, qsizetype missing) {
    const qsizetype most = std::max(1, backend.options().signInCountsKept);
    const QList<QJsonObject>& rows = backend.store().rows(collection);
    if (rows.size() + missing <= most) {
        return 0;
    }
    const qint64 now = nowMs(backend);
    QList<std::pair<qint64, QString>> free;  // (last wrong try, key) of the counts that impose no wait
    qint64 firstEnd = 0;
    for (const QJsonObject& row : rows) {
        const qint64 until = blockedUntil(row);
        const QString key = row.value(QStringLiteral("id")).toString();
        if (std::any_of(own.cbegin(), own.cend(), [&](const Count& count) { return count.key == key; })) {
            continue;  // the attempt's own counts stay: it is about to add to them
        }
        if (until > now) {
            firstEnd = firstEnd == 0 ? until : std::min(firstEnd, until);
        } else {
            free.append({qint64(row.value(QStringLiteral("last_failure_ms")).toDouble()), key});
        }
    }
    const qsizetype needed = rows.size() + missing - most;
    if (free.size() < needed) {
        return std::max<qint64>(1, (firstEnd - now + 999) / 1000);
    }
    std::sort(free.begin(), free.end());
    for (qsizetype i = 0; i < needed; ++i) {
        backend.store().remove(collection, free[i].second);
    }
    return 0;
}

// The counts whose wait is over and whose last wrong try is an hour old are forgotten: one look
// over the kind's table at each wrong try, each count removed once.
void forgetOldCounts(DemoBackend& backend, const QString& collection) {
    const qint64 now = nowMs(backend);
    QStringList old;
    for (const QJsonObject& row : backend.store().rows(collection)) {
        if (blockedUntil(row) <= now &&
            now - qint64(row.value(QStringLiteral("last_failure_ms")).toDouble()) > kForgottenAfterMs) {
            old.append(row.value(QStringLiteral("id")).toString());
        }
    }
    for (const QString& key : std::as_const(old)) {
        backend.store().remove(collection, key);
    }
}

// Counts a wrong try under `count`; whether it starts a wait.
bool note(DemoBackend& backend, const QString& collection, const Count& count, const QString& address) {
    const std::optional<QJsonObject> row = backend.store().find(collection, count.key);
    const int failures = (row ? row->value(QStringLiteral("failures")).toInt() : 0) + 1;
    const qint64 now = nowMs(backend);
    QJsonObject next{{QStringLiteral("id"), count.key},
                     {QStringLiteral("failures"), failures},
                     {QStringLiteral("last_failure_ms"), double(now)},
                     {QStringLiteral("blocked_until_ms"), 0.0}};
    if (!address.isEmpty()) {
        next.insert(QStringLiteral("address"), address);
    }
    const bool waits = failures >= count.rule.freeFailures;
    if (waits) {
        const qint64 wait = std::min<qint64>(
            count.rule.firstWait << std::min(failures - count.rule.freeFailures, 20), count.rule.longestWait);
        next.insert(QStringLiteral("blocked_until_ms"), double(now + wait * 1000));
    }
    if (!backend.store().replace(collection, next)) {
        backend.store().insert(collection, next);
    }
    return waits;
}

}  // namespace

QString countsOf(Secret secret) {
    switch (secret) {
        case Secret::Password:
            return QStringLiteral("sign_in_counts_password");
        case Secret::DeviceSecret:
            return QStringLiteral("sign_in_counts_device_secret");
        case Secret::PinPad:
            return QStringLiteral("sign_in_counts_pin_pad");
        case Secret::GuestPassword:
            return QStringLiteral("sign_in_counts_guest");
        case Secret::ChangePin:
            return QStringLiteral("sign_in_counts_change_pin");
        case Secret::ChangePassword:
            return QStringLiteral("sign_in_counts_change_password");
        case Secret::EmailChange:
            return QStringLiteral("sign_in_counts_email_change");
    }
    return {};
}

// What a known device's cookie names: the kind of secret and the account.
QString cookieAccount(const Attempt& attempt) {
    return countsOf(attempt.secret) + u':' + attempt.account;
}

Attempt attemptOn(DemoBackend& backend, const DemoCall& call, Secret secret, const QString& account) {
    Attempt attempt{secret, account, call.request.peerAddress, {}};
    if (secret != Secret::Password && secret != Secret::DeviceSecret) {
        return attempt;
    }
    const QString named = cookieAccount(attempt);
    const QByteArray cookie = cookieOf(call.request, cookieName(named));
    if (!cookie.isEmpty()) {
        const std::optional<QJsonObject> claims =
            backend.tokens().verify(QString::fromLatin1(cookie), DemoBackend::signInClock());
        if (claims && claims->value(QStringLiteral("kind")).toString() == kKnownDeviceKind &&
            claims->value(QStringLiteral("account")).toString() == named) {
            attempt.knownDevice = claims->value(QStringLiteral("device")).toString();
        }
    }
    return attempt;
}

std::optional<local_http::HttpAnswer> refuseWhileWaiting(DemoBackend& backend, const Attempt& attempt) {
    const QString collection = countsOf(attempt.secret);
    const QList<Count> counts = countsFor(attempt);
    qint64 wait = 0;
    qint64 lock = 0;
    qsizetype missing = 0;
    for (const Count& count : counts) {
        const qint64 left = waitOf(backend, collection, count.key);
        wait = std::max(wait, left);
        if (attempt.secret == Secret::GuestPassword && count.role == Role::Account) {
            lock = left;
        }
        missing += backend.store().find(collection, count.key) ? 0 : 1;
    }
    if (attempt.secret == Secret::GuestPassword) {
        lock = std::max(lock, waitOf(backend, collection, guestLockKey(guestDigest(attempt.account))));
        if (lock > 0) {
            return guestLocked(lock);
        }
    }
    if (wait > 0) {
        return tooManyAttempts(wait);
    }
    // A wrong try must find room for its counts before its secret is checked.
    if (const qint64 full = missing > 0 ? makeRoom(backend, collection, counts, missing) : 0; full > 0) {
        return tooManyAttempts(full);
    }
    return std::nullopt;
}

bool noteFailure(DemoBackend& backend, const Attempt& attempt) {
    const QString collection = countsOf(attempt.secret);
    const QString address =
        attempt.secret == Secret::GuestPassword ? guestDigest(attempt.account) : QString();
    forgetOldCounts(backend, collection);
    bool accountWaits = false;
    for (const Count& count : countsFor(attempt)) {
        const bool waits = note(backend, collection, count, address);
        accountWaits |= waits && count.role == Role::Account;
    }
    return accountWaits;
}

void noteSuccess(DemoBackend& backend, const Attempt& attempt) {
    // The source's count is not started again: a stranger's own account would clear it.
    for (const Count& count : countsFor(attempt)) {
        if (count.role != Role::Source) {
            backend.store().remove(countsOf(attempt.secret), count.key);
        }
    }
}

void giveKnownDevice(DemoBackend& backend, const Attempt& attempt, local_http::HttpAnswer& answer) {
    const QString device =
        attempt.knownDevice.isEmpty() ? DemoStore::newId(QStringLiteral("appareil")) : attempt.knownDevice;
    const QString named = cookieAccount(attempt);
    const QString cookie = backend.tokens().issue(QJsonObject{{QStringLiteral("kind"), kKnownDeviceKind},
                                                              {QStringLiteral("account"), named},
                                                              {QStringLiteral("device"), device}},
                                                  kKnownDeviceLifetime, DemoBackend::signInClock());
    answer.headers.append({"Set-Cookie", cookieName(named) + '=' + cookie.toLatin1() +
                                             "; Path=/api/auth; Max-Age=" +
                                             QByteArray::number(qint64(kKnownDeviceLifetime.count())) +
                                             "; HttpOnly; SameSite=Strict"});
}

void forgetGuest(DemoBackend& backend, const QString& email) {
    const QString collection = countsOf(Secret::GuestPassword);
    for (const QJsonObject& row :
         backend.store().where(collection, QStringLiteral("address"), guestDigest(email))) {
        backend.store().remove(collection, row.value(QStringLiteral("id")).toString());
    }
}

void lockGuest(DemoBackend& backend, const QString& email, const QDateTime& since) {
    const QString digest = guestDigest(email);
    const QJsonObject row{
        {QStringLiteral("id"), guestLockKey(digest)},
        {QStringLiteral("address"), digest},
        {QStringLiteral("failures"), kPerGuestAddress.freeFailures},
        {QStringLiteral("last_failure_ms"), double(since.toMSecsSinceEpoch())},
        {QStringLiteral("blocked_until_ms"), double(since.addSecs(kGuestLockSeconds).toMSecsSinceEpoch())}};
    const QString collection = countsOf(Secret::GuestPassword);
    if (!backend.store().replace(collection, row)) {
        backend.store().insert(collection, row);
    }
}

}  // namespace tavik::demo::sign_in_throttle
