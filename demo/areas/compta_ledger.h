#pragma once

// The demo restaurant's books: the journal entries of a range of days, built from what the other
// areas store (the sales records' Z tickets and refunds, the till's payments no Z holds yet, the
// purchases validated in the purchases area) and, for the seed's days and months without them,
// from its monthly figures (one sales entry a day, four supplier invoices a month). Every accounting file and
// the VAT return read them, so that the FEC, the journals, the VAT recap, the CA3 and the pack agree to the
// cent.

#include "backend/demo_store.h"

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QMap>
#include <QString>

namespace tavik::demo::compta_ledger {

// A VAT rate in tenths of a percent: 200, 100, 55, 21.
using Dixiemes = int;

struct LigneEcriture {
    QString compte;
    QString libelleCompte;
    QString auxNum;
    QString auxLib;
    qint64 debit = 0;  // cents
    qint64 credit = 0;
    // The rate a sales (706) or VAT (4457, 4456) line belongs to; 0 for the others.
    Dixiemes taux = 0;
};

struct Ecriture {
    QString journal;     // "VE", "AC"
    QString journalLib;  // "Ventes", "Achats"
    QString numero;
    QDate date;
    QString piece;
    QString libelle;
    QList<LigneEcriture> lignes;
};

// The entries of the restaurant dated from `debut` to `fin` (both included), in date order.
// The seed's days run up to the day before `now`; the till's payments up to `now`.
QList<Ecriture> ecritures(const DemoStore& store, const QString& restoId, const QDate& debut,
                          const QDate& fin, const QDateTime& now);

// The VAT the entries hold, by rate, in cents.
struct TotauxTva {
    QMap<Dixiemes, qint64> baseVentes;  // 706 credits net of debits
    QMap<Dixiemes, qint64> collectee;   // 4457 credits net of debits
    QMap<Dixiemes, qint64> baseAchats;  // 60 debits of the purchase entries, by rate
    QMap<Dixiemes, qint64> deductible;  // 4456 debits net of credits
    qint64 totalCollectee() const;
    qint64 totalDeductible() const;
};
TotauxTva totauxTva(const QList<Ecriture>& ecritures);

// An account's movements over the entries.
struct SoldeCompte {
    QString compte;
    QString libelle;
    qint64 debit = 0;
    qint64 credit = 0;
};
// The trial balance of the entries, one row per account in account order.
QList<SoldeCompte> balance(const QList<Ecriture>& ecritures);

// "1234,56" (the FEC's and the CSVs' decimal comma, no thousands separator).
QString montantVirgule(qint64 cents);
// "20,00", "5,50".
QString tauxVirgule(Dixiemes taux);
// "20", "5,5": a rate as a label reads it, before " %".
QString tauxCourt(Dixiemes taux);
// "12 345,67 €", with a no-break space between thousands, for the documents people read.
QString montantEuros(qint64 cents);

// The company's name as its accounting documents print it: "Le Bistrot des Halles SAS".
QString raisonSociale(const DemoStore& store, const QString& restoId);

// Whether the VAT return of the month starting `premier` is filed: each month 2 to 13 before the
// current one is, on the 18th of the month after it.
bool ca3Deposee(const QDate& premier, const QDate& aujourdhui);

}  // namespace tavik::demo::compta_ledger
