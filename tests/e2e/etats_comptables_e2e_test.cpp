// The owner reads the demo restaurant's trial balance on a period of her choice, pages through
// the bank account's ledger, comes back to the balance on the same period, then reads the VAT
// return of last month; and reads the suppliers' and customers' accounts one at a time.

#include "areas/compta_ledger.h"
#include "e2e/demo_app.h"
#include "e2e/demo_http.h"
#include "features/staff/comptabilite/pages/balance_comptable_page.h"
#include "features/staff/comptabilite/pages/grand_livre_page.h"
#include "features/staff/comptabilite/widgets/etat_table_row.h"
#include "router/route_names.h"
#include "shared/widgets/pagination_bar.h"
#include "support/async_test.h"
#include "support/widget_test.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QDate>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPointer>

namespace tavik::e2e {
namespace {

using namespace Qt::StringLiterals;
using namespace comptabilite;

EtatTableRow* ligneDuCompte(QWidget* root, const QString& compte) {
    if (!root) {
        return {};
    }
    for (EtatTableRow* row : root->findChildren<EtatTableRow*>()) {
        if (row->isVisible() && row->property("shownTexts").toStringList().value(0) == compte) {
            return row;
        }
    }
    return nullptr;
}

TEST(EtatsComptablesE2e, TheOwnerReadsTheBalanceTheBankLedgerAndTheVatReturn) {
    DemoApp demo;
    demo.signInWithEmail(u"camille@bistrot-halles.fr"_s, u"Halles2026!"_s);
    ASSERT_TRUE(demo.reach(RouteNames::staffDashboard));
    ASSERT_TRUE(demo.openFromStaffSidebar(u"Balance et grand livre"_s));
    ASSERT_TRUE(demo.reach(RouteNames::staffComptabiliteBalance));
    ASSERT_TRUE(test::waitForText(&demo.app(), u"TOTAUX DE LA PÉRIODE"_s));
    demo.snapshotAtBothWidths(u"e2e_balance"_s);
    EXPECT_TRUE(test::expectNothingClipped(&demo.app()));

    // The last three months, from the shared date-range picker.
    QPointer balance = test::findByName<BalanceComptablePage>(&demo.app(), u"balanceComptablePage"_s);
    ASSERT_NE(balance, nullptr);
    test::click(test::findByName<QWidget>(&demo.app(), u"periodeEtatsSelector"_s));
    ASSERT_TRUE(test::waitForText(&demo.app(), u"3 derniers mois"_s));
    ASSERT_TRUE(test::clickText(&demo.app(), u"3 derniers mois"_s));
    test::click(test::findByName<QWidget>(&demo.app(), u"dateRangeApply"_s));
    const QDate today = QDate::currentDate();
    const QDate debut = QDate(today.year(), today.month(), 1).addMonths(-2);
    ASSERT_TRUE(test::waitUntil([&] { return balance && balance->debut() == debut; }));
    EXPECT_EQ(balance->fin(), QDate(today.year(), today.month(), 1).addMonths(1).addDays(-1));
    ASSERT_TRUE(test::waitUntil([&] { return ligneDuCompte(&demo.app(), u"512100"_s) != nullptr; }));

    // The bank account's ledger on that period, by pages of 100.
    test::click(ligneDuCompte(&demo.app(), u"512100"_s));
    ASSERT_TRUE(test::waitUntil([&] {
        return demo.location().startsWith(u"/staff/comptabilite/grand-livre/512100"_s);
    })) << demo.location().toStdString();
    ASSERT_TRUE(test::waitForText(&demo.app(), u"SOLDE FINAL"_s));
    const QPointer livre = test::findByName<GrandLivrePage>(&demo.app(), u"grandLivrePage"_s);
    ASSERT_NE(livre, nullptr);
    EXPECT_EQ(livre->debut(), debut);
    auto* pages = demo.app().findChild<PaginationBar*>();
    ASSERT_NE(pages, nullptr);
    ASSERT_TRUE(pages->hasNext()) << pages->text().toStdString();
    EXPECT_TRUE(pages->text().startsWith(u"1–100 sur "_s)) << pages->text().toStdString();
    demo.snapshotAtBothWidths(u"e2e_grand_livre"_s);
    EXPECT_TRUE(test::expectNothingClipped(&demo.app()));
    test::click(test::findByName<QWidget>(demo.app().findChild<PaginationBar*>(), u"paginationNext"_s));
    ASSERT_TRUE(test::waitUntil([&] {
        auto* bar = demo.app().findChild<PaginationBar*>();
        return bar && bar->text().startsWith(u"101–"_s);
    }));
    ASSERT_TRUE(livre) << "livre went while the events ran";
    EXPECT_EQ(livre->offset(), 100);

    // Back to the balance, on the same period.
    test::click(test::findByName<QWidget>(&demo.app(), u"listHeaderBack"_s));
    ASSERT_TRUE(demo.reach(RouteNames::staffComptabiliteBalance));
    balance = test::findByName<BalanceComptablePage>(&demo.app(), u"balanceComptablePage"_s);
    ASSERT_NE(balance, nullptr);
    EXPECT_EQ(balance->debut(), debut);
    ASSERT_TRUE(test::waitForText(&demo.app(), u"TOTAUX DE LA PÉRIODE"_s));

    // Last month's VAT return.
    ASSERT_TRUE(demo.openFromStaffSidebar(u"TVA CA3"_s));
    ASSERT_TRUE(demo.reach(RouteNames::staffComptabiliteTvaCa3));
    // Once the return replaced its loading shape.
    ASSERT_TRUE(test::waitUntil([&] {
        return test::findByName<QWidget>(&demo.app(), u"tvaTotalAPayer"_s) != nullptr &&
               test::findByName<QWidget>(&demo.app(), u"tvaSquelette"_s) == nullptr;
    }));
    EXPECT_NE(test::findByText(&demo.app(), u"Régime mensuel"_s), nullptr);
    EXPECT_NE(test::findByText(&demo.app(), u"TVA À PAYER"_s), nullptr);
    demo.snapshotAtBothWidths(u"e2e_tva_ca3"_s);
    EXPECT_TRUE(test::expectNothingClipped(&demo.app()));
}

}  // namespace
}  // namespace tavik::e2e

