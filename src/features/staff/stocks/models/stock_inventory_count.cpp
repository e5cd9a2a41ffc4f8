/*
 * Converts stock-takes and their lines between JSON records and structs. A count reads its own
 * fields, then hands the elements of "lignes" to the line reader, and writing goes back the same
 * way. One table of status texts serves both directions. The text forms and hashes are derived
 * from toJson, so that function decides what they cover.
 */
#include "features/staff/stocks/models/stock_inventory_count.h"

#include "core/models/record_text.h"
#include "core/utils/json_reader.h"

namespace tavik::stocks {

namespace {

// Used by fromJson to read "statut" and by inventoryCountStatutWire to write it, so a new status
// needs its row here to travel either way.
constexpr WireName<InventoryCountStatut> kInventoryCountStatuts[] = {
    {InventoryCountStatut::enCours, "EN_COURS"},
    {InventoryCountStatut::valide, "VALIDE"},
};

}  // namespace

QString inventoryCountStatutWire(InventoryCountStatut statut) {
    return enumWireText(kInventoryCountStatuts, statut);
}

// Does not use the table: whatever is not enCours prints as valide, so a third status would need
// its own branch.
QString toString(InventoryCountStatut statut) {
    return statut == InventoryCountStatut::enCours ? QStringLiteral("InventoryCountStatut.enCours")
                                                   : QStringLiteral("InventoryCountStatut.valide");
}

// The counted quantity stays optional so that a line not yet counted differs from one counted at
// 0. The difference is read as sent, not computed: a theoretical 10 counted as 8 shows -2 because
// the record says so.
StockInventoryLine StockInventoryLine::fromJson(JsonView json) {
    const JsonReader r(json);
    return {
        .id = r.string("id"),
        .inventoryItemId = r.string("inventory_item_id"),
        .inventoryItemLibelle = r.optString("inventory_item_libelle"),
        .inventoryItemUnite = r.optString("inventory_item_unite"),
        .quantiteTheorique = r.number("quantite_theorique"),
        .quantiteReelle = r.optNumber("quantite_reelle"),
        .ecart = r.optNumber("ecart"),
        .containerTypeId = r.optString("container_type_id"),
        .nbConteneurs = r.optNumber("nb_conteneurs"),
        .notes = r.optString("notes"),
    };
}

Json StockInventoryLine::toJson() const {
    return Json::object({
        {"id", id},
        {"inventory_item_id", inventoryItemId},
        {"inventory_item_libelle", inventoryItemLibelle},
        {"inventory_item_unite", inventoryItemUnite},
        {"quantite_theorique", quantiteTheorique},
        {"quantite_reelle", quantiteReelle},
        {"ecart", ecart},
        {"container_type_id", containerTypeId},
        {"nb_conteneurs", nbConteneurs},
        {"notes", notes},
    });
}

QString StockInventoryLine::toString() const {
    return recordText(u"StockInventoryLine", toJson());
}

// A record without "lignes" or the three counters still reads, giving an empty list and zeros. The
// counters are not derived from the lines, so total_lignes can be 40 while lignes is empty; code
// that needs the number of articles should not take it from the list size.
StockInventoryCount StockInventoryCount::fromJson(JsonView json) {
    const JsonReader r(json);
    return {
        .id = r.string("id"),
        .statut = r.enumValue("statut", kInventoryCountStatuts),
        .dateInventaire = r.dateTime("date_inventaire"),
        .notes = r.optString("notes"),
        .idResto = r.string("id_resto"),
        .idUser = r.optString("id_user"),
        .lignes = r.listOrEmpty("lignes", &StockInventoryLine::fromJson),
        .totalLignes = r.integerOr("total_lignes", 0),
        .lignesComptees = r.integerOr("lignes_comptees", 0),
        .lignesAvecEcart = r.integerOr("lignes_avec_ecart", 0),
        .createdAt = r.dateTime("created_at"),
        .updatedAt = r.dateTime("updated_at"),
    };
}

Json StockInventoryCount::toJson() const {
    return Json::object({
        {"id", id},
        {"statut", inventoryCountStatutWire(statut)},
        {"date_inventaire", dateInventaire},
        {"notes", notes},
        {"id_resto", idResto},
        {"id_user", idUser},
        {"lignes", Json(lignes)},
        {"total_lignes", totalLignes},
        {"lignes_comptees", lignesComptees},
        {"lignes_avec_ecart", lignesAvecEcart},
        {"created_at", createdAt},
        {"updated_at", updatedAt},
    });
}

QString StockInventoryCount::toString() const {
    return recordText(u"StockInventoryCount", toJson());
}

size_t qHash(const StockInventoryLine& value, size_t seed) {
    return recordHash(u"StockInventoryLine", value.toJson(), seed);
}
// Serialises the whole count, lines included, so the cost grows with the number of lines.
size_t qHash(const StockInventoryCount& value, size_t seed) {
    return recordHash(u"StockInventoryCount", value.toJson(), seed);
}

}  // namespace tavik::stocks
