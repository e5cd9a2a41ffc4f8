// The publisher's purchases and suppliers pages against the demo back-end, signed in as its
// super-administrator: the invoices filtered by VAT period, a PDF imported that opens its new
// draft, and a supplier created, found by its zone and deleted.

#include "e2e/demo_app.h"
#include "features/admin/editeur/pages/editeur_achat_detail_page.h"
#include "features/admin/editeur/widgets/editeur_fournisseur_sheet.h"
#include "features/admin/shell/widgets/admin_sidebar_entry.h"
#include "platform/os/os_services_provider.h"
#include "platform/os/recording_os_services.h"
#include "router/route_names.h"
#include "shared/components/kit_text_field.h"
#include "shared/components/tavik_sheet_footer.h"
#include "shared/widgets/kit_drop_down.h"
#include "support/async_test.h"
#include "support/widget_test.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTemporaryDir>

namespace tavik::e2e {
namespace {

using namespace Qt::StringLiterals;

// Clicks the visible sidebar entry with this label and returns at once. False means that no such
// entry shows yet, which lets callers poll it through waitUntil until the sidebar is built.
bool editeurPagesOuvrir(DemoApp& demo, const QString& entree) {
    for (auto* e : demo.app().findChildren<admin::AdminSidebarEntry*>()) {
        if (e->def().label == entree && e->isVisible()) {
            test::click(e);
            return true;
        }
    }
    return false;
}

// Selects an entry by its text as a user would. A missing list or text fails with the wanted text
// in the message.
void editeurPagesChoisir(QComboBox* liste, const QString& texte) {
    ASSERT_TRUE(liste) << "no list to choose " << texte.toStdString() << " in";
    const int i = liste->findText(texte);
    // findText returns -1 when the text is absent, and setCurrentIndex(-1) would silently clear
    // the selection.
    ASSERT_GE(i, 0) << texte.toStdString();
    liste->setCurrentIndex(i);
    // Qt emits activated only for a choice made by the user, not for setCurrentIndex, so it is
    // emitted by hand for the code that listens to it.
    Q_EMIT liste->activated(i);
}

// Finds a visible row by its object name, shared by the rows of a kind, and its accessible name,
// which tells them apart. A null root or no match gives null, so it can be polled while a list
// loads.
QWidget* editeurPagesLigne(QWidget* racine, const QString& nom, const QString& objet) {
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

// Goes through the staff dashboard first, because the admin area is opened from the staff sidebar;
// each step waits for its location before the next one starts.
void editeurPagesEntrer(DemoApp& demo) {
    demo.signInWithEmail(u"sophie.garnier@tavik.fr"_s, u"TavikAdmin2026!"_s);
    ASSERT_TRUE(demo.reach(RouteNames::staffDashboard)) << demo.location().toStdString();
    ASSERT_TRUE(demo.openFromStaffSidebar(u"Tavik Admin"_s));
    ASSERT_TRUE(demo.reach(u"/admin/dashboard"_s));
}

// Narrows the purchases to one period, then imports a file through the creation dialog and follows
// the navigation to the draft it created.
TEST(EditeurPagesE2e, InvoicesByPeriodThenAnImportedPdfOpensItsDraft) {
    QTemporaryDir dossier;
    // The recording services take the place of the real ones, so the file picker answers from a
    // queue and temporary files go to the test's own folder. They are passed to the constructor,
    // before the app reads the provider.
    auto os = std::make_shared<RecordingOsServices>();
    os->setTemporaryFolder(dossier.path());
    DemoApp demo({1280, 800}, {osServicesProvider.overrideWithValue(std::shared_ptr<OsServices>(os))});
    editeurPagesEntrer(demo);
    ASSERT_TRUE(test::waitUntil([&] { return editeurPagesOuvrir(demo, u"Factures d\u2019achat"_s); }));
    ASSERT_TRUE(demo.reach(u"/admin/editeur/achats"_s));
    ASSERT_TRUE(test::waitForText(&demo.app(), u"FR-2026-11001"_s));
    const QPointer periode = test::findByName<QComboBox>(&demo.app(), u"editeurFiltrePeriode"_s);
    // The combo box can exist before its periods are loaded, so the wait is for the entry itself
    // and not only for the widget.
    ASSERT_TRUE(test::waitUntil([&] { return periode && periode->findText(u"Septembre 2026"_s) >= 0; }));
    editeurPagesChoisir(periode, u"Septembre 2026"_s);
    ASSERT_TRUE(test::waitForText(&demo.app(), u"FR-2026-9001"_s));
    // The new rows may show before the old ones go, hence a wait for the disappearance where a
    // single check could run too early.
    ASSERT_TRUE(
        test::waitUntil([&] { return test::findByText(&demo.app(), u"FR-2026-11001"_s) == nullptr; }));
    EXPECT_NE(test::findByText(&demo.app(), u"BV-88412"_s), nullptr);
    demo.snapshotAtBothWidths(u"e2e_editeur_achats_septembre"_s);

    QFile pdf(QDir(dossier.path()).filePath(u"FACT-OVH-1212.pdf"_s));
    ASSERT_TRUE(pdf.open(QIODevice::WriteOnly));
    pdf.write("%PDF-1.4\n%%EOF\n");
    pdf.close();
    // The file is queued before the dialog is opened, since the click on the import zone asks the
    // picker for it at once.
    os->queuePickedFiles({pdf.fileName()});
    QPushButton* creer = nullptr;
    ASSERT_TRUE(test::waitUntil([&] {
        creer = test::findByName<QPushButton>(&demo.app(), u"editeurAchatsCreer"_s);
        return creer && creer->isVisible();
    }));
    test::click(creer);
    ASSERT_TRUE(test::waitUntil([&] { return DemoApp::topModal(&demo.app()) != nullptr; }));
    // The zone is looked up inside the top dialog, not in the whole app.
    test::click(test::findByName<QWidget>(DemoApp::topModal(&demo.app()), u"editeurImportZone"_s));
    // The new draft's id is not known in advance, so only the start of the path is checked: the
    // list's own location has nothing after "achats" and cannot match.
    ASSERT_TRUE(test::waitUntil([&] { return demo.location().startsWith(u"/admin/editeur/achats/eac"_s); }))
        << demo.location().toStdString();
    editeur::EditeurAchatDetailPage* detail = nullptr;
    // The page can be visible before its data is read; waiting for detail() to hold a value keeps
    // the check on the bytes from running on an empty page.
    ASSERT_TRUE(test::waitUntil([&] {
        detail = test::findByName<editeur::EditeurAchatDetailPage>(&demo.app(), u"EditeurAchatDetailPage"_s);
        return detail != nullptr && detail->isVisible() && detail->detail().has_value();
    }));
    // The imported file is shown from the bytes the import sent.
    EXPECT_EQ(detail->apercuOctets(), QByteArray("%PDF-1.4\n%%EOF\n"));
}

// Opens a credit note from its list and checks that the address stays under avoirs, although its
// id has the same eac prefix as the invoices.
TEST(EditeurPagesE2e, CreditNotesSayWhatIsLeftToReceiveAndOpenAtTheirOwnLocation) {
    DemoApp demo({1280, 800});
    editeurPagesEntrer(demo);
    ASSERT_TRUE(test::waitUntil([&] { return editeurPagesOuvrir(demo, u"Avoirs"_s); }));
    ASSERT_TRUE(demo.reach(u"/admin/editeur/avoirs"_s));
    ASSERT_TRUE(test::waitForText(&demo.app(), u"Reste à recevoir"_s));
    EXPECT_NE(test::findByText(&demo.app(), u"Nouvel avoir"_s), nullptr);
    QWidget* ligne = nullptr;
    ASSERT_TRUE(test::waitUntil([&] {
        ligne = editeurPagesLigne(&demo.app(), u"AV-2026-9012"_s, u"editeurAchatLigne"_s);
        return ligne != nullptr;
    }));
    test::click(ligne);
    ASSERT_TRUE(test::waitUntil([&] { return demo.location() == u"/admin/editeur/avoirs/eac-018"_s; }))
        << demo.location().toStdString();
}

// Creates a supplier, filters on its zone to find it, deletes it, then tries the same deletion on
// a supplier that must be refused.
TEST(EditeurPagesE2e, ASupplierCreatedFoundByItsZoneThenDeleted) {
    DemoApp demo({1280, 800});
    editeurPagesEntrer(demo);
    ASSERT_TRUE(test::waitUntil([&] { return editeurPagesOuvrir(demo, u"Fournisseurs Tavik"_s); }));
    ASSERT_TRUE(demo.reach(u"/admin/editeur/fournisseurs"_s));
    ASSERT_TRUE(test::waitForText(&demo.app(), u"OVH SAS"_s));
    demo.snapshotAtBothWidths(u"e2e_editeur_fournisseurs"_s);

    QPushButton* nouveau = nullptr;
    ASSERT_TRUE(test::waitUntil([&] {
        nouveau = test::findByName<QPushButton>(&demo.app(), u"editeurFournisseurNouveau"_s);
        return nouveau && nouveau->isVisible();
    }));
    test::click(nouveau);
    // The sheet closes itself after saving, so it is held by a QPointer, which becomes null
    // instead of dangling.
    QPointer<editeur::EditeurFournisseurSheet> fiche;
    ASSERT_TRUE(test::waitUntil([&] {
        fiche = test::findByName<editeur::EditeurFournisseurSheet>(&demo.app(), u"editeurFournisseurSheet"_s);
        return fiche && fiche->isVisible();
    }));
    test::typeText(fiche->champ(u"nom"_s)->lineEdit(), u"Sunrise Software"_s);
    editeurPagesChoisir(fiche->selecteurPays()->liste(), u"Suisse (CH)"_s);
    ASSERT_TRUE(fiche) << "fiche went while the events ran";
    test::click(fiche->footer()->primaryButton());
    ASSERT_TRUE(demo.waitForToast(u"Fournisseur créé"_s));
    // The sheet must be gone before the list is used, and the later waits for a top dialog would
    // otherwise be met by this one.
    ASSERT_TRUE(test::waitUntil([&] { return DemoApp::topModal(&demo.app()) == nullptr; }));

    // Switzerland, chosen in the sheet, lies outside the European Union, so this filter must keep
    // the new supplier and drop OVH SAS.
    editeurPagesChoisir(test::findByName<QComboBox>(&demo.app(), u"editeurFiltreZone"_s),
                        u"Hors Union européenne"_s);
    QWidget* ligne = nullptr;
    ASSERT_TRUE(test::waitUntil([&] {
        ligne = editeurPagesLigne(&demo.app(), u"Sunrise Software"_s, u"editeurFournisseurLigne"_s);
        return ligne != nullptr;
    }));
    EXPECT_EQ(test::findByText(&demo.app(), u"OVH SAS"_s), nullptr);
    // Every row has a delete button with this same object name, so it is searched from the row
    // found and not from the app.
    test::click(ligne->findChild<QWidget*>(u"editeurFournisseurSupprimer"_s));
    ASSERT_TRUE(test::waitUntil([&] { return DemoApp::topModal(&demo.app()) != nullptr; }));
    // The first click only opens a confirmation; the deletion goes out from the button inside that
    // dialog.
    test::click(test::findByText(DemoApp::topModal(&demo.app()), u"Supprimer"_s));
    ASSERT_TRUE(demo.waitForToast(u"Fournisseur supprimé"_s));
    ASSERT_TRUE(
        test::waitUntil([&] { return test::findByText(&demo.app(), u"Sunrise Software"_s) == nullptr; }));

    // A supplier named by purchase pieces stays.
    ASSERT_TRUE(test::waitUntil([&] {
        ligne = editeurPagesLigne(&demo.app(), u"GitHub Inc."_s, u"editeurFournisseurLigne"_s);
        return ligne != nullptr;
    }));
    test::click(ligne->findChild<QWidget*>(u"editeurFournisseurSupprimer"_s));
    ASSERT_TRUE(test::waitUntil([&] { return DemoApp::topModal(&demo.app()) != nullptr; }));
    test::click(test::findByText(DemoApp::topModal(&demo.app()), u"Supprimer"_s));
    // The confirmation is given as before, but the answer is a refusal, and the row must still be
    // in the list afterwards.
    ASSERT_TRUE(demo.waitForToast(u"Suppression impossible"_s));
    EXPECT_NE(test::findByText(&demo.app(), u"GitHub Inc."_s), nullptr);
}

}  // namespace
}  // namespace tavik::e2e
