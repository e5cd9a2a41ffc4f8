// The payment cards of a purchase's page against the stand-in back-end: what the amounts and the
// rights offer, a transfer in flight, a credit note, recording a payment, a payment's SEPA file,
// and the real-time event of this restaurant or another.

#include "core/ws/ws_dispatcher.h"
#include "features/staff/achats/factures/pages/details_facture_page.h"
#include "features/staff/achats/factures/widgets/paiement/facture_paiements.h"
#include "features/staff/achats/factures/widgets/paiement/paiement_sheet_parts.h"
#include "features/staff/achats/factures/widgets/paiement/record_paiement_sheet.h"
#include "platform/async/launch.h"
#include "platform/os/os_services_provider.h"
#include "platform/os/recording_os_services.h"
#include "router/app_router.h"
#include "shared/components/tavik_modal.h"
#include "shared/components/tavik_sheet_footer.h"
#include "support/achats/factures_fixture.h"
#include "support/achats/paiements_fixture.h"
#include "support/async_test.h"
#include "support/staff_screen_test.h"
#include "support/widget_test.h"

#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonDocument>
#include <QPushButton>
#include <QTemporaryDir>

using namespace Qt::StringLiterals;

namespace tavik::achats {
namespace {

using test::paiementJson;
using test::StandInResponse;

// Builds purchase a1 with amounts that fit together: 300,00 € in total, 100,00 € paid, 200,00 €
// remaining, of which 50,00 € is committed and 150,00 € is still to commit. None of these is
// computed from the payments passed in, so a test whose payments change the picture must override
// the amounts itself.
QJsonObject achatAvecPaiements(const QJsonArray& paiements, const QJsonObject& overrides = {}) {
    QJsonObject json = test::achatJson(u"a1"_s, 1,
                                       {{"fournisseur_id", "f1"},
                                        {"montant_ttc", "300.00"},
                                        {"montant_paye", "100.00"},
                                        {"montant_restant", "200.00"},
                                        {"montant_engage", "50.00"},
                                        {"montant_restant_a_engager", "150.00"},
                                        {"paiements", paiements}});
    // Inserting an existing key replaces its value, so overrides win over the defaults, and a JSON
    // null can blank a field.
    for (auto it = overrides.begin(); it != overrides.end(); ++it) {
        json.insert(it.key(), it.value());
    }
    return json;
}

// Shared set-up for the purchase page. open() comes first in each test, and a second open() in the
// same test needs stop() before it.
class FacturePaiementsCardsTest : public test::StaffScreenTest {
  protected:
    // The routes are registered before the page is built, since the page loads its purchase on its
    // own. The defaults give the full payment rights on a desktop window; tests narrow either one.
    DetailsFacturePage* open(const QJsonObject& achat,
                             PermissionSet rights = {PermissionCode::achatsRead,
                                                     PermissionCode::paiementsFournisseurManage,
                                                     PermissionCode::paiementsFournisseurExecute},
                             QSize size = {1280, 900}) {
        backend.on("GET", "/achats/a1", StandInResponse::json(achat));
        // The page also asks for the purchase's stock documents; an empty list keeps them out of
        // these tests.
        backend.on("GET", "/documents-stock/by-achat/a1", StandInResponse::json(QJsonArray()));
        os = std::make_shared<RecordingOsServices>();
        os->setTemporaryFolder(folder.path());
        start(rights, size, QDateTime(QDate(2026, 12, 18), QTime(10, 0)),
              {osServicesProvider.overrideWithValue(std::shared_ptr<OsServices>(os)),
               test::signedInOwnerOverride()});
        // The router is attached to the scope that start() has just set up, before the page that
        // uses this scope is built.
        scope().read(appRouterProvider)->attach(scope());
        page = place(new DetailsFacturePage(scope(), u"a1"_s));
        // The main card appears once the purchase has loaded, which makes it the signal that the
        // page is ready. The flush after it lets remaining work settle.
        EXPECT_TRUE(
            test::waitUntil([&] { return test::findByName<QWidget>(page, u"carteHero"_s) != nullptr; }));
        test::flushEvents();
        return page;
    }
    // Polls until the text appears somewhere in the toasts shown so far, as they follow
    // asynchronous answers.
    bool toastShown(const QString& text) {
        return test::waitUntil([&] { return toasts().join(u'\n').contains(text); });
    }
    // All rows share one object name, so the paiementId property tells them apart. Returns null
    // when no visible row has that id.
    QWidget* ligne(const QString& id) {
        for (QWidget* row : page->findChildren<QWidget*>(u"paiementEnregistre"_s)) {
            if (row->property("paiementId").toString() == id && row->isVisible()) {
                return row;
            }
        }
        return nullptr;
    }