// The suppliers' and customers' accounts on screen as the FEC carries them: the ledger of 401000
// and 411000 is read one supplier or customer at a time, each line with the letter the FEC gives
// it, and the chart of accounts lists the restaurant's own suppliers.
namespace tavik::e2e {
namespace {
// Its own names: the end-to-end tests are compiled in batches.
namespace ledger_tiers {

using namespace Qt::StringLiterals;
using namespace comptabilite;

const QString kResto = u"resto-bistrot-halles"_s;

QList<QPair<QString, QString>> plage(const QDate& debut, const QDate& fin) {
    return {{u"id_resto"_s, kResto},
            {u"date_debut"_s, debut.toString(Qt::ISODate)},
            {u"date_fin"_s, fin.toString(Qt::ISODate)}};
}

// A line as both read it: its day, piece, amounts in cents and letter
// ("20261019 FAC-2026-0035 126000 0 AB").
QString cleDeLigne(const QString& jour, const QString& piece, qint64 debit, qint64 credit,
                   const QString& lettre) {
    return u"%1 %2 %3 %4 %5"_s.arg(jour, piece).arg(debit).arg(credit).arg(lettre);
}

qint64 centimesTexte(QString montant) {
    return qRound64(montant.replace(u',', u'.').toDouble() * 100.0);
}

// The last full year the books hold.
std::pair<QDate, QDate> anneeDerniere(demo::DemoBackend& backend) {
    const int annee = backend.now().toLocalTime().date().year() - 1;
    return {std::max(QDate(annee, 1, 1), demo::compta_ledger::premierJourDesLivres(backend.now())),
            QDate(annee, 12, 31)};
}

// For each collective account, each supplier or customer the ledger offers: its lines, filtered
// by the server, are the FEC's lines of that account under that auxiliary account, each with the
// FEC's letter; together they are the whole account.
TEST(LedgerTiersE2e, EachSupplierAndCustomerLedgerIsTheFecsLinesOfItsAuxiliaryAccountWithTheirLetters) {
    DemoApp demo;
    DemoHttp owner(demo.backend(), u"camille@bistrot-halles.fr"_s, u"Halles2026!"_s);
    const auto [debut, fin] = anneeDerniere(demo.backend());
    // The FEC's lines of the year by account and auxiliary account.
    QHash<QPair<QString, QString>, QStringList> fec;
    const QStringList lignesFec =
        QString::fromUtf8(owner.bytes(u"/fec/export"_s, plage(debut, fin))).split(u'\n', Qt::SkipEmptyParts);
    ASSERT_GT(lignesFec.size(), 1);
    for (qsizetype i = 1; i < lignesFec.size(); ++i) {
        const QStringList c = lignesFec[i].split(u'|');
        ASSERT_EQ(c.size(), 18) << lignesFec[i].toStdString();
        if (!c[6].isEmpty()) {
            fec[{c[4], c[6]}] << cleDeLigne(c[3], c[8], centimesTexte(c[11]), centimesTexte(c[12]), c[13]);
        }
    }
    int tiersLus = 0;
    for (const QString& compte : {u"401000"_s, u"411000"_s}) {
        SCOPED_TRACE(compte.toStdString());
        QList<QPair<QString, QString>> tout = plage(debut, fin);
        tout << QPair<QString, QString>{u"limit"_s, u"200"_s};
        const QJsonObject livre = owner.object(u"/etats-comptables/grand-livre/"_s + compte, tout);
        const QJsonArray tiers = livre["tiers"_L1].toArray();
        ASSERT_GE(tiers.size(), 4) << "the year's suppliers or customers";
        qint64 lignes = 0;
        for (const QJsonValue& t : tiers) {
            const QString aux = t["compte_aux_num"_L1].toString();
            SCOPED_TRACE(aux.toStdString());
            ++tiersLus;
            QList<QPair<QString, QString>> filtre = tout;
            filtre << QPair<QString, QString>{u"compte_aux_num"_s, aux};
            const QJsonObject sien = owner.object(u"/etats-comptables/grand-livre/"_s + compte, filtre);
            EXPECT_EQ(sien["compte_aux_num"_L1].toString(), aux);
            ASSERT_LE(sien["total_count"_L1].toInteger(), 200) << "one page holds them";
            QStringList lues;
            for (const QJsonValue& l : sien["lignes"_L1].toArray()) {
                EXPECT_EQ(l["compte_aux_num"_L1].toString(), aux);
                EXPECT_EQ(l["compte_aux_libelle"_L1].toString(), t["compte_aux_libelle"_L1].toString());
                lues << cleDeLigne(
                    QDate::fromString(l["date_ecriture"_L1].toString(), Qt::ISODate).toString(u"yyyyMMdd"_s),
                    l["piece_reference"_L1].toString(), centimesTexte(l["debit"_L1].toString()),
                    centimesTexte(l["credit"_L1].toString()), l["lettrage"_L1].toString());
            }
            QStringList attendues = fec.value({compte, aux});
            lues.sort();
            attendues.sort();
            EXPECT_EQ(lues, attendues);
            lignes += sien["total_count"_L1].toInteger();
        }
        EXPECT_EQ(lignes, livre["total_count"_L1].toInteger()) << "every line is of one of them";
    }
    EXPECT_GE(tiersLus, 8);
}

// The chart lists the restaurant's suppliers, each once under 401, and none it does not have.
TEST(LedgerTiersE2e, TheChartListsTheRestaurantsOwnSuppliers) {
    DemoApp demo;
    DemoHttp owner(demo.backend(), u"camille@bistrot-halles.fr"_s, u"Halles2026!"_s);
    QStringList attendus;
    for (const QJsonObject& f : demo.backend().store().where(u"fournisseurs"_s, u"id_resto"_s, kResto)) {
        attendus << u"Fournisseur — "_s + f.value("nom"_L1).toString();
    }
    ASSERT_GE(attendus.size(), 5);
    QStringList lus;
    for (const QJsonValue& l : QJsonDocument::fromJson(owner.bytes(u"/ligne-comptes/4/"_s)).array()) {
        if (l["numero"_L1].toString().startsWith(u"401"_s) && l["numero"_L1].toString() != u"401000"_s) {
            lus << l["libelle"_L1].toString();
        }
    }
    attendus.sort();
    lus.sort();
    EXPECT_EQ(lus, attendus);
}

// The lines the ledger shows, each as its texts joined.
QStringList lignesAffichees(QWidget* root) {
    QStringList out;
    for (EtatTableRow* row : root->findChildren<EtatTableRow*>()) {
        const QStringList textes = row->property("shownTexts").toStringList();
        if (row->isVisible() && !textes.isEmpty() && textes.first() != u"ÉCRITURE"_s) {
            out << textes.join(u" | "_s);
        }
    }
    return out;
}

TEST(LedgerTiersE2e, TheOwnerReadsOneSuppliersLinesOf401AndTheirLettering) {
    DemoApp demo({1280, 800});
    demo.signInWithEmail(u"camille@bistrot-halles.fr"_s, u"Halles2026!"_s);
    ASSERT_TRUE(demo.reach(RouteNames::staffDashboard));
    ASSERT_TRUE(demo.openFromStaffSidebar(u"Balance et grand livre"_s));
    ASSERT_TRUE(demo.reach(RouteNames::staffComptabiliteBalance));
    ASSERT_TRUE(test::waitForText(&demo.app(), u"TOTAUX DE LA PÉRIODE"_s));
    test::click(test::findByName<QWidget>(&demo.app(), u"periodeEtatsSelector"_s));
    ASSERT_TRUE(test::waitForText(&demo.app(), u"L'année dernière"_s));
    ASSERT_TRUE(test::clickText(&demo.app(), u"L'année dernière"_s));
    test::click(test::findByName<QWidget>(&demo.app(), u"dateRangeApply"_s));
    const QPointer balance = test::findByName<BalanceComptablePage>(&demo.app(), u"balanceComptablePage"_s);
    const int annee = QDate::currentDate().year() - 1;
    ASSERT_TRUE(test::waitUntil([&] { return balance && balance->debut().year() == annee; }));
    ASSERT_TRUE(test::waitUntil([&] { return ligneDuCompte(&demo.app(), u"401000"_s) != nullptr; }));
    test::click(ligneDuCompte(&demo.app(), u"401000"_s));
    ASSERT_TRUE(test::waitUntil([&] {
        return test::findByName<QComboBox>(&demo.app(), u"grandLivreTiers"_s) != nullptr;
    })) << demo.location().toStdString();
    QPointer livre = test::findByName<GrandLivrePage>(&demo.app(), u"grandLivrePage"_s);
    ASSERT_NE(livre, nullptr);

    // Metro's lines only, each naming it; its paid invoices carry their letter.
    ASSERT_TRUE(test::pickEntry(test::findByName<QComboBox>(&demo.app(), u"grandLivreTiers"_s),
                                u"Metro Paris Nation"_s));
    ASSERT_TRUE(test::waitUntil([&] {
        const QStringList lignes = lignesAffichees(&demo.app());
        return livre && livre->tiers() == u"four-metro"_s && !lignes.isEmpty() &&
               std::all_of(lignes.cbegin(), lignes.cend(),
                           [](const QString& l) { return l.contains(u"Metro Paris Nation"_s); });
    })) << lignesAffichees(&demo.app()).join(u"\n"_s).toStdString();
    const QStringList lignes = lignesAffichees(&demo.app());
    EXPECT_TRUE(std::any_of(lignes.cbegin(), lignes.cend(), [](const QString& l) {
        return l.contains(u"Lettrage "_s);
    })) << lignes.join(u"\n"_s).toStdString();
    EXPECT_EQ(test::findByName<QComboBox>(&demo.app(), u"grandLivreTiers"_s)->currentText(),
              u"Metro Paris Nation"_s);
    demo.snapshotAtBothWidths(u"e2e_grand_livre_fournisseur"_s);
    EXPECT_TRUE(test::expectNothingClipped(&demo.app()));

    // Back to every supplier.
    ASSERT_TRUE(test::pickEntry(test::findByName<QComboBox>(&demo.app(), u"grandLivreTiers"_s),
                                u"Tous les fournisseurs"_s));
    ASSERT_TRUE(test::waitUntil([&] { return livre && livre->tiers().isEmpty(); }));
}

}  // namespace ledger_tiers
}  // namespace
}  // namespace tavik::e2e
