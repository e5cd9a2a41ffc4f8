// The double-tap table of the publisher's own books, its team signed in: the VAT periods and their
// return, the periodicity and the fiscal settings, the manual sales, the vault, and what a purchase
// piece records beside its transcription (a payment, a qualification, a correction). Each saves
// once however fast the taps.

#include "e2e/demo_app.h"
#include "e2e/form_saves_table.h"
#include "platform/async/launch.h"
#include "platform/os/os_services_provider.h"
#include "platform/os/recording_os_services.h"
#include "router/app_router.h"
#include "router/route_names.h"
#include "shared/components/tavik_modal.h"
#include "shared/widgets/date_range/date_range_picker.h"
#include "support/async_test.h"
#include "support/widget_test.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTemporaryDir>

#include <iterator>
#include <vector>

namespace tavik::e2e {
namespace {

using namespace form_saves;
using namespace std::chrono_literals;
using namespace Qt::StringLiterals;

// The period's bounds, picked as the range picker the period sheet opens offers them.
bool livresBornes(DemoApp& demo, const QString& preset) {
    const QPointer<QWidget> sheet = DemoApp::topModal(&demo.app());
    if (!openSheet(demo, u"editeurPeriodeBornes"_s)) {
        return false;
    }
    QWidget* top = DemoApp::topModal(&demo.app());
    // Held weakly: each tap runs the events.
    QPointer<DateRangePicker> picker = qobject_cast<DateRangePicker*>(top);
    if (!picker && top) {
        picker = top->findChild<DateRangePicker*>();
    }
    if (!picker || !test::clickText(picker->currentPage(), preset) || !picker) {
        ADD_FAILURE() << "no range picker for the period's bounds";
        return false;
    }
    test::click(test::findByName<QWidget>(picker->currentPage(), u"dateRangeApply"_s));
    return test::waitUntil([&] { return DemoApp::topModal(&demo.app()) == sheet; }, 5s) &&
           test::waitForAnimations(&demo.app());
}

// This month so far: the period of the day, which no seeded one covers at the start of a year.
bool livresBornesDuMois(DemoApp& demo) {
    return livresBornes(demo, u"Ce mois-ci"_s);
}

// A file of the vault, picked through the sheet's "Choisir un fichier".
bool livresFichierChoisi(DemoApp& demo) {
    if (!queueFileToPick(demo, u"accuse-reception.csv"_s, "date;montant\n2026-12-31;412.80\n")) {
        return false;
    }
    // The sheet titles the document after its file once it has read it.
    return tapShown(demo, u"editeurCoffreChoisirFichier"_s) &&
           test::waitUntil(
               [&] {
                   auto* titre = qobject_cast<QLineEdit*>(shownField(demo, u"editeurCoffreUploadTitre"_s));
                   return titre && !titre->text().isEmpty();
               },
               5s);
}

// Ticks, in the sheet on top, the box of this name where it shows.
bool livresCocher(DemoApp& demo, const QString& name) {
    const QPointer<QCheckBox> box = qobject_cast<QCheckBox*>(shownNamed(demo, name));
    if (!box) {
        ADD_FAILURE() << "no box " << name.toStdString();
        return false;
    }
    test::scrollIntoView(box);
    test::click(box);
    return box && box->isChecked();
}

// The first sale of the list, opened where it shows (a table's row, or a phone's card).
bool livresPremiereVente(DemoApp& demo) {
    const auto vente = [&]() -> QWidget* {
        QWidget* ligne = shownNamed(demo, u"editeurVenteLigne"_s);
        return ligne ? ligne : shownNamed(demo, u"editeurVenteCarte"_s);
    };
    return tapForSheet(demo, vente, u"sale"_s) && sheetOnTop(demo, u"editeurVenteManuelleSheet"_s);
}

// A correction of a validated piece, chosen in its corrections menu, once its announcement is
// passed: the sheet of this name on top.
bool livresCorrectionOuverte(DemoApp& demo, const QString& entree, const QString& sheet) {
    if (!tapWhenShown(demo, u"editeurAchatMenuCorrections"_s) || !pickPopoverEntry(demo, entree) ||
        !sheetOnTop(demo, u"confirmDialog"_s)) {
        return false;
    }
    return closeWith(demo, u"Continuer"_s) && sheetOnTop(demo, sheet);
}

// Another mechanism for the line, picked in the qualification sheet's list: what a save without a
// confirmation needs to record.
bool livresAutreMecanisme(DemoApp& demo) {
    QWidget* sheet = DemoApp::topModal(&demo.app());
    auto* liste = sheet ? sheet->findChild<QComboBox*>(u"editeurQualifMecanisme"_s) : nullptr;
    if (!liste || liste->count() < 3) {
        ADD_FAILURE() << "no mechanism to pick";
        return false;
    }
    return pickIn(demo, u"editeurQualifMecanisme"_s, liste->itemText(liste->currentIndex() == 1 ? 2 : 1));
}

// In an order the books allow, on one demo: a period of this month first (the day's sale needs
// one); November's deadline confirmed before it is prepared, reopened, prepared again, filed out of
// order knowingly, then locked; October reopened for its late piece before it is prepared again and
// reopened for its correction; December's regularisation opened before it is deleted.
const FormSave kEditeurBooksSaves[] = {
    {u"a new VAT period"_s,
     RouteNames::adminEditeurTvaCa3,
     {u"editeurTvaNouvellePeriode"_s},
     {{u"editeurPeriodeNotes"_s, u"Premier mois de l’exercice"_s}},
     u"Créer la période"_s,
     "POST",
     u"^/admin/editeur/periodes-tva/?$"_s,
     livresBornesDuMois},
    {u"a VAT period's bounds corrected"_s,
     RouteNames::adminEditeurTvaCa3PourPeriode(u"ept-2026-12"_s),
     {u"editeurTvaCorrigerBornes"_s},
     {{u"editeurPeriodeNotes"_s, u"Bornes vérifiées"_s}},
     u"Enregistrer"_s,
     "PATCH",
     u"^/admin/editeur/periodes-tva/ept-2026-12$"_s},
    {u"a period's deadline entered by hand"_s,
     RouteNames::adminEditeurTvaCa3PourPeriode(u"ept-2026-12"_s),
     {u"editeurEcheanceCorriger"_s},
     {},
     u"Enregistrer cette date"_s,
     "POST",
     u"ept-2026-12/echeance/confirmer$"_s},
    {u"a period's deadline confirmed"_s,
     RouteNames::adminEditeurTvaCa3PourPeriode(u"ept-2026-11"_s),
     {u"editeurEcheanceConfirmer"_s},
     {},
     u"Confirmer l’échéance"_s,
     "POST",
     u"ept-2026-11/echeance/confirmer$"_s},
    {u"a return prepared"_s,
     RouteNames::adminEditeurTvaCa3PourPeriode(u"ept-2026-11"_s),
     {},
     {},
     u"editeurTvaPreparer"_s,
     "POST",
     u"ept-2026-11/preparer$"_s},
    {u"a prepared return reopened"_s,
     RouteNames::adminEditeurTvaCa3PourPeriode(u"ept-2026-11"_s),
     {},
     {},
     u"editeurTvaRouvrir"_s,
     "POST",
     u"ept-2026-11/rouvrir$"_s,
     {},
     u"Rouvrir"_s},
    {u"a return prepared again"_s,
     RouteNames::adminEditeurTvaCa3PourPeriode(u"ept-2026-11"_s),
     {},
     {},
     u"editeurTvaPreparer"_s,
     "POST",
     u"ept-2026-11/preparer$"_s},
    {u"a return filed out of order"_s,
     RouteNames::adminEditeurTvaCa3PourPeriode(u"ept-2026-11"_s),
     {u"editeurTvaDeposer"_s},
     {},
     u"Déposer définitivement"_s,
     "POST",
     u"ept-2026-11/deposer$"_s,
     [](DemoApp& demo) {
         return livresCocher(demo, u"editeurDepotCaseHorsOrdre"_s) &&
                livresCocher(demo, u"editeurDepotCasePrincipale"_s);
     }},
    {u"a filed return locked"_s,
     RouteNames::adminEditeurTvaCa3PourPeriode(u"ept-2026-11"_s),
     {},
     {},
     u"editeurTvaVerrouiller"_s,
     "POST",
     u"ept-2026-11/verrouiller$"_s,
     {},
     u"Verrouiller"_s},
    {u"a regularisation of a late piece"_s,
     RouteNames::adminEditeurTvaCa3PourPeriode(u"ept-2026-12"_s),
     {u"editeurTardifRegulariser"_s},
     {},
     u"Ouvrir la régularisation"_s,
     "POST",
     u"^/admin/editeur/regularisations/?$"_s},
    {u"a regularisation deleted"_s,
     RouteNames::adminEditeurTvaCa3PourPeriode(u"ept-2026-12"_s),
     {},
     {},
     u"editeurRegularisationSupprimer"_s,
     "DELETE",
     u"^/admin/editeur/regularisations/[^/]+$"_s,
     {},
     u"Supprimer"_s},
    {u"a period reopened for its late piece"_s,
     RouteNames::adminEditeurTvaCa3PourPeriode(u"ept-2026-10"_s),
     {},
     {},
     u"editeurTardifRecalculer"_s,
     "POST",
     u"ept-2026-10/rouvrir$"_s,
     {},
     u"Rouvrir et recalculer"_s},
    {u"a return prepared after its late piece"_s,
     RouteNames::adminEditeurTvaCa3PourPeriode(u"ept-2026-10"_s),
     {},
     {},
     u"editeurTvaPreparer"_s,
     "POST",
     u"ept-2026-10/preparer$"_s},
    {u"a period reopened for a correction recorded after its preparation"_s,
     RouteNames::adminEditeurTvaCa3PourPeriode(u"ept-2026-10"_s),
     {},
     {},
     u"editeurBandeauRouvrir"_s,
     "POST",
     u"ept-2026-10/rouvrir$"_s,
     {},
     u"Rouvrir et recalculer"_s},
    {u"a regularisation opened on a period"_s,
     RouteNames::adminEditeurTvaCa3PourPeriode(u"ept-2026-12"_s),
     {u"editeurRegularisationsOuvrir"_s},
     {{u"editeurRegulMontant"_s, u"12,50"_s}},
     u"Ouvrir la régularisation"_s,
     "POST",
     u"^/admin/editeur/regularisations/?$"_s},
    {u"the fiscal settings"_s,
     RouteNames::adminEditeurParametresFiscaux,
     {},
     {{u"editeurParametresChamp_notes"_s, u" Dossier suivi par le SIE de Paris 9e."_s}},
     u"dirtyBarSave"_s,
     "PATCH",
     u"^/admin/editeur/parametres-fiscaux/?$"_s},
    {u"a periodicity declared"_s,
     RouteNames::adminEditeurParametresFiscaux,
     {u"editeurParametresDeclarer"_s},
     {{u"editeurPeriodiciteMotif"_s, u"Courrier du SIE"_s}},
     u"Déclarer"_s,
     "POST",
     u"^/admin/editeur/parametres-fiscaux/periodicites/?$"_s},
    {u"a manual sale"_s,
     RouteNames::adminEditeurVentesManuelles,
     {u"editeurVenteNouvelle"_s},
     {{u"editeurVenteChamp_libelle"_s, u"Audit de la carte"_s},
      {u"editeurVenteChamp_montant_ht"_s, u"250"_s}},
     u"Enregistrer la vente"_s,
     "POST",
     u"^/admin/editeur/ventes-manuelles/?$"_s,
     [](DemoApp& demo) { return tapShown(demo, u"Proposer la TVA depuis le HT et le taux"_s); }},
    {u"a manual sale corrected"_s,
     RouteNames::adminEditeurVentesManuelles,
     {},
     {},
     u"Enregistrer"_s,
     "",
     u"^/admin/editeur/ventes-manuelles/[^/]+$"_s,
     [](DemoApp& demo) {
         return livresPremiereVente(demo) && typeInto(demo, u"editeurVenteChamp_libelle"_s, u" (corrigé)"_s);
     }},
    {u"a document put in the vault"_s,
     RouteNames::adminEditeurCoffre,
     {u"editeurCoffreDeposer"_s},
     {},
     u"Déposer"_s,
     "POST",
     u"^/admin/editeur/documents-fiscaux/upload$"_s,
     livresFichierChoisi},
    {u"a document added to a period of the vault"_s,
     RouteNames::adminEditeurCoffre,
     {u"Ajouter un document"_s},
     {},
     u"Déposer"_s,
     "POST",
     u"^/admin/editeur/documents-fiscaux/upload$"_s,
     livresFichierChoisi},
    {u"a document deleted from the vault"_s,
     RouteNames::adminEditeurCoffre,
     {},
     {},
     u"coffreSupprimer"_s,
     "DELETE",
     u"^/admin/editeur/documents-fiscaux/[^/]+$"_s,
     {},
     u"Supprimer"_s},
    {u"a line's qualification kept unconfirmed"_s,
     RouteNames::adminEditeurAchatDetailFor(u"eac-017"_s),
     {u"editeurQualificationAction"_s},
     {},
     u"editeurQualifSansConfirmer"_s,
     "PATCH",
     u"^/admin/editeur/achats/eac-017/lignes/"_s,
     livresAutreMecanisme},
    {u"a line's qualification confirmed"_s,
     RouteNames::adminEditeurAchatDetailFor(u"eac-019"_s),
     {u"editeurQualificationAction"_s},
     {},
     u"Je confirme ce traitement"_s,
     "PATCH",
     u"^/admin/editeur/achats/eac-019/lignes/"_s},
    {u"a transcription corrected"_s,
     RouteNames::adminEditeurAchatDetailFor(u"eac-025"_s),
     {},
     {},
     u"Enregistrer la correction"_s,
     "POST",
     u"^/admin/editeur/achats/eac-025/corriger$"_s,
     [](DemoApp& demo) {
         return livresCorrectionOuverte(demo, u"Corriger la transcription"_s,
                                        u"editeurTranscriptionCorrectionSheet"_s) &&
                typeInto(demo, u"editeurTranscription_numero"_s, u"-B"_s) &&
                typeInto(demo, u"editeurTranscriptionMotif"_s, u"Numéro mal recopié"_s);
     }},
    {u"a qualification corrected"_s,
     RouteNames::adminEditeurAchatDetailFor(u"eac-004"_s),
     {},
     {},
     u"Corriger et confirmer"_s,
     "POST",
     u"^/admin/editeur/achats/eac-004/corriger$"_s,
     [](DemoApp& demo) {
         return livresCorrectionOuverte(demo, u"Corriger la qualification TVA"_s,
                                        u"editeurQualificationSheet"_s) &&
                typeInto(demo, u"editeurQualifMotifCorrection"_s, u"Traitement revu avec le cabinet"_s);
     }},
    {u"a qualification corrected, left unconfirmed"_s,
     RouteNames::adminEditeurAchatDetailFor(u"eac-005"_s),
     {},
     {},
     u"editeurQualifSansConfirmer"_s,
     "POST",
     u"^/admin/editeur/achats/eac-005/corriger$"_s,
     [](DemoApp& demo) {
         return livresCorrectionOuverte(demo, u"Corriger la qualification TVA"_s,
                                        u"editeurQualificationSheet"_s) &&
                livresAutreMecanisme(demo) &&
                typeInto(demo, u"editeurQualifMotifCorrection"_s, u"Mécanisme revu avec le cabinet"_s);
     }},
    {u"a correction acknowledged without a regularisation"_s,
     RouteNames::adminEditeurAchatDetailFor(u"eac-002"_s),
     {u"editeurAcquitterCorrection"_s},
     {{u"editeurAcquittementMotif"_s, u"Écart nul : déduction intégrale des deux côtés"_s}},
     u"Acquitter"_s,
     "POST",
     u"^/admin/editeur/achats/eac-002/corrections/[^/]+/acquitter$"_s},
};

// What only the desktop offers: a phone's list of sales has no bin.
const FormSave kEditeurBooksDesktopSaves[] = {
    {u"a manual sale deleted"_s,
     RouteNames::adminEditeurVentesManuelles,
     {},
     {},
     u"editeurVenteSupprimer"_s,
     "DELETE",
     u"^/admin/editeur/ventes-manuelles/[^/]+$"_s,
     {},
     u"Supprimer"_s},
};

TEST(EditeurBooksFormSavesE2e, ADoubleTapOnEveryBooksFormsSaveSavesOnceAtTheDesktopsWidth) {
    std::vector<FormSave> saves(std::begin(kEditeurBooksSaves), std::end(kEditeurBooksSaves));
    saves.insert(saves.end(), std::begin(kEditeurBooksDesktopSaves), std::end(kEditeurBooksDesktopSaves));
    doubleTapEverySave(QSize(1280, 800), saves, kPublisherTeam);
}

TEST(EditeurBooksFormSavesE2e, ADoubleTapOnEveryBooksFormsSaveSavesOnceAtAPhonesWidth) {
    doubleTapEverySave(QSize(390, 844), kEditeurBooksSaves, kPublisherTeam);
}

}  // namespace
}  // namespace tavik::e2e

