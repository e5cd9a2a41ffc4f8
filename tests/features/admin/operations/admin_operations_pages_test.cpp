// The operations' screens over the stand-in back-end: the creation wizard and its result, the
// dashboard, the prospects and their sheet, the accounting outbox and its sheet, the team with its
// sheets, and the publisher information with its entry sheet; each at 1280 and 390 px under the
// layout guard.

#include "core/models/user_model.h"
#include "core/state/current_context_providers.h"
#include "features/admin/pages/admin_dashboard_page.h"
#include "features/admin/pages/admin_informations_tavik_page.h"
#include "features/admin/pages/admin_prospects_page.h"
#include "features/admin/pages/admin_sante_comptable_page.h"
#include "features/admin/resto_creation/pages/resto_creation_page.h"
#include "features/admin/resto_creation/widgets/resto_creation_widgets.h"
#include "features/admin/sheets/admin_changelog_entry_sheet.h"
#include "features/admin/sheets/admin_outbox_entry_sheet.h"
#include "features/admin/sheets/admin_prospect_detail_sheet.h"
#include "features/admin/team/pages/admin_team_page.h"
#include "features/admin/team/sheets/admin_create_account_sheet.h"
#include "features/admin/team/widgets/admin_team_cards.h"
#include "features/admin/widgets/admin_outbox_widgets.h"
#include "features/admin/widgets/admin_pagination_footer.h"
#include "features/admin/widgets/admin_status_chip.h"
#include "platform/os/os_services_provider.h"
#include "platform/os/recording_os_services.h"
#include "shared/components/dirty_bar/dirty_bar.h"
#include "shared/components/elided_label.h"
#include "shared/components/kit_button.h"
#include "shared/components/kit_text_field.h"
#include "shared/components/tavik_modal.h"
#include "shared/components/tavik_primary_button.h"
#include "shared/components/tavik_sheet_footer.h"
#include "shared/widgets/icon_button.h"
#include "shared/widgets/lazy_column.h"
#include "support/async_test.h"
#include "support/staff_screen_test.h"
#include "support/widget_test.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>

