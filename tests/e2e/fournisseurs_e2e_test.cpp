// The supplier directory of the demo restaurant, as its owner uses it: opened from the sidebar,
// searched, a supplier created from a SIREN suggestion, opened, and two articles associated.

#include "e2e/demo_app.h"
#include "features/staff/achats/fournisseurs/details_fournisseur_page.h"
#include "features/staff/achats/fournisseurs/fournisseurs_list_page.h"
#include "features/staff/achats/fournisseurs/widgets/fournisseur_associer_articles_sheet.h"
#include "features/staff/achats/fournisseurs/widgets/fournisseur_creation_modal.h"
#include "router/route_names.h"
#include "shared/widgets/list_search_field.h"
#include "support/async_test.h"
#include "support/widget_test.h"

#include <gtest/gtest.h>

#include <QLineEdit>
#include <QPointer>

namespace tavik::e2e {
namespace {

using namespace Qt::StringLiterals;
using namespace achats;

// The card, row or tile that holds a text: the widget that takes the tap.
QWidget* tappableHolding(QWidget* root, const QString& text, const QString& objectName) {
    QWidget* w = test::findByText(root, text);
    while (w && w->objectName() != objectName) {
        w = w->parentWidget();
    }
    return w;
}

TEST(FournisseursE2e, TheOwnerCreatesASupplierFromItsSirenAndAssociatesTwoArticles) {
    DemoApp demo;
    demo.signInWithEmail(u"camille@bistrot-halles.fr"_s, u"Halles2026!"_s);
    ASSERT_TRUE(demo.reach(RouteNames::staffDashboard)) << demo.location().toStdString();
    ASSERT_TRUE(demo.openFromStaffSidebar(u"Fournisseurs"_s));
    ASSERT_TRUE(demo.reach(RouteNames::staffAchatsFournisseurs));
    const QPointer list = test::findByName<FournisseursListPage>(&demo.app(), u"fournisseursListPage"_s);
    ASSERT_NE(list, nullptr);
    ASSERT_TRUE(test::waitForText(list, u"Metro Paris Nation"_s));
    EXPECT_TRUE(test::findByText(list, u"Volailles de Bresse Perrin"_s));  // the inactive one too
    demo.snapshotAtBothWidths(u"e2e_fournisseurs_directory"_s);

    test::typeText(list->searchField()->edit(), u"metro"_s);
    ASSERT_TRUE(test::waitUntil([&] { return !test::findByText(list, u"Cave des Coteaux"_s); }));
    ASSERT_TRUE(test::waitForText(list, u"Metro Paris Nation"_s));

    // A new supplier: its SIRET looked up, the duplicate notice, then another company's SIREN.
    test::click(test::findByName(list, u"fournisseursAdd"_s));
    ASSERT_TRUE(test::waitUntil([&] { return DemoApp::topModal(&demo.app()) != nullptr; }));
    QPointer modal = test::findByName<FournisseurCreationModal>(&demo.app(), u"fournisseurCreationModal"_s);
    ASSERT_NE(modal, nullptr);
    QPointer siret = test::findByName<QLineEdit>(modal, u"fournisseur_siret"_s);
    siret->setFocus();
    test::typeText(siret, u"40123456200023"_s);
    ASSERT_TRUE(test::waitForText(modal, u"METRO France (Nation)"_s));
    ASSERT_TRUE(test::waitForText(modal, u"Ce SIRET existe déjà : Metro Paris Nation"_s));
    demo.snapshotAtBothWidths(u"e2e_fournisseurs_modal_suggestions"_s);
    modal = test::findByName<FournisseurCreationModal>(&demo.app(), u"fournisseurCreationModal"_s);
    siret = test::findByName<QLineEdit>(modal, u"fournisseur_siret"_s);
    siret->setFocus();
    test::replaceText(siret, u"812345676"_s);
    ASSERT_TRUE(test::waitForText(modal, u"Les Primeurs de la Bastille"_s));
    QWidget* suggestion = tappableHolding(modal, u"Les Primeurs de la Bastille"_s, u"siretSuggestion"_s);
    ASSERT_NE(suggestion, nullptr);
    test::click(suggestion);
    ASSERT_TRUE(siret) << "siret went while the events ran";
    EXPECT_EQ(siret->text(), u"81234567600017"_s);
    EXPECT_EQ(test::findByName<QLineEdit>(modal, u"fournisseur_nom"_s)->text(),
              u"Les Primeurs de la Bastille"_s);
    ASSERT_TRUE(test::clickText(modal, u"Créer"_s));
    ASSERT_TRUE(demo.waitForToast(u"Fournisseur ajouté"_s));

    // The directory reloads; the new supplier opens.
    ASSERT_TRUE(list) << "list went while the events ran";
    test::replaceText(list->searchField()->edit(), u"bastille"_s);
    ASSERT_TRUE(test::waitForText(list, u"Les Primeurs de la Bastille"_s));
    QWidget* card = tappableHolding(list, u"Les Primeurs de la Bastille"_s, u"fournisseurCard"_s);
    ASSERT_NE(card, nullptr);
    test::click(card);
    ASSERT_TRUE(test::waitUntil([&] {
        return demo.location().startsWith(u"/staff/achats/fournisseurs/four"_s);
    })) << demo.location().toStdString();
    QPointer detail = test::findByName<DetailsFournisseurPage>(&demo.app(), u"detailsFournisseurPage"_s);
    ASSERT_NE(detail, nullptr);
    ASSERT_TRUE(test::waitForText(detail, u"Aucun article"_s));
    demo.snapshotAtBothWidths(u"e2e_fournisseurs_detail"_s);
    detail = test::findByName<DetailsFournisseurPage>(&demo.app(), u"detailsFournisseurPage"_s);

    // Two articles without a supplier, linked in one request.
    ASSERT_TRUE(test::clickText(detail, u"Associer des articles"_s));
    ASSERT_TRUE(test::waitUntil([&] { return DemoApp::topModal(&demo.app()) != nullptr; }));
    QPointer sheet =
        test::findByName<FournisseurAssocierArticlesSheet>(&demo.app(), u"associerArticlesSheet"_s);
    ASSERT_NE(sheet, nullptr);
    for (const QString& label : {u"Fleur de sel de Guérande"_s, u"Sacs kraft à emporter"_s}) {
        ASSERT_TRUE(test::waitForText(sheet, label));
        test::click(tappableHolding(sheet, label, u"associerRow"_s));
    }
    ASSERT_TRUE(test::waitForText(sheet, u"2 articles sélectionnés"_s));
    demo.snapshotAtBothWidths(u"e2e_fournisseurs_association"_s);
    sheet = test::findByName<FournisseurAssocierArticlesSheet>(&demo.app(), u"associerArticlesSheet"_s);
    ASSERT_TRUE(test::clickText(sheet, u"Valider"_s));
    ASSERT_TRUE(demo.waitForToast(u"2 articles associés"_s));
    ASSERT_TRUE(test::waitForText(detail, u"Fleur de sel de Guérande"_s));
    EXPECT_TRUE(test::findByText(detail, u"Sacs kraft à emporter"_s));
}

}  // namespace
}  // namespace tavik::e2e
