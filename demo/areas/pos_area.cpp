// The till: the catalogue it sells from per table (the card's available items), the restaurant's
// counters and tables, the server-side basket, sending an order to preparation or to checkout
// with its pre-bill, and the past orders.

#include "areas/area_support.h"
#include "areas/bill_rows.h"
#include "areas/catalogue_rows.h"
#include "areas/demo_areas.h"
#include "areas/kitchen_runs.h"
#include "areas/menu_translations.h"
#include "areas/pos_rows.h"
#include "areas/receipt_rows.h"

#include <QJsonArray>
#include <QSet>

#include <algorithm>
#include <cmath>

namespace tavik::demo {

namespace {

// An order is a row in commandes with its lines in contenir, tied by id_commande. A draft is
// checked by refuseDraft, priced from the till catalogue and stored by addDraftLines; the statut
// given to its lines separates what went to the kitchen from a basket waiting for payment. The
// last collection keeps the answer given for each idempotency key.
const QString kTables = QStringLiteral("tables");
const QString kCommandes = QStringLiteral("commandes");
const QString kContenir = QStringLiteral("contenir");
const QString kPreparations = QStringLiteral("preparations");

// A missing key or a value that isn't a string reads as an empty string, so callers compare
// without testing for presence first.
QString text(const QJsonObject& row, const char* key) {
    return row.value(QLatin1StringView(key)).toString();
}

// Gives nothing both for an unknown table and for one of another restaurant, so callers answer the
// same 404 in either case.
std::optional<QJsonObject> tableOfResto(DemoBackend& backend, const QString& restoId,
                                        const QString& tableId) {
    const std::optional<QJsonObject> table = backend.store().find(kTables, tableId);
    if (!table || text(*table, "id_resto") != restoId) {
        return std::nullopt;
    }
    return table;
}

}  // namespace

namespace pos_rows {

// The till's items of the restaurant by id (products and menus).
QHash<QString, QJsonObject> tillItems(DemoBackend& backend, const QString& restoId) {
    QHash<QString, QJsonObject> items;
    const QJsonArray categories =
        catalogue_rows::categoriesWithItems(backend.store(), restoId, {.withMenus = true, .forTill = true});
    for (const QJsonValue& category : categories) {
        for (const QJsonValue& item : category.toObject().value(QStringLiteral("items")).toArray()) {
            // Products and menus share one map, keyed by id. An item listed in several categories
            // is simply overwritten and stays a single entry.
            items.insert(text(item.toObject(), "id"), item.toObject());
        }
    }
    return items;
}

// Matches the client's choices with what the product offers, first by section, then by inventory
// item. Name and unit price come from the catalogue and only the quantity from the client; a
// choice that the product doesn't offer yields no row and costs nothing.
QJsonArray chosenComponents(const QJsonObject& product, const QJsonArray& chosen) {
    QJsonArray rows;
    for (const QJsonValue& value : chosen) {
        const QJsonObject c = value.toObject();
        for (const QJsonValue& section : product.value(QStringLiteral("sectionsProduit")).toArray()) {
            if (text(section.toObject(), "id") != text(c, "section_component_id")) {
                continue;
            }
            for (const QJsonValue& offered :
                 section.toObject().value(QStringLiteral("componentsProduit")).toArray()) {
                const QJsonObject o = offered.toObject();
                if (text(o, "inventory_item_id") != text(c, "inventory_item_id")) {
                    continue;
                }
                // The price is per unit of the component: 1.50 with a quantity of 2 gives a total
                // of 3.00. A missing quantity counts as 0, so the row is listed with a total of 0.
                const double prix = o.value(QStringLiteral("prix_unitaire")).toDouble();
                rows.append(QJsonObject{
                    {QStringLiteral("section_component_id"), c.value(QStringLiteral("section_component_id"))},
                    {QStringLiteral("inventory_item_id"), c.value(QStringLiteral("inventory_item_id"))},
                    {QStringLiteral("nom"), o.value(QStringLiteral("nom"))},
                    {QStringLiteral("quantite"), c.value(QStringLiteral("quantite"))},
                    {QStringLiteral("prix_unitaire"), prix},
                    {QStringLiteral("total"), prix * c.value(QStringLiteral("quantite")).toDouble()}});
            }
        }
    }
    return rows;
}

// Sums the supplements for one unit of the product; multiplying by the line's quantity is left to
// the caller. It goes through chosenComponents, so the price and the listed components rest on the
// same matches.
double componentExtras(const QJsonObject& product, const QJsonArray& components) {
    double extras = 0;
    for (const QJsonValue& row : chosenComponents(product, components)) {
        extras += row.toObject().value(QStringLiteral("total")).toDouble();
    }
    return extras;
}

// What one draft line costs, from the till catalogue.
double linePrice(const QHash<QString, QJsonObject>& items, const QJsonObject& line) {
    const QString kind = text(line, "kind");
    if (kind == u"menu") {
        // An id that the till catalogue lacks gives an empty object, whose price reads as 0, and
        // its sections then match nothing.
        const QJsonObject menu = items.value(text(line, "id_menu"));
        // Starts from the menu's own price and adds each chosen product's supplement and component
        // extras. A menu at 15.00 with a choice at 2.00 extra and one component at 1.00 comes to
        // 18.00.
        double total = menu.value(QStringLiteral("prix")).toDouble();
        for (const QJsonValue& section : line.value(QStringLiteral("sections")).toArray()) {
            for (const QJsonValue& product : section.toObject().value(QStringLiteral("produits")).toArray()) {
                for (const QJsonValue& menuSection : menu.value(QStringLiteral("sectionsMenu")).toArray()) {
                    // The choice is looked up inside its own section because prix_extra belongs to
                    // the product's place in that section, not to the product in general.
                    if (text(menuSection.toObject(), "id") != text(section.toObject(), "id_section")) {
                        continue;
                    }
                    for (const QJsonValue& choice :
                         menuSection.toObject().value(QStringLiteral("produitsMenu")).toArray()) {
                        if (text(choice.toObject(), "id") == text(product.toObject(), "id_produit")) {
                            total += choice.toObject().value(QStringLiteral("prix_extra")).toDouble() +
                                     componentExtras(
                                         choice.toObject(),
                                         product.toObject().value(QStringLiteral("components")).toArray());
                        }
                    }
                }
            }
        }
        return total;
    }
    // The supplements are part of the unit price, so they are multiplied too: 9.50 plus 1.50 of
    // extras with a quantity of 2 gives 22.00.
    const QJsonObject product = items.value(text(line, "id_produit"));
    const double unit = product.value(QStringLiteral("prix")).toDouble() +
                        componentExtras(product, line.value(QStringLiteral("components")).toArray());
    // A missing or non-integer quantity counts as 1, and zero or a negative one is raised to 1, so
    // a line can't lower the bill through its quantity.
    return unit * std::max(1, line.value(QStringLiteral("qty")).toInt(1));
}

}  // namespace pos_rows

namespace {

using pos_rows::linePrice;
using pos_rows::tillItems;

// Staff read the card of their own restaurant; a guest at a table (no token) reads the card of
// the table's restaurant, as its QR code leads there.
local_http::HttpAnswer tillCatalogue(DemoBackend& backend, const DemoCall& call) {
    // Only a caller with an identity is tied to a restaurant; a guest has none to compare and is
    // held by the table check below instead.
    if (call.who.kind != DemoPrincipal::Kind::None) {
        if (auto refused = area::refuseOtherResto(call, call.arg(0))) {
            return *refused;
        }
    }
    // The table must belong to the restaurant in the path, for staff and guests alike. The
    // catalogue itself doesn't depend on which table it is.
    if (!tableOfResto(backend, call.arg(0), call.arg(1))) {
        return reply::notFound(QStringLiteral("Table introuvable."));
    }
    // A guest's page asks the menu in the guest's language; the till asks it in French.
    return reply::json(
        menu_translations::inLanguage(backend.store(),
                                      catalogue_rows::categoriesWithItems(
                                          backend.store(), call.arg(0), {.withMenus = true, .forTill = true}),
                                      call.query(QStringLiteral("lang"))));
}

// Serves two routes: one asks for the counters alone, the other for all tables, counters included.
local_http::HttpAnswer tablesOfResto(DemoBackend& backend, const DemoCall& call, bool countersOnly) {
    if (auto refused = area::refuseOtherResto(call, call.arg(0))) {
        return *refused;
    }
    QJsonArray tables;
    for (const QJsonObject& table : backend.store().where(kTables, QStringLiteral("id_resto"), call.arg(0))) {
        if (!countersOnly || table.value(QStringLiteral("is_comptoir")).toBool()) {
            tables.append(table);
        }
    }
    return reply::json(tables);
}

// The table's open order, or a new one numbered after the restaurant's last.
QJsonObject openOrderFor(DemoBackend& backend, const QJsonObject& table) {
    // The table's order with the status OUVERTE is reused, so successive sendings gather on one
    // bill. A new order is created only when none is found.
    for (const QJsonObject& order :
         backend.store().where(kCommandes, QStringLiteral("id_table"), table.value(QStringLiteral("id")))) {
        if (text(order, "statut_commande") == u"OUVERTE") {
            return order;
        }
    }
    const QString restoId = text(table, "id_resto");
    // Numbers run per restaurant: with 12 as the highest, the next order is 13 with the code
    // "C-13". Without any order, last stays 0 and numbering starts at 1.
    qint64 last = 0;
    for (const QJsonObject& order : backend.store().where(kCommandes, QStringLiteral("id_resto"), restoId)) {
        last = std::max<qint64>(last, order.value(QStringLiteral("numero_commande")).toInteger());
    }
    const QString now = area::isoTime(backend.now());
    // Counters and tables keep their number under different keys, so this flag decides which one
    // is copied into num_table.
    const bool comptoir = table.value(QStringLiteral("is_comptoir")).toBool();
    return backend.store().insert(
        kCommandes,
        QJsonObject{{QStringLiteral("id"), DemoStore::newId(QStringLiteral("cmd"))},
                    {QStringLiteral("id_resto"), restoId},
                    {QStringLiteral("total"), 0.0},
                    {QStringLiteral("date_heure"), now},
                    {QStringLiteral("statut_commande"), QStringLiteral("OUVERTE")},
                    {QStringLiteral("numero_commande"), last + 1},
                    {QStringLiteral("numero_commande_code"), QStringLiteral("C-%1").arg(last + 1)},
                    {QStringLiteral("id_table"), table.value(QStringLiteral("id"))},
                    {QStringLiteral("created_at"), now},
                    {QStringLiteral("updated_at"), now},
                    {QStringLiteral("num_table"),
                     table.value(comptoir ? QStringLiteral("numero_comptoir") : QStringLiteral("numero"))},
                    {QStringLiteral("is_comptoir"), comptoir}});
}

// The draft's lines refused as a 422, or none.
std::optional<local_http::HttpAnswer> refuseDraft(const QJsonObject& body, bool withKey) {
    // The errors are collected before answering, so the client hears of all the bad fields at
    // once. Only preparer asks for the idempotency key.
    QList<FieldError> errors;
    area::requireText(body, QStringLiteral("id_table"), errors);
    if (withKey) {
        area::requireText(body, QStringLiteral("idempotency_key"), errors);
    }
    // A missing "items" or one that isn't an array also reads as an empty array, and is refused
    // here like an empty draft.
    if (body.value(QStringLiteral("items")).toArray().isEmpty()) {
        errors.append({QStringLiteral("items"), QStringLiteral("La commande ne contient aucune ligne.")});
    }
    if (!errors.isEmpty()) {
        return reply::invalid(errors);
    }
    return std::nullopt;
}

// Whose server-side basket a call works on: the person, or the terminal without one.
QString basketOwner(const DemoCall& call) {
    return call.who.userId.isEmpty() ? call.who.deviceId : call.who.userId;
}

// Whether a payment in progress holds the line: its basket is then no longer the till's to drop.
bool lockedForPayment(DemoBackend& backend, const QJsonObject& line) {
    for (const QJsonObject& session :
         backend.store().where(QStringLiteral("payment_sessions"), QStringLiteral("id_commande"),
                               line.value(QStringLiteral("id_commande")))) {
        // Only an ACTIVE session holds its lines. Once it has another status, the same line can be
        // dropped again.
        if (text(session, "status") == u"ACTIVE" &&
            session.value(QStringLiteral("line_ids")).toArray().contains(line.value(QStringLiteral("id")))) {
            return true;
        }
    }
    return false;
}

// Drops the caller's server-side basket: the lines it sent to checkout that are neither paid nor
// being paid, on one table or on all. Their orders lose their amounts; an order left without any
// line is removed, so that the table reads free again.
void dropBasket(DemoBackend& backend, const DemoCall& call, const std::optional<QString>& tableId) {
    const QString owner = basketOwner(call);
    // The orders are noted here and handled after the loop, so one that loses several lines is
    // recomputed once, when all of them are gone.
    QSet<QString> touched;
    // The loop below removes rows from this collection, so it walks its own copy of the list.
    const QList<QJsonObject> lines = backend.store().rows(kContenir);
    for (const QJsonObject& line : lines) {
        // Each condition protects something: lines sent to the kitchen, paid lines, another
        // person's basket, and lines held by a payment in progress.
        if (text(line, "statut") != u"A_ENCAISSER" || line.value(QStringLiteral("paye")).toBool() ||
            text(line, "basket_of") != owner || lockedForPayment(backend, line)) {
            continue;
        }
        const std::optional<QJsonObject> order = backend.store().find(kCommandes, text(line, "id_commande"));
        // The lines carry no restaurant or table of their own, so both are read from their order.
        // Without a tableId, the baskets of all the caller's tables in this restaurant go.
        if (!order || text(*order, "id_resto") != call.who.restoId ||
            (tableId && text(*order, "id_table") != *tableId)) {
            continue;
        }
        backend.store().remove(kContenir, text(line, "id"));
        touched.insert(text(*order, "id"));
    }
    for (const QString& orderId : touched) {
        // The order was found in the first loop and each id occurs once in the set, so the row is
        // still there to read.
        std::optional<QJsonObject> order = backend.store().find(kCommandes, orderId);
        const QList<QJsonObject> left =
            backend.store().where(kContenir, QStringLiteral("id_commande"), orderId);
        // Nothing is left to bill, so the order goes too and the screens are told. Were the
        // OUVERTE row kept, openOrderFor would hand it out again for the next sale at this table.
        if (left.isEmpty()) {
            backend.store().remove(kCommandes, orderId);
            area::pushEvent(
                backend, call.who.restoId, QStringLiteral("table_occupancy_changed"),
                QJsonObject{{QStringLiteral("table_id"), order->value(QStringLiteral("id_table"))},
                            {QStringLiteral("kind"), QStringLiteral("CLOSED")},
                            {QStringLiteral("commande_id"), orderId}});
            continue;
        }
        // The total is summed afresh from the lines that remain rather than reduced by those
        // removed, so it can't drift through repeated rounding.
        double total = 0;
        for (const QJsonObject& line : left) {
            total += line.value(QStringLiteral("montant_ttc")).toDouble();
        }
        order->insert(QStringLiteral("total"), std::round(total * 100.0) / 100.0);
        order->insert(QStringLiteral("updated_at"), area::isoTime(backend.now()));
        backend.store().replace(kCommandes, *order);
    }
}

}  // namespace

namespace pos_rows {

// Adds the draft's lines to the table's open order, each with its price and `statut`; the
// add-items answer. The room's screens hear of the order opened or added to.
QJsonObject addDraftLines(DemoBackend& backend, const DemoCall& call, const QJsonObject& table,
                          const QJsonArray& lines, const QString& statut) {
    // openOrderFor doesn't say whether it created the order, so the count before and after tells.
    // Nothing may add or remove orders between the two reads, or the event below would carry the
    // wrong kind.
    const qsizetype ordersBefore = backend.store().rows(kCommandes).size();
    QJsonObject order = openOrderFor(backend, table);
    const bool opening = backend.store().rows(kCommandes).size() > ordersBefore;
    const QHash<QString, QJsonObject> items = tillItems(backend, call.who.restoId);
    QJsonArray lineIds;
    QJsonArray menuIds;
    double added = 0;
    // Each unit of a product sent to the kitchen is a line of its own, so that the table's bill can
    // be paid a unit at a time; the screens that list the order gather them again. A sale paid at
    // once keeps its lines as the till rang them.
    QJsonArray units;
    for (const QJsonValue& value : lines) {
        const QJsonObject line = value.toObject();
        const int qty = std::max(1, line.value(QStringLiteral("qty")).toInt(1));
        // Menus, single units and sales to be paid at once stay whole; only products going to the
        // kitchen with a quantity above 1 are split. A quantity of 3 becomes three lines of 1,
        // each with its own id and price.
        if (text(line, "kind") == u"menu" || qty == 1 || statut != u"EN_PREPARATION") {
            units.append(line);
            continue;
        }
        QJsonObject one = line;
        one.insert(QStringLiteral("qty"), 1);
        for (int i = 0; i < qty; ++i) {
            units.append(one);
        }
    }
    // One instant for the whole sending: the screens gather the units sent together by it.
    const QString sentAt = area::isoTime(backend.now());
    for (const QJsonValue& value : std::as_const(units)) {
        QJsonObject line = value.toObject();
        // Rounded to the cent per line, before summing, so the order's total matches the stored
        // amounts: 7.126 becomes 7.13. The price is worked out here, and montant_ttc overwrites
        // any amount the client sent.
        const double price = std::round(linePrice(items, line) * 100.0) / 100.0;
        added += price;
        line.insert(QStringLiteral("id_commande"), order.value(QStringLiteral("id")));
        line.insert(QStringLiteral("statut"), statut);
        line.insert(QStringLiteral("montant_ttc"), price);
        // The name is copied onto the line, so a later change to the catalogue leaves what was
        // sold as it was.
        line.insert(QStringLiteral("designation"),
                    items.value(text(line, text(line, "kind") == u"menu" ? "id_menu" : "id_produit"))
                        .value(QStringLiteral("nom")));
        line.insert(QStringLiteral("sent_by"), call.who.userId);
        line.insert(QStringLiteral("sent_at"), sentAt);
        // This mark ties a line to the basket it came from: dropBasket and the counter's pre-bill
        // match on it. Lines for the kitchen don't get it and so belong to no basket.
        if (statut == u"A_ENCAISSER") {
            line.insert(QStringLiteral("basket_of"), basketOwner(call));
        }
        // An id sent with the draft is dropped, as units split from one line would otherwise share
        // it. The id reported to the client is read from the stored row.
        line.remove(QStringLiteral("id"));
        const QJsonObject stored = backend.store().insert(kContenir, line);
        (text(line, "kind") == u"menu" ? menuIds : lineIds).append(stored.value(QStringLiteral("id")));
    }
    // Adds to the total the order already had: an order at 20.00 that receives 9.00 goes to 29.00.
    // The order row is written only after its lines are stored.
    const double total = order.value(QStringLiteral("total")).toDouble() + added;
    order.insert(QStringLiteral("total"), std::round(total * 100.0) / 100.0);
    order.insert(QStringLiteral("updated_at"), area::isoTime(backend.now()));
    backend.store().replace(kCommandes, order);
    area::pushEvent(
        backend, call.who.restoId, QStringLiteral("table_occupancy_changed"),
        QJsonObject{{QStringLiteral("table_id"), table.value(QStringLiteral("id"))},
                    {QStringLiteral("kind"), opening ? QStringLiteral("OPENED") : QStringLiteral("UPDATED")},
                    {QStringLiteral("commande_id"), order.value(QStringLiteral("id"))}});
    return QJsonObject{{QStringLiteral("commande_id"), order.value(QStringLiteral("id"))},
                       {QStringLiteral("created_contenir_ids"), lineIds},
                       {QStringLiteral("created_contenir_menu_ids"), menuIds},
                       {QStringLiteral("id_client_payeur"), QJsonValue::Null}};
}

}  // namespace pos_rows

namespace {

using pos_rows::addDraftLines;

// Sends a draft to the kitchen at most once per idempotency key: checks, lines, recorded answer,
// then the kitchen run. Nothing is recorded for a refused draft, so the client can correct it and
// use the same key again.
local_http::HttpAnswer preparer(DemoBackend& backend, const DemoCall& call) {
    const QJsonObject body = call.body();
    if (auto refused = refuseDraft(body, true)) {
        return *refused;
    }
    const QString key = text(body, "idempotency_key");
    // A repeated key gets the first answer back with the same 201, and neither the lines nor the
    // kitchen run are created again. This covers a client that resends because the first answer
    // never reached it.
    if (const auto done = backend.store().firstWhere(kPreparations, QStringLiteral("idempotency_key"), key)) {
        return reply::json(done->value(QStringLiteral("answer")), 201);
    }
    const std::optional<QJsonObject> table = tableOfResto(backend, call.who.restoId, text(body, "id_table"));
    if (!table) {
        return reply::notFound(QStringLiteral("Table introuvable."));
    }
    const QJsonObject answer =
        addDraftLines(backend, call, *table, body.value(QStringLiteral("items")).toArray(),
                      QStringLiteral("EN_PREPARATION"));
    backend.store().insert(kPreparations, QJsonObject{{QStringLiteral("idempotency_key"), key},
                                                      {QStringLiteral("answer"), answer}});
    // The preparation stations get the lines as a run of the kitchen.
    const QJsonObject order =
        *backend.store().find(kCommandes, answer.value(QStringLiteral("commande_id")).toString());
    QList<QJsonObject> sent;
    // The lines are read back from the store so that the kitchen gets them with their ids and
    // statut. Products come first, then menus, whatever their order in the draft.
    for (const char* key : {"created_contenir_ids", "created_contenir_menu_ids"}) {
        for (const QJsonValue& id : answer.value(QLatin1StringView(key)).toArray()) {
            if (const std::optional<QJsonObject> line = backend.store().find(kContenir, id.toString())) {
                sent.append(*line);
            }
        }
    }
    kitchen_runs::dispatch(backend, order, sent);
    return reply::json(answer, 201);
}

// The lines go into the table's open order to be paid at once; the kitchen gets them with the
// payment when it says so.
local_http::HttpAnswer encaisser(DemoBackend& backend, const DemoCall& call) {
    const QJsonObject body = call.body();
    if (auto refused = refuseDraft(body, false)) {
        return *refused;
    }
    // The table is looked up before the basket is dropped, so a wrong id leaves the previous
    // basket untouched.
    const std::optional<QJsonObject> table = tableOfResto(backend, call.who.restoId, text(body, "id_table"));
    if (!table) {
        return reply::notFound(QStringLiteral("Table introuvable."));
    }
    // The draft is the whole basket: one sent again (the drawer opened once more) replaces the
    // previous one rather than adding to the bill.
    dropBasket(backend, call, text(*table, "id"));
    return reply::json(addDraftLines(backend, call, *table, body.value(QStringLiteral("items")).toArray(),
                                     QStringLiteral("A_ENCAISSER")),
                       201);
}

// The pre-bill of what the till is about to take, VAT at 10 %: at the counter ("from_comptoir")
// the lines of the caller's basket, which its payment session pays, else the order's lines still
// to pay; each at its price once the order's discounts apply.
local_http::HttpAnswer preAddition(DemoBackend& backend, const DemoCall& call) {
    // The order is found by id alone, so its restaurant is compared with the caller's, and a
    // foreign order is answered like an unknown one.
    const std::optional<QJsonObject> order =
        backend.store().find(kCommandes, text(call.body(), "commande_id"));
    if (!order || text(*order, "id_resto") != call.who.restoId) {
        return reply::notFound(QStringLiteral("Commande introuvable."));
    }
    const bool basketOnly = call.body().value(QStringLiteral("from_comptoir")).toBool();
    // With no restaurant row, the header fields come out as empty strings instead of making the
    // pre-bill fail.
    const QJsonObject resto =
        backend.store().find(QStringLiteral("restos"), call.who.restoId).value_or(QJsonObject{});
    const QHash<QString, QJsonObject> till = tillItems(backend, call.who.restoId);
    QJsonArray items;
    QList<QJsonObject> billed;
    for (const QJsonObject& line : backend.store().where(kContenir, QStringLiteral("id_commande"),
                                                         order->value(QStringLiteral("id")))) {
        // Paid lines are left out in both cases. At the counter the basket owner counts as well,
        // so two people selling on one order each see only their own lines.
        if (line.value(QStringLiteral("paye")).toBool() ||
            (basketOnly &&
             (text(line, "statut") != u"A_ENCAISSER" || text(line, "basket_of") != basketOwner(call)))) {
            continue;
        }
        const double price = bill_rows::linePrice(backend, line);
        const int qty = std::max(1, line.value(QStringLiteral("qty")).toInt(1));
        // Whole lines are kept here and units go into the items below. The totals and the VAT are
        // worked out from the lines, so they don't depend on the rounding of each unit.
        billed.append(line);
        // One item per unit, as the server itemises a bill: the receipt merges identical ones.
        const bool menu = text(line, "kind") == u"menu";
        // The line's price is shared among its units: 9.00 with a quantity of 2 shows 4.50 on
        // each. The quantity is at least 1, so the division can't be by zero.
        const double unit = std::round(price / qty * 100.0) / 100.0;
        // A composed product's supplements are told apart from its base price, which with them
        // makes the unit's price.
        const double extras =
            menu ? 0.0
                 : pos_rows::componentExtras(till.value(text(line, "id_produit")),
                                             line.value(QStringLiteral("components")).toArray());
        for (int i = 0; i < qty; ++i) {
            items.append(QJsonObject{
                {QStringLiteral("type"), menu ? QStringLiteral("MENU") : QStringLiteral("SIMPLE")},
                {QStringLiteral("ligne_id"), line.value(QStringLiteral("id"))},
                {QStringLiteral("produit_id"),
                 line.value(menu ? QStringLiteral("id_menu") : QStringLiteral("id_produit"))},
                {QStringLiteral("produit_nom"), line.value(QStringLiteral("designation"))},
                {QStringLiteral("remarques"), line.value(QStringLiteral("remarques")).toString()},
                {QStringLiteral("unit_price_ttc"), std::round((unit - extras) * 100.0) / 100.0},
                {QStringLiteral("prix_total"), unit},
                {QStringLiteral("taux_tva"), receipt_rows::vatRateOf(backend, line)},
                {QStringLiteral("extra_total"), extras},
                {QStringLiteral("details"), receipt_rows::preBillDetails(backend, till, line)}});
        }
    }
    // These three sums give the discounts by difference. With 40.00 before discounts, 36.00 after
    // those on lines and 32.40 due, the answer shows 4.00 on lines, 3.60 on the order and 7.60 in
    // all.
    const receipt_rows::LineTotals sums = receipt_rows::totalsOf(backend, billed);
    const double beforeRemise = sums.beforeRemise;
    const double afterLineRemises = sums.afterLineRemises;
    const double total = sums.due;
    const receipt_rows::VatSummary vat = receipt_rows::vatSummaryOf(backend, billed);
    const double ht = vat.ht;
    // A table that has since gone gives an empty object, so the pre-bill still comes out, with an
    // empty table number and no deposit.
    const QJsonObject table = backend.store().find(kTables, text(*order, "id_table")).value_or(QJsonObject{});
    const bool comptoir = table.value(QStringLiteral("is_comptoir")).toBool();
    // A reservation's deposit paid online, credited on the table's bill.
    const double deposit = table.value(QStringLiteral("_acompte_reservation")).toDouble(0);
    const QJsonValue numero =
        table.value(comptoir ? QStringLiteral("numero_comptoir") : QStringLiteral("numero"));
    // net_to_pay takes the deposit off only when it is above zero and below the total: 20.00 on a
    // bill of 50.00 leaves 30.00. total_ttc keeps the full amount, so the two differ when a
    // deposit applies.
    return reply::json(QJsonObject{
        {QStringLiteral("numero_commande"), order->value(QStringLiteral("numero_commande_code"))},
        {QStringLiteral("date_edition"), area::isoTime(backend.now())},
        {QStringLiteral("resto_nom"), resto.value(QStringLiteral("nom")).toString()},
        {QStringLiteral("resto_adresse"), resto.value(QStringLiteral("adresse")).toString()},
        {QStringLiteral("resto_siret"), resto.value(QStringLiteral("siret")).toString()},
        {QStringLiteral("resto_telephone"), resto.value(QStringLiteral("telephone")).toString()},
        // A counter is named as such ("Comptoir n°1"); a bare number reads as a table.
        {QStringLiteral("table_numero"), !numero.isDouble()
                                             ? (comptoir ? QStringLiteral("Comptoir") : QString())
                                         : comptoir ? QStringLiteral("Comptoir n°%1").arg(numero.toInt())
                                                    : QString::number(numero.toInt())},
        {QStringLiteral("items"), items},
        {QStringLiteral("tva_summary"), vat.rows},
        {QStringLiteral("total_before_remise"), beforeRemise},
        {QStringLiteral("total_ttc"), total},
        {QStringLiteral("total_ht"), ht},
        {QStringLiteral("total_tva"), vat.tva},
        {QStringLiteral("remise_totale"), std::round((beforeRemise - total) * 100.0) / 100.0},
        {QStringLiteral("remise_ligne_totale"),
         std::round((beforeRemise - afterLineRemises) * 100.0) / 100.0},
        {QStringLiteral("remise_commande_totale"), std::round((afterLineRemises - total) * 100.0) / 100.0},
        {QStringLiteral("remise_code"), QJsonValue::Null},
        {QStringLiteral("deposit_credit"), deposit},
        {QStringLiteral("net_to_pay"),
         deposit > 0 && deposit < total ? std::round((total - deposit) * 100.0) / 100.0 : total},
    });
}

// The seed's open orders are dated in minutes before the demo starts ("minutes_ago"), so that a
// table reads open since its first run, today.
void stampOpenOrders(DemoBackend& backend) {
    for (QJsonObject order : backend.store().rows(kCommandes)) {
        if (!order.contains(QStringLiteral("minutes_ago"))) {
            continue;
        }
        // take removes the key as it reads it, so an order is stamped once: on a later start the
        // check above skips it and its dates stay.
        const QString at = area::isoMinutesAgo(backend, order.take(QStringLiteral("minutes_ago")));
        // All three dates get the same instant, as if the order had been opened then and not
        // touched since.
        for (const char* key : {"date_heure", "created_at", "updated_at"}) {
            order.insert(QLatin1StringView(key), at);
        }
        backend.store().replace(kCommandes, order);
    }
}

local_http::HttpAnswer pastOrders(DemoBackend& backend, const DemoCall& call) {
    if (auto refused = area::refuseOtherResto(call, call.arg(0))) {
        return *refused;
    }
    const QString statut = call.query(QStringLiteral("statut"));
    QList<QJsonObject> orders;
    for (const QJsonObject& order :
         backend.store().where(kCommandes, QStringLiteral("id_resto"), call.arg(0))) {
        // No status and TOUTES both mean no filter; any other value has to match the stored status
        // exactly.
        if (statut.isEmpty() || statut == u"TOUTES" || text(order, "statut_commande") == statut) {
            orders.append(order);
        }
    }
    // Newest first: order numbers grow with time.
    std::stable_sort(orders.begin(), orders.end(), [](const QJsonObject& a, const QJsonObject& b) {
        return a.value(QStringLiteral("numero_commande")).toInteger() >
               b.value(QStringLiteral("numero_commande")).toInteger();
    });
    // Text that isn't a number reads as 0, so the offset falls back to the start and the limit to
    // 1. The limit is held between 1 and 100, and an offset past the end gives an empty page.
    const qsizetype offset = std::max(0, call.query(QStringLiteral("offset")).toInt());
    const qsizetype limit = std::clamp(call.query(QStringLiteral("limit")).toInt(), 1, 100);
    QJsonArray page;
    for (qsizetype i = offset; i < orders.size() && i < offset + limit; ++i) {
        // Only the orders of the requested page are worked out in full, after filtering and
        // sorting, which spares that work for the rest.
        QJsonObject order = bill_rows::orderAsListed(backend, orders.at(i));
        order.remove(QStringLiteral("id_resto"));
        page.append(order);
    }
    return reply::json(page);
}

}  // namespace

// Dates the seeded orders, then registers the till's routes. The handlers keep a pointer to the
// backend, which must therefore outlive them and stay where it is.
void addPosArea(DemoBackend& backend) {
    DemoBackend* b = &backend;
    stampOpenOrders(backend);
    // Public because guests call it without a token; tillCatalogue makes its own checks on
    // restaurant and table.
    backend.route("GET", QStringLiteral("/produits/categories-with-products-dispo/{}/{}"), Access::Public,
                  [b](const DemoCall& call) { return tillCatalogue(*b, call); });
    backend.route("GET", QStringLiteral("/tables/comptoirs-by-resto/{}"), Access::Signed,
                  [b](const DemoCall& call) { return tablesOfResto(*b, call, true); });
    backend.route("GET", QStringLiteral("/tables/by-resto/{}"), Access::Signed,
                  [b](const DemoCall& call) { return tablesOfResto(*b, call, false); });
    // Without a table, the caller's basket is dropped wherever it stands. The answer is the same
    // when there was nothing to drop, so the call can be repeated.
    backend.route("DELETE", QStringLiteral("/contenir/items/panier_serveur"), Access::Signed,
                  [b](const DemoCall& call) {
                      dropBasket(*b, call, std::nullopt);
                      return reply::noContent();
                  });
    backend.route("POST", QStringLiteral("/contenir/items/preparer"), Access::Person,
                  [b](const DemoCall& call) { return preparer(*b, call); });
    backend.route("POST", QStringLiteral("/contenir/items/encaisser"), Access::Person,
                  [b](const DemoCall& call) { return encaisser(*b, call); });
    backend.route("POST", QStringLiteral("/ticket-addition/pre-addition/"), Access::Person,
                  [b](const DemoCall& call) { return preAddition(*b, call); });
    backend.route("GET", QStringLiteral("/commandes/restos/{}"), Access::Signed,
                  [b](const DemoCall& call) { return pastOrders(*b, call); });
}

}  // namespace tavik::demo
