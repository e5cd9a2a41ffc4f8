// The exceptional closures page over the stand-in back-end: the list and its cards, a closure
// written then listed again, the server's refusals shown in the sheet, deletion, two quick saves,
// and a write answered once another establishment is current.

#include "core/state/current_context_providers.h"
#include "features/staff/settings/pages/settings_conges_page.h"
#include "features/staff/settings/state/resto_closures_controller.h"
#include "features/staff/settings/widgets/closure_card.h"
#include "features/staff/settings/widgets/closure_edit_sheet.h"
#include "router/app_router.h"
#include "router/route_names.h"
#include "shared/components/tavik_modal.h"
#include "shared/components/tavik_sheet_footer.h"
#include "shared/components/toggle_switch.h"
#include "shared/widgets/day_picker_sheet.h"
#include "support/achats/factures_fixture.h"
#include "support/async_test.h"
#include "support/settings/settings_screen.h"
#include "support/widget_test.h"

#include <gtest/gtest.h>

#include <QCalendarWidget>
#include <QJsonArray>
#include <QJsonDocument>
#include <QPointer>
#include <QPushButton>

using namespace std::chrono_literals;
using namespace Qt::StringLiterals;

namespace tavik::settings {
namespace {

using test::StandInResponse;

// Builds a closure as the back-end sends it. The status is given by the caller and not worked out
// from the dates, so both must be chosen to agree with the test clock. By default there is no
// message and both bookings and orders are blocked.
QJsonObject congesClosure(const char* id, const char* start, const char* end, const char* status,
                          int impacted = 0, const QJsonValue& message = QJsonValue::Null,
                          bool bookings = true, bool orders = true) {
    return QJsonObject{{"id", id},
                       {"start_date", start},
                       {"end_date", end},
                       {"message", message},
                       {"block_reservations", bookings},
                       {"block_online_ordering", orders},
                       {"status", status},
                       {"impacted_reservations_count", impacted},
                       {"impacted_reservations", QJsonArray()}};
}

// Wraps closures in the "items" object of the list answer, in the order given.
QJsonObject congesList(const QList<QJsonObject>& closures) {
    QJsonArray items;
    for (const QJsonObject& closure : closures) {
        items.append(closure);
    }
    return QJsonObject{{"items", items}};
}

// The clock stands at 2 March 2026 (see SettingsScreenTest).
const QJsonObject kCongesEnCours =
    congesClosure("f-travaux", "2026-03-01", "2026-03-03", "EN_COURS", 0,
                  "Travaux de la terrasse : la salle reste ouverte.", false, true);
// Two affected bookings call for the plural banner, where kCongesPassee has one for the singular.
// The overlap test also relies on these dates, as it picks 22 March to fall inside them.
const QJsonObject kCongesAVenir =
    congesClosure("f-hiver", "2026-03-20", "2026-03-25", "A_VENIR", 2,
                  "Nous sommes en congés. Merci de votre fidélité, à très vite ! "
                  "Nous rouvrons le 26 mars avec la nouvelle carte de printemps, "
                  "et une terrasse refaite à neuf pour les beaux jours.");
const QJsonObject kCongesPassee = congesClosure("f-fevrier", "2026-02-01", "2026-02-03", "TERMINEE", 1);

// Opens the page on a window with a prepared back-end and gathers the lookups the tests share.
// Most steps are asynchronous, so the tests wait for a visible result before they go on.
class CongesPageTest : public test::SettingsScreenTest {
  protected:
    SettingsCongesPage* open(const QList<QJsonObject>& closures, QSize size = {1280, 900}) {
        // The list answer is registered before the page exists, so that it is ready when the list
        // is first asked for.
        backend.on("GET", "/restos/r1/fermetures", StandInResponse::json(congesList(closures)));
        startSettings(size, std::nullopt, std::nullopt, {test::signedInOwnerOverride()});
        // The router is attached so that a test can follow a button that leaves the page and read
        // the resulting location.
        scope().read(appRouterProvider)->attach(scope());
        auto* page = place(new SettingsCongesPage(scope()));
        // Waits for the add button only; tests that count cards wait for those separately.
        EXPECT_TRUE(test::waitUntil([&] { return named(u"conges-ajouter"_s) != nullptr; }));
        return page;
    }
    template <class W = QWidget>
    W* named(const QString& name, QWidget* root = nullptr) {
        // Without a root the whole window is searched. A failed card lookup passed as root would
        // do the same and could find another card's button, so check the card first where that
        // matters.
        root = root ? root : w();
        for (W* found : root->findChildren<W*>(name)) {
            // Widgets hidden within the window are passed over, so a null result means that
            // nothing by that name is shown.
            if (found->isVisibleTo(w())) {
                return found;
            }
        }
        return nullptr;
    }
    // Waits for the edit sheet to be the content of the top modal and for its animations to end.
    // Returns null if it does not appear, which is why callers assert the result.
    ClosureEditSheet* sheet() {
        QPointer<TavikModalOverlay> modal;
        // The modal is read again on each turn and kept for use after the wait; QPointer clears
        // itself if the overlay is deleted while events run.
        if (!test::waitUntil([&] {
                return (modal = topModal()) != nullptr && qobject_cast<ClosureEditSheet*>(modal->content());
            })) {
            return nullptr;
        }
        // Clicks wait for the dialog to have settled.
        EXPECT_TRUE(test::waitForAnimations(w()));
        return qobject_cast<ClosureEditSheet*>(modal->content());
    }
    // Presses the footer's main button and returns without waiting for an answer, which lets a
    // test press twice in a row.
    void saveSheet(ClosureEditSheet* edit) {
        test::click(edit->findChild<TavikSheetFooter*>()->primaryButton());
    }
    // An empty text stands for no error, so tests can wait for it to become non-empty.
    QString dateError(ClosureEditSheet* edit) { return edit->dateError().value_or(QString()); }
    // Gives an empty object when no such request was made, so that a comparison with the expected
    // body fails instead of dereferencing null.
    QJsonObject lastBody(const QByteArray& method, const QString& path) {
        const auto* request = backend.lastRequest(method, path);
        return request ? QJsonDocument::fromJson(request->body).object() : QJsonObject();
    }
};

TEST_F(CongesPageTest, EmptyListShowsTheExplanationAndTheEmptyState) {
    open({});
    ASSERT_TRUE(test::waitForText(w(), u"Aucune fermeture prévue"_s));
    EXPECT_NE(test::findByText(w(), u"Ajoutez une période pour vos congés ou un jour férié."_s), nullptr);
    EXPECT_NE(named(u"congesExplicationCard"_s), nullptr);
    EXPECT_TRUE(w()->findChildren<ClosureCard*>().isEmpty());
    test::saveSnapshot(w(), u"conges_vide"_s);
    test::expectNothingClipped(w());
}

TEST_F(CongesPageTest, CardsShowStatusBlockingsMessageAndImpact) {
    // The closures are served out of date order on purpose of the check below: upcoming, past,
    // then current.
    open({kCongesAVenir, kCongesPassee, kCongesEnCours});
    ASSERT_TRUE(test::waitUntil([&] { return w()->findChildren<ClosureCard*>().size() == 3; }));
    QStringList titles;
    for (ClosureCard* card : w()->findChildren<ClosureCard*>()) {
        titles << test::shownText(card->findChild<QWidget*>(u"closureCardTitle"_s));
    }
    // The cards must follow the first day of each closure, 1 February, 1 March, 20 March, and not
    // the order of the answer.
    EXPECT_EQ(titles, (QStringList{u"Du 01/02/2026 au 03/02/2026"_s, u"Du 01/03/2026 au 03/03/2026"_s,
                                   u"Du 20/03/2026 au 25/03/2026"_s}));
    QWidget* travaux = named(u"closureCard-f-travaux"_s);
    EXPECT_NE(test::findByText(travaux, u"En cours"_s), nullptr);
    // This closure blocks orders only, so the bookings label must be missing. It also has no
    // affected booking, hence no banner.
    EXPECT_EQ(test::findByText(travaux, u"Réservations bloquées"_s), nullptr);
    EXPECT_NE(test::findByText(travaux, u"Commandes bloquées"_s), nullptr);
    EXPECT_EQ(named(u"closureImpactBanner"_s, travaux), nullptr);
    const QPointer<QWidget> hiver = named(u"closureCard-f-hiver"_s);
    EXPECT_NE(test::findByText(hiver, u"À venir"_s), nullptr);
    EXPECT_TRUE(
        test::shownText(named(u"closureImpactText"_s, hiver)).startsWith(u"2 réservations sont déjà"_s));
    // One booking takes the singular, and a closure that is over still shows its banner.
    EXPECT_TRUE(test::shownText(named(u"closureImpactText"_s, named(u"closureCard-f-fevrier"_s)))
                    .startsWith(u"1 réservation est déjà"_s));
    EXPECT_NE(test::findByText(named(u"closureCard-f-fevrier"_s), u"Terminée"_s), nullptr);
    test::saveSnapshot(w(), u"conges_trois"_s);
    test::expectNothingClipped(w());
    // The banner's button must lead to the reservations page, which is read from the router
    // attached in open().
    test::click(named<QPushButton>(u"conges-voir-reservations"_s, hiver));
    EXPECT_TRUE(test::waitUntil([&] {
        return scope().read(appRouterProvider)->router().location() ==
               RouteNames::staffExploitationReservations;
    }));
}

TEST_F(CongesPageTest, ANewClosureIsWrittenThenTheListReadAgain) {
    open({});
    test::click(named(u"conges-ajouter"_s));
    const QPointer<ClosureEditSheet> edit = sheet();
    ASSERT_NE(edit, nullptr);
    // With the clock at 2 March 2026, a new closure starts and ends today, and the days on offer
    // run to the same date three years later.
    EXPECT_EQ(edit->debut(), QDate(2026, 3, 2));
    EXPECT_EQ(edit->fin(), QDate(2026, 3, 2));
    EXPECT_EQ(edit->premiereDate(), QDate(2026, 3, 2));
    EXPECT_EQ(edit->derniereDate(), QDate(2029, 3, 2));
    // The picker bears the sheet's texts and offers the sheet's days.
    test::click(named(u"closure-sheet-date-fin"_s));
    // The picker opens as a modal above the sheet, so the top modal is now the picker while the
    // sheet stays alive underneath.
    ASSERT_TRUE(
        test::waitUntil([&] { return qobject_cast<DayPickerSheet*>(topModal()->content()) != nullptr; }));
    auto* picker = qobject_cast<DayPickerSheet*>(topModal()->content());
    EXPECT_NE(test::findByText(picker, u"Dernier jour de fermeture"_s), nullptr);
    EXPECT_EQ(picker->calendar()->minimumDate(), QDate(2026, 3, 2));
    EXPECT_EQ(picker->calendar()->maximumDate(), QDate(2029, 3, 2));
    picker->calendar()->setSelectedDate(QDate(2026, 3, 4));
    test::click(test::findByText(picker, u"Valider"_s));
    // The chosen day reaches the sheet only once the picker is confirmed and events have run; edit
    // is tested first in case the sheet was deleted meanwhile.
    ASSERT_TRUE(test::waitUntil([&] { return edit && edit->fin() == QDate(2026, 3, 4); }));

    const QJsonObject saved = congesClosure("f-new", "2026-03-02", "2026-03-04", "EN_COURS", 0);
    // The closure in this answer says 0 affected bookings while the count beside it says 2.
    backend.on(
        "POST", "/restos/r1/fermetures",
        StandInResponse::json(QJsonObject{{"closure", saved}, {"impacted_reservations_count", 2}}, 201));
    QJsonObject listed = saved;
    listed["impacted_reservations_count"] = 2;
    // Replaces the first, empty list before saving, because the page reads the list again once the
    // write has succeeded.
    backend.on("GET", "/restos/r1/fermetures", StandInResponse::json(congesList({listed})));
    // A message made of spaces must be sent as null, as the body below shows.
    test::replaceText(named(u"closure-sheet-message"_s), u"   "_s);
    // Two quick presses send one request.
    saveSheet(edit);
    saveSheet(edit);
    // The second read follows the answered write, so by now the requests can be counted without
    // stopping too early.
    ASSERT_TRUE(backend.waitForRequests("GET", "/restos/r1/fermetures", 2));
    EXPECT_EQ(backend.count("POST", "/restos/r1/fermetures"), 1);
    // The whole body is compared, so an extra key would fail the test as surely as a missing one.
    EXPECT_EQ(lastBody("POST", "/restos/r1/fermetures"), (QJsonObject{{"start_date", "2026-03-02"},
                                                                      {"end_date", "2026-03-04"},
                                                                      {"message", QJsonValue::Null},
                                                                      {"block_reservations", true},
                                                                      {"block_online_ordering", true}}));
    // value(0) gives an empty text when there is no toast, so the comparison fails without an
    // out-of-range access.
    EXPECT_EQ(
        waitToasts().value(0),
        u"Fermeture enregistrée | Vos clients ne pourront pas commander ni réserver sur cette période."_s);
    ASSERT_TRUE(test::waitUntil([&] { return named(u"closureCard-f-new"_s) != nullptr; }));
    EXPECT_TRUE(test::shownText(named(u"closureImpactText"_s)).startsWith(u"2 réservations"_s));
}

TEST_F(CongesPageTest, LocalChecksAndServerRefusalsShowInTheSheet) {
    open({kCongesEnCours, kCongesAVenir});
    test::click(named(u"conges-ajouter"_s));
    const QPointer<ClosureEditSheet> edit = sheet();
    ASSERT_NE(edit, nullptr);
    // Both checks at once, before any request.
    edit->choisirJour(true, QDate(2026, 3, 10));
    edit->choisirJour(false, QDate(2026, 3, 8));
    // Both switches start on for a new closure, so one click on each leaves nothing blocked.
    test::click(named(u"closure-sheet-bloque-reservations"_s));
    test::click(named(u"closure-sheet-bloque-commandes"_s));
    saveSheet(edit);
    // Lets a request go out if one was wrongly started, so that the count of zero below means
    // something.
    test::flushEvents();
    EXPECT_EQ(dateError(edit), u"La date de fin doit être après la date de début"_s);
    ASSERT_TRUE(edit) << "edit went while the events ran";
    EXPECT_EQ(edit->blocageError(), u"Choisissez au moins un blocage"_s);
    test::saveSnapshot(edit, u"conges_sheet_erreurs"_s);
    EXPECT_EQ(backend.count("POST", "/restos/r1/fermetures"), 0);
    // A first day after the last one moves the last one.
    ASSERT_TRUE(edit) << "edit went while the events ran";
    edit->choisirJour(true, QDate(2026, 3, 22));
    EXPECT_EQ(edit->fin(), QDate(2026, 3, 22));
    // Turning one blocking back on clears its error at once, without another save.
    test::click(named(u"closure-sheet-bloque-commandes"_s));
    ASSERT_TRUE(edit) << "edit went while the events ran";
    EXPECT_FALSE(edit->blocageError().has_value());

    // The server's own text, "Chevauchement.", must not be what the user reads: the sheet words
    // the refusal from the code.
    backend.on("POST", "/restos/r1/fermetures",
               StandInResponse::json(test::settingsCodeJson(u"CLOSURE_OVERLAP"_s, u"Chevauchement."_s), 409));
    saveSheet(edit);
    ASSERT_TRUE(test::waitUntil([&] { return edit && !edit->isSaving() && !dateError(edit).isEmpty(); }));
    // The sheet now holds 22 March alone, which lies between 20 and 25 March, so the closure in
    // the way can be named from the list already read.
    EXPECT_EQ(dateError(edit), u"Cette période chevauche la fermeture du 20/03/2026 au 25/03/2026"_s);
    // No closure held overlaps: the generic text.
    edit->choisirJour(true, QDate(2026, 4, 10));
    saveSheet(edit);
    ASSERT_TRUE(test::waitUntil([&] { return edit && !edit->isSaving() && !dateError(edit).isEmpty(); }));
    EXPECT_EQ(dateError(edit), u"Cette période chevauche une fermeture déjà enregistrée"_s);
    backend.on("POST", "/restos/r1/fermetures",
               StandInResponse::json(test::settingsCodeJson(u"CLOSURE_IN_PAST"_s, u"Passé."_s), 422));
    saveSheet(edit);
    ASSERT_TRUE(test::waitUntil([&] { return edit && !edit->isSaving() && !dateError(edit).isEmpty(); }));
    EXPECT_EQ(dateError(edit), u"Une fermeture ne peut pas commencer dans le passé"_s);
    // Three saves reached the server: two overlaps and one date in the past. The save stopped by
    // the local checks sent nothing, and no refusal caused the list to be read again.
    EXPECT_EQ(backend.count("POST", "/restos/r1/fermetures"), 3);
    EXPECT_EQ(backend.count("GET", "/restos/r1/fermetures"), 1);
    // A refused save leaves the sheet open, so the entries can be corrected.
    EXPECT_NE(topModal(), nullptr);
}

TEST_F(CongesPageTest, EditingAClosureAlreadyUnderWayKeepsItsFirstDay) {
    open({kCongesEnCours, kCongesAVenir});
    test::click(named<QPushButton>(u"closureModifier"_s, named(u"closureCard-f-travaux"_s)));
    const QPointer<ClosureEditSheet> edit = sheet();
    ASSERT_NE(edit, nullptr);
    EXPECT_NE(test::findByText(edit, u"Modifier la fermeture"_s), nullptr);
    // The first day on offer goes back to 1 March, before today, so that the closure's own start
    // can be kept.
    EXPECT_EQ(edit->premiereDate(), QDate(2026, 3, 1));
    EXPECT_FALSE(named<ToggleSwitch>(u"closure-sheet-bloque-reservations"_s)->isChecked());
    // The closure being edited is never named as the overlapped one.
    backend.on("PUT", "/restos/r1/fermetures/f-travaux",
               StandInResponse::json(test::settingsCodeJson(u"CLOSURE_OVERLAP"_s), 409));
    saveSheet(edit);
    ASSERT_TRUE(test::waitUntil([&] { return edit && !edit->isSaving() && !dateError(edit).isEmpty(); }));
    // The period sent, 1 to 3 March, meets only the closure being edited, hence the general text.
    EXPECT_EQ(dateError(edit), u"Cette période chevauche une fermeture déjà enregistrée"_s);
    backend.on("PUT", "/restos/r1/fermetures/f-travaux",
               StandInResponse::json(test::settingsCodeJson(u"CLOSURE_NOT_FOUND"_s), 404));
    saveSheet(edit);
    // Waits for the new wording, because the overlap error from the save before could still be
    // showing.
    ASSERT_TRUE(
        test::waitUntil([&] { return dateError(edit).startsWith(u"Cette fermeture n'existe plus."_s); }));
    EXPECT_EQ(dateError(edit),
              u"Cette fermeture n'existe plus. Fermez cette fenêtre et rechargez la liste."_s);
    test::click(named(u"closureSheetClose"_s));
    ASSERT_TRUE(test::waitUntil([&] { return topModal() == nullptr; }));
    // The refusals were told in the sheet alone, and closing it adds no toast.
    EXPECT_TRUE(toasts().isEmpty());
}

TEST_F(CongesPageTest, DeletingAsksThenListsAgainAndTellsAClosureGoneMeanwhile) {
    open({kCongesEnCours, kCongesAVenir});
    const QPointer<QWidget> hiver = named(u"closureCard-f-hiver"_s);
    test::click(named<QPushButton>(u"closureSupprimer"_s, hiver));
    ASSERT_TRUE(test::waitUntil([&] { return topModal() != nullptr; }));
    EXPECT_NE(test::findByText(topModal(), u"Supprimer cette fermeture ?"_s), nullptr);
    ASSERT_TRUE(test::waitForAnimations(w()));
    test::click(test::findByText(topModal(), u"Annuler"_s));
    ASSERT_TRUE(test::waitUntil([&] { return topModal() == nullptr; }));
    // Cancelling the question must not send the deletion.
    EXPECT_EQ(backend.count("DELETE", "/restos/r1/fermetures/f-hiver"), 0);

    backend.on("DELETE", "/restos/r1/fermetures/f-hiver",
               StandInResponse::json(test::settingsCodeJson(u"CLOSURE_NOT_FOUND"_s), 404));
    test::click(named<QPushButton>(u"closureSupprimer"_s, hiver));
    ASSERT_TRUE(test::waitUntil([&] { return topModal() != nullptr; }));
    ASSERT_TRUE(test::waitForAnimations(w()));
    test::click(test::findByText(topModal(), u"Supprimer"_s));
    EXPECT_EQ(waitToasts().value(0), u"Suppression impossible | Cette fermeture n'existe plus."_s);
    // A refused deletion does not read the list again: the only read is the one made on opening.
    EXPECT_EQ(backend.count("GET", "/restos/r1/fermetures"), 1);

    // Empties the toasts so that the next value(0) is the toast of the second attempt.
    clearToasts();
    // The answer is held back so that the card can be examined while its deletion is under way.
    backend.on("DELETE", "/restos/r1/fermetures/f-hiver", StandInResponse::empty().heldUntilReleased());
    backend.on("GET", "/restos/r1/fermetures", StandInResponse::json(congesList({kCongesEnCours})));
    // The cards were built again after the refusal: they show on the next turn of the loop.
    QPointer<QPushButton> supprimer;
    // The card is looked up afresh, since the widget found at the start of the test may have been
    // replaced.
    ASSERT_TRUE(test::waitUntil([&] {
        QWidget* card = named(u"closureCard-f-hiver"_s);
        return card && (supprimer = named<QPushButton>(u"closureSupprimer"_s, card)) != nullptr;
    }));
    test::click(supprimer);
    ASSERT_TRUE(test::waitUntil([&] { return topModal() != nullptr; }));
    ASSERT_TRUE(test::waitForAnimations(w()));
    test::click(test::findByText(topModal(), u"Supprimer"_s));
    ASSERT_TRUE(backend.waitForHeld(1));
    ASSERT_TRUE(test::waitUntil([&] { return named(u"closureDeleting"_s) != nullptr; }));
    // Returns null when the card is not shown, which keeps the button search from falling back to
    // the whole window.
    const auto modifier = [&](const QString& card) -> QPushButton* {
        QWidget* shown = named(card);
        return shown ? named<QPushButton>(u"closureModifier"_s, shown) : nullptr;
    };
    ASSERT_TRUE(test::waitUntil(
        [&] { return modifier(u"closureCard-f-hiver"_s) && modifier(u"closureCard-f-travaux"_s); }));
    // Only the card being deleted is locked; the other one stays editable.
    EXPECT_FALSE(modifier(u"closureCard-f-hiver"_s)->isEnabled());
    EXPECT_TRUE(modifier(u"closureCard-f-travaux"_s)->isEnabled());
    backend.releaseHeld();
    EXPECT_EQ(waitToasts().value(0),
              u"Fermeture supprimée | Vos clients peuvent de nouveau commander et réserver sur ces dates."_s);
    // The remaining card comes from the shorter list registered above, read after the deletion.
    EXPECT_TRUE(test::waitUntil([&] { return w()->findChildren<ClosureCard*>().size() == 1; }));
}

TEST_F(CongesPageTest, AWriteAnsweredAfterASwitchTouchesNeitherList) {
    // The second establishment's list is registered first, so that it is ready when the switch
    // asks for it.
    backend.on("GET", "/restos/r2/fermetures", StandInResponse::json(congesList({kCongesPassee})));
    open({kCongesAVenir});
    test::click(named(u"conges-ajouter"_s));
    const QPointer<ClosureEditSheet> edit = sheet();
    ASSERT_NE(edit, nullptr);
    // Holding the answer leaves the write pending while the current establishment changes.
    backend.on(
        "POST", "/restos/r1/fermetures",
        StandInResponse::json(
            QJsonObject{{"closure", congesClosure("f-r1", "2026-03-02", "2026-03-02", "EN_COURS")}}, 201)
            .heldUntilReleased());
    saveSheet(edit);
    ASSERT_TRUE(backend.waitForHeld(1));
    switchResto(u"r2"_s);
    // Waiting for r2's read before releasing the answer fixes the order under test: the switch
    // first, then the reply to r1's write.
    ASSERT_TRUE(backend.waitForRequests("GET", "/restos/r2/fermetures", 1));
    backend.releaseHeld();
    ASSERT_TRUE(edit) << "edit went while the events ran";
    // Either outcome will do, a sheet that is gone or one that has finished saving.
    ASSERT_TRUE(test::waitUntil([&] { return !edit || !edit->isSaving(); }));
    // Something that must not happen gives no signal to wait for, so events run for a while to let
    // a mistaken read of r1 show up in the count.
    test::runEventsFor(200ms);
    // r1 is not listed again, and r2's list is its own.
    EXPECT_EQ(backend.count("GET", "/restos/r1/fermetures"), 1);
    // Reads the controller's state itself: it must hold r2's one closure, f-fevrier, and not the
    // f-r1 just written.
    const AsyncValue<QList<RestoClosure>> held = scope().read(restoClosuresControllerProvider);
    ASSERT_TRUE(held.hasValue());
    ASSERT_EQ(held.value().size(), 1);
    EXPECT_EQ(held.value().first().id, u"f-fevrier"_s);
}

// Shows the cards, then the sheet, in a window 390 wide and checks that nothing is clipped in
// either state.
TEST_F(CongesPageTest, LaysOutOnAPhone) {
    open({kCongesEnCours, kCongesAVenir, kCongesPassee}, {390, 844});
    // Waits for all three cards, as a snapshot taken earlier could miss some and the clipping
    // check would skip them.
    ASSERT_TRUE(test::waitUntil([&] { return w()->findChildren<ClosureCard*>().size() == 3; }));
    test::saveSnapshot(w(), u"conges_trois_390"_s);
    test::expectNothingClipped(w());
    test::click(named(u"conges-ajouter"_s));
    ClosureEditSheet* edit = sheet();
    ASSERT_NE(edit, nullptr);
    ASSERT_TRUE(test::waitForAnimations(w()));
    test::saveSnapshot(w(), u"conges_sheet_390"_s);
    test::expectNothingClipped(w());
}

}  // namespace
}  // namespace tavik::settings
