// The signed-in person's own account: reading it, its name and e-mail, its password and PIN.

#include "areas/area_support.h"
#include "areas/demo_areas.h"
#include "backend/demo_secrets.h"

#include <QRegularExpression>

namespace tavik::demo {

namespace {

const QString kUserRows = QStringLiteral("users");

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
    const QString email = changes.value(QStringLiteral("email")).toString();
    if (!email.isEmpty()) {
        static const QRegularExpression shape(QStringLiteral(R"(^[^@\s]+@[^@\s]+\.[^@\s]+$)"));
        if (!shape.match(email).hasMatch()) {
            errors.append({QStringLiteral("email"), QStringLiteral("Adresse e-mail invalide.")});
        } else {
            for (const QJsonObject& other : backend.store().rows(kUserRows)) {
                if (other.value(QStringLiteral("id")).toString() != call.who.userId &&
                    other.value(QStringLiteral("email")).toString().compare(email, Qt::CaseInsensitive) ==
                        0) {
                    return reply::error(409, QStringLiteral("Cette adresse e-mail est déjà utilisée."),
                                        QStringLiteral("EMAIL_ALREADY_USED"));
                }
            }
        }
    }
    if (!errors.isEmpty()) {
        return reply::invalid(errors);
    }
    changes.insert(QStringLiteral("updated_at"), area::isoTime(backend.now()));
    return reply::json(*backend.store().merge(kUserRows, call.who.userId, changes));
}

// Replaces the private `key` ("_password", "_pin") after checking the current one.
local_http::HttpAnswer changeSecret(DemoBackend& backend, const DemoCall& call, const QString& key,
                                    const QString& currentField, const QString& newField,
                                    const QRegularExpression& shape, const QString& shapeMessage) {
    const QJsonObject body = call.body();
    const QJsonObject user = *backend.store().find(kUserRows, call.who.userId);
    const QString next = body.value(newField).toString();
    if (!shape.match(next).hasMatch()) {
        return reply::invalid({{newField, shapeMessage}});
    }
    const QString current = body.value(currentField).toString();
    if (!(key == u"_pin" ? backend.pinMatches(user.value(key), current)
                         : secrets::matches(user.value(key), current))) {
        return reply::error(403, QStringLiteral("Le code actuel est incorrect."),
                            QStringLiteral("INVALID_CURRENT_SECRET"));
    }
    if (key == u"_pin" &&
        area::pinTaken(backend, user.value(QStringLiteral("id_resto")).toString(), next, call.who.userId)) {
        return reply::error(409, QStringLiteral("Ce code PIN est déjà utilisé dans l'établissement."),
                            QStringLiteral("PIN_ALREADY_USED"));
    }
    const QJsonObject saved = *backend.store().merge(
        kUserRows, call.who.userId,
        QJsonObject{{key, key == u"_pin" ? backend.sealPin(next) : backend.sealSecret(next)},
                    {QStringLiteral("must_change_password"), false}});
    if (key == u"_password") {
        // Other sessions are signed out: this one goes on with tokens issued anew.
        area::endSessionsOf(backend, call.who.userId, QStringLiteral("PASSWORD_CHANGED"), &call.who);
        QJsonObject answer = reply::withoutPrivateKeys(saved).toObject();
        const QJsonObject tokens = area::userTokens(backend, call.who.userId, call.who.family);
        for (auto it = tokens.begin(); it != tokens.end(); ++it) {
            answer.insert(it.key(), it.value());
        }
        return reply::json(answer);
    }
    return reply::json(reply::withoutPrivateKeys(saved));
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
