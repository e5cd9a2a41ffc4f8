#pragma once

// A goods receipt (a stock entry) and its lines, as the receipts of a purchase order list them.

#include "core/models/value_record.h"
#include "core/utils/json.h"
#include "core/utils/precise_date_time.h"

#include <QList>
#include <QString>

#include <optional>

namespace tavik::achats {

struct LigneReception {
    QString id;
    double quantiteRecue = 0.0;
    QString receptionId;
    PreciseDateTime createdAt;
    PreciseDateTime updatedAt;
    std::optional<QString> inventoryItemId;
    std::optional<QString> inventoryItemLibelle;
    std::optional<QString> inventoryItemUnite;
    std::optional<QString> tvaAchatId;
    std::optional<double> tvaAchatTaux;
    std::optional<double> quantiteCommandee;
    std::optional<double> quantiteDejaRecue;
    std::optional<double> quantiteRestante;
    std::optional<double> ecartQuantite;
    std::optional<double> ecartValeurHt;
    std::optional<double> prixUnitaire;
    std::optional<double> nbConteneurs;
    std::optional<QString> notes;
    std::optional<QString> containerTypeId;
    std::optional<QString> contenantLibelle;
    std::optional<double> contenantContenance;
    std::optional<QString> ligneBonCommandeId;
    TAVIK_VALUE_RECORD(LigneReception, id, quantiteRecue, receptionId, createdAt, updatedAt, inventoryItemId,
                       inventoryItemLibelle, inventoryItemUnite, tvaAchatId, tvaAchatTaux, quantiteCommandee,
                       quantiteDejaRecue, quantiteRestante, ecartQuantite, ecartValeurHt, prixUnitaire,
                       nbConteneurs, notes, containerTypeId, contenantLibelle, contenantContenance,
                       ligneBonCommandeId)

    static LigneReception fromJson(JsonView json);
    Json toJson() const;
};

struct Reception {
    QString id;
    QString numero;
    PreciseDateTime dateReception;
    QString statut;  // "VALIDEE" once the quantities are in stock
    QString idResto;
    PreciseDateTime createdAt;
    PreciseDateTime updatedAt;
    std::optional<QString> notes;
    std::optional<QString> idFournisseur;
    std::optional<QString> fournisseurNom;
    std::optional<QString> idUser;
    std::optional<QString> userNom;
    std::optional<QString> achatId;
    std::optional<QString> achatNumero;
    std::optional<QString> bonCommandeId;
    std::optional<QString> bonCommandeNumero;
    double totalEcart = 0.0;
    double totalReelHt = 0.0;
    double totalReelTva = 0.0;
    double totalReelTtc = 0.0;
    qint64 nbDocuments = 0;
    bool hasBonLivraison = false;
    bool hasFactureDocument = false;
    QList<LigneReception> lignes;
    TAVIK_VALUE_RECORD(Reception, id, numero, dateReception, statut, idResto, createdAt, updatedAt, notes,
                       idFournisseur, fournisseurNom, idUser, userNom, achatId, achatNumero, bonCommandeId,
                       bonCommandeNumero, totalEcart, totalReelHt, totalReelTva, totalReelTtc, nbDocuments,
                       hasBonLivraison, hasFactureDocument, lignes)

    static Reception fromJson(JsonView json);
    Json toJson() const;
};

}  // namespace tavik::achats
