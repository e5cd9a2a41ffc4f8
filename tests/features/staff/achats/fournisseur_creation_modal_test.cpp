// The supplier form: its own checks, the company lookups by name and SIREN, the duplicate SIRET
// notice and the server's failures.

#include "features/staff/achats/fournisseurs/widgets/fournisseur_creation_modal.h"
#include "features/staff/achats/fournisseurs/state/fournisseur_form_notifier.h"
#include "features/staff/achats/fournisseurs/utils/fournisseur_fields.h"

#include "shared/components/kit_text_field.h"
#include "shared/components/tavik_modal.h"
#include "shared/forms/kit_form.h"
#include "support/achats/fournisseurs_fixture.h"
#include "support/async_test.h"
#include "support/staff_screen_test.h"
#include "support/widget_test.h"

#include <gtest/gtest.h>

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QScrollArea>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

namespace tavik::achats {
namespace {

using test::StandInResponse;

// The form's checks on what is typed, by key, as the form runs them.
QMap<QString, QString> clientErrors(const QMap<QString, QString>& typed, const Fournisseur& stored = {}) {
    // The form starts from the stored supplier and the typed texts are laid over it, so a key that
    // is not typed keeps its stored value.
    KitForm form(fournisseurSpecs(fournisseurFields(stored)), stored);
    for (auto it = typed.cbegin(); it != typed.cend(); ++it) {
        form.setText(it.key(), it.value());
    }
    QMap<QString, QString> errors;
    // Two layers of checks meet here: the form's own, and those that need the texts and the stored
    // supplier together. The map holds one message per key, sorted by key.
    for (const auto& [key, message] : fournisseurClientErrors(form.check(), form.texts(), stored)) {
        errors.insert(key, message);
    }
    return errors;
}

TEST(FournisseurClientErrorsTest, EveryFailingFieldAtOnce) {
    // Each value misses its rule narrowly where it can: the SIRET has its 14 digits but also
    // blanks, the VAT number has 16 characters for 15 allowed, the RCS 51 for 50. A name made of
    // blanks counts as missing.
    const QMap<QString, QString> errors = clientErrors({{u"nom"_s, u"  "_s},
                                                        {u"siret"_s, u"123 456 789 01234"_s},
                                                        {u"tva_intra_communautaire"_s, u"FR1234567890123X"_s},
                                                        {u"iban"_s, u"FR76 1234"_s},
                                                        {u"bic"_s, u"AB"_s},
                                                        {u"telephone"_s, u"12345"_s},
                                                        {u"email"_s, u"pas-un-mail"_s},
                                                        {u"rcs"_s, QString(51, u'x')}});
    EXPECT_EQ(errors.value(u"nom"_s), u"Le champ « Nom » est requis."_s);
    EXPECT_EQ(errors.value(u"siret"_s), u"Le SIRET doit faire exactement 14 chiffres, sans espaces."_s);
    EXPECT_EQ(errors.value(u"tva_intra_communautaire"_s),
              u"« Num. TVA intracommunautaire » doit contenir entre 1 et 15 caractères."_s);
    EXPECT_EQ(errors.value(u"iban"_s), u"L'IBAN doit contenir entre 15 et 34 caractères."_s);
    EXPECT_EQ(errors.value(u"bic"_s), u"Le BIC doit contenir entre 8 et 11 caractères."_s);
    EXPECT_EQ(errors.value(u"rcs"_s), u"« RCS » doit contenir entre 1 et 50 caractères."_s);
    EXPECT_EQ(errors.value(u"telephone"_s), u"Numéro de téléphone invalide."_s);
    EXPECT_EQ(errors.value(u"email"_s), u"Adresse e-mail invalide."_s);
    // Eight wrong fields give eight messages: the checks do not stop at the first failure and add
    // none for other fields.
    EXPECT_EQ(errors.size(), 8);
}

TEST(FournisseurClientErrorsTest, BoundariesAndStoredBankDetails) {
    // The limits are inclusive: 15 characters pass for the VAT number and 16 fail. The SIRET is
    // judged on its 14 digits alone: 12345678901234 passes although its Luhn sum, 57, is not a
    // multiple of 10.
    const struct {
        QMap<QString, QString> typed;
        QString storedIban;
        QStringList failing;
    } cases[] = {
        {{{u"nom"_s, u"A"_s}, {u"siret"_s, u"12345678901234"_s}}, {}, {}},
        {{{u"nom"_s, u"A"_s},
          {u"tva_intra_communautaire"_s, QString(15, u'x')},
          {u"rcs"_s, QString(50, u'x')}},
         {},
         {}},
        // Blanks around a text are not counted.
        {{{u"nom"_s, u"A"_s}, {u"tva_intra_communautaire"_s, u"  "_s + QString(15, u'x') + u" "_s}}, {}, {}},
        {{{u"nom"_s, u"A"_s}, {u"tva_intra_communautaire"_s, QString(16, u'x')}},
         {},
         {u"tva_intra_communautaire"_s}},
        {{{u"nom"_s, u"A"_s}, {u"telephone"_s, u"+33 6 12 34 56 78"_s}}, {}, {}},
        {{{u"nom"_s, u"A"_s}, {u"telephone"_s, u"06 12 34 56 78"_s}}, {}, {}},
        // A stored IBAN the check refuses stays acceptable while only its spacing or case changes.
        {{{u"nom"_s, u"A"_s}, {u"iban"_s, u"fr76 1234 5678 9012 3456"_s}}, u"FR7612345678 90123456"_s, {}},
        {{{u"nom"_s, u"A"_s}, {u"iban"_s, u"FR76 1234 5678 9012 3457"_s}},
         u"FR7612345678 90123456"_s,
         {u"iban"_s}},
    };
    for (const auto& c : cases) {
        // The map gives its keys in sorted order, so a case with several failing fields must list
        // them alphabetically. In the last case the IBAN keeps a valid length of 20 characters and
        // is still refused, so more than its length is checked.
        EXPECT_EQ(clientErrors(c.typed, {.iban = c.storedIban}).keys(), c.failing)
            << c.typed.value(u"tva_intra_communautaire"_s).toStdString()
            << c.typed.value(u"iban"_s).toStdString();
    }
}

TEST(FournisseurClientErrorsTest, AddressFromPostalCodeAndTown) {
    // A street address wins over postal code and town, which are then ignored. Without it the two
    // are trimmed and joined, and a missing one leaves no stray blank.
    EXPECT_EQ(adresseComplete({.adresse = u" 1 rue "_s, .codePostal = u"75011"_s}), u"1 rue"_s);
    EXPECT_EQ(adresseComplete({.codePostal = u" 75011 "_s, .ville = u"Paris"_s}), u"75011 Paris"_s);
    EXPECT_EQ(adresseComplete({.ville = u"Paris"_s}), u"Paris"_s);
    // With nothing to build from, the result is std::nullopt and not an empty text, so a caller
    // can tell there is no address to fill in.
    EXPECT_EQ(adresseComplete({}), std::nullopt);
}

// Opens the supplier form in a session allowed to read and manage suppliers. Tests type into it by
// field key, move the session's clock to let lookups start, and read the requests the back-end
// recorded.
class FournisseurCreationModalTest : public test::StaffScreenTest {
  protected:
    FournisseurCreationModal* open(std::optional<Fournisseur> editing = std::nullopt,
                                   QSize size = {1280, 900}) {
        start({PermissionCode::fournisseursRead, PermissionCode::fournisseursManage}, size,
              QDateTime(QDate(2026, 12, 18), QTime(10, 0), Qt::UTC));
        auto* modal = new FournisseurCreationModal(scope(), std::move(editing));
        // The window takes ownership of the modal, so the returned pointer is a plain view on it,
        // valid as long as the modal stays open.
        test::openCenteredModal(window.get(), std::unique_ptr<QWidget>(modal));
        // Waiting for the opening animation keeps clicks and measurements from hitting a modal
        // that is still moving.
        EXPECT_TRUE(test::waitForAnimations(window.get()));
        return modal;
    }
    QLineEdit* field(FournisseurCreationModal* modal, const QString& key) {
        // Finds single-line fields only. The address is a QPlainTextEdit under another name, and
        // tests look it up directly.
        return test::findByName<QLineEdit>(modal, u"fournisseur_"_s + key);
    }
    QStringList lookups() {
        QStringList out;
        // Returns the searched texts in the order they were sent, so a test can check both how
        // many lookups went out and what each asked for.
        for (const auto& r : backend.requests("GET", "/fournisseurs/recherche-entreprises")) {
            out.append(r.query.queryItemValue(u"q"_s));
        }
        return out;
    }
};

TEST_F(FournisseurCreationModalTest, SirenLookupOnceForNineDigitsAndTheDuplicateNotice) {
    // The stored SIRET has blanks and its supplier is inactive. The notice must still find it from
    // the bare digits typed below, so neither may hide a duplicate.
    backend.on(
        "GET", "/fournisseurs/by-resto/r1/with-stats",
        StandInResponse::json(test::fournisseursJson(
            {{.id = u"f1"_s, .nom = u"Metro Nation"_s, .actif = false, .siret = u"401 234 567 00021"_s}})));
    backend.on(
        "GET", "/fournisseurs/recherche-entreprises",
        StandInResponse::json(QJsonObject{
            {"items", QJsonArray{test::suggestionJson("annuaire", "Metro France", "40123456700021")}}}));
    FournisseurCreationModal* modal = open();
    const QPointer<QLineEdit> siret = field(modal, u"siret"_s);
    siret->setFocus();
    test::typeText(siret, u"40123456"_s);
    // 400 ms is longer than the 350 ms wait checked below, so it is the missing ninth digit, and
    // not the delay, that explains the absence of a lookup.
    session.clock->advance(400ms);
    test::flushEvents();
    EXPECT_TRUE(lookups().isEmpty());  // 8 digits: nothing looked up
    test::typeText(siret, u"7"_s);
    // The lookup is due 350 ms after the ninth digit: nothing at 349, sent on the next
    // millisecond.
    session.clock->advance(349ms);
    EXPECT_TRUE(lookups().isEmpty());
    session.clock->advance(1ms);
    ASSERT_TRUE(test::waitForText(modal, u"Metro France"_s));
    EXPECT_EQ(lookups(), QStringList{u"401234567"_s});
    EXPECT_TRUE(test::findByText(modal, u"Annuaire officiel"_s));
    // The SIREN is the first nine digits of the SIRET, so the five added digits leave it unchanged
    // while completing the number for the duplicate check.
    test::typeText(siret, u"00021"_s);
    session.clock->advance(400ms);
    test::flushEvents();
    EXPECT_EQ(lookups().size(), 1);  // the same SIREN: no new lookup
    ASSERT_TRUE(test::waitForText(modal, u"Ce SIRET existe déjà : Metro Nation"_s));
    test::saveSnapshot(window.get(), u"fournisseur_modal_suggestions_1280"_s);
    test::expectNothingClipped(window.get());
    // Every field keeps to the form's width, the three-line address too.
    EXPECT_LE(test::findByName<QPlainTextEdit>(modal, u"fournisseurAdresse"_s)->width(), 500);

    // Choosing a suggestion fills the name, address and telephone. Bank details are not part of
    // it, so the IBAN stays empty.
    test::clickText(modal, u"Metro France"_s);
    EXPECT_EQ(field(modal, u"nom"_s)->text(), u"Metro France"_s);
    ASSERT_TRUE(siret) << "siret went while the events ran";
    EXPECT_EQ(siret->text(), u"40123456700021"_s);  // 14 digits typed: kept
    EXPECT_EQ(test::findByName<QPlainTextEdit>(modal, u"fournisseurAdresse"_s)->toPlainText(),
              u"75011 Paris"_s);
    EXPECT_EQ(field(modal, u"telephone"_s)->text(), u"01 40 00 00 00"_s);
    EXPECT_TRUE(field(modal, u"iban"_s)->text().isEmpty());
}

TEST_F(FournisseurCreationModalTest, LocalErrorsFirstThenTheServersFailures) {
    FournisseurCreationModal* modal = open();
    test::clickText(modal, u"Créer"_s);
    ASSERT_TRUE(test::waitForText(modal, u"Le champ « Nom » est requis."_s));
    // The local check comes before the request: a form it refuses sends nothing.
    EXPECT_TRUE(backend.requests("POST", "/fournisseurs/").isEmpty());
    test::typeText(field(modal, u"nom"_s), u"Dupont"_s);
    // Typing in the field removes its message at once, without waiting for the next submit.
    EXPECT_FALSE(test::findByText(modal, u"Le champ « Nom » est requis."_s));

    // A 422 names the faulty field in "loc". The form shows the message at that field, and no
    // toast repeats it.
    backend.on("POST", "/fournisseurs/",
               StandInResponse::json(
                   QJsonObject{{"detail", QJsonArray{QJsonObject{{"loc", QJsonArray{"body", "siret"}},
                                                                 {"msg", "SIRET déjà utilisé"}}}}},
                   422));
    test::clickText(modal, u"Créer"_s);
    ASSERT_TRUE(test::waitForText(modal, u"SIRET déjà utilisé"_s, test::TextMatch::Contains));
    EXPECT_TRUE(toasts().isEmpty());
    // A creation sends the typed name, the restaurant and the active flag, which is true by
    // default. Fields left blank are absent from the body, not sent as empty texts.
    EXPECT_EQ(backend.lastRequest("POST", "/fournisseurs/")->body,
              R"({"nom":"Dupont","id_resto":"r1","actif":true})");

    // This failure has a plain text and names no field, so it goes to a toast with the server's
    // own words. The form stays open, and the same button serves for the next try.
    backend.on("POST", "/fournisseurs/",
               StandInResponse::json(QJsonObject{{"detail", "Ce fournisseur existe déjà"}}, 409));
    test::clickText(modal, u"Créer"_s);
    ASSERT_TRUE(test::waitUntil([&] { return !toasts().isEmpty(); }));
    EXPECT_EQ(toasts().last(), u"Erreur | Ce fournisseur existe déjà"_s);

    // A dropped connection brings no answer to quote, so the toast uses a fixed wording. The
    // earlier toast may still be listed, hence the search through the whole list.
    backend.on("POST", "/fournisseurs/", StandInResponse::drop());
    test::clickText(modal, u"Créer"_s);
    ASSERT_TRUE(
        test::waitUntil([&] { return toasts().contains(u"Erreur | Erreur de connexion, réessayez"_s); }));
    test::expectNothingClipped(window.get(), {test::kPhoneScreen});
}

TEST_F(FournisseurCreationModalTest, EditionSendsTheStoredFieldsAndBringsTheServersAddressErrorIntoView) {
    // The stored values exercise the sending rules: a description made of blanks, an IBAN whose
    // inner blanks must be kept, a two-line address and an inactive supplier that editing must not
    // reactivate.
    const Fournisseur stored{.id = u"f1"_s,
                             .nom = u"Metro Nation"_s,
                             .actif = false,
                             .siret = u"40123456700021"_s,
                             .iban = u"FR76 3000 6000 0112 3456 7890 189"_s,
                             .description = u"  "_s,
                             .adresse = u"1 rue de Paris\n75011 Paris"_s};
    FournisseurCreationModal* modal = open(stored, {test::kPhoneScreen.width, test::kPhoneScreen.height});
    EXPECT_EQ(field(modal, u"iban"_s)->text(), u"FR76 3000 6000 0112 3456 7890 189"_s);
    const QPointer adresse = test::findByName<QPlainTextEdit>(modal, u"fournisseurAdresse"_s);
    ASSERT_TRUE(adresse);
    EXPECT_EQ(adresse->toPlainText(), u"1 rue de Paris\n75011 Paris"_s);
    // Adds a blank to the name: the request below must still carry "Metro Nation", trimmed.
    test::typeText(field(modal, u"nom"_s), u" "_s);

    backend.on("PUT", "/fournisseurs/f1",
               StandInResponse::json(
                   QJsonObject{{"detail", QJsonArray{QJsonObject{{"loc", QJsonArray{"body", "adresse"}},
                                                                 {"msg", "Adresse introuvable"}}}}},
                   422));
    test::clickText(modal, u"Modifier"_s);
    ASSERT_TRUE(test::waitForText(modal, u"Adresse introuvable"_s, test::TextMatch::Contains));
    // Trimmed, blank ones left out, the stored active flag kept.
    EXPECT_EQ(
        backend.lastRequest("PUT", "/fournisseurs/f1")->body,
        R"({"nom":"Metro Nation","id_resto":"r1","actif":false,"siret":"40123456700021","iban":"FR76 3000 6000 0112 3456 7890 189","adresse":"1 rue de Paris\n75011 Paris"})");
    // The address lies below a phone's fold: the form brought its message into view.
    auto* message = test::findByName<QWidget>(modal, u"fournisseurAdresseError"_s);
    ASSERT_TRUE(message && message->isVisible());
    QScrollArea* scroll = nullptr;
    // Climbs from the message to the nearest scroll area around it, so the test does not depend on
    // how many layers the form puts between them.
    for (QWidget* up = message->parentWidget(); up && !scroll; up = up->parentWidget()) {
        scroll = qobject_cast<QScrollArea*>(up);
    }
    ASSERT_TRUE(scroll);
    // Measured in the viewport's coordinates, the message is in view when its top is at 0 or below
    // and its bottom does not pass the viewport's height. Being visible to Qt is not enough, as a
    // widget scrolled out of view is visible too.
    const QPoint top = message->mapTo(scroll->viewport(), QPoint(0, 0));
    EXPECT_GE(top.y(), 0);
    EXPECT_LE(top.y() + message->height(), scroll->viewport()->height());
    test::expectNothingClipped(window.get(), {test::kPhoneScreen});

    // A message from the server is cleared like a local one, as soon as its field is edited.
    test::typeText(adresse, u"x"_s);
    EXPECT_FALSE(test::findByText(modal, u"Adresse introuvable"_s, test::TextMatch::Contains));
}

}  // namespace
}  // namespace tavik::achats
