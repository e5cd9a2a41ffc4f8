// The order wizard as its user goes through it: the supplier, the catalogue with the articles
// under threshold proposed, the basket's dialogs, the recap with its date, options and note, and
// the save with its toasts and the PDF, at phone and desktop widths.

#include "features/staff/achats/bc/create_modify_bon_commande_page.h"
#include "features/staff/achats/bc/state/bon_commande_form_notifier.h"
#include "features/staff/achats/bc/widgets/bc_step_recap.h"

#include "platform/os/os_services_provider.h"
#include "platform/os/recording_os_services.h"
#include "router/app_router.h"
#include "shared/components/tavik_modal.h"
#include "support/achats/bons_commande_fixture.h"
#include "support/achats/factures_fixture.h"
#include "support/achats/fournisseurs_fixture.h"
#include "support/async_test.h"
#include "support/staff_screen_test.h"
#include "support/widget_test.h"

#include <gtest/gtest.h>

#include <QCalendarWidget>
#include <QLineEdit>
#include <QPlainTextEdit>

using namespace Qt::StringLiterals;

namespace tavik::achats {
namespace {

using test::StandInResponse;

class CreateModifyBonCommandePageTest : public test::StaffScreenTest {
  protected:
    // The answers are in place before the page is built, since it may ask for them at once. Only
    // f1 has a catalogue here, so a test that goes past the first step has to choose Dupont.
    // Without args the page opens on a creation; modify() opens it on an existing order.
    CreateModifyBonCommandePage* open(QSize size, std::optional<BonCommandeFormArgs> args = std::nullopt) {
        QJsonObject dupont =
            test::fournisseurJson({.id = u"f1"_s, .nom = u"Dupont"_s, .bonsEnCours = 2, .articles = 3});
        dupont.insert("email", "commandes@dupont.example");
        backend.on("GET", "/fournisseurs/by-resto/r1/with-stats",
                   StandInResponse::json(
                       QJsonArray{test::fournisseurJson({.id = u"f2"_s, .nom = u"métro"_s}), dupont,
                                  test::fournisseurJson({.id = u"f3"_s, .nom = u"Alpha"_s})}));
        // The flour is under its threshold (2 in stock against 5) and the butter is not (8 against
        // 2), so one article is proposed and the other has to be added by hand. The quantities and
        // totals checked below all follow from these figures.
        backend.on("GET", "/inventory-items/by-fournisseur/f1",
                   StandInResponse::json(
                       QJsonArray{test::articleStockJson(u"a1"_s, u"Farine"_s, 2,
                                                         {{"seuil_reappro", 5},
                                                          {"quantite_reappro", 12},
                                                          {"prix_achat_moyen", 1.5},
                                                          {"contenant_defaut_id", "ct1"},
                                                          {"contenant_defaut_libelle", "Sac"},
                                                          {"contenant_defaut_contenance", 6},
                                                          {"tva_achat_taux", 5.5}}),
                                  test::articleStockJson(u"a2"_s, u"Beurre"_s, 8,
                                                         {{"seuil_reappro", 2}, {"prix_achat_moyen", 10}})}));
        // The time is fixed, four days before the delivery date picked in the first test, so the
        // result does not depend on the day the tests run.
        start({PermissionCode::bonCommandeRead, PermissionCode::bonCommandeManage}, size,
              QDateTime(QDate(2026, 12, 18), QTime(10, 0), Qt::UTC),
              {osServicesProvider.overrideWithValue(std::static_pointer_cast<OsServices>(os)),
               test::signedInOwnerOverride()});
        // The router is attached before the page exists, so that it is ready when a save moves on
        // to the order's own page.
        scope().read(appRouterProvider)->attach(scope());
        return place(new CreateModifyBonCommandePage(scope(), args));
    }
    BonCommandeFormNotifier& form() {
        // The provider is keyed by its arguments and this asks for the creation's form. It does
        // not give the state of a page opened with modify().
        return scope().notifier(bonCommandeFormNotifierProvider(BonCommandeFormArgs::create()));
    }
    QWidget* primary(QWidget* page) { return test::findByName(page, u"bcWizardPrimaire"_s); }

