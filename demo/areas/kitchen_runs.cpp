/*
 * Turns order lines into runs of the kitchen display and, as units are marked ready, into runs of
 * the service page. Both ends share one unit id scheme, built in runLines and read back by
 * unitOfLine and lineOfUnit, so the numbering has to stay the same on both sides. State lives in
 * the backend's store: dispatch inserts a kitchen run, dropRefundedLine takes units out of it, and
 * unitsReady compares the earlier runs with what the store still holds. The seeded variants
 * rebuild their lines with the same helpers as a live order. Screens are told by events, pushed
 * after the store has been changed.
 */
#include "areas/kitchen_runs.h"

#include "areas/area_support.h"
#include "areas/catalogue_rows.h"

#include <QHash>
#include <QJsonArray>

#include <algorithm>
#include <climits>

namespace tavik::demo::kitchen_runs {

using namespace Qt::StringLiterals;

namespace {

const QString kRunsKitchen = u"kds_runs"_s;
const QString kRunsService = u"service_runs"_s;
const QString kRunsContenir = u"contenir"_s;

// How the screens name the order's place: a table by its number; a counter or a take-away order
// has no table number (the kitchen marks take-away orders as such).
QJsonObject runPlace(DemoBackend& backend, const QJsonObject& order) {
    // An order whose table is unknown gets an empty object here, so numero is no number and the
    // place falls back to 0 with an empty label.
    const QJsonObject table =
        backend.store().find(u"tables"_s, area::rowText(order, "id_table")).value_or(QJsonObject{});
    const bool emporter = order.value("is_emporter"_L1).toBool();
    const QJsonValue numero = table.value("numero"_L1);
    // All three conditions must hold. An order at table 12 gives 12 and "12", but the same order
    // flagged as take-away gives 0 and an empty label, whatever number its table has.
    const bool atTable = !emporter && !table.value("is_comptoir"_L1).toBool() && numero.isDouble();
    return QJsonObject{{u"numero_table"_s, atTable ? numero.toInt() : 0},
                       {u"table_label"_s, atTable ? QString::number(numero.toInt()) : QString()},
                       {u"table_ids"_s, QJsonArray{order.value("id_table"_L1)}},
                       {u"is_emporter"_s, emporter}};
}

// One line of the run for a dish: its product's name, station and times.
std::optional<QJsonObject> runLine(DemoBackend& backend, const QString& produitId, const QStringList& units) {
    const std::optional<QJsonObject> produit = backend.store().find(u"produits"_s, produitId);
    // A line without units would be nothing to make, and a line without its product would have no
    // name or station. Callers take nullopt as "skip this line" or, for the seed, "keep what was
    // there".
    if (!produit || units.isEmpty()) {
        return std::nullopt;
    }
    const std::optional<QJsonObject> category =
        backend.store().find(u"categories"_s, area::rowText(*produit, "id_categorie"));
    // "id" holds the list of unit ids, not one id, and its length is the quantity: three ids mean
    // three dishes to make. No separate count is stored, so taking ids out is enough to lower the
    // quantity.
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
    // The key is left out altogether rather than stored empty, because serviceItemOf copies a
    // remark on the mere presence of the key.
    if (!remark.toString().isEmpty()) {
        line.insert(u"remarques"_s, remark);
    }
}

// The dishes a menu line holds, in the order its units are numbered ("<line>-<n>"): course by
// course as the menu orders them (the starter before the dessert), whatever the order the guest
// chose them in, so that the kitchen reads the menu together and in the order it is served.
QList<QJsonObject> menuDishes(DemoBackend& backend, const QJsonObject& line) {
    // Section id to its rank in the menu. It stays empty when the menu is unknown, and the dishes
    // then keep the order of the line.
    QHash<QString, int> courseOrder;
    const QJsonObject menu =
        backend.store().find(u"menus"_s, area::rowText(line, "id_menu")).value_or(QJsonObject{});
    for (const QJsonValue& course : menu.value("sections"_L1).toArray()) {
        courseOrder.insert(course.toObject().value("id"_L1).toString(),
                           course.toObject().value("ordre"_L1).toInt());
    }
    QList<QJsonObject> sections;
    for (const QJsonValue& section : line.value("sections"_L1).toArray()) {
        sections.append(section.toObject());
    }
    // A section the menu does not know ranks last through INT_MAX. With ranks starter 1 and
    // dessert 3, a guest's choice of dessert, unknown, starter becomes starter, dessert, unknown.
    // The sort must be stable: sections of equal rank keep the line's order, so a second call on
    // the same data gives each dish the same position, which its unit number depends on.
    std::stable_sort(sections.begin(), sections.end(), [&](const QJsonObject& a, const QJsonObject& b) {
        return courseOrder.value(area::rowText(a, "id_section"), INT_MAX) <
               courseOrder.value(area::rowText(b, "id_section"), INT_MAX);
    });
    QList<QJsonObject> dishes;
    for (const QJsonObject& section : sections) {
        for (const QJsonValue& value : section.value("produits"_L1).toArray()) {
            dishes.append(value.toObject());
        }
    }
    return dishes;
}

// The kitchen's line for `units` of a menu's dish.
std::optional<QJsonObject> menuDishLine(DemoBackend& backend, const QJsonObject& line,
                                        const QJsonObject& dish, const QStringList& units) {
    std::optional<QJsonObject> unit = runLine(backend, area::rowText(dish, "id_produit"), units);
    if (unit) {
        const QString menuName = backend.store()
                                     .find(u"menus"_s, area::rowText(line, "id_menu"))
                                     .value_or(QJsonObject{})
                                     .value("nom"_L1)
                                     .toString();
        unit->insert(u"is_menu"_s, true);
        unit->insert(u"nom_menu"_s, menuName);
        // Remark and components come from the dish, not from the menu line, since each dish of a
        // menu carries its own.
        withRemark(*unit, dish.value("remarques"_L1));
        withComponents(backend, *unit, area::rowText(dish, "id_produit"), dish.value("components"_L1));
    }
    return unit;
}

// The kitchen's line for `units` of a product line.
std::optional<QJsonObject> productLine(DemoBackend& backend, const QJsonObject& line,
                                       const QStringList& units) {
    std::optional<QJsonObject> unit = runLine(backend, area::rowText(line, "id_produit"), units);
    if (unit) {
        withRemark(*unit, line.value("remarques"_L1));
        withComponents(backend, *unit, area::rowText(line, "id_produit"), line.value("components"_L1));
    }
    return unit;
}

QJsonArray runLines(DemoBackend& backend, const QList<QJsonObject>& sent) {
    QJsonArray lignes;
    for (const QJsonObject& line : sent) {
        const QString lineId = area::rowText(line, "id");
        if (area::rowText(line, "kind") == u"menu") {
            int n = 0;
            for (const QJsonObject& dish : menuDishes(backend, line)) {
                // n++ runs for each dish, even one that yields no line because its product is
                // unknown. Of three dishes with the second unknown, the units are "<line>-0" and
                // "<line>-2". The number therefore stays the position in menuDishes, which
                // seededKitchenLine uses as an index.
                if (std::optional<QJsonObject> unit =
                        menuDishLine(backend, line, dish, {u"%1-%2"_s.arg(lineId).arg(n++)})) {
                    lignes.append(*unit);
                }
            }
            // A menu line is finished here: its units come from its dishes, and its qty is not
            // read.
            continue;
        }
        // A missing, zero or negative qty counts as one, so a product line that was sent has at
        // least one unit.
        const int qty = std::max(1, line.value("qty"_L1).toInt(1));
        QStringList units;
        for (int i = 0; i < qty; ++i) {
            // A single dish keeps the bare line id. A qty of 3 on line "c7" gives "c7-0", "c7-1"
            // and "c7-2". unitOfLine accepts both forms.
            units.append(qty == 1 ? lineId : u"%1-%2"_s.arg(lineId).arg(i));
        }
        if (std::optional<QJsonObject> unit = productLine(backend, line, units)) {
            lignes.append(*unit);
        }
    }
    return lignes;
}

// A service page's item made of a kitchen line's units.
QJsonObject serviceItemOf(const QJsonObject& line, const QJsonArray& units) {
    // The quantity is counted from the units passed in, not from the kitchen line, since only part
    // of that line may be ready: two ready units out of five give an item of 2.
    QJsonObject item{{u"produit_id"_s, line.value("produit_id"_L1)},
                     {u"nom_produit"_s, line.value("nom_produit"_L1)},
                     {u"poste"_s, line.value("poste"_L1)},
                     {u"quantite"_s, units.size()},
                     {u"contenir_ids"_s, units}};
    // These keys are present only on some lines, and the item gets just those the line has, so
    // that no null remark or menu name appears.
    for (const char* key : {"remarques", "is_menu", "nom_menu", "component"}) {
        if (line.contains(QLatin1StringView(key))) {
            item.insert(QLatin1StringView(key), line.value(QLatin1StringView(key)));
        }
    }
    return item;
}

// The kitchen's line of seeded units: what the first unit's order line holds (the others are
// units of the same dish), with the seed's own times kept.
std::optional<QJsonObject> seededKitchenLine(DemoBackend& backend, const QJsonObject& seeded,
                                             const QStringList& units) {
    if (units.isEmpty()) {
        return std::nullopt;
    }
    // Only the first unit is looked up to find the dish. Units of several order lines may share a
    // kitchen line, but they must all be of that same dish.
    const std::optional<QJsonObject> line = lineOfUnit(backend, units.first());
    if (!line) {
        return std::nullopt;
    }
    std::optional<QJsonObject> out;
    if (area::rowText(*line, "kind") == u"menu") {
        const QList<QJsonObject> dishes = menuDishes(backend, *line);
        // The number after the last dash is the dish's position in menuDishes: "c7-2" reads as 2,
        // the third dish. A tail that is not a number reads as 0. A position beyond the dishes
        // leaves the result empty, and the caller then keeps the seeded line.
        const int dish = units.first().section(u'-', -1).toInt();
        if (dish >= 0 && dish < dishes.size()) {
            out = menuDishLine(backend, *line, dishes.at(dish), units);
        }
    } else {
        out = productLine(backend, *line, units);
    }
    if (out) {
        // Only the time keys are copied over the rebuilt line. Copying the other seeded keys would
        // put the seed's values back over the ones just read from the order line and its product.
        for (auto it = seeded.begin(); it != seeded.end(); ++it) {
            if (it.key().endsWith(u"minutes_ago") || it.key() == u"eta_seconds") {
                out->insert(it.key(), it.value());
            }
        }
    }
    return out;
}

QStringList textsOf(const QJsonValue& value) {
    QStringList texts;
    for (const QJsonValue& v : value.toArray()) {
        texts.append(v.toString());
    }
    return texts;
}

// The seed names a run by its order: the order's number and place, as a run the till sends.
bool withOrderOf(DemoBackend& backend, QJsonObject& run) {
    const std::optional<QJsonObject> order =
        backend.store().find(u"commandes"_s, area::rowText(run, "commande_id"));
    // The run is not touched before this point, so a false result lets callers return it exactly
    // as it came.
    if (!order) {
        return false;
    }
    run.insert(u"numero_commande"_s, QString::number(order->value("numero_commande"_L1).toInteger()));
    const QJsonObject place = runPlace(backend, *order);
    for (auto it = place.begin(); it != place.end(); ++it) {
        run.insert(it.key(), it.value());
    }
    return true;
}

}  // namespace

// The outer loop walks the product's sections and the inner one the guest's picks, which is what
// gives the result the product's order. A pick that names a section the product does not have
// matches nothing and is dropped.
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
            const QString nom = catalogue_rows::chosenComponentName(backend.store(), produit,
                                                                    area::rowText(section, "id"), itemId);
            // An article without a known name is shown by its id, so that the choice still reaches
            // the kitchen. A missing or non-positive quantity becomes 1.
            ingredients.append(QJsonObject{{u"ingredient"_s, nom.isEmpty() ? itemId : nom},
                                           {u"quantite"_s, std::max(1, pick.value("quantite"_L1).toInt(1))}});
        }
        if (!ingredients.isEmpty()) {
            out.append(QJsonObject{{u"section"_s, section.value("nom"_L1)}, {u"ingredients"_s, ingredients}});
        }
    }
    return out;
}

