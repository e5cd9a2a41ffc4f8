// A draft of the publisher's books taken through its detail page against the demo back-end,
// signed in as its super-administrator: opened from the purchases list with its justificatif,
// given a line, saved past the duplicate number, then a settlement recorded.

#include "e2e/demo_app.h"
#include "features/admin/editeur/pages/editeur_achat_detail_page.h"
#include "features/admin/editeur/widgets/editeur_acquittement_sheet.h"
#include "features/admin/editeur/widgets/editeur_ligne_tva_row.h"
#include "features/admin/editeur/widgets/editeur_paiement_sheet.h"
#include "features/admin/editeur/widgets/editeur_qualification_sheet.h"
#include "features/admin/editeur/widgets/editeur_selecteur.h"
#include "features/admin/shell/widgets/admin_sidebar_entry.h"
#include "router/route_names.h"
#include "shared/components/dirty_bar/dirty_bar.h"
#include "shared/components/kit_text_field.h"
#include "shared/components/tavik_sheet_footer.h"
#include "shared/widgets/kit_drop_down.h"
#include "support/async_test.h"
#include "support/widget_test.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>

namespace tavik::e2e {
namespace {

using namespace Qt::StringLiterals;

QWidget* achatDetailLigneListe(QWidget* racine, const QString& nom,
                               const QString& objet = u"editeurAchatLigne"_s) {
    if (!racine) {
        return {};
    }
    for (auto* w : racine->findChildren<QWidget*>(objet)) {
        if (w->accessibleName() == nom && w->isVisible()) {
            return w;
        }
    }
    return nullptr;
}

// Confirms the duplicate-number dialog when the server refused the number.
void achatDetailConfirmerDoublon(DemoApp& demo, editeur::EditeurAchatDetailPage* shown,
                                 const QString& libelle) {
    // Held weakly: the wait runs the events.
    const QPointer<editeur::EditeurAchatDetailPage> page = shown;
    ASSERT_TRUE(test::waitUntil([&] {
        QWidget* modal = DemoApp::topModal(&demo.app());
        return (modal && test::findByText(modal, u"Une pièce porte déjà ce numéro"_s)) ||
               (page && !page->enCours());
    }));
    if (QWidget* modal = DemoApp::topModal(&demo.app())) {
        ASSERT_TRUE(test::clickText(modal, libelle));
    }
}

// Signs the super-administrator in and opens the purchases list of the back office.
void achatDetailOuvrirListe(DemoApp& demo) {
    demo.signInWithEmail(u"sophie.garnier@tavik.fr"_s, u"TavikAdmin2026!"_s);
    ASSERT_TRUE(demo.reach(RouteNames::staffDashboard)) << demo.location().toStdString();
    ASSERT_TRUE(demo.openFromStaffSidebar(u"Tavik Admin"_s));
    ASSERT_TRUE(demo.reach(u"/admin/dashboard"_s));
    ASSERT_TRUE(test::waitUntil([&] {
        for (auto* e : demo.app().findChildren<admin::AdminSidebarEntry*>()) {
            if (e->def().label == u"Factures d\u2019achat"_s && e->isVisible()) {
                test::click(e);
                return true;
            }
        }
        return false;
    }));
    ASSERT_TRUE(demo.reach(u"/admin/editeur/achats"_s));
}

// From the purchases list, the detail page of the piece numbered `numero` once it has read its
// piece; null (the test failed) when it does not come.
editeur::EditeurAchatDetailPage* achatDetailOuvrirPiece(DemoApp& demo, const QString& numero) {
    QWidget* ligne = nullptr;
    EXPECT_TRUE(test::waitUntil([&] {
        ligne = achatDetailLigneListe(&demo.app(), numero);
        return ligne != nullptr;
    }));
    if (!ligne) {
        return nullptr;
    }
    test::click(ligne);
    editeur::EditeurAchatDetailPage* page = nullptr;
    EXPECT_TRUE(test::waitUntil([&] {
        page = test::findByName<editeur::EditeurAchatDetailPage>(&demo.app(), u"EditeurAchatDetailPage"_s);
        return page && page->isVisible() && page->detail().has_value();
    }));
    return page && page->detail().has_value() ? page : nullptr;
}

TEST(EditeurAchatDetailE2e, ADraftWithItsDocumentGetsALineIsSavedPastTheDuplicateAndPaid) {
    DemoApp demo({1280, 800});
    ASSERT_NO_FATAL_FAILURE(achatDetailOuvrirListe(demo));
    ASSERT_TRUE(test::waitForText(&demo.app(), u"FR 2026 11001"_s));
    QWidget* ligne = nullptr;
    ASSERT_TRUE(test::waitUntil([&] {
        ligne = achatDetailLigneListe(&demo.app(), u"FR 2026 11001"_s);
        return ligne != nullptr;
    }));
    test::click(ligne);
    ASSERT_TRUE(test::waitUntil([&] { return demo.location() == u"/admin/editeur/achats/eac-020"_s; }))
        << demo.location().toStdString();
    QPointer<editeur::EditeurAchatDetailPage> page;
    ASSERT_TRUE(test::waitUntil([&] {
        page = test::findByName<editeur::EditeurAchatDetailPage>(&demo.app(), u"EditeurAchatDetailPage"_s);
        return page && page->isVisible() && page->detail().has_value();
    }));
    // The stored justificatif is downloaded once and shown; two lines wait for a decision.
    ASSERT_TRUE(test::waitUntil([&] { return page && !page->apercuOctets().isEmpty(); }));
    ASSERT_TRUE(test::waitForText(&demo.app(), u"2 lignes restent à trancher"_s));
    ASSERT_TRUE(test::waitForText(&demo.app(), u"Une pièce porte déjà ce numéro"_s));

    // A line of 100 at 20 %: the padlock proposes 20,00.
    test::click(test::findByName<QPushButton>(&demo.app(), u"editeurAchatAjouterLigne"_s));
    QPointer<editeur::EditeurLigneTvaRow> nouvelle;
    ASSERT_TRUE(test::waitUntil([&] {
        nouvelle =
            test::findByName<editeur::EditeurLigneTvaRow>(&demo.app(), u"editeurLigneTva-nouvelle-1"_s);
        return nouvelle != nullptr;
    }));
    test::typeText(nouvelle->taux(), u"20"_s);
    test::typeText(nouvelle->base(), u"100"_s);
    EXPECT_EQ(nouvelle->tva()->text(), u"20,00"_s);
    demo.snapshotAtBothWidths(u"e2e_editeur_achat_detail_saisie"_s);

    // Saved past the duplicate number.
    ASSERT_TRUE(page) << "page went while the events ran";
    ASSERT_TRUE(page->dirtyBar());
    test::click(page->dirtyBar()->saveButton());
    achatDetailConfirmerDoublon(demo, page, u"Enregistrer quand même"_s);
    ASSERT_TRUE(test::waitUntil([&] { return page && !page->enCours() && !page->modifie(); }));
    ASSERT_EQ(page->detail()->achat.lignesTva.size(), 3);

    // A settlement of what is due.
    test::click(test::findByName<QPushButton>(&demo.app(), u"editeurAchatAjouterPaiement"_s));
    editeur::EditeurPaiementSheet* paiement = nullptr;
    ASSERT_TRUE(test::waitUntil([&] {
        paiement = test::findByName<editeur::EditeurPaiementSheet>(&demo.app(), u"editeurPaiementSheet"_s);
        return paiement && paiement->isVisible();
    }));
    EXPECT_FALSE(paiement->montant()->text().isEmpty());
    test::click(paiement->footer()->primaryButton());
    ASSERT_TRUE(test::waitUntil(
        [&] { return page && !page->enCours() && page->detail()->achat.paiements.size() == 1; }));
    EXPECT_EQ(page->detail()->achat.statutPaiement, editeur::EditeurStatutPaiement::paye);
    demo.snapshotAtBothWidths(u"e2e_editeur_achat_detail_validee"_s);
}

// The picker's choice reaches the form; each blocking line, confirmed as retained, closes its
// sheet and stops blocking, and the piece is then validated.
TEST(EditeurAchatDetailE2e, ASupplierIsChosenItsBlockingLinesConfirmedAndThePieceValidated) {
    DemoApp demo({1280, 800});
    ASSERT_NO_FATAL_FAILURE(achatDetailOuvrirListe(demo));
    QWidget* ligne = nullptr;
    ASSERT_TRUE(test::waitUntil([&] {
        ligne = achatDetailLigneListe(&demo.app(), u"FR 2026 11001"_s);
        return ligne != nullptr;
    }));
    test::click(ligne);
    QPointer<editeur::EditeurAchatDetailPage> page;
    ASSERT_TRUE(test::waitUntil([&] {
        page = test::findByName<editeur::EditeurAchatDetailPage>(&demo.app(), u"EditeurAchatDetailPage"_s);
        return page && page->isVisible() && page->detail().has_value();
    }));
    ASSERT_TRUE(test::waitForText(page, u"OVH SAS"_s));

    // Another supplier from the picker.
    QWidget* fournisseur = test::findByName<QWidget>(page, u"editeurAchatFournisseur"_s);
    ASSERT_TRUE(fournisseur);
    test::click(test::findByName<QWidget>(fournisseur, u"editeurSelectionOuvrir"_s));
    QWidget* choix = nullptr;
    ASSERT_TRUE(test::waitUntil([&] {
        choix = achatDetailLigneListe(&demo.app(), u"Fiscalis Conseil"_s, u"editeurPickerLigne"_s);
        return choix != nullptr;
    }));
    test::click(choix);
    ASSERT_TRUE(test::waitUntil(
        [&] { return !DemoApp::topModal(&demo.app()) && test::findByText(page, u"Fiscalis Conseil"_s); }));
    ASSERT_TRUE(page) << "page went while the events ran";
    EXPECT_TRUE(page->modifie());
    ASSERT_TRUE(page->dirtyBar());
    test::click(page->dirtyBar()->saveButton());
    ASSERT_TRUE(test::waitUntil([&] { return page && !page->enCours() && !page->modifie(); }));
    ASSERT_EQ(page->detail()->achat.fournisseurId, std::optional<QString>(u"efo-fiscalis"_s));

    // "Valider" leads to each line to decide in turn; confirming closes the sheet.
    ASSERT_EQ(page->detail()->lignesAQualifier().size(), 2);
    for (qsizetype reste = 1; reste >= 0; --reste) {
        ASSERT_TRUE(test::waitForAnimations(&demo.app()));
        test::click(test::findByName<QPushButton>(page, u"editeurAchatValider"_s));
        editeur::EditeurQualificationSheet* sheet = nullptr;
        ASSERT_TRUE(test::waitUntil([&] {
            sheet = test::findByName<editeur::EditeurQualificationSheet>(&demo.app(),
                                                                         u"editeurQualificationSheet"_s);
            return sheet && sheet->isVisible();
        }));
        test::click(sheet->footer()->primaryButton());
        ASSERT_TRUE(test::waitUntil([&] {
            return !DemoApp::topModal(&demo.app()) && !page->enCours() &&
                   page->detail()->lignesAQualifier().size() == reste;
        }));
    }
    ASSERT_TRUE(page) << "page went while the events ran";
    EXPECT_EQ(page->detail()->achat.lignesTva.first().origineDecision,
              editeur::EditeurOrigineDecision::confirmeeUtilisateur);

    ASSERT_TRUE(test::waitForAnimations(&demo.app()));
    test::click(test::findByName<QPushButton>(page, u"editeurAchatValider"_s));
    ASSERT_TRUE(test::waitUntil([&] {
        QWidget* modal = DemoApp::topModal(&demo.app());
        return modal && test::findByText(modal, u"Valider cette pièce ?"_s);
    }));
    ASSERT_TRUE(test::clickText(DemoApp::topModal(&demo.app()), u"Valider"_s));
    ASSERT_TRUE(test::waitUntil([&] {
        return !page->enCours() &&
               page->detail()->achat.statutSaisie == editeur::EditeurStatutSaisie::validee;
    }));
}

}  // namespace
}  // namespace tavik::e2e

