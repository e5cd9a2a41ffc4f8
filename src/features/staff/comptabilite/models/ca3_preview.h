#pragma once

// The CA3 VAT return the server pre-computes for one month or quarter: frame A (operations),
// frame B (gross VAT by rate, deductible VAT), the result boxes, the server's warnings and raw
// audit figures. Reading is strict: a missing required key, a wrong type or an enum text this
// client does not know fails the whole answer, so that a return is never shown half-understood.

#include "core/models/enums/regime_tva.h"
#include "core/utils/json.h"

#include <QList>
#include <QString>

#include <optional>
#include <utility>

namespace tavik::comptabilite {

enum class Ca3PeriodiciteType { mensuelle, trimestrielle };
enum class Ca3WarningSeverite { info, warning, critique };
enum class Ca3WarningCode {
    exigibiliteEncaissements,
    exerciceIntrouvable,
    exerciceCloture,
    compteVenteFallbackDetecte,
    compteTvaNonVentileDetecte,
    tvaBruteNegative,
    tvaDeductibleNegative,
    baseHtIncoherente,
    intracomNonGere,
    aucuneEcritureValidee,
    reportNonContigu,
};

inline constexpr WireName<Ca3PeriodiciteType> kCa3PeriodiciteWire[] = {
    {Ca3PeriodiciteType::mensuelle, "MENSUELLE"},
    {Ca3PeriodiciteType::trimestrielle, "TRIMESTRIELLE"},
};
inline constexpr WireName<Ca3WarningSeverite> kCa3WarningSeveriteWire[] = {
    {Ca3WarningSeverite::info, "INFO"},
    {Ca3WarningSeverite::warning, "WARNING"},
    {Ca3WarningSeverite::critique, "CRITIQUE"},
};
inline constexpr WireName<Ca3WarningCode> kCa3WarningCodeWire[] = {
    {Ca3WarningCode::exigibiliteEncaissements, "EXIGIBILITE_ENCAISSEMENTS"},
    {Ca3WarningCode::exerciceIntrouvable, "EXERCICE_INTROUVABLE"},
    {Ca3WarningCode::exerciceCloture, "EXERCICE_CLOTURE"},
    {Ca3WarningCode::compteVenteFallbackDetecte, "COMPTE_VENTE_FALLBACK_DETECTE"},
    {Ca3WarningCode::compteTvaNonVentileDetecte, "COMPTE_TVA_NON_VENTILE_DETECTE"},
    {Ca3WarningCode::tvaBruteNegative, "TVA_BRUTE_NEGATIVE"},
    {Ca3WarningCode::tvaDeductibleNegative, "TVA_DEDUCTIBLE_NEGATIVE"},
    {Ca3WarningCode::baseHtIncoherente, "BASE_HT_INCOHERENTE"},
    {Ca3WarningCode::intracomNonGere, "INTRACOM_NON_GERE"},
    {Ca3WarningCode::aucuneEcritureValidee, "AUCUNE_ECRITURE_VALIDEE"},
    {Ca3WarningCode::reportNonContigu, "REPORT_NON_CONTIGU"},
};

// "Ca3PeriodiciteType.mensuelle", "Ca3WarningSeverite.critique", "Ca3WarningCode.intracomNonGere".
QString toString(Ca3PeriodiciteType value);
QString toString(Ca3WarningSeverite value);
QString toString(Ca3WarningCode value);

// An amount of the return: the exact decimal text ("-12.50") and the whole euros the server
// rounded it to.
struct Ca3Montant {
    QString decimalPrecis;
    qint64 arrondiEuro = 0;

    static Ca3Montant fromJson(JsonView json);
    Json toJson() const;
    QString toString() const;
    bool operator==(const Ca3Montant&) const = default;
};

struct Ca3LigneTaxe {
    QString tauxPct;
    Ca3Montant baseHt;
    Ca3Montant taxe;

    static Ca3LigneTaxe fromJson(JsonView json);
    Json toJson() const;
    QString toString() const;
    bool operator==(const Ca3LigneTaxe&) const = default;
};

struct Ca3CadreA {
    Ca3Montant ligne01VentesPrestationsHt;
    Ca3Montant ligne03AcquisitionsIntracomHt;