    // Shared between the test and the overridden provider, so the calls the page makes can be read
    // back here.
    std::shared_ptr<RecordingOsServices> os = std::make_shared<RecordingOsServices>();
};

// The first argument stands for the e-mail and the second for the SMS. Only the start or the end
// of each text is compared, the part that changes with the options chosen.
TEST(BcRecapTextsTest, SendingExplanations) {
    EXPECT_TRUE(explicationEnvoiBc(false, false)
                    .startsWith(u"Le bon de commande sera marqué comme envoyé, mais aucun"_s));
    EXPECT_TRUE(explicationEnvoiBc(true, false).endsWith(u"que si l'e-mail part."_s));
    EXPECT_TRUE(explicationEnvoiBc(false, true).endsWith(u"que si le SMS part."_s));
    EXPECT_TRUE(explicationEnvoiBc(true, true).endsWith(u"que si l'un des deux part."_s));
}

// One form lives through the three steps: the basket, the date and the options set on the way are
// what the last request carries. A step that fails therefore stops the test with an ASSERT, as the
// following ones would have nothing to work on.
TEST_F(CreateModifyBonCommandePageTest, TheThreeStepsUpToACreationSentByEmailWithItsPdf) {
    CreateModifyBonCommandePage* page = open({1440, 900});
    ASSERT_TRUE(test::waitForText(page, u"Dupont"_s));
    EXPECT_TRUE(test::findByText(page, u"Non précisé"_s));
    EXPECT_EQ(test::findByName<QLabel>(page, u"bcWizardTotal"_s)->text(), u"0,00 €"_s);
    // On a desk the footer's summary shows whole beside the buttons.
    for (const QString& shown : {u"FOURNISSEUR"_s, u"Non précisé"_s, u"TOTAL HT"_s, u"0,00 €"_s}) {
        auto* label = test::findByText<QLabel>(test::findByName(page, u"bcWizardFooter"_s), shown);
        ASSERT_NE(label, nullptr) << shown.toStdString();
        // isVisible() stays true for a widget that its parents clip away, so the visible region is
        // checked too. A width under the size hint would mean a text cut short.
        EXPECT_TRUE(label->isVisible() && !label->visibleRegion().isEmpty()) << shown.toStdString();
        EXPECT_GE(label->width(), label->sizeHint().width()) << shown.toStdString();
    }
    // Without a supplier there is no going forward, and the first step has nothing to go back to.
    EXPECT_FALSE(primary(page)->isVisible());
    EXPECT_FALSE(test::findByName(page, u"bcWizardPrecedent"_s)->isVisible());
    test::saveSnapshot(window.get(), u"bc_wizard_step1_1440"_s);
    test::expectNothingClipped(window.get(), {{1440, 900}, test::kPhoneScreen});

    QWidget* card = nullptr;
    // The cards share one object name; the accessible name tells which supplier a card is for.
    for (QWidget* w : page->findChildren<QWidget*>(u"bcFournisseurCard"_s)) {
        if (w->accessibleName() == u"Dupont") {
            card = w;
        }
    }
    ASSERT_NE(card, nullptr);
    test::click(card);
    ASSERT_TRUE(test::waitUntil([&] { return primary(page)->isVisible(); }));
    EXPECT_EQ(test::shownText(primary(page)), u"Suivant"_s);
    test::click(primary(page));

    // Step 2: the article under its threshold is proposed at once.
    ASSERT_TRUE(test::waitForText(page, u"Alertes stock ajoutées automatiquement"_s));
    EXPECT_TRUE(test::findByText(page, u"Catalogue de Dupont"_s));
    EXPECT_TRUE(test::findByText(page, u"DÉJÀ AJOUTÉ"_s));
    EXPECT_TRUE(test::findByText(page, u"1 ligne(s)"_s));
    // The proposed quantity is turned into containers: 12 to reorder, at 6 to the bag, gives 2
    // bags.
    EXPECT_EQ(form().state().lignesSelectioned[0].nbConteneursCommandes, 2.0);
    test::click(test::findByText(page, u"Beurre"_s));
    ASSERT_TRUE(test::waitForText(page, u"2 ligne(s)"_s));
    // The flour alone makes the total, 12 at 1.50. The butter, priced at 10, adds its line but
    // leaves the amount as it was.
    EXPECT_EQ(test::findByName<QLabel>(page, u"bcWizardTotal"_s)->text(), u"18,00 €"_s);
    // The flour comes by the bag; the butter, bought without a container, shows no equivalence.
    const auto equivalences = [page] {
        // The labels are looked up afresh at each call, because those of an earlier drawing may be
        // gone by then. Hidden ones are left out.
        QStringList shown;
        for (const QLabel* label : page->findChildren<QLabel*>(u"bcPanierEquivalence"_s)) {
            if (label->isVisibleTo(page)) {
                shown << label->text();
            }
        }
        return shown;
    };
    // The basket's lines are drawn again as the second one comes.
    EXPECT_TRUE(test::waitUntil([&] { return equivalences() == QStringList{u"Équivalence pour 6/Sac"_s}; }))
        << equivalences().join(u" | "_s).toStdString();

    // A quantity of 0 is refused.
    test::click(test::findByName(page, u"bcPanierQuantite"_s));
    ASSERT_TRUE(test::waitUntil([&] { return topModal() != nullptr; }));
    auto* field = topModal()->findChild<QLineEdit*>();
    ASSERT_NE(field, nullptr);
    test::replaceText(field, u"0"_s);
    ASSERT_TRUE(test::clickText(topModal(), u"Valider"_s));
    // A toast is read as its title and its message joined by a bar, and both have to match.
    ASSERT_TRUE(test::waitUntil(
        [&] { return toasts().contains(u"Quantité invalide | La quantité doit être supérieure à 0."_s); }));
    // The refused 0 must not reach the form: the flour keeps the 12 it was proposed with.
    EXPECT_EQ(form().state().lignesSelectioned[0].quantiteCommandee, 12.0);
    test::saveSnapshot(window.get(), u"bc_wizard_step2_1440"_s);
    test::expectNothingClipped(window.get(), {{1440, 900}, test::kPhoneScreen});
    test::click(primary(page));

    // Step 3: no date yet, then the date, the e-mail option, a note typed just before saving.
    ASSERT_TRUE(test::waitForText(page, u"Récapitulatif"_s));
    EXPECT_EQ(test::shownText(primary(page)), u"Créer"_s);
    // The creation has no prepared answer yet, so the refusal has to come from the page's own
    // check of the date.
    test::click(primary(page));
    ASSERT_TRUE(
        test::waitUntil([&] { return toasts().contains(u"Attention | Veuillez sélectionner une date"_s); }));
    // The field concerned is marked, and the mark goes with the date chosen.
    EXPECT_TRUE(test::waitForShown(page, u"bcLivraisonDateErreur"_s));
    test::saveSnapshot(window.get(), u"bc_wizard_step3_date_missing"_s);
    test::click(test::findByName(page, u"bcLivraisonDate"_s));
    ASSERT_TRUE(test::waitUntil([&] { return topModal() && topModal()->findChild<QCalendarWidget*>(); }));
    topModal()->findChild<QCalendarWidget*>()->setSelectedDate(QDate(2026, 12, 22));
    ASSERT_TRUE(test::clickText(topModal(), u"OK"_s));
    // A second dialog, without a calendar, follows the first. The first may still be closing and
    // has an OK of its own, so the wait passes over a dialog that holds a calendar or is on its
    // way out; otherwise the next click could land on the wrong one.
    ASSERT_TRUE(test::waitUntil([&] {
        return topModal() && !topModal()->findChild<QCalendarWidget*>() && !topModal()->isClosing();
    }));
    ASSERT_TRUE(test::clickText(topModal(), u"OK"_s));
    ASSERT_TRUE(test::waitUntil([&] { return form().state().livraisonDate.has_value(); }));
    // Only the day is compared; the time of day is left free.
    EXPECT_EQ(form().state().livraisonDate->date(), QDate(2026, 12, 22));
    ASSERT_TRUE(test::waitUntil([&] {
        // The mark counts as gone whether its widget was removed or just hidden.
        auto* mark = test::findByName<QWidget>(page, u"bcLivraisonDateErreur"_s);
        return !mark || !mark->isVisibleTo(page);
    }));
    test::click(test::waitForShown(page, u"bcOptionEmail"_s));
    // The button's text follows the sending options: it read "Créer" while none was on.
    ASSERT_TRUE(test::waitUntil([&] { return test::shownText(primary(page)) == u"Créer et envoyer"_s; }));
    test::click(test::waitForShown(page, u"bcOptionPdf"_s));
    ASSERT_TRUE(test::waitUntil([&] { return form().state().doTelecharger; }));
    EXPECT_TRUE(test::waitForText(page, u"Total TTC"_s));
    test::saveSnapshot(window.get(), u"bc_wizard_step3_1440"_s);
    test::expectNothingClipped(window.get(), {{1440, 900}, test::kPhoneScreen});
    // Nothing is awaited between the typing and the save, so a note that reached the form late
    // would be missing from the body checked below.
    auto* note = test::findByName<QPlainTextEdit>(page, u"bcNote"_s);
    note->setFocus();
    test::typeText(note, u"Sonner deux fois"_s);

    // The order comes back as ENVOYEE, yet the toast expected says the e-mail is not confirmed:
    // the order's status alone is not taken as proof of the sending.
    backend.on("POST", "/bons-commande-fournisseur/",
               StandInResponse::json(test::bonCommandeJson(u"bc9"_s, u"BC-9"_s, u"ENVOYEE"_s), 201));
    backend.on("GET", "/bons-commande-fournisseur/bc9/pdf",
               StandInResponse::json(QJsonObject{{"bc_id", "bc9"},
                                                 {"bc_numero", "BC-9"},
                                                 {"filename", "BC-9-Dupont.pdf"},
                                                 {"pdf_base64", "JVBERi0xLjQK"}}));
    test::click(primary(page));
    ASSERT_TRUE(test::waitUntil([&] {
        return toasts().contains(
            u"Envoyé, e-mail non confirmé | Le bon de commande a été créé et transmis, mais l'envoi "
            u"de l'e-mail n'a pas pu être confirmé. Voyez sa fiche pour le renvoyer."_s);
    }));
    // The toast follows the server's answer, so the request is known to exist when lastRequest()
    // is dereferenced.
    const QJsonObject body = backend.lastRequest("POST", "/bons-commande-fournisseur/")->jsonObject();
    EXPECT_EQ(body.value("notes").toString(), u"Sonner deux fois"_s);
    EXPECT_TRUE(body.value("do_send_email").toBool());
    EXPECT_EQ(body.value("lignes").toArray().size(), 2);
    ASSERT_TRUE(test::waitUntil([&] { return os->callNames().contains(u"openFile"_s); }));
    // The folder is left open and only the file's name, given by the server's answer, is checked.
    // value(0) yields an empty value when there is no argument, which fails the test instead of
    // crashing it.
    EXPECT_TRUE(os->calls().last().arguments.value(0).endsWith(u"BC-9-Dupont.pdf"_s));
    // Once the PDF is opened, the order made is shown: its page in the wizard's place.
    ASSERT_TRUE(test::waitUntil([&] {
        return scope().read(appRouterProvider)->router().location() == u"/staff/achats/bons-commande/bc9"_s;
    }));
    // With nothing to pop, going back cannot return to the wizard of an order already created.
    EXPECT_FALSE(scope().read(appRouterProvider)->router().canPop());
}

TEST_F(CreateModifyBonCommandePageTest, PhoneStepsAndARefusedModification) {
    CreateModifyBonCommandePage* page = open({390, 844});
    ASSERT_TRUE(test::waitForText(page, u"Dupont"_s));
    EXPECT_FALSE(test::findByName(page, u"bcWizardTotal"_s)->isVisible());
    test::saveSnapshot(window.get(), u"bc_wizard_step1_390"_s);
    // The form is moved through its notifier here, without taps, to show that the page follows the
    // state. The id has to be f1 for the catalogue to be answered.
    form().setFournisseur(Fournisseur{.id = u"f1"_s, .nom = u"Dupont"_s});
    form().goNext();
    ASSERT_TRUE(test::waitForText(page, u"Alertes stock ajoutées automatiquement"_s));
    // The hint for an empty basket must be absent, as the flour was added on entering the step.
    EXPECT_TRUE(test::findByText(page, u"Sélectionnez des articles dans le catalogue au dessus"_s) ==
                nullptr);
    test::saveSnapshot(window.get(), u"bc_wizard_step2_390"_s);
    test::expectNothingClipped(window.get());
    // The alerts' notice takes them out of the basket and puts them back, its texts following.
    test::click(test::findByText(page, u"Retirer"_s));
    ASSERT_TRUE(test::waitForText(page, u"Pré-remplir avec les alertes stock"_s));
    EXPECT_TRUE(test::findByText(page, u"1 article(s) sous seuil"_s));
    // The flour was the basket's one line, so taking the alerts out leaves it empty.
    EXPECT_TRUE(form().state().lignesSelectioned.isEmpty());
    test::click(test::findByText(page, u"Ajouter"_s));
    ASSERT_TRUE(test::waitForText(page, u"Alertes stock ajoutées automatiquement"_s));
    EXPECT_TRUE(test::findByText(page, u"1 article(s) sous seuil ajouté(s) — ajustez les quantités"_s));
    ASSERT_TRUE(test::waitForText(page, u"1 ligne(s)"_s));
    form().goNext();
    ASSERT_TRUE(test::waitForText(page, u"Récapitulatif"_s));
    EXPECT_FALSE(test::findByText(page, u"PU HT"_s));
    test::saveSnapshot(window.get(), u"bc_wizard_step3_390"_s);
    test::expectNothingClipped(window.get());
}

TEST_F(CreateModifyBonCommandePageTest, AnOrderNoLongerADraftIsRefused) {
    // Only a BROUILLON may be modified, and this order is already ENVOYEE when the page loads it.
    backend.on("GET", "/bons-commande-fournisseur/bc1",
               StandInResponse::json(test::bonCommandeJson(u"bc1"_s, u"BC-1"_s, u"ENVOYEE"_s)));
    CreateModifyBonCommandePage* page = open({1280, 900}, BonCommandeFormArgs::modify(u"bc1"_s));
    ASSERT_TRUE(test::waitUntil([&] {
        return toasts().contains(
            u"Impossible | Le bon de commande n'est plus au statut BROUILLON, impossible de le modifier."_s);
    }));
    // The refused order is not taken over: the page keeps the title of a creation.
    EXPECT_TRUE(test::findByText(page, u"Nouveau bon de commande"_s));
}

}  // namespace
}  // namespace tavik::achats
