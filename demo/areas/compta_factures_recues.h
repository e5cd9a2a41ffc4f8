#pragma once

// The received e-invoices in the books: each invoice or credit note the platform delivered and the
// restaurant neither set aside nor refused is a purchases entry on its supplier's own account, its
// expense and its deductible VAT taken from its own lines (its totals by rate where the file gives
// no lines), on its own date, whatever its reception and stock steps. A purchase validated from it
// books it instead, never twice. One the books cannot read (another currency, totals that fit no
// rate) waits, and says why.

#include "areas/compta_ledger.h"

#include <optional>

namespace tavik::demo::compta_ledger::factures_recues {

// A received e-invoice the books hold no entry for yet: its number, date, amount and why.
struct FactureRecueEnSuspens {
    QString id;
    QString numero;
    QDate date;
    qint64 montantTtc = 0;  // cents
    QString motif;
};

// What the books make of one inbox row: its entry, or why it waits; neither when it is not the
// books' (set aside, refused, or booked through the purchase validated from it).
struct Comptabilisation {
    std::optional<Ecriture> ecriture;
    std::optional<FactureRecueEnSuspens> enSuspens;
};
Comptabilisation comptabilisation(const DemoStore& store, const QJsonObject& facture,
                                  const QDate& aujourdhui);

// Whether the books hold the received e-invoice: its own entry, or the purchase validated from it.
bool estDansLesLivres(const DemoStore& store, const QJsonObject& facture, const QDate& aujourdhui);

// The entries of the restaurant's received e-invoices, and those that wait.
struct FacturesRecues {
    QList<Ecriture> ecritures;
    QList<FactureRecueEnSuspens> enSuspens;
};
FacturesRecues facturesRecues(const DemoStore& store, const QString& restoId, const QDate& aujourdhui);

}  // namespace tavik::demo::compta_ledger::factures_recues
