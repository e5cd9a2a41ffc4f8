// Stock articles with their containers and barcodes, the suppliers they come from, and the
// shared product bank the article dialog searches.

#include "areas/area_support.h"
#include "areas/catalogue_rows.h"
#include "areas/demo_areas.h"
#include "areas/stock_entries.h"
#include "areas/stock_ledger_area.h"

#include <QJsonArray>

#include <cmath>
#include <variant>

namespace tavik::demo {

using namespace Qt::StringLiterals;

namespace {

// Serves the stock screens from JSON rows in the demo store. An article or barcode row holds the
// ids of its supplier, rate or container, and their names and figures are joined on when the row
// is read, so a renamed supplier shows at once. The handlers that change something check the
// kStockManage right first, then the caller's restaurant and the body, and write last, so a
// refusal leaves the store as it was. recordStockEntry stands apart: it takes goods in, moving an
// article's level and average price and logging the movement. addStocksArea ties the handlers to
// their routes.
const QString kStockItems = catalogue_rows::kInventoryItems;
const QString kContainers = u"inventory_container_types"_s;
const QString kBarcodes = u"inventory_barcodes"_s;
const QString kSuppliers = u"fournisseurs"_s;
const QString kProductBank = u"banque_produits"_s;
const QString kStockManage = u"stock.manage"_s;

// A missing, null or non-string value comes back as an empty string, so callers can compare or
// look up the result without testing the type first.
QString stockText(const QJsonObject& row, QLatin1StringView key) {
    return row.value(key).toString();
}

// Null stands in for a missing row, so the screens still find the key. A row that is found but
// lacks the key gives Undefined instead, and QJsonObject::insert removes a key whose value is
// Undefined.
QJsonValue orNull(const std::optional<QJsonObject>& row, QLatin1StringView key) {
    return row ? row->value(key) : QJsonValue(QJsonValue::Null);
}

// Adds the container's name and capacity to a copy of the barcode row. They are read afresh on
// each call and not stored with the barcode, so an edited container shows its new values here; a
// barcode without a container gets null for both.
QJsonObject barcodeRecord(const DemoStore& store, const QJsonObject& barcode) {
    const auto container = store.find(kContainers, stockText(barcode, "container_type_id"_L1));
    QJsonObject out = barcode;
    out.insert(u"container_nom"_s, orNull(container, "nom"_L1));
    out.insert(u"container_contenance"_s, orNull(container, "contenance"_L1));
    return out;
}

// An article as the stock screens read it: its row plus its supplier's name, purchase rate,
// default container and barcodes.
QJsonObject itemRecord(const DemoStore& store, const QJsonObject& item) {
    const QJsonValue id = item.value("id"_L1);
    const auto supplier = store.find(kSuppliers, stockText(item, "id_fournisseur_prefere"_L1));
    const auto tva = store.find(catalogue_rows::kTva, stockText(item, "id_tva_achat"_L1));
    std::optional<QJsonObject> container;
    // The loop doesn't stop at the first default, so the last one flagged would win.
    // keepOneDefault clears the flag on the others after a save, which leaves at most one to find.
    // With no default, the three contenant_defaut fields are null.
    for (const QJsonObject& c : store.where(kContainers, u"inventory_item_id"_s, id)) {
        if (c.value("is_default"_L1).toBool()) {
            container = c;
        }
    }
    QJsonArray barcodes;
    for (const QJsonObject& barcode : store.where(kBarcodes, u"inventory_item_id"_s, id)) {
        barcodes.append(barcodeRecord(store, barcode));
    }
    // The joined fields go into a copy for the answer. They must not be merged back into the
    // stored article, or they would go stale when the supplier, rate or container changes.
    QJsonObject out = item;
    out.insert(u"fournisseur_prefere_nom"_s, orNull(supplier, "nom"_L1));
    out.insert(u"tva_achat_taux"_s, orNull(tva, "taux"_L1));
    out.insert(u"contenant_defaut_id"_s, orNull(container, "id"_L1));
    out.insert(u"contenant_defaut_libelle"_s, orNull(container, "nom"_L1));
    out.insert(u"contenant_defaut_contenance"_s, orNull(container, "contenance"_L1));
    out.insert(u"barcodes"_s, barcodes);
    return out;
}

// Finds a row by id and gives it back only if its id_resto is the caller's. A missing row and a
// row of another restaurant both come back empty, so callers answer the same way for the two and
// don't reveal that the id exists elsewhere. It fits collections whose rows carry id_resto;
// barcodes don't, and go through barcodeOfResto.
std::optional<QJsonObject> stockRowOf(const DemoStore& store, const QString& collection, const DemoCall& call,
                                      const QString& id) {
    const auto row = store.find(collection, id);
    if (!row || stockText(*row, "id_resto"_L1) != call.who.restoId) {
        return std::nullopt;
    }
    return row;
}

// Matches on the one key it is given and doesn't look at the restaurant itself. Both callers check
// that first: one compares the requested restaurant with the caller's, the other looks the
// supplier up through stockRowOf.
QJsonArray itemsWhere(const DemoStore& store, const QString& key, const QString& value) {
    QJsonArray out;
    for (const QJsonObject& item : store.where(kStockItems, key, value)) {
        out.append(itemRecord(store, item));
    }
    return out;
}

// Accepts JSON numbers only: a string such as "5" is refused, and so are null and a missing value.
// Zero and negative numbers pass, so callers that need a lower bound test it themselves.
bool isQuantity(const QJsonValue& value) {
    return value.isDouble() && std::isfinite(value.toDouble());
}

// The stored fields of an article's body, or the answer that refuses it.
std::variant<QJsonObject, local_http::HttpAnswer> itemFromBody(DemoBackend& backend, const DemoCall& call,
                                                               const QString& selfId) {
    // Field errors are gathered rather than returned one at a time, so the form can mark all of
    // them from a single answer. The restaurant and the duplicate name are looked at only once the
    // fields are valid, and each of those gives its own answer.
    const QJsonObject body = call.body();
    QList<FieldError> errors;
    area::requireText(body, u"libelle"_s, errors);
    area::requireText(body, u"unite"_s, errors);
    area::requireText(body, u"id_resto"_s, errors);
    // The level may be negative here, unlike the two restocking values below. recordStockEntry
    // allows for that by counting a negative level as zero when it averages prices.
    if (!isQuantity(body.value("quantite_stock"_L1))) {
        errors.append({u"quantite_stock"_s, u"La quantité en stock doit être un nombre."_s});
    }
    for (const char* key : {"seuil_reappro", "quantite_reappro"}) {
        const QJsonValue value = body.value(QLatin1StringView(key));
        // Absent and null both mean that no value is set and pass. Zero passes too: with
        // seuil_reappro 0 there is no error, with -1 or "3" there is one.
        if (!value.isUndefined() && !value.isNull() && (!isQuantity(value) || value.toDouble() < 0)) {
            errors.append({QString::fromLatin1(key), u"La valeur doit être un nombre positif ou nul."_s});
        }
    }
    // Only a string is looked up, so null leaves the article without a preferred supplier. The
    // lookup goes through stockRowOf because suppliers belong to a restaurant; the purchase rate
    // below is looked up by id alone, as rates are shared here.
    const QJsonValue supplier = body.value("id_fournisseur_prefere"_L1);
    if (supplier.isString() && !stockRowOf(backend.store(), kSuppliers, call, supplier.toString())) {
        errors.append({u"id_fournisseur_prefere"_s, u"Fournisseur inconnu."_s});
    }
    const QJsonValue tva = body.value("id_tva_achat"_L1);
    if (tva.isString() && !backend.store().find(catalogue_rows::kTva, tva.toString())) {
        errors.append({u"id_tva_achat"_s, u"Taux de TVA inconnu."_s});
    }
    if (!errors.isEmpty()) {
        return reply::invalid(errors);
    }
    if (auto refused = area::refuseOtherResto(call, stockText(body, "id_resto"_L1))) {
        return *refused;
    }
    const QString libelle = stockText(body, "libelle"_L1).trimmed();
    // Names are unique per restaurant, whatever the case of the letters and the spaces around the
    // new name: " Farine " clashes with a stored "farine". Deactivated articles count as well. On
    // an update the article's own row is skipped through selfId, otherwise saving it under an
    // unchanged name would answer 409.
    for (const QJsonObject& other : backend.store().where(kStockItems, u"id_resto"_s, call.who.restoId)) {
        if (stockText(other, "id"_L1) != selfId &&
            stockText(other, "libelle"_L1).compare(libelle, Qt::CaseInsensitive) == 0) {
            return reply::error(409, u"Un article porte déjà ce nom."_s, u"ARTICLE_DEJA_EXISTANT"_s);
        }
    }
    // Turns an omitted optional field into an explicit null. An Undefined value would make
    // QJsonObject leave the key out, and the built row would no longer carry the full set of
    // fields.
    const auto value = [&body](const char* key) {
        const QJsonValue v = body.value(QLatin1StringView(key));
        return v.isUndefined() ? QJsonValue(QJsonValue::Null) : v;
    };
    // The row is built field by field, so keys the body carries beyond these are not stored.
    // id_resto is taken from the signed-in caller, and an article sent without actif is active.
    // The average purchase price is left out on purpose for saveItem to add.
    return QJsonObject{{u"libelle"_s, libelle},
                       {u"unite"_s, stockText(body, "unite"_L1)},
                       {u"quantite_stock"_s, body.value("quantite_stock"_L1).toDouble()},
                       {u"actif"_s, body.value("actif"_L1).toBool(true)},
                       {u"id_resto"_s, call.who.restoId},
                       {u"seuil_reappro"_s, value("seuil_reappro")},
                       {u"quantite_reappro"_s, value("quantite_reappro")},
                       {u"id_fournisseur_prefere"_s, value("id_fournisseur_prefere")},
                       {u"id_ligne_compte"_s, value("id_ligne_compte")},
                       {u"id_tva_achat"_s, value("id_tva_achat")},
                       {u"id_ligne_compte_achat"_s, value("id_ligne_compte_achat")}};
}

// Creates and updates through one path. On an update the article is looked up before the body is
// read, so an unknown id answers 404 even when the body is invalid too. The answer is the joined
// record, in the same shape as the GET routes, with 201 for a creation and 200 for an update.
local_http::HttpAnswer saveItem(DemoBackend& backend, const DemoCall& call, bool creating) {
    if (auto refused = area::refuseWithout(backend, call, kStockManage)) {
        return *refused;
    }
    std::optional<QJsonObject> existing;
    if (!creating) {
        existing = stockRowOf(backend.store(), kStockItems, call, call.arg(0));
        if (!existing) {
            return reply::notFound(u"Article introuvable."_s);
        }
    }
    // The result holds either the fields to store or a finished refusal, so the refusal has to be
    // taken out before std::get reads the row; std::get on the wrong alternative throws.
    auto built = itemFromBody(backend, call, creating ? QString() : call.arg(0));
    if (auto* refused = std::get_if<local_http::HttpAnswer>(&built)) {
        return *refused;
    }
    QJsonObject row = std::get<QJsonObject>(built);
    // The average purchase price comes from the receipts, never from this form.
    row.insert(u"prix_achat_moyen"_s,
               existing ? existing->value("prix_achat_moyen"_L1) : QJsonValue(QJsonValue::Null));
    row = area::storeWrittenRow(backend, kStockItems, row, existing, u"inv"_s);
    return reply::json(itemRecord(backend.store(), row), creating ? 201 : 200);
}

// Components sit two levels down, in the components of each section of a product, so there is no
// key to query and the whole product collection is walked. Products are not filtered by restaurant
// or by state: one that is switched off still counts as using the article.
bool usedByAProduct(const DemoStore& store, const QString& itemId) {
    for (const QJsonObject& produit : store.rows(catalogue_rows::kProduits)) {
        for (const QJsonValue& section : produit.value("section_components"_L1).toArray()) {
            for (const QJsonValue& c : section.toObject().value("components"_L1).toArray()) {
                if (stockText(c.toObject(), "inventory_item_id"_L1) == itemId) {
                    return true;
                }
            }
        }
    }
    return false;
}

// Runs all its refusals before the first removal, so a refused article keeps its containers and
// barcodes. Missing articles answer 404, those drawn down by sales or used by a product answer 409
// with a code that tells the two cases apart.
local_http::HttpAnswer deleteItem(DemoBackend& backend, const DemoCall& call) {
    if (auto refused = area::refuseWithout(backend, call, kStockManage)) {
        return *refused;
    }
    if (!stockRowOf(backend.store(), kStockItems, call, call.arg(0))) {
        return reply::notFound(u"Article introuvable."_s);
    }
    // An article that sales have already drawn down keeps its history: it can only be deactivated.
    for (const QJsonObject& m :
         backend.store().where(u"stock_movements"_s, u"inventory_item_id"_s, call.arg(0))) {
        // Only automatic exits block the deletion. An article that has just ENTREE movements, for
        // instance, can still be deleted, and its movement rows are not removed with it.
        if (stockText(m, "type"_L1) == u"SORTIE_AUTO") {
            return reply::error(409, u"Le produit a déjà été consommé."_s, u"ARTICLE_CONSOMME"_s);
        }
    }
    if (usedByAProduct(backend.store(), call.arg(0))) {
        return reply::error(409,
                            u"Cet article est utilisé par un produit de la carte : désactivez-le plutôt."_s,
                            u"ARTICLE_UTILISE"_s);
    }
    // Containers and barcodes are removed along with their article. A barcode left behind would
    // point at an article that can't be found, and barcodeOfResto could then no longer reach it to
    // move or delete it.
    backend.store().remove(kStockItems, call.arg(0));
    for (const QJsonObject& c : backend.store().where(kContainers, u"inventory_item_id"_s, call.arg(0))) {
        backend.store().remove(kContainers, stockText(c, "id"_L1));
    }
    for (const QJsonObject& barcode : backend.store().where(kBarcodes, u"inventory_item_id"_s, call.arg(0))) {
        backend.store().remove(kBarcodes, stockText(barcode, "id"_L1));
    }
    return reply::noContent();
}

// ---- barcodes ----

QString normalisedCode(const QString& code) {
    // Drops white space anywhere in the code, so "3 012 345" and "3012345" are the same barcode.
    // Other characters, such as dashes and leading zeros, are kept and still make two codes
    // differ.
    QString out;
    for (const QChar c : code) {
        if (!c.isSpace()) {
            out.append(c);
        }
    }
    return out;
}

// A barcode row has no id_resto of its own, so its restaurant is that of its article. A barcode
// whose article belongs to another restaurant, or no longer exists, is treated as not found.
std::optional<QJsonObject> barcodeOfResto(DemoBackend& backend, const DemoCall& call, const QString& id) {
    const auto barcode = backend.store().find(kBarcodes, id);
    if (!barcode ||
        !stockRowOf(backend.store(), kStockItems, call, stockText(*barcode, "inventory_item_id"_L1))) {
        return std::nullopt;
    }
    return barcode;
}

// Keeps a barcode's container and article in step: a container may be set only if it belongs to
// itemId. A value that isn't a string means no container and passes, and the callers then store
// null.
std::optional<local_http::HttpAnswer> refuseContainer(DemoBackend& backend, const QJsonValue& containerId,
                                                      const QString& itemId) {
    if (!containerId.isString()) {
        return std::nullopt;
    }
    const auto container = backend.store().find(kContainers, containerId.toString());
    if (!container || stockText(*container, "inventory_item_id"_L1) != itemId) {
        return reply::invalid({{u"container_type_id"_s, u"Ce contenant n'appartient pas à l'article."_s}});
    }
    return std::nullopt;
}

local_http::HttpAnswer associateBarcode(DemoBackend& backend, const DemoCall& call) {
    if (auto refused = area::refuseWithout(backend, call, kStockManage)) {
        return *refused;
    }
    const auto item = stockRowOf(backend.store(), kStockItems, call, call.arg(0));
    if (!item) {
        return reply::notFound(u"Article introuvable."_s);
    }
    const QJsonObject body = call.body();
    // The emptiness test comes after normalising, so a code made of spaces alone is refused like a
    // missing one.
    const QString code = normalisedCode(stockText(body, "code"_L1));
    if (code.isEmpty()) {
        return reply::invalid({{u"code"_s, u"Ce champ est requis."_s}});
    }
    if (auto refused = refuseContainer(backend, body.value("container_type_id"_L1), call.arg(0))) {
        return *refused;
    }
    // A code may be used once per restaurant, and the same code in another restaurant is no clash
    // because stockRowOf finds no owner there. Sending a code again for the article that already
    // has it is a clash too. The 409 names the owner and the barcode id, which is what the
    // reassign route needs to move it.
    for (const QJsonObject& barcode : backend.store().where(kBarcodes, u"code_normalise"_s, code)) {
        const auto owner =
            stockRowOf(backend.store(), kStockItems, call, stockText(barcode, "inventory_item_id"_L1));
        if (owner) {
            return reply::json(QJsonObject{{u"detail"_s, u"Ce code-barres est déjà associé à un article."_s},
                                           {u"code"_s, u"BARCODE_ALREADY_ASSOCIATED"_s},
                                           {u"existing_item_libelle"_s, owner->value("libelle"_L1)},
                                           {u"existing_barcode_id"_s, barcode.value("id"_L1)}},
                               409);
        }
    }
    // Both forms of the code are kept: the normalised one serves the duplicate check, the raw one
    // keeps what was sent. A code typed by hand has no known symbology and gets null, while the
    // others are recorded as EAN13 without looking at the digits.
    const QJsonObject stored = backend.store().insert(
        kBarcodes,
        QJsonObject{{u"id"_s, DemoStore::newId(u"bc"_s)},
                    {u"inventory_item_id"_s, call.arg(0)},
                    {u"code_normalise"_s, code},
                    {u"code_brut"_s, stockText(body, "code"_L1)},
                    {u"symbologie"_s, body.value("manual"_L1).toBool() ? QJsonValue(QJsonValue::Null)
                                                                       : QJsonValue(u"EAN13"_s)},
                    {u"container_type_id"_s, body.value("container_type_id"_L1).isString()
                                                 ? body.value("container_type_id"_L1)
                                                 : QJsonValue(QJsonValue::Null)},
                    {u"actif"_s, true}});
    return reply::json(
        QJsonObject{{u"barcode"_s, barcodeRecord(backend.store(), stored)}, {u"warning"_s, QJsonValue::Null}},
        201);
}

// Moves an existing barcode to another article of the same restaurant. The barcode is checked
// first and answers 404, then the target article, which is part of the body and so answers as an
// invalid field.
local_http::HttpAnswer reassignBarcode(DemoBackend& backend, const DemoCall& call) {
    if (auto refused = area::refuseWithout(backend, call, kStockManage)) {
        return *refused;
    }
    const auto barcode = barcodeOfResto(backend, call, call.arg(0));
    if (!barcode) {
        return reply::notFound(u"Code-barres introuvable."_s);
    }
    const QJsonObject body = call.body();
    const QString target = stockText(body, "inventory_item_id"_L1);
    if (!stockRowOf(backend.store(), kStockItems, call, target)) {
        return reply::invalid({{u"inventory_item_id"_s, u"Article inconnu."_s}});
    }
    // The container is checked against the target article, not the one the barcode is leaving.
    // Sending the old article's container along with the move is therefore refused.
    if (auto refused = refuseContainer(backend, body.value("container_type_id"_L1), target)) {
        return *refused;
    }
    // Only the article and the container change; the code, its symbology and its state stay. The
    // container is written even when the body has none, because the old one belongs to the former
    // article and must not follow the barcode. The lookup at the top found this id, which is what
    // the dereference of moved relies on.
    const auto moved = backend.store().merge(
        kBarcodes, call.arg(0),
        QJsonObject{{u"inventory_item_id"_s, target},
                    {u"container_type_id"_s, body.value("container_type_id"_L1).isString()
                                                 ? body.value("container_type_id"_L1)
                                                 : QJsonValue(QJsonValue::Null)}});
    return reply::json(QJsonObject{{u"barcode"_s, barcodeRecord(backend.store(), *moved)},
                                   {u"warning"_s, QJsonValue::Null}});
}

// ---- containers ----

std::variant<QJsonObject, local_http::HttpAnswer> containerFromBody(DemoBackend& backend,
                                                                    const DemoCall& call) {
    // Serves creation and update alike, so an update must send the article and the restaurant
    // again, not just the fields that changed. As for articles, field errors are gathered first
    // and the restaurant is compared afterwards.
    const QJsonObject body = call.body();
    QList<FieldError> errors;
    area::requireText(body, u"nom"_s, errors);
    const QJsonValue contenance = body.value("contenance"_L1);
    if (!isQuantity(contenance) || contenance.toDouble() <= 0) {
        errors.append({u"contenance"_s, u"La contenance doit être un nombre strictement positif."_s});
    }
    if (!stockRowOf(backend.store(), kStockItems, call, stockText(body, "inventory_item_id"_L1))) {
        errors.append({u"inventory_item_id"_s, u"Article inconnu."_s});
    }
    if (!errors.isEmpty()) {
        return reply::invalid(errors);
    }
    if (auto refused = area::refuseOtherResto(call, stockText(body, "id_resto"_L1))) {
        return *refused;
    }
    return QJsonObject{{u"nom"_s, stockText(body, "nom"_L1).trimmed()},
                       {u"contenance"_s, contenance.toDouble()},
                       {u"is_default"_s, body.value("is_default"_L1).toBool()},
                       {u"inventory_item_id"_s, body.value("inventory_item_id"_L1)},
                       {u"id_resto"_s, call.who.restoId}};
}

// One default container per article: the new default takes the place of the old.
void keepOneDefault(DemoBackend& backend, const QJsonObject& container) {
    // Saving a container that isn't the default changes nothing elsewhere. An article may
    // therefore have no default at all, for example after its only default is saved with
    // is_default false.
    if (!container.value("is_default"_L1).toBool()) {
        return;
    }
    for (const QJsonObject& other : backend.store().where(kContainers, u"inventory_item_id"_s,
                                                          container.value("inventory_item_id"_L1))) {
        // The container passed in must already carry its id. Without one it would differ from its
        // own stored row too, and the flag that was just set would be cleared.
        if (other.value("id"_L1) != container.value("id"_L1)) {
            backend.store().merge(kContainers, stockText(other, "id"_L1),
                                  QJsonObject{{u"is_default"_s, false}});
        }
    }
}

// Checks in the same order as saveItem: right, existing row, body. containerFromBody gives a row
// without an id, so storeWrittenRow gets the existing one, if there is one, to tell an update from
// a creation.
local_http::HttpAnswer saveContainer(DemoBackend& backend, const DemoCall& call, bool creating) {
    if (auto refused = area::refuseWithout(backend, call, kStockManage)) {
        return *refused;
    }
    std::optional<QJsonObject> existing;
    if (!creating) {
        existing = stockRowOf(backend.store(), kContainers, call, call.arg(0));
        if (!existing) {
            return reply::notFound(u"Contenant introuvable."_s);
        }
    }
    auto built = containerFromBody(backend, call);
    if (auto* refused = std::get_if<local_http::HttpAnswer>(&built)) {
        return *refused;
    }
    const QJsonObject row =
        area::storeWrittenRow(backend, kContainers, std::get<QJsonObject>(built), existing, u"cont"_s);
    // Runs after the write because it needs the stored row with its id. It changes only the
    // article's other containers, so the row being returned is still accurate.
    keepOneDefault(backend, row);
    return reply::json(row, creating ? 201 : 200);
}

// Removes the container but keeps the barcodes that used it. When the deleted container was the
// default, no other one is promoted, and the article shows null for its default until another is
// chosen.
local_http::HttpAnswer deleteContainer(DemoBackend& backend, const DemoCall& call) {
    if (auto refused = area::refuseWithout(backend, call, kStockManage)) {
        return *refused;
    }
    if (!stockRowOf(backend.store(), kContainers, call, call.arg(0))) {
        return reply::notFound(u"Contenant introuvable."_s);
    }
    backend.store().remove(kContainers, call.arg(0));
    // The barcodes still identify their article, so they are detached rather than deleted. Leaving
    // the old id in place would make them point at a container that no longer exists.
    for (const QJsonObject& barcode : backend.store().where(kBarcodes, u"container_type_id"_s, call.arg(0))) {
        backend.store().merge(kBarcodes, stockText(barcode, "id"_L1),
                              QJsonObject{{u"container_type_id"_s, QJsonValue::Null}});
    }
    return reply::noContent();
}

// ---- suppliers and the product bank ----

local_http::HttpAnswer associateToSupplier(DemoBackend& backend, const DemoCall& call) {
    if (auto refused = area::refuseWithout(backend, call, kStockManage)) {
        return *refused;
    }
    if (!stockRowOf(backend.store(), kSuppliers, call, call.arg(0))) {
        return reply::notFound(u"Fournisseur introuvable."_s);
    }
    const QJsonValue ids = call.body().value("item_ids"_L1);
    if (!ids.isArray()) {
        return reply::invalid({{u"item_ids"_s, u"La liste des articles est requise."_s}});
    }
    // Articles that already have a preferred supplier are not taken from it: the whole request
    // is refused and names them, so the sheet can drop them and try again with the others.
    QJsonArray dejaAssocies;
    // This first pass only reads. The writes wait for the second loop, so one article with a
    // supplier is enough to leave the others untouched. An article already tied to this same
    // supplier counts as taken too. Unknown ids are passed over here and again below.
    for (const QJsonValue& id : ids.toArray()) {
        const auto item = stockRowOf(backend.store(), kStockItems, call, id.toString());
        if (item && !stockText(*item, "id_fournisseur_prefere"_L1).isEmpty()) {
            dejaAssocies.append(id.toString());
        }
    }
    if (!dejaAssocies.isEmpty()) {
        return reply::json(
            QJsonObject{{u"detail"_s,
                         dejaAssocies.size() == 1
                             ? u"Un article a déjà un fournisseur préféré."_s
                             : u"%1 articles ont déjà un fournisseur préféré."_s.arg(dejaAssocies.size())},
                        {u"code"_s, u"ARTICLES_DEJA_ASSOCIES"_s},
                        {u"item_ids_deja_associes"_s, dejaAssocies}},
            409);
    }
    int associated = 0;
    // Ids that match no article of the restaurant are skipped without an error, and the count
    // tells the caller how many went through: four known ids and one unknown give nb_associes 4.
    for (const QJsonValue& id : ids.toArray()) {
        if (stockRowOf(backend.store(), kStockItems, call, id.toString())) {
            backend.store().merge(kStockItems, id.toString(),
                                  QJsonObject{{u"id_fournisseur_prefere"_s, call.arg(0)},
                                              {u"updated_at"_s, area::isoTime(backend.now())}});
            ++associated;
        }
    }
    return reply::json(QJsonObject{{u"nb_associes"_s, associated}});
}

local_http::HttpAnswer searchProductBank(DemoBackend& backend, const DemoCall& call) {
    const QString search = call.query(u"search"_s).trimmed();
    // The publisher's catalogue pages through the whole bank by 500 ("offset", "limit").
    int skip = std::max(0, call.query(u"offset"_s).toInt());
    const bool activeOnly = call.query(u"actif_only"_s) == u"true"_s;
    QJsonArray out;
    for (const QJsonObject& produit : backend.store().rows(kProductBank)) {
        // Only an explicit false hides a product; a row without the actif key stays in the list.
        if (activeOnly && produit.value("actif"_L1) == QJsonValue(false)) {
            continue;
        }
        // A product matches when the text appears anywhere in its label or its brand, whatever the
        // case. An empty search lets everything through.
        if (!search.isEmpty() && !stockText(produit, "libelle"_L1).contains(search, Qt::CaseInsensitive) &&
            !stockText(produit, "marque"_L1).contains(search, Qt::CaseInsensitive)) {
            continue;
        }
        // The offset is consumed after the filters, so it counts matching products and not rows of
        // the bank. With offset 500 and limit 500, the first 500 matches are passed over and the
        // 501st to the 1000th are returned. Skipping before the filters would make pages overlap
        // or miss products.
        if (skip > 0) {
            --skip;
            continue;
        }
        out.append(productBankRecord(backend, produit));
        // The limit is held between 1 and 500, so asking for 2000 gives 500 at most. The test
        // follows the append, and the loop ends as soon as the page is full.
        if (out.size() >= std::clamp(call.query(u"limit"_s).toInt(), 1, 500)) {
            break;
        }
    }
    return reply::json(out);
}

}  // namespace

// Replaces nothing in the bank's row: the suggested ids stay, and the rate and account line they
// point to are added as small objects. A suggestion that isn't set or isn't found gives null. It
// sits outside the unnamed namespace because it is declared in a header, and searchProductBank
// already uses it above.
QJsonObject productBankRecord(DemoBackend& backend, const QJsonObject& produit) {
    QJsonObject record = produit;
    const auto tva =
        backend.store().find(catalogue_rows::kTva, stockText(produit, "id_tva_achat_suggere"_L1));
    const auto ligne = backend.store().find(catalogue_rows::kLignesComptes,
                                            stockText(produit, "id_ligne_compte_achat_suggere"_L1));
    record.insert(u"tva_achat"_s, tva ? QJsonValue(QJsonObject{{u"id"_s, tva->value("id"_L1)},
                                                               {u"taux"_s, tva->value("taux"_L1)},
                                                               {u"libelle"_s, tva->value("libelle"_L1)}})
                                      : QJsonValue(QJsonValue::Null));
    record.insert(u"ligne_compte_achat"_s,
                  ligne ? QJsonValue(QJsonObject{{u"id"_s, ligne->value("id"_L1)},
                                                 {u"numero"_s, ligne->value("numero"_L1)},
                                                 {u"libelle"_s, ligne->value("libelle"_L1)}})
                        : QJsonValue(QJsonValue::Null));
    return record;
}

// Takes a quantity of goods into stock and returns the movement it logged. An unknown article, an
// article of another restaurant, or a quantity of zero or less returns nothing and writes nothing.
// It gets no DemoCall, so checking the user's rights is up to the caller.
std::optional<QJsonObject> recordStockEntry(DemoBackend& backend, const StockEntryLine& line) {
    const auto item = backend.store().find(kStockItems, line.itemId);
    if (!item || stockText(*item, "id_resto"_L1) != line.restoId || line.quantite <= 0) {
        return std::nullopt;
    }
    const double before = item->value("quantite_stock"_L1).toDouble();
    // Rounding to three decimals keeps floating-point residue out of the level: 0.1 + 0.2 is
    // stored as 0.3, not 0.30000000000000004.
    const double after = std::round((before + line.quantite) * 1000) / 1000;
    const double averageBefore = item->value("prix_achat_moyen"_L1).toDouble();
    QJsonObject change{{u"quantite_stock"_s, after}, {u"updated_at"_s, area::isoTime(backend.now())}};
    // With 10 in stock at 2.00 and 5 coming in at 3.50, the average becomes (20 + 17.5) / 15 =
    // 2.5. A negative level weighs nothing: from -4, an entry of 10 at 3.00 gives 30 / 10 = 3.
    // Without a price, or while the level is still not above zero, the average stays as it was.
    if (line.prixUnitaire && after > 0) {
        // Weighted average cost over what was there and what came in.
        change.insert(u"prix_achat_moyen"_s, std::round((std::max(0.0, before) * averageBefore +
                                                         line.quantite * *line.prixUnitaire) /
                                                        (std::max(0.0, before) + line.quantite) * 10000) /
                                                 10000);
    }
    backend.store().merge(kStockItems, line.itemId, change);
    // An entry without a price is valued at the average from before the entry. averageBefore was
    // read ahead of the merge for this reason, like the level the movement reports as
    // quantite_avant.
    const double unitCost = line.prixUnitaire.value_or(averageBefore);
    const auto container = backend.store().find(kContainers, line.containerTypeId.toString());
    // The movement copies the container's name instead of just its id, so the history still reads
    // correctly after the container is renamed or deleted. The levels before and after are stored
    // too, and the value is rounded to cents: 3 at 1.333 gives 4.00.
    QJsonObject movement{
        {u"id"_s, DemoStore::newId(u"mvt"_s)},
        {u"type"_s, u"ENTREE"_s},
        {u"quantite"_s, line.quantite},
        {u"quantite_avant"_s, before},
        {u"quantite_apres"_s, after},
        {u"prix_unitaire"_s, unitCost},
        {u"valeur_mouvement"_s, std::round(line.quantite * unitCost * 100) / 100},
        {u"container_type_id"_s, container ? container->value("id"_L1) : QJsonValue(QJsonValue::Null)},
        {u"container_nom"_s, container ? container->value("nom"_L1) : QJsonValue(QJsonValue::Null)},
        {u"nb_conteneurs"_s, line.nbConteneurs.isDouble() ? line.nbConteneurs : QJsonValue(QJsonValue::Null)},
        {u"motif"_s, QJsonValue(QJsonValue::Null)},
        {u"motif_detail"_s, QJsonValue(QJsonValue::Null)},
        {u"reference_id"_s, line.referenceId},
        {u"reference_type"_s, line.referenceType},
        {u"inventory_item_id"_s, line.itemId},
        {u"id_resto"_s, line.restoId},
        {u"id_user"_s, line.userId.isEmpty() ? QJsonValue(QJsonValue::Null) : QJsonValue(line.userId)},
        {u"created_at"_s, area::isoTime(backend.now())},
    };
    backend.store().insert(u"stock_movements"_s, movement);
    return movement;
}

void addStocksArea(DemoBackend& backend) {
    // The handlers outlive this function, so they capture a copy of this pointer. The backend has
    // to stay alive and in place for as long as its routes can be called.
    DemoBackend* b = &backend;
    // The restaurant must be named even though the caller has one: a missing resto_id is an
    // invalid field, and one that isn't the caller's is refused before anything is listed.
    backend.route("GET", u"/inventory-items"_s, Access::Signed, [b](const DemoCall& call) {
        const QString restoId = call.query(u"resto_id"_s);
        if (restoId.isEmpty()) {
            return reply::invalid({{u"resto_id"_s, u"Ce champ est requis."_s}});
        }
        if (auto refused = area::refuseOtherResto(call, restoId)) {
            return *refused;
        }
        return reply::json(itemsWhere(b->store(), u"id_resto"_s, restoId));
    });
    backend.route("GET", u"/inventory-items/{}"_s, Access::Signed, [b](const DemoCall& call) {
        const auto item = stockRowOf(b->store(), kStockItems, call, call.arg(0));
        return item ? reply::json(itemRecord(b->store(), *item)) : reply::notFound(u"Article introuvable."_s);
    });
    backend.route("POST", u"/inventory-items"_s, Access::Person,
                  [b](const DemoCall& call) { return saveItem(*b, call, true); });
    backend.route("PUT", u"/inventory-items/{}"_s, Access::Person,
                  [b](const DemoCall& call) { return saveItem(*b, call, false); });
    backend.route("DELETE", u"/inventory-items/{}"_s, Access::Person,
                  [b](const DemoCall& call) { return deleteItem(*b, call); });
    // Switches an article on or off without the full form, which is the way out when deleteItem
    // refuses. The state is part of the path and must be exactly "true" or "false"; "1" or "True"
    // is refused rather than read as false.
    backend.route("PATCH", u"/inventory-items/{}/actif/{}"_s, Access::Person, [b](const DemoCall& call) {
        if (auto refused = area::refuseWithout(*b, call, kStockManage)) {
            return *refused;
        }
        if (call.arg(1) != u"true" && call.arg(1) != u"false") {
            return reply::invalid({{u"actif"_s, u"La valeur doit être true ou false."_s}});
        }
        if (!stockRowOf(b->store(), kStockItems, call, call.arg(0))) {
            return reply::notFound(u"Article introuvable."_s);
        }
        const auto row = b->store().merge(
            kStockItems, call.arg(0),
            QJsonObject{{u"actif"_s, call.arg(1) == u"true"}, {u"updated_at"_s, area::isoTime(b->now())}});
        return reply::json(itemRecord(b->store(), *row));
    });
    // The supplier is checked against the restaurant first because itemsWhere then filters on the
    // supplier id alone.
    backend.route("GET", u"/inventory-items/by-fournisseur/{}"_s, Access::Signed, [b](const DemoCall& call) {
        if (!stockRowOf(b->store(), kSuppliers, call, call.arg(0))) {
            return reply::notFound(u"Fournisseur introuvable."_s);
        }
        return reply::json(itemsWhere(b->store(), u"id_fournisseur_prefere"_s, call.arg(0)));
    });
    backend.route("POST", u"/inventory-items/by-fournisseur/{}/associer"_s, Access::Person,
                  [b](const DemoCall& call) { return associateToSupplier(*b, call); });

    backend.route("GET", u"/inventory-items/{}/barcodes"_s, Access::Signed, [b](const DemoCall& call) {
        if (!stockRowOf(b->store(), kStockItems, call, call.arg(0))) {
            return reply::notFound(u"Article introuvable."_s);
        }
        QJsonArray out;
        for (const QJsonObject& barcode : b->store().where(kBarcodes, u"inventory_item_id"_s, call.arg(0))) {
            out.append(barcodeRecord(b->store(), barcode));
        }
        return reply::json(out);
    });
    backend.route("POST", u"/inventory-items/{}/barcodes"_s, Access::Person,
                  [b](const DemoCall& call) { return associateBarcode(*b, call); });
    backend.route("POST", u"/inventory-items/barcodes/{}/reassign"_s, Access::Person,
                  [b](const DemoCall& call) { return reassignBarcode(*b, call); });
    // Deletes the barcode alone; its article and container stay. The code is then free to be
    // associated again, as the duplicate check looks only at stored barcodes.
    backend.route("DELETE", u"/inventory-items/barcodes/{}"_s, Access::Person, [b](const DemoCall& call) {
        if (auto refused = area::refuseWithout(*b, call, kStockManage)) {
            return *refused;
        }
        if (!barcodeOfResto(*b, call, call.arg(0))) {
            return reply::notFound(u"Code-barres introuvable."_s);
        }
        b->store().remove(kBarcodes, call.arg(0));
        return reply::noContent();
    });

    // Returns the container rows as they are stored, with nothing joined on. An article without
    // containers gives an empty list, while an unknown one gives 404.
    backend.route(
        "GET", u"/inventory-container-types/by-item/{}"_s, Access::Signed, [b](const DemoCall& call) {
            if (!stockRowOf(b->store(), kStockItems, call, call.arg(0))) {
                return reply::notFound(u"Article introuvable."_s);
            }
            QJsonArray out;
            for (const QJsonObject& c : b->store().where(kContainers, u"inventory_item_id"_s, call.arg(0))) {
                out.append(c);
            }
            return reply::json(out);
        });
    backend.route("POST", u"/inventory-container-types"_s, Access::Person,
                  [b](const DemoCall& call) { return saveContainer(*b, call, true); });
    backend.route("PUT", u"/inventory-container-types/{}"_s, Access::Person,
                  [b](const DemoCall& call) { return saveContainer(*b, call, false); });
    backend.route("DELETE", u"/inventory-container-types/{}"_s, Access::Person,
                  [b](const DemoCall& call) { return deleteContainer(*b, call); });

    backend.route("GET", u"/fournisseurs/by-resto/{}"_s, Access::Signed, [b](const DemoCall& call) {
        if (auto refused = area::refuseOtherResto(call, call.arg(0))) {
            return *refused;
        }
        QJsonArray out;
        for (const QJsonObject& supplier : b->store().where(kSuppliers, u"id_resto"_s, call.arg(0))) {
            out.append(supplier);
        }
        return reply::json(out);
    });
    backend.route("GET", u"/banque/produits"_s, Access::Signed,
                  [b](const DemoCall& call) { return searchProductBank(*b, call); });
    // The ledger's routes are registered on the same backend, so registering this area brings in
    // both sets and the ledger needs no separate call.
    addStockLedgerRoutes(backend);
}

}  // namespace tavik::demo
