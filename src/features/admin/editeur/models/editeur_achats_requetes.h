#pragma once

// What the purchase pieces client sends and the keys of its cached reads: the list filter, the
// duplicate-check key, a VAT line and a payment to send, and the facts of a piece to save.

#include "features/admin/editeur/models/editeur_enums.h"

#include "core/utils/json.h"

#include <QDate>
#include <QList>
#include <QString>

#include <optional>
#include <string_view>

namespace tavik::editeur {

// One field of a copy: left out keeps the current value, an explicit std::nullopt clears it, a
// value sets it.
template <typename T>
class ChampCopie {
  public:
    ChampCopie() = default;
    ChampCopie(std::nullopt_t) : passe_(true) {}
    ChampCopie(T valeur) : passe_(true), valeur_(std::move(valeur)) {}
    ChampCopie(std::optional<T> valeur) : passe_(true), valeur_(std::move(valeur)) {}
    template <typename U>
    requires(std::is_constructible_v<T, U> && !std::is_same_v<std::decay_t<U>, T>) ChampCopie(U&& valeur)
        : passe_(true), valeur_(T(std::forward<U>(valeur))) {}

    std::optional<T> applyTo(const std::optional<T>& actuelle) const { return passe_ ? valeur_ : actuelle; }

  private:
    bool passe_ = false;
    std::optional<T> valeur_;
};

// The filter of a list of pieces. Equal filters share one cached read.
struct EditeurAchatsFiltre {
    EditeurAchatType type = EditeurAchatType::facture;
    std::optional<QString> fournisseurId;
    std::optional<EditeurStatutSaisie> statutSaisie;
    std::optional<EditeurStatutPaiement> statutPaiement;
    std::optional<EditeurMecanismeTva> mecanisme;
    std::optional<QString> periodeId;
    std::optional<QString> q;
    std::optional<QDate> dateDebut;
    std::optional<QDate> dateFin;
    qint64 offset = 0;
    qint64 limit = 25;

    static EditeurAchatsFiltre pour(EditeurAchatType type,
                                    std::optional<QString> fournisseurId = std::nullopt, qint64 offset = 0,
                                    qint64 limit = 25);

    struct Copie {
        ChampCopie<EditeurStatutSaisie> statutSaisie;
        ChampCopie<EditeurStatutPaiement> statutPaiement;
        ChampCopie<EditeurMecanismeTva> mecanisme;
        ChampCopie<QString> periodeId;
        ChampCopie<QString> q;
        ChampCopie<QDate> dateDebut;
        ChampCopie<QDate> dateFin;
        std::optional<qint64> offset;
        std::optional<qint64> limit;
    };
    // The type and the supplier never change by a copy.
    EditeurAchatsFiltre copyWith(const Copie& changement) const;
    // A search that is not blank, or any criterion but the type, offset and limit.
    bool aUnFiltre() const;
    // The key of the figures read: offset 0, limit 200, the same for every page of one filter.
    EditeurAchatsFiltre clePanorama() const;

    bool operator==(const EditeurAchatsFiltre&) const = default;
};
size_t qHash(const EditeurAchatsFiltre& filtre, size_t seed = 0);

// The key of a duplicate check: the number as typed (not trimmed), the type, the supplier and the
// piece being edited, which the search leaves out.
struct EditeurDoublonCle {
    QString numero;
    EditeurAchatType type = EditeurAchatType::facture;
    std::optional<QString> fournisseurId;
    QString achatId;

    bool operator==(const EditeurDoublonCle&) const = default;
};
size_t qHash(const EditeurDoublonCle& cle, size_t seed = 0);

// One VAT line sent with a piece, in the order of the lines.
struct EditeurLigneTvaInput {
    std::optional<QString> taux;
    QString baseHt;
    QString montantTva;
    EditeurRegimeLigneTva regime = EditeurRegimeLigneTva::standard;
    EditeurNatureAchat nature = EditeurNatureAchat::services;
    bool tvaSaisieManuellement = false;
    qint64 ordre = 0;
    std::optional<EditeurMecanismeTva> mecanisme;
    std::optional<QString> categorieService;
    bool exonere = false;
    std::optional<QString> motifExoneration;
    std::optional<QString> motifExonerationTexte;
    bool confirmeeParUtilisateur = false;

    // The full qualification check of the line as it will be.
    std::optional<QString> validateQualification() const;
    Json toJson() const;
    bool operator==(const EditeurLigneTvaInput&) const = default;
};

// One payment to record.
struct EditeurPaiementInput {
    // The keys its body writes and the payment sheet's fields are named by.
    struct Cles {
        static constexpr std::string_view montant = "montant";
        static constexpr std::string_view reference = "reference";
        static constexpr std::string_view notes = "notes";
    };

    QDate datePaiement;
    QString montant;
    std::optional<EditeurMoyenPaiement> moyenPaiement;
    QString reference;
    QString notes;

    Json toJson() const;
    bool operator==(const EditeurPaiementInput&) const = default;
};

// The facts of a piece to save. A value left empty is not sent, a cleared one is sent as null;
// the three motives and the notes are always sent (text or null).
struct EditeurAchatModification {
    QString numero;
    std::optional<QString> fournisseurId;
    std::optional<QString> achatOrigineId;
    QDate dateFacture;
    std::optional<QDate> dateReception;
    std::optional<QDate> dateFaitGenerateur;
    std::optional<QDate> dateLivraison;
    std::optional<QDate> dateImport;
    bool estFactureAcompte = false;
    bool immobilisationEstUnService = false;
    bool serviceTaxableEnFrance = true;
    std::optional<QString> motifExoneration;
    QString coefficientAssujettissement = QStringLiteral("1");
    std::optional<QString> motifAssujettissement;
    QString devise = QStringLiteral("EUR");
    std::optional<QString> montantHtDevise;
    std::optional<QString> tauxChange;
    std::optional<QDate> dateTauxChange;
    std::optional<EditeurSourceTauxChange> sourceTaux;
    QString montantHtEur = QStringLiteral("0");
    QString montantTvaEur = QStringLiteral("0");
    QString montantTtcEur = QStringLiteral("0");
    std::optional<EditeurMecanismeTva> mecanisme;
    EditeurNatureAchat nature = EditeurNatureAchat::services;
    bool mentionOptionDebits = false;
    QString coefficientAdmission = QStringLiteral("1");
    std::optional<QString> motifExclusion;
    std::optional<QString> notes;
    QList<EditeurLigneTvaInput> lignesTva;

    // The clearing flags.
    bool effacerFournisseur = false;
    bool effacerAchatOrigine = false;
    bool effacerDateReception = false;
    bool effacerDateFaitGenerateur = false;
    bool effacerDateLivraison = false;
    bool effacerDateImport = false;
    bool effacerMotifExoneration = false;
    bool effacerMotifAssujettissement = false;
    bool effacerMotifExclusion = false;
    bool effacerNotes = false;
    bool effacerDevise = false;
    // Save past a duplicate number, after the user confirmed.
    bool ignorerDoublon = false;

    Json toJson() const;
    bool operator==(const EditeurAchatModification&) const = default;
};

}  // namespace tavik::editeur
