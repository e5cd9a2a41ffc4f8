// The customer terms page over the stand-in back-end: what the draft, the mediator and the
// publication send, how the page follows the typing, the server's refusals, the preview, the
// published versions, and that an answer for another establishment is not shown.

#include "core/state/current_context_providers.h"
#include "features/staff/settings/data/conditions_client_api_provider.h"
#include "features/staff/settings/pages/settings_conditions_client_page.h"
#include "features/staff/settings/state/conditions_client_controllers.h"
#include "features/staff/settings/widgets/conditions_apercu_sheet.h"
#include "platform/os/os_services_provider.h"
#include "platform/os/recording_os_services.h"
#include "router/app_router.h"
#include "shared/components/tavik_modal.h"
#include "support/achats/factures_fixture.h"
#include "support/async_test.h"
#include "support/settings/conditions_fixtures.h"
#include "support/settings/settings_screen.h"
#include "support/widget_test.h"

#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonDocument>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTextBrowser>

using namespace std::chrono_literals;
using namespace Qt::StringLiterals;

namespace tavik::settings {
namespace {

using test::ConditionsEtatOptions;
using test::StandInResponse;

class ConditionsClientPageTest : public test::SettingsScreenTest {
  protected:
    // The state is a fixed answer, while the list of versions is worked out for each request from
    // its offset. `versions` is the total the establishment has, not the size of a page. Calling
    // this again mid-test changes what the next reads of r1 receive.
    void serve(const ConditionsEtatOptions& options = {}, int versions = 2) {
        backend.on("GET", "/restos/r1/conditions", StandInResponse::json(test::conditionsEtatJson(options)));
        backend.on("GET", "/restos/r1/conditions/versions", [versions](const test::RecordedRequest& request) {
            // The handler runs long after serve() has returned, so it holds its own copy of
            // `versions`. With 45 versions, offset 0 gives 20 items, offset 20 gives 20 and offset
            // 40 gives 5. The lower bound keeps an offset past the end at zero items instead of a
            // negative count.
            const int offset = request.queryItem(u"offset"_s).toInt();
            return StandInResponse::json(
                test::conditionsVersionsJson(offset, std::clamp(versions - offset, 0, 20), versions));
        });
    }
    // Overrides have to be gathered before startSettings(), which takes them over, and the router
    // is attached before the page is placed. On return the publish button has been seen, so the
    // state has been read; the list of versions is a separate request and may still be on its way,
    // so tests that need it wait for it themselves.
    SettingsConditionsClientPage* open(QSize size = {1280, 900}, std::vector<Override> extra = {}) {
        os = std::make_shared<RecordingOsServices>();
        extra.push_back(osServicesProvider.overrideWithValue(std::static_pointer_cast<OsServices>(os)));
        extra.push_back(test::signedInOwnerOverride());
        startSettings(size, std::nullopt, std::nullopt, std::move(extra));
        scope().read(appRouterProvider)->attach(scope());
        auto* page = place(new SettingsConditionsClientPage(scope()));
        // An EXPECT, since the ASSERT macros need a function returning void. If the button never
        // comes, the failure is recorded and the test goes on.
        EXPECT_TRUE(test::waitUntil([&] { return named<QWidget>(u"conditions-publier"_s) != nullptr; }));
        return page;
    }
    // Several widgets may share a name, for instance while a card is being replaced, so hidden
    // ones are passed over and the first one visible within the window wins. A null result means
    // absent or hidden alike, which is why the tests use it to check that a block is no longer
    // shown. W also filters by type: a widget of the right name but another class is not found.
    template <class W = QWidget>
    W* named(const QString& name) {
        for (W* found : w()->findChildren<W*>(name)) {
            if (found->isVisibleTo(w())) {
                return found;
            }
        }
        return nullptr;
    }
    QPushButton* button(const QString& name) { return named<QPushButton>(name); }
    // Whether the shown button of that name is enabled (a rebuilt card's button may be a moment away).
    bool enabled(const QString& name) { return button(name) && button(name)->isEnabled(); }
    // Replaces the whole content of the field instead of adding to it. The field has to be on
    // screen already, so tests wait for it before the first call.
    void type(const QString& field, const QString& text) { test::replaceText(named(field), text); }
    // `n` is the total number of such requests since the start of the test, not the number still
    // to come. For a second save pass 2: with 1 the wait would be met by the first request, and
    // the body returned could be the older one. Gives an empty array when nothing was sent, so the
    // comparison fails without a crash.
    QByteArray sentBody(const QByteArray& method, const QString& path, int n = 1) {
        EXPECT_TRUE(backend.waitForRequests(method, path, n));
        const auto* request = backend.lastRequest(method, path);
        return request ? request->body : QByteArray();
    }
    // Waits for a modal to open, then gives its content. The result is null both when no modal
    // comes and when the modal holds something other than this sheet, so one null check in the
    // test covers the two cases. The pointer is guarded because the modal can be destroyed while
    // events run.
    ConditionsApercuSheet* sheet() {
        QPointer<TavikModalOverlay> modal;
        if (!test::waitUntil([&] { return (modal = topModal()) != nullptr; })) {
            return nullptr;
        }
        return qobject_cast<ConditionsApercuSheet*>(modal->content());
    }
    QString etatBody(const ConditionsEtatOptions& options) {
        return QString::fromUtf8(
            QJsonDocument(test::conditionsEtatJson(options)).toJson(QJsonDocument::Compact));
    }

