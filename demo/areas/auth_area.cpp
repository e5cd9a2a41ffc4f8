// Sign-in by e-mail, by terminal code and secret, and by PIN on a terminal; token renewal; the
// operator's session upkeep; sign-out.

#include "areas/area_support.h"
#include "areas/demo_areas.h"
#include "areas/sign_in_throttle.h"
#include "backend/demo_secrets.h"

#include <QJsonArray>
#include <QRegularExpression>
#include <QSet>

namespace tavik::demo {

namespace {

// Signs in people by e-mail, terminals by code and operators by PIN, then renews or ends what they
// were given. Each sign-in runs in two halves: the login function copies the stored seal and hands
// the slow check to deriveThen, and the matching signedIn function reads the store again before it
// writes, since the row may have changed meanwhile. What ends a session is kept in the store: an
// epoch on the user or terminal row, a list of ended families, and dated operator sessions.
// Refresh tokens are rows grouped by family, one family per signed-in session of a person.
const QString kUsers = QStringLiteral("users");
const QString kDevices = QStringLiteral("devices");
const QString kSessions = QStringLiteral("operator_sessions");
const QString kRefreshTokens = QStringLiteral("refresh_tokens");
// The sessions ended before their access tokens ran out.
const QString kEndedFamilies = QStringLiteral("ended_sessions");
// The epoch is copied from the row at the moment of issue, so callers must pass a freshly read
// terminal. endTerminalSessions raises the number on the row: a token issued at epoch 2 stays at 2
// while the row moves to 3. A row without the field counts as 0.
QJsonObject deviceTokens(DemoBackend& backend, const QJsonObject& device) {
    const QString access = backend.tokens().issue(
        QJsonObject{{QStringLiteral("sub"), device.value(QStringLiteral("id"))},
                    {QStringLiteral("kind"), QStringLiteral("device")},
                    {QStringLiteral("epoch"), device.value(QStringLiteral("_session_epoch")).toInt()}},
        backend.options().deviceTokenLifetime, DemoBackend::signInClock());
    return QJsonObject{{QStringLiteral("access_token"), access},
                       {QStringLiteral("token_type"), QStringLiteral("bearer")},
                       {QStringLiteral("device"), device}};
}

// The token names the session row, so ending that row is what counts against it. Issuing a token
// does not move the session's expires_at; extendedSession does that.
QString operatorToken(DemoBackend& backend, const QJsonObject& session) {
    return backend.tokens().issue(
        QJsonObject{{QStringLiteral("sub"), session.value(QStringLiteral("user_id"))},
                    {QStringLiteral("kind"), QStringLiteral("operator")},
                    {QStringLiteral("session"), session.value(QStringLiteral("id"))}},
        backend.options().accessTokenLifetime, DemoBackend::signInClock());
}

// The live session of the terminal, if any.
std::optional<QJsonObject> liveSession(DemoBackend& backend, const QString& deviceId) {
    for (const QJsonObject& session :
         backend.store().where(kSessions, QStringLiteral("device_id"), deviceId)) {
        // A missing key reads as undefined, not null, so a row without ended_at would count as
        // ended. That is why a new session is stored with an explicit null.
        const bool ended = !session.value(QStringLiteral("ended_at")).isNull();
        const QDateTime expires =
            QDateTime::fromString(session.value(QStringLiteral("expires_at")).toString(), Qt::ISODateWithMs);
        // The limit itself is already too late: a session that expires at 10:15:00 is live at
        // 10:14:59 and over at 10:15:00. A date that cannot be parsed sorts before valid ones, so
        // that session counts as over too.
        if (!ended && expires > DemoBackend::signInClock()) {
            return session;
        }
    }
    // A session that merely ran out keeps its null ended_at. It is no longer live here, but
    // endSessionsOf and endTerminalSessions still find it and stamp it.
    return std::nullopt;
}

// Writes the time and the reason without checking for earlier ones, so callers test ended_at
// first. Closing sockets is also left to them, because a PIN sign-out keeps the terminal's socket
// work to the terminal itself.
void endSession(DemoBackend& backend, const QJsonObject& session, const QString& reason) {
    backend.store().merge(kSessions, session.value(QStringLiteral("id")).toString(),
                          QJsonObject{{QStringLiteral("ended_at"), area::isoTime(DemoBackend::signInClock())},
                                      {QStringLiteral("end_reason"), reason}});
}

// The new limit counts from now and is not added to the old one: with an idle lifetime of 900
// seconds, activity at 10:00 and 10:05 gives 10:15, then 10:20. The merge result is dereferenced
// directly, so sessionId must name a stored session.
QJsonObject extendedSession(DemoBackend& backend, const QString& sessionId) {
    const QDateTime now = DemoBackend::signInClock();
    return *backend.store().merge(
        kSessions, sessionId,
        QJsonObject{{QStringLiteral("last_activity_at"), area::isoTime(now)},
                    {QStringLiteral("expires_at"),
                     area::isoTime(now.addSecs(backend.options().operatorIdleLifetime.count()))}});
}

// The person's last sign-in, which the publisher's view of the restaurant reads.
void noteSignIn(DemoBackend& backend, const QString& userId) {
    // Called for a password and for a PIN, but not on token renewal, so the date tells when the
    // person last typed a secret.
    backend.store().merge(kUsers, userId,
                          QJsonObject{{area::kLastSignInKey, area::isoTime(DemoBackend::signInClock())}});
}

// An unknown address, a wrong password and a password changed during the check all get this
// answer, so it does not tell which one happened.
local_http::HttpAnswer wrongCredentials() {
    return reply::error(401, QStringLiteral("Identifiants invalides"), QStringLiteral("INVALID_CREDENTIALS"));
}

// What a sign-in by e-mail answers once the password was checked, off the event loop, against
// `stored`, the account's seal then (none for an address no account has).
local_http::HttpAnswer signedInUser(DemoBackend& backend, const sign_in_throttle::Attempt& attempt,
                                    const QString& userId, const QJsonValue& stored,
                                    const secrets::SignInCheck& check) {
    // Attempts checked at once: one that started a wait meanwhile holds the others back.
    if (auto refused = sign_in_throttle::refuseWhileWaiting(backend, attempt)) {
        return *refused;
    }
    // The account is read again by its id, because the copy made by loginUser dates from before
    // the check.
    const std::optional<QJsonObject> user =
        userId.isEmpty() ? std::nullopt : backend.store().find(kUsers, userId);
    // A right password is not enough: if the seal differs from the one checked, the password was
    // changed meanwhile and the old one must not open a session. An unknown address arrives with
    // an empty id and fails on the same path.
    if (!check.right || !user || user->value(QStringLiteral("_password")) != stored) {
        sign_in_throttle::noteFailure(backend, attempt);
        return wrongCredentials();
    }
    // Tested after the password, so that someone without it cannot learn that the account is
    // disabled. This refusal counts as neither a failure nor a success for the throttle.
    if (!user->value(QStringLiteral("is_active")).toBool()) {
        return reply::error(401, QStringLiteral("Ce compte est désactivé."),
                            QStringLiteral("ACCOUNT_DISABLED"));
    }
    // The check hands back a new seal when the stored one is to be replaced. Writing it here,
    // after the comparison with `stored`, keeps it from overwriting a password chosen in the
    // meantime.
    if (!check.resealed.isEmpty()) {
        backend.store().merge(kUsers, userId, QJsonObject{{QStringLiteral("_password"), check.resealed}});
    }
    noteSignIn(backend, userId);
    local_http::HttpAnswer answer = reply::json(area::userTokens(backend, userId));
    sign_in_throttle::noteSuccess(backend, attempt);
    // Works on the finished answer, so it has to come after the tokens were put into it.
    sign_in_throttle::giveKnownDevice(backend, attempt, answer);
    return answer;
}

local_http::HttpAnswer loginUser(DemoBackend& backend, const DemoCall& call) {
    const QJsonObject body = call.body();
    QList<FieldError> errors;
    area::requireText(body, QStringLiteral("email"), errors);
    area::requireText(body, QStringLiteral("password"), errors);
    if (!errors.isEmpty()) {
        return reply::invalid(errors);
    }
    // The address is trimmed but the password is not: spaces in a password are part of it.
    const QString email = body.value(QStringLiteral("email")).toString().trimmed();
    const QString password = body.value(QStringLiteral("password")).toString();
    // The attempt is counted under the lower-case address, to match the search below, which
    // ignores case. Otherwise a change of capitals would start a new count for the same account.
    const sign_in_throttle::Attempt attempt =
        sign_in_throttle::attemptOn(backend, call, sign_in_throttle::Secret::Password, email.toLower());
    // Refusing here spares the search and the costly derivation while a wait is running. The same
    // test is made again after the check.
    if (auto refused = sign_in_throttle::refuseWhileWaiting(backend, attempt)) {
        return *refused;
    }
    // Both stay empty when no account has the address. The check is run all the same, and
    // signedInUser then refuses as it does for a wrong password.
    QString userId;
    QJsonValue stored;
    for (const QJsonObject& user : backend.store().rows(kUsers)) {
        if (user.value(QStringLiteral("email")).toString().compare(email, Qt::CaseInsensitive) == 0) {
            userId = user.value(QStringLiteral("id")).toString();
            stored = user.value(QStringLiteral("_password"));
            break;
        }
    }
    DemoBackend* b = &backend;
    // The work gets copies of all it needs, including the iteration count, because it runs off the
    // event loop and must not read the store. The store is touched again in the Resume function it
    // returns.
    return backend.deriveThen(
        [b, attempt, userId, stored, password, iterations = backend.secretIterations()] {
            const secrets::SignInCheck check = secrets::checkSignIn(stored, password, iterations);
            return DemoBackend::Resume([=] { return signedInUser(*b, attempt, userId, stored, check); });
        });
}

// Shared by unknown, spent and expired tokens. A disabled account gets its own code instead.
local_http::HttpAnswer invalidRefreshToken() {
    return reply::error(401, QStringLiteral("Jeton de renouvellement invalide."),
                        QStringLiteral("INVALID_REFRESH_TOKEN"));
}

// Ends one session of a person (a sign-out, or a refresh token used twice): its refresh tokens go,
// the access tokens it gave stop working and its sockets close.
void endFamily(DemoBackend& backend, const QString& userId, const QString& family) {
    // A row without a family gives an empty string. Going on would record an empty family as
    // ended.
    if (family.isEmpty()) {
        return;
    }
    for (const QJsonObject& row : backend.store().where(kRefreshTokens, QStringLiteral("family"), family)) {
        backend.store().remove(kRefreshTokens, row.value(QStringLiteral("id")).toString());
    }
    // Kept as long as an access token of the session may live, then forgotten.
    const QDateTime now = DemoBackend::signInClock();
    for (const QJsonObject& ended : backend.store().rows(kEndedFamilies)) {
        // With access tokens of 900 seconds, a session ended at 10:00 is kept until 10:15, when
        // its last access token has run out. The first call after that drops the row, so the list
        // is cleaned as sessions end and needs no timer.
        if (QDateTime::fromString(ended.value(QStringLiteral("until")).toString(), Qt::ISODateWithMs) < now) {
            backend.store().remove(kEndedFamilies, ended.value(QStringLiteral("id")).toString());
        }
    }
    // The family serves as the row's id, so an ended session can be found directly from the family
    // its access tokens name.
    const QJsonObject ended{
        {QStringLiteral("id"), family},
        {QStringLiteral("until"), area::isoTime(now.addSecs(backend.options().accessTokenLifetime.count()))}};
    // Ending the same family twice must leave one row: the second time replace finds it and moves
    // `until` later, and insert is used when there was none.
    if (!backend.store().replace(kEndedFamilies, ended)) {
        backend.store().insert(kEndedFamilies, ended);
    }
    // Comes last, once the family is recorded as ended, so that a client reconnecting at once with
    // its old token comes after the record and not before it.
    backend.closeSocketsOf(userId, family);
}

local_http::HttpAnswer refreshUser(DemoBackend& backend, const DemoCall& call) {
    const QString refresh = call.body().value(QStringLiteral("refresh_token")).toString();
    // Rows are keyed by the digest of the token, so the received token is digested before the
    // lookup. The token itself is not in the store.
    const std::optional<QJsonObject> known =
        refresh.isEmpty() ? std::nullopt
                          : backend.store().find(kRefreshTokens, secrets::tokenDigest(refresh));
    if (!known) {
        return invalidRefreshToken();
    }
    const QString userId = known->value(QStringLiteral("user_id")).toString();
    const QString family = known->value(QStringLiteral("family")).toString();
    // Each refresh token serves once: one used again was taken, and the session it belongs to
    // ends, whoever holds its latest token.
    if (known->value(QStringLiteral("spent")).toBool()) {
        qWarning().noquote() << "demo back-end: a spent refresh token was used again; its session ends";
        // Both the rightful holder and whoever copied the token lose the session, because nothing
        // here can tell them apart. The person has to sign in again.
        endFamily(backend, userId, family);
        return invalidRefreshToken();
    }
    // The row is marked and not removed: a removed token would look unknown when used again, and
    // the reuse would go unnoticed. The mark comes before the checks below, so a token refused by
    // them is used up as well.
    backend.store().merge(kRefreshTokens, known->value(QStringLiteral("id")).toString(),
                          QJsonObject{{QStringLiteral("spent"), true}});
    const QDateTime expires =
        QDateTime::fromString(known->value(QStringLiteral("expires_at")).toString(), Qt::ISODateWithMs);
    if (!expires.isValid() || expires <= DemoBackend::signInClock()) {
        return invalidRefreshToken();
    }
    const std::optional<QJsonObject> user = backend.store().find(kUsers, userId);
    // The account is looked at on each renewal, so one that was disabled or deleted cannot prolong
    // a session with a token that has not yet run out.
    if (!user || !user->value(QStringLiteral("is_active")).toBool()) {
        return reply::error(401, QStringLiteral("Ce compte est désactivé."),
                            QStringLiteral("ACCOUNT_DISABLED"));
    }
    // Passing the family keeps the new token in the same session. If A was exchanged for B and B
    // for C, all three share one family, and using A again removes C too.
    return reply::json(area::userTokens(backend, userId, family));
}

// What a terminal's sign-in answers once its secret was checked, off the event loop.
local_http::HttpAnswer signedInDevice(DemoBackend& backend, const sign_in_throttle::Attempt& attempt,
                                      const QString& deviceId, const QJsonValue& stored,
                                      const secrets::SignInCheck& check) {
    if (auto refused = sign_in_throttle::refuseWhileWaiting(backend, attempt)) {
        return *refused;
    }
    const std::optional<QJsonObject> device =
        deviceId.isEmpty() ? std::nullopt : backend.store().find(kDevices, deviceId);
    // The same rule as for a person's password: a secret replaced while the check ran makes the
    // result worthless, and an unknown code fails here with an empty id.
    if (!check.right || !device || device->value(QStringLiteral("_secret")) != stored) {
        sign_in_throttle::noteFailure(backend, attempt);
        return reply::error(401, QStringLiteral("Code terminal ou secret invalides"),
                            QStringLiteral("DEVICE_CREDENTIALS_INVALID"));
    }
    // Said after the secret was proved, so the state of a terminal is not told to a caller who
    // knows just its code.
    if (!device->value(QStringLiteral("is_active")).toBool()) {
        return reply::error(401, QStringLiteral("Ce terminal est désactivé."),
                            QStringLiteral("DEVICE_INACTIVE"));
    }
    if (!check.resealed.isEmpty()) {
        backend.store().merge(kDevices, deviceId, QJsonObject{{QStringLiteral("_secret"), check.resealed}});
    }
    backend.noteDeviceContact(deviceId, true);
    // The row is read once more because the new seal and the noted contact may have changed it.
    // The result can be dereferenced, as the terminal was found above in this same call.
    local_http::HttpAnswer answer =
        reply::json(deviceTokens(backend, *backend.store().find(kDevices, deviceId)));
    sign_in_throttle::noteSuccess(backend, attempt);
    sign_in_throttle::giveKnownDevice(backend, attempt, answer);
    return answer;
}

local_http::HttpAnswer loginDevice(DemoBackend& backend, const DemoCall& call) {
    const QJsonObject body = call.body();
    QList<FieldError> errors;
    area::requireText(body, QStringLiteral("code"), errors);
    area::requireText(body, QStringLiteral("device_secret"), errors);
    if (!errors.isEmpty()) {
        return reply::invalid(errors);
    }
    const QString code = body.value(QStringLiteral("code")).toString().trimmed();
    // Counted under the upper-case code, so that writing it in another case does not open a fresh
    // count of attempts.
    const sign_in_throttle::Attempt attempt =
        sign_in_throttle::attemptOn(backend, call, sign_in_throttle::Secret::DeviceSecret, code.toUpper());
    if (auto refused = sign_in_throttle::refuseWhileWaiting(backend, attempt)) {
        return *refused;
    }
    const std::optional<QJsonObject> device =
        backend.store().firstWhere(kDevices, QStringLiteral("code"), code);
    // An unknown code gives an empty id and a null seal. The check still runs, and the refusal is
    // the one a wrong secret gets.
    const QString deviceId = device ? device->value(QStringLiteral("id")).toString() : QString();
    const QJsonValue stored = device ? device->value(QStringLiteral("_secret")) : QJsonValue();
    DemoBackend* b = &backend;
    return backend.deriveThen([b, attempt, deviceId, stored,
                               secret = body.value(QStringLiteral("device_secret")).toString(),
                               iterations = backend.secretIterations()] {
        const secrets::SignInCheck check = secrets::checkSignIn(stored, secret, iterations);
        return DemoBackend::Resume([=] { return signedInDevice(*b, attempt, deviceId, stored, check); });
    });
}

// The operator's session on the terminal once the PIN was found among its restaurant's staff, off
// the event loop: `userId` (empty when no one holds it), whose PIN was `stored` then.
local_http::HttpAnswer signedInOperator(DemoBackend& backend, const sign_in_throttle::Attempt& attempt,
                                        const DemoPrincipal& terminal, const QString& userId,
                                        const QJsonValue& stored, const QString& resealed) {
    if (auto refused = sign_in_throttle::refuseWhileWaiting(backend, attempt)) {
        return *refused;
    }
    const std::optional<QJsonObject> found =
        userId.isEmpty() ? std::nullopt : backend.store().find(kUsers, userId);
    // Someone disabled, or whose PIN changed, while the check ran is refused like a wrong PIN.
    // Unlike the e-mail sign-in, no separate answer is given for a disabled person, since loginPin
    // had already left the disabled ones out.
    if (!found || found->value(QStringLiteral("_pin")) != stored ||
        !found->value(QStringLiteral("is_active")).toBool()) {
        sign_in_throttle::noteFailure(backend, attempt);
        return reply::error(401, QStringLiteral("Code PIN invalide"), QStringLiteral("INVALID_PIN"));
    }
    // An older file's PIN, sealed without the pepper, takes it now that it is known.
    if (!resealed.isEmpty()) {
        backend.store().merge(kUsers, userId, QJsonObject{{QStringLiteral("_pin"), resealed}});
    }
    sign_in_throttle::noteSuccess(backend, attempt);
    backend.noteDeviceContact(terminal.deviceId, true);
    noteSignIn(backend, userId);
    // A terminal has one live session at a time. The previous one must end before the insert,
    // because liveSession returns the first match and could otherwise go on finding the former
    // operator. The same person signing in again also replaces their own session.
    if (const std::optional<QJsonObject> previous = liveSession(backend, terminal.deviceId)) {
        endSession(backend, *previous, QStringLiteral("REPLACED"));
    }
    const QDateTime now = DemoBackend::signInClock();
    // Start, last activity and expiry come from one reading of the clock, so they agree. The two
    // nulls must be written out, because liveSession takes an absent ended_at for an ended
    // session.
    const QJsonObject session = backend.store().insert(
        kSessions, QJsonObject{{QStringLiteral("id"), DemoStore::newId(QStringLiteral("session"))},
                               {QStringLiteral("device_id"), terminal.deviceId},
                               {QStringLiteral("user_id"), userId},
                               {QStringLiteral("id_resto"), terminal.restoId},
                               {QStringLiteral("started_at"), area::isoTime(now)},
                               {QStringLiteral("last_activity_at"), area::isoTime(now)},
                               {QStringLiteral("expires_at"),
                                area::isoTime(now.addSecs(backend.options().operatorIdleLifetime.count()))},
                               {QStringLiteral("ended_at"), QJsonValue::Null},
                               {QStringLiteral("end_reason"), QJsonValue::Null}});
    // The user is read again so that the answer carries the sign-in time just noted, which `found`
    // does not have.
    return reply::json(QJsonObject{{QStringLiteral("access_token"), operatorToken(backend, session)},
                                   {QStringLiteral("token_type"), QStringLiteral("bearer")},
                                   {QStringLiteral("user"), *backend.store().find(kUsers, userId)},
                                   {QStringLiteral("session"), session}});
}

local_http::HttpAnswer loginPin(DemoBackend& backend, const DemoCall& call) {
    // The PIN must be sent as a JSON string: a number reads as an empty string here and is
    // refused. This also keeps leading zeros, so "012345" is a valid PIN.
    const QString pin = call.body().value(QStringLiteral("pin_code")).toString();
    static const QRegularExpression digits(QStringLiteral("^[0-9]{6}$"));
    if (!digits.match(pin).hasMatch()) {
        return reply::invalid({{QStringLiteral("pin_code"),
                                QStringLiteral("Le code PIN doit contenir exactement 6 chiffres.")}});
    }
    // Per terminal: a PIN names a person only among those of the terminal's restaurant. The pad
    // waits a little after wrong tries, never long: the whole team signs in on it.
    const sign_in_throttle::Attempt attempt =
        sign_in_throttle::attemptOn(backend, call, sign_in_throttle::Secret::PinPad, call.who.deviceId);
    if (auto refused = sign_in_throttle::refuseWhileWaiting(backend, attempt)) {
        return *refused;
    }
    // Pairs of id and seal are copied out now, because the check below runs off the event loop.
    // Disabled people are left out, so their PIN matches nobody.
    QList<std::pair<QString, QJsonValue>> team;
    for (const QJsonObject& user :
         backend.store().where(kUsers, QStringLiteral("id_resto"), call.who.restoId)) {
        if (user.value(QStringLiteral("is_active")).toBool()) {
            team.append({user.value(QStringLiteral("id")).toString(), user.value(QStringLiteral("_pin"))});
        }
    }
    DemoBackend* b = &backend;
    return backend.deriveThen([b, attempt, terminal = call.who, team, pin, pepper = backend.pinPepper()] {
        QString userId;
        QJsonValue stored;
        // A PIN comes without a name, so each seal is tried until one matches. The first match
        // wins, which relies on PINs being distinct within a restaurant.
        for (const auto& [id, seal] : team) {
            if (secrets::matchesPin(seal, pin, pepper)) {
                userId = id;
                stored = seal;
                break;
            }
        }
        // The new seal is made here, with the PIN at hand and off the event loop, and stored later
        // by signedInOperator. It stays empty when nobody matched or the seal already has the
        // pepper.
        const QString resealed =
            !userId.isEmpty() && !secrets::pinPeppered(stored) ? secrets::sealPin(pin, pepper) : QString();
        return DemoBackend::Resume(
            [=] { return signedInOperator(*b, attempt, terminal, userId, stored, resealed); });
    });
}

local_http::HttpAnswer renewOperator(DemoBackend& backend, const DemoCall& call) {
    const std::optional<QJsonObject> claims =
        backend.tokens().verifySignature(call.body().value(QStringLiteral("access_token")).toString());
    const QString sessionId = claims ? claims->value(QStringLiteral("session")).toString() : QString();
    const std::optional<QJsonObject> session = liveSession(backend, call.who.deviceId);
    // The token must name the session now live on this very terminal. If A was replaced by B, A's
    // token still names A's session and is refused, although the terminal does have a live
    // operator.
    if (!claims || !session || session->value(QStringLiteral("id")).toString() != sessionId) {
        return reply::error(401, QStringLiteral("Session opérateur terminée."),
                            QStringLiteral("OPERATOR_SESSION_ENDED"));
    }
    // Renewal leaves expires_at alone: a screen that renews its token without any touch-session
    // call still reaches the end of the idle time.
    return reply::json(QJsonObject{{QStringLiteral("access_token"), operatorToken(backend, *session)},
                                   {QStringLiteral("session"), *session}});
}

local_http::HttpAnswer currentOperator(DemoBackend& backend, const DemoCall& call) {
    const std::optional<QJsonObject> session = liveSession(backend, call.who.deviceId);
    if (!session) {
        // No operator is a normal state for a terminal, so this is a successful answer with nulls
        // and not an error.
        return reply::json(QJsonObject{{QStringLiteral("has_active_operator"), false},
                                       {QStringLiteral("user"), QJsonValue::Null},
                                       {QStringLiteral("session"), QJsonValue::Null}});
    }
    const std::optional<QJsonObject> user =
        backend.store().find(kUsers, session->value(QStringLiteral("user_id")).toString());
    // The session may outlive its user's row. The answer then says an operator is active but gives
    // a null user, so readers must allow for that.
    return reply::json(QJsonObject{{QStringLiteral("has_active_operator"), true},
                                   {QStringLiteral("user"), user ? QJsonValue(*user) : QJsonValue::Null},
                                   {QStringLiteral("session"), *session}});
}

}  // namespace

namespace area {

// Without a family this opens a new session, as after a password; with one it continues that
// session, as after a renewal. The access token carries both the family, which endFamily can end
// alone, and the person's epoch, which ends them all.
QJsonObject userTokens(DemoBackend& backend, const QString& userId, const QString& family) {
    const QString session = family.isEmpty() ? DemoStore::newId(QStringLiteral("fam")) : family;
    const std::optional<QJsonObject> user = backend.store().find(kUsers, userId);
    const QDateTime now = DemoBackend::signInClock();
    const QString access = backend.tokens().issue(
        QJsonObject{
            {QStringLiteral("sub"), userId},
            {QStringLiteral("kind"), QStringLiteral("user")},
            {QStringLiteral("fam"), session},
            {QStringLiteral("epoch"), user ? user->value(QStringLiteral("_session_epoch")).toInt() : 0}},
        backend.options().accessTokenLifetime, now);
    // The person's refresh tokens run out in time: those past it are forgotten.
    for (const QJsonObject& row : backend.store().where(kRefreshTokens, QStringLiteral("user_id"), userId)) {
        // Covers all the person's families, not just this one. Spent rows also stay until this
        // date, so a reused token is recognised as such up to then, and is merely unknown
        // afterwards.
        if (QDateTime::fromString(row.value(QStringLiteral("expires_at")).toString(), Qt::ISODateWithMs) <=
            now) {
            backend.store().remove(kRefreshTokens, row.value(QStringLiteral("id")).toString());
        }
    }
    const QString refresh = DemoTokens::opaque();
    // The caller gets the token once, in the answer below; the store keeps its digest. The
    // lifetime starts again at each renewal: with 30 days, a token renewed on day 20 gives one
    // valid to day 50.
    backend.store().insert(
        kRefreshTokens, QJsonObject{{QStringLiteral("id"), secrets::tokenDigest(refresh)},
                                    {QStringLiteral("user_id"), userId},
                                    {QStringLiteral("family"), session},
                                    {QStringLiteral("spent"), false},
                                    {QStringLiteral("expires_at"),
                                     isoTime(now.addSecs(backend.options().refreshTokenLifetime.count()))}});
    return QJsonObject{{QStringLiteral("access_token"), access},
                       {QStringLiteral("refresh_token"), refresh},
                       {QStringLiteral("token_type"), QStringLiteral("bearer")}};
}

// With no `kept`, all the person's sessions end; with it, the caller's own goes on, as `reason` is
// noted on the operator sessions that end.
void endSessionsOf(DemoBackend& backend, const QString& userId, const QString& reason,
                   const DemoPrincipal* kept) {
    const std::optional<QJsonObject> user = backend.store().find(kUsers, userId);
    if (!user) {
        return;
    }
    // The epoch is raised in this case alone: it is shared by all the person's access tokens, so
    // raising it would also cut off the session to be kept.
    if (kept == nullptr) {
        // Every access token issued so far names an earlier epoch.
        backend.store().merge(kUsers, userId,
                              QJsonObject{{QStringLiteral("_session_epoch"),
                                           user->value(QStringLiteral("_session_epoch")).toInt() + 1}});
        for (const QJsonObject& row :
             backend.store().where(kRefreshTokens, QStringLiteral("user_id"), userId)) {
            backend.store().remove(kRefreshTokens, row.value(QStringLiteral("id")).toString());
        }
        backend.closeSocketsOf(userId);
    } else {
        // Each other session ends on its own, the caller's goes on.
        QSet<QString> families;
        // A family has several rows, the spent tokens and the latest one, so the set reduces them
        // to one entry each. Rows of A, A and B with A kept leave B to end.
        for (const QJsonObject& row :
             backend.store().where(kRefreshTokens, QStringLiteral("user_id"), userId)) {
            families.insert(row.value(QStringLiteral("family")).toString());
        }
        families.remove(kept->family);
        for (const QString& family : std::as_const(families)) {
            endFamily(backend, userId, family);
        }
    }
    // Operator sessions are separate from families, so both cases above come through here.
    // Sessions already ended are passed over, which keeps their first time and reason.
    for (const QJsonObject& session : backend.store().where(kSessions, QStringLiteral("user_id"), userId)) {
        if (session.value(QStringLiteral("ended_at")).isNull() &&
            (kept == nullptr || session.value(QStringLiteral("id")).toString() != kept->sessionId)) {
            endSession(backend, session, reason);
            backend.closeOperatorSockets(session.value(QStringLiteral("id")).toString());
        }
    }
}

// Raises the terminal's epoch, stamps its open operator sessions, then closes its sockets. Tokens
// issued by deviceTokens after this carry the new epoch, so the terminal can sign in again.
void endTerminalSessions(DemoBackend& backend, const QString& deviceId, const QString& reason) {
    const std::optional<QJsonObject> device = backend.store().find(kDevices, deviceId);
    if (!device) {
        return;
    }
    // Every token the terminal was given so far names an earlier epoch.
    backend.store().merge(kDevices, deviceId,
                          QJsonObject{{QStringLiteral("_session_epoch"),
                                       device->value(QStringLiteral("_session_epoch")).toInt() + 1}});
    for (const QJsonObject& session :
         backend.store().where(kSessions, QStringLiteral("device_id"), deviceId)) {
        if (session.value(QStringLiteral("ended_at")).isNull()) {
            endSession(backend, session, reason);
        }
    }
    // One call covers the terminal's sockets, so the loop above does not close them session by
    // session. It follows the epoch change, so that a reconnection comes after it.
    backend.closeSocketsOfDevice(deviceId);
}

}  // namespace area

// The handlers keep a pointer to the backend, which therefore has to outlive the routes. Public
// routes prove the caller from the body; the terminal's routes rely on the identity in `call.who`.
void addAuthArea(DemoBackend& backend) {
    DemoBackend* b = &backend;
    backend.route("POST", QStringLiteral("/auth/login"), Access::Public,
                  [b](const DemoCall& call) { return loginUser(*b, call); });
    backend.route("POST", QStringLiteral("/auth/refresh-token"), Access::Public,
                  [b](const DemoCall& call) { return refreshUser(*b, call); });
    // The session of the refresh token ends: its tokens and its sockets.
    backend.route("DELETE", QStringLiteral("/auth/logout"), Access::Public, [b](const DemoCall& call) {
        const QString refresh = call.body().value(QStringLiteral("refresh_token")).toString();
        // An unknown or missing token gets the same empty answer, so signing out twice is
        // harmless. The token is not tested for being spent or expired: either still names the
        // family to end.
        if (const std::optional<QJsonObject> known =
                refresh.isEmpty() ? std::nullopt
                                  : b->store().find(kRefreshTokens, secrets::tokenDigest(refresh))) {
            endFamily(*b, known->value(QStringLiteral("user_id")).toString(),
                      known->value(QStringLiteral("family")).toString());
        }
        return reply::noContent();
    });
    // The same answer whether the address is known or not: it tells nobody who has an account.
    backend.route("POST", QStringLiteral("/auth/forgot-password"), Access::Public, [](const DemoCall&) {
        return reply::json(QJsonObject{{QStringLiteral("detail"),
                                        QStringLiteral("Si ce compte existe, un e-mail a été envoyé.")}},
                           202);
    });
    backend.route("POST", QStringLiteral("/auth/device/login"), Access::Public,
                  [b](const DemoCall& call) { return loginDevice(*b, call); });
    backend.route("POST", QStringLiteral("/auth/device/renew-token"), Access::Device,
                  [b](const DemoCall& call) {
                      // The row is read at each renewal so that the token takes the current epoch.
                      // Device access is what vouches that the id names a stored terminal, as the
                      // result is dereferenced unchecked.
                      return reply::json(deviceTokens(*b, *b->store().find(kDevices, call.who.deviceId)));
                  });
    backend.route("POST", QStringLiteral("/auth/device/pin-login"), Access::Device,
                  [b](const DemoCall& call) { return loginPin(*b, call); });
    backend.route("DELETE", QStringLiteral("/auth/device/pin-logout"), Access::Device,
                  [b](const DemoCall& call) {
                      if (const std::optional<QJsonObject> session = liveSession(*b, call.who.deviceId)) {
                          // The terminal's screen goes on with its own token: it reopens its
                          // socket itself, for the next operator.
                          endSession(*b, *session, QStringLiteral("LOGOUT"));
                      }
                      return reply::noContent();
                  });
    backend.route("GET", QStringLiteral("/auth/device/current-operator"), Access::Device,
                  [b](const DemoCall& call) { return currentOperator(*b, call); });
    backend.route("POST", QStringLiteral("/auth/device/renew-operator-token"), Access::Device,
                  [b](const DemoCall& call) { return renewOperator(*b, call); });
    // Needs an operator's access and not just the terminal's, because the session to extend is
    // taken from the caller's own identity.
    backend.route("POST", QStringLiteral("/auth/device/touch-session"), Access::Operator,
                  [b](const DemoCall& call) { return reply::json(extendedSession(*b, call.who.sessionId)); });
}

}  // namespace tavik::demo
