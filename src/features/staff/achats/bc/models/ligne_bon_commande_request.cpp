/*
 * Writes an order line for sending, with unset optional values kept as null keys, so "not given"
 * stays distinct from 0.
 */
#include "features/staff/achats/bc/models/ligne_bon_commande_request.h"

namespace tavik::achats {

Json LigneBonCommandeRequest::toJson() const {
    return Json::object({
        {"inventory_item_id", inventoryItemId},
        {"quantite_commandee", quantiteCommandee},
        {"nb_conteneurs_commandes", nbConteneursCommandes},
        {"container_type_id", containerTypeId},
        {"prix_unitaire_estime", prixUnitaireEstime},
    });
}

}  // namespace tavik::achats
