#pragma once

// The publisher's purchase pieces as the server answers them: the piece (an invoice or a credit
// note) with its VAT lines and payments, the answer about one piece (mechanism proposed,
// chargeability, VAT period, warnings, duplicates), a page of pieces, the attached justificatif
// and a currency conversion. Reading is strict: a required key missing or null, a wrong JSON type
// or an enumeration value no `inconnu` member catches fails the whole record. Amounts are kept as
// the decimal texts the server sent and are not checked while reading.

#include "features/admin/editeur/models/editeur_avertissement.h"
#include "features/admin/editeur/models/editeur_enums.h"

#include "core/utils/json.h"

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QMap>
#include <QString>

#include <optional>

namespace tavik::editeur {

struct EditeurAchatLigneTva {
    QString id;
    QString achatId;
    QString baseHt = QStringLiteral("0");
    QString montantTva = QStringLiteral("0");
    EditeurRegimeLigneTva regime = EditeurRegimeLigneTva::standard;
    EditeurNatureAchat nature = EditeurNatureAchat::services;
    bool tvaSaisieManuellement = false;
    qint64 ordre = 0;
    std::optional<QString> taux;
    // None: no mechanism is decided for the line.
    std::optional<EditeurMecanismeTva> mecanismeTva;
    std::optional<EditeurCategorieService> categorieService;
    // The raw text of "categorie_service", so that a category unknown here can still be looked up
    // in the server's referential. Never written back.
    std::optional<QString> categorieServiceValeur;
    bool exonere = false;
    std::optional<EditeurMotifExoneration> motifExoneration;
    std::optional<QString> motifExonerationValeur;
    std::optional<QString> motifExonerationTexte;
    std::optional<QString> baseJuridique;
    EditeurOrigineDecision origineDecision = EditeurOrigineDecision::automatique;
    EditeurStatutQualification statutQualification = EditeurStatutQualification::verificationRequise;
    std::optional<QString> qualificationExplication;
    std::optional<QDateTime> qualificationConfirmeeLe;
    std::optional<QString> qualificationConfirmeeParUserId;

    // The line keeps the piece out of any return: no mechanism, or a verification still required
    // and not confirmed by the user.
    bool bloqueLaDeclaration() const;

    static EditeurAchatLigneTva fromJson(JsonView json);
    Json toJson() const;
    bool operator==(const EditeurAchatLigneTva&) const = default;
};

struct EditeurAchatPaiement {
    QString id;
    QString achatId;
    QDate datePaiement;
    QString montant = QStringLiteral("0");
    std::optional<EditeurMoyenPaiement> moyenPaiement;
    std::optional<QString> reference;
    std::optional<QString> notes;

    static EditeurAchatPaiement fromJson(JsonView json);
    Json toJson() const;
    bool operator==(const EditeurAchatPaiement&) const = default;
};

struct EditeurAchat {
    QString id;
    EditeurAchatType type = EditeurAchatType::facture;
    QString numero;
    QString numeroNormalise;
    QDate dateFacture;
    EditeurStatutPaiement statutPaiement = EditeurStatutPaiement::nonPaye;
    QString montantPaye = QStringLiteral("0");
    QString devise;
    QString montantHtEur = QStringLiteral("0");
    QString montantTvaEur = QStringLiteral("0");
    QString montantTtcEur = QStringLiteral("0");
    EditeurMecanismeTva mecanisme = EditeurMecanismeTva::achatFrance;
    EditeurNatureAchat nature = EditeurNatureAchat::services;
    bool mentionOptionDebits = false;
    QString coefficientAdmission = QStringLiteral("0");
    EditeurStatutSaisie statutSaisie = EditeurStatutSaisie::brouillon;
    QDateTime createdAt;
    QDateTime updatedAt;
    QString coefficientAssujettissement = QStringLiteral("1");
    bool estFactureAcompte = false;
    bool immobilisationEstUnService = false;
    bool serviceTaxableEnFrance = true;
    std::optional<QString> fournisseurId;
    std::optional<QString> achatOrigineId;
    std::optional<QDate> dateReception;
    std::optional<QDate> datePaiement;
    std::optional<QDate> dateFaitGenerateur;
    std::optional<QDate> dateLivraison;
    std::optional<QDate> dateImport;
    std::optional<QDate> dateExigibilite;
    std::optional<QString> periodeRattachementId;
    std::optional<EditeurMoyenPaiement> moyenPaiement;
    std::optional<QString> montantHtDevise;
    std::optional<QString> tauxChange;
    std::optional<QDate> dateTauxChange;
    std::optional<EditeurSourceTauxChange> sourceTaux;
    std::optional<QString> motifExclusion;
    std::optional<QString> motifAssujettissement;
    std::optional<QString> motifExoneration;
    std::optional<QString> pieceStorageKey;
    std::optional<QString> pieceSha256;
    std::optional<QString> pieceMime;
    std::optional<qint64> pieceTailleOctets;
    std::optional<QString> pieceNomOrigine;
    std::optional<QString> notes;
    QList<EditeurAchatLigneTva> lignesTva;
    QList<EditeurAchatPaiement> paiements;