namespace tavik::admin {
namespace {

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;
using test::StandInResponse;

// The signed-in user is a staff member in both forms; only the super admin flag varies. The id
// "u-ceo" is also that of the first member in opsTeam, so on the team page this user meets their
// own row. Change the two ids together.
UserModel opsPagesUser(bool superAdmin) {
    UserModel user;
    user.id = u"u-ceo"_s;
    user.firstName = u"Sophie"_s;
    user.lastName = u"Garnier"_s;
    user.isActive = true;
    user.isTavikStaff = true;
    user.isSuperAdmin = superAdmin;
    user.email = u"sophie@tavik.fr"_s;
    return user;
}

// The refusal carries its code nested as detail.code, and the message is a bare "non". The tests
// expect a French sentence that isn't in the body: GROUPE_NOT_FOUND, for example, ends as "Ce
// groupe n'existe pas" under the group field.
StandInResponse opsPagesError(int status, const QString& code) {
    return StandInResponse::json(QJsonObject{{"detail", QJsonObject{{"code", code}, {"message", "non"}}}},
                                 status);
}

// Each test sets the back-end's answers it needs first, then calls startAt, then places its page,
// so the answers are ready when the page sends its first request. Pages are built with scope(),
// which is how they reach the overrides given in startAt.
class AdminOperationsPagesTest : public test::StaffScreenTest {
  protected:
    // Starts a session at the given window size with a fixed clock, a recording OS and a chosen
    // user. The user is a super admin unless the test passes false, which
    // ProspectCardsOnAPhoneAndNoErasureForStaff does to check that the erase button is absent.
    void startAt(QSize size, bool superAdmin = true) {
        // A new recorder for each start, so a clipboard filled before a restart doesn't carry
        // over. It must exist before start() runs, because the override below takes a copy of this
        // pointer.
        os = std::make_shared<RecordingOsServices>();
        // The session's time is pinned to 17 December 2026 at 10:00. The last test relies on that
        // day as the default date of a new changelog entry, and the password test moves the same
        // clock forward by hand.
        start({}, size, QDateTime(QDate(2026, 12, 17), QTime(10, 0)),
              {osServicesProvider.overrideWithValue(std::shared_ptr<OsServices>(os)),
               currentUserProvider.overrideWithValue(std::optional<UserModel>(opsPagesUser(superAdmin)))});
    }
    // Looks up a widget by type and object name and skips those that are hidden, since a page may
    // keep a hidden widget of the same name. It returns null when none is visible, so it can serve
    // directly as a waitUntil condition. The pointer is a plain one: callers that let events run
    // afterwards hold it in a QPointer.
    template <class W>
    W* shown(const QString& name) {
        for (auto* widget : w()->findChildren<W*>(name)) {
            if (widget->isVisible()) {
                return widget;
            }
        }
        return nullptr;
    }
    // The same object the pages write to through osServicesProvider, kept here so that a test can
    // read back what was copied to the clipboard.
    std::shared_ptr<RecordingOsServices> os;
};

// ---- creation ----

TEST_F(AdminOperationsPagesTest, TheWizardKeepsItsValuesBackAndForthAndAKeystrokeClearsEveryError) {
    startAt({1280, 900});
    auto* page = place(new RestoCreationPage(scope()));
    // The form is still empty, so the click is refused and the required fields get their errors.
    // The wizard stays on its first step.
    test::click(page->primaryButton());
    ASSERT_TRUE(test::waitUntil([&] { return page->field(u"nom"_s)->error().has_value(); }));
    EXPECT_EQ(page->field(u"adresse"_s)->error(), u"L'adresse est requise"_s);
    // The letter goes into "nom", yet the error of "adresse" must go too although that field is
    // still empty. The wizard drops its errors together, unlike the account creation sheet further
    // down, where the other field keeps its error.
    QTest::keyClicks(page->field(u"nom"_s)->lineEdit(), u"C"_s);
    EXPECT_FALSE(page->field(u"nom"_s)->error().has_value());
    EXPECT_FALSE(page->field(u"adresse"_s)->error().has_value());
    test::replaceText(page->field(u"nom"_s)->lineEdit(), u"Chez Léa"_s);
    test::replaceText(page->field(u"adresse"_s)->lineEdit(), u"3 rue Neuve"_s);
    // The letter is dropped as the text goes in, so "7501a" becomes "7501". The four digits left
    // are accepted while typing and refused at the next click, which asks for five.
    test::replaceText(page->field(u"codePostal"_s)->lineEdit(), u"7501a"_s);
    EXPECT_EQ(page->field(u"codePostal"_s)->text(), u"7501"_s);
    test::click(page->primaryButton());
    EXPECT_EQ(page->field(u"codePostal"_s)->error(), u"Code postal : 5 chiffres"_s);
    test::replaceText(page->field(u"codePostal"_s)->lineEdit(), u"75011"_s);
    test::saveSnapshot(w(), u"admin_creation_resto_1280"_s);
    EXPECT_TRUE(test::expectNothingClipped(w()));
    test::click(page->primaryButton());
    ASSERT_TRUE(test::waitUntil([&] { return page->field(u"patronEmail"_s)->isVisible(); }));
    // The first step's field can still be reached through field() while the second step shows: it
    // is hidden, not destroyed. That is why visibility is tested here and not a null pointer.
    EXPECT_FALSE(page->field(u"nom"_s)->isVisible());
    test::replaceText(page->field(u"patronFirstName"_s)->lineEdit(), u"Léa"_s);
    // Going back and then forward again must lose nothing on either side: "nom" is checked after
    // the step back, "patronFirstName" after the step forward, though the second step was left
    // before it was complete.
    test::click(page->previousButton());
    ASSERT_TRUE(test::waitUntil([&] { return page->field(u"nom"_s)->isVisible(); }));
    EXPECT_EQ(page->field(u"nom"_s)->text(), u"Chez Léa"_s);
    test::click(page->primaryButton());
    ASSERT_TRUE(test::waitUntil([&] { return page->field(u"patronFirstName"_s)->isVisible(); }));
    EXPECT_EQ(page->field(u"patronFirstName"_s)->text(), u"Léa"_s);
    test::saveSnapshot(w(), u"admin_creation_patron_1280"_s);
    EXPECT_TRUE(test::expectNothingClipped(w()));
}

TEST_F(AdminOperationsPagesTest, TheResultMasksThePasswordAndItsCopyLeavesTheClipboardAMinuteLater) {
    // The two answers are used in order: the first submission is refused for its group, the second
    // creates the restaurant. The test must therefore submit exactly twice, and the temporary
    // password comes from the second answer.
    backend.onSequence("POST", "/admin/restos",
                       {opsPagesError(404, u"GROUPE_NOT_FOUND"_s),
                        StandInResponse::json(QJsonObject{{"resto_id", "r9"},
                                                          {"patron_id", "u9"},
                                                          {"patron_email", "lea@chez-lea.fr"},
                                                          {"patron_temporary_password", "Tmp-4567"}},
                                              201)});
    startAt({390, 844});
    auto* page = place(new RestoCreationPage(scope()));
    // The postal code is left empty in this test and the wizard still goes on, so the five-digit
    // rule applies to a code that was typed, not to an empty one.
    test::replaceText(page->field(u"nom"_s)->lineEdit(), u"Chez Léa"_s);
    test::replaceText(page->field(u"adresse"_s)->lineEdit(), u"3 rue Neuve"_s);
    test::replaceText(page->field(u"idGroupe"_s)->lineEdit(), u"groupe-x"_s);
    test::click(page->primaryButton());
    test::replaceText(page->field(u"patronFirstName"_s)->lineEdit(), u"Léa"_s);
    test::replaceText(page->field(u"patronLastName"_s)->lineEdit(), u"Roy"_s);
    test::replaceText(page->field(u"patronEmail"_s)->lineEdit(), u"lea@chez-lea.fr"_s);
    test::click(page->primaryButton());
    // The refusal comes after the second step was submitted, but it concerns a field of the first
    // one. The wizard has to attach the error to "idGroupe" and return to that step, hence the
    // visibility check two lines below.
    ASSERT_TRUE(test::waitUntil([&] { return page->field(u"idGroupe"_s)->error().has_value(); }));
    EXPECT_EQ(page->field(u"idGroupe"_s)->error(), u"Ce groupe n'existe pas"_s);
    EXPECT_TRUE(page->field(u"idGroupe"_s)->isVisible());
    test::saveSnapshot(w(), u"admin_creation_error_390"_s);
    EXPECT_TRUE(test::expectNothingClipped(w()));
    test::replaceText(page->field(u"idGroupe"_s)->lineEdit(), QString());
    // Two clicks: the first leaves the first step again, the second submits the second step, whose
    // values were kept from the refused attempt.
    test::click(page->primaryButton());
    test::click(page->primaryButton());
    ASSERT_TRUE(test::waitForText(w(), u"Resto créé avec succès"_s));
    // An emptied group must be left out of the body altogether. An empty string under "id_groupe"
    // would fail this check, since contains() looks at the key and not at its value.
    EXPECT_FALSE(backend.lastRequest("POST", "/admin/restos")->jsonObject().contains("id_groupe"));
    // Held in a QPointer because the clicks below run events that could destroy the label; the
    // assertion after the first click then stops the test instead of reading a dead widget.
    const QPointer value = shown<QLabel>(u"restoCreationPasswordValue"_s);
    // The mask is eight U+2022 bullets. The eye button then puts the password in the same label,
    // so the one pointer serves for both checks.
    EXPECT_EQ(value->text(), QString(8, QChar(0x2022)));
    test::click(shown<IconButton>(u"restoCreationPasswordEye"_s));
    ASSERT_TRUE(value) << "value went while the events ran";
    EXPECT_EQ(value->text(), u"Tmp-4567"_s);
    test::click(shown<IconButton>(u"restoCreationPasswordCopy"_s));
    EXPECT_EQ(os->clipboardText(), u"Tmp-4567"_s);
    EXPECT_TRUE(toasts().contains(u"Copié | Mot de passe copié."_s));
    test::saveSnapshot(w(), u"admin_creation_result_390"_s);
    EXPECT_TRUE(test::expectNothingClipped(w()));
    // The clipboard is emptied by a timer on the session's clock, so moving that clock by 60
    // seconds stands for the minute and nothing really waits. The flush lets the work that fell
    // due run before the clipboard is read.
    session.clock->advance(60s);
    test::flushEvents();
    EXPECT_EQ(os->clipboardText(), QString());

    // Starting another creation reuses the same page object, so its fields have to be emptied;
    // otherwise the last restaurant's name would still be there.
    test::click(shown<QPushButton>(u"restoCreationAnother"_s));
    ASSERT_TRUE(test::waitUntil([&] { return page->field(u"nom"_s)->isVisible(); }));
    EXPECT_EQ(page->field(u"nom"_s)->text(), QString());
}

// ---- dashboard ----

QJsonObject opsHealthJson(int intact, int total, bool tracking) {
    // The three crons cover the cases of the list: "ok" with a last run and no next one, an empty
    // status with a next run but no last one, and "running" with neither. The error rate is a
    // fraction, not a percentage: 0.0123 stands for 1.23 %.
    return QJsonObject{{"snapshot_at", "2026-12-15T10:05:00Z"},
                       {"environment", "prod"},
                       {"app_version", "2.5.0"},
                       {"tickets_signes_24h", 1284},
                       {"api_errors_24h", 17},
                       {"api_error_rate", 0.0123},
                       {"errors_tracking", tracking},
                       {"chaines_integres", intact},
                       {"chaines_total", total},
                       {"crons", QJsonArray{QJsonObject{{"name", "Archivage"},
                                                        {"status", "ok"},
                                                        {"last_run_at", "2026-12-15T01:00:00Z"},
                                                        {"next_run_at", QJsonValue()}},
                                            QJsonObject{{"name", "Stripe"},
                                                        {"status", ""},
                                                        {"last_run_at", QJsonValue()},
                                                        {"next_run_at", "2026-12-15T12:00:00Z"}},
                                            QJsonObject{{"name", "Relances"},
                                                        {"status", "running"},
                                                        {"last_run_at", QJsonValue()},
                                                        {"next_run_at", QJsonValue()}}}}};
}

TEST_F(AdminOperationsPagesTest, TheDashboardShowsItsFiguresAndCronsAsTheServerWroteThem) {
    // One answer for each of the two starts below. The second has no chains at all and error
    // tracking switched off, while its error rate stays at 0.0123, so a hidden rate can be put
    // down to the tracking flag alone.
    backend.onSequence("GET", "/admin/health",
                       {StandInResponse::json(opsHealthJson(41, 42, true)),
                        StandInResponse::json(opsHealthJson(0, 0, false))});
    startAt({1280, 900});
    place(new AdminDashboardPage(scope()));
    ASSERT_TRUE(test::waitForText(w(), u"41/42"_s));
    // 0.0123 times 100 is 1.23, shown with one decimal and a French comma: "1,2 %".
    EXPECT_NE(test::findByText(w(), u"taux 1,2 %"_s), nullptr);
    // The hours are expected exactly as in the JSON: 01:00Z reads 01:00, with no shift to the time
    // of Paris. The next check covers a run that has no date yet, shown as a dash.
    EXPECT_NE(test::findByText(w(), u"dernière exéc. : 15/12/2026 01:00"_s), nullptr);
    EXPECT_NE(test::findByText(w(), u"dernière exéc. : — · prochaine : 15/12/2026 12:00"_s), nullptr);
    EXPECT_NE(test::findByText(w(), u"Environnement : prod · Version 2.5.0 · Snapshot 15/12/2026 10:05"_s),
              nullptr);
    QStringList chips;
    for (auto* chip : w()->findChildren<AdminStatusChip*>(u"adminCronChip"_s)) {
        chips << chip->label();
    }
    // The chips are compared in the server's order. Both the empty status and "running" come out
    // as "Échec", so of the three statuses sent here "ok" alone counts as a success.
    EXPECT_EQ(chips, (QStringList{u"OK"_s, u"Échec"_s, u"Échec"_s}));
    test::saveSnapshot(w(), u"admin_dashboard_1280"_s);
    EXPECT_TRUE(test::expectNothingClipped(w()));
    // The first session must be stopped before the second start. The back-end keeps its sequence
    // across the two, which is how the phone-sized page gets the second answer.
    stop();
    startAt({390, 844});
    place(new AdminDashboardPage(scope()));
    ASSERT_TRUE(test::waitForText(w(), u"0/0"_s));
    EXPECT_NE(test::findByText(w(), u"Non suivi"_s), nullptr);
    // The rate is still in the answer, so its absence shows that the page hides it when errors
    // aren't tracked, with "Non suivi" in view.
    EXPECT_EQ(test::findByText(w(), u"taux 1,2 %"_s), nullptr);
    test::saveSnapshot(w(), u"admin_dashboard_390"_s);
    EXPECT_TRUE(test::expectNothingClipped(w()));
}

// ---- prospects ----

QJsonObject opsLeadJson(int i, const QString& status) {
    // The number goes into the id, the last name and the establishment, so lead 1 is "l1" and
    // "Chez Léa 1", the names the tests use in the path and in the toast. The message is made of
    // blanks on purpose: the sheet must treat it as no message.
    return QJsonObject{{"id", u"l%1"_s.arg(i)},
                       {"created_at", "2026-12-10T09:30:00Z"},
                       {"first_name", "Léa"},
                       {"last_name", u"Roy %1"_s.arg(i)},
                       {"email", "lea@exemple.fr"},
                       {"phone", "06 12 34 56 78"},
                       {"establishment_name", u"Chez Léa %1"_s.arg(i)},
                       {"city", "Lyon"},
                       {"establishment_type", "Brasserie"},
                       {"status", status},
                       {"message", "   "},
                       {"handled_at", QJsonValue()},
                       {"handled_by_name", QJsonValue()}};
}

// Builds one page of leads numbered on from the offset: offset 25 with a count of 1 gives the
// single lead "l26". The total is passed separately because it covers all the pages, not just this
// one.
StandInResponse opsLeadsPage(int offset, int count, int total) {
    QJsonArray items;
    for (int i = 0; i < count; ++i) {
        // Even positions are new and odd ones handled, so the first row of a page is a new lead
        // and its sheet offers to mark it as handled.
        items.append(opsLeadJson(offset + i + 1, i % 2 ? u"HANDLED"_s : u"NEW"_s));
    }
    return StandInResponse::json(QJsonObject{{"items", items}, {"total_count", total}});
}

TEST_F(AdminOperationsPagesTest, ProspectsPageAndASheetThatMarksTheLeadHandled) {
    // The answer follows the offset that was asked for: 0 gives 25 leads and any other offset
    // gives 1, out of 26. That makes a full first page and a last page with a single row.
    backend.on("GET", "/admin/leads", [](const test::RecordedRequest& r) {
        return opsLeadsPage(r.queryItem(u"offset"_s).toInt(), r.queryItem(u"offset"_s).toInt() ? 1 : 25, 26);
    });
    backend.on("PATCH", "/admin/leads/l1", StandInResponse::json(opsLeadJson(1, u"HANDLED"_s)));
    startAt({1280, 900});
    auto* page = place(new AdminProspectsPage(scope()));
    ASSERT_TRUE(test::waitForText(w(), u"1\u201325 sur 26"_s));
    EXPECT_NE(test::findByText(w(), u"ÉTABLISSEMENT"_s), nullptr);
    test::saveSnapshot(w(), u"admin_prospects_1280"_s);
    EXPECT_TRUE(test::expectNothingClipped(w()));
    const QPointer footer = shown<AdminPaginationFooter>(u"adminPaginationFooter"_s);
    test::click(footer->next());
    ASSERT_TRUE(test::waitForText(w(), u"26\u201326 sur 26"_s));
    // The filter holds the offset of the first row, not a page number, so the second page is 25.
    EXPECT_EQ(page->filter().offset, 25);
    // The footer is looked up again instead of using the pointer above, so the test doesn't depend
    // on the footer surviving the change of page.
    test::click(shown<AdminPaginationFooter>(u"adminPaginationFooter"_s)->previous());
    ASSERT_TRUE(test::waitForText(w(), u"1\u201325 sur 26"_s));

    test::click(shown<QWidget>(u"adminProspectRow"_s));
    ASSERT_TRUE(
        test::waitUntil([&] { return shown<AdminProspectDetailSheet>(u"adminProspectDetailSheet"_s); }));
    const QPointer sheet = shown<AdminProspectDetailSheet>(u"adminProspectDetailSheet"_s);
    // The lead's message holds nothing but spaces, so the sheet must leave out the whole section,
    // its heading included.
    EXPECT_EQ(test::findByText(sheet, u"Message"_s), nullptr);
    // The erase button exists here because startAt signs in a super admin by default. The phone
    // test below covers the other case.
    ASSERT_NE(sheet->eraseButton(), nullptr);
    EXPECT_EQ(sheet->footer()->primaryButton()->text(), u"Marquer comme traité"_s);
    test::saveSnapshot(w(), u"admin_prospect_sheet_1280"_s);
    EXPECT_TRUE(test::expectNothingClipped(w()));
    test::click(sheet->footer()->primaryButton());
    ASSERT_TRUE(
        test::waitUntil([&] { return !shown<AdminProspectDetailSheet>(u"adminProspectDetailSheet"_s); }));
    // The sheet closes on success, and the request's body is checked as well: a page that merely
    // changed its own display would pass the toast check but not this one.
    EXPECT_EQ(backend.lastRequest("PATCH", "/admin/leads/l1")->jsonObject().value("status"), u"HANDLED"_s);
    EXPECT_TRUE(toasts().contains(u"Demande traitée | Chez Léa 1 est marquée comme traitée."_s));
}

// A desktop window too narrow for the seven columns: the table scrolls sideways, and its bar stays
// at the bottom of the visible page while its own is under the 25th row, so "STATUT" is in reach.
TEST_F(AdminOperationsPagesTest, TheProspectsTableKeepsASidewaysBarInViewWhenItsOwnIsBelow) {
    backend.on("GET", "/admin/leads", [](const test::RecordedRequest&) { return opsLeadsPage(0, 25, 25); });
    startAt({1120, 800});
    place(new AdminProspectsPage(scope()));
    ASSERT_TRUE(test::waitForText(w(), u"1\u201325 sur 25"_s));
    // The header of the last column serves as the marker: once it is inside the window, the table
    // has been scrolled far enough.
    const QPointer<const QWidget> statut = test::findByText(w(), u"STATUT"_s);
    ASSERT_NE(statut, nullptr);
    const QRect window = w()->rect();
    // Maps the widget's rectangle to the window's coordinates and asks for all of it to be inside,
    // so a header that is half cut off counts as out of view.
    const auto inWindow = [&](const QWidget* widget) {
        return window.contains(QRect(widget->mapTo(w(), QPoint()), widget->size()));
    };
    // A check on the test itself: if the column already fitted at 1120 px, the scrolling below
    // would prove nothing.
    EXPECT_FALSE(inWindow(statut)) << "the window is wide enough for every column";
    QPointer<QScrollBar> bar;
    ASSERT_TRUE(test::waitUntil([&] {
        // The bar is assigned inside the condition, so each try looks it up afresh and the last
        // one found is kept for the clicks that follow.
        bar = shown<QScrollBar>(u"adminInViewScrollBar"_s);
        return bar != nullptr;
    })) << "no sideways bar in view";
    EXPECT_TRUE(inWindow(bar));
    test::saveSnapshot(w(), u"admin_prospects_1120"_s);
    // Pressed on its right end, page by page, as a person reaches for the last column.
    for (int i = 0; i < 5 && !inWindow(statut); ++i) {
        QTest::mouseClick(bar, Qt::LeftButton, {}, QPoint(bar->width() - 30, bar->height() / 2));
    }
    EXPECT_TRUE(inWindow(statut));
    EXPECT_TRUE(test::expectNothingClipped(w()));
}

TEST_F(AdminOperationsPagesTest, ProspectCardsOnAPhoneAndNoErasureForStaff) {
    backend.on("GET", "/admin/leads", opsLeadsPage(0, 3, 3));
    startAt({390, 844}, false);
    place(new AdminProspectsPage(scope()));
    ASSERT_TRUE(test::waitUntil([&] { return shown<QWidget>(u"adminProspectsCards"_s); }));
    test::saveSnapshot(w(), u"admin_prospects_390"_s);
    EXPECT_TRUE(test::expectNothingClipped(w()));
    // The click lands on a child of the card, not on the card itself, as a finger would touch its
    // text. The card must open its sheet all the same, so its contents must not swallow the press.
    test::click(shown<QWidget>(u"adminProspectCard"_s)->findChildren<QWidget*>().first());
    ASSERT_TRUE(
        test::waitUntil([&] { return shown<AdminProspectDetailSheet>(u"adminProspectDetailSheet"_s); }));
    // For a staff member who isn't a super admin the button isn't created at all, so the check is
    // for null and not for a disabled button.
    EXPECT_EQ(shown<AdminProspectDetailSheet>(u"adminProspectDetailSheet"_s)->eraseButton(), nullptr);
    test::saveSnapshot(w(), u"admin_prospect_sheet_390"_s);
    EXPECT_TRUE(test::expectNothingClipped(w()));
}

// ---- outbox ----

QJsonObject opsOutboxJson(const QString& id, const QString& status, bool withName) {
    // An entry that has used its five tries out of five. Without a name "resto_nom" is null, which
    // the card shows as "Établissement inconnu" and the sheet as "Inconnu". The payload nests a
    // list so that the sheet's text for it can be checked.
    return QJsonObject{{"id", id},
                       {"source_type", "ACHAT"},
                       {"source_id", "a1"},
                       {"id_resto", "r1"},
                       {"status", status},
                       {"retry_count", 5},
                       {"max_retries", 5},
                       {"created_at", "2026-12-15T10:05:00Z"},
                       {"payload", QJsonObject{{"montant", 12.5}, {"lignes", QJsonArray{1, 2}}}},
                       {"resto_nom", withName ? QJsonValue("Le Bistrot") : QJsonValue()},
                       {"last_error", "Compte 607 absent"}};
}

TEST_F(AdminOperationsPagesTest, ARetryComesBackPendingWithItsCauseAndFailingCountersLeaveOnlyThePageTotal) {
    // The counters are refused while the list answers. The page must still work, with the two
    // entries received giving the total in its footer.
    backend.on("GET", "/admin/outbox/stats", opsPagesError(403, u"TAVIK_STAFF_REQUIRED"_s));
    backend.on("GET", "/admin/outbox/",
               StandInResponse::json(QJsonArray{opsOutboxJson(u"e1"_s, u"FAILED"_s, false),
                                                opsOutboxJson(u"e2"_s, u"FAILED"_s, true)}));
    // The retry itself succeeds as a request, but the entry comes back pending with a new cause.
    // The page has to judge the outcome by the entry and not by the HTTP status.
    QJsonObject pending = opsOutboxJson(u"e1"_s, u"PENDING"_s, false);
    pending.insert("last_error", "Toujours absent");
    backend.on("POST", "/admin/outbox/e1/retry", StandInResponse::json(pending));
    startAt({1280, 900});
    place(new AdminSanteComptablePage(scope()));
    ASSERT_TRUE(test::waitForText(w(), u"1\u20132 sur 2"_s));
    EXPECT_FALSE(shown<AdminPaginationFooter>(u"adminPaginationFooter"_s)->next()->isEnabled());
    // The cards are built once their list shows.
    EXPECT_TRUE(test::waitForText(w(), u"Établissement inconnu"_s));
    // Nothing was picked in the filter: the page asks for the failed entries on its own when it
    // opens.
    EXPECT_EQ(backend.lastRequest("GET", "/admin/outbox/")->queryItem(u"status"_s), u"FAILED"_s);
    test::saveSnapshot(w(), u"admin_outbox_1280"_s);
    EXPECT_TRUE(test::expectNothingClipped(w()));
    test::click(shown<KitButton>(u"adminOutboxRetry"_s));
    // The cause in the toast is the one in the retry's answer. The card had "Compte 607 absent",
    // so an old cause shown by mistake would be caught here.
    ASSERT_TRUE(test::waitUntil([&] { return toasts().contains(u"Toujours en échec | Toujours absent"_s); }));

    test::click(shown<AdminOutboxEntryCard>(u"adminOutboxCard"_s)->findChildren<QWidget*>().first());
    ASSERT_TRUE(test::waitUntil([&] { return shown<AdminOutboxEntrySheet>(u"adminOutboxEntrySheet"_s); }));
    auto* sheet = shown<AdminOutboxEntrySheet>(u"adminOutboxEntrySheet"_s);
    // QJsonObject keeps its keys sorted, so "lignes" comes before "montant" although the payload
    // was written the other way round.
    EXPECT_TRUE(sheet->references()->text().endsWith(u"Contexte : {lignes: [1, 2], montant: 12.5}"_s));
    EXPECT_NE(test::findByText(sheet, u"Inconnu"_s), nullptr);
    test::saveSnapshot(w(), u"admin_outbox_sheet_1280"_s);
    EXPECT_TRUE(test::expectNothingClipped(w()));
}

TEST_F(AdminOperationsPagesTest, AnEmptyBatchSaysSoAndTheTilesListTheirStatus) {
    backend.on("GET", "/admin/outbox/stats",
               StandInResponse::json(QJsonObject{
                   {"pending", 3}, {"in_progress", 0}, {"done", 9}, {"failed", 0}, {"total", 12}}));
    // The list is empty whatever the status asked for. The test can so compare the two empty
    // messages: one for failed entries at the start, another once the filter is on the pending
    // ones.
    backend.on("GET", "/admin/outbox/", StandInResponse::json(QJsonArray{}));
    // The figures disagree on purpose: nothing processed, yet two successes and one failure. The
    // toast must follow "processed", and 0 there means there was nothing to take up.
    backend.on("POST", "/admin/outbox/process-batch",
               StandInResponse::json(QJsonObject{{"processed", 0}, {"succeeded", 2}, {"failed", 1}}));
    startAt({390, 844});
    auto* page = place(new AdminSanteComptablePage(scope()));
    ASSERT_TRUE(test::waitForText(w(), u"Aucune écriture en échec"_s));
    EXPECT_NE(
        test::findByText(w(),
                         u"Aucune écriture en échec. Les ventes, remboursements et achats produisent bien "
                         "leur écriture."_s),
        nullptr);
    test::saveSnapshot(w(), u"admin_outbox_390"_s);
    EXPECT_TRUE(test::expectNothingClipped(w()));
    // The button may not exist yet on the first tries, hence the null check before asking whether
    // it is enabled.
    ASSERT_TRUE(test::waitUntil([&] { return page->batchButton() && page->batchButton()->isEnabled(); }));
    test::click(page->batchButton());
    ASSERT_TRUE(
        test::waitUntil([&] { return test::findByText(w(), u"Reprendre les écritures en attente ?"_s); }));
    test::click(topModal()->findChild<TavikSheetFooter*>()->primaryButton());
    ASSERT_TRUE(test::waitUntil([&] {
        return toasts().contains(u"Rien à reprendre | Aucune écriture n'attendait d'être générée."_s);
    }));
    // The tile is tapped once the sheet has gone and the counters read again after the batch show
    // it uncovered, as the user sees it.
    AdminOutboxCounterTile* pending = nullptr;
    ASSERT_TRUE(test::waitForAnimations(w()));
    ASSERT_TRUE(test::waitUntil([&] {
        // Cleared at each try, because the tiles may be rebuilt when the counters are read again,
        // and a pointer from the previous try could then be dead. The wait ends once a tile is
        // found and nothing lies over it.
        pending = nullptr;
        for (auto* tile : w()->findChildren<AdminOutboxCounterTile*>()) {
            if (tile->isVisible() && tile->accessibleName().startsWith(u"En attente"_s)) {
                pending = tile;
            }
        }
        return pending && test::whatCovers(pending).isEmpty();
    })) << (pending ? test::whatCovers(pending).toStdString() : std::string("no pending tile shown"));
    test::click(pending);
    ASSERT_TRUE(test::waitUntil([&] { return page->filter().statut == u"PENDING"_s; }));
    ASSERT_TRUE(test::waitForText(w(), u"Rien à afficher pour ce filtre."_s));
}

// Gives 25 entries, "e0" to "e24", of which the first alone depends on the arguments. Two calls
// therefore yield pages that differ in a single item, which lets the test tell a changed card from
// those that should be kept. Source, restaurant and cause carry the number, so each card can be
// recognised.
QJsonArray opsOutboxPage(const QString& firstStatus, const QString& firstError) {
    QJsonArray page;
    for (int i = 0; i < 25; ++i) {
        QJsonObject entry = opsOutboxJson(u"e%1"_s.arg(i), i == 0 ? firstStatus : u"FAILED"_s, true);
        entry.insert("source_id", u"src-%1"_s.arg(i));
        entry.insert("resto_nom", u"Restaurant %1"_s.arg(i));
        entry.insert("last_error", i == 0 ? firstError : u"Compte 607 absent pour la pièce %1"_s.arg(i));
        page.append(entry);
    }
    return page;
}

TEST_F(AdminOperationsPagesTest,
       AFullPageBuildsTheCardsInViewAReloadKeepsTheUnchangedOnesAndTheLastOpensItsOwnItem) {
    backend.on("GET", "/admin/outbox/stats",
               StandInResponse::json(QJsonObject{
                   {"pending", 0}, {"in_progress", 0}, {"done", 0}, {"failed", 25}, {"total", 25}}));
    // The first answer is for the opening of the page, the second for the reload after the retry.
    // In the second, "e0" has become pending with a new cause and the other 24 entries are
    // identical.
    backend.onSequence("GET", "/admin/outbox/",
                       {StandInResponse::json(opsOutboxPage(u"FAILED"_s, u"Compte 607 absent"_s)),
                        StandInResponse::json(opsOutboxPage(u"PENDING"_s, u"Toujours absent"_s))});
    QJsonObject pending = opsOutboxJson(u"e0"_s, u"PENDING"_s, true);
    pending.insert("last_error", "Toujours absent");
    backend.on("POST", "/admin/outbox/e0/retry", StandInResponse::json(pending));
    startAt({1280, 900});
    place(new AdminSanteComptablePage(scope()));
    ASSERT_TRUE(test::waitForText(w(), u"1\u201325 sur 25"_s));
    const QPointer cards = shown<LazyColumn>(u"adminOutboxCards"_s);
    ASSERT_NE(cards, nullptr);
    ASSERT_EQ(cards->count(), 25);
    // rowAt gives null for a row whose card isn't built yet, so the test waits for the second row
    // before keeping a pointer to it.
    ASSERT_TRUE(test::waitUntil([&] { return cards && cards->rowAt(1) != nullptr; }));
    // The column knows of 25 items but builds cards for the part in view. A count of 12 or more
    // would mean that it builds too far ahead.
    EXPECT_LT(w()->findChildren<AdminOutboxEntryCard*>().size(), 12) << "the cards of a view or two, not 25";
    // Kept to compare with the row after the reload. If the card were destroyed and rebuilt, this
    // QPointer would turn null and the comparison would fail, even if the new card looked the
    // same.
    QPointer<QWidget> second = cards->rowAt(1);
    ASSERT_TRUE(second);

    // The retry reloads the page: the item that changed shows its new state, the others stay.
    // The page stays where it was while the cards' buttons wait for the answer.
    QPointer<QScrollArea> area;
    // Climbs from the column to the nearest scroll area around it, whose bar gives the page's
    // position.
    for (QWidget* up = cards->parentWidget(); !area && up; up = up->parentWidget()) {
        area = qobject_cast<QScrollArea*>(up);
    }
    ASSERT_NE(area, nullptr);
    const int scrolled = area->verticalScrollBar()->value();
    test::click(shown<KitButton>(u"adminOutboxRetry"_s));
    test::flushEvents();
    ASSERT_TRUE(area) << "area went while the events ran";
    // Read straight after the tap, while the buttons are waiting, and again once the toast shows.
    // Disabling the button that has the focus can hand the focus to another widget, and a scroll
    // area may then move to show it.
    EXPECT_EQ(area->verticalScrollBar()->value(), scrolled) << "the page moved at the tap";
    ASSERT_TRUE(test::waitUntil([&] { return toasts().contains(u"Toujours en échec | Toujours absent"_s); }));
    ASSERT_TRUE(area) << "area went while the events ran";
    EXPECT_EQ(area->verticalScrollBar()->value(), scrolled) << "the page moved while the retry ran";
    ASSERT_TRUE(test::waitUntil([&] { return backend.count("GET", "/admin/outbox/") == 2; }));
    test::flushEvents();
    // Wheeled back to the top, should the page have moved.
    const auto fullyShown = [](QWidget* card) {
        return card && card->visibleRegion().boundingRect().height() >= card->height();
    };
    ASSERT_TRUE(cards) << "cards went while the events ran";
    for (int i = 0; i < 60 && !fullyShown(cards->rowAt(0)); ++i) {
        test::turnWheel(cards, 3);
        test::flushEvents();
    }
    // The reloaded page's answer comes in after the retry's.
    ASSERT_TRUE(test::waitUntil(
        [&] { return cards && cards->rowAt(0) && test::findByText(cards->rowAt(0), u"Toujours absent"_s); }));
    const QPointer<QWidget> first = cards->rowAt(0);
    ASSERT_NE(first, nullptr);
    EXPECT_NE(test::findByText(first, u"Toujours absent"_s), nullptr);
    // The old cause must be gone, not joined by the new one. findByText searches inside this card,
    // so the causes on the other cards, which begin with the same words, don't disturb the check.
    EXPECT_EQ(test::findByText(first, u"Compte 607 absent"_s), nullptr);
    EXPECT_NE(test::findByText(first, u"Dernier échec — une nouvelle tentative est prévue :"_s), nullptr);
    ASSERT_NE(first->findChild<AdminStatusChip*>(), nullptr);
    EXPECT_EQ(first->findChild<AdminStatusChip*>()->label(), u"En attente"_s);
    // Compares the widgets themselves, not their contents: the second item is the same in both
    // pages, so its card must be the very same object.
    EXPECT_EQ(cards->rowAt(1), second.data()) << "an unchanged item keeps its card";
    // Still two requests after all the wheeling: scrolling through the column builds cards from
    // the items already loaded and asks the server for nothing.
    EXPECT_EQ(backend.count("GET", "/admin/outbox/"), 2);

    // Wheeled to the end, the last card shows its own item and opens it.
    for (int i = 0;
         i < 60 && !(cards->rowAt(24) &&
                     cards->rowAt(24)->visibleRegion().boundingRect().height() >= cards->rowAt(24)->height());
         ++i) {
        test::turnWheel(cards, -3);
        test::flushEvents();
    }
    ASSERT_TRUE(cards) << "cards went while the events ran";
    const QPointer<QWidget> last = cards->rowAt(24);
    ASSERT_NE(last, nullptr);
    EXPECT_NE(test::findByText(last, u"Restaurant 24"_s), nullptr);
    EXPECT_NE(test::findByText(last, u"Compte 607 absent pour la pièce 24"_s), nullptr);
    EXPECT_TRUE(test::expectNothingClipped(w()));
    test::click(last->findChildren<QWidget*>().first());
    ASSERT_TRUE(test::waitUntil([&] { return shown<AdminOutboxEntrySheet>(u"adminOutboxEntrySheet"_s); }));
    // The sheet must show the source of item 24. A card built late, or tied to the wrong index,
    // could show the right text and still open another item.
    EXPECT_TRUE(shown<AdminOutboxEntrySheet>(u"adminOutboxEntrySheet"_s)
                    ->references()
                    ->text()
                    .contains(u"Pièce d'origine : src-24"_s));
}

// ---- team ----

QJsonObject opsRequestJson(const QString& id, int attempts) {
    // The attempts already used are what varies. The page shows what is left of five: 3 used gives
    // "2 tentatives restantes", 4 gives "1 tentative restante" and 0 gives 5.
    return QJsonObject{{"id", id},
                       {"email", QString(id + u"@tavik.fr"_s)},
                       {"first_name", "Dylan"},
                       {"last_name", id},
                       {"requested_by_user_id", "u-ceo"},
                       {"confirmation_sent_at", "2026-12-17T08:30:00Z"},
                       {"attempts_count", attempts},
                       {"status", "PENDING"},
                       {"created_at", "2026-12-17T08:30:00Z"},
                       {"updated_at", "2026-12-17T08:30:00Z"}};
}

QJsonObject opsMemberJson(const QString& id, bool superAdmin, bool active, bool mustChange) {
    QJsonObject member{{"id", id},
                       {"first_name", "Alice"},
                       {"last_name", id},
                       {"role", "MANAGER"},
                       {"is_active", active},
                       {"is_tavik_staff", true},
                       {"is_super_admin", superAdmin},
                       {"must_change_password", mustChange}};
    // The member "m3" has a null address and the others have one made from their id. The page
    // shows a dash for it, which the team test waits for.
    member.insert("email", id == u"m3"_s ? QJsonValue() : QJsonValue(QString(id + u"@tavik.fr"_s)));
    return member;
}

// The four members are a super admin, an active member, a disabled one and one who has yet to
// change the first password, so each kind of chip appears. Of the two requests "q1" alone takes
// the attempts given, and "q2" stays at 0.
StandInResponse opsTeam(int attempts) {
    return StandInResponse::json(QJsonObject{
        {"members",
         QJsonArray{opsMemberJson(u"u-ceo"_s, true, true, false), opsMemberJson(u"m1"_s, false, true, false),
                    opsMemberJson(u"m2"_s, false, false, false), opsMemberJson(u"m3"_s, false, true, true)}},
        {"pending_requests", QJsonArray{opsRequestJson(u"q1"_s, attempts), opsRequestJson(u"q2"_s, 0)}}});
}

TEST_F(AdminOperationsPagesTest, OnlyTheConfirmedCardSpinsAndAWrongCodeCostsOneAttempt) {
    // The second list has one more attempt used on "q1". The page shows it because it reads the
    // team again after the refused code, and does not count down by itself.
    backend.onSequence("GET", "/admin/team", {opsTeam(3), opsTeam(4)});
    // The refusal is held back until releaseHeld is called, so the test can look at the page while
    // the confirmation is still running.
    backend.on("POST", "/admin/team/requests/q1/confirm",
               opsPagesError(400, u"ADMIN_TEAM_CODE_INVALID"_s).heldUntilReleased());
    startAt({1280, 900});
    auto* page = place(new AdminTeamPage(scope()));
    ASSERT_TRUE(test::waitUntil([&] { return page->requestCard(u"q1"_s); }));
    EXPECT_EQ(page->requestCard(u"q1"_s)->attemptsChip()->label(), u"2 tentatives restantes"_s);
    EXPECT_EQ(page->requestCard(u"q2"_s)->attemptsChip()->label(), u"5 tentatives restantes"_s);
    ASSERT_TRUE(test::waitForText(w(), u"—"_s));
    QStringList chips;
    for (auto* chip : w()->findChildren<AdminStatusChip*>()) {
        chips << chip->label();
    }
    EXPECT_TRUE(chips.contains(u"CEO"_s));
    EXPECT_TRUE(chips.contains(u"Désactivé"_s));
    EXPECT_TRUE(chips.contains(u"1re connexion en attente"_s));
    // Four members but three toggles: the row of "u-ceo", who is both the signed-in user and a
    // super admin, has none.
    EXPECT_EQ(w()->findChildren<KitButton*>(u"adminTeamToggle"_s).size(), 3);
    test::saveSnapshot(w(), u"admin_team_1280"_s);
    EXPECT_TRUE(test::expectNothingClipped(w()));
    const QPointer<QLineEdit> code = page->requestCard(u"q1"_s)->code();
    // The letter is dropped, leaving the five digits "12345", one short, so the button stays
    // disabled. Of the "67" typed next the 6 completes the code and the 7 is refused, which gives
    // "123456".
    QTest::keyClicks(code, u"12a345"_s);
    EXPECT_FALSE(page->requestCard(u"q1"_s)->confirmButton()->isEnabled());
    QTest::keyClicks(code, u"67"_s);
    EXPECT_EQ(code->text(), u"123456"_s);
    test::click(page->requestCard(u"q1"_s)->confirmButton());
    ASSERT_TRUE(backend.waitForRequests("POST", "/admin/team/requests/q1/confirm", 1));
    // While one confirmation runs, its own button spins. The other request's field and button and
    // the members' toggles are disabled without spinning, so no second change can start on them.
    // Creating an account stays possible.
    EXPECT_TRUE(page->requestCard(u"q1"_s)->confirmButton()->isBusy());
    EXPECT_FALSE(page->requestCard(u"q2"_s)->confirmButton()->isBusy());
    EXPECT_FALSE(page->requestCard(u"q2"_s)->code()->isEnabled());
    EXPECT_FALSE(page->requestCard(u"q2"_s)->cancelButton()->isEnabled());
    for (auto* toggle : w()->findChildren<KitButton*>(u"adminTeamToggle"_s)) {
        EXPECT_FALSE(toggle->isEnabled());
    }
    EXPECT_TRUE(page->createButton()->isEnabled());
    backend.releaseHeld();
    ASSERT_TRUE(
        test::waitUntil([&] { return toasts().contains(u"Confirmation impossible | Code incorrect."_s); }));
    ASSERT_TRUE(test::waitUntil([&] {
        // The card is looked up at each try and checked for null, because the reload may replace
        // it or leave it out for a moment.
        return page->requestCard(u"q1"_s) &&
               page->requestCard(u"q1"_s)->attemptsChip()->label() == u"1 tentative restante"_s;
    }));
    // The code typed must survive the reload of the list, so that a wrong digit can be corrected
    // without typing all six again.
    EXPECT_EQ(page->requestCard(u"q1"_s)->code()->text(), u"123456"_s);
}

TEST_F(AdminOperationsPagesTest, TheCreateSheetChecksItsFieldsOnAPhone) {
    // The answer has no "pending_requests" at all, so the page must take a missing list as an
    // empty one.
    backend.on("GET", "/admin/team", StandInResponse::json(QJsonObject{{"members", QJsonArray{}}}));
    backend.on("POST", "/admin/team/requests", StandInResponse::json(opsRequestJson(u"q3"_s, 0), 201));
    startAt({390, 844});
    auto* page = place(new AdminTeamPage(scope()));
    ASSERT_TRUE(test::waitForText(w(), u"Aucun membre"_s));
    test::saveSnapshot(w(), u"admin_team_390"_s);
    EXPECT_TRUE(test::expectNothingClipped(w()));
    // The short label on a phone, the whole one once the window is wide, and back.
    EXPECT_EQ(test::readAtSizes(w(), [&] { return page->createButton()->text(); }),
              (QStringList{u"Créer"_s, u"Créer un compte"_s, u"Créer"_s}));
    test::click(page->createButton());
    ASSERT_TRUE(
        test::waitUntil([&] { return shown<AdminCreateAccountSheet>(u"adminCreateAccountSheet"_s); }));
    const QPointer sheet = shown<AdminCreateAccountSheet>(u"adminCreateAccountSheet"_s);
    // Sent empty: the sheet must stay open and put an error under its fields, without a request to
    // the server.
    test::click(sheet->footer()->primaryButton());
    ASSERT_TRUE(sheet) << "sheet went while the events ran";
    EXPECT_EQ(sheet->field(u"firstName"_s)->error(), u"Prénom requis"_s);
    EXPECT_EQ(sheet->field(u"email"_s)->error(), u"Email requis"_s);
    test::saveSnapshot(w(), u"admin_team_create_390"_s);
    EXPECT_TRUE(test::expectNothingClipped(w()));
    ASSERT_TRUE(sheet) << "sheet went while the events ran";
    test::replaceText(sheet->field(u"firstName"_s)->lineEdit(), u"Dylan"_s);
    EXPECT_FALSE(sheet->field(u"firstName"_s)->error().has_value());
    // Here a correction clears the error of its own field and no other: the first name is filled
    // in and the address is still reported as missing.
    EXPECT_EQ(sheet->field(u"email"_s)->error(), u"Email requis"_s);
    test::replaceText(sheet->field(u"lastName"_s)->lineEdit(), u"Marchand"_s);
    test::replaceText(sheet->field(u"email"_s)->lineEdit(), u"dylan@tavik.fr"_s);
    test::click(sheet->footer()->primaryButton());
    ASSERT_TRUE(
        test::waitUntil([&] { return !shown<AdminCreateAccountSheet>(u"adminCreateAccountSheet"_s); }));
    // keys() comes sorted, so the expected list is in alphabetical order. The comparison is exact:
    // one more field in the body would fail it.
    EXPECT_EQ(backend.lastRequest("POST", "/admin/team/requests")->jsonObject().keys(),
              (QStringList{u"email"_s, u"first_name"_s, u"last_name"_s}));
    EXPECT_TRUE(toasts().contains(u"Demande créée | Code de confirmation envoyé par email."_s));
}

// ---- publisher information ----

QJsonObject opsInfosJson() {
    // The two identical entries come first and the newest last, so the page has to sort them to
    // show "2.5.0" at the top. The spaces around the company name check that it is trimmed when
    // loaded.
    const QJsonObject same{
        {"date", "2025-03-15"}, {"version", "2.4.0"}, {"titre", "Même"}, {"description", "Idem"}};
    return QJsonObject{{"editeur", QJsonObject{{"raison_sociale", " Tavik SAS "}, {"siren", "912845337"}}},
                       {"changelog", QJsonArray{same, same,
                                                QJsonObject{{"date", "2025-06-01"},
                                                            {"version", "2.5.0"},
                                                            {"titre", "Récent"},
                                                            {"description", ""}}}}};
}

TEST_F(AdminOperationsPagesTest, EditingOneOfTwoIdenticalEntriesSavesNewestFirstAndAForbiddenSaveStaysDirty) {
    backend.on("GET", "/tavik-infos", StandInResponse::json(opsInfosJson()));
    // The refused save comes first, then an accepted one. The refusal has a plain string as its
    // detail, with no code in it, so the page must work out its sentence from the status 403.
    backend.onSequence(
        "PATCH", "/tavik-infos",
        {StandInResponse::json(QJsonObject{{"detail", "non"}}, 403), StandInResponse::json(opsInfosJson())});
    startAt({1280, 900});
    auto* page = place(new AdminInformationsTavikPage(scope()));
    ASSERT_TRUE(test::waitUntil([&] { return page->field(u"raisonSociale"_s); }));
    EXPECT_EQ(page->field(u"raisonSociale"_s)->text(), u"Tavik SAS"_s);
    EXPECT_FALSE(page->isDirty());
    EXPECT_EQ(page->entries().first().version, u"2.5.0"_s);
    // A trailing space isn't a change: the page compares trimmed values, so the bar for unsaved
    // changes must not appear.
    QTest::keyClicks(page->field(u"raisonSociale"_s)->lineEdit(), u" "_s);
    EXPECT_FALSE(page->isDirty());
    test::saveSnapshot(w(), u"admin_infos_1280"_s);
    EXPECT_TRUE(test::expectNothingClipped(w()));

    // The second of the two identical entries.
    const QList<IconButton*> edits = w()->findChildren<IconButton*>(u"adminChangelogEdit"_s);
    // The buttons follow the order on screen: index 0 is "Récent", 1 and 2 are the two entries
    // titled "Même".
    ASSERT_EQ(edits.size(), 3);
    test::click(edits.at(2));
    ASSERT_TRUE(
        test::waitUntil([&] { return shown<AdminChangelogEntrySheet>(u"adminChangelogEntrySheet"_s); }));
    const QPointer sheet = shown<AdminChangelogEntrySheet>(u"adminChangelogEntrySheet"_s);
    test::replaceText(sheet->titre()->lineEdit(), u"Changé"_s);
    // An empty description is refused by the sheet, although the server itself sent an entry with
    // an empty one. The rule applies to what is entered here, not to what is loaded.
    sheet->description()->setPlainText(QString());
    test::click(sheet->footer()->primaryButton());
    ASSERT_TRUE(sheet) << "sheet went while the events ran";
    EXPECT_EQ(sheet->descriptionError(), u"Champ requis"_s);
    test::saveSnapshot(w(), u"admin_infos_entry_1280"_s);
    EXPECT_TRUE(test::expectNothingClipped(w()));
    ASSERT_TRUE(sheet) << "sheet went while the events ran";
    sheet->description()->setPlainText(u"Détail"_s);
    test::click(sheet->footer()->primaryButton());
    ASSERT_TRUE(
        test::waitUntil([&] { return !shown<AdminChangelogEntrySheet>(u"adminChangelogEntrySheet"_s); }));
    ASSERT_TRUE(page->isDirty());
    QStringList titles;
    for (const AdminChangelogEntry& e : page->entries()) {
        titles << e.titre;
    }
    // The edited entry must be found by its position. A search by value would stop at the first of
    // the two equal entries and give "Récent", "Changé", "Même".
    EXPECT_EQ(titles, (QStringList{u"Récent"_s, u"Même"_s, u"Changé"_s}));

    // The last button of the bar saves and the first one discards, as the last test uses it. The
    // tests pick them by position, so a button added at either end would change what they click.
    test::click(page->dirtyBar()->findChildren<QPushButton*>().last());
    ASSERT_TRUE(test::waitForText(w(), u"Action réservée au staff Tavik."_s));
    EXPECT_TRUE(page->isDirty());
    const QJsonObject sent = backend.lastRequest("PATCH", "/tavik-infos")->jsonObject();
    // The server had sent this entry last. Finding it at index 0 shows that the save sends the
    // sorted list and not the order received.
    EXPECT_EQ(sent.value("changelog").toArray().at(0).toObject().value("date"), u"2025-06-01"_s);
    EXPECT_EQ(sent.value("editeur").toObject().value("raison_sociale"), u"Tavik SAS"_s);
    // The same button again, with nothing typed in between: the refused save kept the changes, so
    // they can be sent once more, and this time the answer is accepted.
    test::click(page->dirtyBar()->findChildren<QPushButton*>().last());
    ASSERT_TRUE(test::waitUntil([&] { return !page->isDirty(); }));
    EXPECT_TRUE(toasts().contains(u"Informations Tavik | La configuration a été enregistrée."_s));
}

// The server writes the SIREN in groups of three: the field shows it whole, counts its digits, and
// a save sends it as it came; a tenth digit is refused however it is typed.
TEST_F(AdminOperationsPagesTest, ASirenWrittenInGroupsShowsWholeAndSavesUnchanged) {
    backend.on("GET", "/tavik-infos",
               StandInResponse::json(QJsonObject{
                   {"editeur", QJsonObject{{"raison_sociale", "Tavik SAS"}, {"siren", "912 845 337"}}}}));
    // Sends back the publisher's details just as they were received, so the page ends up with what
    // it saved and can be compared with it.
    backend.on("PATCH", "/tavik-infos", [](const test::RecordedRequest& r) {
        return StandInResponse::json(QJsonObject{{"editeur", r.jsonObject().value("editeur")}});
    });
    startAt({1280, 900});
    auto* page = place(new AdminInformationsTavikPage(scope()));
    ASSERT_TRUE(test::waitUntil([&] { return page->field(u"siren"_s); }));
    const QPointer<KitTextField> siren = page->field(u"siren"_s);
    EXPECT_EQ(siren->text(), u"912 845 337"_s);
    ASSERT_NE(siren->counterLabel(), nullptr);
    // Nine digits and two spaces make eleven characters, and the counter must count the digits
    // alone. Counting characters would give 11 and pass the limit of 9.
    EXPECT_EQ(siren->counterLabel()->text(), u"9/9"_s);
    EXPECT_FALSE(page->isDirty());
    test::click(siren->lineEdit());
    // The cursor goes to the end first, so that the "4" would become the tenth digit. It must be
    // refused although the text holds spaces, that is, by counting digits and not characters.
    QTest::keyClick(siren->lineEdit(), Qt::Key_End);
    QTest::keyClicks(siren->lineEdit(), u"4"_s);
    EXPECT_EQ(siren->text(), u"912 845 337"_s);
    QTest::keyClicks(siren->lineEdit(), u" "_s);
    EXPECT_EQ(siren->counterLabel()->text(), u"9/9"_s);
    EXPECT_FALSE(page->isDirty());

    // Another field is changed to make the page dirty, since the SIREN must stay as it was. The
    // request then shows that its spaces are sent back untouched.
    test::replaceText(page->field(u"raisonSociale"_s)->lineEdit(), u"Tavik"_s);
    ASSERT_TRUE(page->isDirty());
    test::click(page->dirtyBar()->findChildren<QPushButton*>().last());
    ASSERT_TRUE(backend.waitForRequests("PATCH", "/tavik-infos", 1));
    EXPECT_EQ(
        backend.lastRequest("PATCH", "/tavik-infos")->jsonObject().value("editeur").toObject().value("siren"),
        u"912 845 337"_s);
    ASSERT_TRUE(test::waitUntil([&] { return !page->isDirty(); }));
    // The spaces must not count as a fault when the form is checked for the save: the field ends
    // without an error.
    EXPECT_EQ(siren->error(), std::nullopt);
}

// The address and the host take up to two lines: a loaded one-line address shows one line at any
// width, Return starts a second line that shows whole, Tab moves on, and a save sends the lines
// as typed.
TEST_F(AdminOperationsPagesTest, TheAddressAndTheHostTakeTwoLinesAndSaveThemAsTyped) {
    backend.on("GET", "/tavik-infos",
               StandInResponse::json(
                   QJsonObject{{"editeur", QJsonObject{{"raison_sociale", "Tavik SAS"},
                                                       {"siren", "912845337"},
                                                       {"adresse", "12 rue Neuve, 75011 Paris"}}}}));
    backend.on("PATCH", "/tavik-infos", [](const test::RecordedRequest& r) {
        return StandInResponse::json(QJsonObject{{"editeur", r.jsonObject().value("editeur")}});
    });
    startAt({390, 844});
    auto* page = place(new AdminInformationsTavikPage(scope()));
    ASSERT_TRUE(test::waitUntil([&] { return page->field(u"adresse"_s); }));
    const QPointer<KitTextField> adresse = page->field(u"adresse"_s);
    const QPointer<KitTextField> hebergeur = page->field(u"hebergeur"_s);
    ASSERT_NE(adresse->textEdit(), nullptr);
    ASSERT_NE(hebergeur->textEdit(), nullptr);
    EXPECT_FALSE(page->isDirty());
    // The height of a line in the field's own font, used as the unit for the checks below, so they
    // don't depend on the machine's fonts.
    const int lineHeight = QFontMetrics(hebergeur->textEdit()->font()).lineSpacing();
    // A scroll bar whose maximum is 0 has nowhere to go, so the whole text is in view.
    const auto showsAllItsLines = [](const KitTextField* field) {
        return field->textEdit()->verticalScrollBar()->maximum() == 0;
    };
    // Empty or loaded on one line, a field shows one line, at a phone's width and a desktop's.
    EXPECT_LT(hebergeur->textEdit()->viewport()->height(), 2 * lineHeight);
    // One line is the line height plus 2 px. The heights are turned into text because the result
    // of readAtSizes is compared as a list of strings, one for each width tried: narrow, wide and
    // narrow again.
    const QString oneLine = QString::number(lineHeight + 2);
    EXPECT_EQ(
        test::readAtSizes(w(), [&] { return QString::number(adresse->textEdit()->viewport()->height()); }),
        (QStringList{oneLine, oneLine, oneLine}));

    test::click(hebergeur->textEdit());
    test::typeText(hebergeur->textEdit(), u"OVHcloud"_s);
    QTest::keyClick(hebergeur->textEdit(), Qt::Key_Return);
    test::typeText(hebergeur->textEdit(), u"2 rue Kellermann, 59100 Roubaix"_s);
    EXPECT_EQ(hebergeur->text(), u"OVHcloud\n2 rue Kellermann, 59100 Roubaix"_s);
    // 8 characters for the first line, 1 for the line break and 31 for the second make 40, so the
    // break counts as a character.
    EXPECT_EQ(hebergeur->counterLabel()->text(), u"40/500"_s);
    // The field may take its new height after the key events have been handled, so this waits for
    // it before the height is measured.
    EXPECT_TRUE(test::waitUntil([&] { return showsAllItsLines(hebergeur); }));
    EXPECT_GE(hebergeur->textEdit()->viewport()->height(), 2 * lineHeight);
    ASSERT_TRUE(page->isDirty());
    test::saveSnapshot(w(), u"admin_infos_two_lines_390"_s);
    EXPECT_TRUE(test::expectNothingClipped(w()));
    // Tab must leave the field and not write a tab character into it, which is what a text edit
    // does by default. The text is compared again for that reason.
    QTest::keyClick(hebergeur->textEdit(), Qt::Key_Tab);
    EXPECT_FALSE(hebergeur->textEdit()->hasFocus());
    EXPECT_EQ(hebergeur->text(), u"OVHcloud\n2 rue Kellermann, 59100 Roubaix"_s);

    test::click(page->dirtyBar()->findChildren<QPushButton*>().last());
    ASSERT_TRUE(backend.waitForRequests("PATCH", "/tavik-infos", 1));
    const QJsonObject editeur =
        backend.lastRequest("PATCH", "/tavik-infos")->jsonObject().value("editeur").toObject();
    EXPECT_EQ(editeur.value("hebergeur"), u"OVHcloud\n2 rue Kellermann, 59100 Roubaix"_s);
    // The address wasn't touched, yet it goes out with the save: the page sends the publisher's
    // other details along with the one that changed.
    EXPECT_EQ(editeur.value("adresse"), u"12 rue Neuve, 75011 Paris"_s);
    ASSERT_TRUE(test::waitUntil([&] { return !page->isDirty(); }));
}

// On a phone a long description keeps to three lines under its title, the last one cut.
TEST_F(AdminOperationsPagesTest, OnAPhoneAChangelogDescriptionStaysUnderItsTitle) {
    // Long enough to need more than three lines at 390 px; a shorter text would fit and the check
    // that it is cut would fail.
    const QString longue =
        u"Le menu se replie en icônes sur les grands écrans et s'ouvre en tiroir sur les tablettes et "
        "téléphones. Votre choix est conservé sur chaque appareil, et la recherche retrouve une page par "
        "son nom comme par ses mots-clés."_s;
    backend.on("GET", "/tavik-infos",
               StandInResponse::json(
                   QJsonObject{{"editeur", QJsonObject{{"raison_sociale", "Tavik SAS"}}},
                               {"changelog", QJsonArray{QJsonObject{{"date", "2026-11-03"},
                                                                    {"version", "2.5.0"},
                                                                    {"titre", "Menu latéral repliable"},
                                                                    {"description", longue}}}}}));
    startAt({390, 844});
    place(new AdminInformationsTavikPage(scope()));
    ASSERT_TRUE(test::waitForText(w(), u"Menu latéral repliable"_s));
    auto* description = shown<ElidedLabel>(u"adminChangelogDescription"_s);
    ASSERT_NE(description, nullptr);
    EXPECT_TRUE(description->isElided());
    const QWidget* titre = test::findByText(w(), u"Menu latéral repliable"_s);
    // Both points are in the window's coordinates: the top of the description must be level with
    // the bottom of the title or below it. A description placed beside the title would have a
    // smaller y and fail.
    EXPECT_GE(description->mapTo(w(), QPoint()).y(), titre->mapTo(w(), QPoint(0, titre->height())).y());
    EXPECT_TRUE(test::expectNothingClipped(w()));
}

TEST_F(AdminOperationsPagesTest, TheInformationPageOnAPhoneWithAnEntrySheet) {
    // Neither publisher details nor a changelog in the answer: the page must open with empty
    // fields and an empty list.
    backend.on("GET", "/tavik-infos", StandInResponse::json(QJsonObject{{"editeur", QJsonObject{}}}));
    startAt({390, 844});
    auto* page = place(new AdminInformationsTavikPage(scope()));
    ASSERT_TRUE(test::waitForText(w(), u"Aucune entrée pour le moment."_s));
    test::saveSnapshot(w(), u"admin_infos_390"_s);
    EXPECT_TRUE(test::expectNothingClipped(w()));
    test::click(shown<QPushButton>(u"adminInfosAddEntry"_s));
    ASSERT_TRUE(
        test::waitUntil([&] { return shown<AdminChangelogEntrySheet>(u"adminChangelogEntrySheet"_s); }));
    const QPointer sheet = shown<AdminChangelogEntrySheet>(u"adminChangelogEntrySheet"_s);
    // A new entry takes its date from the session's clock, pinned in startAt, and not from the
    // machine's. The test leaves that date as it is.
    EXPECT_EQ(sheet->date(), QDate(2026, 12, 17));
    test::saveSnapshot(w(), u"admin_infos_entry_390"_s);
    EXPECT_TRUE(test::expectNothingClipped(w()));
    ASSERT_TRUE(sheet) << "sheet went while the events ran";
    test::replaceText(sheet->version()->lineEdit(), u"2.6.0"_s);
    test::replaceText(sheet->titre()->lineEdit(), u"Nouveautés"_s);
    sheet->description()->setPlainText(u"Détail"_s);
    test::click(sheet->footer()->primaryButton());
    // Confirming the sheet adds the entry to the page alone, which becomes dirty. Nothing goes to
    // the server until the bar's save button is used.
    ASSERT_TRUE(test::waitUntil([&] { return page->isDirty(); }));
    // The first button of the bar discards the changes: the added entry goes, the empty message
    // returns and the page is clean again.
    test::click(page->dirtyBar()->findChildren<QPushButton*>().first());
    ASSERT_TRUE(test::waitForText(w(), u"Aucune entrée pour le moment."_s));
    EXPECT_FALSE(page->isDirty());
}

}  // namespace
}  // namespace tavik::admin
