// The publisher's operations against the demo back-end: the CEO creates a restaurant and its
// owner signs in with the temporary password; then the dashboard, a prospect handled, a retry and
// a batch of the accounting outbox, a team request confirmed with the code the demo keeps, and a
// changelog entry that the owner of Le Bistrot des Halles reads on "Informations Tavik".

#include "core/auth/auth_notifier.h"
#include "e2e/demo_app.h"
#include "e2e/demo_http.h"
#include "features/admin/pages/admin_informations_tavik_page.h"
#include "features/admin/resto_creation/pages/resto_creation_page.h"
#include "features/admin/sheets/admin_changelog_entry_sheet.h"
#include "features/admin/sheets/admin_prospect_detail_sheet.h"
#include "features/admin/team/pages/admin_team_page.h"
#include "features/admin/team/widgets/admin_team_cards.h"
#include "features/admin/widgets/admin_outbox_widgets.h"
#include "features/staff/informations_tavik/pages/informations_tavik_page.h"
#include "router/app_router.h"
#include "router/route_names.h"
#include "shared/components/dirty_bar/dirty_bar.h"
#include "shared/components/kit_button.h"
#include "shared/components/kit_text_field.h"
#include "shared/components/tavik_primary_button.h"
#include "shared/components/tavik_sheet_footer.h"
#include "support/async_test.h"
#include "support/widget_test.h"

#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonObject>

#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>

