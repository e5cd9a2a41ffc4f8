// The establishment's connections the settings pages manage: its accredited e-invoicing platform
// (name and OAuth2 credentials; the secret is kept and never answered back) and the Tap to Pay
// switch of its card-payment account.

#include "areas/area_support.h"
#include "areas/demo_areas.h"

#include <QUrl>

namespace tavik::demo {

using namespace Qt::StringLiterals;

namespace {

// Serves the settings routes over two store tables whose rows use the establishment's id as their
// own id. Each handler first refuses a call about another establishment; the writing ones then
// refuse a caller who is not a manager, and only after that touch the body or the store. A write
// ends by rebuilding its answer from the store with the function the matching GET uses, so reading
// and saving give the same shape. A missing row is a normal state that reads as not connected or
// switched off.
const QString kEinvoiceConnections = u"einvoice_connections"_s;
const QString kTapToPay = u"tap_to_pay_settings"_s;

// Onboarding is read from the establishment's own row on each call, not copied into the Tap to Pay
// row, so it follows the account at once. With no Tap to Pay row, the switch and the location read
// false and test mode reads true.
QJsonObject tapToPayAnswer(DemoBackend& backend, const QString& restoId) {
    const QJsonObject row = backend.store().find(kTapToPay, restoId).value_or(QJsonObject{});
    const auto resto = backend.store().find(u"restos"_s, restoId);
    return QJsonObject{
        {u"tap_to_pay_enabled"_s, row.value("tap_to_pay_enabled"_L1).toBool()},
        {u"onboarding_completed"_s, resto && resto->value("stripe_charges_enabled"_L1).toBool()},
        {u"location_created"_s, row.value("location_created"_L1).toBool()},
        {u"stripe_test_mode"_s, row.value("stripe_test_mode"_L1).toBool(true)}};
}

local_http::HttpAnswer putTapToPay(DemoBackend& backend, const DemoCall& call) {
    if (auto refused = area::refuseOtherResto(call, call.arg(0))) {
        return *refused;
    }
    if (auto refused = area::refuseUnlessManager(backend, call)) {
        return *refused;
    }
    // isBool() also turns away a missing key, a null or the text "true", which toBool() alone
    // would read as false and so as a request to switch off.
    const QJsonValue enabled = call.body().value("tap_to_pay_enabled"_L1);
    if (!enabled.isBool()) {
        return reply::invalid({{u"tap_to_pay_enabled"_s, u"La valeur doit être vrai ou faux."_s}});
    }
    const auto resto = backend.store().find(u"restos"_s, call.arg(0));
    // Only switching on needs an account that can charge. Switching off passes even then, so a
    // terminal can be disabled after the account stops being ready.
    if (enabled.toBool() && (!resto || !resto->value("stripe_charges_enabled"_L1).toBool())) {
        return reply::error(409, u"Le compte Stripe n'est pas prêt."_s, u"STRIPE_NOT_READY"_s);
    }
    // Starting from the stored row keeps location_created and stripe_test_mode, which this call
    // does not carry.
    QJsonObject row =
        backend.store().find(kTapToPay, call.arg(0)).value_or(QJsonObject{{u"id"_s, call.arg(0)}});
    row.insert(u"tap_to_pay_enabled"_s, enabled);
    if (backend.store().find(kTapToPay, call.arg(0))) {
        backend.store().replace(kTapToPay, row);
    } else {
        backend.store().insert(kTapToPay, row);
    }
    return reply::json(tapToPayAnswer(backend, call.arg(0)));
}

// The stored client id and secret stay out of the answer; has_credentials alone tells that they
// exist. A row where that flag is not true reads like no row, with a null provider and
// destination.
QJsonObject einvoiceAnswer(DemoBackend& backend, const QString& restoId) {
    const auto row = backend.store().find(kEinvoiceConnections, restoId);
    const bool connected = row && row->value("has_credentials"_L1).toBool();
    return QJsonObject{
        {u"resto_id"_s, restoId},
        {u"provider"_s, connected ? row->value("provider"_L1) : QJsonValue(QJsonValue::Null)},
        {u"pa_destination"_s, connected ? row->value("pa_destination"_L1) : QJsonValue(QJsonValue::Null)},
        {u"has_credentials"_s, connected}};
}

// StrictMode makes QUrl reject malformed text where its default mode would try to repair it. A
// relative path fails for want of a scheme, and an empty text is not valid at all.
bool einvoiceUrl(const QString& text) {
    const QUrl url(text, QUrl::StrictMode);
    return url.isValid() && (url.scheme() == u"https"_s || url.scheme() == u"http"_s) &&
           !url.host().isEmpty();
}

local_http::HttpAnswer configurePa(DemoBackend& backend, const DemoCall& call) {
    if (auto refused = area::refuseOtherResto(call, call.arg(0))) {
        return *refused;
    }
    if (auto refused = area::refuseUnlessManager(backend, call)) {
        return *refused;
    }
    const QJsonObject body = call.body();
    const QString destination = body.value("pa_destination"_L1).toString().trimmed();
    // A missing or non-object value becomes an empty object, which then fails the first address
    // check below.
    const QJsonObject credentials = body.value("credentials"_L1).toObject();
    if (destination.isEmpty()) {
        return reply::invalid({{u"pa_destination"_s, u"Le nom de la plateforme est obligatoire."_s}});
    }
    // Stops at the first bad address and names its key, so the page can mark the right field.
    for (const char* key : {"flow_service_url", "token_url"}) {
        if (!einvoiceUrl(credentials.value(QLatin1StringView(key)).toString())) {
            return reply::invalid({{QString::fromLatin1(key), u"Adresse invalide."_s}});
        }
    }
    if (credentials.value("client_id"_L1).toString().trimmed().isEmpty() ||
        credentials.value("client_secret"_L1).toString().isEmpty()) {
        return reply::invalid({{u"client_id"_s, u"Identifiants incomplets."_s}});
    }
    // The demo stands for the platform: a name that says FactPulse goes there, any other to IOPOLE.
    const QString provider =
        destination.contains(u"factpulse"_s, Qt::CaseInsensitive) ? u"FACTPULSE"_s : u"IOPOLE"_s;
    // Built from this body alone, not merged with the stored row as putTapToPay does, so changing
    // platform means sending the credentials again.
    const QJsonObject row{{u"id"_s, call.arg(0)},
                          {u"provider"_s, provider},
                          {u"pa_destination"_s, destination},
                          {u"has_credentials"_s, true},
                          {u"_client_id"_s, credentials.value("client_id"_L1)},
                          {u"_client_secret"_s, credentials.value("client_secret"_L1)}};
    if (backend.store().find(kEinvoiceConnections, call.arg(0))) {
        backend.store().replace(kEinvoiceConnections, row);
    } else {
        backend.store().insert(kEinvoiceConnections, row);
    }
    return reply::json(einvoiceAnswer(backend, call.arg(0)));
}

}  // namespace

// The handlers keep a pointer to the backend, so it must outlive the routes registered on it.
void addSettingsConnectionsRoutes(DemoBackend& backend) {
    DemoBackend* b = &backend;
    backend.route("GET", u"/einvoice-config/configure-pa/{}"_s, Access::Person, [b](const DemoCall& call) {
        if (auto refused = area::refuseOtherResto(call, call.arg(0))) {
            return *refused;
        }
        return reply::json(einvoiceAnswer(*b, call.arg(0)));
    });
    backend.route("GET", u"/terminal/restos/{}/settings"_s, Access::Signed, [b](const DemoCall& call) {
        if (auto refused = area::refuseOtherResto(call, call.arg(0))) {
            return *refused;
        }
        return reply::json(tapToPayAnswer(*b, call.arg(0)));
    });
    backend.route("PUT", u"/terminal/restos/{}/settings"_s, Access::Person,
                  [b](const DemoCall& call) { return putTapToPay(*b, call); });
    backend.route("POST", u"/einvoice-config/configure-pa/{}"_s, Access::Person,
                  [b](const DemoCall& call) { return configurePa(*b, call); });
    backend.route("DELETE", u"/einvoice-config/configure-pa/{}"_s, Access::Person, [b](const DemoCall& call) {
        if (auto refused = area::refuseOtherResto(call, call.arg(0))) {
            return *refused;
        }
        if (auto refused = area::refuseUnlessManager(*b, call)) {
            return *refused;
        }
        // Removal comes before the answer is built, so the caller gets the disconnected state:
        // has_credentials false, provider and destination null.
        b->store().remove(kEinvoiceConnections, call.arg(0));
        return reply::json(einvoiceAnswer(*b, call.arg(0)));
    });
}

}  // namespace tavik::demo
