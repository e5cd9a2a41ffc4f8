#pragma once

// A regularisation: an amount that a filed return missed or got wrong, caught up on one CA3 line
// of a later, still open period (the catch-up period) without recomputing the period of origin.
// Also the list carried by one period with its consolidated correspondence text, the key of that
// list, what a host gives the regularisation sheet in correction mode, and the creation request.

#include "features/admin/editeur/models/editeur_avertissement.h"
#include "features/admin/editeur/models/editeur_correction.h"
#include "features/admin/editeur/models/editeur_enums.h"

#include "core/utils/json.h"

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QString>

#include <optional>
#include <string_view>

namespace tavik::editeur {

struct EditeurRegularisation {
    QString id;
    EditeurTypeRegularisation type = EditeurTypeRegularisation::omissionTvaDeductible;
    QString codeLigneCa3;
    QString numeroAffiche;
    QString libelleLigne;
    QString montant = QStringLiteral("0");
    QString periodeRattrapageId;
    QString periodeRattrapageLibelle;
    bool cadreCorrespondanceObligatoire = false;
    QDateTime createdAt;
    QDateTime updatedAt;
    std::optional<QString> periodeOrigineId;
    std::optional<QString> periodeOrigineLibelle;
    std::optional<QString> achatId;
    std::optional<QDate> dateExigibiliteOrigine;
    std::optional<QDate> butoirRecuperation;
    std::optional<QString> natureErreur;
    std::optional<QString> texteCorrespondance;
    std::optional<QString> fondementLegal;
    std::optional<QString> notes;
    std::optional<QString> baseHtOrigine;
    std::optional<QString> tauxOrigine;
    std::optional<EditeurMecanismeTva> mecanismeOrigine;
    std::optional<EditeurNatureAchat> natureOrigine;
    std::optional<QString> coefficientDeductionOrigine;
    QList<EditeurAvertissement> avertissements;

    static EditeurRegularisation fromJson(JsonView json);
    Json toJson() const;
    bool operator==(const EditeurRegularisation&) const = default;
};

struct EditeurRegularisationListe {
    qint64 total = 0;
    QList<EditeurRegularisation> regularisations;
    std::optional<QString> texteCorrespondancePeriode;

    static EditeurRegularisationListe fromJson(JsonView json);
    Json toJson() const;
    bool operator==(const EditeurRegularisationListe&) const = default;
};

// The key of the regularisations carried by one catch-up period.
struct EditeurRegularisationsCle {
    QString periodeRattrapageId;
    bool operator==(const EditeurRegularisationsCle&) const = default;
};
inline size_t qHash(const EditeurRegularisationsCle& cle, size_t seed = 0) {
    return qHash(cle.periodeRattrapageId, seed);
}

// What the purchase detail page gives the regularisation sheet after an audited correction.
struct EditeurRegularisationCorrection {
    // Absent when this regularisation is not to be linked (a correction links at most one).
    std::optional<QString> correctionId;
    std::optional<EditeurClassificationDelta> classification;
    std::optional<QString> typeErreur;
    std::optional<QString> classificationStatut;
    std::optional<QString> periodeOrigineLibelle;

    QList<EditeurTypeRegularisation> typesAdmis() const;
    // The server had presented ways when the correction was made, but they are not replayed here.
    bool voiesNonRejouees() const;
    QString libelleTypeErreur() const;
};

// The values of a new regularisation; absent optional values are left out of the body.
struct EditeurRegularisationDemande {
    // The keys its body writes and the regularisation sheet's fields and rows are named by.
    struct Cles {
        static constexpr std::string_view type = "type";
        static constexpr std::string_view montant = "montant";
        static constexpr std::string_view periodeRattrapageId = "periode_rattrapage_id";
        static constexpr std::string_view natureErreur = "nature_erreur";
        static constexpr std::string_view notes = "notes";
        static constexpr std::string_view baseHtOrigine = "base_ht_origine";
        static constexpr std::string_view tauxOrigine = "taux_origine";
        static constexpr std::string_view mecanismeOrigine = "mecanisme_origine";
        static constexpr std::string_view coefficientDeductionOrigine = "coefficient_deduction_origine";
    };

    EditeurTypeRegularisation type = EditeurTypeRegularisation::omissionTvaDeductible;
    QString montant;
    QString periodeRattrapageId;
    std::optional<QString> periodeOrigineId;
    std::optional<QString> achatId;
    std::optional<QDate> dateExigibiliteOrigine;
    std::optional<QString> natureErreur;
    std::optional<QString> notes;
    std::optional<QString> baseHtOrigine;
    std::optional<QString> tauxOrigine;
    std::optional<EditeurMecanismeTva> mecanismeOrigine;
    std::optional<EditeurNatureAchat> natureOrigine;
    std::optional<QString> coefficientDeductionOrigine;
    std::optional<QString> correctionId;

    Json corps() const;
};

}  // namespace tavik::editeur
