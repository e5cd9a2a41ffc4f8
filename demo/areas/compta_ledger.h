#pragma once

// The demo restaurant's books: the journal entries of a range of days, built from what the other
// areas store (the sales records' Z tickets and refunds, the till's payments no Z holds yet, the
// purchases validated in the purchases area and the supplier payments made) and what the restaurant
// does every month (rent, loan, payroll, depreciation, card fees, the VAT return). Every accounting file and
// the VAT return read them, so that the FEC, the journals, the VAT recap, the CA3 and the pack agree to the
// cent.

#include "backend/demo_store.h"

#include <QDate>
#include <QDateTime>
#include <QHash>
#include <QJsonObject>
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
    // What the line itself says, where it says more than its account ("Espèces", "TPE salle").
    QString libelleLigne;
    // On a third party's account, the piece the line belongs to (the invoice it books, corrects or
    // settles): the lines of one piece are lettered together once they balance.
    QString piecePourLettrage;
};

struct Ecriture {
    QString journal;     // "VE", "AC", "BQ", "OD"
    QString journalLib;  // "Ventes", "Achats"
    QString numero;
    QDate date;
    QString piece;
    QString libelle;
    QList<LigneEcriture> lignes;
    // The entry's id in the journals; "VALIDEE", "CONTRE_PASSEE" (reversed by an entry of its
    // own) or "BROUILLON" (not yet in the books).
    QString id;
    QString statut = QStringLiteral("VALIDEE");
    QString sourceType;
    // When it was written, so that the entries of one day keep their order in the numbering.
    QDateTime moment;
    // The id of the entry a reversal reverses, whose number its label names.
    QString contrePasse;
};

// The entries of the restaurant dated from `debut` to `fin` (both included), in date order:
// those built from the other areas' rows, and those written in the journals (bank, payroll,
// reversals; a reversed built entry is written there too, and that copy stands for it). Each day's
// card takings are remitted to the bank the next day. Every journal numbers its entries in one
// sequence per fiscal year, in date order ("VE-00001"); drafts have no number.
// The seed's days run up to the day before `now`; the till's payments up to `now`. Drafts are
// left out unless asked for: they are not in the books.
QList<Ecriture> ecritures(const DemoStore& store, const QString& restoId, const QDate& debut,
                          const QDate& fin, const QDateTime& now, bool avecBrouillons = false);

// The business day of a moment at the till: it starts at 06:00, so a sale after midnight is the
// evening's, in the books as on the dashboard and in the Z ticket of that service.
QDate jourDeService(const QDateTime& at);

// The sales of a business day (from 06:00) as the books hold them: the Z tickets of the
// registers closed that day and the till's payments no Z holds yet, including VAT, in cents;
// refunds and reversals are not sales. Till records are dated by their business day.
qint64 ventesTtcDuJour(const DemoStore& store, const QString& restoId, const QDate& jour,
                       const QDateTime& now);
// The same for each business day from `debut` to `fin` (a day without sales is absent).
QMap<QDate, qint64> ventesTtcParJour(const DemoStore& store, const QString& restoId, const QDate& debut,
                                     const QDate& fin, const QDateTime& now);

// The day the books start: the first day of the previous fiscal year.
QDate premierJourDesLivres(const QDateTime& now);
// The first month the restaurant's books hold (invalid when they hold none): the first fiscal
// year its till lived, else the seed's first month of figures.
QDate premierMoisDesLivres(const DemoStore& store, const QString& restoId, const QDate& aujourdhui);

// The lettering of the third parties' lines: on each third party's account, the lines of one piece
// (an invoice, its credit notes, its payments) that balance, under one code of that account
// ("AAA", "AAB"… in the order they were settled), with the day the last of them settled it. Keyed
// by the entry's index in `ecritures` and the line's index in the entry; a piece still open is
// not lettered.
struct Lettre {
    QString code;
    QDate date;
};
QHash<QPair<qsizetype, qsizetype>, Lettre> lettrage(const QList<Ecriture>& ecritures);

// An entry as the journals store and answer it.
QJsonObject enregistrement(const Ecriture& ecriture, const QString& restoId, const QString& journalId);

// The label of an account: its detailed account's in the chart, else its root account's, else
// "Compte {numéro}".
QString libelleDuCompte(const DemoStore& store, const QString& numero);
// The account of 401 the chart gives a supplier ("four-metro": "401METRO"); its lines carry the
// supplier's id as their auxiliary account.
QString compteDuFournisseur(const QString& fournisseurId);

