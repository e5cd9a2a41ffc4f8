#include "areas/kitchen_runs.h"

#include "areas/area_support.h"
#include "areas/catalogue_rows.h"

#include <QJsonArray>

namespace tavik::demo::kitchen_runs {

using namespace Qt::StringLiterals;

namespace {

const QString kRunsKitchen = u"kds_runs"_s;
const QString kRunsService = u"service_runs"_s;
const QString kRunsContenir = u"contenir"_s;

// How the screens name the order's place: a table by its number; a counter or a take-away order
// has no table number (the kitchen marks take-away orders as such).
QJsonObject runPlace(DemoBackend& backend, const QJsonObject& order) {
    const QJsonObject table =
        backend.store().find(u"tables"_s, area::rowText(order, "id_table")).value_or(QJsonObject{});
    const bool emporter = order.value("is_emporter"_L1).toBool();
    const QJsonValue numero = table.value("numero"_L1);
    const bool atTable = !emporter && !table.value("is_comptoir"_L1).toBool() && numero.isDouble();
    return QJsonObject{{u"numero_table"_s, atTable ? numero.toInt() : 0},
                       {u"table_label"_s, atTable ? QString::number(numero.toInt()) : QString()},
                       {u"table_ids"_s, QJsonArray{order.value("id_table"_L1)}},
                       {u"is_emporter"_s, emporter}};
}

// One line of the run for a dish: its product's name, station and times.
std::optional<QJsonObject> runLine(DemoBackend& backend, const QString& produitId, const QStringList& units) {
    const std::optional<QJsonObject> produit = backend.store().find(u"produits"_s, produitId);
    if (!produit || units.isEmpty()) {
        return std::nullopt;
    }
    const std::optional<QJsonObject> category =
        backend.store().find(u"categories"_s, area::rowText(*produit, "id_categorie"));
    return QJsonObject{{u"id"_s, QJsonArray::fromStringList(units)},
                       {u"produit_id"_s, produitId},
                       {u"nom_produit"_s, produit->value("nom"_L1)},
                       {u"categorie"_s, category ? category->value("libelle"_L1) : QJsonValue()},
                       {u"poste"_s, produit->value("cuisine"_L1).toBool() ? u"CUISINE"_s : u"BAR"_s},
                       {u"temps_preparation"_s, produit->value("temps_preparation"_L1).toInt()},
                       {u"temps_cuisson"_s, produit->value("temps_cuisson"_L1).toInt()},
                       {u"prep_stations"_s, produit->value("ids_prep_station"_L1).toArray()}};
}

// The composition of a dish, when it has one.
void withComponents(DemoBackend& backend, QJsonObject& line, const QString& produitId,
                    const QJsonValue& chosen) {
    const QJsonArray components = componentsOf(backend, produitId, chosen.toArray());
    if (!components.isEmpty()) {
        line.insert(u"component"_s, components);
    }
}

void withRemark(QJsonObject& line, const QJsonValue& remark) {
    if (!remark.toString().isEmpty()) {
        line.insert(u"remarques"_s, remark);
    }
}

QJsonArray runLines(DemoBackend& backend, const QList<QJsonObject>& sent) {
    QJsonArray lignes;
    for (const QJsonObject& line : sent) {
        const QString lineId = area::rowText(line, "id");
        if (area::rowText(line, "kind") == u"menu") {
            const QString menuName = backend.store()
                                         .find(u"menus"_s, area::rowText(line, "id_menu"))
                                         .value_or(QJsonObject{})
                                         .value("nom"_L1)
                                         .toString();
            int n = 0;
            for (const QJsonValue& section : line.value("sections"_L1).toArray()) {
                for (const QJsonValue& value : section.toObject().value("produits"_L1).toArray()) {
                    const QJsonObject dish = value.toObject();
                    std::optional<QJsonObject> unit = runLine(backend, area::rowText(dish, "id_produit"),
                                                              {u"%1-%2"_s.arg(lineId).arg(n++)});
                    if (unit) {
                        unit->insert(u"is_menu"_s, true);
                        unit->insert(u"nom_menu"_s, menuName);
                        withRemark(*unit, dish.value("remarques"_L1));
                        withComponents(backend, *unit, area::rowText(dish, "id_produit"),
                                       dish.value("components"_L1));
                        lignes.append(*unit);
                    }
                }
            }
            continue;
        }
        const int qty = std::max(1, line.value("qty"_L1).toInt(1));
        QStringList units;
        for (int i = 0; i < qty; ++i) {
            units.append(qty == 1 ? lineId : u"%1-%2"_s.arg(lineId).arg(i));
        }
        std::optional<QJsonObject> unit = runLine(backend, area::rowText(line, "id_produit"), units);
        if (unit) {
            withRemark(*unit, line.value("remarques"_L1));
            withComponents(backend, *unit, area::rowText(line, "id_produit"), line.value("components"_L1));
            lignes.append(*unit);
        }
    }
    return lignes;
}

}  // namespace

QJsonArray componentsOf(DemoBackend& backend, const QString& produitId, const QJsonArray& chosen) {
    QJsonArray out;
    if (chosen.isEmpty()) {
        return out;
    }
    const QJsonObject produit = backend.store().find(u"produits"_s, produitId).value_or(QJsonObject{});
    for (const QJsonValue& value : produit.value("section_components"_L1).toArray()) {
        const QJsonObject section = value.toObject();
        QJsonArray ingredients;
        for (const QJsonValue& c : chosen) {
            const QJsonObject pick = c.toObject();
            if (area::rowText(pick, "section_component_id") != area::rowText(section, "id")) {
                continue;
            }
            const QString itemId = area::rowText(pick, "inventory_item_id");
            const QJsonObject item =
                backend.store().find(catalogue_rows::kInventoryItems, itemId).value_or(QJsonObject{});
            ingredients.append(QJsonObject{
                {u"ingredient"_s, item.contains("libelle"_L1) ? item.value("libelle"_L1) : itemId},
                {u"quantite"_s, std::max(1, pick.value("quantite"_L1).toInt(1))}});
        }
        if (!ingredients.isEmpty()) {
            out.append(QJsonObject{{u"section"_s, section.value("nom"_L1)}, {u"ingredients"_s, ingredients}});
        }
    }
    return out;
}

bool unitOfLine(const QString& unitId, const QString& lineId) {
    if (unitId == lineId) {
        return true;
    }
    if (!unitId.startsWith(lineId + u'-')) {
        return false;
    }
    bool number = false;
    unitId.mid(lineId.size() + 1).toInt(&number);
    return number;
}

QJsonObject dispatch(DemoBackend& backend, const QJsonObject& order, const QList<QJsonObject>& sent) {
    const QString now = area::isoTime(backend.now());
    QJsonObject run{{u"id"_s, DemoStore::newId(u"kds-run"_s)},
                    {u"id_resto"_s, order.value("id_resto"_L1)},
                    {u"commande_id"_s, order.value("id"_L1)},
                    {u"tournee_id"_s, DemoStore::newId(u"tournee"_s)},
                    {u"numero_commande"_s, QString::number(order.value("numero_commande"_L1).toInteger())},
                    {u"date"_s, now},
                    {u"lignes"_s, runLines(backend, sent)}};
    const QJsonObject place = runPlace(backend, order);
    for (auto it = place.begin(); it != place.end(); ++it) {
        run.insert(it.key(), it.value());
    }
    if (run.value("lignes"_L1).toArray().isEmpty()) {
        return run;
    }
    const QJsonObject stored = backend.store().insert(kRunsKitchen, run);
    QJsonObject batch = stored;
    batch.remove(u"id"_s);
    batch.remove(u"id_resto"_s);
    area::pushEvent(backend, area::rowText(order, "id_resto"), u"new_order_batch"_s, batch);
    return stored;
}

void unitsReady(DemoBackend& backend, const QString& restoId, const QSet<QString>& units,
                const QList<QJsonObject>& runsBefore) {
    const QString now = area::isoTime(backend.now());
    QSet<QString> orders;
    for (const QJsonObject& run : runsBefore) {
        QJsonArray items;
        for (const QJsonValue& value : run.value("lignes"_L1).toArray()) {
            const QJsonObject line = value.toObject();
            QJsonArray ready;
            for (const QJsonValue& id : line.value("id"_L1).toArray()) {
                if (units.contains(id.toString())) {
                    ready.append(id);
                }
            }
            if (ready.isEmpty()) {
                continue;
            }
            QJsonObject item{{u"produit_id"_s, line.value("produit_id"_L1)},
                             {u"nom_produit"_s, line.value("nom_produit"_L1)},
                             {u"poste"_s, line.value("poste"_L1)},
                             {u"quantite"_s, ready.size()},
                             {u"contenir_ids"_s, ready}};
            for (const char* key : {"remarques", "is_menu", "nom_menu", "component"}) {
                if (line.contains(QLatin1StringView(key))) {
                    item.insert(QLatin1StringView(key), line.value(QLatin1StringView(key)));
                }
            }
            items.append(item);
        }
        if (items.isEmpty()) {
            continue;
        }
        orders.insert(area::rowText(run, "commande_id"));
        const QJsonArray tables = run.value("table_ids"_L1).toArray();
        backend.store().insert(kRunsService,
                               QJsonObject{{u"id"_s, DemoStore::newId(u"srv-run"_s)},
                                           {u"id_resto"_s, restoId},
                                           {u"lane"_s, u"READY_NOW"_s},
                                           {u"tournee_id"_s, run.value("tournee_id"_L1)},
                                           {u"commande_id"_s, run.value("commande_id"_L1)},
                                           {u"numero_commande"_s, run.value("numero_commande"_L1)},
                                           {u"table_id"_s, tables.isEmpty() ? QJsonValue() : tables.first()},
                                           {u"numero_table"_s, run.value("numero_table"_L1)},
                                           {u"table_label"_s, run.value("table_label"_L1)},
                                           {u"table_ids"_s, tables},
                                           {u"is_emporter"_s, run.value("is_emporter"_L1)},
                                           {u"first_updated_at"_s, now},
                                           {u"items"_s, items}});
    }
    // A line is ready once none of its units is left to make.
    QSet<QString> stillInKitchen;
    for (const QJsonObject& run : backend.store().where(kRunsKitchen, u"id_resto"_s, restoId)) {
        for (const QJsonValue& line : run.value("lignes"_L1).toArray()) {
            for (const QJsonValue& id : line.toObject().value("id"_L1).toArray()) {
                stillInKitchen.insert(id.toString());
            }
        }
    }
    for (const QString& orderId : orders) {
        for (QJsonObject line : backend.store().where(kRunsContenir, u"id_commande"_s, orderId)) {
            if (area::rowText(line, "statut") != u"EN_PREPARATION") {
                continue;
            }
            const QString lineId = area::rowText(line, "id");
            bool readied = false;
            bool waiting = false;
            for (const QString& unit : units) {
                readied = readied || unitOfLine(unit, lineId);
            }
            for (const QString& unit : stillInKitchen) {
                waiting = waiting || unitOfLine(unit, lineId);
            }
            if (readied && !waiting) {
                line.insert(u"statut"_s, u"PRET_A_SERVIR"_s);
                line.insert(u"ready_at"_s, now);
                backend.store().replace(kRunsContenir, line);
            }
        }
    }
    if (!orders.isEmpty()) {
        area::pushEvent(backend, restoId, u"server_dispatch_and_eta"_s,
                        serviceDispatchDocument(backend, restoId));
    }
}

}  // namespace tavik::demo::kitchen_runs
