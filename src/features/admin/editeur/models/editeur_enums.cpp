#include "features/admin/editeur/models/editeur_enums.h"

namespace tavik::editeur {

#define TAVIK_EDITEUR_MEMBRES(E, ...)                                 \
    std::span<const EditeurMembre<E>> EditeurEnum<E>::membres() {     \
        static constexpr EditeurMembre<E> kMembres[] = {__VA_ARGS__}; \
        return kMembres;                                              \
    }

using A = EditeurAchatType;
TAVIK_EDITEUR_MEMBRES(EditeurAchatType, {A::facture, "facture", "FACTURE", u"Facture"},
                      {A::avoir, "avoir", "AVOIR", u"Avoir"})

using SS = EditeurStatutSaisie;
TAVIK_EDITEUR_MEMBRES(EditeurStatutSaisie, {SS::brouillon, "brouillon", "BROUILLON", u"Brouillon"},
                      {SS::validee, "validee", "VALIDEE", u"Validée"})

using SP = EditeurStatutPaiement;
TAVIK_EDITEUR_MEMBRES(EditeurStatutPaiement, {SP::nonPaye, "nonPaye", "NON_PAYE", u"Non payée"},
                      {SP::partiel, "partiel", "PARTIEL", u"Partiellement payée"},
                      {SP::paye, "paye", "PAYE", u"Payée"})

using N = EditeurNatureAchat;
TAVIK_EDITEUR_MEMBRES(EditeurNatureAchat, {N::biens, "biens", "BIENS", u"Biens"},
                      {N::services, "services", "SERVICES", u"Services"},
                      {N::immobilisation, "immobilisation", "IMMOBILISATION", u"Immobilisation"})

using M = EditeurMecanismeTva;
TAVIK_EDITEUR_MEMBRES(EditeurMecanismeTva,
                      {M::achatFrance, "achatFrance", "ACHAT_FRANCE", u"Achat en France"},
                      {M::autoliqServiceEtranger, "autoliqServiceEtranger", "AUTOLIQ_SERVICE_ETRANGER",
                       u"Prestation étrangère autoliquidée"},
                      {M::autoliqService259a, "autoliqService259a", "AUTOLIQ_SERVICE_259A",
                       u"Prestation de l’article 259 A autoliquidée"},
                      {M::aicBiens, "aicBiens", "AIC_BIENS", u"Acquisition intracommunautaire"},
                      {M::importBiens, "importBiens", "IMPORT_BIENS", u"Importation de biens"},
                      {M::horsChamp, "horsChamp", "HORS_CHAMP", u"Hors champ de la TVA"},
                      {M::inconnu, "inconnu", "__INCONNU__", u"Mécanisme non reconnu"})

using R = EditeurRegimeLigneTva;
TAVIK_EDITEUR_MEMBRES(EditeurRegimeLigneTva, {R::standard, "standard", "STANDARD", u"TVA facturée"},
                      {R::aucune, "aucune", "AUCUNE", u"Sans TVA"},
                      {R::autoliquidee, "autoliquidee", "AUTOLIQUIDEE", u"Autoliquidée"})

// Service categories and exemption motives have no label of their own: the referential gives them.
using C = EditeurCategorieService;
TAVIK_EDITEUR_MEMBRES(
    EditeurCategorieService,
    {C::processingPaiement, "processingPaiement", "PROCESSING_PAIEMENT", u"PROCESSING_PAIEMENT"},
    {C::logicielSaas, "logicielSaas", "LOGICIEL_SAAS", u"LOGICIEL_SAAS"},
    {C::antifraude, "antifraude", "ANTIFRAUDE", u"ANTIFRAUDE"},
    {C::calculTaxes, "calculTaxes", "CALCUL_TAXES", u"CALCUL_TAXES"},
    {C::facturation, "facturation", "FACTURATION", u"FACTURATION"},
    {C::placeDeMarche, "placeDeMarche", "PLACE_DE_MARCHE", u"PLACE_DE_MARCHE"},
    {C::identite, "identite", "IDENTITE", u"IDENTITE"}, {C::litige, "litige", "LITIGE", u"LITIGE"},
    {C::changeDevises, "changeDevises", "CHANGE_DEVISES", u"CHANGE_DEVISES"},
    {C::payout, "payout", "PAYOUT", u"PAYOUT"}, {C::materiel, "materiel", "MATERIEL", u"MATERIEL"},
    {C::autre, "autre", "AUTRE", u"AUTRE"}, {C::inconnu, "inconnu", "__INCONNU__", u"__INCONNU__"})

using MO = EditeurMotifExoneration;
TAVIK_EDITEUR_MEMBRES(EditeurMotifExoneration,
                      {MO::operationsPaiementVirement, "operationsPaiementVirement",
                       "OPERATIONS_PAIEMENT_VIREMENT", u"OPERATIONS_PAIEMENT_VIREMENT"},
                      {MO::operationsChangeDevises, "operationsChangeDevises", "OPERATIONS_CHANGE_DEVISES",
                       u"OPERATIONS_CHANGE_DEVISES"},
                      {MO::autreVerificationRequise, "autreVerificationRequise", "AUTRE_VERIFICATION_REQUISE",
                       u"AUTRE_VERIFICATION_REQUISE"},
                      {MO::inconnu, "inconnu", "__INCONNU__", u"__INCONNU__"})

using O = EditeurOrigineDecision;
TAVIK_EDITEUR_MEMBRES(EditeurOrigineDecision, {O::automatique, "automatique", "AUTOMATIQUE", u"Automatique"},
                      {O::manuelle, "manuelle", "MANUELLE", u"Manuel"},
                      {O::confirmeeUtilisateur, "confirmeeUtilisateur", "CONFIRMEE_UTILISATEUR", u"Confirmé"})

using Q = EditeurStatutQualification;
TAVIK_EDITEUR_MEMBRES(EditeurStatutQualification, {Q::qualifiee, "qualifiee", "QUALIFIEE", u"Qualifiée"},
                      {Q::verificationRequise, "verificationRequise", "VERIFICATION_REQUISE",
                       u"Vérification nécessaire"})

using MP = EditeurMoyenPaiement;
TAVIK_EDITEUR_MEMBRES(EditeurMoyenPaiement, {MP::virement, "virement", "VIREMENT", u"Virement"},
                      {MP::prelevement, "prelevement", "PRELEVEMENT", u"Prélèvement"},
                      {MP::carteBancaire, "carteBancaire", "CARTE_BANCAIRE", u"Carte bancaire"},
                      {MP::cheque, "cheque", "CHEQUE", u"Chèque"},
                      {MP::especes, "especes", "ESPECES", u"Espèces"},
                      {MP::autre, "autre", "AUTRE", u"Autre"})

using ST = EditeurSourceTauxChange;
TAVIK_EDITEUR_MEMBRES(EditeurSourceTauxChange, {ST::bce, "bce", "BCE", u"Banque centrale européenne"},
                      {ST::saisieManuelle, "saisieManuelle", "SAISIE_MANUELLE", u"Saisie manuelle"})

using Z = EditeurZoneFournisseur;
TAVIK_EDITEUR_MEMBRES(EditeurZoneFournisseur, {Z::france, "france", "FRANCE", u"France"},
                      {Z::ue, "ue", "UE", u"UE"}, {Z::horsUe, "horsUe", "HORS_UE", u"Hors UE"})

using P = EditeurStatutPeriodeTva;
TAVIK_EDITEUR_MEMBRES(EditeurStatutPeriodeTva, {P::brouillon, "brouillon", "BROUILLON", u"Brouillon"},
                      {P::preparee, "preparee", "PREPAREE", u"Préparée"},
                      {P::deposee, "deposee", "DEPOSEE", u"Déposée"},
                      {P::verrouillee, "verrouillee", "VERROUILLEE", u"Verrouillée"})

using F = EditeurFrequenceTva;
TAVIK_EDITEUR_MEMBRES(EditeurFrequenceTva, {F::mensuelle, "mensuelle", "MENSUELLE", u"Mensuelle"},
                      {F::trimestrielle, "trimestrielle", "TRIMESTRIELLE", u"Trimestrielle"})

using RT = EditeurRegimeTva;
TAVIK_EDITEUR_MEMBRES(EditeurRegimeTva,
                      {RT::reelNormal, "reelNormal", "REEL_NORMAL", u"Réel normal (mini-réel)"},
                      {RT::inconnu, "inconnu", "__INCONNU__", u"Régime non reconnu"})

using D = EditeurDeadlineSource;
TAVIK_EDITEUR_MEMBRES(EditeurDeadlineSource, {D::calculee, "calculee", "CALCULEE", u"Calculée par Tavik"},
                      {D::confirmeeEspacePro, "confirmeeEspacePro", "CONFIRMEE_ESPACE_PRO",
                       u"Confirmée depuis l’espace professionnel"},
                      {D::corrigee, "corrigee", "CORRIGEE", u"Corrigée manuellement"})

using TR = EditeurTypeRegularisation;
TAVIK_EDITEUR_MEMBRES(EditeurTypeRegularisation,
                      {TR::omissionTvaDeductible, "omissionTvaDeductible", "OMISSION_TVA_DEDUCTIBLE",
                       u"TVA déductible oubliée"},
                      {TR::insuffisanceTvaDue, "insuffisanceTvaDue", "INSUFFISANCE_TVA_DUE",
                       u"TVA due omise ou sous-déclarée"},
                      {TR::excedentConstate, "excedentConstate", "EXCEDENT_CONSTATE", u"Excédent constaté"},
                      {TR::reversementTvaDeduite, "reversementTvaDeduite", "REVERSEMENT_TVA_DEDUITE",
                       u"TVA déduite à tort, à reverser"},
                      {TR::autoliquidationOmise, "autoliquidationOmise", "AUTOLIQUIDATION_OMISE",
                       u"Autoliquidation oubliée, à rattraper"})

using DF = EditeurDocumentFiscalType;
TAVIK_EDITEUR_MEMBRES(EditeurDocumentFiscalType,
                      {DF::accuseReception, "accuseReception", "ACCUSE_RECEPTION", u"Accusé de réception"},
                      {DF::recapitulatifCa3, "recapitulatifCa3", "RECAPITULATIF_CA3", u"Récapitulatif CA3"},
                      {DF::justificatifPaiement, "justificatifPaiement", "JUSTIFICATIF_PAIEMENT",
                       u"Justificatif de paiement"},
                      {DF::autre, "autre", "AUTRE", u"Autre document"})

using FC = EditeurFamilleCorrection;
TAVIK_EDITEUR_MEMBRES(EditeurFamilleCorrection,
                      {FC::qualification, "qualification", "QUALIFICATION", u"Qualification TVA"},
                      {FC::transcription, "transcription", "TRANSCRIPTION", u"Transcription"})

using MV = EditeurMecanismeVente;
TAVIK_EDITEUR_MEMBRES(EditeurMecanismeVente,
                      {MV::venteFrance, "venteFrance", "VENTE_FRANCE", u"Vente taxable en France"},
                      {MV::autoliqPreneurUe, "autoliqPreneurUe", "AUTOLIQ_PRENEUR_UE",
                       u"Preneur assujetti dans l’Union européenne"},
                      {MV::horsChampTerritorialite, "horsChampTerritorialite", "HORS_CHAMP_TERRITORIALITE",
                       u"Preneur hors Union européenne"},
                      {MV::exonere, "exonere", "EXONERE", u"Opération exonérée"})

#undef TAVIK_EDITEUR_MEMBRES

namespace lecture_enum {

void echecEnumEditeur(std::string_view key, std::string reason) {
    throw JsonReadError(std::string(key), std::move(reason));
}

std::optional<QString> texteEnumEditeur(const JsonReader& reader, std::string_view key) {
    if (reader.isAbsent(key)) {
        return std::nullopt;
    }
    return reader.string(key);
}

}  // namespace lecture_enum

EditeurMotifExoneration editeurMotifExonerationDepuisJson(const std::optional<QString>& texte) {
    if (!texte) {
        return EditeurMotifExoneration::inconnu;
    }
    return editeurDepuisWire<EditeurMotifExoneration>(*texte).value_or(EditeurMotifExoneration::inconnu);
}

QList<EditeurMecanismeTva> editeurMecanismesAutoliquides() {
    return {M::autoliqServiceEtranger, M::autoliqService259a, M::aicBiens, M::importBiens};
}

bool estMecanismeAutoliquide(EditeurMecanismeTva mecanisme) {
    return editeurMecanismesAutoliquides().contains(mecanisme);
}

QString editeurDescription(EditeurMecanismeTva valeur) {
    switch (valeur) {
        case M::achatFrance:
            return QStringLiteral("Le fournisseur facture la TVA ; elle est déductible.");
        case M::autoliqServiceEtranger:
            return QStringLiteral(
                "La TVA est due par Tavik et déductible simultanément — impact de trésorerie nul, "
                "mais les deux montants figurent sur la CA3.");
        case M::autoliqService259a:
            return QStringLiteral(
                "Autoliquidation par le preneur, mais exigibilité de DROIT COMMUN (encaissement) et "
                "ligne CA3 distincte de celle des prestations de l’article 283-2.");
        case M::aicBiens:
            return QStringLiteral("Acquisition de biens auprès d’un assujetti d’un autre État membre.");
        case M::importBiens:
            return QStringLiteral("Importation autoliquidée ; la base est pré-remplie par la douane.");
        case M::horsChamp:
            return QStringLiteral("Opération hors du champ : aucune TVA collectée ni déductible.");
        case M::inconnu:
            break;
    }
    return QStringLiteral(
        "Ce mécanisme a été ajouté côté serveur et n’est pas encore géré par cette version de "
        "l’application.");
}

QString editeurLibelleLong(EditeurOrigineDecision valeur) {
    switch (valeur) {
        case O::automatique:
            return QStringLiteral("Décidé automatiquement");
        case O::manuelle:
            return QStringLiteral("Saisi à la main");
        case O::confirmeeUtilisateur:
            break;
    }
    return QStringLiteral("Confirmé par vous");
}

QString editeurDescription(EditeurOrigineDecision valeur) {
    switch (valeur) {
        case O::automatique:
            return QStringLiteral("Les règles du moteur ont produit ce traitement, sans intervention.");
        case O::manuelle:
            return QStringLiteral("Vous avez saisi ou remplacé le traitement proposé.");
        case O::confirmeeUtilisateur:
            break;
    }
    return QStringLiteral(
        "Vous avez validé explicitement ce traitement sur une ligne qui exigeait une vérification. "
        "C’est cet acte, horodaté, qui lève l’exigence.");
}

QString editeurLibelleLong(EditeurZoneFournisseur valeur) {
    switch (valeur) {
        case Z::france:
            return QStringLiteral("France");
        case Z::ue:
            return QStringLiteral("Union européenne");
        case Z::horsUe:
            break;
    }
    return QStringLiteral("Hors Union européenne");
}

QString editeurDescription(EditeurStatutPeriodeTva valeur) {
    switch (valeur) {
        case P::brouillon:
            return QStringLiteral(
                "Brouillon : la déclaration est recalculée en continu à chaque pièce saisie.");
        case P::preparee:
            return QStringLiteral(
                "Préparée : pré-clôture volontaire. Ce n’est PAS un cutoff fiscal — la période reste "
                "réouvrable et recalculable.");
        case P::deposee:
            return QStringLiteral(
                "Déposée : le contenu est figé et scellé. Il ne sera plus jamais recalculé.");
        case P::verrouillee:
            break;
    }
    return QStringLiteral("Verrouillée : clôture définitive. Le coffre documentaire reste ouvert.");
}

QString editeurDescription(EditeurTypeRegularisation valeur) {
    switch (valeur) {
        case TR::omissionTvaDeductible:
            return QStringLiteral(
                "TVA déductible oubliée, reprise en ligne 21 « Autre TVA à déduire ». Ce n’est pas une "
                "infraction : c’est un droit exercé tardivement, jusqu’au 31/12 de la deuxième année "
                "suivante.");
        case TR::insuffisanceTvaDue:
            return QStringLiteral(
                "TVA due oubliée ou sous-déclarée, ajoutée en ligne 5B. Le cadre réservé à la "
                "correspondance est obligatoire.");
        case TR::excedentConstate:
            return QStringLiteral(
                "Excédent déclaré par erreur, imputé en ligne 2C. Le cadre réservé à la correspondance "
                "est obligatoire.");
        case TR::reversementTvaDeduite:
            return QStringLiteral(
                "Déduction opérée à tort, reversée en ligne 15. Le cadre réservé à la correspondance "
                "est obligatoire.");
        case TR::autoliquidationOmise:
            break;
    }
    return QStringLiteral(
        "L’opération est REJOUÉE telle qu’elle aurait dû figurer : base au cadre A, TVA brute au "
        "taux, déduction en 19/20 — trois lignes, pas une. L’exigibilité d’origine ne bouge pas.");
}

QString editeurDescription(EditeurMecanismeVente valeur) {
    switch (valeur) {
        case MV::venteFrance:
            return QStringLiteral(
                "TVA collectée : la base alimente la ligne des ventes taxables et la taxe la ligne "
                "« TVA collectée » au taux saisi.");
        case MV::autoliqPreneurUe:
            return QStringLiteral(
                "Opération NON imposable en France : la TVA est autoliquidée par le preneur. Le montant "
                "de TVA doit être nul, la mention est obligatoire sur la facture et l’opération se "
                "déclare en DES.");
        case MV::horsChampTerritorialite:
            return QStringLiteral(
                "Prestation non imposable en France (preneur établi hors de l’Union européenne) : "
                "aucune TVA collectée.");
        case MV::exonere:
            break;
    }
    return QStringLiteral(
        "Opération dans le champ mais exonérée : aucune TVA collectée. Le motif de l’exonération "
        "doit rester justifiable.");
}

QString editeurTexte(EditeurUrgenceEcheance valeur) {
    static const char* const kCodes[] = {"lointaine", "approche", "imminente", "jourJ", "retard"};
    return QStringLiteral("EditeurUrgenceEcheance.") + QLatin1StringView(kCodes[static_cast<int>(valeur)]);
}

QString editeurTexte(EditeurNaturePieceContributrice valeur) {
    static const char* const kCodes[] = {"achat", "vente", "regularisation", "horsAchat"};
    return QStringLiteral("EditeurNaturePieceContributrice.") +
           QLatin1StringView(kCodes[static_cast<int>(valeur)]);
}

QString editeurTexte(EditeurSuiteCorrection valeur) {
    return QStringLiteral("EditeurSuiteCorrection.") + (valeur == EditeurSuiteCorrection::regulariser
                                                            ? QStringLiteral("regulariser")
                                                            : QStringLiteral("acquitter"));
}

EditeurUrgenceEcheance urgenceEcheance(int jours) {
    if (jours < 0) {
        return EditeurUrgenceEcheance::retard;
    }
    if (jours == 0) {
        return EditeurUrgenceEcheance::jourJ;
    }
    if (jours <= 3) {
        return EditeurUrgenceEcheance::imminente;
    }
    if (jours <= 10) {
        return EditeurUrgenceEcheance::approche;
    }
    return EditeurUrgenceEcheance::lointaine;
}

EditeurNaturePieceContributrice naturePieceContributrice(const std::optional<QString>& nature,
                                                         bool chargeableCommeAchat) {
    if (!nature) {
        return chargeableCommeAchat ? EditeurNaturePieceContributrice::achat
                                    : EditeurNaturePieceContributrice::horsAchat;
    }
    if (*nature == u"ACHAT") {
        return EditeurNaturePieceContributrice::achat;
    }
    if (*nature == u"VENTE") {
        return EditeurNaturePieceContributrice::vente;
    }
    if (*nature == u"REGULARISATION") {
        return EditeurNaturePieceContributrice::regularisation;
    }
    return EditeurNaturePieceContributrice::horsAchat;
}

QString editeurLibelle(EditeurNaturePieceContributrice valeur) {
    switch (valeur) {
        case EditeurNaturePieceContributrice::achat:
            return QStringLiteral("Pièce d’achat");
        case EditeurNaturePieceContributrice::vente:
            return QStringLiteral("Vente encaissée");
        case EditeurNaturePieceContributrice::regularisation:
            return QStringLiteral("Régularisation");
        case EditeurNaturePieceContributrice::horsAchat:
            break;
    }
    return QStringLiteral("Vente encaissée ou régularisation");
}

}  // namespace tavik::editeur
