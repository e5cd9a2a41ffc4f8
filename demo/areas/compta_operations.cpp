/*
 * Builds the entries that recur or close a period, with amounts in cents, from the store's rows
 * and from entries already built. The monthly operations and the supplier payments read only the
 * store, so their order doesn't matter. The month-end step must come after them and after the
 * opening entry: it sums the card remittances and VAT already in its list, and appends to that
 * same list. From one year to the next, closing balances (or the stored opening balance sheet)
 * become the opening entry, through which an unpaid VAT debt or a VAT credit reaches January. No
 * state is kept between calls.
 */
#include "areas/compta_operations.h"

#include <QHash>
#include <QJsonArray>
#include <QJsonObject>

#include <algorithm>

namespace tavik::demo::compta_ledger::operations {

namespace {

using namespace Qt::StringLiterals;

// The account on the bank side of the entries made here; its label also serves as the name of the
// BQ journal.
const QString kBanque = u"512100"_s;
const QString kLibelleBanque = u"Banque des Halles"_s;

// What the restaurant pays every month, in cents, as its stored table gives it (one row per
// restaurant; none, nothing monthly): the lease, the loan that bought the kitchen, one employee,
// the kitchen equipment depreciated over ten years, and the card acquirer's commission in
// hundredths of a percent of the card takings remitted.
struct Mensualites {
    // The row is read into these fields by position, so their order must match the initializer in
    // mensualites. Zero defaults let a restaurant without a row count as having no commission.
    qint64 loyer = 0;
    qint64 salaireBrut = 0;
    qint64 cotisationsSalariales = 0;
    qint64 chargesPatronales = 0;
    qint64 echeanceCapital = 0;
    qint64 echeanceInterets = 0;
    qint64 dotation = 0;
    qint64 commissionCarte = 0;
};

// Declared ahead because mensualites needs it before its definition.
qint64 enCentimes(const QJsonValue& value);

// An absent row gives nullopt, which operationsDuMois turns into an empty list, while finsDeMois
// goes on with zeros because a VAT return doesn't depend on this table.
std::optional<Mensualites> mensualites(const DemoStore& store, const QString& restoId) {
    const auto row = store.firstWhere(u"operations_mensuelles"_s, u"id_resto"_s, restoId);
    if (!row) {
        return std::nullopt;
    }
    // Amounts go through enCentimes, but the commission is already a whole number of hundredths of
    // a percent (80 is 0.80 %) and is read as it stands; multiplying it by 100 would inflate the
    // fee.
    return Mensualites{enCentimes(row->value("loyer"_L1)),
                       enCentimes(row->value("salaire_brut"_L1)),
                       enCentimes(row->value("cotisations_salariales"_L1)),
                       enCentimes(row->value("charges_patronales"_L1)),
                       enCentimes(row->value("echeance_capital"_L1)),
                       enCentimes(row->value("echeance_interets"_L1)),
                       enCentimes(row->value("dotation_amortissements"_L1)),
                       row->value("commission_carte_centiemes_pct"_L1).toInteger()};
}

// A line with rate 0, no auxiliary account and no lettering piece, so it doesn't suit a third
// party's account: paiementsFournisseurs builds its supplier line by hand.
LigneEcriture ligneOp(const QString& compte, const QString& libelle, qint64 debit, qint64 credit) {
    return LigneEcriture{compte, libelle, {}, {}, debit, credit, 0};
}

// The two lines of an entry that moves `montant` from the credited account to the debited one.
void virementDeCompte(Ecriture& e, const QString& debite, const QString& libelleDebit, const QString& credite,
                      const QString& libelleCredit, qint64 montant) {
    e.lignes << ligneOp(debite, libelleDebit, montant, 0) << ligneOp(credite, libelleCredit, 0, montant);
}

// Makes an entry without lines, for the caller to fill and balance. Its number joins journal, key
// and day, as in "BQ-LOY20250305", so two operations of one journal on the same day need different
// `cle` values. `heure` sets only the order within the day: payroll at 18:00 comes before the
// transfer that pays it at 18:10, and the VAT return at 23:50 comes last.
Ecriture ecritureOp(const QString& journal, const QString& cle, const QDate& jour, const QString& piece,
                    const QString& libelle, const QString& source, QTime heure) {
    const bool banque = journal == u"BQ";
    Ecriture e{journal,
               banque ? kLibelleBanque : u"Opérations diverses"_s,
               journal + u'-' + cle + jour.toString(u"yyyyMMdd"_s),
               jour,
               piece,
               libelle,
               {}};
    e.sourceType = source;
    e.moment = QDateTime(jour, heure);
    return e;
}

QString moisLu(const QDate& premier) {
    return premier.toString(u"MM/yyyy"_s);
}

// The written date wins over `paye_jours`, a number of days before today. An invalid date means
// the payment can't be dated, and the caller skips it.
QDate dateDePaiement(const QJsonObject& p, const QDate& aujourdhui) {
    const QString ecrite = p.value("date_paiement"_L1).toString();
    if (!ecrite.isEmpty()) {
        // The moment is converted to local time before its day is taken: 22:30 UTC on 31 March is
        // already 1 April in Paris. Text that doesn't parse as a moment is tried again on its
        // first ten characters, as a plain date.
        const QDateTime at = QDateTime::fromString(ecrite, Qt::ISODateWithMs);
        return at.isValid() ? at.toLocalTime().date() : QDate::fromString(ecrite.left(10), Qt::ISODate);
    }
    if (p.contains("paye_jours"_L1)) {
        return aujourdhui.addDays(-p.value("paye_jours"_L1).toInt());
    }
    return {};
}

// Takes a JSON number or a string with a decimal point; a missing value or unreadable text gives
// 0. Rounding matters because 19.99 * 100 falls just under 1999 in floating point, and truncating
// would lose a cent.
qint64 enCentimes(const QJsonValue& value) {
    return qRound64(value.toVariant().toString().toDouble() * 100.0);
}

// Only the first character counts. Accounts 11 and 12 pass this test too, which is why aNouveaux
// sorts them out first.
bool classeDeBilan(const QString& compte) {
    return !compte.isEmpty() && compte.front() >= u'1' && compte.front() <= u'5';
}

// Charges (6) and revenue (7), which aren't carried into a new year one by one but only as a
// single result.
bool compteDeResultat(const QString& compte) {
    return compte.startsWith(u'6') || compte.startsWith(u'7');
}

// The VAT accounts a return clears: collected (4457), owed under a reverse charge (4452) and
// deductible (4456, the credit carried from a previous return aside).
bool compteDeTvaDuMois(const QString& compte) {
    // 445670 stays out because finsDeMois carries that credit in a variable of its own. 445510,
    // the VAT due, matches none of these prefixes, so paying it never enters the next return.
    return compte.startsWith(u"4457") || compte.startsWith(u"4452") ||
           (compte.startsWith(u"4456") && compte != u"445670");
}

// Whether the return of the month starting `premier` is filed: on the 18th of the month after it,
// so every month before the last one.
bool declarationDeposee(const QDate& premier, const QDate& aujourdhui) {
    // Counts whole calendar months, whatever the day. On 10 January 2026, November 2025 gives 12 +
    // 1 - 11 = 2 and is filed; December gives 1 and isn't, even after the 18th.
    const QDate courant(aujourdhui.year(), aujourdhui.month(), 1);
    return (courant.year() - premier.year()) * 12 + courant.month() - premier.month() >= 2;
}

}  // namespace

QList<Ecriture> operationsDuMois(const DemoStore& store, const QString& restoId, const QDate& premier,
                                 const QDate& aujourdhui) {
    QList<Ecriture> out;
    const std::optional<Mensualites> m = mensualites(store, restoId);
    if (!m) {
        return out;
    }
    const QString mois = moisLu(premier);
    const QDate dernier = premier.addDays(premier.daysInMonth() - 1);
    // Keeps an operation only once its day is over: the rent of the 5th appears from the 6th on.
    const auto garde = [&](Ecriture e) {
        if (e.date < aujourdhui) {
            out << e;
        }
    };
    {
        Ecriture e = ecritureOp(u"BQ"_s, u"LOY"_s, premier.addDays(4),
                                u"PRLV-LOYER-"_s + premier.toString(u"yyyyMM"_s), u"Loyer du local "_s + mois,
                                u"RELEVE_BANCAIRE"_s, QTime(7, 0));
        virementDeCompte(e, u"613200"_s, u"Locations immobilières"_s, kBanque, kLibelleBanque, m->loyer);
        garde(e);
    }
    {
        Ecriture e =
            ecritureOp(u"BQ"_s, u"EMP"_s, premier.addDays(9), u"ECH-PRET-"_s + premier.toString(u"yyyyMM"_s),
                       u"Échéance du prêt d'équipement "_s + mois, u"RELEVE_BANCAIRE"_s, QTime(7, 0));
        // Only the interest is a charge; the capital reduces the debt on 164200. The bank line is
        // the sum of both, which keeps the three lines balanced.
        e.lignes << ligneOp(u"164200"_s, u"Emprunt bancaire — cuisine"_s, m->echeanceCapital, 0)
                 << ligneOp(u"661100"_s, u"Intérêts des emprunts"_s, m->echeanceInterets, 0)
                 << ligneOp(kBanque, kLibelleBanque, 0, m->echeanceCapital + m->echeanceInterets);
        garde(e);
    }
    {
        // The social charges of the month before, paid on the 15th.
        const qint64 urssaf = m->cotisationsSalariales + m->chargesPatronales;
        Ecriture e = ecritureOp(
            u"BQ"_s, u"URS"_s, premier.addDays(14), u"URSSAF-"_s + premier.toString(u"yyyyMM"_s),
            u"Cotisations sociales "_s + moisLu(premier.addMonths(-1)), u"RELEVE_BANCAIRE"_s, QTime(7, 0));
        virementDeCompte(e, u"431000"_s, u"Sécurité sociale"_s, kBanque, kLibelleBanque, urssaf);
        garde(e);
    }
    {
        // With a gross of 2000, employee contributions of 440 and employer charges of 600, 421000
        // is credited 1560 and cleared by the transfer below. 431000 is credited 440 + 600 = 1040,
        // the amount the payment on the 15th of the next month debits. Changing one of these
        // entries alone would leave a balance on 421000 or 431000.
        const qint64 net = m->salaireBrut - m->cotisationsSalariales;
        Ecriture paie = ecritureOp(u"OD"_s, u"PAIE"_s, dernier, u"PAIE-"_s + premier.toString(u"yyyyMM"_s),
                                   u"Salaires "_s + mois, u"PAIE"_s, QTime(18, 0));
        paie.lignes << ligneOp(u"641100"_s, u"Salaires, appointements"_s, m->salaireBrut, 0)
                    << ligneOp(u"431000"_s, u"Sécurité sociale"_s, 0, m->cotisationsSalariales)
                    << ligneOp(u"421000"_s, u"Personnel — rémunérations dues"_s, 0, net);
        garde(paie);
        Ecriture charges =
            ecritureOp(u"OD"_s, u"CS"_s, dernier, u"PAIE-CS-"_s + premier.toString(u"yyyyMM"_s),
                       u"Charges sociales patronales "_s + mois, u"PAIE"_s, QTime(18, 5));
        virementDeCompte(charges, u"645100"_s, u"Cotisations à l'URSSAF"_s, u"431000"_s,
                         u"Sécurité sociale"_s, m->chargesPatronales);
        garde(charges);
        Ecriture virement =
            ecritureOp(u"BQ"_s, u"SAL"_s, dernier, u"VIR-SALAIRES-"_s + premier.toString(u"yyyyMM"_s),
                       u"Virement des salaires "_s + mois, u"RELEVE_BANCAIRE"_s, QTime(18, 10));
        virementDeCompte(virement, u"421000"_s, u"Personnel — rémunérations dues"_s, kBanque, kLibelleBanque,
                         net);
        garde(virement);
    }
    {
        // No bank line here: the charge is set against the accumulated depreciation on 281540, so
        // cash doesn't move.
        Ecriture e = ecritureOp(u"OD"_s, u"AMORT"_s, dernier, u"OD-AMORT-"_s + premier.toString(u"yyyyMM"_s),
                                u"Dotation aux amortissements — matériel de cuisine "_s + mois,
                                u"AMORTISSEMENT"_s, QTime(18, 15));
        virementDeCompte(e, u"681120"_s, u"Dotations aux amortissements"_s, u"281540"_s,
                         u"Amortissements du matériel industriel"_s, m->dotation);
        garde(e);
    }
    return out;
}

QList<Ecriture> paiementsFournisseurs(const DemoStore& store, const QString& restoId,
                                      const QDate& aujourdhui) {
    QList<Ecriture> out;
    for (const QJsonObject& p : store.where(u"paiements_fournisseur"_s, u"id_resto"_s, restoId)) {
        const QString statut = p.value("statut"_L1).toString();
        // Other statuses are left out, as no money has moved for them.
        if ((statut != u"EXECUTE" && statut != u"EXTERNE") ||
            p.value("moyen_paiement"_L1).toString() == u"IMPUTATION") {
            continue;
        }
        const QDate jour = dateDePaiement(p, aujourdhui);
        const qint64 montant = enCentimes(p.value("montant"_L1));
        // Unlike the monthly operations, a payment dated today is kept. A missing or unreadable
        // amount reads as 0 and is dropped here.
        if (!jour.isValid() || jour > aujourdhui || montant <= 0) {
            continue;
        }
        const QString facture = p.value("achat_numero_facture"_L1).toString();
        QString piece = p.value("reference_paiement"_L1).toString();
        if (piece.isEmpty()) {
            piece = u"VIR-"_s + facture;
        }
        Ecriture e{u"BQ"_s,
                   kLibelleBanque,
                   u"BQ-"_s + p.value("id"_L1).toString(),
                   jour,
                   piece,
                   u"Virement fournisseur "_s + p.value("fournisseur_nom"_L1).toString() + u" — "_s + facture,
                   {}};
        e.sourceType = u"PAIEMENT_FOURNISSEUR"_s;
        e.moment = QDateTime(jour, QTime(10, 0));
        // The auxiliary account is the supplier's id and the last field is the purchase's id:
        // lettrage groups lines by that piece, so the payment can be matched with the lines of the
        // invoice it settles.
        e.lignes << LigneEcriture{u"401000"_s,
                                  u"Fournisseurs"_s,
                                  p.value("fournisseur_id"_L1).toString(),
                                  p.value("fournisseur_nom"_L1).toString(),
                                  montant,
                                  0,
                                  0,
                                  {},
                                  p.value("achat_id"_L1).toString()}
                 << ligneOp(kBanque, kLibelleBanque, 0, montant);
        out << e;
    }
    return out;
}

// Sums debit less credit for each pair of account and auxiliary account, so each supplier keeps a
// balance of its own under 401000. Drafts don't count. Balances of zero stay in the result, in
// account order, and each label is that of the last line read.
QList<SoldeTiers> soldesDeCloture(const QList<Ecriture>& ecritures) {
    QMap<QPair<QString, QString>, SoldeTiers> parCompte;
    for (const Ecriture& e : ecritures) {
        if (e.statut == u"BROUILLON") {
            continue;
        }
        for (const LigneEcriture& l : e.lignes) {
            SoldeTiers& s = parCompte[{l.compte, l.auxNum}];
            s.compte = l.compte;
            s.libelle = l.libelleCompte;
            s.auxNum = l.auxNum;
            s.auxLib = l.auxLib;
            s.solde += l.debit - l.credit;
        }
    }
    return parCompte.values();
}

// Gives the same signed form as soldesDeCloture, debit less credit, so aNouveaux treats a stored
// balance sheet and a computed one alike.
QList<SoldeTiers> bilanDOuverture(const DemoStore& store, const QString& restoId) {
    QList<SoldeTiers> out;
    for (const QJsonObject& row : store.where(u"bilan_ouverture"_s, u"id_resto"_s, restoId)) {
        out << SoldeTiers{row.value("compte_num"_L1).toString(), row.value("compte_libelle"_L1).toString(),
                          row.value("compte_aux_num"_L1).toString(),
                          row.value("compte_aux_libelle"_L1).toString(),
                          enCentimes(row.value("debit"_L1)) - enCentimes(row.value("credit"_L1))};
    }
    return out;
}

// The entry balances only if `soldes` adds up to zero. Take 512100 at 5000, 101000 at -1000,
// 120000 at -1500, charges at 6500 and sales at -9000: the result is -2500, a profit credited to
// 120000, and the old 1500 moves to 110000, so 5000 is debited and 1000 + 1500 + 2500 credited.
Ecriture aNouveaux(int annee, const QList<SoldeTiers>& soldes, bool provisoires) {
    const QDate jour(annee, 1, 1);
    Ecriture e{u"AN"_s,
               u"À nouveaux"_s,
               u"AN-"_s + QString::number(annee),
               jour,
               u"AN-"_s + QString::number(annee),
               provisoires ? u"À nouveaux provisoires au %1 (exercice %2 non clôturé)"_s.arg(
                                 jour.toString(u"dd/MM/yyyy"_s), QString::number(annee - 1))
                           : u"À nouveaux au "_s + jour.toString(u"dd/MM/yyyy"_s),
               {}};
    e.sourceType = QString::fromUtf16(kANouveaux);
    e.moment = QDateTime(jour, QTime(0, 0));
    qint64 resultat = 0;
    qint64 report = 0;
    QMap<QPair<QString, QString>, SoldeTiers> reportes;
    // Accounts 11 and 12 must be tested before the balance sheet classes, or last year's result
    // would be carried under its own account and not join the retained earnings.
    for (const SoldeTiers& s : soldes) {
        if (compteDeResultat(s.compte)) {
            resultat += s.solde;
        } else if (s.compte.startsWith(u"11") || s.compte.startsWith(u"12")) {
            report += s.solde;
        } else if (classeDeBilan(s.compte) && s.solde != 0) {
            // Inserting replaces an earlier balance with the same key, so `soldes` must hold each
            // pair of account and auxiliary account once.
            reportes.insert({s.compte, s.auxNum}, s);
        }
    }
    // Turns a signed balance into one line: -1500 becomes a debit of 0 and a credit of 1500. Zero
    // adds no line, which also covers the equality case of the tests on `report` and `resultat`
    // below.
    const auto ajoute = [&](const QString& compte, const QString& libelle, const QString& auxNum,
                            const QString& auxLib, qint64 solde) {
        if (solde != 0) {
            e.lignes << LigneEcriture{
                compte, libelle, auxNum, auxLib, std::max<qint64>(0, solde), std::max<qint64>(0, -solde), 0};
        }
    };
    for (const SoldeTiers& s : std::as_const(reportes)) {
        ajoute(s.compte, s.libelle, s.auxNum, s.auxLib, s.solde);
    }
    // A credit balance (a profit, a report of profits) on 110 and 120, a debit one (a loss) on 119
    // and 129.
    if (report > 0) {
        ajoute(u"119000"_s, u"Report à nouveau (solde débiteur)"_s, {}, {}, report);
    } else {
        ajoute(u"110000"_s, u"Report à nouveau"_s, {}, {}, report);
    }
    if (resultat > 0) {
        ajoute(u"129000"_s, u"Résultat de l'exercice (perte)"_s, {}, {}, resultat);
    } else {
        ajoute(u"120000"_s, u"Résultat de l'exercice (bénéfice)"_s, {}, {}, resultat);
    }
    return e;
}

// Goes month by month because each return depends on the one before it: `tvaDue` holds what the
// next month pays and `credit` what the next return deducts. What December leaves stays on its
// account for the next opening entry.
void finsDeMois(const DemoStore& store, const QString& restoId, QList<Ecriture>& out, int annee,
                const QDate& fin, const QDate& aujourdhui) {
    const qint64 commissionCarte = mensualites(store, restoId).value_or(Mensualites{}).commissionCarte;
    // What the opening entries carry: the VAT due of the last return, and a VAT credit.
    qint64 tvaDue = 0;
    qint64 credit = 0;
    for (const Ecriture& e : std::as_const(out)) {
        // Only the opening entry of `annee` may seed these two variables; the returns of the year
        // set them again in the loop below.
        if (e.sourceType != QStringView(kANouveaux) || e.date.year() != annee) {
            continue;
        }
        for (const LigneEcriture& l : e.lignes) {
            if (l.compte == u"445510") {
                tvaDue += l.credit - l.debit;
            } else if (l.compte == u"445670") {
                credit += l.debit - l.credit;
            }
        }
    }
    for (int m = 1; m <= 12; ++m) {
        const QDate premier(annee, m, 1);
        const QDate dernier = premier.addDays(premier.daysInMonth() - 1);
        if (premier > fin || premier >= aujourdhui) {
            break;
        }
        // The VAT the last return left due, paid on the 18th.
        if (const QDate jour = premier.addDays(17); tvaDue > 0 && jour < aujourdhui && jour <= fin) {
            // A payment is made before the test on the month's end, so that a month still running
            // shows it once the 18th is past. It covers the whole debt of the previous return, so
            // `tvaDue` goes back to zero.
            Ecriture e = ecritureOp(
                u"BQ"_s, u"TVA"_s, jour, u"TVA-"_s + premier.addMonths(-1).toString(u"yyyyMM"_s),
                u"Paiement de la TVA "_s + moisLu(premier.addMonths(-1)), u"RELEVE_BANCAIRE"_s, QTime(7, 30));
            virementDeCompte(e, u"445510"_s, u"TVA à décaisser"_s, kBanque, kLibelleBanque, tvaDue);
            out << e;
            tvaDue = 0;
        }
        if (dernier > fin || dernier >= aujourdhui) {
            break;
        }
        qint64 cartes = 0;
        QMap<QString, std::pair<QString, qint64>> tva;
        QList<Ecriture> duMois;
        for (const Ecriture& e : std::as_const(out)) {
            // The opening entry and earlier returns are left out: they carry or clear VAT of other
            // periods, and counting them would declare it twice.
            if (e.date < premier || e.date > dernier || e.statut == u"BROUILLON" ||
                e.sourceType == QStringView(kANouveaux) || e.sourceType == QStringView(kDeclarationTva)) {
                continue;
            }
            duMois << e;
            for (const LigneEcriture& l : e.lignes) {
                // Only lines of the bank journal count, credits net of debits: these are the
                // remittances, the base of the commission. Movements of 511200 in other journals
                // stay out.
                if (l.compte == u"511200" && e.journal == u"BQ") {
                    cartes += l.credit - l.debit;
                } else if (compteDeTvaDuMois(l.compte)) {
                    auto& [libelle, solde] = tva[l.compte];
                    libelle = l.libelleCompte;
                    solde += l.debit - l.credit;
                }
            }
        }
        // Adding 5000 before the division rounds to the nearest cent. Card remittances of 1234567
        // cents at 80 give 98765360, plus 5000, divided by 10000: 9877 cents, for an exact 9876.5.
        if (const qint64 commission = (cartes * commissionCarte + 5000) / 10000; commission > 0) {
            Ecriture e = ecritureOp(u"BQ"_s, u"COM"_s, dernier, u"CB-COM-"_s + premier.toString(u"yyyyMM"_s),
                                    u"Commissions cartes bancaires "_s + moisLu(premier),
                                    u"RELEVE_BANCAIRE"_s, QTime(19, 0));
            virementDeCompte(e, u"627000"_s, u"Services bancaires"_s, kBanque, kLibelleBanque, commission);
            out << e;
        }
        // The month's return, once filed: each VAT account of the month cleared, the balance due
        // (or the credit carried to the next return).
        if (!declarationDeposee(premier, aujourdhui) || tva.isEmpty()) {
            // A month without any VAT line gets no return, and a credit carried so far simply
            // waits for the next one.
            continue;
        }
        Ecriture e = ecritureOp(u"OD"_s, u"CA3"_s, dernier, u"CA3-"_s + premier.toString(u"yyyyMM"_s),
                                u"Déclaration de TVA "_s + moisLu(premier),
                                QString::fromUtf16(kDeclarationTva), QTime(23, 50));
        qint64 solde = 0;
        // Each account gets the opposite of its balance. With 2000 collected (-2000) and 1000
        // deductible (+1000), the lines are a debit of 2000 and a credit of 1000, and `solde` ends
        // at -1000: 1000 is owed.
        for (auto it = tva.cbegin(); it != tva.cend(); ++it) {
            const qint64 s = it.value().second;
            if (s != 0) {
                e.lignes << ligneOp(it.key(), it.value().first, std::max<qint64>(0, -s),
                                    std::max<qint64>(0, s));
                solde += s;
            }
        }
        // `solde` is what the month deducts net of what it owes (debit positive). The return
        // declares each rate's VAT as its base times the rate: the cents between that and the VAT
        // the sales entries collected are a rounding difference, a charge or a product.
        if (const qint64 ecart = totauxTva(duMois).ecartDArrondi(); ecart != 0) {
            // A positive difference means more is declared than was booked: 3 cents are debited to
            // 658000 and `solde` goes from -1000 to -1003, so the final line still balances the
            // entry.
            const QString compte = ecart > 0 ? u"658000"_s : u"758000"_s;
            e.lignes << ligneOp(compte, libelleDuCompte(store, compte), std::max<qint64>(0, ecart),
                                std::max<qint64>(0, -ecart));
            solde -= ecart;
        }
        // The earlier credit is used up in full and credited out of 445670, then whatever remains
        // is booked anew. A credit of 400 against -1003 leaves 603 due: debits 2000 + 3, credits
        // 1000 + 400 + 603.
        solde += credit;
        if (credit > 0) {
            e.lignes << ligneOp(u"445670"_s, u"Crédit de TVA à reporter"_s, 0, credit);
        }
        credit = 0;
        // One outcome at most: a debt for the next month to pay or a credit for the next return.
        // At exactly zero neither line is added, as the entry already balances.
        if (solde < 0) {
            e.lignes << ligneOp(u"445510"_s, u"TVA à décaisser"_s, 0, -solde);
            tvaDue = -solde;
        } else if (solde > 0) {
            e.lignes << ligneOp(u"445670"_s, u"Crédit de TVA à reporter"_s, solde, 0);
            credit = solde;
        }
        out << e;
    }
}

}  // namespace tavik::demo::compta_ledger::operations
