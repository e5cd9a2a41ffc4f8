/*
 * Maps stock articles and their barcodes to and from JSON, and gives them a text form and a hash.
 * An article reads its barcodes through the barcode's own `fromJson`, and its text and hash
 * likewise delegate to each barcode in list order. The article's other fields go through one
 * shared helper, which both the JSON and the text form start from.
 */
#include "core/models/inventory_item.h"

#include "core/models/record_text.h"
#include "core/utils/json_reader.h"

#include <QHash>
#include <QStringList>

namespace tavik {

using namespace Qt::StringLiterals;

// Only `id` and `code_normalise` are required. A missing `code_brut` becomes "" and a missing
// `actif` counts as true, so a barcode sent without the flag stays active.
InventoryItemBarcode InventoryItemBarcode::fromJson(JsonView json) {
    const JsonReader r(json);
    return {
        .id = r.string("id"),
        .codeNormalise = r.string("code_normalise"),
        .codeBrut = r.stringOr("code_brut"),
        .symbologie = r.optString("symbologie"),
        .containerTypeId = r.optString("container_type_id"),
        .containerNom = r.optString("container_nom"),
        .containerContenance = r.optNumber("container_contenance"),
        .actif = r.boolOr("actif", true),
    };
}

Json InventoryItemBarcode::toJson() const {
    return Json::object({
        {"id", id},
        {"code_normalise", codeNormalise},
        {"code_brut", codeBrut},
        {"symbologie", symbologie},
        {"container_type_id", containerTypeId},
        {"container_nom", containerNom},
        {"container_contenance", containerContenance},
        {"actif", actif},
    });
}

QString InventoryItemBarcode::toString() const {
    return recordText(u"InventoryItemBarcode", toJson());
}

// Stricter than the barcode reader about `actif`, which has no fallback here. Initialisers must
// stay in declaration order, as C++ requires of designated ones. One unreadable barcode fails the
// whole article, since its error is not caught here.
InventoryItem InventoryItem::fromJson(JsonView json) {
    const JsonReader r(json);
    return {
        .id = r.string("id"),
        .libelle = r.string("libelle"),
        .unite = r.string("unite"),
        .quantiteStock = r.number("quantite_stock"),
        .actif = r.boolean("actif"),
        .idResto = r.string("id_resto"),
        .createdAt = r.dateTime("created_at"),
        .updatedAt = r.dateTime("updated_at"),
        .seuilReappro = r.optNumber("seuil_reappro"),
        .quantiteReappro = r.optNumber("quantite_reappro"),
        .prixAchatMoyen = r.optNumber("prix_achat_moyen"),
        .idFournisseurPrefere = r.optString("id_fournisseur_prefere"),
        .fournisseurPrefereNom = r.optString("fournisseur_prefere_nom"),
        .idLigneCompte = r.optString("id_ligne_compte"),
        .idTvaAchat = r.optString("id_tva_achat"),
        .tvaAchatTaux = r.optNumber("tva_achat_taux"),
        .idLigneCompteAchat = r.optString("id_ligne_compte_achat"),
        .contenantDefautId = r.optString("contenant_defaut_id"),
        .contenantDefautLibelle = r.optString("contenant_defaut_libelle"),
        .contenantDefautContenance = r.optNumber("contenant_defaut_contenance"),
        .barcodes = r.listOrEmpty("barcodes", &InventoryItemBarcode::fromJson),
    };
}

namespace {

// Every field but the barcodes, in declaration order.
Json scalarFields(const InventoryItem& item) {
    // Barcodes are left out so that `toString` can append them in their own text form. A new field
    // must be added here to appear in both the JSON and the text.
    return Json::object({
        {"id", item.id},
        {"libelle", item.libelle},
        {"unite", item.unite},
        {"quantite_stock", item.quantiteStock},
        {"actif", item.actif},
        {"id_resto", item.idResto},
        {"created_at", item.createdAt},
        {"updated_at", item.updatedAt},
        {"seuil_reappro", item.seuilReappro},
        {"quantite_reappro", item.quantiteReappro},
        {"prix_achat_moyen", item.prixAchatMoyen},
        {"id_fournisseur_prefere", item.idFournisseurPrefere},
        {"fournisseur_prefere_nom", item.fournisseurPrefereNom},
        {"id_ligne_compte", item.idLigneCompte},
        {"id_tva_achat", item.idTvaAchat},
        {"tva_achat_taux", item.tvaAchatTaux},
        {"id_ligne_compte_achat", item.idLigneCompteAchat},
        {"contenant_defaut_id", item.contenantDefautId},
        {"contenant_defaut_libelle", item.contenantDefautLibelle},
        {"contenant_defaut_contenance", item.contenantDefautContenance},
    });
}

}  // namespace

Json InventoryItem::toJson() const {
    Json json = scalarFields(*this);
    // Set last, which keeps the keys in declaration order. An article without barcodes still gets
    // the key, with an empty list.
    json.set("barcodes", Json(barcodes));
    return json;
}

QString InventoryItem::toString() const {
    QString text = recordText(u"InventoryItem", scalarFields(*this));
    // Reopens the record so the barcodes can go inside it: "InventoryItem(id: a1)" becomes
    // "InventoryItem(id: a1", and the return line adds the list and closes it again. This relies
    // on the record text ending in exactly one ")".
    text.chop(1);  // the closing parenthesis
    QStringList codes;
    for (const InventoryItemBarcode& barcode : barcodes) {
        codes << barcode.toString();
    }
    // With no barcodes the join is empty and the text ends in ", barcodes: [])".
    return text + u", barcodes: ["_s + codes.join(u", "_s) + u"])"_s;
}

size_t qHash(const InventoryItemBarcode& barcode, size_t seed) {
    // Absent optionals are hashed as "" or 0, so a barcode with no capacity collides with one of
    // capacity 0. Equality still tells them apart.
    return qHashMulti(seed, barcode.id, barcode.codeNormalise, barcode.codeBrut,
                      barcode.symbologie.value_or(QString()), barcode.containerTypeId.value_or(QString()),
                      barcode.containerNom.value_or(QString()), barcode.containerContenance.value_or(0.0),
                      barcode.actif);
}

// Covers a subset of the compared fields: the supplier name, the VAT rate and the default
// container's label and capacity are left out. Equal articles still hash alike, and articles
// differing only in those fields merely collide. Hashing a field that equality ignores would break
// that rule.
size_t qHash(const InventoryItem& item, size_t seed) {
    size_t h = qHashMulti(seed, item.id, item.libelle, item.unite, item.quantiteStock, item.actif,
                          item.idResto, item.createdAt, item.updatedAt);
    // The previous result is passed on as the seed, so the first group of fields keeps counting.
    h = qHashMulti(h, item.seuilReappro.value_or(0.0), item.quantiteReappro.value_or(0.0),
                   item.prixAchatMoyen.value_or(0.0), item.idFournisseurPrefere.value_or(QString()),
                   item.idLigneCompte.value_or(QString()), item.idTvaAchat.value_or(QString()),
                   item.idLigneCompteAchat.value_or(QString()), item.contenantDefautId.value_or(QString()));
    for (const InventoryItemBarcode& barcode : item.barcodes) {
        // Chaining makes the hash depend on barcode order, in line with list equality, which is
        // ordered too.
        h = qHash(barcode, h);
    }
    return h;
}

}  // namespace tavik
