#pragma once

// What the supplier invoice (or credit note) entry form holds, without its widgets: the piece's
// links and dates, its VAT lines and the HT and TTC texts as typed, the totals and the request
// they give, the already-entered purchase found for the same number, and the checks before a save.
// The entry page shows it and forwards what the user does to it; nothing here waits on the server.

#include "features/staff/achats/bc/models/bon_commande.h"
#include "features/staff/achats/documents/models/document_stock.h"
#include "features/staff/achats/factures/data/factures_api.h"
#include "features/staff/achats/factures/models/achat_enums.h"
#include "features/staff/achats/factures/models/facture.h"
#include "features/staff/achats/factures/models/facture_origine_choisie.h"
#include "features/staff/achats/factures/models/taux_tva_referentiel.h"
#include "features/staff/achats/factures/state/ligne_tva_draft.h"
#include "features/staff/achats/fournisseurs/models/fournisseur.h"
#include "features/staff/catalogue/models/accounting_records.h"

#include <QDate>
#include <QHash>
#include <QList>
#include <QString>

#include <memory>
#include <optional>

namespace tavik::achats {

// The keys of the draft's checks, each naming the field its message shows under.
inline const QString kSaisieFournisseurKey = QStringLiteral("fournisseur");
inline const QString kSaisieDateEcheanceKey = QStringLiteral("dateEcheance");
inline const QString kSaisieHtKey = QStringLiteral("ht");
inline const QString kSaisieTtcKey = QStringLiteral("ttc");

class NouvelleFactureDraft {
  public:
    // A new piece opened `aujourdhui` (due 30 days later, VAT period on this month, one empty line),
    // or the correction of `corrigee` as it was stored.
    NouvelleFactureDraft(AchatDocumentKind kind, QDate aujourdhui,
                         const std::optional<Facture>& corrigee = std::nullopt);

    bool estAvoir() const { return kind_ == AchatDocumentKind::avoir; }
    bool estEdition() const { return corrigeeId_.has_value(); }

    // ---- the piece ----
    const std::optional<Fournisseur>& fournisseur() const { return fournisseur_; }
    // The chosen supplier's, else the stored one's (correction).
    std::optional<QString> fournisseurId() const;
    bool fournisseurConnu() const { return fournisseurId().has_value(); }
    // What the supplier field shows.
    std::optional<QString> fournisseurLibelle() const;
    // The user's choice: a different supplier drops the purchase order and the corrected invoice.
    void applyFournisseur(const Fournisseur& choisi);
    // The stored or recognised supplier found in the list; nothing else changes.
    void resolveFournisseur(const Fournisseur& trouve) { fournisseur_ = trouve; }
    const QString& numeroTexte() const { return numeroTexte_; }
    void setNumeroTexte(const QString& texte) { numeroTexte_ = texte; }
    // The number without blanks, none when empty.
    std::optional<QString> numeroFacture() const;

    const std::optional<BonCommande>& bonCommande() const { return bonCommande_; }
    void chooseBonCommande(const std::optional<BonCommande>& choisi);
    // "N° BC-1" for the chosen order, else the stored order's number.
    std::optional<QString> bonCommandeLibelle() const;
    const std::optional<catalogue::LigneCompte>& categorie() const { return categorie_; }
    void chooseCategorie(const std::optional<catalogue::LigneCompte>& choisie);
    void resolveCategorie(const catalogue::LigneCompte& trouvee) { categorie_ = trouvee; }
    // The stored category's id until it is resolved or replaced.
    const std::optional<QString>& ligneCompteIdEnregistre() const { return ligneCompteIdEnregistre_; }
    const std::optional<QString>& fournisseurIdEnregistre() const { return fournisseurIdEnregistre_; }

