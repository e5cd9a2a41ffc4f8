// The new account wizard as a real widget over the stand-in back-end: its three steps, the local
// check and its summary, the server's refusals mapped back to their step, and a creation that
// reloads the list and its figures.

#include "features/staff/clients_pro/pages/create_client_pro_page.h"
#include "features/staff/clients_pro/state/clients_pro_providers.h"
#include "shared/components/labelled_field.h"
#include "shared/components/tavik_sheet_footer.h"
#include "shared/widgets/kit_drop_down.h"
#include "support/async_test.h"
#include "support/staff_screen_test.h"
#include "support/widget_test.h"

#include <QCheckBox>
#include <QComboBox>
#include <QJsonArray>
#include <QLineEdit>
#include <QPointer>

namespace tavik::clients_pro {
namespace {

using namespace Qt::StringLiterals;
using test::StandInResponse;

// Walks the new account wizard through its three steps against prepared answers. Fields are filled
// by key, and right() moves forward or, on the third step, submits. Moving checks nothing: the
// whole form is checked on submission, and a local fault stops the POST. A refusal built here
// names a field in its "loc", from which the page picks the step to show. The tests then read the
// step, the field errors, the toasts and the JSON body sent.
QJsonObject refusal(const QString& field, const QString& message) {
    return {{"detail", QJsonArray{QJsonObject{{"loc", QJsonArray{"body", field}}, {"msg", message}}}}};
}

// Fields go by the names used in the request body, so a key given to type() is also the one to
// look for in lastBody().
class CreateClientProPageTest : public test::StaffScreenTest {
  protected:
    void open(QSize size = {1280, 800}) {
        start({PermissionCode::relancesRead}, size, QDateTime(QDate(2026, 12, 17), QTime(10, 0), Qt::UTC));
        page = place(new CreateClientProPage(scope()));
    }
    // Replaces what the field holds, prefilled text included, so an empty string clears it.
    void type(const QString& key, const QString& text) {
        QLineEdit* edit = page->field(key)->lineEdit();
        edit->setFocus();
        test::replaceText(edit, text);
    }
    // A field without an error gives an empty string, so that is what to compare with to check
    // that a message has gone.
    QString error(const QString& key) { return page->field(key)->error().value_or(QString()); }
    // Fills the five fields an untouched form is refused for: the company name of step 1 and four
    // fields of step 2. It can run while step 1 is shown, since fields are reached by key and not
    // through the visible step.
    void fillRequired() {
        type(u"raison_sociale"_s, u"Zinc & Co"_s);
        type(u"adresse_ligne1"_s, u"3 rue du Mail"_s);
        type(u"code_postal"_s, u"75002"_s);
        type(u"ville"_s, u"Paris"_s);
        type(u"contact_email"_s, u"compta@zinc.fr"_s);
    }
    void choose(const QString& objectName, const QString& label) {
        auto* list = test::findByName<QComboBox>(page, objectName);
        ASSERT_NE(list, nullptr);
        const int index = list->findText(label);
        ASSERT_GE(index, 0) << label.toStdString();
        list->setCurrentIndex(index);
        // Qt emits activated() only for a choice made by the user, not for setCurrentIndex(), so
        // it is sent by hand for code that listens to it.
        Q_EMIT list->activated(index);
    }
    void right() {
        // The step is read before the click, as the same button bears another label on step 3.
        // There this call submits the form.
        ASSERT_TRUE(test::clickText(page, page->etape() == 3 ? u"Créer le client"_s : u"Suivant"_s));
    }
    // A toast is compared as one whole line, title and text joined by " | "; a toast without text
    // therefore ends with the separator.
    bool toastShown(const QString& line) {
        return test::waitUntil([&] { return toasts().contains(line); });
    }
    // Uses the recorded request without checking that there is one, so call it once a toast or a
    // wait has shown that the POST went out.
    QJsonObject lastBody() { return backend.lastRequest("POST", "/clients-pro/")->jsonObject(); }

