/*
 * Holds a draft reception as plain values: a header struct that owns its list of line structs.
 * Both parse with a static fromJson and write with toJson, and the optionals mark what a draft may
 * lack, such as an article or a linked purchase order. A new field has to be added to the
 * declaration, the record macro's list, fromJson and toJson together.
 */
#pragma once

// The draft reception the server prepares from a received e-invoice (GET "/receptions/{id}"),
// "BROUILLON" while it is open.

#include "core/models/value_record.h"
#include "core/utils/json.h"

#include <QDateTime>
#include <QList>
#include <QString>

#include <optional>

namespace tavik::stocks {

struct LigneReceptionBrouillon {
    QString id{};
    double quantiteRecue = 0.0;  // the invoiced quantity of the line
    std::optional<QString> inventoryItemId{};
    std::optional<QString> inventoryItemLibelle{};
    std::optional<QString> inventoryItemUnite{};
    std::optional<double> quantiteCommandee{};
    std::optional<double> quantiteDejaRecue{};
    // Read from the JSON as it stands, not derived from the ordered and already received
    // quantities.
    std::optional<double> quantiteRestante{};
    std::optional<double> prixUnitaire{};
    std::optional<double> nbConteneurs{};
    std::optional<QString> notes{};
    std::optional<QString> containerTypeId{};
    std::optional<QString> contenantLibelle{};
    // The capacity by which nbConteneursPointes divides the received quantity, when it is above
    // zero.
    std::optional<double> contenantContenance{};
    std::optional<QString> ligneBonCommandeId{};
    TAVIK_VALUE_RECORD(LigneReceptionBrouillon, id, quantiteRecue, inventoryItemId, inventoryItemLibelle,
                       inventoryItemUnite, quantiteCommandee, quantiteDejaRecue, quantiteRestante,
                       prixUnitaire, nbConteneurs, notes, containerTypeId, contenantLibelle,
                       contenantContenance, ligneBonCommandeId)

    static LigneReceptionBrouillon fromJson(JsonView json);
    Json toJson() const;
};

struct ReceptionBrouillon {
    QString id{};
    QString numero{};
    // Kept as raw text; charger compares it with "BROUILLON" and refuses to open the check for any
    // other value.
    QString statut{};
    std::optional<QDateTime> dateReception{};
    std::optional<QString> idFournisseur{};
    std::optional<QString> fournisseurNom{};
    std::optional<QString> bonCommandeId{};
    std::optional<QString> bonCommandeNumero{};
    std::optional<QString> notes{};
    QList<LigneReceptionBrouillon> lignes{};
    TAVIK_VALUE_RECORD(ReceptionBrouillon, id, numero, statut, dateReception, idFournisseur, fournisseurNom,
                       bonCommandeId, bonCommandeNumero, notes, lignes)

    static ReceptionBrouillon fromJson(JsonView json);
    Json toJson() const;
};

}  // namespace tavik::stocks