    static Ca3CadreA fromJson(JsonView json);
    Json toJson() const;
    QString toString() const;
    bool operator==(const Ca3CadreA&) const = default;
};

struct Ca3CadreBTvaBrute {
    Ca3LigneTaxe ligne08TauxNormal20;
    Ca3LigneTaxe ligne9bTauxIntermediaire10;
    Ca3LigneTaxe ligne10TauxReduit55;
    Ca3LigneTaxe ligne11TauxParticulier21;
    Ca3Montant ligne16TotalTvaBrute;

    static Ca3CadreBTvaBrute fromJson(JsonView json);
    Json toJson() const;
    QString toString() const;
    bool operator==(const Ca3CadreBTvaBrute&) const = default;
};

struct Ca3CadreBTvaDeductible {
    Ca3Montant ligne19Immobilisations;
    Ca3Montant ligne20AutresBiensServices;
    // The VAT the period gives back of its own (a bad debt written off).
    Ca3Montant ligne21AutreTvaADeduire;
    Ca3Montant ligne22ReportCreditAnterieur;
    Ca3Montant ligne23TotalTvaDeductible;

    static Ca3CadreBTvaDeductible fromJson(JsonView json);
    Json toJson() const;
    QString toString() const;
    bool operator==(const Ca3CadreBTvaDeductible&) const = default;
};

struct Ca3Resultat {
    Ca3Montant case28TvaDue;
    Ca3Montant case25CreditAReporter;
    Ca3Montant case26RemboursementDemande;
    Ca3Montant case32TotalAPayer;

    static Ca3Resultat fromJson(JsonView json);
    Json toJson() const;
    QString toString() const;
    bool operator==(const Ca3Resultat&) const = default;
};

struct Ca3Metadata {
    QString idResto;
    QString raisonSocialeResto;
    std::optional<QString> siret;
    std::optional<QString> numeroTvaIntracommunautaire;
    RegimeTva regimeTva = RegimeTva::reelNormalMensuel;
    Ca3PeriodiciteType periodicite = Ca3PeriodiciteType::mensuelle;
    QString exigibiliteTva;
    QString periodeLibelle;
    QString periodeDebut;
    QString periodeFinInclusive;
    std::optional<QString> idExercice;
    std::optional<QString> exerciceStatut;
    qint64 nbEcrituresValidees = 0;
    QString genereLe;
    QString genereParUserId;

    static Ca3Metadata fromJson(JsonView json);
    Json toJson() const;
    QString toString() const;
    bool operator==(const Ca3Metadata&) const = default;
};

struct Ca3Warning {
    Ca3WarningCode code = Ca3WarningCode::exigibiliteEncaissements;
    Ca3WarningSeverite severite = Ca3WarningSeverite::info;
    QString message;
    // A JSON object kept as it came, or nothing.
    std::optional<Json> contexte;

    static Ca3Warning fromJson(JsonView json);
    Json toJson() const;
    QString toString() const;
    bool operator==(const Ca3Warning&) const = default;
};

// Text keys and decimal texts in the order of the JSON object.
using Ca3MapTexte = QList<std::pair<QString, QString>>;

struct Ca3AuditBrut {
    Ca3MapTexte soldesParCompte;
    Ca3MapTexte basesHtReconstitueesParTaux;
    QString baseHt70Observee;

    static Ca3AuditBrut fromJson(JsonView json);
    Json toJson() const;
    QString toString() const;
    bool operator==(const Ca3AuditBrut&) const = default;
};

struct Ca3Preview {
    Ca3Metadata metadata;
    Ca3CadreA cadreA;
    Ca3CadreBTvaBrute cadreBTvaBrute;
    Ca3CadreBTvaDeductible cadreBTvaDeductible;
    Ca3Resultat resultat;
    QList<Ca3Warning> warnings;
    Ca3AuditBrut auditBrut;

    static Ca3Preview fromJson(JsonView json);
    Json toJson() const;
    QString toString() const;
    bool operator==(const Ca3Preview&) const = default;

    // What the page lays out while the real preview loads: monthly, every amount "0.00".
    static Ca3Preview placeholder();
};

size_t qHash(const Ca3Preview& preview, size_t seed = 0);

}  // namespace tavik::comptabilite
