/*
 * Converts a draft reception between the server's JSON and two value structs, one for the header
 * and one for a line. ReceptionBrouillon::fromJson hands the line parser to the list reader, so
 * lines are read by LigneReceptionBrouillon::fromJson, in the order of the array. Each toJson
 * writes the same keys its fromJson reads, so a key renamed on one side only breaks the round
 * trip. Nothing is checked or computed here: the status is judged by EntreeStockNotifier::charger,
 * and the quantities are interpreted by lignesDepuisBrouillon.
 */
#include "features/staff/stocks/entree_stock/models/reception_brouillon.h"

#include "core/utils/json_reader.h"

namespace tavik::stocks {

// Only the identifier and the received quantity use the non-optional readers. The article stays
// optional because lignesDepuisBrouillon decides from its presence whether the line starts
// checked.
LigneReceptionBrouillon LigneReceptionBrouillon::fromJson(JsonView json) {
    const JsonReader r(json);
    // Designated initialisers must follow the declaration order of the struct, so a field moved in
    // the header has to move here too.
    return {.id = r.string("id"),
            .quantiteRecue = r.number("quantite_recue"),
            .inventoryItemId = r.optString("inventory_item_id"),
            .inventoryItemLibelle = r.optString("inventory_item_libelle"),
            .inventoryItemUnite = r.optString("inventory_item_unite"),
            .quantiteCommandee = r.optNumber("quantite_commandee"),
            .quantiteDejaRecue = r.optNumber("quantite_deja_recue"),
            .quantiteRestante = r.optNumber("quantite_restante"),
            .prixUnitaire = r.optNumber("prix_unitaire"),
            .nbConteneurs = r.optNumber("nb_conteneurs"),
            .notes = r.optString("notes"),
            .containerTypeId = r.optString("container_type_id"),
            .contenantLibelle = r.optString("contenant_libelle"),
            .contenantContenance = r.optNumber("contenant_contenance"),
            .ligneBonCommandeId = r.optString("ligne_bon_commande_id")};
}

// Every key is listed even when its optional is empty, unlike the submission bodies of the
// mapping, which leave empty fields out.
Json LigneReceptionBrouillon::toJson() const {
    return Json::object({{"id", id},
                         {"quantite_recue", quantiteRecue},
                         {"inventory_item_id", inventoryItemId},
                         {"inventory_item_libelle", inventoryItemLibelle},
                         {"inventory_item_unite", inventoryItemUnite},
                         {"quantite_commandee", quantiteCommandee},
                         {"quantite_deja_recue", quantiteDejaRecue},
                         {"quantite_restante", quantiteRestante},
                         {"prix_unitaire", prixUnitaire},
                         {"nb_conteneurs", nbConteneurs},
                         {"notes", notes},
                         {"container_type_id", containerTypeId},
                         {"contenant_libelle", contenantLibelle},
                         {"contenant_contenance", contenantContenance},
                         {"ligne_bon_commande_id", ligneBonCommandeId}});
}

ReceptionBrouillon ReceptionBrouillon::fromJson(JsonView json) {
    const JsonReader r(json);
    return {.id = r.string("id"),
            .numero = r.string("numero"),
            .statut = r.string("statut"),
            .dateReception = r.optDateTime("date_reception"),
            .idFournisseur = r.optString("id_fournisseur"),
            .fournisseurNom = r.optString("fournisseur_nom"),
            .bonCommandeId = r.optString("bon_commande_id"),
            .bonCommandeNumero = r.optString("bon_commande_numero"),
            .notes = r.optString("notes"),
            .lignes = r.listOrEmpty("lignes", &LigneReceptionBrouillon::fromJson)};
}

// The lines are passed as a whole list, in their current order, under the key that fromJson reads
// them from.
Json ReceptionBrouillon::toJson() const {
    return Json::object({{"id", id},
                         {"numero", numero},
                         {"statut", statut},
                         {"date_reception", dateReception},
                         {"id_fournisseur", idFournisseur},
                         {"fournisseur_nom", fournisseurNom},
                         {"bon_commande_id", bonCommandeId},
                         {"bon_commande_numero", bonCommandeNumero},
                         {"notes", notes},
                         {"lignes", lignes}});
}

}  // namespace tavik::stocks