    CreateClientProPage* page = nullptr;
};

TEST_F(CreateClientProPageTest, StepsMoveWithoutChecksAndCreatingChecksTheWholeForm) {
    open();
    ASSERT_TRUE(test::waitForText(page, u"Identité juridique"_s));
    // The country starts filled in, which is why it is missing from the list of faults below.
    EXPECT_EQ(page->field(u"pays"_s)->text(), u"France"_s);
    test::saveSnapshot(w(), u"create_client_pro_etape1"_s);
    test::expectNothingClipped(w());
    right();
    EXPECT_EQ(page->etape(), 2);
    EXPECT_TRUE(test::findByText(page, u"Précédent"_s));
    test::saveSnapshot(w(), u"create_client_pro_etape2"_s);
    test::expectNothingClipped(w());
    right();
    EXPECT_EQ(page->etape(), 3);
    // Two moves over an empty form have raised nothing; the required fields are reported on
    // creation only.
    EXPECT_TRUE(toasts().isEmpty());
    test::saveSnapshot(w(), u"create_client_pro_etape3"_s);
    test::expectNothingClipped(w());

    right();  // "Créer le client"
    // Goes back to the step of the first fault: one field is missing on step 1 and four on step 2.
    EXPECT_EQ(page->etape(), 1);
    EXPECT_EQ(error(u"raison_sociale"_s), u"Le champ « Raison sociale » est requis."_s);
    EXPECT_EQ(error(u"contact_email"_s), u"Le champ « E-mail » est requis."_s);
    EXPECT_TRUE(
        toastShown(u"Champs à corriger | Champs à corriger : Raison sociale (étape 1), Adresse (étape 2), "
                   u"Code postal (étape 2), Ville (étape 2), E-mail (étape 2)"_s));
    test::saveSnapshot(w(), u"create_client_pro_erreurs"_s);
    test::expectNothingClipped(w());
    // The local check comes before the request, so a faulty form never reaches the server.
    EXPECT_EQ(backend.count("POST", "/clients-pro/"), 0);

    // A field mended takes its own message away; the others stay until theirs are.
    type(u"raison_sociale"_s, u"Z"_s);
    EXPECT_EQ(error(u"raison_sociale"_s), QString());
    EXPECT_EQ(error(u"contact_email"_s), u"Le champ « E-mail » est requis."_s);

    // A fraction of a day is refused on the third step.
    fillRequired();
    type(u"delai_paiement_jours"_s, u"15,5"_s);
    // The refused creation left the page on step 1, so two calls move and the third submits. The
    // only fault left is on step 3, so the page stays there.
    right();
    right();
    right();
    EXPECT_EQ(page->etape(), 3);
    EXPECT_EQ(error(u"delai_paiement_jours"_s), u"« Délai de paiement » doit être un nombre entier."_s);
    EXPECT_EQ(backend.count("POST", "/clients-pro/"), 0);
}

TEST_F(CreateClientProPageTest, TheServersRefusalsShowTheirStepOrKeepTheOneShown) {
    open({390, 844});
    fillRequired();
    for (int i = 0; i < 2; ++i) {
        right();
    }
    test::saveSnapshot(w(), u"create_client_pro_mobile_etape3"_s);
    test::expectNothingClipped(w());

    // While the request is out, the tabs still move; a refusal on the billing day shows step 3.
    backend.on("POST", "/clients-pro/",
               StandInResponse::json(refusal(u"jour_facturation"_s, u"Value error, Jour invalide"_s), 422)
                   .heldUntilReleased());
    right();
    ASSERT_TRUE(backend.waitForHeld(1));
    // Busy: "Précédent" is disabled and "Créer le client" sends nothing more.
    auto* footer = test::findByName<TavikSheetFooter>(page, u"createClientProFooter"_s);
    EXPECT_FALSE(footer->cancelButton()->isEnabled());
    // This click has to send nothing; the count of four requests at the end of the test would be
    // five otherwise.
    test::click(footer->primaryButton());
    // Moves away from step 3 while the answer is held, so that finding the page there again can
    // only come from the refusal.
    ASSERT_TRUE(test::clickText(page, u"Identité juridique"_s));
    EXPECT_EQ(page->etape(), 1);
    backend.releaseHeld();
    // The server's message begins with "Value error, " and the toast shows only what follows.
    ASSERT_TRUE(toastShown(u"Erreur | Jour invalide"_s));
    EXPECT_EQ(page->etape(), 3);

    // One on the establishment belongs to no step: the page stays where it is.
    backend.on(
        "POST", "/clients-pro/",
        StandInResponse::json(refusal(u"id_resto"_s, u"Établissement inconnu"_s), 422).heldUntilReleased());
    // The last refusal left the page on step 3, so one call is enough to submit.
    right();
    ASSERT_TRUE(backend.waitForHeld(1));
    // Step 2 is neither the first step nor the one submitted from, so a page that jumped to either
    // would be caught.
    ASSERT_TRUE(test::clickText(page, u"Contact & Adresse"_s));
    backend.releaseHeld();
    ASSERT_TRUE(toastShown(u"Erreur | Établissement inconnu"_s));
    EXPECT_EQ(page->etape(), 2);
    // A refusal of the billing e-mail shows under the contact's.
    backend.on("POST", "/clients-pro/",
               StandInResponse::json(refusal(u"facturation_email"_s, u"Adresse refusée"_s), 422));
    // From step 2, the first call moves to step 3 and the second submits.
    right();
    right();
    ASSERT_TRUE(toastShown(u"Erreur | Adresse refusée"_s));
    EXPECT_EQ(page->etape(), 2);
    EXPECT_EQ(error(u"contact_email"_s), u"Adresse refusée"_s);

    backend.on("POST", "/clients-pro/", StandInResponse::json(QJsonObject{{"detail", "Non"}}, 403));
    right();
    right();
    // For a 403 the toast has a wording of its own and the "Non" of the answer is not shown.
    ASSERT_TRUE(toastShown(u"Erreur | Action non autorisée"_s));
    EXPECT_EQ(page->field(u"raison_sociale"_s)->text(), u"Zinc & Co"_s);
    // Three refusals with 422 and one with 403.
    EXPECT_EQ(backend.count("POST", "/clients-pro/"), 4);
}

TEST_F(CreateClientProPageTest, ACreationSendsWhatTheFormHoldsThenReloadsTheListAndItsFigures) {
    backend.on("GET", "/clients-pro/by-resto/r1", StandInResponse::json(QJsonArray{}));
    // An error is enough for the figures: only the number of requests is checked, not what they
    // return.
    backend.on("GET", "/clients-pro/stats/by-resto/r1", StandInResponse::json(QJsonObject{}, 500));
    backend.on("POST", "/clients-pro/", StandInResponse::json(QJsonObject{{"id", "cp-new"}}, 201));
    open();
    // Both subscriptions stay in locals so that they last until the final counts, which expect one
    // request on listening and a second after the creation.
    ProviderSubscription list = scope().listen(clientsProListProvider, [](const auto&) {});
    ProviderSubscription stats = scope().listen(clientsProStatsProvider, [](const auto&) {});
    ASSERT_TRUE(backend.waitForRequests("GET", "/clients-pro/by-resto/r1", 1));

    fillRequired();
    type(u"siret"_s, u"732 829 320 00054"_s);
    type(u"contact_telephone"_s, u"07 12 34 56 78"_s);
    right();
    // Typed before the box is ticked, so the field holds a value when it is hidden. "Lyon" must
    // still stay out of the body.
    type(u"facturation_ville"_s, u"Lyon"_s);
    test::click(test::findByName<QCheckBox>(page, u"clientProSameAddress"_s));
    EXPECT_FALSE(page->field(u"facturation_ville"_s)->isVisibleTo(page));
    right();
    type(u"encours_max_eur"_s, u"1500,50"_s);
    choose(u"clientProFrequence"_s, u"Mensuelle"_s);
    choose(u"clientProJour"_s, u"5"_s);
    // Day 5 was chosen as a day of the month. Going weekly empties the choice, since the same 5
    // would now mean Friday, and the list offers weekdays instead.
    choose(u"clientProFrequence"_s, u"Hebdomadaire"_s);
    auto* jour = test::findByName<QComboBox>(page, u"clientProJour"_s);
    EXPECT_EQ(jour->currentIndex(), -1);
    EXPECT_EQ(jour->itemText(0), u"Lundi"_s);
    choose(u"clientProJour"_s, u"Mercredi"_s);
    choose(u"clientProMoyen"_s, u"Lien Stripe"_s);
    right();

    ASSERT_TRUE(toastShown(u"Client pro créé | "_s));
    const QJsonObject body = lastBody();
    EXPECT_EQ(body["id_resto"], "r1");
    // The number goes out with the spaces it was typed with.
    EXPECT_EQ(body["siret"], "732 829 320 00054");
    // Typed as "1500,50": the decimal comma is understood and the body carries a number, not text.
    EXPECT_EQ(body["encours_max_eur"].toDouble(), 1500.5);
    // Not typed in this test: the payment delay comes from the form's own starting value.
    EXPECT_EQ(body["delai_paiement_jours"], 30);
    EXPECT_EQ(body["pays"], "France");
    EXPECT_EQ(body["frequence_facturation"], "HEBDOMADAIRE");
    // The weekday is sent as its number from Monday, so "Mercredi" becomes 3.
    EXPECT_EQ(body["jour_facturation"], 3);
    EXPECT_EQ(body["moyen_paiement_prefere"], "STRIPE_LINK");
    // No billing e-mail was entered; the contact's is sent in its place.
    EXPECT_EQ(body["facturation_email"], "compta@zinc.fr");
    for (const char* key :
         {"facturation_adresse_ligne1", "facturation_code_postal", "facturation_ville", "facturation_pays"}) {
        // With the same address for billing, the keys are absent altogether, not sent empty or
        // null.
        EXPECT_FALSE(body.contains(QLatin1StringView(key))) << key;
    }
    ASSERT_TRUE(backend.waitForRequests("GET", "/clients-pro/by-resto/r1", 2));
    ASSERT_TRUE(backend.waitForRequests("GET", "/clients-pro/stats/by-resto/r1", 2));
}

TEST_F(CreateClientProPageTest, AManualFrequencyHidesTheDayAndSendsNone) {
    backend.on("POST", "/clients-pro/", StandInResponse::json(QJsonObject{}, 201));
    open();
    fillRequired();
    right();
    right();
    choose(u"clientProFrequence"_s, u"Annuelle"_s);
    // A QPointer turns null if the widget is destroyed, so the test can tell a hidden list from a
    // deleted one without reading freed memory.
    const QPointer jour = test::findByName<QComboBox>(page, u"clientProJour"_s);
    EXPECT_TRUE(jour->isVisibleTo(page));
    // The days stop at 28, the last one that every month has.
    EXPECT_EQ(jour->count(), 28);
    // A day is chosen first, so the hidden list still has something it could send; the body must
    // leave it out.
    choose(u"clientProJour"_s, u"12"_s);
    choose(u"clientProFrequence"_s, u"Manuelle"_s);
    ASSERT_TRUE(jour) << "jour went while the events ran";
    EXPECT_FALSE(jour->isVisibleTo(page));
    // An emptied country is sent as "FR", while the untouched field sends its text, "France".
    type(u"pays"_s, QString());
    right();
    ASSERT_TRUE(backend.waitForRequests("POST", "/clients-pro/", 1));
    const QJsonObject body = lastBody();
    EXPECT_EQ(body["frequence_facturation"], "MANUELLE");
    EXPECT_FALSE(body.contains("jour_facturation"));
    EXPECT_EQ(body["pays"], "FR");
}

}  // namespace
}  // namespace tavik::clients_pro