namespace tavik::e2e {
namespace {

using namespace form_saves;
using namespace std::chrono_literals;
using namespace Qt::StringLiterals;

// A save the server refuses leaves its form as it was, its save usable again: the same sheet, what
// was typed kept, says why in place, and saves once the choice is mended.
void livresRefusedSaveLeavesItsFormUsable(test::ScreenSize size) {
    SCOPED_TRACE(QStringLiteral("%1x%2").arg(size.width).arg(size.height).toStdString());
    DemoApp demo({size.width, size.height});
    demo.signInWithEmail(kPublisherTeam.email, kPublisherTeam.password);
    ASSERT_TRUE(demo.reach(kPublisherTeam.landing)) << demo.location().toStdString();
    launch(&demo.app(), demo.app().appRouter().router().go(RouteNames::adminEditeurTvaCa3));
    ASSERT_TRUE(demo.reach(RouteNames::adminEditeurTvaCa3)) << demo.location().toStdString();
    ASSERT_TRUE(openSheet(demo, u"editeurTvaNouvellePeriode"_s));
    // Held weakly: the same sheet and button are expected to stay, and the waits run the events.
    const QPointer<QWidget> sheet = DemoApp::topModal(&demo.app());
    ASSERT_TRUE(sheet);
    // The last three months run over December's period.
    ASSERT_TRUE(livresBornes(demo, u"3 derniers mois"_s));
    ASSERT_TRUE(typeInto(demo, u"editeurPeriodeNotes"_s, u"Trimestre"_s));
    const QPointer<QWidget> save = saveButton(demo, u"Créer la période"_s);
    ASSERT_TRUE(save);
    test::scrollIntoView(save);
    test::click(save);
    ASSERT_TRUE(
        test::waitForText(sheet, u"Cette période en chevauche une autre"_s, test::TextMatch::Contains));
    EXPECT_EQ(DemoApp::topModal(&demo.app()), sheet.data());
    EXPECT_TRUE(test::waitUntil([&] { return save && save->isEnabled(); }, 5s));
    auto* notes = qobject_cast<QPlainTextEdit*>(shownField(demo, u"editeurPeriodeNotes"_s));
    ASSERT_TRUE(notes);
    EXPECT_EQ(notes->toPlainText(), u"Trimestre"_s);
    // The layout guard, on the screen as this width lays it out (the back office's shell is laid out
    // again from the other width by its own tests).
    const QStringList faults = test::faultsAsShown(&demo.app());
    EXPECT_TRUE(faults.isEmpty()) << faults.join(u"\n"_s).toStdString();

    // This month alone overlaps nothing: the same sheet saves it.
    ASSERT_TRUE(livresBornesDuMois(demo));
    ASSERT_TRUE(save);
    ASSERT_EQ(saveButton(demo, u"Créer la période"_s), save.data());
    test::scrollIntoView(save);
    test::click(save);
    EXPECT_TRUE(demo.waitForToast(u"Période créée"_s));
    EXPECT_TRUE(test::waitUntil([&] { return DemoApp::topModal(&demo.app()) == nullptr; }, 5s));
}

TEST(EditeurBooksFormSavesE2e, ARefusedSaveLeavesItsFormUsable) {
    for (const test::ScreenSize size : {test::kDesktopScreen, test::kPhoneScreen}) {
        livresRefusedSaveLeavesItsFormUsable(size);
    }
}

}  // namespace
}  // namespace tavik::e2e
