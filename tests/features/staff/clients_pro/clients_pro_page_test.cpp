// The accounts list page as a real widget over the stand-in back-end: the skeleton, the cards in
// their order, the search and the status chips kept for the application's life, and both empty
// states.

#include "features/staff/clients_pro/pages/clients_pro_page.h"
#include "clients_pro_fixtures.h"
#include "features/staff/clients_pro/state/clients_pro_filter_notifier.h"
#include "features/staff/clients_pro/state/clients_pro_providers.h"
#include "features/staff/clients_pro/widgets/client_pro_card.h"
#include "shared/components/kit_filter_chips.h"
#include "shared/widgets/lazy_column.h"
#include "shared/widgets/list_search_field.h"
#include "support/async_test.h"
#include "support/staff_screen_test.h"
#include "support/widget_test.h"

#include <QJsonArray>
#include <QLineEdit>
#include <QPushButton>

namespace tavik::clients_pro {
namespace {

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;
using test::StandInResponse;

// Drives the accounts list page against prepared HTTP answers and checks what a user would read on
// screen. Each test registers its GET answer, calls open() to start the session and place the
// page, then waits for the cards or an empty state. shownNames() reads the cards back in order,
// while search() and chip() act on the page's controls. The query and the status live in a
// provider of the session, not in the page, so they outlast the widget that set them.
class ClientsProPageTest : public test::StaffScreenTest {
  protected:
    // The clock is pinned to one instant, so nothing on screen depends on the day the tests run.
    // Register the back-end answers before calling this, since the page asks for its list once it
    // is placed.
    void open(QSize size = {1280, 800}) {
        start({PermissionCode::relancesRead}, size, QDateTime(QDate(2026, 12, 17), QTime(10, 0), Qt::UTC));
        page = place(new ClientsProPage(scope()));
    }
    // Served out of order on purpose, so that a sorted list can be told from one left as received.
    // The telephone and the town sit on the same account, which lets one query find it and another
    // miss it.
    static QJsonArray accounts() {
        QJsonObject phone = fixtures::clientProJson(u"tel"_s, u"Bureau Tel"_s, u"BLOQUE"_s);
        phone["contact_telephone"] = "06 72 18 44 90";
        phone["ville"] = "Villeurbanne";
        return {fixtures::clientProJson(u"zinc"_s, u"zinc bar"_s),
                fixtures::clientProJson(u"edq"_s, u"Éditions du Quai"_s),
                fixtures::clientProJson(u"atl"_s, u"Atelier Lumière"_s),
                fixtures::clientProJson(u"gal"_s, u"Galerie Vernet"_s, u"INACTIF"_s), phone};
    }
    // The company names of the cards shown, top to bottom.
    QStringList shownNames() {
        // A hidden list gives no names at all, so waiting for five names also waits for the list
        // itself to be shown. Rows for which rowAt() gives no widget are skipped, so the result
        // can be shorter than count().
        QStringList names;
        LazyColumn* list = page->list();
        if (!list->isVisibleTo(w())) {
            return names;
        }
        for (int i = 0; i < list->count(); ++i) {
            if (QWidget* card = list->rowAt(i)) {
                names << test::shownText(test::findByName<QWidget>(card, u"clientProRaisonSociale"_s));
            }
        }
        return names;
    }
    // Replaces the whole query, then moves the session's clock by the field's full delay and lets
    // the events run. No real time is spent waiting.
    void search(const QString& text) {
        test::replaceText(page->searchField()->edit(), text);
        session.clock->advance(150ms);
        test::flushEvents();
    }
    // A failed ASSERT here leaves only this helper; the calling test carries on with its next
    // line.
    void chip(const QString& label) {
        ASSERT_TRUE(test::clickText(test::findByName<QWidget>(page, u"clientsProStatutChips"_s), label));
    }

