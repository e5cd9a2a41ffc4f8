#pragma once

// The publisher's own fiscal settings: its VAT identity, the two facts from which the server
// proposes each period's filing deadline, the option for debits on sales, notes and the declared
// history of the filing periodicity; and the yearly VAT against the threshold that decides that
// periodicity. The server derives the SIREN, the current frequency and the threshold readings.

#include "features/admin/editeur/models/editeur_enums.h"

#include "core/utils/json.h"

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QString>

#include <optional>

namespace tavik::editeur {

struct EditeurPeriodicite {
    QString id;
    EditeurFrequenceTva frequence = EditeurFrequenceTva::trimestrielle;
    QDate dateEffet;
    std::optional<QString> motif;
    QDateTime createdAt;

    static EditeurPeriodicite fromJson(JsonView json);
    Json toJson() const;
    bool operator==(const EditeurPeriodicite&) const = default;
};

struct EditeurParametresFiscaux {
    bool estConfigure = false;
    EditeurRegimeTva regime = EditeurRegimeTva::reelNormal;
    bool optionDebitsVentes = false;
    std::optional<QString> id;
    std::optional<QString> tvaIntra;
    std::optional<QString> siret;
    std::optional<QString> siren;
    std::optional<QString> departementServiceGestion;
    std::optional<QString> formeJuridiqueDgfip;
    std::optional<QString> notes;
    QList<EditeurPeriodicite> periodicites;
    std::optional<EditeurFrequenceTva> frequenceCourante;
    std::optional<QDateTime> createdAt;
    std::optional<QDateTime> updatedAt;

    // Both facts of the deadline are there: the server can propose one.
    bool peutProposerEcheance() const;

    static EditeurParametresFiscaux fromJson(JsonView json);
    Json toJson() const;
    bool operator==(const EditeurParametresFiscaux&) const = default;
};

struct EditeurSeuilAnnee {
    int annee = 0;
    QString tvaBruteExigible;
    QString tvaNetteDue;
    qint64 nbPeriodesPrisesEnCompte = 0;
    bool depasseSeuilBrute = false;
    bool depasseSeuilNette = false;

    static EditeurSeuilAnnee fromJson(JsonView json);
    Json toJson() const;
    bool operator==(const EditeurSeuilAnnee&) const = default;
};

struct EditeurSeuilPeriodicite {
    QString seuilEur = QStringLiteral("0");
    QString lectureRetenue;
    QString referenceLegale;
    std::optional<EditeurFrequenceTva> frequenceCourante;
    QList<EditeurSeuilAnnee> annees;
    std::optional<QString> avertissement;

    static EditeurSeuilPeriodicite fromJson(JsonView json);
    Json toJson() const;
    bool operator==(const EditeurSeuilPeriodicite&) const = default;
};

// What the periodicity sheet hands back.
struct EditeurPeriodiciteSaisie {
    EditeurFrequenceTva frequence = EditeurFrequenceTva::trimestrielle;
    QDate dateEffet;
    std::optional<QString> motif;

    bool operator==(const EditeurPeriodiciteSaisie&) const = default;
};

// The legal forms in the tax administration's sense, in order, the first one being no value.
const QList<std::pair<std::optional<QString>, QString>>& formesJuridiquesDgfip();

}  // namespace tavik::editeur
