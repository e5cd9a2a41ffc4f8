// The demo's year as a chartered accountant closes it: every service day booked from its Z, which
// holds that day's receipts and bill tickets, its cash counted paid in at the bank with its
// difference booked; every professional customer's invoice, credit note and payment on that
// customer's own receivable account, its year-end balance what the aged balance shows and what the
// next year opens with; a year's result carried on the side its sign says; the attestation a PDF
// that says what its record says, the file its record fingerprints.

#include "areas/archive_chain.h"
#include "areas/caisse_rows.h"
#include "areas/compta_ledger.h"
#include "areas/compta_operations.h"
#include "areas/ticket_z_record.h"
#include "backend/demo_backend.h"
#include "e2e/demo_http.h"
#include "support/comptabilite/fec_amounts.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <QCryptographicHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPdfDocument>
#include <QPdfSelection>
#include <QSet>

namespace tavik::e2e {
namespace {

using namespace Qt::StringLiterals;
namespace ledger = demo::compta_ledger;

const QString kClotureResto = u"resto-bistrot-halles"_s;

// Amounts arrive as JSON strings or numbers; going through QVariant's text reads both. The
// rounding matters: 19.99 times 100 lands just under 1999 in floating point, and truncating would
// lose a cent. A missing or null value reads as 0.
qint64 clotureCents(const QJsonValue& v) {
    return qRound64(v.toVariant().toString().toDouble() * 100.0);
}

// A missing or malformed date gives an invalid QDateTime rather than a failure, so a caller that
// needs a real instant has to check it.
QDateTime clotureInstant(const QJsonValue& v) {
    return QDateTime::fromString(v.toString(), Qt::ISODateWithMs);
}

// What an entry's lines on accounts starting with `prefixe` hold, credit positive.
qint64 creditNet(const ledger::Ecriture& e, QStringView prefixe) {
    qint64 net = 0;
    for (const ledger::LigneEcriture& l : e.lignes) {
        // A prefix takes in its sub-accounts: "70" catches 706100, "4457" catches 445710. A debit
        // comes out negative, so a caller that wants money entering the bank on 512 flips the
        // sign.
        if (l.compte.startsWith(prefixe)) {
            net += l.credit - l.debit;
        }
    }
    return net;
}

// The seed's year: the business year of its first detailed Z.
int anneeDuSeed(const demo::DemoStore& store) {
    // Takes the first row whose number ends in -0214, in the store's order and with no filter on
    // the restaurant. The year is that of the service day the Z closes, not of the calendar date
    // in date_fin.
    for (const QJsonObject& z : store.rows(u"ventes_tickets_z"_s)) {
        if (z.value("numero_ticket_z"_L1).toString().endsWith(u"-0214"_s)) {
            return ledger::jourDeService(clotureInstant(z.value("date_fin"_L1))).year();
        }
    }
    // 0 stands for "no such Z"; tests that build dates from the year assert it is positive first,
    // since loops over an empty year would pass without checking anything.
    return 0;
}

TEST(BooksYearEndE2e, EachServiceDayIsBookedFromItsZWhichHoldsItsTicketsAndTheBankGetsTheCashCounted) {
    demo::DemoBackend backend(demo::DemoOptions{});
    const demo::DemoStore& store = backend.store();
    const QDateTime now = backend.now();
    const QDate aujourdhui = ledger::jourDeService(now);
    const int annee = anneeDuSeed(store);
    ASSERT_GT(annee, 0);
    const QDate debut(annee, 1, 1);
    // Stops at yesterday when the seed's year is still running, because today's service may not
    // have its Z yet; for a past year this is simply 31 December.
    const QDate fin = std::min(QDate(annee, 12, 31), aujourdhui.addDays(-1));
    const QList<QJsonObject> zs = demo::ticket_z_record::ofDays(backend, kClotureResto, debut, fin);
    ASSERT_GT(zs.size(), 200) << "a year of service days";
    // The payments no register's Z holds (none, once a terminal without a drawer sells into the
    // register's Z open at the time).
    QList<std::tuple<QString, qint64, qint64>> spans;  // device, from, to (ms)
    // spans[i] describes zs[i], so both lists must keep the same order and length. The bounds are
    // kept in milliseconds so that comparing them with a payment's instant doesn't depend on
    // either side's time zone.
    for (const QJsonObject& z : zs) {
        spans.append({z.value("id_device"_L1).toString(),
                      clotureInstant(z.value("date_debut"_L1)).toMSecsSinceEpoch(),
                      clotureInstant(z.value("date_fin"_L1)).toMSecsSinceEpoch()});
    }
    // Two tallies in cents that share out the payments: by service day for those outside the Zs,
    // by Z number for those inside. The books are compared with both further down.
    QMap<QDate, qint64> horsZ;
    QHash<QString, qint64> recusDuZ;
    for (const QJsonObject& p : store.where(u"paiements"_s, u"id_resto"_s, kClotureResto)) {
        const QDateTime at = clotureInstant(p.value("created_at"_L1));
        const QDate jour = ledger::jourDeService(at);
        // Filtered by service day, like the Zs themselves, so that a payment outside the period
        // isn't counted as one that its Z failed to hold.
        if (jour < debut || jour > fin) {
            continue;
        }
        bool tenu = false;
        const bool sansTiroir =
            demo::caisse_rows::isDeviceWithoutRegister(store, p.value("id_device"_L1).toString());
        for (qsizetype i = 0; i < zs.size(); ++i) {
            const auto& [device, du, au] = spans[i];
            // A register's payment goes to the Z of its own device. One from a device without a
            // register goes to the first Z open at that instant, and !tenu keeps it from being
            // added to a second one. Both ends of the span are included. There is no break, so two
            // overlapping Zs of one device would both count the payment and show up as a wrong
            // total.
            if ((device == p.value("id_device"_L1).toString() || (sansTiroir && !tenu)) &&
                at.toMSecsSinceEpoch() >= du && at.toMSecsSinceEpoch() <= au) {
                recusDuZ[zs[i].value("numero_ticket_z"_L1).toString()] += clotureCents(p.value("montant"_L1));
                tenu = true;
            }
        }
        if (!tenu) {
            horsZ[jour] += clotureCents(p.value("montant"_L1));
        }
    }
    // Remembers whether 15 December has a Z; it is checked after the loop.
    bool quinzeDecembre = false;
    for (const QJsonObject& z : zs) {
        const QString numero = z.value("numero_ticket_z"_L1).toString();
        const QDate jour = ledger::jourDeService(clotureInstant(z.value("date_fin"_L1)));
        SCOPED_TRACE(QString(numero + u' ' + jour.toString(Qt::ISODate)).toStdString());
        quinzeDecembre = quinzeDecembre || jour == QDate(annee, 12, 15);
        const qint64 ttc = clotureCents(z.value("total_ttc"_L1));
        // The Z holds its receipts.
        EXPECT_EQ(recusDuZ.value(numero), ttc);
        // Its bill tickets, as the sales records and the period's archive list them, are its own.
        const int nbTickets = z.value("nb_ticket_addition"_L1).toInt();
        qint64 billets = 0;
        int nbBillets = 0;
        // The call lists a whole day's bill tickets, so they are narrowed to this Z by number;
        // otherwise a day with two registers would mix their totals.
        for (const QJsonObject& t :
             demo::ticket_z_record::ticketsAdditionOfDays(backend, kClotureResto, jour, jour)) {
            if (t.value("numero_ticket_z"_L1).toString() == numero) {
                billets += clotureCents(t.value("total_ttc"_L1));
                ++nbBillets;
            }
        }
        EXPECT_EQ(nbBillets, nbTickets);
        // A Z that declares no bill tickets can still have takings, and its empty sum of 0 would
        // wrongly be compared with them. The count above is checked in both cases.
        if (nbTickets > 0) {
            EXPECT_EQ(billets, ttc);
        }
        // The day's sales in the books: its Z's entry, and only the payments no Z holds besides.
        qint64 entreesDuZ = 0;
        int nbEntreesDuZ = 0;
        qint64 encaissees = 0;
        qint64 ecartBooke = 0;
        // Optional, so that a missing deposit is told apart from a deposit of zero.
        std::optional<qint64> verse;
        const QList<ledger::Ecriture> ecritures =
            ledger::ecritures(store, kClotureResto, jour, jour.addDays(1), now);
        // The range read covers two days because the deposit is dated the day after the sales.
        // Each branch therefore tests the date again, or the next day's sales would be added to
        // this one's.
        for (const ledger::Ecriture& e : ecritures) {
            if (e.date == jour && e.sourceType == u"CLOTURE_CAISSE" && e.piece == numero) {
                ++nbEntreesDuZ;
                // Sales net of tax (70) plus the VAT collected (4457) give back the amount with
                // tax: 100.00 on 706100 and 10.00 on 445710 make the 110.00 of total_ttc.
                entreesDuZ += creditNet(e, u"70") + creditNet(e, u"4457");
                // A surplus is credited to 758 and a shortage debited to 658, so the sum carries
                // the sign of ecart_especes: a drawer 2.50 short gives -250.
                ecartBooke += creditNet(e, u"758") + creditNet(e, u"658");
            } else if (e.date == jour && e.sourceType == u"ENCAISSEMENT") {
                // Summed over the whole day rather than by Z, since these payments belong to none;
                // that is why the comparison below uses the day's entry in horsZ.
                encaissees += creditNet(e, u"70") + creditNet(e, u"4457");
            } else if (e.date == jour.addDays(1) && e.journal == u"BQ" && e.piece.startsWith(u"RE-")) {
                // creditNet is negative for a debit on the bank, hence the minus. If several
                // deposits matched that morning, the last one read would be kept.
                verse = -creditNet(e, u"512");
            }
        }
        // Exactly one entry: with none, the sums below would stay at 0, and with two, the day
        // would be booked twice.
        EXPECT_EQ(nbEntreesDuZ, 1);
        EXPECT_EQ(entreesDuZ, ttc);
        // value() gives 0 for a day absent from horsZ, so this also checks that no separate
        // payment entry exists when the Zs hold everything.
        EXPECT_EQ(encaissees, horsZ.value(jour));
        // The difference counted is booked, and the bank gets the cash counted of the day's takings.
        const qint64 ecart = clotureCents(z.value("ecart_especes"_L1));
        EXPECT_EQ(ecartBooke, ecart);
        // Expected cash corrected by the counted difference: 500.00 of cash sales, 20.00 refunded
        // and a drawer 2.50 short leave 477.50 to deposit.
        const qint64 especes = clotureCents(z.value("ventes_especes"_L1)) -
                               clotureCents(z.value("remboursements_especes"_L1)) + ecart;
        // A deposit is demanded once the following day is itself over, and when there is cash to
        // pay in; with nothing left after refunds and the shortage, none is expected.
        if (jour.addDays(1) < aujourdhui && especes > 0) {
            ASSERT_TRUE(verse.has_value()) << "no deposit the next morning";
            EXPECT_EQ(*verse, especes);
        }
    }
    // A Z must exist for 15 December unless the period checked ends before that day, as it does
    // when the demo runs earlier in the seed's year.
    EXPECT_TRUE(quinzeDecembre || fin < QDate(annee, 12, 15));
}

TEST(BooksYearEndE2e, EveryZOfAYearIsReachedPageAfterPage) {
    demo::DemoBackend backend(demo::DemoOptions{});
    DemoHttp owner(backend, u"camille@bistrot-halles.fr"_s, u"Halles2026!"_s);
    const int annee = anneeDuSeed(backend.store());
    ASSERT_GT(annee, 0);
    const qsizetype attendus =
        demo::ticket_z_record::ofDays(backend, kClotureResto, QDate(annee, 1, 1), QDate(annee, 12, 31))
            .size();
    // More than 200 Zs at 100 a page means at least three requests, so the offset is really
    // exercised.
    ASSERT_GT(attendus, 200);
    QStringList lus;
    // Has no bound of its own: a page shorter than 100 ends it. With 362 Zs the offsets are 0,
    // 100, 200 and 300, the last page holding 62; with exactly 300, a fourth, empty page ends the
    // loop. An answer that isn't an array also reads as empty, and the count below then fails.
    for (int offset = 0;; offset += 100) {
        const QJsonArray page =
            QJsonDocument::fromJson(owner.bytes(u"/ticket-z/by-resto/"_s + kClotureResto,
                                                {{u"date_from"_s, u"%1-01-01T00:00:00"_s.arg(annee)},
                                                 {u"date_to"_s, u"%1-12-31T23:59:59"_s.arg(annee)},
                                                 {u"offset"_s, QString::number(offset)},
                                                 {u"limit"_s, u"100"_s}}))
                .array();
        for (const QJsonValue& z : page) {
            lus << z["numero_ticket_z"_L1].toString();
        }
        if (page.size() < 100) {
            break;
        }
    }
    EXPECT_EQ(lus.size(), attendus);
    // The list's size alone would miss a Z repeated on one page while another is skipped; the
    // set's size catches that.
    EXPECT_EQ(QSet<QString>(lus.cbegin(), lus.cend()).size(), attendus) << "each once";
    // The year's first number must be among those read, so paging reaches that end of the list
    // whichever way it is sorted.
    EXPECT_TRUE(lus.contains(u"Z-%1-0001"_s.arg(annee)));
}

// The lines of the year's FEC, each its eighteen fields.
QList<QStringList> lignesDuFec(DemoHttp& owner, const QDate& debut, const QDate& fin) {
    const QStringList lignes =
        QString::fromUtf8(owner.bytes(u"/fec/export"_s, {{u"id_resto"_s, kClotureResto},
                                                         {u"date_debut"_s, debut.toString(Qt::ISODate)},
                                                         {u"date_fin"_s, fin.toString(Qt::ISODate)}}))
            .split(u'\n', Qt::SkipEmptyParts);
    QList<QStringList> out;
    // Starts at 1 because the first line is the FEC's header. Blank fields are kept by the split,
    // so an entry without a letter or an auxiliary account still has eighteen fields and its
    // columns keep their positions.
    for (qsizetype i = 1; i < lignes.size(); ++i) {
        out << lignes[i].split(u'|');
        // Not fatal: a malformed line is reported but still returned, so callers check the size
        // before they index a column.
        EXPECT_EQ(out.last().size(), 18) << lignes[i].toStdString();
    }
    return out;
}

TEST(BooksYearEndE2e, EachProfessionalInvoiceAndPaymentIsBookedAgainstItsCustomersOwnAccount) {
    demo::DemoBackend backend(demo::DemoOptions{});
    const demo::DemoStore& store = backend.store();
    DemoHttp owner(backend, u"camille@bistrot-halles.fr"_s, u"Halles2026!"_s);
    const int annee = anneeDuSeed(store);
    ASSERT_GT(annee, 0);
    const QList<QStringList> fec = lignesDuFec(owner, QDate(annee, 1, 1), QDate(annee, 12, 31));
    // Each customer's auxiliary account is its 411 line's number.
    QHash<QString, QString> auxDuClient;
    for (const QJsonObject& c : store.where(u"clients_pro"_s, u"id_resto"_s, kClotureResto)) {
        // The customer holds the id of its ledger line, not its number, hence this second lookup.
        // The assert comes before the optional is dereferenced.
        const auto ligne = store.find(u"lignes_comptes"_s, c.value("id_ligne_compte_411"_L1).toString());
        ASSERT_TRUE(ligne.has_value()) << c.value("raison_sociale"_L1).toString().toStdString();
        auxDuClient.insert(c.value("id"_L1).toString(), ligne->value("numero"_L1).toString());
    }
    // What the FEC holds on each customer's account, by piece: debit and credit.
    const auto surLeCompte = [&](const QString& aux, const QString& piece) {
        std::pair<qint64, qint64> out{0, 0};
        for (const QStringList& l : fec) {
            // FEC columns, counted from 0: 4 is the account, 6 the auxiliary account, 8 the piece,
            // 11 the debit and 12 the credit. Since the three keys must match together, an amount
            // booked on another customer's account reads as 0 here.
            if (l.size() == 18 && l[4] == u"411000" && l[6] == aux && l[8] == piece) {
                out.first += test::fecCents(l[11]);
                out.second += test::fecCents(l[12]);
            }
        }
        return out;
    };
    struct Cas {
        QString id;
        bool auxLivres;  // issued: in the books
    };
    // Paid, partly paid, open, written off, cancelled by a credit note, a draft.
    for (const Cas& cas :
         {Cas{u"fb2b-atlum-0"_s, true}, Cas{u"fb2b-atlum-1"_s, true}, Cas{u"fb2b-atlum-2"_s, true},
          Cas{u"fb2b-morel-1"_s, true}, Cas{u"fb2b-quai-1"_s, true}, Cas{u"fb2b-rivet-1"_s, true},
          Cas{u"fb2b-zephyr-1"_s, true}, Cas{u"fb2b-boreal-2"_s, true}, Cas{u"fb2b-vernet-1"_s, true},
          Cas{u"fb2b-librairie-1"_s, true}, Cas{u"fb2b-boreal-1"_s, false}}) {
        SCOPED_TRACE(cas.id.toStdString());
        const auto f = store.find(u"factures_b2b"_s, cas.id);
        ASSERT_TRUE(f.has_value());
        const QString numero = f->value("numero_facture"_L1).toString();
        const QString aux = auxDuClient.value(f->value("id_client_pro"_L1).toString());
        const auto [debit, credit] = surLeCompte(aux, numero);
        // Only the debit is compared, because the credit depends on what became of the invoice.
        // The draft must have left no debit at all.
        EXPECT_EQ(debit, cas.auxLivres ? clotureCents(f->value("montant_ttc"_L1)) : 0);
        // Each payment received settles it on the same account, at the bank.
        for (const QJsonObject& p :
             store.where(u"paiements_factures_b2b"_s, u"id_facture_b2b"_s, f->value("id"_L1).toString())) {
            // A payment without a reference is booked under the invoice's own number. The
            // comparison adds up every credit under that piece, so it needs each payment to have a
            // piece that no other credit on the account shares.
            const QString piece =
                p.value("reference"_L1).toString().isEmpty() ? numero : p.value("reference"_L1).toString();
            EXPECT_EQ(surLeCompte(aux, piece).second, clotureCents(p.value("montant_paye"_L1)))
                << piece.toStdString();
        }
    }
    // The 300 € received on the partly paid invoice.
    EXPECT_EQ(
        surLeCompte(auxDuClient.value(u"cp-atelier-lumiere"_s),
                    store.find(u"factures_b2b"_s, u"fb2b-atlum-2"_s)->value("numero_facture"_L1).toString())
            .second,
        30000);
    // At the year's end each customer owes on its account what the aged balance shows.
    const QJsonObject agee = owner.object(u"/balance-agee/by-resto/"_s + kClotureResto);
    QHash<QString, qint64> du;
    for (const QJsonValue& v : agee.value("lignes"_L1).toArray()) {
        // Keyed by auxiliary account rather than by customer id, so that it can be compared
        // directly with the totals taken from the FEC and from the opening entry.
        du.insert(auxDuClient.value(v["id_client_pro"_L1].toString()), clotureCents(v["total_du"_L1]));
    }
    // 5,192.50 € in cents. Fixing the total keeps the comparisons below from passing on maps that
    // are all empty.
    EXPECT_EQ(clotureCents(agee.value("total_du_global"_L1)), 519250);
    QHash<QString, qint64> soldes;
    for (const QStringList& l : fec) {
        if (l.size() == 18 && l[4] == u"411000" && !l[6].isEmpty()) {
            // Debit minus credit, so what a customer owes is positive, as in the aged balance.
            soldes[l[6]] += test::fecCents(l[11]) - test::fecCents(l[12]);
        }
    }
    // A customer whose invoices are settled adds up to 0 here but has no line in the aged balance;
    // left in, it would make the two maps differ.
    soldes.removeIf([](const auto& it) { return it.value() == 0; });
    EXPECT_EQ(soldes, du);
    // And the next year opens with them.
    QHash<QString, qint64> ouverts;
    for (const ledger::Ecriture& e : ledger::ecritures(store, kClotureResto, QDate(annee + 1, 1, 1),
                                                       QDate(annee + 1, 1, 1), backend.now())) {
        // Other entries can be dated 1 January too, such as that day's sales; the source type
        // singles out the opening.
        if (e.sourceType != QStringView(ledger::operations::kANouveaux)) {
            continue;
        }
        for (const ledger::LigneEcriture& l : e.lignes) {
            // Opening lines are read with the same sign and the same key as soldes, so a
            // customer's debt must carry over individually, not just as a total on 411000.
            if (l.compte == u"411000" && !l.auxNum.isEmpty()) {
                ouverts[l.auxNum] += l.debit - l.credit;
            }
        }
        // Each of its lines on a third party's account names that supplier or customer.
        for (const QJsonValue& v :
             ledger::enregistrement(e, kClotureResto, {}).value("lignes"_L1).toArray()) {
            // Lines on ordinary accounts have no auxiliary number as text and are skipped. For the
            // others, the label must end with the separator followed by the third party's name.
            if (v["compte_aux_num"_L1].isString()) {
                EXPECT_TRUE(v["libelle_ligne"_L1].toString().endsWith(u" — "_s +
                                                                      v["compte_aux_libelle"_L1].toString()))
                    << v["libelle_ligne"_L1].toString().toStdString();
            }
        }
    }
    EXPECT_EQ(ouverts, du);
}

// The FEC letters what is settled: on each third party's account, the lines of one invoice, its
// credit notes and its payments, once they balance, share a code and the day the last settled it;
// an invoice still owed has none.
TEST(BooksYearEndE2e, EachSettledInvoiceIsLetteredWithWhatSettledItOnItsThirdPartysAccount) {
    demo::DemoBackend backend(demo::DemoOptions{});
    const demo::DemoStore& store = backend.store();
    DemoHttp owner(backend, u"camille@bistrot-halles.fr"_s, u"Halles2026!"_s);
    const int annee = anneeDuSeed(store);
    ASSERT_GT(annee, 0);
    const QList<QStringList> fec = lignesDuFec(owner, QDate(annee, 1, 1), QDate(annee, 12, 31));
    // What the lines sharing one letter add up to: their balance in cents, their count, the latest
    // entry date and the set of lettering dates found on them.
    struct Groupe {
        qint64 solde = 0;
        int lignes = 0;
        QString dernierJour;
        QSet<QString> datesLet;
    };
    QHash<QString, Groupe> groupes;
    QHash<QString, QSet<QString>> lettresDesPieces;  // "compte|aux|pièce" → codes
    for (const QStringList& l : fec) {
        ASSERT_EQ(l.size(), 18);
        // Unlettered lines are recorded too, under an empty code. A piece's set then tells its
        // state: one non-empty code is fully lettered, a lone empty one is open, and a mix is
        // partly lettered.
        lettresDesPieces[l[4] + u'|' + l[6] + u'|' + l[8]].insert(l[13]);
        // Without a letter (column 13) there must be no lettering date (column 14), and the line
        // joins no group.
        if (l[13].isEmpty()) {
            EXPECT_TRUE(l[14].isEmpty()) << l.join(u'|').toStdString();
            continue;
        }
        EXPECT_FALSE(l[6].isEmpty()) << "only a third party's lines are lettered";
        // The account and the third party are part of the key because a letter has meaning only
        // within one account: the same code on two customers makes two groups.
        Groupe& g = groupes[l[4] + u'|' + l[6] + u'|' + l[13]];
        g.solde += test::fecCents(l[11]) - test::fecCents(l[12]);
        ++g.lignes;
        // FEC dates are written year, month, day in digits, so the greatest string is the latest
        // day: 20260315 comes after 20260228. The empty starting value sorts before them.
        g.dernierJour = std::max(g.dernierJour, l[3]);
        g.datesLet.insert(l[14]);
    }
    int fournisseurs = 0;
    for (auto it = groupes.cbegin(); it != groupes.cend(); ++it) {
        SCOPED_TRACE(it.key().toStdString());
        EXPECT_EQ(it->solde, 0) << "a lettered group balances";
        EXPECT_GE(it->lignes, 2);
        // Equality with a one-element set checks two things at once: the lines agree on a single
        // lettering date, and it is the date of the group's last entry.
        EXPECT_EQ(it->datesLet, QSet<QString>{it->dernierJour}) << "lettered on the day it was settled";
        fournisseurs += it.key().startsWith(u"401000|"_s) ? 1 : 0;
    }
    // The checks in the loop pass when there are no groups; this makes sure supplier accounts were
    // really covered.
    EXPECT_GT(fournisseurs, 20) << "the year's paid purchase invoices";
    // The customers' invoices: paid ones lettered (with the credit note and the payment that
    // settled them), open ones not.
    QHash<QString, QString> auxDuClient;
    for (const QJsonObject& c : store.where(u"clients_pro"_s, u"id_resto"_s, kClotureResto)) {
        auxDuClient.insert(c.value("id"_L1).toString(),
                           store.find(u"lignes_comptes"_s, c.value("id_ligne_compte_411"_L1).toString())
                               ->value("numero"_L1)
                               .toString());
    }
    // fb2b-atlum-2 is the telling case: its part payment is booked under the invoice's own number,
    // yet the two don't balance, so neither may carry a letter.
    for (const auto& [id, reglee] : std::initializer_list<std::pair<QString, bool>>{
             {u"fb2b-atlum-0"_s, true}, {u"fb2b-atlum-2"_s, false}, {u"fb2b-atlum-1"_s, false}}) {
        SCOPED_TRACE(id.toStdString());
        const auto f = store.find(u"factures_b2b"_s, id);
        ASSERT_TRUE(f.has_value());
        const QString numero = f->value("numero_facture"_L1).toString();
        const QSet<QString> codes = lettresDesPieces.value(
            u"411000|"_s + auxDuClient.value(f->value("id_client_pro"_L1).toString()) + u'|' + numero);
        ASSERT_FALSE(codes.isEmpty());
        if (reglee) {
            EXPECT_EQ(codes.size(), 1);
            EXPECT_FALSE(codes.begin()->isEmpty());
        } else {
            // The set must hold exactly one empty code; an empty set would mean the invoice isn't
            // in the FEC, which the assert above rules out.
            EXPECT_EQ(codes, QSet<QString>{QString()});
        }
    }
}

TEST(BooksYearEndE2e, AYearsResultOpensTheNextOnTheAccountItsSignNames) {
    using demo::compta_ledger::operations::SoldeTiers;
    // Amounts are in cents, the digit separator standing where the decimal point would be: 1500'00
    // is 1,500.00 €.
    struct Cas {
        const char* nom;
        qint64 charges;   // the year's class 6, debit
        qint64 produits;  // the year's class 7, credit
        const char16_t* compte;
        qint64 debit;
        qint64 credit;
    };
    for (const Cas& cas : {Cas{"a profit", 1000'00, 1500'00, u"120000", 0, 500'00},
                           Cas{"a loss", 1500'00, 1000'00, u"129000", 500'00, 0}}) {
        SCOPED_TRACE(cas.nom);
        // Balances are signed with debit positive, and the three add up to 0. For the profit:
        // 100000 of purchases, -150000 of sales and 50000 at the bank, so the result to carry is
        // 50000 on the credit of 120000. For the loss the bank is at -50000 and 129000 takes a
        // debit of 50000.
        const QList<SoldeTiers> soldes{{u"607000"_s, u"Achats"_s, {}, {}, cas.charges},
                                       {u"706100"_s, u"Ventes"_s, {}, {}, -cas.produits},
                                       {u"512100"_s, u"Banque"_s, {}, {}, cas.produits - cas.charges}};
        const ledger::Ecriture an = ledger::operations::aNouveaux(2027, soldes);
        bool trouve = false;
        for (const ledger::LigneEcriture& l : an.lignes) {
            // Both accounts are checked in both cases, so a result put on the wrong side is caught
            // even when it is on the account the case doesn't expect.
            EXPECT_FALSE(l.compte == u"120000" && l.debit > 0) << "a loss on 120";
            EXPECT_FALSE(l.compte == u"129000" && l.credit > 0) << "a profit on 129";
            if (l.compte == QStringView(cas.compte)) {
                trouve = true;
                EXPECT_EQ(l.debit, cas.debit);
                EXPECT_EQ(l.credit, cas.credit);
            }
        }
        // Without this, an opening that left the result out would pass, since the amounts are
        // compared only on a line that was found.
        EXPECT_TRUE(trouve);
    }
}

// What the publisher's nightly chain check found: its status and the restaurants whose chain holds.
std::pair<QString, int> verificationDesChaines(DemoHttp& publisher) {
    const QJsonObject sante = publisher.object(u"/admin/health"_s);
    for (const QJsonValue& cron : sante.value("crons"_L1).toArray()) {
        if (cron["name"_L1].toString() == u"Vérification des chaînes"_s) {
            return {cron["status"_L1].toString(), sante.value("chaines_integres"_L1).toInt()};
        }
    }
    // An absent check gives an empty status and 0, which can't be mistaken for a FAILED run.
    return {};
}

TEST(BooksYearEndE2e, TheArchivesOfTheYearAreChainedInTheOrderTheyWereSealedAndACheckFailsOnABrokenLink) {
    // The backend belongs to this test alone, so the link broken further down doesn't reach the
    // others. Owner and publisher are two sessions on it, and both see the change.
    demo::DemoBackend backend(demo::DemoOptions{});
    DemoHttp owner(backend, u"camille@bistrot-halles.fr"_s, u"Halles2026!"_s);
    DemoHttp publisher(backend, u"sophie.garnier@tavik.fr"_s, u"TavikAdmin2026!"_s);
    const int annee = anneeDuSeed(backend.store());
    const QJsonArray archives = QJsonDocument::fromJson(owner.bytes(u"/archives/by-resto/"_s + kClotureResto,
                                                                    {{u"limit"_s, u"200"_s}}))
                                    .array();
    // Every period of the year is there: its twelve months (one failed, which says so), its four
    // quarters and the year.
    QSet<QString> periodes;
    QList<QJsonObject> scellees;
    for (const QJsonValue& v : archives) {
        const QJsonObject a = v.toObject();
        // The label starts with the year whatever the period: 2026-03, 2026-Q1 or 2026. The year
        // filters the periods but not the sealed list, because the chain runs on across years.
        if (a["periode_label"_L1].toString().startsWith(QString::number(annee))) {
            periodes.insert(a["periode_label"_L1].toString());
        }
        if (a["statut"_L1].toString() == u"ECHEC"_s) {
            EXPECT_FALSE(a["error_message"_L1].toString().isEmpty());
        }
        // A fingerprint is what makes an archive a link; one without it, having sealed no file, is
        // left out of the chain but still counts as a period listed.
        if (!a["file_sha256"_L1].isNull()) {
            scellees.append(a);
        }
    }
    for (int mois = 1; mois <= 12; ++mois) {
        EXPECT_TRUE(periodes.contains(u"%1-%2"_s.arg(annee).arg(mois, 2, 10, QLatin1Char('0')))) << mois;
    }
    for (int trimestre = 1; trimestre <= 4; ++trimestre) {
        EXPECT_TRUE(periodes.contains(u"%1-Q%2"_s.arg(annee).arg(trimestre))) << trimestre;
    }
    EXPECT_TRUE(periodes.contains(QString::number(annee)));
    // Each sealed one names the one sealed last before it.
    std::sort(scellees.begin(), scellees.end(), [](const QJsonObject& a, const QJsonObject& b) {
        // Sorted by when they were sealed, not by the period they cover. The instants are compared
        // as text, which follows time as long as they share one format and time zone.
        return a["generated_at"_L1].toString() < b["generated_at"_L1].toString();
    });
    ASSERT_GT(scellees.size(), 12);
    // The first one sealed has nothing before it, so its link is null and the loop starts at the
    // second.
    EXPECT_TRUE(scellees.first()["hash_prev_archive"_L1].isNull());
    for (qsizetype i = 1; i < scellees.size(); ++i) {
        EXPECT_EQ(scellees[i]["hash_prev_archive"_L1].toString(),
                  scellees[i - 1]["file_sha256"_L1].toString())
            << scellees[i]["periode_label"_L1].toString().toStdString() << " sealed "
            << scellees[i]["generated_at"_L1].toString().toStdString() << " after "
            << scellees[i - 1]["periode_label"_L1].toString().toStdString() << " sealed "
            << scellees[i - 1]["generated_at"_L1].toString().toStdString();
    }
    // Compared with an optional holding true, so an answer without a value fails as well. Checked
    // before the change, to show that the later failure comes from the broken link.
    EXPECT_EQ(demo::archive_chain::integre(backend, kClotureResto), std::optional<bool>(true));
    // Read while the chain still holds: the count is the baseline for the check after the break.
    const auto [statut, integres] = verificationDesChaines(publisher);
    // A link that names another archive than the one sealed before it breaks the chain.
    QJsonObject rompue = *backend.store().find(u"archives"_s, scellees[1]["id"_L1].toString());
    // The fingerprint used is a real one of the same chain, only not the previous archive's. The
    // second and the last must differ for that, which the minimum of thirteen sealed ones ensures.
    rompue.insert(u"hash_prev_archive"_s, scellees.last()["file_sha256"_L1]);
    backend.store().replace(u"archives"_s, rompue);
    EXPECT_EQ(demo::archive_chain::integre(backend, kClotureResto), std::optional<bool>(false));
    // Exactly one chain fewer: the broken one is no longer counted and the other restaurants' are
    // unaffected. The status printed on failure is the one read before the break.
    EXPECT_EQ(verificationDesChaines(publisher), std::pair(u"FAILED"_s, integres - 1))
        << statut.toStdString();
}

// The text of every page of a PDF, its lines joined by spaces.
QString texteDuPdf(const QByteArray& pdf) {
    // QBuffer takes a pointer to a modifiable array, hence the copy. The copy and the buffer are
    // declared before the document because it reads from them, and must outlive it.
    QByteArray copie = pdf;
    QBuffer buffer(&copie);
    buffer.open(QIODevice::ReadOnly);
    QPdfDocument document;
    document.load(&buffer);
    EXPECT_EQ(document.status(), QPdfDocument::Status::Ready);
    QString texte;
    for (int page = 0; page < document.pageCount(); ++page) {
        // The space keeps the last word of a page from running into the first word of the next.
        texte += document.getAllText(page).text() + u' ';
    }
    document.close();
    // Runs of spaces and line breaks become single spaces, so a value wrapped over two lines in
    // the PDF can still be found; callers must simplify what they look for in the same way.
    return texte.simplified();
}

TEST(BooksYearEndE2e, TheAttestationsPdfSaysEveryFieldOfItsRecordWhoseSizeAndFingerprintAreTheFiles) {
    demo::DemoBackend backend(demo::DemoOptions{});
    const int annee = anneeDuSeed(backend.store());
    DemoHttp owner(backend, u"camille@bistrot-halles.fr"_s, u"Halles2026!"_s);
    const QJsonObject attestation =
        owner.object(u"/attestations-286-cgi/by-resto/"_s + kClotureResto + u"/latest"_s);
    ASSERT_FALSE(attestation.contains("_pdf"_L1)) << "the file is not in the record's answer";
    const QByteArray pdf =
        owner.bytes(u"/attestations-286-cgi/"_s + attestation.value("id"_L1).toString() + u"/pdf"_s);
    // Size and fingerprint are taken from the bytes actually served, so a PDF produced anew with
    // any difference from the one recorded would fail here.
    EXPECT_EQ(pdf.size(), attestation.value("pdf_size_bytes"_L1).toInteger());
    EXPECT_EQ(QString::fromLatin1(QCryptographicHash::hash(pdf, QCryptographicHash::Sha256).toHex()),
              attestation.value("pdf_sha256"_L1).toString());
    const QString texte = texteDuPdf(pdf);
    for (const char* cle :
         {"numero_attestation", "editeur_raison_sociale", "editeur_forme_juridique", "editeur_siret",
          "editeur_representant_prenom", "editeur_representant_nom", "editeur_representant_qualite",
          "logiciel_nom_commercial", "logiciel_nom_complet", "logiciel_version",
          "logiciel_format_versions_mineures", "client_raison_sociale", "client_siret", "client_adresse",
          "perimetre_couvert", "perimetre_non_couvert", "emise_a_ville", "signature_short"}) {
        const QString valeur = attestation.value(QLatin1StringView(cle)).toString().simplified();
        // Needed before the search: any text contains the empty string, so a blank field would
        // pass unnoticed.
        ASSERT_FALSE(valeur.isEmpty()) << cle;
        EXPECT_TRUE(texte.contains(valeur)) << cle << ": " << valeur.toStdString();
    }
    // Issued before the first sale it covers: the year's first Z.
    const QDateTime emise = clotureInstant(attestation.value("emise_at"_L1));
    // The PDF is expected to show the day in local time; an instant late in the evening in UTC can
    // fall on the next day there.
    EXPECT_TRUE(texte.contains(emise.toLocalTime().toString(u"dd/MM/yyyy"_s)));
    QDateTime premierZ;
    for (const QJsonObject& z :
         demo::ticket_z_record::ofDays(backend, kClotureResto, QDate(annee, 1, 1), QDate(annee, 12, 31))) {
        // fin holds the Z's opening here, taken from date_debut, so premierZ ends up as the
        // earliest opening of the year, whatever order the Zs come in.
        const QDateTime fin = clotureInstant(z.value("date_debut"_L1));
        if (!premierZ.isValid() || fin < premierZ) {
            premierZ = fin;
        }
    }
    // Still invalid if the year has no Z, in which case the comparison below would mean nothing.
    ASSERT_TRUE(premierZ.isValid());
    EXPECT_LT(emise, premierZ);
}

}  // namespace
}  // namespace tavik::e2e
