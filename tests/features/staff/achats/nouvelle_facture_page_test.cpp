// The purchase entry form against the stand-in back-end: what creation and correction send, how
// the form opens on a draft or an electronic invoice, the debounced number check, the offer of the
// supplier's last invoice, the modify page's refusals, and the pickers.

#include "features/staff/achats/factures/pages/nouvelle_facture_page.h"
#include "features/staff/achats/factures/pages/manual_purchase_invoice_page.h"
#include "features/staff/achats/factures/pages/modifier_facture_page.h"
#include "features/staff/achats/factures/widgets/nouvelle_facture_import_modal.h"
#include "features/staff/achats/factures/widgets/pickers/periode_tva_sheet.h"
#include "features/staff/achats/factures/widgets/pickers/saisie_pickers.h"
#include "features/staff/achats/factures/widgets/pickers/taux_tva_picker_sheet.h"
#include "features/staff/achats/factures/widgets/saisie/champ_montant.h"
#include "features/staff/achats/factures/widgets/saisie/ligne_tva_row.h"
#include "platform/async/launch.h"
#include "platform/time/fake_clock.h"
#include "router/app_router.h"
#include "shared/components/tavik_modal.h"
#include "shared/components/tavik_sheet_footer.h"
#include "shared/components/toggle_switch.h"
#include "support/achats/factures_fixture.h"
#include "support/async_test.h"
#include "support/staff_screen_test.h"
#include "support/widget_test.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QJsonArray>
#include <QJsonDocument>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

namespace tavik::achats {
namespace {

using test::StandInResponse;

// Reference rates served to the form. The same figures come up in several tests: 20 is the default
// rate a new line starts on, 15 belongs to no territory, and the INCONNU regime is there so that
// the chooser can be seen leaving it out.
QJsonObject referentielJson() {
    return QJsonObject{
        {"taux_defaut", "20"},
        {"territoires",
         QJsonArray{
             QJsonObject{{"nom", "France métropolitaine"}, {"taux", QJsonArray{"20", "10", "5.5", "2.1"}}},
             QJsonObject{{"nom", "Corse"}, {"taux", QJsonArray{"20", "13", "10", "0.9"}}},
             QJsonObject{{"nom", "Outre-mer"}, {"taux", QJsonArray{"8.5", "2.1"}}}}},
        {"regimes", QJsonArray{"STANDARD", "AUCUNE", "INTRACOM", "EXTRACOM", "AUTOLIQUIDATION", "INCONNU"}},
        {"natures", QJsonArray{"BIENS_SERVICES", "IMMOBILISATION"}}};
}

// The id_resto r1 matches the establishment in the path the suppliers' list is asked on.
QJsonObject fournisseurJson(const QString& id, const QString& nom) {
    return QJsonObject{{"id", id},
                       {"nom", nom},
                       {"actif", true},
                       {"id_resto", "r1"},
                       {"created_at", "2026-01-01T10:00:00Z"},
                       {"updated_at", "2026-01-01T10:00:00Z"}};
}

// Common ground of the tests. demarrer() prepares the answers and the session, ouvrir() does that
// and then places the form. A test that opens a second form calls stop() in between, so the second
// one starts on a new session.
class NouvelleFacturePageTest : public test::StaffScreenTest {
  protected:
    // Puts the answers in place before the session starts, so the page's first requests find them.
    // A later backend.on() for the same route takes over, so a test that wants another answer to
    // POST /achats/ must register it after this has run.
    void demarrer(QSize size = {1280, 900}) {
        backend.on("GET", "/achats/taux-tva", StandInResponse::json(referentielJson()));
        backend.on("GET", "/fournisseurs/by-resto/r1",
                   StandInResponse::json(QJsonArray{fournisseurJson(u"f1"_s, u"Metro"_s),
                                                    fournisseurJson(u"f2"_s, u"Acme SARL"_s)}));
        backend.on("POST", "/achats/", StandInResponse::json(QJsonObject{{"id", "n1"}}, 201));
        // The clock stands at 18 December 2026, 10:00. The dates the tests expect come from it: a
        // due date 30 days on is 17 January 2027, and the VAT period is the first of the month, 1
        // December 2026.
        start({PermissionCode::facturesManage, PermissionCode::achatsManage, PermissionCode::achatsRead},
              size, QDateTime(QDate(2026, 12, 18), QTime(10, 0)), {test::signedInOwnerOverride()});
        scope().read(appRouterProvider)->attach(scope());
    }
    // Returns once the form reports itself initialised and the pending events have run, so a test
    // can read its fields straight away. The arguments are moved into the page and must not be
    // read after that.
    NouvelleFacturePage* ouvrir(NouvelleFacturePage::Arguments args, QSize size = {1280, 900}) {
        demarrer(size);
        // A new entry is given the document doc1 when the test names none, and creation then sends
        // it as document_id. A correction, recognised by its facture, keeps its arguments as they
        // are.
        if (!args.documentId && !args.facture) {
            args.documentId = u"doc1"_s;
        }
        page = place(new NouvelleFacturePage(scope(), std::move(args)));
        EXPECT_TRUE(backend.waitForRequests("GET", "/achats/taux-tva", 1));
        EXPECT_TRUE(test::waitUntil([&] { return page->initialise(); }));
        test::flushEvents();
        return page;
    }
    // Body of the latest matching request, or an empty object when there was none. On an empty
    // object a check that a key is absent passes for nothing, so wait for the request before
    // reading its body.
    QJsonObject dernierCorps(const QByteArray& method, const QString& path) {
        const QList<test::RecordedRequest> requetes = backend.requests(method, path);
        return requetes.isEmpty() ? QJsonObject() : QJsonDocument::fromJson(requetes.last().body).object();
    }
    // Goes from position to line id to widget, looked up anew on each call so that no row pointer
    // is kept while lines are added. The index must be below the number of lines.
    LigneTvaRow* row(int index) { return page->ligneRow(page->lignes().at(index)->id()); }
    // Matches a part of the text among the toasts joined together, and waits for it, since a toast
    // comes after the answer to a request.
    bool toastShown(const QString& text) {
        return test::waitUntil([&] { return toasts().join(u'\n').contains(text); });
    }
    // Moves the fake clock and then runs the events, so that what fell due is carried out before
    // the next check. No real time goes by, which lets the tests stop a millisecond short of a
    // delay.
    void avancer(std::chrono::milliseconds duree) {
        session.clock->advance(duree);
        test::flushEvents();
    }

