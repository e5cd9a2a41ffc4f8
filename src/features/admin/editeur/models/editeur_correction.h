#pragma once

// Audited corrections of a validated purchase piece: the correction with its share in each filed
// return and the delta it makes there, the server's classification of that delta with the
// regularisation ways it proposes, the corrections of one period, and the history of one piece.
// A correction is never changed here: its processing status moves on the server.

#include "features/admin/editeur/models/editeur_avertissement.h"
#include "features/admin/editeur/models/editeur_enums.h"

#include "core/utils/json.h"

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>
#include <string_view>
#include <vector>

namespace tavik::editeur {

struct EditeurPeriodeFigee {
    QString id;
    QString libelle;
    QString statut = QStringLiteral("DEPOSEE");
    std::optional<QDate> dateDebut;
    std::optional<QDate> dateFin;
    std::optional<QDate> deposeeLe;

    static EditeurPeriodeFigee fromJson(JsonView json);
    Json toJson() const;
    bool operator==(const EditeurPeriodeFigee&) const = default;
};

struct EditeurVersionLigne {
    std::optional<QString> ligneId;
    qint64 qualificationVersion = 1;

    static EditeurVersionLigne fromJson(JsonView json);
    Json toJson() const;
    bool operator==(const EditeurVersionLigne&) const = default;
};

struct EditeurDeltaLigneCa3 {
    QString codeDgfip;
    std::optional<QString> numeroAffiche;
    std::optional<QString> libelle;
    QString baseDeclaree = QStringLiteral("0");
    QString baseCorrigee = QStringLiteral("0");
    QString deltaBase = QStringLiteral("0");
    QString montantDeclare = QStringLiteral("0");
    QString montantCorrige = QStringLiteral("0");
    QString deltaMontant = QStringLiteral("0");
    std::optional<QString> sens;

    // "08 (FR) — Achats", "FR" without number and label.
    QString libelleAffiche() const;

    static EditeurDeltaLigneCa3 fromJson(JsonView json);
    Json toJson() const;
    bool operator==(const EditeurDeltaLigneCa3&) const = default;
};

struct EditeurDeltaRegularisation {
    QString pieceId;
    EditeurPeriodeFigee periodeOrigine;
    QList<EditeurVersionLigne> versionsDeclarees;
    QList<EditeurVersionLigne> versionsCorrigees;
    std::optional<QDate> dateExigibiliteOrigine;
    bool declareAutonome = true;
    QList<EditeurDeltaLigneCa3> lignes;
    QString deltaBaseAutoliquidee = QStringLiteral("0");
    QString deltaBaseRecettes = QStringLiteral("0");
    QString deltaTvaBrute = QStringLiteral("0");
    QString deltaTvaDeductible = QStringLiteral("0");
    QString deltaTvaNette = QStringLiteral("0");
    bool estNul = false;
    bool corrigeEstBloquant = false;

    // The lines whose base or amount moves (an unreadable figure counts as a move).
    QList<EditeurDeltaLigneCa3> lignesAvecEcart() const;

    static EditeurDeltaRegularisation fromJson(JsonView json);
    Json toJson() const;
    bool operator==(const EditeurDeltaRegularisation&) const = default;
};

struct EditeurContributionFigee {
    QString periodeId;
    QString libelle;
    QString statut;
    QString partHt = QStringLiteral("0");
    QString partTva = QStringLiteral("0");
    std::optional<EditeurDeltaRegularisation> delta;
    std::optional<QString> typeErreur;
    std::optional<QString> classificationStatut;

    static EditeurContributionFigee fromJson(JsonView json);
    Json toJson() const;
    bool operator==(const EditeurContributionFigee&) const = default;
};

struct EditeurCorrection {
    // The key of the motive its acquittal sends, that the acquittal sheet's field is named by.
    struct Cles {
        static constexpr std::string_view motifAcquittement = "motif";
    };

    QString id;
    QString achatId;
    std::optional<QString> ligneId;
    EditeurFamilleCorrection famille = EditeurFamilleCorrection::transcription;
    std::optional<QString> typeErreur;
    std::optional<QString> classificationStatut;
    qint64 versionAvant = 0;
    qint64 versionApres = 0;
    // Field name to JSON value: the facts before and after.
    Json avant = Json::object();
    Json apres = Json::object();
    QString motif;
    std::optional<QString> baseJuridique;
    std::optional<QString> baseJuridiqueLibelle;
    std::optional<QString> auteurUserId;
    QDateTime corrigeLe;
    std::optional<QString> periodeId;
    std::optional<QString> periodeLibelle;
    std::optional<EditeurStatutPeriodeTva> statutPeriode;
    QList<EditeurContributionFigee> contributionsFigees;
    std::optional<EditeurDeltaRegularisation> delta;
    bool regularisationRequise = false;
    std::optional<QString> regularisationId;
    std::optional<QString> acquittementMotif;
    std::optional<QDateTime> acquitteLe;
    std::optional<QString> acquitteParUserId;
    std::optional<QString> statutTraitement;

    // The frozen contributions carrying a delta, one per period (the last listed wins, in the
    // place of the first).
    QList<EditeurContributionFigee> periodesFigeesAvecDelta() const;
    bool concernePlusieursPeriodesFigees() const { return periodesFigeesAvecDelta().size() >= 2; }
    // The own period, then every contribution's period, without repeats.
    QStringList periodesConcernees() const;
    // The server's status when it sends one, else derived: SANS_OBJET, REGULARISEE, EN_ATTENTE or
    // ACQUITTEE.
    QString statutTraitementEffectif() const;
    bool estRegularisee() const { return statutTraitementEffectif() == u"REGULARISEE"; }
    bool estEnAttente() const { return statutTraitementEffectif() == u"EN_ATTENTE"; }
    bool estAcquittee() const { return statutTraitementEffectif() == u"ACQUITTEE"; }

