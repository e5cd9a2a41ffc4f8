// The establishment switcher of the sidebar: shown for an account with several establishments,
// refusing while offline sales wait, switching then opening the dashboard, and the refusals'
// texts.

#include "features/staff/shell/widgets/staff_resto_switcher.h"
#include "app/tavik_app.h"
#include "core/offline/offline_outbox_store.h"
#include "core/state/current_context_providers.h"
#include "core/state/mes_etablissements_provider.h"
#include "core/toast/toast_notifier.h"
#include "features/staff/shell/pages/staff_shell_page.h"
#include "platform/async/launch.h"
#include "router/app_router.h"
#include "shared/components/tavik_modal.h"
#include "shared/widgets/navigation/side_navigation_frame.h"
#include "support/async_test.h"
#include "support/auth/auth_app_harness.h"
#include "support/widget_test.h"

#include <gtest/gtest.h>

#include <QJsonArray>
#include <QPointer>

namespace tavik::shell {
namespace {

using namespace Qt::StringLiterals;
using test::StandInResponse;

UserModel patron() {
    UserModel user;
    user.id = u"u1"_s;
    user.firstName = u"Camille"_s;
    user.lastName = u"Moreau"_s;
    user.role = UserRole::patron;
    user.isActive = true;
    user.idResto = u"r1"_s;
    return user;
}

// One establishment as the backend lists it. Without a fifth argument the town is a JSON null,
// which is distinct from the blank string given to r2 below.
QJsonObject lien(const char* id, const char* nom, bool active, QJsonValue ville = QJsonValue::Null) {
    return QJsonObject{
        {"resto_id", id}, {"nom", nom}, {"role", "PATRON"}, {"is_active", active}, {"ville", ville}};
}

// Exactly one of the two establishments is flagged active when activeId is r1 or r2. The town of
// r2 is two spaces on purpose, to exercise a tile without a usable town.
QJsonObject mesEtablissements(const char* activeId = "r1") {
    return QJsonObject{
        {"etablissements", QJsonArray{lien("r1", "Le Bistrot des Halles", QString("r1") == activeId, "Paris"),
                                      lien("r2", "Le Petit Comptoir", QString("r2") == activeId, "  ")}},
        {"groupe", QJsonObject{{"id", "g1"},
                               {"nom", "Maison Moreau"},
                               {"mon_role_groupe", "PROPRIETAIRE"},
                               {"nb_etablissements", 2}}}};
}

// The profile the backend returns for the same person. It serves both as the user inside a
// successful switch and as the answer of /users/me after a failed one, with restoId telling which
// establishment the server holds as current.
QJsonObject userOn(const char* restoId) {
    return QJsonObject{{"id", "u1"},         {"first_name", "Camille"}, {"last_name", "Moreau"},
                       {"role", "PATRON"},   {"is_active", true},       {"must_change_password", false},
                       {"id_resto", restoId}};
}

class SwitcherTest : public ::testing::Test {
  protected:
    void start() {
        h = std::make_unique<test::AuthAppHarness>(AuthStateUnauthenticated{});
        // Registered before the sign-in, so that the list of establishments can be answered as
        // soon as the session opens. The switcher waited for below shows for an account with
        // several of them.
        h->backend.on("GET", "/me/etablissements", StandInResponse::json(mesEtablissements()));
        ASSERT_TRUE(h->reach(u"/auth"_s));
        h->auth().set(AuthStateAuthenticatedUser{patron(), u"access-1"_s, u"refresh-1"_s, {}});
        ASSERT_TRUE(h->reach(u"/staff/dashboard"_s));
        // switcher() returns null until the shell and its side panel exist, so the condition can
        // be polled from the moment the dashboard is reached.
        ASSERT_TRUE(test::waitUntil([&] { return switcher() != nullptr && switcher()->isVisible(); }));
        ASSERT_TRUE(test::waitForAnimations(h->app.get()));
    }
    void goTo(const QString& path) {
        launch(h->app.get(), h->container->read(appRouterProvider)->router().go(path));
        ASSERT_TRUE(h->reach(path));
    }
    // Looked up again at each call and never stored, since a change of session or establishment
    // may rebuild the shell and leave an old pointer dangling.
    QWidget* sidebar() {
        auto* shell = test::findByName<StaffShellPage>(h->app.get(), u"StaffShellPage"_s);
        return shell ? shell->frame()->sidePanel() : nullptr;
    }
    StaffRestoSwitcher* switcher() {
        return sidebar() ? test::findByName<StaffRestoSwitcher>(sidebar(), u"staffRestoSwitcher"_s) : nullptr;
    }
    // Returns the content of the first open modal, or null if none appears in time. GoogleTest's
    // ASSERT macros need a function returning void, so the failure is passed on as a null pointer
    // that the caller asserts on.
    QWidget* openSheet() {
        test::click(switcher());
        if (!test::waitUntil([&] { return !TavikModalOverlay::openIn(h->app.get()).isEmpty(); })) {
            return nullptr;
        }
        (void)test::waitForAnimations(h->app.get());
        return TavikModalOverlay::openIn(h->app.get()).first()->content();
    }
    // Opens the sheet, clicks the tile with this object name and waits for the sheet to close.
    // What the choice sets off may still be running on return, so callers wait for the toast or
    // the location they expect.
    void choose(const QString& tile) {
        QWidget* sheet = openSheet();
        ASSERT_NE(sheet, nullptr);
        test::click(test::findByName<QWidget>(sheet, tile));
        ASSERT_TRUE(test::waitUntil([&] { return TavikModalOverlay::openIn(h->app.get()).isEmpty(); }));
    }
    void addOfflineSales(int count, const QString& restoId) {
        OfflineOutboxStore& outbox = *h->container->read(offlineOutboxStoreProvider);
        for (int i = 0; i < count; ++i) {
            OfflineOutboxEntry entry;
            // The key joins establishment and index, as in k-r1-0, k-r1-1, k-r2-0. Distinct keys
            // matter because upsert would replace an entry stored under the same key, and the
            // count in the refusal would then be too low.
            entry.idempotencyKey = u"k-%1-%2"_s.arg(restoId).arg(i);
            entry.idResto = restoId;
            entry.typePaiement = u"ESPECES"_s;
            entry.capturedAt = entry.createdAt = QDateTime(QDate(2026, 3, 5), QTime(12, 0), Qt::UTC);
            entry.displayLabel = u"Comptoir"_s;
            outbox.upsert(entry);
        }
    }
    void dismissToasts() {
        ToastNotifier& toasts = h->container->notifier(toastNotifierProvider);
        // The sum of the two lists is a new list, so dismissing a toast does not disturb the
        // iteration. Waiting toasts are included, otherwise one of them could come up once its
        // predecessor is gone.
        for (const ToastConfig& t : h->container->read(toastNotifierProvider) + toasts.waiting()) {
            toasts.dismiss(t.id);
        }
    }
    bool toastShown(const QString& line) {
        // Compares a whole line, written as title, bar and message, so a toast with the right
        // message under another title does not count.
        return test::waitUntil([&] { return h->toasts().contains(line); });
    }

