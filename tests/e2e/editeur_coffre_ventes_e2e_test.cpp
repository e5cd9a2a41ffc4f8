// The publisher's fiscal documents vault, fiscal settings and manual sales against the demo
// back-end, signed in as its super-administrator: a document filed under a period, previewed and
// deleted; the settings saved and a periodicity declared; a sale and a credit note recorded and
// one of them deleted.

#include "e2e/demo_app.h"
#include "features/admin/editeur/pages/editeur_coffre_page.h"
#include "features/admin/editeur/pages/editeur_parametres_fiscaux_page.h"
#include "features/admin/editeur/widgets/editeur_apercu_coffre_sheet.h"
#include "features/admin/editeur/widgets/editeur_coffre_upload_sheet.h"
#include "features/admin/editeur/widgets/editeur_periodicite_sheet.h"
#include "features/admin/editeur/widgets/editeur_vente_manuelle_sheet.h"
#include "features/admin/shell/widgets/admin_sidebar_entry.h"
#include "platform/async/launch.h"
#include "platform/os/os_services_provider.h"
#include "platform/os/recording_os_services.h"
#include "router/app_router.h"
#include "router/route_names.h"
#include "shared/components/dirty_bar/dirty_bar.h"
#include "shared/components/kit_text_field.h"
#include "shared/widgets/kit_drop_down.h"
#include "support/widget_test.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QJsonObject>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTemporaryDir>