    // ---- dates and VAT period ----
    QDate dateEmission() const { return dateEmission_; }
    QDate dateEcheance() const { return dateEcheance_; }
    QDate periodeTva() const { return periodeTva_; }
    bool periodeChoisieManuellement() const { return periodeChoisieManuellement_; }
    // The issue date moves the period of an invoice whose period was not chosen by hand.
    void chooseDateEmission(QDate date);
    void chooseDateEcheance(QDate date);
    void applyPeriodeTva(QDate periode);
    // Back to the month of receipt (credit note) or of issue (invoice).
    void resetPeriodeTva();
    // A credit note has no due date; a correction keeps one only when it had one or one was chosen.
    bool echeanceEnregistree() const;
    // The period for a correction: none when it is the stored one's month.
    std::optional<QDate> periodeTvaAEnvoyer(const Facture& facture) const;

    // ---- VAT lines and amounts ----
    const QList<std::shared_ptr<LigneTvaDraft>>& lignes() const { return lignes_; }
    bool contient(const std::shared_ptr<LigneTvaDraft>& ligne) const { return lignes_.contains(ligne); }
    // A new line on the reference's default rate.
    void addLigne();
    // The last line stays; true when the line went.
    bool removeLigne(const std::shared_ptr<LigneTvaDraft>& ligne);
    bool lignesToutesVides() const;
    // The rates reference arrived: lines without a rate take its default.
    void applyReferentiel(const TauxTvaReferentiel& referentiel);
    void changeBase(const std::shared_ptr<LigneTvaDraft>& ligne, const QString& texte);
    void typeTva(const std::shared_ptr<LigneTvaDraft>& ligne, const QString& texte);
    void toggleCadenas(const std::shared_ptr<LigneTvaDraft>& ligne);
    void applyTaux(const std::shared_ptr<LigneTvaDraft>& ligne, AchatRegimeTva regime,
                   const std::optional<QString>& taux);
    // The supplier's last invoice gives its rates and regimes (amounts left to type) and, for an
    // invoice whose due date was not chosen, its payment delay of 1 to 365 days; true when the
    // due date was taken.
    bool copyVentilation(const Facture& derniere);

    bool tvaApplicable() const { return tvaApplicable_; }
    void setTvaApplicable(bool valeur);
    bool avoirNetDeTaxe() const { return avoirNetDeTaxe_; }
    bool netDeTaxe() const { return estAvoir() && avoirNetDeTaxe_; }
    // A stored credit note with VAT lines cannot become net of tax.
    bool netDeTaxeVerrouille() const;
    void toggleNetDeTaxe(bool valeur);
    const std::optional<AchatTvaReversementMode>& tvaReversementMode() const { return tvaReversementMode_; }
    void chooseReversementMode(const std::optional<AchatTvaReversementMode>& mode);

    const QString& htTexte() const { return htTexte_; }
    const QString& ttcTexte() const { return ttcTexte_; }
    bool htSaisiManuellement() const { return htSaisiManuellement_; }
    // A typed HT stops following the bases (an emptied one follows them again).
    void editHt(const QString& texte);
    void editTtc(const QString& texte) { ttcTexte_ = texte; }
    // The HT follows the sum of the bases again.
    void resetHt();

    // The lines the totals and the warning use, the HT that counts, the lines sent.
    QList<AchatLigneTvaRequest> lignesPourCalcul() const;
    std::optional<double> montantHtEffectif() const;
    QList<AchatLigneTvaRequest> lignesPourEnvoi(double ht) const;
    double totalTva() const;
    // Where the bases, VAT and TTC disagree; none when they agree or one is missing.
    std::optional<QString> avertissementCoherence() const;

    // ---- the credit note's corrected invoice ----
    const std::optional<FactureOrigineChoisie>& factureOrigine() const { return factureOrigine_; }
    const std::optional<FactureOrigineChoisie>& origineSuggeree() const { return origineSuggeree_; }
    void chooseFactureOrigine(const std::optional<FactureOrigineChoisie>& origine);
    // The suggested invoice becomes the corrected one; false when none was suggested.
    bool linkOrigineSuggeree();

