#pragma once

// A purchase order and its lines, as the server sends them. Quantities, prices, rates and counters
// travel as JSON numbers only: a number sent as text makes the reading fail.

#include "core/models/value_record.h"
#include "core/utils/json.h"
#include "core/utils/precise_date_time.h"
#include "features/staff/achats/bc/models/bon_commande_statut.h"

#include <QList>
#include <QString>

#include <optional>

namespace tavik::achats {

struct LigneBonCommande {
    QString id{};
    QString inventoryItemId{};
    double quantiteCommandee = 0.0;  // in the article's unit
    double quantiteRecue = 0.0;
    PreciseDateTime createdAt{};
    PreciseDateTime updatedAt{};
    std::optional<QString> inventoryItemLibelle{};
    std::optional<QString> inventoryItemUnite{};
    std::optional<QString> tvaAchatId{};
    std::optional<double> tvaAchatTaux{};  // percent: 20 means 20 %
    std::optional<double> nbConteneursCommandes{};
    std::optional<QString> containerTypeId{};
    std::optional<QString> contenantLibelle{};
    std::optional<double> contenantContenance{};  // article units in one container
    std::optional<double> prixUnitaireEstime{};   // excluding VAT

    static LigneBonCommande fromJson(JsonView json);
    Json toJson() const;

    TAVIK_VALUE_RECORD(LigneBonCommande, id, inventoryItemId, quantiteCommandee, quantiteRecue, createdAt,
                       updatedAt, inventoryItemLibelle, inventoryItemUnite, tvaAchatId, tvaAchatTaux,
                       nbConteneursCommandes, containerTypeId, contenantLibelle, contenantContenance,
                       prixUnitaireEstime)
};

struct BonCommande {
    QString id{};
    QString numero{};
    BonCommandeStatut statut = BonCommandeStatut::brouillon;
    PreciseDateTime dateCommande{};
    QString idResto{};
    QString idFournisseur{};
    PreciseDateTime createdAt{};
    PreciseDateTime updatedAt{};
    std::optional<PreciseDateTime> dateLivraisonPrevue{};
    std::optional<QString> notes{};
    std::optional<QString> ibanFournisseur{};
    std::optional<QString> bicFournisseur{};
    std::optional<QString> fournisseurNom{};
    std::optional<QString> idUser{};
    // Read-only once read: a changed order is a new value from the server.
    QList<LigneBonCommande> lignes{};
    // The whole e-mail sending history the client knows.
    std::optional<PreciseDateTime> lastEmailSentAt{};
    qint64 emailSendCount = 0;
    std::optional<QString> emailSendErrors{};  // set when the last sending was not confirmed
    std::optional<PreciseDateTime> lastEmailErrorAt{};

    static BonCommande fromJson(JsonView json);
    Json toJson() const;

    TAVIK_VALUE_RECORD(BonCommande, id, numero, statut, dateCommande, idResto, idFournisseur, createdAt,
                       updatedAt, dateLivraisonPrevue, notes, ibanFournisseur, bicFournisseur, fournisseurNom,
                       idUser, lignes, lastEmailSentAt, emailSendCount, emailSendErrors, lastEmailErrorAt)
};

}  // namespace tavik::achats
