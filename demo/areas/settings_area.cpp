// The establishment's own settings the screens write: its weekly opening hours, its identity and
// contact, its legal mentions, its behaviour switches, online ordering, the card-payment
// account's state, and its tax settings as the VAT pages read and change them.

#include "areas/area_support.h"
#include "areas/demo_areas.h"

#include <QDateTime>
#include <QJsonArray>
#include <QRegularExpression>
#include <QTime>

#include <algorithm>

namespace tavik::demo {

using namespace Qt::StringLiterals;

namespace {

// Reads and changes one restaurant's settings, kept in three collections: restos for its own row,
// operating_hours for its slots and parametres_fiscaux for its taxes. The writing handlers share
// one path: refuse another restaurant, refuse whoever is not a manager, check the values, then
// write. Nothing is stored until the whole request has passed its checks, so a refused call leaves
// the rows as they were. Changes to the restaurant's row mostly end in patchResto, which dates
// them and answers with the merged row, while opening hours are replaced as a whole.
const QString kOperatingHours = u"operating_hours"_s;
const QString kSettingsRestos = u"restos"_s;
// The order counts: hoursOf sorts by position in this list, and replaceHours accepts these names
// and no others.
const QStringList kWeekDays{u"MONDAY"_s, u"TUESDAY"_s,  u"WEDNESDAY"_s, u"THURSDAY"_s,
                            u"FRIDAY"_s, u"SATURDAY"_s, u"SUNDAY"_s};

// A missing key, a null and a value of another type all read as an empty text, so callers that
// must tell "absent" from "emptied" also ask contains().
QString settingsText(const QJsonObject& row, QLatin1StringView key) {
    return row.value(key).toString();
}

// "11:30" or "11:30:00" as the server writes it, "11:30:00"; none when it is not a time.
std::optional<QString> hourText(const QString& given) {
    // Both forms end in the same eight-character text, which lets callers compare hours as plain
    // texts: "11:30" and "11:30:00" are found equal. "25:00" fits neither form and gives none.
    QTime time = QTime::fromString(given, u"HH:mm:ss"_s);
    if (!time.isValid()) {
        time = QTime::fromString(given, u"HH:mm"_s);
    }
    return time.isValid() ? std::optional(time.toString(u"HH:mm:ss"_s)) : std::nullopt;
}

// The week in display order, used for the plain read and for the answer to a replacement. A
// restaurant without slots gives an empty list, not an error.
QJsonArray hoursOf(const DemoStore& store, const QString& restoId) {
    QList<QJsonObject> rows = store.where(kOperatingHours, u"resto_id"_s, restoId);
    std::stable_sort(rows.begin(), rows.end(), [](const QJsonObject& a, const QJsonObject& b) {
        const qsizetype dayA = kWeekDays.indexOf(settingsText(a, "day"_L1));
        const qsizetype dayB = kWeekDays.indexOf(settingsText(b, "day"_L1));
        // Day first, then opening time: Monday 19:00 (day 0) comes before Tuesday 11:30 (day 1).
        // Comparing the times as texts follows the clock because they have a fixed width. A day
        // outside the list has index -1 and sorts first.
        return dayA != dayB ? dayA < dayB : settingsText(a, "open_time"_L1) < settingsText(b, "open_time"_L1);
    });
    QJsonArray out;
    for (const QJsonObject& row : rows) {
        out.append(row);
    }
    return out;
}

// Works in two passes: every slot is checked and built in memory, then the old rows give way to
// the new ones. An error in the last slot therefore leaves the stored week whole.
local_http::HttpAnswer replaceHours(DemoBackend& backend, const DemoCall& call) {
    if (auto refused = area::refuseOtherResto(call, call.arg(0))) {
        return *refused;
    }
    if (auto refused = area::refuseUnlessManager(backend, call)) {
        return *refused;
    }
    const QJsonValue body = call.request.json();
    // The list is the body itself, not a field of an object. An empty list is accepted and clears
    // the week, so a body of another type has to be refused here rather than read as empty.
    if (!body.isArray()) {
        return reply::invalid({{u"body"_s, u"Une liste de créneaux est attendue."_s}});
    }
    QList<QJsonObject> rows;
    for (const QJsonValue& value : body.toArray()) {
        const QJsonObject slot = value.toObject();
        const QString day = settingsText(slot, "day"_L1);
        const auto open = hourText(settingsText(slot, "open_time"_L1));
        const auto close = hourText(settingsText(slot, "close_time"_L1));
        // An entry that is not an object reads as an empty slot and is refused here for its empty
        // day.
        if (!kWeekDays.contains(day)) {
            return reply::invalid({{u"day"_s, u"Jour inconnu : %1."_s.arg(day)}});
        }
        // Equal hours are refused, but a closing time earlier than the opening is accepted: 19:00
        // to 02:00 is an evening that ends after midnight.
        if (!open || !close || *open == *close) {
            return reply::invalid({{u"open_time"_s,
                                    u"Chaque créneau doit avoir une heure d'ouverture et une heure "
                                    u"de fermeture différentes."_s}});
        }
        // Slots get new ids at each replacement, so an id read before it no longer leads to a row.
        rows.append(QJsonObject{{u"id"_s, DemoStore::newId(u"horaire"_s)},
                                {u"resto_id"_s, call.arg(0)},
                                {u"day"_s, day},
                                {u"open_time"_s, *open},
                                {u"close_time"_s, *close}});
    }
    // The old rows must go before the new ones are inserted: both carry the same resto_id, and
    // this search would otherwise find and remove the new ones too.
    for (const QJsonObject& old : backend.store().where(kOperatingHours, u"resto_id"_s, call.arg(0))) {
        backend.store().remove(kOperatingHours, settingsText(old, "id"_L1));
    }
    for (const QJsonObject& row : rows) {
        backend.store().insert(kOperatingHours, row);
    }
    return reply::json(hoursOf(backend.store(), call.arg(0)));
}

// The texts of `body` among `editable`, trimmed; another type than a text (or null) is an error.
QJsonObject sectionFields(const QJsonObject& body, const QStringList& editable, QList<FieldError>& errors) {
    // Holds just the keys that were sent, so a field left out of the request keeps its stored
    // value when the result is merged. Keys outside the editable list are ignored without an
    // error.
    QJsonObject fields;
    for (auto it = body.begin(); it != body.end(); ++it) {
        if (!editable.contains(it.key())) {
            continue;
        }
        if (!it.value().isString() && !it.value().isNull()) {
            errors.append({it.key(), u"Un texte est attendu."_s});
            continue;
        }
        fields.insert(it.key(),
                      it.value().isString() ? QJsonValue(it.value().toString().trimmed()) : it.value());
    }
    return fields;
}

// The restaurant's row, changed by `fields`, as the settings screens read it back.
local_http::HttpAnswer patchResto(DemoBackend& backend, const DemoCall& call, QJsonObject fields) {
    // Added after the callers' checks, so a request with no known field still moves the date. The
    // caller's null values are merged as they are, which is how a field gets cleared.
    fields.insert(u"updated_at"_s, QDateTime::currentDateTimeUtc().toString(Qt::ISODateWithMs));
    const auto resto = backend.store().merge(kSettingsRestos, call.arg(0), fields);
    return resto ? reply::json(*resto) : reply::notFound(u"Établissement introuvable."_s);
}

// Gathers the errors of all fields before answering, so a form can show them together.
local_http::HttpAnswer patchIdentite(DemoBackend& backend, const DemoCall& call) {
    if (auto refused = area::refuseOtherResto(call, call.arg(0))) {
        return *refused;
    }
    if (auto refused = area::refuseUnlessManager(backend, call)) {
        return *refused;
    }
    static const QStringList kEditable{u"nom"_s,        u"adresse"_s,          u"code_postal"_s,
                                       u"ville"_s,      u"telephone"_s,        u"email"_s,
                                       u"wifi_name"_s,  u"wifi_password"_s,    u"site_web"_s,
                                       u"path_image"_s, u"google_review_url"_s};
    static const QRegularExpression kEmail(u"^[^@\\s]+@[^@\\s]+\\.[^@\\s]+$"_s);
    QList<FieldError> errors;
    QJsonObject fields = sectionFields(call.body(), kEditable, errors);
    // An empty or null address skips the pattern, since that is how the e-mail is cleared.
    if (fields.contains(u"email"_s) && !settingsText(fields, "email"_L1).isEmpty() &&
        !kEmail.match(settingsText(fields, "email"_L1)).hasMatch()) {
        errors.append({u"email"_s, u"Adresse e-mail invalide."_s});
    }
    for (const QString& required : {u"nom"_s, u"adresse"_s}) {
        // These two may be left out but not emptied: an empty text, spaces alone (trimmed earlier)
        // and a null are all refused.
        if (fields.contains(required) && fields.value(required).toString().isEmpty()) {
            errors.append({required, u"Ce champ est requis."_s});
        }
    }
    // An empty text clears a field.
    for (auto it = fields.begin(); it != fields.end(); ++it) {
        if (it.value().toString().isEmpty() && it.key() != u"nom"_s && it.key() != u"adresse"_s) {
            // The iterator's value is a reference into fields, so this assignment changes the
            // object that is saved.
            it.value() = QJsonValue(QJsonValue::Null);
        }
    }
    if (!errors.isEmpty()) {
        return reply::invalid(errors);
    }
    return patchResto(backend, call, fields);
}

// The legal identity and the mentions of the documents; an empty text clears a field.
local_http::HttpAnswer patchLegal(DemoBackend& backend, const DemoCall& call) {
    if (auto refused = area::refuseOtherResto(call, call.arg(0))) {
        return *refused;
    }
    if (auto refused = area::refuseUnlessManager(backend, call)) {
        return *refused;
    }
    static const QStringList kEditable{u"siret"_s,   u"siren"_s,     u"forme_juridique"_s,
                                       u"capital"_s, u"tva_intra"_s, u"rcs"_s,
                                       u"iban"_s,    u"bic"_s,       u"condition_generale_vente"_s};
    QList<FieldError> errors;
    QJsonObject fields = sectionFields(call.body(), kEditable, errors);
    // This limit has its own error code and returns at once, before the other fields are looked
    // at: 20 characters pass, 21 are refused.
    if (settingsText(fields, "tva_intra"_L1).size() > 20) {
        return reply::error(422, u"Le numéro de TVA intracommunautaire dépasse 20 caractères."_s,
                            u"TVA_INTRA_TROP_LONGUE"_s);
    }
    static const QRegularExpression kSiren(u"^[0-9]{9}$"_s);
    const QString siren = settingsText(fields, "siren"_L1);
    // A field that was not sent reads as empty and passes, so the pattern judges just what the
    // request brings.
    if (!siren.isEmpty() && !kSiren.match(siren).hasMatch()) {
        errors.append({u"siren"_s, u"Le SIREN doit contenir exactement 9 chiffres."_s});
    }
    QString siret = settingsText(fields, "siret"_L1);
    // Spaces are dropped from this copy for the check alone: "123 456 789 00012" counts as 14
    // digits, and the saved text keeps its spaces.
    siret.remove(u' ');
    if (!siret.isEmpty() && !QRegularExpression(u"^[0-9]{14}$"_s).match(siret).hasMatch()) {
        errors.append({u"siret"_s, u"Le SIRET doit contenir exactement 14 chiffres."_s});
    }
    if (settingsText(fields, "condition_generale_vente"_L1).size() > 20000) {
        errors.append({u"condition_generale_vente"_s, u"20 000 caractères au plus."_s});
    }
    if (!errors.isEmpty()) {
        return reply::invalid(errors);
    }
    // Unlike the identity, this section has no compulsory field, so every empty text becomes null.
    for (auto it = fields.begin(); it != fields.end(); ++it) {
        if (it.value().toString().isEmpty()) {
            it.value() = QJsonValue(QJsonValue::Null);
        }
    }
    return patchResto(backend, call, fields);
}

// The four behaviour switches: booleans only.
local_http::HttpAnswer patchPreferences(DemoBackend& backend, const DemoCall& call) {
    if (auto refused = area::refuseOtherResto(call, call.arg(0))) {
        return *refused;
    }
    if (auto refused = area::refuseUnlessManager(backend, call)) {
        return *refused;
    }
    static const QStringList kSwitches{
        u"client_cancel_requires_validation"_s, u"is_estimation_for_client_enabled"_s,
        u"is_notify_client_by_sms_enabled"_s, u"auto_desactivate_stock_if_epuise"_s};
    const QJsonObject body = call.body();
    QJsonObject fields;
    QList<FieldError> errors;
    // Goes through the known switches rather than the body, so other keys are passed over. A
    // switch left out stays as stored; a null or the text "true" is an error, and one error keeps
    // the valid switches from being saved too.
    for (const QString& key : kSwitches) {
        if (!body.contains(key)) {
            continue;
        }
        if (!body.value(key).isBool()) {
            errors.append({key, u"La valeur doit être vrai ou faux."_s});
            continue;
        }
        fields.insert(key, body.value(key));
    }
    if (!errors.isEmpty()) {
        return reply::invalid(errors);
    }
    return patchResto(backend, call, fields);
}

// One of the three fiscal settings of the VAT cards per request. The regime is fixed once a
// return is finalised (none is in the demo); the due moment and the deposit rate are checked.
local_http::HttpAnswer patchParametresFiscaux(DemoBackend& backend, const DemoCall& call) {
    if (auto refused = area::refuseOtherResto(call, call.arg(0))) {
        return *refused;
    }
    if (auto refused = area::refuseUnlessManager(backend, call)) {
        return *refused;
    }
    // The settings have a row and an id of their own: found by restaurant here, merged by that id
    // below.
    const auto found = backend.store().firstWhere(u"parametres_fiscaux"_s, u"id_resto"_s, call.arg(0));
    if (!found) {
        return reply::error(404, u"Paramètres fiscaux absents."_s, u"CA3_PARAMETRES_FISCAUX_ABSENTS"_s);
    }
    const QJsonObject body = call.body();
    // Several settings may come in the same request. Each is checked in turn, and the first
    // refusal returns before the merge, so a valid regime sent with a bad rate is not saved.
    QJsonObject fields;
    static const QStringList kRegimes{u"FRANCHISE_BASE"_s, u"REEL_SIMPLIFIE"_s, u"REEL_NORMAL_MENSUEL"_s,
                                      u"REEL_NORMAL_TRIMESTRIEL"_s};
    if (body.contains(u"regime_tva"_s)) {
        // The right is read from the user's row at each request. A user who is not found becomes
        // an empty object, whose flag reads false, and is refused. It is checked before the value,
        // so others get the 403 even for an unknown regime.
        const QJsonObject user = backend.store().find(u"users"_s, call.who.userId).value_or(QJsonObject());
        if (!user.value("is_tavik_staff"_L1).toBool()) {
            return reply::error(403, u"Seule l'équipe Tavik peut changer le régime de TVA."_s,
                                u"REGIME_TVA_RESERVE_SUPPORT"_s);
        }
        if (!kRegimes.contains(body.value("regime_tva"_L1).toString())) {
            return reply::invalid({{u"regime_tva"_s, u"Régime de TVA inconnu."_s}});
        }
        fields.insert(u"regime_tva"_s, body.value("regime_tva"_L1));
    }
    if (body.contains(u"exigibilite_tva"_s)) {
        const QString value = body.value("exigibilite_tva"_L1).toString();
        if (value != u"ENCAISSEMENTS"_s && value != u"DEBITS"_s) {
            return reply::invalid({{u"exigibilite_tva"_s, u"Valeur inconnue."_s}});
        }
        fields.insert(u"exigibilite_tva"_s, value);
    }
    if (body.contains(u"taux_tva_par_defaut"_s)) {
        const QJsonValue rate = body.value("taux_tva_par_defaut"_L1);
        bool allowed = false;
        for (const QJsonValue& text : found->value("taux_tva_par_defaut_autorises"_L1).toArray()) {
            // The allowed rates are stored as texts and the request brings a number, hence the
            // conversion and the small tolerance: "5.50" matches 5.5. The same rate sent as a text
            // is refused, and so is any rate when the list is missing.
            allowed =
                allowed || (rate.isDouble() && qAbs(text.toString().toDouble() - rate.toDouble()) < 0.0001);
        }
        if (!allowed) {
            return reply::error(422, u"Ce taux ne peut pas servir aux acomptes."_s,
                                u"TAUX_TVA_DEFAUT_NON_AUTORISE"_s);
        }
        fields.insert(u"taux_tva_par_defaut"_s, rate);
    }
    // Tested before updated_at is added, since the date alone would make the object look like a
    // change.
    if (fields.isEmpty()) {
        return reply::invalid({{u"body"_s, u"Aucun réglage à modifier."_s}});
    }
    fields.insert(u"updated_at"_s, QDateTime::currentDateTimeUtc().toString(Qt::ISODateWithMs));
    const auto saved = backend.store().merge(u"parametres_fiscaux"_s, settingsText(*found, "id"_L1), fields);
    return saved ? reply::json(*saved) : reply::notFound(u"Paramètres fiscaux absents."_s);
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
    // The switch is compulsory here: an absent key is not a boolean and is refused like a wrong
    // type.
    if (!enabled.isBool()) {
        return reply::invalid({{u"online_ordering_enabled"_s, u"La valeur doit être vrai ou faux."_s}});
    }
    const auto resto = backend.store().find(kSettingsRestos, call.arg(0));
    // The payment account matters for turning ordering on; turning it off stays possible without
    // one. An unknown restaurant passes this test and gets its 404 from patchResto.
    if (enabled.toBool() && resto && !resto->value("stripe_charges_enabled"_L1).toBool()) {
        return reply::error(409, u"Le paiement en ligne n'est pas encore actif pour cet établissement."_s,
                            u"STRIPE_NOT_READY"_s);
    }
    const QJsonValue reason = body.value("online_ordering_disabled_reason"_L1);
    // The reason is written at each change, so an old one does not linger: turning ordering on
    // sets it to null, and so does turning it off without a text.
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
    // An account id is made on the first call and stored; later calls give the same one back. It
    // is the hash of the restaurant's id in hexadecimal, so a hash of 255 would give
    // "acct_demo_ff".
    if (account.isEmpty()) {
        account = u"acct_demo_"_s + QString::number(qHash(call.arg(0)), 16);
        // Merges the id alone. stripe_charges_enabled is left as it was, so asking for the link
        // does not open online ordering.
        backend.store().merge(kSettingsRestos, call.arg(0),
                              QJsonObject{{u"stripe_connected_account_id"_s, account}});
    }
    return reply::json(QJsonObject{{u"stripe_connected_account_id"_s, account},
                                   {u"onboarding_url"_s, u"https://connect.stripe.com/setup/s/demo"_s}});
}

}  // namespace

// Two helpers register further settings routes first. The handlers here capture the backend's
// pointer, so it must outlive them, and arg(0) is the restaurant's id taken from the {} of the
// path.
void addSettingsArea(DemoBackend& backend) {
    DemoBackend* b = &backend;
    addSettingsDocumentsRoutes(backend);
    addSettingsConnectionsRoutes(backend);
    // The tax settings (seeded in tva.json): the VAT pages read the regime from them.
    backend.route("GET", u"/parametres-fiscaux/by-resto/{}"_s, Access::Person, [b](const DemoCall& call) {
        // Reading asks that the restaurant be the caller's own, without the manager check that the
        // changes make.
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
    backend.route("PATCH", u"/restos/{}/legal"_s, Access::Person,
                  [b](const DemoCall& call) { return patchLegal(*b, call); });
    backend.route("PATCH", u"/restos/{}/preferences"_s, Access::Person,
                  [b](const DemoCall& call) { return patchPreferences(*b, call); });
    backend.route("PATCH", u"/parametres-fiscaux/by-resto/{}"_s, Access::Person,
                  [b](const DemoCall& call) { return patchParametresFiscaux(*b, call); });
    backend.route("PATCH", u"/restos/{}/online-ordering"_s, Access::Person,
                  [b](const DemoCall& call) { return patchOnlineOrdering(*b, call); });
    backend.route("POST", u"/stripe/connect/restos/{}/onboarding-link"_s, Access::Person,
                  [b](const DemoCall& call) { return stripeOnboardingLink(*b, call); });
    // The account's state as the provider reports it: the demo's record is the provider's word.
    backend.route("POST", u"/stripe/connect/restos/{}/sync"_s, Access::Person, [b](const DemoCall& call) {
        // Changes nothing in the store: the row is read and sent back in the same form as
        // patchResto's answer.
        if (auto refused = area::refuseOtherResto(call, call.arg(0))) {
            return *refused;
        }
        const auto resto = b->store().find(kSettingsRestos, call.arg(0));
        return resto ? reply::json(*resto) : reply::notFound(u"Établissement introuvable."_s);
    });
}

}  // namespace tavik::demo
