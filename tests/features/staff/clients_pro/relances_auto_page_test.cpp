// The automatic reminders page as a real widget over the stand-in back-end: the skeleton, the
// read-only view without the settings permission, saving a switch, a delay and a template, a
// change dropped while another is saved, and the template editor's variable chips.

#include "features/staff/clients_pro/pages/relances_auto_page.h"
#include "features/staff/clients_pro/widgets/mail_template_edit_sheet.h"
#include "features/staff/clients_pro/widgets/relance_niveau_card.h"
#include "receivables_fixtures.h"
#include "shared/components/tavik_modal.h"
#include "shared/components/toggle_switch.h"
#include "shared/widgets/sheets/qty_edit_sheet.h"
#include "support/async_test.h"
#include "support/staff_screen_test.h"
#include "support/widget_test.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>

namespace tavik::clients_pro {
namespace {

using namespace Qt::StringLiterals;
using test::StandInResponse;

// Drives the page through real clicks and key presses, then compares three things: the JSON body
// that was sent, the toasts, and what the controls show. The settings are read by a GET when the
// page is placed, and each edit goes out as a PUT on the same path, whose answer becomes the new
// display. The tests share the scripted back-end and the page member, so an answer is scripted
// before the action that asks for it. Answers held until released make it possible to look at the
// page while a load or a save is still running.
class RelancesAutoPageTest : public test::StaffScreenTest {
  protected:
    // The GET is scripted first because the page loads as soon as it is placed. The master switch
    // exists only once the settings are in, so waiting for it means the cards can be used. ASSERT
    // macros need a void function, which is why the page is handed over through the member and not
    // returned.
    void open(PermissionSet permissions = {PermissionCode::relancesRead, PermissionCode::relancesConfig}) {
        backend.on("GET", "/relances-clients/config/r1",
                   StandInResponse::json(fixtures::relancesConfigJson()));
        start(std::move(permissions), {1280, 800}, QDateTime(QDate(2026, 3, 12), QTime(10, 0), Qt::UTC));
        page = place(new RelancesAutoPage(scope()));
        ASSERT_TRUE(test::waitUntil([&] { return page->masterSwitch() != nullptr; }));
    }
    // Looks the card up again at each call, so no test keeps a card pointer across a save.
    RelanceNiveauCard* card(NiveauRelance n) { return page->niveauCard(n); }
    // Types the delay into the open number dialog and confirms it.
    void enterDelay(const QString& text) {
        test::click(card(NiveauRelance::relanceFerme)->delaiBox());
        ASSERT_TRUE(test::waitUntil([&] { return topModal() != nullptr; }));
        ASSERT_TRUE(test::waitForAnimations(w()));
        // The field belongs to the dialog, and the QPointer turns null if the dialog is destroyed
        // while events run.
        const QPointer field = topModal()->findChild<QLineEdit*>();
        ASSERT_NE(field, nullptr);
        test::replaceText(field, text);
        test::pressKey(field, Qt::Key_Return);
        // The dialog closes whatever was typed, 181 and 0 included, so callers look for a refusal
        // on the page and not in the dialog.
        ASSERT_TRUE(test::waitUntil([&] { return !topModal(); }));
    }

