// The demo restaurant's books as its accountant receives them: the FEC, the journals, the VAT
// recap, the CA3 preview and pre-fill and the monthly pack of one month agree with each other to
// the cent; a sale taken at the till reaches the FEC and the CA3 preview; a reversed entry reaches
// the event journal; a month is archived once.

#include "areas/bill_rows.h"
#include "areas/caisse_rows.h"
#include "areas/compta_factures_recues.h"
#include "areas/compta_ledger.h"
#include "e2e/demo_app.h"
#include "e2e/demo_http.h"
#include "e2e/demo_process.h"
#include "features/staff/pos/pages/pos_page.h"
#include "features/staff/pos/widgets/payment_drawer.h"
#include "features/staff/pos/widgets/payment_panel.h"
#include "features/staff/pos/widgets/pos_cart_zone.h"
#include "features/staff/pos/widgets/pos_catalog_zone.h"
#include "features/staff/pos/widgets/pos_categories_bar.h"
#include "features/staff/pos/widgets/pos_products_grid.h"
#include "platform/pdf/pdf_engine.h"
#include "support/async_test.h"
#include "support/widget_test.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <QCryptographicHash>
#include <QDate>
#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPointer>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>

#include <array>

namespace tavik::e2e {
namespace {

using namespace std::chrono_literals;
using namespace Qt::StringLiterals;

const QString kLivresResto = u"resto-bistrot-halles"_s;

// The owner, signed in over HTTP.
class LivresOwner : public DemoHttp {
  public:
    explicit LivresOwner(demo::DemoBackend& backend)
        : DemoHttp(backend, u"camille@bistrot-halles.fr"_s, u"Halles2026!"_s) {}
};

QList<QPair<QString, QString>> livresPlage(const QDate& debut, const QDate& fin) {
    return {{u"id_resto"_s, kLivresResto},
            {u"date_debut"_s, debut.toString(Qt::ISODate)},
            {u"date_fin"_s, fin.toString(Qt::ISODate)}};
}

qint64 livresCents(const QString& amount) {
    static const QRegularExpression format(u"^-?\\d+,\\d{2}$"_s);
    EXPECT_TRUE(format.match(amount).hasMatch()) << amount.toStdString();
    QString point = amount;
    return qRound64(point.replace(u',', u'.').toDouble() * 100);
}

qint64 livresDecimal(const QJsonObject& montant) {
    return qRound64(montant.value("decimal_precis"_L1).toString().toDouble() * 100);
}

// The tax of a base at a rate written "10,00": the product rounded once, half away from zero.
qint64 taxeDeLaBase(qint64 base, const QString& taux) {
    const qint64 produit = base * qRound64(QString(taux).replace(u',', u'.').toDouble() * 100);
    return (produit + (produit >= 0 ? 5000 : -5000)) / 10000;
}

struct LigneFec {
    QStringList champs;
    QString numero() const { return champs[2]; }
    QString date() const { return champs[3]; }
    QString compte() const { return champs[4]; }
    qint64 debit() const { return livresCents(champs[11]); }
    qint64 credit() const { return livresCents(champs[12]); }
};

// The FEC's lines after its header, each checked for its eighteen fields.
QList<LigneFec> lireFec(const QByteArray& fec) {
    QStringList lignes = QString::fromUtf8(fec).split(u'\n', Qt::SkipEmptyParts);
    EXPECT_FALSE(lignes.isEmpty());
    EXPECT_EQ(lignes.value(0).split(u'|').size(), 18);
    EXPECT_TRUE(lignes.value(0).endsWith(u"|ValidDate|Montantdevise|Idevise"_s));
    QList<LigneFec> out;
    for (qsizetype i = 1; i < lignes.size(); ++i) {
        const QStringList champs = lignes[i].split(u'|');
        EXPECT_EQ(champs.size(), 18) << lignes[i].toStdString();
        if (champs.size() == 18) {
            out.append({champs});
        }
    }
    return out;
}

// The files of a ZIP the demo writes (stored, uncompressed), by name.
QHash<QString, QByteArray> lireZip(const QByteArray& zip) {
    QHash<QString, QByteArray> out;
    const auto le = [&](qsizetype at, int n) {
        quint32 v = 0;
        for (int i = n - 1; i >= 0; --i) {
            v = (v << 8) | static_cast<quint8>(zip[at + i]);
        }
        return v;
    };
    qsizetype at = 0;
    while (at + 30 <= zip.size() && le(at, 4) == 0x04034b50) {
        EXPECT_EQ(le(at + 8, 2), 0u) << "stored";
        const quint32 taille = le(at + 18, 4);
        const quint32 nom = le(at + 26, 2);
        const quint32 extra = le(at + 28, 2);
        out.insert(QString::fromUtf8(zip.mid(at + 30, nom)), zip.mid(at + 30 + nom + extra, taille));
        at += 30 + nom + extra + taille;
    }
    return out;
}

// Semicolon-separated rows after the header.
QList<QStringList> lireCsv(const QByteArray& csv, const QString& entete) {
    const QStringList lignes = QString::fromUtf8(csv).split(u'\n', Qt::SkipEmptyParts);
    EXPECT_EQ(lignes.value(0), entete);
    QList<QStringList> out;
    for (qsizetype i = 1; i < lignes.size(); ++i) {
        out.append(lignes[i].split(u';'));
    }
    return out;
}

// The files of a .tar.gz the demo seals, by name.
QHash<QString, QByteArray> lireTarGz(const QByteArray& gz) {
    QByteArray tar;
    z_stream flux{};
    EXPECT_EQ(inflateInit2(&flux, 16 + MAX_WBITS), Z_OK);
    flux.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(gz.constData()));
    flux.avail_in = static_cast<uInt>(gz.size());
    std::array<char, 16384> morceau{};
    int etat = Z_OK;
    while (etat == Z_OK) {
        flux.next_out = reinterpret_cast<Bytef*>(morceau.data());
        flux.avail_out = morceau.size();
        etat = inflate(&flux, Z_NO_FLUSH);
        tar.append(morceau.data(), static_cast<qsizetype>(morceau.size() - flux.avail_out));
    }
    inflateEnd(&flux);
    EXPECT_EQ(etat, Z_STREAM_END);
    QHash<QString, QByteArray> out;
    for (qsizetype at = 0; at + 512 <= tar.size() && tar[at] != '\0';) {
        const QString nom = QString::fromUtf8(tar.mid(at, 100).constData());
        const qsizetype taille = tar.mid(at + 124, 11).toLongLong(nullptr, 8);
        out.insert(nom, tar.mid(at + 512, taille));
        at += 512 + (taille + 511) / 512 * 512;
    }
    return out;
}

// The VAT the FEC lines hold: collected (4457 credits net) and deductible (4456 debits net), the
// opening entries and the monthly return that clears those accounts aside.
std::pair<qint64, qint64> tvaDuFec(const QList<LigneFec>& lignes) {
    qint64 collectee = 0;
    qint64 deductible = 0;
    for (const LigneFec& l : lignes) {
        if (l.champs[0] == u"AN"_s || l.champs[8].startsWith(u"CA3-"_s)) {
            continue;
        }
        if (l.compte().startsWith(u"4457"_s)) {
            collectee += l.credit() - l.debit();
        } else if (l.compte().startsWith(u"4456"_s)) {
            deductible += l.debit() - l.credit();
        }
    }
    return {collectee, deductible};
}

// What a month's VAT return books as a rounding difference (the VAT declared less the VAT the
// entries collected): to 658000 when it declares more, to 758000 when it declares less.
qint64 ecartDArrondiDuFec(const QList<LigneFec>& lignes, const QDate& premier) {
    qint64 ecart = 0;
    for (const LigneFec& l : lignes) {
        if (l.champs[8] == u"CA3-"_s + premier.toString(u"yyyyMM"_s)) {
            if (l.compte() == u"658000"_s) {
                ecart += l.debit() - l.credit();
            } else if (l.compte() == u"758000"_s) {
                ecart -= l.credit() - l.debit();
            }
        }
    }
    return ecart;
}

// The trial balance of a period as the demo answers it, every account named: each account's debits
// and credits, in cents.
QMap<QString, std::pair<qint64, qint64>> balanceDesComptes(DemoHttp& owner, const QDate& debut,
                                                           const QDate& fin) {
    QList<QPair<QString, QString>> query = livresPlage(debut, fin);
    query.append({u"vue"_s, u"GENERALE"_s});
    const QJsonObject balance = owner.object(u"/etats-comptables/balance"_s, query);
    EXPECT_TRUE(balance.value("is_equilibre"_L1).toBool());
    QMap<QString, std::pair<qint64, qint64>> out;
    for (const QJsonValue& ligne : balance.value("lignes"_L1).toArray()) {
        EXPECT_FALSE(ligne["compte_libelle"_L1].toString().startsWith(u"Compte "_s))
            << ligne["compte_num"_L1].toString().toStdString() << " is named";
        out.insert(ligne["compte_num"_L1].toString(),
                   {qRound64(ligne["total_debit"_L1].toString().toDouble() * 100),
                    qRound64(ligne["total_credit"_L1].toString().toDouble() * 100)});
    }
    return out;
}

QMap<QString, std::pair<qint64, qint64>> comptesDuFec(const QList<LigneFec>& lignes) {
    QMap<QString, std::pair<qint64, qint64>> out;
    for (const LigneFec& l : lignes) {
        out[l.compte()].first += l.debit();
        out[l.compte()].second += l.credit();
    }
    return out;
}

QByteArray utf16Titre(const QString& texte) {
    QByteArray out("\xFE\xFF", 2);
    for (const QChar c : texte) {
        out.append(static_cast<char>(c.unicode() >> 8)).append(static_cast<char>(c.unicode() & 0xFF));
    }
    return out;
}

TEST(DemoBooksE2e, AMonthsFecJournalsRecapCa3AndPackAgreeToTheCent) {
    DemoApp demo;
    LivresOwner owner(demo.backend());
    const QDate today = QDate::currentDate();
    // Two months back: closed, and its VAT return filed (the pack then holds it).
    const QDate debut = QDate(today.year(), today.month(), 1).addMonths(-2);
    const QDate fin = debut.addMonths(1).addDays(-1);
    const QString cle = debut.toString(u"yyyy-MM"_s);

    const QJsonObject resume = owner.object(u"/fec/summary"_s, livresPlage(debut, fin));
    const QByteArray fec = owner.bytes(u"/fec/export"_s, livresPlage(debut, fin));
    const QList<LigneFec> lignes = lireFec(fec);
    QHash<QString, qint64> soldeParEcriture;
    QSet<QString> numerosVentes;
    QSet<QString> ventesAvecTva;
    for (const LigneFec& l : lignes) {
        EXPECT_TRUE(l.date().startsWith(debut.toString(u"yyyyMM"_s))) << l.champs.join(u'|').toStdString();
        EXPECT_EQ(l.champs[15], l.date()) << "validated on its day";
        soldeParEcriture[l.numero()] += l.debit() - l.credit();
        if (l.champs[0] == u"VE"_s) {
            numerosVentes.insert(l.numero());
            if (l.compte().startsWith(u"4457"_s)) {
                ventesAvecTva.insert(l.numero());
            }
        }
    }
    for (auto it = soldeParEcriture.cbegin(); it != soldeParEcriture.cend(); ++it) {
        EXPECT_EQ(it.value(), 0) << it.key().toStdString() << " is balanced";
    }
    EXPECT_EQ(ventesAvecTva, numerosVentes) << "every sales entry credits its VAT";
    // What the page announces is the file.
    EXPECT_EQ(resume.value("nb_ecritures"_L1).toInteger(), soldeParEcriture.size());
    EXPECT_EQ(resume.value("nb_lignes"_L1).toInteger(), lignes.size());
    EXPECT_EQ(resume.value("taille_estimee_octets"_L1).toInteger(), fec.size());
    EXPECT_EQ(resume.value("nom_fichier"_L1).toString(),
              u"845123678FEC"_s + fin.toString(u"yyyyMMdd"_s) + u"_"_s + debut.toString(u"MM"_s) + u".txt"_s);

    // The VAT recap, the CA3 preview and the FEC: the same deductible VAT, and the collected VAT
    // the return declares, the VAT the sales entries collected and the rounding difference the
    // return books between them.
    const auto [collecteeFec, deductibleFec] = tvaDuFec(lignes);
    EXPECT_GT(collecteeFec, 0);
    EXPECT_GT(deductibleFec, 0);
    // The VAT a bad debt written off gave back: out of the collected VAT's accounts, deducted by
    // the return on a line of its own.
    qint64 rendue = 0;
    for (const LigneFec& l : lignes) {
        if (l.compte().startsWith(u"4457"_s) && l.champs[10].startsWith(u"Créance irrécouvrable"_s)) {
            rendue += l.debit() - l.credit();
        }
    }
    const qint64 collecteeDeclaree = collecteeFec + rendue + ecartDArrondiDuFec(lignes, debut);
    const QList<QStringList> recap =
        lireCsv(owner.bytes(u"/comptabilite/export-recap-tva"_s, livresPlage(debut, fin)),
                u"Période;Nature;Taux;Base HT;TVA"_s);
    QHash<QString, qint64> totaux;
    for (const QStringList& r : recap) {
        ASSERT_EQ(r.size(), 5) << r.join(u';').toStdString();
        totaux.insert(r[1], livresCents(r[4]));
    }
    EXPECT_EQ(totaux.value(u"Total TVA collectée"_s), collecteeDeclaree);
    EXPECT_EQ(totaux.value(u"Total TVA déductible"_s), deductibleFec);
    EXPECT_EQ(totaux.value(u"Autre TVA à déduire"_s), rendue);
    EXPECT_EQ(totaux.value(u"TVA nette"_s), collecteeDeclaree - deductibleFec - rendue);
    const QJsonObject ca3 =
        owner.object(u"/ca3/preview"_s, {{u"id_resto"_s, kLivresResto}, {u"periode"_s, cle}});
    EXPECT_EQ(livresDecimal(ca3["cadre_b_tva_brute"_L1]["ligne_16_total_tva_brute"_L1].toObject()),
              collecteeDeclaree);
    EXPECT_EQ(livresDecimal(ca3["cadre_b_tva_deductible"_L1]["ligne_23_total_tva_deductible"_L1].toObject()),
              deductibleFec + rendue);
    EXPECT_EQ(livresDecimal(ca3["cadre_b_tva_deductible"_L1]["ligne_21_autre_tva_a_deduire"_L1].toObject()),
              rendue);
    EXPECT_EQ(ca3["metadata"_L1]["nb_ecritures_validees"_L1].toInteger(), soldeParEcriture.size());

    // The journals: the sales and purchase lines of the FEC, amounts with a decimal comma.
    for (const auto& [chemin, code] : {std::pair{u"/comptabilite/export-journal-ventes"_s, u"VE"_s},
                                       std::pair{u"/comptabilite/export-journal-achats"_s, u"AC"_s}}) {
        const QList<QStringList> journal =
            lireCsv(owner.bytes(chemin, livresPlage(debut, fin)),
                    u"Date;Journal;N° écriture;Pièce;Compte;Libellé du compte;Tiers;Libellé;Débit;Crédit"_s);
        qint64 debits = 0;
        for (const QStringList& r : journal) {
            ASSERT_EQ(r.size(), 10);
            EXPECT_EQ(r[1], code);
            debits += livresCents(r[8]);
        }
        qint64 debitsFec = 0;
        qsizetype lignesFec = 0;
        for (const LigneFec& l : lignes) {
            if (l.champs[0] == code) {
                debitsFec += l.debit();
                ++lignesFec;
            }
        }
        EXPECT_EQ(journal.size(), lignesFec) << code.toStdString();
        EXPECT_EQ(debits, debitsFec) << code.toStdString();
    }

    // The purchases validated in the purchases area and the received e-invoices are the month's
    // purchase entries.
    QSet<QString> piecesAchats;
    for (const LigneFec& l : lignes) {
        if (l.champs[0] == u"AC"_s) {
            piecesAchats.insert(l.champs[8]);
        }
    }
    QSet<QString> validees;
    for (const QJsonObject& achat : demo.backend().store().where(u"achats"_s, u"id_resto"_s, kLivresResto)) {
        const QDate jour =
            QDateTime(today, QTime(9, 0)).addSecs(qint64(-achat.value("jours"_L1).toDouble() * 86400)).date();
        if (achat.value("statut"_L1).toString() == u"VALIDEE"_s && jour >= debut && jour <= fin) {
            validees.insert(achat.value("numero_facture"_L1).toString());
        }
    }
    for (const demo::compta_ledger::Ecriture& e :
         demo::compta_ledger::factures_recues::facturesRecues(demo.backend().store(), kLivresResto, today)
             .ecritures) {
        if (e.date >= debut && e.date <= fin) {
            validees.insert(e.piece);
        }
    }
    if (!validees.isEmpty()) {
        EXPECT_EQ(piecesAchats, validees);
    }

    // The CA3 pre-fill: a PDF that opens, its text in French (Unicode, not Latin-1 bytes).
    const QByteArray pdf = owner.bytes(u"/comptabilite/export-ca3-partial"_s, livresPlage(debut, fin));
    EXPECT_TRUE(pdf.startsWith("%PDF-"));
    EXPECT_TRUE(pdf.contains(utf16Titre(u"CA3 — pré-remplissage partiel"_s)));
    EXPECT_TRUE(pdf.contains("/ToUnicode"));
    PdfEngine* engine = pdfEngine();
    ASSERT_NE(engine, nullptr);
    const auto document = engine->open(pdf);
    ASSERT_NE(document, nullptr);
    EXPECT_EQ(document->pageCount(), 1);
    if (const QString dossier = qEnvironmentVariable("TAVIK_SNAPSHOT_DIR"); !dossier.isEmpty()) {
        document->render(0, {595, 842}).save(QDir(dossier).filePath(u"e2e_books_ca3_pdf.png"_s));
    }

    // The pack: this FEC, the month's balance (balanced, its VAT accounts those of the FEC) and
    // the return filed for the month.
    const QHash<QString, QByteArray> pack = lireZip(
        owner.bytes(u"/pack-comptable/download"_s, {{u"id_resto"_s, kLivresResto}, {u"mois"_s, cle}}));
    EXPECT_EQ(pack.value(resume.value("nom_fichier"_L1).toString()), fec);
    ASSERT_TRUE(pack.contains(u"balance_"_s + cle + u".csv"_s)) << pack.keys().join(u", "_s).toStdString();
    EXPECT_TRUE(pack.contains(u"declaration-tva_"_s + cle + u".pdf"_s));
    const QList<QStringList> balance =
        lireCsv(pack.value(u"balance_"_s + cle + u".csv"_s),
                u"Compte;Libellé;Débit;Crédit;Solde débiteur;Solde créditeur"_s);
    ASSERT_FALSE(balance.isEmpty());
    EXPECT_EQ(balance.last()[0], u"Total"_s);
    EXPECT_EQ(balance.last()[2], balance.last()[3]);
    qint64 collecteeBalance = 0;
    for (const QStringList& r : balance) {
        if (r[0].startsWith(u"4457"_s)) {
            collecteeBalance += livresCents(r[3]) - livresCents(r[2]);
        }
    }
    // The month's return, filed, cleared its collected VAT to the VAT due.
    EXPECT_EQ(collecteeBalance, 0);
    // What it leaves due, less the credit it carries forward (plus the credit it used): the VAT
    // declared less the VAT deducted.
    qint64 dueParLaDeclaration = 0;
    for (const LigneFec& l : lignes) {
        if (l.champs[8] == u"CA3-"_s + debut.toString(u"yyyyMM"_s) &&
            (l.compte() == u"445510"_s || l.compte() == u"445670"_s)) {
            dueParLaDeclaration += l.credit() - l.debit();
        }
    }
    EXPECT_EQ(dueParLaDeclaration, collecteeDeclaree - deductibleFec - rendue);
    // Last month's return is not filed yet: its pack holds no return.
    const QString moisDernier = QDate(today.year(), today.month(), 1).addMonths(-1).toString(u"yyyy-MM"_s);
    const QHash<QString, QByteArray> packDernier = lireZip(owner.bytes(
        u"/pack-comptable/download"_s, {{u"id_resto"_s, kLivresResto}, {u"mois"_s, moisDernier}}));
    EXPECT_EQ(packDernier.size(), 2) << packDernier.keys().join(u", "_s).toStdString();
}

TEST(DemoBooksE2e, TheYearsFecHoldsNothingAfterTodayAndTheSeedsDaysStayPut) {
    DemoApp demo;
    LivresOwner owner(demo.backend());
    const QList<QPair<QString, QString>> exercice{{u"id_resto"_s, kLivresResto},
                                                  {u"id_exercice"_s, u"exo-courant"_s}};
    const QByteArray fec = owner.bytes(u"/fec/export"_s, exercice);
    const QString aujourdhui = QDate::currentDate().toString(u"yyyyMMdd"_s);
    const QList<LigneFec> lignes = lireFec(fec);
    ASSERT_FALSE(lignes.isEmpty());
    for (const LigneFec& l : lignes) {
        ASSERT_LE(l.date(), aujourdhui) << l.champs.join(u'|').toStdString();
        ASSERT_TRUE(l.date().startsWith(QString::number(QDate::currentDate().year())));
    }
    const QJsonObject resume = owner.object(u"/fec/summary"_s, exercice);
    EXPECT_EQ(resume.value("nb_lignes"_L1).toInteger(), lignes.size());
    EXPECT_EQ(resume.value("taille_estimee_octets"_L1).toInteger(), fec.size());
    EXPECT_EQ(owner.bytes(u"/fec/export"_s, exercice), fec) << "the same file at every download";
}

TEST(DemoBooksE2e, AReversalReachesTheEventJournalAndAMonthIsArchivedOnce) {
    DemoApp demo;
    LivresOwner owner(demo.backend());
    const QString evenements = u"/jef/events/by-resto/"_s + kLivresResto;
    const QList<QPair<QString, QString>> page{{u"limit"_s, u"500"_s}};
    const QByteArray avant = owner.bytes(evenements, page);
    test::runEventsFor(20ms);
    EXPECT_EQ(owner.bytes(evenements, page), avant) << "the seeded events keep their times";

    // A day's sales entry of last week (the last day with a service: the restaurant closes on
    // some days), as the sales journal lists it.
    QDate jour = QDate::currentDate().addDays(-7);
    QJsonArray ventes;
    for (int essai = 0; essai < 14 && ventes.isEmpty(); ++essai, jour = jour.addDays(-1)) {
        ventes = owner.object(u"/etats-comptables/journaux/jnl-vt/ecritures"_s, livresPlage(jour, jour))
                     .value("ecritures"_L1)
                     .toArray();
    }
    jour = jour.addDays(1);
    ASSERT_FALSE(ventes.isEmpty());
    for (const QJsonValue& ligne : ventes.first()["lignes"_L1].toArray()) {
        EXPECT_FALSE(ligne["libelle_ligne"_L1].toString().isEmpty()) << "every line reads";
    }
    const QString id = ventes.first()["id"_L1].toString();
    const QString numero = ventes.first()["numero_ecriture"_L1].toString();
    const auto [status, corps] =
        owner.post(u"/contre-passation/"_s + id + u"/contre-passer"_s, {{u"motif"_s, u"Erreur de taux"_s}});
    ASSERT_EQ(status, 200) << corps.toStdString();
    const QJsonArray apres = QJsonDocument::fromJson(owner.bytes(evenements, page)).array();
    ASSERT_FALSE(apres.isEmpty());
    const QJsonObject dernier = apres.first().toObject();
    EXPECT_EQ(dernier.value("type"_L1).toString(), u"ECRITURE_CONTRE_PASSEE"_s);
    EXPECT_EQ(dernier.value("entity_id"_L1).toString(), id);
    EXPECT_TRUE(dernier.value("message"_L1).toString().contains(numero));

    // The books hold the original, marked reversed, and its inverse dated today: the week's
    // sales and VAT are back where they were before the day, and the FEC agrees.
    const qint64 collecteeFec =
        tvaDuFec(lireFec(owner.bytes(u"/fec/export"_s, livresPlage(jour, QDate::currentDate())))).first;
    qint64 collecteeBalance = 0;
    for (const auto& [compte, mouvements] :
         balanceDesComptes(owner, jour, QDate::currentDate()).asKeyValueRange()) {
        if (compte.startsWith(u"4457"_s)) {
            collecteeBalance += mouvements.second - mouvements.first;
        }
    }
    EXPECT_EQ(collecteeBalance, collecteeFec);
    const auto [refaite, _] =
        owner.post(u"/contre-passation/"_s + id + u"/contre-passer"_s, {{u"motif"_s, u"Encore"_s}});
    EXPECT_EQ(refaite, 409) << "a reversed entry is not reversed twice";
    EXPECT_EQ(QDateTime::fromString(dernier.value("event_at"_L1).toString(), Qt::ISODateWithMs)
                  .toLocalTime()
                  .date(),
              QDate::currentDate());
    EXPECT_EQ(dernier.value("id_user"_L1).toString(), u"user-camille-moreau"_s);

    // Last month is in the seed (sealed, or being built while its last service day runs): a
    // second archive of it is refused, a month not archived is accepted once.
    const QDate moisDernier =
        QDate(QDate::currentDate().year(), QDate::currentDate().month(), 1).addMonths(-1);
    const auto archive = [&](const QDate& mois) {
        return owner.post(u"/archives/generate"_s, {{u"id_resto"_s, kLivresResto},
                                                    {u"type"_s, u"MENSUELLE"_s},
                                                    {u"year"_s, mois.year()},
                                                    {u"month"_s, mois.month()}});
    };
    const auto [refus, raison] = archive(moisDernier);
    EXPECT_EQ(refus, 422);
    EXPECT_EQ(QJsonDocument::fromJson(raison).object().value("code"_L1).toString(),
              u"ARCHIVE_PERIODE_DEJA_ARCHIVEE"_s);
    // The seed's failed month was run again by the restaurant: archived since.
    EXPECT_EQ(archive(moisDernier.addMonths(-11)).first, 422);
    // A period not archived yet (last month as a free period) is accepted once.
    const auto libre = [&] {
        return owner.post(
            u"/archives/generate"_s,
            {{u"id_resto"_s, kLivresResto},
             {u"type"_s, u"AD_HOC"_s},
             {u"periode_debut"_s, QDateTime(moisDernier, QTime(0, 0)).toUTC().toString(Qt::ISODateWithMs)},
             {u"periode_fin"_s,
              QDateTime(moisDernier.addMonths(1), QTime(0, 0)).toUTC().toString(Qt::ISODateWithMs)}});
    };
    EXPECT_EQ(libre().first, 201);
    EXPECT_EQ(libre().first, 422) << "being built counts as archived";
}

pos::PosProductCard* livresCarte(pos::PosProductsGrid* grid, const QString& nom) {
    if (!grid) {
        return {};
    }
    for (pos::PosProductCard* card : grid->cards()) {
        if (card->item().nom == nom) {
            return card;
        }
    }
    return nullptr;
}

TEST(DemoBooksE2e, ASaleAtTheTillReachesTheFecTheBooksAndTheCa3PreviewToTheCent) {
    DemoApp demo({1440, 900});
    LivresOwner owner(demo.backend());
    // After midnight the sale still belongs to the evening's service, in the books as at the till.
    const QDate today = demo::compta_ledger::jourDeService(demo.backend().now());
    const QString cle = today.toString(u"yyyy-MM"_s);
    const QList<QPair<QString, QString>> ca3Query{{u"id_resto"_s, kLivresResto}, {u"periode"_s, cle}};
    const QJsonObject ca3Avant = owner.object(u"/ca3/preview"_s, ca3Query);
    const QSet<QString> numerosAvant = [&] {
        QSet<QString> out;
        for (const LigneFec& l : lireFec(owner.bytes(u"/fec/export"_s, livresPlage(today, today)))) {
            out.insert(l.numero());
        }
        return out;
    }();
    const auto balanceAvant = balanceDesComptes(owner, today, today);

    // A coffee (10 %) and a glass of wine (20 %), paid in cash at the counter.
    const QPointer<pos::PosPage> page = demo.openCounterTill();
    ASSERT_NE(page, nullptr);
    const auto tape = [&](const QString& categorie, const QString& nom) {
        ASSERT_TRUE(test::clickText(page->catalogZone()->categoriesBar(), categorie));
        QPointer<pos::PosProductCard> card;
        ASSERT_TRUE(test::waitUntil(
            [&] { return page && ((card = livresCarte(page->catalogZone()->grid(), nom)) != nullptr); }));
        test::click(card);
        test::flushEvents();
    };
    tape(u"Boissons"_s, u"Café"_s);
    tape(u"Vins"_s, u"Verre de côtes-du-rhône"_s);
    ASSERT_TRUE(page) << "page went while the events ran";
    ASSERT_TRUE(test::clickText(page->cartZone(), u"Encaisser maintenant"_s));
    ASSERT_TRUE(test::waitUntil([&] { return page && page->paymentDrawer()->isOpen(); }, 10s));
    const QPointer<pos::PaymentPanel> panel = page->paymentDrawer()->panel();
    ASSERT_TRUE(test::waitForText(panel, u"7,20 €"_s, test::TextMatch::Exact, 10s));
    test::click(panel->card(u"ESPECES"_s));
    test::click(panel->validationButtons()[1]);
    ASSERT_TRUE(demo.waitForToast(u"Paiement validé"_s));

    // The FEC of today holds the sale: the cash debited, each rate's sales and VAT credited.
    QHash<QString, QList<LigneFec>> nouvelles;
    for (const LigneFec& l : lireFec(owner.bytes(u"/fec/export"_s, livresPlage(today, today)))) {
        if (!numerosAvant.contains(l.numero())) {
            nouvelles[l.numero()].append(l);
        }
    }
    ASSERT_EQ(nouvelles.size(), 1);
    QStringList vue;
    for (const LigneFec& l : nouvelles.cbegin().value()) {
        vue << l.compte() + u' ' + l.champs[11] + u' ' + l.champs[12];
        EXPECT_EQ(l.champs[0], u"VE"_s);
        EXPECT_EQ(l.date(), today.toString(u"yyyyMMdd"_s));
    }
    vue.sort();
    EXPECT_EQ(vue, (QStringList{u"445711 0,00 0,83"_s, u"445712 0,00 0,20"_s, u"530000 7,20 0,00"_s,
                                u"707100 0,00 2,00"_s, u"707200 0,00 4,17"_s}))
        << "each product to its own revenue account in the card";

    // The trial balance of the day moves by the same lines, and holds what the FEC holds.
    const auto balanceApres = balanceDesComptes(owner, today, today);
    QStringList mouvements;
    for (const auto& [compte, apres] : balanceApres.asKeyValueRange()) {
        const auto avant = balanceAvant.value(compte);
        if (apres != avant) {
            mouvements
                << u"%1 %2 %3"_s.arg(compte).arg(apres.first - avant.first).arg(apres.second - avant.second);
        }
    }
    EXPECT_EQ(mouvements, (QStringList{u"445711 0 83"_s, u"445712 0 20"_s, u"530000 720 0"_s,
                                       u"707100 0 200"_s, u"707200 0 417"_s}));
    EXPECT_EQ(balanceApres, comptesDuFec(lireFec(owner.bytes(u"/fec/export"_s, livresPlage(today, today)))));
    // The cash account's ledger shows the sale's line under its piece.
    const QString piece = nouvelles.cbegin().value().first().champs[8];
    const QJsonObject livre =
        owner.object(u"/etats-comptables/grand-livre/530000"_s,
                     livresPlage(today, today) + QList<QPair<QString, QString>>{{u"limit"_s, u"100"_s}});
    const QJsonArray lignesCaisse = livre.value("lignes"_L1).toArray();
    EXPECT_TRUE(std::any_of(lignesCaisse.begin(), lignesCaisse.end(), [&](const QJsonValue& l) {
        return l["numero_piece"_L1].toString() == piece && l["debit"_L1].toString() == u"7.20"_s;
    })) << QJsonDocument(livre).toJson().toStdString();

    // The month's CA3 preview grows by the same bases and VAT.
    const QJsonObject ca3Apres = owner.object(u"/ca3/preview"_s, ca3Query);
    const auto montant = [](const QJsonObject& preview, const char* cadre, const char* ligne,
                            const char* cleMontant) {
        const QJsonValue v = preview[QLatin1StringView(cadre)][QLatin1StringView(ligne)];
        return livresDecimal(cleMontant ? v[QLatin1StringView(cleMontant)].toObject() : v.toObject());
    };
    const auto ecart = [&](const char* cadre, const char* ligne, const char* cleMontant) {
        return montant(ca3Apres, cadre, ligne, cleMontant) - montant(ca3Avant, cadre, ligne, cleMontant);
    };
    EXPECT_EQ(ecart("cadre_b_tva_brute", "ligne_9B_taux_intermediaire_10", "base_ht"), 200);
    EXPECT_EQ(ecart("cadre_b_tva_brute", "ligne_08_taux_normal_20", "base_ht"), 417);
    EXPECT_EQ(ecart("cadre_a", "ligne_01_ventes_prestations_ht", nullptr), 617);
    // Each rate's tax is declared as the month's base times the rate, rounded once: it grows by the
    // sale's VAT, give or take the cent the rounding of the month's base moves.
    qint64 taxes = 0;
    for (const auto& [ligne, taux, tvaDuTicket] : {std::tuple{"ligne_9B_taux_intermediaire_10", u"10"_s, 20},
                                                   std::tuple{"ligne_08_taux_normal_20", u"20"_s, 83}}) {
        SCOPED_TRACE(ligne);
        EXPECT_EQ(montant(ca3Apres, "cadre_b_tva_brute", ligne, "taxe"),
                  taxeDeLaBase(montant(ca3Apres, "cadre_b_tva_brute", ligne, "base_ht"), taux));
        const qint64 croit = ecart("cadre_b_tva_brute", ligne, "taxe");
        EXPECT_LE(std::abs(croit - tvaDuTicket), 1);
        taxes += croit;
    }
    EXPECT_EQ(ecart("cadre_b_tva_brute", "ligne_16_total_tva_brute", nullptr), taxes);
}

// The balances of the books from the fiscal year's first day to `fin`, each account's debits less
// its credits, in cents, as the FEC of that span holds them.
QMap<QString, qint64> soldesCumules(DemoHttp& owner, const QDate& fin) {
    // The year's opening entries carry what the years before left (the card takings of last year's
    // last day among them, remitted on this one's first).
    QMap<QString, qint64> out;
    for (const LigneFec& l :
         lireFec(owner.bytes(u"/fec/export"_s, livresPlage(QDate(fin.year(), 1, 1), fin)))) {
        out[l.compte()] += l.debit() - l.credit();
    }
    return out;
}

// The months an accountant closes: last month, and this one up to the service day.
QList<std::pair<QDate, QDate>> moisClos(demo::DemoBackend& backend) {
    const QDate jour = demo::compta_ledger::jourDeService(backend.now());
    const QDate courant(jour.year(), jour.month(), 1);
    return {{courant.addMonths(-1), courant.addDays(-1)}, {courant, jour}};
}

TEST(DemoBooksE2e, EveryAccountEndsTheMonthOnTheSideItsClassAllows) {
    DemoApp demo;
    LivresOwner owner(demo.backend());
    enum class Cote { Debiteur, Crediteur };
    struct Regle {
        const char* prefixe;
        Cote cote;
        const char* pourquoi;
    };
    const std::array<Regle, 9> regles{{
        {"2815", Cote::Crediteur, "depreciation piles up on its own account"},
        {"215", Cote::Debiteur, "an asset keeps its cost"},
        {"401", Cote::Crediteur, "suppliers are owed"},
        {"4457", Cote::Crediteur, "collected VAT is owed"},
        {"4456", Cote::Debiteur, "deductible VAT is a claim"},
        {"511", Cote::Debiteur, "values to cash are claims until remitted"},
        {"530", Cote::Debiteur, "a till holds no negative cash"},
        {"6", Cote::Debiteur, "expenses"},
        {"7", Cote::Crediteur, "income"},
    }};
    for (const auto& [debut, fin] : moisClos(demo.backend())) {
        SCOPED_TRACE(fin.toString(Qt::ISODate).toStdString());
        const QMap<QString, qint64> soldes = soldesCumules(owner, fin);
        ASSERT_FALSE(soldes.isEmpty());
        for (const auto& [compte, solde] : soldes.asKeyValueRange()) {
            for (const Regle& r : regles) {
                if (compte.startsWith(QLatin1StringView(r.prefixe))) {
                    EXPECT_TRUE(r.cote == Cote::Debiteur ? solde >= 0 : solde <= 0)
                        << compte.toStdString() << " " << solde << ": " << r.pourquoi;
                }
            }
        }
        EXPECT_LT(soldes.value(u"281540"_s), 0) << "the year's depreciation is there";
        // The card clearing account holds only what the last day's remittance has not cleared yet.
        qint64 cartesDuDernierJour = 0;
        for (const LigneFec& l : lireFec(owner.bytes(u"/fec/export"_s, livresPlage(fin, fin)))) {
            if (l.compte() == u"511200"_s && l.champs[0] == u"VE"_s) {
                cartesDuDernierJour += l.debit() - l.credit();
            }
        }
        EXPECT_EQ(soldes.value(u"511200"_s), cartesDuDernierJour);
        // The month's remittances are the card takings they clear: each of the day before.
        QMap<QString, qint64> ventesCartes;
        QMap<QString, qint64> remises;
        for (const LigneFec& l :
             lireFec(owner.bytes(u"/fec/export"_s, livresPlage(debut.addDays(-1), fin)))) {
            if (l.compte() != u"511200"_s) {
                continue;
            }
            const QDate jour = QDate::fromString(l.date(), u"yyyyMMdd"_s);
            if (l.champs[0] == u"VE"_s && jour < fin) {
                ventesCartes[jour.addDays(1).toString(Qt::ISODate)] += l.debit() - l.credit();
            } else if (l.champs[0] == u"BQ"_s && jour >= debut) {
                remises[jour.toString(Qt::ISODate)] += l.credit() - l.debit();
            }
        }
        ventesCartes.removeIf([](const auto& it) { return it.value() == 0; });
        EXPECT_EQ(remises, ventesCartes);
    }
}

TEST(DemoBooksE2e, EveryPurchaseSubjectToVatIsBookedWithItsVat) {
    DemoApp demo;
    LivresOwner owner(demo.backend());
    const QDate today = QDate::currentDate();
    int toutesVues = 0;
    for (const auto& [debut, fin] : moisClos(demo.backend())) {
        SCOPED_TRACE(fin.toString(Qt::ISODate).toStdString());
        QHash<QString, qint64> tvaParPiece;
        QHash<QString, qint64> dueParPiece;
        for (const LigneFec& l : lireFec(owner.bytes(u"/fec/export"_s, livresPlage(debut, fin)))) {
            if (l.champs[0] != u"AC"_s) {
                continue;
            }
            if (l.compte().startsWith(u"4456"_s)) {
                tvaParPiece[l.champs[8]] += l.debit() - l.credit();
            } else if (l.compte().startsWith(u"4452"_s)) {
                dueParPiece[l.champs[8]] += l.credit() - l.debit();
            }
        }
        int vues = 0;
        for (const QJsonObject& achat :
             demo.backend().store().where(u"achats"_s, u"id_resto"_s, kLivresResto)) {
            const QDate jour = QDateTime(today, QTime(9, 0))
                                   .addSecs(qint64(-achat.value("jours"_L1).toDouble() * 86400))
                                   .date();
            if (achat.value("statut"_L1).toString() != u"VALIDEE"_s || jour < debut || jour > fin) {
                continue;
            }
            const bool avoir = achat.value("type"_L1).toString() == u"AVOIR"_s;
            const QString piece = achat.value("numero_facture"_L1).toString();
            qint64 facturee = 0;
            qint64 autoliquidee = 0;
            for (const QJsonValue& v : achat.value("lignes_tva"_L1).toArray()) {
                const QString regime = v["regime"_L1].toString();
                const qint64 tva =
                    qRound64(qRound64(v["base_ht"_L1].toDouble() * 100) * v["taux"_L1].toDouble() / 100.0) *
                    (avoir ? -1 : 1);
                if (regime == u"STANDARD"_s) {
                    facturee += tva;
                } else if (regime != u"AUCUNE"_s) {
                    autoliquidee += tva;
                }
            }
            ++vues;
            // What the supplier invoiced is deducted; under a reverse charge the buyer owes the
            // VAT and deducts it alike; a supplier who invoices no VAT gives none.
            EXPECT_NEAR(tvaParPiece.value(piece), facturee + autoliquidee, 1) << piece.toStdString();
            EXPECT_EQ(dueParPiece.value(piece), autoliquidee) << piece.toStdString();
        }
        toutesVues += vues;
    }
    // The first days of a month may hold no purchase yet; last month did.
    EXPECT_GT(toutesVues, 0);
}

// The VAT the purchases validated over a period invoice, by rate as the recap writes it ("5,50"):
// what the supplier invoiced, or under a reverse charge the base times the rate.
QMap<QString, qint64> tvaFactureeParTaux(demo::DemoBackend& backend, const QDate& debut, const QDate& fin) {
    const QDate today = QDate::currentDate();
    QMap<QString, qint64> out;
    for (const QJsonObject& achat : backend.store().where(u"achats"_s, u"id_resto"_s, kLivresResto)) {
        const QDate jour =
            QDateTime(today, QTime(9, 0)).addSecs(qint64(-achat.value("jours"_L1).toDouble() * 86400)).date();
        if (achat.value("statut"_L1).toString() != u"VALIDEE"_s || jour < debut || jour > fin) {
            continue;
        }
        const qint64 signe = achat.value("type"_L1).toString() == u"AVOIR"_s ? -1 : 1;
        for (const QJsonValue& v : achat.value("lignes_tva"_L1).toArray()) {
            const QString regime = v["regime"_L1].toString();
            const qint64 facturee = qRound64(v["montant_tva"_L1].toVariant().toString().toDouble() * 100);
            const qint64 base = qRound64(v["base_ht"_L1].toVariant().toString().toDouble() * 100);
            const double taux = v["taux"_L1].toVariant().toString().toDouble();
            qint64 tva = 0;
            if (regime == u"STANDARD"_s) {
                tva = facturee;
            } else if (regime != u"AUCUNE"_s && taux > 0) {
                tva = facturee != 0 ? facturee : qRound64(base * taux / 100.0);
            }
            if (tva != 0) {
                out[QString::number(taux, 'f', 2).replace(u'.', u',')] += signe * tva;
            }
        }
    }
    // The received e-invoices in euros from a supplier of the directory, whatever their step, but
    // those set aside or refused and those a validated purchase books: each rate's VAT on the sum
    // of its lines, or the file's total VAT at the rate its totals give.
    for (const QJsonObject& f : backend.store().where(u"einvoice_inbox"_s, u"id_resto"_s, kLivresResto)) {
        const QDate jour = today.addDays(-f.value("jours"_L1).toInt());
        const QString statut = f.value("statut"_L1).toString();
        const auto achat = backend.store().find(u"achats"_s, f.value("achat_id"_L1).toString());
        if (statut == u"IGNOREE"_s || statut == u"REFUSEE"_s || f.value("devise"_L1).toString() != u"EUR"_s ||
            !backend.store().find(u"fournisseurs"_s, f.value("fournisseur_id"_L1).toString()) ||
            (achat && achat->value("statut"_L1).toString() == u"VALIDEE"_s) || jour < debut || jour > fin) {
            continue;
        }
        const qint64 signe = f.value("type_document"_L1).toString() == u"AVOIR"_s ? -1 : 1;
        QMap<QString, qint64> bases;
        for (const QJsonValue& l : f.value("lignes"_L1).toArray()) {
            bases[QString::number(l["taux_tva"_L1].toDouble(), 'f', 2).replace(u'.', u',')] +=
                qRound64(l["montant_ht"_L1].toDouble() * 100);
        }
        if (bases.isEmpty()) {
            const double ht = f.value("montant_ht"_L1).toDouble();
            const double tva = f.value("montant_tva"_L1).toDouble();
            out[ht > 0 && std::abs(tva / ht - 0.2) < 0.001 ? u"20,00"_s : u"5,50"_s] +=
                signe * qRound64(tva * 100);
            continue;
        }
        for (auto it = bases.cbegin(); it != bases.cend(); ++it) {
            out[it.key()] += signe * taxeDeLaBase(it.value(), it.key());
        }
    }
    out.removeIf([](const auto& it) { return it.value() == 0; });
    return out;
}

// The VAT owed at a rate is declared as its base times the rate, rounded once (the return books
// the cents the sales entries' own rounding leaves); the deductible VAT is what the invoices hold.
TEST(DemoBooksE2e, EachRowOfTheVatRecapIsItsBaseTimesItsRate) {
    DemoApp demo;
    LivresOwner owner(demo.backend());
    QList<std::pair<QDate, QDate>> periodes = moisClos(demo.backend());
    periodes.prepend({periodes.first().first.addMonths(-1), periodes.first().first.addDays(-1)});
    for (const auto& [debut, fin] : periodes) {
        SCOPED_TRACE(fin.toString(Qt::ISODate).toStdString());
        const QList<QStringList> recap =
            lireCsv(owner.bytes(u"/comptabilite/export-recap-tva"_s, livresPlage(debut, fin)),
                    u"Période;Nature;Taux;Base HT;TVA"_s);
        const QMap<QString, qint64> facturee = tvaFactureeParTaux(demo.backend(), debut, fin);
        QMap<QString, qint64> deduite;
        int lignes = 0;
        for (const QStringList& r : recap) {
            ASSERT_EQ(r.size(), 5);
            if (r[2].isEmpty()) {
                continue;
            }
            ++lignes;
            SCOPED_TRACE(r.join(u';').toStdString());
            if (r[1] == u"TVA déductible"_s) {
                deduite.insert(r[2], livresCents(r[4]));
            } else {
                EXPECT_EQ(livresCents(r[4]), taxeDeLaBase(livresCents(r[3]), r[2]));
            }
        }
        EXPECT_EQ(deduite, facturee);
        // A whole month holds the three rates the restaurant sells at; the month under way may not
        // yet (on New Year's Day, a public holiday, it holds no sale at all).
        if (fin.day() == fin.daysInMonth()) {
            EXPECT_GE(lignes, 3);
        }
    }
}

// A month the till lived whole: the VAT recap's base of each rate is its Z tickets' (the books
// booking the Z's), its VAT the base times the rate; the cents between that and the VAT the Z
// tickets collected (each ticket's VAT taken out of its price once) are what the month's return
// books as a rounding difference.
TEST(DemoBooksE2e, ALivedMonthsVatRecapDeclaresItsZTicketsBaseAndItsReturnBooksTheRounding) {
    DemoApp demo;
    LivresOwner owner(demo.backend());
    const demo::DemoStore& store = demo.backend().store();
    const QDate debut(2026, 10, 1);
    const QDate fin = debut.addMonths(1).addDays(-1);
    QMap<QString, std::pair<qint64, qint64>> parTaux;  // "10,00": base, VAT
    int tickets = 0;
    for (const QJsonObject& z : store.rows(u"ventes_tickets_z"_s)) {
        const QDate jour = demo::compta_ledger::jourDeService(
            QDateTime::fromString(z.value("date_fin"_L1).toString(), Qt::ISODateWithMs));
        if (jour < debut || jour > fin) {
            continue;
        }
        ++tickets;
        for (const QJsonValue& t : z.value("ventilation_tva"_L1).toArray()) {
            auto& part = parTaux[QString(t["taux"_L1].toString()).replace(u'.', u',')];
            part.first += qRound64(t["base_ht"_L1].toString().toDouble() * 100);
            part.second += qRound64(t["tva"_L1].toString().toDouble() * 100);
        }
    }
    ASSERT_GT(tickets, 15) << "a month of services";
    // And the professional customers' invoices and credit notes issued that month.
    for (const auto& [collection, signe] :
         {std::pair{u"factures_b2b"_s, 1}, std::pair{u"avoirs_b2b"_s, -1}}) {
        for (const QJsonObject& f : store.where(collection, u"id_resto"_s, kLivresResto)) {
            const QString statut = f.value("statut"_L1).toString();
            const QDate jour =
                QDateTime::fromString(f.value("date_emission"_L1).toString(), Qt::ISODateWithMs)
                    .toLocalTime()
                    .date();
            if (statut.startsWith(u"BROUILLON"_s) || statut == u"ANNULEE"_s || jour < debut || jour > fin ||
                (signe > 0 && f.value("type"_L1).toString() != u"FACTURE"_s)) {
                continue;
            }
            for (const QJsonValue& t : f.value("tva_summary"_L1).toArray()) {
                auto& part = parTaux[QString::number(t["taux"_L1].toDouble(), 'f', 2).replace(u'.', u',')];
                part.first += signe * qRound64(t["base_ht"_L1].toDouble() * 100);
                part.second += signe * qRound64(t["montant_tva"_L1].toDouble() * 100);
            }
        }
    }
    QMap<QString, std::pair<qint64, qint64>> recap;
    QMap<QString, std::pair<qint64, qint64>> declaree;
    qint64 ecart = 0;
    for (const QStringList& r :
         lireCsv(owner.bytes(u"/comptabilite/export-recap-tva"_s, livresPlage(debut, fin)),
                 u"Période;Nature;Taux;Base HT;TVA"_s)) {
        if (r.size() == 5 && r[1] == u"TVA collectée"_s && !r[2].isEmpty()) {
            recap[r[2]] = {livresCents(r[3]), livresCents(r[4])};
            ecart += livresCents(r[4]) - parTaux.value(r[2]).second;
        }
    }
    for (auto it = parTaux.cbegin(); it != parTaux.cend(); ++it) {
        declaree[it.key()] = {it.value().first, taxeDeLaBase(it.value().first, it.key())};
    }
    EXPECT_EQ(recap, declaree);
    EXPECT_EQ(ecart,
              ecartDArrondiDuFec(lireFec(owner.bytes(u"/fec/export"_s, livresPlage(debut, fin))), debut));
}

TEST(DemoBooksE2e, EachMeansOfPaymentIsBookedToItsOwnAccount) {
    DemoApp demo;
    LivresOwner owner(demo.backend());
    const QDateTime at = demo.backend().now().addSecs(-60);
    const QDate jour = demo::compta_ledger::jourDeService(at);
    struct Cas {
        const char* moyen;
        const char* compte;
    };
    const std::array<Cas, 7> cas{{{"ESPECES", "530000"},
                                  {"CB", "511200"},
                                  {"CARTE_BANCAIRE", "511200"},
                                  {"TAP_TO_PAY", "511200"},
                                  {"TICKET_RESTAURANT", "511300"},
                                  {"CHEQUE", "511100"},
                                  {"COMPTE_PRO", "411000"}}};
    // Each booked under its receipt, as the bill tickets list names it.
    QHash<QString, QString> recus;
    for (const Cas& c : cas) {
        recus.insert(
            c.moyen,
            demo::bill_rows::ticketNumberOf(demo.backend().store().insert(
                u"paiements"_s, QJsonObject{{u"id"_s, QString(u"paie-moyen-"_s + QLatin1StringView(c.moyen))},
                                            {u"id_resto"_s, kLivresResto},
                                            {u"montant"_s, u"11.00"_s},
                                            {u"type_paiement"_s, QString(QLatin1StringView(c.moyen))},
                                            {u"created_at"_s, at.toString(Qt::ISODateWithMs)}})));
    }
    QHash<QString, QStringList> debits;
    for (const LigneFec& l : lireFec(owner.bytes(u"/fec/export"_s, livresPlage(jour, jour)))) {
        if (l.debit() > 0) {
            debits[l.champs[8]].append(l.compte() + u' ' + l.champs[11]);
        }
    }
    for (const Cas& c : cas) {
        EXPECT_EQ(debits.value(recus.value(c.moyen)), QStringList{QLatin1StringView(c.compte) + u" 11,00"_s})
            << c.moyen;
    }
}

TEST(DemoBooksE2e, ARefundTakesBackTheVatOfTheLinesItRefunds) {
    DemoApp demo;
    LivresOwner owner(demo.backend());
    const QDateTime at = demo.backend().now().addSecs(-60);
    const QDate jour = demo::compta_ledger::jourDeService(at);
    const auto item = [](const char* taux, const char* ttc) {
        return QJsonObject{{u"tva_taux"_s, QString(QLatin1StringView(taux))},
                           {u"quantite_remb"_s, u"1"_s},
                           {u"total_ttc"_s, QString(QLatin1StringView(ttc))}};
    };
    // What the whole ticket was: 4,00 € at 10 % and 5,50 € at 20 %.
    const QJsonArray ticket{
        QJsonObject{{u"taux"_s, u"10.00"_s}, {u"base_ht"_s, u"3.64"_s}, {u"montant_tva"_s, u"0.36"_s}},
        QJsonObject{{u"taux"_s, u"20.00"_s}, {u"base_ht"_s, u"4.58"_s}, {u"montant_tva"_s, u"0.92"_s}}};
    struct Cas {
        const char* nom;
        const char* moyen;
        QJsonArray items;
        QJsonArray resume;
        QStringList lignes;
    };
    const QList<Cas> cas{
        {"the glass of wine alone",
         "ESPECES",
         QJsonArray{item("20.00", "5.50")},
         QJsonArray{
             QJsonObject{{u"taux"_s, u"10.00"_s}, {u"base_ht"_s, u"2.13"_s}, {u"montant_tva"_s, u"0.21"_s}},
             QJsonObject{{u"taux"_s, u"20.00"_s}, {u"base_ht"_s, u"2.63"_s}, {u"montant_tva"_s, u"0.53"_s}}},
         {u"445711 0,92 0,00"_s, u"530000 0,00 5,50"_s, u"707200 4,58 0,00"_s}},
        {"both lines, by card",
         "CB",
         QJsonArray{item("10.00", "4.00"), item("20.00", "5.50")},
         ticket,
         {u"445711 0,92 0,00"_s, u"445712 0,36 0,00"_s, u"511200 0,00 9,50"_s, u"706100 3,64 0,00"_s,
          u"707200 4,58 0,00"_s}},
        {"an amount on the whole ticket, naming no line",
         "TICKET_RESTAURANT",
         QJsonArray{},
         ticket,
         {u"445711 0,92 0,00"_s, u"445712 0,36 0,00"_s, u"511300 0,00 9,50"_s, u"706100 3,64 0,00"_s,
          u"707200 4,58 0,00"_s}},
    };
    for (qsizetype i = 0; i < cas.size(); ++i) {
        demo.backend().store().insert(
            u"ventes_remboursements"_s,
            QJsonObject{{u"id"_s, u"remb-cas-%1"_s.arg(i)},
                        {u"id_resto"_s, kLivresResto},
                        {u"numero_remboursement"_s, u"REMB-CAS-%1"_s.arg(i)},
                        {u"date_heure"_s, at.toString(Qt::ISODateWithMs)},
                        {u"moyen_remboursement"_s, QString(QLatin1StringView(cas[i].moyen))},
                        {u"tva_summary"_s, cas[i].resume},
                        {u"items"_s, cas[i].items}});
    }
    QHash<QString, QStringList> parPiece;
    for (const LigneFec& l : lireFec(owner.bytes(u"/fec/export"_s, livresPlage(jour, jour)))) {
        parPiece[l.champs[8]].append(l.compte() + u' ' + l.champs[11] + u' ' + l.champs[12]);
    }
    for (qsizetype i = 0; i < cas.size(); ++i) {
        QStringList lignes = parPiece.value(u"REMB-CAS-%1"_s.arg(i));
        lignes.sort();
        EXPECT_EQ(lignes, cas[i].lignes) << cas[i].nom;
    }
}

TEST(DemoBooksE2e, EveryJournalNumbersItsEntriesInOneSequenceInDateOrderAndTheFecIsNamedByItsClosing) {
    DemoApp demo;
    LivresOwner owner(demo.backend());
    const QList<std::pair<QDate, QDate>> mois = moisClos(demo.backend());
    // The fiscal years are calendar years: the current one is today's, whatever the service day.
    const int exercice = QDate::currentDate().year();
    struct Cas {
        QString nom;
        DemoHttp::Query query;
        QString fichier;
        bool depuisLePremier;
    };
    const QList<Cas> cas{
        {u"this fiscal year"_s,
         {{u"id_resto"_s, kLivresResto}, {u"id_exercice"_s, u"exo-courant"_s}},
         u"845123678FEC%1.txt"_s.arg(QDate(exercice, 12, 31).toString(u"yyyyMMdd"_s)),
         true},
        {u"last fiscal year"_s,
         {{u"id_resto"_s, kLivresResto}, {u"id_exercice"_s, u"exo-precedent"_s}},
         u"845123678FEC%1.txt"_s.arg(QDate(exercice - 1, 12, 31).toString(u"yyyyMMdd"_s)),
         true},
        {u"last month"_s, livresPlage(mois[0].first, mois[0].second),
         u"845123678FEC%1_%2.txt"_s.arg(mois[0].second.toString(u"yyyyMMdd"_s),
                                        mois[0].first.toString(u"MM"_s)),
         false},
        {u"this month"_s, livresPlage(mois[1].first, mois[1].first.addMonths(1).addDays(-1)),
         u"845123678FEC%1_%2.txt"_s.arg(mois[1].first.addMonths(1).addDays(-1).toString(u"yyyyMMdd"_s),
                                        mois[1].first.toString(u"MM"_s)),
         false},
    };
    static const QRegularExpression format(u"^(AN|VE|AC|BQ|OD)-(\\d{5})$"_s);
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom.toStdString());
        EXPECT_EQ(owner.object(u"/fec/summary"_s, c.query)["nom_fichier"_L1].toString(), c.fichier);
        QHash<QString, std::pair<int, QString>> dernier;  // per journal: its last number and date
        QSet<QString> vus;
        // The cash deposit slips, numbered by the bank journal: their pieces in the FEC's order.
        QStringList versements;
        for (const LigneFec& l : lireFec(owner.bytes(u"/fec/export"_s, c.query))) {
            if (l.champs[0] == u"BQ"_s) {
                EXPECT_FALSE(l.champs[8].startsWith(u"VE-"_s)) << "a sales piece in the bank journal";
                if (l.compte() == u"530000"_s && l.credit() > 0) {
                    versements << l.champs[8];
                }
            }
            const auto m = format.match(l.numero());
            ASSERT_TRUE(m.hasMatch()) << l.champs.join(u'|').toStdString();
            ASSERT_EQ(m.captured(1), l.champs[0]);
            if (vus.contains(l.numero())) {
                continue;
            }
            vus.insert(l.numero());
            const int numero = m.captured(2).toInt();
            const auto precedent = dernier.find(l.champs[0]);
            if (precedent == dernier.end()) {
                if (c.depuisLePremier) {
                    EXPECT_EQ(numero, 1) << l.numero().toStdString();
                }
            } else {
                EXPECT_EQ(numero, precedent->first + 1) << l.numero().toStdString();
                EXPECT_LE(precedent->second, l.date()) << l.numero().toStdString();
            }
            dernier[l.champs[0]] = {numero, l.date()};
        }
        static const QRegularExpression bordereau(u"^RE-(\\d{4})-(\\d{4})$"_s);
        int rangVersement = 0;
        for (const QString& piece : std::as_const(versements)) {
            const auto m = bordereau.match(piece);
            ASSERT_TRUE(m.hasMatch()) << piece.toStdString();
            const int numero = m.captured(2).toInt();
            if (rangVersement == 0 && !c.depuisLePremier) {
                rangVersement = numero - 1;
            }
            EXPECT_EQ(numero, ++rangVersement) << piece.toStdString() << " follows without a gap";
        }
        if (c.nom == u"last fiscal year"_s) {
            EXPECT_GT(versements.size(), 100) << "a year of cash deposits";
        }
        // On its first day a fiscal year holds only its opening entries.
        const bool premierJour = c.nom == u"this fiscal year"_s && QDate::currentDate().dayOfYear() == 1;
        EXPECT_GE(dernier.size(), premierJour ? 1 : 3);
    }
}