    // Set by ouvrir() and replaced by the next call. It stays null in the tests that use
    // demarrer() alone and place another page.
    NouvelleFacturePage* page = nullptr;
};

TEST_F(NouvelleFacturePageTest, CreationBodiesFollowTheVatSwitchAndTheBases) {
    ouvrir({.kind = AchatDocumentKind::facture});
    // With no due date chosen, the form proposes the issue date plus 30 days.
    EXPECT_EQ(page->dateEcheance(), QDate(2027, 1, 17));
    EXPECT_EQ(page->periodeTva(), QDate(2026, 12, 1));
    // Sets the supplier directly, without going through the picker.
    page->applyFournisseur(Fournisseur{.id = u"f1"_s, .nom = u"Metro"_s});
    // Two lines, the HT left empty: it follows the rounded sum of the bases.
    test::typeText(row(0)->base()->edit(), u"10,5"_s);
    // The VAT follows the base at the default rate: 10.50 at 20 % gives 2.10.
    EXPECT_EQ(row(0)->tva()->texte(), u"2,10"_s);
    page->addLigne();
    test::flushEvents();
    test::typeText(row(1)->base()->edit(), u"20"_s);
    // 10.50 + 20.00 = 30.50, written back with two decimals and a comma.
    EXPECT_EQ(page->ht()->texte(), u"30,50"_s);
    // Agrees with the lines: 30.50 of bases plus 2.10 and 4.00 of VAT make 36.60.
    test::typeText(page->ttc()->edit(), u"36,60"_s);
    // Invalid first: the TTC is checked and the banner shows.
    test::saveSnapshot(w(), u"saisie_facture_deux_lignes_1280"_s);
    test::expectNothingClipped(w());
    // The argument tells a draft from a validated invoice: false sends the status BROUILLON, true
    // sends VALIDEE and runs the stricter checks first.
    test::runTask(page->save(false));
    ASSERT_TRUE(backend.waitForRequests("POST", "/achats/", 1));
    QJsonObject corps = dernierCorps("POST", u"/achats/"_s);
    EXPECT_EQ(corps.value("montant_ht").toDouble(), 30.5);
    EXPECT_EQ(corps.value("statut").toString(), u"BROUILLON"_s);
    EXPECT_EQ(corps.value("lignes_tva").toArray().size(), 2);
    EXPECT_EQ(corps.value("document_id").toString(), u"doc1"_s);
    EXPECT_EQ(corps.value("periode_tva").toString(), u"2026-12-01"_s);
    // At creation an empty number is left out of the body. A correction that empties it sends an
    // explicit null instead, because there the stored number has to be erased.
    EXPECT_FALSE(corps.contains("numero_facture"));
    EXPECT_TRUE(toastShown(u"Brouillon enregistré"_s));
    // A successful save makes the current input the new reference, so the form no longer counts as
    // changed.
    EXPECT_FALSE(page->modifie());
}

// On a phone the save stands at the foot of the form: a refused save brings the topmost field it
// flags into view, the amounts keep what was typed, and the same refusal again leaves the page where
// the user put it.
TEST_F(NouvelleFacturePageTest, ARefusedSaveBringsItsTopmostFlaggedFieldIntoViewAndKeepsTheTypedAmounts) {
    // The small size matters: the form has to be taller than the viewport, or there would be
    // nothing to scroll and the checks below would prove nothing.
    ouvrir({.kind = AchatDocumentKind::facture}, {390, 844});
    // The two amounts agree (15.42 at 20 % gives 18.504, rounded to 18.50), which leaves the
    // missing supplier as the reason for the refusal.
    test::typeText(row(0)->base()->edit(), u"15,42"_s);
    test::typeText(page->ttc()->edit(), u"18,50"_s);
    // Held in a QPointer because saving runs events that may delete widgets. It turns null in that
    // case, where a plain pointer would dangle.
    const QPointer champ = test::findByName<QWidget>(page, u"champFournisseur"_s);
    ASSERT_TRUE(champ);
    QPointer<QScrollArea> scroll;
    // Climbs from the field to the nearest scroll area around it, so the test depends on no name
    // or fixed depth in the form.
    for (QWidget* up = champ->parentWidget(); up && !scroll; up = up->parentWidget()) {
        scroll = qobject_cast<QScrollArea*>(up);
    }
    ASSERT_TRUE(scroll);
    const QPointer<QScrollBar> bar = scroll->verticalScrollBar();
    ASSERT_GT(bar->maximum(), 0);
    // Starts from the foot of the form, where the save button stands on a phone and the supplier
    // field is out of sight.
    bar->setValue(bar->maximum());
    // True when the whole height of the field lies within the viewport. The position is taken
    // relative to the viewport, so a field scrolled off the top has a negative y.
    const auto inView = [&] {
        const QPoint top = champ->mapTo(scroll->viewport(), QPoint(0, 0));
        return top.y() >= 0 && top.y() + champ->height() <= scroll->viewport()->height();
    };
    // Makes sure the field really starts out of view, otherwise the check after the save would
    // pass without any scrolling.
    ASSERT_FALSE(inView());

    test::runTask(page->save(true));
    EXPECT_EQ(page->erreursChamps().value(u"fournisseur"_s), u"Le fournisseur est requis."_s);
    EXPECT_TRUE(test::findByText(champ, u"Le fournisseur est requis."_s));
    EXPECT_TRUE(inView());
    EXPECT_EQ(page->ttc()->edit()->text(), u"18,50"_s);
    EXPECT_EQ(row(0)->base()->edit()->text(), u"15,42"_s);
    // The refusal comes from the form's own checks, before anything reaches the back-end.
    EXPECT_TRUE(backend.requests("POST", u"/achats/"_s).isEmpty());

    ASSERT_TRUE(bar) << "bar went while the events ran";
    // Goes back to the foot and repeats the same refusal. The bar must still be at its maximum
    // afterwards: an error that was already shown does not pull the page up a second time.
    bar->setValue(bar->maximum());
    test::runTask(page->save(true));
    ASSERT_TRUE(bar) << "bar went while the events ran";
    EXPECT_EQ(bar->value(), bar->maximum());

    // The supplier chosen and the TTC emptied, from the top of the form: the TTC and its message
    // come into view, above the footer.
    page->applyFournisseur(Fournisseur{.id = u"f1"_s, .nom = u"Metro"_s});
    test::replaceText(page->ttc()->edit(), QString());
    // From the top this time, so that bringing the TTC into view needs a scroll downwards.
    bar->setValue(0);
    test::runTask(page->save(true));
    // Lets the message be laid out before positions are measured.
    test::flushEvents();
    auto* message = test::findByText(page, u"Montant TTC manquant ou illisible."_s);
    ASSERT_TRUE(message);
    // Field and message are checked separately, since the field could be in view with its message
    // cut off below. The cast gives both entries of the list the same type.
    for (QWidget* shown : {static_cast<QWidget*>(page->ttc()), message}) {
        ASSERT_TRUE(scroll) << "scroll went while the events ran";
        const QPoint top = shown->mapTo(scroll->viewport(), QPoint(0, 0));
        EXPECT_GE(top.y(), 0);
        EXPECT_LE(top.y() + shown->height(), scroll->viewport()->height());
    }
    test::expectNothingClipped(w(), {test::kPhoneScreen});
}

// Follows the checks from an empty form to an accepted save: first what is refused, then how
// errors go away as fields are mended, then the body sent with VAT switched off.
TEST_F(NouvelleFacturePageTest, WithoutVatOneLineOfTheHtAndTheChecksFirst) {
    ouvrir({.kind = AchatDocumentKind::facture});
    // Nothing typed: the checks refuse before any request.
    test::runTask(page->save(true));
    EXPECT_EQ(page->erreurGlobale(),
              std::optional<QString>(u"Corrigez les champs signalés avant d'enregistrer."_s));
    EXPECT_EQ(page->erreursChamps().value(u"fournisseur"_s), u"Le fournisseur est requis."_s);
    EXPECT_EQ(page->erreursChamps().value(u"ttc"_s), u"Montant TTC manquant ou illisible."_s);
    // The key is the prefix "ligne-" followed by the line's id, itself "ligne-1", hence the
    // doubled word.
    EXPECT_EQ(page->erreursChamps().value(u"ligne-ligne-1"_s), u"Base HT manquante ou illisible."_s);
    EXPECT_TRUE(backend.requests("POST", u"/achats/"_s).isEmpty());
    // A due date before the issue date is refused, the same day accepted.
    page->chooseDateEcheance(page->dateEmission().addDays(-1));
    // Runs the checks alone, with no save, which is enough to refresh the errors by field.
    page->validateForm();
    EXPECT_EQ(page->erreursChamps().value(u"dateEcheance"_s),
              u"L'échéance ne peut pas précéder la date d'émission."_s);
    // The bound is inclusive: the day before the issue date is refused, the issue date itself
    // passes.
    page->chooseDateEcheance(page->dateEmission());
    page->validateForm();
    EXPECT_FALSE(page->erreursChamps().contains(u"dateEcheance"_s));

    page->applyFournisseur(Fournisseur{.id = u"f1"_s, .nom = u"Metro"_s});
    // With VAT off there are no more bases to add up, so the HT becomes a field to fill in and is
    // flagged as missing in its own right.
    test::click(test::findByName<ToggleSwitch>(page, u"switchTvaApplicable"_s));
    EXPECT_FALSE(page->tvaApplicable());
    // Each field flagged by the try loses its error once mended, the others keep theirs.
    page->validateForm();
    ASSERT_TRUE(page->erreursChamps().contains(u"ht"_s));
    ASSERT_TRUE(page->erreursChamps().contains(u"ttc"_s));
    // Typing is enough to clear the error, without a new call to validateForm(). Both the recorded
    // error and the message on screen must go, while the TTC keeps its own.
    test::typeText(page->ht()->edit(), u"100"_s);
    EXPECT_FALSE(page->erreursChamps().contains(u"ht"_s));
    EXPECT_FALSE(test::shownTexts(page).contains(u"Montant HT manquant ou illisible."_s));
    EXPECT_TRUE(page->erreursChamps().contains(u"ttc"_s));
    test::typeText(page->ttc()->edit(), u"100"_s);
    EXPECT_FALSE(page->erreursChamps().contains(u"ttc"_s));
    // The general banner follows the errors by field and goes with the last of them.
    EXPECT_EQ(page->erreurGlobale(), std::nullopt) << "nothing left to mend";
    // The spaces around the number are typed on purpose: the body carries F-77 without them.
    test::typeText(page->numero(), u" F-77 "_s);
    test::runTask(page->save(true));
    ASSERT_TRUE(backend.waitForRequests("POST", "/achats/", 1));
    const QJsonObject corps = dernierCorps("POST", u"/achats/"_s);
    const QJsonArray lignes = corps.value("lignes_tva").toArray();
    // An invoice without VAT still sends a breakdown: one line of regime AUCUNE whose base is the
    // HT, here 100, with a VAT of 0.
    ASSERT_EQ(lignes.size(), 1);
    EXPECT_EQ(lignes.at(0).toObject().value("regime").toString(), u"AUCUNE"_s);
    EXPECT_EQ(lignes.at(0).toObject().value("base_ht").toDouble(), 100.0);
    EXPECT_EQ(lignes.at(0).toObject().value("montant_tva").toDouble(), 0.0);
    EXPECT_EQ(corps.value("statut").toString(), u"VALIDEE"_s);
    EXPECT_EQ(corps.value("numero_facture").toString(), u"F-77"_s);
    EXPECT_TRUE(toastShown(u"Facture validée"_s));
}

// A credit note net of tax has no VAT to break down: the TTC copies the HT and the body carries a
// flag in place of lines.
TEST_F(NouvelleFacturePageTest, ANetOfTaxCreditNoteSendsItsHtAsTtcAndNoLine) {
    ouvrir({.kind = AchatDocumentKind::avoir});
    // A credit note has no due date, so the field is not there, whereas the field for the invoice
    // it corrects is shown.
    EXPECT_FALSE(test::findByName<QWidget>(page, u"champDateEcheance"_s));
    EXPECT_TRUE(test::findByName<QWidget>(page, u"champOrigine"_s)->isVisible());
    page->applyFournisseur(Fournisseur{.id = u"f1"_s, .nom = u"Metro"_s});
    test::click(test::findByName<ToggleSwitch>(page, u"switchNetDeTaxe"_s));
    // Net of tax already rules VAT out, so the VAT switch is hidden and the TTC is locked.
    EXPECT_FALSE(test::findByName<QWidget>(page, u"switchTvaApplicable"_s)->isVisible());
    EXPECT_FALSE(page->ttc()->edit()->isEnabled());
    test::typeText(page->ht()->edit(), u"50"_s);
    // The TTC takes over the text as typed: "50" stays "50", with no decimals added.
    EXPECT_EQ(page->ttc()->texte(), u"50"_s);
    EXPECT_TRUE(test::findByText(page, u"Net de taxe : le TTC est identique"_s));
    test::saveSnapshot(w(), u"saisie_avoir_net_de_taxe_1280"_s);
    test::expectNothingClipped(w());
    test::runTask(page->save(false));
    ASSERT_TRUE(backend.waitForRequests("POST", "/achats/", 1));
    const QJsonObject corps = dernierCorps("POST", u"/achats/"_s);
    EXPECT_EQ(corps.value("montant_ttc").toDouble(), 50.0);
    // The key is absent altogether, unlike the invoice without VAT, which sends a line of regime
    // AUCUNE.
    EXPECT_FALSE(corps.contains("lignes_tva"));
    EXPECT_EQ(corps.value("type").toString(), u"AVOIR"_s);
    EXPECT_TRUE(corps.value("avoir_net_de_taxe").toBool());
}

// The request succeeds but its answer cannot be used, which the form must treat as a failed save
// and not as a recorded purchase.
TEST_F(NouvelleFacturePageTest, AFailureThatIsNoServerAnswerKeepsTheInput) {
    ouvrir({.kind = AchatDocumentKind::facture});
    // Status 201 with no id in the body. It is registered after ouvrir() because demarrer() sets
    // its own answer for this route.
    backend.on("POST", "/achats/", StandInResponse::json(QJsonObject{{"pas_d_id", true}}, 201));
    page->applyFournisseur(Fournisseur{.id = u"f1"_s, .nom = u"Metro"_s});
    test::typeText(row(0)->base()->edit(), u"100"_s);
    test::typeText(page->ttc()->edit(), u"120"_s);
    test::runTask(page->save(false));
    EXPECT_EQ(
        page->erreurGlobale(),
        std::optional<QString>(u"L'enregistrement a échoué. Votre saisie est conservée : réessayez."_s));
    // The saving state has to be released on failure too, or the button would stay disabled and
    // the user could not try again.
    EXPECT_FALSE(page->enregistrementEnCours());
    EXPECT_TRUE(page->footer()->primaryButton()->isEnabled());
    EXPECT_EQ(page->ttc()->texte(), u"120"_s);
}

// Opens a stored credit note, then reads two corrections in turn: one that empties the number and
// one that moves the VAT period.
TEST_F(NouvelleFacturePageTest, ACorrectionSendsWhatChangedOnly) {
    // The last argument of each line is its order: 2, 0, 1. Sorted, the bases 30, 50, 20 become
    // 50, 20, 30, which the checks on positions 0 and 1 confirm.
    const Facture f = test::brouillonProclame(
        {{"type", "AVOIR"},
         {"numero_facture", "AV-1"},
         {"montant_ht", "100.00"},
         {"montant_ttc", "120.00"},
         {"lignes_tva", QJsonArray{test::ligneTvaJson(30, 6, "STANDARD", 20, 2),
                                   test::ligneTvaJson(50, 10, "STANDARD", 20, 0),
                                   test::ligneTvaJson(20, 0, "AUCUNE", QJsonValue(), 1)}}});
    backend.on("PATCH", "/achats/a1", StandInResponse::json(test::achatJson(u"a1"_s, 1)));
    ouvrir({.kind = AchatDocumentKind::avoir, .facture = f});
    // Sorted by their order, numbered from 1.
    ASSERT_EQ(page->lignes().size(), 3);
    EXPECT_EQ(page->lignes().at(0)->id(), u"ligne-1"_s);
    EXPECT_EQ(page->lignes().at(0)->baseTexte, u"50,00"_s);
    EXPECT_EQ(page->lignes().at(1)->regime, AchatRegimeTva::aucune);
    // The line without VAT opens with automatic calculation on, while the stored STANDARD line has
    // it off, although its 10 is exactly 20 % of 50: a stored amount is kept as it is and not
    // worked out again.
    EXPECT_TRUE(page->lignes().at(1)->autoCalcul());
    EXPECT_FALSE(page->lignes().at(0)->autoCalcul());
    EXPECT_EQ(page->lignes().at(2)->id(), u"ligne-3"_s);
    // One line without VAT among others leaves the switch on. The next test shows that it opens
    // off when such a line is alone.
    EXPECT_TRUE(page->tvaApplicable());
    // A stored credit note with VAT lines cannot become net of tax.
    EXPECT_FALSE(test::findByName<ToggleSwitch>(page, u"switchNetDeTaxe"_s)->isEnabled());
    // Filling the form from the stored invoice does not count as a change by the user.
    EXPECT_FALSE(page->modifie());
    test::replaceText(page->numero(), QString());
    test::runTask(page->modifier());
    ASSERT_TRUE(backend.waitForRequests("PATCH", "/achats/a1", 1));
    const QJsonObject corps = dernierCorps("PATCH", u"/achats/a1"_s);
    // The key must be present and null: left out, it would tell the server nothing about the
    // number having been emptied.
    EXPECT_TRUE(corps.contains("numero_facture"));
    EXPECT_TRUE(corps.value("numero_facture").isNull());
    // Fields that were not touched stay out of the body, so the correction says nothing about
    // them.
    EXPECT_FALSE(corps.contains("periode_tva"));
    EXPECT_FALSE(corps.contains("tva_reversement_mode"));
    EXPECT_FALSE(corps.contains("achat_origine_id"));
    EXPECT_FALSE(corps.contains("avoir_net_de_taxe"));
    EXPECT_FALSE(corps.contains("date_echeance"));
    // This holds only if the key is really sent: on a missing key QJsonObject::value() gives
    // Undefined, for which isNull() is false. The purchase order, sent as null, and the supplier
    // on the next line are thus in the body though neither was touched.
    EXPECT_TRUE(corps.value("bon_commande_id").isNull());
    EXPECT_EQ(corps.value("fournisseur_id").toString(), u"f1"_s);
    EXPECT_TRUE(toastShown(u"Avoir modifié"_s));

    // The period moved: it is sent.
    page->applyPeriodeTva(QDate(2026, 11, 1));
    // The second correction starts from the saved state. The wait for two requests keeps the test
    // from reading the body of the first again.
    test::runTask(page->modifier());
    ASSERT_TRUE(backend.waitForRequests("PATCH", "/achats/a1", 2));
    EXPECT_EQ(dernierCorps("PATCH", u"/achats/a1"_s).value("periode_tva").toString(), u"2026-11-01"_s);
}

// A breakdown made of one AUCUNE line is what the form itself sends with VAT off, so opening such
// an invoice brings the switch back to off.
TEST_F(NouvelleFacturePageTest, ACorrectionOfASingleLineWithoutVatOpensWithVatOff) {
    const Facture f = test::brouillonProclame(
        {{"lignes_tva", QJsonArray{test::ligneTvaJson(100, 0, "AUCUNE", QJsonValue(), 0)}}});
    ouvrir({.kind = AchatDocumentKind::facture, .facture = f});
    EXPECT_FALSE(page->tvaApplicable());
    // No stored due date: "Aucune" until one is picked.
    const Facture sansEcheance = test::brouillonProclame({{"date_echeance", QJsonValue()}});
    stop();
    ouvrir({.kind = AchatDocumentKind::facture, .facture = sansEcheance});
    // The stored date is null, and the form shows that as it is: the 30 days proposed for a new
    // entry are not applied to a correction.
    EXPECT_TRUE(test::findByText(page, u"Aucune"_s));
    EXPECT_TRUE(test::findByText(page, u"Date d'échéance"_s));
}

// An electronic invoice with totals but neither lines nor breakdown, so its rate has to be worked
// out from the amounts. The TTC is the sum of the two given. The kind is a credit note, which lets
// a form opened for an invoice notice the difference.
QJsonObject documentFacturx(double ht, double tva, const QString& fournisseur) {
    return QJsonObject{{"id", "doc1"},
                       {"type", "FACTURE_FOURNISSEUR"},
                       {"nom_original", "facture.xml"},
                       {"nom_fichier", "doc1.xml"},
                       {"mime_type", "application/xml"},
                       {"taille_octets", 1024},
                       {"id_resto", "r1"},
                       {"created_at", "2026-12-01T10:00:00Z"},
                       {"is_facturx", true},
                       {"facturx_preview", QJsonObject{{"numero_facture", "FX-1"},
                                                       {"date_facture", "2026-11-05T00:00:00"},
                                                       {"fournisseur_nom", fournisseur},
                                                       {"montant_ht", ht},
                                                       {"montant_tva", tva},
                                                       {"montant_ttc", ht + tva},
                                                       {"devise", "EUR"},
                                                       {"profile", "EN16931"},
                                                       {"has_lines", false},
                                                       {"type_document", "AVOIR"},
                                                       {"type_code", "381"},
                                                       {"has_tva_breakdown", false},
                                                       {"warnings", QJsonArray()}}}};
}

// Goes through text because DocumentStock reads the application's own Json type and not a
// QJsonObject.
FactureImportee importee(const QJsonObject& document) {
    return FactureImportee{.document =
                               DocumentStock::fromJson(Json::parse(QJsonDocument(document).toJson()))};
}

// Two files: one whose amounts give a known rate and whose supplier is in the list, and one where
// neither can be found.
TEST_F(NouvelleFacturePageTest, AnElectronicInvoicePrefillsTheFormAndItsRate) {
    ouvrir({.kind = AchatDocumentKind::facture,
            .importee = importee(documentFacturx(100, 20, u" ACME sarl "_s))});
    // The supplier comes from the list, which is answered after the form opens, hence the wait.
    ASSERT_TRUE(test::waitUntil([&] { return page->fournisseur().has_value(); }));
    // The file says " ACME sarl ": the match ignores case and outer spaces, and the name kept is
    // the one from the list.
    EXPECT_EQ(page->fournisseur()->nom, u"Acme SARL"_s);
    const LigneTvaDraft& ligne = *page->lignes().first();
    // 20 of VAT on 100 is 20 %, a rate of the reference data, so the line gets it with automatic
    // calculation on.
    EXPECT_EQ(ligne.taux, std::optional<QString>(u"20"_s));
    EXPECT_TRUE(ligne.autoCalcul());
    EXPECT_EQ(page->numero()->text(), u"FX-1"_s);
    // The period comes from the date of the file, 5 November, and not from the clock, which stands
    // in December.
    EXPECT_EQ(page->periodeTva(), QDate(2026, 11, 1));
    EXPECT_EQ(page->ht()->texte(), u"100,00"_s);
    EXPECT_FALSE(page->modifie());
    // The file is a credit note: the type banner offers to enter one.
    EXPECT_TRUE(test::findByText(page, u"Saisir un avoir"_s));
    EXPECT_TRUE(
        test::findByText(page,
                         u"Champs pré-remplis depuis la facture électronique. Vérifiez-les : ce sont eux qui "
                         u"seront déclarés."_s));
    test::saveSnapshot(w(), u"saisie_facturx_prefill_1280"_s);
    test::expectNothingClipped(w());

    stop();
    // 15 of VAT on 100 would be 15 %, which no territory has, as happens when an invoice mixes
    // rates.
    ouvrir(
        {.kind = AchatDocumentKind::facture, .importee = importee(documentFacturx(100, 15, u"Inconnu"_s))});
    ASSERT_TRUE(test::waitUntil([&] { return page->tauxNonDeduit(); }));
    const LigneTvaDraft& mixte = *page->lignes().first();
    EXPECT_EQ(mixte.taux, std::nullopt);
    // With no rate to calculate from, automatic calculation is off and the 15,00 of the file is
    // kept as typed text.
    EXPECT_FALSE(mixte.autoCalcul());
    EXPECT_EQ(mixte.tvaTexte, u"15,00"_s);
    EXPECT_FALSE(page->fournisseur().has_value());
}

// The delay restarts with each keystroke. "F-1" is typed at 0 ms and "2" at 200 ms; at 649 ms
// nothing has left, though 450 ms have long passed since the first. The request goes out by 651
// ms, that is 451 ms after the last.
TEST_F(NouvelleFacturePageTest, TheNumberCheckRunsOnceForABurstAndSuggestsAnOrigin) {
    backend.on(
        "GET", "/achats/exists",
        StandInResponse::json(QJsonObject{
            {"exists", false},
            {"facture_origine_suggeree", QJsonObject{{"achat_id", "fa9"}, {"numero_facture", "F-12"}}}}));
    // A credit note, as the suggested invoice serves to fill in its origin.
    ouvrir({.kind = AchatDocumentKind::avoir});
    page->applyFournisseur(Fournisseur{.id = u"f1"_s, .nom = u"Metro"_s});
    test::typeText(page->numero(), u"F-1"_s);
    avancer(200ms);
    test::typeText(page->numero(), u"2"_s);
    avancer(449ms);
    EXPECT_TRUE(backend.requests("GET", u"/achats/exists"_s).isEmpty());
    avancer(2ms);
    ASSERT_TRUE(backend.waitForRequests("GET", "/achats/exists", 1));
    const test::RecordedRequest requete = backend.requests("GET", u"/achats/exists"_s).first();
    // The number sent is the one in the field when the delay ends, "F-12", not the one that
    // started the wait.
    EXPECT_EQ(requete.queryItem(u"numero_facture"_s), u"F-12"_s);
    EXPECT_EQ(requete.queryItem(u"type"_s), u"AVOIR"_s);
    EXPECT_EQ(requete.queryItem(u"fournisseur_id"_s), u"f1"_s);
    ASSERT_TRUE(test::waitUntil([&] { return page->origineSuggeree().has_value(); }));
    test::flushEvents();
    // Checked after the events have run, so that a second request caused by the answer itself
    // would be counted.
    EXPECT_EQ(backend.requests("GET", u"/achats/exists"_s).size(), 1);
    // Accepting the suggestion turns it into the chosen origin, with its id and number, and
    // withdraws the offer.
    test::clickText(page, u"Lier"_s);
    EXPECT_EQ(page->factureOrigine(), std::optional<FactureOrigineChoisie>({u"fa9"_s, u"F-12"_s}));
    EXPECT_FALSE(page->origineSuggeree().has_value());
}

// The same answer, naming the purchase a1, is read twice: by a new entry, for which it is a
// duplicate, and by the correction of a1 itself, for which it is not.
TEST_F(NouvelleFacturePageTest, ADuplicateIsShownAndTheOwnNumberIsNot) {
    backend.on("GET", "/achats/exists",
               StandInResponse::json(
                   QJsonObject{{"exists", true}, {"achat_id", "a1"}, {"numero_facture", "F-0001"}}));
    ouvrir({.kind = AchatDocumentKind::facture});
    page->applyFournisseur(Fournisseur{.id = u"f1"_s, .nom = u"Metro"_s});
    test::typeText(page->numero(), u"F-0001"_s);
    // Just past the 450 ms that the check waits for after the last keystroke.
    avancer(451ms);
    ASSERT_TRUE(test::waitUntil([&] { return page->doublonAchatId().has_value(); }));
    EXPECT_TRUE(
        test::findByText(page,
                         u"Une facture n° F-0001 de ce fournisseur existe déjà. Enregistrez quand même si le "
                         u"doublon est légitime."_s));
    // Correcting that same purchase: its own number is no duplicate.
    stop();
    ouvrir({.kind = AchatDocumentKind::facture, .facture = test::brouillonProclame({})});
    test::typeText(page->numero(), u"1"_s);
    avancer(451ms);
    // Requests are still counted after stop(): the first belongs to the new entry above, the
    // second to this correction.
    ASSERT_TRUE(backend.waitForRequests("GET", "/achats/exists", 2));
    // Lets the answer be handled first. Without this, the absence of a duplicate could be read
    // before the form had heard anything.
    test::flushEvents();
    EXPECT_FALSE(page->doublonAchatId().has_value());
}

// Choosing a supplier takes over the shape of its last invoice but not its amounts. The message
// depends on whether there is a due date to take over and whether the user has already set one.
TEST_F(NouvelleFacturePageTest, TheLastInvoiceOffersItsBreakdownThreeWays) {
    // Two rates, 5.5 then 20, and a term of 30 days from 1 November to 1 December. Applied to the
    // form's issue date, that term gives 17 January 2027.
    const QJsonObject derniere =
        test::achatJson(u"old"_s, 3,
                        {{"type", "FACTURE"},
                         {"date_heure", "2026-11-01T10:00:00"},
                         {"date_echeance", "2026-12-01T10:00:00"},
                         {"lignes_tva", QJsonArray{test::ligneTvaJson(0, 0, "STANDARD", 5.5, 0),
                                                   test::ligneTvaJson(0, 0, "STANDARD", 20, 1)}}});
    backend.on("GET", "/achats/by-resto/r1/fournisseur/f2", StandInResponse::json(QJsonArray{derniere}));
    backend.on("GET", "/achats/old", StandInResponse::json(derniere));
    struct OffreDerniereCase {
        AchatDocumentKind kind;
        // True when the user picks a due date before the supplier. That choice must survive, and
        // the message then says so.
        bool echeanceChoisie;
        QString attendu;
    };
    const QList<OffreDerniereCase> cases{
        {AchatDocumentKind::facture, false,
         u"Taux, régimes et échéance repris de la dernière facture de ce fournisseur. Les montants restent à saisir."_s},
        {AchatDocumentKind::facture, true,
         u"Taux et régimes repris de la dernière facture de ce fournisseur. Votre échéance est conservée, "
         u"les montants "
         u"restent à saisir."_s},
        {AchatDocumentKind::avoir, false,
         u"Taux et régimes repris de la dernière facture de ce fournisseur. Les montants restent à saisir."_s}};
    for (const OffreDerniereCase& c : cases) {
        ouvrir({.kind = c.kind});
        // Ten days on, 28 December, so that a date kept cannot be mistaken for the 30-day term.
        const QDate echeance = page->dateEmission().addDays(10);
        if (c.echeanceChoisie) {
            page->chooseDateEcheance(echeance);
        }
        // Opens the picker from the field, as a user would, so the whole path from the choice to
        // the offer is run.
        test::click(test::findByName<QWidget>(page, u"champFournisseur"_s)->findChild<QAbstractButton*>());
        ASSERT_TRUE(
            test::waitUntil([&] { return topModal() && test::findByText(topModal(), u"Acme SARL"_s); }));
        test::clickText(topModal(), u"Acme SARL"_s);
        ASSERT_TRUE(toastShown(c.attendu)) << toasts().join(u'\n').toStdString();
        // The single empty line of the new form gives way to the two of the last invoice.
        ASSERT_EQ(page->lignes().size(), 2);
        EXPECT_EQ(page->lignes().at(0)->taux, std::optional<QString>(u"5.5"_s));
        // Rates are taken over with automatic calculation on, so the VAT will follow the bases as
        // they are typed.
        EXPECT_TRUE(page->lignes().at(0)->autoCalcul());
        if (c.kind == AchatDocumentKind::facture) {
            EXPECT_EQ(page->dateEcheance(), c.echeanceChoisie ? echeance : page->dateEmission().addDays(30));
        }
        // Each case needs a fresh session, otherwise the toasts and the form of the previous one
        // would still be there.
        stop();
    }
}

// Three purchases load but cannot be corrected here, and two do not load. For each, the page must
// give the title, the reason and the right way back.
TEST_F(NouvelleFacturePageTest, TheModifyPageRefusesWhatItCannotCorrect) {
    struct RefusModifCase {
        QJsonObject achat;
        int statut;
        QString titre;
        QString extrait;
        QString retour;
    };
    // The first three answer 200 and are refused for their content: already validated, entered by
    // product lines, or in an entry mode the application does not know. A 404 is told apart from
    // other failures: it leads back to the list, while the 403 leads back to the purchase.
    const QList<RefusModifCase> cases{
        {test::achatJson(u"a1"_s, 1, {{"statut", "VALIDEE"}}), 200, u"Modification impossible"_s,
         u"La correction passe par un avoir."_s, u"Revenir à la fiche"_s},
        {test::achatJson(u"a1"_s, 1, {{"statut", "BROUILLON"}, {"saisie_mode", "LIGNES_PRODUITS"}}), 200,
         u"Modification impossible"_s, u"supprimez-la et ressaisissez-la."_s, u"Revenir à la fiche"_s},
        {test::achatJson(u"a1"_s, 1, {{"statut", "BROUILLON"}, {"saisie_mode", "AUTRE"}}), 200,
         u"Modification impossible"_s, u"Mettez Tavik à jour"_s, u"Revenir à la fiche"_s},
        {QJsonObject{{"error", "absent"}}, 404, u"Pièce introuvable"_s,
         u"appartient à un autre établissement"_s, u"Revenir à la liste"_s},
        {QJsonObject{{"error", "refus"}}, 403, u"Chargement impossible"_s, u"Vérifiez votre connexion"_s,
         u"Revenir à la fiche"_s}};
    for (const RefusModifCase& c : cases) {
        // Replaces the answer of the previous case on the same route.
        backend.on("GET", "/achats/a1", StandInResponse::json(c.achat, c.statut));
        backend.on("GET", "/documents-stock/by-achat/a1", StandInResponse::json(QJsonArray()));
        demarrer();
        auto* modif = place(new ModifierFacturePage(scope(), u"a1"_s));
        ASSERT_TRUE(test::waitForText(modif, c.titre)) << c.titre.toStdString();
        EXPECT_TRUE(test::findByText(modif, c.extrait, test::TextMatch::Contains)) << c.extrait.toStdString();
        EXPECT_TRUE(test::findByText(modif, c.retour));
        if (c.statut == 200 && c.achat.value("statut") == "VALIDEE") {
            test::expectNothingClipped(w());
        }
        stop();
    }
}

// The page loads the purchase and its documents, builds the form and shows beside it the first
// document that is a supplier's invoice, whatever its place in the list.
TEST_F(NouvelleFacturePageTest, TheModifyPageShowsTheFormOnItsFirstInvoiceDocument) {
    backend.on(
        "GET", "/achats/a1",
        StandInResponse::json(test::achatJson(
            u"a1"_s, 1,
            {{"statut", "BROUILLON"}, {"saisie_mode", "MONTANTS_PROCLAMES"}, {"fournisseur_id", "f1"}})));
    // Builds a document from the two things that differ here, its id and its type.
    const auto document = [](const QString& id, const QString& type) {
        QJsonObject json{{"id", id}, {"type", type}, {"nom_fichier", id}, {"mime_type", "application/pdf"}};
        json.insert(u"nom_original"_s, QString(id + u".pdf"_s));
        json.insert("taille_octets", 10);
        json.insert("id_resto", "r1");
        json.insert("created_at", "2026-12-01T10:00:00Z");
        return json;
    };
    // The delivery note comes first on purpose: taking simply the first document would ask for
    // "bl", but the download expected is that of d2.
    backend.on("GET", "/documents-stock/by-achat/a1",
               StandInResponse::json(QJsonArray{document(u"bl"_s, u"BON_LIVRAISON"_s),
                                                document(u"d2"_s, u"FACTURE_FOURNISSEUR"_s)}));
    backend.on("GET", "/documents-stock/d2/download",
               StandInResponse::json(QJsonObject{{"id", "d2"},
                                                 {"nom_original", "d2.pdf"},
                                                 {"nom_fichier", "d2"},
                                                 {"mime_type", "application/pdf"},
                                                 {"taille_octets", 10},
                                                 {"download_url", "https://example.test/d2"}}));
    demarrer();
    auto* modif = place(new ModifierFacturePage(scope(), u"a1"_s));
    // The form does not exist until the purchase has been loaded, so its pointer stays null for a
    // while.
    ASSERT_TRUE(test::waitUntil([&] { return modif->formulaire() != nullptr; }));
    ASSERT_TRUE(backend.waitForRequests("GET", "/documents-stock/d2/download", 1));
    EXPECT_TRUE(test::waitForText(modif, u"Modifier la facture d'achat"_s));
    ASSERT_TRUE(test::waitForText(modif, u"Ouvrir le document"_s));
    // The supplier's name from the suppliers' list replaces the one the invoice carries: the
    // picture waits for it, whichever answer comes first.
    ASSERT_TRUE(test::waitForText(modif, u"Metro"_s));
    test::saveSnapshot(w(), u"modifier_facture_1280"_s);
    test::expectNothingClipped(w());
}

TEST_F(NouvelleFacturePageTest, TheRateAndPeriodChoosers) {
    ouvrir({.kind = AchatDocumentKind::facture});
    // A line without a rate: "Appliquer" waits for one; the selected chip fills the default.
    std::optional<std::optional<TauxTvaSelection>> taux;
    // The outer optional says whether the chooser has answered, the inner one is its answer. The
    // lambda captures nothing and takes parameters: a coroutine copies those into its frame, while
    // captures would live in a closure destroyed at the end of this statement, before the sheet
    // closes.
    launch(page,
           [](NouvelleFacturePage* p, Scope s,
              std::optional<std::optional<TauxTvaSelection>>* out) -> QCoro::Task<> {
               auto asking = chooseTauxTva(p, s, AchatRegimeTva::standard, std::nullopt);
               *out = co_await asking;
           }(page, scope(), &taux));
    ASSERT_TRUE(test::waitUntil([&] { return topModal() && topModal()->findChild<TauxTvaPickerSheet*>(); }));
    const QPointer sheet = topModal()->findChild<TauxTvaPickerSheet*>();
    ASSERT_TRUE(test::waitForText(sheet, u"FRANCE MÉTROPOLITAINE"_s));
    EXPECT_FALSE(sheet->footer()->primaryButton()->isEnabled());
    // The reference data does contain INCONNU, but the sheet offers no chip for it.
    EXPECT_FALSE(test::findByName<QWidget>(sheet, u"regime_INCONNU"_s));
    // The regime is already selected. Clicking it again still fills in the missing rate with the
    // default, 20.
    test::click(test::waitForShown(sheet, u"regime_STANDARD"_s));
    ASSERT_TRUE(sheet) << "sheet went while the events ran";
    EXPECT_EQ(sheet->taux(), std::optional<QString>(u"20"_s));
    // Without VAT there is no rate to choose, so the rate is emptied and the button is enabled all
    // the same.
    test::click(test::waitForShown(sheet, u"regime_AUCUNE"_s));
    ASSERT_TRUE(sheet) << "sheet went while the events ran";
    EXPECT_EQ(sheet->taux(), std::nullopt);
    EXPECT_TRUE(sheet->footer()->primaryButton()->isEnabled());
    // Coming back to a regime that takes a rate puts the default in again, since the previous step
    // had emptied it.
    test::click(test::waitForShown(sheet, u"regime_EXTRACOM"_s));
    ASSERT_TRUE(sheet) << "sheet went while the events ran";
    EXPECT_EQ(sheet->taux(), std::optional<QString>(u"20"_s));
    // A rate chip ticks in place (the list keeps its place), the others untick.
    QPointer<QAbstractButton> dix = test::waitForShown<QAbstractButton>(sheet, u"taux_10"_s);
    test::click(dix);
    test::flushEvents();
    // The QPointer turns null if the chip is deleted, which would show that the list had been
    // rebuilt and had lost its scroll position.
    ASSERT_FALSE(dix.isNull()) << "the rates were built anew";
    EXPECT_TRUE(dix->isChecked());
    EXPECT_FALSE(test::findByName<QAbstractButton>(sheet, u"taux_20"_s)->isChecked());
    ASSERT_TRUE(sheet) << "sheet went while the events ran";
    EXPECT_EQ(sheet->taux(), std::optional<QString>(u"10"_s));
    test::click(test::findByName<QAbstractButton>(sheet, u"taux_20"_s));
    ASSERT_TRUE(sheet) << "sheet went while the events ran";
    EXPECT_EQ(sheet->taux(), std::optional<QString>(u"20"_s));
    EXPECT_TRUE(test::findByName<QWidget>(sheet, u"noteExtracom"_s));
    test::saveSnapshot(w(), u"taux_tva_picker_1280"_s);
    test::expectNothingClipped(w());
    ASSERT_TRUE(sheet) << "sheet went while the events ran";
    test::click(sheet->footer()->primaryButton());
    ASSERT_TRUE(test::waitUntil([&] { return taux.has_value(); }));
    EXPECT_EQ(*taux, std::optional<TauxTvaSelection>({AchatRegimeTva::extracom, u"20"_s}));

    // The period: one year back, "Appliquer" without a chip.
    std::optional<std::optional<QDate>> periode;
    // Starts from December 2026 and goes back one year without touching a month: the month is kept
    // and the answer is 1 December 2025.
    launch(page, [](NouvelleFacturePage* p, std::optional<std::optional<QDate>>* out) -> QCoro::Task<> {
        auto asking = choosePeriodeTva(p, QDate(2026, 12, 1), AchatDocumentKind::facture);
        *out = co_await asking;
    }(page, &periode));
    ASSERT_TRUE(test::waitUntil([&] { return topModal() && topModal()->findChild<PeriodeTvaSheet*>(); }));
    const QPointer periodes = topModal()->findChild<PeriodeTvaSheet*>();
    test::click(test::findByName<QWidget>(periodes, u"anneePrecedente"_s));
    test::saveSnapshot(w(), u"periode_tva_sheet_1280"_s);
    test::expectNothingClipped(w());
    // Applies the period straight away: changing the year is enough, no month has to be clicked
    // again.
    test::click(test::findByName<QWidget>(periodes, u"periodeAppliquer"_s));
    ASSERT_TRUE(test::waitUntil([&] { return periode.has_value(); }));
    EXPECT_EQ(*periode, std::optional<QDate>(QDate(2025, 12, 1)));
}

// Both pickers share the same search field name. One is closed without a category, the other with
// a supplier found by searching.
TEST_F(NouvelleFacturePageTest, TheSupplierAndCategoryPickers) {
    // Three accounts, of which the test follows two: 6511 must be offered and 652 must not.
    backend.on(
        "GET", "/ligne-comptes/6/",
        StandInResponse::json(QJsonArray{
            QJsonObject{{"id", "lc-652"}, {"numero", "652"}, {"libelle", "Autres"}, {"id_compte", "c"}},
            QJsonObject{{"id", "lc-6511"}, {"numero", "6511"}, {"libelle", "Logiciels"}, {"id_compte", "c"}},
            QJsonObject{{"id", "lc-601"}, {"numero", "601"}, {"libelle", "Matières"}, {"id_compte", "c"}}}));
    ouvrir({.kind = AchatDocumentKind::facture}, {390, 844});
    std::optional<std::optional<CategorieAchatSelection>> categorie;
    launch(page,
           [](NouvelleFacturePage* p, Scope s,
              std::optional<std::optional<CategorieAchatSelection>>* out) -> QCoro::Task<> {
               auto asking = chooseCategorieAchat(p, s, std::nullopt);
               *out = co_await asking;
           }(page, scope(), &categorie));
    ASSERT_TRUE(test::waitUntil([&] { return topModal() && test::findByText(topModal(), u"Logiciels"_s); }));
    EXPECT_FALSE(test::findByText(topModal(), u"Autres"_s));
    test::saveSnapshot(w(), u"categorie_achat_picker_390"_s);
    test::expectNothingClipped(w());
    // The message quotes the search as typed, outer spaces included, hence the double spaces
    // inside the quotation marks.
    test::typeText(test::findByName<QLineEdit>(topModal(), u"saisiePickerRecherche"_s), u" zzz "_s);
    EXPECT_TRUE(test::findByText(topModal(), u"Aucune catégorie ne correspond à «  zzz  »."_s))
        << test::shownTexts(topModal()).join(u" | "_s).toStdString();
    // "Aucune" stays within reach even when the search finds nothing.
    test::clickText(topModal(), u"Aucune"_s);
    ASSERT_TRUE(test::waitUntil([&] { return categorie.has_value(); }));
    // Choosing no category gives a selection that is present but empty, which is not the same as
    // an empty optional.
    EXPECT_EQ(*categorie, std::optional<CategorieAchatSelection>(CategorieAchatSelection{}));

    std::optional<std::optional<Fournisseur>> fournisseur;
    launch(
        page,
        [](NouvelleFacturePage* p, Scope s, std::optional<std::optional<Fournisseur>>* out) -> QCoro::Task<> {
            auto asking = chooseFournisseurAchat(p, s, std::nullopt);
            *out = co_await asking;
        }(page, scope(), &fournisseur));
    ASSERT_TRUE(test::waitUntil([&] { return topModal() && test::findByText(topModal(), u"Metro"_s); }));
    // The search ignores case and outer spaces: "  acme " keeps Acme SARL and drops Metro.
    test::typeText(test::findByName<QLineEdit>(topModal(), u"saisiePickerRecherche"_s), u"  acme "_s);
    EXPECT_FALSE(test::findByText(topModal(), u"Metro"_s));
    test::saveSnapshot(w(), u"fournisseur_picker_390"_s);
    test::expectNothingClipped(w());
    test::clickText(topModal(), u"Acme SARL"_s);
    ASSERT_TRUE(test::waitUntil([&] { return fournisseur.has_value(); }));
    EXPECT_EQ((*fournisseur)->id, u"f2"_s);
}

// The warning about an invoice already received comes from the preview in the file, and a refused
// opening must be told to the user.
TEST_F(NouvelleFacturePageTest, AnInvoiceAlreadyReceivedElectronicallyIsSaidAndItsOpeningCanFail) {
    QJsonObject document = documentFacturx(100, 20, u"Metro"_s);
    // QJsonObject hands out copies, so the changed preview has to be inserted back into the
    // document or the changes would be lost.
    QJsonObject preview = document.value("facturx_preview").toObject();
    preview.insert("doublon_einvoice", QJsonObject{{"id", "e9"}, {"statut", "ACHAT_CREE"}});
    // This field decides the type banner: type_code is left as it was, and yet no banner is
    // expected below.
    preview.insert("type_document", "FACTURE");
    document.insert("facturx_preview", preview);
    // Refuses the opening, so the click on "Ouvrir" ends in the failure message.
    backend.on("GET", "/einvoice-inbox/inbox/e9", StandInResponse::json(QJsonObject{{"error", "x"}}, 403));
    ouvrir({.kind = AchatDocumentKind::facture, .importee = importee(document)});
    ASSERT_TRUE(
        test::waitForText(page,
                          u"Cette facture est déjà arrivée par la Plateforme Agréée : elle existe dans Tavik "
                          u"avec son suivi électronique. La saisir ici en créerait une seconde."_s));
    // A file of the form's own kind: no type banner.
    EXPECT_FALSE(test::findByText(page, u"Saisir un avoir"_s));
    ASSERT_TRUE(test::clickText(page, u"Ouvrir"_s));
    EXPECT_TRUE(toastShown(u"La facture électronique n'a pas pu être ouverte."_s));
}

// The page opens the import by itself when it is shown, and must not open it again each time it
// comes back into view.
TEST_F(NouvelleFacturePageTest, TheManualEntryPointOpensTheImportOnce) {
    demarrer();
    auto* manuelle = place(new ManualPurchaseInvoicePage(scope()));
    ASSERT_TRUE(test::waitUntil(
        [&] { return topModal() && qobject_cast<NouvelleFactureImportModal*>(topModal()->content()); }));
    test::saveSnapshot(w(), u"manual_purchase_invoice_1280"_s);
    // Hiding and showing the page sends it a second show event while the import is still open.
    manuelle->hide();
    manuelle->show();
    test::flushEvents();
    EXPECT_EQ(TavikModalOverlay::openIn(w()).size(), 1);
    EXPECT_TRUE(manuelle->fluxOuvert());
}

// Both lists depend on the supplier f1, passed to the choosers directly, so the form itself needs
// none chosen.
TEST_F(NouvelleFacturePageTest, TheOriginAndPurchaseOrderPickersOfASupplier) {
    backend.on("GET", "/achats/by-resto/r1/fournisseur/f1",
               StandInResponse::json(QJsonObject{{"error", "x"}}, 404));
    backend.on("GET", "/bons-commande-fournisseur/by-fournisseur/f1",
               StandInResponse::json(QJsonArray{QJsonObject{{"id", "bc1"},
                                                            {"numero", "BC-0042"},
                                                            {"statut", "ENVOYEE"},
                                                            {"date_commande", "2025-07-03T10:00:00"},
                                                            {"id_resto", "r1"},
                                                            {"id_fournisseur", "f1"},
                                                            {"created_at", "2025-07-03T10:00:00Z"},
                                                            {"updated_at", "2025-07-03T10:00:00Z"}}}));
    ouvrir({.kind = AchatDocumentKind::avoir});
    // No validated invoice: a 404 is an empty list, not a failure.
    std::optional<std::optional<FactureOrigineSelection>> origine;
    launch(page,
           [](NouvelleFacturePage* p, Scope s,
              std::optional<std::optional<FactureOrigineSelection>>* out) -> QCoro::Task<> {
               auto asking = chooseFactureOrigine(p, s, u"f1"_s, std::nullopt);
               *out = co_await asking;
           }(page, scope(), &origine));
    ASSERT_TRUE(test::waitUntil([&] {
        return topModal() && test::findByText(topModal(), u"Aucune facture validée pour ce fournisseur."_s);
    }));
    // Going without an origin is an answer of its own: a selection that is present but empty.
    test::clickText(topModal(), u"Aucune facture d'origine"_s);
    ASSERT_TRUE(test::waitUntil([&] { return origine.has_value(); }));
    EXPECT_EQ(*origine, std::optional<FactureOrigineSelection>(FactureOrigineSelection{}));

    std::optional<std::optional<BonCommandeSelection>> bon;
    launch(page,
           [](NouvelleFacturePage* p, Scope s,
              std::optional<std::optional<BonCommandeSelection>>* out) -> QCoro::Task<> {
               auto asking = chooseBonCommandeAchat(p, s, u"f1"_s, std::nullopt);
               *out = co_await asking;
           }(page, scope(), &bon));
    ASSERT_TRUE(test::waitUntil([&] { return topModal() && test::findByText(topModal(), u"N° BC-0042"_s); }));
    // The order's date, 2025-07-03, is shown day first.
    EXPECT_TRUE(test::findByText(topModal(), u"Commandé le 03/07/2025"_s));
    test::saveSnapshot(w(), u"bon_commande_picker_1280"_s);
    test::expectNothingClipped(w());
    test::clickText(topModal(), u"N° BC-0042"_s);
    ASSERT_TRUE(test::waitUntil([&] { return bon.has_value(); }));
    // Checks both levels before they are read: the chooser must have given a selection, and that
    // selection must hold an order. The assertion ends the test here if one is missing, before the
    // next line reads the id.
    ASSERT_TRUE(*bon && (*bon)->bonCommande);
    EXPECT_EQ((*bon)->bonCommande->id, u"bc1"_s);
}

}  // namespace
}  // namespace tavik::achats