void dropRefundedLine(DemoBackend& backend, const QString& restoId, const QString& lineId) {
    std::optional<QJsonObject> line = backend.store().find(kRunsContenir, lineId);
    // The status is the guard that makes a second call harmless: the first one changes it to
    // REMBOURSE, so the next returns here without an event.
    if (!line || area::rowText(*line, "statut") != u"EN_PREPARATION") {
        return;
    }
    QJsonArray changes;
    // Each run is a copy and is edited freely; the store changes only through the remove or
    // replace at the end of the loop body.
    for (QJsonObject run : backend.store().where(kRunsKitchen, u"id_resto"_s, restoId)) {
        QJsonArray lignes;
        bool changed = false;
        for (const QJsonValue& value : run.value("lignes"_L1).toArray()) {
            QJsonObject ligne = value.toObject();
            QJsonArray kept;
            for (const QJsonValue& unit : ligne.value("id"_L1).toArray()) {
                if (unitOfLine(unit.toString(), lineId)) {
                    changes.append(QJsonObject{{u"contenir_id"_s, unit}, {u"statut_nom"_s, u"REMBOURSE"_s}});
                    changed = true;
                } else {
                    kept.append(unit);
                }
            }
            if (!kept.isEmpty()) {
                // Only a line that lost units is rewritten. A line holding "c7-0", "c7-1" and "c9"
                // keeps "c9" when c7 is refunded, and a "quantite" stored with it would still say
                // 3, so the key is removed.
                if (kept.size() != ligne.value("id"_L1).toArray().size()) {
                    ligne.insert(u"id"_s, kept);
                    ligne.remove(u"quantite"_s);
                }
                lignes.append(ligne);
            }
        }
        // A run without a unit of this line is not written back.
        if (!changed) {
            continue;
        }
        if (lignes.isEmpty()) {
            backend.store().remove(kRunsKitchen, area::rowText(run, "id"));
        } else {
            run.insert(u"lignes"_s, lignes);
            backend.store().replace(kRunsKitchen, run);
        }
    }
    // The order line changes even if no run held its units. The event then goes out with an empty
    // list of changes.
    line->insert(u"statut"_s, u"REMBOURSE"_s);
    backend.store().replace(kRunsContenir, *line);
    area::pushEvent(backend, restoId, u"commande_lines_cancel_patch"_s,
                    QJsonObject{{u"commande_id"_s, line->value("id_commande"_L1)}, {u"changes"_s, changes}});
}