// An accountant reads each fiscal year's FEC from its first day: the opening balance sheet first,
// then a year a restaurant lives: the card clearing account and the till holding only the last
// day's takings, each supplier paid from the bank under its own account, no reverse charge from a
// French supplier, and every month whose return is filed leaving no VAT on its VAT accounts.
TEST(DemoBooksE2e, EachFiscalYearReadFromItsFirstDayOpensWithItsBalanceSheetAndLivesAsARestaurantDoes) {
    DemoApp demo;
    LivresOwner owner(demo.backend());
    const demo::DemoStore& store = demo.backend().store();
    const QDate jour = demo::compta_ledger::jourDeService(demo.backend().now());
    const QDate ceMois(QDate::currentDate().year(), QDate::currentDate().month(), 1);
    QSet<QString> fournisseurs;
    for (const QJsonObject& f : store.rows(u"fournisseurs"_s)) {
        fournisseurs.insert(f.value("id"_L1).toString());
    }
    // Every payment the purchases area records as made within the two years read, by its id.
    QMap<QString, std::pair<QString, qint64>> paiementsFaits;
    for (const QJsonObject& p : store.rows(u"paiements_fournisseur"_s)) {
        const QString statut = p.value("statut"_L1).toString();
        const QDate paye =
            p.contains("paye_jours"_L1)
                ? QDate::currentDate().addDays(-p.value("paye_jours"_L1).toInt())
                : QDateTime::fromString(p.value("date_paiement"_L1).toString(), Qt::ISODateWithMs)
                      .toLocalTime()
                      .date();
        if ((statut == u"EXECUTE"_s || statut == u"EXTERNE"_s) &&
            p.value("moyen_paiement"_L1).toString() != u"IMPUTATION"_s &&
            paye >= QDate(jour.year() - 1, 1, 1)) {
            paiementsFaits.insert(p.value("id"_L1).toString(),
                                  {p.value("fournisseur_id"_L1).toString(),
                                   qRound64(p.value("montant"_L1).toString().toDouble() * 100)});
        }
    }
    ASSERT_FALSE(paiementsFaits.isEmpty());
    // The float the till opens each day with stays in it; the rest is paid in at the bank.
    const auto session = store.firstWhere(u"sessions_caisse"_s, u"statut"_s, u"OUVERTE"_s);
    ASSERT_TRUE(session.has_value());
    const qint64 fondDeCaisse = qRound64(session->value("fond_ouverture"_L1).toDouble() * 100);
    // The till's year: the Z tickets by their business day, the first register session's year (the
    // books' first), and the cash the till holds at the end of each day (its float and the day's
    // cash, paid in at the bank the next morning).
    QSet<QDate> joursAvecZ;
    for (const QJsonObject& z : store.rows(u"ventes_tickets_z"_s)) {
        joursAvecZ.insert(demo::compta_ledger::jourDeService(
            QDateTime::fromString(z.value("date_fin"_L1).toString(), Qt::ISODateWithMs)));
    }
    for (const QJsonObject& z : store.rows(u"tickets_z"_s)) {  // the till's, derived from its session
        joursAvecZ.insert(demo::compta_ledger::jourDeService(
            QDateTime::fromString(z.value("created_at"_L1).toString(), Qt::ISODateWithMs)));
    }
    int premiereAnnee = jour.year();
    QMap<QDate, qint64> tiroirDuSoir;
    for (const QJsonObject& s : store.rows(u"sessions_caisse"_s)) {
        const QDate ouverte = demo::compta_ledger::jourDeService(
            QDateTime::fromString(s.value("ouverte_at"_L1).toString(), Qt::ISODateWithMs));
        premiereAnnee = std::min(premiereAnnee, ouverte.year());
        const QJsonValue compte = s.value("statut"_L1).toString() == u"OUVERTE"_s
                                      ? s.value("solde_theorique"_L1)
                                      : s.value("comptage_fermeture"_L1);
        tiroirDuSoir[ouverte] = qRound64(compte.toDouble() * 100);
    }
    QMap<QString, std::pair<QString, qint64>> paiementsLus;
    for (const auto& [debut, fin] : {std::pair{QDate(jour.year() - 1, 1, 1), QDate(jour.year() - 1, 12, 31)},
                                     std::pair{QDate(jour.year(), 1, 1), jour}}) {
        SCOPED_TRACE(debut.toString(Qt::ISODate).toStdString());
        const QList<LigneFec> lignes = lireFec(owner.bytes(u"/fec/export"_s, livresPlage(debut, fin)));
        if (debut.year() < premiereAnnee) {
            EXPECT_TRUE(lignes.isEmpty()) << "the books start with the till's first year";
            continue;
        }
        ASSERT_FALSE(lignes.isEmpty());
        // The opening entries first, balanced, with the balance sheet a restaurant carries.
        QMap<QString, qint64> ouverture;
        qsizetype apres = 0;
        while (apres < lignes.size() && lignes[apres].champs[0] == u"AN"_s) {
            EXPECT_EQ(lignes[apres].date(), debut.toString(u"yyyyMMdd"_s));
            ouverture[lignes[apres].compte()] += lignes[apres].debit() - lignes[apres].credit();
            ++apres;
        }
        ASSERT_GT(apres, 0) << lignes[0].champs.join(u'|').toStdString();
        qint64 equilibre = 0;
        for (const qint64 s : ouverture) {
            equilibre += s;
        }
        EXPECT_EQ(equilibre, 0);
        EXPECT_GT(ouverture.value(u"215400"_s), 0) << "the kitchen equipment";
        EXPECT_LT(ouverture.value(u"281540"_s), 0) << "its depreciation so far";
        EXPECT_LT(ouverture.value(u"101300"_s), 0) << "the capital";
        EXPECT_LT(ouverture.value(u"164200"_s), 0) << "the loan";
        EXPECT_GT(ouverture.value(u"512100"_s), 0) << "the bank";
        EXPECT_GE(ouverture.value(u"530000"_s), fondDeCaisse) << "the till's float";
        for (qsizetype i = apres; i < lignes.size(); ++i) {
            ASSERT_NE(lignes[i].champs[0], u"AN"_s) << "the opening entries come first";
        }

        QMap<QString, qint64> soldes;
        QMap<QString, qint64> tvaDuMois;  // the VAT accounts' balance of each month, by "yyyyMM"
        QSet<QString> declarees;
        qint64 cartesDuDernierJour = 0;
        qint64 especesDuDernierJour = 0;
        for (const LigneFec& l : lignes) {
            soldes[l.compte()] += l.debit() - l.credit();
            const QString mois = l.date().left(6);
            if (l.champs[0] != u"AN"_s &&
                (l.compte().startsWith(u"4457"_s) || l.compte().startsWith(u"4452"_s) ||
                 (l.compte().startsWith(u"4456"_s) && l.compte() != u"445670"_s))) {
                tvaDuMois[mois] += l.debit() - l.credit();
            }
            if (l.champs[8].startsWith(u"CA3-"_s)) {
                declarees.insert(mois);
            }
            EXPECT_FALSE(l.compte().startsWith(u"4452"_s))
                << "every supplier of the seed is French: " << l.champs.join(u'|').toStdString();
            if (l.compte().startsWith(u"401"_s)) {
                EXPECT_TRUE(fournisseurs.contains(l.champs[6])) << l.champs.join(u'|').toStdString();
            }
            if (l.champs[0] == u"BQ"_s && l.compte() == u"401000"_s) {
                for (const auto& [id, paiement] : paiementsFaits.asKeyValueRange()) {
                    if (l.champs[10].startsWith(u"Virement fournisseur"_s) && paiement.first == l.champs[6] &&
                        paiement.second == l.debit() && !paiementsLus.contains(id)) {
                        paiementsLus.insert(id, paiement);
                        break;
                    }
                }
            }
            if (l.date() == fin.toString(u"yyyyMMdd"_s) && l.champs[0] == u"VE"_s) {
                (l.compte() == u"511200"_s ? cartesDuDernierJour : especesDuDernierJour) +=
                    l.compte() == u"511200"_s || l.compte() == u"530000"_s ? l.debit() - l.credit() : 0;
            }
        }
        // Cards remitted and cash paid in the next morning: the last day's stay, as the till
        // holds them, with the cash taken where no drawer is, which waits for one.
        qint64 enAttente = 0;
        for (const QJsonObject& p : store.rows(u"cash_pending"_s)) {
            if (demo::compta_ledger::jourDeService(QDateTime::fromString(
                    p.value("date_paiement"_L1).toString(), Qt::ISODateWithMs)) <= fin) {
                enAttente += qRound64(p.value("montant"_L1).toDouble() * 100);
            }
        }
        EXPECT_EQ(soldes.value(u"511200"_s), cartesDuDernierJour);
        EXPECT_EQ(soldes.value(u"530000"_s), fondDeCaisse + especesDuDernierJour + enAttente);
        if (tiroirDuSoir.contains(fin)) {
            EXPECT_EQ(soldes.value(u"530000"_s), tiroirDuSoir.value(fin) + enAttente)
                << "the till's cash at the end of the span";
        }
        // Every day with sales at the till in the books has its Z ticket, but the day still at the
        // till; a professional customer's invoice is a sale of its own day.
        QSet<QDate> joursDeVentes;
        for (const LigneFec& l : lignes) {
            if (l.champs[0] == u"VE"_s && l.compte().startsWith(u"4457"_s) && l.credit() > 0 &&
                !l.champs[10].startsWith(u"Facture "_s)) {
                joursDeVentes.insert(QDate::fromString(l.date(), u"yyyyMMdd"_s));
            }
        }
        if (fin.month() == 12 && fin.day() == 31) {
            EXPECT_GT(joursDeVentes.size(), 150) << "a year of services";
        }
        for (const QDate& d : std::as_const(joursDeVentes)) {
            EXPECT_TRUE(joursAvecZ.contains(d) || d == jour) << d.toString(Qt::ISODate).toStdString();
        }
        // Each month whose return is filed (every month before the last) leaves its VAT accounts
        // at zero; the last one is still to declare.
        for (QDate m = debut; m <= fin; m = m.addMonths(1)) {
            const QString cle = m.toString(u"yyyyMM"_s);
            const int avant = (ceMois.year() - m.year()) * 12 + ceMois.month() - m.month();
            SCOPED_TRACE(cle.toStdString());
            EXPECT_EQ(declarees.contains(cle), avant >= 2 && tvaDuMois.contains(cle));
            if (declarees.contains(cle)) {
                EXPECT_EQ(tvaDuMois.value(cle), 0);
            }
        }
    }
    // Every payment made reached the bank journal under its supplier's own account.
    EXPECT_EQ(paiementsLus.keys(), paiementsFaits.keys());
    EXPECT_TRUE(paiementsLus.contains(u"pf-11-1"_s)) << "VIR-MET-23611";

    // The Z tickets are numbered per fiscal year, from 1, in date order and without a gap; each
    // carries its business day's year.
    QList<std::pair<QDateTime, QString>> numerosZ;
    for (const QJsonObject& z : store.rows(u"ventes_tickets_z"_s)) {
        numerosZ.append({QDateTime::fromString(z.value("date_fin"_L1).toString(), Qt::ISODateWithMs),
                         z.value("numero_ticket_z"_L1).toString()});
    }
    for (const QJsonObject& z : store.rows(u"tickets_z"_s)) {
        numerosZ.append({QDateTime::fromString(z.value("created_at"_L1).toString(), Qt::ISODateWithMs),
                         owner.object(u"/ticket-z/"_s + z.value("id"_L1).toString())
                             .value("numero_ticket_z"_L1)
                             .toString()});
    }
    std::sort(numerosZ.begin(), numerosZ.end());
    QMap<int, int> rangDansLAnnee;
    for (const auto& [fin, numero] : std::as_const(numerosZ)) {
        const int annee = demo::compta_ledger::jourDeService(fin).year();
        EXPECT_EQ(numero, u"Z-%1-%2"_s.arg(annee).arg(++rangDansLAnnee[annee], 4, 10, QLatin1Char('0')))
            << fin.toString(Qt::ISODate).toStdString();
    }
    EXPECT_GT(rangDansLAnnee.value(premiereAnnee), 150) << "a year of Z tickets";

    // The days the seed details (those of its bill tickets) were rung at the till: each has its
    // Z, made from its own payments, and its drawer holds its own cash payments.
    QMap<QDate, QList<QJsonObject>> billetsDuJour;
    for (const QJsonObject& t : store.rows(u"ventes_tickets_addition"_s)) {
        billetsDuJour[demo::compta_ledger::jourDeService(
            QDateTime::fromString(t.value("date_edition"_L1).toString(), Qt::ISODateWithMs))]
            << t;
    }
    ASSERT_GE(billetsDuJour.size(), 30) << "the seed's month";
    for (const QJsonObject& s : store.rows(u"sessions_caisse"_s)) {
        EXPECT_NE(s.value("statut"_L1).toString(), u"FERMEE"_s)
            << "a register closed without its Z: " << s.value("id"_L1).toString().toStdString();
    }
    for (const auto& [day, billets] : billetsDuJour.asKeyValueRange()) {
        SCOPED_TRACE(day.toString(Qt::ISODate).toStdString());
        std::optional<QJsonObject> session;
        for (const QJsonObject& s : store.rows(u"sessions_caisse"_s)) {
            if (demo::compta_ledger::jourDeService(
                    QDateTime::fromString(s.value("ouverte_at"_L1).toString(), Qt::ISODateWithMs)) == day &&
                s.value("id_device"_L1) == u"device-caisse-comptoir"_s) {
                session = s;
            }
        }
        ASSERT_TRUE(session.has_value());
        ASSERT_FALSE(session->value("id_ticket_z"_L1).toString().isEmpty());
        const QJsonObject z = owner.object(u"/ticket-z/"_s + session->value("id_ticket_z"_L1).toString());
        const QDateTime du =
            QDateTime::fromString(session->value("ouverte_at"_L1).toString(), Qt::ISODateWithMs);
        const QDateTime au =
            QDateTime::fromString(session->value("fermee_at"_L1).toString(), Qt::ISODateWithMs);
        qint64 ventes = 0;
        qint64 especes = 0;
        qsizetype recus = 0;
        QSet<QString> paiementsEnEspeces;
        for (const QJsonObject& p : store.rows(u"paiements"_s)) {
            const QDateTime at =
                QDateTime::fromString(p.value("created_at"_L1).toString(), Qt::ISODateWithMs);
            // Its register's payments, and those of a terminal without a drawer it was open for.
            if (at < du || at > au ||
                (p.value("id_device"_L1) != session->value("id_device"_L1) &&
                 demo::caisse_rows::sessionOfPayment(store, p).value_or(QJsonObject{}).value("id"_L1) !=
                     session->value("id"_L1))) {
                continue;
            }
            const qint64 montant = qRound64(p.value("montant"_L1).toDouble() * 100);
            ventes += montant;
            ++recus;
            if (p.value("type_paiement"_L1).toString() == u"ESPECES"_s) {
                especes += montant;
                paiementsEnEspeces.insert(p.value("id"_L1).toString());
            }
        }
        // Each of the day's bill tickets is one of its payments, held by its Z.
        qint64 billetsTtc = 0;
        for (const QJsonObject& t : billets) {
            billetsTtc += qRound64(t.value("total_ttc"_L1).toDouble() * 100);
            EXPECT_EQ(t.value("numero_ticket_z"_L1), z.value("numero_ticket_z"_L1))
                << t.value("numero_ticket_addition"_L1).toString().toStdString();
            const auto paiement = store.find(u"paiements"_s, t.value("id_paiement"_L1).toString());
            ASSERT_TRUE(paiement.has_value())
                << t.value("numero_ticket_addition"_L1).toString().toStdString();
            EXPECT_EQ(paiement->value("numero_ticket_addition"_L1), t.value("numero_ticket_addition"_L1));
            EXPECT_EQ(qRound64(paiement->value("montant"_L1).toDouble() * 100),
                      qRound64(t.value("total_ttc"_L1).toDouble() * 100));
        }
        EXPECT_GE(ventes, billetsTtc);
        EXPECT_EQ(qRound64(z.value("total_ttc"_L1).toString().toDouble() * 100), ventes);
        EXPECT_EQ(z.value("nb_recus"_L1).toInteger(), recus);
        EXPECT_EQ(qRound64(z.value("ventes_especes"_L1).toString().toDouble() * 100), especes);
        // The drawer: its cash sales are the day's cash payments, each once.
        qint64 tiroir = 0;
        qint64 ventesAuTiroir = 0;
        QSet<QString> sources;
        for (const QJsonValue& v : session->value("mouvements"_L1).toArray()) {
            const QJsonObject m = v.toObject();
            const qint64 montant = qRound64(m.value("montant"_L1).toDouble() * 100);
            tiroir += m.value("sens"_L1).toString() == u"IN"_s ? montant : -montant;
            if (m.value("type"_L1).toString() == u"VENTE_ESPECES"_s) {
                ventesAuTiroir += montant;
                sources.insert(m.value("source_id"_L1).toString());
            }
        }
        EXPECT_EQ(ventesAuTiroir, especes);
        EXPECT_EQ(sources, paiementsEnEspeces);
        EXPECT_EQ(qRound64(session->value("theorique_fermeture"_L1).toDouble() * 100), tiroir);
        EXPECT_EQ(qRound64(z.value("especes_theoriques"_L1).toString().toDouble() * 100), tiroir);
    }

    // Closing the register today issues the next Z of today's fiscal year (on New Year's Day,
    // the new year's first).
    const auto [statut, ferme] =
        owner.post(u"/caisse/sessions/"_s + session->value("id"_L1).toString() + u"/fermer"_s,
                   QJsonObject{{u"comptage_fermeture"_s, session->value("solde_theorique"_L1).toDouble()},
                               {u"commentaire"_s, QJsonValue::Null}});
    ASSERT_EQ(statut, 200) << ferme.toStdString();
    const QString nouveauZ = QJsonDocument::fromJson(ferme).object()["ticket_z"_L1]["id"_L1].toString();
    EXPECT_EQ(
        owner.object(u"/ticket-z/"_s + nouveauZ).value("numero_ticket_z"_L1).toString(),
        u"Z-%1-%2"_s.arg(jour.year()).arg(rangDansLAnnee.value(jour.year()) + 1, 4, 10, QLatin1Char('0')));
}

