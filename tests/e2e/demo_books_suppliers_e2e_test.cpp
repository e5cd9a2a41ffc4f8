// The demo restaurant's suppliers as its accountant reads them in the FEC of the year from its
// first day: each supplier's account holds what the purchases pages leave to pay it, every
// purchase in the books is one the purchases area holds, every payment made reached the bank
// journal against its own supplier; and a purchase is self-assessed only from a supplier
// established outside France, an acquisition within the Union on lines 03 and 17 of the return.

#include "areas/compta_factures_recues.h"
#include "areas/compta_ledger.h"
#include "backend/demo_backend.h"
#include "e2e/demo_app.h"
#include "e2e/demo_http.h"

#include <gtest/gtest.h>

#include <QDate>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMap>
#include <QSet>

namespace tavik::e2e {
namespace {

using namespace Qt::StringLiterals;

const QString kFournisseursResto = u"resto-bistrot-halles"_s;

class FournisseursOwner : public DemoHttp {
  public:
    explicit FournisseursOwner(demo::DemoBackend& backend)
        : DemoHttp(backend, u"camille@bistrot-halles.fr"_s, u"Halles2026!"_s) {}
};

QList<QPair<QString, QString>> plageFournisseurs(const QDate& debut, const QDate& fin) {
    return {{u"id_resto"_s, kFournisseursResto},
            {u"date_debut"_s, debut.toString(Qt::ISODate)},
            {u"date_fin"_s, fin.toString(Qt::ISODate)}};
}

qint64 centimesFec(const QString& amount) {
    QString point = amount;
    return qRound64(point.replace(u',', u'.').toDouble() * 100);
}

qint64 centimesJson(const QJsonValue& value) {
    return qRound64((value.isString() ? value.toString().toDouble() : value.toDouble()) * 100);
}

// A supplier's purchases as its page lists them, newest first.
QJsonArray achatsDuFournisseur(FournisseursOwner& owner, const QString& fournisseur) {
    return QJsonDocument::fromJson(
               owner.bytes(u"/achats/by-resto/"_s + kFournisseursResto + u"/fournisseur/"_s + fournisseur,
                           {{u"limit"_s, u"200"_s}}))
        .array();
}

// The FEC's lines after its header, split into their eighteen fields.
QList<QStringList> lignesDuFec(const QByteArray& fec) {
    QList<QStringList> out;
    const QStringList lignes = QString::fromUtf8(fec).split(u'\n', Qt::SkipEmptyParts);
    for (qsizetype i = 1; i < lignes.size(); ++i) {
        const QStringList champs = lignes[i].split(u'|');
        EXPECT_EQ(champs.size(), 18) << lignes[i].toStdString();
        if (champs.size() == 18) {
            out << champs;
        }
    }
    return out;
}

TEST(DemoBooksSuppliersE2e, EachSuppliersAccountHoldsWhatThePurchasesPagesLeaveToPayFromTheOpeningEntries) {
    DemoApp demo;
    FournisseursOwner owner(demo.backend());
    const QDate jour = demo::compta_ledger::jourDeService(demo.backend().now());
    const QDate debut(jour.year(), 1, 1);
    const QList<QStringList> fec = lignesDuFec(owner.bytes(u"/fec/export"_s, plageFournisseurs(debut, jour)));
    ASSERT_FALSE(fec.isEmpty());
    ASSERT_EQ(fec.first()[0], u"AN"_s) << "the opening entries first";

    // What the books say each supplier is owed, opening entries included, and the purchases and
    // transfers they hold.
    QMap<QString, qint64> dusParLesLivres;
    QSet<QString> piecesAchats;
    QMap<QString, qint64> viresParLaBanque;
    QHash<QString, QStringList> ecritures;  // each entry's accounts, by its number
    bool ouvreAvecDesFournisseurs = false;
    for (const QStringList& l : fec) {
        ecritures[l[2]] << l[4];
        ouvreAvecDesFournisseurs = ouvreAvecDesFournisseurs || (l[0] == u"AN"_s && l[4].startsWith(u"401"_s));
        if (l[4].startsWith(u"401"_s)) {
            EXPECT_FALSE(l[6].isEmpty()) << "a supplier's own account: " << l.join(u'|').toStdString();
            dusParLesLivres[l[6]] += centimesFec(l[12]) - centimesFec(l[11]);
            if (l[0] == u"BQ"_s) {
                viresParLaBanque[l[6]] += centimesFec(l[11]) - centimesFec(l[12]);
            }
        }
        if (l[0] == u"AC"_s) {
            piecesAchats.insert(l[8]);
        }
    }
    // Every transfer to a supplier leaves the bank in the same entry.
    for (const QStringList& l : fec) {
        if (l[0] == u"BQ"_s && l[4].startsWith(u"401"_s)) {
            EXPECT_TRUE(ecritures.value(l[2]).contains(u"512100"_s)) << l.join(u'|').toStdString();
        }
    }

    // What the purchases pages say, supplier by supplier: the validated invoices less the credit
    // notes, less what was paid (a credit note set against an invoice moves no money).
    QMap<QString, qint64> dusParLesAchats;
    QMap<QString, qint64> payesCetteAnnee;
    QSet<QString> validees;
    int moisAvecQuatreFactures = 0;
    QMap<QString, QSet<QString>> fournisseursDuMois;
    for (const QJsonObject& f :
         demo.backend().store().where(u"fournisseurs"_s, u"id_resto"_s, kFournisseursResto)) {
        const QString fournisseur = f.value("id"_L1).toString();
        const QJsonArray achats = achatsDuFournisseur(owner, fournisseur);
        for (const QJsonValue& v : achats) {
            const QJsonObject a = v.toObject();
            if (a.value("statut"_L1).toString() != u"VALIDEE"_s) {
                continue;
            }
            const QDate date =
                QDateTime::fromString(a.value("date_heure"_L1).toString(), Qt::ISODateWithMs).date();
            if (date > jour) {
                continue;
            }
            const bool avoir = a.value("type"_L1).toString() == u"AVOIR"_s;
            dusParLesAchats[fournisseur] += (avoir ? -1 : 1) * centimesJson(a.value("montant_ttc"_L1));
            if (date >= debut) {
                validees.insert(a.value("numero_facture"_L1).toString());
            }
            fournisseursDuMois[date.toString(u"yyyy-MM"_s)].insert(fournisseur);
            for (const QJsonValue& pv : a.value("paiements"_L1).toArray()) {
                const QJsonObject p = pv.toObject();
                const QString statut = p.value("statut"_L1).toString();
                const QDate paye =
                    QDateTime::fromString(p.value("date_paiement"_L1).toString(), Qt::ISODateWithMs).date();
                if ((statut != u"EXECUTE"_s && statut != u"EXTERNE"_s) ||
                    p.value("moyen_paiement"_L1).toString() == u"IMPUTATION"_s || paye > jour) {
                    continue;
                }
                dusParLesAchats[fournisseur] -= centimesJson(p.value("montant"_L1));
                if (paye >= debut) {
                    payesCetteAnnee[fournisseur] += centimesJson(p.value("montant"_L1));
                }
            }
        }
    }
    // And the received e-invoices booked on their own, none paid yet.
    for (const demo::compta_ledger::Ecriture& e : demo::compta_ledger::factures_recues::facturesRecues(
                                                      demo.backend().store(), kFournisseursResto, jour)
                                                      .ecritures) {
        for (const demo::compta_ledger::LigneEcriture& l : e.lignes) {
            if (l.compte == u"401000"_s && e.date <= jour) {
                dusParLesAchats[l.auxNum] += l.credit - l.debit;
            }
        }
        if (e.date >= debut && e.date <= jour) {
            validees.insert(e.piece);
        }
    }
    // A supplier settled in full reads nothing on either side.
    for (QMap<QString, qint64>* soldes : {&dusParLesLivres, &dusParLesAchats}) {
        soldes->removeIf([](const auto& s) { return s.value() == 0; });
    }
    EXPECT_EQ(dusParLesLivres, dusParLesAchats);
    EXPECT_TRUE(dusParLesLivres.contains(u"four-boucherie"_s));
    EXPECT_EQ(viresParLaBanque, payesCetteAnnee);
    // The books hold the purchases the purchases area holds and the received e-invoices, and no
    // other.
    EXPECT_EQ(piecesAchats, validees);
    EXPECT_TRUE(piecesAchats.contains(u"MET-23611"_s) || debut > jour.addDays(-56));
    // The months before the seed's own purchases: the four regular suppliers each invoiced.
    for (const QSet<QString>& f : std::as_const(fournisseursDuMois)) {
        moisAvecQuatreFactures += f.contains(u"four-metro"_s) && f.contains(u"four-primeur"_s) &&
                                          f.contains(u"four-boucherie"_s) && f.contains(u"four-cave"_s)
                                      ? 1
                                      : 0;
    }
    // The books open with the till's first year: its months before the seed's own purchases (the
    // last twelve weeks) are at least the first half of that year.
    EXPECT_GE(moisAvecQuatreFactures, 6);

    // The ledger of 401000 as the accountant reads it: every line names its supplier, the
    // opening entries' too, and it ends on what the suppliers are owed.
    QStringList noms;
    for (const QJsonObject& f :
         demo.backend().store().where(u"fournisseurs"_s, u"id_resto"_s, kFournisseursResto)) {
        noms << f.value("nom"_L1).toString();
    }
    QList<QPair<QString, QString>> query = plageFournisseurs(debut, jour);
    query << QPair<QString, QString>{u"limit"_s, u"200"_s};
    qint64 dus = 0;
    for (const qint64 d : std::as_const(dusParLesLivres)) {
        dus += d;
    }
    for (int offset = 0;; offset += 200) {
        query.removeIf([](const auto& q) { return q.first == u"offset"_s; });
        query << QPair<QString, QString>{u"offset"_s, QString::number(offset)};
        const QJsonObject grandLivre = owner.object(u"/etats-comptables/grand-livre/401000"_s, query);
        const QJsonArray lignes = grandLivre.value("lignes"_L1).toArray();
        for (const QJsonValue& v : lignes) {
            const QString libelle = v["libelle"_L1].toString();
            EXPECT_TRUE(std::any_of(noms.cbegin(), noms.cend(), [&](const QString& n) {
                return libelle.contains(n);
            })) << libelle.toStdString();
            // A year that opens owing its suppliers (any after the first, which opens from the
            // seed's balance sheet) starts the ledger with those opening lines.
            if (offset == 0 && v == lignes.first() && ouvreAvecDesFournisseurs) {
                EXPECT_EQ(v["journal_code"_L1].toString(), u"AN"_s);
            }
        }
        if (lignes.size() < 200) {
            if (!lignes.isEmpty()) {
                EXPECT_EQ(-centimesJson(lignes.last()["solde_apres"_L1]), dus);
            }
            break;
        }
    }
}

TEST(DemoBooksSuppliersE2e, ThePastMonthsInvoicesReadAsThePurchasesPagesShowAPaidInvoice) {
    DemoApp demo;
    FournisseursOwner owner(demo.backend());
    const QDate today = QDate::currentDate();
    int vues = 0;
    for (const QString& fournisseur :
         {u"four-metro"_s, u"four-primeur"_s, u"four-boucherie"_s, u"four-cave"_s}) {
        SCOPED_TRACE(fournisseur.toStdString());
        const QJsonArray achats = achatsDuFournisseur(owner, fournisseur);
        for (const QJsonValue& v : achats) {
            const QJsonObject a = v.toObject();
            const QDate date =
                QDateTime::fromString(a.value("date_heure"_L1).toString(), Qt::ISODateWithMs).date();
            // The seed's own purchases cover the last twelve weeks.
            if (date >= today.addDays(-90)) {
                continue;
            }
            ++vues;
            const QString numero = a.value("numero_facture"_L1).toString();
            SCOPED_TRACE(numero.toStdString());
            EXPECT_EQ(a.value("statut"_L1).toString(), u"VALIDEE"_s);
            EXPECT_EQ(a.value("statut_workflow"_L1).toString(), u"PAYEE"_s);
            EXPECT_EQ(a.value("montant_restant"_L1).toString(), u"0.00"_s);
            EXPECT_FALSE(a.value("est_nouvelle"_L1).toBool());
            // Dated in the past, as the seed's own purchases are, never as written today.
            EXPECT_EQ(QDateTime::fromString(a.value("created_at"_L1).toString(), Qt::ISODateWithMs)
                          .toLocalTime()
                          .date(),
                      date);
            const QJsonArray paiements = a.value("paiements"_L1).toArray();
            ASSERT_EQ(paiements.size(), 1);
            const QJsonObject p = paiements.first().toObject();
            EXPECT_EQ(p.value("statut"_L1).toString(), u"EXECUTE"_s);
            EXPECT_EQ(p.value("moyen_paiement"_L1).toString(), u"VIREMENT"_s);
            EXPECT_EQ(p.value("reference_paiement"_L1).toString(), u"VIR-"_s + numero);
            EXPECT_EQ(p.value("montant"_L1).toString(), a.value("montant_ttc"_L1).toString());
            EXPECT_EQ(QDateTime::fromString(p.value("date_paiement"_L1).toString(), Qt::ISODateWithMs).date(),
                      date.addDays(30));
        }
    }
    EXPECT_GE(vues, 4 * 6);
}

// A supplier of the directory established elsewhere ("pays", an ISO code).
void ajouteFournisseur(demo::DemoBackend& backend, const QString& id, const QString& nom,
                       const QString& pays) {
    backend.store().insert(u"fournisseurs"_s, QJsonObject{{u"id"_s, id},
                                                          {u"id_resto"_s, kFournisseursResto},
                                                          {u"nom"_s, nom},
                                                          {u"actif"_s, true},
                                                          {u"pays"_s, pays}});
}

// A validated invoice of one line at 20 %: its base, the VAT it prints and its regime.
void factureValidee(FournisseursOwner& owner, const QString& fournisseur, const QString& numero,
                    const QDate& jour, double base, double tva, const QString& regime) {
    const auto [status, body] = owner.post(
        u"/achats/"_s,
        QJsonObject{{u"id_resto"_s, kFournisseursResto},
                    {u"type"_s, u"FACTURE"_s},
                    {u"statut"_s, u"BROUILLON"_s},
                    {u"fournisseur_id"_s, fournisseur},
                    {u"numero_facture"_s, numero},
                    {u"date_heure"_s, QDateTime(jour, QTime(10, 0)).toString(u"yyyy-MM-ddTHH:mm:ss.zzz"_s)},
                    {u"montant_ht"_s, base},
                    {u"montant_tva_deductible"_s, tva},
                    {u"montant_ttc"_s, base + tva},
                    {u"lignes_tva"_s, QJsonArray{QJsonObject{{u"base_ht"_s, base},
                                                             {u"montant_tva"_s, tva},
                                                             {u"regime"_s, regime},
                                                             {u"nature"_s, u"BIENS_SERVICES"_s},
                                                             {u"taux"_s, 20},
                                                             {u"tva_saisie_manuellement"_s, false}}}}});
    ASSERT_EQ(status, 201) << body.toStdString();
    const QString id = QJsonDocument::fromJson(body).object().value("id"_L1).toString();
    ASSERT_EQ(owner.post(u"/achats/"_s + id + u"/validate"_s, {}).first, 200);
}

TEST(DemoBooksSuppliersE2e,
     OnlyASupplierOutsideFranceIsSelfAssessedAndTheUnionsAcquisitionsFillLines03And17) {
    DemoApp demo;
    FournisseursOwner owner(demo.backend());
    const QDate today = QDate::currentDate();
    const QDate premier = QDate(today.year(), today.month(), 1).addMonths(-1);
    const QDate jour = premier.addDays(14);
    const QString periode = premier.toString(u"yyyy-MM"_s);
    const QJsonObject ca3Avant =
        owner.object(u"/ca3/preview"_s, {{u"id_resto"_s, kFournisseursResto}, {u"periode"_s, periode}});
    ajouteFournisseur(demo.backend(), u"four-valpolicella"_s, u"Cantina di Valpolicella"_s, u"IT"_s);
    ajouteFournisseur(demo.backend(), u"four-napa"_s, u"Napa Cellars"_s, u"US"_s);
    // An Italian wine house invoices without VAT; an American one too (an import); Metro, French,
    // was entered as an acquisition within the Union by mistake and prints French VAT.
    factureValidee(owner, u"four-valpolicella"_s, u"VAL-0042"_s, jour, 500.0, 0.0, u"INTRACOM"_s);
    factureValidee(owner, u"four-napa"_s, u"NAPA-7"_s, jour, 200.0, 0.0, u"EXTRACOM"_s);
    factureValidee(owner, u"four-metro"_s, u"MET-90001"_s, jour, 100.0, 20.0, u"INTRACOM"_s);

    const QDate fin = premier.addDays(premier.daysInMonth() - 1);
    QMap<QString, QMap<QString, qint64>> parPiece;  // piece -> account -> debit less credit
    for (const QStringList& l : lignesDuFec(owner.bytes(u"/fec/export"_s, plageFournisseurs(premier, fin)))) {
        if (l[0] == u"AC"_s) {
            parPiece[l[8]][l[4]] += centimesFec(l[11]) - centimesFec(l[12]);
        }
    }
    struct Attendu {
        const char16_t* piece;
        QMap<QString, qint64> comptes;
    };
    const std::array<Attendu, 3> attendus{{
        {u"VAL-0042",
         {{u"607000"_s, 50000}, {u"445662"_s, 10000}, {u"445200"_s, -10000}, {u"401000"_s, -50000}}},
        {u"NAPA-7", {{u"607000"_s, 20000}, {u"445662"_s, 4000}, {u"445210"_s, -4000}, {u"401000"_s, -20000}}},
        {u"MET-90001", {{u"607000"_s, 10000}, {u"445660"_s, 2000}, {u"401000"_s, -12000}}},
    }};
    for (const Attendu& a : attendus) {
        EXPECT_EQ(parPiece.value(QString::fromUtf16(a.piece)), a.comptes)
            << QString::fromUtf16(a.piece).toStdString();
    }

    // The return: line 03 holds the Italian acquisition alone; both self-assessed purchases are
    // taxed at 20 % on line 08 and deducted on line 20.
    const QJsonObject ca3 =
        owner.object(u"/ca3/preview"_s, {{u"id_resto"_s, kFournisseursResto}, {u"periode"_s, periode}});
    const auto montant = [](const QJsonValue& v) {
        return qRound64(v["decimal_precis"_L1].toString().toDouble() * 100);
    };
    EXPECT_EQ(montant(ca3Avant["cadre_a"_L1]["ligne_03_acquisitions_intracom_ht"_L1]), 0);
    EXPECT_EQ(montant(ca3["cadre_a"_L1]["ligne_03_acquisitions_intracom_ht"_L1]), 50000);
    EXPECT_EQ(montant(ca3["cadre_b_tva_brute"_L1]["ligne_08_taux_normal_20"_L1]["taxe"_L1]) -
                  montant(ca3Avant["cadre_b_tva_brute"_L1]["ligne_08_taux_normal_20"_L1]["taxe"_L1]),
              14000);
    EXPECT_EQ(montant(ca3["cadre_b_tva_deductible"_L1]["ligne_20_autres_biens_services"_L1]) -
                  montant(ca3Avant["cadre_b_tva_deductible"_L1]["ligne_20_autres_biens_services"_L1]),
              16000);
}

// A purchase entered with its date of issue reads that date back as sent, the day and its time
// (the form sends the day's start): the demo invents no hour of its own, at creation or correction.
TEST(DemoBooksSuppliersE2e, APurchaseReadsItsDateOfIssueBackAsSent) {
    demo::DemoBackend backend(demo::DemoOptions{});
    FournisseursOwner owner(backend);
    const auto texte = [](const QDateTime& moment) { return moment.toString(u"yyyy-MM-ddTHH:mm:ss.zzz"_s); };
    const QDate aujourdhui = backend.now().toLocalTime().date();
    const QString emise = texte(aujourdhui.addDays(-3).startOfDay());
    const auto [status, body] = owner.post(u"/achats/"_s, QJsonObject{{u"id_resto"_s, kFournisseursResto},
                                                                      {u"type"_s, u"FACTURE"_s},
                                                                      {u"statut"_s, u"BROUILLON"_s},
                                                                      {u"fournisseur_id"_s, u"four-cave"_s},
                                                                      {u"numero_facture"_s, u"CAV-77"_s},
                                                                      {u"date_heure"_s, emise},
                                                                      {u"montant_ht"_s, 10.0},
                                                                      {u"montant_tva_deductible"_s, 2.0},
                                                                      {u"montant_ttc"_s, 12.0}});
    ASSERT_EQ(status, 201) << body.toStdString();
    const QString id = QJsonDocument::fromJson(body).object().value("id"_L1).toString();
    EXPECT_EQ(owner.object(u"/achats/"_s + id).value("date_heure"_L1).toString(), emise);

    const QString corrigee = texte(QDateTime(aujourdhui.addDays(-1), QTime(8, 45)));
    ASSERT_EQ(owner
                  .request("PATCH", u"/achats/"_s + id, {},
                           QJsonObject{{u"date_heure"_s, corrigee},
                                       {u"montant_ht"_s, 10.0},
                                       {u"montant_tva_deductible"_s, 2.0},
                                       {u"montant_ttc"_s, 12.0}})
                  .first,
              200);
    EXPECT_EQ(owner.object(u"/achats/"_s + id).value("date_heure"_L1).toString(), corrigee);
}

}  // namespace
}  // namespace tavik::e2e
