#pragma once

// A supplier invoice or credit note (a purchase), its product lines and its declared VAT lines.
// Amounts stay the decimal texts the server sent (a number becomes its text, a missing amount
// "0"); screens parse them only to add or show them. The workflow status comes from the server,
// or is derived on reading when an older answer lacks it.

#include "core/models/value_record.h"
#include "core/utils/json.h"
#include "core/utils/precise_date_time.h"
#include "features/staff/achats/factures/models/achat_doublon.h"
#include "features/staff/achats/factures/models/achat_enums.h"
#include "features/staff/achats/factures/models/paiement_fournisseur.h"

#include <QList>
#include <QString>

#include <optional>

namespace tavik::achats {

// ---- amount readers ----
// A number as its value, a string parsed as a double (blanks around allowed); anything else,
// null included, fails with "Montant de ligne de TVA illisible (attendu num ou String)".
double achatMontantFromJson(JsonView value);
// Null gives none; anything else as achatMontantFromJson.
std::optional<double> achatMontantNullableFromJson(JsonView value);
// Counters: a number, or a trimmed text with "," read as "."; anything unreadable gives none.
std::optional<double> montantOptionnel(JsonView value);

struct LigneAchat {
    QString id;
    std::optional<QString> libelle;
    QString quantity = QStringLiteral("0");
    std::optional<QString> unite;
    QString prixUnitaireHt = QStringLiteral("0");
    QString tauxTva = QStringLiteral("0");
    QString achatId;
    std::optional<QString> idLigneCompte;
    std::optional<QString> inventoryItemId;
    std::optional<QString> inventoryItemLibelle;
    std::optional<QString> tvaAchatId;
    std::optional<QString> tvaAchatTaux;
    std::optional<QString> containerTypeId;
    std::optional<QString> containerNom;
    std::optional<QString> nbConteneurs;
    std::optional<QString> quantiteStockImpact;
    PreciseDateTime createdAt;
    PreciseDateTime updatedAt;
    TAVIK_VALUE_RECORD(LigneAchat, id, libelle, quantity, unite, prixUnitaireHt, tauxTva, achatId,
                       idLigneCompte, inventoryItemId, inventoryItemLibelle, tvaAchatId, tvaAchatTaux,
                       containerTypeId, containerNom, nbConteneurs, quantiteStockImpact, createdAt, updatedAt)

    static LigneAchat fromJson(JsonView json);
    Json toJson() const;
};

struct AchatLigneTva {
    QString id;
    double baseHt = 0.0;
    double montantTva = 0.0;
    AchatRegimeTva regime = AchatRegimeTva::standard;
    AchatNatureTva nature = AchatNatureTva::biensServices;
    std::optional<double> taux;
    bool tvaSaisieManuellement = false;
    qint64 ordre = 0;
    TAVIK_VALUE_RECORD(AchatLigneTva, id, baseHt, montantTva, regime, nature, taux, tvaSaisieManuellement,
                       ordre)

    static AchatLigneTva fromJson(JsonView json);
    Json toJson() const;
};

// A VAT line as the client sends it.
struct AchatLigneTvaRequest {
    double baseHt = 0.0;
    double montantTva = 0.0;
    std::optional<double> taux;
    AchatRegimeTva regime = AchatRegimeTva::standard;
    AchatNatureTva nature = AchatNatureTva::biensServices;
    bool tvaSaisieManuellement = false;
    TAVIK_VALUE_RECORD(AchatLigneTvaRequest, baseHt, montantTva, taux, regime, nature, tvaSaisieManuellement)

    Json toJson() const;
};

struct Facture {
    QString id;
    QString montantHt = QStringLiteral("0");
    QString montantTvaDeductible = QStringLiteral("0");
    QString montantTtc = QStringLiteral("0");
    PreciseDateTime dateHeure;
    QString moyenAchat;
    QString type;
    QString statut;
    QString statutPaiement;
    QString idResto;
    PreciseDateTime createdAt;
    PreciseDateTime updatedAt;
    std::optional<QString> fournisseurId;
    std::optional<QString> fournisseurNom;
    std::optional<QString> numeroFacture;
    std::optional<PreciseDateTime> dateEcheance;
    std::optional<QString> bonCommandeId;
    std::optional<QString> numeroBonCommande;
    QList<LigneAchat> lignes;
    QList<PaiementFournisseur> paiements;
    QString montantPaye = QStringLiteral("0");
    QString montantRestant = QStringLiteral("0");
    qint64 nbDocuments = 0;
    bool hasFactureDocument = false;
    bool hasAvoirDocument = false;
    AchatStatutWorkflow statutWorkflow = AchatStatutWorkflow::unknown;
    AchatSaisieMode saisieMode = AchatSaisieMode::lignesProduits;
    QList<AchatLigneTva> lignesTva;
    std::optional<PreciseDateTime> periodeTva;
    std::optional<QString> idLigneCompte;
    std::optional<QString> coherenceWarning;
    QString montantEngage = QStringLiteral("0");
    QString montantRestantAEngager = QStringLiteral("0");
    std::optional<QString> tvaReversementMode;
    std::optional<QString> achatOrigineId;
    std::optional<QString> numeroAchatOrigine;
    std::optional<bool> avoirNetDeTaxe;
    AchatSource source = AchatSource::manuelle;
    bool estElectronique = false;
    std::optional<QString> incomingEinvoiceId;
    bool estNouvelle = false;
    std::optional<QString> einvoiceStatut;
    std::optional<DoublonSuspect> doublonSuspect;
    TAVIK_VALUE_RECORD(Facture, id, montantHt, montantTvaDeductible, montantTtc, dateHeure, moyenAchat, type,
                       statut, statutPaiement, idResto, createdAt, updatedAt, fournisseurId, fournisseurNom,
                       numeroFacture, dateEcheance, bonCommandeId, numeroBonCommande, lignes, paiements,
                       montantPaye, montantRestant, nbDocuments, hasFactureDocument, hasAvoirDocument,
                       statutWorkflow, saisieMode, lignesTva, periodeTva, idLigneCompte, coherenceWarning,
                       montantEngage, montantRestantAEngager, tvaReversementMode, achatOrigineId,
                       numeroAchatOrigine, avoirNetDeTaxe, source, estElectronique, incomingEinvoiceId,
                       estNouvelle, einvoiceStatut, doublonSuspect)

    AchatDocumentKind kind() const { return achatDocumentKindFromType(type); }

    // Reads the object as it is: a missing statut_workflow is derived here too, so that a record
    // never holds a status the object did not give or imply.
    static Facture fromJson(JsonView json);
    Json toJson() const;
};

// ---- workflow status ----
// The status derived from the payments, statut and statut_paiement values (first match wins):
// a draft is to check; paid; a payment planned, to confirm or started; partly paid; to pay.
AchatStatutWorkflow deriverStatutWorkflow(JsonView paiements, QStringView statut, QStringView statutPaiement);
// The object unchanged when it has a statut_workflow (or when statut or statut_paiement is not a
// text); otherwise a copy with the derived status's wire string.
Json avecStatutWorkflowDeRepli(JsonView achat);
// The payment statuses that count as a payment in progress: "PLANIFIE", "A_CONFIRMER", "INITIE".
bool estPaiementEnCours(QStringView statut);

}  // namespace tavik::achats
