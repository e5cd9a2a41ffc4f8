/*
 * Converts purchase orders and their lines between JSON and value records. Reading an order goes
 * through its status parser and then hands the entries under "lignes" to the line reader, so a
 * failure raised by either leaves no order built. Writing uses the same snake_case keys as
 * reading, with dates and the status turned back into their wire forms. A field added to either
 * record therefore has to be added to its reader and its writer, or it is lost on a round trip.
 */
#include "features/staff/achats/bc/models/bon_commande.h"

#include "core/utils/json_reader.h"

namespace tavik::achats {

using namespace Qt::StringLiterals;

// Copies each value as sent and derives nothing: 3 containers of 6 units beside an ordered
// quantity of 20 would be read as those three numbers, without reconciling them.
LigneBonCommande LigneBonCommande::fromJson(JsonView json) {
    const JsonReader r(json);
    // Designated initializers must follow the declaration order of the struct, and a member left
    // out here compiles and silently keeps its default. The optional readers keep "not given"
    // apart from zero: a missing VAT rate stays empty, while a rate of 0 is a real 0 %.
    return {
        .id = r.string("id"),
        .inventoryItemId = r.string("inventory_item_id"),
        .quantiteCommandee = r.number("quantite_commandee"),
        .quantiteRecue = r.number("quantite_recue"),
        .createdAt = json::preciseDateTime(r, "created_at"),
        .updatedAt = json::preciseDateTime(r, "updated_at"),
        .inventoryItemLibelle = r.optString("inventory_item_libelle"),
        .inventoryItemUnite = r.optString("inventory_item_unite"),
        .tvaAchatId = r.optString("tva_achat_id"),
        .tvaAchatTaux = r.optNumber("tva_achat_taux"),
        .nbConteneursCommandes = r.optNumber("nb_conteneurs_commandes"),
        .containerTypeId = r.optString("container_type_id"),
        .contenantLibelle = r.optString("contenant_libelle"),
        .contenantContenance = r.optNumber("contenant_contenance"),
        .prixUnitaireEstime = r.optNumber("prix_unitaire_estime"),
    };
}

// The dates need the ::tavik:: prefix because inside this method the plain name toJson finds the
// member, which takes no argument and hides the namespace function.
Json LigneBonCommande::toJson() const {
    return Json::object({
        {"id", id},
        {"inventory_item_id", inventoryItemId},
        {"quantite_commandee", quantiteCommandee},
        {"quantite_recue", quantiteRecue},
        {"created_at", ::tavik::toJson(createdAt)},
        {"updated_at", ::tavik::toJson(updatedAt)},
        {"inventory_item_libelle", inventoryItemLibelle},
        {"inventory_item_unite", inventoryItemUnite},
        {"tva_achat_id", tvaAchatId},
        {"tva_achat_taux", tvaAchatTaux},
        {"nb_conteneurs_commandes", nbConteneursCommandes},
        {"container_type_id", containerTypeId},
        {"contenant_libelle", contenantLibelle},
        {"contenant_contenance", contenantContenance},
        {"prix_unitaire_estime", prixUnitaireEstime},
    });
}

// The status parser throws on a missing or unknown status, so the record's brouillon default never
// stands in for one that could not be read.
BonCommande BonCommande::fromJson(JsonView json) {
    const JsonReader r(json);
    // Braced initializers run in the order written, so the first unreadable field is the one
    // reported. Two fields have fallbacks instead of being optional: the lines become an empty
    // list and the send count becomes 0, so callers can loop and count without a presence test.
    return {
        .id = r.string("id"),
        .numero = r.string("numero"),
        .statut = bonCommandeStatutFromJson(r["statut"]),
        .dateCommande = json::preciseDateTime(r, "date_commande"),
        .idResto = r.string("id_resto"),
        .idFournisseur = r.string("id_fournisseur"),
        .createdAt = json::preciseDateTime(r, "created_at"),
        .updatedAt = json::preciseDateTime(r, "updated_at"),
        .dateLivraisonPrevue = json::optPreciseDateTime(r, "date_livraison_prevue"),
        .notes = r.optString("notes"),
        .ibanFournisseur = r.optString("iban_fournisseur"),
        .bicFournisseur = r.optString("bic_fournisseur"),
        .fournisseurNom = r.optString("fournisseur_nom"),
        .idUser = r.optString("id_user"),
        .lignes = r.listOrEmpty("lignes", &LigneBonCommande::fromJson),
        .lastEmailSentAt = json::optPreciseDateTime(r, "last_email_sent_at"),
        .emailSendCount = r.integerOr("email_send_count", 0),
        .emailSendErrors = r.optString("email_send_errors"),
        .lastEmailErrorAt = json::optPreciseDateTime(r, "last_email_error_at"),
    };
}

// The status goes out through its wire table, not as the enum's number, so reordering the
// enumerators does not change the JSON.
Json BonCommande::toJson() const {
    return Json::object({
        {"id", id},
        {"numero", numero},
        {"statut", bonCommandeStatutWire(statut)},
        {"date_commande", ::tavik::toJson(dateCommande)},
        {"id_resto", idResto},
        {"id_fournisseur", idFournisseur},
        {"created_at", ::tavik::toJson(createdAt)},
        {"updated_at", ::tavik::toJson(updatedAt)},
        {"date_livraison_prevue", ::tavik::toJson(dateLivraisonPrevue)},
        {"notes", notes},
        {"iban_fournisseur", ibanFournisseur},
        {"bic_fournisseur", bicFournisseur},
        {"fournisseur_nom", fournisseurNom},
        {"id_user", idUser},
        {"lignes", lignes},
        {"last_email_sent_at", ::tavik::toJson(lastEmailSentAt)},
        {"email_send_count", emailSendCount},
        {"email_send_errors", emailSendErrors},
        {"last_email_error_at", ::tavik::toJson(lastEmailErrorAt)},
    });
}

}  // namespace tavik::achats