// The sealed archive `archive` (as the list gives it) holds what the books and the till hold from
// `debut` to `fin`, in every file its manifest names, each with its fingerprint.
void verifierArchiveScellee(DemoApp& demo, DemoHttp& owner, const QJsonObject& archive, const QDate& debut,
                            const QDate& fin) {
    const QString id = archive["id"_L1].toString();
    const QJsonObject pieces = archive["manifeste"_L1].toObject();
    // Sealed once the period's last service day had ended, so that it holds that day whole.
    EXPECT_GE(QDateTime::fromString(archive["generated_at"_L1].toString(), Qt::ISODateWithMs),
              QDateTime(fin.addDays(1), QTime(6, 0)));
    const QHash<QString, QByteArray> fichiers = lireTarGz(owner.bytes(u"/archives/"_s + id + u"/content"_s));
    const QJsonObject manifeste = QJsonDocument::fromJson(fichiers.value(u"manifeste.json"_s)).object();
    QStringList nommes;
    for (const QJsonValue& n : manifeste["fichiers"_L1].toArray()) {
        nommes << n.toString();
    }
    QStringList contenus = fichiers.keys();
    contenus.removeOne(u"manifeste.json"_s);
    std::sort(nommes.begin(), nommes.end());
    std::sort(contenus.begin(), contenus.end());
    EXPECT_EQ(nommes, contenus) << "every file the manifest names, and no other";
    EXPECT_EQ(manifeste["pieces"_L1].toObject(), pieces);
    // The fingerprint file: each other file's SHA-256.
    QStringList empreintes =
        QString::fromUtf8(fichiers.value(u"empreintes.sha256"_s)).split(u'\n', Qt::SkipEmptyParts);
    EXPECT_EQ(empreintes.size(), nommes.size() - 1);
    for (const QString& ligne : empreintes) {
        const QStringList parts = ligne.split(u"  "_s);
        ASSERT_EQ(parts.size(), 2) << ligne.toStdString();
        EXPECT_EQ(parts[0],
                  QString::fromLatin1(
                      QCryptographicHash::hash(fichiers.value(parts[1]), QCryptographicHash::Sha256).toHex()))
            << parts[1].toStdString();
    }
    // Its entries are the period's FEC, entry for entry and to the cent.
    QMap<QString, qint64> fec;
    for (const LigneFec& l : lireFec(owner.bytes(u"/fec/export"_s, livresPlage(debut, fin)))) {
        fec[l.numero()] += l.debit();
    }
    QMap<QString, qint64> archivees;
    const QList<QStringList> ecritures =
        lireCsv(fichiers.value(u"ecritures.csv"_s),
                u"journal;numero;date;compte;compte_aux;piece;libelle;debit;credit"_s);
    for (const QStringList& r : ecritures) {
        ASSERT_EQ(r.size(), 9) << r.join(u';').toStdString();
        archivees[r[1]] += qRound64(r[7].toDouble() * 100);
    }
    EXPECT_EQ(archivees, fec);
    EXPECT_EQ(pieces["ecritures"_L1].toInt(), fec.size());
    // Its Z tickets and bill tickets are those of its days, as many as it announces.
    const demo::DemoStore& store = demo.backend().store();
    const auto duMois = [&](const QJsonObject& r, const char* cle) {
        const QDate jour = demo::compta_ledger::jourDeService(
            QDateTime::fromString(r.value(QLatin1StringView(cle)).toString(), Qt::ISODateWithMs));
        return jour >= debut && jour <= fin;
    };
    // The Z tickets kept whole and those the till derives from its sessions; the seed's bill
    // tickets and one per payment taken since.
    const auto combien = [&](const QString& collection, const char* cle, bool saufLeSeed = false) {
        return std::count_if(store.rows(collection).cbegin(), store.rows(collection).cend(),
                             [&](const QJsonObject& r) {
                                 return duMois(r, cle) && !(saufLeSeed && r.value("_from_seed"_L1).toBool());
                             });
    };
    for (const auto& [fichier, compte, attendus] :
         {std::tuple{u"tickets_z.csv"_s, "tickets_z",
                     combien(u"ventes_tickets_z"_s, "date_fin") + combien(u"tickets_z"_s, "created_at")},
          std::tuple{u"tickets.csv"_s, "tickets",
                     combien(u"ventes_tickets_addition"_s, "date_edition") +
                         combien(u"paiements"_s, "created_at", true)},
          std::tuple{u"sessions_caisse.csv"_s, "sessions_caisse",
                     combien(u"sessions_caisse"_s, "ouverte_at")}}) {
        SCOPED_TRACE(fichier.toStdString());
        const QStringList lignes =
            QString::fromUtf8(fichiers.value(fichier)).split(u'\n', Qt::SkipEmptyParts);
        EXPECT_EQ(lignes.size() - 1, attendus);
        EXPECT_EQ(pieces[QLatin1StringView(compte)].toInt(), attendus);
        // In their order.
        QStringList dates;
        for (qsizetype i = 1; i < lignes.size(); ++i) {
            dates << lignes[i].section(u';', 1, 1);
        }
        EXPECT_TRUE(std::is_sorted(dates.cbegin(), dates.cend()));
    }
    // Each of its Z tickets holds its receipts, listed with it, whether or not they printed a
    // bill ticket.
    QMap<QString, qint64> parZ;
    for (const QStringList& r : lireCsv(fichiers.value(u"recus.csv"_s),
                                        u"paiement;date;montant_ttc;moyen;ticket;numero_ticket_z"_s)) {
        ASSERT_EQ(r.size(), 6) << r.join(u';').toStdString();
        parZ[r[5]] += qRound64(r[2].toDouble() * 100);
    }
    QMap<QString, qint64> totauxZ;
    for (const QStringList& r :
         lireCsv(fichiers.value(u"tickets_z.csv"_s), u"numero;debut;fin;total_ht;total_tva;total_ttc"_s)) {
        ASSERT_EQ(r.size(), 6) << r.join(u';').toStdString();
        if (qRound64(r[5].toDouble() * 100) != 0) {
            totauxZ[r[0]] = qRound64(r[5].toDouble() * 100);
        }
    }
    EXPECT_EQ(parZ, totauxZ);
    // Downloaded again, the same sealed file.
    EXPECT_EQ(owner.bytes(u"/archives/"_s + id + u"/content"_s),
              owner.bytes(u"/archives/"_s + id + u"/content"_s));
}

