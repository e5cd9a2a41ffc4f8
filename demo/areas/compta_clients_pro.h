#pragma once

// The professional customers' part of the books: each invoice issued to an account is a sales
// entry against that customer's own receivable account (the auxiliary account of its 411 line),
// each credit note issued reverses its share, each payment received settles it at the bank, and an
// invoice written off as irrecoverable leaves the customer's account for a loss. The meals already
// rung at the till on account (their Z debited the till's customers account) are moved to the
// customer's own account by the invoice that groups them, never sold twice.

#include "areas/compta_ledger.h"

namespace tavik::demo::compta_ledger::clients_pro {

// The receivable account and auxiliary account a customer's entries use, and its label.
struct CompteClient {
    QString auxNum;  // the number of the customer's 411 line ("411ATLUM")
    QString auxLib;  // the customer's name
};
CompteClient compteDuClient(const DemoStore& store, const QString& clientId);

// The entries of the restaurant's professional customers dated up to `aujourdhui`: invoices,
// credit notes, payments received and write-offs.
QList<Ecriture> ecrituresClientsPro(const DemoStore& store, const QString& restoId, const QDate& aujourdhui);

}  // namespace tavik::demo::compta_ledger::clients_pro
