// The group view and the group access page over the stand-in back-end: the dashboard of the
// chosen day as a table or cards, the switch to another establishment and its refusals, the
// reserved views, the access grid and cards, and the link flows with their reloads.

#include "app/tavik_app.h"
#include "core/offline/offline_outbox_store.h"
#include "core/state/current_context_providers.h"
#include "core/toast/toast_notifier.h"
#include "features/staff/groupe/pages/groupe_acces_page.h"
#include "features/staff/groupe/pages/groupe_dashboard_page.h"
#include "features/staff/groupe/state/groupe_providers.h"
#include "features/staff/groupe/widgets/groupe_acces_views.h"
#include "features/staff/groupe/widgets/groupe_link_form_sheet.h"
#include "platform/async/launch.h"
#include "platform/time/clock.h"
#include "platform/time/clock_provider.h"
#include "router/app_router.h"
#include "shared/components/tavik_modal.h"
#include "shared/components/tavik_sheet_footer.h"
#include "shared/widgets/kit_drop_down.h"
#include "support/async_test.h"
#include "support/auth/auth_app_harness.h"
#include "support/widget_test.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QJsonArray>
#include <QPointer>
#include <QPushButton>

namespace tavik::groupe {
namespace {

using namespace Qt::StringLiterals;
using test::StandInResponse;

// This is the signed-in user of every test here. The id u1 and establishment r1 must agree with
// the other answers below: r1 is the link marked active in groupeMes, and u1 is the first member
// in groupeMembresAnswer.
UserModel groupePatron() {
    UserModel user;
    user.id = u"u1"_s;
    user.firstName = u"Camille"_s;
    user.lastName = u"Moreau"_s;
    user.role = UserRole::patron;
    user.isActive = true;
    user.idResto = u"r1"_s;
    return user;
}

// The role and the town are the same for every link, so two links differ just by id, name and
// which one is active.
QJsonObject groupeLien(const char* id, const char* nom, bool active) {
    return QJsonObject{
        {"resto_id", id}, {"nom", nom}, {"role", "PATRON"}, {"is_active", active}, {"ville", "Paris"}};
}

// The role argument goes out as mon_role_groupe and decides which group views open. The list links
// the user to r1 and r2 while the group counts 3 establishments, which leaves r3 in the group
// without a link. The padlock and the refused switch of the tests rest on that gap.
QJsonObject groupeMes(const char* role) {
    return QJsonObject{
        {"etablissements", QJsonArray{groupeLien("r1", "Le Bistrot des Halles", true),
                                      groupeLien("r2", "Le Petit Comptoir", false)}},
        {"groupe",
         QJsonObject{
             {"id", "g1"}, {"nom", "Maison Moreau"}, {"mon_role_groupe", role}, {"nb_etablissements", 3}}}};
}

// The last three arguments are QJsonValue so that a row can carry null, which differs from zero or
// false: false for caisse is shown as "Caisse fermée", null as "Pas de caisse". Tickets and
// average basket are fixed, the same in each row.
QJsonObject groupeDashboardRow(const char* id, const char* nom, double ca, QJsonValue delta, QJsonValue z,
                               QJsonValue caisse) {
    return QJsonObject{{"resto_id", id},        {"nom", nom},
                       {"ca_ttc_jour", ca},     {"nb_tickets", 42},
                       {"panier_moyen", 18.5},  {"delta_pct_j7", delta},
                       {"z_cloture_veille", z}, {"caisse_ouverte", caisse}};
}

// The totals add up the rows: 3890.4 + 1210 + 905.5 = 6005.9 and 3 x 42 = 126 tickets. The average
// of 7 tickets is not 126 / 3 = 42, so finding "7,0" on the page points to the served average and
// not to one worked out from the totals. The date is fixed whatever day was asked. The name "Café
// du Canal" appears in this answer and not in the other two, so the access tests need this route
// as well.
QJsonObject groupeDashboardAnswer() {
    return QJsonObject{
        {"groupe", QJsonObject{{"id", "g1"}, {"nom", "Maison Moreau"}, {"mon_role_groupe", "PROPRIETAIRE"}}},
        {"date", "2025-03-10"},
        {"date_j7", "2025-03-03"},
        {"etablissements",
         QJsonArray{groupeDashboardRow("r1", "Le Bistrot des Halles", 3890.4, 12.34, true, true),
                    groupeDashboardRow("r2", "Le Petit Comptoir", 1210, -5, QJsonValue::Null, false),
                    groupeDashboardRow("r3", "Café du Canal", 905.5, QJsonValue::Null, QJsonValue::Null,
                                       QJsonValue::Null)}},
        {"totaux",
         QJsonObject{
             {"ca_ttc_jour", 6005.9}, {"nb_tickets", 126}, {"panier_moyen", 47.66}, {"delta_pct_j7", 0}}},
        {"moyenne_parc", QJsonObject{{"nb_etablissements", 3},
                                     {"ca_ttc_jour", 2001.97},
                                     {"nb_tickets", 7},
                                     {"panier_moyen", 47.66}}}};
}

// A null roleGroupe stands for a member with no role in the group. actif is the establishment
// where the member works now; it is set apart from the links, so it can name one that the links do
// not hold.
QJsonObject groupeMembre(const char* id, const char* first, const char* email, QJsonValue roleGroupe,
                         const char* actif, QJsonArray links, bool active = true) {
    return QJsonObject{{"user_id", id},           {"first_name", first},       {"last_name", ""},
                       {"email", email},          {"is_active", active},       {"role_actif", "PATRON"},
                       {"id_resto_actif", actif}, {"role_groupe", roleGroupe}, {"links", links}};
}

// The four members cover the cases of the grid: u1 is linked to all three establishments, u2 to
// two of them with one link as ADMIN, u3 to one, and u4 to none while inactive and with r9,
// outside the group, as current establishment. Tests count on this order for grid rows, cards and
// the member list, so a new member belongs at the end, and even then the counts of 4 and of dashes
// change.
QJsonObject groupeMembresAnswer() {
    const auto link = [](const char* resto, const char* role) {
        return QJsonObject{{"resto_id", resto}, {"role", role}};
    };
    return QJsonObject{
        {"groupe", QJsonObject{{"id", "g1"}, {"nom", "Maison Moreau"}}},
        {"membres", QJsonArray{groupeMembre("u1", "Camille", "camille@halles.fr", "PROPRIETAIRE", "r1",
                                            QJsonArray{link("r1", "PATRON"), link("r2", "PATRON"),
                                                       link("r3", "PATRON")}),
                               groupeMembre("u2", "Inès", "ines@canal.fr", "SUPERVISEUR", "r3",
                                            QJsonArray{link("r3", "MANAGER"), link("r1", "ADMIN")}),
                               groupeMembre("u3", "Paul", "paul@comptoir.fr", QJsonValue::Null, "r2",
                                            QJsonArray{link("r2", "SERVEUR")}),
                               groupeMembre("u4", "Zoé", "", QJsonValue::Null, "r9", QJsonArray{}, false)}}};
}

// Each test gets a new fixture and calls start first, since h is null until then. The helpers wait
// on the event loop instead of reading at once, because pages, answers and modals come in later
// turns of it.
class GroupePagesTest : public ::testing::Test {
  protected:
    // The answers are registered before the sign-in, so that loads set off by it already find
    // them. The order then is the sign-in page, the authenticated state, the staff dashboard, and
    // last the current establishment, which the group pages and the offline check depend on. It
    // returns void because the ASSERT macros need that.
    void start(const char* role = "PROPRIETAIRE", QSize size = {1280, 800}) {
        h = std::make_unique<test::AuthAppHarness>(AuthStateUnauthenticated{}, size);
        h->backend.on("GET", "/me/etablissements", StandInResponse::json(groupeMes(role)));
        h->backend.on("GET", "/groupe/dashboard", StandInResponse::json(groupeDashboardAnswer()));
        h->backend.on("GET", "/groupe/membres", StandInResponse::json(groupeMembresAnswer()));
        ASSERT_TRUE(h->reach(u"/auth"_s));
        h->auth().set(AuthStateAuthenticatedUser{groupePatron(), u"access-1"_s, u"refresh-1"_s, {}});
        ASSERT_TRUE(h->reach(u"/staff/dashboard"_s));
        ASSERT_TRUE(test::waitUntil([&] { return h->container->read(currentRestoIdProvider).has_value(); }));
    }
    // The navigation is launched as an asynchronous task tied to the app, so the wait for the
    // location is what tells that the route was really reached.
    void goTo(const QString& path) {
        launch(h->app.get(), h->container->read(appRouterProvider)->router().go(path));
        ASSERT_TRUE(h->reach(path));
    }
    // Searches the whole app and gives null when no widget has that name. Rows and cards can be
    // built again, so tests look them up anew rather than keep the pointer.
    QWidget* page(const QString& name) { return test::findByName<QWidget>(h->app.get(), name); }
    // Returns the content of the last overlay opened, once its animation is over, or null when
    // none comes in time. Any overlay already open satisfies the wait, so when one sheet follows
    // another the test must first wait for something that belongs to the new one.
    QWidget* openModal() {
        if (!test::waitUntil([&] { return !TavikModalOverlay::openIn(h->app.get()).isEmpty(); })) {
            return nullptr;
        }
        (void)test::waitForAnimations(h->app.get());
        return TavikModalOverlay::openIn(h->app.get()).last()->content();
    }
    bool modalsClosed() {
        return test::waitUntil([&] { return TavikModalOverlay::openIn(h->app.get()).isEmpty(); });
    }
    // The line must equal a whole entry, written as title, " | " and message; a part of the text
    // does not match.
    bool toastShown(const QString& line) {
        return test::waitUntil([&] { return h->toasts().contains(line); });
    }
    // Clears the toasts on screen and those still queued, because toastShown would also accept one
    // left over from an earlier step. The loop runs over the joined list, which is separate from
    // the notifier's own, so dismissing does not disturb it.
    void dismissToasts() {
        ToastNotifier& toasts = h->container->notifier(toastNotifierProvider);
        for (const ToastConfig& t : h->container->read(toastNotifierProvider) + toasts.waiting()) {
            toasts.dismiss(t.id);
        }
    }
    // Clicks the button with that label in the top dialog and requires every overlay to close, not
    // just this one. The texts of the overlays still open are gathered only when that check fails,
    // to show which dialog stayed.
    void confirm(const QString& label) {
        QWidget* dialog = openModal();
        ASSERT_NE(dialog, nullptr);
        ASSERT_TRUE(test::clickText(dialog, label));
        ASSERT_TRUE(modalsClosed()) << [&] {
            QStringList open;
            for (auto* overlay : TavikModalOverlay::openIn(h->app.get())) {
                open << test::shownTexts(overlay->content()).join(u" / "_s);
            }
            return open.join(u"\n"_s).toStdString();
        }();
    }
    // The sales belong to r1, the current establishment, which is the one being left in a switch.
    // Each has its own key, g-0, g-1, g-2 for a count of 3, so that they stand as separate
    // entries.
    void addGroupeOfflineSales(int count) {
        OfflineOutboxStore& outbox = *h->container->read(offlineOutboxStoreProvider);
        for (int i = 0; i < count; ++i) {
            OfflineOutboxEntry entry;
            entry.idempotencyKey = u"g-%1"_s.arg(i);
            entry.idResto = u"r1"_s;
            entry.typePaiement = u"ESPECES"_s;
            entry.capturedAt = entry.createdAt = QDateTime(QDate(2026, 3, 5), QTime(12, 0), Qt::UTC);
            entry.displayLabel = u"Comptoir"_s;
            outbox.upsert(entry);
        }
    }