    // Total including VAT minus what was paid, exactly; "0" when either does not read.
    QString resteAPayer() const;
    bool estEnDevise() const;
    // The admission coefficient is not exactly 1 (an unreadable one counts as reduced).
    bool aCoefficientReduit() const;

    static EditeurAchat fromJson(JsonView json);
    Json toJson() const;
    bool operator==(const EditeurAchat&) const = default;
};

struct EditeurFractionExigibilite {
    QDate date;
    QString partHt = QStringLiteral("0");
    QString partTva = QStringLiteral("0");

    static EditeurFractionExigibilite fromJson(JsonView json);
    Json toJson() const;
    bool operator==(const EditeurFractionExigibilite&) const = default;
};

struct EditeurExigibilite {
    QString regleAppliquee;
    QString explicationFr;
    QString referenceLegale;
    std::optional<QDate> dateExigibilite;
    QList<EditeurFractionExigibilite> fractions;

    bool estFractionnee() const { return fractions.size() > 1; }

    static EditeurExigibilite fromJson(JsonView json);
    Json toJson() const;
    bool operator==(const EditeurExigibilite&) const = default;
};

struct EditeurPeriodeResume {
    QString id;
    QString libelle;
    QDate dateDebut;
    QDate dateFin;
    EditeurStatutPeriodeTva statut = EditeurStatutPeriodeTva::brouillon;
    bool estFigee = false;

    static EditeurPeriodeResume fromJson(JsonView json);
    Json toJson() const;
    bool operator==(const EditeurPeriodeResume&) const = default;
};

struct EditeurAchatDoublonItem {
    QString id;
    EditeurAchatType type = EditeurAchatType::facture;
    QString numero;
    QDate dateFacture;
    QString montantTtcEur = QStringLiteral("0");
    EditeurStatutSaisie statutSaisie = EditeurStatutSaisie::brouillon;

    static EditeurAchatDoublonItem fromJson(JsonView json);
    Json toJson() const;
    bool operator==(const EditeurAchatDoublonItem&) const = default;
};

struct EditeurAchatDoublon {
    bool existe = false;
    QString numeroNormalise;
    QList<EditeurAchatDoublonItem> achats;

    static EditeurAchatDoublon fromJson(JsonView json);
    Json toJson() const;
    bool operator==(const EditeurAchatDoublon&) const = default;
};

struct EditeurAchatDetail {
    EditeurAchat achat;
    EditeurMecanismeTva mecanismePropose = EditeurMecanismeTva::achatFrance;
    std::optional<EditeurExigibilite> exigibilite;
    std::optional<EditeurPeriodeResume> periode;
    QList<EditeurAvertissement> avertissements;
    std::optional<EditeurAchatDoublon> doublon;

    // The lines that block the return, in line order.
    QList<EditeurAchatLigneTva> lignesAQualifier() const;
    // The same lines keyed by their 1-based position in the piece.
    QMap<int, EditeurAchatLigneTva> lignesAQualifierNumerotees() const;
    QList<EditeurAvertissement> critiques() const;
    // A line carries its own mechanism, other than the piece's.
    bool aDesMecanismesParLigne() const;

    static EditeurAchatDetail fromJson(JsonView json);
    Json toJson() const;
    bool operator==(const EditeurAchatDetail&) const = default;
};

struct EditeurAchatListe {
    QList<EditeurAchat> items;
    qint64 total = 0;
    qint64 offset = 0;
    qint64 limit = 0;

    static EditeurAchatListe fromJson(JsonView json);
    Json toJson() const;
    bool operator==(const EditeurAchatListe&) const = default;
};

struct EditeurPieceJointe {
    QString achatId;
    std::optional<QString> nomOrigine;
    std::optional<QString> mime;
    std::optional<qint64> tailleOctets;
    std::optional<QString> sha256;
    std::optional<QString> downloadUrl;
    std::optional<QString> fichierBase64;

    static EditeurPieceJointe fromJson(JsonView json);
    Json toJson() const;
    bool operator==(const EditeurPieceJointe&) const = default;
};

struct EditeurConversionDevise {
    QString montant = QStringLiteral("0");
    QString devise;
    QString montantEur = QStringLiteral("0");
    QString taux = QStringLiteral("0");
    QDate dateTaux;
    // Plain text, as the server names the source.
    QString source;

    static EditeurConversionDevise fromJson(JsonView json);
    Json toJson() const;
    bool operator==(const EditeurConversionDevise&) const = default;
};

// Required and optional amounts of a record, by the books' reading rule.
QString editeurMontant(const JsonReader& reader, std::string_view key);
std::optional<QString> editeurMontantNullable(const JsonReader& reader, std::string_view key);

}  // namespace tavik::editeur