namespace tavik::e2e {
namespace {

// A validated piece whose correction touched a filed return: its history offers the decision, and
// acknowledging it with a motive records it as acknowledged.
TEST(EditeurAchatDetailE2e, APendingCorrectionOfAValidatedPieceIsAcknowledgedFromItsHistory) {
    DemoApp demo({1280, 800});
    ASSERT_NO_FATAL_FAILURE(achatDetailOuvrirListe(demo));
    QPointer<editeur::EditeurAchatDetailPage> page = achatDetailOuvrirPiece(demo, u"EUINFR26-10053"_s);
    ASSERT_TRUE(page);
    ASSERT_TRUE(test::waitForText(page, u"Historique des corrections"_s));
    ASSERT_TRUE(test::waitForText(page, u"Acquitter sans régulariser"_s));
    demo.snapshotAtBothWidths(u"e2e_editeur_historique_corrections"_s);
    page = test::findByName<editeur::EditeurAchatDetailPage>(&demo.app(), u"EditeurAchatDetailPage"_s);
    ASSERT_TRUE(page);
    ASSERT_TRUE(test::waitForText(page, u"Acquitter sans régulariser"_s));
    ASSERT_TRUE(test::clickText(page, u"Acquitter sans régulariser"_s));
    QPointer<editeur::EditeurAcquittementSheet> sheet;
    ASSERT_TRUE(test::waitUntil([&] {
        sheet =
            test::findByName<editeur::EditeurAcquittementSheet>(&demo.app(), u"editeurAcquittementSheet"_s);
        return sheet && sheet->isVisible();
    }));
    ASSERT_TRUE(test::waitForAnimations(&demo.app()));
    ASSERT_TRUE(sheet) << "sheet went while the events ran";
    test::typeText(sheet->motif()->textEdit(), u"Écart nul : déduction intégrale des deux côtés"_s);
    test::click(sheet->footer()->primaryButton());
    EXPECT_TRUE(demo.waitForToast(u"Correction acquittée"_s));
    // The history read again shows the decision, and no longer offers it.
    ASSERT_TRUE(test::waitForText(page, u"— motif : Écart nul : déduction intégrale des deux côtés"_s,
                                  test::TextMatch::Contains));
    EXPECT_EQ(test::findByText(page, u"Acquitter sans régulariser"_s), nullptr);
}

}  // namespace
}  // namespace tavik::e2e

