// The signed-in person's own account: reading it, its name and e-mail, its password and PIN.

#include "areas/area_support.h"
#include "areas/demo_areas.h"
#include "areas/sign_in_throttle.h"
#include "backend/demo_secrets.h"

#include <QRegularExpression>

namespace tavik::demo {

namespace {

using sign_in_throttle::Secret;

const QString kUserRows = QStringLiteral("users");

// Every refused change of a secret or of the sign-in e-mail gets this one answer, whatever the
// reason (a wrong current secret, a PIN a colleague holds, an address another account has), so
// that it tells nothing of the others' secrets and addresses.
local_http::HttpAnswer refusedChange(Secret secret) {
    return reply::error(
        403,
        secret == Secret::ChangePin
            ? QStringLiteral("Le code PIN actuel est incorrect, ou le nouveau ne peut pas être choisi.")
        : secret == Secret::EmailChange
            ? QStringLiteral("Le mot de passe est incorrect, ou cette adresse ne peut pas être choisie.")
            : QStringLiteral("Le code actuel est incorrect."),
        QStringLiteral("INVALID_CURRENT_SECRET"));
}

// The others' PINs of the restaurant, as their seals are now.
QList<std::pair<QString, QJsonValue>> colleaguesPins(DemoBackend& backend, const QJsonObject& user) {
    QList<std::pair<QString, QJsonValue>> pins;
    for (const QJsonObject& other : backend.store().where(kUserRows, QStringLiteral("id_resto"),
                                                          user.value(QStringLiteral("id_resto")))) {
        if (other.value(QStringLiteral("id")) != user.value(QStringLiteral("id"))) {
            pins.append({other.value(QStringLiteral("id")).toString(), other.value(QStringLiteral("_pin"))});
        }
    }
    return pins;
}

// What the checks off the event loop found, and the new secret's seal when the change may be made.
struct Checked {
    QJsonValue stored;  // the caller's secret as it was checked
    QList<std::pair<QString, QJsonValue>> colleagues;
    bool right = false;
    QString sealed;
};

// Replaces the private `key` ("_password", "_pin") once the checks off the event loop are done.
local_http::HttpAnswer changedSecret(DemoBackend& backend, const DemoPrincipal& who,
                                     const sign_in_throttle::Attempt& attempt, const QString& key,
                                     const Checked& checked) {
    if (auto refused = sign_in_throttle::refuseWhileWaiting(backend, attempt)) {
        return *refused;
    }
    const std::optional<QJsonObject> user = backend.store().find(kUserRows, who.userId);
    // A PIN tells which colleague holds it: a change made tells as much as one refused, so that
    // each counts. A password's right one starts its count again, as a sign-in does.
    const bool pin = key == u"_pin";
    if (pin || checked.sealed.isEmpty()) {
        sign_in_throttle::noteFailure(backend, attempt);
    }
    if (checked.sealed.isEmpty() || !user || user->value(key) != checked.stored ||
        (pin && colleaguesPins(backend, *user) != checked.colleagues)) {
        return refusedChange(attempt.secret);
    }
    if (!pin) {
        sign_in_throttle::noteSuccess(backend, attempt);
    }
    const QJsonObject saved = *backend.store().merge(
        kUserRows, who.userId,
        QJsonObject{{key, checked.sealed}, {QStringLiteral("must_change_password"), false}});
    if (pin) {
        return reply::json(reply::withoutPrivateKeys(saved));
    }
    // Other sessions are signed out: this one goes on with tokens issued anew.
    area::endSessionsOf(backend, who.userId, QStringLiteral("PASSWORD_CHANGED"), &who);
    QJsonObject answer = reply::withoutPrivateKeys(saved).toObject();
    const QJsonObject tokens = area::userTokens(backend, who.userId, who.family);
    for (auto it = tokens.begin(); it != tokens.end(); ++it) {
        answer.insert(it.key(), it.value());
    }
    return reply::json(answer);
}

// Replaces the private `key` ("_password", "_pin") after checking the current one, throttled as
// a sign-in is; the secrets are derived off the event loop.
local_http::HttpAnswer changeSecret(DemoBackend& backend, const DemoCall& call, const QString& key,
                                    const QString& currentField, const QString& newField,
                                    const QRegularExpression& shape, const QString& shapeMessage) {
    const QJsonObject body = call.body();
    const QJsonObject user = *backend.store().find(kUserRows, call.who.userId);
    const QString next = body.value(newField).toString();
    if (!shape.match(next).hasMatch()) {
        return reply::invalid({{newField, shapeMessage}});
    }
    const bool pin = key == u"_pin";
    const sign_in_throttle::Attempt attempt = sign_in_throttle::attemptOn(
        backend, call, pin ? Secret::ChangePin : Secret::ChangePassword, call.who.userId);
    if (auto refused = sign_in_throttle::refuseWhileWaiting(backend, attempt)) {
        return *refused;
    }
    Checked checked;
    checked.stored = user.value(key);
    if (pin) {
        checked.colleagues = colleaguesPins(backend, user);
    }
    DemoBackend* b = &backend;
    return backend.deriveThen([b, who = call.who, attempt, key, checked, next, pin,
                               current = body.value(currentField).toString(), pepper = backend.pinPepper(),
                               iterations = backend.secretIterations()]() mutable {
        checked.right = pin ? secrets::matchesPin(checked.stored, current, pepper)
                            : secrets::checkPassword(checked.stored, current, iterations);
        bool taken = false;
        if (pin && checked.right) {
            for (const auto& [id, seal] : std::as_const(checked.colleagues)) {
                taken |= secrets::matchesPin(seal, next, pepper);
            }
        }
        if (checked.right && !taken) {
            checked.sealed = pin ? secrets::sealPin(next, pepper) : secrets::seal(next, iterations);
        }
        return DemoBackend::Resume([=] { return changedSecret(*b, who, attempt, key, checked); });
    });
}

// The sign-in e-mail changed once the password was checked off the event loop: `right` when it
// was, `free` when no other account has the address.
local_http::HttpAnswer changedEmail(DemoBackend& backend, const DemoPrincipal& who,
                                    const sign_in_throttle::Attempt& attempt, const QJsonValue& stored,
                                    bool right, const QJsonObject& changes) {
    if (auto refused = sign_in_throttle::refuseWhileWaiting(backend, attempt)) {
        return *refused;
    }
    const std::optional<QJsonObject> user = backend.store().find(kUserRows, who.userId);
    const QString email = changes.value(QStringLiteral("email")).toString();
    bool free = true;
    for (const QJsonObject& other : backend.store().rows(kUserRows)) {
        free &= other.value(QStringLiteral("id")).toString() == who.userId ||
                other.value(QStringLiteral("email")).toString().compare(email, Qt::CaseInsensitive) != 0;
    }
    if (!right || !free || !user || user->value(QStringLiteral("_password")) != stored) {
        sign_in_throttle::noteFailure(backend, attempt);
        return refusedChange(Secret::EmailChange);
    }
    sign_in_throttle::noteSuccess(backend, attempt);
    const QJsonObject saved = *backend.store().merge(kUserRows, who.userId, changes);
    // The account signs in under another address now: its other sessions end, this one goes on.
    area::endSessionsOf(backend, who.userId, QStringLiteral("EMAIL_CHANGED"), &who);
    return reply::json(saved);
}

local_http::HttpAnswer updateMe(DemoBackend& backend, const DemoCall& call) {
    const QJsonObject body = call.body();
    QList<FieldError> errors;
    QJsonObject changes;
    for (const QString& field :
         {QStringLiteral("first_name"), QStringLiteral("last_name"), QStringLiteral("email")}) {
        if (!body.contains(field) || body.value(field).isNull()) {
            continue;
        }
        const QString value = body.value(field).toString().trimmed();
        if (value.isEmpty()) {
            errors.append({field, QStringLiteral("Ce champ est requis.")});
        }
        changes.insert(field, value);
    }
    const QJsonObject user = *backend.store().find(kUserRows, call.who.userId);
    const QString email = changes.value(QStringLiteral("email")).toString();
    static const QRegularExpression shape(QStringLiteral(R"(^[^@\s]+@[^@\s]+\.[^@\s]+$)"));
    if (!email.isEmpty() && !shape.match(email).hasMatch()) {
        errors.append({QStringLiteral("email"), QStringLiteral("Adresse e-mail invalide.")});
    }
    // The address one signs in with changes on the current password only, never on a token alone.
    const bool newEmail = !email.isEmpty() && email.compare(user.value(QStringLiteral("email")).toString(),
                                                            Qt::CaseInsensitive) != 0;
    const QString password = body.value(QStringLiteral("current_password")).toString();
    if (newEmail && password.isEmpty()) {
        errors.append({QStringLiteral("current_password"),
                       QStringLiteral("Le mot de passe actuel est requis pour changer d'adresse e-mail.")});
    }
    if (!errors.isEmpty()) {
        return reply::invalid(errors);
    }
    changes.insert(QStringLiteral("updated_at"), area::isoTime(backend.now()));
    if (!newEmail) {
        changes.remove(QStringLiteral("email"));
        return reply::json(*backend.store().merge(kUserRows, call.who.userId, changes));
    }
    const sign_in_throttle::Attempt attempt =
        sign_in_throttle::attemptOn(backend, call, Secret::EmailChange, call.who.userId);
    if (auto refused = sign_in_throttle::refuseWhileWaiting(backend, attempt)) {
        return *refused;
    }
    DemoBackend* b = &backend;
    return backend.deriveThen([b, who = call.who, attempt, changes, password,
                               stored = user.value(QStringLiteral("_password")),
                               iterations = backend.secretIterations()] {
        const bool right = secrets::checkPassword(stored, password, iterations);
        return DemoBackend::Resume([=] { return changedEmail(*b, who, attempt, stored, right, changes); });
    });
}

}  // namespace

void addUsersArea(DemoBackend& backend) {
    DemoBackend* b = &backend;
    backend.route("GET", QStringLiteral("/users/me"), Access::Person, [b](const DemoCall& call) {
        return reply::json(*b->store().find(kUserRows, call.who.userId));
    });
    backend.route("PATCH", QStringLiteral("/users/me"), Access::Person,
                  [b](const DemoCall& call) { return updateMe(*b, call); });
    backend.route(
        "PATCH", QStringLiteral("/users/me/change-password"), Access::Person, [b](const DemoCall& call) {
            static const QRegularExpression shape(QStringLiteral("^.{8,128}$"));
            return changeSecret(*b, call, QStringLiteral("_password"), QStringLiteral("current_password"),
                                QStringLiteral("new_password"), shape,
                                QStringLiteral("Le mot de passe doit contenir entre 8 et 128 caractères."));
        });
    backend.route("PATCH", QStringLiteral("/users/me/change-pin"), Access::Person, [b](const DemoCall& call) {
        static const QRegularExpression shape(QStringLiteral("^[0-9]{6}$"));
        return changeSecret(*b, call, QStringLiteral("_pin"), QStringLiteral("current_pin"),
                            QStringLiteral("new_pin"), shape,
                            QStringLiteral("Le code PIN doit contenir exactement 6 chiffres."));
    });
}

}  // namespace tavik::demo