    // Shared with the provider override, so a test can read the calls that the page made through
    // the service. Null until open() has run.
    std::shared_ptr<RecordingOsServices> os;
};

// With the default state three items are missing: the SIRET, the mediator's web site and the late
// passage. The first two are fields and have a button leading to them; the passage is edited in
// place.
TEST_F(ConditionsClientPageTest, ShowsWhatIsMissingAndTheVersionInForce) {
    serve();
    open();
    ASSERT_TRUE(test::waitForText(w(), u"Il reste 3 éléments à compléter avant de publier"_s));
    EXPECT_NE(named(u"conditions-avertissement"_s), nullptr);
    EXPECT_NE(button(u"conditions-manquant-siret"_s), nullptr);
    // A passage has no "Y aller": its editor is on the page.
    EXPECT_EQ(button(u"conditions-manquant-retard"_s), nullptr);
    EXPECT_FALSE(button(u"conditions-publier"_s)->isEnabled());
    EXPECT_FALSE(button(u"conditions-brouillon-enregistrer"_s)->isEnabled());
    EXPECT_NE(named(u"conditions-a-completer-retard"_s), nullptr);
    EXPECT_EQ(named(u"conditions-a-completer-annulation"_s), nullptr);
    // The taken-over rows follow the establishment's record once it is read.
    EXPECT_TRUE(test::waitForText(w(), u"Renseigner : Légal & fiscal"_s));
    EXPECT_TRUE(test::waitForText(w(), u"Renseigner ci-dessous"_s));
    // The mediator has a name, an address and a web site: no reminder.
    EXPECT_EQ(named(u"conditions-mediateur-rappel"_s), nullptr);
    // Only the two ends of the line are compared, as the publication date stands between them.
    const QString line = test::shownText(named(u"conditions-statut-version"_s));
    EXPECT_TRUE(line.startsWith(u"Version 2, publiée le "_s)) << line.toStdString();
    EXPECT_TRUE(line.endsWith(u" par Camille Moreau."_s)) << line.toStdString();
    // The versions come from their own request, so the card may appear after everything checked
    // above.
    ASSERT_TRUE(test::waitUntil([&] { return named(u"conditions-version-2"_s) != nullptr; }));
    // The version's card shows once the event loop has run its layout's queued show.
    EXPECT_TRUE(test::waitForText(named(u"conditions-version-2"_s), u"Version en vigueur"_s));
    test::saveSnapshot(w(), u"conditions_client_manquants"_s);
    test::expectNothingClipped(w());
}

// Filling the fields leaves one missing item out of three, the late passage. The test shows that
// the page works out what is missing from the text being typed: no answer is registered for the
// draft, and the last check proves that none was asked for.
TEST_F(ConditionsClientPageTest, TypingAMandatoryPassageShrinksTheMissingBlockAndAllowsPublishing) {
    serve({.champsRemplis = true});
    open();
    ASSERT_TRUE(test::waitForText(w(), u"Il reste 1 élément à compléter avant de publier"_s));
    EXPECT_FALSE(button(u"conditions-publier"_s)->isEnabled());
    type(u"conditions-emplacement-retard"_s, u"La table est gardée 15 minutes."_s);
    EXPECT_TRUE(test::waitUntil([&] { return named(u"conditions-manquants"_s) == nullptr; }));
    EXPECT_EQ(named(u"conditions-a-completer-retard"_s), nullptr);
    EXPECT_TRUE(button(u"conditions-publier"_s)->isEnabled());
    EXPECT_TRUE(button(u"conditions-brouillon-enregistrer"_s)->isEnabled());
    // Emptied again: the item and the passage's warning come back.
    test::click(button(u"conditions-vider-retard"_s));
    EXPECT_TRUE(test::waitUntil([&] { return named(u"conditions-manquants"_s) != nullptr; }));
    EXPECT_NE(named(u"conditions-a-completer-retard"_s), nullptr);
    EXPECT_FALSE(button(u"conditions-publier"_s)->isEnabled());
    // The example text fills it in one go.
    test::click(button(u"conditions-exemple-retard"_s));
    EXPECT_EQ(test::shownText(named(u"conditions-emplacement-retard"_s)),
              u"Au-delà de 15 minutes, la table peut être rendue."_s);
    EXPECT_TRUE(test::waitUntil([&] { return named(u"conditions-manquants"_s) == nullptr; }));
    EXPECT_EQ(backend.count("PUT", "/restos/r1/conditions/brouillon"), 0);
}

// Here nothing is missing, and publishing is disabled for the other reason: the document equals
// the published one. The deposit passage may stay blank without counting as missing, so it can be
// changed and restored without affecting the rest.
TEST_F(ConditionsClientPageTest, TypingBackTheSavedTextBringsBackTheUpToDateBanner) {
    serve({.retardRempli = true, .champsRemplis = true, .identique = true});
    open();
    ASSERT_TRUE(test::waitForText(
        w(), u"Vos conditions publiées sont déjà à jour : il n'y a rien de nouveau à publier."_s));
    EXPECT_FALSE(button(u"conditions-publier"_s)->isEnabled());
    test::saveSnapshot(w(), u"conditions_client_a_jour"_s);
    test::expectNothingClipped(w());

    type(u"conditions-emplacement-acompte"_s, u"20 €"_s);
    EXPECT_EQ(named(u"conditions-a-jour"_s), nullptr);
    EXPECT_TRUE(button(u"conditions-publier"_s)->isEnabled());
    EXPECT_TRUE(button(u"conditions-brouillon-enregistrer"_s)->isEnabled());
    // Erasing the text has to compare equal to a passage that was never filled in. If blank text
    // and no text were held to differ, the save button would stay enabled and the banner would not
    // come back.
    type(u"conditions-emplacement-acompte"_s, QString());
    EXPECT_NE(named(u"conditions-a-jour"_s), nullptr);
    EXPECT_FALSE(button(u"conditions-publier"_s)->isEnabled());
    EXPECT_FALSE(button(u"conditions-brouillon-enregistrer"_s)->isEnabled());
}

// The draft carries all four passages, changed or not. Spaces at both ends are removed, so "  15
// minutes  " goes out as "15 minutes"; the emptied allergies and the never filled deposit go out
// as null, and the untouched cancellation text is sent as it stands. The body is compared as raw
// text, so the order of the keys counts too.
TEST_F(ConditionsClientPageTest, TheDraftSendsEveryPassageWithBlanksAsNull) {
    serve({.champsRemplis = true});
    open();
    ASSERT_TRUE(test::waitUntil([&] { return named(u"conditions-emplacement-retard"_s) != nullptr; }));
    type(u"conditions-emplacement-retard"_s, u"  15 minutes  "_s);
    test::click(button(u"conditions-vider-allergenes"_s));
    // The answer holds another late passage than the one typed, "La table est gardée 15 minutes."
    // This is what gives the last check its force: a page that refilled its fields from the answer
    // would lose the typed text.
    backend.on(
        "PUT", "/restos/r1/conditions/brouillon",
        StandInResponse::json(test::conditionsEtatJson({.retardRempli = true, .champsRemplis = true})));
    test::click(button(u"conditions-brouillon-enregistrer"_s));
    EXPECT_EQ(
        sentBody("PUT", "/restos/r1/conditions/brouillon"),
        R"({"completions":{"annulation":"Sans frais jusqu'à 4 heures avant.","retard":"15 minutes","allergenes":null,"acompte":null}})");
    EXPECT_EQ(waitToasts(),
              QStringList{u"Brouillon enregistré | Vos clients ne le voient pas encore : il n'engage "
                          u"personne tant que vous ne publiez pas."_s});
    // enabled() is also false when the button is absent, so its presence is tested first.
    // Otherwise the wait could end while the card is being rebuilt, before the button is really
    // disabled.
    EXPECT_TRUE(test::waitUntil([&] {
        return button(u"conditions-brouillon-enregistrer"_s) &&
               !enabled(u"conditions-brouillon-enregistrer"_s);
    }));
    // The fields keep what was typed.
    EXPECT_EQ(test::shownText(named(u"conditions-emplacement-retard"_s)), u"  15 minutes  "_s);
}

// The server's error code selects the message, which tells the user to reload instead of giving a
// general refusal.
TEST_F(ConditionsClientPageTest, ADraftRefusedForAnUnknownPassageAsksToReload) {
    serve();
    open();
    ASSERT_TRUE(test::waitUntil([&] { return named(u"conditions-emplacement-retard"_s) != nullptr; }));
    type(u"conditions-emplacement-retard"_s, u"15 minutes"_s);
    backend.on("PUT", "/restos/r1/conditions/brouillon",
               StandInResponse::json(test::conditionsErreurJson(u"CONDITIONS_EMPLACEMENT_INCONNU"_s), 422));
    test::click(button(u"conditions-brouillon-enregistrer"_s));
    EXPECT_EQ(waitToasts(), QStringList{u"Enregistrement impossible | Le modèle a changé : rechargez la page "
                                        u"avant d'enregistrer."_s});
    // The refused text still counts as unsaved, so the button has to become usable again once the
    // request is over.
    EXPECT_TRUE(test::waitUntil([&] { return enabled(u"conditions-brouillon-enregistrer"_s); }));
}

// The preview is rendered by the server, so text that has not been saved would be absent from it.
// The page therefore sends the draft first and opens the sheet with the state found in the answer.
TEST_F(ConditionsClientPageTest, ThePreviewSavesUnsavedPassagesSilentlyFirst) {
    serve();
    open();
    ASSERT_TRUE(test::waitUntil([&] { return named(u"conditions-emplacement-retard"_s) != nullptr; }));
    type(u"conditions-emplacement-retard"_s, u"15 minutes"_s);
    // Only the late passage is filled in this answer. The document had two passages to complete,
    // late arrival and allergies, so one marker is left.
    ConditionsEtatOptions saved{.retardRempli = true};
    backend.on("PUT", "/restos/r1/conditions/brouillon",
               StandInResponse::json(test::conditionsEtatJson(saved)));
    test::click(button(u"conditions-apercu"_s));
    ConditionsApercuSheet* shown = sheet();
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(backend.count("PUT", "/restos/r1/conditions/brouillon"), 1);
    // A draft saved on the way to the preview gives no "Brouillon enregistré" message, unlike one
    // saved with its own button.
    EXPECT_TRUE(toasts().isEmpty()) << toasts().join(u"\n"_s).toStdString();
    // The server's new rendering: the late passage is written, the allergies are still to complete.
    EXPECT_EQ(shown->marqueursRestants(), 1);
    // This sentence exists only in the server's answer; the field holds just "15 minutes". Finding
    // it proves that the sheet shows the new rendering and not the typed text.
    EXPECT_TRUE(shown->document()->toPlainText().contains(u"La table est gardée 15 minutes."_s));
    EXPECT_NE(test::findByText(shown, u"Aperçu de vos conditions"_s), nullptr);
    EXPECT_NE(
        test::findByText(shown,
                         u"1 passage encore à compléter : ce document ne peut pas être publié en l'état. "
                         u"Cherchez « À COMPLÉTER » dans le texte ci-dessous."_s),
        nullptr);
    // The sheet opens with an animation. A snapshot or a clipping check made during it would
    // depend on timing.
    ASSERT_TRUE(test::waitForAnimations(w()));
    test::saveSnapshot(w(), u"conditions_client_apercu"_s);
    test::expectNothingClipped(w());
    test::click(named(u"conditionsApercuFermer"_s));
    EXPECT_TRUE(test::waitUntil([&] { return topModal() == nullptr; }));
}

// A failed save must stop the preview, or the sheet would show a document without the typed text.
// The second half covers the path with nothing to save, where the sheet opens without any request.
TEST_F(ConditionsClientPageTest, APreviewWhoseSaveFailsOpensNoSheet) {
    serve();
    open();
    ASSERT_TRUE(test::waitUntil([&] { return named(u"conditions-emplacement-retard"_s) != nullptr; }));
    type(u"conditions-emplacement-retard"_s, u"15 minutes"_s);
    backend.on("PUT", "/restos/r1/conditions/brouillon",
               StandInResponse::json(QJsonObject{{"detail", "Non."}}, 403));
    test::click(button(u"conditions-apercu-statut"_s));
    EXPECT_EQ(waitToasts(),
              QStringList{u"Enregistrement impossible | Vous n'avez pas les droits pour cette action."_s});
    // The absence of a sheet cannot be waited for, so events run for a short while to give a
    // wrongly opened one time to appear.
    test::runEventsFor(50ms);
    EXPECT_EQ(topModal(), nullptr);
    // Nothing unsaved: the preview opens at once with the state held.
    clearToasts();
    // Emptying the field brings it back to the saved state. Nothing is unsaved any more, so the
    // count of draft requests stays at 1 and the sheet shows the two markers of the state first
    // read.
    type(u"conditions-emplacement-retard"_s, QString());
    test::click(button(u"conditions-apercu-statut"_s));
    ConditionsApercuSheet* shown = sheet();
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->marqueursRestants(), 2);
    EXPECT_EQ(backend.count("PUT", "/restos/r1/conditions/brouillon"), 1);
}

// One click leads to three steps in order: the draft is saved, the publication is sent, then the
// state and the versions are read again. Each step has its own answer registered before the click.
TEST_F(ConditionsClientPageTest, PublishingSavesUnsavedPassagesThenPublishesAndReloads) {
    serve({.champsRemplis = true});
    open();
    ASSERT_TRUE(test::waitUntil([&] { return named(u"conditions-emplacement-retard"_s) != nullptr; }));
    // The first list has to be requested before the answers are changed below. If it were not,
    // version 3 could come from that first read, and the test would pass without the list being
    // reloaded.
    ASSERT_TRUE(test::waitUntil([&] { return backend.count("GET", "/restos/r1/conditions/versions") == 1; }));
    type(u"conditions-emplacement-retard"_s, u"La table est gardée 15 minutes."_s);
    const ConditionsEtatOptions saved{.retardRempli = true, .champsRemplis = true};
    backend.on("PUT", "/restos/r1/conditions/brouillon",
               StandInResponse::json(test::conditionsEtatJson(saved)));
    backend.on("POST", "/restos/r1/conditions/publier",
               StandInResponse::json(test::conditionsVersionJson(3, u"# v3"_s), 201));
    // What the server says once the publication is done: same passages, but now identical to the
    // published version. The page has already read its first state, so only the reload gets this
    // one.
    ConditionsEtatOptions published = saved;
    published.identique = true;
    serve(published, 3);
    test::click(button(u"conditions-publier"_s));
    EXPECT_EQ(waitToasts(),
              QStringList{u"Conditions publiées (version 3) | C'est ce document que vos clients "
                          u"accepteront désormais. Il reste consultable tel quel."_s});
    // One save, one publication and two reads of the state, the one at opening and the one after
    // publishing. The single message checked above also shows that the save on the way stays
    // silent.
    EXPECT_EQ(backend.count("PUT", "/restos/r1/conditions/brouillon"), 1);
    EXPECT_EQ(backend.count("POST", "/restos/r1/conditions/publier"), 1);
    EXPECT_EQ(backend.count("GET", "/restos/r1/conditions"), 2);
    // The list starts again from its first page and shows the new version.
    EXPECT_TRUE(test::waitUntil([&] { return named(u"conditions-version-3"_s) != nullptr; }));
    EXPECT_TRUE(test::waitForText(
        w(), u"Vos conditions publiées sont déjà à jour : il n'y a rien de nouveau à publier."_s));
    EXPECT_FALSE(button(u"conditions-publier"_s)->isEnabled());
}

// Each case clicks the same button with another refusal registered, on one page that stays open.
// The state served is complete and not identical, so the button is enabled and the refusal can
// only come from the server.
TEST_F(ConditionsClientPageTest, RefusedPublicationsSayWhy) {
    struct RefusCase {
        const char* what;
        StandInResponse answer;
        QString toast;
        // How many further reads of the state the refusal must cause. An incomplete document means
        // that the page's own view, where nothing was missing, is out of date, so it is read
        // again; the other two refusals leave the state as it is.
        int reloads;
    };
    const QJsonArray deux{QJsonObject{{"libelle", "Numéro SIRET"}},
                          QJsonObject{{"libelle", "Retard d'un client"}}};
    const std::vector<RefusCase> cases{
        {"incomplete",
         StandInResponse::json(test::conditionsErreurJson(u"CONDITIONS_PUBLICATION_INCOMPLETE"_s, deux), 409),
         u"Publication refusée | À compléter avant de publier : Numéro SIRET, Retard d'un client."_s, 1},
        {"identical", StandInResponse::json(test::conditionsErreurJson(u"CONDITIONS_IDENTIQUES"_s), 409),
         u"Rien de nouveau à publier | Ce document est identique à votre version déjà publiée."_s, 0},
        {"other", StandInResponse::json(QJsonObject{{"detail", "Non."}}, 403),
         u"Publication impossible | Vous n'avez pas les droits pour cette action."_s, 0},
    };
    serve({.retardRempli = true, .champsRemplis = true});
    open();
    ASSERT_TRUE(test::waitUntil([&] { return enabled(u"conditions-publier"_s); }));
    for (const RefusCase& c : cases) {
        SCOPED_TRACE(c.what);
        clearToasts();
        // Counts run on from one case to the next, so each compares with its own starting point.
        // The page's opening makes 1 read and the first case a second, so the identical case
        // starts from 2 and must stay there.
        const int before = backend.count("GET", "/restos/r1/conditions");
        backend.on("POST", "/restos/r1/conditions/publier", c.answer);
        test::click(button(u"conditions-publier"_s));
        EXPECT_EQ(waitToasts(), QStringList{c.toast});
        // The message can show before the publication has fully ended. Waiting for the flag to
        // drop makes the check for no further read below meaningful.
        EXPECT_TRUE(test::waitUntil([&] {
            return !named<SettingsConditionsClientPage>(u"settingsConditionsClientPage"_s)->isPublishing();
        }));
        if (c.reloads) {
            EXPECT_TRUE(backend.waitForRequests("GET", "/restos/r1/conditions", before + c.reloads));
        } else {
            test::runEventsFor(30ms);
            EXPECT_EQ(backend.count("GET", "/restos/r1/conditions"), before);
        }
        // The next case clicks this button, and a click on a disabled one would send nothing.
        // After a reload the card may also still be rebuilding.
        EXPECT_TRUE(test::waitUntil([&] { return enabled(u"conditions-publier"_s); }));
    }
    // Nothing was typed, so none of the three publications had a draft to save first.
    EXPECT_EQ(backend.count("PUT", "/restos/r1/conditions/brouillon"), 0);
}

// The publication and the read that follows it are separate requests. Once the first has succeeded
// the version exists, so a failure of the second must not be reported to the caller as a failed
// publication: it goes into the controller's state instead.
TEST_F(ConditionsClientPageTest, APublicationWhoseFollowUpFetchFailsStillGivesTheVersion) {
    serve({.retardRempli = true, .champsRemplis = true});
    open();
    ASSERT_TRUE(test::waitUntil([&] { return enabled(u"conditions-publier"_s); }));
    backend.on("POST", "/restos/r1/conditions/publier",
               StandInResponse::json(test::conditionsVersionJson(3, u"# v3"_s), 201));
    // Replaced only after the page has opened, so the first read succeeds and the one after the
    // publication is refused.
    backend.on("GET", "/restos/r1/conditions", StandInResponse::json(QJsonObject{{"detail", "Non."}}, 403));
    // The controller is called directly, as the returned version cannot be seen through the
    // button.
    const ConditionsClientVersion version =
        test::runTask(scope().notifier(conditionsClientControllerProvider).publier());
    EXPECT_EQ(version.numero, 3);
    const AsyncValue<ConditionsClientEtat> state = container->read(conditionsClientControllerProvider);
    // The state must hold the error and no longer be loading, or the page would go on waiting
    // instead of offering the retry.
    EXPECT_TRUE(state.hasError());
    EXPECT_FALSE(state.isLoading());
    // The page shows the error view with its retry.
    EXPECT_TRUE(test::waitForText(w(), u"Réessayer"_s));
}

// Unlike the draft, which sends every passage, the mediator's request holds only the fields that
// differ from the saved ones.
TEST_F(ConditionsClientPageTest, TheMediatorSendsOnlyWhatChanged) {
    serve();
    open();
    ASSERT_TRUE(test::waitUntil([&] { return named(u"conditions-mediateur-email"_s) != nullptr; }));
    EXPECT_FALSE(button(u"conditions-mediateur-enregistrer"_s)->isEnabled());
    // Typed then erased: nothing to save.
    type(u"conditions-mediateur-nom"_s, u"CM2C Paris"_s);
    EXPECT_TRUE(button(u"conditions-mediateur-enregistrer"_s)->isEnabled());
    type(u"conditions-mediateur-nom"_s, u"CM2C"_s);
    EXPECT_FALSE(button(u"conditions-mediateur-enregistrer"_s)->isEnabled());

    backend.on("PATCH", "/restos/r1/conditions/mediateur", StandInResponse::json(test::conditionsEtatJson()));
    // Only the address was changed, so the name and the web site are not in the body. The spaces
    // around the address are removed before it is sent.
    type(u"conditions-mediateur-email"_s, u" litiges@cm2c.net "_s);
    test::click(button(u"conditions-mediateur-enregistrer"_s));
    EXPECT_EQ(sentBody("PATCH", "/restos/r1/conditions/mediateur"),
              R"({"mediateur_email":"litiges@cm2c.net"})");
    EXPECT_EQ(waitToasts(),
              QStringList{u"Médiateur enregistré | Ses coordonnées apparaîtront dans vos conditions à "
                          u"la prochaine publication."_s});
    EXPECT_TRUE(test::waitUntil([&] {
        return button(u"conditions-mediateur-enregistrer"_s) &&
               !enabled(u"conditions-mediateur-enregistrer"_s);
    }));

    clearToasts();
    // Removing a saved value is a change like any other. It is sent as an empty string, where a
    // blank passage of the draft is sent as null.
    type(u"conditions-mediateur-email"_s, QString());
    test::click(button(u"conditions-mediateur-enregistrer"_s));
    EXPECT_EQ(sentBody("PATCH", "/restos/r1/conditions/mediateur", 2), R"({"mediateur_email":""})");
}

TEST_F(ConditionsClientPageTest, AWebSiteWithoutSchemeIsRefusedBeforeAnyRequest) {
    serve({.siteMediateur = u"www.cm2c.net"_s});
    open();
    ASSERT_TRUE(test::waitUntil([&] { return named(u"conditions-mediateur-nom"_s) != nullptr; }));
    // The saved site is wrong: changing only the name is refused too.
    type(u"conditions-mediateur-nom"_s, u"CM2C Paris"_s);
    test::click(button(u"conditions-mediateur-enregistrer"_s));
    EXPECT_EQ(waitToasts(), QStringList{u"Champ incorrect | Le site internet du médiateur doit commencer par "
                                        u"https:// (exemple : https://www.cm2c.net)."_s});
    EXPECT_EQ(backend.count("PATCH", "/restos/r1/conditions/mediateur"), 0);
    // Stopping early must not leave the saving flag raised, or the form would look busy with no
    // request to end it.
    EXPECT_FALSE(named<SettingsConditionsClientPage>(u"settingsConditionsClientPage"_s)->isSavingMediateur());
    EXPECT_EQ(test::shownText(named(u"conditions-mediateur-site"_s)), u"www.cm2c.net"_s);

    clearToasts();
    backend.on("PATCH", "/restos/r1/conditions/mediateur",
               StandInResponse::json(
                   test::settingsValidationJson({{u"mediateur_nom"_s, u"Nom trop court."_s}}), 422));
    // With a scheme the save goes out, and it carries the name too: the earlier refusal kept it as
    // an unsaved change.
    type(u"conditions-mediateur-site"_s, u"http://www.cm2c.net"_s);
    test::click(button(u"conditions-mediateur-enregistrer"_s));
    EXPECT_EQ(sentBody("PATCH", "/restos/r1/conditions/mediateur"),
              R"({"mediateur_nom":"CM2C Paris","mediateur_site_web":"http://www.cm2c.net"})");
    const QStringList shown = waitToasts();
    // The size is asserted before the first message is read, since indexing an empty list would
    // crash the test.
    ASSERT_EQ(shown.size(), 1);
    EXPECT_TRUE(shown[0].startsWith(u"Champ incorrect | "_s)) << shown[0].toStdString();
    EXPECT_TRUE(shown[0].contains(u"Nom trop court."_s)) << shown[0].toStdString();
}

// With 45 versions the list grows from 20 to 40 to 45. The offset of each request is the number of
// versions already listed, so the second page asks for offset 20 and the last for offset 40.
TEST_F(ConditionsClientPageTest, OlderVersionsComePageByPage) {
    serve({}, 45);
    open();
    ASSERT_TRUE(test::waitForText(w(), u"Afficher les versions plus anciennes (20 sur 45)"_s));
    test::click(button(u"conditions-versions-plus"_s));
    ASSERT_TRUE(test::waitForText(w(), u"Afficher les versions plus anciennes (40 sur 45)"_s));
    EXPECT_EQ(backend.lastRequest("GET", "/restos/r1/conditions/versions")->queryItem(u"offset"_s), u"20"_s);
    EXPECT_EQ(backend.lastRequest("GET", "/restos/r1/conditions/versions")->queryItem(u"limit"_s), u"20"_s);
    test::click(button(u"conditions-versions-plus"_s));
    ASSERT_TRUE(test::waitUntil([&] { return named(u"conditions-version-1"_s) != nullptr; }));
    // With all 45 listed there is nothing more to load, so the button is gone.
    EXPECT_EQ(button(u"conditions-versions-plus"_s), nullptr);
    // The anchors and the digits keep only the cards themselves. Without them, names such as
    // conditions-version-voir-2 or conditions-version-lien-2 would be counted too.
    EXPECT_EQ(w()->findChildren<QWidget*>(QRegularExpression(u"^conditions-version-\\d+$"_s)).size(), 45);
    // Every version listed: asking again sends nothing.
    test::runTask(scope().notifier(conditionsClientVersionsControllerProvider).chargerPlus());
    // Three reads in total, for offsets 0, 20 and 40. The call made directly on the controller
    // adds none.
    EXPECT_EQ(backend.count("GET", "/restos/r1/conditions/versions"), 3);
}

// With three versions the one in force is the third, so the second is an older one and the sheet
// has to say so.
TEST_F(ConditionsClientPageTest, AVersionIsReadInTheSheet) {
    serve({}, 3);
    open();
    ASSERT_TRUE(test::waitUntil([&] { return named(u"conditions-version-2"_s) != nullptr; }));
    EXPECT_EQ(test::findByText(named(u"conditions-version-2"_s), u"Version en vigueur"_s), nullptr);
    // The answer is held back so that the time between the click and the sheet can be looked at.
    backend.on("GET", "/restos/r1/conditions/versions/v2",
               StandInResponse::json(test::conditionsVersionJson(2, u"# Conditions\n\nVersion deux."_s))
                   .heldUntilReleased());
    test::click(button(u"conditions-version-voir-2"_s));
    ASSERT_TRUE(backend.waitForHeld(1));
    // Only the card being read has its button disabled. Its presence is tested along with it,
    // because enabled() is false for a missing button as well.
    EXPECT_TRUE(test::waitUntil(
        [&] { return button(u"conditions-version-voir-2"_s) && !enabled(u"conditions-version-voir-2"_s); }));
    EXPECT_TRUE(enabled(u"conditions-version-voir-3"_s));
    backend.releaseHeld();
    ConditionsApercuSheet* shown = sheet();
    ASSERT_NE(shown, nullptr);
    EXPECT_NE(test::findByText(shown, u"Version 2"_s), nullptr);
    EXPECT_NE(test::findByText(shown, u"Ce n'est plus la version en vigueur"_s, test::TextMatch::Contains),
              nullptr);
    // A published text without markers gives a count of zero, and the notice about passages to
    // complete is not shown at all.
    EXPECT_EQ(shown->marqueursRestants(), 0);
    EXPECT_EQ(named(u"conditionsApercuMarqueurs"_s), nullptr);
    test::saveSnapshot(w(), u"conditions_client_version"_s);
    test::click(named(u"conditionsApercuFermer"_s));
    EXPECT_TRUE(test::waitUntil([&] { return topModal() == nullptr; }));
    // The button has to come back once the sheet is closed, or the version could be read only
    // once.
    EXPECT_TRUE(test::waitUntil([&] { return enabled(u"conditions-version-voir-2"_s); }));

    // A refused read ends with a message and no sheet.
    backend.on("GET", "/restos/r1/conditions/versions/v1",
               StandInResponse::json(QJsonObject{{"detail", "Non."}}, 403));
    test::click(button(u"conditions-version-voir-1"_s));
    EXPECT_EQ(waitToasts(),
              QStringList{u"Lecture impossible | Vous n'avez pas les droits pour cette action."_s});
    EXPECT_EQ(topModal(), nullptr);
}

TEST_F(ConditionsClientPageTest, TheHistoryAtBothWidths) {
    serve({}, 3);
    // Much narrower than the default 1280 by 900, to check that the cards of the history still
    // fit.
    open({390, 844});
    ASSERT_TRUE(test::waitUntil([&] { return named(u"conditions-version-1"_s) != nullptr; }));
    auto* scroll = named<QScrollArea>(u"settingsConditionsClientPageScroll"_s);
    // Done after the oldest card has appeared: the bar's maximum depends on the content laid out
    // so far, and an earlier scroll would stop short of the end.
    scroll->verticalScrollBar()->setValue(scroll->verticalScrollBar()->maximum());
    test::saveSnapshot(w(), u"conditions_client_historique"_s);
    test::expectNothingClipped(w());
}

// The page hands the address to the system service together with the one scheme it accepts. The
// plain http address is therefore recorded as a call and then refused, and the refusal becomes a
// message.
TEST_F(ConditionsClientPageTest, OnlySecureDocumentAddressesAreOpened) {
    serve({.urlHtml = u"http://conditions.tavik.example/r1/v2"_s});
    open();
    ASSERT_TRUE(test::waitUntil([&] { return button(u"conditions-voir-version-active"_s) != nullptr; }));
    test::click(button(u"conditions-voir-version-active"_s));
    EXPECT_EQ(waitToasts(),
              QStringList{u"Ouverture impossible | Impossible d'ouvrir le document dans le navigateur."_s});
    // Asserted, not just expected, since the next line reads the first call.
    ASSERT_EQ(os->calls().size(), 1);
    EXPECT_EQ(os->calls()[0].arguments,
              (QStringList{u"http://conditions.tavik.example/r1/v2"_s, u"https"_s}));

    clearToasts();
    ASSERT_TRUE(test::waitUntil([&] { return button(u"conditions-version-lien-2"_s) != nullptr; }));
    test::click(button(u"conditions-version-lien-2"_s));
    ASSERT_EQ(os->calls().size(), 2);
    EXPECT_EQ(os->calls()[1].arguments.value(0), u"https://conditions.tavik.example/r1/v2"_s);
    // Success shows nothing, so events run for a moment before checking that no message came.
    test::runEventsFor(30ms);
    EXPECT_TRUE(toasts().isEmpty());
}

// A missing field leads to one of two places. The mediator is edited on this page, so the view
// scrolls to it; the SIRET belongs to another settings page, so the route changes.
TEST_F(ConditionsClientPageTest, GoingToAFieldOpensItsPageOrScrollsToTheMediator) {
    serve();
    open();
    ASSERT_TRUE(test::waitUntil([&] { return button(u"conditions-manquant-siret"_s) != nullptr; }));
    // Guarded because the waits below run events, during which the page could be rebuilt and the
    // scroll area destroyed.
    const QPointer scroll = named<QScrollArea>(u"settingsConditionsClientPageScroll"_s);
    EXPECT_EQ(scroll->verticalScrollBar()->value(), 0);
    test::click(button(u"conditions-manquant-mediateur_site_web"_s));
    EXPECT_TRUE(test::waitUntil([&] { return scroll && scroll->verticalScrollBar()->value() > 0; }));
    ASSERT_TRUE(scroll) << "scroll went while the events ran";
    // Kept only for the failure message: where the block stood as soon as the view had moved.
    const int mediator = named(u"conditions-mediateur"_s)->mapTo(scroll->viewport(), QPoint(0, 0)).y();
    // The previous wait ends as soon as the bar leaves zero, perhaps before the scroll is over.
    // This one waits for the resting place, with the top of the block a tenth of the way down the
    // viewport, within 2 pixels. For a viewport 800 pixels high the target is 80, so 78 to 82 is
    // accepted.
    EXPECT_TRUE(test::waitUntil([&] {
        if (!scroll) {
            return false;
        }
        return std::abs(named(u"conditions-mediateur"_s)->mapTo(scroll->viewport(), QPoint(0, 0)).y() -
                        scroll->viewport()->height() / 10) <= 2;
    })) << mediator
        << " " << named(u"conditions-mediateur"_s)->mapTo(scroll->viewport(), QPoint(0, 0)).y() << " "
        << scroll->viewport()->height() << " " << scroll->verticalScrollBar()->value() << " "
        << scroll->verticalScrollBar()->maximum();

    test::click(button(u"conditions-manquant-siret"_s));
    EXPECT_TRUE(test::waitUntil([&] {
        return scope().read(appRouterProvider)->router().location() == u"/staff/parametres/legal-fiscal"_s;
    })) << scope().read(appRouterProvider)->router().location().toStdString();
}

// The first establishment has missing items and the second has none, so the state shown tells
// which one it belongs to.
TEST_F(ConditionsClientPageTest, ASaveAnsweredAfterASwitchIsNotShown) {
    serve();
    ConditionsEtatOptions other{.retardRempli = true, .champsRemplis = true};
    backend.on("GET", "/restos/r2/conditions", StandInResponse::json(test::conditionsEtatJson(other)));
    backend.on("GET", "/restos/r2/conditions/versions",
               StandInResponse::json(test::conditionsVersionsJson(0, 1, 1)));
    auto* page = open();
    ASSERT_TRUE(test::waitUntil([&] { return named(u"conditions-emplacement-retard"_s) != nullptr; }));
    type(u"conditions-emplacement-retard"_s, u"15 minutes"_s);
    // Held back so that the answer can be released after the switch.
    backend.on("PUT", "/restos/r1/conditions/brouillon",
               StandInResponse::json(test::conditionsEtatJson({.retardRempli = true})).heldUntilReleased());
    test::click(button(u"conditions-brouillon-enregistrer"_s));
    ASSERT_TRUE(backend.waitForHeld(1));
    switchResto(u"r2"_s);
    ASSERT_TRUE(backend.waitForRequests("GET", "/restos/r2/conditions", 1));
    // The second establishment's state must be in place before the answer is released. Then a
    // wrongly applied answer would replace it, and the checks below would see it.
    ASSERT_TRUE(test::waitUntil([&] {
        const auto state = container->read(conditionsClientControllerProvider);
        return state.isData();
    }));
    backend.releaseHeld();
    // The answer is dropped, yet the saving flag still has to fall, or the page would stay busy
    // for the establishment now shown. The same page object lives through the switch.
    EXPECT_TRUE(test::waitUntil([&] { return !page->isSavingBrouillon(); }));
    test::runEventsFor(30ms);
    // The second establishment's state stands: nothing missing there.
    const auto state = container->read(conditionsClientControllerProvider);
    // Guards the next line, which follows the pointer to the value.
    ASSERT_TRUE(state.hasValue());
    EXPECT_TRUE(state.valueOrNull()->manquants.isEmpty());
    EXPECT_EQ(named(u"conditions-manquants"_s), nullptr);
    EXPECT_TRUE(toasts().isEmpty()) << toasts().join(u"\n"_s).toStdString();
    // Its fields were filled from its own state.
    EXPECT_EQ(test::shownText(named(u"conditions-emplacement-retard"_s)),
              u"La table est gardée 15 minutes."_s);
}

// Two late answers are tried in turn: a further page of versions, then a publication. In both, the
// second establishment's data must already be loaded when the held answer is released.
TEST_F(ConditionsClientPageTest, APublicationOrAPageOfVersionsAnsweredAfterASwitchIsDropped) {
    serve({.retardRempli = true, .champsRemplis = true}, 45);
    backend.on("GET", "/restos/r2/conditions", StandInResponse::json(test::conditionsEtatJson()));
    backend.on("GET", "/restos/r2/conditions/versions",
               StandInResponse::json(test::conditionsVersionsJson(0, 1, 1)));
    open();
    ASSERT_TRUE(test::waitForText(w(), u"Afficher les versions plus anciennes (20 sur 45)"_s));

    // A further page of the first establishment's versions.
    backend.on("GET", "/restos/r1/conditions/versions",
               StandInResponse::json(test::conditionsVersionsJson(20, 20, 45)).heldUntilReleased());
    test::click(button(u"conditions-versions-plus"_s));
    ASSERT_TRUE(backend.waitForHeld(1));
    switchResto(u"r2"_s);
    ASSERT_TRUE(test::waitUntil(
        [&] { return container->read(conditionsClientVersionsControllerProvider).isData(); }));
    backend.releaseHeld();
    test::runEventsFor(50ms);
    // The second establishment has a single version. Had the late page been added to its list
    // there would be 21.
    EXPECT_EQ(container->read(conditionsClientVersionsControllerProvider).valueOrNull()->items.size(), 1);

    // A publication of the first establishment, answered once the second one is shown.
    switchResto(u"r1"_s);
    ASSERT_TRUE(
        test::waitUntil([&] { return container->read(conditionsClientControllerProvider).isData(); }));
    backend.on("POST", "/restos/r1/conditions/publier",
               StandInResponse::json(test::conditionsVersionJson(3, u"# v3"_s), 201).heldUntilReleased());
    // Started on the controller and kept, so that its result can still be read after the switch.
    auto publishing = scope().notifier(conditionsClientControllerProvider).publier();
    ASSERT_TRUE(backend.waitForHeld(1));
    switchResto(u"r2"_s);
    ASSERT_TRUE(
        test::waitUntil([&] { return container->read(conditionsClientControllerProvider).isData(); }));
    // Taken just before the release, so any further read of the first establishment's state would
    // come from the end of the publication.
    const int fetches = backend.count("GET", "/restos/r1/conditions");
    backend.releaseHeld();
    // The caller still gets its version, because the server did publish it. Only the refresh that
    // normally follows is skipped.
    EXPECT_EQ(test::runTask(std::move(publishing)).numero, 3);
    test::runEventsFor(50ms);
    // Nothing of the first establishment is fetched again nor shown for the second.
    EXPECT_EQ(backend.count("GET", "/restos/r1/conditions"), fetches);
    // Three missing items is the second establishment's own state; the first one's has none.
    EXPECT_EQ(container->read(conditionsClientControllerProvider).valueOrNull()->manquants.size(), 3);
}

// Answers are registered, so a read would succeed if one were made. open() is not used, as it
// waits for the publish button, and this page shows a notice in place of its cards. The
// establishment is cleared before the page is placed, so that it never starts with r1.
TEST_F(ConditionsClientPageTest, WithoutAnEstablishmentNothingIsRead) {
    serve();
    startSettings();
    switchResto(std::nullopt);
    place(new SettingsConditionsClientPage(scope()));
    EXPECT_TRUE(test::waitForText(w(), u"Aucun établissement sélectionné"_s));
    test::runEventsFor(30ms);
    EXPECT_EQ(backend.count("GET", "/restos/*/conditions"), 0);
}

// A success status with no body must not pass for a state with nothing in it. The client is called
// directly, without a page, to see the type of the error and its text.
TEST_F(ConditionsClientPageTest, AnEmptyAnswerIsAnError) {
    backend.on("GET", "/restos/r1/conditions", StandInResponse::empty(200));
    startSettings();
    try {
        auto reading = scope().read(conditionsClientApiProvider)->getEtat(u"r1"_s);
        test::runTask(std::move(reading));
        // Reached only when nothing was thrown. An exception of another type is not caught here
        // and fails the test by itself.
        ADD_FAILURE() << "an empty answer was read";
    } catch (const ConditionsReponseVideError& e) {
        EXPECT_STREQ(e.what(), "Réponse inattendue du serveur (corps vide).");
    }
}

}  // namespace
}  // namespace tavik::settings
