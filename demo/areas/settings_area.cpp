// The establishment's own settings the screens write: its weekly opening hours, its identity
// (the e-mail its customers see), online ordering, the card-payment account's state, and its tax
// settings as the VAT pages read them.

#include "areas/area_support.h"
#include "areas/demo_areas.h"

#include <QJsonArray>
#include <QRegularExpression>
#include <QTime>

#include <algorithm>

namespace tavik::demo {

using namespace Qt::StringLiterals;

namespace {

const QString kOperatingHours = u"operating_hours"_s;
const QString kSettingsRestos = u"restos"_s;
const QStringList kWeekDays{u"MONDAY"_s, u"TUESDAY"_s,  u"WEDNESDAY"_s, u"THURSDAY"_s,
                            u"FRIDAY"_s, u"SATURDAY"_s, u"SUNDAY"_s};

QString settingsText(const QJsonObject& row, QLatin1StringView key) {
    return row.value(key).toString();
}

// "11:30" or "11:30:00" as the server writes it, "11:30:00"; none when it is not a time.
std::optional<QString> hourText(const QString& given) {
    QTime time = QTime::fromString(given, u"HH:mm:ss"_s);
    if (!time.isValid()) {
        time = QTime::fromString(given, u"HH:mm"_s);
    }
    return time.isValid() ? std::optional(time.toString(u"HH:mm:ss"_s)) : std::nullopt;
}

QJsonArray hoursOf(const DemoStore& store, const QString& restoId) {
    QList<QJsonObject> rows = store.where(kOperatingHours, u"resto_id"_s, restoId);
    std::stable_sort(rows.begin(), rows.end(), [](const QJsonObject& a, const QJsonObject& b) {
        const qsizetype dayA = kWeekDays.indexOf(settingsText(a, "day"_L1));
        const qsizetype dayB = kWeekDays.indexOf(settingsText(b, "day"_L1));
        return dayA != dayB ? dayA < dayB : settingsText(a, "open_time"_L1) < settingsText(b, "open_time"_L1);
    });
    QJsonArray out;
    for (const QJsonObject& row : rows) {
        out.append(row);
    }
    return out;
}

local_http::HttpAnswer replaceHours(DemoBackend& backend, const DemoCall& call) {
    if (auto refused = area::refuseOtherResto(call, call.arg(0))) {
        return *refused;
    }
    if (auto refused = area::refuseUnlessManager(backend, call)) {
        return *refused;
    }
    const QJsonValue body = call.request.json();
    if (!body.isArray()) {
        return reply::invalid({{u"body"_s, u"Une liste de créneaux est attendue."_s}});
    }
    QList<QJsonObject> rows;
    for (const QJsonValue& value : body.toArray()) {
        const QJsonObject slot = value.toObject();
        const QString day = settingsText(slot, "day"_L1);
        const auto open = hourText(settingsText(slot, "open_time"_L1));
        const auto close = hourText(settingsText(slot, "close_time"_L1));
        if (!kWeekDays.contains(day)) {
            return reply::invalid({{u"day"_s, u"Jour inconnu : %1."_s.arg(day)}});
        }
        if (!open || !close || *open == *close) {
            return reply::invalid({{u"open_time"_s,
                                    u"Chaque créneau doit avoir une heure d'ouverture et une heure "
                                    u"de fermeture différentes."_s}});
        }
        rows.append(QJsonObject{{u"id"_s, DemoStore::newId(u"horaire"_s)},
                                {u"resto_id"_s, call.arg(0)},
                                {u"day"_s, day},
                                {u"open_time"_s, *open},
                                {u"close_time"_s, *close}});
    }
    for (const QJsonObject& old : backend.store().where(kOperatingHours, u"resto_id"_s, call.arg(0))) {
        backend.store().remove(kOperatingHours, settingsText(old, "id"_L1));
    }
    for (const QJsonObject& row : rows) {
        backend.store().insert(kOperatingHours, row);
    }
    return reply::json(hoursOf(backend.store(), call.arg(0)));
}

// The restaurant's row, changed by `fields`, as the settings screens read it back.
local_http::HttpAnswer patchResto(DemoBackend& backend, const DemoCall& call, const QJsonObject& fields) {
    const auto resto = backend.store().merge(kSettingsRestos, call.arg(0), fields);
    return resto ? reply::json(*resto) : reply::notFound(u"Établissement introuvable."_s);
}

local_http::HttpAnswer patchIdentite(DemoBackend& backend, const DemoCall& call) {
    if (auto refused = area::refuseOtherResto(call, call.arg(0))) {
        return *refused;
    }
    if (auto refused = area::refuseUnlessManager(backend, call)) {
        return *refused;
    }
    static const QStringList kEditable{u"nom"_s, u"adresse"_s, u"ville"_s, u"telephone"_s, u"email"_s};
    static const QRegularExpression kEmail(u"^[^@\\s]+@[^@\\s]+\\.[^@\\s]+$"_s);
    const QJsonObject body = call.body();
    QJsonObject fields;
    QList<FieldError> errors;
    for (auto it = body.begin(); it != body.end(); ++it) {
        if (!kEditable.contains(it.key())) {
            continue;
        }
        if (!it.value().isString() && !it.value().isNull()) {
            errors.append({it.key(), u"Un texte est attendu."_s});
            continue;
        }
        fields.insert(it.key(),
                      it.value().isString() ? QJsonValue(it.value().toString().trimmed()) : it.value());
    }
    if (fields.contains(u"email"_s) && !kEmail.match(settingsText(fields, "email"_L1)).hasMatch()) {
        errors.append({u"email"_s, u"Adresse e-mail invalide."_s});
    }
    if (fields.contains(u"nom"_s) && settingsText(fields, "nom"_L1).isEmpty()) {
        errors.append({u"nom"_s, u"Ce champ est requis."_s});
    }
    if (!errors.isEmpty()) {
        return reply::invalid(errors);
    }
    return patchResto(backend, call, fields);
}

local_http::HttpAnswer patchOnlineOrdering(DemoBackend& backend, const DemoCall& call) {
    if (auto refused = area::refuseOtherResto(call, call.arg(0))) {
        return *refused;
    }
    if (auto refused = area::refuseUnlessManager(backend, call)) {
        return *refused;
    }
    const QJsonObject body = call.body();
    const QJsonValue enabled = body.value("online_ordering_enabled"_L1);
    if (!enabled.isBool()) {
        return reply::invalid({{u"online_ordering_enabled"_s, u"La valeur doit être vrai ou faux."_s}});
    }
    const auto resto = backend.store().find(kSettingsRestos, call.arg(0));
    if (enabled.toBool() && resto && !resto->value("stripe_charges_enabled"_L1).toBool()) {
        return reply::error(409, u"Le paiement en ligne n'est pas encore actif pour cet établissement."_s,
                            u"STRIPE_NOT_READY"_s);
    }
    const QJsonValue reason = body.value("online_ordering_disabled_reason"_L1);
    return patchResto(
        backend, call,
        QJsonObject{{u"online_ordering_enabled"_s, enabled},
                    {u"online_ordering_disabled_reason"_s,
                     enabled.toBool() || !reason.isString() ? QJsonValue(QJsonValue::Null) : reason}});
}

// The sign-up link of the card-payment account. The demo opens no account: the link leads to the
// provider's public test page, and the account stays unfinished.
local_http::HttpAnswer stripeOnboardingLink(DemoBackend& backend, const DemoCall& call) {
    if (auto refused = area::refuseOtherResto(call, call.arg(0))) {
        return *refused;
    }
    if (auto refused = area::refuseUnlessManager(backend, call)) {
        return *refused;
    }
    auto resto = backend.store().find(kSettingsRestos, call.arg(0));
    if (!resto) {
        return reply::notFound(u"Établissement introuvable."_s);
    }
    QString account = settingsText(*resto, "stripe_connected_account_id"_L1);
    if (account.isEmpty()) {
        account = u"acct_demo_"_s + QString::number(qHash(call.arg(0)), 16);
        backend.store().merge(kSettingsRestos, call.arg(0),
                              QJsonObject{{u"stripe_connected_account_id"_s, account}});
    }
    return reply::json(QJsonObject{{u"stripe_connected_account_id"_s, account},
                                   {u"onboarding_url"_s, u"https://connect.stripe.com/setup/s/demo"_s}});
}

}  // namespace

void addSettingsArea(DemoBackend& backend) {
    DemoBackend* b = &backend;
    // The tax settings (seeded in tva.json): the VAT pages read the regime from them.
    backend.route("GET", u"/parametres-fiscaux/by-resto/{}"_s, Access::Person, [b](const DemoCall& call) {
        if (auto refused = area::refuseOtherResto(call, call.arg(0))) {
            return *refused;
        }
        const auto found = b->store().firstWhere(u"parametres_fiscaux"_s, u"id_resto"_s, call.arg(0));
        if (!found) {
            return reply::error(404, u"Paramètres fiscaux absents."_s, u"CA3_PARAMETRES_FISCAUX_ABSENTS"_s);
        }
        return reply::json(*found);
    });
    backend.route("GET", u"/operating-hours/{}/horaires"_s, Access::Signed, [b](const DemoCall& call) {
        if (auto refused = area::refuseOtherResto(call, call.arg(0))) {
            return *refused;
        }
        return reply::json(hoursOf(b->store(), call.arg(0)));
    });
    backend.route("PUT", u"/operating-hours/{}/horaires"_s, Access::Person,
                  [b](const DemoCall& call) { return replaceHours(*b, call); });
    backend.route("PATCH", u"/restos/{}/identite"_s, Access::Person,
                  [b](const DemoCall& call) { return patchIdentite(*b, call); });
    backend.route("PATCH", u"/restos/{}/online-ordering"_s, Access::Person,
                  [b](const DemoCall& call) { return patchOnlineOrdering(*b, call); });
    backend.route("POST", u"/stripe/connect/restos/{}/onboarding-link"_s, Access::Person,
                  [b](const DemoCall& call) { return stripeOnboardingLink(*b, call); });
    // The account's state as the provider reports it: the demo's record is the provider's word.
    backend.route("POST", u"/stripe/connect/restos/{}/sync"_s, Access::Person, [b](const DemoCall& call) {
        if (auto refused = area::refuseOtherResto(call, call.arg(0))) {
            return *refused;
        }
        const auto resto = b->store().find(kSettingsRestos, call.arg(0));
        return resto ? reply::json(*resto) : reply::notFound(u"Établissement introuvable."_s);
    });
}

}  // namespace tavik::demo