bool unitOfLine(const QString& unitId, const QString& lineId) {
    if (unitId == lineId) {
        return true;
    }
    // The dash is part of the test, otherwise "c12" would pass as a unit of "c1". The rest must
    // then be a whole number: "c1-2" is a unit of "c1", "c1-x" is not.
    if (!unitId.startsWith(lineId + u'-')) {
        return false;
    }
    bool number = false;
    unitId.mid(lineId.size() + 1).toInt(&number);
    return number;
}

std::optional<QJsonObject> lineOfUnit(DemoBackend& backend, const QString& unitId) {
    // The id is tried whole first, because a line's own id may itself end in a dash and a number.
    // Cutting at once would turn the line "contenir-7" into "contenir".
    if (std::optional<QJsonObject> line = backend.store().find(kRunsContenir, unitId)) {
        return line;
    }
    // Everything before the last dash: "contenir-7-2" gives "contenir-7". An id without a dash
    // gives an empty string, which the next test rejects.
    const QString lineId = unitId.section(u'-', 0, -2);
    if (lineId.isEmpty() || !unitOfLine(unitId, lineId)) {
        return std::nullopt;
    }
    return backend.store().find(kRunsContenir, lineId);
}

QJsonObject seededKitchenRun(DemoBackend& backend, QJsonObject run) {
    // "numero_commande" marks a run that is already whole. withOrderOf sets it, so passing a
    // completed run through again changes nothing.
    if (run.contains("numero_commande"_L1) || !withOrderOf(backend, run)) {
        return run;
    }
    QJsonArray lignes;
    for (const QJsonValue& value : run.value("lignes"_L1).toArray()) {
        const QJsonObject seeded = value.toObject();
        // Each line falls back on its own: one with an unknown unit stays as seeded while the
        // others are filled in.
        lignes.append(seededKitchenLine(backend, seeded, textsOf(seeded.value("id"_L1))).value_or(seeded));
    }
    run.insert(u"lignes"_s, lignes);
    return run;
}

