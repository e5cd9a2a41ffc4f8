// The picker of a sale on account as real widgets over the stand-in back-end: the active accounts
// searched, an account then its consumer chosen, and the empty and failed lists.

#include "features/staff/clients_pro/widgets/clients_pro_liste_sheet.h"
#include "clients_pro_fixtures.h"
#include "core/offline/offline_test_session.h"
#include "features/staff/clients_pro/widgets/client_pro_card.h"
#include "features/staff/clients_pro/widgets/consommateur_row_tile.h"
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
using namespace std::chrono_literals;
using test::StandInResponse;

// A test registers answers, opens the picker in a real window and waits for texts to appear. Time
// is the session's clock, which the tests move by hand, so the search delay can be checked to the
// millisecond.
class ClientsProListeSheetTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // Set before any widget is made, so that each test is laid out under the same theme
        // whatever ran before it.
        applyAppTheme(AppTheme::light());
        container = std::make_unique<ProviderContainer>(session.overrides(backend, u"r1"_s));
        window = std::make_unique<QWidget>();
        // The width matters: the cards show the frequency and the billing day at desktop width,
        // and the first test expects them.
        window->resize(1280, 800);
        provideScope(window.get(), container->scope());
        window->show();
        QApplication::setActiveWindow(window.get());
    }
    // The widgets were given the container's scope, so the window and the sheets inside it must go
    // before the container does.
    void TearDown() override {
        window.reset();
        container.reset();
    }
    // Two accounts are active, one is blocked and one inactive. Only atelier has a consumer list
    // registered, so a test that opens an account must open that one. Its third consumer is
    // inactive and has no first name.
    void serveAccounts() {
        backend.on("GET", "/clients-pro/by-resto/r1",
                   StandInResponse::json(
                       QJsonArray{fixtures::clientProJson(u"zinc"_s, u"Zinc & Co"_s),
                                  fixtures::clientProJson(u"atelier"_s, u"Atelier Lumière"_s),
                                  fixtures::clientProJson(u"rivet"_s, u"Transports Rivet"_s, u"BLOQUE"_s),
                                  fixtures::clientProJson(u"vernet"_s, u"Galerie Vernet"_s, u"INACTIF"_s)}));
        backend.on("GET", "/clients-pro/atelier/consommateurs",
                   StandInResponse::json(QJsonArray{
                       fixtures::consommateurJson(u"c-fontaine"_s, u"atelier"_s, u"Fontaine"_s, u"Claire"_s),
                       fixtures::consommateurJson(u"c-benali"_s, u"atelier"_s, u"Benali"_s, u"Karim"_s),
                       fixtures::consommateurJson(u"c-ozanne"_s, u"atelier"_s, u"Ozanne"_s, QJsonValue::Null,
                                                  false)}));
    }
    // The content of the sheet opened last, or null when none is open. With the consumers open
    // over the picker, a search or a click through top() therefore reaches the consumers.
    QWidget* top() {
        const QList<TavikModalOverlay*> open = TavikModalOverlay::openIn(window.get());
        return open.isEmpty() ? nullptr : open.last()->content();
    }
    int openCount() { return int(TavikModalOverlay::openIn(window.get()).size()); }
    // Waits for the text, so it suits what is still loading. It searches the whole window,
    // including a sheet lying under another one.
    bool shows(const QString& text) {
        return test::waitUntil([&] { return test::findByText<QWidget>(window.get(), text) != nullptr; });
    }
    // Counts only the cards not hidden within the window. findChildren also returns hidden ones,
    // so its size could not tell how many accounts are offered.
    int cards() {
        int shown = 0;
        for (ClientProCard* card : window->findChildren<ClientProCard*>()) {
            shown += card->isVisibleTo(window.get()) ? 1 : 0;
        }
        return shown;
    }
    // Returns void because ASSERT_NE needs it. When the field is missing, only this function stops
    // and the calling test goes on.
    void search(const QString& objectName, const QString& text) {
        auto* field = test::findByName<QLineEdit>(top(), objectName);
        ASSERT_NE(field, nullptr);
        test::replaceText(field, text);
        // Stops 1 ms short of the search delay. The caller adds the last millisecond, which lets
        // it check that nothing has changed before then.
        session.clock->advance(99ms);
        test::flushEvents();
    }

    test::StandInBackend backend;
    test::OfflineTestSession session;
    std::unique_ptr<ProviderContainer> container;
    std::unique_ptr<QWidget> window;
};