namespace tavik::e2e {
namespace {

using namespace Qt::StringLiterals;

// Gives the first visible W with this object name anywhere under root, in findChildren's order.
// Hidden matches are passed over, so a page that exists but is not on screen does not count. It
// gives null for a null root or when nothing matches, which lets waitUntil poll it until the
// widget appears.
template <class W>
W* opsShown(QWidget* root, const QString& name) {
    if (!root) {
        return {};
    }
    for (auto* w : root->findChildren<W*>(name)) {
        if (w->isVisible()) {
            return w;
        }
    }
    return nullptr;
}

// Opens a back-office page as its side-menu entry does.
bool opsGo(DemoApp& demo, const QString& path) {
    // The router comes from the demo's own container, so the navigation acts on the application
    // under test. The result is what reach says of the path: a caller that asserts on it stops
    // when the page did not open.
    const std::shared_ptr<AppRouter> router = demo.container().scope().read(appRouterProvider);
    test::runTask(router->router().go(path));
    return demo.reach(path);
}

// Logs out through the notifier rather than the interface, then waits for an /auth location, so
// that the next signInWithEmail starts from there. ASSERT_TRUE returns from the function it stands
// in, hence the void return type: on failure this helper ends, not the test that called it.
void opsSignOut(DemoApp& demo) {
    test::runTask(demo.container().scope().notifier(authNotifierProvider).logout());
    ASSERT_TRUE(test::waitUntil([&] { return demo.location().startsWith(u"/auth"_s); }))
        << demo.location().toStdString();
}

// One DemoApp serves both sessions: the account created by the publisher lives in that demo's
// back-end, and the owner's sign-in at the end depends on it.
TEST(AdminOperationsE2e, ARestaurantCreatedAndItsOwnerSigningInWithTheTemporaryPassword) {
    DemoApp demo;
    demo.signInWithEmail(u"sophie.garnier@tavik.fr"_s, u"TavikAdmin2026!"_s);
    ASSERT_TRUE(demo.reach(RouteNames::staffDashboard)) << demo.location().toStdString();
    ASSERT_TRUE(demo.openFromStaffSidebar(u"Tavik Admin"_s));
    ASSERT_TRUE(demo.reach(u"/admin/dashboard"_s));
    ASSERT_TRUE(test::waitForText(&demo.app(), u"taux 1,2 %"_s));
    EXPECT_NE(test::findByText(&demo.app(), u"Synchronisation Stripe"_s), nullptr);
    demo.snapshotAtBothWidths(u"e2e_admin_dashboard"_s);

    ASSERT_TRUE(opsGo(demo, u"/admin/creer-resto"_s));
    // The steps below run the event loop, which may destroy the page. A QPointer then becomes
    // null, where a raw pointer would dangle.
    QPointer<admin::RestoCreationPage> page;
    // The predicate assigns page at each poll, so the pointer kept afterwards is the one that
    // satisfied the wait.
    ASSERT_TRUE(test::waitUntil([&] {
        page = opsShown<admin::RestoCreationPage>(&demo.app(), u"RestoCreationPage"_s);
        return page != nullptr;
    }));
    test::replaceText(page->field(u"nom"_s)->lineEdit(), u"Le Zinc de Léa"_s);
    test::replaceText(page->field(u"adresse"_s)->lineEdit(), u"8 rue Oberkampf"_s);
    test::replaceText(page->field(u"codePostal"_s)->lineEdit(), u"75011"_s);
    test::replaceText(page->field(u"ville"_s)->lineEdit(), u"Paris"_s);
    // The same primary button serves twice: here it leads from the restaurant's fields to the
    // owner's, and after those are filled it submits the creation.
    test::click(page->primaryButton());
    ASSERT_TRUE(page) << "page went while the events ran";
    test::replaceText(page->field(u"patronFirstName"_s)->lineEdit(), u"Léa"_s);
    test::replaceText(page->field(u"patronLastName"_s)->lineEdit(), u"Roy"_s);
    test::replaceText(page->field(u"patronEmail"_s)->lineEdit(), u"lea@zinc-lea.fr"_s);
    test::click(page->primaryButton());
    ASSERT_TRUE(test::waitForText(&demo.app(), u"Resto créé avec succès"_s));
    // The eye is pressed before the label is read, because the text is used below as the real
    // password: a masked value would not sign the owner in.
    test::click(opsShown<QWidget>(&demo.app(), u"restoCreationPasswordEye"_s));
    const QString password = opsShown<QLabel>(&demo.app(), u"restoCreationPasswordValue"_s)->text();
    ASSERT_GE(password.size(), 8);
    demo.snapshotAtBothWidths(u"e2e_admin_creation_result"_s);
    test::click(opsShown<QWidget>(&demo.app(), u"restoCreationOpen"_s));
    // The new restaurant's id is not known here, so the location is checked by its prefix and the
    // page by the restaurant's name.
    ASSERT_TRUE(test::waitUntil([&] { return demo.location().startsWith(u"/admin/restos/"_s); }));
    ASSERT_TRUE(test::waitForText(&demo.app(), u"Le Zinc de Léa"_s));

    opsSignOut(demo);
    demo.signInWithEmail(u"lea@zinc-lea.fr"_s, password);
    // Leaving /auth is the proof that the temporary password was accepted. The landing page is not
    // checked, and the wait is given ten seconds.
    ASSERT_TRUE(
        test::waitUntil([&] { return !demo.location().startsWith(u"/auth"_s); }, std::chrono::seconds(10)))
        << demo.location().toStdString();
}

// The steps share one demo and its back-end, and their order matters: the batch's count assumes
// the retry before it, and the owner's page at the end shows what the publisher saved.
TEST(AdminOperationsE2e, ProspectOutboxTeamAndAChangelogEntryTheOwnerReads) {
    DemoApp demo;
    demo.signInWithEmail(u"sophie.garnier@tavik.fr"_s, u"TavikAdmin2026!"_s);
    ASSERT_TRUE(demo.reach(RouteNames::staffDashboard)) << demo.location().toStdString();

    // A prospect handled.
    ASSERT_TRUE(opsGo(demo, u"/admin/prospects"_s));
    // The escape is an en dash: the pager announces rows 1 to 25 of 40. The wait ends once the
    // list is loaded, so the row looked up below exists.
    ASSERT_TRUE(test::waitForText(&demo.app(), u"1\u201325 sur 40"_s));
    demo.snapshotAtBothWidths(u"e2e_admin_prospects"_s);
    QWidget* row = opsShown<QWidget>(&demo.app(), u"adminProspectRow"_s);
    ASSERT_NE(row, nullptr);
    const QString name = row->accessibleName();
    test::click(row);
    admin::AdminProspectDetailSheet* sheet = nullptr;
    ASSERT_TRUE(test::waitUntil([&] {
        sheet = opsShown<admin::AdminProspectDetailSheet>(&demo.app(), u"adminProspectDetailSheet"_s);
        return sheet != nullptr;
    }));
    // The sheet's primary button marks the request as handled; the toast confirms it.
    test::click(sheet->footer()->primaryButton());
    ASSERT_TRUE(demo.waitForToast(u"Demande traitée"_s));

    // A retry that succeeds, then a batch.
    ASSERT_TRUE(opsGo(demo, u"/admin/sante-comptable"_s));
    // The two adjacent literals are joined into one string before the suffix applies, so the text
    // sought is the whole sentence. It includes the count, so a change to the demo's outbox data
    // changes this expectation.
    ASSERT_TRUE(test::waitForText(&demo.app(),
                                  u"3 écriture(s) manquent : tant qu'elles ne sont pas générées, les "
                                  "journaux comptables sont incomplets."_s));
    demo.snapshotAtBothWidths(u"e2e_admin_outbox"_s);
    // The button is looked up again at each poll and must be enabled too: being visible is not
    // enough for a click to act.
    ASSERT_TRUE(test::waitUntil([&] {
        auto* retry = opsShown<KitButton>(&demo.app(), u"adminOutboxRetry"_s);
        return retry && retry->isEnabled();
    }));
    test::click(opsShown<KitButton>(&demo.app(), u"adminOutboxRetry"_s));
    ASSERT_TRUE(demo.waitForToast(u"Écriture générée"_s));
    // The batch waits for its own button to be enabled after the retry, again with a fresh lookup,
    // since the page may have been refreshed in between.
    ASSERT_TRUE(test::waitUntil([&] {
        auto* batch = opsShown<KitButton>(&demo.app(), u"adminOutboxBatch"_s);
        return batch && batch->isEnabled();
    }));
    test::click(opsShown<KitButton>(&demo.app(), u"adminOutboxBatch"_s));
    // The batch does not start at once: a modal asks for confirmation, and the primary button of
    // its footer launches it.
    ASSERT_TRUE(test::waitUntil([&] { return DemoApp::topModal(&demo.app()) != nullptr; }));
    test::click(DemoApp::topModal(&demo.app())->findChild<TavikSheetFooter*>()->primaryButton());
    // The waiting ones: two that pass now, and the sale of 17/12 its day's Z has booked, done
    // without being booked again.
    ASSERT_TRUE(demo.waitForToast(u"3 écriture(s) générée(s)"_s));

    // The pending team request confirmed with its code.
    ASSERT_TRUE(opsGo(demo, u"/admin/equipe"_s));
    QPointer<admin::AdminTeamPage> team;
    // The page alone is not enough: its request card must be there as well, since requestCard
    // gives null until then.
    ASSERT_TRUE(test::waitUntil([&] {
        team = opsShown<admin::AdminTeamPage>(&demo.app(), u"AdminTeamPage"_s);
        return team && team->requestCard(u"team-request-01"_s);
    }));
    demo.snapshotAtBothWidths(u"e2e_admin_team"_s);
    // The snapshots are taken at two widths, so the page is looked up afresh and its card awaited
    // again before either is used.
    team = opsShown<admin::AdminTeamPage>(&demo.app(), u"AdminTeamPage"_s);
    ASSERT_TRUE(test::waitUntil([&] { return team && team->requestCard(u"team-request-01"_s); }));
    // The code is read straight from the back-end's store, in the request's _code field, and then
    // typed as a member of the team would type it.
    const QString code = demo.backend()
                             .store()
                             .find(u"admin_team_requests"_s, u"team-request-01"_s)
                             ->value(u"_code"_s)
                             .toString();
    test::replaceText(team->requestCard(u"team-request-01"_s)->code(), code);
    test::click(team->requestCard(u"team-request-01"_s)->confirmButton());
    ASSERT_TRUE(demo.waitForToast(u"Compte créé"_s));
    // The toast tells of the creation; the new member's address on the page shows that the list
    // has taken it in.
    ASSERT_TRUE(test::waitForText(&demo.app(), u"dylan.marchand@tavik.fr"_s));

    // A changelog entry, saved.
    ASSERT_TRUE(opsGo(demo, u"/admin/informations-tavik"_s));
    QPointer<admin::AdminInformationsTavikPage> infos;
    // Waiting for the siren field, and not just for the page, makes sure that the form has been
    // built.
    ASSERT_TRUE(test::waitUntil([&] {
        infos = opsShown<admin::AdminInformationsTavikPage>(&demo.app(), u"AdminInformationsTavikPage"_s);
        return infos && infos->field(u"siren"_s);
    }));
    ASSERT_TRUE(test::waitUntil([&] { return opsShown<QPushButton>(&demo.app(), u"adminInfosAddEntry"_s); }));
    test::click(opsShown<QPushButton>(&demo.app(), u"adminInfosAddEntry"_s));
    QPointer<admin::AdminChangelogEntrySheet> entry;
    ASSERT_TRUE(test::waitUntil([&] {
        entry = opsShown<admin::AdminChangelogEntrySheet>(&demo.app(), u"adminChangelogEntrySheet"_s);
        return entry != nullptr;
    }));
    test::replaceText(entry->version()->lineEdit(), u"2.6.0"_s);
    test::replaceText(entry->titre()->lineEdit(), u"Équipe Tavik"_s);
    entry->description()->setPlainText(u"Les comptes de l'équipe se créent avec un code de confirmation."_s);
    test::click(entry->footer()->primaryButton());
    // Confirming the sheet changes the page's draft and makes it dirty; the dirty bar then does
    // the saving. Without this wait the bar could be used before the entry had reached the draft.
    ASSERT_TRUE(test::waitUntil([&] { return infos && infos->isDirty(); }));
    // The save button is taken by position, as the last QPushButton that findChildren lists in the
    // bar. Another button placed after it would be clicked instead.
    test::click(infos->dirtyBar()->findChildren<QPushButton*>().last());
    ASSERT_TRUE(demo.waitForToast(u"Informations Tavik"_s));

    opsSignOut(demo);
    demo.signInWithEmail(u"camille@bistrot-halles.fr"_s, u"Halles2026!"_s);
    ASSERT_TRUE(test::waitUntil([&] { return demo.location().startsWith(u"/staff/"_s); }))
        << demo.location().toStdString();
    ASSERT_TRUE(opsGo(demo, u"/staff/informations-tavik"_s));
    const QPointer page =
        test::findByName<informations_tavik::InformationsTavikPage>(&demo.app(), u"InformationsTavikPage"_s);
    ASSERT_NE(page, nullptr);
    // The page is put on its changelog section directly; the title awaited next is the one the
    // publisher typed, so it has travelled through the back-end from one session to the other.
    page->selectSection(informations_tavik::InfoSection::changelog);
    ASSERT_TRUE(test::waitForText(page, u"Équipe Tavik"_s));
}

// The platform's jobs as the publisher's dashboard lists them, hours after the demo started: each
// next run is still to come and each last run has been, the jobs having run at their interval.
TEST(AdminOperationsE2e, TheJobsNextRunsAreToComeHoursAfterTheStart) {
    // No application is started here: the back-end is used alone through DemoHttp, which leaves
    // its clock free to be moved.
    demo::DemoBackend backend(demo::DemoOptions{});
    DemoHttp publisher(backend, u"sophie.garnier@tavik.fr"_s, u"TavikAdmin2026!"_s);
    for (const int hours : {0, 3, 30}) {
        SCOPED_TRACE(hours);
        // Each pass counts from the start, not from the previous pass: 0, 3 and 30 hours give 60,
        // 10 860 and 108 060 seconds. The last goes past a whole day, so a daily job has had to
        // move its next run on.
        backend.setClock(backend.startedAt().addSecs(hours * 3600 + 60));
        const QDateTime now = backend.now();
        int planned = 0;
        for (const QJsonValue& value : publisher.object(u"/admin/health"_s).value("crons"_L1).toArray()) {
            const QJsonObject cron = value.toObject();
            SCOPED_TRACE(cron.value("name"_L1).toString().toStdString());
            const QDateTime next =
                QDateTime::fromString(cron.value("next_run_at"_L1).toString(), Qt::ISODateWithMs);
            const QDateTime last =
                QDateTime::fromString(cron.value("last_run_at"_L1).toString(), Qt::ISODateWithMs);
            // A date that is absent or unreadable parses as an invalid QDateTime. Such a job is
            // not counted as planned and its next run is not compared.
            if (next.isValid()) {
                ++planned;
                EXPECT_GT(next, now);
            }
            if (last.isValid()) {
                EXPECT_LE(last, now);
                // The two dates are compared when both are valid; a last run without a next one
                // passes.
                EXPECT_TRUE(!next.isValid() || last < next);
            }
        }
        // Keeps the loop from passing on nothing: with an empty list, or dates that no longer
        // parse, planned would stay at 0 and no comparison above would have run.
        EXPECT_GE(planned, 4);
    }
}

}  // namespace
}  // namespace tavik::e2e