// An amount including VAT split by rate: the base before VAT and the VAT, in cents.
using Ventilation = QMap<Dixiemes, QPair<qint64, qint64>>;
// `montant` (a payment's, or a part refunded of it) split over the rates of the lines the payment
// paid, in the proportions of their prices (a discount lowers every rate alike): a product at its
// dine-in rate, a menu or a product the card no longer holds at 10 %.
Ventilation ventilationDuPaiement(const DemoStore& store, const QJsonObject& paiement, qint64 montant);
// The VAT rate of an order line, in tenths of a percent: its product's (a menu's is 10 %).
Dixiemes tauxDeLaLigne(const DemoStore& store, const QJsonObject& ligne);
// The sales lines of a split by rate: each rate's base credited to the rate's own revenue account
// and its VAT to the rate's VAT account (both debited for a credit note or a refund).
void lignesDeVentes(QList<LigneEcriture>& lignes, const Ventilation& parTaux, bool avoir);

// The VAT the entries hold, by rate, in cents.
struct TotauxTva {
    QMap<Dixiemes, qint64> baseVentes;  // 706 credits net of debits
    QMap<Dixiemes, qint64> collectee;   // 4457 credits net of debits
    QMap<Dixiemes, qint64> baseAchats;  // 60 debits net of the purchases that deduct VAT, by rate
    QMap<Dixiemes, qint64> deductible;  // 4456 debits net of credits
    // The VAT a write-off of a bad debt gives back (its 4457 debits): not a sale's, but VAT the
    // return deducts of its own ("autre TVA à déduire").
    QMap<Dixiemes, qint64> regularisee;
    QMap<Dixiemes, qint64> baseAutoliquidee;  // 60 debits net of the purchases whose VAT the buyer owes
    QMap<Dixiemes, qint64> autoliquidee;      // 4452 credits net of debits
    // Of those, the acquisitions from a supplier established in another country of the Union
    // (445200), which the return declares apart.
    QMap<Dixiemes, qint64> baseIntracommunautaire;
    QMap<Dixiemes, qint64> intracommunautaire;
    qint64 totalCollectee() const;
    qint64 totalIntracommunautaire() const;
    qint64 totalBaseIntracommunautaire() const;
    qint64 totalDeductible() const;
    qint64 totalRegularisee() const;
    qint64 totalAutoliquidee() const;
    // What the return declares at a rate: its base times the rate, rounded once, as the form
    // computes the tax from the base. The entries round each sale's VAT apart, so the booked VAT
    // strays from it by a few cents a month.
    qint64 collecteeDeclaree(Dixiemes taux) const;
    qint64 autoliquideeDeclaree(Dixiemes taux) const;
    qint64 intracommunautaireDeclaree(Dixiemes taux) const;
    qint64 totalCollecteeDeclaree() const;
    qint64 totalAutoliquideeDeclaree() const;
    qint64 totalIntracommunautaireDeclaree() const;
    // The VAT declared less the VAT booked: the rounding difference the return books as a charge
    // (positive) or a product.
    qint64 ecartDArrondi() const;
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
// "1234.56", as the journals' answers write amounts.
QString montantPoint(qint64 cents);
// "20,00", "5,50".
QString tauxVirgule(Dixiemes taux);
// "20", "5,5": a rate as a label reads it, before " %".
QString tauxCourt(Dixiemes taux);
// "12 345,67 €", with a no-break space between thousands, for the documents people read.
QString montantEuros(qint64 cents);

// The company's name as its accounting documents print it: "Le Bistrot des Halles SAS".
QString raisonSociale(const DemoStore& store, const QString& restoId);

// The VAT zone of a country (an ISO code): "FRANCE", "UE" (the 27 of the Union, EL beside GR) or
// "HORS_UE".
QString zoneTvaDuPays(const QString& pays);

// The account a means of payment or refund is booked to, and its label: cash to the till, cards to
// the card clearing account, meal vouchers to their own.
QPair<QString, QString> compteDuMoyen(const QString& moyen);

// The purchase account of goods bought at a rate, and its label: the drinks and goods for resale
// at 20 % (607), the kitchen's raw materials at the reduced rates (601).
QString compteDAchat(Dixiemes taux);
QString libelleCompteDAchat(Dixiemes taux);

// Whether the VAT return of the month starting `premier` is filed: each month 2 to 13 before the
// current one is, on the 18th of the month after it.
bool ca3Deposee(const QDate& premier, const QDate& aujourdhui);

}  // namespace tavik::demo::compta_ledger