// The month before last, last month and last year, each once sealed: a sealed archive holds what
// its books and its till hold, in every file its manifest names, each with its fingerprint. An
// archive whose last service day is still running is being built.
TEST(DemoBooksE2e, ASealedArchiveHoldsItsBooksAndEveryFileItsManifestNames) {
    DemoApp demo;
    LivresOwner owner(demo.backend());
    const QDate ceMois(QDate::currentDate().year(), QDate::currentDate().month(), 1);
    const QDate anneeDerniere(QDate::currentDate().year() - 1, 1, 1);
    struct Cas {
        QString type;
        QString label;
        QDate debut;
        QDate fin;
    };
    const QList<Cas> cas{
        {u"MENSUELLE"_s, ceMois.addMonths(-2).toString(u"yyyy-MM"_s), ceMois.addMonths(-2),
         ceMois.addMonths(-1).addDays(-1)},
        {u"MENSUELLE"_s, ceMois.addMonths(-1).toString(u"yyyy-MM"_s), ceMois.addMonths(-1),
         ceMois.addDays(-1)},
        {u"ANNUELLE"_s, QString::number(anneeDerniere.year()), anneeDerniere,
         QDate(anneeDerniere.year(), 12, 31)},
    };
    const QJsonArray archives = QJsonDocument::fromJson(owner.bytes(u"/archives/by-resto/"_s + kLivresResto,
                                                                    {{u"limit"_s, u"100"_s}}))
                                    .array();
    const QDate jourDeService = demo::compta_ledger::jourDeService(QDateTime::currentDateTime());
    for (const Cas& c : cas) {
        SCOPED_TRACE(QString(c.type + u' ' + c.label).toStdString());
        QJsonObject archive;
        for (const QJsonValue& a : archives) {
            if (a["type"_L1].toString() == c.type && a["periode_label"_L1].toString() == c.label) {
                archive = a.toObject();
            }
        }
        ASSERT_FALSE(archive.isEmpty());
        if (jourDeService <= c.fin) {
            EXPECT_EQ(archive["statut"_L1].toString(), u"EN_GENERATION"_s) << "its last day's service runs";
            continue;
        }
        ASSERT_EQ(archive["statut"_L1].toString(), u"GENEREE"_s);
        verifierArchiveScellee(demo, owner, archive, c.debut, c.fin);
    }
}

