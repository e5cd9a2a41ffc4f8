/*
 * Builds the editable check lines from the server's records, then builds the request bodies from
 * the edited lines. Both loaders keep the order of their source, because the notifier addresses
 * lines by index. Both public payload functions go through one shared builder and differ only in
 * the identifier they send, the article or the order line. No state is kept between calls, so the
 * result depends on the arguments alone.
 */
#include "features/staff/stocks/entree_stock/state/entree_stock_mapping.h"

namespace tavik::stocks {

namespace {

// What both bodies send of a line, after its identifier.
void ajouterLigneCommune(Json& sent, const LignePointage& ligne) {
    sent.set("quantite_recue", ligne.quantiteRecue);
    // An empty optional is left out of the body rather than sent as null.
    if (ligne.prixUnitaire) {
        sent.set("prix_unitaire", *ligne.prixUnitaire);
    }
    if (ligne.containerTypeId) {
        sent.set("container_type_id", *ligne.containerTypeId);
    }
    // The count is recomputed from the quantity now entered; the line's stored nbConteneurs is not
    // sent, as it would be stale after an edit.
    if (const std::optional<double> conteneurs = nbConteneursPointes(ligne)) {
        sent.set("nb_conteneurs", *conteneurs);
    }
    // The note is trimmed only for sending: "  abîmé " goes out as "abîmé", and a note of spaces
    // alone is omitted.
    if (ligne.notes) {
        const QString note = ligne.notes->trimmed();
        if (!note.isEmpty()) {
            sent.set("notes", note);
        }
    }
}

// The caller must pair idKey with the member that holds that identifier, since nothing ties the
// two together. When no line qualifies, the body still carries "lignes" as an empty array.
Json payload(bool confirmSurReception, const QString& idempotencyKey, const QList<LignePointage>& lignes,
             const char* idKey, std::optional<QString> LignePointage::*id) {
    Json sentLines = Json::array();
    for (const LignePointage& ligne : lignes) {
        // A line needs both a check and an identifier. Of three lines, one unchecked, one checked
        // without an identifier and one checked with it, only the third is sent.
        if (!ligne.estPointee() || !(ligne.*id)) {
            continue;
        }
        Json sent = Json::object({{idKey, *(ligne.*id)}});
        ajouterLigneCommune(sent, ligne);
        sentLines.append(std::move(sent));
    }
    return Json::object({{"idempotency_key", idempotencyKey},
                         {"confirm_sur_reception", confirmSurReception},
                         {"lignes", std::move(sentLines)}});
}

}  // namespace

// The draft's received quantity is copied twice: into quantiteRecue, which the user edits, and
// into quantiteFacturee, which keeps the invoiced figure for comparison. For an invoiced 12 with
// an article both start at 12; without an article quantiteRecue is kNonPointe and quantiteFacturee
// is still 12.
QList<LignePointage> lignesDepuisBrouillon(const ReceptionBrouillon& brouillon) {
    QList<LignePointage> out;
    out.reserve(brouillon.lignes.size());
    for (const LigneReceptionBrouillon& l : brouillon.lignes) {
        out.append(LignePointage{.inventoryItemId = l.inventoryItemId,
                                 .inventoryItemLibelle = l.inventoryItemLibelle,
                                 .inventoryItemUnite = l.inventoryItemUnite,
                                 .quantiteRecue = l.inventoryItemId ? l.quantiteRecue : kNonPointe,
                                 .prixUnitaire = l.prixUnitaire,
                                 .nbConteneurs = l.nbConteneurs,
                                 .notes = l.notes,
                                 .containerTypeId = l.containerTypeId,
                                 .contenantLibelle = l.contenantLibelle,
                                 .contenantContenance = l.contenantContenance,
                                 .ligneBonCommandeId = l.ligneBonCommandeId,
                                 .quantiteCommandee = l.quantiteCommandee,
                                 .dejaRecu = l.quantiteDejaRecue,
                                 .resteARecevoir = l.quantiteRestante,
                                 .quantiteFacturee = l.quantiteRecue,
                                 .ligneReceptionId = l.id});
    }
    return out;
}

// The invoiced quantity, the notes and the reception line identifier have no source in a preview
// and keep their defaults. The article and order line identifiers are plain strings there, so
// their optionals are always filled.
QList<LignePointage> lignesDepuisPreview(const ReceptionPreview& preview) {
    QList<LignePointage> out;
    out.reserve(preview.lignes.size());
    for (const ReceptionPreviewLigne& l : preview.lignes) {
        out.append(LignePointage{.inventoryItemId = l.inventoryItemId,
                                 .inventoryItemLibelle = l.inventoryItemLibelle,
                                 .inventoryItemUnite = l.inventoryItemUnite,
                                 .quantiteRecue = kNonPointe,
                                 .prixUnitaire = l.prixUnitaireEstime,
                                 .nbConteneurs = l.nbConteneurs,
                                 .containerTypeId = l.containerTypeId,
                                 .contenantLibelle = l.contenantLibelle,
                                 .contenantContenance = l.contenantContenance,
                                 .ligneBonCommandeId = l.ligneBonCommandeId,
                                 .quantiteCommandee = l.quantiteCommandee,
                                 .dejaRecu = l.quantiteDejaRecue,
                                 .resteARecevoir = l.quantiteRestante});
    }
    return out;
}

// Requiring a capacity above zero avoids a division by zero, and a quantity of zero or less gives
// none. For example, 30 received in containers of 12 gives 2.5.
std::optional<double> nbConteneursPointes(const LignePointage& ligne) {
    if (ligne.contenantContenance && *ligne.contenantContenance > 0 && ligne.quantiteRecue > 0) {
        return ligne.quantiteRecue / *ligne.contenantContenance;
    }
    return std::nullopt;
}

// A checked line whose article is still unknown is dropped here, because the article is what
// identifies it to the server.
Json payloadValiderEntree(bool confirmSurReception, const QString& idempotencyKey,
                          const QList<LignePointage>& lignes) {
    return payload(confirmSurReception, idempotencyKey, lignes, "inventory_item_id",
                   &LignePointage::inventoryItemId);
}

Json payloadEntreeStock(bool confirmSurReception, const QString& idempotencyKey,
                        const QList<LignePointage>& lignes) {
    return payload(confirmSurReception, idempotencyKey, lignes, "ligne_bon_commande_id",
                   &LignePointage::ligneBonCommandeId);
}

}  // namespace tavik::stocks
