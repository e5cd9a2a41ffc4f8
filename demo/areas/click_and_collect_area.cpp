// Click-and-collect: the restaurant's settings and the orders of a day. The seeded orders are
// placed relative to the demo's start (kept within today); while the demo runs an order moves one
// step every 45 s and now and then a new one comes in, each change pushed as the server does.

#include "areas/area_support.h"
#include "areas/bill_rows.h"
#include "areas/compta_ledger.h"
#include "areas/demo_areas.h"

#include <QJsonArray>
#include <QRegularExpression>
#include <QTimer>

#include <algorithm>

namespace tavik::demo {

using namespace Qt::StringLiterals;

namespace {

// Table names, permissions and steps shared by the handlers and the timer below. The handlers
// answer for the caller's own restaurant, while the timer walks the orders table whatever the
// restaurant. Both work on the same two store tables, so a change made by a tick shows in the next
// list read.
const QString kCcConfigs = u"click_and_collect_configs"_s;
const QString kCcOrders = u"click_and_collect_orders"_s;
const QString kCcRead = u"clickCollect.read"_s;
const QString kCcManage = u"clickCollect.manage"_s;
// The order of this list is the path of an order: moveOneOrder finds the current state's index and
// takes the entry after it. RECUPEREE has to stay last, since the last entry marks an order that
// is done. ANNULEE is not in the list, which keeps a cancelled order where it is.
const QStringList kCcSteps{u"EN_ATTENTE"_s, u"EN_PREPARATION"_s, u"PRETE"_s, u"RECUPEREE"_s};
constexpr int kCcMoveSeconds = 45;

// A click-and-collect order is paid online, by card, once it is closed: a sale of the day as any
// other, with its bill ticket, which the dashboard, the sales records and the books count as they
// count the till's. Taken once, whatever brings the order there again.
void recordCcPayment(DemoBackend& backend, const QJsonObject& order, const QDateTime& at) {
    // The payment's id is derived from the order's, so order "a1" gives "pay-a1" and the lookup
    // below recognises a sale already taken. This matters in normal running: moveOneOrder comes
    // here when an order becomes PRETE and again when it becomes RECUPEREE, as it is still FERMEE
    // then.
    const QString paymentId = u"pay-"_s + order.value("id"_L1).toString();
    if (order.value("statut_cc"_L1).toString() == u"ANNULEE" ||
        backend.store().find(bill_rows::kPayments, paymentId)) {
        return;
    }
    const QString restoId = order.value("id_resto"_L1).toString();
    // The row takes its creation time and its ticket's service day from the time passed in, not
    // from the current time. A seeded order is thus numbered on the day it was placed.
    const QJsonObject payment = backend.store().insert(
        bill_rows::kPayments,
        QJsonObject{{u"id"_s, paymentId},
                    {u"id_resto"_s, restoId},
                    {u"id_commande"_s, order.value("id"_L1)},
                    {u"payment_session_id"_s, QJsonValue::Null},
                    {u"type_paiement"_s, u"CARTE_BANCAIRE"_s},
                    {u"montant"_s, order.value("total"_L1)},
                    {u"pourboire_montant"_s, 0},
                    {u"id_device"_s, QJsonValue::Null},
                    {u"id_user"_s, QJsonValue::Null},
                    {u"idempotency_key"_s, QString(u"cc-"_s + paymentId)},
                    {u"line_ids"_s, QJsonArray{}},
                    {u"numero_ticket_addition"_s,
                     bill_rows::nextTicketNumber(backend, restoId, compta_ledger::jourDeService(at))},
                    {u"_from_seed"_s, false},
                    {u"created_at"_s, area::isoTime(at)}});
    bill_rows::recordTicketAddition(backend, QString(), payment, order);
}

// The seed's "minutes_ago" becomes an instant of today (never before this morning's first minute).
void stampSeededOrders(DemoBackend& backend) {
    // Read once before the loop, so that the seeds are all counted back from the same instant and
    // keep their distances from one another.
    const QDateTime now = backend.now();
    // Five past midnight in local time, turned into UTC. The day has to be the local one, because
    // listOrders also files orders under their local day.
    const QDateTime morning = QDateTime(now.toLocalTime().date(), QTime(0, 5)).toUTC();
    // The loop replaces rows of this same table, so it runs over a list held apart from the store.
    const QList<QJsonObject> seeded = backend.store().rows(kCcOrders);
    for (qsizetype i = 0; i < seeded.size(); ++i) {
        QJsonObject order = seeded[i];
        // A row without the field already has its own time, or was stamped before, and is left as
        // it is.
        if (!order.contains("minutes_ago"_L1)) {
            continue;
        }
        // Taking the field out, instead of reading it, keeps it from the stored row and from the
        // answers, and makes a second pass skip this order.
        QDateTime at = area::seedMinutesAgo(now, order.take("minutes_ago"_L1).toDouble());
        // A start soon after midnight would put older seeds on the day before. At 01:00, an order
        // of 120 minutes ago falls at 23:00 yesterday and is moved to this morning. The row's
        // index adds one minute per row, so the row at index 4 lands at 00:09 and moved orders
        // keep distinct times.
        if (at < morning) {
            at = morning.addSecs(60 * i);
        }
        order.insert(u"date_heure"_s, area::isoTime(at));
        backend.store().replace(kCcOrders, order);
        // An order seeded as closed counts as paid at its own time, so the day's takings already
        // hold it when the demo opens.
        if (order.value("statut_commande"_L1).toString() == u"FERMEE") {
            recordCcPayment(backend, order, at);
        }
    }
}

// The day is taken after conversion to local time: an order stamped 23:30 UTC belongs to the next
// day where the clock is one hour ahead. A time that cannot be read gives an empty key, which
// matches no requested day since listOrders has checked that one.
QString ccLocalDayKey(const QJsonObject& order) {
    const QDateTime at = QDateTime::fromString(order.value("date_heure"_L1).toString(), Qt::ISODateWithMs);
    return at.toLocalTime().date().toString(Qt::ISODate);
}

// Works on its own copy of the row, so removing the restaurant's id changes the answer and not the
// store.
QJsonObject ccOrderAnswer(QJsonObject order) {
    order.remove(u"id_resto"_s);
    return order;
}

local_http::HttpAnswer listOrders(DemoBackend& backend, const DemoCall& call) {
    if (auto refused = area::refuseWithout(backend, call, kCcRead)) {
        return *refused;
    }
    const QString day = call.query(u"date"_s);
    if (!QDate::fromString(day, Qt::ISODate).isValid()) {
        return reply::invalid({{u"date"_s, u"La date doit s'écrire AAAA-MM-JJ."_s}});
    }
    // An absent offset or limit takes its default, 0 or 200, and leaves its flag false. That is
    // why the test below looks at the flags only when the parameter was given. A limit above 200
    // is refused, not cut down to 200.
    bool offsetOk = false;
    bool limitOk = false;
    const int offset = call.query(u"offset"_s).isEmpty() ? 0 : call.query(u"offset"_s).toInt(&offsetOk);
    const int limit = call.query(u"limit"_s).isEmpty() ? 200 : call.query(u"limit"_s).toInt(&limitOk);
    if ((!call.query(u"offset"_s).isEmpty() && (!offsetOk || offset < 0)) ||
        (!call.query(u"limit"_s).isEmpty() && (!limitOk || limit < 1 || limit > 200))) {
        return reply::invalid({{u"limit"_s, u"La pagination demandée est invalide."_s}});
    }
    QList<QJsonObject> orders;
    // Rows are chosen by the caller's own restaurant, so no parameter of the request can reach the
    // orders of another one.
    for (const QJsonObject& order : backend.store().where(kCcOrders, u"id_resto"_s, call.who.restoId)) {
        if (ccLocalDayKey(order) == day) {
            orders.append(order);
        }
    }
    // The latest first, as the counter reads them.
    std::stable_sort(orders.begin(), orders.end(), [](const QJsonObject& a, const QJsonObject& b) {
        return a.value("date_heure"_L1).toString() > b.value("date_heure"_L1).toString();
    });
    // The total answered below counts the whole day, not the page. With 230 orders, offset 200 and
    // limit 50, the loop runs from 200 to 229 and gives 30 items beside a total of 230. An offset
    // past the end gives an empty list, not an error.
    QJsonArray items;
    for (qsizetype i = offset; i < orders.size() && items.size() < limit; ++i) {
        items.append(ccOrderAnswer(orders[i]));
    }
    return reply::json(QJsonObject{{u"items"_s, items},
                                   {u"total"_s, orders.size()},
                                   {u"offset"_s, offset},
                                   {u"limit"_s, limit},
                                   {u"date"_s, day}});
}

std::optional<QJsonObject> ccConfigOf(DemoBackend& backend, const QString& restoId) {
    return backend.store().firstWhere(kCcConfigs, u"id_resto"_s, restoId);
}

// The row's own id stays inside, and the three optional fields are written as null when the row
// lacks them, so a reader finds the same keys whether or not the restaurant has saved its
// settings.
QJsonObject configAnswer(QJsonObject config) {
    config.remove(u"id"_s);
    for (const QString& key : {u"id_table_comptoir"_s, u"comptoir_numero"_s, u"pickup_message"_s}) {
        if (!config.contains(key)) {
            config.insert(key, QJsonValue::Null);
        }
    }
    return config;
}

// Starting settings of a restaurant that has no row yet: switched off, no windows, 20 minutes of
// preparation. getConfig shows them without storing them; the row is created by the first
// successful updateConfig.
QJsonObject defaultCcConfig(const QString& restoId) {
    return QJsonObject{{u"id"_s, DemoStore::newId(u"cc-config"_s)},
                       {u"id_resto"_s, restoId},
                       {u"enabled"_s, false},
                       {u"service_windows"_s, QJsonArray{}},
                       {u"prep_time_minutes"_s, 20}};
}

local_http::HttpAnswer getConfig(DemoBackend& backend, const DemoCall& call) {
    if (auto refused = area::refuseWithout(backend, call, kCcRead)) {
        return *refused;
    }
    return reply::json(
        configAnswer(ccConfigOf(backend, call.who.restoId).value_or(defaultCcConfig(call.who.restoId))));
}

// Adds at most one error per window, the first that applies. An item that is not an object reads
// as an empty one and is refused for its weekday. An empty list passes, which lets a restaurant
// clear its windows.
void checkCcWindows(const QJsonValue& value, QList<FieldError>& errors) {
    static const QRegularExpression hourMinute(u"^([01]\\d|2[0-3]):[0-5]\\d$"_s);
    if (!value.isArray()) {
        errors.append({u"service_windows"_s, u"La liste des plages est requise."_s});
        return;
    }
    for (const QJsonValue& item : value.toArray()) {
        const QJsonObject window = item.toObject();
        const QJsonValue weekday = window.value("weekday"_L1);
        const QString start = window.value("start"_L1).toString();
        const QString end = window.value("end"_L1).toString();
        if (!weekday.isDouble() || weekday.toInt() < 0 || weekday.toInt() > 6) {
            errors.append(
                {u"service_windows"_s, u"Le jour d'une plage doit aller de 0 (lundi) à 6 (dimanche)."_s});
        } else if (!hourMinute.match(start).hasMatch() || !hourMinute.match(end).hasMatch()) {
            // Hours have to be two digits on each side, so "9:30" is refused. The comparison of
            // the next case rests on this.
            errors.append({u"service_windows"_s, u"Les heures d'une plage doivent s'écrire HH:MM."_s});
        } else if (start >= end) {
            // Padded hours sort as text in the order of the clock: "09:30" comes before "14:00". A
            // window of no length is refused, and so is one that runs past midnight, such as 22:00
            // to 01:00.
            errors.append({u"service_windows"_s, u"Une plage doit finir après son début."_s});
        }
    }
}

local_http::HttpAnswer updateConfig(DemoBackend& backend, const DemoCall& call) {
    if (auto refused = area::refuseWithout(backend, call, kCcManage)) {
        return *refused;
    }
    const QJsonObject body = call.body();
    // The body may hold just some of the fields: an absent one is not checked and keeps its stored
    // value. Errors are gathered over the whole body and nothing is written while there is one.
    QList<FieldError> errors;
    if (body.contains("enabled"_L1) && !body.value("enabled"_L1).isBool()) {
        errors.append({u"enabled"_s, u"Valeur attendue : vrai ou faux."_s});
    }
    if (body.contains("prep_time_minutes"_L1)) {
        const QJsonValue prep = body.value("prep_time_minutes"_L1);
        // The comparison with the floor refuses 12.5, which toInt would otherwise read as its
        // default 0 and let through.
        if (!prep.isDouble() || prep.toDouble() != std::floor(prep.toDouble()) || prep.toInt() < 0 ||
            prep.toInt() > 240) {
            errors.append({u"prep_time_minutes"_s, u"Le délai doit être compris entre 0 et 240 minutes."_s});
        }
    }
    if (body.contains("pickup_message"_L1)) {
        const QJsonValue message = body.value("pickup_message"_L1);
        // Null is accepted here and is the way to clear the message.
        if (!message.isNull() && (!message.isString() || message.toString().size() > 500)) {
            errors.append({u"pickup_message"_s, u"Le message fait au plus 500 caractères."_s});
        }
    }
    if (body.contains("service_windows"_L1)) {
        checkCcWindows(body.value("service_windows"_L1), errors);
    }
    if (!errors.isEmpty()) {
        return reply::invalid(errors);
    }
    const std::optional<QJsonObject> existing = ccConfigOf(backend, call.who.restoId);
    QJsonObject config = existing.value_or(defaultCcConfig(call.who.restoId));
    // Only these four keys are copied from the body, so a request cannot set the row's id, its
    // restaurant or its counter. A list of windows replaces the stored one as a whole.
    for (const QString& key :
         {u"enabled"_s, u"prep_time_minutes"_s, u"pickup_message"_s, u"service_windows"_s}) {
        if (body.contains(key)) {
            config.insert(key, body.value(key));
        }
    }
    // Switching on creates the pickup counter, as the server does.
    if (config.value("enabled"_L1).toBool() && config.value("id_table_comptoir"_L1).toString().isEmpty()) {
        // Made once: later saves find the id and skip this, and switching off leaves the counter
        // in the row, so switching on again finds the same one. For restaurant "r1" the id is
        // "comptoir-cc-r1".
        config.insert(u"id_table_comptoir"_s, QString(u"comptoir-cc-"_s + call.who.restoId));
        config.insert(u"comptoir_numero"_s, 90);
    }
    if (existing) {
        backend.store().replace(kCcConfigs, config);
    } else {
        backend.store().insert(kCcConfigs, config);
    }
    return reply::json(configAnswer(config));
}

// One step of the day: the oldest order still moving goes to its next state; when none is left
// moving, a new order comes in.
void moveOneOrder(DemoBackend& backend) {
    QList<QJsonObject> moving;
    for (const QJsonObject& order : backend.store().rows(kCcOrders)) {
        const QString status = order.value("statut_cc"_L1).toString();
        // Keeps the orders that still have a step ahead. Cancelled ones have no index in the list,
        // and collected ones stand at its end.
        if (kCcSteps.indexOf(status) >= 0 && status != kCcSteps.last()) {
            moving.append(order);
        }
    }
    std::stable_sort(moving.begin(), moving.end(), [](const QJsonObject& a, const QJsonObject& b) {
        return a.value("date_heure"_L1).toString() < b.value("date_heure"_L1).toString();
    });
    // A new order comes in as soon as fewer than three are moving, and the tick ends there without
    // advancing another. With two moving, this tick adds a third and the next one moves the
    // oldest.
    if (moving.size() < 3) {
        const QList<QJsonObject> all = backend.store().rows(kCcOrders);
        // The number follows from the count of stored orders, and the rest follows from the
        // number. With 7 orders it is 108: code "C-0108", pickup code "N08Z", total 14.5 + 3 ×
        // 4.25 = 27.25 and 1 + 0 = 1 article.
        const int number = 101 + int(all.size());
        const QString restoId = u"resto-bistrot-halles"_s;
        QJsonObject order{{u"id"_s, DemoStore::newId(u"cc-order"_s)},
                          {u"id_resto"_s, restoId},
                          {u"numero_commande"_s, number},
                          {u"numero_commande_code"_s, u"C-%1"_s.arg(qlonglong(number), 4, 10, QChar(u'0'))},
                          {u"date_heure"_s, area::isoTime(backend.now())},
                          {u"total"_s, 14.5 + (number % 5) * 4.25},
                          {u"statut_commande"_s, u"OUVERTE"_s},
                          {u"statut_cc"_s, u"EN_ATTENTE"_s},
                          {u"nb_articles"_s, 1 + number % 4},
                          {u"pickup_code"_s, u"N%1Z"_s.arg(qlonglong(number % 100), 2, 10, QChar(u'0'))},
                          {u"client_nom"_s, u"Client en ligne"_s},
                          {u"client_tel"_s, QJsonValue::Null}};
        backend.store().insert(kCcOrders, order);
        area::pushEvent(backend, restoId, u"click_and_collect_order_created"_s,
                        {{u"id_commande"_s, order.value("id"_L1)}});
        return;
    }
    QJsonObject order = moving.first();
    const QString next = kCcSteps.value(kCcSteps.indexOf(order.value("statut_cc"_L1).toString()) + 1);
    order.insert(u"statut_cc"_s, next);
    // Becoming ready closes the order, and a closed order is a paid one: the payment is taken by
    // the test after the store is updated.
    if (next == u"PRETE"_s) {
        order.insert(u"statut_commande"_s, u"FERMEE"_s);
    }
    backend.store().replace(kCcOrders, order);
    if (order.value("statut_commande"_L1).toString() == u"FERMEE") {
        recordCcPayment(backend, order, backend.now());
    }
    // Pushed after the store holds the new state, so that a screen which reloads on the event
    // reads the step just taken. Collection has an event of its own; the two steps before it share
    // the other.
    area::pushEvent(backend, order.value("id_resto"_L1).toString(),
                    next == u"RECUPEREE"_s ? u"commande_lines_served_patch"_s : u"server_dispatch_and_eta"_s,
                    {{u"id_commande"_s, order.value("id"_L1)}});
}

}  // namespace

void addClickAndCollectArea(DemoBackend& backend) {
    DemoBackend* b = &backend;
    // Runs before the routes and the timer exist, so neither meets an order that still lacks its
    // time.
    stampSeededOrders(backend);
    backend.route("GET", u"/click-and-collect/orders"_s, Access::Person,
                  [b](const DemoCall& call) { return listOrders(*b, call); });
    backend.route("GET", u"/click-and-collect/config"_s, Access::Person,
                  [b](const DemoCall& call) { return getConfig(*b, call); });
    backend.route("PUT", u"/click-and-collect/config"_s, Access::Person,
                  [b](const DemoCall& call) { return updateConfig(*b, call); });
    // The timer is the backend's child and the backend is also the connection's context, so the
    // ticks end with the object that the pointer refers to.
    auto* mover = new QTimer(&backend);
    mover->setInterval(kCcMoveSeconds * 1000);
    QObject::connect(mover, &QTimer::timeout, &backend, [b] { moveOneOrder(*b); });
    mover->start();
}

}  // namespace tavik::demo
