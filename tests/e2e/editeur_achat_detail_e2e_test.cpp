// A draft of the publisher's books taken through its detail page against the demo back-end,
// signed in as its super-administrator: opened from the purchases list with its justificatif,
// given a line, saved past the duplicate number, then a settlement recorded.

#include "e2e/demo_app.h"
#include "features/admin/editeur/pages/editeur_achat_detail_page.h"
#include "features/admin/editeur/widgets/editeur_champ_texte.h"
#include "features/admin/editeur/widgets/editeur_ligne_tva_row.h"
#include "features/admin/editeur/widgets/editeur_paiement_sheet.h"
#include "features/admin/shell/widgets/admin_sidebar_entry.h"
#include "router/route_names.h"
#include "shared/components/dirty_bar/dirty_bar.h"
#include "shared/components/tavik_sheet_footer.h"
#include "support/async_test.h"
#include "support/widget_test.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace tavik::e2e {
namespace {

using namespace Qt::StringLiterals;

QWidget* achatDetailLigneListe(QWidget* racine, const QString& nom,
                               const QString& objet = u"editeurAchatLigne"_s) {
    for (auto* w : racine->findChildren<QWidget*>(objet)) {
        if (w->accessibleName() == nom && w->isVisible()) {
            return w;
        }
    }
    return nullptr;
}

// Confirms the duplicate-number dialog when the server refused the number.
void achatDetailConfirmerDoublon(DemoApp& demo, editeur::EditeurAchatDetailPage* page,
                                 const QString& libelle) {
    ASSERT_TRUE(test::waitUntil([&] {
        QWidget* modal = DemoApp::topModal(&demo.app());
        return (modal && test::findByText(modal, u"Une pièce porte déjà ce numéro"_s)) || !page->enCours();
    }));
    if (QWidget* modal = DemoApp::topModal(&demo.app())) {
        ASSERT_TRUE(test::clickText(modal, libelle));
    }
}

TEST(EditeurAchatDetailE2e, ADraftWithItsDocumentGetsALineIsSavedPastTheDuplicateAndPaid) {
    DemoApp demo({1280, 800});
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
    ASSERT_TRUE(test::waitForText(&demo.app(), u"FR 2026 11001"_s));
    QWidget* ligne = nullptr;
    ASSERT_TRUE(test::waitUntil([&] {
        ligne = achatDetailLigneListe(&demo.app(), u"FR 2026 11001"_s);
        return ligne != nullptr;
    }));
    test::click(ligne);
    ASSERT_TRUE(test::waitUntil([&] { return demo.location() == u"/admin/editeur/achats/eac-020"_s; }))
        << demo.location().toStdString();
    editeur::EditeurAchatDetailPage* page = nullptr;
    ASSERT_TRUE(test::waitUntil([&] {
        page = test::findByName<editeur::EditeurAchatDetailPage>(&demo.app(), u"EditeurAchatDetailPage"_s);
        return page && page->isVisible() && page->detail().has_value();
    }));
    // The stored justificatif is downloaded once and shown; two lines wait for a decision.
    ASSERT_TRUE(test::waitUntil([&] { return !page->apercuOctets().isEmpty(); }));
    ASSERT_TRUE(test::waitForText(&demo.app(), u"2 lignes restent à trancher"_s));
    ASSERT_TRUE(test::waitForText(&demo.app(), u"Une pièce porte déjà ce numéro"_s));

    // A line of 100 at 20 %: the padlock proposes 20,00.
    test::click(test::findByName<QPushButton>(&demo.app(), u"editeurAchatAjouterLigne"_s));
    editeur::EditeurLigneTvaRow* nouvelle = nullptr;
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
    ASSERT_TRUE(page->dirtyBar());
    test::click(page->dirtyBar()->saveButton());
    achatDetailConfirmerDoublon(demo, page, u"Enregistrer quand même"_s);
    ASSERT_TRUE(test::waitUntil([&] { return !page->enCours() && !page->modifie(); }));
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
    ASSERT_TRUE(
        test::waitUntil([&] { return !page->enCours() && page->detail()->achat.paiements.size() == 1; }));
    EXPECT_EQ(page->detail()->achat.statutPaiement, editeur::EditeurStatutPaiement::paye);
    demo.snapshotAtBothWidths(u"e2e_editeur_achat_detail_validee"_s);
}

}  // namespace
}  // namespace tavik::e2e
