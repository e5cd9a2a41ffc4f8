// The publisher's attestation configuration: its record's converters, the local checks and the
// mapping of the server's field errors, the client against the stand-in back-end, and the page
// (seeding, dirty tracking, save, signature checks, the denial without the permission).

#include "features/admin/attestation_config/data/attestation_config_api.h"
#include "features/admin/attestation_config/models/editeur_attestation_config.h"
#include "features/admin/attestation_config/pages/attestation_config_page.h"
#include "features/admin/attestation_config/state/attestation_config_save_notifier.h"
#include "shared/components/kit_text_field.h"

#include "core/api/app_exception.h"
#include "core/utils/json_reader.h"
#include "platform/async/launch.h"
#include "shared/components/dirty_bar/dirty_bar.h"
#include "support/async_test.h"
#include "support/staff_screen_test.h"
#include "support/widget_test.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>

using namespace Qt::StringLiterals;

namespace tavik::admin {
namespace {

using test::StandInResponse;

// A complete, valid configuration. It serves as the answer to the GET and the PUT and, through
// configBody(), as a body that passes the local checks. It carries no has_signature_image,
// tva_intra or rcs, and the tests rely on those gaps, so adding a key here can change what they
// prove.
QJsonObject configJson() {
    return QJsonObject{{"id", "editeur"},
                       {"raison_sociale", "Tavik SAS"},
                       {"forme_juridique", "SAS"},
                       {"siret", "91284533700019"},
                       {"siren", "912845337"},
                       {"capital_social", 50000},
                       {"adresse_ligne1", "12 rue de la Paix"},
                       {"code_postal", "75002"},
                       {"ville", "Paris"},
                       {"pays", "France"},
                       {"representant_legal_civilite", "Mme"},
                       {"representant_legal_prenom", "Sophie"},
                       {"representant_legal_nom", "Garnier"},
                       {"representant_legal_qualite", "Présidente"},
                       {"logiciel_nom_commercial", "Tavik"},
                       {"logiciel_nom_complet", "Tavik — logiciel de caisse"},
                       {"racine_version_majeure", "2"},
                       {"format_versions_mineures", "2.x.y"},
                       {"logiciel_date_mise_marche", "2024-03-01"}};
}

// The round trip through compact text turns Qt's object into the Json type that the converters,
// the checks and the notifier take. QJsonObject sorts its keys, so this body does not show the
// order in which the page writes its own.
Json configBody() {
    return Json::parse(QJsonDocument(configJson()).toJson(QJsonDocument::Compact));
}

TEST(AttestationConfigRecord, TheConvertersReadTheCapitalAndTheDateAsTheServerSends) {
    // The input is raw JSON text, so that a number, a quoted string, a boolean and null stay
    // distinct until the converter sees them. An empty `held` means no capital.
    struct CapitalCase {
        const char* json;
        std::optional<QString> held;
    };
    // A number becomes text as it is written: 50000 gives "50000", with no decimals added. A
    // string is trimmed, so " 12.5 " gives "12.5" and one of blanks only gives no value. A boolean
    // is not refused but kept as the text "true".
    const CapitalCase cases[] = {{"50000", u"50000"_s},    {"50000.5", u"50000.5"_s},
                                 {"\"  \"", std::nullopt}, {"\" 12.5 \"", u"12.5"_s},
                                 {"null", std::nullopt},   {"true", u"true"_s}};
    for (const CapitalCase& c : cases) {
        const Json value = Json::parse(c.json);
        EXPECT_EQ(capitalFromJson(value), c.held) << c.json;
    }
    EXPECT_EQ(dateMiseMarcheFromJson(Json::parse("\"\"")), std::nullopt);
    // The day is the one written in the timestamp. 23:30 at +02:00 is 21:30 UTC, still 1 March,
    // but converting it to a zone at +03:00 would give 00:30 on 2 March.
    EXPECT_EQ(dateMiseMarcheFromJson(Json::parse("\"2024-03-01T23:30:00+02:00\"")), QDate(2024, 3, 1));
    // The expected bytes include the quotes because toBytes() gives encoded JSON. The time of day
    // is not written back.
    EXPECT_EQ(dateMiseMarcheToJson(QDate(2024, 3, 1)).toBytes(), "\"2024-03-01\"");
    EXPECT_TRUE(dateMiseMarcheToJson(std::nullopt).isNull());
    const EditeurAttestationConfig config = EditeurAttestationConfig::fromJson(configBody());
    // The record has no has_signature_image key here, so a missing flag must read as false.
    EXPECT_FALSE(config.hasSignatureImage);
    EXPECT_EQ(config.capitalSocial, u"50000"_s);
    EXPECT_TRUE(config.toString().startsWith(u"EditeurAttestationConfig(id: editeur"_s));
}

// The body uses the server's snake_case keys while the errors come back under camelCase ones, so
// capital_social is reported as capitalSocial. Faults of several kinds are set together: a wrong
// length, blanks only, a bad number format and a null.
TEST(AttestationConfigRecord, TheLocalChecksNameEveryFaultyFieldAtOnce) {
    Json body = configBody();
    EXPECT_TRUE(validateAttestationConfigBody(body).isEmpty());
    body.set(u"siret", Json(u"1234"_s));
    body.set(u"ville", Json(u"  "_s));
    body.set(u"capital_social", Json(u"50000,00"_s));
    // A null counts as missing, with the same "requis" message as the blank town above.
    body.set(u"siren", Json());
    const QMap<QString, QString> errors = validateAttestationConfigBody(body);
    EXPECT_EQ(errors.value(u"siret"_s), u"SIRET : 14 chiffres exactement"_s);
    EXPECT_EQ(errors.value(u"ville"_s), u"Ville requis"_s);
    EXPECT_EQ(errors.value(u"capitalSocial"_s), u"Montant invalide (utilisez un point décimal)"_s);
    EXPECT_EQ(errors.value(u"siren"_s), u"SIREN requis"_s);
    // Exactly four: the checks do not stop at the first fault, and the untouched fields report
    // nothing.
    EXPECT_EQ(errors.size(), 4);
    // The point in place of the comma is enough to clear this error. The other three faults are
    // still in the body, so only this key is looked at.
    body.set(u"capital_social", Json(u"50000.00"_s));
    EXPECT_FALSE(validateAttestationConfigBody(body).contains(u"capitalSocial"_s));
}

// Each of the four entries tests one rule. "body.editeur_siret" reaches siret despite its
// prefixes, "CODE_POSTAL" matches whatever its case, an unknown name is dropped, and a known field
// with no message is dropped too. Where a field has several messages, the first is kept. Two
// entries therefore remain.
TEST(AttestationConfigRecord, TheServersFieldErrorsGoToTheFirstMatchingField) {
    const ValidationException error(FieldErrors{{u"body.editeur_siret"_s, {u"SIRET inconnu"_s}},
                                                {u"inconnu"_s, {u"x"_s}},
                                                {u"ville"_s, {}},
                                                {u"CODE_POSTAL"_s, {u"Code faux"_s, u"autre"_s}}});
    const QMap<QString, QString> mapped = mapAttestationConfigErrors(error);
    EXPECT_EQ(mapped.value(u"siret"_s), u"SIRET inconnu"_s);
    EXPECT_EQ(mapped.value(u"codePostal"_s), u"Code faux"_s);
    EXPECT_EQ(mapped.size(), 2);
}

class AttestationConfigPageTest : public test::StaffScreenTest {
  protected:
    void startAt(QSize size, PermissionSet permissions = {PermissionCode::attestationsConfig}) {
        // The date and time are fixed, so that the screen does not depend on the day the tests
        // run.
        start(permissions, size, QDateTime(QDate(2026, 12, 17), QTime(10, 0)));
    }
    // Call startAt() first: the page is built on the scope of the started screen.
    AttestationConfigPage* open() { return place(new AttestationConfigPage(scope())); }
    DirtyBar* bar() { return test::findByName<DirtyBar>(w(), u"dirtyBar"_s); }
    bool barShown() {
        // findChildren also returns hidden widgets, so finding a bar is not enough; at least one
        // must be visible.
        for (auto* b : w()->findChildren<DirtyBar*>()) {
            if (b->isVisible()) {
                return true;
            }
        }
        return false;
    }
};

TEST_F(AttestationConfigPageTest, NoConfigurationOpensAnEmptyFormWithFranceAndSavesTheBody) {
    // A 404 here means that nothing has been configured yet. The page opens an empty form instead
    // of reporting a failure.
    backend.on("GET", "/attestations-286-cgi/config",
               StandInResponse::json(QJsonObject{{"detail", "non"}}, 404));
    // This answer differs from what the form will hold: its capital is 50000 where the form's is
    // empty, and its full software name is longer. The form can only be clean after the save if
    // its fields and the values they are compared with come from the same side.
    QJsonObject saved = configJson();
    saved.insert("logiciel_date_mise_marche", QJsonValue());
    // The answers are used in order: the first save is refused on the SIRET, and the second, with
    // the same fields, is accepted.
    backend.onSequence(
        "PUT", "/attestations-286-cgi/config",
        {StandInResponse::json(
             QJsonObject{{"detail", QJsonArray{QJsonObject{{"loc", QJsonArray{"body", "siret"}},
                                                           {"msg", "SIRET déjà utilisé"}}}}},
             422),
         StandInResponse::json(saved)});
    startAt({1280, 900});
    auto* page = open();
    // The configuration loads asynchronously, so the form is only examined once this text shows.
    ASSERT_TRUE(
        test::waitForText(w(), u"Enregistrez d'abord la configuration pour pouvoir ajouter la signature."_s));
    EXPECT_EQ(page->field("pays")->text(), u"France"_s);
    EXPECT_NE(test::findByText(w(), u"Choisir une date"_s), nullptr);
    EXPECT_FALSE(barShown());
    test::saveSnapshot(w(), u"attestation_config_1280"_s);
    EXPECT_TRUE(test::expectNothingClipped(w()));

    // Spaces around a value never make the form dirty; a character does, until removed.
    QTest::keyClicks(page->field("pays")->lineEdit(), u" "_s);
    EXPECT_FALSE(page->isDirty());
    QTest::keyClicks(page->field("ville")->lineEdit(), u"P"_s);
    EXPECT_TRUE(page->isDirty());
    // Dirty is a comparison with the loaded values, not a flag set by the first edit, so removing
    // the character makes the form clean again.
    QTest::keyClick(page->field("ville")->lineEdit(), Qt::Key_Backspace);
    EXPECT_FALSE(page->isDirty());

    // Saving without a SIRET sends nothing and shows the message; a keystroke clears it.
    QTest::keyClicks(page->field("raison_sociale")->lineEdit(), u"Tavik SAS"_s);
    ASSERT_TRUE(page->isDirty());
    page->save();
    ASSERT_TRUE(test::waitUntil([&] { return page->field("siret")->error() == u"SIRET requis"_s; }));
    // The message came from the local checks: no request reached the back-end.
    EXPECT_EQ(backend.count("PUT", "/attestations-286-cgi/config"), 0);
    // Digits only, typed or pasted.
    QTest::keyClicks(page->field("siret")->lineEdit(), u"91a284533700019"_s);
    // The typed letter is dropped and the 14 digits around it are kept.
    EXPECT_EQ(page->field("siret")->text(), u"91284533700019"_s);
    EXPECT_FALSE(page->field("siret")->error().has_value());
    // The address has spaces around it to show that the body is trimmed. The VAT number, the RCS,
    // the capital and the date are left out on purpose, so that the body below must send them as
    // null.
    for (const auto& [key, value] : std::initializer_list<std::pair<const char*, QString>>{
             {"forme_juridique", u"SAS"_s},
             {"siren", u"912845337"_s},
             {"adresse_ligne1", u" 12 rue de la Paix "_s},
             {"code_postal", u"75002"_s},
             {"ville", u"Paris"_s},
             {"representant_legal_civilite", u"Mme"_s},
             {"representant_legal_prenom", u"Sophie"_s},
             {"representant_legal_nom", u"Garnier"_s},
             {"representant_legal_qualite", u"Présidente"_s},
             {"logiciel_nom_commercial", u"Tavik"_s},
             {"logiciel_nom_complet", u"Tavik caisse"_s},
             {"racine_version_majeure", u"2"_s},
             {"format_versions_mineures", u"2.x.y"_s}}) {
        page->field(key)->lineEdit()->setText(value);
    }
    page->save();
    ASSERT_TRUE(test::waitUntil([&] { return page->field("siret")->error() == u"SIRET déjà utilisé"_s; }));
    // The body is compared as text because the order of the keys matters here, which a comparison
    // of parsed objects would not show.
    const QByteArray body = backend.lastRequest("PUT", "/attestations-286-cgi/config")->body;
    EXPECT_TRUE(body.startsWith(R"({"raison_sociale":"Tavik SAS","forme_juridique":"SAS","siret":")"))
        << body.constData();
    // Empty optional fields are sent as null, not as "", and the address has lost its outer
    // spaces.
    EXPECT_TRUE(body.contains(
        R"("tva_intra":null,"rcs":null,"capital_social":null,"adresse_ligne1":"12 rue de la Paix")"));
    EXPECT_TRUE(body.endsWith(R"("logiciel_date_mise_marche":null})"));
    // A refused save leaves the form dirty, so the same values can be sent again.
    EXPECT_TRUE(page->isDirty());

    page->save();
    ASSERT_TRUE(test::waitUntil([&] {
        return toasts().contains(
            u"Configuration enregistrée | La configuration éditeur a été enregistrée."_s);
    }));
    EXPECT_FALSE(page->isDirty());
    // The upload is offered now that a configuration exists; before the save, the page asked to
    // record one first.
    EXPECT_TRUE(test::waitForText(w(), u"Charger la signature (PNG)"_s));
}

TEST_F(AttestationConfigPageTest, CancelRestoresTheLoadedValuesAndTheDate) {
    backend.on("GET", "/attestations-286-cgi/config", StandInResponse::json(configJson()));
    startAt({390, 844});
    auto* page = open();
    // The date shows as day/month/year. Seeing it also means that the loaded values are in the
    // form, which the edits below need.
    ASSERT_TRUE(test::waitForText(w(), u"01/03/2024"_s));
    EXPECT_EQ(page->field("capital_social")->text(), u"50000"_s);
    EXPECT_EQ(page->field("capital_social")->counterLabel(), nullptr);
    EXPECT_NE(page->field("siret")->counterLabel(), nullptr);
    page->field("ville")->lineEdit()->setText(u"Lyon"_s);
    // Picking no date clears the field, which falls back to its placeholder and counts as a
    // change.
    page->pickDate(std::nullopt);
    EXPECT_TRUE(page->isDirty());
    EXPECT_NE(test::findByText(w(), u"Choisir une date"_s), nullptr);
    test::saveSnapshot(w(), u"attestation_config_390"_s);
    page->cancel();
    EXPECT_FALSE(page->isDirty());
    EXPECT_EQ(page->field("ville")->text(), u"Paris"_s);
    // Cancelling restores the date as well as the text fields, though it is not held in one of
    // them.
    EXPECT_EQ(page->selectedDate(), QDate(2024, 3, 1));
}

TEST_F(AttestationConfigPageTest, TheSignatureMustBeAPngOfAtMostTwoMegabytes) {
    backend.on("GET", "/attestations-286-cgi/config", StandInResponse::json(configJson()));
    QJsonObject withImage = configJson();
    // The upload answers with the whole configuration, and its flag is what turns "Charger" into
    // "Remplacer" on the page.
    withImage.insert("has_signature_image", true);
    withImage.insert("signature_image_uploaded_at", "2026-12-17T09:00:00Z");
    backend.on("POST", "/attestations-286-cgi/config/signature-image", StandInResponse::json(withImage));
    startAt({1280, 900});
    auto* page = open();
    ASSERT_TRUE(test::waitForText(w(), u"Aucune signature chargée."_s));
    page->uploadPicked(QByteArray("GIF8"), u"signature.gif"_s, u"image/gif"_s);
    EXPECT_TRUE(
        toasts().contains(u"Format invalide | Choisissez un fichier PNG (transparent recommandé)."_s));
    // The limit is 2 × 1024 × 1024 = 2097152 bytes, included: this file is one byte over and is
    // refused, while the one below has exactly that size and is sent.
    page->uploadPicked(QByteArray(2097153, 'x'), u"signature.png"_s, u"image/png"_s);
    EXPECT_TRUE(toasts().contains(u"Fichier trop volumineux | La signature doit faire 2 Mo maximum."_s));
    EXPECT_EQ(backend.count("POST", "/attestations-286-cgi/config/signature-image"), 0);
    // With no media type given, the file name decides, and its extension matches in capitals too.
    // The bytes are no real PNG, so the content is not checked before sending.
    page->uploadPicked(QByteArray(2097152, 'x'), u"SIGNATURE.PNG"_s, std::nullopt);
    ASSERT_TRUE(test::waitForText(w(), u"Remplacer la signature"_s));
    EXPECT_TRUE(toasts().contains(u"Signature chargée | La signature manuscrite a été enregistrée."_s));
    const auto* sent = backend.lastRequest("POST", "/attestations-286-cgi/config/signature-image");
    ASSERT_NE(sent, nullptr);
    ASSERT_EQ(sent->multipart().size(), 1);
    EXPECT_EQ(sent->multipart().at(0).name, u"image"_s);
    EXPECT_EQ(sent->multipart().at(0).fileName, u"SIGNATURE.PNG"_s);
}

// The GET is given an answer all the same, so that the count of zero shows the page never asked
// for the configuration, not that the request failed.
TEST_F(AttestationConfigPageTest, WithoutThePermissionOnlyTheDenialShows) {
    backend.on("GET", "/attestations-286-cgi/config", StandInResponse::json(configJson()));
    startAt({1280, 900}, {});
    open();
    ASSERT_TRUE(test::waitForText(w(), u"Accès non autorisé"_s));
    EXPECT_FALSE(barShown());
    EXPECT_EQ(backend.count("GET", "/attestations-286-cgi/config"), 0);
}

// No page is opened: the test drives the notifier directly, so that the two operations overlap in
// a known order.
TEST_F(AttestationConfigPageTest, ASaveAndAnUploadOverlapEachWithItsOwnFlag) {
    StandInResponse heldSave = StandInResponse::json(configJson());
    // A held answer keeps the save pending until releaseHeld(), which lets the upload run from
    // start to end in the meantime.
    heldSave.held = true;
    backend.on("PUT", "/attestations-286-cgi/config", heldSave);
    backend.on("POST", "/attestations-286-cgi/config/signature-image",
               StandInResponse::json(QJsonObject{{"detail", "non"}}, 422));
    startAt({1280, 900});
    AttestationConfigSaveNotifier& notifier = scope().notifier(attestationConfigSaveNotifierProvider);
    // The outer optional tells whether the call has finished, the inner one whether it returned a
    // configuration. A refusal is thus distinct from a call still running.
    std::optional<std::optional<EditeurAttestationConfig>> saved;
    launch(w(), [&]() -> QCoro::Task<> { saved = co_await notifier.submit(configBody()); });
    ASSERT_TRUE(backend.waitForHeld(1));
    EXPECT_TRUE(scope().read(attestationConfigSaveNotifierProvider).isSubmitting);
    std::optional<std::optional<EditeurAttestationConfig>> uploaded;
    launch(w(), [&]() -> QCoro::Task<> {
        uploaded = co_await notifier.uploadSignature(QByteArray("png"), u"s.png"_s);
    });
    ASSERT_TRUE(test::waitUntil([&] { return uploaded.has_value(); }));
    // The refused upload finishes with no value; the error is told through the state instead.
    EXPECT_FALSE(uploaded->has_value());
    AttestationConfigSaveState state = scope().read(attestationConfigSaveNotifierProvider);
    // The end of the upload lowers its own flag only, since the save is still waiting for its
    // answer.
    EXPECT_TRUE(state.isSubmitting);
    EXPECT_FALSE(state.isUploadingSignature);
    EXPECT_EQ(state.globalError,
              u"Échec du chargement de la signature. Enregistrez la configuration, puis "
              "fournissez un PNG (≤ 2 Mo)."_s);
    backend.releaseHeld();
    ASSERT_TRUE(test::waitUntil([&] { return saved.has_value(); }));
    ASSERT_TRUE(saved->has_value());
    // `state` is a copy, so it has to be read again after the save ends.
    state = scope().read(attestationConfigSaveNotifierProvider);
    EXPECT_FALSE(state.isSubmitting);
    // A change that passes no global error clears it.
    EXPECT_FALSE(state.globalError.has_value());
}

}  // namespace
}  // namespace tavik::admin

namespace tavik::admin {
namespace {

// Whether the widget shows whole inside the scroll area's viewport.
bool shownWholeIn(QScrollArea* area, QWidget* widget) {
    // A missing widget counts as not shown. The caller checks the area beforehand, so that its
    // "out of sight" assertion cannot pass merely because there is no area.
    if (!area || !widget) {
        return false;
    }
    // The position is taken relative to the viewport, so it moves with scrolling: a field scrolled
    // above the top has a negative y and is not contained. A field showing only in part counts as
    // not shown.
    const QRect inViewport(widget->mapTo(area->viewport(), QPoint(0, 0)), widget->size());
    return area->viewport()->rect().contains(inViewport);
}

TEST_F(AttestationConfigPageTest, ARefusedSaveBringsTheFirstFaultyFieldIntoView) {
    backend.on("GET", "/attestations-286-cgi/config",
               StandInResponse::json(QJsonObject{{"detail", "non"}}, 404));
    // A narrow and a wide window, both low enough for the form to need scrolling.
    for (const QSize size : {QSize(390, 700), QSize(1280, 700)}) {
        startAt(size);
        auto* page = open();
        ASSERT_TRUE(test::waitForText(
            w(), u"Enregistrez d'abord la configuration pour pouvoir ajouter la signature."_s));
        // This makes the form dirty and leaves the SIRET empty, so the save is stopped by the
        // local checks.
        test::click(page->field("raison_sociale")->lineEdit());
        test::typeText(page->field("raison_sociale")->lineEdit(), u"Tavik SAS"_s);
        // A QPointer turns null if the page deletes the field, which the wait below tests before
        // reading the error.
        const QPointer<KitTextField> siret = page->field("siret");
        const QPointer area = qobject_cast<QScrollArea*>([&]() -> QWidget* {
            // Climbs from the field to the nearest scroll area around it, the one that has to move
            // to reveal it.
            for (QWidget* up = siret->parentWidget(); up; up = up->parentWidget()) {
                if (qobject_cast<QScrollArea*>(up)) {
                    return up;
                }
            }
            return nullptr;
        }());
        ASSERT_NE(area, nullptr);
        // Down to the last card, where the SIRET is out of sight.
        for (int i = 0; i < 60 && area->verticalScrollBar()->value() < area->verticalScrollBar()->maximum();
             ++i) {
            // One notch down at a time. The limit of 60 turns ends the loop if the area does not
            // scroll, instead of hanging the test.
            test::turnWheel(area->viewport(), -1);
        }
        // Without this, the field could have been in view all along and the final check would
        // prove nothing.
        ASSERT_FALSE(shownWholeIn(area, siret)) << size.width();
        ASSERT_TRUE(test::clickText(w(), u"Enregistrer"_s));
        ASSERT_TRUE(test::waitUntil([&] { return siret && siret->error() == u"SIRET requis"_s; }));
        // There is no further wait here: the field must already be in view when its error appears.
        EXPECT_TRUE(shownWholeIn(area, siret)) << size.width();
        EXPECT_EQ(backend.count("PUT", "/attestations-286-cgi/config"), 0);
        EXPECT_TRUE(test::expectNothingClipped(w()));
        // Ends this screen so that the next size starts with a new page.
        stop();
    }
}

}  // namespace
}  // namespace tavik::admin
