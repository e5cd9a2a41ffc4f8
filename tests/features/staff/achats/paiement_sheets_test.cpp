// The payment sheets against the stand-in back-end with the fake clock: paying through the
// payment provider (planning under one key, the bank's page, a check every 3 s, the bank's answers
// and reasons, a slow check, reprise, a cut after planning), the over-payment banner, the ceiling,
// the SEPA file opened, saved, cancelled, failed or refused, the blocked panels, and the record and
// schedule sheets' requests.

#include "core/offline/offline_test_session.h"
#include "features/staff/achats/factures/models/facture.h"
#include "features/staff/achats/factures/widgets/paiement/paiement_sheet_parts.h"
#include "features/staff/achats/factures/widgets/paiement/payer_maintenant_sheet.h"
#include "features/staff/achats/factures/widgets/paiement/programmer_paiement_sheet.h"
#include "features/staff/achats/factures/widgets/paiement/record_paiement_sheet.h"
#include "features/staff/achats/factures/widgets/paiement/sur_paiement_banner.h"
#include "platform/async/launch.h"
#include "platform/os/os_services_provider.h"
#include "platform/os/recording_os_services.h"
#include "platform/time/fake_clock.h"
#include "shared/components/tavik_modal.h"
#include "shared/components/tavik_sheet_footer.h"
#include "shared/widgets/day_picker_sheet.h"
#include "shared/widgets/kit_drop_down.h"
#include "support/achats/factures_fixture.h"
#include "support/achats/paiements_fixture.h"
#include "support/async_test.h"
#include "support/staff_screen_test.h"
#include "support/widget_test.h"

#include <gtest/gtest.h>

#include <QCalendarWidget>
#include <QComboBox>
#include <QJsonArray>
#include <QJsonDocument>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTemporaryDir>

using namespace Qt::StringLiterals;

namespace tavik::achats {
namespace {

using namespace std::chrono_literals;
using test::StandInResponse;

// Starts from a 121.00 invoice with nothing engaged and lets the overrides win key by key. The
// object is written out as text and parsed again because the record's reader takes the program's
// own Json type, not Qt's. Tests that change the amounts should keep the three of them consistent:
// remaining, remaining to engage, and engaged.
Facture factureAPayer(const QJsonObject& overrides = {}) {
    QJsonObject json = test::achatJson(u"a1"_s, 1,
                                       {{"fournisseur_id", "f1"},
                                        {"numero_facture", "F/2024 001"},
                                        {"montant_restant", "121.00"},
                                        {"montant_restant_a_engager", "121.00"},
                                        {"montant_engage", "0"}});
    // insert() replaces the value of a key that is already there, so an override is never a
    // duplicate. A default QJsonValue() is a JSON null, so {"fournisseur_id", QJsonValue()} leaves
    // the key present with null rather than removing it.
    for (auto it = overrides.begin(); it != overrides.end(); ++it) {
        json.insert(it.key(), it.value());
    }
    return Facture::fromJson(Json::parse(QJsonDocument(json).toJson()));
}

// The IBAN goes in exactly as given, so a test can pass a lower-case, spaced or invalid one. The
// BIC is in lower case with blanks around it, so that finding "CMCIFR2AXXX" on the sheet proves it
// was trimmed and put in capitals.
QJsonObject sheetsFournisseur(const QJsonValue& iban) {
    return QJsonObject{{"id", "f1"},
                       {"nom", "Cave des Coteaux"},
                       {"actif", true},
                       {"id_resto", "r1"},
                       {"created_at", "2026-01-01T00:00:00Z"},
                       {"updated_at", "2026-01-01T00:00:00Z"},
                       {"iban", iban},
                       {"bic", " cmcifr2axxx "}};
}

// A body that is not a JSON object gives an empty object here, not an error. Its values then read
// as undefined, and the comparison in the test fails with them.
QJsonObject corps(const test::RecordedRequest& r) {
    return QJsonDocument::fromJson(r.body).object();
}

// The tests share one order: register the back-end's answers, call demarrer(), then open a sheet,
// so that its first requests already find an answer. After that, time moves only when avancer()
// moves the fake clock, and a sheet's outcome is read from resultat once ferme is true.
class PaiementSheetsTest : public test::StaffScreenTest {
  protected:
    // The default time has 52 seconds on purpose: the record test expects 14:37:00 in its body,
    // which a clock set on a whole minute could not tell apart from seconds that were kept. The OS
    // services object must exist before start(), because the override passed there takes the
    // pointer by value.
    void demarrer(const QDateTime& maintenant = QDateTime(QDate(2026, 12, 18), QTime(14, 37, 52))) {
        os = std::make_shared<RecordingOsServices>();
        os->setTemporaryFolder(folder.path());
        start({PermissionCode::achatsRead}, {1280, 900}, maintenant,
              {osServicesProvider.overrideWithValue(std::shared_ptr<OsServices>(os)),
               test::signedInOwnerOverride()});
    }
    // One flag drives both the provider's switch and the restaurant's, so no test here has one on
    // without the other. The ceiling travels as text with two decimals: 5000 is sent as "5000.00"
    // and 0 as "0.00".
    void capacites(bool rail, double plafond = 5000) {
        backend.on("GET", "/paiements-fournisseur/capabilities/r1",
                   StandInResponse::json(QJsonObject{{"rail_actif", rail},
                                                     {"provider", "DEMO"},
                                                     {"virement_resto_actif", rail},
                                                     {"plafond", QString::number(plafond, 'f', 2)}}));
    }
    // Clears the previous answer, opens the sheet in a coroutine and returns once a modal is up.
    // It can return null, which callers must check. They keep the result in a QPointer because the
    // sheet may be destroyed as soon as it closes, and a plain pointer would then dangle.
    PayerMaintenantSheet* payer(const Facture& facture,
                                std::optional<PaiementFournisseur> repris = std::nullopt) {
        resultat.reset();
        ferme = false;
        // The coroutine receives everything as parameters and captures nothing. Parameters live in
        // the coroutine's frame, while captures live in the lambda object, a temporary that is
        // gone after this statement although the coroutine is still waiting for the sheet.
        launch(w(),
               [](QWidget* window, Scope scope, Facture f, std::optional<PaiementFournisseur> r,
                  std::shared_ptr<Issue> issue) -> QCoro::Task<> {
                   auto showing = showPayerMaintenantSheet(window, scope, std::move(f), std::move(r));
                   // The result is stored before the flag is raised, so a test that waits for
                   // ferme can read resultat at once. With the two lines swapped, that would
                   // depend on nothing running in between.
                   issue->resultat = co_await showing;
                   issue->ferme = true;
               }(w(), scope(), facture, repris, issue_));
        // EXPECT rather than ASSERT, because ASSERT returns without a value and cannot be used in
        // a function that returns a pointer. A missing modal is therefore recorded here and handed
        // on as null.
        EXPECT_TRUE(test::waitUntil([&] { return topModal() != nullptr; }));
        return topModal() ? topModal()->findChild<PayerMaintenantSheet*>() : nullptr;
    }
    // Looks a button up by its object name, not its label. The tests also use it to prove absence,
    // by expecting a null result, so renaming a button in a sheet would make those checks pass for
    // the wrong reason.
    QPushButton* bouton(QWidget* root, const QString& name) {
        return test::findByName<QPushButton>(root, name);
    }
    // Searches the toasts joined together, so the order does not matter and a part of the text is
    // enough. Title and message are matched as "title | message". A toast from an earlier step
    // that is still listed also counts.
    bool toastShown(const QString& text) {
        return test::waitUntil([&] { return toasts().join(u'\n').contains(text); });
    }
    // Moves the fake clock and then lets the pending events run, so that what fell due gets its
    // turn. A request sent by a tick may still be on its way afterwards, which is why tests follow
    // this with waitForRequests or waitUntil before they look at the answer.
    void avancer(std::chrono::milliseconds duree) {
        session.clock->advance(duree);
        test::flushEvents();
    }

