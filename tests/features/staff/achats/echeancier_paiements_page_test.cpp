// The payment schedule against the stand-in back-end: its figures around today, the two answers
// merged, the selection and the grouped SEPA export with its file, refusals and failed save, a
// row's action refused, and the real-time event of this restaurant or another.

#include "features/staff/achats/factures/pages/echeancier_paiements_page.h"
#include "core/ws/ws_dispatcher.h"
#include "features/staff/achats/factures/widgets/factures_stat_card.h"
#include "features/staff/achats/factures/widgets/paiement/echeancier_paiement_tile.h"
#include "platform/async/launch.h"
#include "platform/os/os_services_provider.h"
#include "platform/os/recording_os_services.h"
#include "shared/components/confirm_dialog.h"
#include "shared/components/kit_button.h"
#include "shared/components/tavik_modal.h"
#include "shared/components/tavik_sheet_footer.h"
#include "support/achats/factures_fixture.h"
#include "support/achats/paiements_fixture.h"
#include "support/async_test.h"
#include "support/staff_screen_test.h"
#include "support/widget_test.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QJsonArray>
#include <QJsonDocument>
#include <QPushButton>
#include <QTemporaryDir>

using namespace Qt::StringLiterals;

namespace tavik::achats {
namespace {

using test::paiementJson;
using test::StandInResponse;

// The rows straddle the fixed clock of 18 December 2026: a is due today, b was due yesterday, f is
// due tomorrow and c in eight days, while d awaits confirmation and e is already executed. Rows
// without a montant take the fixture's default, which the expected totals put at 100,00 €. Every
// figure the tests expect is derived from these dates and amounts, so changing one here means
// recomputing them.
QJsonArray echeancierPaiements() {
    return QJsonArray{
        paiementJson(u"a"_s, u"PLANIFIE"_s, {{"date_prevue", "2026-12-18T00:00:00"}}),
        paiementJson(u"b"_s, u"PLANIFIE"_s, {{"date_prevue", "2026-12-17T00:00:00"}, {"montant", "50.00"}}),
        paiementJson(u"c"_s, u"PLANIFIE"_s, {{"date_prevue", "2026-12-26T00:00:00"}, {"montant", "70.00"}}),
        paiementJson(
            u"d"_s, u"A_CONFIRMER"_s,
            {{"date_prevue", "2026-12-10T00:00:00"}, {"montant", "200.00"}, {"psp_status_reason", "AM04"}}),
        paiementJson(u"e"_s, u"EXECUTE"_s, {{"date_paiement", "2026-12-12T09:00:00Z"}}),
        paiementJson(u"f"_s, u"PLANIFIE"_s,
                     {{"date_prevue", "2026-12-19T00:00:00"}, {"fournisseur_iban_valide", QJsonValue()}}),
    };
}

// Shared set-up for the schedule tests. A test calls open() first: the other helpers go through
// page, which stays null until then.
class EcheancierPaiementsPageTest : public test::StaffScreenTest {
  protected:
    // Serves the payments and prepares the recording OS services before the page exists, because
    // building the page is what sends the requests. It returns a value, so its checks are EXPECT:
    // the ASSERT macros need a function returning void.
    EcheancierPaiementsPage* open(PermissionSet rights = {PermissionCode::facturesRead,
                                                          PermissionCode::paiementsFournisseurManage,
                                                          PermissionCode::paiementsFournisseurExecute},
                                  QSize size = {1280, 900}) {
        test::servePaiements(backend, echeancierPaiements());
        // The test keeps its own pointer to the object handed to the provider, so it can script
        // failures and read back the calls the page made.
        os = std::make_shared<RecordingOsServices>();
        os->setTemporaryFolder(folder.path());
        // The clock is fixed because "late", "upcoming" and the date in the exported file's name
        // all depend on today.
        start(rights, size, QDateTime(QDate(2026, 12, 18), QTime(10, 0)),
              {osServicesProvider.overrideWithValue(std::shared_ptr<OsServices>(os)),
               test::signedInOwnerOverride()});
        page = place(new EcheancierPaiementsPage(scope()));
        // One load of the list sends two GETs to this address. The tests that expect a reload
        // therefore count in steps of two.
        EXPECT_TRUE(backend.waitForRequests("GET", "/paiements-fournisseur/by-resto/r1", 2));
        // A request being sent does not mean its answer is on screen, so this also waits for a
        // row. Payment a has to stay visible under the filter the page opens with.
        EXPECT_TRUE(test::waitUntil([&] { return tile(u"a"_s) != nullptr; }));
        return page;
    }
    // Searches the page afresh on each call and returns null when the payment is not loaded or is
    // filtered out. Callers use that null to wait for a row to appear or to check that it is gone.
    EcheancierPaiementTile* tile(const QString& id) {
        for (auto* t : page->findChildren<EcheancierPaiementTile*>()) {
            if (t->paiement().id == id && t->isVisible()) {
                return t;
            }
        }
        return nullptr;
    }
    // Counts instead of stopping at the first match, so a payment present in both answers and
    // listed twice would give 2.
    int tiles(const QString& id) {
        int n = 0;
        for (auto* t : page->findChildren<EcheancierPaiementTile*>()) {
            n += t->paiement().id == id && !t->isHidden() ? 1 : 0;
        }
        return n;
    }
    // Polls, since toasts follow an asynchronous answer. The match is a substring of all toasts
    // joined by line breaks, so a title alone is enough, and text from an earlier toast still
    // counts.
    bool toastShown(const QString& text) {
        return test::waitUntil([&] { return toasts().join(u'\n').contains(text); });
    }
    // Presses the main button of the confirmation on top. A failed ASSERT here leaves only this
    // helper, and the calling test carries on.
    void confirm() {
        ASSERT_TRUE(test::waitUntil([&] { return topModal() != nullptr; }));
        auto* dialog = topModal()->findChild<ConfirmDialog*>();
        ASSERT_TRUE(dialog);
        test::click(dialog->footer()->primaryButton());
    }
    // Picks a, due today, and b, due yesterday: 100,00 € and 50,00 €, one of them late. Payment f
    // could not serve here, as its row has no box and selection() is null.
    void choisirDeux() {
        test::click(tile(u"a"_s)->selection());
        test::click(tile(u"b"_s)->selection());
        ASSERT_EQ(page->selection().size(), 2);
    }
    QString exportLabel() { return test::findByName<KitButton>(page, u"echeancierExport"_s)->fullText(); }

