#pragma once

// The CA3 return of one VAT period as the server computes it: the boxes that carry an amount,
// the elements feeding each box, and the server's warnings.

#include "features/admin/editeur/models/editeur_enums.h"

#include "core/utils/json.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace tavik::editeur {

struct EditeurContributeurCa3 {
    QString id;
    QString nature;

    static EditeurContributeurCa3 fromJson(JsonView json);
    Json toJson() const;
    bool operator==(const EditeurContributeurCa3&) const = default;
};

struct EditeurLigneCa3 {
    QString codeDgfip;
    QString numeroAffiche;
    QString libelle;
    std::optional<QString> baseHt;
    std::optional<QString> montant;
    QList<EditeurContributeurCa3> contributeurs;
    QStringList piecesContributrices;

    // The contributors' ids when there are any, else the bare piece ids.
    QStringList identifiantsContributeurs() const;

    static EditeurLigneCa3 fromJson(JsonView json);
    Json toJson() const;
    bool operator==(const EditeurLigneCa3&) const = default;
};

struct EditeurAvertissementCa3 {
    QString code;
    QString severite;
    QString message;
    QString referenceLegale;
    QStringList pieces;
    bool estBloquant = false;

    bool estCritique() const { return severite == u"CRITIQUE"; }
    // Its pieces are purchase pieces the page can open (eight codes).
    bool piecesOuvrablesCommeAchats() const;

    static EditeurAvertissementCa3 fromJson(JsonView json);
    Json toJson() const;
    bool operator==(const EditeurAvertissementCa3&) const = default;
};

struct EditeurCa3 {
    QString periodeId;
    QString libelle;
    QDate dateDebut;
    QDate dateFin;
    EditeurStatutPeriodeTva statut = EditeurStatutPeriodeTva::brouillon;
    QString source;
    qint64 millesimeCa3 = 0;
    QString versionMoteur;
    QString totalBrut = QStringLiteral("0");
    QString totalDeductible = QStringLiteral("0");
    QString netDu = QStringLiteral("0");
    QString credit = QStringLiteral("0");
    bool estBloquante = false;
    bool declarationNeant = false;
    QString reportCreditAnterieur = QStringLiteral("0");
    QString remboursementDemande = QStringLiteral("0");
    qint64 nbPiecesAchat = 0;
    qint64 nbVentes = 0;
    qint64 nbRegularisations = 0;
    QList<EditeurLigneCa3> lignes;
    QList<EditeurAvertissementCa3> avertissements;
    QStringList divergencesExigibilite;
    std::optional<QString> anomalieReportCredit;
    std::optional<QString> hashSnapshot;

    QList<EditeurAvertissementCa3> critiques() const;
    bool vientDuSnapshot() const { return source == u"SNAPSHOT"; }
    // Distinct identifiers feeding any line: an element feeding several boxes counts once.
    qsizetype nbElementsContributeurs() const;

    static EditeurCa3 fromJson(JsonView json);
    Json toJson() const;
    bool operator==(const EditeurCa3&) const = default;
};

}  // namespace tavik::editeur
