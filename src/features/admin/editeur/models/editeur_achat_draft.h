#pragma once

// A purchase piece of the publisher's books as the bookkeeper edits it on its page: the typed
// texts (amounts in entry form, decimal comma), the chosen dates, mechanism, nature, currency,
// supplier and corrected invoice, and the VAT lines. It holds the form's rules that need no
// screen: the line a new one starts from, the totals carried over from the lines, what the
// checks under the totals say, which reasons become required, the change that drops the lines'
// confirmations, and the one request that saves it all against the stored piece.

#include "features/admin/editeur/models/editeur_achat.h"
#include "features/admin/editeur/models/editeur_achats_requetes.h"
#include "features/admin/editeur/models/editeur_ligne_tva_draft.h"

#include <QDate>
#include <QList>
#include <QString>

#include <optional>

namespace tavik::editeur {

struct EditeurFournisseur;

// HT + TVA against the typed TTC, when they differ: the sum and the gap (both normalised).
struct EditeurEcartAddition {
    QString somme;
    std::optional<QString> ecart;
};

class EditeurAchatDraft {
  public:
    // The values the form edits in place.
    QString numero;
    QString montantHt;
    QString montantTva;
    QString montantTtc;
    QString montantHtDevise;
    QString tauxChange;
    QString coefficientAdmission;
    QString motifExclusion;
    QString coefficientAssujettissement;
    QString motifAssujettissement;
    QString motifExoneration;
    QString notes;
    QDate dateFacture;
    std::optional<QDate> dateReception;
    // The reception date was proposed from the invoice's, not typed.
    bool dateReceptionPreRemplie = false;
    std::optional<QDate> dateFaitGenerateur;
    std::optional<QDate> dateLivraison;
    std::optional<QDate> dateImport;
    std::optional<QDate> dateTauxChange;
    std::optional<EditeurSourceTauxChange> sourceTaux;
    QString devise = QStringLiteral("EUR");
    EditeurMecanismeTva mecanisme = EditeurMecanismeTva::achatFrance;
    EditeurNatureAchat nature = EditeurNatureAchat::services;
    bool mentionOptionDebits = false;
    bool estFactureAcompte = false;
    bool immobilisationEstUnService = false;
    bool serviceTaxableEnFrance = true;
    std::optional<QString> fournisseurId;
    // The names shown for the supplier and the corrected invoice, read apart from the piece.
    std::optional<QString> fournisseurNom;
    std::optional<QString> achatOrigineId;
    std::optional<QString> achatOrigineNumero;
    QList<EditeurLigneTvaDraft> lignes;

    // The stored piece's values; the names already read stay.
    void fill(const EditeurAchat& achat);
    // A draft without a reception date gets the invoice's, marked as proposed; true when it did.
    bool proposeDateReception(const EditeurAchat& achat);

    // A new line, with the piece's nature and the regime its mechanism implies.
    void addLigne();
    // False when there is no line at `position`.
    bool removeLigne(int position);
    // The totals become the sums of the lines' bases and VAT, TTC their sum.
    void carryOverTotaux();
    void chooseFournisseur(const EditeurFournisseur& fournisseur);
    void unlinkFactureOrigine();
    // A rate typed by hand: its source is the user, dated by the invoice unless dated already.
    void typeTauxChange();
    // The European Central Bank's quotation: the rate, its date and source, the HT in euros.
    void applyConversion(const EditeurConversionDevise& conversion);

    bool faitGenerateurObligatoire(bool avoir) const;
    // The first invalid line as "Ligne N : …", or none.
    std::optional<QString> firstLigneError() const;
    QString sommeHtLignes() const;
    QString sommeTvaLignes() const;
    // The lines the user confirmed.
    int confirmationsCount() const;
    std::optional<EditeurEcartAddition> ecartAddition() const;
    // The typed HT or VAT differs from the lines' sum.
    bool ecartAvecLignes() const;
    // A coefficient below 1 asks for its reason.
    bool motifExclusionRequis() const;
    bool motifAssujettissementRequis() const;

    // Against the stored piece: the mechanism sent only when the user changed it, the change that
    // drops every confirmation of the lines, and the request saving the draft.
    std::optional<EditeurMecanismeTva> mecanismeAEnvoyer(const EditeurAchat& stocke) const;
    std::optional<QString> chuteConfirmations(const EditeurAchat& stocke) const;
    EditeurAchatModification modification(const EditeurAchat& stocke, bool ignorerDoublon) const;

  private:
    int compteurNouvellesLignes_ = 0;
};

}  // namespace tavik::editeur
