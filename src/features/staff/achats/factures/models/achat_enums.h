#pragma once

// The enumerations of purchases, with their wire strings. `unknown` takes any wire string the
// application does not know and writes back as "__unknown__".

#include "core/utils/json_reader.h"

#include <QString>
#include <QStringView>

#include <optional>

namespace tavik::achats {

enum class AchatStatutWorkflow { aVerifier, aPayer, paiementProgramme, soldeAPayer, payee, unknown };
enum class AchatSaisieMode { lignesProduits, montantsProclames, unknown };
enum class AchatSource { manuelle, fromReception, facturX, pdpAuto, unknown };
enum class AchatRegimeTva { standard, aucune, intracom, extracom, autoliquidation };
enum class AchatNatureTva { biensServices, immobilisation };
enum class AchatTvaReversementMode { netLigne20, reversementLigne15 };
enum class AchatDocumentKind { facture, avoir };
enum class AchatSearchSort { createdAtDesc, dateFactureDesc, montantTtcDesc, echeanceAsc };

inline constexpr WireName<AchatStatutWorkflow> kAchatStatutWorkflowWire[] = {
    {AchatStatutWorkflow::aVerifier, "A_VERIFIER"},
    {AchatStatutWorkflow::aPayer, "A_PAYER"},
    {AchatStatutWorkflow::paiementProgramme, "PAIEMENT_PROGRAMME"},
    {AchatStatutWorkflow::soldeAPayer, "SOLDE_A_PAYER"},
    {AchatStatutWorkflow::payee, "PAYEE"},
    {AchatStatutWorkflow::unknown, "__unknown__"}};
inline constexpr WireName<AchatSaisieMode> kAchatSaisieModeWire[] = {
    {AchatSaisieMode::lignesProduits, "LIGNES_PRODUITS"},
    {AchatSaisieMode::montantsProclames, "MONTANTS_PROCLAMES"},
    {AchatSaisieMode::unknown, "__unknown__"}};
inline constexpr WireName<AchatSource> kAchatSourceWire[] = {{AchatSource::manuelle, "MANUELLE"},
                                                             {AchatSource::fromReception, "FROM_RECEPTION"},
                                                             {AchatSource::facturX, "FACTUR_X"},
                                                             {AchatSource::pdpAuto, "PDP_AUTO"},
                                                             {AchatSource::unknown, "__unknown__"}};
inline constexpr WireName<AchatRegimeTva> kAchatRegimeTvaWire[] = {
    {AchatRegimeTva::standard, "STANDARD"},
    {AchatRegimeTva::aucune, "AUCUNE"},
    {AchatRegimeTva::intracom, "INTRACOM"},
    {AchatRegimeTva::extracom, "EXTRACOM"},
    {AchatRegimeTva::autoliquidation, "AUTOLIQUIDATION"}};
inline constexpr WireName<AchatNatureTva> kAchatNatureTvaWire[] = {
    {AchatNatureTva::biensServices, "BIENS_SERVICES"}, {AchatNatureTva::immobilisation, "IMMOBILISATION"}};
inline constexpr WireName<AchatTvaReversementMode> kAchatTvaReversementModeWire[] = {
    {AchatTvaReversementMode::netLigne20, "NET_LIGNE_20"},
    {AchatTvaReversementMode::reversementLigne15, "REVERSEMENT_LIGNE_15"}};
inline constexpr WireName<AchatSearchSort> kAchatSearchSortWire[] = {
    {AchatSearchSort::createdAtDesc, "created_at_desc"},
    {AchatSearchSort::dateFactureDesc, "date_facture_desc"},
    {AchatSearchSort::montantTtcDesc, "montant_ttc_desc"},
    {AchatSearchSort::echeanceAsc, "echeance_asc"}};

QString wire(AchatStatutWorkflow value);
QString wire(AchatSaisieMode value);
QString wire(AchatSource value);
QString wire(AchatRegimeTva value);
QString wire(AchatNatureTva value);
QString wire(AchatTvaReversementMode value);
QString wire(AchatSearchSort value);

// Text forms: "AchatStatutWorkflow.aVerifier"...
QString toString(AchatStatutWorkflow value);
QString toString(AchatSaisieMode value);
QString toString(AchatSource value);
QString toString(AchatRegimeTva value);
QString toString(AchatNatureTva value);
QString toString(AchatTvaReversementMode value);
QString toString(AchatDocumentKind value);
QString toString(AchatSearchSort value);

// The mode whose wire string is the text; none for none or any other text.
std::optional<AchatTvaReversementMode> reversementModeFromWire(const std::optional<QString>& text);
// "AVOIR" gives avoir; anything else, none included, facture.
AchatDocumentKind achatDocumentKindFromType(const std::optional<QString>& type);
// The purchase type text of a kind: "FACTURE" or "AVOIR".
QString achatType(AchatDocumentKind kind);
// None for "TOUS" and for any text that is not one of the five workflow statuses (never unknown).
std::optional<AchatStatutWorkflow> achatStatutWorkflowDepuisFiltre(const QString& filtre);

}  // namespace tavik::achats
