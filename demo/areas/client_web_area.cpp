// The customer pages, without sign-in: the restaurant's public record, table QR codes, the
// click-and-collect link, the card by table (served by the till's route), and the table's shared
// cart: each guest's lines, the wish list, the customer records, the order and its sending to the
// kitchen, which hears of it as from the till.

#include "areas/area_support.h"
#include "areas/client_web_requests.h"
#include "areas/demo_areas.h"
#include "areas/kitchen_runs.h"
#include "areas/menu_translations.h"
#include "areas/pos_rows.h"

#include <QJsonArray>

#include <cmath>

namespace tavik::demo {

using namespace Qt::StringLiterals;

namespace {

const QString kCwRestos = u"restos"_s;
const QString kCwPublic = u"client_web_restos"_s;
const QString kCwQrCodes = u"qr_codes"_s;
const QString kCwTables = u"tables"_s;
const QString kCwCommandes = u"commandes"_s;
const QString kCwContenir = u"contenir"_s;
const QString kCwClients = u"clients"_s;
const QString kCwOpenRequests = u"commande_open_requests"_s;
const QString kCwCcConfigs = u"click_and_collect_configs"_s;
const QString kCwInbox = u"service_inbox"_s;

// A guest's line waits in the cart until sent; the wish list holds lines kept for later.
const QString kCwInCart = u"PANIER"_s;
const QString kCwSent = u"EN_PREPARATION"_s;

QString cwText(const QJsonObject& row, const char* key) {
    return row.value(QLatin1StringView(key)).toString();
}

QString cwMoney(double amount) {
    return QString::number(std::round(amount * 100.0) / 100.0, 'f', 2);
}

// What a cart line costs the guest, its discount taken off.
double cwLineDue(const QJsonObject& line) {
    return line.value("montant_ttc"_L1).toDouble() - line.value("remise"_L1).toDouble();
}

std::optional<QJsonObject> cwOpenOrderOf(DemoBackend& backend, const QString& tableId) {
    for (const QJsonObject& order : backend.store().where(kCwCommandes, u"id_table"_s, tableId)) {
        if (cwText(order, "statut_commande") == u"OUVERTE") {
            return order;
        }
    }
    return std::nullopt;
}

QJsonObject cwNewOrder(DemoBackend& backend, const QJsonObject& table, bool emporter) {
    const QString restoId = cwText(table, "id_resto");
    qint64 last = 0;
    for (const QJsonObject& order : backend.store().where(kCwCommandes, u"id_resto"_s, restoId)) {
        last = std::max<qint64>(last, order.value("numero_commande"_L1).toInteger());
    }
    const QString now = area::isoTime(backend.now());
    QJsonObject order =
        backend.store().insert(kCwCommandes, QJsonObject{{u"id"_s, DemoStore::newId(u"cmd"_s)},
                                                         {u"id_resto"_s, restoId},
                                                         {u"total"_s, 0.0},
                                                         {u"date_heure"_s, now},
                                                         {u"statut_commande"_s, u"OUVERTE"_s},
                                                         {u"numero_commande"_s, last + 1},
                                                         {u"numero_commande_code"_s, u"C-%1"_s.arg(last + 1)},
                                                         {u"id_table"_s, table.value("id"_L1)},
                                                         {u"created_at"_s, now},
                                                         {u"updated_at"_s, now},
                                                         {u"num_table"_s, table.value("numero"_L1)},
                                                         {u"is_comptoir"_s, table.value("is_comptoir"_L1)},
                                                         {u"is_emporter"_s, emporter}});
    area::pushEvent(backend, restoId, u"table_occupancy_changed"_s,
                    QJsonObject{{u"table_id"_s, table.value("id"_L1)},
                                {u"kind"_s, u"OPENED"_s},
                                {u"commande_id"_s, order.value("id"_L1)}});
    return order;
}

// A guest's request joins the waiters' inbox, and its event tells the open service screens.
void cwToInbox(DemoBackend& backend, const QString& restoId, const QString& event, QJsonObject item) {
    const QString at = area::isoTime(backend.now());
    item.insert(u"id_resto"_s, restoId);
    item.insert(u"created_at"_s, at);
    backend.store().insert(kCwInbox, item);
    QJsonObject frame = item;
    frame.remove(u"id"_s);
    frame.remove(u"id_resto"_s);
    area::pushEvent(backend, restoId, event, frame);
}

QJsonObject cwInboxTable(const QJsonObject& table) {
    const QJsonValue numero = table.value("numero"_L1);
    return QJsonObject{{u"table_id"_s, table.value("id"_L1)},
                       {u"id_table"_s, table.value("id"_L1)},
                       {u"numero_table"_s, numero},
                       {u"table_label"_s, numero.isDouble() ? QString::number(numero.toInt()) : QString()}};
}

QJsonObject cwNewOpenRequest(DemoBackend& backend, const QJsonObject& table) {
    const QString now = area::isoTime(backend.now());
    const QJsonObject request =
        backend.store().insert(kCwOpenRequests, QJsonObject{{u"id"_s, DemoStore::newId(u"open-request"_s)},
                                                            {u"id_resto"_s, table.value("id_resto"_L1)},
                                                            {u"id_table"_s, table.value("id"_L1)},
                                                            {u"status"_s, u"PENDING"_s},
                                                            {u"created_at"_s, now},
                                                            {u"updated_at"_s, now}});
    QJsonObject item = cwInboxTable(table);
    item.insert(u"id"_s, request.value("id"_L1));
    item.insert(u"kind"_s, u"COMMANDE_OPEN_REQUEST"_s);
    item.insert(u"status"_s, u"PENDING"_s);
    item.insert(u"commande_open_request_id"_s, request.value("id"_L1));
    cwToInbox(backend, cwText(table, "id_resto"), u"commande_open_request_created"_s, item);
    return request;
}

QJsonObject cwPublicResto(DemoBackend& backend, const QJsonObject& resto) {
    const QJsonObject extra = backend.store().find(kCwPublic, cwText(resto, "id")).value_or(QJsonObject{});
    const auto extraValue = [&](const char* key) { return extra.value(QLatin1StringView(key)); };
    const auto nullable = [](const QJsonValue& v) {
        return v.isUndefined() ? QJsonValue(QJsonValue::Null) : v;
    };
    return QJsonObject{
        {u"id"_s, resto.value("id"_L1)},
        {u"nom"_s, resto.value("nom"_L1)},
        {u"adresse"_s, resto.value("adresse"_L1)},
        {u"is_open"_s, resto.value("is_open"_L1).toBool()},
        {u"client_cancel_requires_validation"_s, extraValue("client_cancel_requires_validation").toBool()},
        {u"telephone"_s, nullable(resto.value("telephone"_L1))},
        {u"email"_s, nullable(resto.value("email"_L1))},
        {u"path_image"_s, nullable(extraValue("path_image"))},
        {u"condition_generale_vente"_s, nullable(extraValue("condition_generale_vente"))},
        {u"wifi_name"_s, nullable(extraValue("wifi_name"))},
        {u"wifi_password"_s, nullable(extraValue("wifi_password"))},
        {u"google_review_url"_s, nullable(extraValue("google_review_url"))},
        {u"is_estimation_for_client_enabled"_s, extraValue("is_estimation_for_client_enabled").toBool()},
    };
}

local_http::HttpAnswer cwRestoPublic(DemoBackend& backend, const DemoCall& call) {
    const std::optional<QJsonObject> resto = backend.store().find(kCwRestos, call.arg(0));
    if (!resto) {
        return reply::notFound(u"Établissement introuvable."_s);
    }
    return reply::json(cwPublicResto(backend, *resto));
}

local_http::HttpAnswer cwQrScan(DemoBackend& backend, const DemoCall& call) {
    const std::optional<QJsonObject> qr = backend.store().firstWhere(kCwQrCodes, u"token"_s, call.arg(0));
    const std::optional<QJsonObject> table =
        qr ? backend.store().find(kCwTables, cwText(*qr, "current_table_id")) : std::nullopt;
    if (!qr || !table || cwText(*qr, "state") != u"ASSIGNED") {
        return reply::notFound(u"QR code inconnu ou non attribué."_s);
    }
    return reply::json(
        QJsonObject{{u"id_resto"_s, table->value("id_resto"_L1)},
                    {u"id_table"_s, table->value("id"_L1)},
                    {u"table_numero"_s, table->value("numero"_L1)},
                    {u"payment_mode"_s, table->value("payment_mode"_L1)},
                    {u"is_table_service"_s, table->value("is_table_service"_L1)},
                    {u"ordering_enabled"_s, table->value("ordering_enabled"_L1).toBool(true)}});
}

local_http::HttpAnswer cwCanSwitchTable(DemoBackend& backend, const DemoCall& call) {
    const std::optional<QJsonObject> client = backend.store().find(kCwClients, call.arg(0));
    if (!client) {
        return reply::json(QJsonObject{{u"can_switch"_s, true}, {u"same_session"_s, false}});
    }
    const std::optional<QJsonObject> order =
        backend.store().find(kCwCommandes, cwText(*client, "id_commande"));
    const QString previousTable = order ? cwText(*order, "id_table") : QString();
    const bool same = previousTable == call.arg(1);
    bool owes = false;
    for (const QJsonObject& line : backend.store().where(kCwContenir, u"id_client"_s, call.arg(0))) {
        owes = owes || (cwText(line, "statut") == kCwSent && !line.value("paye"_L1).toBool());
    }
    const bool open = order && cwText(*order, "statut_commande") == u"OUVERTE";
    return reply::json(QJsonObject{
        {u"can_switch"_s, same || !owes || !open},
        {u"previous_table_id"_s,
         previousTable.isEmpty() ? QJsonValue(QJsonValue::Null) : QJsonValue(previousTable)},
        {u"previous_commande_id"_s, order ? order->value("id"_L1) : QJsonValue(QJsonValue::Null)},
        {u"previous_client_id"_s, call.arg(0)},
        {u"blocking_reason"_s,
         same || !owes || !open ? QJsonValue(QJsonValue::Null) : QJsonValue(u"UNPAID_ITEMS"_s)},
        {u"deleted_line_ids"_s, QJsonArray{}},
        {u"deleted_commande_id"_s, QJsonValue::Null},
        {u"same_session"_s, same},
    });
}

local_http::HttpAnswer cwCcPublicConfig(DemoBackend& backend, const DemoCall& call) {
    const std::optional<QJsonObject> resto = backend.store().find(kCwRestos, call.arg(0));
    const std::optional<QJsonObject> config =
        backend.store().firstWhere(kCwCcConfigs, u"id_resto"_s, call.arg(0));
    if (!resto || !config) {
        return reply::error(404, u"Ce restaurant ne propose pas le Click & Collect."_s,
                            u"CLICK_COLLECT_NOT_FOUND"_s);
    }
    const std::optional<QJsonObject> table =
        backend.store().find(kCwTables, cwText(*config, "id_table_comptoir"));
    return reply::json(QJsonObject{
        {u"resto_id"_s, call.arg(0)},
        {u"resto_nom"_s, resto->value("nom"_L1)},
        {u"enabled"_s, config->value("enabled"_L1).toBool()},
        // A configuration without its counter yet (a closed one) names no table.
        {u"table_id"_s, cwText(*config, "id_table_comptoir")},
        {u"table_numero"_s, config->value("comptoir_numero"_L1)},
        {u"payment_mode"_s, table ? table->value("payment_mode"_L1) : QJsonValue(u"PAY_BEFORE_ORDER"_s)},
        {u"is_table_service"_s, false},
        {u"ordering_enabled"_s, resto->value("online_ordering_enabled"_L1).toBool(true)},
        {u"prep_time_minutes"_s, config->value("prep_time_minutes"_L1)},
        {u"pickup_message"_s, config->value("pickup_message"_L1)},
        {u"is_open"_s, resto->value("is_open"_L1).toBool()},
        {u"service_windows"_s, config->value("service_windows"_L1)},
    });
}

// One line of the shared cart as the customer pages read it.
QJsonObject cwCartItem(DemoBackend& backend, const QHash<QString, QJsonObject>& items,
                       const QJsonObject& line) {
    const bool isMenu = cwText(line, "kind") == u"menu";
    const QString itemId = cwText(line, isMenu ? "id_menu" : "id_produit");
    const QJsonObject item = items.value(itemId);
    const double amount = line.value("montant_ttc"_L1).toDouble();
    const QString unit = cwMoney(amount);
    // A line discount comes with its amount; a line without one carries none (the sheets show a
    // banner for any amount they receive).
    const double remise = amount - cwLineDue(line);
    const QJsonArray components = pos_rows::chosenComponents(item, line.value("components"_L1).toArray());
    QJsonArray sections;
    for (const QJsonValue& value : line.value("sections"_L1).toArray()) {
        const QJsonObject chosen = value.toObject();
        QJsonArray choix;
        QJsonObject menuSection;
        for (const QJsonValue& offered : item.value("sectionsMenu"_L1).toArray()) {
            if (cwText(offered.toObject(), "id") == cwText(chosen, "id_section")) {
                menuSection = offered.toObject();
            }
        }
        for (const QJsonValue& produit : chosen.value("produits"_L1).toArray()) {
            const QJsonObject p = produit.toObject();
            // The supplement the menu asks for this product in this section.
            double extra = 0;
            for (const QJsonValue& offered : menuSection.value("produitsMenu"_L1).toArray()) {
                if (cwText(offered.toObject(), "id") == cwText(p, "id_produit")) {
                    extra = offered.toObject().value("prix_extra"_L1).toDouble();
                }
            }
            const QJsonObject product = items.value(cwText(p, "id_produit"));
            choix.append(QJsonObject{{u"contenir_id"_s, line.value("id"_L1)},
                                     {u"produit_id"_s, p.value("id_produit"_L1)},
                                     {u"nom"_s, product.value("nom"_L1)},
                                     {u"description"_s, product.value("description"_L1)},
                                     {u"remarques"_s, p.value("remarques"_L1)},
                                     {u"extras"_s, QJsonObject{{u"menu_prix_extra"_s, extra},
                                                               {u"components_extra"_s, 0.0},
                                                               {u"total_extra"_s, extra}}},
                                     {u"components"_s, QJsonArray{}}});
        }
        const QString nom = cwText(menuSection, "nom");
        sections.append(QJsonObject{
            {u"section_id"_s, chosen.value("id_section"_L1)}, {u"nom"_s, nom}, {u"choix"_s, choix}});
    }
    Q_UNUSED(backend);
    return QJsonObject{{u"ligne_id"_s, line.value("id"_L1)},
                       {u"id_payeur"_s, line.value("id_client_payeur"_L1)},
                       {u"produit_id"_s, itemId},
                       {u"is_menu"_s, isMenu},
                       {u"est_personnalisable"_s, item.value("est_personnalisable"_L1).toBool()},
                       {u"produit_nom"_s, item.value("nom"_L1).toString(cwText(line, "designation"))},
                       {u"unit_price"_s, unit},
                       {u"unit_price_after_remise"_s, cwMoney(amount - remise)},
                       {u"remise"_s, remise > 0 ? QJsonValue(cwMoney(remise)) : QJsonValue()},
                       {u"photo_url"_s, item.value("path_image"_L1)},
                       {u"description"_s, item.value("description"_L1)},
                       {u"remarques"_s, line.value("remarques"_L1)},
                       {u"components"_s, components},
                       {u"sections"_s, sections},
                       {u"service_tps_estimation"_s, 0},
                       {u"pickup_code"_s, QJsonValue::Null}};
}

// One member's part: their lines (or the staff's), in the cart or in the wish list.
QJsonObject cwCartSection(DemoBackend& backend, const QHash<QString, QJsonObject>& items,
                          const QString& clientId, const QString& name, bool employee,
                          const QList<QJsonObject>& lines) {
    QJsonArray out;
    double total = 0;
    for (const QJsonObject& line : lines) {
        out.append(cwCartItem(backend, items, line));
        total += cwLineDue(line);
    }
    return QJsonObject{{u"client_id"_s, clientId},
                       {u"client_nom"_s, name},
                       {u"items"_s, out},
                       {u"total_by_client"_s, cwMoney(total)},
                       {u"is_employee"_s, employee}};
}

bool cwInSharedCart(const QJsonObject& line) {
    return cwText(line, "statut") == kCwInCart && !line.value("panier_secondaire"_L1).toBool();
}

local_http::HttpAnswer cwSharedCart(DemoBackend& backend, const DemoCall& call) {
    const std::optional<QJsonObject> order = backend.store().find(kCwCommandes, call.query(u"commande_id"_s));
    if (!order) {
        return reply::notFound(u"Commande introuvable."_s);
    }
    if (auto refused = refuseForeignGuestIds(
            backend, {.tableId = call.query(u"id_table"_s), .orderId = cwText(*order, "id")})) {
        return *refused;
    }
    if (cwText(*order, "id_table") != call.query(u"id_table"_s)) {
        return reply::notFound(u"Commande introuvable."_s);
    }
    const QHash<QString, QJsonObject> items = pos_rows::tillItems(backend, cwText(*order, "id_resto"));
    const QList<QJsonObject> lines =
        backend.store().where(kCwContenir, u"id_commande"_s, order->value("id"_L1));
    QJsonArray sections;
    double total = 0;
    for (const QJsonObject& client :
         backend.store().where(kCwClients, u"id_commande"_s, order->value("id"_L1))) {
        QList<QJsonObject> mine;
        for (const QJsonObject& line : lines) {
            if (cwText(line, "id_client") == cwText(client, "id") && cwInSharedCart(line)) {
                mine.append(line);
                total += cwLineDue(line);
            }
        }
        sections.append(cwCartSection(backend, items, cwText(client, "id"), cwText(client, "nom"),
                                      client.value("is_employee"_L1).toBool(), mine));
    }
    return reply::json(QJsonObject{
        {u"total"_s, cwMoney(total)}, {u"sections"_s, sections}, {u"deposit_credit_remaining"_s, 0.0}});
}

local_http::HttpAnswer cwWishList(DemoBackend& backend, const DemoCall& call) {
    const std::optional<QJsonObject> client = backend.store().find(kCwClients, call.query(u"client_id"_s));
    if (!client) {
        return reply::notFound(u"Client introuvable."_s);
    }
    if (auto refused = refuseForeignGuestIds(
            backend, {.tableId = call.query(u"id_table"_s), .clientIds = {cwText(*client, "id")}})) {
        return *refused;
    }
    QList<QJsonObject> kept;
    for (const QJsonObject& line :
         backend.store().where(kCwContenir, u"id_client"_s, client->value("id"_L1))) {
        if (line.value("panier_secondaire"_L1).toBool() && cwText(line, "statut") == kCwInCart) {
            kept.append(line);
        }
    }
    const QHash<QString, QJsonObject> items = pos_rows::tillItems(backend, call.query(u"id_resto"_s));
    return reply::json(
        cwCartSection(backend, items, cwText(*client, "id"), cwText(*client, "nom"), false, kept));
}

local_http::HttpAnswer cwQuantities(DemoBackend& backend, const DemoCall& call) {
    QMap<QString, int> counts;
    for (const QJsonObject& line :
         backend.store().where(kCwContenir, u"id_client"_s, call.query(u"client_id"_s))) {
        if (cwInSharedCart(line)) {
            counts[cwText(line, cwText(line, "kind") == u"menu" ? "id_menu" : "id_produit")] += 1;
        }
    }
    QJsonArray out;
    for (auto it = counts.cbegin(); it != counts.cend(); ++it) {
        out.append(QJsonObject{{u"id_produit"_s, it.key()}, {u"quantite"_s, it.value()}});
    }
    return reply::json(out);
}

// The client, its open order and table, or the answer refusing the request.
struct CwClientContext {
    QJsonObject client;
    QJsonObject order;
};

std::variant<CwClientContext, local_http::HttpAnswer> cwClientContext(DemoBackend& backend,
                                                                      const QString& clientId) {
    const std::optional<QJsonObject> client = backend.store().find(kCwClients, clientId);
    if (!client) {
        return reply::notFound(u"Client introuvable."_s);
    }
    const std::optional<QJsonObject> order =
        backend.store().find(kCwCommandes, cwText(*client, "id_commande"));
    if (!order || cwText(*order, "statut_commande") != u"OUVERTE") {
        return reply::error(409, u"La commande de ce client n'est plus ouverte."_s);
    }
    return CwClientContext{*client, *order};
}

QJsonObject cwStoreGuestLine(DemoBackend& backend, const CwClientContext& context, QJsonObject line) {
    const QHash<QString, QJsonObject> items = pos_rows::tillItems(backend, cwText(context.order, "id_resto"));
    const QString itemId = cwText(line, cwText(line, "kind") == u"menu" ? "id_menu" : "id_produit");
    line.insert(u"id"_s, DemoStore::newId(u"ligne"_s));
    line.insert(u"id_commande"_s, context.order.value("id"_L1));
    line.insert(u"statut"_s, kCwInCart);
    line.insert(u"panier_secondaire"_s, false);
    line.insert(u"montant_ttc"_s, std::round(pos_rows::linePrice(items, line) * 100.0) / 100.0);
    line.insert(u"designation"_s, items.value(itemId).value("nom"_L1));
    line.insert(u"created_at"_s, area::isoTime(backend.now()));
    return backend.store().insert(kCwContenir, line);
}

std::optional<local_http::HttpAnswer> cwRefuseUnknownItem(DemoBackend& backend,
                                                          const CwClientContext& context,
                                                          const QString& itemId) {
    const QHash<QString, QJsonObject> items = pos_rows::tillItems(backend, cwText(context.order, "id_resto"));
    if (!items.contains(itemId)) {
        return reply::error(409, u"Ce produit n'est plus disponible."_s, u"PRODUIT_INDISPONIBLE"_s);
    }
    return std::nullopt;
}

local_http::HttpAnswer cwPostLine(DemoBackend& backend, const DemoCall& call, bool withComponents) {
    const QJsonObject body = call.body();
    if (auto refused = refuseForeignGuestIds(
            backend, {.clientIds = {cwText(body, "id_client"), cwText(body, "id_client_payeur")}})) {
        return *refused;
    }
    auto context = cwClientContext(backend, cwText(body, "id_client"));
    if (auto* refused = std::get_if<local_http::HttpAnswer>(&context)) {
        return *refused;
    }
    const CwClientContext& c = std::get<CwClientContext>(context);
    const bool isMenu = body.value("is_menu"_L1).toBool();
    if (auto refused = cwRefuseUnknownItem(backend, c, cwText(body, "id_produit"))) {
        return *refused;
    }
    QJsonObject line{{u"kind"_s, isMenu ? u"menu"_s : u"produit"_s},
                     {isMenu ? u"id_menu"_s : u"id_produit"_s, body.value("id_produit"_L1)},
                     {u"id_client"_s, body.value("id_client"_L1)},
                     {u"id_client_payeur"_s, body.value("id_client_payeur"_L1)},
                     {u"remarques"_s, body.value("remarques"_L1)}};
    if (withComponents) {
        line.insert(u"components"_s, body.value("components"_L1).toArray());
    }
    const QJsonObject stored = cwStoreGuestLine(backend, c, line);
    return reply::json(QJsonObject{{u"id"_s, stored.value("id"_L1)}}, 201);
}

local_http::HttpAnswer cwPostMenu(DemoBackend& backend, const DemoCall& call) {
    const QJsonObject body = call.body();
    if (auto refused = refuseForeignGuestIds(
            backend, {.tableId = cwText(body, "id_table"),
                      .clientIds = {cwText(body, "id_client"), cwText(body, "id_client_payeur")}})) {
        return *refused;
    }
    auto context = cwClientContext(backend, cwText(body, "id_client"));
    if (auto* refused = std::get_if<local_http::HttpAnswer>(&context)) {
        return *refused;
    }
    const CwClientContext& c = std::get<CwClientContext>(context);
    if (auto refused = cwRefuseUnknownItem(backend, c, cwText(body, "id_menu"))) {
        return *refused;
    }
    const QJsonObject stored =
        cwStoreGuestLine(backend, c,
                         QJsonObject{{u"kind"_s, u"menu"_s},
                                     {u"id_menu"_s, body.value("id_menu"_L1)},
                                     {u"id_client"_s, body.value("id_client"_L1)},
                                     {u"id_client_payeur"_s, body.value("id_client_payeur"_L1)},
                                     {u"sections"_s, body.value("sections"_L1).toArray()}});
    return reply::json(QJsonArray{QJsonObject{{u"id"_s, stored.value("id"_L1)}}}, 201);
}

// The guest's own line still in the cart, or the answer refusing to touch it.
std::variant<QJsonObject, local_http::HttpAnswer> cwOwnCartLine(DemoBackend& backend, const QString& lineId,
                                                                const QString& tableId) {
    const std::optional<QJsonObject> line = backend.store().find(kCwContenir, lineId);
    const std::optional<QJsonObject> order =
        line ? backend.store().find(kCwCommandes, cwText(*line, "id_commande")) : std::nullopt;
    if (!line || !order || cwText(*order, "id_table") != tableId) {
        return reply::notFound(u"Ligne introuvable."_s);
    }
    if (cwText(*line, "statut") != kCwInCart) {
        return reply::error(409, u"Cette ligne est déjà partie en préparation."_s);
    }
    return *line;
}

local_http::HttpAnswer cwDeleteLine(DemoBackend& backend, const DemoCall& call) {
    if (auto refused = refuseForeignGuestIds(backend, {.tableId = call.query(u"id_table"_s),
                                                       .clientIds = {call.query(u"id_client"_s)},
                                                       .lineIds = {call.query(u"id_ligne"_s)}})) {
        return *refused;
    }
    auto line = cwOwnCartLine(backend, call.query(u"id_ligne"_s), call.query(u"id_table"_s));
    if (auto* refused = std::get_if<local_http::HttpAnswer>(&line)) {
        return *refused;
    }
    backend.store().remove(kCwContenir, cwText(std::get<QJsonObject>(line), "id"));
    return reply::noContent();
}

local_http::HttpAnswer cwDeleteByProduct(DemoBackend& backend, const DemoCall& call) {
    const QString product = call.query(u"id_produit"_s);
    if (auto refused = refuseForeignGuestIds(
            backend, {.tableId = call.query(u"id_table"_s), .clientIds = {call.query(u"id_client"_s)}})) {
        return *refused;
    }
    // One unit goes: the guest's newest line of that product still in the cart.
    std::optional<QJsonObject> last;
    for (const QJsonObject& line :
         backend.store().where(kCwContenir, u"id_client"_s, call.query(u"id_client"_s))) {
        const QString itemId = cwText(line, cwText(line, "kind") == u"menu" ? "id_menu" : "id_produit");
        if (itemId == product && cwInSharedCart(line)) {
            last = line;
        }
    }
    if (!last) {
        return reply::notFound(u"Aucune ligne de ce produit dans le panier."_s);
    }
    backend.store().remove(kCwContenir, cwText(*last, "id"));
    return reply::noContent();
}

local_http::HttpAnswer cwMoveLine(DemoBackend& backend, const DemoCall& call, bool toWishList) {
    const QJsonObject body = call.body();
    if (auto refused = refuseForeignGuestIds(
            backend, {.tableId = cwText(body, "table_id"), .lineIds = {cwText(body, "contenir_id")}})) {
        return *refused;
    }
    auto line = cwOwnCartLine(backend, cwText(body, "contenir_id"), cwText(body, "table_id"));
    if (auto* refused = std::get_if<local_http::HttpAnswer>(&line)) {
        return *refused;
    }
    backend.store().merge(kCwContenir, cwText(std::get<QJsonObject>(line), "id"),
                          QJsonObject{{u"panier_secondaire"_s, toWishList}});
    return reply::noContent();
}

// Lines just sent: the order's total grows by what they cost and the kitchen gets them as a run.
void cwDispatchToKitchen(DemoBackend& backend, const QJsonObject& order, const QList<QJsonObject>& sent,
                         double added) {
    QJsonObject updated = order;
    updated.insert(u"total"_s, std::round((order.value("total"_L1).toDouble() + added) * 100.0) / 100.0);
    updated.insert(u"updated_at"_s, area::isoTime(backend.now()));
    backend.store().replace(kCwCommandes, updated);
    kitchen_runs::dispatch(backend, updated, sent);
}

// A send that found nothing left in the cart (of the table, or of `ownerId` when given): most
// often a table-mate sent it a moment before, whose name the answer gives, so that the guest
// hears who did rather than of an error.
local_http::HttpAnswer cwNothingToSend(DemoBackend& backend, const QJsonObject& order,
                                       const QString& ownerId) {
    QJsonObject body{{u"detail"_s, u"Le panier est vide."_s}, {u"code"_s, u"CART_EMPTY"_s}};
    QString lastSentAt;
    QString senderId;
    for (const QJsonObject& line :
         backend.store().where(kCwContenir, u"id_commande"_s, order.value("id"_L1))) {
        if (cwText(line, "statut") != kCwSent ||
            (!ownerId.isEmpty() && cwText(line, "id_client") != ownerId) ||
            cwText(line, "sent_by").isEmpty() || cwText(line, "sent_at") < lastSentAt) {
            continue;
        }
        lastSentAt = cwText(line, "sent_at");
        senderId = cwText(line, "sent_by");
    }
    if (const std::optional<QJsonObject> sender =
            senderId.isEmpty() ? std::nullopt : backend.store().find(kCwClients, senderId)) {
        body.insert(u"sent_by"_s, sender->value("nom"_L1));
    }
    return reply::json(body, 409);
}

local_http::HttpAnswer cwSendToPreparation(DemoBackend& backend, const DemoCall& call) {
    const QJsonObject body = call.body();
    const std::optional<QJsonObject> order = backend.store().find(kCwCommandes, cwText(body, "commande_id"));
    if (!order || cwText(*order, "statut_commande") != u"OUVERTE") {
        return reply::notFound(u"Commande introuvable."_s);
    }
    const QString scope = cwText(body, "scope");
    if (scope != u"COMMAND_ALL_PANIER" && scope != u"COMMAND_CLIENT_PANIER") {
        return reply::invalid({{u"scope"_s, u"Valeur inconnue."_s}});
    }
    const QString clientId = cwText(body, "client_id");
    if (scope == u"COMMAND_CLIENT_PANIER" && clientId.isEmpty()) {
        return reply::invalid({{u"client_id"_s, u"Ce champ est requis."_s}});
    }
    if (auto refused =
            refuseForeignGuestIds(backend, {.orderId = cwText(*order, "id"), .clientIds = {clientId}})) {
        return *refused;
    }
    QList<QJsonObject> sent;
    double added = 0;
    // One instant for the whole sending: the screens gather the units sent together by it.
    const QString sentAt = area::isoTime(backend.now());
    for (QJsonObject line : backend.store().where(kCwContenir, u"id_commande"_s, order->value("id"_L1))) {
        if (!cwInSharedCart(line) ||
            (scope == u"COMMAND_CLIENT_PANIER" && cwText(line, "id_client") != clientId)) {
            continue;
        }
        line.insert(u"statut"_s, kCwSent);
        line.insert(u"sent_at"_s, sentAt);
        line.insert(u"sent_by"_s, clientId);
        backend.store().replace(kCwContenir, line);
        added += cwLineDue(line);
        sent.append(line);
    }
    if (sent.isEmpty()) {
        return cwNothingToSend(backend, *order, scope == u"COMMAND_CLIENT_PANIER" ? clientId : QString());
    }
    cwDispatchToKitchen(backend, *order, sent, added);
    return reply::noContent();
}

// A part of the guest's made free by loyalty rewards: settled without a payment, then sent to the
// kitchen. Refused while any of the lines still costs something.
local_http::HttpAnswer cwPayOffert(DemoBackend& backend, const DemoCall& call) {
    const QJsonObject body = call.body();
    const std::optional<QJsonObject> order = backend.store().find(kCwCommandes, cwText(body, "commande_id"));
    const QString clientId = cwText(body, "client_id");
    if (!order || cwText(*order, "statut_commande") != u"OUVERTE") {
        return reply::notFound(u"Commande introuvable."_s);
    }
    const QJsonArray ids = body.value("line_ids"_L1).toArray();
    if (ids.isEmpty()) {
        return reply::invalid({{u"line_ids"_s, u"Ce champ est requis."_s}});
    }
    QStringList lineIds;
    for (const QJsonValue& id : ids) {
        lineIds.append(id.toString());
    }
    if (auto refused = refuseForeignGuestIds(
            backend, {.orderId = cwText(*order, "id"), .clientIds = {clientId}, .lineIds = lineIds})) {
        return *refused;
    }
    QList<QJsonObject> lines;
    double due = 0;
    for (const QJsonValue& id : ids) {
        const std::optional<QJsonObject> line = backend.store().find(kCwContenir, id.toString());
        if (!line || cwText(*line, "id_commande") != order->value("id"_L1).toString() ||
            cwText(*line, "id_client_payeur") != clientId || !cwInSharedCart(*line)) {
            return reply::notFound(u"Article introuvable."_s);
        }
        due += cwLineDue(*line);
        lines.append(*line);
    }
    if (std::round(due * 100.0) != 0) {
        return reply::error(409, u"Le total n'est pas nul."_s, u"LOYALTY_PAYMENT_NOT_FREE"_s);
    }
    clientWebSettlePaidLines(backend, *order, lines);
    return reply::json(QJsonObject{{u"commande_id"_s, order->value("id"_L1)}, {u"line_ids"_s, ids}});
}

local_http::HttpAnswer cwPostClient(DemoBackend& backend, const DemoCall& call) {
    const QJsonObject body = call.body();
    const std::optional<QJsonObject> order = backend.store().find(kCwCommandes, cwText(body, "id_commande"));
    if (!order || cwText(*order, "statut_commande") != u"OUVERTE") {
        return reply::notFound(u"Commande introuvable."_s);
    }
    const QJsonObject client =
        backend.store().insert(kCwClients, QJsonObject{{u"id"_s, DemoStore::newId(u"client"_s)},
                                                       {u"id_commande"_s, order->value("id"_L1)},
                                                       {u"nom"_s, body.value("nom"_L1)},
                                                       {u"is_employee"_s, false}});
    return reply::json(QJsonObject{{u"id"_s, client.value("id"_L1)}, {u"nom"_s, client.value("nom"_L1)}},
                       201);
}

local_http::HttpAnswer cwRenameClient(DemoBackend& backend, const DemoCall& call) {
    const QString name = cwText(call.body(), "new_name");
    if (name.trimmed().isEmpty() || name.size() > 40) {
        return reply::invalid({{u"new_name"_s, u"Le nom doit compter de 1 à 40 caractères."_s}});
    }
    if (!backend.store().merge(kCwClients, call.arg(0), QJsonObject{{u"nom"_s, name}})) {
        return reply::notFound(u"Client introuvable."_s);
    }
    return reply::noContent();
}

local_http::HttpAnswer cwPostCommande(DemoBackend& backend, const DemoCall& call) {
    const QJsonObject body = call.body();
    const std::optional<QJsonObject> table = backend.store().find(kCwTables, cwText(body, "id_table"));
    if (!table) {
        return reply::notFound(u"Table introuvable."_s);
    }
    if (const std::optional<QJsonObject> open = cwOpenOrderOf(backend, cwText(*table, "id"))) {
        return reply::json(QJsonObject{{u"id_commande"_s, open->value("id"_L1)},
                                       {u"is_request"_s, false},
                                       {u"id_request"_s, QJsonValue::Null},
                                       {u"already_open"_s, true},
                                       {u"numero_commande"_s, open->value("numero_commande"_L1)}});
    }
    const bool emporter = body.value("is_emporter"_L1).toBool();
    if (!emporter && cwText(*table, "payment_mode") == u"PAY_AT_END") {
        // A table that pays at the end is opened by the staff: the guest's request waits for them.
        const QJsonObject request = cwNewOpenRequest(backend, *table);
        return reply::json(QJsonObject{{u"id_commande"_s, QJsonValue::Null},
                                       {u"is_request"_s, true},
                                       {u"id_request"_s, request.value("id"_L1)},
                                       {u"already_open"_s, false},
                                       {u"numero_commande"_s, QJsonValue::Null}},
                           201);
    }
    const QJsonObject order = cwNewOrder(backend, *table, emporter);
    return reply::json(QJsonObject{{u"id_commande"_s, order.value("id"_L1)},
                                   {u"is_request"_s, false},
                                   {u"id_request"_s, QJsonValue::Null},
                                   {u"already_open"_s, false},
                                   {u"numero_commande"_s, order.value("numero_commande"_L1)}},
                       201);
}

local_http::HttpAnswer cwLastOpenOrder(DemoBackend& backend, const DemoCall& call) {
    const std::optional<QJsonObject> open = cwOpenOrderOf(backend, call.arg(0));
    if (!open) {
        return reply::noContent();
    }
    return reply::json(
        QJsonObject{{u"id_commande"_s, open->value("id"_L1)},
                    {u"numero_commande"_s, QString::number(open->value("numero_commande"_L1).toInteger())}});
}

local_http::HttpAnswer cwCanAddToCart(DemoBackend& backend, const DemoCall& call) {
    const std::optional<QJsonObject> table = backend.store().find(kCwTables, call.query(u"table_id"_s));
    if (!table) {
        return reply::notFound(u"Table introuvable."_s);
    }
    const QJsonObject resto =
        backend.store().find(kCwRestos, cwText(*table, "id_resto")).value_or(QJsonObject{});
    QJsonValue reason = QJsonValue::Null;
    QJsonValue message = QJsonValue::Null;
    if (!resto.value("is_open"_L1).toBool()) {
        reason = u"RESTO_CLOSED"_s;
    } else if (!resto.value("online_ordering_enabled"_L1).toBool(true)) {
        reason = u"ONLINE_ORDERING_DISABLED"_s;
        message = resto.value("online_ordering_disabled_reason"_L1);
    } else if (!table->value("ordering_enabled"_L1).toBool(true)) {
        reason = u"TABLE_ORDERING_DISABLED"_s;
    } else if (table->value("reserved_for_online"_L1).toBool()) {
        reason = u"TABLE_RESERVED"_s;
    }
    bool reset = false;
    const QString commandeId = call.query(u"commande_id"_s);
    if (!commandeId.isEmpty()) {
        const std::optional<QJsonObject> order = backend.store().find(kCwCommandes, commandeId);
        reset = !order || cwText(*order, "statut_commande") != u"OUVERTE" ||
                cwText(*order, "id_table") != cwText(*table, "id");
    }
    return reply::json(QJsonObject{{u"is_resto_valid"_s, reason.isNull()},
                                   {u"should_reset_cache"_s, reset},
                                   {u"reason"_s, reason},
                                   {u"disabled_reason_message"_s, message}});
}

QJsonObject cwOpenRequestAnswer(const QJsonObject& request) {
    QJsonObject out{{u"id"_s, request.value("id"_L1)},
                    {u"id_resto"_s, request.value("id_resto"_L1)},
                    {u"id_table"_s, request.value("id_table"_L1)},
                    {u"id_commande"_s, request.value("id_commande"_L1)},
                    {u"status"_s, request.value("status"_L1)},
                    {u"handled_by_user_id"_s, QJsonValue::Null},
                    {u"handled_at"_s, QJsonValue::Null},
                    {u"refusal_reason"_s, QJsonValue::Null},
                    {u"created_at"_s, request.value("created_at"_L1)},
                    {u"updated_at"_s, request.value("updated_at"_L1)}};
    if (out.value("id_commande"_L1).isUndefined()) {
        out.insert(u"id_commande"_s, QJsonValue::Null);
    }
    return out;
}

local_http::HttpAnswer cwCreateOpenRequest(DemoBackend& backend, const DemoCall& call) {
    const QJsonObject body = call.body();
    const std::optional<QJsonObject> table = backend.store().find(kCwTables, cwText(body, "id_table"));
    if (!table || cwText(*table, "id_resto") != cwText(body, "id_resto")) {
        return reply::notFound(u"Table introuvable."_s);
    }
    const QJsonObject request = cwNewOpenRequest(backend, *table);
    return reply::json(cwOpenRequestAnswer(request), 201);
}

local_http::HttpAnswer cwOpenRequestStatus(DemoBackend& backend, const DemoCall& call) {
    const std::optional<QJsonObject> request = backend.store().find(kCwOpenRequests, call.arg(0));
    if (!request) {
        return reply::notFound(u"Demande introuvable."_s);
    }
    const QJsonObject answer = cwOpenRequestAnswer(*request);
    return reply::json(QJsonObject{
        {u"id"_s, answer.value("id"_L1)},
        {u"status"_s, answer.value("status"_L1)},
        {u"id_commande"_s, answer.value("id_commande"_L1)},
        {u"refusal_reason"_s, request->value("refusal_reason"_L1).isString()
                                  ? request->value("refusal_reason"_L1)
                                  : QJsonValue(QJsonValue::Null)},
        {u"handled_at"_s, request->value("handled_at"_L1).isString() ? request->value("handled_at"_L1)
                                                                     : QJsonValue(QJsonValue::Null)}});
}

// A guest calls a waiter: refused (403) when the order is no longer on that table.
local_http::HttpAnswer cwServiceRequest(DemoBackend& backend, const DemoCall& call) {
    const QJsonObject body = call.body();
    static const QStringList kTypes{u"PAYMENT_TPE"_s, u"PAYMENT_CASH"_s, u"NEED_WATER"_s, u"OTHER"_s};
    if (!kTypes.contains(cwText(body, "request_type"))) {
        return reply::invalid({{u"request_type"_s, u"Valeur inconnue."_s}});
    }
    const std::optional<QJsonObject> table = backend.store().find(kCwTables, cwText(body, "id_table"));
    if (!table || cwText(*table, "id_resto") != cwText(body, "id_resto")) {
        return reply::notFound(u"Table introuvable."_s);
    }
    const QString commandeId = cwText(body, "id_commande");
    if (!commandeId.isEmpty()) {
        const std::optional<QJsonObject> order = backend.store().find(kCwCommandes, commandeId);
        if (!order || cwText(*order, "id_table") != cwText(*table, "id")) {
            return reply::error(403, u"Cette commande n'est plus sur cette table."_s, u"TABLE_CHANGED"_s);
        }
    }
    if (auto refused = refuseForeignGuestIds(backend, {.tableId = cwText(*table, "id"),
                                                       .orderId = commandeId,
                                                       .clientIds = {cwText(body, "id_client")}})) {
        return *refused;
    }
    static const QHash<QString, QString> kLabels{{u"PAYMENT_TPE"_s, u"Paiement par carte"_s},
                                                 {u"PAYMENT_CASH"_s, u"Paiement en espèces"_s},
                                                 {u"NEED_WATER"_s, u"Une carafe d'eau"_s},
                                                 {u"OTHER"_s, u"Appel d'un serveur"_s}};
    const QString type = cwText(body, "request_type");
    QJsonObject item = cwInboxTable(*table);
    const QString id = DemoStore::newId(u"service-request"_s);
    item.insert(u"id"_s, id);
    item.insert(u"kind"_s, u"SERVICE_REQUEST"_s);
    item.insert(u"status"_s, u"PENDING"_s);
    item.insert(u"service_request_id"_s, id);
    item.insert(u"commande_id"_s,
                commandeId.isEmpty() ? QJsonValue(QJsonValue::Null) : QJsonValue(commandeId));
    item.insert(u"id_client"_s, body.value("id_client"_L1));
    item.insert(u"request_type"_s, type);
    item.insert(u"display_label"_s, kLabels.value(type));
    item.insert(u"custom_reason"_s, body.value("custom_reason"_L1));
    cwToInbox(backend, cwText(*table, "id_resto"), u"service_request_created"_s, item);
    return reply::json(QJsonObject{{u"id"_s, id}}, 201);
}

// A guest asks to cancel a line sent to the kitchen; the waiters see it first.
local_http::HttpAnswer cwCancelRequest(DemoBackend& backend, const DemoCall& call) {
    const QJsonObject body = call.body();
    const QString reason = cwText(body, "reason");
    if (reason.size() < 5 || reason.size() > 150) {
        return reply::invalid({{u"reason"_s, u"Le motif doit compter de 5 à 150 caractères."_s}});
    }
    const std::optional<QJsonObject> line = backend.store().find(kCwContenir, cwText(body, "id_contenir"));
    const std::optional<QJsonObject> order = backend.store().find(kCwCommandes, cwText(body, "id_commande"));
    if (!line || !order || cwText(*line, "id_commande") != cwText(*order, "id")) {
        return reply::notFound(u"Ligne introuvable."_s);
    }
    if (auto refused = refuseForeignGuestIds(
            backend,
            {.orderId = cwText(*order, "id"), .clientIds = {cwText(body, "requested_by_client_id")}})) {
        return *refused;
    }
    const QJsonObject table =
        backend.store().find(kCwTables, cwText(*order, "id_table")).value_or(QJsonObject{});
    QJsonObject item = cwInboxTable(table);
    const QString id = DemoStore::newId(u"cancel-request"_s);
    item.insert(u"id"_s, id);
    item.insert(u"kind"_s, u"CANCEL_REQUEST"_s);
    item.insert(u"status"_s, u"PENDING_SERVICE"_s);
    item.insert(u"cancel_request_id"_s, id);
    item.insert(u"commande_id"_s, order->value("id"_L1));
    item.insert(u"contenir_id"_s, line->value("id"_L1));
    item.insert(u"produit_nom"_s, line->value("designation"_L1));
    item.insert(u"reason"_s, reason);
    item.insert(u"requested_by_type"_s, u"CLIENT"_s);
    item.insert(u"requested_by_client_id"_s, body.value("requested_by_client_id"_L1));
    item.insert(u"target_channel"_s, u"SERVICE"_s);
    cwToInbox(backend, cwText(*order, "id_resto"), u"cancel_request_created_for_service"_s, item);
    return reply::json(QJsonObject{{u"id"_s, id}}, 201);
}

local_http::HttpAnswer cwSectionsWithChoices(DemoBackend& backend, const DemoCall& call) {
    const QHash<QString, QJsonObject> items = pos_rows::tillItems(backend, call.query(u"resto_id"_s));
    const QJsonObject item = items.value(call.arg(0));
    if (item.isEmpty() || item.value("is_menu"_L1).toBool()) {
        return reply::notFound(u"Produit introuvable."_s);
    }
    const QJsonObject detail{{u"id"_s, item.value("id"_L1)},
                             {u"nom"_s, item.value("nom"_L1)},
                             {u"description"_s, item.value("description"_L1)},
                             {u"prix"_s, item.value("prix"_L1)},
                             {u"path_image"_s, item.value("path_image"_L1)},
                             {u"est_personnalisable"_s, item.value("est_personnalisable"_L1).toBool()},
                             {u"allergenes"_s, item.value("allergenes"_L1)},
                             {u"sectionsProduit"_s, item.value("sectionsProduit"_L1)}};
    return reply::json(
        menu_translations::inLanguage(backend.store(), detail, call.query(u"lang"_s)).toObject());
}

}  // namespace

QJsonObject clientWebLineJson(DemoBackend& backend, const QString& restoId, const QJsonObject& line) {
    return cwCartItem(backend, pos_rows::tillItems(backend, restoId), line);
}

void clientWebSettlePaidLines(DemoBackend& backend, const QJsonObject& order,
                              const QList<QJsonObject>& lines) {
    QList<QJsonObject> sent;
    const QString sentAt = area::isoTime(backend.now());
    for (QJsonObject line : lines) {
        // A line paid from the cart goes to the kitchen with its payment, all at one instant.
        if (cwText(line, "statut") == kCwInCart) {
            line.insert(u"statut"_s, kCwSent);
            line.insert(u"sent_at"_s, sentAt);
            line.insert(u"sent_by"_s, line.value("id_client_payeur"_L1));
            sent.append(line);
        }
        // What the guest paid stays the line's, as on the till, so that a discount granted
        // afterwards does not re-price it.
        line.insert(u"paye"_s, true);
        line.insert(u"montant_paye"_s, std::round(cwLineDue(line) * 100.0) / 100.0);
        line.insert(u"paye_at"_s, area::isoTime(backend.now()));
        backend.store().replace(kCwContenir, line);
    }
    if (!sent.isEmpty()) {
        cwDispatchToKitchen(backend, order, sent, 0);
    }
}

QJsonObject clientWebBillOf(DemoBackend& backend, const QJsonObject& order) {
    const QHash<QString, QJsonObject> items = pos_rows::tillItems(backend, cwText(order, "id_resto"));
    const QList<QJsonObject> lines =
        backend.store().where(kCwContenir, u"id_commande"_s, order.value("id"_L1));
    QJsonArray sections;
    double total = 0;
    for (const QJsonObject& client :
         backend.store().where(kCwClients, u"id_commande"_s, order.value("id"_L1))) {
        QList<QJsonObject> due;
        bool paidSome = false;
        for (const QJsonObject& line : lines) {
            if (cwText(line, "id_client_payeur") != cwText(client, "id") ||
                line.value("panier_secondaire"_L1).toBool()) {
                continue;
            }
            // What the member still owes: every line of theirs not kept for later nor paid.
            if (line.value("paye"_L1).toBool()) {
                paidSome = true;
            } else {
                due.append(line);
                total += cwLineDue(line);
            }
        }
        // A member who has paid all they ordered owes nothing: no longer on the bill, rather than
        // shown with an empty cart.
        if (paidSome && due.isEmpty()) {
            continue;
        }
        sections.append(cwCartSection(backend, items, cwText(client, "id"), cwText(client, "nom"),
                                      client.value("is_employee"_L1).toBool(), due));
    }
    return QJsonObject{
        {u"total"_s, cwMoney(total)},
        {u"sections"_s, sections},
        {u"deposit_credit_remaining"_s, order.value("deposit_credit_remaining"_L1).toDouble()}};
}

std::optional<local_http::HttpAnswer> refuseForeignGuestIds(DemoBackend& backend, const GuestCallIds& ids) {
    // The order the call works on: the one it names, else the first named client's or line's.
    QString orderId = ids.orderId;
    const auto sameOrder = [&orderId](const QString& ofRow) {
        if (orderId.isEmpty()) {
            orderId = ofRow;
        }
        return ofRow == orderId;
    };
    bool tied = true;
    for (const QString& id : ids.clientIds) {
        const std::optional<QJsonObject> client =
            id.isEmpty() ? std::nullopt : backend.store().find(kCwClients, id);
        tied = tied && (!client || sameOrder(cwText(*client, "id_commande")));
    }
    for (const QString& id : ids.lineIds) {
        const std::optional<QJsonObject> line =
            id.isEmpty() ? std::nullopt : backend.store().find(kCwContenir, id);
        tied = tied && (!line || sameOrder(cwText(*line, "id_commande")));
    }
    if (tied && !ids.tableId.isEmpty() && !orderId.isEmpty()) {
        const std::optional<QJsonObject> order = backend.store().find(kCwCommandes, orderId);
        tied = !order || cwText(*order, "id_table") == ids.tableId;
    }
    if (tied) {
        return std::nullopt;
    }
    return reply::error(403, u"Cette session n'appartient pas à cette table."_s);
}

void settleCommandeOpenRequest(DemoBackend& backend, const QString& requestId, bool accepted,
                               const QString& refusalReason) {
    std::optional<QJsonObject> request = backend.store().find(kCwOpenRequests, requestId);
    if (!request || cwText(*request, "status") != u"PENDING") {
        return;
    }
    const QString now = area::isoTime(backend.now());
    request->insert(u"updated_at"_s, now);
    request->insert(u"handled_at"_s, now);
    if (accepted) {
        const std::optional<QJsonObject> table =
            backend.store().find(kCwTables, cwText(*request, "id_table"));
        std::optional<QJsonObject> order = cwOpenOrderOf(backend, cwText(*request, "id_table"));
        if (!order && table) {
            order = cwNewOrder(backend, *table, false);
        }
        request->insert(u"status"_s, u"ACCEPTED"_s);
        request->insert(u"id_commande"_s, order ? order->value("id"_L1) : QJsonValue(QJsonValue::Null));
    } else {
        request->insert(u"status"_s, u"REFUSED"_s);
        request->insert(u"refusal_reason"_s, refusalReason);
    }
    backend.store().replace(kCwOpenRequests, *request);
}

void addClientWebArea(DemoBackend& backend) {
    DemoBackend* b = &backend;
    const auto on = [&](const char* method, const QString& path,
                        std::function<local_http::HttpAnswer(DemoBackend&, const DemoCall&)> handler) {
        backend.route(method, path, Access::Public,
                      [b, handler](const DemoCall& call) { return handler(*b, call); });
    };
    on("GET", u"/restos/public/{}"_s, cwRestoPublic);
    on("GET", u"/qr-codes/scan/{}"_s, cwQrScan);
    on("GET", u"/clients/{}/can-switch-table/{}"_s, cwCanSwitchTable);
    on("GET", u"/click-and-collect/public/restaurants/{}/config"_s, cwCcPublicConfig);
    on("GET", u"/contenir/quantites-panier/"_s, cwQuantities);
    on("GET", u"/contenir/shared-cart-details/"_s, cwSharedCart);
    on("GET", u"/contenir/panier-secondaire-details/"_s, cwWishList);
    on("POST", u"/contenir/"_s, [](DemoBackend& d, const DemoCall& c) { return cwPostLine(d, c, false); });
    on("POST", u"/contenir/with-components/"_s,
       [](DemoBackend& d, const DemoCall& c) { return cwPostLine(d, c, true); });
    on("POST", u"/contenir/add_menu_with_components/"_s, cwPostMenu);
    on("DELETE", u"/contenir/client-panier/"_s, cwDeleteLine);
    on("DELETE", u"/contenir/delete-by-product/"_s, cwDeleteByProduct);
    on("PATCH", u"/contenir/panier_secondaire"_s,
       [](DemoBackend& d, const DemoCall& c) { return cwMoveLine(d, c, true); });
    on("PATCH", u"/contenir/panier"_s,
       [](DemoBackend& d, const DemoCall& c) { return cwMoveLine(d, c, false); });
    on("PATCH", u"/contenir/preparation"_s, cwSendToPreparation);
    on("POST", u"/customer-payment/pay-offert"_s, cwPayOffert);
    on("POST", u"/clients/"_s, cwPostClient);
    on("PATCH", u"/clients/{}/name"_s, cwRenameClient);
    on("POST", u"/commandes/"_s, cwPostCommande);
    on("GET", u"/commandes/tables/{}/last"_s, cwLastOpenOrder);
    on("GET", u"/customer-session/can-add-to-cart"_s, cwCanAddToCart);
    on("POST", u"/commande-open-requests/"_s, cwCreateOpenRequest);
    on("GET", u"/commande-open-requests/{}/status"_s, cwOpenRequestStatus);
    on("POST", u"/service-requests/"_s, cwServiceRequest);
    on("POST", u"/cancel-requests/"_s, cwCancelRequest);
    on("GET", u"/produits/sections-with-choices/{}"_s, cwSectionsWithChoices);
}

}  // namespace tavik::demo