    // ---- the purchase already entered ----
    const std::optional<QString>& doublonAchatId() const { return doublonAchatId_; }
    // The server's answer for `numero`: another purchase with it is a duplicate (the corrected one
    // is not), and a suggested invoice is kept only while none is chosen.
    void applyExists(const AchatExists& reponse, const QString& numero);
    // No supplier or number to look with: true when something was shown.
    bool clearDoublon();
    // A duplicate by number, or the purchase the electronic invoice already made.
    bool doublonSignale() const { return doublonAchatId_ || facturxAchatExistantId_; }
    std::optional<QString> achatDoublonId() const;
    // The duplicate's number as the banner says it.
    QString numeroDoublon() const;

    // ---- the electronic invoice the piece was uploaded with ----
    // The upload already made a purchase: true when it did.
    bool noteAchatExistant(const DocumentStock& document);
    // Number, dates, HT, TTC and the first line from the electronic invoice; its rate only when
    // the reference has one that gives its VAT.
    void applyFacturxPreview(const FacturXUploadPreview& preview,
                             const std::optional<TauxTvaReferentiel>& referentiel);
    bool prefillFacturx() const { return prefillFacturx_; }
    bool tauxNonDeduit() const { return tauxNonDeduit_; }
    const std::optional<DoublonEinvoiceRef>& doublonEinvoice() const { return doublonEinvoice_; }
    // The electronic invoice is of the other kind than the one entered.
    bool typeFacturxDiscordant() const;
    const std::optional<QString>& facturxTypeCode() const { return facturxTypeCode_; }

    // ---- checking and the requests ----
    // Each field's problem, by the key its widget shows it under ("ligne-<id>" for a line).
    QHash<QString, QString> validate() const;
    // The new purchase; call after validate() found nothing.
    CreationProclamee buildCreation(bool valider, const QString& restoId,
                                    const std::optional<QString>& documentId) const;
    // What changed of `facture`; call after validate() found nothing.
    CorrectionProclamee buildCorrection(const Facture& facture) const;

  private:
    void prefillFrom(const Facture& facture);
    void syncHtAuto();
    void syncTtcNetDeTaxe();
    std::shared_ptr<LigneTvaDraft> newLigne(std::optional<QString> taux, LigneTvaDraft::Options options);

    AchatDocumentKind kind_;
    std::optional<QString> corrigeeId_;
    bool corrigeeVentilee_ = false;

    std::optional<Fournisseur> fournisseur_;
    std::optional<BonCommande> bonCommande_;
    std::optional<catalogue::LigneCompte> categorie_;
    std::optional<QString> fournisseurIdEnregistre_;
    std::optional<QString> fournisseurNomEnregistre_;
    std::optional<QString> bonCommandeIdEnregistre_;
    std::optional<QString> numeroBonCommandeEnregistre_;
    std::optional<QString> ligneCompteIdEnregistre_;
    QString numeroTexte_;

    QDate dateEmission_;
    QDate dateEcheance_;
    QDate periodeTva_;
    QDate moisReception_;
    bool periodeChoisieManuellement_ = false;
    bool echeanceSaisie_ = false;

    QList<std::shared_ptr<LigneTvaDraft>> lignes_;
    int compteurLignes_ = 0;
    std::optional<TauxTvaReferentiel> referentiel_;
    bool tvaApplicable_ = true;
    QString htTexte_;
    QString ttcTexte_;
    bool htSaisiManuellement_ = false;
    bool avoirNetDeTaxe_ = false;
    std::optional<AchatTvaReversementMode> tvaReversementMode_;
    // What a correction sends only when the user changed it.
    bool reversementModifie_ = false;
    bool origineModifiee_ = false;
    bool netDeTaxeModifie_ = false;

    std::optional<FactureOrigineChoisie> factureOrigine_;
    std::optional<FactureOrigineChoisie> origineSuggeree_;
    std::optional<QString> doublonAchatId_;
    std::optional<QString> doublonNumero_;
    std::optional<QString> facturxAchatExistantId_;
    std::optional<QString> facturxNumeroExistant_;

    bool prefillFacturx_ = false;
    bool tauxNonDeduit_ = false;
    std::optional<DoublonEinvoiceRef> doublonEinvoice_;
    std::optional<QString> facturxTypeDocument_;
    std::optional<QString> facturxTypeCode_;
};

}  // namespace tavik::achats
