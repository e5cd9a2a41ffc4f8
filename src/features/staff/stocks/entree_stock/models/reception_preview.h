/*
 * Holds a purchase order's remaining quantities as plain values, a header struct owning one struct
 * per order line. Parsing, writing and the record macro each name the fields again, so a change to
 * one list has to be carried to the others.
 */
#pragma once

// What remains to receive on a purchase order (GET "/bons-commande-fournisseur/{id}/reception-preview").

#include "core/models/value_record.h"
#include "core/utils/json.h"

#include <QList>
#include <QString>

#include <optional>

namespace tavik::stocks {

struct ReceptionPreviewLigne {
    // Becomes the identifier under which payloadEntreeStock sends the line back.
    QString ligneBonCommandeId{};
    QString inventoryItemId{};
    double quantiteCommandee = 0.0;
    double quantiteDejaRecue = 0.0;
    // Supplied by the JSON and copied to resteARecevoir; no code here recomputes it from the two
    // quantities above.
    double quantiteRestante = 0.0;
    std::optional<QString> inventoryItemLibelle{};
    std::optional<QString> inventoryItemUnite{};
    // An estimate from the order, which lignesDepuisPreview uses as the starting unit price that
    // the user may then change.
    std::optional<double> prixUnitaireEstime{};
    std::optional<QString> containerTypeId{};
    std::optional<QString> contenantLibelle{};
    std::optional<double> contenantContenance{};
    std::optional<double> nbConteneurs{};
    TAVIK_VALUE_RECORD(ReceptionPreviewLigne, ligneBonCommandeId, inventoryItemId, quantiteCommandee,
                       quantiteDejaRecue, quantiteRestante, inventoryItemLibelle, inventoryItemUnite,
                       prixUnitaireEstime, containerTypeId, contenantLibelle, contenantContenance,
                       nbConteneurs)

    static ReceptionPreviewLigne fromJson(JsonView json);
    Json toJson() const;
};

struct ReceptionPreview {
    QString bonCommandeId{};
    QString bonCommandeNumero{};
    QString bonCommandeStatut{};
    std::optional<QString> idFournisseur{};
    std::optional<QString> fournisseurNom{};
    QList<ReceptionPreviewLigne> lignes{};
    TAVIK_VALUE_RECORD(ReceptionPreview, bonCommandeId, bonCommandeNumero, bonCommandeStatut, idFournisseur,
                       fournisseurNom, lignes)

    static ReceptionPreview fromJson(JsonView json);
    Json toJson() const;
};

}  // namespace tavik::stocks