    DetailsFacturePage* page = nullptr;
    std::shared_ptr<RecordingOsServices> os;
    QTemporaryDir folder;
};

TEST_F(FacturePaiementsCardsTest, AmountsRowsAndTheButtonsTheyOffer) {
    // The two live payments, 30,00 € planned and 20,00 € to confirm, add up to the 50,00 €
    // committed in the purchase. p3 is cancelled with a note, and p4 has a null status.
    open(achatAvecPaiements(
        {paiementJson(u"p1"_s, u"PLANIFIE"_s, {{"montant", "30.00"}, {"date_prevue", "2026-12-20T00:00:00"}}),
         paiementJson(u"p2"_s, u"A_CONFIRMER"_s, {{"montant", "20.00"}, {"psp_status_reason", "AM04"}}),
         paiementJson(u"p3"_s, u"ANNULE"_s, {{"notes", "doublon"}}),
         paiementJson(u"p4"_s, QString(), {{"statut", QJsonValue()}})}));
    // Paid over total, as given by the purchase: the cancelled p3 and the other rows do not alter
    // it.
    ASSERT_TRUE(test::waitForText(page, u"100,00 € / 300,00 €"_s));
    EXPECT_TRUE(test::findByText(page, u"Reste à régler : 200,00 €"_s));
    EXPECT_TRUE(test::findByText(page, u"dont 50,00 € programmés"_s));
    EXPECT_TRUE(test::findByText(page, u"Payer le virement programmé"_s));
    // 150,00 € is still to commit, so scheduling another transfer stays on offer next to paying
    // the one already planned.
    EXPECT_TRUE(test::findByText(page, u"Programmer"_s));
    EXPECT_TRUE(test::findByText(page, u"Marquer comme payée"_s));
    EXPECT_TRUE(test::findByText(page, u"Paiements enregistrés"_s));
    ASSERT_TRUE(ligne(u"p2"_s));
    // The reason AM04 is shown as a sentence, in the same words as on the schedule page.
    EXPECT_TRUE(test::findByText(ligne(u"p2"_s), u"Provision insuffisante sur votre compte"_s));
    EXPECT_TRUE(test::findByName<QPushButton>(ligne(u"p2"_s), u"paiementEnregistreConfirmer"_s));
    EXPECT_TRUE(test::findByText(ligne(u"p3"_s), u"Note : doublon"_s));
    EXPECT_TRUE(test::findByText(ligne(u"p1"_s), u"Aucune"_s));
    // A null status must not drop the payment: its row is still drawn, labelled as external.
    EXPECT_TRUE(test::findByText(ligne(u"p4"_s), u"Externe"_s));
    test::saveSnapshot(w(), u"facture_cartes_paiement_1280"_s);
    test::expectNothingClipped(w());
}

TEST_F(FacturePaiementsCardsTest, ManageWithoutExecuteAndATransferInFlight) {
    // Without the right to execute, scheduling stays, while the main payment button and the row's
    // confirm button are absent even though p1 awaits confirmation.
    open(achatAvecPaiements({paiementJson(u"p1"_s, u"A_CONFIRMER"_s)}),
         {PermissionCode::achatsRead, PermissionCode::paiementsFournisseurManage});
    ASSERT_TRUE(test::waitForText(page, u"Programmer"_s));
    EXPECT_FALSE(test::findByName<QPushButton>(page, u"paiementPrincipal"_s));
    EXPECT_FALSE(test::findByName<QPushButton>(page, u"paiementEnregistreConfirmer"_s));
    // Ends the first session so that open() can start another with its default rights, this time
    // including execution.
    stop();
    // The transfer under way covers all of the remaining 200,00 €, leaving 0 to commit. The main
    // action becomes resuming it, and a note tells the user it is in flight.
    open(achatAvecPaiements({paiementJson(u"p1"_s, u"INITIE"_s, {{"montant", "200.00"}})},
                            {{"montant_engage", "200.00"}, {"montant_restant_a_engager", "0"}}));
    ASSERT_TRUE(test::waitForText(page, u"Reprendre le virement en cours"_s));
    EXPECT_TRUE(test::findByName<QWidget>(page, u"paiementNoteEnVol"_s));
    test::saveSnapshot(w(), u"facture_cartes_paiement_en_vol"_s);
}

TEST_F(FacturePaiementsCardsTest, ACreditNoteIsRefundedOrDeductedNeverTransferred) {
    // Same amounts, but as a credit note the money comes in: the 200,00 € is to be received, and
    // the actions become a refund or a deduction.
    open(achatAvecPaiements({}, {{"type", "AVOIR"}}),
         {PermissionCode::achatsRead, PermissionCode::paiementsFournisseurManage,
          PermissionCode::paiementsFournisseurExecute},
         {390, 844});
    ASSERT_TRUE(test::waitForText(page, u"Enregistrer un remboursement"_s));
    EXPECT_TRUE(test::findByText(page, u"Marquer comme imputé"_s));
    EXPECT_TRUE(test::findByText(page, u"Reste à recevoir : 200,00 €"_s));
    EXPECT_TRUE(test::findByText(page, u"Aucun règlement"_s));
    // The rights include execution here, so it is the credit note itself that removes the transfer
    // button.
    EXPECT_FALSE(test::findByName<QPushButton>(page, u"paiementPrincipal"_s));
    // With no button to press, the handler is called directly to check that it refuses by itself.
    // The purchase goes through text because the fixture builds Qt JSON while fromJson takes the
    // other Json type.
    launch(page, page->paiements()->onProgrammer(Facture::fromJson(
                     Json::parse(QJsonDocument(achatAvecPaiements({}, {{"type", "AVOIR"}})).toJson()))));
    // The refusal is awaited first; only then does the absence of a modal show that no sheet was
    // opened.
    ASSERT_TRUE(toastShown(u"Impossible sur un avoir"_s));
    EXPECT_EQ(topModal(), nullptr);
    test::saveSnapshot(w(), u"facture_cartes_avoir_390"_s);
    test::expectNothingClipped(w());
}

TEST_F(FacturePaiementsCardsTest, RecordingAPaymentReloadsThePurchase) {
    backend.on("POST", "/paiements-fournisseur/", StandInResponse::json(QJsonObject{{"id", "p9"}}, 201));
    // Nothing is committed, so the whole 200,00 € remaining can still be paid, and the sheet is
    // expected to propose that amount.
    open(achatAvecPaiements({}, {{"montant_engage", "0"}, {"montant_restant_a_engager", "200.00"}}));
    ASSERT_TRUE(test::clickText(page, u"Marquer comme payée"_s));
    ASSERT_TRUE(test::waitUntil([&] { return topModal() != nullptr; }));
    auto* sheet = topModal()->findChild<RecordPaiementSheet*>();
    ASSERT_TRUE(sheet);
    // The field is prefilled in French notation, with a decimal comma, whereas the purchase
    // carries "200.00". The test submits it as proposed.
    EXPECT_EQ(sheet->montant()->text(), u"200,00"_s);
    test::click(sheet->footer()->primaryButton());
    ASSERT_TRUE(toastShown(u"Paiement enregistré | La facture a été mise à jour avec votre paiement."_s));
    // One GET from opening the page and one after the payment is recorded.
    EXPECT_TRUE(backend.waitForRequests("GET", "/achats/a1", 2));
}

TEST_F(FacturePaiementsCardsTest, APaymentsFileIsNamedAfterTheInvoiceOrThePayment) {
    backend.on("POST", "/paiements-fournisseur/p1/export-pain001",
               StandInResponse::bytes("<Document/>", "application/xml"));
    // With a null invoice number, the file name has to fall back on the payment's id.
    open(achatAvecPaiements({paiementJson(u"p1"_s, u"PLANIFIE"_s)}, {{"numero_facture", QJsonValue()}}));
    // Refusing to open the file leads to the save dialog, whose options hold the suggested name.
    // The queued path is in a folder that does not exist, so the save fails as well.
    os->setOpenSucceeds(false);
    os->queueSavePath(folder.path() + u"/absent/f.xml"_s);
    // The handler receives the purchase and the payment as separate arguments, so this purchase
    // can have an empty payment list.
    const Facture f = Facture::fromJson(
        Json::parse(QJsonDocument(achatAvecPaiements({}, {{"numero_facture", QJsonValue()}})).toJson()));
    const PaiementFournisseur p = PaiementFournisseur::fromJson(
        Json::parse(QJsonDocument(paiementJson(u"p1"_s, u"PLANIFIE"_s)).toJson()));
    // Passes the menu entry's value straight to the handler, without opening the menu.
    page->paiements()->onPaiementMenuSelected(f, p, u"export"_s);
    ASSERT_TRUE(toastShown(
        u"Fichier non enregistré | Le fichier SEPA n'a pas pu être ouvert ni enregistré, réessayez."_s));
    // Checked before dereferencing: without a save dialog there are no options to read.
    ASSERT_TRUE(os->lastSaveOptions());
    EXPECT_EQ(os->lastSaveOptions()->suggestedName, u"virement-sepa-p1.xml"_s);
    // Reached after the failure toast, so a success message would already have had its chance to
    // appear.
    EXPECT_FALSE(toasts().join(u'\n').contains(u"Fichier SEPA généré"_s));
}

TEST_F(FacturePaiementsCardsTest, OnlyThisRestaurantsEventReloadsThePurchase) {
    open(achatAvecPaiements({}));
    // Settles the requests from opening, so the count taken next is a stable starting point.
    test::flushEvents();
    const int avant = backend.requests("GET", "/achats/a1").size();
    const std::shared_ptr<WsDispatcher> dispatcher = scope().read(wsDispatcherProvider);
    // This event names the very purchase on screen but another restaurant, and the restaurant
    // decides: no reload.
    const Json autre =
        Json::parse(R"({"event":"paiement_fournisseur_updated","id_resto":"r2","achat_id":"a1"})");
    launch(nullptr, dispatcher->dispatch(autre));
    test::flushEvents();
    EXPECT_EQ(backend.requests("GET", "/achats/a1").size(), avant);
    // No achat_id here, and the page still reloads: an event of its own restaurant is enough.
    const Json nous = Json::parse(R"({"event":"paiement_fournisseur_updated","id_resto":"r1"})");
    launch(nullptr, dispatcher->dispatch(nous));
    // One more GET of the purchase, where the schedule page sends two for its list.
    EXPECT_TRUE(backend.waitForRequests("GET", "/achats/a1", avant + 1));
}

}  // namespace
}  // namespace tavik::achats
