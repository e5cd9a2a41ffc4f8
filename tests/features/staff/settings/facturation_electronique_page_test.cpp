// The e-invoicing page over the stand-in back-end: the connection state read, the form's rules,
// what a connection sends (the secret untouched and never written to the log), the refusals,
// editing a connection, the disconnection and the help dialog.

#include "features/staff/settings/pages/facturation_electronique_page.h"
#include "core/state/current_context_providers.h"
#include "features/staff/settings/data/einvoice_api.h"
#include "features/staff/settings/models/einvoice_pa_config.h"
#include "features/staff/settings/widgets/einvoice_aide_sheet.h"
#include "router/app_router.h"
#include "shared/components/dirty_bar/dirty_bar.h"
#include "shared/components/tavik_modal.h"
#include "support/achats/factures_fixture.h"
#include "support/async_test.h"
#include "support/settings/settings_screen.h"
#include "support/widget_test.h"

#include <gtest/gtest.h>

#include <QJsonDocument>
#include <QPointer>
#include <QPushButton>

using namespace std::chrono_literals;
using namespace Qt::StringLiterals;

namespace tavik::settings {
namespace {

using test::StandInResponse;

// The record tests call reading, formatting and validation code directly, with no window. The page
// tests mostly start from the fixture's open(), which scripts the state the back-end will give,
// places the page and waits until the form or the connected view is visible. A test then types
// into fields found by object name, clicks, and reads back recorded requests, toasts and visible
// widgets. An answer has to be scripted before the click that asks for it. Captured log lines sit
// in a static list because a Qt message handler is a plain function pointer and can't carry an
// object.
QStringList& einvoiceLogLines() {
    static QStringList lines;
    return lines;
}

// The category goes in front, so "sent" logged under "net" is kept as "net: sent". The message
// isn't passed on to the handler that was there before, so while this one is installed the lines
// go to the list and not to the console.
void einvoiceLogHandler(QtMsgType, const QMessageLogContext& context, const QString& message) {
    einvoiceLogLines().append(QString::fromLatin1(context.category ? context.category : "") + u": "_s +
                              message);
}

// Every log line written while it lives.
class EinvoiceLogCapture {
  public:
    // The list is shared by every capture, so clearing it drops what an earlier one gathered. The
    // handler it replaces is kept for the destructor.
    EinvoiceLogCapture() : previous_(qInstallMessageHandler(&einvoiceLogHandler)) {
        einvoiceLogLines().clear();
    }
    // Running in the destructor puts the old handler back even when a failed ASSERT leaves the
    // test early. Nested captures would have to end in reverse order, as each restores the handler
    // it found.
    ~EinvoiceLogCapture() { qInstallMessageHandler(previous_); }
    QString text() const { return einvoiceLogLines().join(u'\n'); }

