// The demo restaurant's supplier payments as its owner uses them: the schedule filtered, a
// transfer confirmed, another rescheduled, then a payment recorded on an invoice's page; and the
// SEPA file of several transfers read back.

#include "core/api/app_exception.h"
#include "e2e/demo_app.h"
#include "features/staff/achats/factures/data/paiements_fournisseur_api.h"
#include "features/staff/achats/factures/pages/details_facture_page.h"
#include "features/staff/achats/factures/pages/echeancier_paiements_page.h"
#include "features/staff/achats/factures/widgets/paiement/echeancier_paiement_tile.h"
#include "features/staff/achats/factures/widgets/paiement/paiement_sheet_parts.h"
#include "features/staff/achats/factures/widgets/paiement/record_paiement_sheet.h"
#include "platform/os/os_services_provider.h"
#include "platform/os/recording_os_services.h"
#include "router/route_names.h"
#include "shared/components/confirm_dialog.h"
#include "shared/components/tavik_sheet_footer.h"
#include "shared/widgets/day_picker_sheet.h"
#include "support/async_test.h"
#include "support/widget_test.h"

#include <gtest/gtest.h>

#include <QCalendarWidget>
#include <QHash>
#include <QPointer>
#include <QPushButton>
#include <QTemporaryDir>
#include <QXmlStreamReader>

