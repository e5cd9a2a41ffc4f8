#pragma once

// One VAT line of a purchase piece as the bookkeeper edits it: the three amounts as typed (decimal
// comma), the regime and nature, the padlock that makes the VAT follow base × rate, and the
// qualification entries with what they were when read, so that the row can say when a change
// makes the user's confirmation of the line lapse. Turned into the line sent with the piece.

#include "features/admin/editeur/models/editeur_achat.h"
#include "features/admin/editeur/models/editeur_achats_requetes.h"

#include <QString>

#include <optional>

namespace tavik::editeur {

// The five entries a confirmed qualification rests on.
struct EditeurEntreesQualification {
    EditeurNatureAchat nature = EditeurNatureAchat::services;
    std::optional<QString> categorieService;
    bool exonere = false;
    std::optional<QString> motifExoneration;
    std::optional<EditeurMecanismeTva> mecanismeTva;

    // The text of the first entry that differs from `autres`, or none.
    std::optional<QString> premiereDivergence(const EditeurEntreesQualification& autres) const;
    bool operator==(const EditeurEntreesQualification&) const = default;
};

class EditeurLigneTvaDraft {
  public:
    EditeurLigneTvaDraft(QString id, EditeurNatureAchat nature, EditeurRegimeLigneTva regime);
    static EditeurLigneTvaDraft depuis(const EditeurAchatLigneTva& ligne);

    QString id;
    QString tauxTexte;
    QString baseHtTexte;
    QString montantTvaTexte;
    EditeurRegimeLigneTva regime = EditeurRegimeLigneTva::standard;
    EditeurNatureAchat nature = EditeurNatureAchat::services;
    bool cadenasFerme = true;
    std::optional<EditeurMecanismeTva> mecanismeTva;
    std::optional<QString> categorieService;
    bool exonere = false;
    std::optional<QString> motifExoneration;
    std::optional<QString> motifExonerationTexte;
    bool confirmationInitiale = false;
    std::optional<EditeurEntreesQualification> entreesInitiales;

    // The typed values read back (spaces, "€" and "%" dropped, comma made a point), none when empty.
    std::optional<QString> taux() const;
    std::optional<QString> baseHt() const;
    std::optional<QString> montantTva() const;

    std::optional<QString> tvaProposeePourLigne() const;
    std::optional<QString> ecartAvecProposition() const;
    // With the padlock closed, the VAT field follows the proposal ("0" without VAT).
    void refreshTvaAuto();
    bool confirmationTombera() const;
    bool confirmeeParUtilisateur() const;
    std::optional<QString> raisonChuteConfirmation() const;
    // The first problem of the line, in French, or none.
    std::optional<QString> valider() const;
    EditeurLigneTvaInput toInput(qint64 ordre, bool confirmationCaduque = false) const;

  private:
    EditeurEntreesQualification entrees() const;
};

// An amount in entry form: every "." made ",".
QString affichageSaisieEditeur(const QString& montant);

// The piece-level change that drops every user confirmation of the lines, or none.
std::optional<QString> chuteConfirmationsPiece(const std::optional<QString>& fournisseurStocke,
                                               const std::optional<QString>& fournisseurChoisi,
                                               bool immobilisationServiceStockee,
                                               bool immobilisationServiceChoisie,
                                               const std::optional<EditeurMecanismeTva>& mecanismeAEnvoyer);

}  // namespace tavik::editeur