    static EditeurCorrection fromJson(JsonView json);
    Json toJson() const;
    bool operator==(const EditeurCorrection&) const = default;
};

struct EditeurVoieDoctrinale {
    QString code;
    QString libelle;
    QStringList clesReferences;
    std::optional<QString> referenceLegale;
    std::optional<QString> codeLigneCa3;
    // A type outside the enumeration reads as none.
    std::optional<EditeurTypeRegularisation> typeRegularisation;
    bool cadreCorrespondanceRequis = false;
    bool horsLogiciel = false;
    std::optional<QString> conditions;

    static EditeurVoieDoctrinale fromJson(JsonView json);
    Json toJson() const;
    bool operator==(const EditeurVoieDoctrinale&) const = default;
};

struct EditeurInformationSeuil {
    QString seuil = QStringLiteral("0");
    QString droits = QStringLiteral("0");
    bool sousLeSeuil = false;
    QString texte;
    QString referenceLegale;

    static EditeurInformationSeuil fromJson(JsonView json);
    Json toJson() const;
    bool operator==(const EditeurInformationSeuil&) const = default;
};

struct EditeurClassificationDelta {
    QString typeErreur;
    QString statut;
    QString libelle;
    QString message;
    std::optional<EditeurDeltaRegularisation> delta;
    QList<EditeurVoieDoctrinale> voies;
    QStringList composantes;
    bool snapshotAutonome = false;
    std::optional<EditeurInformationSeuil> informationSeuil;
    bool decisionAutomatique = false;
    // One classification per filed period.
    std::vector<EditeurClassificationDelta> parPeriode;

    bool voiesPresentees() const { return statut == u"VOIES_PRESENTEES"; }
    bool aDeterminer() const { return statut == u"REGULARISATION_A_DETERMINER"; }
    // The types of the ways carried in the software, first occurrence kept.
    QList<EditeurTypeRegularisation> typesAdmis() const;
    // The threshold note, for an omission of collected VAT on receipts only.
    std::optional<EditeurInformationSeuil> seuilAffichable() const;

    static EditeurClassificationDelta fromJson(JsonView json);
    Json toJson() const;
    bool operator==(const EditeurClassificationDelta&) const;
};

struct EditeurCorrectionResultat {
    EditeurCorrection correction;
    QString message;
    std::optional<EditeurClassificationDelta> classification;
    QList<EditeurAvertissement> avertissements;

    // Critical warnings first, then the others, each group in the server's order.
    QList<EditeurAvertissement> signalements() const;
    bool aUnSignalementCritique() const;

    static EditeurCorrectionResultat fromJson(JsonView json);
    Json toJson() const;
    bool operator==(const EditeurCorrectionResultat&) const = default;
};

struct EditeurCorrectionsPeriode {
    QString periodeId;
    QString libelle;
    EditeurStatutPeriodeTva statut = EditeurStatutPeriodeTva::brouillon;
    qint64 nbEnAttente = 0;
    qint64 nbTotal = 0;
    QList<EditeurCorrection> corrections;

    static EditeurCorrectionsPeriode fromJson(JsonView json);
    Json toJson() const;
    bool operator==(const EditeurCorrectionsPeriode&) const = default;
};

struct EditeurVersionQualification {
    qint64 numeroVersion = 0;
    Json etat = Json::object();
    bool active = false;
    std::optional<QString> correctionId;
    std::optional<QDateTime> corrigeeLe;
    std::optional<QDateTime> remplaceeLe;
    std::optional<QString> auteurUserId;
    std::optional<QString> motif;
    std::optional<QString> baseJuridique;
    std::optional<QString> baseJuridiqueLibelle;
    bool regularisationRequise = false;
    std::optional<QString> statutTraitement;

    static EditeurVersionQualification fromJson(JsonView json);
    Json toJson() const;
    bool operator==(const EditeurVersionQualification&) const = default;
};

struct EditeurHistoriqueLigne {
    QString ligneId;
    QString achatId;
    qint64 qualificationVersion = 0;
    QList<EditeurVersionQualification> versions;

    bool aEteCorrigee() const;

    static EditeurHistoriqueLigne fromJson(JsonView json);
    Json toJson() const;
    bool operator==(const EditeurHistoriqueLigne&) const = default;
};

struct EditeurHistoriquePiece {
    QString achatId;
    qint64 transcriptionVersion = 1;
    QList<EditeurCorrection> corrections;
    QList<EditeurHistoriqueLigne> lignes;
    qint64 nbEnAttente = 0;

    std::optional<EditeurCorrection> correction(const std::optional<QString>& correctionId) const;
    bool estVide() const { return corrections.isEmpty(); }
    QList<EditeurCorrection> transcriptions() const;

    static EditeurHistoriquePiece fromJson(JsonView json);
    Json toJson() const;
    bool operator==(const EditeurHistoriquePiece&) const = default;
};

// French label of an error type code ("—" for none, the code itself when unknown).
QString libelleTypeErreurCorrection(const std::optional<QString>& code);
// French label of a classification status ("Voies présentées"), the status itself when unknown.
QString libelleStatutClassification(const QString& statut);

}  // namespace tavik::editeur