namespace tavik::e2e {
namespace {

// The demo's draft with its document shown beside the form and two lines to decide: the piece's
// VAT mechanism picked down the form leaves the list where the user saw it, the first change of
// the form (its bar of unsaved changes coming up) included.
TEST(EditeurAchatDetailE2e, TheMechanismPickedDownTheFormLeavesTheListWhereItShowed) {
    DemoApp demo({1280, 800});
    ASSERT_NO_FATAL_FAILURE(achatDetailOuvrirListe(demo));
    const QPointer<editeur::EditeurAchatDetailPage> page = achatDetailOuvrirPiece(demo, u"FR 2026 11001"_s);
    ASSERT_TRUE(page);
    ASSERT_TRUE(test::waitUntil([&] { return page && !page->apercuOctets().isEmpty(); }));
    ASSERT_TRUE(test::waitForText(&demo.app(), u"2 lignes restent à trancher"_s));
    test::runEventsFor(300ms);
    // Held weakly: scrolling and the wait run the events.
    const QPointer<editeur::EditeurSelecteur> selecteur =
        test::findByName<editeur::EditeurSelecteur>(page, u"editeurAchatMecanisme"_s);
    ASSERT_TRUE(selecteur);
    test::scrollIntoView(selecteur);
    test::runEventsFor(100ms);
    ASSERT_TRUE(selecteur) << "the mechanism's list went while it was scrolled into view";
    QScrollArea* zone = nullptr;
    for (QWidget* up = selecteur; up && !zone; up = up->parentWidget()) {
        zone = qobject_cast<QScrollArea*>(up);
    }
    ASSERT_NE(zone, nullptr);
    const int hauteur = selecteur->mapTo(zone->viewport(), QPoint()).y();
    ASSERT_TRUE(test::pickEntry(selecteur->liste(), u"Prestation étrangère autoliquidée"_s));
    ASSERT_TRUE(test::waitUntil([&] { return page && page->dirtyBar() != nullptr; }));
    test::runEventsFor(500ms);
    auto* apres = test::findByName<editeur::EditeurSelecteur>(page, u"editeurAchatMecanisme"_s);
    ASSERT_NE(apres, nullptr);
    QScrollArea* zoneApres = nullptr;
    for (QWidget* up = apres; up && !zoneApres; up = up->parentWidget()) {
        zoneApres = qobject_cast<QScrollArea*>(up);
    }
    EXPECT_EQ(apres->mapTo(zoneApres->viewport(), QPoint()).y(), hauteur)
        << "scrolled to " << zoneApres->verticalScrollBar()->value();
}

}  // namespace
}  // namespace tavik::e2e