QJsonObject seededServiceRun(DemoBackend& backend, QJsonObject run) {
    if (run.contains("numero_commande"_L1) || !withOrderOf(backend, run)) {
        return run;
    }
    const QJsonArray tables = run.value("table_ids"_L1).toArray();
    // "table_ids" was set by withOrderOf just above, so this has to come after it. A take-away run
    // gets no "table_id".
    if (!run.value("is_emporter"_L1).toBool() && !tables.isEmpty()) {
        run.insert(u"table_id"_s, tables.first());
    }
    QJsonArray items;
    for (const QJsonValue& value : run.value("items"_L1).toArray()) {
        const QJsonObject seeded = value.toObject();
        const QJsonArray units = seeded.value("contenir_ids"_L1).toArray();
        const std::optional<QJsonObject> line = seededKitchenLine(backend, seeded, textsOf(units));
        if (!line) {
            items.append(seeded);
            continue;
        }
        QJsonObject item = serviceItemOf(*line, units);
        // serviceItemOf does not carry times over, so the seed's estimate has to be put back on
        // the item.
        if (seeded.contains("eta_seconds"_L1)) {
            item.insert(u"eta_seconds"_s, seeded.value("eta_seconds"_L1));
        }
        items.append(item);
    }
    run.insert(u"items"_s, items);
    return run;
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
    // Nothing to prepare, for instance when no product sent is known: the run is returned with its
    // new id, but it is neither stored nor announced.
    if (run.value("lignes"_L1).toArray().isEmpty()) {
        return run;
    }
    const QJsonObject stored = backend.store().insert(kRunsKitchen, run);
    // The screens get the stored run without its row id and restaurant id; the restaurant is given
    // to pushEvent instead.
    QJsonObject batch = stored;
    batch.remove(u"id"_s);
    batch.remove(u"id_resto"_s);
    area::pushEvent(backend, area::rowText(order, "id_resto"), u"new_order_batch"_s, batch);
    return stored;
}

