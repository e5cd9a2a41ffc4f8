// A validated piece of a filed return corrected from its detail page against the demo back-end,
// signed in as the super-administrator: its payment date, typed in the wrong month, is corrected;
// the follow-up opens a regularisation on the next period and the history shows it open. A
// second correction that moves no amount is acknowledged with a motive from the follow-up.

#include "e2e/demo_app.h"
#include "features/admin/editeur/data/editeur_corrections_api.h"
#include "features/admin/editeur/models/editeur_correction_input.h"
#include "features/admin/editeur/pages/editeur_achat_detail_page.h"
#include "features/admin/editeur/state/editeur_corrections_providers.h"
#include "features/admin/editeur/widgets/editeur_acquittement_sheet.h"
#include "features/admin/editeur/widgets/editeur_correction_suite_modal.h"
#include "features/admin/editeur/widgets/editeur_ligne_date.h"
#include "features/admin/editeur/widgets/editeur_liste_choix.h"
#include "features/admin/editeur/widgets/editeur_regularisation_sheet.h"
#include "features/admin/editeur/widgets/editeur_transcription_correction_sheet.h"
#include "features/admin/shell/widgets/admin_sidebar_entry.h"
#include "features/admin/widgets/admin_status_chip.h"
#include "router/route_names.h"
#include "shared/components/kit_text_field.h"
#include "shared/components/tavik_sheet_footer.h"
#include "support/async_test.h"
#include "support/widget_test.h"

#include "core/api/app_exception.h"
#include "shared/widgets/kit_drop_down.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>

