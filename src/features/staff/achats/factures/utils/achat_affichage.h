#pragma once

// How the purchase screens write amounts, statuses, sort choices, duplicate badges and the figures
// of a list: pure text helpers shared by the lists, their rows and the detail page.

#include "features/staff/achats/factures/models/achat_counts.h"
#include "features/staff/achats/factures/models/achat_doublon.h"
#include "features/staff/achats/factures/models/achat_enums.h"

#include <QDate>
#include <QString>

#include <exception>
#include <optional>

namespace tavik::achats {

// "12,50 €"; a credit note's amount above zero gets the minus sign U+2212 in front ("−12,50 €"),
// while a negative amount keeps its own "-" and no second sign.
QString formatMontantAchatFr(double montant, bool avoir);
// The same for a decimal text; a text that does not read as a number counts as 0.
QString formatMontantAchatFrDepuisTexte(const QString& montant, bool avoir);
// A purchase amount's decimal text as a number (a decimal point only); 0 when it does not read.
double montantAchat(const QString& montant);

QString achatStatutWorkflowLabelPourType(AchatStatutWorkflow statut, bool avoir);
QString achatSearchSortLabel(AchatSearchSort tri, bool avoir);

// The badge text of a status chip: "TOUS" gives the total, a workflow status its own counter;
// none without counters or for any other value.
std::optional<QString> badgeChipStatutAchat(const std::optional<AchatCounts>& counts, const QString& valeur);
// The supplier's shortcut is the active one: its trimmed, lower-cased name is not empty and equals
// the search text trimmed and lower-cased.
bool pillFournisseurActif(const QString& nom, const QString& searchQuery);

// "Doublon ?" for fewer than two candidates, "Doublon ? (3)" otherwise.
QString doublonBadgeLibelle(const DoublonSuspect& suspect);
// The score's label, then " · " and the trimmed motive when there is one.
QString doublonBadgeInfobulle(const DoublonSuspect& suspect);
QString doublonScoreLibelle(AchatDoublonScore score);

// The figure cards' texts: "≥ " before a lower-bound amount; "12 facture(s)", or "12+ facture(s)".
QString libelleMontantStat(const QString& montant, bool minimum);
QString libelleCompteStat(qint64 compte, bool minimum, const QString& unite);

// The message of a purchase list that failed to load, by the failure's kind.
QString messageErreurListeAchats(const std::exception_ptr& error, bool avoir);

}  // namespace tavik::achats
