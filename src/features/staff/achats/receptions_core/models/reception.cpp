#include "features/staff/achats/receptions_core/models/reception.h"

#include "core/utils/json_reader.h"

namespace tavik::achats {

LigneReception LigneReception::fromJson(JsonView json) {
    const JsonReader r(json);
    return {.id = r.string("id"),
            .quantiteRecue = r.number("quantite_recue"),
            .receptionId = r.string("reception_id"),
            .createdAt = json::preciseDateTime(r, "created_at"),
            .updatedAt = json::preciseDateTime(r, "updated_at"),
            .inventoryItemId = r.optString("inventory_item_id"),
            .inventoryItemLibelle = r.optString("inventory_item_libelle"),
            .inventoryItemUnite = r.optString("inventory_item_unite"),
            .tvaAchatId = r.optString("tva_achat_id"),
            .tvaAchatTaux = r.optNumber("tva_achat_taux"),
            .quantiteCommandee = r.optNumber("quantite_commandee"),
            .quantiteDejaRecue = r.optNumber("quantite_deja_recue"),
            .quantiteRestante = r.optNumber("quantite_restante"),
            .ecartQuantite = r.optNumber("ecart_quantite"),
            .ecartValeurHt = r.optNumber("ecart_valeur_ht"),
            .prixUnitaire = r.optNumber("prix_unitaire"),
            .nbConteneurs = r.optNumber("nb_conteneurs"),
            .notes = r.optString("notes"),
            .containerTypeId = r.optString("container_type_id"),
            .contenantLibelle = r.optString("contenant_libelle"),
            .contenantContenance = r.optNumber("contenant_contenance"),
            .ligneBonCommandeId = r.optString("ligne_bon_commande_id")};
}

Json LigneReception::toJson() const {
    return Json::object({{"id", id},
                         {"quantite_recue", quantiteRecue},
                         {"reception_id", receptionId},
                         {"created_at", tavik::toJson(createdAt)},
                         {"updated_at", tavik::toJson(updatedAt)},
                         {"inventory_item_id", inventoryItemId},
                         {"inventory_item_libelle", inventoryItemLibelle},
                         {"inventory_item_unite", inventoryItemUnite},
                         {"tva_achat_id", tvaAchatId},
                         {"tva_achat_taux", tvaAchatTaux},
                         {"quantite_commandee", quantiteCommandee},
                         {"quantite_deja_recue", quantiteDejaRecue},
                         {"quantite_restante", quantiteRestante},
                         {"ecart_quantite", ecartQuantite},
                         {"ecart_valeur_ht", ecartValeurHt},
                         {"prix_unitaire", prixUnitaire},
                         {"nb_conteneurs", nbConteneurs},
                         {"notes", notes},
                         {"container_type_id", containerTypeId},
                         {"contenant_libelle", contenantLibelle},
                         {"contenant_contenance", contenantContenance},
                         {"ligne_bon_commande_id", ligneBonCommandeId}});
}

Reception Reception::fromJson(JsonView json) {
    const JsonReader r(json);
    return {.id = r.string("id"),
            .numero = r.string("numero"),
            .dateReception = json::preciseDateTime(r, "date_reception"),
            .statut = r.string("statut"),
            .idResto = r.string("id_resto"),
            .createdAt = json::preciseDateTime(r, "created_at"),
            .updatedAt = json::preciseDateTime(r, "updated_at"),
            .notes = r.optString("notes"),
            .idFournisseur = r.optString("id_fournisseur"),
            .fournisseurNom = r.optString("fournisseur_nom"),
            .idUser = r.optString("id_user"),
            .userNom = r.optString("user_nom"),
            .achatId = r.optString("achat_id"),
            .achatNumero = r.optString("achat_numero"),
            .bonCommandeId = r.optString("bon_commande_id"),
            .bonCommandeNumero = r.optString("bon_commande_numero"),
            .totalEcart = r.numberOr("total_ecart", 0.0),
            .totalReelHt = r.numberOr("total_reel_ht", 0.0),
            .totalReelTva = r.numberOr("total_reel_tva", 0.0),
            .totalReelTtc = r.numberOr("total_reel_ttc", 0.0),
            .nbDocuments = r.integerOr("nb_documents", 0),
            .hasBonLivraison = r.boolOr("has_bon_livraison", false),
            .hasFactureDocument = r.boolOr("has_facture_document", false),
            .lignes = r.listOrEmpty("lignes", &LigneReception::fromJson)};
}

Json Reception::toJson() const {
    return Json::object({{"id", id},
                         {"numero", numero},
                         {"date_reception", tavik::toJson(dateReception)},
                         {"statut", statut},
                         {"id_resto", idResto},
                         {"created_at", tavik::toJson(createdAt)},
                         {"updated_at", tavik::toJson(updatedAt)},
                         {"notes", notes},
                         {"id_fournisseur", idFournisseur},
                         {"fournisseur_nom", fournisseurNom},
                         {"id_user", idUser},
                         {"user_nom", userNom},
                         {"achat_id", achatId},
                         {"achat_numero", achatNumero},
                         {"bon_commande_id", bonCommandeId},
                         {"bon_commande_numero", bonCommandeNumero},
                         {"total_ecart", totalEcart},
                         {"total_reel_ht", totalReelHt},
                         {"total_reel_tva", totalReelTva},
                         {"total_reel_ttc", totalReelTtc},
                         {"nb_documents", nbDocuments},
                         {"has_bon_livraison", hasBonLivraison},
                         {"has_facture_document", hasFactureDocument},
                         {"lignes", Json(lignes)}});
}

}  // namespace tavik::achats