    // Held by the fixture and by the provider override alike: a test sets here how the next file
    // opening or save dialog ends, and reads back here what the sheet called.
    std::shared_ptr<RecordingOsServices> os;
    QTemporaryDir folder;
    // What the sheet answered, shared with the coroutine that awaits it: a sheet a test leaves
    // open is closed with the window after the fixture is gone, and its answer must land
    // somewhere still alive.
    struct Issue {
        std::optional<PayerMaintenantResult> resultat;
        bool ferme = false;
    };
    // Must stay declared before the two references below, since members are initialised in
    // declaration order and both bind to the object created here. It must not be pointed at a new
    // Issue later either: the references would keep naming the old one, so payer() clears the
    // values in place.
    std::shared_ptr<Issue> issue_ = std::make_shared<Issue>();
    std::optional<PayerMaintenantResult>& resultat = issue_->resultat;
    bool& ferme = issue_->ferme;
};

// Follows one transfer from the form to its execution: plan, initiate, open the bank's page, then
// check the payment until its status is EXECUTE. The answers are registered for p9, the id the
// planning call gives back, so the later requests also show that the sheet uses that id.
TEST_F(PaiementSheetsTest, ProviderTransferIsCheckedEvery3sUntilExecuted) {
    capacites(true);
    // Lower case and irregular spacing going in, capitals in groups of four coming out: the text
    // awaited below proves that the IBAN is normalised before it is shown.
    backend.on("GET", "/fournisseurs/f1",
               StandInResponse::json(sheetsFournisseur("fr76 3000 4000 0312 3456 7890 143")));
    backend.on("POST", "/paiements-fournisseur/planifier",
               StandInResponse::json(test::paiementJson(u"p9"_s, u"PLANIFIE"_s), 201));
    backend.on("POST", "/paiements-fournisseur/p9/psp/initier",
               StandInResponse::json(QJsonObject{{"consent_url", "https://bank.example/consent/p9"},
                                                 {"paiement", test::paiementJson(u"p9"_s, u"INITIE"_s)}}));
    // The first check says INITIE, so the sheet must go on waiting; the second says EXECUTE, which
    // closes it. Two different answers are needed to tell repeated checking from a single one.
    backend.onSequence("GET", "/paiements-fournisseur/p9",
                       {StandInResponse::json(test::paiementJson(u"p9"_s, u"INITIE"_s)),
                        StandInResponse::json(test::paiementJson(u"p9"_s, u"EXECUTE"_s))});
    demarrer();
    const QPointer<PayerMaintenantSheet> sheet = payer(factureAPayer());
    ASSERT_TRUE(sheet);
    ASSERT_TRUE(test::waitForText(sheet, u"IBAN : FR76 3000 4000 0312 3456 7890 143"_s));
    EXPECT_TRUE(test::findByText(sheet, u"BIC : CMCIFR2AXXX"_s));
    // Waited for separately from the IBAN text: the provider's button depends on the capabilities
    // answer and the text on the supplier's, and those are two requests.
    ASSERT_TRUE(test::waitUntil([&] { return sheet && sheet->railOffert(); }));
    EXPECT_EQ(sheet->montant()->text(), u"121,00"_s);
    // Three decimals, to show that the amount is sent as typed: the planning body must hold
    // 12.345, not 12.35 or 12.34.
    test::replaceText(sheet->montant()->edit(), u"12,345"_s);
    test::saveSnapshot(w(), u"payer_maintenant_formulaire"_s);
    test::expectNothingClipped(w());
    test::click(bouton(sheet, u"payerMaintenantVirement"_s));
    ASSERT_TRUE(test::waitUntil([&] { return sheet && sheet->enAttente(); }));
    const auto planifie = backend.requests("POST", "/paiements-fournisseur/planifier");
    ASSERT_EQ(planifie.size(), 1);
    EXPECT_DOUBLE_EQ(corps(planifie[0]).value("montant"_L1).toDouble(), 12.345);
    // The key in the body must be the one the sheet holds. The retry after a cut relies on that,
    // since a key made anew for each request would not let the back-end recognise the repeat.
    EXPECT_EQ(corps(planifie[0]).value("idempotency_key"_L1).toString(), sheet->idempotencyKey());
    EXPECT_EQ(corps(planifie[0]).value("reference"_L1).toString(), u"FACT F/2024 001"_s);
    EXPECT_TRUE(os->callNames().contains(u"openUrl"_s));
    test::saveSnapshot(w(), u"payer_maintenant_attente"_s);
    test::expectNothingClipped(w());
    // Nothing before 3 s; then one check per tick.
    avancer(2900ms);
    EXPECT_EQ(backend.requests("GET", "/paiements-fournisseur/p9").size(), 0);
    // 2900 ms brought no request; these 100 ms bring the total to exactly 3000 ms and the first
    // check with it. Together the two steps pin the interval from both sides.
    avancer(100ms);
    ASSERT_TRUE(backend.waitForRequests("GET", "/paiements-fournisseur/p9", 1));
    // Gives the first answer, INITIE, time to be handled. Without this the sheet could still be
    // waiting simply because it had not read the answer yet, and the check below would prove
    // nothing.
    test::flushEvents();
    ASSERT_TRUE(sheet) << "sheet went while the events ran";
    EXPECT_TRUE(sheet->enAttente());
    // The next ticks check again until the bank has executed it (a tick during a check is skipped).
    ASSERT_TRUE(test::waitUntil([&] {
        avancer(3000ms);
        return ferme;
    }));
    EXPECT_EQ(resultat, PayerMaintenantResult::railInitiated);
    EXPECT_TRUE(toastShown(u"Virement exécuté | La facture a été marquée payée."_s));
}

// Two refusals share the status A_CONFIRMER and differ in their reason alone. The first can be
// tried again; the second says the money has already gone, so the sheet must not offer another
// attempt.
TEST_F(PaiementSheetsTest, TheBankSendsItBackWithAReason) {
    capacites(true);
    backend.on("GET", "/fournisseurs/f1",
               StandInResponse::json(sheetsFournisseur("FR7630004000031234567890143")));
    backend.on("POST", "/paiements-fournisseur/planifier",
               StandInResponse::json(test::paiementJson(u"p9"_s, u"PLANIFIE"_s), 201));
    backend.on("POST", "/paiements-fournisseur/p9/psp/initier",
               StandInResponse::json(QJsonObject{{"consent_url", "https://bank.example/consent/p9"},
                                                 {"paiement", test::paiementJson(u"p9"_s, u"INITIE"_s)}}));
    // AM04 answers the check of the first attempt and EXERCICE_CLOS that of the second. If a
    // failed sheet went on checking, it would use up the second answer early and the order of the
    // messages below would break.
    backend.onSequence("GET", "/paiements-fournisseur/p9",
                       {StandInResponse::json(
                            test::paiementJson(u"p9"_s, u"A_CONFIRMER"_s, {{"psp_status_reason", "AM04"}})),
                        StandInResponse::json(test::paiementJson(u"p9"_s, u"A_CONFIRMER"_s,
                                                                 {{"psp_status_reason", "EXERCICE_CLOS"}}))});
    demarrer();
    const QPointer<PayerMaintenantSheet> sheet = payer(factureAPayer());
    ASSERT_TRUE(test::waitUntil([&] {
        return sheet && sheet->railOffert() && bouton(sheet, u"payerMaintenantVirement"_s)->isVisible();
    }));
    test::click(bouton(sheet, u"payerMaintenantVirement"_s));
    ASSERT_TRUE(test::waitUntil([&] { return sheet && sheet->enAttente(); }));
    avancer(3000ms);
    ASSERT_TRUE(test::waitForText(sheet, u"Provision insuffisante sur votre compte"_s));
    ASSERT_TRUE(bouton(sheet, u"payerMaintenantReessayer"_s));
    test::saveSnapshot(w(), u"payer_maintenant_echec"_s);
    test::expectNothingClipped(w());
    // No more checks once failed; "Réessayer" initiates again and the checks start over.
    avancer(6000ms);
    EXPECT_EQ(backend.requests("GET", "/paiements-fournisseur/p9").size(), 1);
    test::click(bouton(sheet, u"payerMaintenantReessayer"_s));
    ASSERT_TRUE(backend.waitForRequests("POST", "/paiements-fournisseur/p9/psp/initier", 2));
    // The second initiation having been sent is not enough: the old reason must also be cleared,
    // which shows the sheet is waiting again, before the clock moves. Otherwise the 3 s could pass
    // before the new checks have started.
    ASSERT_TRUE(test::waitUntil([&] { return sheet && !sheet->motifEchec(); }));
    avancer(3000ms);
    ASSERT_TRUE(test::waitForText(
        sheet, u"Virement exécuté mais exercice comptable clôturé — confirmez manuellement"_s));
    // The transfer was carried out and only the booking is left to do by hand, so a retry could
    // pay the supplier twice.
    EXPECT_FALSE(bouton(sheet, u"payerMaintenantReessayer"_s));
    test::click(bouton(sheet, u"payerMaintenantFermerAttente"_s));
    ASSERT_TRUE(test::waitUntil([&] { return ferme; }));
    EXPECT_EQ(resultat, PayerMaintenantResult::railInitiated);
    // Closing after a final answer stays silent about a transfer in progress. Compare the slow
    // check test, where closing during the wait does show that toast.
    EXPECT_FALSE(toasts().join(u'\n').contains(u"Virement en cours"_s));
}

// Resumes a payment that is already scheduled and holds back the answer to its first check, to
// show that checks never pile up: the ticks at 6 s and 9 s find one still running and send
// nothing.
TEST_F(PaiementSheetsTest, ASlowCheckSkipsTheNextTick) {
    capacites(true);
    backend.on("GET", "/fournisseurs/f1",
               StandInResponse::json(sheetsFournisseur("FR7630004000031234567890143")));
    StandInResponse lente = StandInResponse::json(test::paiementJson(u"p2"_s, u"INITIE"_s));
    // A held answer stays in the back-end until releaseHeld() is called, so the check remains in
    // flight for as long as the test needs, with no real delay.
    lente.held = true;
    backend.on("GET", "/paiements-fournisseur/p2", lente);
    backend.on("POST", "/paiements-fournisseur/p2/payer-maintenant",
               StandInResponse::json(QJsonObject{{"consent_url", "https://bank.example/consent/p2"},
                                                 {"paiement", test::paiementJson(u"p2"_s, u"INITIE"_s)}}));
    demarrer();
    // The scheduled amount, 80.00, differs from the 121.00 left on the invoice, so the field
    // showing 80,00 proves which of the two the sheet took.
    const PaiementFournisseur repris = PaiementFournisseur::fromJson(Json::parse(
        QJsonDocument(test::paiementJson(u"p2"_s, u"PLANIFIE"_s,
                                         {{"montant", "80.00"}, {"reference_paiement", " VIR-1 "}}))
            .toJson()));
    const QPointer<PayerMaintenantSheet> sheet = payer(factureAPayer(), repris);
    ASSERT_TRUE(test::waitUntil([&] {
        return sheet && sheet->railOffert() && bouton(sheet, u"payerMaintenantVirement"_s)->isVisible();
    }));
    // Reprise: the amount is the scheduled one, locked; no planning is sent.
    EXPECT_EQ(sheet->montant()->text(), u"80,00"_s);
    EXPECT_FALSE(sheet->montant()->edit()->isEnabled());
    EXPECT_TRUE(test::findByText(sheet, u"Facture n°F/2024 001 • Virement programmé 80,00 €"_s));
    test::click(bouton(sheet, u"payerMaintenantVirement"_s));
    ASSERT_TRUE(test::waitUntil([&] { return sheet && sheet->enAttente(); }));
    // Checked after the sheet has reached its waiting state, when a planning request would already
    // have been sent. Resuming goes straight to payer-maintenant on p2, as planning again would
    // create a second payment.
    EXPECT_TRUE(backend.requests("POST", "/paiements-fournisseur/planifier").isEmpty());
    avancer(3000ms);
    // Makes sure the first check has really reached the back-end before more time passes; without
    // it, the ticks that follow would not be proven to meet a check in progress.
    ASSERT_TRUE(backend.waitForHeld(1));
    avancer(3000ms);
    avancer(3000ms);
    EXPECT_EQ(backend.requests("GET", "/paiements-fournisseur/p2").size(), 1);
    // The released answer is INITIE, so the sheet is still waiting when it is closed. It then
    // reports railInitiated: the transfer was started and its outcome is simply not known yet.
    backend.releaseHeld();
    test::flushEvents();
    test::click(bouton(sheet, u"payerMaintenantFermerAttente"_s));
    ASSERT_TRUE(toastShown(u"Virement en cours | Suivez le statut depuis la facture ou l'échéancier."_s));
    ASSERT_TRUE(test::waitUntil([&] { return ferme; }));
    EXPECT_EQ(resultat, PayerMaintenantResult::railInitiated);
}

// Separates two failures of the same step. A cut leaves the outcome unknown, so the sheet stays
// open for another try; a refusal by the back-end is final, so the sheet closes and reports that
// the payment exists without its transfer.
TEST_F(PaiementSheetsTest, ACutAfterPlanningIsRetriedUnderTheSameKey) {
    capacites(true);
    backend.on("GET", "/fournisseurs/f1",
               StandInResponse::json(sheetsFournisseur("FR7630004000031234567890143")));
    backend.on("POST", "/paiements-fournisseur/planifier",
               StandInResponse::json(test::paiementJson(u"p9"_s, u"PLANIFIE"_s), 201));
    backend.onSequence(
        "POST", "/paiements-fournisseur/p9/psp/initier",
        {StandInResponse::drop(),
         StandInResponse::json(QJsonObject{{"detail", "non"}, {"code", "VIREMENT_NON_ACTIVE"}}, 409)});
    demarrer();
    const QPointer<PayerMaintenantSheet> sheet = payer(factureAPayer());
    ASSERT_TRUE(test::waitUntil([&] {
        return sheet && sheet->railOffert() && bouton(sheet, u"payerMaintenantVirement"_s)->isVisible();
    }));
    test::click(bouton(sheet, u"payerMaintenantVirement"_s));
    ASSERT_TRUE(toastShown(u"Erreur réseau | Connexion impossible. Vérifiez votre réseau et réessayez."_s));
    ASSERT_TRUE(sheet) << "sheet went while the events ran";
    EXPECT_FALSE(sheet->enAttente());
    // The button has to be enabled again before the second click, because Qt ignores clicks on a
    // disabled button and the test would then wait for a request that never leaves.
    ASSERT_TRUE(test::waitUntil([&] { return bouton(sheet, u"payerMaintenantVirement"_s)->isEnabled(); }));
    test::click(bouton(sheet, u"payerMaintenantVirement"_s));
    // Planned again under the same key; the provider then refuses: the payment exists, the sheet closes.
    ASSERT_TRUE(test::waitUntil([&] { return ferme; }));
    const auto planifie = backend.requests("POST", "/paiements-fournisseur/planifier");
    ASSERT_EQ(planifie.size(), 2);
    // Two planning requests with one key: the back-end can tell that the second repeats the first
    // and need not create another payment. A new key per click would plan the invoice twice.
    EXPECT_EQ(corps(planifie[0]).value("idempotency_key"_L1), corps(planifie[1]).value("idempotency_key"_L1));
    EXPECT_EQ(resultat, PayerMaintenantResult::createdExportFailed);
    EXPECT_TRUE(
        toastShown(u"Virement non initié | Le virement bancaire n'est pas activé pour cet établissement."_s));
}

// Covers two limits that act differently. The ceiling turns off the provider's button alone, while
// the amount left to engage is just a warning on the form, and it is the back-end's refusal that
// brings up the banner.
TEST_F(PaiementSheetsTest, OverPaymentBannerAndTheCeiling) {
    capacites(true, 0);
    backend.on("GET", "/fournisseurs/f1",
               StandInResponse::json(sheetsFournisseur("FR7630004000031234567890143")));
    // Amounts come both as numbers and as text in this refusal, so the reader must take either.
    // They add up as the banner explains them: 121.00 in total, less 0 settled, less 21 engaged,
    // leaves 100 to engage.
    backend.on("POST", "/paiements-fournisseur/planifier",
               StandInResponse::json(QJsonObject{{"detail", "trop"},
                                                 {"code", "SUR_PAIEMENT"},
                                                 {"montant_demande", 500},
                                                 {"montant_ttc", "121.00"},
                                                 {"montant_deja_regle", 0},
                                                 {"montant_deja_engage", 21},
                                                 {"montant_engageable", 100}},
                                     422));
    demarrer();
    // The invoice carries a payment that is already scheduled. That goes with the 21 engaged in
    // the refusal, and the banner is expected below to offer its resumption through reprendre().
    const QPointer<PayerMaintenantSheet> sheet =
        payer(factureAPayer({{"paiements", QJsonArray{test::paiementJson(u"p1"_s, u"PLANIFIE"_s)}}}));
    ASSERT_TRUE(test::waitUntil([&] {
        return sheet && sheet->railOffert() && bouton(sheet, u"payerMaintenantVirement"_s)->isVisible();
    }));
    // A ceiling of 0: the provider button is off for any positive amount.
    EXPECT_FALSE(bouton(sheet, u"payerMaintenantVirement"_s)->isEnabled());
    EXPECT_TRUE(test::findByText(
        sheet, u"Montant supérieur au plafond in-app (0,00 €) — utilisez le fichier SEPA."_s));
    ASSERT_TRUE(sheet) << "sheet went while the events ran";
    // 500 is above the 121 left, so the form warns, yet the file button still works: the request
    // goes out and the 422 answer decides.
    test::replaceText(sheet->montant()->edit(), u"500"_s);
    EXPECT_TRUE(test::findByText(sheet, u"Le montant dépasse ce qu'il reste à engager (121,00 €)."_s));
    test::click(bouton(sheet, u"payerMaintenantTelecharger"_s));
    ASSERT_TRUE(test::waitUntil([&] { return sheet && sheet->banniere() != nullptr; }));
    EXPECT_TRUE(
        test::findByText(sheet->banniere(),
                         u"Il reste 100,00 € à engager sur cette facture (121,00 € TTC − 0,00 € déjà réglé − "
                         u"21,00 € déjà engagé sur un paiement en cours)."_s));
    ASSERT_TRUE(sheet->banniere()->reprendre());
    // The refusal is explained in the banner alone; a toast as well would say the same thing
    // twice.
    EXPECT_TRUE(toasts().isEmpty());
    test::saveSnapshot(w(), u"payer_maintenant_sur_paiement"_s);
    ASSERT_TRUE(sheet) << "sheet went while the events ran";
    // Adjusting writes the amount the back-end gave, 100, and not the 121 the invoice showed on
    // opening. It also removes the banner, since its figures no longer describe what is in the
    // field.
    test::click(sheet->banniere()->ajuster());
    ASSERT_TRUE(sheet) << "sheet went while the events ran";
    EXPECT_EQ(sheet->montant()->text(), u"100,00"_s);
    EXPECT_EQ(sheet->banniere(), nullptr);
}

// With the provider off, the sheet plans the payment, fetches the file and tries to open it. If
// opening fails, it asks where to save. The result depends on whether the file was produced, not
// on what became of it on the user's machine.
TEST_F(PaiementSheetsTest, SepaFileOpenedSavedCancelledFailedOrRefused) {
    capacites(false);
    backend.on("GET", "/fournisseurs/f1",
               StandInResponse::json(sheetsFournisseur("FR7630004000031234567890143")));
    backend.on("POST", "/paiements-fournisseur/planifier",
               StandInResponse::json(test::paiementJson(u"p9"_s, u"PLANIFIE"_s), 201));
    // One answer per round of the loop, in the order of the cases below. Adding or moving a case
    // means changing this list too, as the refusal has to meet the last one.
    backend.onSequence(
        "POST", "/paiements-fournisseur/p9/export-pain001",
        {StandInResponse::bytes("<Document/>", "application/xml"),
         StandInResponse::bytes("<Document/>", "application/xml"),
         StandInResponse::bytes("<Document/>", "application/xml"),
         StandInResponse::bytes("<Document/>", "application/xml"),
         StandInResponse::json(QJsonObject{{"detail", "non"}, {"code", "FOURNISSEUR_IBAN_INVALIDE"}}, 422)});
    demarrer();
    struct SepaCase {
        // What the OS services answer when asked to open the file. When false, the sheet falls
        // back to the save dialog, and chemin is what that dialog returns.
        bool ouvre;
        std::optional<QString> chemin;  // where the save dialog answers, none: cancelled
        // Empty when the case makes no claim about toasts; the loop then skips the check rather
        // than asserting that there were none.
        QString toast;
        PayerMaintenantResult attendu;
    };
    // In order: opened; saved; dialog cancelled; saved into a folder that does not exist, so
    // writing fails; export refused. The first four report generated, as the payment is planned
    // and its file was made. The last reports createdExportFailed, because the payment exists
    // without a file.
    const SepaCase cases[] = {
        {true, std::nullopt, {}, PayerMaintenantResult::generated},
        {false, folder.path() + u"/virement.xml"_s, u"Fichier SEPA enregistré"_s,
         PayerMaintenantResult::generated},
        {false, std::nullopt, {}, PayerMaintenantResult::generated},
        {false, folder.path() + u"/absent/virement.xml"_s, u"Fichier non enregistré"_s,
         PayerMaintenantResult::generated},
        {true, std::nullopt,
         u"Export impossible | IBAN du fournisseur invalide : corrigez la fiche fournisseur."_s,
         PayerMaintenantResult::createdExportFailed},
    };
    int n = 0;
    for (const SepaCase& c : cases) {
        os->setOpenSucceeds(c.ouvre);
        os->clearCalls();
        // A path is queued just for the rounds that reach the save dialog, so that no answer is
        // left over for a later round to pick up.
        if (!c.ouvre) {
            os->queueSavePath(c.chemin);
        }
        const QPointer<PayerMaintenantSheet> sheet = payer(factureAPayer());
        // The form calls this button payerMaintenantGenerer when the file is the way to pay, and
        // payerMaintenantTelecharger when the provider is offered as well, as in the ceiling test.
        ASSERT_TRUE(test::waitUntil([&] {
            return bouton(sheet, u"payerMaintenantGenerer"_s) &&
                   bouton(sheet, u"payerMaintenantGenerer"_s)->isVisible();
        }));
        test::click(bouton(sheet, u"payerMaintenantGenerer"_s));
        ASSERT_TRUE(test::waitUntil([&] { return ferme; })) << n;
        EXPECT_EQ(resultat, c.attendu) << n;
        if (!c.toast.isEmpty()) {
            EXPECT_TRUE(toastShown(c.toast)) << n << " " << toasts().join(u'\n').toStdString();
        }
        if (!c.ouvre) {
            ASSERT_TRUE(os->lastSaveOptions());
            // The invoice number "F/2024 001" becomes "F-2024-001": a slash would be read as a
            // folder separator in a file name, and the blank is replaced too.
            EXPECT_EQ(os->lastSaveOptions()->suggestedName, u"virement-sepa-F-2024-001.xml"_s);
        }
        ++n;
    }
    // Five rounds, five plannings: the payment is planned before the file is asked for, so even
    // the round whose export is refused has created one.
    EXPECT_EQ(backend.requests("POST", "/paiements-fournisseur/planifier").size(), 5);
}

// Without a usable IBAN no transfer can be made, so the form gives way to a panel. The two cases
// differ in the way out: a bad IBAN can be corrected in the supplier's record, while an invoice
// without a supplier has no record to open.
TEST_F(PaiementSheetsTest, BlockedWithoutSupplierOrWithABadIban) {
    capacites(false);
    // Far shorter than the 27 characters of a French IBAN, so it counts as invalid without relying
    // on the check digits alone.
    backend.on("GET", "/fournisseurs/f1", StandInResponse::json(sheetsFournisseur("FR00 1234")));
    demarrer();
    QPointer<PayerMaintenantSheet> sheet = payer(factureAPayer());
    ASSERT_TRUE(test::waitForText(sheet,
                                  u"L'IBAN du fournisseur est manquant ou invalide. Complétez la fiche "
                                  u"fournisseur pour générer le virement."_s));
    EXPECT_TRUE(bouton(sheet, u"payerMaintenantCompleter"_s));
    test::saveSnapshot(w(), u"payer_maintenant_bloque"_s);
    test::expectNothingClipped(w());
    test::click(bouton(sheet, u"payerMaintenantExterne"_s));
    ASSERT_TRUE(test::waitUntil([&] { return ferme; }));
    // The sheet does not open the external payment form itself. It closes with this result and
    // leaves the next step to whoever opened it.
    EXPECT_EQ(resultat, PayerMaintenantResult::swapToExterne);
    sheet = payer(factureAPayer({{"fournisseur_id", QJsonValue()}}));
    ASSERT_TRUE(
        test::waitForText(sheet,
                          u"Aucun fournisseur n'est lié à cette facture. Le virement SEPA ne peut pas "
                          u"être généré."_s));
    EXPECT_FALSE(bouton(sheet, u"payerMaintenantCompleter"_s));
}

// Records a payment already made outside the program. The amount is refused and then corrected,
// the day is changed through the picker, and the single body sent must combine the chosen day with
// the hour and minute at which the sheet was opened.
TEST_F(PaiementSheetsTest, RecordSendsTheAmountAsTypedAndTheTimeOfOpening) {
    backend.on("POST", "/paiements-fournisseur/", StandInResponse::json(QJsonObject{{"id", "p5"}}, 201));
    demarrer();
    bool enregistre = false;
    launch(w(), [](QWidget* window, Scope scope, bool* out) -> QCoro::Task<> {
        auto showing =
            showRecordPaiementSheet(window, scope, factureAPayer(), RecordPaiementMode::paiementFacture);
        *out = co_await showing;
    }(w(), scope(), &enregistre));
    ASSERT_TRUE(test::waitUntil([&] { return topModal() != nullptr; }));
    const QPointer sheet = topModal()->findChild<RecordPaiementSheet*>();
    ASSERT_TRUE(sheet);
    EXPECT_TRUE(test::findByText(sheet, u"Facture n°F/2024 001 • Reste 121,00 €"_s));
    EXPECT_EQ(sheet->montant()->text(), u"121,00"_s);
    // A space is not accepted as a thousands separator, so "1 000" is an error and not one
    // thousand. Nothing is sent for it: the first request read further down holds 12.345.
    test::replaceText(sheet->montant()->edit(), u"1 000"_s);
    test::click(sheet->footer()->primaryButton());
    ASSERT_TRUE(sheet) << "sheet went while the events ran";
    EXPECT_EQ(sheet->montant()->error(), u"Montant invalide"_s);
    test::replaceText(sheet->montant()->edit(), u"12,345"_s);
    test::typeText(sheet->reference()->edit(), u"  CHQ 42  "_s);
    // Another day, at the hour and minute of the opening.
    launch(sheet, sheet->pickDate());
    QPointer<DayPickerSheet> picker;
    ASSERT_TRUE(
        test::waitUntil([&] { return (picker = topModal()->findChild<DayPickerSheet*>()) != nullptr; }));
    ASSERT_TRUE(picker) << "picker went while the events ran";
    picker->calendar()->setSelectedDate(QDate(2026, 12, 15));
    ASSERT_TRUE(test::clickText(picker, u"OK"_s));
    // The picker closing and the sheet taking the date are two steps, so the new date is awaited
    // before saving. Otherwise the body could still carry 18 December.
    ASSERT_TRUE(
        test::waitUntil([&] { return sheet && sheet->datePaiement().date() == QDate(2026, 12, 15); }));
    test::saveSnapshot(w(), u"record_paiement"_s);
    test::expectNothingClipped(w());
    ASSERT_TRUE(sheet) << "sheet went while the events ran";
    test::click(sheet->footer()->primaryButton());
    ASSERT_TRUE(test::waitUntil([&] { return enregistre; }));
    const QJsonObject body = corps(backend.requests("POST", "/paiements-fournisseur/").at(0));
    EXPECT_DOUBLE_EQ(body.value("montant"_L1).toDouble(), 12.345);
    // The day comes from the picker and the time from the opening: 18 December 14:37:52 with the
    // 15th chosen gives 2026-12-15T14:37:00, the seconds dropped. No Z follows, so the time is
    // local and not UTC.
    EXPECT_TRUE(body.value("date_paiement"_L1).toString().startsWith(u"2026-12-15T14:37:00"_s))
        << body.value("date_paiement"_L1).toString().toStdString();
    EXPECT_FALSE(body.value("date_paiement"_L1).toString().endsWith(u"Z"_s));
    EXPECT_EQ(body.value("reference"_L1).toString(), u"CHQ 42"_s);
    // Notes left empty are omitted, not sent as an empty text. The reference, by contrast, is sent
    // without the blanks typed around it.
    EXPECT_FALSE(body.contains("notes"_L1));
    EXPECT_EQ(body.value("moyen_paiement"_L1).toString(), u"VIREMENT"_s);
    // 36 characters is the length of a UUID written with its hyphens. The value itself is random,
    // so the length is what can be checked.
    EXPECT_EQ(body.value("idempotency_key"_L1).toString().size(), 36);
}

// Setting a credit note against an invoice moves no money, so there is no method to choose. The
// sheet has no such field, but the request must still name one, and the mode supplies IMPUTATION.
TEST_F(PaiementSheetsTest, RecordAnImputationHasNoMethodField) {
    backend.on("POST", "/paiements-fournisseur/", StandInResponse::json(QJsonObject{{"id", "p5"}}, 201));
    demarrer();
    launch(w(), [](QWidget* window, Scope scope) -> QCoro::Task<> {
        auto showing = showRecordPaiementSheet(
            window, scope, factureAPayer({{"type", "AVOIR"}, {"numero_facture", QJsonValue()}}),
            RecordPaiementMode::imputationAvoir);
        co_await showing;
    }(w(), scope()));
    ASSERT_TRUE(test::waitUntil([&] { return topModal() != nullptr; }));
    auto* sheet = topModal()->findChild<RecordPaiementSheet*>();
    EXPECT_EQ(sheet->moyen(), nullptr);
    EXPECT_TRUE(test::findByText(sheet, u"Avoir n°0 • Reste à recevoir 121,00 €"_s));
    test::click(sheet->footer()->primaryButton());
    // The sheet's answer is not collected here, so the test waits for the request itself to arrive
    // before it reads the body.
    ASSERT_TRUE(backend.waitForRequests("POST", "/paiements-fournisseur/", 1));
    EXPECT_EQ(corps(backend.requests("POST", "/paiements-fournisseur/").at(0))
                  .value("moyen_paiement"_L1)
                  .toString(),
              u"IMPUTATION"_s);
}

// The proposed day is the later of the due date and today, and the sheet then plans for it. The
// first three checks call the rule directly with 18 December as today; the rest follow one due
// date through to the request.
TEST_F(PaiementSheetsTest, ScheduleProposesTheDueDayNeverAPastOne) {
    backend.on("GET", "/fournisseurs/f1",
               StandInResponse::json(sheetsFournisseur("FR7630004000031234567890143")));
    backend.on("POST", "/paiements-fournisseur/planifier",
               StandInResponse::json(test::paiementJson(u"p9"_s, u"PLANIFIE"_s), 201));
    demarrer();
    // Due on the 17th, already past, so today's 18th is proposed. The next two checks give the
    // 28th for a due date still to come and the 18th again when the invoice has none.
    EXPECT_EQ(ProgrammerPaiementSheet::datePrevueInitiale(factureAPayer({{"date_echeance", "2026-12-17"}}),
                                                          QDate(2026, 12, 18)),
              QDate(2026, 12, 18));
    EXPECT_EQ(ProgrammerPaiementSheet::datePrevueInitiale(factureAPayer({{"date_echeance", "2026-12-28"}}),
                                                          QDate(2026, 12, 18)),
              QDate(2026, 12, 28));
    EXPECT_EQ(ProgrammerPaiementSheet::datePrevueInitiale(factureAPayer({{"date_echeance", QJsonValue()}}),
                                                          QDate(2026, 12, 18)),
              QDate(2026, 12, 18));
    std::optional<QDate> jour;
    // Kept apart from jour because an empty date is also how an abandoned sheet could answer; the
    // flag alone says that the sheet is done.
    bool fini = false;
    launch(w(), [](QWidget* window, Scope scope, std::optional<QDate>* out, bool* done) -> QCoro::Task<> {
        auto showing =
            showProgrammerPaiementSheet(window, scope, factureAPayer({{"date_echeance", "2026-12-28"}}));
        *out = co_await showing;
        *done = true;
    }(w(), scope(), &jour, &fini));
    ASSERT_TRUE(test::waitUntil([&] { return topModal() != nullptr; }));
    const QPointer sheet = topModal()->findChild<ProgrammerPaiementSheet*>();
    // Lets pending events run first, so that a warning banner about the IBAN has had a chance to
    // appear before its absence is checked.
    test::flushEvents();
    ASSERT_TRUE(sheet) << "sheet went while the events ran";
    EXPECT_EQ(sheet->banniereIban(), nullptr);  // a valid IBAN: no warning
    test::saveSnapshot(w(), u"programmer_paiement"_s);
    test::expectNothingClipped(w());
    ASSERT_TRUE(sheet) << "sheet went while the events ran";
    test::click(sheet->footer()->primaryButton());
    ASSERT_TRUE(test::waitUntil([&] { return fini; }));
    EXPECT_EQ(jour, QDate(2026, 12, 28));
    const QJsonObject body = corps(backend.requests("POST", "/paiements-fournisseur/planifier").at(0));
    // The payment is planned for a day, so the time is midnight. It is written without a Z: read
    // as UTC, a local midnight could fall on the day before or after.
    EXPECT_TRUE(body.value("date_prevue"_L1).toString().startsWith(u"2026-12-28T00:00:00"_s));
    EXPECT_FALSE(body.value("date_prevue"_L1).toString().endsWith(u"Z"_s));
    EXPECT_EQ(body.value("moyen_paiement"_L1).toString(), u"VIREMENT"_s);
}

}  // namespace
}  // namespace tavik::achats
