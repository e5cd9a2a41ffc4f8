// The settings pages of the establishment over the stand-in back-end: what each sends, what it
// shows for the server's refusals, and that an answer for another establishment is not shown.

#include "core/state/current_context_providers.h"
#include "core/toast/toast_notifier.h"
#include "features/staff/settings/pages/settings_informations_page.h"
#include "features/staff/settings/pages/settings_legal_fiscal_page.h"
#include "features/staff/settings/pages/settings_preferences_page.h"
#include "features/staff/settings/pages/settings_virements_page.h"
#include "features/staff/settings/state/operating_hours_controller.h"
#include "features/staff/settings/state/resto_settings_controller.h"
#include "features/staff/settings/widgets/exigibilite_tva_card.h"
#include "platform/os/os_services_provider.h"
#include "platform/os/recording_os_services.h"
#include "shared/components/dirty_bar/dirty_bar.h"
#include "shared/components/kit_text_field.h"
#include "shared/components/tavik_sheet_footer.h"
#include "support/async_test.h"
#include "support/auth/sign_in_session.h"
#include "support/settings/settings_screen.h"
#include "support/widget_test.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QImage>
#include <QJsonArray>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTemporaryDir>

using namespace std::chrono_literals;
using namespace Qt::StringLiterals;

namespace tavik::settings {
namespace {

using test::StandInResponse;

class SettingsPagesTest : public test::SettingsScreenTest {
  protected:
    // The session has to start first, because the page is built from `scope()`. Only size and user
    // can be chosen here; a test that needs permissions or provider overrides calls
    // `startSettings` and `place` itself.
    template <class P>
    P* open(QSize size = {1280, 900}, std::optional<UserModel> user = std::nullopt) {
        startSettings(size, std::move(user));
        auto* page = place(new P(scope()));
        return page;
    }
    // Waits for the form rather than checking once, since it may not be there as soon as the page
    // is placed. The lookup is repeated in the condition so that a scroll area not yet built
    // counts as not shown instead of being dereferenced.
    bool formShown(QWidget* page) {
        return test::waitUntil([&] {
            return test::findByName<QWidget>(page, page->objectName() + u"Scroll"_s) &&
                   test::findByName<QWidget>(page, page->objectName() + u"Scroll"_s)->isVisibleTo(page);
        });
    }
    // The shown widget of that name (a card's content built anew leaves its former one hidden a moment).
    QWidget* shownByName(QWidget* root, const QString& name) {
        // `isVisibleTo(root)` skips a widget that was itself hidden, or that sits under a hidden
        // parent below `root`, and the first remaining match is returned.
        for (QWidget* found : root->findChildren<QWidget*>(name)) {
            if (found->isVisibleTo(root)) {
                return found;
            }
        }
        // Null when every match is hidden or none exists, which lets callers use the result
        // directly as a wait condition.
        return nullptr;
    }
    DirtyBar* bar(QWidget* page) {
        return test::findByName<DirtyBar>(page, page->objectName() + u"DirtyBar"_s);
    }
    // False both for a hidden bar and for one that does not exist, so a negative check alone does
    // not prove that the bar was built.
    bool barShown(QWidget* page) { return bar(page) && bar(page)->isVisibleTo(page); }
    QLineEdit* edit(QWidget* page, const QString& name) { return test::findByName<QLineEdit>(page, name); }
    // Returns the body of the last request to that method and path, once `n` of them have gone
    // out. `n` includes earlier ones: a second PATCH to the same path needs 2, or the wait could
    // end on the first request and give back its body.
    QByteArray sentBody(const QByteArray& method, const QString& path, int n = 1) {
        // EXPECT and not ASSERT, because the fatal macros of GoogleTest return without a value and
        // need a void function. A missing request is therefore recorded as a failure and the code
        // goes on to the null check.
        EXPECT_TRUE(backend.waitForRequests(method, path, n));
        const auto* request = backend.lastRequest(method, path);
        return request ? request->body : QByteArray();
    }
    // The answer of a section update: the record with `changes`.
    StandInResponse answered(const QJsonObject& changes, const QString& id = u"r1"_s) {
        // `insert` replaces a key that is already there, so the answer is a whole record with only
        // the given fields altered. For example `{{"iban", Null}}` leaves every other field as in
        // the base record of `id`.
        QJsonObject body = test::settingsRestoJson(id);
        for (auto it = changes.begin(); it != changes.end(); ++it) {
            body.insert(it.key(), it.value());
        }
        return StandInResponse::json(body);
    }
};

// ---- Préférences ----

TEST_F(SettingsPagesTest, PreferencesSendOnlyTheSwitchThatChanged) {
    auto* page = open<SettingsPreferencesPage>();
    ASSERT_TRUE(formShown(page));
    EXPECT_FALSE(barShown(page));
    // The pointer clears itself if the switch is destroyed while events run, so the later
    // ASSERT_TRUE stops the test instead of reading a deleted widget.
    const QPointer sms = test::findByName<QAbstractButton>(page, u"pref_is_notify_client_by_sms_enabled"_s);
    ASSERT_TRUE(sms);
    test::click(sms);
    EXPECT_TRUE(barShown(page));
    test::click(sms);  // back to what was loaded: nothing to save
    EXPECT_FALSE(barShown(page));
    // The third click leaves the switch changed again, which both the snapshot and the save below
    // need.
    test::click(sms);
    test::saveSnapshot(w(), u"settings_preferences_dirty"_s);
    test::expectNothingClipped(w());

    // Registered before the click, so that the answer is in place when the request goes out.
    backend.on("PATCH", "/restos/r1/preferences", answered({{"is_notify_client_by_sms_enabled", true}}));
    test::click(bar(page)->saveButton());
    // The exact bytes are compared: one more key, such as a preference left untouched, would fail
    // here.
    EXPECT_EQ(sentBody("PATCH", "/restos/r1/preferences"), R"({"is_notify_client_by_sms_enabled":true})");
    EXPECT_EQ(waitToasts(), QStringList{u"Enregistré | Vos préférences ont été mises à jour."_s});
    // The bar goes away only after the answer has been taken in, hence a wait and not a direct
    // check.
    EXPECT_TRUE(test::waitUntil([&] { return !barShown(page); }));
    ASSERT_TRUE(sms) << "sms went while the events ran";
    EXPECT_TRUE(sms->isChecked());
}

TEST_F(SettingsPagesTest, TheAutomaticWithdrawalSwitchOpensItsHelp) {
    auto* page = open<SettingsPreferencesPage>();
    ASSERT_TRUE(formShown(page));
    test::click(test::findByName<QWidget>(page, u"preferencesAutoDesactivationHelp"_s));
    // The modal is waited for before its text is searched, as `topModal()` is null until it opens.
    ASSERT_TRUE(test::waitUntil([&] { return topModal() != nullptr; }));
    EXPECT_TRUE(test::waitForText(topModal(), u"Désactivation automatique des produits épuisés"_s));
}

TEST_F(SettingsPagesTest, PreferencesRefusedKeepTheEditAndTellWhy) {
    auto* page = open<SettingsPreferencesPage>();
    ASSERT_TRUE(formShown(page));
    // The toast expected below is a fixed sentence for the 403; the server's own "Non." does not
    // appear in it.
    backend.on("PATCH", "/restos/r1/preferences",
               StandInResponse::json(QJsonObject{{"detail", "Non."}}, 403));
    const QPointer sms = test::findByName<QAbstractButton>(page, u"pref_is_notify_client_by_sms_enabled"_s);
    test::click(sms);
    test::click(bar(page)->saveButton());
    EXPECT_EQ(waitToasts(), QStringList{u"Erreur | Vous n'avez pas les droits pour cette action."_s});
    // The checks that follow are about the state after the refusal. Without this wait they could
    // pass while the save is still running.
    EXPECT_TRUE(test::waitUntil([&] { return !page->isSaving(); }));
    ASSERT_TRUE(sms) << "sms went while the events ran";
    EXPECT_TRUE(sms->isChecked());
    EXPECT_TRUE(barShown(page));
}

TEST_F(SettingsPagesTest, WithoutAnEstablishmentThePagesSayItAndSendNothing) {
    auto* page = open<SettingsPreferencesPage>();
    ASSERT_TRUE(formShown(page));
    // The form is already filled at this point, so the page has to replace a shown form with the
    // message, not merely start empty.
    switchResto(std::nullopt);
    EXPECT_TRUE(test::waitForText(page, u"Aucun établissement sélectionné"_s));
    // The path has a wildcard in place of an id, since no establishment is selected that could
    // name one.
    EXPECT_EQ(backend.count("PATCH", "/restos/*/preferences"), 0);
}

// ---- Légal & fiscal ----

TEST_F(SettingsPagesTest, LegalSendsTheTrimmedChangedTextsOnly) {
    auto* page = open<SettingsLegalFiscalPage>();
    ASSERT_TRUE(formShown(page));
    // The regime's label is waited for separately from the form, so that the snapshot shows it
    // filled in.
    EXPECT_TRUE(test::waitForText(page, u"Réel normal — déclaration mensuelle"_s));
    test::saveSnapshot(w(), u"settings_legal_fiscal_restaurant"_s);
    test::expectNothingClipped(w());

    // A trailing space makes the form dirty; the text sent is the stored one.
    test::typeText(edit(page, u"legal_rcs"_s), u" "_s);
    EXPECT_TRUE(barShown(page));
    // An emptied field is a change like another: it is sent as an empty string, not left out and
    // not sent as null.
    test::replaceText(edit(page, u"legal_iban"_s), QString());
    // The server answers null for the emptied IBAN, and the field must show that as empty text,
    // which the last check of this test verifies.
    backend.on("PATCH", "/restos/r1/legal", answered({{"iban", QJsonValue::Null}}));
    test::click(bar(page)->saveButton());
    // The order of the keys counts in this comparison. A `QJsonObject` would write them sorted,
    // `iban` before `rcs`; the body expected here has `rcs` first.
    EXPECT_EQ(sentBody("PATCH", "/restos/r1/legal"), R"({"rcs":"RCS Paris 123 456 789","iban":""})");
    EXPECT_EQ(waitToasts(), QStringList{u"Enregistré | Les informations légales ont été mises à jour."_s});
    EXPECT_TRUE(test::waitUntil([&] { return !barShown(page); }));
    EXPECT_EQ(edit(page, u"legal_iban"_s)->text(), QString());
}

TEST_F(SettingsPagesTest, LegalChecksTheSiretAndSirenBeforeSending) {
    auto* page = open<SettingsLegalFiscalPage>();
    ASSERT_TRUE(formShown(page));
    // Fourteen digits, but the control key is wrong. Doubling every second digit from the right
    // and adding up the digits gives 44 for 12345678900001, which is not a multiple of 10;
    // 12345678900007, used further down, gives 50 and passes.
    test::replaceText(edit(page, u"legal_siret"_s), u"12345678900001"_s);
    EXPECT_TRUE(
        test::waitForText(page,
                          u"Ce SIRET est invalide : sa clé de contrôle ne correspond pas. Recopiez-le depuis "
                          u"votre avis de situation INSEE."_s));
    test::click(bar(page)->saveButton());
    // Only the start of the toast is compared, as the rest repeats the long message already
    // checked under the field.
    EXPECT_TRUE(waitToasts().first().startsWith(u"Champs invalides | Ce SIRET est invalide"_s));

    // Digit groups pass the key and are sent as typed; a SIREN in groups does not pass.
    test::replaceText(edit(page, u"legal_siret"_s), u"123 456 789 00007"_s);
    test::replaceText(edit(page, u"legal_siren"_s), u"123 456 789"_s);
    // `validate()` is asked directly, so the rule is checked without a save or a toast. The SIRET
    // before it is already valid; otherwise its message could be the one returned.
    EXPECT_EQ(page->validate(), u"Le SIREN doit contenir exactement 9 chiffres."_s);
    test::replaceText(edit(page, u"legal_siren"_s), u"123456789"_s);
    EXPECT_EQ(page->validate(), std::nullopt);
    backend.on("PATCH", "/restos/r1/legal", answered({{"siret", "123 456 789 00007"}}));
    test::click(bar(page)->saveButton());
    // The SIREN is not in the body, although it was edited: it was typed back to the loaded value,
    // and the diff holds only what differs at the time of the save.
    EXPECT_EQ(sentBody("PATCH", "/restos/r1/legal"), R"({"siret":"123 456 789 00007"})");
}

TEST_F(SettingsPagesTest, LegalRefusalsNameTheFields) {
    // One refusal of the server and the single toast it must lead to.
    struct LegalRefusal {
        StandInResponse answer;
        QString toast;
    };
    // Three shapes of refusal. A 422 lists messages by field, and they are joined by a line break
    // in the order of the list; a 400 with a code shows the message that came with it; a 409 with
    // a plain detail shows a general sentence, and "Conflit." is not passed on.
    const std::vector<LegalRefusal> refusals{
        {StandInResponse::json(test::settingsValidationJson({{u"siret"_s, u"SIRET déjà utilisé."_s},
                                                             {u"iban"_s, u"IBAN invalide."_s}}),
                               422),
         u"Champs invalides | SIRET déjà utilisé.\nIBAN invalide."_s},
        {StandInResponse::json(test::settingsCodeJson(u"TVA_INTRA_TROP_LONGUE"_s, u"Numéro trop long."_s),
                               400),
         u"Champs invalides | Numéro trop long."_s},
        {StandInResponse::json(QJsonObject{{"detail", "Conflit."}}, 409),
         u"Modification refusée | Conflit avec l'état actuel des données."_s},
    };
    auto* page = open<SettingsLegalFiscalPage>();
    ASSERT_TRUE(formShown(page));
    // One edit serves all the rounds: it makes the form dirty, and each refusal has to leave it in
    // place for the next save.
    test::replaceText(edit(page, u"legal_bic"_s), u"AGRIFRPP"_s);
    for (const LegalRefusal& refusal : refusals) {
        // The toast of the round before is removed, so that the exact comparison below sees only
        // the one of this refusal.
        clearToasts();
        backend.on("PATCH", "/restos/r1/legal", refusal.answer);
        test::click(bar(page)->saveButton());
        EXPECT_EQ(waitToasts(), QStringList{refusal.toast});
        // The next round clicks save again, which must not happen while this save is still
        // running.
        EXPECT_TRUE(test::waitUntil([&] { return !page->isSaving(); }));
        EXPECT_EQ(edit(page, u"legal_bic"_s)->text(), u"AGRIFRPP"_s);
    }
}

TEST_F(SettingsPagesTest, TheVatNumberFieldKeepsTwentyCharacters) {
    auto* page = open<SettingsLegalFiscalPage>();
    ASSERT_TRUE(formShown(page));
    // Twenty-two characters go in; the first twenty stay, so the final "9X" is cut off.
    test::replaceText(edit(page, u"legal_tva_intra"_s), u"FR1234567890123456789X"_s);
    EXPECT_EQ(edit(page, u"legal_tva_intra"_s)->text(), u"FR123456789012345678"_s);
}

// ---- VAT cards ----

TEST_F(SettingsPagesTest, ThePublishersTeamChoosesTheRegimeAfterConfirming) {
    UserModel staff = test::patronUser();
    // The flag is what sets this user apart from the plain owner account it starts from.
    staff.isTavikStaff = true;
    auto* page = open<SettingsLegalFiscalPage>({1280, 900}, staff);
    ASSERT_TRUE(formShown(page));
    // The regime choices are waited for on their own, since the form can be shown before the VAT
    // cards have their content.
    ASSERT_TRUE(test::waitUntil(
        [&] { return test::findByName<QWidget>(page, u"regime_REEL_NORMAL_TRIMESTRIEL"_s); }));
    const QPointer quarterly = test::findByName<QWidget>(page, u"regime_REEL_NORMAL_TRIMESTRIEL"_s);
    test::saveSnapshot(w(), u"settings_legal_fiscal_publisher_team"_s);
    test::click(quarterly);
    ASSERT_TRUE(test::waitUntil([&] { return topModal() != nullptr; }));
    EXPECT_TRUE(test::waitForText(topModal(), u"Changer de régime de TVA ?"_s));
    EXPECT_TRUE(test::waitForText(
        topModal(),
        u"Vous allez passer de « Réel normal — déclaration mensuelle » à « Réel normal — déclaration "
        u"trimestrielle ». Ce choix modifie le rythme et le format de vos déclarations de TVA dans Tavik ; "
        u"les "
        u"déclarations déjà finalisées ne sont jamais modifiées. Vos déclarations CA3 deviendront "
        u"trimestrielles "
        u"(T1 à T4)."_s));
    // Cancelling comes first, to prove that the click on a regime sends nothing until it is
    // confirmed.
    ASSERT_TRUE(test::clickText(topModal(), u"Annuler"_s));
    EXPECT_TRUE(test::waitUntil([&] { return topModal() == nullptr; }));
    EXPECT_EQ(backend.count("PATCH", "/parametres-fiscaux/by-resto/r1"), 0);

    // The answer is the whole fiscal record with the new regime in it, in the same way as
    // `answered` does for the establishment.
    QJsonObject changed = test::settingsFiscalJson();
    changed.insert("regime_tva", "REEL_NORMAL_TRIMESTRIEL");
    backend.on("PATCH", "/parametres-fiscaux/by-resto/r1", StandInResponse::json(changed));
    // Looked up anew rather than through `quarterly`, because a card can rebuild its content and
    // the former widget may be gone.
    test::click(test::findByName<QWidget>(page, u"regime_REEL_NORMAL_TRIMESTRIEL"_s));
    ASSERT_TRUE(test::waitUntil([&] { return topModal() != nullptr; }));
    ASSERT_TRUE(test::clickText(topModal(), u"Changer de régime"_s));
    // Only the regime goes out; the other fiscal settings are not repeated in the request.
    EXPECT_EQ(sentBody("PATCH", "/parametres-fiscaux/by-resto/r1"),
              R"({"regime_tva":"REEL_NORMAL_TRIMESTRIEL"})");
    EXPECT_EQ(
        waitToasts(),
        QStringList{u"Régime de TVA modifié | « Réel normal — déclaration trimestrielle » est désormais le "
                    u"régime appliqué."_s});
}

TEST_F(SettingsPagesTest, AFinalisedReturnLocksTheDueMoment) {
    auto* page = open<SettingsLegalFiscalPage>();
    ASSERT_TRUE(formShown(page));
    ASSERT_TRUE(test::waitUntil([&] { return test::findByName<QWidget>(page, u"exigibilite_DEBITS"_s); }));
    // The code in the body decides here, not the status alone: the same 409 without a code gives
    // the general conflict message on the legal form, while this one leads to the locked state.
    backend.on("PATCH", "/parametres-fiscaux/by-resto/r1",
               StandInResponse::json(test::settingsCodeJson(u"EXIGIBILITE_TVA_FIGEE"_s, u"Figée."_s), 409));
    test::click(test::findByName<QWidget>(page, u"exigibilite_DEBITS"_s));
    ASSERT_TRUE(test::waitUntil([&] { return topModal() != nullptr; }));
    // The choice is sent only once the modal is confirmed, so the refusal cannot come before this
    // click.
    ASSERT_TRUE(test::clickText(topModal(), u"Enregistrer"_s));
    EXPECT_EQ(sentBody("PATCH", "/parametres-fiscaux/by-resto/r1"), R"({"exigibilite_tva":"DEBITS"})");
    EXPECT_TRUE(waitToasts().first().startsWith(u"Réglage verrouillé | Une de vos déclarations de TVA"_s));
    const QPointer card = test::findByName<ExigibiliteTvaCard>(page, u"exigibiliteTvaCard"_s);
    // Both conditions are waited for together, as the card has to be locked and also done with its
    // save.
    EXPECT_TRUE(test::waitUntil([&] { return card && card->isLocked() && !card->isSaving(); }));
    // Once locked, the card no longer offers the choices at all; it shows the recorded setting as
    // text instead.
    EXPECT_TRUE(test::waitUntil([&] { return !test::findByName<QWidget>(page, u"exigibilite_DEBITS"_s); }));
    EXPECT_TRUE(test::waitForText(card, u"Votre réglage enregistré"_s));
}

TEST_F(SettingsPagesTest, DepositRatesGoOutAsNumbers) {
    auto* page = open<SettingsLegalFiscalPage>();
    ASSERT_TRUE(formShown(page));
    ASSERT_TRUE(test::waitUntil([&] { return test::findByName<QWidget>(page, u"taux_20"_s); }));
    QJsonObject twenty = test::settingsFiscalJson();
    // A JSON number, like the value the page has to send: 20 without quotes, and 5.5 with a
    // decimal point although the interface is in French.
    twenty.insert("taux_tva_par_defaut", 20);
    backend.on("PATCH", "/parametres-fiscaux/by-resto/r1", StandInResponse::json(twenty));
    test::click(test::findByName<QWidget>(page, u"taux_20"_s));
    EXPECT_EQ(sentBody("PATCH", "/parametres-fiscaux/by-resto/r1"), R"({"taux_tva_par_defaut":20})");
    EXPECT_EQ(
        waitToasts(),
        QStringList{u"Taux enregistré | Les prochains acomptes de réservation seront enregistrés à 20 %."_s});
    // The first save may have rebuilt the card, leaving a hidden widget of the same name for a
    // moment. A plain lookup by name could return that one, and the click would miss the shown
    // choice.
    ASSERT_TRUE(test::waitUntil([&] { return shownByName(page, u"taux_5.5"_s); }));
    test::click(shownByName(page, u"taux_5.5"_s));
    // Two requests are waited for, since the first PATCH to this path already counts as one. The
    // answer still registered is the one for 20, so only the body sent is checked here.
    EXPECT_EQ(sentBody("PATCH", "/parametres-fiscaux/by-resto/r1", 2), R"({"taux_tva_par_defaut":5.5})");
}

// ---- Informations ----

TEST_F(SettingsPagesTest, InformationsSendTheChangedFieldThenTheUploadedLogoLast) {
    // The folder and its file are deleted when this object goes out of scope, so it is declared
    // first and outlives the import of the logo.
    QTemporaryDir folder;
    const QString logo = folder.filePath(u"logo.png"_s);
    QImage square(8, 8, QImage::Format_RGB32);
    square.fill(Qt::darkGreen);
    // A real PNG is written, its format taken from the file name, so that the page has an actual
    // image to pick.
    ASSERT_TRUE(square.save(logo));
    auto os = std::make_shared<RecordingOsServices>();
    // The queued path takes the place of the user's choice in the file dialog, which lets the
    // import run without a native window.
    os->queuePickedFiles({logo});
    // The override has to be given when the session starts, before the page exists, so `open`
    // cannot be used here.
    startSettings({1280, 900}, std::nullopt, std::nullopt,
                  {osServicesProvider.overrideWithValue(std::static_pointer_cast<OsServices>(os))});
    auto* page = place(new SettingsInformationsPage(scope()));
    ASSERT_TRUE(formShown(page));
    EXPECT_TRUE(test::waitForText(page, u"Horaires d'ouverture"_s));
    test::saveSnapshot(w(), u"settings_informations"_s);
    test::expectNothingClipped(w());

    test::replaceText(edit(page, u"info_telephone"_s), u"01 40 00 00 00"_s);
    // The upload answers with both a URL and a storage path. It is the path that the later PATCH
    // carries as `path_image`.
    backend.on("POST", "/media/images/",
               StandInResponse::json(QJsonObject{{"url", "https://media.example/restos/r1/logo.png"},
                                                 {"path", "restos/r1/logo.png"},
                                                 {"filename", "logo.png"},
                                                 {"size", 120}}));
    test::click(test::findByName<QPushButton>(page, u"informationsChangeLogo"_s));
    // The upload alone does not change the establishment: the logo is pending until the form is
    // saved.
    EXPECT_EQ(waitToasts(), QStringList{u"Logo importé | Enregistrez pour appliquer le changement."_s});
    backend.on("PATCH", "/restos/r1/identite",
               answered({{"telephone", "01 40 00 00 00"}, {"path_image", "restos/r1/logo.png"}}));
    test::click(bar(page)->saveButton());
    // The logo comes after the edited field in the body. Sorted keys would put `path_image` before
    // `telephone`, so the comparison also fixes this order.
    EXPECT_EQ(sentBody("PATCH", "/restos/r1/identite"),
              R"({"telephone":"01 40 00 00 00","path_image":"restos/r1/logo.png"})");
    EXPECT_TRUE(test::waitUntil([&] { return !barShown(page); }));
    // A saved logo is no longer pending; if it were, the next diff would send it again.
    EXPECT_FALSE(page->pendingLogoPath());
}

TEST_F(SettingsPagesTest, ALogoUploadedWhileASaveRunsStaysToBeSaved) {
    QTemporaryDir folder;
    const QString logo = folder.filePath(u"logo.png"_s);
    QImage square(8, 8, QImage::Format_RGB32);
    square.fill(Qt::darkGreen);
    ASSERT_TRUE(square.save(logo));
    auto os = std::make_shared<RecordingOsServices>();
    os->queuePickedFiles({logo});
    startSettings({1280, 900}, std::nullopt, std::nullopt,
                  {osServicesProvider.overrideWithValue(std::static_pointer_cast<OsServices>(os))});
    auto* page = place(new SettingsInformationsPage(scope()));
    ASSERT_TRUE(formShown(page));
    test::replaceText(edit(page, u"info_ville"_s), u"Paris 1er"_s);
    // The answer is held back so that the logo can be uploaded between the sending of the save and
    // its answer.
    backend.on("PATCH", "/restos/r1/identite", answered({{"ville", "Paris 1er"}}).heldUntilReleased());
    test::click(bar(page)->saveButton());
    // Makes sure the PATCH has left before the logo is picked. Otherwise the logo might still get
    // into its body and the case would not be tested.
    ASSERT_TRUE(backend.waitForHeld(1));
    backend.on("POST", "/media/images/",
               StandInResponse::json(QJsonObject{{"url", "https://media.example/restos/r1/logo.png"},
                                                 {"path", "restos/r1/logo.png"},
                                                 {"filename", "logo.png"},
                                                 {"size", 120}}));
    test::click(test::findByName<QPushButton>(page, u"informationsChangeLogo"_s));
    // The upload must be finished before the save is answered, as the test is about what that
    // answer does to a logo already pending.
    ASSERT_TRUE(test::waitUntil([&] { return page->pendingLogoPath().has_value(); }));
    backend.releaseHeld();
    EXPECT_TRUE(test::waitUntil([&] { return !page->isSaving(); }));
    EXPECT_EQ(sentBody("PATCH", "/restos/r1/identite"), R"({"ville":"Paris 1er"})");
    // The save's answer refilled the fields, and the logo it did not carry still waits to be saved.
    EXPECT_EQ(page->pendingLogoPath(), u"restos/r1/logo.png"_s);
    EXPECT_TRUE(barShown(page));
    // The town is no longer in the diff, since the answer made "Paris 1er" the loaded value; the
    // logo is the only change left.
    EXPECT_EQ(page->buildDiff().toText(), uR"({"path_image":"restos/r1/logo.png"})"_s);
}

TEST_F(SettingsPagesTest, InformationsCheckTheirRulesInOrder) {
    auto* page = open<SettingsInformationsPage>();
    ASSERT_TRUE(formShown(page));
    struct InfoRuleCase {
        QString field;
        QString typed;
        std::optional<QString> error;
    };
    // The rows build on each other, because every edit stays in the form. Each field's last row is
    // valid, so the next field's error is not hidden by an earlier one. Spaces around a postcode
    // are ignored, a review link with a fragment is refused, and the scheme of a website may be in
    // capitals.
    const std::vector<InfoRuleCase> cases{
        {u"code_postal"_s, u"7500"_s, u"Le code postal doit contenir 5 chiffres."_s},
        {u"code_postal"_s, u" 75001 "_s, std::nullopt},
        {u"google_review_url"_s, u"http://g.page/r/x"_s,
         u"Le lien avis Google doit être une URL https valide."_s},
        {u"google_review_url"_s, u"https://g.page/r/x#avis"_s,
         u"Le lien avis Google doit être une URL https valide."_s},
        {u"google_review_url"_s, u"https://g.page/r/x"_s, std::nullopt},
        {u"site_web"_s, u"www.bistrot.fr"_s,
         u"Le site web doit être une URL commençant par http:// ou https://."_s},
        {u"site_web"_s, u"ftp://bistrot.fr"_s,
         u"Le site web doit être une URL commençant par http:// ou https://."_s},
        {u"site_web"_s, u"HTTP://bistrot.fr"_s, std::nullopt},
    };
    for (const InfoRuleCase& c : cases) {
        // Adds the typed text to a failure message, as all rows share the same check.
        SCOPED_TRACE(c.typed.toStdString());
        test::replaceText(edit(page, u"info_"_s + c.field), c.typed);
        EXPECT_EQ(page->validate(), c.error);
    }
    // The name is reported before a wrong postcode.
    test::replaceText(edit(page, u"info_code_postal"_s), u"123"_s);
    // Two spaces count as an empty name. The postcode is wrong at the same time, so the message
    // returned shows which rule comes first.
    test::replaceText(edit(page, u"info_nom"_s), u"  "_s);
    EXPECT_EQ(page->validate(), u"Le nom de l'établissement est obligatoire."_s);
}

// A rule broken at the save is said under its own field as well as by the toast, and goes with
// the user's edit; a field of the same row as the one at fault stays where it was.
TEST_F(SettingsPagesTest, ASaveRefusedInViewMarksTheFieldAtFault) {
    auto* page = open<SettingsInformationsPage>();
    ASSERT_TRUE(formShown(page));
    QWidget* town = edit(page, u"info_ville"_s);
    // Measured before the error appears and relative to the page, to be compared once the error is
    // shown.
    const QPoint townAt = town->mapTo(page, QPoint(0, 0));
    test::replaceText(edit(page, u"info_code_postal"_s), u"7500"_s);
    test::click(bar(page)->saveButton());
    EXPECT_TRUE(
        waitToasts().first().startsWith(u"Champs invalides | Le code postal doit contenir 5 chiffres."_s));
    KitTextField* postcode = nullptr;
    // The error belongs to the `KitTextField` around the line edit, and only the inner edit is
    // looked up by name. The wrapper is therefore found by comparing the edit it holds.
    for (KitTextField* field : page->findChildren<KitTextField*>()) {
        postcode = field->edit() == edit(page, u"info_code_postal"_s) ? field : postcode;
    }
    ASSERT_NE(postcode, nullptr);
    EXPECT_EQ(postcode->error(), u"Le code postal doit contenir 5 chiffres."_s);
    // Pending layout events are run first; a position read too early would be the old one whatever
    // the error did to the row.
    test::flushEvents();
    EXPECT_EQ(town->mapTo(page, QPoint(0, 0)), townAt);
    // Any edit has to clear the error. Here the added digit also makes the postcode complete.
    test::typeText(edit(page, u"info_code_postal"_s), u"1"_s);
    EXPECT_EQ(postcode->error(), std::nullopt);
    EXPECT_EQ(backend.count("PATCH", "/restos/r1/identite"), 0);
}

TEST_F(SettingsPagesTest, ASaveAnsweredAfterASwitchStaysWithItsEstablishment) {
    auto* page = open<SettingsInformationsPage>();
    ASSERT_TRUE(formShown(page));
    test::replaceText(edit(page, u"info_telephone"_s), u"01 40 00 00 00"_s);
    // Held back so that the answer for r1 arrives only once r2 is on the screen.
    backend.on("PATCH", "/restos/r1/identite",
               answered({{"telephone", "01 40 00 00 00"}}).heldUntilReleased());
    test::click(bar(page)->saveButton());
    ASSERT_TRUE(backend.waitForHeld(1));
    switchResto(u"r2"_s);
    // The form must show r2 before the release, or the late answer would not meet the other
    // establishment's form.
    EXPECT_TRUE(test::waitUntil([&] { return edit(page, u"info_nom"_s)->text() == u"Le Petit Comptoir"_s; }));
    backend.releaseHeld();
    EXPECT_TRUE(test::waitUntil([&] { return !page->isSaving(); }));
    // Lets any remaining work of the late answer run, so that a wrong refill would have happened
    // before the checks.
    test::flushEvents();
    // The former establishment's answer neither replaces the record nor fills the form.
    EXPECT_EQ(scope().read(restoSettingsControllerProvider).value().id, u"r2"_s);
    EXPECT_EQ(edit(page, u"info_nom"_s)->text(), u"Le Petit Comptoir"_s);
    // The number of the record, not the "01 40 00 00 00" typed and saved for r1.
    EXPECT_EQ(edit(page, u"info_telephone"_s)->text(), u"01 42 36 18 52"_s);
}

TEST_F(SettingsPagesTest, AWeekSavedBeforeASwitchIsNotShownForTheOtherEstablishment) {
    auto* page = open<SettingsInformationsPage>();
    ASSERT_TRUE(formShown(page));
    const QPointer save = test::findByName<QPushButton>(page, u"horairesSave"_s);
    // The opening hours have their own save button, separate from the page's bar, and it may
    // appear after the form.
    ASSERT_TRUE(test::waitUntil([&] { return save && save->isVisibleTo(page); }));
    // The held answer contains one Monday for r1. That row is the trace to look for: if the answer
    // were taken for r2, its week would not be empty.
    backend.on("PUT", "/operating-hours/r1/horaires",
               StandInResponse::json(QJsonArray{QJsonObject{{"id", "h1"},
                                                            {"resto_id", "r1"},
                                                            {"day", "MONDAY"},
                                                            {"open_time", "09:00:00"},
                                                            {"close_time", "18:00:00"}}})
                   .heldUntilReleased());
    test::click(save);
    ASSERT_TRUE(backend.waitForHeld(1));
    switchResto(u"r2"_s);
    // The request for r2's week has to be out before the release, so that the controller has
    // already turned to r2 when the answer for r1 comes.
    ASSERT_TRUE(backend.waitForRequests("GET", "/operating-hours/r2/horaires", 1));
    backend.releaseHeld();
    // The button being enabled again marks the end of the save, after which the week can be read.
    EXPECT_TRUE(test::waitUntil([&] { return save && save->isEnabled(); }));
    test::flushEvents();
    const auto week = scope().read(operatingHoursControllerProvider);
    ASSERT_TRUE(week.hasValue());
    EXPECT_TRUE(week.value().isEmpty());
}

// ---- Virements fournisseurs ----

TEST_F(SettingsPagesTest, TransfersShowTheirThreeStatesAndSaveTheCeilingWhenOff) {
    // Registered before the page opens, since the page asks for these capabilities while loading.
    backend.on("GET", "/paiements-fournisseur/capabilities/r1",
               StandInResponse::json(
                   QJsonObject{{"rail_actif", true}, {"virement_resto_actif", true}, {"plafond", "1234.5"}}));
    auto* page = open<SettingsVirementsPage>();
    const QPointer plafond = test::findByName<QLineEdit>(page, u"virementsPlafond"_s);
    ASSERT_TRUE(
        test::waitUntil([&] { return plafond && plafond->isVisibleTo(page) && !plafond->text().isEmpty(); }));
    // The ceiling came as the string "1234.5"; the field shows it with a comma and two decimals.
    EXPECT_EQ(plafond->text(), u"1234,50"_s);
    test::saveSnapshot(w(), u"settings_virements_form"_s);
    test::expectNothingClipped(w());

    // The capabilities had transfers on, so this click turns them off. The ceiling is still
    // checked and sent in that state.
    test::click(test::findByName<QAbstractButton>(page, u"virementsEnabled"_s));
    backend.on("PATCH", "/paiements-fournisseur/psp/settings/r1", StandInResponse::empty());
    // One step over the limit of 99 999 999,99, so it is refused with a toast before anything is
    // sent.
    test::replaceText(plafond, u"100 000 000"_s);
    test::click(test::findByName<QPushButton>(page, u"virementsSave"_s));
    EXPECT_EQ(waitToasts(),
              QStringList{u"Plafond invalide | Le plafond ne peut pas dépasser 99 999 999,99 €."_s});
    // Without this the toast about the ceiling would still be in the list compared at the next
    // save.
    clearToasts();
    // The group space and the decimal comma are both accepted, and the value goes out as the
    // number 2500.5.
    test::replaceText(plafond, u"2 500,5"_s);
    test::click(test::findByName<QPushButton>(page, u"virementsSave"_s));
    EXPECT_EQ(sentBody("PATCH", "/paiements-fournisseur/psp/settings/r1"),
              R"({"virement_fournisseur_enabled":false,"plafond_virement_psp":2500.5})");
    EXPECT_EQ(
        waitToasts(),
        QStringList{u"Réglages enregistrés | Le paiement des fournisseurs par virement est désactivé."_s});
    // Ends the session, so the next `open` loads the capabilities afresh. Pages opened before this
    // call are not used again.
    stop();

    // `rail_actif` being false is enough for the unavailable state, even though the
    // establishment's own switch is on.
    backend.on("GET", "/paiements-fournisseur/capabilities/r1",
               StandInResponse::json(QJsonObject{{"rail_actif", false}, {"virement_resto_actif", true}}));
    auto* off = open<SettingsVirementsPage>();
    EXPECT_TRUE(test::waitForText(off, u"Virement fournisseur indisponible"_s));
    test::saveSnapshot(w(), u"settings_virements_unavailable"_s);
    test::expectNothingClipped(w());
    stop();

    // A failed load has a text of its own and is not shown as the unavailable state.
    backend.on("GET", "/paiements-fournisseur/capabilities/r1",
               StandInResponse::json(QJsonObject{{"detail", "Introuvable."}}, 404));
    auto* failed = open<SettingsVirementsPage>();
    EXPECT_TRUE(test::waitForText(failed, u"Impossible de charger les paramètres"_s));
    test::saveSnapshot(w(), u"settings_virements_error"_s);
    test::expectNothingClipped(w());
}

TEST_F(SettingsPagesTest, TransfersAreReadOnlyWithoutThePaymentRight) {
    backend.on("GET", "/paiements-fournisseur/capabilities/r1",
               StandInResponse::json(QJsonObject{{"rail_actif", true}, {"plafond", 5000}}));
    UserModel waiter = test::patronUser();
    waiter.role = UserRole::serveur;
    // The empty permission set is what the test is about. It goes in through `startSettings`,
    // because `open` has no parameter for it.
    startSettings({1280, 900}, waiter, PermissionSet{});
    auto* page = place(new SettingsVirementsPage(scope()));
    const QPointer plafond = test::findByName<QLineEdit>(page, u"virementsPlafond"_s);
    // A whole amount is shown without decimals: the number 5000 gives "5000", while 1234.5 above
    // gives "1234,50".
    ASSERT_TRUE(test::waitUntil(
        [&] { return plafond && plafond->isVisibleTo(page) && plafond->text() == u"5000"_s; }));
    // The ceiling stays readable without the right to change it: the field is filled and visible,
    // only disabled.
    EXPECT_FALSE(plafond->isEnabled());
    EXPECT_TRUE(test::findByName<QWidget>(page, u"virementsReadOnly"_s)->isVisibleTo(page));
}

}  // namespace
}  // namespace tavik::settings