    // Null until open(); one test deletes it and points it at a second page.
    ClientsProPage* page = nullptr;
};

TEST_F(ClientsProPageTest, ShowsASkeletonThenTheCardsByCompanyNameAndOpensNothingFromIt) {
    // The answer is held back so that the skeleton stays up long enough to be counted and
    // captured; releaseHeld() then lets the cards in.
    backend.on("GET", "/clients-pro/by-resto/r1", StandInResponse::json(accounts()).heldUntilReleased());
    open();
    ASSERT_TRUE(backend.waitForHeld(1));
    ASSERT_TRUE(test::waitUntil([&] { return test::findByName<QWidget>(page, u"clientsProSkeleton"_s); }));
    // The skeleton is made of real card widgets, so they are counted under its own root rather
    // than under the page.
    EXPECT_EQ(test::findByName<QWidget>(page, u"clientsProSkeleton"_s)->findChildren<ClientProCard*>().size(),
              6);
    test::saveSnapshot(w(), u"clients_pro_page_skeleton"_s);
    test::expectNothingClipped(w());
    backend.releaseHeld();
    // Accented initials sort after "z": character codes, no collation.
    ASSERT_TRUE(test::waitUntil([&] { return shownNames().size() == 5; }));
    EXPECT_EQ(shownNames(), (QStringList{u"Atelier Lumière"_s, u"Bureau Tel"_s, u"Galerie Vernet"_s,
                                         u"zinc bar"_s, u"Éditions du Quai"_s}));
    EXPECT_TRUE(test::findByText(page, u"Bloqué"_s));
    EXPECT_TRUE(test::findByText(page, u"MENSUELLE"_s));
    const auto* request = backend.lastRequest("GET", "/clients-pro/by-resto/r1");
    EXPECT_EQ(request->queryItem(u"limit"_s), u"200"_s);
    test::saveSnapshot(w(), u"clients_pro_page_cards"_s);
    test::expectNothingClipped(w());
}

TEST_F(ClientsProPageTest, TheSearchAndTheChipsNarrowTheListAndSurviveLeavingThePage) {
    backend.on("GET", "/clients-pro/by-resto/r1", StandInResponse::json(accounts()));
    open();
    ASSERT_TRUE(test::waitUntil([&] { return shownNames().size() == 5; }));

    // Stored 150 ms after the last key, capitals and spaces aside; the telephone is searched...
    test::replaceText(page->searchField()->edit(), u"  72 18 "_s);
    // Pins the delay from both sides: after 149 ms the five cards are still there, and one more
    // millisecond leaves a single one. Trimmed to "72 18", the query is found inside "06 72 18 44
    // 90".
    session.clock->advance(149ms);
    test::flushEvents();
    EXPECT_EQ(shownNames().size(), 5);
    session.clock->advance(1ms);
    ASSERT_TRUE(test::waitUntil([&] { return shownNames() == QStringList{u"Bureau Tel"_s}; }));
    // ...the town is not.
    search(u"villeurbanne"_s);
    ASSERT_TRUE(test::waitForText(page, u"Aucun résultat"_s));
    EXPECT_TRUE(test::findByText(page, u"Aucun client pro ne correspond à votre recherche."_s));

    search(u"ATELIER"_s);
    ASSERT_TRUE(test::waitUntil([&] { return shownNames() == QStringList{u"Atelier Lumière"_s}; }));
    // The chip adds to the query instead of replacing it: "ATELIER" alone finds Atelier Lumière,
    // but that account is not blocked, so nothing passes both.
    chip(u"Bloqué"_s);
    ASSERT_TRUE(test::waitForText(page, u"Aucun résultat"_s));
    test::saveSnapshot(w(), u"clients_pro_page_aucun_resultat"_s);
    test::expectNothingClipped(w());
    // Clearing the query leaves the status in force, so the one blocked account comes back and not
    // all five.
    search(QString());
    ASSERT_TRUE(test::waitUntil([&] { return shownNames() == QStringList{u"Bureau Tel"_s}; }));
    // One status at a time: were "Bloqué" still on, Bureau Tel would stay beside Galerie Vernet.
    // The INACTIF of the JSON goes by "Désactivé" on the chip.
    chip(u"Désactivé"_s);
    ASSERT_TRUE(test::waitUntil([&] { return shownNames() == QStringList{u"Galerie Vernet"_s}; }));
    search(u"vernet"_s);
    EXPECT_EQ(backend.count("GET", "/clients-pro/by-resto/r1"), 1);  // filtering asks for nothing

    // A new page shows the kept query in its field and the kept status.
    delete page;
    // Built on the same scope, which still holds both filters. Nothing is typed or clicked on this
    // page before the checks, so what it shows can only come from there.
    page = place(new ClientsProPage(scope()));
    EXPECT_EQ(page->searchField()->edit()->text(), u"vernet"_s);
    // Chips are looked up by the number of their enum value written as text, not by their label.
    EXPECT_TRUE(test::findByName<KitFilterChips>(page, u"clientsProStatutChips"_s)
                    ->chip(QString::number(int(ClientsProStatutFilter::inactif)))
                    ->isChecked());
    ASSERT_TRUE(test::waitUntil([&] { return shownNames() == QStringList{u"Galerie Vernet"_s}; }));
    // The cross empties the query at once.
    test::click(test::findByName<QWidget>(page->searchField(), u"listSearchClear"_s));
    // Read right after the click with the clock left alone, so the cross does not go through the
    // 150 ms delay.
    EXPECT_EQ(scope().read(clientsProFilterProvider).searchQuery, QString());
}

TEST_F(ClientsProPageTest, AnEmptyEstablishmentSaysSoAndAFailureRetries) {
    backend.on("GET", "/clients-pro/by-resto/r1", StandInResponse::json(QJsonArray{}));
    open({390, 844});
    ASSERT_TRUE(test::waitForText(page, u"Aucun client pro"_s));
    EXPECT_TRUE(test::findByText(page, u"Ajoutez votre premier client pro avec le bouton +."_s));
    test::saveSnapshot(w(), u"clients_pro_page_vide"_s);
    test::expectNothingClipped(w());

    // Registering the same path again changes what the next request gets; the page keeps its empty
    // list until something asks again.
    backend.on("GET", "/clients-pro/by-resto/r1",
               StandInResponse::json(QJsonObject{{"detail", "Refusé."}}, 400));
    // Makes the provider load anew, which brings the 400 and its own text to the page.
    scope().invalidate(clientsProListProvider);
    ASSERT_TRUE(test::waitForText(page, u"Refusé."_s));
    test::expectNothingClipped(w());
    // The good answer has to be in place before "Réessayer" is clicked, as the click sends the
    // request.
    backend.on("GET", "/clients-pro/by-resto/r1", StandInResponse::json(accounts()));
    ASSERT_TRUE(test::clickText(page, u"Réessayer"_s));
    ASSERT_TRUE(test::waitUntil([&] { return shownNames().size() == 5; }));
    test::saveSnapshot(w(), u"clients_pro_page_mobile"_s);
    test::expectNothingClipped(w());
}

}  // namespace
}  // namespace tavik::clients_pro
