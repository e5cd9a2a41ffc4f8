/*
 * Serves the demo backend's stock ledger over HTTP routes: movements and their statistics,
 * low-stock alerts, draft supplier orders, and stock counts, all held as JSON rows in the
 * backend's store. An article row carries its current level and average cost, and a manual
 * movement or a validated count changes that row and then writes a movement with the level before
 * and after, so the two have to stay in step. addStockLedgerRoutes dates the seed rows first, then
 * registers the handlers. Handlers refuse or hide another restaurant's data before they answer.
 * Stored rows stay bare where they can: the record helpers add names and totals to a copy on the
 * way out. A count is opened, filled in and validated, and only validation touches the stock.
 */
#include "areas/stock_ledger_area.h"

#include "areas/area_support.h"
#include "areas/catalogue_rows.h"

#include <QJsonArray>

#include <algorithm>
#include <cmath>

namespace tavik::demo {

using namespace Qt::StringLiterals;

namespace {

// Collection names in the store. Seed rows and the handlers meet through these strings alone, so a
// changed name leaves the rows already stored under the old one unseen.
const QString kMovements = u"stock_movements"_s;
const QString kLedgerItems = catalogue_rows::kInventoryItems;
const QString kLedgerSuppliers = u"fournisseurs"_s;
const QString kOrders = u"bons_commande"_s;
const QString kCounts = u"stock_inventory_counts"_s;
const QString kInvoices = u"factures_dashboard_stock"_s;
const QString kLedgerStockManage = u"stock.manage"_s;
// Reason codes a manual exit may carry; manualMovement refuses others and asks for a free-text
// detail with AUTRE. Entries are not held to this list.
const QStringList kExitMotifs{u"CASSE"_s, u"PERIME"_s,     u"OFFERT"_s, u"USAGE_INTERNE"_s,
                              u"PERTE"_s, u"INVENTAIRE"_s, u"AUTRE"_s};

// An absent key, a null and a non-string value all come back as an empty string, which is why
// callers test isEmpty() instead of looking for the key.
QString ledgerText(const QJsonObject& row, QLatin1StringView key) {
    return row.value(key).toString();
}

// Amount as text with two decimals and a point whatever the locale: 12.5 gives "12.50". Halves
// round away from zero.
QString money(double value) {
    return QString::number(std::round(value * 100) / 100, 'f', 2);
}

// The instant keeps the offset written in the text, so callers that need a calendar day convert to
// local time first: 23:30 UTC already belongs to the next day one hour east. Missing or unreadable
// text gives an invalid QDateTime.
QDateTime createdAtOf(const QJsonObject& row) {
    return QDateTime::fromString(ledgerText(row, "created_at"_L1), Qt::ISODateWithMs);
}

// The seed's "days_ago" and "minute_of_day" become an instant before now, in local time; an order's
// e-mails ("_last_email_sent_at_minutes_after") come that many minutes after it, and its expected
// delivery ("_date_livraison_prevue_days_after") that many days after it, at 09:00.
void stampSeedRows(DemoBackend& backend) {
    // Days are counted back from the local calendar day, not in blocks of 24 hours, so a row of
    // one day ago lands on yesterday's date at whatever hour the backend starts.
    const QDate today = backend.now().toLocalTime().date();
    DemoStore& store = backend.store();
    for (const QString& collection : {kMovements, kOrders, kInvoices}) {
        for (QJsonObject row : store.rows(collection)) {
            // Stamping takes "days_ago" out of the row, so this test skips both rows created while
            // running and rows stamped earlier; a second pass would not shift their dates.
            if (!row.contains("days_ago"_L1)) {
                continue;
            }
            const int days = row.take("days_ago"_L1).toInt();
            // Minutes since local midnight, 10:00 when the seed gives none: 605 becomes 10:05.
            // QTime needs a value from 0 to 1439 to be valid.
            const int minute = row.contains("minute_of_day"_L1) ? row.take("minute_of_day"_L1).toInt() : 600;
            QDateTime at(today.addDays(-days), QTime(minute / 60, minute % 60));
            // Keeps stamped rows out of the future, between 5 and 244 minutes before now. A row
            // set for 18:30 (minute 1110) and loaded at noon gets 1110 % 240 + 5 = 155 minutes
            // back, so 09:25.
            if (at > backend.now()) {
                // Today's rows not yet due: earlier this morning, spread as the seed spreads them.
                at = backend.now().addSecs(-60 * (minute % 240 + 5));
            }
            const QString iso = area::isoTime(at.toUTC());
            row.insert(u"created_at"_s, iso);
            row.insert(u"updated_at"_s, iso);
            if (collection == kOrders) {
                row.insert(u"date_commande"_s, iso);
                // The offset counts from the day finally given to the order, after any shift made
                // above: an order of 3 March with 2 is expected on 5 March at 09:00 local time,
                // stored in UTC.
                if (row.contains("_date_livraison_prevue_days_after"_L1)) {
                    const int after = row.take("_date_livraison_prevue_days_after"_L1).toInt();
                    row.insert(u"date_livraison_prevue"_s,
                               area::isoTime(QDateTime(at.date().addDays(after), QTime(9, 0)).toUTC()));
                }
                // Its e-mails went after it was ordered, as many minutes as the seed says.
                for (const QString& key : {u"last_email_sent_at"_s, u"last_email_error_at"_s}) {
                    // The seed key is built from the target key, "last_email_sent_at" being read
                    // from "_last_email_sent_at_minutes_after". The result is capped at now: an
                    // order placed 20 minutes ago with an e-mail 45 minutes after it gets the
                    // present instant, not one 25 minutes ahead.
                    const QString after = u'_' + key + u"_minutes_after"_s;
                    if (row.contains(after)) {
                        const qint64 minutes = row.take(after).toInteger();
                        row.insert(key,
                                   area::isoTime(std::min(at.addSecs(60 * minutes), backend.now()).toUTC()));
                    }
                }
            }
            if (collection == kInvoices) {
                row.insert(u"date_heure"_s, iso);
            }
            // The row edited above is a copy, so nothing is kept until this call; it also drops
            // the relative seed keys from the stored row.
            store.replace(collection, row);
        }
    }
    // Renumbering concerns seeded orders only. Without a loaded seed the numbers already in the
    // store are left as they are. It has to follow the loop above, since the year is read from the
    // created_at just written.
    if (!backend.loadedSeed()) {
        return;
    }
    // An order the seed dates in the new year takes that year's number, and its receipts with it.
    const auto renumbered = area::numberSeedInItsYear(
        store, kOrders, "numero", u"BC"_s, 3,
        [](const QJsonObject& row) { return createdAtOf(row).toLocalTime().date(); });
    // Receipts hold the order's number as plain text, so they are looked up by the old number and
    // given the new one; otherwise they would name an order number that no longer exists.
    for (const auto& [before, after] : renumbered) {
        for (QJsonObject reception : store.where(u"receptions"_s, u"bon_commande_numero"_s, before)) {
            reception.insert(u"bon_commande_numero"_s, after);
            store.replace(u"receptions"_s, reception);
        }
    }
}

// The article's label and unit are looked up at reading time and not stored in the movement, so a
// renamed article shows its new name on old movements too. Both are null when the article is not
// found, and the stored row is not changed.
QJsonObject movementRecord(const DemoStore& store, const QJsonObject& movement) {
    QJsonObject out = movement;
    const auto item = store.find(kLedgerItems, ledgerText(movement, "inventory_item_id"_L1));
    out.insert(u"inventory_item_libelle"_s, item ? item->value("libelle"_L1) : QJsonValue(QJsonValue::Null));
    out.insert(u"inventory_item_unite"_s, item ? item->value("unite"_L1) : QJsonValue(QJsonValue::Null));
    return out;
}

// The restaurant's movements between the optional bounds, newest first.
QList<QJsonObject> movementsOf(const DemoStore& store, const QString& restoId, const QString& from,
                               const QString& to) {
    // An empty or unreadable bound parses to an invalid QDateTime, and the isValid() tests below
    // then leave that side open instead of failing the request.
    const QDateTime start = QDateTime::fromString(from, Qt::ISODateWithMs);
    const QDateTime end = QDateTime::fromString(to, Qt::ISODateWithMs);
    QList<QJsonObject> out;
    for (const QJsonObject& m : store.where(kMovements, u"id_resto"_s, restoId)) {
        const QDateTime at = createdAtOf(m);
        // The start is included and the end is not, so two periods that share a bound never count
        // the same movement twice: one at exactly midnight belongs to the period that starts then.
        if ((start.isValid() && at < start) || (end.isValid() && at >= end)) {
            continue;
        }
        out.append(m);
    }
    // std::sort is not stable, so movements with the same instant may come out in either order.
    // Callers that cut the list short depend on the newest being first.
    std::sort(out.begin(), out.end(),
              [](const QJsonObject& a, const QJsonObject& b) { return createdAtOf(a) > createdAtOf(b); });
    return out;
}

// French words for a movement type, used by the text search so that a user can type what they read
// instead of the stored code. Types not tested here, such as RETOUR_FOURNISSEUR, take the last
// wording.
QString typeWords(const QString& type) {
    if (type == u"ENTREE") {
        return u"entrée"_s;
    }
    if (type == u"SORTIE_AUTO") {
        return u"consommation"_s;
    }
    if (type == u"SORTIE_MANUELLE") {
        return u"sortie manuelle"_s;
    }
    if (type == u"AJUSTEMENT") {
        return u"inventaire ajustement"_s;
    }
    return u"retour fournisseur"_s;
}

// Matches the query as a substring of the article's label, the reason, its detail or the type's
// words. Case is ignored but accents count: "ENTRÉE" finds the entries through their type,
// "entree" does not. Null fields read as empty text and cannot match, because an empty query has
// already returned.
bool movementMatches(const DemoStore& store, const QJsonObject& m, const QString& q) {
    if (q.isEmpty()) {
        return true;
    }
    const QJsonObject record = movementRecord(store, m);
    for (const QString& text :
         {ledgerText(record, "inventory_item_libelle"_L1), ledgerText(record, "motif"_L1),
          ledgerText(record, "motif_detail"_L1), typeWords(ledgerText(record, "type"_L1))}) {
        if (text.contains(q, Qt::CaseInsensitive)) {
            return true;
        }
    }
    return false;
}

local_http::HttpAnswer searchMovements(DemoBackend& backend, const DemoCall& call) {
    if (auto refused = area::refuseOtherResto(call, call.arg(0))) {
        return *refused;
    }
    // Trimmed so that a query made only of spaces counts as empty and lets all movements through.
    const QString q = call.query(u"q"_s).trimmed();
    QJsonArray page;
    // No limit gives 50. Text that is not a number converts to 0 and is raised to 1, and 500 is
    // lowered to 200. A negative or unreadable offset becomes 0 in the same way.
    const int limit =
        std::clamp(call.query(u"limit"_s).isEmpty() ? 50 : call.query(u"limit"_s).toInt(), 1, 200);
    const int offset = std::max(0, call.query(u"offset"_s).toInt());
    int total = 0;
    for (const QJsonObject& m :
         movementsOf(backend.store(), call.arg(0), call.query(u"date_from"_s), call.query(u"date_to"_s))) {
        if (!movementMatches(backend.store(), m, q)) {
            continue;
        }
        // The loop goes on after the page is full because total_count must cover all matches. At
        // this point total is the zero-based rank of the current match: with offset 50 and limit
        // 50, ranks 50 to 99 enter the page.
        if (total >= offset && page.size() < limit) {
            page.append(movementRecord(backend.store(), m));
        }
        ++total;
    }
    return reply::json(QJsonObject{
        {u"items"_s, page}, {u"total_count"_s, total}, {u"offset"_s, offset}, {u"limit"_s, limit}});
}

// Sums movement values by type over the period. The values written in this area are positive
// whichever way the goods went, so the type, and for adjustments the sign of the quantity, decides
// which total receives them. nb_mouvements counts the whole list, including any type that has no
// total.
local_http::HttpAnswer movementStats(DemoBackend& backend, const DemoCall& call) {
    if (auto refused = area::refuseOtherResto(call, call.arg(0))) {
        return *refused;
    }
    double entrees = 0, sorties = 0, pertes = 0, retours = 0, manques = 0, surplus = 0;
    const QList<QJsonObject> moves =
        movementsOf(backend.store(), call.arg(0), call.query(u"date_from"_s), call.query(u"date_to"_s));
    for (const QJsonObject& m : moves) {
        const QString type = ledgerText(m, "type"_L1);
        const double value = m.value("valeur_mouvement"_L1).toDouble();
        if (type == u"ENTREE") {
            entrees += value;
        } else if (type == u"SORTIE_AUTO") {
            sorties += value;
        } else if (type == u"SORTIE_MANUELLE") {
            pertes += value;
        } else if (type == u"RETOUR_FOURNISSEUR") {
            // An adjustment's value has no sign, so the quantity tells a shortage from a surplus.
            // Shortages of 12.50 and surpluses of 4.00 stay visible separately and give a net of
            // "-8.50".
            retours += value;
        } else if (type == u"AJUSTEMENT") {
            (m.value("quantite"_L1).toDouble() < 0 ? manques : surplus) += value;
        }
    }
    // Sends the bound back as it was received, or null when it was absent, so the reader sees the
    // period asked for.
    const auto bound = [&call](const QString& key) {
        const QString text = call.query(key);
        return text.isEmpty() ? QJsonValue(QJsonValue::Null) : QJsonValue(text);
    };
    return reply::json(QJsonObject{{u"id_resto"_s, call.arg(0)},
                                   {u"date_from"_s, bound(u"date_from"_s)},
                                   {u"date_to"_s, bound(u"date_to"_s)},
                                   {u"movement_type_filter"_s, QJsonValue(QJsonValue::Null)},
                                   {u"nb_mouvements"_s, static_cast<int>(moves.size())},
                                   {u"entrees_eur"_s, money(entrees)},
                                   {u"sorties_eur"_s, money(sorties)},
                                   {u"pertes_eur"_s, money(pertes)},
                                   {u"retours_fournisseur_eur"_s, money(retours)},
                                   {u"ajustements_net_eur"_s, money(surplus - manques)},
                                   {u"ajustements_manques_eur"_s, money(manques)},
                                   {u"ajustements_surplus_eur"_s, money(surplus)}});
}

// Entries and exits (consumption and manual exits) in euros per local day, the oldest first.
local_http::HttpAnswer flowChart(DemoBackend& backend, const DemoCall& call) {
    if (auto refused = area::refuseOtherResto(call, call.arg(0))) {
        return *refused;
    }
    // Seven days by default, at least 1 and at most 31. The clamp also protects the two lists
    // below, whose size is this number.
    const int days = std::clamp(call.query(u"days"_s).isEmpty() ? 7 : call.query(u"days"_s).toInt(), 1, 31);
    const QDate today = backend.now().toLocalTime().date();
    QJsonArray labels, entrees, sorties;
    QList<double> in(days, 0.0), out(days, 0.0);
    for (const QJsonObject& m : backend.store().where(kMovements, u"id_resto"_s, call.arg(0))) {
        // Whole local days between the movement and today: 0 for today, negative for a later date.
        // Rows outside the window are dropped before the value becomes a list index.
        const qint64 back = createdAtOf(m).toLocalTime().date().daysTo(today);
        if (back < 0 || back >= days) {
            continue;
        }
        // Turns an age into a position, oldest first: over 7 days, today (0) goes to slot 6 and
        // six days ago to slot 0. The labels below use the same mapping, so changing one means
        // changing the other.
        const int slot = days - 1 - static_cast<int>(back);
        const QString type = ledgerText(m, "type"_L1);
        const double value = m.value("valeur_mouvement"_L1).toDouble();
        if (type == u"ENTREE") {
            in[slot] += value;
        } else if (type == u"SORTIE_AUTO" || type == u"SORTIE_MANUELLE") {
            // Supplier returns and inventory adjustments fall in neither series, so the chart does
            // not add up to the full change in stock value.
            out[slot] += value;
        }
    }
    // Sums are rounded only here, once per day, so that the rounding of single movements does not
    // build up. Days without movements keep their zero and their label.
    for (int i = 0; i < days; ++i) {
        labels.append(today.addDays(i - days + 1).toString(u"dd/MM"_s));
        entrees.append(std::round(in[i] * 100) / 100);
        sorties.append(std::round(out[i] * 100) / 100);
    }
    return reply::json(QJsonObject{
        {u"labels"_s, labels},
        {u"series"_s, QJsonArray{QJsonObject{{u"name"_s, u"Entrées"_s}, {u"values"_s, entrees}},
                                 QJsonObject{{u"name"_s, u"Sorties"_s}, {u"values"_s, sorties}}}}});
}

// The consumption of one article over the last seven weeks.
local_http::HttpAnswer weeklyConsumption(DemoBackend& backend, const DemoCall& call) {
    const auto item = backend.store().find(kLedgerItems, call.arg(0));
    // The route names an article and not a restaurant, so ownership is checked on the article's
    // row. Another restaurant's article gets the same answer as an unknown one.
    if (!item || ledgerText(*item, "id_resto"_L1) != call.who.restoId) {
        return reply::notFound(u"Article introuvable."_s);
    }
    const QDate today = backend.now().toLocalTime().date();
    QList<double> weeks(7, 0.0);
    for (const QJsonObject& m : backend.store().where(kMovements, u"inventory_item_id"_s, call.arg(0))) {
        const QString type = ledgerText(m, "type"_L1);
        if (type != u"SORTIE_AUTO" && type != u"SORTIE_MANUELLE") {
            continue;
        }
        // Weeks are blocks of seven days going back from today, not calendar weeks: ages 0 to 6
        // give week 0, and 7 to 13 give week 1. Week 0 goes to the last position, labelled S-0,
        // and week 6 to the first, labelled S-6.
        const qint64 week = createdAtOf(m).toLocalTime().date().daysTo(today) / 7;
        if (week >= 0 && week < 7) {
            // Exits are stored with a negative quantity; the minus sign turns them into a positive
            // consumption.
            weeks[6 - static_cast<int>(week)] += -m.value("quantite"_L1).toDouble();
        }
    }
    QJsonArray labels, values;
    for (int i = 0; i < 7; ++i) {
        labels.append(u"S-%1"_s.arg(6 - i));
        values.append(std::round(weeks[i] * 1000) / 1000);
    }
    return reply::json(QJsonObject{
        {u"labels"_s, labels},
        {u"series"_s, QJsonArray{QJsonObject{{u"name"_s, u"Consommation"_s}, {u"values"_s, values}}}}});
}

// Accepts only a JSON number that is finite and above zero. A number sent as text, such as "3", is
// refused like a missing value, so callers have one failure to handle.
std::optional<double> positiveNumber(const QJsonValue& value) {
    if (!value.isDouble() || !std::isfinite(value.toDouble()) || value.toDouble() <= 0) {
        return std::nullopt;
    }
    return value.toDouble();
}

// A manual entry or exit: checks, the article's new level (and average cost on a priced entry),
// then the movement.
local_http::HttpAnswer manualMovement(DemoBackend& backend, const DemoCall& call, bool entree) {
    // All checks come before the first write: permission, restaurant, article, quantity, then the
    // rules for exits. A refused request therefore leaves both the article and the ledger
    // untouched.
    if (auto refused = area::refuseWithout(backend, call, kLedgerStockManage)) {
        return *refused;
    }
    const QJsonObject body = call.body();
    const QString restoId = body.value("id_resto"_L1).toString();
    if (auto refused = area::refuseOtherResto(call, restoId)) {
        return *refused;
    }
    const auto item = backend.store().find(kLedgerItems, body.value("inventory_item_id"_L1).toString());
    if (!item || ledgerText(*item, "id_resto"_L1) != restoId) {
        return reply::notFound(u"Article introuvable."_s);
    }
    const std::optional<double> quantite = positiveNumber(body.value("quantite"_L1));
    if (!quantite) {
        return reply::invalid({{u"quantite"_s, u"La quantité doit être supérieure à 0."_s}});
    }
    const double before = item->value("quantite_stock"_L1).toDouble();
    const QString motif = body.value("motif"_L1).toString();
    std::optional<double> price;
    // The amount comes in cents, so 350 becomes 3.50. An exit ignores a price that was sent and is
    // valued at the average cost.
    if (const std::optional<qint64> cents = call.amount(u"prix_unitaire"_s); entree && cents) {
        price = double(*cents) / 100.0;
    }
    if (!entree) {
        if (!kExitMotifs.contains(motif)) {
            return reply::invalid({{u"motif"_s, u"Motif de sortie inconnu."_s}});
        }
        if (motif == u"AUTRE" && body.value("motif_detail"_L1).toString().trimmed().isEmpty()) {
            return reply::invalid({{u"motif_detail"_s, u"Précisez le motif."_s}});
        }
        // The small tolerance lets the whole stock leave despite floating-point residue: 0.1 + 0.2
        // is slightly above 0.3 and would otherwise be refused against a level of 0.3.
        if (*quantite > before + 1e-9) {
            return reply::invalid(
                {{u"quantite"_s, u"Stock insuffisant : %1 %2 disponible(s)."_s.arg(
                                     QString::number(before), ledgerText(*item, "unite"_L1))}});
        }
    }
    const double signedQty = entree ? *quantite : -*quantite;
    // Rounding to three decimals stops binary residue from building up in the level over many
    // movements, and brings an exit of the whole stock to exactly 0.
    const double after = std::round((before + signedQty) * 1000) / 1000;
    const double averageBefore = item->value("prix_achat_moyen"_L1).toDouble();
    QJsonObject itemChange{{u"quantite_stock"_s, after}, {u"updated_at"_s, area::isoTime(backend.now())}};
    // Ten in stock at 2.00 plus five at 3.50 give (20 + 17.5) / 15 = 2.50. A negative level weighs
    // nothing, so from -2 an entry of 5 at 3.00 sets the average to 3.00. If the level is still
    // not above zero after the entry, the old average stays. The quantity is above zero, so the
    // divisor is too.
    if (price && after > 0) {
        // Weighted average cost over what was there and what came in.
        itemChange.insert(u"prix_achat_moyen"_s,
                          std::round((std::max(0.0, before) * averageBefore + *quantite * *price) /
                                     (std::max(0.0, before) + *quantite) * 10000) /
                              10000);
    }
    backend.store().merge(kLedgerItems, item->value("id"_L1).toString(), itemChange);
    // A priced entry is valued at its own price and not at the new average; other movements use
    // the average from before the change.
    const double unitCost = price.value_or(averageBefore);
    // The container's name is copied into the movement. When the store has no such container type,
    // both its id and its name are written as null, so an unknown id from the request is not
    // recorded.
    const auto container =
        backend.store().find(u"inventory_container_types"_s, body.value("container_type_id"_L1).toString());
    const auto orNull = [&body](QLatin1StringView key) {
        return body.contains(key) ? body.value(key) : QJsonValue(QJsonValue::Null);
    };
    // The quantity carries the direction, negative for an exit, while valeur_mouvement stays
    // positive. movementStats, flowChart and weeklyConsumption rely on this convention.
    QJsonObject movement{
        {u"id"_s, DemoStore::newId(u"mvt"_s)},
        {u"type"_s, entree ? u"ENTREE"_s : u"SORTIE_MANUELLE"_s},
        {u"quantite"_s, signedQty},
        {u"quantite_avant"_s, before},
        {u"quantite_apres"_s, after},
        {u"prix_unitaire"_s, unitCost},
        {u"valeur_mouvement"_s, std::round(*quantite * unitCost * 100) / 100},
        {u"container_type_id"_s, container ? container->value("id"_L1) : QJsonValue(QJsonValue::Null)},
        {u"container_nom"_s, container ? container->value("nom"_L1) : QJsonValue(QJsonValue::Null)},
        {u"nb_conteneurs"_s, orNull("nb_conteneurs"_L1)},
        {u"motif"_s, motif.isEmpty() ? QJsonValue(QJsonValue::Null) : QJsonValue(motif)},
        {u"motif_detail"_s, orNull("motif_detail"_L1)},
        {u"reference_id"_s, QJsonValue(QJsonValue::Null)},
        {u"reference_type"_s, u"MANUEL"_s},
        {u"inventory_item_id"_s, item->value("id"_L1)},
        {u"id_resto"_s, restoId},
        {u"id_user"_s,
         call.who.userId.isEmpty() ? QJsonValue(QJsonValue::Null) : QJsonValue(call.who.userId)},
        {u"created_at"_s, area::isoTime(backend.now())},
    };
    backend.store().insert(kMovements, movement);
    return reply::json(movementRecord(backend.store(), movement), 201);
}

// Wrapped in an object so that callers take the name, or an explicit null when no supplier is
// found, under the key they send out.
QJsonObject supplierNameOf(const DemoStore& store, const QString& supplierId) {
    const auto supplier = store.find(kLedgerSuppliers, supplierId);
    return QJsonObject{
        {u"fournisseur_nom"_s, supplier ? supplier->value("nom"_L1) : QJsonValue(QJsonValue::Null)}};
}

// The active articles under their threshold, the largest shortfall first.
QList<QJsonObject> lowStockItems(const DemoStore& store, const QString& restoId) {
    QList<QJsonObject> out;
    for (const QJsonObject& item : store.where(kLedgerItems, u"id_resto"_s, restoId)) {
        const QJsonValue seuil = item.value("seuil_reappro"_L1);
        // A row without "actif" counts as active. An article whose threshold is not a number is
        // not watched at all, which differs from a threshold of 0: that one raises an alert once
        // the level is negative.
        if (!item.value("actif"_L1).toBool(true) || !seuil.isDouble()) {
            continue;
        }
        const double stock = item.value("quantite_stock"_L1).toDouble();
        // Only a level strictly below the threshold raises an alert; 5 in stock for a threshold of
        // 5 does not.
        if (stock >= seuil.toDouble()) {
            continue;
        }
        const QString supplierId = ledgerText(item, "id_fournisseur_prefere"_L1);
        out.append(QJsonObject{
            {u"id"_s, item.value("id"_L1)},
            {u"libelle"_s, item.value("libelle"_L1)},
            {u"unite"_s, item.value("unite"_L1)},
            {u"quantite_stock"_s, stock},
            {u"seuil_reappro"_s, seuil},
            {u"deficit"_s, std::round((seuil.toDouble() - stock) * 1000) / 1000},
            {u"quantite_reappro"_s, item.value("quantite_reappro"_L1)},
            {u"id_fournisseur_prefere"_s,
             supplierId.isEmpty() ? QJsonValue(QJsonValue::Null) : QJsonValue(supplierId)},
            {u"fournisseur_nom"_s, supplierNameOf(store, supplierId).value("fournisseur_nom"_L1)},
        });
    }
    // The shortfall is compared as a share of the threshold, not as a quantity: 2 missing out of 4
    // (0.5) comes before 5 missing out of 20 (0.25). The floor of 1e-9 avoids dividing by zero and
    // sends an article with threshold 0 and negative stock to the top.
    std::sort(out.begin(), out.end(), [](const QJsonObject& a, const QJsonObject& b) {
        return a.value("deficit"_L1).toDouble() / std::max(1e-9, a.value("seuil_reappro"_L1).toDouble()) >
               b.value("deficit"_L1).toDouble() / std::max(1e-9, b.value("seuil_reappro"_L1).toDouble());
    });
    return out;
}

// Completes an order for its readers, who can rely on a line array and a numeric send count: an
// order without lines gets an empty array, and a missing count reads as 0.
QJsonObject orderRecord(const DemoStore& store, const QJsonObject& order) {
    QJsonObject out = order;
    const QJsonObject name = supplierNameOf(store, ledgerText(order, "id_fournisseur"_L1));
    out.insert(u"fournisseur_nom"_s, name.value("fournisseur_nom"_L1));
    if (!out.contains("lignes"_L1)) {
        out.insert(u"lignes"_s, QJsonArray());
    }
    out.insert(u"email_send_count"_s, out.value("email_send_count"_L1).toInt());
    return out;
}

local_http::HttpAnswer generateDrafts(DemoBackend& backend, const DemoCall& call) {
    if (auto refused = area::refuseWithout(backend, call, kLedgerStockManage)) {
        return *refused;
    }
    const QString restoId = call.body().value("id_resto"_L1).toString();
    if (auto refused = area::refuseOtherResto(call, restoId)) {
        return *refused;
    }
    // One draft is made per preferred supplier. Low articles without one are left out, since an
    // order needs somebody to receive it. The map is sorted by key, so the drafts come out in
    // order of supplier id.
    QMap<QString, QList<QJsonObject>> bySupplier;
    for (const QJsonObject& alert : lowStockItems(backend.store(), restoId)) {
        const QString supplier = ledgerText(alert, "id_fournisseur_prefere"_L1);
        if (!supplier.isEmpty()) {
            bySupplier[supplier].append(alert);
        }
    }
    QJsonArray created;
    const QString now = area::isoTime(backend.now());
    int next = static_cast<int>(backend.store().rows(kOrders).size()) + 44;
    for (auto it = bySupplier.cbegin(); it != bySupplier.cend(); ++it) {
        const QString orderId = DemoStore::newId(u"bc"_s);
        QJsonArray lines;
        for (const QJsonObject& alert : it.value()) {
            // The article's own reorder quantity wins; without one the order just brings the level
            // back to its threshold. With a threshold of 10 and 4 in stock, that is 6.
            const double wanted = alert.value("quantite_reappro"_L1).isDouble()
                                      ? alert.value("quantite_reappro"_L1).toDouble()
                                      : alert.value("deficit"_L1).toDouble();
            // Unlike a movement, an order line keeps its own copy of the article's label and unit,
            // so it still reads as it was ordered if the article is renamed.
            lines.append(QJsonObject{{u"id"_s, DemoStore::newId(u"lbc"_s)},
                                     {u"inventory_item_id"_s, alert.value("id"_L1)},
                                     {u"quantite_commandee"_s, wanted},
                                     {u"quantite_recue"_s, 0.0},
                                     {u"created_at"_s, now},
                                     {u"updated_at"_s, now},
                                     {u"inventory_item_libelle"_s, alert.value("libelle"_L1)},
                                     {u"inventory_item_unite"_s, alert.value("unite"_L1)}});
        }
        const QJsonObject order = backend.store().insert(
            kOrders, QJsonObject{{u"id"_s, orderId},
                                 {u"numero"_s, u"BC-2026-%1"_s.arg(next++, 3, 10, QLatin1Char('0'))},
                                 {u"statut"_s, u"BROUILLON"_s},
                                 {u"date_commande"_s, now},
                                 {u"id_resto"_s, restoId},
                                 {u"id_fournisseur"_s, it.key()},
                                 {u"created_at"_s, now},
                                 {u"updated_at"_s, now},
                                 {u"lignes"_s, lines}});
        created.append(orderRecord(backend.store(), order));
    }
    return reply::json(created, 201);
}

// The totals are worked out from the lines at each reading and are not stored, so they cannot
// drift from them.
QJsonObject countRecord(const QJsonObject& count) {
    QJsonObject out = count;
    const QJsonArray lines = count.value("lignes"_L1).toArray();
    int counted = 0, gaps = 0;
    for (const QJsonValue& l : lines) {
        const QJsonObject line = l.toObject();
        // Null means not yet counted, while 0 is a real count. Lines holding 5, null and 0 give
        // two counted lines out of three.
        if (line.value("quantite_reelle"_L1).isDouble()) {
            ++counted;
            if (std::abs(line.value("ecart"_L1).toDouble()) > 1e-9) {
                ++gaps;
            }
        }
    }
    out.insert(u"total_lignes"_s, static_cast<int>(lines.size()));
    out.insert(u"lignes_comptees"_s, counted);
    out.insert(u"lignes_avec_ecart"_s, gaps);
    return out;
}

// An unknown count and one of another restaurant both give nothing, so callers answer "not found"
// in both cases and do not reveal that the other exists.
std::optional<QJsonObject> countOf(DemoBackend& backend, const DemoCall& call) {
    const auto count = backend.store().find(kCounts, call.arg(0));
    if (!count || ledgerText(*count, "id_resto"_L1) != call.who.restoId) {
        return std::nullopt;
    }
    return count;
}

local_http::HttpAnswer createCount(DemoBackend& backend, const DemoCall& call) {
    const QJsonObject body = call.body();
    const QString restoId = body.value("id_resto"_L1).toString();
    if (auto refused = area::refuseOtherResto(call, restoId)) {
        return *refused;
    }
    const QString now = area::isoTime(backend.now());
    QJsonArray lines;
    // Takes a snapshot of the active articles and their levels. The theoretical quantity stays
    // fixed from here on; later movements change the article but not the line, and articles added
    // afterwards do not join the count.
    for (const QJsonObject& item : backend.store().where(kLedgerItems, u"id_resto"_s, restoId)) {
        if (!item.value("actif"_L1).toBool(true)) {
            continue;
        }
        lines.append(QJsonObject{{u"id"_s, DemoStore::newId(u"icl"_s)},
                                 {u"inventory_item_id"_s, item.value("id"_L1)},
                                 {u"inventory_item_libelle"_s, item.value("libelle"_L1)},
                                 {u"inventory_item_unite"_s, item.value("unite"_L1)},
                                 {u"quantite_theorique"_s, item.value("quantite_stock"_L1)},
                                 {u"quantite_reelle"_s, QJsonValue(QJsonValue::Null)},
                                 {u"ecart"_s, QJsonValue(QJsonValue::Null)},
                                 {u"container_type_id"_s, QJsonValue(QJsonValue::Null)},
                                 {u"nb_conteneurs"_s, QJsonValue(QJsonValue::Null)},
                                 {u"notes"_s, QJsonValue(QJsonValue::Null)}});
    }
    const QJsonObject count =
        backend.store().insert(kCounts, QJsonObject{{u"id"_s, DemoStore::newId(u"inv-count"_s)},
                                                    {u"statut"_s, u"EN_COURS"_s},
                                                    {u"date_inventaire"_s, body.value("date_inventaire"_L1)},
                                                    {u"notes"_s, QJsonValue(QJsonValue::Null)},
                                                    {u"id_resto"_s, restoId},
                                                    {u"id_user"_s, call.who.userId},
                                                    {u"lignes"_s, lines},
                                                    {u"created_at"_s, now},
                                                    {u"updated_at"_s, now}});
    return reply::json(countRecord(count), 201);
}

local_http::HttpAnswer updateCountLines(DemoBackend& backend, const DemoCall& call) {
    auto count = countOf(backend, call);
    if (!count) {
        return reply::notFound(u"Inventaire introuvable."_s);
    }
    // A validated count has already moved the stock, so its lines must stay as they were when its
    // adjustments were written.
    if (ledgerText(*count, "statut"_L1) != u"EN_COURS") {
        return reply::error(409, u"Cet inventaire est déjà validé."_s);
    }
    QJsonArray lines = count->value("lignes"_L1).toArray();
    // The request may hold just some of the lines, matched by line id; unknown ids and changes
    // without a numeric quantity are passed over. A line can be counted again but not set back to
    // uncounted, and if the same id comes twice the last one stands.
    for (const QJsonValue& change : call.body().value("lignes"_L1).toArray()) {
        const QJsonObject c = change.toObject();
        for (qsizetype i = 0; i < lines.size(); ++i) {
            QJsonObject line = lines.at(i).toObject();
            if (line.value("id"_L1) != c.value("id"_L1) || !c.value("quantite_reelle"_L1).isDouble()) {
                continue;
            }
            const double real = c.value("quantite_reelle"_L1).toDouble();
            line.insert(u"quantite_reelle"_s, real);
            // The gap is counted minus theoretical: 10.5 found where 12 were expected gives -1.5.
            // It is computed here and not taken from the request, because validateCount applies it
            // to the stock.
            line.insert(u"ecart"_s,
                        std::round((real - line.value("quantite_theorique"_L1).toDouble()) * 1000) / 1000);
            // Both the line and the array are copies, so each has to be put back: the line into
            // the array here, then the array into the count and the count into the store after the
            // loop.
            lines.replace(i, line);
        }
    }
    count->insert(u"lignes"_s, lines);
    count->insert(u"updated_at"_s, area::isoTime(backend.now()));
    backend.store().replace(kCounts, *count);
    return reply::json(countRecord(*count));
}

// Applies every gap as an adjustment movement and closes the count.
local_http::HttpAnswer validateCount(DemoBackend& backend, const DemoCall& call) {
    auto count = countOf(backend, call);
    if (!count) {
        return reply::notFound(u"Inventaire introuvable."_s);
    }
    // This status test is what keeps the gaps from being applied a second time when the request is
    // repeated.
    if (ledgerText(*count, "statut"_L1) != u"EN_COURS") {
        return reply::error(409, u"Cet inventaire est déjà validé."_s);
    }
    const QJsonArray lines = count->value("lignes"_L1).toArray();
    // A separate pass ahead of any write: one uncounted line refuses the whole validation, and no
    // article has been adjusted by then.
    for (const QJsonValue& l : lines) {
        if (!l.toObject().value("quantite_reelle"_L1).isDouble()) {
            return reply::error(400, u"Toutes les lignes doivent être comptées avant la validation."_s);
        }
    }
    const QString now = area::isoTime(backend.now());
    for (const QJsonValue& l : lines) {
        const QJsonObject line = l.toObject();
        const double gap = line.value("ecart"_L1).toDouble();
        const auto item = backend.store().find(kLedgerItems, ledgerText(line, "inventory_item_id"_L1));
        // A line whose article has since gone, or whose count agrees with the expected quantity,
        // leaves no movement; the count still closes.
        if (!item || std::abs(gap) < 1e-9) {
            continue;
        }
        const double before = item->value("quantite_stock"_L1).toDouble();
        const double cost = item->value("prix_achat_moyen"_L1).toDouble();
        // The gap is added to the present level instead of replacing it with the counted one, so
        // movements made since the count was opened are kept. With 12 expected, 10 counted and 3
        // sold meanwhile, the level goes from 9 to 7.
        backend.store().merge(kLedgerItems, item->value("id"_L1).toString(),
                              QJsonObject{{u"quantite_stock"_s, before + gap}, {u"updated_at"_s, now}});
        // The adjustment is valued at the average cost, which it does not change, and the value is
        // written without a sign. The reference leads back to the count that caused it.
        backend.store().insert(
            kMovements, QJsonObject{{u"id"_s, DemoStore::newId(u"mvt"_s)},
                                    {u"type"_s, u"AJUSTEMENT"_s},
                                    {u"quantite"_s, gap},
                                    {u"quantite_avant"_s, before},
                                    {u"quantite_apres"_s, before + gap},
                                    {u"prix_unitaire"_s, cost},
                                    {u"valeur_mouvement"_s, std::round(std::abs(gap) * cost * 100) / 100},
                                    {u"motif"_s, u"INVENTAIRE"_s},
                                    {u"reference_id"_s, count->value("id"_L1)},
                                    {u"reference_type"_s, u"INVENTAIRE"_s},
                                    {u"inventory_item_id"_s, item->value("id"_L1)},
                                    {u"id_resto"_s, count->value("id_resto"_L1)},
                                    {u"id_user"_s, call.who.userId},
                                    {u"created_at"_s, now}});
    }
    // The count is closed only after its adjustments are written, and its lines stay in the row as
    // the record of what was found.
    count->insert(u"statut"_s, u"VALIDE"_s);
    count->insert(u"updated_at"_s, now);
    backend.store().replace(kCounts, *count);
    return reply::json(countRecord(*count));
}

// Invoices keep their supplier under "fournisseur_id", whereas orders use "id_fournisseur"; mixing
// up the two would silently give a null name.
QJsonObject invoiceRecord(const DemoStore& store, const QJsonObject& invoice) {
    QJsonObject out = invoice;
    const QJsonObject name = supplierNameOf(store, ledgerText(invoice, "fournisseur_id"_L1));
    out.insert(u"fournisseur_nom"_s, name.value("fournisseur_nom"_L1));
    return out;
}

}  // namespace

// Handlers capture a pointer to the backend and run later, so the backend must outlive its routes.
// Seed rows are dated once, here, relative to the moment of registration, before a handler can
// read them.
void addStockLedgerRoutes(DemoBackend& backend) {
    DemoBackend* b = &backend;
    stampSeedRows(backend);
    backend.route("GET", u"/stock-movements/by-resto/{}/search"_s, Access::Signed,
                  [b](const DemoCall& call) { return searchMovements(*b, call); });
    backend.route("GET", u"/stock-movements/stats/by-resto/{}"_s, Access::Signed,
                  [b](const DemoCall& call) { return movementStats(*b, call); });
    backend.route("GET", u"/stock-movements/by-resto/{}"_s, Access::Signed, [b](const DemoCall& call) {
        if (auto refused = area::refuseOtherResto(call, call.arg(0))) {
            return *refused;
        }
        // The short list for recent activity, 6 rows by default. It can stop as soon as it is full
        // because movementsOf returns the newest first and no total is sent.
        const int limit =
            std::clamp(call.query(u"limit"_s).isEmpty() ? 6 : call.query(u"limit"_s).toInt(), 1, 100);
        QJsonArray out;
        for (const QJsonObject& m :
             movementsOf(b->store(), call.arg(0), call.query(u"date_from"_s), call.query(u"date_to"_s))) {
            if (out.size() >= limit) {
                break;
            }
            out.append(movementRecord(b->store(), m));
        }
        return reply::json(out);
    });
    backend.route("GET", u"/stock-movements/chart/by-resto/{}"_s, Access::Signed,
                  [b](const DemoCall& call) { return flowChart(*b, call); });
    backend.route("GET", u"/stock-movements/by-item/{}"_s, Access::Signed, [b](const DemoCall& call) {
        const int limit =
            std::clamp(call.query(u"limit"_s).isEmpty() ? 10 : call.query(u"limit"_s).toInt(), 1, 100);
        QJsonArray out;
        // Only the caller's own restaurant is scanned, so an article of another one gives an empty
        // list without a separate check.
        for (const QJsonObject& m : movementsOf(b->store(), call.who.restoId, {}, {})) {
            if (ledgerText(m, "inventory_item_id"_L1) == call.arg(0) && out.size() < limit) {
                out.append(movementRecord(b->store(), m));
            }
        }
        return reply::json(out);
    });
    backend.route("GET", u"/stock-movements/bar-chart/weekly-consumption/{}"_s, Access::Signed,
                  [b](const DemoCall& call) { return weeklyConsumption(*b, call); });
    backend.route("POST", u"/stock-movements/entree-manuelle"_s, Access::Person,
                  [b](const DemoCall& call) { return manualMovement(*b, call, true); });
    backend.route("POST", u"/stock-movements/sortie-manuelle"_s, Access::Person,
                  [b](const DemoCall& call) { return manualMovement(*b, call, false); });

    backend.route("GET", u"/stock-alerts/low-stock/{}"_s, Access::Signed, [b](const DemoCall& call) {
        if (auto refused = area::refuseOtherResto(call, call.arg(0))) {
            return *refused;
        }
        const QList<QJsonObject> alerts = lowStockItems(b->store(), call.arg(0));
        QJsonArray items;
        // A set, so that a supplier with several low articles counts once. Articles without a
        // preferred supplier carry null here and add nothing, though they still count in
        // total_alertes.
        QSet<QString> suppliers;
        for (const QJsonObject& alert : alerts) {
            items.append(alert);
            if (alert.value("id_fournisseur_prefere"_L1).isString()) {
                suppliers.insert(ledgerText(alert, "id_fournisseur_prefere"_L1));
            }
        }
        return reply::json(QJsonObject{{u"total_alertes"_s, static_cast<int>(alerts.size())},
                                       {u"items"_s, items},
                                       {u"fournisseurs_concernes"_s, static_cast<int>(suppliers.size())}});
    });
    backend.route("POST", u"/stock-alerts/generate-bc"_s, Access::Person,
                  [b](const DemoCall& call) { return generateDrafts(*b, call); });

    backend.route("GET", u"/bons-commande-fournisseur/by-resto/{}"_s, Access::Signed,
                  [b](const DemoCall& call) {
                      if (auto refused = area::refuseOtherResto(call, call.arg(0))) {
                          return *refused;
                      }
                      // The parameter may be repeated, as in statuts=A&statuts=B, and an order
                      // passes if it has one of the values. With none given, orders of all
                      // statuses are returned.
                      const QStringList statuts = call.request.query.allQueryItemValues(u"statuts"_s);
                      QJsonArray out;
                      for (const QJsonObject& order : b->store().where(kOrders, u"id_resto"_s, call.arg(0))) {
                          if (statuts.isEmpty() || statuts.contains(ledgerText(order, "statut"_L1))) {
                              out.append(orderRecord(b->store(), order));
                          }
                      }
                      return reply::json(out);
                  });
    // The supplier invoices the dashboard counts, while no purchases area holds any: once one
    // does, the request passes on to its route.
    backend.route("GET", u"/achats/by-resto/{}"_s, Access::Signed, [b](const DemoCall& call) {
        // Tested at each request and not at registration, so purchases added while running are
        // noticed. It comes before the restaurant check, leaving that decision to the route that
        // takes over.
        if (!b->store().rows(u"achats"_s).isEmpty()) {
            return reply::passOn();
        }
        if (auto refused = area::refuseOtherResto(call, call.arg(0))) {
            return *refused;
        }
        const QStringList types = call.request.query.allQueryItemValues(u"achat_types"_s);
        QJsonArray out;
        for (const QJsonObject& invoice : b->store().where(kInvoices, u"id_resto"_s, call.arg(0))) {
            if (types.isEmpty() || types.contains(ledgerText(invoice, "type"_L1))) {
                out.append(invoiceRecord(b->store(), invoice));
            }
        }
        return reply::json(out);
    });

    backend.route("GET", u"/stock-inventory-counts/by-resto/{}"_s, Access::Signed, [b](const DemoCall& call) {
        if (auto refused = area::refuseOtherResto(call, call.arg(0))) {
            return *refused;
        }
        QList<QJsonObject> counts = b->store().where(kCounts, u"id_resto"_s, call.arg(0));
        // The dates are compared as text, which follows time order as long as they share one ISO
        // format and zone; createCount writes them through area::isoTime.
        std::sort(counts.begin(), counts.end(), [](const QJsonObject& x, const QJsonObject& y) {
            return ledgerText(x, "created_at"_L1) > ledgerText(y, "created_at"_L1);
        });
        QJsonArray out;
        for (const QJsonObject& count : counts.mid(0, 20)) {
            // The totals are computed from the lines, so the lines can be removed only afterwards.
            // The list then stays light, and the route for a single count returns them in full.
            QJsonObject record = countRecord(count);
            record.remove(u"lignes"_s);
            out.append(record);
        }
        return reply::json(out);
    });
    backend.route("GET", u"/stock-inventory-counts/{}"_s, Access::Signed, [b](const DemoCall& call) {
        const auto count = countOf(*b, call);
        return count ? reply::json(countRecord(*count)) : reply::notFound(u"Inventaire introuvable."_s);
    });
    backend.route("POST", u"/stock-inventory-counts"_s, Access::Person,
                  [b](const DemoCall& call) { return createCount(*b, call); });
    backend.route("PATCH", u"/stock-inventory-counts/{}/lines"_s, Access::Person,
                  [b](const DemoCall& call) { return updateCountLines(*b, call); });
    backend.route("POST", u"/stock-inventory-counts/{}/validate"_s, Access::Person,
                  [b](const DemoCall& call) { return validateCount(*b, call); });
    backend.route("DELETE", u"/stock-inventory-counts/{}"_s, Access::Person, [b](const DemoCall& call) {
        if (auto refused = area::refuseWithout(*b, call, kLedgerStockManage)) {
            return *refused;
        }
        const auto count = countOf(*b, call);
        if (!count) {
            return reply::notFound(u"Inventaire introuvable."_s);
        }
        // Only an open count can go. The adjustments of a validated one refer to its id and have
        // already changed the stock, which a deletion would not undo.
        if (ledgerText(*count, "statut"_L1) != u"EN_COURS") {
            return reply::error(409, u"Un inventaire validé ne peut pas être supprimé."_s);
        }
        b->store().remove(kCounts, call.arg(0));
        return reply::noContent();
    });
}

// Counts through the same list as the alerts route, so a figure shown elsewhere follows the same
// rules on thresholds and inactive articles. The whole list is built and sorted at each call.
int lowStockAlertCount(const DemoStore& store, const QString& restoId) {
    return static_cast<int>(lowStockItems(store, restoId).size());
}

}  // namespace tavik::demo