    RelancesAutoPage* page = nullptr;
};

TEST_F(RelancesAutoPageTest, ShowsTheSkeletonThenTheSettingsAndEditsNothingWithoutThePermission) {
    // Does without open() because the answer must be held and the permission set is smaller. The
    // delay of 45 differs from the skeleton's 21, so the two states cannot be mistaken for each
    // other.
    backend.on("GET", "/relances-clients/config/r1",
               StandInResponse::json(fixtures::relancesConfigJson(true, 45)).heldUntilReleased());
    start({PermissionCode::relancesRead}, {1280, 800}, QDateTime(QDate(2026, 3, 12), QTime(10, 0), Qt::UTC));
    page = place(new RelancesAutoPage(scope()));
    // The request is out and unanswered from here to releaseHeld(), so the skeleton cannot vanish
    // between the checks.
    ASSERT_TRUE(backend.waitForHeld(1));
    ASSERT_TRUE(test::waitUntil([&] { return test::findByName<QWidget>(page, u"relancesAutoSkeleton"_s); }));
    // The placeholder shows the server's default delays, whatever the settings are.
    EXPECT_TRUE(test::findByText(test::findByName<QWidget>(page, u"relancesAutoSkeleton"_s), u"21"_s));
    test::saveSnapshot(w(), u"relances_auto_skeleton"_s);
    backend.releaseHeld();
    ASSERT_TRUE(test::waitUntil([&] { return page->masterSwitch() != nullptr; }));
    EXPECT_EQ(card(NiveauRelance::relanceFerme)->delaiBox()->text(), u"45"_s);
    // Without relancesConfig the controls are still present and show the settings, but are
    // disabled.
    EXPECT_FALSE(page->masterSwitch()->isEnabled());
    EXPECT_FALSE(card(NiveauRelance::relanceFerme)->toggle()->isEnabled());
    EXPECT_FALSE(card(NiveauRelance::relanceFerme)->delaiBox()->isEnabled());
    EXPECT_FALSE(card(NiveauRelance::miseEnDemeure)->mailButton()->isEnabled());
    ASSERT_TRUE(test::waitForText(page, u"Rappel amical"_s));
    EXPECT_TRUE(test::findByText(page, u"jours après le rappel amical."_s));
    test::saveSnapshot(w(), u"relances_auto_page"_s);
    test::expectNothingClipped(w());
}

TEST_F(RelancesAutoPageTest, ASwitchSavesItsKeyAloneAndASecondChangeMeanwhileIsNotReportedSaved) {
    open();
    // Held so that the state between the click and the answer can be read. The answer itself has
    // this level switched off.
    backend.on("PUT", "/relances-clients/config/r1",
               StandInResponse::json(fixtures::relancesConfigJson(false)).heldUntilReleased());
    test::click(card(NiveauRelance::relanceFerme)->toggle());
    ASSERT_TRUE(backend.waitForHeld(1));
    // Only the changed key is sent; the other settings are not repeated in the body.
    EXPECT_EQ(backend.lastRequest("PUT", "/relances-clients/config/r1")->body,
              QByteArray(R"({"ferme_active":false})"));
    // The switch shows the settings until the answer.
    EXPECT_TRUE(card(NiveauRelance::relanceFerme)->toggle()->isChecked());
    // A second change while the first is saved: nothing sent, no "Enregistré", the server's value shown.
    test::click(page->masterSwitch());
    // Lets a second request or a toast appear if the click caused one; without it the next checks
    // could pass too early.
    test::flushEvents();
    EXPECT_EQ(backend.count("PUT", u"/relances-clients/config/r1"_s), 1);
    EXPECT_TRUE(page->masterSwitch()->isChecked());
    EXPECT_TRUE(toasts().isEmpty());
    backend.releaseHeld();
    // The whole list is compared, so exactly one toast is expected: the dropped click on the
    // master switch adds none.
    ASSERT_TRUE(
        test::waitUntil([&] { return toasts() == QStringList{u"Enregistré | Mis à jour avec succès."_s}; }));
    // The switch turns off only now, from the value in the answer, while the master switch keeps
    // the value the server returned.
    EXPECT_FALSE(card(NiveauRelance::relanceFerme)->toggle()->isChecked());
    EXPECT_TRUE(page->masterSwitch()->isChecked());

    // This answer replaces the earlier one for the same path, so the next save fails with a 403.
    backend.on("PUT", "/relances-clients/config/r1",
               StandInResponse::json(QJsonObject{{"detail", "Non"}}, 403));
    test::click(card(NiveauRelance::relanceAmiable)->toggle());
    // Uses contains() because the success toast of the first save may still be in the list.
    ASSERT_TRUE(
        test::waitUntil([&] { return toasts().contains(u"Erreur | Modifications non enregistrées."_s); }));
    // After the failure the switch still shows the last settings received, which have this level
    // on.
    EXPECT_TRUE(card(NiveauRelance::relanceAmiable)->toggle()->isChecked());
}

TEST_F(RelancesAutoPageTest, TheDelayIsCheckedTruncatedAndSaved) {
    open();
    backend.on("PUT", "/relances-clients/config/r1",
               StandInResponse::json(fixtures::relancesConfigJson(true, 12)));
    // 181 is one above the upper bound. It is refused on the client: the toast names the range and
    // the PUT count stays at 0.
    enterDelay(u"181"_s);
    ASSERT_TRUE(test::waitUntil([&] {
        return toasts().contains(
            u"Délai invalide | « Délai de relance » doit être compris entre 0 et 180."_s);
    }));
    EXPECT_EQ(backend.count("PUT", u"/relances-clients/config/r1"_s), 0);
    // 0 lies inside the range named by the message, and confirming it here sends nothing. The
    // flush gives a request time to show before the count is read.
    enterDelay(u"0"_s);
    test::flushEvents();
    EXPECT_EQ(backend.count("PUT", u"/relances-clients/config/r1"_s), 0);
    // The comma is read as the decimal separator and the fraction is cut, not rounded: 12,9 gives
    // 12, where rounding would give 13.
    enterDelay(u"12,9"_s);
    ASSERT_TRUE(test::waitUntil([&] { return backend.count("PUT", u"/relances-clients/config/r1"_s) == 1; }));
    EXPECT_EQ(backend.lastRequest("PUT", "/relances-clients/config/r1")->body,
              QByteArray(R"({"delai_relance_ferme_jours":12})"));
    ASSERT_TRUE(
        test::waitUntil([&] { return card(NiveauRelance::relanceFerme)->delaiBox()->text() == u"12"_s; }));
}

TEST_F(RelancesAutoPageTest, TheTemplateEditorAppendsVariablesAndSavesBothTexts) {
    open();
    test::click(card(NiveauRelance::miseEnDemeure)->mailButton());
    // Waits for the sheet itself and not just for a modal, since the next lines reach into its
    // fields.
    ASSERT_TRUE(
        test::waitUntil([&] { return topModal() && topModal()->findChild<MailTemplateEditSheet*>(); }));
    ASSERT_TRUE(test::waitForAnimations(w()));
    const QPointer sheet = topModal()->findChild<MailTemplateEditSheet*>();
    EXPECT_TRUE(test::findByText(sheet, u"Modifier le template - Mise en demeure"_s));
    EXPECT_TRUE(sheet->corpsField()->toPlainText().isEmpty());  // a null template shows empty
    sheet->corpsField()->setPlainText(u"Bonjour"_s);
    // The focus is put on the subject on purpose: the chip must still write to the body.
    sheet->objetField()->setFocus();
    test::clickText(sheet, u"{montant_restant}"_s);
    ASSERT_TRUE(sheet) << "sheet went while the events ran";
    // The chip adds a space on both sides of the variable: "Bonjour" becomes "Bonjour
    // {montant_restant} ", ready for the next word.
    EXPECT_EQ(sheet->corpsField()->toPlainText(), u"Bonjour {montant_restant} "_s);
    // The cursor may move after the click has returned, so it is polled. The null test comes first
    // because the sheet could be destroyed while events run.
    ASSERT_TRUE(test::waitUntil([&] {
        if (!sheet) {
            return false;
        }
        const QTextCursor cursor = sheet->corpsField()->textCursor();
        return cursor.position() == sheet->corpsField()->toPlainText().size() && !cursor.hasSelection();
    }));
    ASSERT_TRUE(sheet) << "sheet went while the events ran";
    EXPECT_TRUE(sheet->corpsField()->hasFocus());
    EXPECT_EQ(sheet->objetField()->text(), u"Mise en demeure"_s);  // the subject never gets a variable
    test::saveSnapshot(w(), u"relances_auto_template"_s);
    test::expectNothingClipped(w());

    // 256 characters are refused under the field; typing removes the message.
    ASSERT_TRUE(sheet) << "sheet went while the events ran";
    // One character above the limit of 255, the smallest length that is too long.
    sheet->objetField()->setText(QString(256, u'x'));
    test::clickText(sheet, u"Enregistrer"_s);
    const QPointer error = test::findByName<QWidget>(sheet, u"mailTemplateObjetError"_s);
    ASSERT_TRUE(test::waitUntil([&] { return error && error->isVisible(); }));
    EXPECT_EQ(test::shownText(error), u"« Objet du mail » doit contenir entre 1 et 255 caractères."_s);
    ASSERT_TRUE(sheet) << "sheet went while the events ran";
    // The message goes because of the edit itself: one more letter does not bring the 256
    // characters back under the limit.
    test::typeText(sheet->objetField(), u"y"_s);
    EXPECT_FALSE(error->isVisible());

    // No PUT is scripted before this point, since the refused save sends none. The count of 1
    // awaited below therefore stands for the second press of the button alone.
    backend.on("PUT", "/relances-clients/config/r1", StandInResponse::json(fixtures::relancesConfigJson()));
    // An emptied subject is accepted and travels as an empty string, not as null or a missing key.
    sheet->objetField()->setText(QString());
    test::clickText(sheet, u"Enregistrer"_s);
    ASSERT_TRUE(test::waitUntil([&] { return backend.count("PUT", u"/relances-clients/config/r1"_s) == 1; }));
    // Both texts go in one body, and the trailing space left by the chip is kept.
    EXPECT_EQ(
        backend.lastRequest("PUT", "/relances-clients/config/r1")->body,
        QByteArray(
            R"({"template_mise_en_demeure_objet":"","template_mise_en_demeure_corps":"Bonjour {montant_restant} "})"));
}

TEST(MailTemplateVariables, AreOfferedInTheirOrder) {
    // Pins the number of variables and the two ends of the list, so adding one or moving the first
    // or last changes this test.
    EXPECT_EQ(mailTemplateVariables().size(), 11);
    EXPECT_EQ(mailTemplateVariables().first(), u"{numero_facture}"_s);
    EXPECT_EQ(mailTemplateVariables().last(), u"{bouton_paiement_html}"_s);
}

}  // namespace
}  // namespace tavik::clients_pro
