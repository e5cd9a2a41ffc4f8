#include "core/api/api_providers.h"
#include "core/state/current_context_providers.h"
#include "core/utils/etablissement_email_notifier.h"
#include "platform/state/provider_container.h"
#include "platform/time/fake_clock.h"
#include "support/async_test.h"
#include "support/stand_in_backend.h"

#include <gtest/gtest.h>

#include <QJsonObject>

using namespace tavik;
using namespace tavik::test;
using namespace Qt::StringLiterals;

namespace {

// The onboarding's e-mail field over a client of the stand-in back-end, for a current restaurant
// the test chooses.
class EtablissementEmailTest : public ::testing::Test {
  protected:
    // Called while container is being built, so it may only use members declared above container.
    ApiConfig config() const {
        ApiConfig c;
        c.baseUrl = backend.baseUrl();
        return c;
    }

    // The notifier is asked from the scope at each call instead of being kept, so no test holds a
    // reference across a change of restaurant.
    EtablissementEmailNotifier& field() { return scope.notifier(etablissementEmailProvider); }
    // Returns a copy: a state kept in a variable does not follow later changes.
    EtablissementEmailEtat etat() { return scope.read(etablissementEmailProvider); }
    void setResto(std::optional<QString> id) { container.update(restoId, std::move(id)); }
    // The star stands for the restaurant id, so a save sent to a wrong restaurant would be counted
    // too.
    int saves() const { return backend.count("PATCH", "/restos/*/identite"); }

