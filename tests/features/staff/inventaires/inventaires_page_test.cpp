// The stock-takes list over the stand-in back-end: cards, filters kept across pages, the grid's
// columns, creation and deletion with their confirmations and refusals.

#include "features/staff/stocks/inventaires/inventaires_page.h"
#include "features/staff/stocks/inventaires/state/inventaires_providers.h"
#include "features/staff/stocks/inventaires/widgets/inventory_count_card.h"

#include "core/state/current_context_providers.h"
#include "router/app_router.h"
#include "shared/components/tavik_modal.h"
#include "shared/widgets/icon_button.h"
#include "shared/widgets/list_search_field.h"
#include "support/achats/factures_fixture.h"
#include "support/async_test.h"
#include "support/staff_screen_test.h"
#include "support/widget_test.h"

#include <QJsonArray>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

namespace tavik::stocks {
namespace {

using test::StandInResponse;

// A fixed instant in UTC for the fake clock. The creation test converts it to local time to check
// the date that is sent, so the tests don't depend on the machine's time zone.
const QDateTime kInventairesNow(QDate(2025, 3, 20), QTime(9, 0), Qt::UTC);
const char* const kInventairesList = "/stock-inventory-counts/by-resto/r1";

// The created_at and updated_at stamps are the same for each count, so the order of the cards can
// only come from date_inventaire. The total stays at 42 lines whatever the counters say, and an
// empty user stands for a count without a known creator.
QJsonObject inventairesListCount(const QString& id, const QString& date, const QString& statut, int comptees,
                                 int ecarts, const QString& user = u"user-camille"_s) {
    return QJsonObject{{"id", id},
                       {"statut", statut},
                       {"date_inventaire", date},
                       {"id_resto", "r1"},
                       {"id_user", user},
                       {"total_lignes", 42},
                       {"lignes_comptees", comptees},
                       {"lignes_avec_ecart", ecarts},
                       {"created_at", "2025-03-01T07:00:00Z"},
                       {"updated_at", "2025-03-01T07:00:00Z"}};
}

// Sent as February, March, January, which is neither newest nor oldest first, so the page has to
// sort. Only "c-mars" is still open and can be deleted. The deletion test takes element 0,
// "c-fev", as the list that remains.
QJsonArray inventairesListSample() {
    return QJsonArray{inventairesListCount(u"c-fev"_s, u"2025-02-14T08:00:00"_s, u"VALIDE"_s, 42, 1),
                      inventairesListCount(u"c-mars"_s, u"2025-03-12T07:30:00"_s, u"EN_COURS"_s, 30, 4),
                      inventairesListCount(u"c-jan"_s, u"2025-01-05T08:00:00"_s, u"VALIDE"_s, 42, 0, u""_s)};
}

class InventairesPageTest : public test::StaffScreenTest {
  protected:
    // Starts the container on the first call only. A later call in the same test places a new page
    // over the same providers, which is how the filter test leaves and comes back; its rights and
    // size arguments are then ignored. The router is attached because some tests check where a
    // click leads.
    InventairesPage* open(PermissionSet rights = {PermissionCode::stockRead,
                                                  PermissionCode::inventaireRegister},
                          QSize size = {1280, 800}) {
        if (!container) {
            start(std::move(rights), size, kInventairesNow, {test::signedInOwnerOverride()});
            scope().read(appRouterProvider)->attach(scope());
        }
        return place(new InventairesPage(scope()));
    }
    // Returns the ids of the counts, not the visible titles, in the order the page gives its
    // cards.
    QStringList cardTitles(InventairesPage* page) {
        QStringList titles;
        for (InventoryCountCard* card : page->cards()) {
            titles << card->countId();
        }
        return titles;
    }
    // Gives nullptr for a count that is not shown. The callers dereference the result at once, so
    // they first wait until the list has arrived.
    InventoryCountCard* card(InventairesPage* page, const QString& id) {
        for (InventoryCountCard* c : page->cards()) {
            if (c->countId() == id) {
                return c;
            }
        }
        return nullptr;
    }
};

TEST_F(InventairesPageTest, ShowsTheCountsNewestFirstWithTheirCountersAndOnlyOpenOnesDeletable) {
    // The answer is held back so that the skeleton can be seen; otherwise the list could replace
    // it before the check.
    backend.on("GET", kInventairesList, StandInResponse::json(inventairesListSample()).heldUntilReleased());
    // Who created a count is named as the team's list names them.
    backend.on("GET", "/users/by-resto/r1",
               StandInResponse::json(QJsonArray{QJsonObject{{"id", "user-camille"},
                                                            {"first_name", "Camille"},
                                                            {"last_name", "Moreau"},
                                                            {"email", "camille@bistrot-halles.fr"},
                                                            {"role", "PATRON"},
                                                            {"is_active", true}}}));
    InventairesPage* page = open();
    // Makes sure the request has reached the back-end and is being held before looking for the
    // skeleton.
    ASSERT_TRUE(backend.waitForHeld(1));
    ASSERT_TRUE(test::waitUntil([&] { return test::findByName<QWidget>(page, u"inventairesSkeleton"_s); }));
    backend.releaseHeld();
    ASSERT_TRUE(test::waitForText(page, u"Inventaire du 12/03/2025"_s));
    EXPECT_EQ(cardTitles(page), (QStringList{u"c-mars"_s, u"c-fev"_s, u"c-jan"_s}));
    EXPECT_NE(test::findByText(page, u"30 / 42 comptées"_s), nullptr);
    EXPECT_NE(test::findByText(page, u"4 écarts"_s), nullptr);
    EXPECT_NE(test::findByText(page, u"1 écart"_s), nullptr);
    EXPECT_NE(test::findByText(page, u"0 écarts"_s), nullptr);
    // The name comes from a second request, so it may appear after the cards and has to be waited
    // for.
    EXPECT_TRUE(test::waitForText(page, u"Créé par Camille Moreau"_s));
    EXPECT_EQ(test::findByText(page, u"Créé par user-camille"_s), nullptr) << "never the person's id";
    // The user may delete counts in both checks. The difference comes from the status: "c-mars" is
    // being entered, "c-fev" is validated.
    EXPECT_NE(card(page, u"c-mars"_s)->deleteButton(), nullptr);
    EXPECT_EQ(card(page, u"c-fev"_s)->deleteButton(), nullptr);
    EXPECT_TRUE(page->createButton()->isVisible());
    test::saveSnapshot(w(), u"inventaires_liste_desktop"_s);
    EXPECT_TRUE(test::expectNothingClipped(w()));

    // Tapping a card opens its count.
    test::click(card(page, u"c-fev"_s));
    // The click was on a validated count, which opens like an open one. The router's location is
    // polled, as the navigation may need a few event turns.
    ASSERT_TRUE(test::waitUntil([&] {
        return scope().read(appRouterProvider)->router().location() == u"/staff/stocks/inventaires/c-fev"_s;
    }));
}

TEST_F(InventairesPageTest, WithoutTheRightToCountNothingIsCreatedOrDeleted) {
    backend.on("GET", kInventairesList, StandInResponse::json(inventairesListSample()));
    // Has the right to read but not to count, on a phone-sized window.
    InventairesPage* page = open({PermissionCode::stockRead}, {390, 844});
    ASSERT_TRUE(test::waitForText(page, u"Inventaire du 12/03/2025"_s));
    EXPECT_FALSE(page->createButton()->isVisible());
    // "c-mars" is an open count, and its button shows in the test above, so here it is the missing
    // right that hides it.
    EXPECT_EQ(card(page, u"c-mars"_s)->deleteButton(), nullptr);
    EXPECT_EQ(page->gridColumns(), 1);
    test::saveSnapshot(w(), u"inventaires_liste_390"_s);
    EXPECT_TRUE(test::expectNothingClipped(w()));
}

TEST_F(InventairesPageTest, TheGridTakesOneTwoOrThreeColumnsByWidth) {
    backend.on("GET", kInventairesList, StandInResponse::json(inventairesListSample()));
    InventairesPage* page = open();
    ASSERT_TRUE(test::waitForText(page, u"Inventaire du 12/03/2025"_s));
    // Widths on both sides of each limit: two columns begin at 767 and three at 1200.
    const std::pair<int, int> widths[] = {{766, 1}, {767, 2}, {1199, 2}, {1200, 3}};
    for (const auto& [width, columns] : widths) {
        w()->resize(width, 800);
        // A plain copy for the lambda, as capturing a structured binding is not allowed before
        // C++20.
        const int expected = columns;
        EXPECT_TRUE(test::waitUntil([&] { return page->gridColumns() == expected; })) << width;
        // Laying the grid out again must neither lose nor duplicate cards.
        EXPECT_EQ(page->cards().size(), 3);
    }
    EXPECT_EQ(inventairesGridColumns(766), 1);
    EXPECT_EQ(inventairesGridColumns(1200), 3);
}

TEST_F(InventairesPageTest, FiltersNarrowTheListAndAreKeptWhenThePageIsOpenedAgain) {
    backend.on("GET", kInventairesList, StandInResponse::json(inventairesListSample()));
    InventairesPage* page = open();
    ASSERT_TRUE(test::waitForText(page, u"Inventaire du 12/03/2025"_s));
    test::typeText(page->searchField()->edit(), u"02/2025"_s);
    test::flushEvents();
    // The text is in the field but the fake clock has not moved, so the search is still waiting
    // and the list is unchanged.
    EXPECT_EQ(page->cards().size(), 3);
    // Lets the search delay pass. "02/2025" then matches only 14/02/2025.
    session.clock->advance(150ms);
    ASSERT_TRUE(test::waitUntil([&] { return page->cards().size() == 1; }));
    EXPECT_EQ(cardTitles(page), QStringList{u"c-fev"_s});
    // The one count left by the search is validated, so asking for those being entered as well
    // leaves nothing: the filters add up.
    ASSERT_TRUE(test::clickText(page, u"En cours"_s));
    ASSERT_TRUE(test::waitForText(page, u"Aucun résultat"_s));
    EXPECT_NE(test::findByText(page, u"Aucun inventaire ne correspond à vos filtres."_s), nullptr);
    // Sets the range straight on the notifier, which spares the test the date picker. The page has
    // to follow a change it did not make itself.
    scope()
        .notifier(inventairesFilterProvider)
        .setDateRange(InventairesDateRange{QDate(2025, 2, 1), QDate(2025, 2, 28)});
    ASSERT_TRUE(test::waitForText(page, u"01/02 – 28/02"_s));
    test::saveSnapshot(w(), u"inventaires_liste_filtres"_s);
    EXPECT_TRUE(test::expectNothingClipped(w()));

    // A search typed just before leaving does not reach the filter.
    test::typeText(page->searchField()->edit(), u"x"_s);
    // Destroys the page while the "x" is still waiting for its delay.
    delete page;
    // Twice the delay that applied the first search, so a timer that outlived the page would have
    // fired by now and changed the filter.
    session.clock->advance(300ms);
    EXPECT_EQ(scope().read(inventairesFilterProvider).searchQuery, u"02/2025"_s);
    // The container still exists, so only the page is new, and what it shows comes from the filter
    // provider.
    InventairesPage* again = open();
    EXPECT_EQ(again->searchField()->edit()->text(), u"02/2025"_s);
    ASSERT_TRUE(test::waitForText(again, u"01/02 – 28/02"_s));
    EXPECT_NE(test::findByText(again, u"Aucun résultat"_s), nullptr);
    // Lifts the status filter only. The search and the February range stay, and "c-fev" matches
    // both.
    ASSERT_TRUE(test::clickText(again, u"Tous"_s));
    ASSERT_TRUE(test::waitUntil([&] { return again->cards().size() == 1; }));
    // The cross clears the range.
    test::click(test::findByName<IconButton>(again, u"inventairesDateClear"_s));
    // The button goes back to its neutral label once no range is set.
    ASSERT_TRUE(test::waitForText(again, u"Période"_s));
    EXPECT_FALSE(scope().read(inventairesFilterProvider).dateRange.has_value());
}

TEST_F(InventairesPageTest, CreatingAfterTheConfirmationOpensTheNewCount) {
    backend.on("GET", kInventairesList, StandInResponse::json(QJsonArray{}));
    // The id in this answer is the one the page must navigate to at the end.
    backend.on("POST", "/stock-inventory-counts/",
               StandInResponse::json(
                   inventairesListCount(u"c-new"_s, u"2025-03-20T10:00:00"_s, u"EN_COURS"_s, 0, 0), 201));
    InventairesPage* page = open();
    ASSERT_TRUE(test::waitForText(page, u"Aucun inventaire"_s));
    // "Annuler" sends nothing.
    test::click(page->createButton());
    ASSERT_TRUE(test::waitUntil([&] { return topModal() != nullptr; }));
    ASSERT_TRUE(test::waitForText(w(), u"Créer un nouvel inventaire ?"_s));
    test::saveSnapshot(w(), u"inventaires_creer_confirmation"_s);
    // Looked up inside the modal, so that the same word elsewhere in the window can't be clicked
    // instead.
    ASSERT_TRUE(test::clickText(topModal(), u"Annuler"_s));
    ASSERT_TRUE(test::waitUntil([&] { return topModal() == nullptr; }));
    // Checked once the modal has closed, when the cancelled choice has been dealt with.
    EXPECT_EQ(backend.count("POST", "/stock-inventory-counts/"), 0);

    test::click(page->createButton());
    ASSERT_TRUE(test::waitUntil([&] { return topModal() != nullptr; }));
    ASSERT_TRUE(test::clickText(topModal(), u"Créer"_s));
    ASSERT_TRUE(backend.waitForRequests("POST", "/stock-inventory-counts/", 1));
    // The local date and time, without an offset.
    const QJsonObject body = backend.lastRequest("POST", "/stock-inventory-counts/")->jsonObject();
    EXPECT_EQ(body.value("id_resto"_L1).toString(), u"r1"_s);
    const QString sent = body.value("date_inventaire"_L1).toString();
    // A text without an offset is read as local time, so this holds only if the local clock time
    // was sent. At one hour ahead of UTC, for example, 09:00 UTC has to leave as 10:00.
    EXPECT_EQ(QDateTime::fromString(sent, Qt::ISODateWithMs), kInventairesNow.toLocalTime());
    // Needed besides the comparison above: QDateTime compares instants, so a UTC text ending in Z
    // would have passed it.
    EXPECT_FALSE(sent.endsWith(u'Z'));
    ASSERT_TRUE(test::waitUntil([&] {
        return scope().read(appRouterProvider)->router().location() == u"/staff/stocks/inventaires/c-new"_s;
    }));
    // The second GET is the list being loaded again after the creation.
    EXPECT_TRUE(backend.waitForRequests("GET", kInventairesList, 2));
}

TEST_F(InventairesPageTest, CreationRefusalsAndAMissingRestaurantAreToldApart) {
    backend.on("GET", kInventairesList, StandInResponse::json(QJsonArray{}));
    // The server's own message, "Interdit", is not what the user gets to read: the toast below has
    // the application's wording for a 403.
    backend.on("POST", "/stock-inventory-counts/",
               StandInResponse::json(QJsonObject{{"detail", QJsonObject{{"message", "Interdit"}}}}, 403));
    InventairesPage* page = open();
    ASSERT_TRUE(test::waitForText(page, u"Aucun inventaire"_s));
    test::click(page->createButton());
    ASSERT_TRUE(test::waitUntil([&] { return topModal() != nullptr; }));
    ASSERT_TRUE(test::clickText(topModal(), u"Créer"_s));
    // A toast is listed as its title and its message joined by " | ".
    ASSERT_TRUE(
        test::waitUntil([&] { return toasts().contains(u"Création impossible | Action non autorisée."_s); }));

    // The restaurant is overridden when the container is built, so the screen has to be taken down
    // and started afresh. open() could not pass that override on.
    stop();
    // The id is an empty text and not std::nullopt: it must count as no restaurant too, or a POST
    // would leave with an empty id_resto.
    start({PermissionCode::stockRead, PermissionCode::inventaireRegister}, {1280, 800}, kInventairesNow,
          {test::signedInOwnerOverride(),
           currentRestoIdProvider.overrideWithValue(std::optional<QString>(u""_s))});
    page = place(new InventairesPage(scope()));
    // Forgets the refused POST of the first half, so that the zero at the end is about this
    // attempt only.
    backend.clearRequests();
    test::click(page->createButton());
    ASSERT_TRUE(test::waitUntil([&] { return topModal() != nullptr; }));
    ASSERT_TRUE(test::clickText(topModal(), u"Créer"_s));
    // This toast has a title and no message, hence the text ending after the separator.
    ASSERT_TRUE(test::waitUntil([&] { return toasts().contains(u"Aucun établissement sélectionné | "_s); }));
    EXPECT_EQ(backend.count("POST", "/stock-inventory-counts/"), 0);
}

TEST_F(InventairesPageTest, DeletingAsksFirstAndARefusalLeavesTheList) {
    backend.on("GET", kInventairesList, StandInResponse::json(inventairesListSample()));
    // A 409 means the count can no longer be deleted, for instance because it was validated
    // elsewhere while this list still showed it as open.
    backend.on("DELETE", "/stock-inventory-counts/c-mars",
               StandInResponse::json(QJsonObject{{"detail", QJsonObject{{"message", "Validé"}}}}, 409));
    InventairesPage* page = open();
    ASSERT_TRUE(test::waitForText(page, u"Inventaire du 12/03/2025"_s));
    test::click(card(page, u"c-mars"_s)->deleteButton());
    ASSERT_TRUE(test::waitUntil([&] { return topModal() != nullptr; }));
    ASSERT_TRUE(test::waitForText(
        w(), u"L'inventaire du 12/03/2025 sera définitivement supprimé. Cette action est irréversible."_s));
    EXPECT_TRUE(test::expectNothingClipped(w()));
    ASSERT_TRUE(test::clickText(topModal(), u"Supprimer"_s));
    ASSERT_TRUE(test::waitUntil([&] {
        return toasts().contains(u"Suppression impossible | Cet inventaire ne peut pas être supprimé."_s);
    }));
    // The card must stay after a refusal: it may not be taken away before the server has agreed.
    EXPECT_EQ(page->cards().size(), 3);
    // One GET in all, so the refusal did not trigger a reload either.
    EXPECT_EQ(backend.count("GET", kInventairesList), 1);

    backend.on("DELETE", "/stock-inventory-counts/c-mars", StandInResponse::empty(204));
    // Set before the click, as a successful deletion loads the list again. It also leaves out
    // "c-jan", so a page that merely removed the deleted card would show two cards and not the one
    // expected below.
    backend.on("GET", kInventairesList, StandInResponse::json(QJsonArray{inventairesListSample().at(0)}));
    test::click(card(page, u"c-mars"_s)->deleteButton());
    ASSERT_TRUE(test::waitUntil([&] { return topModal() != nullptr; }));
    ASSERT_TRUE(test::clickText(topModal(), u"Supprimer"_s));
    ASSERT_TRUE(test::waitUntil([&] { return toasts().contains(u"Inventaire supprimé | "_s); }));
    ASSERT_TRUE(test::waitUntil([&] { return page->cards().size() == 1; }));
}

TEST_F(InventairesPageTest, AFailedLoadOffersARetry) {
    // The error shows without moving the fake clock, so the page reports this 403 without waiting
    // for a back-off.
    backend.on("GET", kInventairesList,
               StandInResponse::json(QJsonObject{{"detail", QJsonObject{{"message", "Accès refusé"}}}}, 403));
    InventairesPage* page = open();
    ASSERT_TRUE(test::waitUntil([&] { return test::findByName<QWidget>(page, u"inventairesError"_s); }));
    EXPECT_TRUE(test::expectNothingClipped(w()));
    // Changed before the click, since the retry sends the request again.
    backend.on("GET", kInventairesList, StandInResponse::json(inventairesListSample()));
    ASSERT_TRUE(test::clickText(page, u"Réessayer"_s));
    ASSERT_TRUE(test::waitForText(page, u"Inventaire du 12/03/2025"_s));
}

}  // namespace
}  // namespace tavik::stocks