    // Owns the app, the container and the back-end. Pages that a test builds by hand on the
    // container's scope are deleted before the test ends, so they go before this does.
    std::unique_ptr<test::AuthAppHarness> h;
};

TEST_F(GroupePagesTest, TheDashboardShowsTheChosenDayAsATableThenAsCards) {
    start();
    goTo(u"/staff/groupe"_s);
    const QPointer<QWidget> view = page(u"GroupeDashboardPage"_s);
    ASSERT_NE(view, nullptr);
    ASSERT_TRUE(test::waitForText(view, u"TOTAL groupe"_s));
    EXPECT_TRUE(test::waitForText(view, u"Vue groupe · Maison Moreau"_s));
    // The day comes from the container's clock, not the system's, so the test and the page agree
    // on what today is.
    const QDate today = jourCommercialCourant(h->container->read(clockProvider)->now());
    EXPECT_EQ(h->backend.lastRequest("GET", "/groupe/dashboard")->queryItem(u"jour_commercial"_s),
              today.toString(Qt::ISODate));
    // At 1280 wide the page uses the table; the resize at the end of the test swaps it for cards.
    EXPECT_NE(test::findByName<QWidget>(view, u"groupeDesktopTable"_s), nullptr);
    // The deltas trace back to the answer: 12.34 is rounded to "+12,3 %", -5 gives "-5,0 %", and
    // the 0 of the totals gives "+0,0 %" with a plus sign. The day line comes from the answer's
    // own dates, 10 and 3 March 2025, and not from the day that was requested.
    for (const QString& text : {u"3890,40 €"_s, u"+12,3 %"_s, u"-5,0 %"_s, u"+0,0 %"_s, u"Caisse ouverte"_s,
                                u"Caisse fermée"_s, u"Pas de caisse"_s, u"Moyenne par établissement (3)"_s,
                                u"7,0"_s, u"126"_s, u"lun. 10 mars — comparé au lun. 3 mars"_s}) {
        EXPECT_NE(test::findByText(view, text), nullptr) << text.toStdString();
    }
    EXPECT_TRUE(test::findByName<QPushButton>(view, u"groupeAcces"_s)->isVisible());
    // The current establishment has the check, the unlinked one the padlock.
    EXPECT_NE(test::findByName<QWidget>(page(u"groupeLigne_r1"_s), u"badgeCourant"_s), nullptr);
    // r2 is linked without being the current one, so it must not carry the padlock.
    EXPECT_EQ(test::findByName<QWidget>(page(u"groupeLigne_r2"_s), u"badgeNonRattache"_s), nullptr);
    EXPECT_NE(test::findByName<QWidget>(page(u"groupeLigne_r3"_s), u"badgeNonRattache"_s), nullptr);
    test::saveSnapshot(h->app.get(), u"groupe_dashboard_desktop"_s);
    test::expectNothingClipped(h->app.get());

    // Another day of the rail loads that day.
    test::click(test::findByName<QWidget>(view, u"railJour_1"_s));
    // The number in a chip's name is how many days it lies before today, so railJour_1 must ask
    // for yesterday. The request leaves after the click, hence the wait on the last one received.
    ASSERT_TRUE(test::waitUntil([&] {
        return h->backend.lastRequest("GET", "/groupe/dashboard")->queryItem(u"jour_commercial"_s) ==
               today.addDays(-1).toString(Qt::ISODate);
    }));
    EXPECT_EQ(h->container->read(groupeDashboardJourProvider), today.addDays(-1));
    // Another day by the keyboard: the rail built again keeps the keyboard on that day's chip.
    ASSERT_NE(test::tabUntil(h->app.get(), [](QWidget* w) { return w->objectName() == u"railJour_2"_s; }),
              nullptr);
    test::pressKeyOnFocus(h->app.get(), Qt::Key_Space);
    ASSERT_TRUE(test::waitUntil(
        [&] { return h->container->read(groupeDashboardJourProvider) == today.addDays(-2); }));
    // Lets the rail finish building before the focus is read; otherwise the check could see the
    // old chip, which is about to go.
    test::flushEvents();
    ASSERT_NE(QApplication::focusWidget(), nullptr);
    EXPECT_EQ(QApplication::focusWidget()->objectName(), u"railJour_2"_s);
    EXPECT_TRUE(QApplication::focusWidget()->isVisible());

    // The same page instance changes its layout here, without a new navigation.
    h->app->resize(390, 844);
    ASSERT_TRUE(test::waitUntil([&] { return page(u"groupeCarte_r1"_s) != nullptr; }))
        << h->location().toStdString() << " " << test::shownTexts(h->app.get()).join(u" | "_s).toStdString();
    // Waited for separately, since the table may still be there for a moment after the first card
    // appears.
    EXPECT_TRUE(
        test::waitUntil([&] { return test::findByName<QWidget>(view, u"groupeDesktopTable"_s) == nullptr; }));
    EXPECT_NE(page(u"groupeTotauxCard"_s), nullptr);
    test::saveSnapshot(h->app.get(), u"groupe_dashboard_phone"_s);
}

TEST_F(GroupePagesTest, ANewDayShowsTheSpinnerARefreshKeepsTheFigures) {
    start();
    goTo(u"/staff/groupe"_s);
    const QPointer<QWidget> view = page(u"GroupeDashboardPage"_s);
    ASSERT_NE(view, nullptr);
    // Looks the row up at each call, because a load can replace it. A row that exists but is
    // hidden counts as not shown.
    const auto rowShown = [&] {
        QWidget* row = page(u"groupeLigne_r1"_s);
        return row && row->isVisible();
    };
    const auto spinnerShown = [&] {
        QWidget* spinner = page(u"groupeChargement"_s);
        return spinner && spinner->isVisible();
    };
    ASSERT_TRUE(test::waitUntil(rowShown));

    // F5 on the same day: the figures stay until the answer.
    h->backend.on("GET", "/groupe/dashboard",
                  StandInResponse::json(groupeDashboardAnswer()).heldUntilReleased());
    test::pressKey(view, Qt::Key_F5);
    // With the request received and its answer held back, the figures seen next can only be those
    // of the previous load.
    ASSERT_TRUE(h->backend.waitForHeld(1));
    test::flushEvents();
    EXPECT_TRUE(rowShown());
    EXPECT_FALSE(spinnerShown());
    h->backend.releaseHeld();
    // Gives the released answer time to reach the page, so that the refresh is over before the
    // next load begins.
    test::runEventsFor(std::chrono::milliseconds(50));

    // Another day: the previous day's figures go while that day loads.
    test::click(test::findByName<QWidget>(view, u"railJour_1"_s));
    ASSERT_TRUE(h->backend.waitForHeld(1));
    // Both conditions must hold at the same moment: a spinner above the old figures would not do,
    // as they would pass for those of the new day.
    EXPECT_TRUE(test::waitUntil([&] { return spinnerShown() && !rowShown(); }));
    h->backend.releaseHeld();
    EXPECT_TRUE(test::waitUntil([&] { return rowShown() && !spinnerShown(); }));
}

TEST_F(GroupePagesTest, TappingAnEstablishmentSwitchesOrSaysWhyNot) {
    start();
    goTo(u"/staff/groupe"_s);
    ASSERT_TRUE(test::waitUntil([&] { return page(u"groupeLigne_r3"_s) != nullptr; }));
    // The current one does nothing; an unlinked one says so.
    test::click(page(u"groupeLigne_r1"_s));
    // There is nothing to wait for when nothing should happen, so the events are run once and the
    // absence of a dialog is checked after that.
    test::flushEvents();
    EXPECT_TRUE(TavikModalOverlay::openIn(h->app.get()).isEmpty());
    test::click(page(u"groupeLigne_r3"_s));
    EXPECT_TRUE(
        toastShown(u"Bascule impossible | Vous n'êtes pas rattaché à Café du Canal. Demandez au "
                   u"propriétaire du groupe de vous y rattacher."_s));
    dismissToasts();

    // Declined, then refused by the server with each of its codes.
    test::click(page(u"groupeLigne_r2"_s));
    QWidget* question = openModal();
    ASSERT_NE(question, nullptr);
    EXPECT_NE(test::findByText(question, u"Basculer sur Le Petit Comptoir ?"_s), nullptr);
    test::saveSnapshot(h->app.get(), u"groupe_switch_confirm"_s);
    confirm(u"Annuler"_s);
    // Declining must not send anything; the count is taken before any switch has been confirmed in
    // this test.
    EXPECT_EQ(h->backend.count("POST", "/me/switch-etablissement"), 0);
    const QString impossible = u"Changement d'établissement impossible | "_s;
    const struct {
        const char* code;
        QString toast;
    } refusals[] = {
        {"SWITCH_SANS_LIEN", impossible + u"Vous n'êtes pas rattaché à cet établissement."_s},
        {"SWITCH_STAFF_INTERDIT", impossible + u"Les comptes Tavik passent par l'espace d'administration."_s},
        {"SWITCH_LIEN_ADMIN_INVALIDE",
         impossible + u"Ce rattachement est invalide. Contactez le support."_s}};
    // All three refusals share status 403, so the right message can only come from the code in the
    // body. Each turn replaces the answer of the same route, and the user must still be on the
    // group page to try again.
    for (const auto& c : refusals) {
        SCOPED_TRACE(c.code);
        h->backend.on("POST", "/me/switch-etablissement",
                      StandInResponse::json(test::errorJson(QString::fromLatin1(c.code)), 403));
        test::click(page(u"groupeLigne_r2"_s));
        confirm(u"Basculer"_s);
        EXPECT_TRUE(toastShown(c.toast)) << h->toasts().join(u"\n"_s).toStdString();
        EXPECT_EQ(h->location(), u"/staff/groupe"_s);
        dismissToasts();
    }

    // Offline sales waiting on this device: refused before anything is sent.
    const int sent = h->backend.count("POST", "/me/switch-etablissement");
    addGroupeOfflineSales(3);
    test::click(page(u"groupeLigne_r2"_s));
    EXPECT_TRUE(
        toastShown(u"Encaissements hors-ligne à régler | 3 encaissement(s) hors-ligne non synchronisé(s) "
                   u"sur cet établissement. Synchronisez-les avant de basculer."_s));
    // The refusal comes in place of the confirmation, not after it: no dialog opens at all.
    EXPECT_TRUE(TavikModalOverlay::openIn(h->app.get()).isEmpty());
    EXPECT_EQ(h->backend.count("POST", "/me/switch-etablissement"), sent);
}

TEST_F(GroupePagesTest, AConfirmedSwitchOpensTheDashboard) {
    start();
    goTo(u"/staff/groupe"_s);
    ASSERT_TRUE(test::waitUntil([&] { return page(u"groupeLigne_r2"_s) != nullptr; }));
    // The user in the answer already has r2 as establishment, in line with the resto_id beside it.
    QJsonObject user{{"id", "u1"},       {"first_name", "Camille"}, {"last_name", "Moreau"},
                     {"role", "PATRON"}, {"is_active", true},       {"must_change_password", false},
                     {"id_resto", "r2"}};
    h->backend.on("POST", "/me/switch-etablissement",
                  StandInResponse::json(QJsonObject{{"user", user}, {"resto_id", "r2"}, {"role", "PATRON"}}));
    test::click(page(u"groupeLigne_r2"_s));
    confirm(u"Basculer"_s);
    ASSERT_TRUE(h->reach(u"/staff/dashboard"_s));
    EXPECT_EQ(h->backend.lastRequest("POST", "/me/switch-etablissement")->jsonObject(),
              (QJsonObject{{"resto_id", "r2"}}));
    // The switch answer holds no establishment name, so the one in this message comes from data
    // loaded before the switch.
    EXPECT_TRUE(toastShown(u"Établissement | Vous êtes maintenant sur Le Petit Comptoir"_s));
}

TEST_F(GroupePagesTest, ASupervisorReadsWithoutManagingAccess) {
    start("SUPERVISEUR");
    goTo(u"/staff/groupe"_s);
    const QPointer<QWidget> view = page(u"GroupeDashboardPage"_s);
    ASSERT_TRUE(test::waitForText(view, u"TOTAL groupe"_s));
    // The button is still in the page for a supervisor, but hidden; the lookup must find it for
    // this check to work.
    EXPECT_FALSE(test::findByName<QPushButton>(view, u"groupeAcces"_s)->isVisible());
    // The access page built while the role is known shows the reserved view and asks nothing.
    auto* acces = new GroupeAccesPage(h->container->scope());
    acces->resize(1280, 800);
    acces->show();
    EXPECT_TRUE(test::waitForText(acces, u"Accès réservé"_s));
    EXPECT_NE(test::findByText(acces, u"La gestion des accès est réservée au propriétaire du groupe."_s),
              nullptr);
    // Read after the reserved text has appeared, so the page has already made its choice by then.
    EXPECT_EQ(h->backend.count("GET", "/groupe/membres"), 0);
    delete acces;
}

TEST_F(GroupePagesTest, WithoutAGroupRoleTheViewIsReserved) {
    // The user has a group here, with a role that is neither owner nor supervisor, which must be
    // treated like having no access.
    start("AUDITEUR");
    auto* vue = new GroupeDashboardPage(h->container->scope());
    vue->resize(1280, 800);
    vue->show();
    EXPECT_TRUE(
        test::waitForText(vue, u"La vue groupe est réservée aux propriétaires et superviseurs du groupe."_s));
    EXPECT_EQ(h->backend.count("GET", "/groupe/dashboard"), 0);
    delete vue;
}

TEST_F(GroupePagesTest, TheAccessGridAttachesChangesAndRemoves) {
    start();
    goTo(u"/staff/groupe/acces"_s);
    const QPointer<QWidget> acces = page(u"GroupeAccesPage"_s);
    // The grid is built again at each change of width and after each change of links.
    const auto grid = [&] { return test::findByName<GroupeAccesGrid>(acces, u"groupeAccesGrid"_s); };
    ASSERT_TRUE(test::waitUntil([&] { return grid() != nullptr; }));
    EXPECT_TRUE(test::waitForText(acces, u"4 membre(s) · 3 établissement(s)"_s));
    EXPECT_TRUE(test::waitForText(acces, u"Accès du groupe · Maison Moreau"_s));
    // The columns are sorted by name, which gives r3, r1, r2 and not the order of the ids. Column
    // 0 is "Café du Canal", 1 "Le Bistrot des Halles" and 2 "Le Petit Comptoir", and the cellRect
    // calls below rely on it.
    const QStringList texts = grid()->shownTexts();
    // Establishments by name, then each member's identity and cells.
    EXPECT_EQ(texts.mid(0, 4), (QStringList{u"Membre"_s, u"Café du Canal"_s, u"Le Bistrot des Halles"_s,
                                            u"Le Petit Comptoir"_s}));
    EXPECT_TRUE(texts.contains(u"Propriétaire"_s));
    EXPECT_TRUE(texts.contains(u"Administrateur"_s));
    // One dash per missing link: none for Camille, 1 for Inès, 2 for Paul and 3 for Zoé, so 6 in
    // all.
    EXPECT_EQ(texts.count(u"—"_s), 1 + 2 + 3);
    test::saveSnapshot(h->app.get(), u"groupe_acces_grid"_s);
    test::expectNothingClipped(h->app.get());

    // An empty cell opens the attach form with that member and that establishment.
    h->backend.on("POST", "/groupe/membres/u3/links", StandInResponse::json(QJsonObject{}, 201));
    // Both counts are taken before the attachment, because a successful change must load the
    // members again and also the user's own establishments.
    const int membresLoads = h->backend.count("GET", "/groupe/membres");
    const int mesLoads = h->backend.count("GET", "/me/etablissements");
    QTest::mouseClick(grid(), Qt::LeftButton, {}, QPoint(300, 10));  // the header: nothing
    test::flushEvents();
    EXPECT_TRUE(TavikModalOverlay::openIn(h->app.get()).isEmpty());
    // Row and column start at 0 and leave out the header and the name column: (2, 1) is Paul at
    // "Le Bistrot des Halles", where he has no link.
    QTest::mouseClick(grid(), Qt::LeftButton, {}, grid()->cellRect(2, 1).center());
    QWidget* form = openModal();
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(test::findByName<QComboBox>(form, u"groupeLinkMembre"_s)->currentText(), u"Paul"_s);
    EXPECT_EQ(test::findByName<QComboBox>(form, u"groupeLinkEtablissement"_s)->currentText(),
              u"Le Bistrot des Halles"_s);
    // A QPointer, because the sheet is destroyed once the form closes, and the variable is used
    // again for the second form.
    QPointer formSheet = test::findByName<GroupeLinkFormSheet>(form, u"groupeLinkFormSheet"_s);
    // Member and establishment are filled in from the cell, so the role is the one choice still
    // missing.
    EXPECT_FALSE(formSheet->footer()->primaryButton()->isEnabled());
    QPointer role = test::findByName<QComboBox>(form, u"groupeLinkRole"_s);
    EXPECT_EQ(role->count(), 7);
    // The administrator role can be held by an existing link but is not offered for choice.
    EXPECT_EQ(role->findText(u"Administrateur"_s), -1);
    role->setCurrentIndex(role->findText(u"Caissier"_s));
    // setCurrentIndex does not emit activated, which Qt keeps for a choice made by the user, so
    // the test emits it for the form to take the role.
    Q_EMIT role->activated(role->currentIndex());
    test::saveSnapshot(h->app.get(), u"groupe_link_form_attach"_s);
    test::expectNothingClipped(h->app.get());
    ASSERT_TRUE(formSheet) << "formSheet went while the events ran";
    ASSERT_TRUE(formSheet->footer()->primaryButton()->isEnabled());
    test::click(formSheet->footer()->primaryButton());
    ASSERT_TRUE(toastShown(u"Accès du groupe | Rattachement créé."_s));
    EXPECT_EQ(h->backend.lastRequest("POST", "/groupe/membres/u3/links")->jsonObject(),
              (QJsonObject{{"resto_id", "r1"}, {"role", "CAISSIER"}}));
    // Strictly more than before is enough; the exact number of reloads is left open.
    EXPECT_TRUE(test::waitUntil([&] {
        return h->backend.count("GET", "/groupe/membres") > membresLoads &&
               h->backend.count("GET", "/me/etablissements") > mesLoads;
    }));
    dismissToasts();

    // A link held as administrator: the role form starts with no role.
    ASSERT_TRUE(test::waitUntil([&] { return grid() != nullptr && grid()->isVisible(); }));
    h->backend.on("PATCH", "/groupe/membres/u2/links/r1", StandInResponse::json(QJsonObject{}));
    // Cell (1, 1) is Inès at r1, her ADMIN link. A filled cell opens the list of actions, where an
    // empty one opened the attach form.
    QTest::mouseClick(grid(), Qt::LeftButton, {}, grid()->cellRect(1, 1).center());
    QPointer<QWidget> actions = openModal();
    ASSERT_NE(actions, nullptr);
    EXPECT_NE(test::findByText(actions, u"Le Bistrot des Halles · Administrateur"_s), nullptr);
    test::saveSnapshot(h->app.get(), u"groupe_actions_lien"_s);
    test::expectNothingClipped(h->app.get());
    test::click(test::findByName<QWidget>(actions, u"actionChangerRole"_s));
    // The action sheet may still be open just after the click, and openModal would return it at
    // once, so the form is awaited by its name.
    ASSERT_TRUE(test::waitUntil([&] {
        const auto open = TavikModalOverlay::openIn(h->app.get());
        return !open.isEmpty() && test::findByName<QWidget>(open.last()->content(), u"groupeLinkFormSheet"_s);
    }));
    form = openModal();
    formSheet = test::findByName<GroupeLinkFormSheet>(form, u"groupeLinkFormSheet"_s);
    EXPECT_NE(test::findByText(form, u"Changer le rôle"_s), nullptr);
    role = test::findByName<QComboBox>(form, u"groupeLinkRole"_s);
    // Her present role is not among those offered, so no entry can be preselected and the button
    // waits for a choice.
    EXPECT_EQ(role->currentIndex(), -1);
    EXPECT_FALSE(formSheet->footer()->primaryButton()->isEnabled());
    role->setCurrentIndex(role->findText(u"Manager"_s));
    Q_EMIT role->activated(role->currentIndex());
    test::saveSnapshot(h->app.get(), u"groupe_link_form_role"_s);
    ASSERT_TRUE(formSheet) << "formSheet went while the events ran";
    test::click(formSheet->footer()->primaryButton());
    ASSERT_TRUE(toastShown(u"Accès du groupe | Rôle mis à jour."_s));
    // Only the role is in the body; the member and the establishment are in the path.
    EXPECT_EQ(h->backend.lastRequest("PATCH", "/groupe/membres/u2/links/r1")->jsonObject(),
              (QJsonObject{{"role", "MANAGER"}}));
    dismissToasts();

    // The removal of an active link is refused by the server and nothing reloads.
    ASSERT_TRUE(test::waitUntil([&] { return grid() != nullptr && grid()->isVisible(); }));
    h->backend.on("DELETE", "/groupe/membres/u2/links/r3",
                  StandInResponse::json(test::errorJson(u"LINK_ACTIF_NON_SUPPRIMABLE"_s), 409));
    // Cell (1, 0) is Inès at r3, which is her current establishment in the members answer. The
    // sheet warns about the refusal but still lets the request go.
    QTest::mouseClick(grid(), Qt::LeftButton, {}, grid()->cellRect(1, 0).center());
    actions = openModal();
    ASSERT_NE(actions, nullptr);
    EXPECT_NE(test::findByText(actions,
                               u"C'est l'établissement où cette personne travaille actuellement : la "
                               u"suppression sera refusée."_s),
              nullptr);
    test::click(test::findByName<QWidget>(actions, u"actionDetacher"_s));
    ASSERT_TRUE(test::waitUntil([&] {
        const auto open = TavikModalOverlay::openIn(h->app.get());
        return !open.isEmpty() && test::findByText(open.last()->content(), u"Retirer ce rattachement ?"_s);
    }));
    // Taken just before confirming, so that the reload due to the role change is not put down to
    // the refused removal.
    const int beforeRefusal = h->backend.count("GET", "/groupe/membres");
    confirm(u"Retirer"_s);
    EXPECT_TRUE(
        toastShown(u"Action impossible | C'est l'établissement où cette personne travaille actuellement : "
                   u"basculez-la d'abord "
                   u"sur un autre établissement, puis retirez le rattachement."_s));
    test::flushEvents();
    EXPECT_EQ(h->backend.count("GET", "/groupe/membres"), beforeRefusal);
}

TEST_F(GroupePagesTest, OnAPhoneTheAccessIsOneCardPerMember) {
    start("PROPRIETAIRE", {390, 844});
    goTo(u"/staff/groupe/acces"_s);
    const QPointer<QWidget> acces = page(u"GroupeAccesPage"_s);
    ASSERT_TRUE(test::waitUntil([&] { return test::findByName<QWidget>(acces, u"groupeMembreCard"_s); }));
    ASSERT_TRUE(acces) << "acces went while the events ran";
    // One card for each member of the answer, the inactive one included.
    EXPECT_EQ(acces->findChildren<GroupeMembreCard*>().size(), 4);
    EXPECT_EQ(test::findByName<QWidget>(acces, u"groupeAccesGrid"_s), nullptr);
    test::saveSnapshot(h->app.get(), u"groupe_acces_cards"_s);
    test::expectNothingClipped(h->app.get());
    // The last member, attached nowhere: a line opens the attach form for it.
    ASSERT_TRUE(acces) << "acces went while the events ran";
    // findChildren gives the cards in the order of the page's children, so the last one is Zoé,
    // the fourth member of the answer.
    auto* card = acces->findChildren<GroupeMembreCard*>().last();
    EXPECT_TRUE(card->shownTexts().contains(u"Zoé"_s));
    QTest::mouseClick(card, Qt::LeftButton, {}, card->lineRect(0).center());
    const QPointer<QWidget> form = openModal();
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(test::findByName<QComboBox>(form, u"groupeLinkMembre"_s)->currentText(), u"Zoé"_s);
    EXPECT_EQ(test::findByName<QComboBox>(form, u"groupeLinkEtablissement"_s)->currentText(),
              u"Café du Canal"_s);
    // Choosing a member attached everywhere leaves nothing to offer.
    auto* membre = test::findByName<QComboBox>(form, u"groupeLinkMembre"_s);
    // Index 0 is Camille, linked to r1, r2 and r3. The establishment list must empty itself, so
    // the one preselected for Zoé cannot be sent for her.
    membre->setCurrentIndex(0);
    Q_EMIT membre->activated(0);
    EXPECT_TRUE(
        test::waitForText(form, u"Ce membre est déjà rattaché à tous les établissements du groupe."_s));
    EXPECT_EQ(test::findByName<QComboBox>(form, u"groupeLinkEtablissement"_s)->count(), 0);
    EXPECT_FALSE(test::findByName<GroupeLinkFormSheet>(form, u"groupeLinkFormSheet"_s)
                     ->footer()
                     ->primaryButton()
                     ->isEnabled());
    test::expectNothingClipped(h->app.get());
}

}  // namespace
}  // namespace tavik::groupe
