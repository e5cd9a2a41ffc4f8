// An employee's page: the general tab's checks, save and 422 mapping, deactivation, resets, the
// activity over a period, the permission switches and the access tab.

#include "features/staff/etablissement/pages/details_employe_page.h"
#include "etablissement_screen_fixture.h"
#include "features/staff/etablissement/state/employes_terminaux_providers.h"
#include "features/staff/etablissement/widgets/acces_employe_section.h"
#include "shared/components/toggle_switch.h"
#include "shared/widgets/day_picker_sheet.h"
#include "shared/widgets/kit_drop_down.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTabBar>
#include <QUrlQuery>

namespace tavik::etablissement {
namespace {

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;
using test::StandInResponse;
using namespace test_support;

class DetailsEmployePageTest : public EtablissementScreenTest {
  protected:
    // Scripts the answers for the four tabs in one go, so a test can open any of them without
    // further setup.
    void script(const QJsonObject& user) {
        backend.on("GET", "/users/u1", StandInResponse::json(user));
        backend.on("PUT", "/users/u1", StandInResponse::json(user));
        // One entry has a device name and the other an empty one, so exactly one "Appareil" line
        // may appear. The total of 200 is above the 80 entries the page asks for, so the list is
        // known to be partial.
        backend.on("GET", "/users/u1/activity",
                   StandInResponse::json(
                       QJsonObject{{"items", QJsonArray{QJsonObject{{"id", "a1"},
                                                                    {"type", "LOGIN"},
                                                                    {"niveau", "INFO"},
                                                                    {"message", "Ouverture de la caisse"},
                                                                    {"device_name", "Caisse 1"},
                                                                    {"event_at", "2026-03-04T18:05:00Z"}},
                                                        QJsonObject{{"id", "a2"},
                                                                    {"type", "X"},
                                                                    {"niveau", "INFO"},
                                                                    {"message", "Remise accordée"},
                                                                    {"device_name", ""},
                                                                    {"event_at", "2026-03-04T19:00:00Z"}}}},
                                   {"total_count", 200}}));
        // The permission starts refused, which is the state its switch must return to when a
        // change is rejected.
        backend.on(
            "GET", "/permissions/users-catalog/u1",
            StandInResponse::json(QJsonObject{
                {"modules",
                 QJsonArray{QJsonObject{
                     {"key", "pos"},
                     {"libelle", "Caisse"},
                     {"permissions", QJsonArray{QJsonObject{{"code", "pos.discount"},
                                                            {"libelle", "Accorder une remise"},
                                                            {"description", "Sur une ligne ou la note"},
                                                            {"allowed", false}}}}}}}}));
        // The second device session is an empty object. It must still be counted and shown under a
        // fallback name rather than dropped.
        backend.on("GET", "/users/u1/active-sessions",
                   StandInResponse::json(QJsonObject{
                       {"web_sessions", QJsonArray{QJsonObject{{"created_at", "2026-03-01T10:00:00Z"}}}},
                       {"device_sessions", QJsonArray{QJsonObject{{"device_name", "Caisse 1"},
                                                                  {"device_code", "CAISSE1"},
                                                                  {"started_at", "2026-03-05T07:00:00Z"}},
                                                      QJsonObject{}}}}));
    }
    // Waiting for the full name means every user passed here has to be Léa Martin; another name
    // would make this check fail even if the page loaded.
    DetailsEmployePage* open(const QJsonObject& user) {
        script(user);
        page = place(new DetailsEmployePage(container->scope(), u"u1"_s));
        EXPECT_TRUE(test::waitForText(window.get(), u"Léa Martin"_s));
        return page;
    }
    QLineEdit* field(const QString& name) { return test::findByName<QLineEdit>(window.get(), name); }
    DetailsEmployePage* page = nullptr;
};

TEST_F(DetailsEmployePageTest, ChecksTheFieldsThenSendsOnlyWhatChanged) {
    start();
    QJsonObject user = employeJson(u"u1"_s, u"Léa"_s, u"ADMIN"_s);
    user["hire_date"] = "1995-06-01";
    open(user);
    EXPECT_NE(test::findByText(window.get(), u"Rôle : ADMIN"_s), nullptr);
    // ADMIN is not among the roles offered, so the list has nothing selected and the role is shown
    // as text instead. The save must then leave the role out rather than send an empty choice.
    EXPECT_EQ(test::findByName<QComboBox>(window.get(), u"employeRoleField"_s)->currentIndex(), -1);
    EXPECT_EQ(field(u"employeHireDate"_s)->text(), u"01/06/1995"_s);
    test::saveSnapshot(window.get(), u"details_employe_general_1280"_s);
    test::expectNothingClipped(window.get());
    EXPECT_EQ(headerAtSizes(), (QStringList{u"64 18"_s, u"24 22"_s, u"64 18"_s}));

    test::replaceText(field(u"employeFirstName"_s), u"   "_s);
    // 31 characters, one more than the 30 allowed.
    test::replaceText(field(u"employePhoneField"_s), QString(31, u'1'));
    // 250 letters plus the six of "@b.frx" make 256 characters: the shape is that of an address,
    // so it is the length that gets it refused.
    test::replaceText(field(u"employeEmailField"_s), QString(250, u'a') + u"@b.frx"_s);
    page->save();
    EXPECT_EQ(page->fieldErrors().value(u"first_name"_s), u"Le champ « Prénom » est requis."_s);
    EXPECT_EQ(page->fieldErrors().value(u"phone"_s),
              u"« Téléphone » doit contenir entre 1 et 30 caractères."_s);
    EXPECT_EQ(page->fieldErrors().value(u"email"_s), u"Adresse e-mail invalide."_s);
    // Typing clears the error of the edited field alone; the phone's error stays until that field
    // is edited too.
    test::typeText(field(u"employeFirstName"_s), u"x"_s);
    EXPECT_FALSE(page->fieldErrors().contains(u"first_name"_s));
    EXPECT_TRUE(page->fieldErrors().contains(u"phone"_s));

    test::replaceText(field(u"employeFirstName"_s), u" Lea "_s);
    // Phone and e-mail may be emptied: unlike the first name, they are checked only when they hold
    // something.
    test::replaceText(field(u"employePhoneField"_s), QString());
    test::replaceText(field(u"employeEmailField"_s), QString());
    // A 422: the first name's message under its field, nothing for the hire date, and the toast.
    backend.on("PUT", "/users/u1",
               StandInResponse::json(
                   QJsonObject{{"detail", QJsonArray{QJsonObject{{"loc", QJsonArray{"body", "first_name"}},
                                                                 {"msg", "Champ invalide"}},
                                                     QJsonObject{{"loc", QJsonArray{"body", "hire_date"}},
                                                                 {"msg", "Date invalide"}}}}},
                   422));
    page->save();
    ASSERT_TRUE(test::waitUntil([&] { return !page->isSaving(); }));
    // The answer names two fields. The first name has a place for its message, the hire date has
    // none, and last_name is checked to show that the error does not spread to a neighbour.
    EXPECT_TRUE(page->fieldErrors().contains(u"first_name"_s));
    EXPECT_FALSE(page->fieldErrors().contains(u"last_name"_s));
    EXPECT_NE(test::findByText(window.get(), u"Champ invalide"_s), nullptr);
    ASSERT_TRUE(lastToast());
    EXPECT_EQ(lastToast()->title, u"Impossible"_s);
    const QJsonObject sent = backend.lastRequest("PUT", u"/users/u1"_s)->jsonObject();
    EXPECT_EQ(sent["first_name"].toString(), u" Lea "_s);
    EXPECT_EQ(sent["email"].toString(), QString());
    // With nothing selected in the role list the key is absent, so the server keeps the role it
    // has.
    EXPECT_FALSE(sent.contains("role"));  // still the loaded role
    // The date goes out in ISO form, 1995-06-01, though the field shows 01/06/1995.
    EXPECT_EQ(sent["hire_date"].toString(), u"1995-06-01"_s);

    // An address another account holds: said under the e-mail as well as in the toast.
    backend.on("PUT", "/users/u1",
               StandInResponse::json(
                   QJsonObject{{"detail", QJsonObject{{"code", "EMAIL_ALREADY_USED"},
                                                      {"message", "Cet email est déjà utilisé."}}}},
                   409));
    test::replaceText(field(u"employeFirstName"_s), u"Lea"_s);
    test::replaceText(field(u"employeEmailField"_s), u"camille@bistrot-halles.fr"_s);
    // This refusal carries a code and a message instead of a list of fields, so the page itself
    // has to link the code to the e-mail field; the text shown there is the server's.
    page->save();
    ASSERT_TRUE(test::waitUntil([&] { return !page->isSaving(); }));
    EXPECT_EQ(page->fieldErrors().value(u"email"_s), u"Cet email est déjà utilisé."_s);
    EXPECT_NE(test::findByText(window.get(), u"Cet email est déjà utilisé."_s), nullptr);
    test::replaceText(field(u"employeEmailField"_s), QString());

    // The employees' list and its counts, held by the page under this one, are read again after
    // the save.
    backend.on("GET", "/users/by-resto/r1", StandInResponse::json(QJsonArray{}));
    backend.on("GET", "/users/stats/r1", StandInResponse::json(QJsonObject{}));
    const auto listShown = container->scope().listen(etablissementUsersProvider, [](const auto&) {});
    const auto countsShown = container->scope().listen(etablissementUsersStatsProvider, [](const auto&) {});
    // Both first reads must have happened before the counts are taken, so that the extra read
    // expected after the save can only come from the save.
    ASSERT_TRUE(backend.waitForRequests("GET", "/users/by-resto/r1", 1));
    ASSERT_TRUE(backend.waitForRequests("GET", "/users/stats/r1", 1));
    const int listsBefore = backend.count("GET", u"/users/by-resto/r1"_s);
    const int countsBefore = backend.count("GET", u"/users/stats/r1"_s);
    backend.on("PUT", "/users/u1", StandInResponse::json(user));
    // Index 2 is BARMAN. This is the first real choice of role in the test, and so the first time
    // the role appears in a body.
    test::findByName<QComboBox>(window.get(), u"employeRoleField"_s)->setCurrentIndex(2);
    // Unticking these two leaves no channel at all, which must go out as an empty list.
    test::findByText<QCheckBox>(window.get(), u"Bar"_s)->setChecked(false);
    test::findByText<QCheckBox>(window.get(), u"Service"_s)->setChecked(false);
    page->save();
    // The earlier refusals have already left toasts, so the wait looks for the title; the mere
    // presence of a toast would end it too soon.
    ASSERT_TRUE(test::waitUntil([&] { return lastToast() && lastToast()->title == u"Enregistré"_s; }));
    const QJsonObject saved = backend.lastRequest("PUT", u"/users/u1"_s)->jsonObject();
    EXPECT_EQ(saved["role"].toString(), u"BARMAN"_s);
    EXPECT_EQ(saved["allowed_channels"].toArray(), QJsonArray{});
    EXPECT_TRUE(backend.waitForRequests("GET", "/users/by-resto/r1", listsBefore + 1));
    EXPECT_TRUE(backend.waitForRequests("GET", "/users/stats/r1", countsBefore + 1));
}

// The hire date is read only: a click on it opens the day picker, whose day shows in the field and
// goes with the next save.
TEST_F(DetailsEmployePageTest, AClickOnTheHireDatePicksItInTheDayPicker) {
    start();
    open(employeJson(u"u1"_s, u"Léa"_s, u"ADMIN"_s));
    // A QPointer, because the picker opens and closes while events run and the field is checked
    // again afterwards; it reads as null if the page is rebuilt meanwhile.
    const QPointer<QLineEdit> hireDate = field(u"employeHireDate"_s);
    ASSERT_NE(hireDate, nullptr);
    test::typeText(hireDate, u"12"_s);
    EXPECT_EQ(hireDate->text(), QString()) << "typed text is refused";
    test::click(hireDate);
    // Assigned inside the wait below: the cast gives null for any other dialog, so the wait ends
    // only once the day picker itself is on top.
    QPointer<DayPickerSheet> picker;
    ASSERT_TRUE(test::waitUntil(
        [&] { return topModal() && (picker = qobject_cast<DayPickerSheet*>(topModal()->content())); }));
    // The dialog moves while it opens, and a click aimed at a day during that time could land
    // elsewhere.
    ASSERT_TRUE(test::waitForAnimations(window.get()));
    const QDate today = session.clock->now().toLocalTime().date();
    // Picks yesterday so that the choice differs from today, except on the 1st, when yesterday
    // belongs to the month before and the calendar shows this one. On the 5th it picks the 4th; on
    // the 1st it keeps the 1st.
    const QDate chosen = today.day() > 1 ? today.addDays(-1) : today;
    ASSERT_TRUE(picker) << "picker went while the events ran";
    test::clickCalendarDay(picker->calendar(), chosen.day());
    test::clickText(picker, u"OK"_s);
    // The text is awaited rather than read at once, since the picker hands its day back only after
    // it has been confirmed.
    ASSERT_TRUE(test::waitUntil([&] { return hireDate && !hireDate->text().isEmpty(); }));
    EXPECT_EQ(hireDate->text(), chosen.toString(u"dd/MM/yyyy"_s));
    for (const int width : {390, 1280}) {
        window->resize(width, window->height());
        test::flushEvents();
        test::expectNothingClipped(window.get());
    }

    backend.on("PUT", "/users/u1", StandInResponse::json(employeJson(u"u1"_s, u"Léa"_s, u"ADMIN"_s)));
    page->save();
    // lastRequest() gives null as long as no PUT has been received, so the body must not be read
    // before this wait succeeds.
    ASSERT_TRUE(test::waitUntil([&] { return backend.lastRequest("PUT", u"/users/u1"_s) != nullptr; }));
    EXPECT_EQ(backend.lastRequest("PUT", u"/users/u1"_s)->jsonObject()["hire_date"].toString(),
              chosen.toString(Qt::ISODate));
}

TEST_F(DetailsEmployePageTest, DeactivationSendsTheLoadedValues) {
    start();
    open(employeJson(u"u1"_s, u"Léa"_s));
    // An edit that is not saved: it must not leave with the deactivation, and must still be in the
    // field afterwards.
    test::replaceText(field(u"employeLastName"_s), u"Edit"_s);
    test::clickText(window.get(), u"Désactiver le compte"_s);
    ASSERT_TRUE(test::waitUntil([&] { return modal() != nullptr; }));
    QJsonObject off = employeJson(u"u1"_s, u"Léa"_s, u"SERVEUR"_s, false);
    // Both answers report the account inactive, whether the page relies on the PUT's answer or
    // reads the user again.
    backend.on("PUT", "/users/u1", StandInResponse::json(off));
    backend.on("GET", "/users/u1", StandInResponse::json(off));
    test::clickText(modal()->content(), u"Confirmer"_s);
    ASSERT_TRUE(test::waitForText(window.get(), u"Réactiver le compte"_s));
    const QJsonObject sent = backend.lastRequest("PUT", u"/users/u1"_s)->jsonObject();
    EXPECT_EQ(sent["last_name"].toString(), u"Martin"_s);
    EXPECT_EQ(sent["is_active"].toBool(), false);
    // The role is not part of what a deactivation sends, so switching an account off cannot change
    // it.
    EXPECT_FALSE(sent.contains("role"));
    EXPECT_EQ(field(u"employeLastName"_s)->text(), u"Edit"_s);
    EXPECT_EQ(lastToast()->title, u"Compte désactivé"_s);
}

TEST_F(DetailsEmployePageTest, AResetWithoutValueShowsNoDialog) {
    start();
    open(employeJson(u"u1"_s, u"Léa"_s));
    // The request succeeds but its answer holds no new code. With nothing to show, the page must
    // treat it as a failure rather than open a dialog with an empty value.
    backend.on("PATCH", "/users/u1/reset-pin", StandInResponse::json(QJsonObject{}));
    test::click(test::findByName<QWidget>(window.get(), u"resetPin"_s));
    ASSERT_TRUE(test::waitUntil([&] { return modal() != nullptr; }));
    test::clickText(modal()->content(), u"Confirmer"_s);
    ASSERT_TRUE(test::waitUntil([&] { return lastToast().has_value(); }));
    EXPECT_EQ(lastToast()->title, u"Réinitialisation impossible"_s);
}

TEST_F(DetailsEmployePageTest, ActivityPermissionsAndAccessTabs) {
    start();
    open(employeJson(u"u1"_s, u"Léa"_s));
    // The tabs are chosen by position: 0 is the general one, 1 the permissions, 2 the activity, 3
    // the access. Moving a tab means changing these numbers.
    page->tabBar()->setCurrentIndex(2);
    ASSERT_TRUE(test::waitForText(window.get(), u"Ouverture de la caisse"_s));
    EXPECT_NE(test::findByText(window.get(), u"Appareil : Caisse 1"_s), nullptr);
    EXPECT_EQ(test::findAllByText(window.get(), u"Appareil : "_s, test::TextMatch::Contains).size(), 1);
    EXPECT_NE(test::findByText(window.get(), u"Sélectionnez"_s, test::TextMatch::Contains), nullptr);
    // With no period chosen, the query holds only the paging and no date at all.
    EXPECT_EQ(backend.lastRequest("GET", u"/users/u1/activity"_s)->query.toString(), u"offset=0&limit=80"_s);
    test::saveSnapshot(window.get(), u"details_employe_activite_1280"_s);
    test::expectNothingClipped(window.get());

    // A period chosen applies to this page and the next ones.
    container->scope()
        .notifier(userActivityDateRangeProvider)
        .setRange(QDateTime(QDate(2026, 3, 1), QTime(0, 0)), QDateTime(QDate(2026, 3, 3), QTime(0, 0)));
    ASSERT_TRUE(test::waitForText(window.get(), u"01/03/2026 → 03/03/2026"_s, test::TextMatch::Contains));
    // The end is stretched past the chosen day: 3 March is sent as 4 March at 06:00, so what
    // happens after midnight still belongs to the evening before. The label keeps showing
    // 03/03/2026.
    const QUrlQuery query = backend.lastRequest("GET", u"/users/u1/activity"_s)->query;
    EXPECT_TRUE(query.hasQueryItem(u"date_debut"_s));
    EXPECT_TRUE(
        query.queryItemValue(u"date_fin"_s, QUrl::FullyDecoded).startsWith(u"2026-03-04T06:00:00.000"_s));

    page->tabBar()->setCurrentIndex(1);
    ASSERT_TRUE(test::waitForText(window.get(), u"Accorder une remise"_s));
    backend.on("PUT", "/permissions/users",
               StandInResponse::json(QJsonObject{{"detail", QJsonObject{{"code", "FORBIDDEN"}}}}, 403));
    auto* toggle = test::findByName<ToggleSwitch>(window.get(), u"permission_pos.discount"_s);
    // The click turns the switch on before the server has answered; the 403 must then bring it
    // back to off.
    toggle->click();
    ASSERT_TRUE(test::waitUntil([&] { return lastToast().has_value(); }));
    EXPECT_EQ(lastToast()->title, u"Modification refusée"_s);
    EXPECT_EQ(lastToast()->description, u"Vous n'avez pas les droits pour modifier cette permission."_s);
    ASSERT_TRUE(test::waitUntil([&] {
        // Looked up again at each try, as the list may be rebuilt after the refusal and the
        // pointer taken above would then be stale.
        auto* t = test::findByName<ToggleSwitch>(window.get(), u"permission_pos.discount"_s);
        return t && !t->isChecked();
    }));
    test::saveSnapshot(window.get(), u"details_employe_permissions_1280"_s);
    test::expectNothingClipped(window.get());

    page->tabBar()->setCurrentIndex(3);
    // The total of 2 includes the session that came without any field, shown below as "Appareil
    // inconnu".
    ASSERT_TRUE(test::waitForText(window.get(), u"Caisses et tablettes (2)"_s));
    EXPECT_NE(test::findByText(window.get(), u"Caisse 1 · code CAISSE1"_s), nullptr);
    EXPECT_NE(test::findByText(window.get(), u"Appareil inconnu"_s), nullptr);
    EXPECT_NE(test::findByText(window.get(), u"Dernière activité le "_s, test::TextMatch::Contains), nullptr);
    // One count comes as a number and the other as text. Both must be read as 1, which also gives
    // the singular in the first half of the sentence.
    backend.on(
        "POST", "/users/u1/force-logout-all",
        StandInResponse::json(QJsonObject{{"refresh_tokens_revoked", 1}, {"device_sessions_closed", "1"}}));
    test::clickText(window.get(), u"Déconnecter toutes les sessions"_s);
    ASSERT_TRUE(test::waitUntil([&] { return modal() != nullptr; }));
    // Counted before confirming, so that the read expected afterwards is the one caused by closing
    // the sessions.
    const int asked = backend.count("GET", u"/users/u1/active-sessions"_s);
    test::clickText(modal()->content(), u"Déconnecter"_s);
    // The permission refused earlier in this test already left a toast, so the wait is for the
    // title.
    ASSERT_TRUE(test::waitUntil([&] { return lastToast() && lastToast()->title == u"Sessions fermées"_s; }));
    EXPECT_EQ(
        lastToast()->description,
        u"1 connexion sur ordinateur ou navigateur et 1 caisse fermées. Cette personne peut se reconnecter."_s);
    ASSERT_TRUE(
        test::waitUntil([&] { return backend.count("GET", u"/users/u1/active-sessions"_s) > asked; }));
    test::saveSnapshot(window.get(), u"details_employe_acces_1280"_s);
    window->resize(390, 844);
    test::runEventsFor(50ms);
    test::saveSnapshot(window.get(), u"details_employe_acces_390"_s);
    test::expectNothingClipped(window.get());
}

TEST_F(DetailsEmployePageTest, WithoutThePermissionsRightTheTabsRefuse) {
    // With only the right over terminals the page opens and shows the employee, but the save
    // button is hidden and two of its tabs show a refusal.
    start({PermissionCode::devicesManage});
    open(employeJson(u"u1"_s, u"Léa"_s));
    EXPECT_FALSE(test::findByName<QPushButton>(window.get(), u"saveEmploye"_s)->isVisibleTo(window.get()));
    page->tabBar()->setCurrentIndex(1);
    EXPECT_TRUE(test::waitForText(window.get(), u"Accès non autorisé"_s));
    // open() did script an answer for this path, so a request would have succeeded unnoticed. The
    // count of zero shows that the tab refuses before asking the server; the access tab is held to
    // the same rule below.
    EXPECT_EQ(backend.count("GET", u"/permissions/users-catalog/u1"_s), 0);
    page->tabBar()->setCurrentIndex(3);
    EXPECT_TRUE(test::waitForText(window.get(),
                                  u"Vous n'avez pas les droits pour voir les accès de cette personne."_s));
    EXPECT_EQ(backend.count("GET", u"/users/u1/active-sessions"_s), 0);
    window->resize(390, 844);
    test::runEventsFor(50ms);
    test::saveSnapshot(window.get(), u"details_employe_refus_390"_s);
    test::expectNothingClipped(window.get());
}

}  // namespace
}  // namespace tavik::etablissement
