#pragma once

// The French texts of the purchase entry form's failures, and the lists its pickers offer.

#include "core/api/app_exception.h"
#include "features/staff/achats/factures/models/achat_enums.h"
#include "features/staff/achats/fournisseurs/models/fournisseur.h"
#include "features/staff/catalogue/models/accounting_records.h"

#include <QDate>
#include <QList>
#include <QString>

#include <optional>

namespace tavik::achats {

using catalogue::LigneCompte;

// "Valeurs refusées : montant HT, lignes de TVA. Vérifiez la saisie.", or the general sentence
// when the server named no field.
QString messageValidationSaisie(const ValidationException& error);
QString libelleChampServeur(const QString& cle);

// Each given the VAT period's month ("mars 2025").
QString messageExerciceClos(AchatDocumentKind kind, const QString& mois);
QString messageConflitGenerique(AchatDocumentKind kind, const QString& mois);
QString messageConflitModification(AchatDocumentKind kind, const QString& mois);

// What the banner of the form says after a failed creation or correction.
QString messageEchecCreation(const AppException& error, AchatDocumentKind kind, const QDate& periodeTva);
QString messageEchecModification(const AppException& error, AchatDocumentKind kind, const QDate& periodeTva);
// A failure that is no server answer.
QString messageEchecCreationInattendu();
QString messageEchecModificationInattendu();

// The class-6 accounts a purchase may go to (60 to 63 and 651), the current one kept whatever its
// number, sorted by number as text.
QList<LigneCompte> comptesImputablesAchat(const QList<LigneCompte>& comptes,
                                          const std::optional<LigneCompte>& compteActuel);
// Trimmed, lower-cased substring of the label or number; an empty search keeps everything.
QList<LigneCompte> filterComptes(const QList<LigneCompte>& comptes, const QString& recherche);
QList<Fournisseur> filterFournisseursByNom(const QList<Fournisseur>& fournisseurs, const QString& recherche);

}  // namespace tavik::achats