    // Must stay above container: members are initialised in declaration order, and container's
    // initialiser reads backend.baseUrl() through config().
    StandInBackend backend;
    const StateProvider<std::optional<QString>> restoId{"restoId",
                                                        [](Ref&) { return std::optional<QString>(u"r1"_s); }};
    // The override watches restoId instead of reading it once, which is what lets setResto() reach
    // the notifier during a test.
    ProviderContainer container{
        {apiConfigProvider.overrideWithValue(config()),
         clockProvider.overrideWithValue(std::static_pointer_cast<Clock>(std::make_shared<FakeClock>())),
         currentRestoIdProvider.overrideWith([this](Ref& ref) { return ref.watch(restoId); })}};
    Scope scope = container.scope();
};

TEST_F(EtablissementEmailTest, SavesOnceAndAgainForAnotherRestaurant) {
    backend.on("PATCH", "/restos/*/identite", StandInResponse::json(QJsonObject{{"id", "r1"}}));
    // Blanks around the address read from the establishment are removed before it reaches the
    // field.
    field().hydraterDepuisEtablissement(u" ancien@resto.fr "_s, u"r1"_s);
    EXPECT_EQ(etat().saisie, u"ancien@resto.fr"_s);
    field().saisir(u"  contact@resto.fr "_s);

    EXPECT_TRUE(runTask(field().validerEtEnregistrer()));
    EXPECT_TRUE(runTask(field().validerEtEnregistrer()));  // the same address: no request

    ASSERT_EQ(saves(), 1);
    const RecordedRequest* sent = backend.lastRequest("PATCH", "/restos/*/identite");
    EXPECT_EQ(sent->apiPath, u"/restos/r1/identite"_s);
    // The blanks typed around the address are gone from the body, and the e-mail is the sole key
    // sent.
    EXPECT_EQ(sent->body, R"({"email":"contact@resto.fr"})");
    EXPECT_EQ(etat().enregistree, u"contact@resto.fr"_s);
    EXPECT_FALSE(etat().enCours);

    // Filled for another restaurant: saved again for the current one.
    field().hydraterDepuisEtablissement(u"contact@resto.fr"_s, u"r0"_s);
    // The text equals the address already saved, but the state is marked for r0 while r1 is
    // current, so the shortcut must not apply and a second PATCH goes out.
    field().saisir(u"contact@resto.fr"_s);
    // Taken before the save, which moves hydrateePour from r0 to r1; both values are compared
    // below.
    EtablissementEmailEtat autre = etat();
    EXPECT_TRUE(runTask(field().validerEtEnregistrer()));
    EXPECT_EQ(saves(), 2);
    EXPECT_EQ(backend.lastRequest("PATCH", "/restos/*/identite")->apiPath, u"/restos/r1/identite"_s);
    EXPECT_EQ(autre.hydrateePour, u"r0"_s);
    EXPECT_EQ(etat().hydrateePour, u"r1"_s);
}

TEST_F(EtablissementEmailTest, RefusesBeforeSendingAnything) {
    field().saisir(u"pas-une-adresse"_s);
    EXPECT_FALSE(runTask(field().validerEtEnregistrer()));
    EXPECT_EQ(
        etat().erreur,
        u"L'adresse e-mail de l'établissement n'est pas valide (exemple : contact@monrestaurant.fr)."_s);
    field().saisir(QString());
    EXPECT_FALSE(etat().erreur);  // a keystroke clears the error

    // The field is now empty, which has its own message, distinct from the one for a malformed
    // address.
    EXPECT_FALSE(runTask(field().validerEtEnregistrer()));
    EXPECT_EQ(
        etat().erreur,
        u"Indiquez l'adresse e-mail de votre établissement : vos clients doivent pouvoir vous écrire."_s);

    // A failed read blocks the save even when the typed address is valid.
    field().signalerLectureImpossible();
    field().saisir(u"contact@resto.fr"_s);
    EXPECT_FALSE(runTask(field().validerEtEnregistrer()));
    EXPECT_EQ(etat().erreur, u"Impossible de lire les informations de votre établissement, réessayez."_s);

    setResto(std::nullopt);  // a new restaurant starts afresh
    EXPECT_FALSE(etat().lectureImpossible);
    field().saisir(u"contact@resto.fr"_s);
    EXPECT_FALSE(runTask(field().validerEtEnregistrer()));
    EXPECT_EQ(etat().erreur,
              u"Aucun établissement n'est rattaché à ce compte : contactez le support Tavik."_s);
    EXPECT_EQ(saves(), 0);
}

TEST_F(EtablissementEmailTest, FillingKeepsWhatTheUserTypedAndHappensOncePerRestaurant) {
    field().saisir(u"tape@resto.fr"_s);
    // The typed text wins in saisie, while enregistree still records what the server holds.
    field().hydraterDepuisEtablissement(u"lu@resto.fr"_s, u"r1"_s);
    EXPECT_EQ(etat().saisie, u"tape@resto.fr"_s);
    EXPECT_EQ(etat().enregistree, u"lu@resto.fr"_s);
    // A second filling for r1 changes nothing, not even enregistree.
    field().hydraterDepuisEtablissement(u"autre@resto.fr"_s, u"r1"_s);
    EXPECT_EQ(etat().enregistree, u"lu@resto.fr"_s);
    field().signalerLectureImpossible();  // ignored once filled
    EXPECT_FALSE(etat().lectureImpossible);
}

TEST_F(EtablissementEmailTest, ServerRefusalsBecomeTheirMessages) {
    struct Case {
        int status;
        const char* code;
        QString expected;
    };
    // The code picks the message: the server's detail, "refus", is not shown, and an unknown code
    // such as AUTRE falls back to the generic text.
    const Case cases[] = {
        {409, "STRIPE_NOT_READY", u"La configuration Stripe de l'établissement n'est pas finalisée."_s},
        {404, "ONBOARDING_NO_RESTO", u"Aucun établissement n'est associé à votre compte."_s},
        {403, "CREDENTIALS_INVALID", u"Votre session a expiré, reconnectez-vous."_s},
        {400, "CREDENTIALS_REQUIRED", u"Votre session a expiré, reconnectez-vous."_s},
        {422, "AUTRE", u"Une erreur est survenue, réessayez."_s},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        backend.on("PATCH", "/restos/*/identite",
                   StandInResponse::json(QJsonObject{{"detail", "refus"}, {"code", c.code}}, c.status));
        // Typing clears the previous error. Two neighbouring cases expect the same text, so a
        // leftover message could otherwise pass for a new one.
        field().saisir(u"contact@resto.fr"_s);
        EXPECT_FALSE(runTask(field().validerEtEnregistrer()));
        EXPECT_EQ(etat().erreur, c.expected);
        EXPECT_FALSE(etat().enCours);
    }
    // Not an answer at all: the generic message, and the field can be saved later.
    backend.on("PATCH", "/restos/*/identite", StandInResponse::drop());
    // The address typed in the loop is still in the field, so this attempt starts without a new
    // keystroke.
    EXPECT_FALSE(runTask(field().validerEtEnregistrer()));
    EXPECT_EQ(etat().erreur, u"Une erreur est survenue, réessayez."_s);
}

}  // namespace
