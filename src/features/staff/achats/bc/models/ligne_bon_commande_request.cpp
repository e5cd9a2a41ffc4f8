#include "features/staff/achats/bc/models/ligne_bon_commande_request.h"

#include "core/models/record_text.h"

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

QString LigneBonCommandeRequest::toString() const {
    return recordText(u"LigneBonCommandeRequest", toJson());
}

size_t qHash(const LigneBonCommandeRequest& ligne, size_t seed) {
    return recordHash(u"LigneBonCommandeRequest", ligne.toJson(), seed);
}

}  // namespace tavik::achats