namespace tavik::e2e {
namespace {

using namespace Qt::StringLiterals;

// The piece's row in the purchases list of the back office, opened.
editeur::EditeurAchatDetailPage* correctionsOuvrirPiece(DemoApp& demo, const QString& numero) {
    // This helper returns a pointer, and gtest's ASSERT macros need a function returning void. It
    // uses EXPECT throughout, and the test asserts on the page it gets back.
    demo.signInWithEmail(u"sophie.garnier@tavik.fr"_s, u"TavikAdmin2026!"_s);
    EXPECT_TRUE(demo.reach(RouteNames::staffDashboard)) << demo.location().toStdString();
    EXPECT_TRUE(demo.openFromStaffSidebar(u"Tavik Admin"_s));
    EXPECT_TRUE(demo.reach(u"/admin/dashboard"_s));
    // The entry is searched and clicked in the same predicate, because the sidebar may not be
    // built at the first poll. Returning true stops the polling right after the click.
    EXPECT_TRUE(test::waitUntil([&] {
        for (auto* e : demo.app().findChildren<admin::AdminSidebarEntry*>()) {
            // The label holds a typographic apostrophe, written as an escape. A straight one would
            // never match and the wait would run out.
            if (e->def().label == u"Factures d\u2019achat"_s && e->isVisible()) {
                test::click(e);
                return true;
            }
        }
        return false;
    }));
    EXPECT_TRUE(demo.reach(u"/admin/editeur/achats"_s));
    QWidget* ligne = nullptr;
    EXPECT_TRUE(test::waitUntil([&] {
        for (auto* w : demo.app().findChildren<QWidget*>(u"editeurAchatLigne"_s)) {
            // The row carries the number of the piece as its accessible name, so it is found by
            // exact number whatever its place in the list.
            if (w->accessibleName() == numero && w->isVisible()) {
                ligne = w;
            }
        }
        return ligne != nullptr;
    }));
    // Without a row there is nothing to click. Null goes back to the test, whose own assertion
    // then ends it.
    if (!ligne) {
        return nullptr;
    }
    test::click(ligne);
    editeur::EditeurAchatDetailPage* page = nullptr;
    EXPECT_TRUE(test::waitUntil([&] {
        page = test::findByName<editeur::EditeurAchatDetailPage>(&demo.app(), u"EditeurAchatDetailPage"_s);
        // The page is shown before its piece is read. It counts as ready once the detail is there
        // and nothing is in progress, so the caller can open the corrections menu at once.
        return page && page->isVisible() && page->detail().has_value() && !page->enCours();
    }));
    return page;
}

// Waits for a visible W and for the animations to end, then returns it, or null when none came. If
// several are visible, the last one in the widget tree is kept. Callers assert on the result
// before using it.
template <class W>
W* correctionsAttendre(DemoApp& demo) {
    QPointer<W> trouve;
    EXPECT_TRUE(test::waitUntil([&] {
        // A modal closed before may still be there, hidden, until it is deleted.
        trouve = nullptr;
        for (W* candidat : demo.app().findChildren<W*>()) {
            if (candidat->isVisible()) {
                trouve = candidat;
            }
        }
        return trouve != nullptr;
    }));
    // A sheet that is still sliding in may receive a click at the wrong place. If the sheet is
    // deleted meanwhile, the QPointer turns null and null is returned.
    EXPECT_TRUE(test::waitForAnimations(&demo.app()));
    return trouve;
}

// Opens the transcription sheet through the menu and its announcement.
editeur::EditeurTranscriptionCorrectionSheet* correctionsOuvrirTranscription(
    DemoApp& demo, editeur::EditeurAchatDetailPage* page) {
    // The menu is waited for, since the page may still be rebuilding it after a former correction:
    // this helper runs twice in the same test.
    auto* menu = test::waitForShown<QWidget>(page, u"editeurAchatMenuCorrections"_s);
    EXPECT_TRUE(menu);
    if (!menu) {
        return nullptr;
    }
    test::click(menu);
    EXPECT_TRUE(test::waitForText(&demo.app(), u"Corriger la transcription"_s));
    EXPECT_TRUE(test::clickText(&demo.app(), u"Corriger la transcription"_s));
    // The sentence is only a part of the announcement, hence the Contains match. The announcement
    // stands between the menu and the sheet and must be accepted with its button first.
    EXPECT_TRUE(
        test::waitForText(&demo.app(), u"Cette pièce est déjà validée."_s, test::TextMatch::Contains));
    EXPECT_TRUE(test::waitForAnimations(&demo.app()));
    EXPECT_TRUE(test::clickText(DemoApp::topModal(&demo.app()), u"Continuer"_s));
    return correctionsAttendre<editeur::EditeurTranscriptionCorrectionSheet>(demo);
}

// Types into a text field of either form, one line or several.
void correctionsSaisir(KitTextField* champ, const QString& texte) {
    ASSERT_TRUE(champ);
    // A field has either a line edit or a text edit, and the null line edit tells the form with
    // several lines.
    if (champ->lineEdit()) {
        test::typeText(champ->lineEdit(), texte);
    } else {
        test::typeText(champ->textEdit(), texte);
    }
}

// Looks for a chip with exactly this label, shown under the given root. A null root gives false,
// so a wait can go on polling while the QPointer to the page is empty.
bool correctionsPuceVisible(QWidget* racine, const QString& texte) {
    if (!racine) {
        return false;
    }
    for (auto* p : racine->findChildren<admin::AdminStatusChip*>()) {
        if (p->label() == texte && p->isVisible()) {
            return true;
        }
    }
    return false;
}

TEST(EditeurCorrectionsE2e, APaymentDateInAFiledReturnIsRegularisedThenAnotherCorrectionAcknowledged) {
    DemoApp demo({1280, 800});
    QPointer<editeur::EditeurAchatDetailPage> page = correctionsOuvrirPiece(demo, u"FR-2026-9044"_s);
    ASSERT_TRUE(page);

    // Paid on 25 September, typed as 6 October: September's deduction was left out.
    QPointer feuille = correctionsOuvrirTranscription(demo, page);
    ASSERT_TRUE(feuille);
    // Index 0 is the first payment of the piece. Moving it from 6 October to 25 September changes
    // the month the deduction belongs to, and that is what makes the follow-up offer a
    // regularisation.
    feuille->datePaiement(0)->setDate(QDate(2026, 9, 25));
    correctionsSaisir(feuille->champ(u"motif"_s), u"Date de règlement mal recopiée"_s);
    // The button is enabled once the form accepts the change and its motive. A click on a disabled
    // button does nothing, so the wait has to come first.
    ASSERT_TRUE(test::waitUntil([&] { return feuille && feuille->footer()->primaryButton()->isEnabled(); }));
    test::click(feuille->footer()->primaryButton());
    EXPECT_TRUE(demo.waitForToast(u"Transcription corrigée"_s));
    auto* suite = correctionsAttendre<editeur::EditeurCorrectionSuiteModal>(demo);
    ASSERT_TRUE(suite);
    // The follow-up names the way out that suits the error: VAT that September left out is
    // deducted on a later return.
    EXPECT_TRUE(test::findByText(suite, u"Déduire la TVA omise sur une déclaration ultérieure"_s));
    demo.snapshotAtBothWidths(u"e2e_editeur_correction_suite"_s);
    // Looked up again after the snapshots, so the click goes to the modal shown now and not
    // through a pointer taken before them.
    suite = correctionsAttendre<editeur::EditeurCorrectionSuiteModal>(demo);
    ASSERT_TRUE(suite);
    test::click(suite->footer()->primaryButton());

    // The regularisation of September, on October.
    const QPointer regularisation = correctionsAttendre<editeur::EditeurRegularisationSheet>(demo);
    ASSERT_TRUE(regularisation);
    // October is already chosen, the period right after the September one that was filed.
    EXPECT_EQ(regularisation->periodeChoisie(), u"ept-2026-10"_s);
    // The amount is filled in with the omitted VAT and written the French way, with a decimal
    // comma, while the API inputs of these tests use a point as in 250.00.
    EXPECT_EQ(regularisation->champMontant()->text(), u"50,00"_s);
    // No way is chosen in advance: the user takes the deduction of the omitted VAT.
    QComboBox* types = regularisation->selecteurType()->liste();
    // The items carry the enum value as their data, so the way is found without depending on its
    // label or position. findData gives -1 when it is absent, which the next assertion refuses.
    const int voie =
        types->findData(static_cast<int>(editeur::EditeurTypeRegularisation::omissionTvaDeductible));
    ASSERT_GE(voie, 0);
    // Setting the index does not emit activated, which Qt keeps for a choice made by the user, so
    // the signal is sent by hand to make the sheet take the choice.
    types->setCurrentIndex(voie);
    Q_EMIT types->activated(voie);
    ASSERT_TRUE(regularisation) << "regularisation went while the events ran";
    test::click(regularisation->footer()->primaryButton());
    EXPECT_TRUE(demo.waitForToast(u"Régularisation ouverte"_s));
    // The page is fetched afresh, in case the one opened at the start was replaced while the
    // sheets were open.
    page = test::findByName<editeur::EditeurAchatDetailPage>(&demo.app(), u"EditeurAchatDetailPage"_s);
    ASSERT_TRUE(page);
    // The chip comes with the refreshed history, which may arrive after the toast, so it is waited
    // for.
    EXPECT_TRUE(test::waitUntil([&] { return correctionsPuceVisible(page, u"Régularisation ouverte"_s); }));

    // The reference corrected moves no amount: acknowledged from the follow-up.
    feuille = correctionsOuvrirTranscription(demo, page);
    ASSERT_TRUE(feuille);
    // The whole reference is replaced, since the field already exists for the recorded payment.
    // Neither date nor amount is touched, so no return is affected.
    test::replaceText(feuille->referencePaiement(0)->lineEdit(), u"VIR-FR-2026-9044"_s);
    correctionsSaisir(feuille->champ(u"motif"_s), u"Référence du virement"_s);
    ASSERT_TRUE(test::waitUntil([&] { return feuille && feuille->footer()->primaryButton()->isEnabled(); }));
    test::click(feuille->footer()->primaryButton());
    suite = correctionsAttendre<editeur::EditeurCorrectionSuiteModal>(demo);
    ASSERT_TRUE(suite);
    // The other button of the follow-up this time: it asks for a motive instead of opening a
    // regularisation sheet.
    test::click(suite->boutonAcquitter());
    const QPointer acquittement = correctionsAttendre<editeur::EditeurAcquittementSheet>(demo);
    ASSERT_TRUE(acquittement);
    test::typeText(acquittement->motif()->textEdit(), u"Aucun montant déplacé : seule la référence change"_s);
    test::click(acquittement->footer()->primaryButton());
    EXPECT_TRUE(demo.waitForToast(u"Correction acquittée"_s));
    EXPECT_TRUE(
        test::waitUntil([&] { return correctionsPuceVisible(page, u"Acquittée sans régularisation"_s); }));
    // Both chips must be there together: acknowledging the second correction leaves the
    // regularisation opened by the first one as it was.
    EXPECT_TRUE(correctionsPuceVisible(page, u"Régularisation ouverte"_s));
}

// What the demo answers to corrections: a lifted exemption of a reverse-charged line classified as
// omitted collected VAT with its threshold note, the same request again refused as changing
// nothing, and a payment moved in a piece paid over two filed returns, one of the former format.
TEST(EditeurCorrectionsE2e, TheDemoClassifiesEachFiledReturnAndRefusesACorrectionThatChangesNothing) {
    DemoApp demo;
    demo.signInWithEmail(u"sophie.garnier@tavik.fr"_s, u"TavikAdmin2026!"_s);
    // The API calls below need a session. Signing in is over once the location is neither empty,
    // nor the sign-in page, nor one starting with /_.
    ASSERT_TRUE(test::waitUntil([&] {
        const QString l = demo.location();
        return !l.isEmpty() && l != RouteNames::auth && !l.startsWith(u"/_"_s);
    }));
    // The client comes from the demo's container, so this reference is used only while the demo
    // lives.
    editeur::EditeurCorrectionsApi& api = *demo.container().read(editeur::editeurCorrectionsApiProvider);

    editeur::EditeurCorrectionQualificationInput exoneration;
    exoneration.motif = u"Le virement n’est pas une opération de paiement exonérée"_s;
    exoneration.ligneId = u"eac-003-l1"_s;
    // The one change requested: the line eac-003-l1 stops being exempt. The same input object is
    // sent twice below.
    exoneration.exonere = false;
    const editeur::EditeurCorrectionResultat leve =
        test::runTask(api.corriger(u"eac-003"_s, exoneration.toJson()));
    EXPECT_TRUE(leve.correction.regularisationRequise);
    ASSERT_TRUE(leve.classification);
    EXPECT_EQ(leve.classification->typeErreur, u"COLLECTEE_OMISE_RECETTES"_s);
    EXPECT_TRUE(leve.classification->seuilAffichable());
    EXPECT_FALSE(leve.classification->voies.isEmpty());
    // The line is no longer exempt after the first request, so the second one would change nothing
    // and has to throw. ADD_FAILURE is reached only if it does not.
    try {
        test::runTask(api.corriger(u"eac-003"_s, exoneration.toJson()));
        ADD_FAILURE() << "a correction that changes nothing was recorded";
    } catch (const AppException& e) {
        // Compared as an optional, so an exception that carries no code fails the check too.
        EXPECT_EQ(e.code(), std::optional<QString>(u"EDITEUR_CORRECTION_SANS_EFFET"_s));
    }
    // One correction for two requests: the accepted one is in the history and the refused one left
    // no trace.
    EXPECT_EQ(test::runTask(api.historique(u"eac-003"_s)).corrections.size(), 1);

    editeur::EditeurCorrectionTranscriptionInput paiement;
    paiement.motif = u"Second règlement reçu en août"_s;
    editeur::EditeurCorrectionPaiementTranscriptionInput second;
    // The id points at a payment already recorded on the piece, and only this second payment is
    // sent. Its new date is 20 August, while the July period is affected as well.
    second.id = u"eac-026-p2"_s;
    second.datePaiement = QDate(2026, 8, 20);
    second.montant = u"250.00"_s;
    paiement.paiements = {second};
    const editeur::EditeurCorrectionResultat deux =
        test::runTask(api.corriger(u"eac-026"_s, paiement.toJson()));
    EXPECT_TRUE(deux.correction.concernePlusieursPeriodesFigees());
    ASSERT_TRUE(deux.classification);
    // Asserted before front() is called, which is undefined on an empty list. Two entries are
    // expected, one for each filed return concerned.
    ASSERT_EQ(deux.classification->parPeriode.size(), 2u);
    const editeur::EditeurClassificationDelta& juillet = deux.classification->parPeriode.front();
    ASSERT_TRUE(juillet.delta);
    EXPECT_EQ(juillet.delta->periodeOrigine.id, u"ept-2026-07"_s);
    // July is the return of the former format: neither its delta nor its snapshot is
    // self-contained, and the answer has to say so in both places.
    EXPECT_FALSE(juillet.delta->declareAutonome);
    EXPECT_FALSE(juillet.snapshotAutonome);
}

}  // namespace
}  // namespace tavik::e2e
