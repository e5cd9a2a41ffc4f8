// The demo restaurant's inherited-archives vault: the owner accepts its terms, files a PDF, finds
// it, reads its properties and is refused the removal of a document of a declared VAT period.

#include "e2e/demo_app.h"
#include "features/staff/comptabilite/pages/coffre_archive_heritees_page.h"
#include "features/staff/comptabilite/sheets/legacy_document_upload_sheet.h"
#include "features/staff/comptabilite/widgets/legacy_document_more_button.h"
#include "platform/async/launch.h"
#include "platform/os/os_services_provider.h"
#include "platform/os/recording_os_services.h"
#include "router/app_router.h"
#include "router/route_names.h"
#include "shared/components/kit_button.h"
#include "shared/widgets/kit_drop_down.h"
#include "shared/widgets/list_search_field.h"
#include "support/async_test.h"
#include "support/widget_test.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTemporaryDir>

namespace tavik::e2e {
namespace {

using namespace Qt::StringLiterals;
using namespace comptabilite;

// The row menu of the shown row whose title is `titre`.
LegacyDocumentMoreButton* coffreMenuOf(QWidget* root, const QString& titre) {
    if (!root) {
        return {};
    }
    // findChildren also returns the buttons of hidden rows, so a button counts here only while it
    // is both visible and enabled; a row that a search has hidden is then reported as absent.
    for (auto* menu : root->findChildren<LegacyDocumentMoreButton*>()) {
        if (!menu->isVisible() || !menu->isEnabled()) {
            continue;
        }
        // The row is the button's grandparent; a button without one is skipped. The title has to
        // equal one of the row's shown texts whole: asking for "Bilan 2022" does not find "Bilan
        // 2022 — cabinet".
        QWidget* row = menu->parentWidget() ? menu->parentWidget()->parentWidget() : nullptr;
        if (row && test::shownTexts(row).contains(titre)) {
            return menu;
        }
    }
    return nullptr;
}

// One application runs through the whole scenario and the steps build on each other: the vault's
// list is awaited after the terms are accepted, the search looks for the PDF just filed, and the
// declaration's row is looked for once that search is cleared. An ASSERT ends the test at the
// first step that fails.
TEST(CoffreArchivesE2e, TheOwnerAcceptsTheTermsFilesAPdfAndCannotRemoveADeclaredPeriod) {
    // Declared before the application, so destroyed after it: the folder and the PDF inside last
    // as long as anything in the application that may read them.
    QTemporaryDir dossier;
    const QString pdf = dossier.filePath(u"bilan_2022.pdf"_s);
    QFile fichier(pdf);
    ASSERT_TRUE(fichier.open(QIODevice::WriteOnly));
    fichier.write("%PDF-1.4\n% bilan 2022\n%%EOF\n");
    fichier.close();
    // The test keeps its own pointer to the object the application gets through the provider,
    // which lets it queue the picked file later on.
    auto os = std::make_shared<RecordingOsServices>();
    os->setTemporaryFolder(dossier.path());
    DemoApp demo({1280, 800}, {osServicesProvider.overrideWithValue(std::shared_ptr<OsServices>(os))});
    demo.signInWithEmail(u"camille@bistrot-halles.fr"_s, u"Halles2026!"_s);
    ASSERT_TRUE(demo.reach(RouteNames::staffDashboard));
    launch(
        &demo.app(),
        demo.container().read(appRouterProvider)->router().go(RouteNames::staffComptabiliteCoffreArchives));
    ASSERT_TRUE(demo.reach(RouteNames::staffComptabiliteCoffreArchives));

    // The terms first.
    ASSERT_TRUE(test::waitForText(&demo.app(), u"Conditions d'utilisation à accepter"_s))
        << test::shownTexts(&demo.app()).join(u" | "_s).toStdString();
    demo.snapshotAtBothWidths(u"e2e_coffre_conditions"_s);
    ASSERT_TRUE(test::clickText(&demo.app(), u"Lire et accepter les conditions"_s));
    ASSERT_TRUE(test::waitForText(&demo.app(), u"J'ai lu et j'accepte ces conditions"_s));
    demo.snapshotAtBothWidths(u"e2e_coffre_conditions_modal"_s);
    ASSERT_TRUE(test::clickText(&demo.app(), u"J'ai lu et j'accepte ces conditions"_s));
    ASSERT_TRUE(test::clickText(&demo.app(), u"Accepter et continuer"_s));
    ASSERT_TRUE(test::waitForText(&demo.app(), u"Photo de la caisse enregistreuse d'origine"_s));
    ASSERT_TRUE(test::waitForText(&demo.app(), u"26"_s));
    demo.snapshotAtBothWidths(u"e2e_coffre_archives"_s);
    test::expectNothingClipped(&demo.app());

    // A PDF filed from the import control.
    os->queuePickedFiles({pdf});
    test::click(test::findByName<QWidget>(&demo.app(), u"coffreImporter"_s));
    // A QPointer turns null when the sheet is deleted, so the checks placed after steps that run
    // events can stop the test before a dead sheet is used.
    QPointer<LegacyDocumentUploadSheet> sheet;
    ASSERT_TRUE(
        test::waitUntil([&] { return (sheet = demo.app().findChild<LegacyDocumentUploadSheet*>()); }));
    ASSERT_TRUE(test::clickText(sheet, u"Choisir un fichier"_s));
    ASSERT_TRUE(test::waitForText(sheet, u"bilan_2022.pdf"_s));
    sheet->typeList()->setCurrentIndex(6);
    ASSERT_TRUE(sheet) << "sheet went while the events ran";
    // QComboBox emits activated for a choice made by the user, not for setCurrentIndex, so the
    // signal is sent by hand with the same index.
    Q_EMIT sheet->typeList()->activated(6);
    ASSERT_TRUE(sheet) << "sheet went while the events ran";
    test::typeText(sheet->titre(), u"Bilan 2022 — cabinet"_s);
    test::typeText(sheet->editeur(), u"Cabinet Martin & Associés"_s);
    demo.snapshotAtBothWidths(u"e2e_coffre_import"_s);
    test::click(sheet->importButton());
    ASSERT_TRUE(demo.waitForToast(u"Document importé"_s));
    // The 26 read before the import, plus the new document.
    ASSERT_TRUE(test::waitForText(&demo.app(), u"27"_s));

    // Found by its title, then its properties.
    const QPointer page = demo.app().findChild<CoffreArchiveHeriteesPage*>();
    ASSERT_NE(page, nullptr);
    test::typeText(page->searchField()->edit(), u"Bilan 2022"_s);
    ASSERT_TRUE(test::waitUntil([&] {
        if (!page) {
            return false;
        }
        // The query may change before the rows do, so the wait also asks for the new PDF's row and
        // for "Bilan 2021" to be gone, which shows that the list itself was filtered.
        return page->query() == std::optional<QString>(u"Bilan 2022"_s) &&
               coffreMenuOf(&demo.app(), u"Bilan 2022 — cabinet"_s) &&
               !coffreMenuOf(&demo.app(), u"Bilan 2021"_s);
    }));
    test::click(coffreMenuOf(&demo.app(), u"Bilan 2022 — cabinet"_s));
    ASSERT_TRUE(test::waitForText(&demo.app(), u"Propriétés"_s));
    ASSERT_TRUE(test::clickText(&demo.app(), u"Propriétés"_s));
    ASSERT_TRUE(test::waitForText(&demo.app(), u"Propriétés du document"_s));
    EXPECT_NE(test::findByText(&demo.app(), u"Cabinet Martin & Associés"_s), nullptr);
    EXPECT_NE(test::findByText(&demo.app(), u"bilan_2022.pdf"_s), nullptr);
    EXPECT_NE(test::findByText(&demo.app(), u"Camille Moreau"_s), nullptr);
    demo.snapshotAtBothWidths(u"e2e_coffre_proprietes"_s);
    ASSERT_TRUE(test::clickText(&demo.app(), u"Fermer"_s));
    // The list lies behind the modal, so the next clicks wait until no modal is left.
    ASSERT_TRUE(test::waitUntil([&] { return DemoApp::topModal(&demo.app()) == nullptr; }));

    // The declared period's return stays.
    ASSERT_TRUE(page) << "page went while the events ran";
    test::click(test::findByName<QWidget>(page->searchField(), u"listSearchClear"_s));
    // The declaration's title does not hold the searched words; its row is expected back once the
    // field is cleared.
    ASSERT_TRUE(
        test::waitUntil([&] { return coffreMenuOf(&demo.app(), u"Déclaration CA3 — décembre 2021"_s); }));
    test::click(coffreMenuOf(&demo.app(), u"Déclaration CA3 — décembre 2021"_s));
    ASSERT_TRUE(test::waitForText(&demo.app(), u"Supprimer"_s));
    ASSERT_TRUE(test::clickText(&demo.app(), u"Supprimer"_s));
    // The row menu and the confirmation use the same label, "Supprimer", so the question is
    // awaited between the two clicks.
    ASSERT_TRUE(test::waitForText(&demo.app(), u"Retirer ce document du coffre ?"_s));
    demo.snapshotAtBothWidths(u"e2e_coffre_suppression"_s);
    ASSERT_TRUE(test::clickText(&demo.app(), u"Supprimer"_s));
    ASSERT_TRUE(demo.waitForToast(u"Suppression impossible"_s));
    // The refusal comes after the confirmation, as a toast, and the title must still be shown
    // then.
    EXPECT_NE(test::findByText(&demo.app(), u"Déclaration CA3 — décembre 2021"_s), nullptr);
}

}  // namespace
}  // namespace tavik::e2e