namespace tavik::e2e {
namespace {

using namespace Qt::StringLiterals;

// ASSERT_TRUE needs a function that returns void. A failure leaves this helper and not the test
// that called it, which goes on to its own next wait.
void coffreVentesEntrer(DemoApp& demo) {
    demo.signInWithEmail(u"sophie.garnier@tavik.fr"_s, u"TavikAdmin2026!"_s);
    ASSERT_TRUE(demo.reach(RouteNames::staffDashboard)) << demo.location().toStdString();
    // The link to the back office sits in the staff sidebar, so the staff dashboard has to be
    // reached first. The location goes into the failure message to show where the sign-in landed.
    ASSERT_TRUE(demo.openFromStaffSidebar(u"Tavik Admin"_s));
    ASSERT_TRUE(demo.reach(u"/admin/dashboard"_s));
}

// Answers false instead of failing when the entry is not shown yet, so that the tests can poll it
// with waitUntil while the sidebar is built. The click is part of the predicate, and returning
// true ends the polling, so the entry is clicked once.
bool coffreVentesOuvrir(DemoApp& demo, const QString& entree) {
    for (auto* e : demo.app().findChildren<admin::AdminSidebarEntry*>()) {
        if (e->def().label == entree && e->isVisible()) {
            test::click(e);
            return true;
        }
    }
    return false;
}

// The one shown: a rebuilt vault leaves its former cards hidden until they are deleted.
QWidget* coffreVentesVisible(DemoApp& demo, const QString& nom) {
    for (auto* w : demo.app().findChildren<QWidget*>(nom)) {
        if (w->isVisible()) {
            return w;
        }
    }
    // Null is an ordinary answer here: the card may not be built yet, so the caller waits for a
    // non-null result before using it.
    return nullptr;
}

// The row of the document that shows `texte`.
QWidget* coffreVentesDocument(DemoApp& demo, const QString& texte) {
    for (auto* w : demo.app().findChildren<QWidget*>()) {
        // The object name has a part after the colon that the test does not know in advance.
        // findChildren matches a whole name, so every widget is walked and tested on the prefix,
        // then on the text it holds.
        if (w->objectName().startsWith(u"coffreDocument:"_s) && w->isVisible() &&
            test::findByText(w, texte) != nullptr) {
            return w;
        }
    }
    return nullptr;
}

::testing::AssertionResult coffreVentesToast(DemoApp& demo, const QString& titre) {
    // The text is looked for in the whole application. Returning an AssertionResult puts the
    // failure on the caller's line, and the list of texts on screen tells a refusal message from a
    // toast that never came.
    if (test::waitForText(&demo.app(), titre)) {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure()
           << "no \"" << titre.toStdString()
           << "\" among: " << test::shownTexts(&demo.app()).join(u" | "_s).toStdString();
}

TEST(EditeurCoffreVentesE2e, ADocumentFiledUnderAPeriodIsPreviewedThenDeleted) {
    // Declared before the demo, so it is destroyed after it: the folder and the file picked from
    // it exist as long as the application runs.
    QTemporaryDir dossier;
    auto os = std::make_shared<RecordingOsServices>();
    os->setTemporaryFolder(dossier.path());
    // The test keeps its own shared pointer to the services it injects, to queue the picked file
    // beforehand and read the recorded calls afterwards. The conversion to the base type gives the
    // override a pointer to the interface.
    DemoApp demo({1280, 800}, {osServicesProvider.overrideWithValue(std::shared_ptr<OsServices>(os))});
    coffreVentesEntrer(demo);
    // Goes straight to the location without the sidebar. The navigation is only started here; the
    // reach that follows waits for it to land.
    launch(&demo.app(),
           demo.container().read(appRouterProvider)->router().go(u"/admin/editeur/tva-ca3/historique"_s));
    ASSERT_TRUE(demo.reach(u"/admin/editeur/tva-ca3/historique"_s));
    ASSERT_TRUE(test::waitForText(&demo.app(), u"Historique et coffre fiscal"_s));
    ASSERT_TRUE(test::waitForText(&demo.app(), u"CA3 Octobre 2026 (préparée)"_s));
    ASSERT_TRUE(test::waitUntil(
        [&] { return coffreVentesVisible(demo, u"coffrePeriode:2026/ept-2026-11"_s) != nullptr; }));
    // The add button is searched inside the November card, so the document is filed under the
    // period 2026/ept-2026-11 and not under another card that has a button of the same name.
    test::click(coffreVentesVisible(demo, u"coffrePeriode:2026/ept-2026-11"_s)
                    ->findChild<QPushButton*>(u"coffreAjout"_s));
    // A QPointer turns null when the sheet is deleted. The clicks and waits below run events that
    // may delete it, which is why the pointer is tested again between steps.
    QPointer<editeur::EditeurCoffreUploadSheet> fiche;
    ASSERT_TRUE(test::waitUntil([&] {
        fiche =
            test::findByName<editeur::EditeurCoffreUploadSheet>(&demo.app(), u"editeurCoffreUploadSheet"_s);
        return fiche != nullptr && fiche->isVisible();
    }));
    QFile fichier(QDir(dossier.path()).filePath(u"releve-novembre.csv"_s));
    ASSERT_TRUE(fichier.open(QIODevice::WriteOnly));
    fichier.write("date;montant\n2026-11-30;412.80\n");
    // Closing flushes the text to disk before the application reads the file.
    fichier.close();
    // Queued before the file button is clicked, since the click is what asks the services for a
    // file.
    os->queuePickedFiles({fichier.fileName()});
    ASSERT_TRUE(fiche) << "fiche went while the events ran";
    test::click(fiche->boutonFichier());
    // The title is filled from the name of the picked file, so this wait also tells that the
    // choice has reached the form before the type is set and the sheet submitted.
    ASSERT_TRUE(
        test::waitUntil([&] { return fiche && fiche->champTitre()->text() == u"releve-novembre.csv"_s; }));
    const QPointer<editeur::EditeurCoffreUploadSheet> vue = fiche;
    const int i = vue->selecteurType()->liste()->findText(u"Justificatif de paiement"_s);
    ASSERT_TRUE(vue) << "vue went while the events ran";
    // Qt emits activated only when a user picks an item, not on setCurrentIndex. The signal is
    // therefore emitted by hand below, or a listener to it would never learn of the new type.
    vue->selecteurType()->liste()->setCurrentIndex(i);
    ASSERT_TRUE(vue) << "vue went while the events ran";
    Q_EMIT vue->selecteurType()->liste()->activated(i);
    test::click(test::findByText<QPushButton>(fiche, u"Déposer"_s));
    ASSERT_TRUE(coffreVentesToast(demo, u"Document déposé"_s));
    // The new document, under November.
    ASSERT_TRUE(
        test::waitUntil([&] { return coffreVentesDocument(demo, u"releve-novembre.csv"_s) != nullptr; }));
    // The row is looked up again at the moment of the click instead of being kept from the wait,
    // because the vault may be rebuilt in between and leave the former row hidden.
    test::click(
        coffreVentesDocument(demo, u"releve-novembre.csv"_s)->findChild<QAbstractButton*>(u"coffreApercu"_s));
    QPointer<editeur::EditeurApercuCoffreSheet> apercu;
    ASSERT_TRUE(test::waitUntil([&] {
        apercu =
            test::findByName<editeur::EditeurApercuCoffreSheet>(&demo.app(), u"editeurApercuCoffreSheet"_s);
        return apercu != nullptr && apercu->isVisible();
    }));
    // A CSV file gets this message in the preview sheet, so the test goes on with the button that
    // opens it outside.
    ASSERT_TRUE(test::waitForText(apercu, u"Ce format s’ouvre dans votre application par défaut."_s));
    // The link is fetched ahead of the click and is empty until it arrives. Waiting for it means
    // the button is clicked with a link to open.
    ASSERT_TRUE(test::waitUntil([&] { return apercu && apercu->lienPrecharge().has_value(); }));
    test::click(apercu->boutonOuvrir());
    // The recording services note the name of each call, which lets the test check the opening
    // without looking at another application.
    ASSERT_TRUE(test::waitUntil([&] { return os->callNames().contains(u"openUrl"_s); }));
    test::click(test::findByName<QWidget>(apercu, u"editeurApercuFermer"_s));
    // The sheet has to be gone before the delete button of the row beneath it is clicked.
    ASSERT_TRUE(test::waitUntil([&] {
        return test::findByName<editeur::EditeurApercuCoffreSheet>(&demo.app(),
                                                                   u"editeurApercuCoffreSheet"_s) == nullptr;
    }));
    ASSERT_TRUE(
        test::waitUntil([&] { return coffreVentesDocument(demo, u"releve-novembre.csv"_s) != nullptr; }));
    test::click(coffreVentesDocument(demo, u"releve-novembre.csv"_s)
                    ->findChild<QAbstractButton*>(u"coffreSupprimer"_s));
    ASSERT_TRUE(test::waitForText(&demo.app(), u"Supprimer ce document ?"_s));
    // The click is confined to the top modal, so it reaches the confirmation button and no other
    // widget reading the same word on the page.
    ASSERT_TRUE(test::clickText(DemoApp::topModal(&demo.app()), u"Supprimer"_s));
    ASSERT_TRUE(coffreVentesToast(demo, u"Document supprimé"_s));
    // Searched in the whole application: the title must have left the vault, beyond the toast
    // announcing the deletion.
    ASSERT_TRUE(
        test::waitUntil([&] { return test::findByText(&demo.app(), u"releve-novembre.csv"_s) == nullptr; }));
}

TEST(EditeurCoffreVentesE2e, SettingsSavedThenAPeriodicityDeclared) {
    DemoApp demo({1280, 800});
    coffreVentesEntrer(demo);
    // The wait repeats the helper until the entry is shown, then stops on its first click.
    ASSERT_TRUE(test::waitUntil([&] { return coffreVentesOuvrir(demo, u"Paramètres fiscaux"_s); }));
    ASSERT_TRUE(demo.reach(u"/admin/editeur/parametres-fiscaux"_s));
    QPointer<editeur::EditeurParametresFiscauxPage> page;
    ASSERT_TRUE(test::waitUntil([&] {
        page = test::findByName<editeur::EditeurParametresFiscauxPage>(&demo.app(),
                                                                       u"EditeurParametresFiscauxPage"_s);
        // The page exists before its form does. The siret field being there marks the form as
        // built, and the steps below can then reach the other fields.
        return page != nullptr && page->champ(u"siret"_s) != nullptr;
    }));
    // A SIREN is the first nine digits of a SIRET, so the page can show this number without a
    // field of its own for it.
    ASSERT_TRUE(test::waitForText(&demo.app(), u"SIREN dérivé : 912845336"_s));
    ASSERT_TRUE(page) << "page went while the events ran";
    // Typed in lower case on purpose: the field is expected to read 2A after the save, which shows
    // that the value is normalised and that the form takes it back.
    test::replaceText(page->champ(u"departement_service_gestion"_s)->lineEdit(), u"2a"_s);
    // The bar shows up once the form differs from what was loaded, and its save button is clicked
    // only after that.
    ASSERT_TRUE(test::waitUntil([&] { return page && page->barre()->isVisible(); }));
    test::click(page->barre()->saveButton());
    ASSERT_TRUE(coffreVentesToast(demo, u"Paramètres fiscaux enregistrés"_s));
    // Waited for separately from the toast, because the form may be refreshed a little after the
    // message is shown.
    ASSERT_TRUE(test::waitUntil(
        [&] { return page && page->champ(u"departement_service_gestion"_s)->text() == u"2A"_s; }));
    test::click(page->boutonDeclarer());
    editeur::EditeurPeriodiciteSheet* fiche = nullptr;
    ASSERT_TRUE(test::waitUntil([&] {
        fiche = test::findByName<editeur::EditeurPeriodiciteSheet>(&demo.app(), u"editeurPeriodiciteSheet"_s);
        return fiche != nullptr && fiche->isVisible();
    }));
    fiche->champMotif()->setText(u"Courrier du SIE"_s);
    test::click(test::findByText<QPushButton>(fiche, u"Déclarer"_s));
    ASSERT_TRUE(coffreVentesToast(demo, u"Périodicité déclarée"_s));
    // The motive typed in the sheet has to be shown afterwards, beyond the toast, as a sign that
    // the declaration itself is displayed.
    ASSERT_TRUE(test::waitForText(&demo.app(), u"Courrier du SIE"_s));
}

TEST(EditeurCoffreVentesE2e, ASaleAndACreditNoteRecordedThenOneDeleted) {
    DemoApp demo({1280, 800});
    coffreVentesEntrer(demo);
    ASSERT_TRUE(test::waitUntil([&] { return coffreVentesOuvrir(demo, u"Ventes hors Stripe"_s); }));
    ASSERT_TRUE(demo.reach(u"/admin/editeur/ventes-manuelles"_s));
    ASSERT_TRUE(test::waitForText(&demo.app(), u"VENTES ENREGISTRÉES"_s));
    // Fills and submits the sheet once for each call. Its assertions return from the lambda alone,
    // so the test goes on to the toast check that follows each call.
    const auto enregistrer = [&](const QString& libelle, bool avoir) {
        test::click(test::findByName<QPushButton>(&demo.app(), u"editeurVenteNouvelle"_s));
        QPointer<editeur::EditeurVenteManuelleSheet> fiche;
        ASSERT_TRUE(test::waitUntil([&] {
            fiche = test::findByName<editeur::EditeurVenteManuelleSheet>(&demo.app(),
                                                                         u"editeurVenteManuelleSheet"_s);
            return fiche != nullptr && fiche->isVisible();
        }));
        test::replaceText(fiche->champ(u"libelle"_s)->lineEdit(), libelle);
        // The same positive 250 is typed for the sale and for the credit note: the ticked box
        // alone tells one from the other, not a minus sign.
        test::replaceText(fiche->champ(u"montant_ht"_s)->lineEdit(), u"250"_s);
        test::click(fiche->boutonProposer());
        if (avoir) {
            test::click(fiche->caseAvoir());
        }
        test::click(test::findByText<QPushButton>(fiche, u"Enregistrer la vente"_s));
        // Without this wait the second call could find the sheet of the first one still there and
        // type into it.
        ASSERT_TRUE(test::waitUntil([&] {
            return test::findByName<editeur::EditeurVenteManuelleSheet>(
                       &demo.app(), u"editeurVenteManuelleSheet"_s) == nullptr;
        }));
    };
    // Recorded today: the seed's VAT periods run to the end of its year, so on the first days of
    // the next one no period covers the sale yet, and the page says so in place of its success.
    const QString aujourdhui = QDate::currentDate().toString(Qt::ISODate);
    bool periodeDuJour = false;
    for (const QJsonObject& p : demo.backend().store().rows(u"editeur_periodes"_s)) {
        // ISO dates compare as text in calendar order, and both bounds are included: 2026-11-30
        // falls within a period from 2026-11-01 to 2026-11-30. A row without an end date reads as
        // an empty text and never matches.
        periodeDuJour = periodeDuJour || (p.value("date_debut"_L1).toString() <= aujourdhui &&
                                          aujourdhui <= p.value("date_fin"_L1).toString());
    }
    const QString sansPeriode = u"Aucune période ne couvre cette date"_s;
    enregistrer(u"Audit de la carte e2e"_s, false);
    // The expected message depends on the day the test runs, but the entry is recorded either way:
    // the steps below look for the credit note in the list in both cases.
    ASSERT_TRUE(coffreVentesToast(demo, periodeDuJour ? u"Vente enregistrée"_s : sansPeriode));
    enregistrer(u"Remboursement audit e2e"_s, true);
    ASSERT_TRUE(coffreVentesToast(demo, periodeDuJour ? u"Avoir enregistré"_s : sansPeriode));
    ASSERT_TRUE(test::waitForText(&demo.app(), u"Remboursement audit e2e"_s));
    QWidget* ligne = nullptr;
    ASSERT_TRUE(test::waitUntil([&] {
        // Cleared at each poll, so a row found earlier and deleted since is not kept.
        ligne = nullptr;
        for (auto* w : demo.app().findChildren<QWidget*>(u"editeurVenteLigne"_s)) {
            // The accessible name of a row is its label, which tells the credit note from the sale
            // recorded just before.
            if (w->accessibleName() == u"Remboursement audit e2e"_s && w->isVisible()) {
                ligne = w;
            }
        }
        return ligne != nullptr;
    }));
    test::click(ligne->findChild<QWidget*>(u"editeurVenteSupprimer"_s));
    ASSERT_TRUE(test::waitForText(&demo.app(), u"Supprimer cette vente ?"_s));
    ASSERT_TRUE(test::clickText(DemoApp::topModal(&demo.app()), u"Supprimer"_s));
    ASSERT_TRUE(coffreVentesToast(demo, u"Vente supprimée"_s));
    // Only the credit note is deleted, so the test waits for its label to vanish and leaves the
    // sale in place.
    ASSERT_TRUE(test::waitUntil(
        [&] { return test::findByText(&demo.app(), u"Remboursement audit e2e"_s) == nullptr; }));
}

}  // namespace
}  // namespace tavik::e2e
