/*
 * Declares plain value records, each with a static fromJson and a const toJson that belong
 * together. A PspInitiation holds a whole PaiementFournisseur by value, and a payment may in turn
 * hold a DoublonWarning. A new field goes into the declaration, the TAVIK_VALUE_RECORD list and
 * both JSON functions.
 */
#pragma once

// A supplier payment of a purchase, the answer to a transfer started with the payment provider,
// and a restaurant's transfer capabilities.

#include "core/models/value_record.h"
#include "core/utils/json.h"
#include "core/utils/precise_date_time.h"
#include "features/staff/achats/factures/models/achat_doublon.h"

#include <QString>

#include <optional>

namespace tavik::achats {

// The order of the fields matters: fromJson fills the struct with designated initialisers, which
// C++ accepts only in declaration order.
struct PaiementFournisseur {
    QString id;
    QString achatId;
    // Not a double, because a value such as 0.10 has no exact binary form.
    QString montant;  // decimal text
    QString moyenPaiement;
    QString idResto;
    PreciseDateTime createdAt;
    PreciseDateTime updatedAt;
    std::optional<PreciseDateTime> datePaiement;
    std::optional<QString> referencePaiement;
    std::optional<QString> notes;
    std::optional<QString> ibanUtilise;
    std::optional<QString> bicUtilise;
    std::optional<QString> idUser;
    // The same fallback as in fromJson, so a record built in code agrees with one read without a
    // status.
    QString statut = QStringLiteral("EXTERNE");
    std::optional<PreciseDateTime> datePrevue;
    std::optional<PreciseDateTime> executedAt;
    std::optional<PreciseDateTime> cancelledAt;
    std::optional<QString> motifAnnulation;
    std::optional<PreciseDateTime> pain001ExportedAt;
    std::optional<QString> pspProvider;
    std::optional<QString> pspStatut;
    std::optional<QString> pspStatusReason;
    std::optional<PreciseDateTime> pspInitiatedAt;
    std::optional<QString> achatNumeroFacture;
    std::optional<QString> fournisseurId;
    std::optional<QString> fournisseurNom;
    // Three states: true, false and not known. Testing the optional itself tells only that an
    // answer exists.
    std::optional<bool> fournisseurIbanValide;
    std::optional<DoublonWarning> doublonWarning;
    TAVIK_VALUE_RECORD(PaiementFournisseur, id, achatId, montant, moyenPaiement, idResto, createdAt,
                       updatedAt, datePaiement, referencePaiement, notes, ibanUtilise, bicUtilise, idUser,
                       statut, datePrevue, executedAt, cancelledAt, motifAnnulation, pain001ExportedAt,
                       pspProvider, pspStatut, pspStatusReason, pspInitiatedAt, achatNumeroFacture,
                       fournisseurId, fournisseurNom, fournisseurIbanValide, doublonWarning)

    static PaiementFournisseur fromJson(JsonView json);
    Json toJson() const;
};

struct PspInitiation {
    QString consentUrl;
    PaiementFournisseur paiement;
    TAVIK_VALUE_RECORD(PspInitiation, consentUrl, paiement)

    static PspInitiation fromJson(JsonView json);
    Json toJson() const;
};

struct VirementCapabilities {
    // The defaults describe transfers turned off, like the fallbacks in fromJson.
    bool railActif = false;
    std::optional<QString> provider;
    bool virementRestoActif = false;
    double plafond = 0.0;
    TAVIK_VALUE_RECORD(VirementCapabilities, railActif, provider, virementRestoActif, plafond)

    static VirementCapabilities fromJson(JsonView json);
    Json toJson() const;
};

}  // namespace tavik::achats
