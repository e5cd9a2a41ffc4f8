#pragma once

// What the restaurant does every month besides selling and buying, as its books follow it: the
// rent, the loan's instalment, the payroll with its social charges and their payments, the
// kitchen equipment's depreciation; the supplier payments its purchases record; and, once a
// month is over, the card acquirer's commissions, the VAT return that clears the month's VAT
// accounts to the VAT due and the payment of that VAT. A fiscal year opens with the previous
// one's closing balance sheet ("à nouveaux"). Each is derived from what the other entries hold,
// so that the trial balance, the ledgers and the bank agree with the sales and the purchases.

#include "areas/compta_ledger.h"

namespace tavik::demo::compta_ledger::operations {

// The source types of the entries made here that the VAT return must not read as VAT of the
// month: the opening entries and the return's own clearing.
inline constexpr char16_t kANouveaux[] = u"A_NOUVEAU";
inline constexpr char16_t kDeclarationTva[] = u"DECLARATION_TVA";

// The standing operations of the restaurant dated within the month starting `premier`, each on
// its day, those before `aujourdhui` only, from its stored table of monthly operations.
QList<Ecriture> operationsDuMois(const DemoStore& store, const QString& restoId, const QDate& premier,
                                 const QDate& aujourdhui);

// The supplier payments the purchases area records as made (executed transfers and payments made
// outside the application), each a bank entry against the supplier's own account; a credit note
// set against an invoice moves no money.
QList<Ecriture> paiementsFournisseurs(const DemoStore& store, const QString& restoId,
                                      const QDate& aujourdhui);

// The balance of one account (and auxiliary account) in cents, debit positive.
struct SoldeTiers {
    QString compte;
    QString libelle;
    QString auxNum;
    QString auxLib;
    qint64 solde = 0;
};

// The opening entry of the fiscal year `annee`: the balance sheet accounts (classes 1 to 5) at
// their closing balances, the previous year's result on 120000 and the years before it on
// 110000. `soldes` are the previous year's closing balances, every class; `provisoires` while that
// year is not closed, which its label says.
Ecriture aNouveaux(int annee, const QList<SoldeTiers>& soldes, bool provisoires = false);

// The balance sheet the restaurant's books start from (the seed's first fiscal year), as the
// previous year's closing left it.
QList<SoldeTiers> bilanDOuverture(const DemoStore& store, const QString& restoId);

// The closing balances of the entries, by account and auxiliary account.
QList<SoldeTiers> soldesDeCloture(const QList<Ecriture>& ecritures);

// Adds to `out` (the entries of one fiscal year from its first day, opening entry included) the
// operations made once each month is over, up to `fin` and before `aujourdhui`: the card
// commissions (at the rate of the restaurant's monthly operations), the VAT return and the payment
// of the VAT due.
void finsDeMois(const DemoStore& store, const QString& restoId, QList<Ecriture>& out, int annee,
                const QDate& fin, const QDate& aujourdhui);

}  // namespace tavik::demo::compta_ledger::operations