    // Empty until start() runs, which each test calls first. GoogleTest builds a new fixture for
    // each test, so backend answers, outbox and toasts do not carry over.
    std::unique_ptr<test::AuthAppHarness> h;
};

TEST_F(SwitcherTest, TheSheetListsTheEstablishmentsAndTheGroupView) {
    start();
    EXPECT_TRUE(test::waitForText(switcher(), u"Le Bistrot des Halles"_s));
    EXPECT_TRUE(test::waitForText(switcher(), u"Groupe Maison Moreau"_s));
    // Le Bistrot des Halles gives L and B, the first letters of its first two words.
    EXPECT_EQ(test::findByName<EtablissementPastille>(switcher(), u"etablissementPastille"_s)->monogramme(),
              u"LB"_s);
    const QPointer<QWidget> sheet = openSheet();
    ASSERT_NE(sheet, nullptr);
    EXPECT_NE(test::findByText(sheet, u"Changer d'établissement"_s), nullptr);
    EXPECT_NE(test::findByText(sheet, u"Paris · Patron"_s), nullptr);
    // A blank town shows the role alone.
    QWidget* other = test::findByName<QWidget>(sheet, u"etablissementTile_r2"_s);
    EXPECT_NE(test::findByText(other, u"Patron"_s), nullptr);
    EXPECT_NE(test::findByText(sheet, u"Comparatif du jour · Maison Moreau"_s), nullptr);
    test::saveSnapshot(h->app.get(), u"staff_resto_switcher_sheet"_s);
    // Placed after the snapshot because this check tries the window at other sizes.
    test::expectNothingClipped(h->app.get());

    // The current establishment only closes the sheet.
    test::click(test::findByName<QWidget>(sheet, u"etablissementTile_r1"_s));
    ASSERT_TRUE(test::waitUntil([&] { return TavikModalOverlay::openIn(h->app.get()).isEmpty(); }));
    // Pending events are run before the absence of a request and of a toast is checked; otherwise
    // one still queued would go unnoticed.
    test::flushEvents();
    EXPECT_EQ(h->backend.requests("POST", "/me/switch-etablissement").size(), 0);
    EXPECT_TRUE(h->toasts().isEmpty());

    // The group's view.
    choose(u"vueGroupeTile"_s);
    ASSERT_TRUE(h->reach(u"/staff/groupe"_s));
}

TEST_F(SwitcherTest, UnsynchronisedOfflineSalesRefuseTheSwitch) {
    start();
    // The counts differ so that the message tells which sales are counted: 3 is the current
    // establishment alone, 2 would be the target and 5 the whole outbox.
    addOfflineSales(3, u"r1"_s);
    addOfflineSales(2, u"r2"_s);
    choose(u"etablissementTile_r2"_s);
    ASSERT_TRUE(
        toastShown(u"Encaissements hors-ligne à régler | 3 encaissement(s) hors-ligne non synchronisé(s) "
                   u"sur cet établissement. Synchronisez-les avant de basculer."_s))
        << h->toasts().join(u"\n"_s).toStdString();
    EXPECT_EQ(h->backend.requests("POST", "/me/switch-etablissement").size(), 0);
    const QList<ToastConfig> shown = h->container->read(toastNotifierProvider);
    ASSERT_FALSE(shown.isEmpty());
    ASSERT_TRUE(shown.last().action.has_value());
    EXPECT_EQ(shown.last().action->label(), u"Voir"_s);
    // The action of the toast is pressed directly rather than clicked on screen; it must lead to
    // the page where the waiting sales are synchronised.
    shown.last().action->press();
    ASSERT_TRUE(h->reach(u"/staff/offline/sync"_s));
}

TEST_F(SwitcherTest, ASwitchOpensTheDashboardOfTheNewEstablishment) {
    start();
    // Leaves the dashboard first. Without this step, reaching /staff/dashboard after the switch
    // would prove nothing, as start() already ends there.
    goTo(u"/staff/aide"_s);
    h->backend.on(
        "POST", "/me/switch-etablissement",
        StandInResponse::json(QJsonObject{{"user", userOn("r2")}, {"resto_id", "r2"}, {"role", "PATRON"}}));
    // Takes over from the answer registered in start(). A list read again after the switch then
    // flags r2 as active, in line with the user returned by the POST.
    h->backend.on("GET", "/me/etablissements", StandInResponse::json(mesEtablissements("r2")));
    choose(u"etablissementTile_r2"_s);
    ASSERT_TRUE(h->reach(u"/staff/dashboard"_s));
    EXPECT_EQ(h->backend.lastRequest("POST", "/me/switch-etablissement")->jsonObject(),
              (QJsonObject{{"resto_id", "r2"}}));
    EXPECT_TRUE(toastShown(u"Établissement | Vous êtes maintenant sur Le Petit Comptoir"_s));
    EXPECT_TRUE(test::waitForText(switcher(), u"Le Petit Comptoir"_s));
    EXPECT_EQ(h->container->read(currentRestoIdProvider), u"r2"_s);
}

TEST_F(SwitcherTest, RefusalsAndUncertainOutcomesShowTheirTexts) {
    start();
    const QString impossible = u"Changement d'établissement impossible | "_s;
    const struct {
        const char* name;
        StandInResponse answer;
        // Answer to /users/me, set where the outcome of the switch is in doubt. A 403 or 409 with
        // a known code is a plain refusal. After a 500 the profile decides: still on r1, the
        // switch did not happen; unreadable, the current establishment is unknown and the toast
        // changes title and advice.
        std::optional<StandInResponse> profile;
        QString toast;
    } cases[] = {
        {"not linked", StandInResponse::json(test::errorJson(u"SWITCH_SANS_LIEN"_s), 403), std::nullopt,
         impossible + u"Vous n'êtes pas rattaché à cet établissement."_s},
        {"publisher staff", StandInResponse::json(test::errorJson(u"SWITCH_STAFF_INTERDIT"_s), 403),
         std::nullopt, impossible + u"Les comptes Tavik passent par l'espace d'administration."_s},
        {"invalid link", StandInResponse::json(test::errorJson(u"SWITCH_LIEN_ADMIN_INVALIDE"_s), 409),
         std::nullopt, impossible + u"Ce rattachement est invalide. Contactez le support."_s},
        {"server failure, still on the first", StandInResponse::json(QJsonObject{}, 500),
         StandInResponse::json(userOn("r1")), impossible + u"Une erreur est survenue, réessayez."_s},
        {"server failure, profile unreadable", StandInResponse::json(QJsonObject{}, 500),
         StandInResponse::json(QJsonObject{}, 404),
         u"Établissement indéterminé | Impossible de confirmer l'établissement actif. Rechargez "
         u"l'application "
         u"avant de continuer à encaisser."_s},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        h->backend.on("POST", "/me/switch-etablissement", c.answer);
        if (c.profile) {
            h->backend.on("GET", "/users/me", *c.profile);
        }
        choose(u"etablissementTile_r2"_s);
        EXPECT_TRUE(toastShown(c.toast)) << h->toasts().join(u"\n"_s).toStdString();
        // The cases share one session that starts on the dashboard, so a failed switch must leave
        // the location as it was.
        EXPECT_EQ(h->location(), u"/staff/dashboard"_s);
        EXPECT_TRUE(test::waitUntil([&] { return switcher() && switcher()->isVisible(); }));
        // Clears the screen before the next case, since three more cases use the same title and a
        // leftover toast would blur which refusal is being shown.
        dismissToasts();
    }
}

}  // namespace
}  // namespace tavik::shell
