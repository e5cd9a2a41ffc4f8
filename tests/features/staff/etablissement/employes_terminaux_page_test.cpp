// The employees and terminals page, its banners and rows, and the two creation sheets.

#include "features/staff/etablissement/pages/employes_terminaux_page.h"
#include "core/state/current_context_providers.h"
#include "core/utils/date_format.h"
#include "etablissement_screen_fixture.h"
#include "features/staff/etablissement/sheets/create_device_sheet.h"
#include "features/staff/etablissement/sheets/create_user_sheet.h"
#include "features/staff/etablissement/state/create_device_form_notifier.h"
#include "features/staff/etablissement/state/employes_terminaux_providers.h"
#include "features/staff/etablissement/widgets/employes_terminaux_tiles.h"
#include "shared/components/pull_to_refresh.h"
#include "shared/components/spinner.h"
#include "shared/components/toggle_switch.h"
#include "shared/widgets/day_picker_sheet.h"
#include "shared/widgets/kit_drop_down.h"
#include "theme/context_extensions.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QTest>
#include <QWheelEvent>

#include <QCalendarWidget>
#include <QCheckBox>
#include <QComboBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTabBar>

namespace tavik::etablissement {
namespace {

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;
using test::StandInResponse;
using namespace test_support;

// Holds the restaurant id that one test puts behind currentRestoIdProvider. It starts at "r1";
// updating it to "r2" moves whatever watches the current restaurant over to the other one while
// the page stays open.
inline const StateProvider<std::optional<QString>> switchedRestoProvider{
    "switchedRestoProvider", [](Ref&) -> std::optional<QString> { return QStringLiteral("r1"); }};

// Each test calls start(), then scriptLists(), then open(), so the backend has its answers before
// the page asks for them. From there a test acts on widgets found by text or object name, and
// checks what is shown along with the requests the backend counted. A later backend.on() for the
// same route replaces the answer scripted here, which is how tests stage failures and recoveries.
class EmployesTerminauxPageTest : public EtablissementScreenTest {
  protected:
    // Scripts the two lists and their two summaries. The summary figures are written by hand and
    // not worked out from the rows, so a change to the lists must be carried over to them.
    void scriptLists() {
        // One row for each case: u1 is active, u2 is an administrator the page must leave out, and
        // u3 is inactive through the last argument and has to read "Désactivé".
        backend.on("GET", "/users/by-resto/r1",
                   StandInResponse::json(QJsonArray{employeJson(u"u1"_s, u"Léa"_s),
                                                    employeJson(u"u2"_s, u"Admin"_s, u"ADMIN"_s),
                                                    employeJson(u"u3"_s, u"Tom"_s, u"RESP_SALLE"_s, false)}));
        // The total of 3 includes the administrator. RESP_SALLE comes as the text "1" while the
        // other roles are numbers, so the "Responsable de salle • x1" check also covers a count
        // sent as a string.
        backend.on("GET", "/users/stats/r1",
                   StandInResponse::json(QJsonObject{
                       {"total", 3},
                       {"nb_actifs", 2},
                       {"nb_inactifs", 1},
                       {"nb_par_role", QJsonObject{{"SERVEUR", 1}, {"ADMIN", 1}, {"RESP_SALLE", "1"}}}}));
        QJsonObject seen = appareilJson(u"d1"_s, u"BAR1"_s);
        seen["last_seen_at"] = "2026-03-05T08:09:00Z";
        // d1 carries a last_seen_at, d2 is active but was never seen, and d3 is inactive. These
        // are the three presence cases of a terminal row.
        backend.on("GET", "/devices/",
                   StandInResponse::json(QJsonArray{seen, appareilJson(u"d2"_s, u"CAISSE2"_s),
                                                    appareilJson(u"d3"_s, u"OLD"_s, false)}));
        // One online, one offline and one never seen add up to the total of 3. The rows alone
        // would not give these figures, so the banner checks show that it reads the summary
        // answer.
        backend.on("GET", "/devices/stats/r1",
                   StandInResponse::json(QJsonObject{{"total", 3},
                                                     {"nb_actifs", 2},
                                                     {"nb_inactifs", 1},
                                                     {"nb_avec_caisse", 3},
                                                     {"nb_online", 1},
                                                     {"nb_offline", 1},
                                                     {"nb_jamais_vus", 1}}));
    }
    EmployesTerminauxPage* open() {
        page = place(new EmployesTerminauxPage(container->scope()));
        // Paths are recorded in order instead of being followed. Tests compare the whole list, so
        // a second, unwanted navigation would fail them too.
        page->setNavigator([this](const QString& path) { navigated << path; });
        return page;
    }
    // Null until open() has run.
    EmployesTerminauxPage* page = nullptr;
    QStringList navigated;
};

// Goes through both tabs at desktop width, then the terminals again at phone width. Each list and
// each summary is waited for separately, because they come from different requests.
TEST_F(EmployesTerminauxPageTest, ShowsEmployeesWithoutAdministratorsAndTerminalsWithPresence) {
    start();
    scriptLists();
    open();
    // Both employees come in the same answer, so once Léa's row is there, the missing
    // administrator below has been left out and is not merely late.
    ASSERT_TRUE(test::waitForText(window.get(), u"Léa Martin"_s));
    EXPECT_EQ(test::findByText(window.get(), u"Admin Martin"_s), nullptr);
    EXPECT_NE(test::findByText(window.get(), u"Responsable de salle"_s), nullptr);
    EXPECT_NE(test::findByText(window.get(), u"Désactivé"_s), nullptr);
    ASSERT_TRUE(test::waitForText(window.get(), u"3 employés"_s));
    EXPECT_NE(test::findByText(window.get(), u"2 comptes actifs"_s), nullptr);
    EXPECT_NE(test::findByText(window.get(), u"1 désactivé"_s), nullptr);
    EXPECT_NE(test::findByText(window.get(), u"Serveur • x1"_s), nullptr);
    EXPECT_NE(test::findByText(window.get(), u"Responsable de salle • x1"_s), nullptr);
    // The answer does count one ADMIN; the banner drops that role just as the list drops the row.
    EXPECT_EQ(test::findByText(window.get(), u"Administrateur • x1"_s), nullptr);
    test::saveSnapshot(window.get(), u"employes_terminaux_employes_1280"_s);
    test::expectNothingClipped(window.get());
    EXPECT_EQ(headerAtSizes(false), (QStringList{u"64"_s, u"24"_s, u"64"_s}));

    page->tabBar()->setCurrentIndex(1);
    ASSERT_TRUE(test::waitForText(window.get(), u"ID : BAR1"_s));
    // The expected hour is converted from 08:09 UTC to the machine's own zone, so the test holds
    // anywhere: at UTC+1 the row reads "09h09".
    EXPECT_NE(
        test::findByText(
            window.get(),
            u"En ligne • vu à "_s +
                QDateTime(QDate(2026, 3, 5), QTime(8, 9), Qt::UTC).toLocalTime().toString(u"HH'h'mm"_s)),
        nullptr);
    EXPECT_NE(test::findByText(window.get(), u"Jamais connecté"_s), nullptr);  // d2, active, never seen
    ASSERT_TRUE(test::waitForText(window.get(), u"Jamais connecté • x1"_s));
    EXPECT_NE(test::findByText(window.get(), u"Caisse • x3"_s), nullptr);
    // The inactive terminal has no presence line.
    const QPointer old = test::findByName<QWidget>(window.get(), u"deviceRow_d3"_s);
    ASSERT_NE(old, nullptr);
    EXPECT_EQ(test::findByName<QWidget>(old, u"devicePresence"_s), nullptr);
    test::saveSnapshot(window.get(), u"employes_terminaux_appareils_1280"_s);
    // The event run gives the layout time to follow the new width before the snapshot and the
    // clipping check.
    window->resize(390, 844);
    test::runEventsFor(50ms);
    test::saveSnapshot(window.get(), u"employes_terminaux_appareils_390"_s);
    test::expectNothingClipped(window.get());

    // An inactive terminal still opens its detail page. The row was found before the resize, hence
    // the QPointer that holds it.
    test::click(old);
    EXPECT_EQ(navigated, QStringList{u"/staff/etablissement/employes-terminaux/device/d3"_s});
}

// While the answer is held: another restaurant shows the progress indicator, never the previous
// restaurant's rows; a refetch of the same list keeps them.
TEST_F(EmployesTerminauxPageTest, AnotherRestaurantShowsTheProgressWhileARefetchKeepsTheRows) {
    // With this override the current restaurant follows switchedRestoProvider, so the test can
    // change restaurant by updating a single value.
    start({PermissionCode::usersManage, PermissionCode::devicesManage, PermissionCode::permissionsManage},
          u"r1"_s,
          {currentRestoIdProvider.overrideWith([](Ref& ref) { return ref.watch(switchedRestoProvider); })});
    scriptLists();
    open();
    ASSERT_TRUE(test::waitForText(window.get(), u"Léa Martin"_s));
    // True when at least one spinner is on screen. isVisible() is false under a hidden parent, so
    // a spinner on the other tab does not count.
    const auto spinning = [&] {
        for (Spinner* s : window->findChildren<Spinner*>()) {
            if (s->isVisible()) {
                return true;
            }
        }
        return false;
    };
    const QJsonArray rows{employeJson(u"u1"_s, u"Léa"_s)};
    // Holding the answer freezes the page in its loading state; otherwise the new rows could
    // arrive before the checks below look.
    backend.on("GET", "/users/by-resto/r1", StandInResponse::json(rows).heldUntilReleased());
    container->invalidate(etablissementUsersProvider);
    // The refetch must have reached the backend first, or the rows would still be there only
    // because nothing had started.
    ASSERT_TRUE(backend.waitForHeld(1));
    test::flushEvents();
    EXPECT_NE(test::findByText(window.get(), u"Léa Martin"_s), nullptr);
    EXPECT_FALSE(spinning());
    // The r1 answer goes out before r2 is scripted, so the held request awaited next is the one
    // for r2.
    backend.releaseHeld();

    // r2 answers with the same employee. Her name missing while the answer is held therefore means
    // r1's rows were dropped, and its return at the end means r2's have arrived.
    backend.on("GET", "/users/by-resto/r2", StandInResponse::json(rows).heldUntilReleased());
    container->scope().update(switchedRestoProvider, std::optional<QString>(u"r2"_s));
    ASSERT_TRUE(backend.waitForHeld(1));
    test::flushEvents();
    EXPECT_EQ(test::findByText(window.get(), u"Léa Martin"_s), nullptr);
    EXPECT_TRUE(spinning());
    backend.releaseHeld();
    ASSERT_TRUE(test::waitForText(window.get(), u"Léa Martin"_s));
}

// The user may manage terminals only. The employees' tab then loses its summary and its creation
// button, but its rows still show and still open; the terminals' tab keeps both.
TEST_F(EmployesTerminauxPageTest, BannersAndCreationFollowEachTabsPermission) {
    start({PermissionCode::devicesManage});
    scriptLists();
    open();
    ASSERT_TRUE(test::waitForText(window.get(), u"Léa Martin"_s));
    EXPECT_EQ(test::findByName<QWidget>(window.get(), u"employesStatsBanner"_s), nullptr);
    // The banner above is not there at all, whereas this button exists and is hidden, so its
    // visibility is what has to be checked.
    EXPECT_FALSE(test::findByName<QPushButton>(window.get(), u"nouvelEmploye"_s)->isVisibleTo(window.get()));
    // The summary is not even requested without the permission, rather than fetched and then
    // hidden.
    EXPECT_EQ(backend.count("GET", u"/users/stats/r1"_s), 0);
    test::click(test::findByName<QWidget>(window.get(), u"employeRow_u1"_s));
    EXPECT_EQ(navigated, QStringList{u"/staff/etablissement/employes-terminaux/employe/u1"_s});
    page->tabBar()->setCurrentIndex(1);
    ASSERT_TRUE(test::waitForText(window.get(), u"3 appareils"_s));
    EXPECT_TRUE(test::findByName<QPushButton>(window.get(), u"nouvelAppareil"_s)->isVisibleTo(window.get()));
}

TEST_F(EmployesTerminauxPageTest, AFailedListRetriesItselfOnlyAndStatsMayFailAlone) {
    start();
    scriptLists();
    // These two replace the answers from scriptLists() before the page opens, so its first load
    // meets the 403s.
    backend.on("GET", "/users/by-resto/r1", StandInResponse::json(QJsonObject{{"detail", "non"}}, 403));
    backend.on("GET", "/users/stats/r1", StandInResponse::json(QJsonObject{{"detail", "non"}}, 403));
    open();
    ASSERT_TRUE(test::waitForText(window.get(), u"Une erreur est survenue lors du chargement."_s));
    // Only the list recovers. The summary keeps answering 403, which is why its "indisponible"
    // message is still expected at the end.
    backend.on("GET", "/users/by-resto/r1", StandInResponse::json(QJsonArray{}));
    // Taken before the retry; an unchanged count afterwards shows that "Réessayer" asks for the
    // list alone.
    const int statsAsked = backend.count("GET", u"/users/stats/r1"_s);
    test::clickText(window.get(), u"Réessayer"_s);
    ASSERT_TRUE(test::waitForText(window.get(), u"Aucun employé"_s));
    EXPECT_EQ(backend.count("GET", u"/users/stats/r1"_s), statsAsked);
    EXPECT_TRUE(test::waitForText(window.get(), u"Synthèse indisponible pour le moment."_s));
    test::expectNothingClipped(window.get());
}

TEST_F(EmployesTerminauxPageTest, PullingTheListOrF5RefetchesTheTabsListAndSummary) {
    start();
    scriptLists();
    open();
    ASSERT_TRUE(test::waitForText(window.get(), u"Léa Martin"_s));
    // The employees' tab is the one shown.
    QPointer<PullToRefresh> pull;
    // Several lists may each have a PullToRefresh, whose parent is the scroll area it serves. The
    // one wanted is the one whose parent is visible, since a hidden tab hides its children.
    for (PullToRefresh* candidate : page->findChildren<PullToRefresh*>()) {
        if (static_cast<QWidget*>(candidate->parent())->isVisible()) {
            pull = candidate;
        }
    }
    ASSERT_NE(pull, nullptr);
    // Both counts are read before the gesture, so the checks below measure only what the pull
    // itself sends.
    const int listAsked = backend.count("GET", u"/users/by-resto/r1"_s);
    const int statsAsked = backend.count("GET", u"/users/stats/r1"_s);
    // The wheel turned twice more at the top of the employees' list.
    QWidget* viewport =
        pull->parent() ? static_cast<QAbstractScrollArea*>(pull->parent())->viewport() : nullptr;
    ASSERT_NE(viewport, nullptr);
    // Two upward notches of 120, stamped 50 ms apart. The timestamps are set by hand because an
    // event built in code carries no real time of its own.
    for (const quint64 at : {1000, 1050}) {
        QWheelEvent wheel(QPointF(50, 50), viewport->mapToGlobal(QPointF(50, 50)), QPoint(), QPoint(0, 120),
                          Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        wheel.setTimestamp(at);
        QApplication::sendEvent(viewport, &wheel);
    }
    // sendEvent() delivers the events before it returns, so the refresh must already have begun
    // here.
    EXPECT_TRUE(pull->isRefreshing());
    // The ring turns until the new list has arrived.
    ASSERT_TRUE(test::waitUntil([&] {
        if (!pull) {
            return false;
        }
        EXPECT_TRUE(pull->isRefreshing() || backend.count("GET", u"/users/by-resto/r1"_s) == listAsked + 1);
        return !pull->isRefreshing();
    }));
    // Exactly one more request each, so the two notches together make a single refresh.
    EXPECT_EQ(backend.count("GET", u"/users/by-resto/r1"_s), listAsked + 1);
    EXPECT_EQ(backend.count("GET", u"/users/stats/r1"_s), statsAsked + 1);
    // F5 does the same on the terminals' tab.
    page->findChild<QTabBar*>()->setCurrentIndex(1);
    // The terminals' first load must be over before the next count is read, or it could pass for
    // the refetch that F5 should cause.
    ASSERT_TRUE(test::waitForText(window.get(), u"ID : BAR1"_s));
    const int devicesAsked = backend.count("GET", u"/devices/"_s);
    QTest::keyClick(page, Qt::Key_F5);
    ASSERT_TRUE(test::waitUntil([&] { return backend.count("GET", u"/devices/"_s) == devicesAsked + 1; }));
}

// One sheet goes through three submissions: refused by the form, answered without a usable
// terminal, then accepted. What was typed has to survive the first two, as nothing is typed again
// before the third.
TEST_F(EmployesTerminauxPageTest, CreatingATerminal) {
    start();
    scriptLists();
    open();
    page->tabBar()->setCurrentIndex(1);
    ASSERT_TRUE(test::waitForText(window.get(), u"ID : BAR1"_s));
    test::click(test::findByName<QPushButton>(window.get(), u"nouvelAppareil"_s));
    ASSERT_TRUE(test::waitUntil([&] { return modal() != nullptr; }));
    const QPointer<QWidget> sheet = modal()->content();
    // Every message shows from the start.
    EXPECT_TRUE(test::waitForText(sheet, u"Le champ « Nom » est requis."_s));
    EXPECT_NE(test::findByText(sheet, u"Le mot de passe du terminal est requis."_s), nullptr);
    const QPointer secret = test::findByName<QLineEdit>(sheet, u"deviceSecret"_s);
    EXPECT_EQ(secret->echoMode(), QLineEdit::Password);
    test::click(test::findByName<QWidget>(sheet, u"showSecret"_s));
    ASSERT_TRUE(secret) << "secret went while the events ran";
    EXPECT_EQ(secret->echoMode(), QLineEdit::Normal);

    // The spaces are deliberate: the terminal's name is sent as typed, and the body check below
    // expects " Bar " with them.
    test::typeText(test::findByName<QLineEdit>(sheet, u"deviceName"_s), u" Bar "_s);
    test::typeText(secret, u"Secret-12"_s);
    // All three channels start ticked, so these clicks clear them and leave the form with none.
    for (const QString& c : {u"Bar"_s, u"Cuisine"_s, u"Service"_s}) {
        test::findByText<QCheckBox>(sheet, c)->click();
    }
    test::clickText(sheet, u"Créer"_s);
    EXPECT_TRUE(test::waitForText(sheet, u"Sélectionnez au moins un canal d'accès."_s));
    // The form stops the submission itself; nothing reaches the backend.
    EXPECT_EQ(backend.count("POST", u"/devices/"_s), 0);
    // Ticking one channel removes the message at once, without another "Créer", and leaves BAR as
    // the only channel in the body.
    test::findByText<QCheckBox>(sheet, u"Bar"_s)->click();
    EXPECT_EQ(test::findByText(sheet, u"Sélectionnez au moins un canal d'accès."_s), nullptr);

    // The printer on, 58 mm, a drawer.
    test::click(test::findByName<ToggleSwitch>(sheet, u"Imprimante thermique"_s));
    test::typeText(test::findByName<QLineEdit>(sheet, u"devicePrinterName"_s), u"TM-T20III"_s);
    auto* width = test::findByName<QComboBox>(sheet, u"devicePaperWidth"_s);
    // Entry 1 is the 58 mm paper, which the body below carries as paper_width 58.
    width->setCurrentIndex(1);
    test::findByName<ToggleSwitch>(sheet, u"Tiroir-caisse"_s)->click();  // below the fold
    // Reads the form's state directly, to show that the click reached the notifier and not just
    // the switch.
    EXPECT_TRUE(container->read(createDeviceFormNotifierProvider).tiroirCaisse);
    test::saveSnapshot(window.get(), u"create_device_sheet_1280"_s);
    test::expectNothingClipped(window.get());

    // An answer without the created terminal keeps the sheet.
    backend.on("POST", "/devices/", StandInResponse::json(QJsonObject{{"id", "d9"}}, 201));
    test::clickText(sheet, u"Créer"_s);
    ASSERT_TRUE(test::waitUntil([&] { return lastToast().has_value(); }));
    EXPECT_EQ(lastToast()->title, u"Erreur"_s);
    EXPECT_EQ(lastToast()->description, u"Une erreur est survenue, réessayez."_s);
    ASSERT_NE(modal(), nullptr);

    backend.on("POST", "/devices/",
               StandInResponse::json(QJsonObject{{"device", appareilJson(u"d9"_s, u"NEW"_s)}}, 201));
    test::clickText(sheet, u"Créer"_s);
    ASSERT_TRUE(test::waitUntil([&] { return navigated.size() == 1; }));
    // The id in the path comes from the "device" object of the answer, here d9.
    EXPECT_EQ(navigated.first(), u"/staff/etablissement/employes-terminaux/device/d9"_s);
    const QJsonObject body = backend.lastRequest("POST", u"/devices/"_s)->jsonObject();
    EXPECT_EQ(body["name"].toString(), u" Bar "_s);
    EXPECT_EQ(body["allowed_channels"].toArray(), QJsonArray{"BAR"});
    EXPECT_EQ(body["has_cash_drawer"].toBool(), true);
    // The test never enters the three drawer numbers; the form adds them itself when the cash
    // drawer is switched on.
    EXPECT_EQ(body["printer_config"].toObject(),
              (QJsonObject{{"printer_name", "TM-T20III"},
                           {"paper_width", 58},
                           {"drawer", QJsonObject{{"m", 0}, {"t1", 25}, {"t2", 250}}}}));
    EXPECT_EQ(lastToast()->title, u"Créé"_s);
    EXPECT_EQ(lastToast()->description, u"Terminal créé avec succès"_s);
}

// The same sheet meets an empty form, a phone number that is too long, a 422, a 409 and finally a
// 201. The steps build on each other: each one fixes or restores the fields the next one needs.
TEST_F(EmployesTerminauxPageTest, CreatingAnEmployee) {
    start();
    scriptLists();
    open();
    ASSERT_TRUE(test::waitForText(window.get(), u"Léa Martin"_s));
    test::click(test::findByName<QPushButton>(window.get(), u"nouvelEmploye"_s));
    ASSERT_TRUE(test::waitUntil([&] { return modal() != nullptr; }));
    const QPointer<QWidget> sheet = modal()->content();
    // Nothing is checked before "Créer".
    EXPECT_EQ(test::findByText(sheet, u"Le champ « Prénom » est requis."_s), nullptr);
    test::clickText(sheet, u"Créer"_s);
    EXPECT_TRUE(test::waitForText(sheet, u"Le champ « Prénom » est requis."_s));
    EXPECT_NE(test::findByText(sheet, u"Le champ « Nom de famille » est requis."_s), nullptr);
    EXPECT_NE(test::findByText(sheet, u"Le champ « Email » est requis."_s), nullptr);
    EXPECT_NE(test::findByText(sheet, u"Le champ « Rôle » est requis."_s), nullptr);
    const QPointer role = test::findByName<QComboBox>(sheet, u"userRole"_s);
    EXPECT_TRUE(role->property("error").toBool()) << "the list is drawn in error";
    test::saveSnapshot(window.get(), u"create_user_sheet_1280"_s);
    test::expectNothingClipped(window.get());

    // The spaces around the first name and the e-mail stay in the fields but must be gone from the
    // request, unlike the terminal's name.
    test::typeText(test::findByName<QLineEdit>(sheet, u"userFirstName"_s), u" Zoe "_s);
    test::typeText(test::findByName<QLineEdit>(sheet, u"userLastName"_s), u"Durand"_s);
    test::typeText(test::findByName<QLineEdit>(sheet, u"userEmail"_s), u" zoe@bistro.fr "_s);
    // 31 digits, one more than the limit of 30.
    test::typeText(test::findByName<QLineEdit>(sheet, u"userPhone"_s), QString(31, u'1'));
    test::scrollIntoView(role);
    ASSERT_TRUE(test::pickEntry(role, u"Serveur"_s));
    EXPECT_EQ(test::findByText(sheet, u"Le champ « Rôle » est requis."_s), nullptr);
    ASSERT_TRUE(role) << "role went while the events ran";
    EXPECT_FALSE(role->property("error").toBool());
    test::clickText(sheet, u"Créer"_s);
    EXPECT_TRUE(test::waitForText(sheet, u"« Téléphone » doit contenir entre 1 et 30 caractères."_s));
    // An empty phone passes although the message speaks of 1 to 30 characters: the field is
    // optional, and the body then has no "phone" key.
    test::replaceText(test::findByName<QLineEdit>(sheet, u"userPhone"_s), QString());

    // A 422: the toast asks to check the form, and the server's message stands under its field
    // until the user changes it.
    backend.on("POST", "/users/",
               StandInResponse::json(
                   QJsonObject{{"detail", QJsonArray{QJsonObject{{"loc", QJsonArray{"body", "email"}},
                                                                 {"msg", "Domaine refusé"}}}}},
                   422));
    test::clickText(sheet, u"Créer"_s);
    // "Créer" on a valid form opens a confirmation above the sheet, hence two overlays. Clicking
    // inside topModal() keeps the click on the upper one.
    ASSERT_TRUE(test::waitUntil([&] { return TavikModalOverlay::openIn(window.get()).size() == 2; }));
    test::clickText(topModal()->content(), u"Confirmer"_s);
    ASSERT_TRUE(test::waitUntil([&] { return lastToast().has_value(); }));
    EXPECT_EQ(lastToast()->description, u"Données invalides, vérifiez le formulaire."_s);
    const QPointer emailError = test::findByName<QLabel>(sheet, u"userEmailError"_s);
    ASSERT_TRUE(emailError);
    EXPECT_TRUE(emailError->isVisible());
    EXPECT_EQ(emailError->text(), u"Domaine refusé"_s);
    // One more character is enough to hide the server's message, with no new submission.
    test::typeText(test::findByName<QLineEdit>(sheet, u"userEmail"_s), u"x"_s);
    EXPECT_FALSE(emailError->isVisible());
    // Puts the address back, spaces included, so the next attempt sends a valid form again.
    test::replaceText(test::findByName<QLineEdit>(sheet, u"userEmail"_s), u" zoe@bistro.fr "_s);

    backend.on("POST", "/users/", StandInResponse::json(QJsonObject{{"code", "EMAIL_TAKEN"}}, 409));
    test::clickText(sheet, u"Créer"_s);
    ASSERT_TRUE(test::waitUntil([&] { return TavikModalOverlay::openIn(window.get()).size() == 2; }));
    test::clickText(topModal()->content(), u"Confirmer"_s);
    // Waits for the text and not just for a toast, because the one from the 422 could satisfy a
    // plain presence check straight away.
    ASSERT_TRUE(test::waitUntil([&] {
        return lastToast() &&
               lastToast()->description == u"Cet email est déjà utilisé par un autre employé."_s;
    }));
    // A refusal leaves the user's input as it was typed, untrimmed.
    EXPECT_EQ(test::findByName<QLineEdit>(sheet, u"userFirstName"_s)->text(), u" Zoe "_s);
    // The address another account holds is said under the e-mail too, until it is changed.
    ASSERT_TRUE(emailError) << "emailError went while the events ran";
    EXPECT_TRUE(emailError->isVisible());
    EXPECT_EQ(emailError->text(), u"Cet email est déjà utilisé par un autre employé."_s);
    test::typeText(test::findByName<QLineEdit>(sheet, u"userEmail"_s), u"x"_s);
    EXPECT_FALSE(emailError->isVisible());
    test::replaceText(test::findByName<QLineEdit>(sheet, u"userEmail"_s), u" zoe@bistro.fr "_s);

    backend.on("POST", "/users/",
               StandInResponse::json(QJsonObject{{"user", employeJson(u"u9"_s, u"Zoe"_s)},
                                                 {"temporary_password", "Tmp-Pass-9"},
                                                 {"temporary_pin", "482913"}},
                                     201));
    // Read before the creation, so the last check can tell that the list was fetched again
    // afterwards.
    const int listed = backend.count("GET", u"/users/by-resto/r1"_s);
    test::clickText(sheet, u"Créer"_s);
    ASSERT_TRUE(test::waitUntil([&] { return TavikModalOverlay::openIn(window.get()).size() == 2; }));
    test::clickText(topModal()->content(), u"Confirmer"_s);
    ASSERT_TRUE(
        test::waitUntil([&] { return test::findByName<QLineEdit>(window.get(), u"temporaryPin"_s); }));
    EXPECT_EQ(test::findByName<QLineEdit>(window.get(), u"temporaryPassword"_s)->text(), u"Tmp-Pass-9"_s);
    EXPECT_EQ(test::findByName<QLineEdit>(window.get(), u"temporaryPin"_s)->text(), u"482913"_s);
    const QJsonObject body = backend.lastRequest("POST", u"/users/"_s)->jsonObject();
    EXPECT_EQ(body["first_name"].toString(), u"Zoe"_s);
    EXPECT_EQ(body["email"].toString(), u"zoe@bistro.fr"_s);
    EXPECT_EQ(body["role"].toString(), u"SERVEUR"_s);
    // Optional fields left blank are omitted from the body rather than sent empty.
    EXPECT_FALSE(body.contains("phone"));
    EXPECT_FALSE(body.contains("hire_date"));
    EXPECT_EQ(body["id_resto"].toString(), u"r1"_s);

    // A copied PIN leaves the clipboard a minute later.
    test::click(test::findByName<QWidget>(window.get(), u"temporaryPinCopy"_s));
    EXPECT_EQ(os->clipboardText(), u"482913"_s);
    test::saveSnapshot(window.get(), u"temp_pin_mdp_sheet_1280"_s);
    test::expectNothingClipped(window.get());
    // The minute passes on the session's test clock, so the test does not really wait.
    session.clock->advance(60s);
    EXPECT_EQ(os->clipboardText(), QString());

    test::clickText(topModal()->content(), u"Fermer"_s);
    ASSERT_TRUE(test::waitUntil([&] { return modal() == nullptr; }));
    // "More than before" is enough: what matters is that the new employee's list is refreshed, not
    // how many requests that takes.
    ASSERT_TRUE(test::waitUntil([&] { return backend.count("GET", u"/users/by-resto/r1"_s) > listed; }));
}

// The hire date reads "Date d'embauche" until a day is picked in the kit's date picker, then
// that day; the picker offers no day after today.
TEST_F(EmployesTerminauxPageTest, HireDateShowsItsHintThenTheDayPicked) {
    start();
    scriptLists();
    open();
    ASSERT_TRUE(test::waitForText(window.get(), u"Léa Martin"_s));
    test::click(test::findByName<QPushButton>(window.get(), u"nouvelEmploye"_s));
    ASSERT_TRUE(test::waitUntil([&] { return modal() != nullptr; }));
    const QPointer hireDate = test::findByName<QPushButton>(modal()->content(), u"userHireDate"_s);
    ASSERT_TRUE(hireDate);
    EXPECT_EQ(hireDate->text(), u"Date d'embauche"_s);
    // The hint is drawn in an ink of its own, not the buttons' white on the field's light ground.
    QImage face(hireDate->size(), QImage::Format_ARGB32);
    // A new QImage holds undefined pixels, so it is filled with the field's ground first;
    // otherwise leftover values could count as ink.
    face.fill(colors(hireDate).surface);
    hireDate->render(&face);
    int inked = 0;
    for (int y = 0; y < face.height(); ++y) {
        for (int x = 0; x < face.width(); ++x) {
            // Counts pixels darker than grey level 160: white text at 255 adds nothing, a mid grey
            // at 128 adds one.
            inked += qGray(face.pixel(x, y)) < 160 ? 1 : 0;
        }
    }
    EXPECT_GT(inked, 40) << "the hint shows";

    // The style sheet and the hint's colour are kept from before the choice, to be compared once a
    // day is shown.
    const QString sheet = hireDate->styleSheet();
    const QColor hint = hireDate->palette().color(QPalette::ButtonText);
    // The day comes from the session's clock in local time, not from the machine's date, since the
    // picker's limit is checked against it.
    const QDate today = session.clock->now().toLocalTime().date();
    test::click(hireDate);
    QPointer<DayPickerSheet> picker;
    // The creation sheet is already the top modal at this point. The cast gives null for it, so
    // the wait ends only when the picker itself is on top.
    ASSERT_TRUE(
        test::waitUntil([&] { return (picker = qobject_cast<DayPickerSheet*>(topModal()->content())); }));
    // The day is clicked at a position on screen, so the picker must have stopped moving.
    ASSERT_TRUE(test::waitForAnimations(window.get()));
    ASSERT_TRUE(picker) << "picker went while the events ran";
    EXPECT_EQ(picker->calendar()->maximumDate(), today);
    // The click below takes only a day number in the month on show. On the 5th this picks the 4th;
    // on the 1st yesterday lies in another month, so today is taken instead.
    const QDate chosen = today.day() > 1 ? today.addDays(-1) : today;
    test::clickCalendarDay(picker->calendar(), chosen.day());
    test::clickText(picker, u"OK"_s);
    ASSERT_TRUE(test::waitUntil([&] { return hireDate && hireDate->text() != u"Date d'embauche"_s; }));
    // The expected text goes through the shared formatter, with the chosen day at midnight and the
    // same clock, so the test does not fix the wording itself.
    EXPECT_EQ(hireDate->text(), formatSmartDateFr(chosen.toString(Qt::ISODate) + u"T00:00:00"_s,
                                                  session.clock->now().toLocalTime()));
    // The day in the field's ink, through the sheet set once: a choice makes no sheet of its own.
    EXPECT_EQ(hireDate->palette().color(QPalette::ButtonText), colors(hireDate).textPrimary);
    // Without this difference, the colour check above would pass even if the choice changed
    // nothing.
    EXPECT_NE(hint, colors(hireDate).textPrimary);
    EXPECT_EQ(hireDate->styleSheet(), sheet);
}

}  // namespace
}  // namespace tavik::etablissement