TEST_F(ClientsProListeSheetTest, OffersTheActiveAccountsSearchesThemAndGivesTheConsumerChosen) {
    serveAccounts();
    // The task is kept and not awaited yet: it only ends when a consumer is chosen or the picker
    // is closed.
    auto chosen = showClientsProListeSheet(window.get(), container->scope());
    ASSERT_TRUE(shows(u"Atelier Lumière"_s));
    EXPECT_TRUE(shows(u"Comptes clients actifs"_s));
    EXPECT_TRUE(shows(u"Choisir le compte client à facturer"_s));
    EXPECT_EQ(cards(), 2);  // neither the blocked nor the closed account
    // Looked up directly, because shows() would wait for a text that must not come. The list is
    // already displayed at this point.
    EXPECT_EQ(test::findByText<QWidget>(window.get(), u"Transports Rivet"_s), nullptr);
    // Desktop width: the frequency and the billing day show.
    EXPECT_TRUE(shows(u"MENSUELLE"_s));
    EXPECT_TRUE(shows(u"Le 15"_s));
    test::saveSnapshot(window.get(), u"clients_pro_liste"_s);
    test::expectNothingClipped(window.get());

    // The query applies 100 ms after the last change, capitals and spaces aside.
    search(u"clientsProSearch"_s, u"  ZINC "_s);
    // 99 ms after the typing, both accounts are still offered. The next millisecond applies the
    // query.
    EXPECT_EQ(cards(), 2);
    session.clock->advance(1ms);
    ASSERT_TRUE(test::waitUntil([&] { return cards() == 1; }));
    EXPECT_TRUE(shows(u"Zinc & Co"_s));
    search(u"clientsProSearch"_s, u"atelier"_s);
    session.clock->advance(1ms);
    // One card is shown before and after this search, so the count alone would pass at once. The
    // name proves that the new result is in place.
    ASSERT_TRUE(test::waitUntil([&] { return cards() == 1 && shows(u"Atelier Lumière"_s); }));

    // An account asks "Qui consomme ?"; going back leaves the picker on its search.
    test::click(window->findChildren<ClientProCard*>().constLast());
    ASSERT_TRUE(shows(u"Qui consomme ?"_s));
    ASSERT_TRUE(shows(u"Claire Fontaine"_s));
    // The consumers open over the picker, which stays open beneath and so can keep its search.
    EXPECT_EQ(openCount(), 2);
    EXPECT_TRUE(shows(u"Désactivé"_s));  // an inactive consumer is listed
    test::saveSnapshot(window.get(), u"clients_pro_consommateurs"_s);
    test::expectNothingClipped(window.get());
    test::click(test::findByName<QWidget>(top(), u"consommateursBack"_s));
    ASSERT_TRUE(test::waitUntil([&] { return openCount() == 1; }));
    EXPECT_EQ(test::findByName<QLineEdit>(top(), u"clientsProSearch"_s)->text(), u"atelier"_s);

    // Then a consumer, searched by last name first: both sheets close with it.
    test::click(window->findChildren<ClientProCard*>().constLast());
    ASSERT_TRUE(shows(u"Qui consomme ?"_s));
    // Waits for all three consumers, the inactive one included, so that the drop to one tile below
    // can only come from the search.
    ASSERT_TRUE(test::waitUntil([&] { return window->findChildren<ConsommateurRowTile*>().size() == 3; }));
    // The tile reads first name first, as in "Claire Fontaine", but the search must match the last
    // name followed by the first name too.
    search(u"consommateursSearch"_s, u"benali karim"_s);
    session.clock->advance(1ms);
    ASSERT_TRUE(test::waitUntil([&] { return window->findChildren<ConsommateurRowTile*>().size() == 1; }));
    test::click(window->findChildren<ConsommateurRowTile*>().constFirst());
    // The task is moved in because it is awaited once. Choosing the consumer ends it, with no
    // further confirmation.
    const std::optional<ClientProConsommateur> consommateur = test::runTask(std::move(chosen));
    ASSERT_TRUE(consommateur.has_value());
    EXPECT_EQ(consommateur->id, u"c-benali"_s);
    EXPECT_EQ(consommateur->idClientPro, u"atelier"_s);
    ASSERT_TRUE(test::waitUntil([&] { return openCount() == 0; }));
}