    EcheancierPaiementsPage* page = nullptr;
    std::shared_ptr<RecordingOsServices> os;
    QTemporaryDir folder;
};

TEST_F(EcheancierPaiementsPageTest, FiguresAroundTodayAndOneRowPerPayment) {
    open();
    const auto carte = [&](const QString& name) { return test::findByName<FacturesStatCard>(page, name); };
    // Only b counts as late. Payment d is dated 10 December, but it awaits confirmation and its
    // 200,00 € goes to that card instead.
    EXPECT_EQ(carte(u"echeancierCarteRetard"_s)->montantText(), u"50,00 €"_s);
    // 100,00 € for a plus 100,00 € for f. The missing IBAN check stops f from being selected, not
    // from being counted; c's 70,00 € lies outside the period.
    EXPECT_EQ(carte(u"echeancierCarteAVenir"_s)->montantText(),
              u"200,00 €"_s);  // today and tomorrow, not in eight days
    EXPECT_EQ(carte(u"echeancierCarteAVenir"_s)->compteText(), u"2 paiement(s)"_s);
    EXPECT_EQ(carte(u"echeancierCarteAConfirmer"_s)->montantText(), u"200,00 €"_s);
    // In both answers, listed once; its bank's reason under its date.
    EXPECT_EQ(tiles(u"d"_s), 1);
    // The row shows the bank's code AM04 as a sentence the user can read.
    EXPECT_TRUE(test::findByText(tile(u"d"_s), u"Provision insuffisante sur votre compte"_s));
    // No IBAN check: no box to tick, and the warning.
    EXPECT_EQ(tile(u"f"_s)->selection(), nullptr);
    EXPECT_TRUE(test::findByName<QWidget>(tile(u"f"_s), u"echeancierIbanManquant"_s));
    // With all three rights the menu has three entries; the phone test below, without the right to
    // execute, finds two.
    EXPECT_EQ(tile(u"a"_s)->entrees().size(), 3);
    // "À venir" leaves the executed payment out; "Exécutés" shows it alone.
    EXPECT_EQ(tiles(u"e"_s), 0);
    ASSERT_TRUE(test::clickText(page, u"Exécutés"_s));
    // Waiting for e first proves the new filter is applied, which gives the absence of a on the
    // next check its meaning.
    ASSERT_TRUE(test::waitUntil([&] { return tile(u"e"_s) != nullptr; }));
    EXPECT_EQ(tiles(u"a"_s), 0);
    // Goes back to the first filter so that the snapshot shows the upcoming list.
    ASSERT_TRUE(test::clickText(page, u"À venir"_s));
    ASSERT_TRUE(test::waitUntil([&] { return tile(u"a"_s) != nullptr; }));
    test::saveSnapshot(w(), u"echeancier_paiements_1280"_s);
    test::expectNothingClipped(w());
}

TEST_F(EcheancierPaiementsPageTest, GroupedExportOpensTheFileThenClearsTheSelection) {
    backend.on("POST", "/paiements-fournisseur/export-pain001",
               StandInResponse::bytes("<Document/>", "application/xml"));
    open();
    choisirDeux();
    EXPECT_EQ(exportLabel(), u"Exporter SEPA (2)"_s);
    // 100,00 € for a plus 50,00 € for b.
    EXPECT_EQ(test::findByName<KitButton>(page, u"echeancierExport"_s)->toolTip(),
              u"Total sélection : 150,00 €"_s);
    // A filter that hides them keeps them selected.
    ASSERT_TRUE(test::clickText(page, u"Annulés"_s));
    // The empty message shows that both rows have left the screen before the label is read again.
    ASSERT_TRUE(test::waitForText(page, u"Aucun paiement ne correspond à ce filtre."_s));
    EXPECT_EQ(exportLabel(), u"Exporter SEPA (2)"_s);
    // The export starts while neither selected row is displayed, so the two ids checked in the
    // request below come from the selection and not from the visible rows.
    test::click(test::findByName<KitButton>(page, u"echeancierExport"_s));
    ASSERT_TRUE(test::waitForText(topModal(), u"Exporter le fichier SEPA ?"_s));
    confirm();
    ASSERT_TRUE(toastShown(u"Fichier SEPA généré"_s));
    // One of the two was planned yesterday: the file asks for it today, and says so.
    EXPECT_TRUE(
        toastShown(u"Importez le fichier dans votre banque puis confirmez chaque virement. Le virement en "
                   u"retard y est demandé pour aujourd'hui."_s));
    // A single request carries both ids: the export is grouped, not one call per payment.
    const auto sent = backend.requests("POST", "/paiements-fournisseur/export-pain001");
    ASSERT_EQ(sent.size(), 1);
    EXPECT_EQ(QJsonDocument::fromJson(sent[0].body).object().value("paiement_ids"_L1).toArray().size(), 2);
    EXPECT_TRUE(page->selection().isEmpty());
    EXPECT_TRUE(os->callNames().contains(u"openFile"_s));
    // Two GETs from opening the page and two from the reload after the export.
    EXPECT_TRUE(backend.waitForRequests("GET", "/paiements-fournisseur/by-resto/r1", 4));
}

TEST_F(EcheancierPaiementsPageTest, AFileNeitherOpenedNorSavedIsNotAnnouncedAsMade) {
    backend.on("POST", "/paiements-fournisseur/export-pain001",
               StandInResponse::bytes("<Document/>", "application/xml"));
    open();
    // Both ways out are made to fail. Opening the file is refused, and the path queued for the
    // save dialog lies in a folder that was never created, so writing there fails too.
    os->setOpenSucceeds(false);
    os->queueSavePath(folder.path() + u"/absent/pain.xml"_s);
    choisirDeux();
    test::click(test::findByName<KitButton>(page, u"echeancierExport"_s));
    confirm();
    // The failure toast marks the end of the attempt; only after it can the absence of the success
    // toast be checked.
    ASSERT_TRUE(toastShown(u"Fichier non enregistré"_s));
    EXPECT_FALSE(toasts().join(u'\n').contains(u"Fichier SEPA généré"_s));
    // The payments were exported all the same: the list reloads without them selected.
    EXPECT_TRUE(page->selection().isEmpty());
    EXPECT_TRUE(backend.waitForRequests("GET", "/paiements-fournisseur/by-resto/r1", 4));
    // The options exist only if a save dialog was requested, so this must hold before they are
    // dereferenced.
    ASSERT_TRUE(os->lastSaveOptions());
    // The date comes from the fixed clock, 18 December 2026. Only the start is compared, which
    // leaves the rest of the name free.
    EXPECT_TRUE(os->lastSaveOptions()->suggestedName.startsWith(u"pain001-20261218"_s))
        << os->lastSaveOptions()->suggestedName.toStdString();
}

TEST_F(EcheancierPaiementsPageTest, ARefusedExportKeepsTheSelection) {
    // The code in the body selects the precise message expected below; the detail "non" is not
    // what the user reads.
    backend.on(
        "POST", "/paiements-fournisseur/export-pain001",
        StandInResponse::json(QJsonObject{{"detail", "non"}, {"code", "PAIEMENT_STATUT_INVALIDE"}}, 409));
    open();
    choisirDeux();
    test::click(test::findByName<KitButton>(page, u"echeancierExport"_s));
    confirm();
    ASSERT_TRUE(toastShown(u"Export impossible | Un des paiements sélectionnés n'est plus exportable"_s))
        << toasts().join(u'\n').toStdString();
    // Unlike the failed save above, nothing was exported, so both payments stay ticked and the
    // page must leave its exporting state for another try.
    EXPECT_EQ(page->selection().size(), 2);
    EXPECT_FALSE(page->exportEnCours());
}

TEST_F(EcheancierPaiementsPageTest, AConfirmationRefusedLeavesTheRowIdle) {
    // This 409 carries no code, only a detail, and the page answers with its own sentence about a
    // payment already executed or cancelled.
    backend.on("POST", "/paiements-fournisseur/d/confirmer",
               StandInResponse::json(QJsonObject{{"detail", "déjà"}}, 409));
    open();
    ASSERT_TRUE(test::waitUntil([&] { return tile(u"d"_s) != nullptr; }));
    test::click(test::findByName<QPushButton>(tile(u"d"_s), u"echeancierConfirmer"_s));
    // The dialog names the amount and supplier of the row clicked, so a mix-up between rows would
    // show here.
    ASSERT_TRUE(test::waitForText(topModal(),
                                  u"200,00 € vers Fournisseur d. La facture sera marquée payée et "
                                  u"l'écriture comptable générée."_s));
    confirm();
    ASSERT_TRUE(toastShown(u"Erreur | Action impossible : le paiement a déjà été exécuté ou annulé."_s));
    // The row must exist and no longer carry its busy marker. Testing the tile first avoids
    // searching inside a null one if the row is absent at that moment.
    ASSERT_TRUE(test::waitUntil(
        [&] { return tile(u"d"_s) && !test::findByName<QWidget>(tile(u"d"_s), u"echeancierOccupe"_s); }));
}

TEST_F(EcheancierPaiementsPageTest, OnlyThisRestaurantsEventReloadsTheList) {
    open();
    // Lets pending work finish before counting, so that a late request from opening is not
    // mistaken for a reload.
    test::flushEvents();
    const int avant = backend.requests("GET", "/paiements-fournisseur/by-resto/r1").size();
    const std::shared_ptr<WsDispatcher> dispatcher = scope().read(wsDispatcherProvider);
    const Json autre = Json::parse(R"({"event":"paiement_fournisseur_updated","id_resto":"r2"})");
    // An event for restaurant r2, then one naming no restaurant: neither may reload the list.
    launch(nullptr, dispatcher->dispatch(autre));
    const Json sans = Json::parse(R"({"event":"paiement_fournisseur_updated"})");
    launch(nullptr, dispatcher->dispatch(sans));
    // A reload would start asynchronously, so the queue is emptied before checking that the count
    // has not moved.
    test::flushEvents();
    EXPECT_EQ(backend.requests("GET", "/paiements-fournisseur/by-resto/r1").size(), avant);
    const Json nous = Json::parse(R"({"event":"paiement_fournisseur_updated","id_resto":"r1"})");
    launch(nullptr, dispatcher->dispatch(nous));
    // The same event for r1 does reload, with the usual two GETs. This also shows that the silence
    // above was not due to an unknown event name.
    EXPECT_TRUE(backend.waitForRequests("GET", "/paiements-fournisseur/by-resto/r1", avant + 2));
}

TEST_F(EcheancierPaiementsPageTest, RightsDecideTheRowsActionsOnAPhone) {
    // Manage without execute: rescheduling and cancelling remain, confirming and exporting go.
    open({PermissionCode::facturesRead, PermissionCode::paiementsFournisseurManage}, {390, 844});
    EXPECT_FALSE(test::findByName<QPushButton>(tile(u"d"_s), u"echeancierConfirmer"_s));
    QStringList valeurs;
    for (const EntreeMenuPaiement& e : tile(u"a"_s)->entrees()) {
        valeurs << e.valeur;
    }
    // Joining the values checks their order as well as their presence.
    EXPECT_EQ(valeurs.join(u','), u"replanifier,annuler"_s);
    // Without the right to execute, no export button even with a selection.
    test::click(tile(u"a"_s)->selection());
    // The button is still found by name but hidden, so visibility is what is tested, not
    // existence.
    EXPECT_FALSE(test::findByName<KitButton>(page, u"echeancierExport"_s)->isVisible());
    test::saveSnapshot(w(), u"echeancier_paiements_390"_s);
    test::expectNothingClipped(w());
}

}  // namespace
}  // namespace tavik::achats
