// The discounts page over the stand-in back-end: the usage chips and what they ask, the details
// sheet, the deletion and its refusals, and the creation hook.

#include "features/staff/ventes/pages/remises_page.h"
#include "features/staff/ventes/state/sales_filter_notifiers.h"
#include "features/staff/ventes/state/sales_list_providers.h"
#include "features/staff/ventes/ventes_fixtures.h"
#include "features/staff/ventes/widgets/ventes_other_area_screens.h"
#include "shared/components/tavik_modal.h"
#include "theme/context_extensions.h"
#include "ventes_page_fixture.h"

#include <algorithm>

#include <QAbstractButton>

namespace tavik::ventes::page_test {
namespace {

using namespace Qt::StringLiterals;
using namespace fixtures;
using test::StandInResponse;

// Checks the discounts page against a fixed list of three rows, two unused and one used, which
// SetUp serves whatever the query says. Since filtering doesn't change those rows, the tests judge
// a filter by the requests recorded and by the filter provider's state. Single discounts,
// deletions and refusals get their own answers, registered before the click that needs them. To
// tell whether the list was read again, a test counts the list requests just before an action and
// compares afterwards.
QJsonObject remiseNamed(const QString& id, const QString& status, const QString& user) {
    QJsonObject r = remiseJson(id, status);
    r["user_name"] = user;
    return r;
}

class RemisesPageTest : public VentesPageTest {
  protected:
    void SetUp() override {
        // The base goes first, so the list answer is registered on the back-end it leaves ready.
        VentesPageTest::SetUp();
        backend.on("GET", "/remises/by-resto/r1/search",
                   StandInResponse::json(remisesPageJson(
                       QJsonArray{remiseNamed(u"rm1"_s, u"NON_UTILISEE"_s, u"Léa Roux"_s),
                                  remiseNamed(u"rm2"_s, u"UTILISEE"_s, u"Thomas Petit"_s),
                                  remiseNamed(u"rm3"_s, u"NON_UTILISEE"_s, u"Julien Lefèvre"_s)},
                       3)));
    }
    RemisesPage* openPage(QSize size = {1280, 800}) {
        // Kept so that page() can reach the page later without each test holding it.
        shown = open<RemisesPage>([](Scope s) { return new RemisesPage(s); }, size);
        return shown;
    }
    RemisesPage* page() { return shown; }
    // Null until openPage has run, so page() is of use only after it.
    RemisesPage* shown = nullptr;
    // Callers use the result without a null check, so call it once the list has shown and a search
    // has surely gone out. Ask again after each action: it is the latest search at the time of the
    // call.
    const test::RecordedRequest* lastSearch() {
        return backend.lastRequest("GET", "/remises/by-resto/r1/search");
    }
    QList<QWidget*> deleteButtons() {
        QList<QWidget*> out;
        // findChildren returns hidden widgets too, so only the buttons really on screen are kept.
        // The deletion test takes the first as rm1's and the last as rm3's; rm2 is used and has
        // none.
        for (QWidget* b : w()->findChildren<QWidget*>(u"remiseDelete"_s)) {
            if (b->isVisible()) {
                out << b;
            }
        }
        return out;
    }
};

TEST_F(RemisesPageTest, ChipsFilterByUsageWithTheirCounts) {
    openPage();
    ASSERT_TRUE(test::waitForText(w(), u"Léa Roux"_s));
    // The whole history: no bounds, no status.
    EXPECT_FALSE(lastSearch()->hasQueryItem(u"date_from"_s));
    EXPECT_FALSE(lastSearch()->hasQueryItem(u"date_to"_s));
    EXPECT_FALSE(lastSearch()->hasQueryItem(u"usage_status"_s));
    EXPECT_EQ(lastSearch()->queryItem(u"limit"_s), u"50"_s);
    // Only the discounts not used yet can be deleted.
    EXPECT_EQ(deleteButtons().size(), 2);
    // The chip gives its label and its count together; 2 matches the unused rows rm1 and rm3.
    EXPECT_EQ(
        test::findByName<QWidget>(w(), u"remiseChip_NON_UTILISEE"_s)->property("shownTexts").toStringList(),
        (QStringList{u"Non utilisées"_s, u"2"_s}));
    test::saveSnapshot(w(), u"ventes_remises_desktop"_s);
    EXPECT_TRUE(test::expectNothingClipped(w()));

    // A search and a second page are set first, so that the chip clicked below has one thing to
    // keep and one to reset.
    scope().notifier(remisesFilterProvider).setQuery(u"chef"_s);
    // The 120 passed here allows a next page, but the server says 3 in all, so offset 50 lies past
    // the end and the page may ask again by itself.
    scope().notifier(remisesFilterProvider).pageSuivante(120);
    // The next page is asked for (a later request may follow it: look among all of them).
    ASSERT_TRUE(test::waitUntil([&] {
        const QList<test::RecordedRequest> searches = backend.requests("GET", "/remises/by-resto/r1/search");
        return std::any_of(searches.cbegin(), searches.cend(), [](const test::RecordedRequest& search) {
            return search.queryItem(u"offset"_s) == u"50"_s;
        });
    }));
    // Lets such a follow-up request go out and settle, so that it doesn't mix with the one the
    // chip causes.
    test::runEventsFor(std::chrono::milliseconds(100));
    // click() runs the button's handlers before it returns when they are directly connected, so
    // the state is read on the next line without a wait.
    test::findByName<QAbstractButton>(w(), u"remiseChip_UTILISEE"_s)->click();
    // Status, search and offset in that order: the chip changes the first, keeps "chef" and goes
    // back to the first page.
    EXPECT_EQ(scope().read(remisesFilterProvider), (RemisesFilterState{u"UTILISEE"_s, u"chef"_s, 0}));
    ASSERT_TRUE(test::waitUntil([&] { return lastSearch()->queryItem(u"usage_status"_s) == u"UTILISEE"_s; }));
    EXPECT_EQ(lastSearch()->queryItem(u"offset"_s), u"0"_s);
    EXPECT_EQ(lastSearch()->queryItem(u"q"_s), u"chef"_s);
    // Read once more after the request has gone out: sending it must not have moved the filter.
    EXPECT_EQ(scope().read(remisesFilterProvider), (RemisesFilterState{u"UTILISEE"_s, u"chef"_s, 0}));
}

// The name typed, the day and the order picked come back in the list on a desk; a phone keeps
// who gave it, its amount and its state.
TEST_F(RemisesPageTest, ARowShowsItsNameItsDayAndItsOrderOnADesk) {
    openPage();
    ASSERT_TRUE(test::waitForText(w(), u"Léa Roux"_s));
    // Column headings and cell values are looked for alike. Inside the loop `shown` is the text
    // sought and hides the fixture's page pointer of the same name.
    for (const QString& shown : {u"Nom"_s, u"Date"_s, u"Commande"_s, u"Geste commercial"_s, u"10/01/26"_s,
                                 u"CMD-0042"_s, u"Attente"_s}) {
        EXPECT_NE(test::findByText(w(), shown), nullptr) << shown.toStdString();
    }
    EXPECT_TRUE(test::expectNothingClipped(w()));
    window->resize(390, 844);
    ASSERT_TRUE(test::waitUntil([&] { return test::findByText(w(), u"Geste commercial"_s) == nullptr; }));
    EXPECT_NE(test::findByText(w(), u"Léa Roux"_s), nullptr);
    EXPECT_TRUE(test::expectNothingClipped(w()));
}

TEST_F(RemisesPageTest, ARowOpensItsDetails) {
    // The detail carries another name than the row does. "CD", from the first two words of "chef
    // de rang", fits none of the names in the list, so finding it shows that the sheet uses the
    // detail answer.
    QJsonObject detail = remiseNamed(u"rm1"_s, u"NON_UTILISEE"_s, u"chef de rang"_s);
    backend.on("GET", "/remises/rm1", StandInResponse::json(detail));
    openPage();
    ASSERT_TRUE(test::waitForText(w(), u"Léa Roux"_s));
    ASSERT_TRUE(test::clickText(w(), u"Léa Roux"_s));
    ASSERT_TRUE(test::waitForText(w(), u"Détails remise"_s));
    // The sheet must have stopped moving before the snapshot and the clipping check, which look at
    // final positions.
    ASSERT_TRUE(test::waitForAnimations(w()));
    EXPECT_NE(test::findByText(w(), u"CD"_s), nullptr);
    EXPECT_NE(test::findByText(w(), u"10 %"_s), nullptr);
    EXPECT_NE(test::findByText(w(), u"CMD-0042"_s), nullptr);
    test::saveSnapshot(w(), u"ventes_remise_detail"_s);
    EXPECT_TRUE(test::expectNothingClipped(w()));
}

TEST_F(RemisesPageTest, DeletionRefusalsAreToldAndSuccessReadsTheListAgain) {
    openPage();
    ASSERT_TRUE(test::waitForText(w(), u"Léa Roux"_s));
    // The last code stands for any the page doesn't know and must give the general message.
    const struct {
        const char* code;
        const char* told;
    } refusals[] = {
        {"REMISE_ALREADY_USED", "Cette remise a déjà été utilisée et ne peut plus être supprimée."},
        {"FORBIDDEN", "Vous n'avez pas la permission de supprimer une remise."},
        {"SOMETHING_ELSE", "Une erreur est survenue, réessayez."},
    };
    for (const auto& refusal : refusals) {
        SCOPED_TRACE(refusal.code);
        backend.on("GET", "/remises/rm1", StandInResponse::json(remiseJson(u"rm1"_s)));
        // Each round answers with the same 409 and the same detail; only the code differs, so the
        // message told has to be chosen from the code.
        backend.on("DELETE", "/remises/rm1",
                   StandInResponse::json(QJsonObject{{"detail", "Refusé"}, {"code", refusal.code}}, 409));
        const int listed = backend.requests("GET", "/remises/by-resto/r1/search").size();
        // A row being deleted loses its button, so a new round waits until both are back;
        // otherwise first() could be rm3's.
        ASSERT_TRUE(test::waitUntil([&] { return deleteButtons().size() == 2; }));
        test::click(deleteButtons().first());
        ASSERT_TRUE(test::waitUntil([&] {
            // The table holds UTF-8 bytes with accents, hence fromUtf8. A toast reads as its
            // title, a bar, then its message.
            return toasts().contains(u"Suppression impossible | "_s + QString::fromUtf8(refusal.told));
        }));
        test::flushEvents();
        // After a refusal no row may stay marked as being deleted, and the list must not have been
        // read again.
        EXPECT_FALSE(page()->deletingId().has_value());
        EXPECT_EQ(backend.requests("GET", "/remises/by-resto/r1/search").size(), listed);
    }

    // While one deletion runs another row's button does nothing.
    backend.on("DELETE", "/remises/rm1", StandInResponse::empty(204).heldUntilReleased());
    ASSERT_TRUE(test::waitUntil([&] { return deleteButtons().size() == 2; }));
    // The rounds above already sent deletions for rm1, so the new one is counted from here.
    const qsizetype deletions = backend.requests("DELETE", "/remises/rm1").size();
    test::click(deleteButtons().first());
    ASSERT_TRUE(
        test::waitUntil([&] { return backend.requests("DELETE", "/remises/rm1").size() == deletions + 1; }));
    EXPECT_NE(test::findByName<QWidget>(w(), u"remiseDeleting"_s), nullptr);
    const int listed = backend.requests("GET", "/remises/by-resto/r1/search").size();
    // rm1 now shows its progress in place of its button, so the one left is rm3's, the button
    // clicked next.
    ASSERT_EQ(deleteButtons().size(), 1);
    test::click(deleteButtons().last());
    test::flushEvents();
    EXPECT_EQ(backend.requests("GET", "/remises/rm3").size(), 0);
    // Only now does the 204 arrive; the count taken while it was held must then grow by one.
    backend.releaseHeld();
    const bool listedAgain = test::waitUntil(
        [&] { return backend.requests("GET", "/remises/by-resto/r1/search").size() == listed + 1; });
    ASSERT_TRUE(listedAgain);
}

TEST_F(RemisesPageTest, TheCreationReadsTheListAgainWhateverItDid) {
    bool opened = false;
    // The container is replaced before the page opens, so that the page finds this opener rather
    // than the usual one.
    container = std::make_unique<ProviderContainer>(
        session.overrides(backend, u"r1"_s,
                          {createRemiseOpenerProvider.overrideWithValue(
                              CreateRemiseOpener([&opened](QWidget*, Scope) -> QCoro::Task<> {
                                  // Finishes at once and creates nothing, yet the list must still
                                  // be read again: the page doesn't wait for a sign of success.
                                  opened = true;
                                  co_return;
                              }))}));
    openPage();
    ASSERT_TRUE(test::waitForText(w(), u"Léa Roux"_s));
    const int listed = backend.requests("GET", "/remises/by-resto/r1/search").size();
    test::click(test::findByName<QWidget>(w(), u"remiseCreate"_s));
    ASSERT_TRUE(test::waitUntil(
        [&] { return backend.requests("GET", "/remises/by-resto/r1/search").size() == listed + 1; }));
    EXPECT_TRUE(opened);
}

TEST_F(RemisesPageTest, PhoneShowsTheEmployeeAmountAndStatus) {
    // Opened narrow from the start, where the test of the rows shrinks a page already shown.
    openPage({390, 844});
    ASSERT_TRUE(test::waitForText(w(), u"Léa Roux"_s));
    EXPECT_EQ(test::findByText(w(), u"Motif"_s), nullptr);
    EXPECT_EQ(test::findByText(w(), u"Portée"_s), nullptr);
    EXPECT_NE(test::findByText(w(), u"Statut"_s), nullptr);
    // The narrow row drops the reason and the scope but keeps deletion for both unused discounts.
    EXPECT_EQ(deleteButtons().size(), 2);
    test::saveSnapshot(w(), u"ventes_remises_phone"_s);
    EXPECT_TRUE(test::expectNothingClipped(w()));
}

}  // namespace
}  // namespace tavik::ventes::page_test