// The demo started at moments around New Year: December and the year are sealed only once the
// service of 31/12 has ended (at 06:00) and its Z is made, and then hold that day's Z; the month
// before the first fiscal year the books hold is not archived, nor can it be asked for.
TEST(DemoBooksE2e, DecemberAndTheYearAreSealedOnceTheLastServiceHasEndedAndNothingBeforeTheBooks) {
    struct Moment {
        const char* quand;
        bool scellees;
    };
    for (const Moment& m : {Moment{"2027-01-01 05:00:00", false}, Moment{"2027-01-01 07:30:00", true},
                            Moment{"2027-01-05 14:00:00", true}}) {
        SCOPED_TRACE(m.quand);
        QTemporaryDir dossier;
        DemoProcess process(
            {u"--database"_s, dossier.filePath(u"demo.sqlite"_s), u"--receipts"_s, dossier.path()});
        if (!process.startAt(QString::fromLatin1(m.quand))) {
            GTEST_SKIP() << "libfaketime is not installed";
        }
        DemoHttp owner(process.baseUrl());
        const auto [connexion, jeton] = owner.post(
            u"/auth/login"_s,
            QJsonObject{{u"email"_s, u"camille@bistrot-halles.fr"_s}, {u"password"_s, u"Halles2026!"_s}});
        ASSERT_EQ(connexion, 200) << jeton.toStdString();
        owner.setToken(QJsonDocument::fromJson(jeton).object().value("access_token"_L1).toString());
        QHash<QString, QJsonObject> parPeriode;
        for (const QJsonValue& a :
             QJsonDocument::fromJson(
                 owner.bytes(u"/archives/by-resto/"_s + kLivresResto, {{u"limit"_s, u"100"_s}}))
                 .array()) {
            parPeriode.insert(a["type"_L1].toString() + u' ' + a["periode_label"_L1].toString(),
                              a.toObject());
        }
        EXPECT_FALSE(parPeriode.contains(u"MENSUELLE 2025-12"_s)) << "before the books";
        for (const QString& periode :
             {u"MENSUELLE 2026-12"_s, u"TRIMESTRIELLE 2026-Q4"_s, u"ANNUELLE 2026"_s}) {
            SCOPED_TRACE(periode.toStdString());
            ASSERT_TRUE(parPeriode.contains(periode));
            const QJsonObject archive = parPeriode.value(periode);
            EXPECT_EQ(archive["statut"_L1].toString(), m.scellees ? u"GENEREE"_s : u"EN_GENERATION"_s);
            if (!m.scellees) {
                continue;
            }
            EXPECT_GE(QDateTime::fromString(archive["generated_at"_L1].toString(), Qt::ISODateWithMs),
                      QDateTime(QDate(2027, 1, 1), QTime(6, 0)));
            // Its last Z is 31/12's.
            const QHash<QString, QByteArray> fichiers =
                lireTarGz(owner.bytes(u"/archives/"_s + archive["id"_L1].toString() + u"/content"_s));
            const QList<QStringList> z = lireCsv(fichiers.value(u"tickets_z.csv"_s),
                                                 u"numero;debut;fin;total_ht;total_tva;total_ttc"_s);
            ASSERT_FALSE(z.isEmpty());
            EXPECT_EQ(demo::compta_ledger::jourDeService(
                          QDateTime::fromString(z.last().value(2), Qt::ISODateWithMs)),
                      QDate(2026, 12, 31));
        }
        const auto [refus, raison] = owner.post(u"/archives/generate"_s, {{u"id_resto"_s, kLivresResto},
                                                                          {u"type"_s, u"MENSUELLE"_s},
                                                                          {u"year"_s, 2025},
                                                                          {u"month"_s, 12}});
        EXPECT_EQ(refus, 422);
        EXPECT_EQ(QJsonDocument::fromJson(raison).object().value("code"_L1).toString(),
                  u"PERIODE_HORS_EXERCICE"_s);
    }
}

}  // namespace
}  // namespace tavik::e2e
