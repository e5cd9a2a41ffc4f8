#pragma once

// What a correction of a validated purchase piece changes, as a sheet gathered it: the facts of
// the document (transcription) or the VAT treatment of one line (qualification). A fact left
// none is unchanged and stays out of the body; the reason is always sent, the legal basis when
// not blank. `valider` gives the first French message that forbids sending, or none.

#include "features/admin/editeur/models/editeur_correction.h"
#include "features/admin/editeur/models/editeur_enums.h"
#include "features/admin/editeur/models/editeur_qualification.h"

#include "core/utils/json.h"

#include <QCoro/QCoroTask>

#include <QDate>
#include <QList>
#include <QString>

#include <functional>
#include <optional>

namespace tavik::editeur {

struct EditeurCorrectionLigneTranscriptionInput {
    QString id;
    std::optional<QString> baseHt;
    std::optional<EditeurNatureAchat> nature;

    bool estUtile() const { return baseHt || nature; }
    Json toJson() const;
    bool operator==(const EditeurCorrectionLigneTranscriptionInput&) const = default;
};

struct EditeurCorrectionPaiementTranscriptionInput {
    QString id;
    std::optional<QDate> datePaiement;
    std::optional<QString> montant;
    std::optional<EditeurMoyenPaiement> moyenPaiement;
    std::optional<QString> reference;

    bool estUtile() const { return datePaiement || montant || moyenPaiement || reference; }
    Json toJson() const;
    bool operator==(const EditeurCorrectionPaiementTranscriptionInput&) const = default;
};

struct EditeurCorrectionTranscriptionInput {
    QString motif;
    std::optional<QString> baseJuridique;
    std::optional<QString> numero;
    std::optional<QString> fournisseurId;
    std::optional<QDate> dateFacture;
    std::optional<QDate> dateReception;
    std::optional<QDate> dateFaitGenerateur;
    bool effacerDateFaitGenerateur = false;
    std::optional<QDate> dateLivraison;
    bool effacerDateLivraison = false;
    std::optional<QDate> dateImport;
    bool effacerDateImport = false;
    std::optional<QString> devise;
    std::optional<QString> montantHtDevise;
    std::optional<QString> tauxChange;
    std::optional<QDate> dateTauxChange;
    std::optional<EditeurSourceTauxChange> sourceTaux;
    std::optional<QString> montantHtEur;
    std::optional<QString> montantTvaEur;
    std::optional<QString> montantTtcEur;
    std::optional<EditeurNatureAchat> nature;
    std::optional<bool> mentionOptionDebits;
    std::optional<bool> estFactureAcompte;
    QList<EditeurCorrectionLigneTranscriptionInput> lignes;
    QList<EditeurCorrectionPaiementTranscriptionInput> paiements;

    QList<EditeurCorrectionLigneTranscriptionInput> lignesUtiles() const;
    QList<EditeurCorrectionPaiementTranscriptionInput> paiementsUtiles() const;
    // Nothing changes (the reason and the legal basis do not count).
    bool estVide() const;
    std::optional<QString> valider() const;
    Json toJson() const;
    bool operator==(const EditeurCorrectionTranscriptionInput&) const = default;
};

struct EditeurCorrectionQualificationInput {
    QString motif;
    std::optional<QString> baseJuridique;
    QString ligneId;
    std::optional<EditeurMecanismeTva> mecanismeTva;
    bool retirerMecanismeTva = false;
    std::optional<QString> categorieService;
    bool retirerCategorieService = false;
    std::optional<bool> exonere;
    std::optional<QString> motifExoneration;
    std::optional<QString> motifExonerationTexte;
    bool confirmeeParUtilisateur = false;
    std::optional<EditeurRegimeLigneTva> regime;
    std::optional<QString> taux;
    std::optional<QString> montantTva;
    std::optional<bool> serviceTaxableEnFrance;
    std::optional<bool> immobilisationEstUnService;

    // The line part of the correction, checked and written as a line qualification.
    EditeurLigneQualificationInput qualification() const;
    bool estVide() const;
    // `mecanismeRetenu`: the line's mechanism once corrected (none when removed).
    std::optional<QString> valider(std::optional<EditeurMecanismeTva> mecanismeRetenu) const;
    Json toJson() const;
    bool operator==(const EditeurCorrectionQualificationInput&) const = default;
};

// What the line qualification sheet needs to correct a line of a validated piece.
struct EditeurCorrectionContexte {
    // None reads as true.
    std::optional<bool> serviceTaxableEnFrance;
    // Given only for a piece whose nature is a fixed asset.
    std::optional<bool> immobilisationEstUnService;
    std::function<QCoro::Task<EditeurCorrectionResultat>(EditeurCorrectionQualificationInput)> corriger;
};

}  // namespace tavik::editeur
