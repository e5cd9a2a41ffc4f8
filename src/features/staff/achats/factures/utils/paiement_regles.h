#pragma once

// What every supplier payment screen shares and computes without the server: the payment of an
// invoice that is in flight or can be taken up, the amount a form proposes, a refused
// over-payment's amounts and its explanation, the bank's reason texts, the badge's label and tone,
// the menu entries of a payment, the schedule's filter, figures and order, the file names of the
// SEPA exports, and the French texts of the refusals.

#include "features/staff/achats/factures/models/facture.h"
#include "features/staff/achats/factures/models/paiement_fournisseur.h"

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace tavik {
class AppException;
}

namespace tavik::achats {

// A decimal text read leniently: what is not a number counts as 0.
double montantLu(const QString& text);
// A typed amount: blanks around ignored, "," read as "."; none when it is not a number.
std::optional<double> montantSaisi(const QString& text);
// The amount as a form writes it back, the way a French user types it: two decimals and a comma
// ("1234,50").
QString montantDeuxDecimales(double montant);

std::optional<PaiementFournisseur> paiementEnVol(const Facture& facture);
std::optional<PaiementFournisseur> paiementReprisable(const Facture& facture);
bool aUnPaiementReprisable(const Facture& facture);
double montantEngageablePourSaisie(const Facture& facture);

struct SurPaiementDetails {
    double montantDejaEngage = 0.0;
    double montantDejaRegle = 0.0;
    double montantDemande = 0.0;
    double montantEngageable = 0.0;
    double montantTtc = 0.0;
    bool operator==(const SurPaiementDetails&) const = default;
};

// The amounts of a "SUR_PAIEMENT" refusal, read from its JSON error body; none for any other
// refusal or without such a body.
std::optional<SurPaiementDetails> surPaiementDetails(const AppException& error);
QString surPaiementMessageFr(const SurPaiementDetails& details);

// The French text of a transfer's status reason code; codes compare exactly.
QString pspStatusReasonFr(const std::optional<QString>& code);

enum class PaiementTon { primaire, violet, avertissement, succes, erreur, neutre };
struct PaiementStatutAffichage {
    QString libelle;
    PaiementTon ton = PaiementTon::neutre;
};
PaiementStatutAffichage paiementStatutAffichage(const QString& statut);

// One entry of a payment's menu: its value ("replanifier", "export", "confirmer", "annuler",
// "contre-passer", "psp-reouvrir", "psp-abandonner"), its label and whether it destroys.
struct EntreeMenuPaiement {
    QString valeur;
    QString libelle;
    bool destructif = false;
    bool operator==(const EntreeMenuPaiement&) const = default;
};
QList<EntreeMenuPaiement> entreesMenuPaiement(const QString& statut, bool manage, bool execute);

// The schedule's status filter.
enum class EcheancierStatutFiltre { aVenir, aConfirmer, executes, annules, tous };
QList<EcheancierStatutFiltre> echeancierFiltres();
QString libelleFiltre(EcheancierStatutFiltre filtre);
// The statuses kept; empty for `tous` (every status).
QStringList statutsDuFiltre(EcheancierStatutFiltre filtre);
QList<PaiementFournisseur> filterPaiements(const QList<PaiementFournisseur>& paiements,
                                           EcheancierStatutFiltre filtre);

// The two answers of the schedule: the first's payments, then the second's not seen yet, by
// planned date (else payment date) from the latest, undated last.
QList<PaiementFournisseur> fusionnerPaiements(const QList<PaiementFournisseur>& premiers,
                                              const QList<PaiementFournisseur>& seconds);
// Open payments first by planned date from the earliest (undated after), then the others by their
// settling date from the latest.
QList<PaiementFournisseur> ordreEcheancier(const QList<PaiementFournisseur>& paiements);
bool estEnRetard(const PaiementFournisseur& paiement, const QDate& aujourdhui);
bool estAVenir7j(const PaiementFournisseur& paiement, const QDate& aujourdhui);
bool estSelectionnable(const PaiementFournisseur& paiement);
double sommePaiements(const QList<PaiementFournisseur>& paiements);
// The local day of a date-time.
QDate jourLocal(const PreciseDateTime& moment);
// "dd/MM/yyyy" of the local day.
QString dateCourteFr(const PreciseDateTime& moment);

// "pain001-" and the local time without separators, ".xml".
QString nomFichierPain001(const QDateTime& maintenantLocal);
// "virement-sepa-" and the number (else the fallback) with every character but ASCII letters,
// digits, "_" and "-" replaced by "-", ".xml".
QString nomFichierSepa(const std::optional<QString>& numero, const QString& repli);
// Blanks removed, upper-cased, groups of four.
QString formatIban(const QString& iban);

// The texts of the two credit-note refusals every payment sheet shares; none for another code.
std::optional<QString> messageConflitAvoirFr(const std::optional<QString>& code);

// Refusals of the schedule's actions, by status.
QString frActionErrorEcheancier(const AppException& error);
// The provider actions of the schedule: its codes, then the statuses above.
QString frPspErrorEcheancier(const AppException& error);
// The schedule's exports, grouped or single.
QString frExportErrorEcheancier(const AppException& error);
// The invoice page's payment actions (confirm, reschedule, cancel, reverse).
QString frPaiementError(const AppException& error);
// The invoice page's provider actions (abandon, reopen).
QString frPspErrorDetail(const AppException& error);
// The export of one invoice's file, on its page and in the pay-now sheet.
QString frExportErrorPiece(const AppException& error);
// The pay-now sheet: planning, provider initiation, reopening.
QString frPlanifierError(const AppException& error);
QString frPspInitierError(const AppException& error);
QString frPspReouvrirError(const AppException& error);
// The schedule-a-payment sheet.
QString frProgrammerError(const AppException& error);
// The record-a-payment sheet; `avoir` for both credit-note modes.
QString frRecordError(const AppException& error, bool avoir);

inline constexpr char16_t kConnexionImpossible[] =
    u"Connexion impossible. Vérifiez votre réseau et réessayez.";

}  // namespace tavik::achats