TEST_F(ClientsProListeSheetTest, SaysWhenNoAccountIsActiveOrNoneMatches) {
    // The server does return an account, but a blocked one: the empty text must depend on the
    // active accounts and not on the size of the answer.
    backend.on("GET", "/clients-pro/by-resto/r1",
               StandInResponse::json(
                   QJsonArray{fixtures::clientProJson(u"rivet"_s, u"Transports Rivet"_s, u"BLOQUE"_s)}));
    auto chosen = showClientsProListeSheet(window.get(), container->scope());
    ASSERT_TRUE(shows(u"Aucun compte client actif"_s));
    EXPECT_TRUE(shows(u"Aucun client professionnel actif pour cet établissement."_s));
    test::saveSnapshot(window.get(), u"clients_pro_liste_vide"_s);
    test::expectNothingClipped(window.get());
    // The query matches the blocked account's name, yet it must not appear: searching does not
    // lift the status filter. Only the text changes, from no active account to no result.
    search(u"clientsProSearch"_s, u"rivet"_s);
    session.clock->advance(1ms);
    ASSERT_TRUE(shows(u"Aucun résultat"_s));
    EXPECT_TRUE(shows(u"Aucun client ne correspond à votre recherche."_s));
    // Closing without a choice still ends the task, with no value. Otherwise the caller would wait
    // for ever.
    test::click(test::findByName<QWidget>(top(), u"clientsProClose"_s));
    EXPECT_EQ(test::runTask(std::move(chosen)), std::nullopt);
}

TEST_F(ClientsProListeSheetTest, AFailedListShowsTheServerMessageAndRetries) {
    backend.on("GET", "/clients-pro/by-resto/r1",
               StandInResponse::json(QJsonObject{{"detail", "Service indisponible."}}, 503));
    auto chosen = showClientsProListeSheet(window.get(), container->scope());
    // The error only shows once the retries are used up, and they wait on the session's clock.
    // Moving it inside the condition, 2 s at each pass, lets them all run without the test knowing
    // how many there are.
    ASSERT_TRUE(test::waitUntil(
        [&] {
            session.clock->advance(2s);  // the client's own retries of a GET
            return test::findByText<QWidget>(window.get(), u"Service indisponible."_s) != nullptr;
        },
        10s));
    test::saveSnapshot(window.get(), u"clients_pro_liste_erreur"_s);
    test::expectNothingClipped(window.get());
    // The good answers must be in place before the click, or the retry would meet the same 503.
    serveAccounts();
    ASSERT_TRUE(test::clickText(top(), u"Réessayer"_s));
    ASSERT_TRUE(shows(u"Atelier Lumière"_s));
    // A consumer list that fails leaves the picker open; so does closing it.
    backend.on("GET", "/clients-pro/atelier/consommateurs",
               StandInResponse::json(QJsonObject{{"detail", "Non."}}, 400));
    // Without a search, the first card is Atelier Lumière, first by name. The clock is not moved
    // here, so the message of this 400 has to come without the waits a 503 goes through.
    test::click(window->findChildren<ClientProCard*>().constFirst());
    ASSERT_TRUE(shows(u"Non."_s));
    // Searched in the top sheet, so the button found belongs to the consumers and not to the
    // picker beneath.
    EXPECT_TRUE(test::findByText<QWidget>(top(), u"Réessayer"_s) != nullptr);
    test::expectNothingClipped(window.get());
    test::click(test::findByName<QWidget>(top(), u"consommateursBack"_s));
    ASSERT_TRUE(test::waitUntil([&] { return openCount() == 1; }));
    test::click(test::findByName<QWidget>(top(), u"clientsProClose"_s));
    // Neither failure has ended the task: only closing the picker does, again without a value.
    EXPECT_EQ(test::runTask(std::move(chosen)), std::nullopt);
}

}  // namespace
}  // namespace tavik::clients_pro
