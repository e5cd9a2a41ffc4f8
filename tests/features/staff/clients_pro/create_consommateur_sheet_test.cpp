// Adding a consumer to an account from the consumer list, as real widgets over the stand-in
// back-end: the sheet's own checks, the server's refusals and the list reloaded after a creation.

#include "features/staff/clients_pro/widgets/create_consommateur_sheet.h"
#include "clients_pro_fixtures.h"
#include "core/offline/offline_test_session.h"
#include "core/toast/toast_notifier.h"
#include "features/staff/clients_pro/widgets/consommateur_row_tile.h"
#include "features/staff/clients_pro/widgets/consommateurs_liste_sheet.h"
#include "shared/components/tavik_modal.h"
#include "shared/utils/widget_scope.h"
#include "support/async_test.h"
#include "support/stand_in_backend.h"
#include "support/widget_test.h"
#include "theme/app_theme.h"
#include "theme/theme_switch.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QJsonArray>
#include <QLineEdit>

namespace tavik::clients_pro {
namespace {

using namespace Qt::StringLiterals;
using test::StandInResponse;

class CreateConsommateurSheetTest : public ::testing::Test {
  protected:
    void SetUp() override {
        applyAppTheme(AppTheme::light());
        container = std::make_unique<ProviderContainer>(session.overrides(backend, u"r1"_s));
        window = std::make_unique<QWidget>();
        window->resize(1280, 800);
        provideScope(window.get(), container->scope());
        window->show();
        QApplication::setActiveWindow(window.get());
    }
    // The window goes first because its widgets were given the container's scope; the container
    // must outlive them.
    void TearDown() override {
        window.reset();
        container.reset();
    }
    // Takes the last overlay open, so with two sheets stacked it answers the upper one. It is null
    // when none is open, and a sheet closing changes what the next call returns.
    QWidget* top() {
        const QList<TavikModalOverlay*> open = TavikModalOverlay::openIn(window.get());
        return open.isEmpty() ? nullptr : open.last()->content();
    }
    void type(const QString& field, const QString& text) {
        test::replaceText(test::findByName<QLineEdit>(top(), field), text);
    }
    // Waits rather than reading once, since the toast comes after the server's answer. The
    // description must match exactly; std::nullopt asks for a toast that has none.
    bool toastShown(const QString& title, const std::optional<QString>& description) {
        return test::waitUntil([&] {
            for (const ToastConfig& toast : container->read(toastNotifierProvider)) {
                if (toast.title == title && toast.description == description) {
                    return true;
                }
            }
            return false;
        });
    }
    // Counts refused requests as well as accepted ones.
    int posts() { return int(backend.requests("POST", "/clients-pro/consommateurs").size()); }

