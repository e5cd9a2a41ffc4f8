// Online booking without an account: the restaurants that take bookings, one restaurant's rules
// with the server's time, the slots of a day drawn from its service windows (some always full),
// a booking with the server's refusals, its public status, and the stand-in of the card-payment
// provider's hosted page ("Payer", "Annuler"), which marks a deposit paid or a card registered and
// sends the browser back to the return address as the provider does. New bookings reach the
// staff's book as "reservation_created".

#include "areas/area_support.h"
#include "areas/demo_areas.h"
#include "areas/hosted_page_return.h"
#include "areas/reservation_rows.h"

#include <QJsonArray>
#include <QUrl>
#include <QUrlQuery>

#include <cmath>

namespace tavik::demo {

using namespace Qt::StringLiterals;
using namespace reservation_rows;

namespace {

const QString kPubRestos = u"reservation_public_restos"_s;
const QString kPubCheckouts = u"reservation_public_checkouts"_s;
const QString kPubRestoTable = u"restos"_s;

QString pubText(const QJsonObject& row, const char* key) {
    return row.value(QLatin1StringView(key)).toString();
}

double pubCents(double amount) {
    return std::round(amount * 100.0) / 100.0;
}

// The street part of a stored address ("12 rue Montorgueil, 75001 Paris" -> "12 rue Montorgueil").
QString pubStreet(const QString& address) {
    return address.section(u',', 0, 0).trimmed();
}

struct PubResto {
    QJsonObject listing;
    QJsonObject resto;
    QJsonObject config;
};

std::optional<PubResto> pubRestoOf(DemoBackend& backend, const QString& id) {
    const std::optional<QJsonObject> listing = backend.store().find(kPubRestos, id);
    const std::optional<QJsonObject> resto = backend.store().find(kPubRestoTable, id);
    const std::optional<QJsonObject> config = configOf(backend, id);
    if (!listing || !resto || !config || !config->value("enabled"_L1).toBool()) {
        return std::nullopt;
    }
    return PubResto{*listing, *resto, *config};
}

QJsonObject pubListItem(const PubResto& r) {
    return QJsonObject{{u"id"_s, r.resto.value("id"_L1)},
                       {u"nom"_s, r.resto.value("nom"_L1)},
                       {u"adresse"_s, pubStreet(pubText(r.resto, "adresse"))},
                       {u"code_postal"_s, r.resto.value("code_postal"_L1)},
                       {u"ville"_s, r.resto.value("ville"_L1)},
                       {u"path_image"_s, r.resto.value("path_image"_L1)},
                       {u"is_open"_s, r.listing.value("is_open"_L1).toBool()}};
}

QJsonObject pubConfig(DemoBackend& backend, const PubResto& r) {
    const QJsonObject& c = r.config;
    QJsonObject out;
    out.insert(u"id_resto"_s, c.value("id_resto"_L1));
    out.insert(u"reservation_enabled"_s, c.value("enabled"_L1).toBool());
    for (const char* key :
         {"min_party_size", "max_party_size", "lead_time_minutes", "horizon_days", "slot_interval_minutes",
          "deposit_enabled", "deposit_mode", "deposit_amount", "online_payment_ready", "hold_enabled",
          "hold_mode", "hold_amount", "hold_min_party_size", "cancellation_policy_text",
          "late_cancel_charge_enabled", "late_cancel_delay_minutes"}) {
        out.insert(QString::fromLatin1(key), c.value(QLatin1StringView(key)));
    }
    out.insert(u"currency"_s, u"EUR"_s);
    out.insert(u"server_time"_s, area::isoTime(backend.now()));
    return out;
}

// The day's slots for a party: the service windows of that weekday, every interval; a slot is
// unavailable when it is too soon, always full, or its seats are taken by the bookings.
QJsonArray pubSlotsOf(DemoBackend& backend, const PubResto& r, const QDate& day, int partySize) {
    const int interval = std::max(15, r.config.value("slot_interval_minutes"_L1).toInt(30));
    const QDateTime earliest = backend.now().addSecs(r.config.value("lead_time_minutes"_L1).toInt() * 60);
    const QJsonArray full = r.listing.value("full_times"_L1).toArray();
    const int capacity = 40;
    QList<QDateTime> starts;
    for (const QJsonValue& w : r.config.value("service_windows"_L1).toArray()) {
        const QJsonObject window = w.toObject();
        if (window.value("weekday"_L1).toInt() != day.dayOfWeek() - 1) {
            continue;
        }
        const QTime start = QTime::fromString(pubText(window, "start"), u"HH:mm"_s);
        const QTime end = QTime::fromString(pubText(window, "end"), u"HH:mm"_s);
        for (QTime t = start; t.isValid() && t < end && t >= start; t = t.addSecs(interval * 60)) {
            starts.append(QDateTime(day, t, Qt::LocalTime));
        }
    }
    std::sort(starts.begin(), starts.end());
    QJsonArray slots;
    for (const QDateTime& at : starts) {
        int taken = 0;
        for (const QJsonObject& b :
             backend.store().where(kResaBookings, u"id_resto"_s, r.resto.value("id"_L1))) {
            if (holdsItsTables(b) && instantOf(b.value("reserved_at"_L1)) == at.toUTC()) {
                taken += b.value("party_size"_L1).toInt();
            }
        }
        const int remaining = full.contains(at.toString(u"HH:mm"_s)) ? 0 : std::max(0, capacity - taken);
        slots.append(QJsonObject{{u"slot_at"_s, isoOf(at.toUTC())},
                                 {u"available"_s, at >= earliest && remaining >= partySize},
                                 {u"remaining_seats"_s, remaining}});
    }
    return slots;
}

local_http::HttpAnswer pubList(DemoBackend& backend, const DemoCall& call) {
    const QString search = call.query(u"q"_s).trimmed();
    const int offset = std::max(0, call.query(u"offset"_s).toInt());
    const int limit =
        std::clamp(call.query(u"limit"_s).isEmpty() ? 50 : call.query(u"limit"_s).toInt(), 1, 100);
    QJsonArray items;
    int skipped = 0;
    for (const QJsonObject& listing : backend.store().rows(kPubRestos)) {
        const std::optional<PubResto> r = pubRestoOf(backend, pubText(listing, "id"));
        if (!r || (!search.isEmpty() && !pubText(r->resto, "nom").contains(search, Qt::CaseInsensitive))) {
            continue;
        }
        if (skipped++ < offset) {
            continue;
        }
        if (items.size() < limit) {
            items.append(pubListItem(*r));
        }
    }
    return reply::json(items);
}

local_http::HttpAnswer pubDetail(DemoBackend& backend, const DemoCall& call) {
    const std::optional<PubResto> r = pubRestoOf(backend, call.arg(0));
    if (!r) {
        return reply::notFound(u"Restaurant introuvable."_s);
    }
    QJsonObject detail = pubListItem(*r);
    detail.insert(u"raison_sociale"_s, r->listing.value("raison_sociale"_L1));
    detail.insert(u"telephone"_s, r->resto.value("telephone"_L1));
    detail.insert(u"config"_s, pubConfig(backend, *r));
    return reply::json(detail);
}

local_http::HttpAnswer pubSlots(DemoBackend& backend, const DemoCall& call) {
    const std::optional<PubResto> r = pubRestoOf(backend, call.arg(0));
    if (!r) {
        return reply::notFound(u"Restaurant introuvable."_s);
    }
    const QDate day = QDate::fromString(call.query(u"date"_s), u"yyyy-MM-dd"_s);
    const int partySize = call.query(u"party_size"_s).toInt();
    if (!day.isValid() || partySize < 1) {
        return reply::invalid({{u"date"_s, u"La date ou le nombre de couverts est invalide."_s}});
    }
    return reply::json(QJsonObject{{u"date"_s, day.toString(Qt::ISODate)},
                                   {u"party_size"_s, partySize},
                                   {u"slots"_s, pubSlotsOf(backend, *r, day, partySize)}});
}

QString pubCheckoutUrl(DemoBackend& backend, const QString& checkoutId) {
    return backend.baseUrl().toString() + u"/demo-checkout/"_s + checkoutId;
}

// Closes the booking's card or payment pages still open: a new one replaces them.
void closeOpenCheckouts(DemoBackend& backend, const QJsonValue& reservationId) {
    for (QJsonObject checkout : backend.store().where(kPubCheckouts, u"reservation_id"_s, reservationId)) {
        if (pubText(checkout, "status") == u"OPEN") {
            checkout.insert(u"status"_s, u"CANCELLED"_s);
            backend.store().replace(kPubCheckouts, checkout);
        }
    }
}

// A new stand-in card page for the booking, returning where the guest's page asked.
QJsonObject openHoldCheckout(DemoBackend& backend, const QJsonValue& reservationId, const QJsonValue& amount,
                             const QString& returnUrl) {
    return backend.store().insert(
        kPubCheckouts, QJsonObject{{u"id"_s, DemoStore::newId(u"cs"_s)},
                                   {u"reservation_id"_s, reservationId},
                                   {u"kind"_s, u"HOLD"_s},
                                   {u"amount"_s, amount},
                                   {u"return_url"_s, area::hostedPageReturnUrl(backend, returnUrl)},
                                   {u"status"_s, u"OPEN"_s}});
}

// A telephone number by its digits alone ("06 12 34 56 78" and "0612345678" are one number).
QString phoneDigits(const QString& phone) {
    QString digits;
    for (const QChar ch : phone) {
        if (ch.isDigit()) {
            digits.append(ch);
        }
    }
    return digits;
}

// Whether a booking is the guest's by its telephone's digits or its e-mail address.
bool bookedBySameGuest(const QJsonObject& row, const QString& phone, const QString& email) {
    const QString digits = phoneDigits(phone);
    const bool samePhone = !digits.isEmpty() && phoneDigits(pubText(row, "customer_phone")) == digits;
    const bool sameEmail =
        !email.isEmpty() && pubText(row, "customer_email").trimmed().compare(email, Qt::CaseInsensitive) == 0;
    return samePhone || sameEmail;
}

// The restaurant's online bookings by the same guest (telephone or e-mail) whose card was never
// registered are cancelled, their hold released and their card page closed.
void replaceCardlessBookings(DemoBackend& backend, const QString& restoId, const QString& phone,
                             const QString& email) {
    const QString now = isoOf(backend.now());
    for (QJsonObject row : backend.store().where(kResaBookings, u"id_resto"_s, restoId)) {
        QJsonObject hold = row.value("hold"_L1).toObject();
        if (pubText(row, "status") != u"PENDING_CARD" || pubText(hold, "status") != u"PENDING_SETUP") {
            continue;
        }
        if (!bookedBySameGuest(row, phone, email)) {
            continue;
        }
        hold.insert(u"status"_s, u"RELEASED"_s);
        hold.insert(u"released_at"_s, now);
        hold.insert(u"release_reason"_s, u"CANCELLED"_s);
        hold.insert(u"updated_at"_s, now);
        row.insert(u"hold"_s, hold);
        row.insert(u"status"_s, u"CANCELLED"_s);
        row.insert(u"cancelled_at"_s, now);
        row.insert(u"cancellation_reason"_s, u"Remplacée par une nouvelle réservation"_s);
        row.insert(u"updated_at"_s, now);
        backend.store().replace(kResaBookings, row);
        closeOpenCheckouts(backend, row.value("id"_L1));
        pushBookingEvent(backend, row, u"reservation_cancelled"_s);
    }
}

// The guest's own online booking for that party still standing at that instant, if any.
std::optional<QJsonObject> heldSlotOf(DemoBackend& backend, const QString& restoId, const QDateTime& at,
                                      int partySize, const QString& phone, const QString& email) {
    for (const QJsonObject& row : backend.store().where(kResaBookings, u"id_resto"_s, restoId)) {
        if (holdsItsTables(row) && !pubText(row, "client_token").isEmpty() &&
            instantOf(row.value("reserved_at"_L1)) == at && row.value("party_size"_L1).toInt() == partySize &&
            bookedBySameGuest(row, phone, email)) {
            return row;
        }
    }
    return std::nullopt;
}

// The answer to a booking the guest already holds: that booking, said to be one already made (200,
// not 201), with a new payment page when its deposit is still to pay, and never a second card hold.
local_http::HttpAnswer pubBookingAlreadyHeld(DemoBackend& backend, const QJsonObject& row,
                                             const QString& returnUrl) {
    const QJsonObject deposit = row.value("deposit"_L1).toObject();
    const bool toPay =
        pubText(row, "status") == u"PENDING_PAYMENT" && pubText(deposit, "status") == u"PENDING";
    QJsonValue checkoutUrl = QJsonValue::Null;
    if (toPay) {
        closeOpenCheckouts(backend, row.value("id"_L1));
        const QJsonObject checkout = backend.store().insert(
            kPubCheckouts, QJsonObject{{u"id"_s, DemoStore::newId(u"cs"_s)},
                                       {u"reservation_id"_s, row.value("id"_L1)},
                                       {u"kind"_s, u"DEPOSIT"_s},
                                       {u"amount"_s, deposit.value("amount_ttc"_L1)},
                                       {u"return_url"_s, area::hostedPageReturnUrl(backend, returnUrl)},
                                       {u"status"_s, u"OPEN"_s}});
        checkoutUrl = pubCheckoutUrl(backend, pubText(checkout, "id"));
    }
    const QJsonObject hold = row.value("hold"_L1).toObject();
    return reply::json(
        QJsonObject{{u"reservation_id"_s, row.value("id"_L1)},
                    {u"reference"_s, row.value("reference"_L1)},
                    {u"status"_s, row.value("status"_L1)},
                    {u"requires_payment"_s, toPay},
                    {u"checkout_url"_s, checkoutUrl},
                    {u"deposit_amount"_s, toPay ? deposit.value("amount_ttc"_L1) : QJsonValue()},
                    {u"client_token"_s, row.value("client_token"_L1)},
                    {u"requires_card_hold"_s, false},
                    {u"hold_amount"_s, hold.isEmpty() ? QJsonValue() : hold.value("amount_ttc"_L1)},
                    {u"already_booked"_s, true}});
}

local_http::HttpAnswer pubCreate(DemoBackend& backend, const DemoCall& call) {
    const std::optional<PubResto> r = pubRestoOf(backend, call.arg(0));
    if (!r) {
        return reply::notFound(u"Restaurant introuvable."_s);
    }
    const QJsonObject body = call.body();
    const QJsonObject& config = r->config;
    QList<FieldError> errors;
    area::requireText(body, u"customer_name"_s, errors);
    area::requireText(body, u"customer_phone"_s, errors);
    const int partySize = body.value("party_size"_L1).toInt();
    if (partySize < config.value("min_party_size"_L1).toInt() ||
        partySize > config.value("max_party_size"_L1).toInt()) {
        errors.append({u"party_size"_s, u"Nombre de couverts hors des limites du restaurant."_s});
    }
    if (!errors.isEmpty()) {
        return reply::invalid(errors);
    }
    const bool ready = config.value("online_payment_ready"_L1).toBool();
    const bool hold = config.value("hold_enabled"_L1).toBool() &&
                      partySize >= config.value("hold_min_party_size"_L1).toInt(1);
    const bool deposit = config.value("deposit_enabled"_L1).toBool();
    const QString email = pubText(body, "customer_email").trimmed();
    const double holdAmount = pubCents(holdAmountFor(config, partySize));
    if ((hold || deposit) && !ready) {
        return hold ? reply::error(409, u"Empreinte indisponible."_s, u"RESERVATION_HOLD_NOT_AVAILABLE"_s)
                    : reply::error(403, u"Paiement en ligne indisponible."_s,
                                   u"RESERVATION_PAYMENT_NOT_AVAILABLE"_s);
    }
    if (hold && email.isEmpty()) {
        return reply::error(422, u"E-mail requis pour une empreinte."_s,
                            u"RESERVATION_HOLD_EMAIL_REQUIRED"_s);
    }
    if (hold && !body.value("hold_consent"_L1).toBool()) {
        return reply::error(422, u"Consentement requis."_s, u"RESERVATION_HOLD_CONSENT_REQUIRED"_s);
    }
    if (hold && call.amount(u"hold_amount_ttc"_s).value_or(-1) != qRound64(holdAmount * 100.0)) {
        return reply::error(409, u"Le montant de l'empreinte a changé."_s,
                            u"RESERVATION_HOLD_AMOUNT_MISMATCH"_s);
    }
    // The same guest booking again here while an earlier booking still waits for a card never
    // registered: that one gives way (and its tables) rather than stand beside the new one.
    replaceCardlessBookings(backend, call.arg(0), pubText(body, "customer_phone"), email);
    const QDateTime at = instantOf(body.value("slot_at"_L1));
    // Booking again, for the same party, a slot the guest already holds (the card given, or
    // nothing to give) brings that booking back rather than a second one with a second hold.
    if (const std::optional<QJsonObject> held =
            heldSlotOf(backend, call.arg(0), at, partySize, pubText(body, "customer_phone"), email)) {
        return pubBookingAlreadyHeld(backend, *held, pubText(body, "return_url"));
    }
    bool open = false;
    for (const QJsonValue& slot : pubSlotsOf(backend, *r, at.toLocalTime().date(), partySize)) {
        open = open || (instantOf(slot.toObject().value("slot_at"_L1)) == at &&
                        slot.toObject().value("available"_L1).toBool());
    }
    if (!at.isValid() || !open) {
        return reply::error(409, u"Ce créneau n'est plus disponible."_s, u"RESERVATION_SLOT_UNAVAILABLE"_s);
    }
    const double depositAmount =
        deposit ? pubCents(config.value("deposit_mode"_L1).toString() == u"FLAT"
                               ? config.value("deposit_amount"_L1).toDouble()
                               : config.value("deposit_amount"_L1).toDouble() * partySize)
                : 0.0;
    const QString now = isoOf(backend.now());
    const QString id = DemoStore::newId(u"resa"_s);
    QJsonObject row{
        {u"id"_s, id},
        {u"id_resto"_s, call.arg(0)},
        {u"status"_s, hold ? u"PENDING_CARD"_s : (deposit ? u"PENDING_PAYMENT"_s : u"CONFIRMED"_s)},
        {u"source"_s, u"ONLINE"_s},
        {u"reserved_at"_s, isoOf(at)},
        {u"party_size"_s, partySize},
        {u"seating_duration_minutes"_s, durationFor(config, partySize)},
        {u"customer_name"_s, body.value("customer_name"_L1)},
        {u"customer_phone"_s, body.value("customer_phone"_L1)},
        {u"customer_email"_s, email.isEmpty() ? QJsonValue(QJsonValue::Null) : QJsonValue(email)},
        {u"customer_note"_s, body.value("customer_note"_L1)},
        {u"table_ids"_s, QJsonArray{}},
        {u"deposit_required"_s, deposit},
        {u"client_token"_s, DemoStore::newId(u"tok"_s)},
        {u"conditions_version_id"_s, body.value("conditions_version_id"_L1)},
        {u"created_at"_s, now},
        {u"updated_at"_s, now}};
    row.insert(u"reference"_s, QString(u"R-"_s + id.right(4).toUpper()));
    if (!hold && !deposit) {
        row.insert(u"confirmed_at"_s, now);
    }
    if (hold) {
        QJsonObject h = holdOf(row, u"PENDING_SETUP"_s, holdAmount);
        h.insert(u"consent_text_version"_s, body.value("hold_consent_text_version"_L1));
        h.insert(u"late_cancel_delay_minutes"_s, config.value("late_cancel_delay_minutes"_L1));
        row.insert(u"hold"_s, h);
    }
    if (deposit) {
        row.insert(u"deposit"_s, QJsonObject{{u"id"_s, QString(u"deposit-"_s + id)},
                                             {u"status"_s, u"PENDING"_s},
                                             {u"amount_ttc"_s, depositAmount},
                                             {u"currency"_s, u"EUR"_s},
                                             {u"credited_amount"_s, 0.0},
                                             {u"to_refund"_s, false},
                                             {u"created_at"_s, now},
                                             {u"updated_at"_s, now}});
    }
    backend.store().insert(kResaBookings, row);
    QJsonValue checkoutUrl = QJsonValue::Null;
    if (hold || deposit) {
        const QJsonObject checkout = backend.store().insert(
            kPubCheckouts,
            QJsonObject{{u"id"_s, DemoStore::newId(u"cs"_s)},
                        {u"reservation_id"_s, id},
                        {u"kind"_s, hold ? u"HOLD"_s : u"DEPOSIT"_s},
                        {u"amount"_s, hold ? holdAmount : depositAmount},
                        {u"return_url"_s, area::hostedPageReturnUrl(backend, pubText(body, "return_url"))},
                        {u"status"_s, u"OPEN"_s}});
        checkoutUrl = pubCheckoutUrl(backend, pubText(checkout, "id"));
    }
    pushBookingEvent(backend, row, u"reservation_created"_s, QJsonObject{{u"created_at"_s, now}});
    return reply::json(QJsonObject{{u"reservation_id"_s, id},
                                   {u"reference"_s, row.value("reference"_L1)},
                                   {u"status"_s, row.value("status"_L1)},
                                   {u"requires_payment"_s, deposit},
                                   {u"checkout_url"_s, checkoutUrl},
                                   {u"deposit_amount"_s, deposit ? QJsonValue(depositAmount) : QJsonValue()},
                                   {u"client_token"_s, row.value("client_token"_L1)},
                                   {u"requires_card_hold"_s, hold},
                                   {u"hold_amount"_s, hold ? QJsonValue(holdAmount) : QJsonValue()}},
                       201);
}

// The booking named by the path when the token is its own.
std::optional<QJsonObject> pubBookingOf(DemoBackend& backend, const QString& id, const QString& token);

// A new card page for the guest's own booking whose card was never registered (the guest left the
// first page): the earlier session closes, the new one returns where the guest asks.
local_http::HttpAnswer pubCardHold(DemoBackend& backend, const DemoCall& call) {
    const QJsonObject body = call.body();
    const std::optional<QJsonObject> row = pubBookingOf(backend, call.arg(0), pubText(body, "client_token"));
    if (!row) {
        return reply::notFound(u"Réservation introuvable."_s);
    }
    if (pubText(*row, "status") != u"PENDING_CARD" ||
        pubText(row->value("hold"_L1).toObject(), "status") != u"PENDING_SETUP") {
        return reply::error(409, u"Aucune carte n'est attendue pour cette réservation."_s,
                            u"RESERVATION_HOLD_NOT_PENDING"_s);
    }
    closeOpenCheckouts(backend, row->value("id"_L1));
    const QJsonObject checkout = openHoldCheckout(backend, row->value("id"_L1),
                                                  row->value("hold"_L1).toObject().value("amount_ttc"_L1),
                                                  pubText(body, "return_url"));
    return reply::json(QJsonObject{{u"checkout_url"_s, pubCheckoutUrl(backend, pubText(checkout, "id"))}});
}

// The booking named by the path when the token is its own.
std::optional<QJsonObject> pubBookingOf(DemoBackend& backend, const QString& id, const QString& token) {
    const std::optional<QJsonObject> row = backend.store().find(kResaBookings, id);
    if (!row || token.isEmpty() || pubText(*row, "client_token") != token) {
        return std::nullopt;
    }
    return row;
}

QJsonObject pubStatusOf(DemoBackend& backend, const QJsonObject& row) {
    const QJsonObject hold = row.value("hold"_L1).toObject();
    const QJsonObject deposit = row.value("deposit"_L1).toObject();
    const QDateTime deadline = instantOf(hold.value("late_cancel_deadline_at"_L1));
    const bool lateCharge = !hold.isEmpty() && deadline.isValid();
    return QJsonObject{
        {u"reservation_id"_s, row.value("id"_L1)},
        {u"reference"_s, row.value("reference"_L1)},
        {u"status"_s, row.value("status"_L1)},
        {u"reserved_at"_s, row.value("reserved_at"_L1)},
        {u"party_size"_s, row.value("party_size"_L1)},
        {u"deposit_status"_s, deposit.isEmpty() ? QJsonValue() : deposit.value("status"_L1)},
        {u"hold_status"_s, hold.isEmpty() ? QJsonValue() : hold.value("status"_L1)},
        {u"hold_amount"_s, hold.isEmpty() ? QJsonValue() : hold.value("amount_ttc"_L1)},
        {u"cancellation_reason"_s, row.value("cancellation_reason"_L1)},
        {u"late_cancel_amount_ttc"_s, lateCharge ? hold.value("amount_ttc"_L1) : QJsonValue()},
        {u"late_cancel_deadline_at"_s, lateCharge ? QJsonValue(isoOf(deadline)) : QJsonValue()},
        {u"late_cancel_in_window"_s, lateCharge && backend.now() > deadline}};
}

local_http::HttpAnswer pubStatus(DemoBackend& backend, const DemoCall& call) {
    const std::optional<QJsonObject> row = pubBookingOf(backend, call.arg(0), call.query(u"token"_s));
    if (!row) {
        return reply::notFound(u"Réservation introuvable."_s);
    }
    return reply::json(pubStatusOf(backend, *row));
}

// The guest's own cancellation, with the token of the booking. Past the free-cancellation deadline
// of a registered card, it is refused until the charge is accepted ("late_cancel_acknowledged"),
// and the card is then kept for the restaurant to charge; otherwise the card is freed.
local_http::HttpAnswer pubCancel(DemoBackend& backend, const DemoCall& call) {
    const QJsonObject body = call.body();
    std::optional<QJsonObject> row = pubBookingOf(backend, call.arg(0), pubText(body, "client_token"));
    if (!row) {
        return reply::notFound(u"Réservation introuvable."_s);
    }
    const QString status = pubText(*row, "status");
    if (!QStringList{u"PENDING_PAYMENT"_s, u"PENDING_APPROVAL"_s, u"PENDING_CARD"_s, u"CONFIRMED"_s}.contains(
            status)) {
        return reply::error(409, u"Cette réservation ne peut plus être annulée."_s,
                            u"RESERVATION_NOT_CANCELLABLE"_s);
    }
    const QString now = isoOf(backend.now());
    QJsonObject hold = row->value("hold"_L1).toObject();
    const QDateTime deadline = instantOf(hold.value("late_cancel_deadline_at"_L1));
    const bool late = pubText(hold, "status") == u"ACTIVE" && deadline.isValid() && backend.now() > deadline;
    if (late && !body.value("late_cancel_acknowledged"_L1).toBool()) {
        return reply::json(
            QJsonObject{{u"detail"_s, u"Annulation tardive : le prélèvement doit être accepté."_s},
                        {u"code"_s, u"RESERVATION_LATE_CANCEL_ACK_REQUIRED"_s},
                        {u"amount_ttc"_s, hold.value("amount_ttc"_L1)},
                        {u"deadline_at"_s, isoOf(deadline)}},
            409);
    }
    if (late) {
        hold.insert(u"late_cancelled_at"_s, now);
    } else if (QStringList{u"PENDING_SETUP"_s, u"ACTIVE"_s}.contains(pubText(hold, "status"))) {
        hold.insert(u"status"_s, u"RELEASED"_s);
        hold.insert(u"released_at"_s, now);
        hold.insert(u"release_reason"_s, u"CANCELLED"_s);
    }
    if (!hold.isEmpty()) {
        hold.insert(u"updated_at"_s, now);
        row->insert(u"hold"_s, hold);
    }
    QJsonObject deposit = row->value("deposit"_L1).toObject();
    if (pubText(deposit, "status") == u"PAID") {
        deposit.insert(u"status"_s, u"TO_REFUND"_s);
        deposit.insert(u"updated_at"_s, now);
        row->insert(u"deposit"_s, deposit);
    }
    row->insert(u"status"_s, u"CANCELLED"_s);
    row->insert(u"cancelled_at"_s, now);
    row->insert(u"cancellation_reason"_s, u"Annulée par le client"_s);
    backend.store().replace(kResaBookings, *row);
    pushBookingEvent(backend, *row, u"reservation_cancelled"_s);
    return reply::json(pubStatusOf(backend, *row));
}

// The booking whose card-hold link's address ends with this token (the staff's book sends it).
std::optional<QJsonObject> pubBookingOfHoldLink(DemoBackend& backend, const QString& token) {
    if (token.isEmpty()) {
        return std::nullopt;
    }
    for (const QJsonObject& row : backend.store().rows(kResaBookings)) {
        const QString url = pubText(row.value("hold_link"_L1).toObject(), "url");
        if (!url.isEmpty() && url.section(u'/', -1) == token) {
            return row;
        }
    }
    return std::nullopt;
}

// The free-cancellation deadline of a booking's hold: its own once the card is saved, else the
// one the restaurant's rules will give it then, so that the terms agreed to are those that apply.
QJsonValue pubHoldDeadline(const QJsonObject& row, const QJsonObject& hold, const QJsonObject& config) {
    if (hold.value("late_cancel_deadline_at"_L1).isString()) {
        return hold.value("late_cancel_deadline_at"_L1);
    }
    if (!config.value("late_cancel_charge_enabled"_L1).toBool()) {
        return QJsonValue();
    }
    const qint64 delay = config.value("late_cancel_delay_minutes"_L1).toInteger(1440);
    return isoOf(instantOf(row.value("reserved_at"_L1)).addSecs(-60 * delay));
}

// A guest's card-hold link as the public page reads it.
QJsonObject pubHoldLinkOf(DemoBackend& backend, const QJsonObject& row) {
    const QJsonObject link = row.value("hold_link"_L1).toObject();
    const QJsonObject hold = row.value("hold"_L1).toObject();
    const QString restoId = pubText(row, "id_resto");
    const QJsonObject resto = backend.store().find(kPubRestoTable, restoId).value_or(QJsonObject());
    const QJsonObject config = configOf(backend, restoId).value_or(QJsonObject());
    QString linkStatus = pubText(link, "status");
    if (linkStatus == u"PENDING") {
        linkStatus = backend.now() > instantOf(link.value("expires_at"_L1)) ? u"EXPIRED"_s : u"OK"_s;
    } else if (linkStatus == u"USED" || linkStatus == u"CONSUMED") {
        linkStatus = u"CONSUMED"_s;
    }
    // As the cancellation decides: a hold with its free-cancellation deadline charges after it.
    const bool lateCharge = config.value("late_cancel_charge_enabled"_L1).toBool() ||
                            instantOf(hold.value("late_cancel_deadline_at"_L1)).isValid();
    return QJsonObject{
        {u"link_status"_s, linkStatus},
        {u"reservation_id"_s, row.value("id"_L1)},
        {u"reference"_s, row.value("reference"_L1)},
        {u"reservation_status"_s, row.value("status"_L1)},
        {u"reserved_at"_s, row.value("reserved_at"_L1)},
        {u"party_size"_s, row.value("party_size"_L1)},
        {u"customer_name"_s, row.value("customer_name"_L1)},
        {u"customer_email"_s, row.value("customer_email"_L1)},
        {u"resto"_s, QJsonObject{{u"id"_s, restoId},
                                 {u"nom"_s, resto.value("nom"_L1)},
                                 {u"adresse"_s, pubStreet(pubText(resto, "adresse"))},
                                 {u"code_postal"_s, resto.value("code_postal"_L1)},
                                 {u"ville"_s, resto.value("ville"_L1)},
                                 {u"telephone"_s, resto.value("telephone"_L1)}}},
        {u"amount_ttc"_s, link.value("amount_ttc"_L1)},
        {u"hold_mode"_s, config.value("hold_mode"_L1)},
        {u"unit_amount"_s,
         config.value("hold_mode"_L1) == u"PER_GUEST"_s ? config.value("hold_amount"_L1) : QJsonValue()},
        {u"expires_at"_s, link.value("expires_at"_L1)},
        {u"consent_text_version"_s, lateCharge ? kResaLateCancelConsentVersion : u"2026-09-v2"_s},
        {u"hold_status"_s, hold.isEmpty() ? QJsonValue() : hold.value("status"_L1)},
        {u"card_brand"_s, hold.value("card_brand"_L1)},
        {u"card_last4"_s, hold.value("card_last4"_L1)},
        {u"client_token"_s, row.value("client_token"_L1)},
        {u"late_cancel_charge_enabled"_s, lateCharge},
        {u"late_cancel_deadline_at"_s, lateCharge ? pubHoldDeadline(row, hold, config) : QJsonValue()}};
}

local_http::HttpAnswer pubHoldLink(DemoBackend& backend, const DemoCall& call) {
    std::optional<QJsonObject> row = pubBookingOfHoldLink(backend, call.arg(0));
    if (!row) {
        return reply::error(404, u"Lien inconnu."_s, u"RESERVATION_HOLD_LINK_NOT_FOUND"_s);
    }
    // A booking the staff took gets the guest's token with its link, so the guest can cancel it.
    if (pubText(*row, "client_token").isEmpty()) {
        row->insert(u"client_token"_s, DemoStore::newId(u"tok"_s));
        backend.store().replace(kResaBookings, *row);
    }
    return reply::json(pubHoldLinkOf(backend, *row));
}

// The guest's consent: refused when the link has ended, the card is already there, the e-mail
// is missing or the amount changed; otherwise the stand-in hosted page where the card is given.
local_http::HttpAnswer pubHoldLinkConsent(DemoBackend& backend, const DemoCall& call) {
    const std::optional<QJsonObject> row = pubBookingOfHoldLink(backend, call.arg(0));
    if (!row) {
        return reply::error(404, u"Lien inconnu."_s, u"RESERVATION_HOLD_LINK_NOT_FOUND"_s);
    }
    const QJsonObject body = call.body();
    const QJsonObject link = pubHoldLinkOf(backend, *row);
    const QString linkStatus = pubText(link, "link_status");
    if (linkStatus == u"EXPIRED") {
        return reply::error(409, u"Lien expiré."_s, u"RESERVATION_HOLD_LINK_EXPIRED"_s);
    }
    if (linkStatus == u"REVOKED") {
        return reply::error(409, u"Lien révoqué."_s, u"RESERVATION_HOLD_LINK_REVOKED"_s);
    }
    if (pubText(link, "hold_status") == u"ACTIVE") {
        return reply::error(409, u"Carte déjà enregistrée."_s, u"RESERVATION_HOLD_LINK_ALREADY_CONFIRMED"_s);
    }
    if (pubText(body, "customer_email").trimmed().isEmpty()) {
        return reply::error(422, u"E-mail requis."_s, u"RESERVATION_HOLD_EMAIL_REQUIRED"_s);
    }
    if (!body.value("hold_consent"_L1).toBool()) {
        return reply::error(422, u"Consentement requis."_s, u"RESERVATION_HOLD_CONSENT_REQUIRED"_s);
    }
    if (call.amount(u"hold_amount_ttc"_s).value_or(-1) !=
        qRound64(link.value("amount_ttc"_L1).toDouble() * 100.0)) {
        return reply::error(409, u"Montant modifié."_s, u"RESERVATION_HOLD_AMOUNT_MISMATCH"_s);
    }
    QJsonObject updated = *row;
    updated.insert(u"customer_email"_s, pubText(body, "customer_email").trimmed());
    backend.store().replace(kResaBookings, updated);
    const QJsonObject checkout = openHoldCheckout(backend, row->value("id"_L1), link.value("amount_ttc"_L1),
                                                  pubText(body, "return_url"));
    return reply::json(QJsonObject{{u"checkout_url"_s, pubCheckoutUrl(backend, pubText(checkout, "id"))},
                                   {u"hold_status"_s, u"PENDING_SETUP"_s},
                                   {u"awaiting_webhook"_s, false}});
}

local_http::HttpAnswer pubHtml(int status, const QString& html) {
    local_http::HttpAnswer answer;
    answer.status = status;
    answer.body = html.toUtf8();
    answer.headers.append(qMakePair(QByteArray("Content-Type"), QByteArray("text/html; charset=utf-8")));
    return answer;
}

QString pubPage(const QString& title, const QString& content) {
    return u"<!doctype html><html lang=\"fr\"><head><meta charset=\"utf-8\"><title>"_s +
           title.toHtmlEscaped() +
           u"</title></head><body style=\"font-family:sans-serif;max-width:420px;margin:48px auto\">"_s +
           content + u"</body></html>"_s;
}

local_http::HttpAnswer pubCheckoutPage(DemoBackend& backend, const DemoCall& call) {
    const std::optional<QJsonObject> checkout = backend.store().find(kPubCheckouts, call.arg(0));
    if (!checkout) {
        return pubHtml(404, pubPage(u"Introuvable"_s, u"<p>Cette session de paiement n'existe pas.</p>"_s));
    }
    const bool hold = pubText(*checkout, "kind") == u"HOLD";
    if (pubText(*checkout, "status") != u"OPEN") {
        return area::hostedPageDone(pubText(*checkout, "return_url"),
                                    hold ? u"hold_status"_s : u"payment_status"_s,
                                    pubText(*checkout, "status") == u"PAID",
                                    hold ? u"L'enregistrement de la carte"_s : u"Ce paiement"_s);
    }
    const QString amount =
        QString::number(checkout->value("amount"_L1).toDouble(), 'f', 2).replace(u'.', u',');
    const QString base = u"/api/demo-checkout/"_s + call.arg(0);
    return area::hostedPageOpen(pubPage(
        u"Paiement de démonstration"_s,
        u"<h1>Paiement de démonstration</h1><p>"_s + (hold ? u"Empreinte bancaire de "_s : u"Acompte de "_s) +
            amount + u" €</p><p><a href=\""_s + base + u"/pay\">Payer</a> &nbsp; <a href=\""_s + base +
            u"/cancel\">Annuler</a></p>"_s));
}

// "Payer" or "Annuler": the provider's answer, then back to the return address with its status.
local_http::HttpAnswer pubCheckoutDone(DemoBackend& backend, const DemoCall& call, bool paid) {
    std::optional<QJsonObject> checkout = backend.store().find(kPubCheckouts, call.arg(0));
    if (!checkout) {
        return pubHtml(404, pubPage(u"Introuvable"_s, u"<p>Cette session de paiement n'existe pas.</p>"_s));
    }
    const bool hold = pubText(*checkout, "kind") == u"HOLD";
    std::optional<QJsonObject> row =
        backend.store().find(kResaBookings, pubText(*checkout, "reservation_id"));
    if (paid && pubText(*checkout, "status") == u"OPEN" && row) {
        const QString now = isoOf(backend.now());
        if (hold) {
            QJsonObject h = row->value("hold"_L1).toObject();
            h.insert(u"status"_s, u"ACTIVE"_s);
            h.insert(u"card_brand"_s, u"visa"_s);
            h.insert(u"card_last4"_s, u"4242"_s);
            h.insert(u"activated_at"_s, now);
            // The free-cancellation deadline of the restaurant's rules, as a hold taken at booking has.
            const QJsonObject config = configOf(backend, pubText(*row, "id_resto")).value_or(QJsonObject());
            if (!h.value("late_cancel_deadline_at"_L1).isString() &&
                config.value("late_cancel_charge_enabled"_L1).toBool()) {
                h.insert(u"late_cancel_delay_minutes"_s,
                         config.value("late_cancel_delay_minutes"_L1).toInteger(1440));
                h.insert(u"late_cancel_deadline_at"_s, pubHoldDeadline(*row, h, config));
            }
            row->insert(u"hold"_s, h);
            // A link sent by the staff has done its work.
            QJsonObject link = row->value("hold_link"_L1).toObject();
            if (pubText(link, "status") == u"PENDING") {
                link.insert(u"status"_s, u"CONSUMED"_s);
                row->insert(u"hold_link"_s, link);
            }
        } else {
            QJsonObject d = row->value("deposit"_L1).toObject();
            d.insert(u"status"_s, u"PAID"_s);
            d.insert(u"paid_at"_s, now);
            row->insert(u"deposit"_s, d);
        }
        row->insert(u"status"_s, u"CONFIRMED"_s);
        row->insert(u"confirmed_at"_s, now);
        row->insert(u"updated_at"_s, now);
        backend.store().replace(kResaBookings, *row);
        pushBookingEvent(backend, *row, u"reservation_updated"_s);
    }
    if (pubText(*checkout, "status") == u"OPEN") {
        checkout->insert(u"status"_s, paid ? u"PAID"_s : u"CANCELLED"_s);
        backend.store().replace(kPubCheckouts, *checkout);
    }
    if (std::optional<local_http::HttpAnswer> back = area::redirectToReturn(
            pubText(*checkout, "return_url"), hold ? u"hold_status"_s : u"payment_status"_s, paid)) {
        return *back;
    }
    return pubHtml(200, pubPage(u"Terminé"_s, u"<p>Vous pouvez revenir à l'application.</p>"_s));
}

}  // namespace

void addReservationPublicArea(DemoBackend& backend) {
    DemoBackend* b = &backend;
    const auto on = [&](const char* method, const QString& path,
                        std::function<local_http::HttpAnswer(DemoBackend&, const DemoCall&)> handler) {
        backend.route(method, path, Access::Public,
                      [b, handler](const DemoCall& call) { return handler(*b, call); });
    };
    on("GET", u"/reservations/public/restaurants"_s, pubList);
    on("GET", u"/reservations/public/restaurants/{}"_s, pubDetail);
    on("GET", u"/reservations/public/restaurants/{}/slots"_s, pubSlots);
    on("POST", u"/reservations/public/restaurants/{}"_s, pubCreate);
    on("GET", u"/reservations/public/{}/status"_s, pubStatus);
    on("POST", u"/reservations/public/{}/cancel"_s, pubCancel);
    on("POST", u"/reservations/public/{}/card-hold"_s, pubCardHold);
    on("GET", u"/reservations/public/hold-links/{}"_s, pubHoldLink);
    on("POST", u"/reservations/public/hold-links/{}/consent"_s, pubHoldLinkConsent);
    on("GET", u"/demo-checkout/{}"_s, pubCheckoutPage);
    on("GET", u"/demo-checkout/{}/pay"_s,
       [](DemoBackend& d, const DemoCall& c) { return pubCheckoutDone(d, c, true); });
    on("GET", u"/demo-checkout/{}/cancel"_s,
       [](DemoBackend& d, const DemoCall& c) { return pubCheckoutDone(d, c, false); });
}

}  // namespace tavik::demo