namespace tavik::e2e {
namespace {

using namespace Qt::StringLiterals;
using namespace achats;

// A null answer covers both a row that does not exist and one that is hidden, so the tests poll
// this for a row to appear and also for one to leave the filtered list. The tile belongs to the
// window and is looked up again at each use instead of being kept while events run.
EcheancierPaiementTile* paiementsE2eLigne(DemoApp& demo, const QString& id) {
    for (auto* t : demo.app().findChildren<EcheancierPaiementTile*>()) {
        if (t->paiement().id == id && t->isVisible()) {
            return t;
        }
    }
    return nullptr;
}

// The modal's content of that kind, or null.
template <class W>
W* paiementsE2eModal(DemoApp& demo) {
    QWidget* top = DemoApp::topModal(&demo.app());
    if (!top) {
        return nullptr;
    }
    // findChild looks only at descendants, so the modal's own widget has to be tried first;
    // otherwise a W shown directly as the modal would be missed.
    if (auto* self = qobject_cast<W*>(top)) {
        return self;
    }
    return top->findChild<W*>();
}

// True means only that the main button was clicked. The caller still has to wait for the toast or
// the change in the list. False means that no modal came up in time, or that the one on top holds
// no ConfirmDialog.
bool paiementsE2eConfirmer(DemoApp& demo) {
    if (!test::waitUntil([&] { return DemoApp::topModal(&demo.app()) != nullptr; })) {
        return false;
    }
    auto* dialog = DemoApp::topModal(&demo.app())->findChild<ConfirmDialog*>();
    if (!dialog) {
        return false;
    }
    test::click(dialog->footer()->primaryButton());
    return true;
}

// The steps share one application and one demo store, so their order matters: each starts from the
// page and the filter the previous one left.
TEST(PaiementsFournisseurE2e, TheOwnerConfirmsReschedulesThenRecordsAPayment) {
    // Declared before the application so that it is destroyed after it: the folder is deleted from
    // disk only once nothing in the demo can still use it.
    QTemporaryDir folder;
    // Kept under its concrete type to read the recorded calls at the end, while the provider
    // receives the same object as a plain OsServices.
    auto os = std::make_shared<RecordingOsServices>();
    os->setTemporaryFolder(folder.path());
    DemoApp demo({1280, 800}, {osServicesProvider.overrideWithValue(std::shared_ptr<OsServices>(os))});
    demo.signInWithEmail(u"camille@bistrot-halles.fr"_s, u"Halles2026!"_s);
    ASSERT_TRUE(demo.reach(RouteNames::staffDashboard)) << demo.location().toStdString();
    ASSERT_TRUE(demo.openFromStaffSidebar(u"Échéancier paiements"_s));
    ASSERT_TRUE(demo.reach(RouteNames::staffAchatsFacturesEcheancier));
    ASSERT_TRUE(test::waitForText(&demo.app(), u"Échéancier des paiements"_s));
    ASSERT_TRUE(test::waitUntil([&] { return paiementsE2eLigne(demo, u"pf-07-1"_s) != nullptr; }));
    // The overdue transfer and the one the bank sent back; every supplier of a scheduled transfer
    // has its bank details, so each can go into a transfer file.
    EXPECT_TRUE(test::findByText(&demo.app(), u"Provision insuffisante sur votre compte"_s));
    EXPECT_NE(paiementsE2eLigne(demo, u"pf-14-1"_s)->selection(), nullptr);
    demo.snapshotAtBothWidths(u"e2e_echeancier_paiements"_s);

    // The transfers to confirm: one confirmed.
    ASSERT_TRUE(test::clickText(&demo.app(), u"À confirmer"_s));
    // The absence of pf-07-1, on screen a moment ago, is what shows that the filter has been
    // applied; pf-06-1 alone might already have been visible before it.
    ASSERT_TRUE(test::waitUntil(
        [&] { return paiementsE2eLigne(demo, u"pf-06-1"_s) && !paiementsE2eLigne(demo, u"pf-07-1"_s); }));
    // The search starts from the row, so the same button on another row cannot be picked.
    test::click(
        test::findByName<QPushButton>(paiementsE2eLigne(demo, u"pf-06-1"_s), u"echeancierConfirmer"_s));
    ASSERT_TRUE(paiementsE2eConfirmer(demo));
    ASSERT_TRUE(demo.waitForToast(u"Virement confirmé"_s));
    // Once confirmed, the transfer no longer matches the filter, so its row leaves the list.
    ASSERT_TRUE(test::waitUntil([&] { return paiementsE2eLigne(demo, u"pf-06-1"_s) == nullptr; }));

    // A scheduled transfer moved to another day.
    ASSERT_TRUE(test::clickText(&demo.app(), u"À venir"_s));
    ASSERT_TRUE(test::waitUntil([&] { return paiementsE2eLigne(demo, u"pf-03-1"_s) != nullptr; }));
    paiementsE2eLigne(demo, u"pf-03-1"_s)->choisir(u"replanifier"_s);
    // The wait runs the event loop, which may delete the sheet; a QPointer then turns null where a
    // raw pointer would dangle.
    QPointer<DayPickerSheet> picker;
    ASSERT_TRUE(
        test::waitUntil([&] { return (picker = paiementsE2eModal<DayPickerSheet>(demo)) != nullptr; }));
    ASSERT_TRUE(picker) << "picker went while the events ran";
    // Counted from the day already selected, so the test depends on no fixed date. addDays carries
    // over the month's end: 30 June gives 3 July.
    const QDate jour = picker->calendar()->selectedDate().addDays(3);
    ASSERT_TRUE(picker) << "picker went while the events ran";
    picker->calendar()->setSelectedDate(jour);
    ASSERT_TRUE(test::clickText(picker, u"OK"_s));
    ASSERT_TRUE(demo.waitForToast(u"Paiement replanifié"_s));
    // The tile is fetched again at each poll and its optional date tested before it is read, since
    // the list may be reloading after the change.
    ASSERT_TRUE(test::waitUntil([&] {
        auto* t = paiementsE2eLigne(demo, u"pf-03-1"_s);
        return t && t->paiement().datePrevue && jourLocal(*t->paiement().datePrevue) == jour;
    }));

    // A payment made outside, recorded on its invoice's page.
    ASSERT_TRUE(test::clickText(&demo.app(), u"Exécutés"_s));
    ASSERT_TRUE(test::waitUntil([&] { return paiementsE2eLigne(demo, u"pf-04-1"_s) != nullptr; }));
    ASSERT_TRUE(test::clickText(paiementsE2eLigne(demo, u"pf-04-1"_s), u"Facture n°BLM-5520"_s));
    ASSERT_TRUE(test::waitUntil([&] { return demo.location().endsWith(u"/achat-04"_s); }))
        << demo.location().toStdString();
    ASSERT_TRUE(test::waitForText(&demo.app(), u"Reste à régler : 375,85 €"_s));
    demo.snapshotAtBothWidths(u"e2e_facture_paiements"_s);
    ASSERT_TRUE(test::clickText(&demo.app(), u"Marquer comme payée"_s));
    QPointer<RecordPaiementSheet> sheet;
    ASSERT_TRUE(
        test::waitUntil([&] { return (sheet = paiementsE2eModal<RecordPaiementSheet>(demo)) != nullptr; }));
    ASSERT_TRUE(sheet) << "sheet went while the events ran";
    // The sheet proposes the whole remainder and the test leaves it as it is, so 375,85 − 375,85
    // gives the 0,00 € awaited below.
    EXPECT_EQ(sheet->montant()->text(), u"375,85"_s);
    test::typeText(sheet->reference()->edit(), u"CHQ 1042"_s);
    test::click(sheet->footer()->primaryButton());
    ASSERT_TRUE(demo.waitForToast(u"Paiement enregistré"_s));
    ASSERT_TRUE(test::waitForText(&demo.app(), u"Reste à régler : 0,00 €"_s));
    EXPECT_TRUE(test::waitForText(&demo.app(), u"Réf : CHQ 1042"_s));
    // Nothing was opened outside the application.
    EXPECT_FALSE(os->callNames().contains(u"openUrl"_s));
    EXPECT_FALSE(os->callNames().contains(u"openFile"_s));
}

TEST(PaiementsFournisseurE2e, AGroupedSepaFileReadsBack) {
    DemoApp demo;
    demo.signInWithEmail(u"camille@bistrot-halles.fr"_s, u"Halles2026!"_s);
    ASSERT_TRUE(demo.reach(RouteNames::staffDashboard)) << demo.location().toStdString();
    // Taken from the running application's container, so the export works on the same demo data as
    // the signed-in session.
    const std::shared_ptr<PaiementsFournisseurApi> api =
        demo.container().read(paiementsFournisseurApiProvider);
    const QByteArray xml =
        test::runTask(api->exportPain001Groupe(u"resto-bistrot-halles"_s, {u"pf-03-1"_s, u"pf-07-1"_s}));
    QXmlStreamReader reader(xml);
    QStringList chemin;
    QStringList ordre;
    QStringList ibans;
    QStringList montants;
    // Texts are keyed by their full element path and appended in document order. For a path found
    // once per block, index 0 therefore belongs to the first PmtInf and index 1 to the second.
    QHash<QString, QStringList> textes;
    QString ns;
    while (!reader.atEnd()) {
        reader.readNext();
        if (reader.isStartElement()) {
            if (ns.isEmpty()) {
                ns = reader.namespaceUri().toString();
            }
            chemin << reader.name().toString();
            // At depth three the path is Document, CstmrCdtTrfInitn, then the element itself, so
            // only direct children are noted. The size is tested first, which keeps chemin[1] in
            // range.
            if (chemin.size() == 3 && chemin[1] == u"CstmrCdtTrfInitn"_s) {
                ordre << reader.name().toString();
            }
            if (reader.name() == u"InstdAmt"_s) {
                EXPECT_EQ(reader.attributes().value(u"Ccy"_s), u"EUR"_s);
            }
        } else if (reader.isEndElement()) {
            // An empty element also reports an end, so each push has its pop and the path returns
            // to the parent.
            chemin.removeLast();
        } else if (reader.isCharacters() && !reader.isWhitespace()) {
            textes[chemin.join(u'/')] << reader.text().toString();
        }
    }
    // atEnd() is also true after a parse error, so the loop alone does not prove that the whole
    // file was read.
    ASSERT_FALSE(reader.hasError()) << reader.errorString().toStdString();
    EXPECT_EQ(ns, u"urn:iso:std:iso:20022:tech:xsd:pain.001.001.09"_s);
    // One block per day asked of the bank: the overdue transfer today, the other on its own day.
    EXPECT_EQ(ordre, (QStringList{u"GrpHdr"_s, u"PmtInf"_s, u"PmtInf"_s}));
    const QString grp = u"Document/CstmrCdtTrfInitn/GrpHdr/"_s;
    const QString pmt = u"Document/CstmrCdtTrfInitn/PmtInf/"_s;
    const QString tx = pmt + u"CdtTrfTxInf/"_s;
    EXPECT_EQ(textes.value(grp + u"NbOfTxs"_s), QStringList{u"2"_s});
    EXPECT_EQ(textes.value(pmt + u"NbOfTxs"_s), (QStringList{u"1"_s, u"1"_s}));
    EXPECT_EQ(textes.value(grp + u"CtrlSum"_s), QStringList{u"2376.00"_s});  // 1416.00 + 960.00
    // In file order, the block for today comes first with 960.00, although its amount is the
    // second term of the header's sum.
    EXPECT_EQ(textes.value(pmt + u"CtrlSum"_s), (QStringList{u"960.00"_s, u"1416.00"_s}));
    EXPECT_EQ(textes.value(tx + u"Amt/InstdAmt"_s), (QStringList{u"960.00"_s, u"1416.00"_s}));
    EXPECT_EQ(textes.value(pmt + u"PmtMtd"_s), (QStringList{u"TRF"_s, u"TRF"_s}));
    EXPECT_EQ(textes.value(pmt + u"PmtTpInf/SvcLvl/Cd"_s), (QStringList{u"SEPA"_s, u"SEPA"_s}));
    EXPECT_EQ(textes.value(pmt + u"Dbtr/Nm"_s),
              (QStringList{u"Le Bistrot des Halles"_s, u"Le Bistrot des Halles"_s}));
    EXPECT_EQ(textes.value(tx + u"RmtInf/Ustrd"_s), (QStringList{u"CDC-874"_s, u"CDC-881"_s}));
    EXPECT_EQ(textes.value(tx + u"Cdtr/Nm"_s), (QStringList{u"Cave des Coteaux"_s, u"Cave des Coteaux"_s}));
    // ISO 20022 limits this identifier to 35 characters.
    for (const QString& id : textes.value(tx + u"PmtId/EndToEndId"_s)) {
        EXPECT_LE(id.size(), 35);
    }
    // The overdue one is asked for today, the other keeps the day it was planned for.
    const QStringList jours = textes.value(pmt + u"ReqdExctnDt/Dt"_s);
    ASSERT_EQ(jours.size(), 2);
    // Today is taken from the demo back-end's clock, as a local day, because the file carries a
    // date without a time.
    EXPECT_EQ(QDate::fromString(jours[0], Qt::ISODate), demo.backend().now().toLocalTime().date());
    EXPECT_GT(QDate::fromString(jours[1], Qt::ISODate), QDate::fromString(jours[0], Qt::ISODate));
    // Every IBAN of the file passes its check digits.
    QStringList comptes =
        textes.value(pmt + u"DbtrAcct/Id/IBAN"_s) + textes.value(tx + u"CdtrAcct/Id/IBAN"_s);
    // One debtor account per block and one creditor account per transfer: 2 + 2.
    ASSERT_EQ(comptes.size(), 4);
    for (const QString& iban : comptes) {
        // The IBAN check moves the country code and check digits to the end, reads letters as
        // numbers from A = 10 to Z = 35, and expects a remainder of 1 modulo 97.
        const QString tourne = iban.mid(4) + iban.left(4);
        int reste = 0;
        for (const QChar ch : tourne) {
            const int v = ch.isDigit() ? ch.digitValue() : ch.unicode() - 'A' + 10;
            // The remainder is carried along because the whole number would overflow an int. A
            // letter adds two decimal digits, hence the factor 100: from a remainder of 5, F (15)
            // gives 515, then 30.
            reste = (v >= 10 ? reste * 100 + v : reste * 10 + v) % 97;
        }
        EXPECT_EQ(reste, 1) << iban.toStdString();
    }
}

}  // namespace
}  // namespace tavik::e2e