    test::StandInBackend backend;
    test::OfflineTestSession session;
    std::unique_ptr<ProviderContainer> container;
    std::unique_ptr<QWidget> window;
};

TEST_F(CreateConsommateurSheetTest, ChecksTheFieldsBeforeSendingAnything) {
    auto answer = showCreateConsommateurSheet(window.get(), container->scope(), u"cp-1"_s, u"Atelier"_s);
    ASSERT_TRUE(test::waitForText(window.get(), u"Sera rattaché à Atelier"_s));
    // Blanks alone count as an empty name, so the required message is expected.
    type(u"consommateurNom"_s, u"   "_s);
    // 245 letters plus the 11 of "@exemple.fr" make an address that is well formed but too long.
    type(u"consommateurEmail"_s, QString(245, u'a') + u"@exemple.fr"_s);  // 256 characters
    type(u"consommateurTelephone"_s, u"12345678"_s);
    ASSERT_TRUE(test::clickText(top(), u"Créer consommateur"_s));
    EXPECT_TRUE(test::waitForText(top(), u"Le champ « Nom » est requis."_s));
    EXPECT_TRUE(test::waitForText(top(), u"Adresse e-mail invalide."_s));
    EXPECT_TRUE(test::waitForText(top(), u"Numéro de téléphone invalide."_s));
    test::saveSnapshot(window.get(), u"create_consommateur_erreurs"_s);
    test::expectNothingClipped(window.get());
    // Lets pending events run first, so that a request sent late would still be counted below.
    test::flushEvents();
    EXPECT_EQ(posts(), 0);
    ASSERT_TRUE(test::clickText(top(), u"Annuler"_s));
    // "Annuler" answers false, unlike a sheet closed without an answer, which gives std::nullopt.
    EXPECT_EQ(test::runTask(std::move(answer)), std::optional<bool>(false));
}

TEST_F(CreateConsommateurSheetTest, ShowsTheServerRefusalsAndStaysOpenWithWhatWasTyped) {
    auto answer = showCreateConsommateurSheet(window.get(), container->scope(), u"cp-1"_s, u"Atelier"_s);
    ASSERT_TRUE(test::waitForText(window.get(), u"Nouveau consommateur"_s));
    // A 422 names the faulty field in "loc". The sheet shows the message without its "Value error,
    // " prefix.
    backend.on(
        "POST", "/clients-pro/consommateurs",
        StandInResponse::json(
            QJsonObject{{"detail", QJsonArray{QJsonObject{{"loc", QJsonArray{"body", "email"}},
                                                          {"msg", "Value error, Adresse déjà utilisée"}}}}},
            422));
    type(u"consommateurNom"_s, u"Durand"_s);
    type(u"consommateurEmail"_s, u"a.durand@exemple.fr"_s);
    ASSERT_TRUE(test::clickText(top(), u"Créer consommateur"_s));
    ASSERT_TRUE(test::waitForText(top(), u"Adresse déjà utilisée"_s));
    // A refusal tied to a field shows in the sheet only, with no toast beside it.
    EXPECT_TRUE(container->read(toastNotifierProvider).isEmpty());

    // Takes the place of the 422 for the second attempt. The server's "Non" is not shown; a 403
    // has the app's own wording.
    backend.on("POST", "/clients-pro/consommateurs",
               StandInResponse::json(QJsonObject{{"detail", "Non"}}, 403));
    ASSERT_TRUE(test::clickText(top(), u"Créer consommateur"_s));
    EXPECT_TRUE(toastShown(u"Erreur"_s, u"Action non autorisée"_s));
    // The second attempt clears the first one's field error, while the typed name stays.
    EXPECT_EQ(test::findByText<QWidget>(top(), u"Adresse déjà utilisée"_s), nullptr);
    EXPECT_EQ(test::findByName<QLineEdit>(top(), u"consommateurNom"_s)->text(), u"Durand"_s);
    EXPECT_EQ(posts(), 2);
    // Closes the overlay with no value, so the task ends with std::nullopt instead of true or
    // false.
    window->findChild<TavikModalOverlay*>()->finish();
    EXPECT_EQ(test::runTask(std::move(answer)), std::nullopt);
}

TEST_F(CreateConsommateurSheetTest, AConsumerAddedFromTheListReloadsItWithoutBeingChosen) {
    // Tells the readings of the list apart: the first answers one consumer, later ones two, so a
    // second tile can only come from a reload.
    int lists = 0;
    backend.on("GET", "/clients-pro/cp-1/consommateurs", [&lists](const test::RecordedRequest&) {
        QJsonArray rows{fixtures::consommateurJson(u"c1"_s, u"cp-1"_s, u"Fontaine"_s, u"Claire"_s)};
        if (++lists > 1) {
            rows.append(fixtures::consommateurJson(u"c2"_s, u"cp-1"_s, u"Durand"_s, QJsonValue::Null));
        }
        return StandInResponse::json(rows);
    });
    backend.on("POST", "/clients-pro/consommateurs",
               StandInResponse::json(
                   fixtures::consommateurJson(u"c2"_s, u"cp-1"_s, u"Durand"_s, QJsonValue::Null), 201));
    auto chosen = showConsommateursListeSheet(window.get(), container->scope(), u"cp-1"_s, u"Atelier"_s);
    ASSERT_TRUE(test::waitForText(window.get(), u"Claire Fontaine"_s));
    ASSERT_TRUE(test::clickText(top(), u"Ajouter"_s));
    ASSERT_TRUE(test::waitForText(window.get(), u"Sera rattaché à Atelier"_s));
    test::saveSnapshot(window.get(), u"create_consommateur"_s);
    test::expectNothingClipped(window.get());
    // The spaces around the name must be gone from the request body checked below.
    type(u"consommateurNom"_s, u" Durand "_s);
    ASSERT_TRUE(test::clickText(top(), u"Créer consommateur"_s));
    EXPECT_TRUE(toastShown(u"Consommateur créé"_s, std::nullopt));
    ASSERT_TRUE(test::waitUntil([&] { return window->findChildren<ConsommateurRowTile*>().size() == 2; }));
    const Json body = Json::parse(backend.lastRequest("POST", "/clients-pro/consommateurs")->body);
    // The e-mail and telephone left empty are absent from the body, not sent as null or empty
    // text.
    EXPECT_EQ(body.view().keys(), (QStringList{u"id_client_pro"_s, u"nom"_s}));
    EXPECT_EQ(body["nom"].toString(), u"Durand"_s);
    EXPECT_EQ(top()->objectName(), u"consommateursListeSheet"_s);  // still open, nothing chosen
    // Going back from the list ends its task without a consumer: creating one did not select it.
    test::click(test::findByName<QWidget>(top(), u"consommateursBack"_s));
    EXPECT_EQ(test::runTask(std::move(chosen)), std::nullopt);
}

}  // namespace
}  // namespace tavik::clients_pro