  private:
    QtMessageHandler previous_;
};

// The defaults give JSON null for both names, as for a restaurant with no connection. Provider and
// destination are set apart from the connected flag, so a test can also build a connected state
// whose destination is null.
QJsonObject einvoiceState(bool connected, const QJsonValue& destination = QJsonValue::Null,
                          const QJsonValue& provider = QJsonValue::Null) {
    return QJsonObject{{"resto_id", "r1"},
                       {"provider", provider},
                       {"pa_destination", destination},
                       {"has_credentials", connected}};
}

TEST(SettingsEinvoiceRecords, ConnectionStateReadingAndCredentialsTextForm) {
    const EinvoicePaConfig none = EinvoicePaConfig::fromJson(
        Json::parse(R"({"resto_id":"r1","provider":null,"pa_destination":null,"has_credentials":false})"));
    EXPECT_FALSE(none.provider.has_value());
    EXPECT_FALSE(none.hasCredentials);
    const EinvoicePaConfig factpulse = EinvoicePaConfig::fromJson(Json::parse(
        R"({"resto_id":"r1","provider":"FACTPULSE","pa_destination":"afnor_pdp","has_credentials":true})"));
    EXPECT_EQ(factpulse.provider, EinvoiceProvider::factpulse);
    // Writing and reading again must give an equal record, so a field added to one side and
    // forgotten on the other shows up here.
    EXPECT_EQ(EinvoicePaConfig::fromJson(factpulse.toJson()), factpulse);
    EXPECT_EQ(einvoiceProviderLabel(EinvoiceProvider::factpulse), u"FactPulse"_s);
    // In order: a provider outside the known ones, has_credentials missing, resto_id missing, and
    // has_credentials given as text instead of a boolean. Each must throw, so a malformed answer
    // can't pass for "not connected".
    for (const char* broken :
         {R"({"resto_id":"r1","provider":"DOCAPOSTE","has_credentials":true})",
          R"({"resto_id":"r1","provider":null})", R"({"provider":null,"has_credentials":false})",
          R"({"resto_id":"r1","has_credentials":"oui"})"}) {
        EXPECT_ANY_THROW(EinvoicePaConfig::fromJson(Json::parse(broken))) << broken;
    }
    const PdpCredentials credentials{.flowServiceUrl = u"https://flow.pa.example"_s,
                                     .tokenUrl = u"https://auth.pa.example/token"_s,
                                     .clientId = u"tavik-bistrot"_s,
                                     .clientSecret = u"s3cr3t-ne-pas-montrer"_s};
    // The text form leaves the secret out but keeps the client id, so a printed record can still
    // be told from another.
    EXPECT_FALSE(credentials.toString().contains(u"s3cr3t"_s));
    EXPECT_TRUE(credentials.toString().contains(u"tavik-bistrot"_s));
    // The comparison is on bytes, so the order of the keys and the lack of spaces count too.
    // Unlike toString(), the body must carry the secret in full.
    EXPECT_EQ(
        EinvoiceApi::configureBody(credentials, u"chorus_pro"_s).toBytes(),
        QByteArray(
            R"({"pa_destination":"chorus_pro","credentials":{"flow_service_url":"https://flow.pa.example",)"
            R"("token_url":"https://auth.pa.example/token","client_id":"tavik-bistrot",)"
            R"("client_secret":"s3cr3t-ne-pas-montrer"}})"));
}

TEST(SettingsEinvoiceRecords, UrlRule) {
    const QList<QPair<QString, bool>> cases{{u"https://"_s, false},
                                            {u"HTTPS://pa.example"_s, true},
                                            {u"ftp://pa.example"_s, false},
                                            {u"http://pa.example/flow"_s, true},
                                            {u"   "_s, false},
                                            {u"pa.example"_s, false},
                                            {u" https://pa.example "_s, true}};
    for (const auto& [text, valid] : cases) {
        // validateUrl() gives back an error text or nothing, so a valid address is the one with no
        // value. That's why the flag is negated.
        EXPECT_EQ(FacturationElectroniquePage::validateUrl(text).has_value(), !valid) << text.toStdString();
    }
    // An empty field has its own message, distinct from the one for a malformed address.
    EXPECT_EQ(FacturationElectroniquePage::validateUrl(u""_s), u"Ce champ est obligatoire."_s);
    EXPECT_EQ(FacturationElectroniquePage::validateUrl(u"ftp://pa.example"_s),
              u"URL invalide (http(s)://...)."_s);
}

class EinvoicePageTest : public test::SettingsScreenTest {
  protected:
    // The GET answer is registered before the page exists, because placing the page is what starts
    // the load. The wait accepts either view, since the given state decides which one appears. It
    // uses EXPECT because ASSERT can't be used in a function that returns a value.
    FacturationElectroniquePage* open(const QJsonObject& state, QSize size = {1280, 900}) {
        backend.on("GET", "/einvoice-config/configure-pa/r1", StandInResponse::json(state));
        startSettings(size, std::nullopt, std::nullopt, {test::signedInOwnerOverride()});
        scope().read(appRouterProvider)->attach(scope());
        auto* page = place(new FacturationElectroniquePage(scope()));
        EXPECT_TRUE(test::waitUntil([&] {
            return named(u"einvoiceConfigForm"_s) != nullptr || named(u"einvoiceConnectedView"_s) != nullptr;
        }));
        return page;
    }
    // Takes the first widget of that name that isn't hidden within the window. A null result means
    // absent or hidden alike, which lets the tests use it both to find a control and to prove that
    // one isn't shown.
    template <class W = QWidget>
    W* named(const QString& name) {
        for (W* found : w()->findChildren<W*>(name)) {
            if (found->isVisibleTo(w())) {
                return found;
            }
        }
        return nullptr;
    }
    // The field has to be visible when this is called, as the lookup passes over hidden ones.
    void type(const QString& field, const QString& text) { test::replaceText(named(field), text); }
    // The spaces and the capital scheme are deliberate: they show which values are trimmed on the
    // way out and which go as typed. The expected body in the connection test relies on these
    // exact texts.
    void fill() {
        type(u"einvoice-nom"_s, u"  chorus_pro "_s);
        type(u"einvoice-flow-url"_s, u" https://flow.pa.example "_s);
        type(u"einvoice-token-url"_s, u"HTTPS://auth.pa.example/token"_s);
        type(u"einvoice-client-id"_s, u" tavik-bistrot "_s);
        type(u"einvoice-client-secret"_s, u"  s3cr3t-ne-pas-montrer  "_s);
    }
};

TEST_F(EinvoicePageTest, ConnectsWithTheSecretAsTypedAndShowsTheConnection) {
    auto* page = open(einvoiceState(false));
    EXPECT_FALSE(page->dirtyBar()->isVisible());
    // Spaces alone don't count as an edit. One letter does, and removing it makes the form clean
    // again, so the bar follows the current values and not the fact that something was typed.
    type(u"einvoice-nom"_s, u"   "_s);
    EXPECT_FALSE(page->isDirty());
    type(u"einvoice-nom"_s, u"c"_s);
    EXPECT_TRUE(page->dirtyBar()->isVisible());
    type(u"einvoice-nom"_s, QString());
    EXPECT_FALSE(page->dirtyBar()->isVisible());
    // A form that breaks a rule sends nothing.
    type(u"einvoice-nom"_s, u"chorus_pro"_s);
    // The scheme alone gets past the "required" rule but has no host, so this field fails on its
    // format.
    type(u"einvoice-flow-url"_s, u"https://"_s);
    test::click(page->dirtyBar()->saveButton());
    // A request that must not happen can't be waited for, so pending events are run first to give
    // a wrongly sent one the chance to be recorded.
    test::flushEvents();
    EXPECT_EQ(test::shownText(named(u"einvoice-flow-urlError"_s)), u"URL invalide (http(s)://...)."_s);
    EXPECT_EQ(backend.count("POST", "/einvoice-config/configure-pa/r1"), 0);
    test::saveSnapshot(w(), u"einvoice_formulaire"_s);
    test::expectNothingClipped(w());

    fill();
    backend.on("POST", "/einvoice-config/configure-pa/r1",
               StandInResponse::json(einvoiceState(true, "chorus_pro", "IOPOLE")));
    // The GET answer changes along with the POST answer, so that reading the state again after the
    // save also finds the connection.
    backend.on("GET", "/einvoice-config/configure-pa/r1",
               StandInResponse::json(einvoiceState(true, "chorus_pro", "IOPOLE")));
    test::click(page->dirtyBar()->saveButton());
    ASSERT_TRUE(backend.waitForRequests("POST", "/einvoice-config/configure-pa/r1", 1));
    const QJsonObject body =
        QJsonDocument::fromJson(backend.lastRequest("POST", "/einvoice-config/configure-pa/r1")->body)
            .object();
    // Parsed objects are compared here, so key order is ignored. The destination, the flow address
    // and the client id have lost their outer spaces, the token address keeps its capital scheme,
    // and the secret keeps both its leading and trailing pairs of spaces. Trimming the secret
    // would change it.
    EXPECT_EQ(body,
              (QJsonObject{{"pa_destination", "chorus_pro"},
                           {"credentials", QJsonObject{{"flow_service_url", "https://flow.pa.example"},
                                                       {"token_url", "HTTPS://auth.pa.example/token"},
                                                       {"client_id", "tavik-bistrot"},
                                                       {"client_secret", "  s3cr3t-ne-pas-montrer  "}}}}));
    // Title and message are joined by a bar in the toast text. value(0) gives an empty string when
    // there is no toast, so the check fails instead of reading past the end.
    EXPECT_EQ(waitToasts().value(0), u"Facturation électronique activée | Votre plateforme est connectée."_s);
    ASSERT_TRUE(test::waitUntil([&] { return named(u"einvoiceConnectedView"_s) != nullptr; }));
    // The badge shows the provider named in the answer, not the destination typed in the form.
    EXPECT_EQ(test::shownText(named(u"einvoicePlatformBadge"_s)), u"IOPOLE"_s);
    EXPECT_NE(test::findByText(w(), u"configurés"_s), nullptr);
    test::saveSnapshot(w(), u"einvoice_connectee"_s);
    test::expectNothingClipped(w());
}

TEST_F(EinvoicePageTest, ARefusalEchoingTheSecretWritesNoSecretToTheLog) {
    auto* page = open(einvoiceState(false));
    fill();
    // The answer repeats the secret twice, in the message and in the input, so logging either part
    // of it would be caught below.
    backend.on("POST", "/einvoice-config/configure-pa/r1",
               StandInResponse::json(
                   QJsonObject{{"detail", QJsonArray{QJsonObject{
                                              {"loc", QJsonArray{"body", "credentials", "client_secret"}},
                                              {"msg", "Secret refusé : '  s3cr3t-ne-pas-montrer  '"},
                                              {"input", "  s3cr3t-ne-pas-montrer  "},
                                              {"type", "value_error"}}}}},
                   422));
    // The capture starts once the page is loaded and filled, so the log covers the save and what
    // follows it.
    EinvoiceLogCapture log;
    test::click(page->dirtyBar()->saveButton());
    EXPECT_EQ(waitToasts().value(0),
              u"Échec de la configuration | Vérifiez les URLs et les identifiants saisis."_s);
    // Waiting for the page to leave its busy state lets lines written at the end of the attempt
    // reach the log before it's searched.
    ASSERT_TRUE(test::waitUntil([&] { return !page->isBusy(); }));
    // Only a piece of the secret is searched for, so a trimmed, quoted or cut copy is found as
    // well.
    EXPECT_FALSE(log.text().contains(u"s3cr3t"_s)) << log.text().toStdString();
    // The fields keep what was typed.
    EXPECT_EQ(test::shownText(named(u"einvoice-client-id"_s)), u" tavik-bistrot "_s);
    // Without this, value(0) below could still be the toast of the first refusal.
    clearToasts();
    backend.on("POST", "/einvoice-config/configure-pa/r1",
               StandInResponse::json(test::settingsCodeJson(u"X"_s), 401));
    test::click(page->dirtyBar()->saveButton());
    // Only the title is compared, as the text that follows depends on how the unknown code "X" is
    // worded.
    EXPECT_TRUE(waitToasts().value(0).startsWith(u"Échec de la configuration | "_s));
}

TEST_F(EinvoicePageTest, EditingAskForEverythingAgainAndDisconnecting) {
    // A connection whose destination is null must still show its platform: the badge is made from
    // the provider, written by its label and not by the raw code.
    auto* page = open(einvoiceState(true, QJsonValue::Null, "FACTPULSE"));
    EXPECT_EQ(test::shownText(named(u"einvoicePlatformBadge"_s)), u"FactPulse"_s);
    test::click(named(u"einvoiceModifier"_s));
    ASSERT_TRUE(test::waitUntil([&] { return named(u"einvoiceConfigForm"_s) != nullptr; }));
    // The state that was read says that credentials exist but not what they are, so the form can't
    // fill them in and a notice asks for them again.
    EXPECT_NE(named(u"einvoiceRessaisie"_s), nullptr);
    // Entering the edit form isn't an edit in itself, so the bar waits for the first typed
    // character.
    EXPECT_FALSE(page->dirtyBar()->isVisible());
    type(u"einvoice-client-id"_s, u"x"_s);
    // Discarding does more than empty the fields here: it leaves the edit form and goes back to
    // the connected view, with nothing sent.
    test::click(page->dirtyBar()->discardButton());
    ASSERT_TRUE(test::waitUntil([&] { return named(u"einvoiceConnectedView"_s) != nullptr; }));
    EXPECT_EQ(backend.count("POST", "/einvoice-config/configure-pa/r1"), 0);

    // Cancelled, then confirmed.
    test::click(named(u"einvoiceDeconnecter"_s));
    ASSERT_TRUE(test::waitUntil([&] { return topModal() != nullptr; }));
    // The dialog's animation has to finish before a click is aimed at one of its buttons. The same
    // wait precedes the later clicks in dialogs.
    ASSERT_TRUE(test::waitForAnimations(w()));
    test::click(test::findByText(topModal(), u"Annuler"_s));
    ASSERT_TRUE(test::waitUntil([&] { return topModal() == nullptr; }));
    EXPECT_EQ(backend.count("DELETE", "/einvoice-config/configure-pa/r1"), 0);
    // This answer is registered after the cancelled attempt, which must not reach the back-end at
    // all.
    backend.on("DELETE", "/einvoice-config/configure-pa/r1",
               StandInResponse::json(test::settingsValidationJson({{u"resto_id"_s, u"invalide"_s}}), 422));
    test::click(named(u"einvoiceDeconnecter"_s));
    ASSERT_TRUE(test::waitUntil([&] { return topModal() != nullptr; }));
    ASSERT_TRUE(test::waitForAnimations(w()));
    test::click(test::findByText(topModal(), u"Déconnecter"_s));
    // A failed disconnection has its own title but shares its message with a failed connection.
    EXPECT_EQ(waitToasts().value(0),
              u"Échec de la déconnexion | Vérifiez les URLs et les identifiants saisis."_s);
    clearToasts();
    // The DELETE and GET answers change together, so the page finds no connection whether it uses
    // the reply or reads the state again.
    backend.on("DELETE", "/einvoice-config/configure-pa/r1", StandInResponse::json(einvoiceState(false)));
    backend.on("GET", "/einvoice-config/configure-pa/r1", StandInResponse::json(einvoiceState(false)));
    // The refusal's toast can show before the page has finished with the attempt, so the next
    // click waits for it to be free again.
    ASSERT_TRUE(test::waitUntil([&] { return !page->isBusy(); }));
    test::click(named(u"einvoiceDeconnecter"_s));
    ASSERT_TRUE(test::waitUntil([&] { return topModal() != nullptr; }));
    ASSERT_TRUE(test::waitForAnimations(w()));
    test::click(test::findByText(topModal(), u"Déconnecter"_s));
    EXPECT_EQ(waitToasts().value(0),
              u"Plateforme déconnectée | La facturation électronique a été désactivée."_s);
    EXPECT_TRUE(test::waitUntil([&] { return named(u"einvoiceConfigForm"_s) != nullptr; }));
}

TEST_F(EinvoicePageTest, HelpDialogFlipsItsHint) {
    open(einvoiceState(false), {390, 844});
    test::click(named(u"einvoiceAide"_s));
    // The pointer is set inside the wait, which ends only when the top dialog holds a help sheet,
    // so another dialog wouldn't satisfy it. Being a QPointer, it turns null if the sheet is
    // destroyed.
    QPointer<EinvoiceAideSheet> aide;
    ASSERT_TRUE(test::waitUntil(
        [&] { return topModal() && (aide = qobject_cast<EinvoiceAideSheet*>(topModal()->content())); }));
    // The hint starts hidden and the same button shows it, then hides it again. These checks don't
    // wait, so the change has to be made during the click itself.
    EXPECT_EQ(named(u"einvoiceAideHint"_s), nullptr);
    test::click(named(u"einvoiceAideSansPlateforme"_s));
    EXPECT_NE(named(u"einvoiceAideHint"_s), nullptr);
    ASSERT_TRUE(test::waitForAnimations(w()));
    test::saveSnapshot(w(), u"einvoice_aide"_s);
    test::expectNothingClipped(w());
    test::click(named(u"einvoiceAideSansPlateforme"_s));
    EXPECT_EQ(named(u"einvoiceAideHint"_s), nullptr);
    test::click(named(u"einvoiceAideCompris"_s));
    EXPECT_TRUE(test::waitUntil([&] { return topModal() == nullptr; }));
}

TEST_F(EinvoicePageTest, WithoutAnEstablishmentTheLoadFailsWithoutARequest) {
    // An answer is ready although none should be asked for, so the error view can't be blamed on a
    // call with no scripted reply.
    backend.on("GET", "/einvoice-config/configure-pa/r1", StandInResponse::json(einvoiceState(false)));
    startSettings({1280, 900}, std::nullopt, std::nullopt, {test::signedInOwnerOverride()});
    // The establishment is removed before the page is placed, since the load starts with the page.
    // open() can't serve here: it waits for the form or the connected view, and neither is
    // expected.
    switchResto(std::nullopt);
    place(new FacturationElectroniquePage(scope()));
    ASSERT_TRUE(test::waitUntil([&] { return named(u"einvoiceErrorView"_s) != nullptr; }));
    EXPECT_EQ(backend.count("GET", "/einvoice-config/configure-pa/r1"), 0);
}

}  // namespace
}  // namespace tavik::settings