// runsBefore must be taken before the units leave the kitchen, since the ready dishes are
// described from it, while the store must already be without them when this is called. A unit
// still in a stored run would keep its line waiting.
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
            const QJsonObject item = serviceItemOf(line, ready);
            items.append(item);
        }
        if (items.isEmpty()) {
            continue;
        }
        // Only orders with at least one ready unit are collected, which limits the line updates
        // below to them and decides whether anything is pushed.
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
    // Read from the store, not from runsBefore, so that units still to make are counted across all
    // the restaurant's runs, including those of a later dispatch.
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
            // Both conditions are needed. With "c7-0" ready and "c7-1" still in the kitchen, c7 is
            // readied but waiting and keeps its status; once "c7-1" is ready too, it turns to
            // PRET_A_SERVIR. A line none of whose units was named now is left alone.
            if (readied && !waiting) {
                line.insert(u"statut"_s, u"PRET_A_SERVIR"_s);
                line.insert(u"ready_at"_s, now);
                backend.store().replace(kRunsContenir, line);
            }
        }
    }
    // One push after all the runs and lines are written, so the document is built from the final
    // state however many runs were added.
    if (!orders.isEmpty()) {
        area::pushEvent(backend, restoId, u"server_dispatch_and_eta"_s,
                        serviceDispatchDocument(backend, restoId));
    }
}

}  // namespace tavik::demo::kitchen_runs
