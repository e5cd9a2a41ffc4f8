// The seed's year at the till, lived once when the seed is loaded: every service day from the
// fiscal year's first day up to the day before the demo's start is rung through the till's own
// rows — the register opened with its float, each table's order, its lines and its payment (cash
// into the drawer), the register closed with the cash counted and its Z ticket kept whole as
// printed — so that the Z list and its chain, the books, the FEC, the archives and the dashboard
// read the same sales. The days the seed details (its sessions, bill tickets and refunds) are rung
// the same way from what it gives of them, under its names.

#include "areas/area_support.h"
#include "areas/bill_rows.h"
#include "areas/caisse_rows.h"
#include "areas/compta_ledger.h"
#include "areas/demo_areas.h"
#include "areas/ticket_z_record.h"

#include <QHash>
#include <QJsonArray>
#include <QMap>
#include <QSet>

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <numeric>
#include <tuple>
#include <vector>

namespace tavik::demo {

namespace {

using namespace Qt::StringLiterals;

const QString kSeedResto = u"resto-bistrot-halles"_s;
const QString kSeedRegister = u"device-caisse-comptoir"_s;
const QString kOpener = u"user-thomas-petit"_s;
const QString kCloser = u"user-julien-lefevre"_s;
constexpr double kFloat = 150.0;

// Easter Sunday of `year` (the Gregorian computus).
QDate easterOf(int year) {
    const int a = year % 19;
    const int b = year / 100;
    const int c = year % 100;
    const int d = b / 4;
    const int e = b % 4;
    const int f = (b + 8) / 25;
    const int g = (b - f + 1) / 3;
    const int h = (19 * a + b - d - g + 15) % 30;
    const int i = c / 4;
    const int k = c % 4;
    const int l = (32 + 2 * e + 2 * i - h - k) % 7;
    const int m = (a + 11 * h + 22 * l) / 451;
    const int month = (h + l - 7 * m + 114) / 31;
    const int day = (h + l - 7 * m + 114) % 31 + 1;
    return QDate(year, month, day);
}

// France's public holidays, on which the restaurant is closed.
bool publicHoliday(const QDate& day) {
    static constexpr std::array<std::pair<int, int>, 8> fixed{
        {{1, 1}, {5, 1}, {5, 8}, {7, 14}, {8, 15}, {11, 1}, {11, 11}, {12, 25}}};
    for (const auto& [month, dayOfMonth] : fixed) {
        if (day.month() == month && day.day() == dayOfMonth) {
            return true;
        }
    }
    const QDate easter = easterOf(day.year());
    return day == easter.addDays(1) || day == easter.addDays(39) || day == easter.addDays(50);
}

// Outside the festive season the restaurant serves Tuesday to Saturday and closes in August.
bool usuallyOpen(const QDate& day) {
    return day.dayOfWeek() >= 2 && day.dayOfWeek() <= 6 && day.month() != 8 && !publicHoliday(day);
}

// What a table orders: a dish for each guest, and for some a starter, a dessert, a glass of wine
// or a soft drink and a coffee. The same every start: the choices come from the day and the rank.
struct Carte {
    QList<QJsonObject> starters, dishes, desserts, wines, softs, coffees;
};

Carte carteOf(const DemoStore& store) {
    Carte carte;
    for (const QJsonObject& p : store.where(u"produits"_s, u"id_resto"_s, kSeedResto)) {
        if (!p.value("disponible"_L1).toBool(true)) {
            continue;
        }
        const QString category = p.value("id_categorie"_L1).toString();
        const QString id = p.value("id"_L1).toString();
        if (category == u"cat-entrees") {
            carte.starters << p;
        } else if (category == u"cat-plats") {
            carte.dishes << p;
        } else if (category == u"cat-desserts") {
            carte.desserts << p;
        } else if (category == u"cat-vins" && p.value("prix"_L1).toDouble() < 12) {
            carte.wines << p;
        } else if (id == u"prod-cafe") {
            carte.coffees << p;
        } else if (category == u"cat-boissons") {
            carte.softs << p;
        }
    }
    return carte;
}

// A small generator of the day's choices, the same at every start.
struct Choices {
    quint32 state;
    int next(int bound) {
        state = state * 1103515245u + 12345u;
        return int((state >> 16) % quint32(bound));
    }
};

// Busier at the week's end.
int tablesOn(const QDate& day) {
    static constexpr std::array<int, 7> byWeekday{6, 6, 7, 7, 9, 10, 7};
    return byWeekday[day.dayOfWeek() - 1] + (day.day() * 7) % 3;
}

QDateTime localAt(const QDate& day, int hour, int minute) {
    return QDateTime(day, QTime(hour, minute));
}

// The bill tickets the lived days print: numbered in the till's sequence of their year, after the
// last the seed or an earlier day numbered. The days before the seed's own bill tickets print
// none: the seed's history numbers its first bill ticket of the year on its first detailed day.
struct BillTickets {
    QDate firstNumbered;  // the first day whose payments are numbered
    QHash<int, qint64> lastOfYear;
    QJsonValue next(DemoBackend& backend, const QDate& day) {
        if (!firstNumbered.isValid() || day < firstNumbered) {
            return QJsonValue::Null;
        }
        auto last = lastOfYear.find(day.year());
        if (last == lastOfYear.end()) {
            const QString first = bill_rows::nextTicketNumber(backend, kSeedResto, day);
            last = lastOfYear.insert(day.year(), first.section(u'-', -1).toLongLong() - 1);
        }
        return u"TA-%1-%2"_s.arg(day.year()).arg(++*last, 5, 10, QLatin1Char('0'));
    }
};

// A line of a served order, paid in full with its order's payment; returns its id.
QString insertServedLine(DemoBackend& backend, const QString& orderId, qsizetype index,
                         const QJsonObject& product, double ttc, double paid, const QString& paidAt = {}) {
    const QString lineId = orderId + u"-l"_s + QString::number(index + 1);
    QJsonObject line{{u"id"_s, lineId},
                     {u"id_commande"_s, orderId},
                     {u"kind"_s, u"simple"_s},
                     {u"id_produit"_s, product.value("id"_L1)},
                     {u"designation"_s, product.value("nom"_L1)},
                     {u"qty"_s, 1},
                     {u"montant_ttc"_s, ttc},
                     {u"paye"_s, true},
                     {u"montant_paye"_s, paid},
                     {u"statut"_s, u"SERVI"_s}};
    if (!paidAt.isEmpty()) {
        line.insert(u"paye_at"_s, paidAt);
    }
    backend.store().insert(u"contenir"_s, line);
    return lineId;
}

// One table's sale: the order, its lines paid, and the payment (cash into the drawer) with its
// bill ticket where the day prints them.
void ringTable(DemoBackend& backend, const Carte& carte, const QString& sessionId, const QDate& day, int rank,
               const QDateTime& at, Choices& choices, BillTickets& billTickets) {
    backend.setClock(at);
    const QString stamp = day.toString(u"yyyyMMdd"_s);
    // The room's tables 1 to 12 in turn.
    const int table = 1 + (rank * 5 + day.day()) % 12;
    const QString orderId = u"cmd-%1-%2"_s.arg(stamp).arg(rank, 2, 10, QLatin1Char('0'));
    QList<QJsonObject> picked;
    const int guests = 1 + choices.next(3);
    const auto pick = [&](const QList<QJsonObject>& from, int percent) {
        if (!from.isEmpty() && choices.next(100) < percent) {
            picked << from[choices.next(int(from.size()))];
        }
    };
    for (int g = 0; g < guests; ++g) {
        pick(carte.starters, 35);
        pick(carte.dishes, 100);
        pick(carte.desserts, 40);
        pick(carte.wines, 45);
        pick(carte.softs, 30);
        pick(carte.coffees, 40);
    }
    QJsonArray lineIds;
    double total = 0;
    const QString iso = area::isoTime(at);
    for (qsizetype i = 0; i < picked.size(); ++i) {
        const QJsonObject& product = picked[i];
        const double price = product.value("prix"_L1).toDouble();
        lineIds.append(insertServedLine(backend, orderId, i, product, price, price));
        total += price;
    }
    total = std::round(total * 100.0) / 100.0;
    backend.store().insert(u"commandes"_s,
                           QJsonObject{{u"id"_s, orderId},
                                       {u"id_resto"_s, kSeedResto},
                                       // The day's order number: the till counts
                                       // each service's orders from 1.
                                       {u"numero_commande"_s, rank},
                                       {u"numero_commande_code"_s, QString(u"C-"_s + QString::number(rank))},
                                       {u"total"_s, total},
                                       {u"date_heure"_s, iso},
                                       {u"statut_commande"_s, u"FERMEE"_s},
                                       {u"id_table"_s, QString(u"table-halles-"_s + QString::number(table))},
                                       {u"num_table"_s, table},
                                       {u"is_comptoir"_s, false},
                                       {u"created_at"_s, iso},
                                       {u"updated_at"_s, iso}});
    const bool cash = choices.next(10) < 3;
    const QString paymentId = u"pay-"_s + orderId.mid(4);
    const QJsonValue billTicket = billTickets.next(backend, day);
    const QJsonObject payment = backend.store().insert(
        u"paiements"_s, QJsonObject{{u"id"_s, paymentId},
                                    {u"id_resto"_s, kSeedResto},
                                    {u"id_commande"_s, orderId},
                                    {u"payment_session_id"_s, QJsonValue::Null},
                                    {u"type_paiement"_s, cash ? u"ESPECES"_s : u"CB"_s},
                                    {u"montant"_s, total},
                                    {u"id_device"_s, kSeedRegister},
                                    {u"id_user"_s, kOpener},
                                    {u"idempotency_key"_s, QString(u"seed-"_s + paymentId)},
                                    {u"line_ids"_s, lineIds},
                                    {u"numero_ticket_addition"_s, billTicket},
                                    // Without a bill ticket of its own, the seed's history.
                                    {u"_from_seed"_s, billTicket.isNull()},
                                    {u"created_at"_s, iso}});
    if (cash) {
        caisse_rows::addMovement(backend, sessionId, u"VENTE_ESPECES"_s, total, u"IN"_s, QJsonValue::Null,
                                 kOpener, u"PAIEMENT"_s, payment.value("id"_L1));
    }
    if (!billTicket.isNull()) {
        bill_rows::recordTicketAddition(backend, kOpener, payment,
                                        *backend.store().find(u"commandes"_s, orderId));
    }
}

// A service day: the register opened in the morning, lunch and dinner, the register closed at
// night with the cash counted and its Z ticket kept whole, chained to the one before.
void ringDay(DemoBackend& backend, const Carte& carte, const QJsonObject& device, const QDate& day,
             BillTickets& billTickets) {
    backend.setClock(localAt(day, 9, 5));
    QJsonObject session = caisse_rows::openSession(backend, kSeedResto, device, kOpener, kFloat, kFloat);
    const QString sessionId = session.value("id"_L1).toString();
    Choices choices{quint32(day.toJulianDay())};
    const int tables = tablesOn(day);
    for (int t = 0; t < tables; ++t) {
        // Half at lunch from 12:00, half at dinner from 19:30.
        const bool lunch = t < (tables + 1) / 2;
        const int rank = lunch ? t : t - (tables + 1) / 2;
        const QDateTime at = lunch ? localAt(day, 12, 10).addSecs(rank * 23 * 60 + choices.next(9) * 60)
                                   : localAt(day, 19, 40).addSecs(rank * 29 * 60 + choices.next(9) * 60);
        ringTable(backend, carte, sessionId, day, t + 1, at, choices, billTickets);
    }
    backend.setClock(localAt(day, 22, 35));
    session = *backend.store().find(caisse_rows::kSessions, sessionId);
    // Kept whole as printed, under the day's name.
    const QJsonObject issued =
        caisse_rows::closeSession(backend, session, kCloser, session.value("solde_theorique"_L1).toDouble(),
                                  QJsonValue::Null, u"ticketz-"_s + day.toString(Qt::ISODate));
    QJsonObject record = ticket_z_record::ofTill(backend, issued);
    if (!billTickets.firstNumbered.isValid() || day < billTickets.firstNumbered) {
        // Its receipts are the seed's history: no bill ticket was numbered for them.
        record.insert(u"nb_ticket_addition"_s, 0);
    }
    backend.store().remove(caisse_rows::kTicketsZ, issued.value("id"_L1).toString());
    backend.store().insert(caisse_rows::kTicketsZRecords, record);
}

QDate businessDayOf(const QJsonValue& at) {
    return compta_ledger::jourDeService(QDateTime::fromString(at.toString(), Qt::ISODateWithMs));
}

// What the seed gives of a day it details: its register session (who opened and closed it, when,
// the float and the count's difference), the Z ticket's name, its bill tickets and its refunds.
struct DetailedDay {
    QJsonObject session;
    QString ticketZId;
    QList<QJsonObject> tickets;
    QList<QJsonObject> refunds;
};

// The card's products at a rate, by price in cents, to compose a bill of a given amount.
struct ProductsByPrice {
    QList<qint64> prices;  // ascending
    qint64 step = 0;       // the cents every price is a multiple of
    QHash<qint64, QList<QJsonObject>> byPrice;
};

ProductsByPrice productsAt(const DemoStore& store, const QString& tvaId) {
    ProductsByPrice out;
    for (const QJsonObject& p : store.where(u"produits"_s, u"id_resto"_s, kSeedResto)) {
        if (!p.value("disponible"_L1).toBool(true) || p.value("id_tva"_L1).toString() != tvaId) {
            continue;
        }
        const qint64 price = qRound64(p.value("prix"_L1).toDouble() * 100.0);
        if (price <= 0) {
            continue;
        }
        if (!out.byPrice.contains(price)) {
            out.prices << price;
            out.step = std::gcd(out.step, price);
        }
        out.byPrice[price] << p;
    }
    std::sort(out.prices.begin(), out.prices.end());
    return out;
}

// The fewest of the card's products whose prices add up to `cents`, the dearest first (a bill
// of dishes before drinks); `turn` varies which of the products at a price is served. Empty when
// no set of them makes the amount.
QList<QJsonObject> productsMaking(const ProductsByPrice& card, qint64 cents, int turn) {
    if (cents <= 0 || card.prices.isEmpty()) {
        return {};
    }
    // Counted in steps of the prices' common cents: a tenth of the work for prices in ten cents.
    if (cents % card.step != 0) {
        return {};
    }
    const qint64 steps = cents / card.step;
    constexpr int kNone = std::numeric_limits<int>::max();
    std::vector<int> fewest(size_t(steps) + 1, kNone);
    fewest[0] = 0;
    for (qint64 v = 1; v <= steps; ++v) {
        for (const qint64 price : card.prices) {
            const qint64 p = price / card.step;
            if (p > v) {
                break;
            }
            if (fewest[size_t(v - p)] != kNone) {
                fewest[size_t(v)] = std::min(fewest[size_t(v)], fewest[size_t(v - p)] + 1);
            }
        }
    }
    if (fewest[size_t(steps)] == kNone) {
        return {};
    }
    QList<QJsonObject> picked;
    for (qint64 left = steps; left > 0;) {
        for (auto price = card.prices.crbegin(); price != card.prices.crend(); ++price) {
            const qint64 p = *price / card.step;
            if (p <= left && fewest[size_t(left - p)] == fewest[size_t(left)] - 1) {
                const QList<QJsonObject>& at = card.byPrice.value(*price);
                picked << at[(turn + int(picked.size())) % int(at.size())];
                left -= p;
                break;
            }
        }
    }
    return picked;
}

// One of the seed's bill tickets rung at the till: the order its number names, lines of the card
// adding up to its amount before its discount, each paid its share of the discount, and its
// payment at the instant the ticket was printed, numbered as the ticket (cash into the drawer).
// The ticket stays the seed's row, now naming its payment. `rank` is the order's in its service:
// the till counts each service's orders from 1.
void ringSeedTicket(DemoBackend& backend, const ProductsByPrice& card, const QJsonObject& session,
                    QJsonObject ticket, int rank, int turn) {
    const QString sessionId = session.value("id"_L1).toString();
    const QString userId = session.value("id_user_ouverture"_L1).toString();
    const QDateTime printed =
        QDateTime::fromString(ticket.value("date_edition"_L1).toString(), Qt::ISODateWithMs);
    const QString code = ticket.value("numero_commande"_L1).toString();  // "CMD-04001"
    const QString digits = code.section(u'-', -1);
    const QString orderId = u"commande-"_s + digits;
    const qint64 paid = qRound64(ticket.value("total_ttc"_L1).toDouble() * 100.0);
    const qint64 before = paid + qRound64(ticket.value("remise_totale"_L1).toDouble() * 100.0);
    const QList<QJsonObject> products = productsMaking(card, before, turn);
    // Ordered about forty minutes before the bill, within the session.
    const QDateTime opened =
        QDateTime::fromString(session.value("ouverte_at"_L1).toString(), Qt::ISODateWithMs);
    const QDateTime ordered = std::max(printed.addSecs(-40 * 60), opened.addSecs(5 * 60));
    const QString orderedAt = area::isoTime(ordered);
    const QString printedAt = area::isoTime(printed);
    QJsonArray lineIds;
    qint64 paidSoFar = 0;
    for (qsizetype i = 0; i < products.size(); ++i) {
        const QJsonObject& product = products[i];
        const qint64 price = qRound64(product.value("prix"_L1).toDouble() * 100.0);
        // The discount shared over the lines by their price, the last taking what is left.
        const qint64 linePaid = i + 1 == products.size()
                                    ? paid - paidSoFar
                                    : qRound64(double(price) * double(paid) / double(before));
        paidSoFar += linePaid;
        lineIds.append(insertServedLine(backend, orderId, i, product, double(price) / 100.0,
                                        double(linePaid) / 100.0, printedAt));
    }
    const bool counter = ticket.value("is_comptoir"_L1).toBool();
    // The room's tables by their number, the terrace's as "T1" to "T6" (tables 19 to 24).
    const QString numero = ticket.value("table_numero"_L1).toString();
    const int table = numero.startsWith(u'T') ? 18 + numero.mid(1).toInt() : numero.toInt();
    backend.setClock(ordered);
    const QJsonObject order = backend.store().insert(
        u"commandes"_s,
        QJsonObject{
            {u"id"_s, orderId},
            {u"id_resto"_s, kSeedResto},
            {u"numero_commande"_s, rank},
            {u"numero_commande_code"_s, code},
            {u"total"_s, double(paid) / 100.0},
            {u"date_heure"_s, orderedAt},
            {u"statut_commande"_s, u"FERMEE"_s},
            {u"id_table"_s, counter ? u"comptoir-halles-bar"_s : u"table-halles-"_s + QString::number(table)},
            {u"num_table"_s, counter ? QJsonValue(QJsonValue::Null) : QJsonValue(table)},
            {u"is_comptoir"_s, counter},
            {u"created_at"_s, orderedAt},
            {u"updated_at"_s, printedAt}});
    backend.setClock(printed);
    const QString means = ticket.value("moyen_paiement"_L1).toString();
    const QString paymentId = u"pay-"_s + digits;
    const QJsonObject payment = backend.store().insert(
        u"paiements"_s, QJsonObject{{u"id"_s, paymentId},
                                    {u"id_resto"_s, kSeedResto},
                                    {u"id_commande"_s, orderId},
                                    {u"payment_session_id"_s, QJsonValue::Null},
                                    {u"type_paiement"_s, means},
                                    {u"montant"_s, double(paid) / 100.0},
                                    {u"id_device"_s, session.value("id_device"_L1)},
                                    {u"id_user"_s, userId},
                                    {u"idempotency_key"_s, QString(u"seed-"_s + paymentId)},
                                    {u"line_ids"_s, lineIds},
                                    {u"numero_ticket_addition"_s, ticket.value("numero_ticket_addition"_L1)},
                                    // Its bill ticket is the seed's own row.
                                    {u"_from_seed"_s, true},
                                    {u"ticket_print_count"_s, ticket.value("ticket_print_count"_L1)},
                                    {u"created_at"_s, printedAt}});
    if (means == u"ESPECES") {
        caisse_rows::addMovement(backend, sessionId, u"VENTE_ESPECES"_s, double(paid) / 100.0, u"IN"_s,
                                 QJsonValue::Null, userId, u"PAIEMENT"_s, paymentId);
    }
    bill_rows::recordTicketAddition(backend, userId, payment, order);
    ticket.insert(u"id_paiement"_s, paymentId);
    ticket.insert(u"table_numero"_s,
                  counter ? QJsonValue(QJsonValue::Null) : QJsonValue(QString::number(table)));
    ticket.insert(u"total_ht"_s, bill_rows::paymentBase(backend, payment));
    ticket.insert(
        u"total_tva"_s,
        std::round((double(paid) / 100.0 - bill_rows::paymentBase(backend, payment)) * 100.0) / 100.0);
    backend.store().replace(u"ventes_tickets_addition"_s, ticket);
}

// A day the seed details, rung as the till does: its session opened with its float, its bill
// tickets' sales, the seed's cash payments on the register that day and the cash given back by
// its refunds, in the order they happened, then the session closed with the cash counted (the
// difference the seed notes) and its Z ticket, under the seed's names.
void ringDetailedDay(DemoBackend& backend, const ProductsByPrice& card, const QJsonObject& device,
                     const DetailedDay& day) {
    const QJsonObject& seeded = day.session;
    const QDateTime opened =
        QDateTime::fromString(seeded.value("ouverte_at"_L1).toString(), Qt::ISODateWithMs);
    const QDateTime closed =
        QDateTime::fromString(seeded.value("fermee_at"_L1).toString(), Qt::ISODateWithMs);
    // The seed's payments already taken on the register during the session (the till's seed).
    QList<QJsonObject> cashTaken;
    for (const QJsonObject& p :
         backend.store().where(u"paiements"_s, u"id_device"_s, device.value("id"_L1))) {
        const QDateTime at = QDateTime::fromString(p.value("created_at"_L1).toString(), Qt::ISODateWithMs);
        if (p.value("type_paiement"_L1).toString() == u"ESPECES" && at >= opened && at <= closed) {
            cashTaken << p;
        }
    }
    backend.setClock(opened);
    const QString sessionId = seeded.value("id"_L1).toString();
    caisse_rows::openSession(backend, kSeedResto, device, seeded.value("id_user_ouverture"_L1).toString(),
                             seeded.value("fond_ouverture"_L1).toDouble(kFloat),
                             seeded.value("comptage_ouverture"_L1), sessionId);
    QJsonObject session = *backend.store().find(caisse_rows::kSessions, sessionId);
    // What happened, by its instant: 0 a bill ticket, 1 a cash payment taken, 2 a refund, 3 a
    // sale the seed gives on a terminal without a drawer that day, numbered in the day's series.
    QList<std::tuple<QString, int, QJsonObject>> happened;
    for (const QJsonObject& p : backend.store().where(u"paiements"_s, u"id_resto"_s, kSeedResto)) {
        const QDateTime at = QDateTime::fromString(p.value("created_at"_L1).toString(), Qt::ISODateWithMs);
        if (p.value("id_device"_L1) != device.value("id"_L1) && at >= opened && at <= closed &&
            !p.value("numero_ticket_addition"_L1).toString().isEmpty()) {
            happened.append({p.value("created_at"_L1).toString(), 3, p});
        }
    }
    for (const QJsonObject& t : day.tickets) {
        happened.append({t.value("date_edition"_L1).toString(), 0, t});
    }
    for (const QJsonObject& p : std::as_const(cashTaken)) {
        happened.append({p.value("created_at"_L1).toString(), 1, p});
    }
    for (const QJsonObject& r : day.refunds) {
        happened.append({r.value("date_heure"_L1).toString(), 2, r});
    }
    std::sort(happened.begin(), happened.end(),
              [](const auto& a, const auto& b) { return std::get<0>(a) < std::get<0>(b); });
    int rank = 0;
    const int turn = int(opened.date().toJulianDay() % 7);
    for (const auto& [at, kind, row] : std::as_const(happened)) {
        backend.setClock(QDateTime::fromString(at, Qt::ISODateWithMs));
        if (kind == 0) {
            ++rank;
            ringSeedTicket(backend, card, session, row, rank, turn + rank);
        } else if (kind == 1) {
            caisse_rows::addMovement(backend, sessionId, u"VENTE_ESPECES"_s,
                                     row.value("montant"_L1).toDouble(), u"IN"_s, QJsonValue::Null,
                                     row.value("id_user"_L1).toString(), u"PAIEMENT"_s, row.value("id"_L1));
        } else if (kind == 3) {
            // A sale on a terminal without a drawer: its bill ticket was printed as it was taken,
            // listed with the day's tickets, and it is this register's Z's; its cash was brought
            // to this drawer then.
            if (row.value("type_paiement"_L1).toString() == u"ESPECES") {
                caisse_rows::addMovement(
                    backend, sessionId, u"VENTE_ESPECES"_s, row.value("montant"_L1).toDouble(), u"IN"_s,
                    QJsonValue::Null, row.value("id_user"_L1).toString(), u"PAIEMENT"_s, row.value("id"_L1));
                for (const QJsonObject& pending :
                     backend.store().where(caisse_rows::kCashPending, u"paiement_id"_s, row.value("id"_L1))) {
                    backend.store().remove(caisse_rows::kCashPending, pending.value("id"_L1).toString());
                }
            }
            QJsonObject paiement = row;
            paiement.insert(u"_from_seed"_s, false);
            backend.store().replace(u"paiements"_s, paiement);
            bill_rows::recordTicketAddition(
                backend, paiement.value("id_user"_L1).toString(), paiement,
                backend.store()
                    .find(u"commandes"_s, paiement.value("id_commande"_L1).toString())
                    .value_or(QJsonObject{}));
        } else if (row.value("moyen_remboursement"_L1).toString() == u"ESPECES") {
            caisse_rows::addMovement(backend, sessionId, u"REMBOURSEMENT_ESPECES"_s,
                                     row.value("total_ttc"_L1).toString().toDouble(), u"OUT"_s,
                                     row.value("motif"_L1), seeded.value("id_user_fermeture"_L1).toString(),
                                     u"REMBOURSEMENT"_s, row.value("id"_L1));
        }
    }
    backend.setClock(closed);
    session = *backend.store().find(caisse_rows::kSessions, sessionId);
    const double expected = session.value("solde_theorique"_L1).toDouble();
    const double counted =
        std::round((expected + seeded.value("ecart_fermeture"_L1).toDouble()) * 100.0) / 100.0;
    const QJsonObject issued =
        caisse_rows::closeSession(backend, session, seeded.value("id_user_fermeture"_L1).toString(), counted,
                                  seeded.value("commentaire_fermeture"_L1), day.ticketZId);
    // Kept whole as printed, as the lived days' are: the books read each day's sales from it.
    const QJsonObject record = ticket_z_record::ofTill(backend, issued);
    backend.store().remove(caisse_rows::kTicketsZ, issued.value("id"_L1).toString());
    backend.store().insert(caisse_rows::kTicketsZRecords, record);
    // Each of its bill tickets names the Z that holds it.
    for (const QJsonObject& t : day.tickets) {
        if (std::optional<QJsonObject> ticket =
                backend.store().find(u"ventes_tickets_addition"_s, t.value("id"_L1).toString())) {
            ticket->insert(u"numero_ticket_z"_s, record.value("numero_ticket_z"_L1));
            backend.store().replace(u"ventes_tickets_addition"_s, *ticket);
        }
    }
}

// The seed's cash taken today at the register (its open bills' payments) is in the drawer of the
// session open since the morning, which was opened before it.
void keepTodaysCashInTheDrawer(DemoBackend& backend, const QJsonObject& device) {
    const std::optional<QJsonObject> open =
        caisse_rows::openSessionOf(backend.store(), kSeedResto, kSeedRegister);
    if (!open) {
        return;
    }
    QSet<QString> inADrawer;
    QDateTime lastClosed;
    for (const QJsonObject& s : backend.store().where(caisse_rows::kSessions, u"id_resto"_s, kSeedResto)) {
        for (const QJsonValue& m : s.value("mouvements"_L1).toArray()) {
            inADrawer.insert(m.toObject().value("source_id"_L1).toString());
        }
        const QDateTime closed = QDateTime::fromString(s.value("fermee_at"_L1).toString(), Qt::ISODateWithMs);
        if (closed.isValid() && (!lastClosed.isValid() || closed > lastClosed)) {
            lastClosed = closed;
        }
    }
    QList<QJsonObject> today;
    for (const QJsonObject& p :
         backend.store().where(u"paiements"_s, u"id_device"_s, device.value("id"_L1))) {
        const QDateTime at = QDateTime::fromString(p.value("created_at"_L1).toString(), Qt::ISODateWithMs);
        if (p.value("type_paiement"_L1).toString() == u"ESPECES" && at.isValid() &&
            (!lastClosed.isValid() || at > lastClosed) && !inADrawer.contains(p.value("id"_L1).toString())) {
            today << p;
        }
    }
    std::sort(today.begin(), today.end(), [](const QJsonObject& a, const QJsonObject& b) {
        return a.value("created_at"_L1).toString() < b.value("created_at"_L1).toString();
    });
    if (today.isEmpty()) {
        return;
    }
    QJsonObject session = *open;
    const QDateTime opened =
        QDateTime::fromString(session.value("ouverte_at"_L1).toString(), Qt::ISODateWithMs);
    const QDateTime first =
        QDateTime::fromString(today.first().value("created_at"_L1).toString(), Qt::ISODateWithMs);
    if (opened.isValid() && first < opened) {
        // Five minutes before the first sale, within today's service.
        const QString earlier = area::isoTime(area::seedMinutesAgo(first, 5));
        session.insert(u"ouverte_at"_s, earlier);
        QJsonArray movements = session.value("mouvements"_L1).toArray();
        for (qsizetype i = 0; i < movements.size(); ++i) {
            QJsonObject m = movements[i].toObject();
            if (m.value("type"_L1).toString() == u"OUVERTURE") {
                m.insert(u"date_heure"_s, earlier);
                m.insert(u"created_at"_s, earlier);
                movements[i] = m;
            }
        }
        session.insert(u"mouvements"_s, movements);
        backend.store().replace(caisse_rows::kSessions, session);
    }
    for (const QJsonObject& p : std::as_const(today)) {
        backend.setClock(QDateTime::fromString(p.value("created_at"_L1).toString(), Qt::ISODateWithMs));
        caisse_rows::addMovement(backend, session.value("id"_L1).toString(), u"VENTE_ESPECES"_s,
                                 p.value("montant"_L1).toDouble(), u"IN"_s, QJsonValue::Null,
                                 p.value("id_user"_L1).toString(), u"PAIEMENT"_s, p.value("id"_L1));
    }
}

}  // namespace

void liveSeedYear(DemoBackend& backend) {
    const DemoStore& store = backend.store();
    const std::optional<QJsonObject> device = store.find(u"devices"_s, kSeedRegister);
    if (!device) {
        return;
    }
    // The days the seed details: each closed session of its register, with the Z it names, the
    // bill tickets and refunds of that day.
    QMap<QDate, DetailedDay> detailed;
    for (const QJsonObject& s : store.where(caisse_rows::kSessions, u"id_resto"_s, kSeedResto)) {
        if (s.value("statut"_L1).toString() == u"OUVERTE" ||
            s.value("id_device"_L1) != device->value("id"_L1)) {
            continue;
        }
        const QDate day = businessDayOf(s.value("ouverte_at"_L1));
        DetailedDay& d = detailed[day];
        d.session = s;
        const QString z = s.value("id_ticket_z"_L1).toString();
        d.ticketZId = z.isEmpty() ? u"ticketz-"_s + day.toString(Qt::ISODate) : z;
    }
    if (detailed.isEmpty()) {
        return;
    }
    const QDate firstDetailed = detailed.firstKey();
    for (const QJsonObject& t : store.where(u"ventes_tickets_addition"_s, u"id_resto"_s, kSeedResto)) {
        const auto d = detailed.find(businessDayOf(t.value("date_edition"_L1)));
        if (d != detailed.end()) {
            d->tickets << t;
        }
    }
    for (const QJsonObject& r : store.where(u"ventes_remboursements"_s, u"id_resto"_s, kSeedResto)) {
        const auto d = detailed.find(businessDayOf(r.value("date_heure"_L1)));
        if (d != detailed.end()) {
            d->refunds << r;
        }
    }
    // The number of the seed's first detailed Z: every Z of the year before it is lived.
    qint64 firstNumber = 0;
    for (const QJsonObject& z : store.where(caisse_rows::kTicketsZRecords, u"id_resto"_s, kSeedResto)) {
        const QString numero = z.value("numero_ticket_z"_L1).toString();
        const qint64 n = numero.mid(numero.lastIndexOf(u'-') + 1).toLongLong();
        if (firstNumber == 0 || n < firstNumber) {
            firstNumber = n;
        }
    }
    // The detailed days are rung again from what the seed gives: their typed session and Z go.
    for (const DetailedDay& d : std::as_const(detailed)) {
        backend.store().remove(caisse_rows::kSessions, d.session.value("id"_L1).toString());
        backend.store().remove(caisse_rows::kTicketsZRecords, d.ticketZId);
        backend.store().remove(caisse_rows::kTicketsZ, d.ticketZId);
    }
    const QDate start(firstDetailed.year(), 1, 1);
    const QDate lastDay = businessDayOf(area::isoTime(backend.startedAt())).addDays(-1);
    // Before the detailed days, the usual weeks; the winter break after New Year lasts as long
    // as the Z numbering says: the seed's first detailed Z follows every Z of the year.
    QList<QDate> before;
    for (QDate day = start; day < firstDetailed; day = day.addDays(1)) {
        if (usuallyOpen(day)) {
            before << day;
        }
    }
    const qsizetype winterBreak =
        std::max<qsizetype>(0, before.size() - std::max<qint64>(0, firstNumber - 1));
    before.remove(0, std::min(winterBreak, before.size()));
    // After the seed's last bill ticket, the lived days print theirs.
    BillTickets billTickets;
    for (const QJsonObject& t : store.where(u"ventes_tickets_addition"_s, u"id_resto"_s, kSeedResto)) {
        const QDate day = businessDayOf(t.value("date_edition"_L1));
        if (!billTickets.firstNumbered.isValid() || day >= billTickets.firstNumbered) {
            billTickets.firstNumbered = day.addDays(1);
        }
    }
    const qint64 shift = QDateTime::currentDateTimeUtc().msecsTo(backend.now());
    const Carte carte = carteOf(store);
    // Every seed's bill ticket is at the restaurant's rate.
    const ProductsByPrice card = productsAt(store, u"tva-10"_s);
    for (const QDate& day : std::as_const(before)) {
        ringDay(backend, carte, *device, day, billTickets);
    }
    // From the detailed days on, the festive season: every day but the public holidays.
    for (QDate day = firstDetailed; day <= lastDay; day = day.addDays(1)) {
        if (const auto d = detailed.constFind(day); d != detailed.constEnd()) {
            ringDetailedDay(backend, card, *device, *d);
        } else if (!publicHoliday(day)) {
            ringDay(backend, carte, *device, day, billTickets);
        }
    }
    keepTodaysCashInTheDrawer(backend, *device);
    backend.setClock(QDateTime::currentDateTimeUtc().addMSecs(shift));
}

}  // namespace tavik::demo
