/*
 * Converts what is left to receive on a purchase order between JSON and value structs.
 * ReceptionPreview::fromJson reads the order's header and passes ReceptionPreviewLigne::fromJson
 * to the list reader for the lines. The result feeds lignesDepuisPreview, which turns each line
 * into a check line at the same position. The toJson methods mirror the parsers key for key.
 */
#include "features/staff/stocks/entree_stock/models/reception_preview.h"

#include "core/utils/json_reader.h"

namespace tavik::stocks {

// The order line, the article and the three quantities are read as plain values, where a draft
// line has optionals, because a preview line comes from an order that names them. The price,
// container and label fields remain optional.
ReceptionPreviewLigne ReceptionPreviewLigne::fromJson(JsonView json) {
    const JsonReader r(json);
    return {.ligneBonCommandeId = r.string("ligne_bon_commande_id"),
            .inventoryItemId = r.string("inventory_item_id"),
            .quantiteCommandee = r.number("quantite_commandee"),
            .quantiteDejaRecue = r.number("quantite_deja_recue"),
            .quantiteRestante = r.number("quantite_restante"),
            .inventoryItemLibelle = r.optString("inventory_item_libelle"),
            .inventoryItemUnite = r.optString("inventory_item_unite"),
            .prixUnitaireEstime = r.optNumber("prix_unitaire_estime"),
            .containerTypeId = r.optString("container_type_id"),
            .contenantLibelle = r.optString("contenant_libelle"),
            .contenantContenance = r.optNumber("contenant_contenance"),
            .nbConteneurs = r.optNumber("nb_conteneurs")};
}

// The keys must stay equal to those read by fromJson; "prix_unitaire_estime" in particular differs
// from the "prix_unitaire" of a draft line.
Json ReceptionPreviewLigne::toJson() const {
    return Json::object({{"ligne_bon_commande_id", ligneBonCommandeId},
                         {"inventory_item_id", inventoryItemId},
                         {"quantite_commandee", quantiteCommandee},
                         {"quantite_deja_recue", quantiteDejaRecue},
                         {"quantite_restante", quantiteRestante},
                         {"inventory_item_libelle", inventoryItemLibelle},
                         {"inventory_item_unite", inventoryItemUnite},
                         {"prix_unitaire_estime", prixUnitaireEstime},
                         {"container_type_id", containerTypeId},
                         {"contenant_libelle", contenantLibelle},
                         {"contenant_contenance", contenantContenance},
                         {"nb_conteneurs", nbConteneurs}});
}

ReceptionPreview ReceptionPreview::fromJson(JsonView json) {
    const JsonReader r(json);
    // Supplier fields are optional, while the order's identifier, number and status are plain
    // strings; charger copies the first two into its state and does not look at the status.
    return {.bonCommandeId = r.string("bon_commande_id"),
            .bonCommandeNumero = r.string("bon_commande_numero"),
            .bonCommandeStatut = r.string("bon_commande_statut"),
            .idFournisseur = r.optString("id_fournisseur"),
            .fournisseurNom = r.optString("fournisseur_nom"),
            .lignes = r.listOrEmpty("lignes", &ReceptionPreviewLigne::fromJson)};
}

Json ReceptionPreview::toJson() const {
    return Json::object({{"bon_commande_id", bonCommandeId},
                         {"bon_commande_numero", bonCommandeNumero},
                         {"bon_commande_statut", bonCommandeStatut},
                         {"id_fournisseur", idFournisseur},
                         {"fournisseur_nom", fournisseurNom},
                         {"lignes", lignes}});
}

}  // namespace tavik::stocks
