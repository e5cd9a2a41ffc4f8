// The bistro's owner personalises its documents and plans a closure on the demo: a new closing
// message for the receipts, saved and printed back as the printer will print it; then the winter
// closure moved onto the two days that hold two bookings, whose card warns about them.

#include "e2e/demo_app.h"
#include "features/staff/settings/pages/settings_personnalisation_page.h"
#include "features/staff/settings/widgets/closure_edit_sheet.h"
#include "platform/async/launch.h"
#include "router/app_router.h"
#include "router/route_names.h"
#include "shared/components/tavik_sheet_footer.h"
#include "shared/widgets/day_picker_sheet.h"
#include "support/async_test.h"
#include "support/widget_test.h"

#include <gtest/gtest.h>

#include <QCalendarWidget>
#include <QPointer>
#include <QPushButton>

namespace tavik::e2e {
namespace {

using namespace std::chrono_literals;
using namespace Qt::StringLiterals;

// Walks the owner through two settings pages of the demo, first the receipt message and then the
// closures, and follows each change from the form to its visible result. Widgets are found by
// object name, with documentsShown() waiting before documentsNamed() is used. Sheets are
// recognised by casting the app's top modal to the expected type, which tells the day picker apart
// from the closure sheet beneath it. The closure steps build on one another: the old closure must
// be gone before the new one is added.
class SettingsDocumentsE2e : public ::testing::Test {
  protected:
    DemoApp demo;

    template <class W = QWidget>
    W* documentsNamed(const QString& name, QWidget* root = nullptr) {
        // Without a root the whole app is searched. A null root passed by mistake widens the
        // search in the same way, so a caller that narrows it must know that its root exists.
        // Visibility is judged against the app in both cases.
        root = root ? root : &demo.app();
        for (W* found : root->findChildren<W*>(name)) {
            if (found->isVisibleTo(&demo.app())) {
                return found;
            }
        }
        return nullptr;
    }
    [[nodiscard]] bool documentsShown(const QString& name) {
        return test::waitUntil([&] { return documentsNamed(name) != nullptr; }, 10s);
    }
    void go(const QString& path) {
        launch(&demo.app(), demo.app().appRouter().router().go(path));
        ASSERT_TRUE(demo.reach(path)) << demo.location().toStdString();
    }
    // Picks the day in the sheet's calendar for the first or the last day.
    void pickDay(const QString& field, const QDate& day) {
        ASSERT_TRUE(test::waitForAnimations(&demo.app()));
        test::click(documentsNamed(field));
        QPointer<DayPickerSheet> picker;
        ASSERT_TRUE(test::waitUntil(
            [&] {
                // The cast gives null while the closure sheet is still the top modal, so the wait
                // ends only on a picker, which the assignment keeps for the steps below.
                return (picker = qobject_cast<DayPickerSheet*>(DemoApp::topModal(&demo.app()))) != nullptr;
            },
            10s));
        // Waiting for animations runs events, and these may delete the sheet. The QPointer then
        // turns null, which the next check catches before the calendar is touched.
        ASSERT_TRUE(test::waitForAnimations(&demo.app()));
        ASSERT_TRUE(picker) << "picker went while the events ran";
        picker->calendar()->setSelectedDate(day);
        test::click(test::findByText(picker, u"Valider"_s));
        // Returns only once the picker is no longer on top. A second call made earlier could take
        // the closing picker for its own.
        ASSERT_TRUE(test::waitUntil(
            [&] { return qobject_cast<DayPickerSheet*>(DemoApp::topModal(&demo.app())) == nullptr; }, 10s));
    }
};

TEST_F(SettingsDocumentsE2e, TheOwnerSavesAClosingMessageAndMovesAClosureOverTwoBookings) {
    demo.signInWithEmail(u"camille@bistrot-halles.fr"_s, u"Halles2026!"_s);
    ASSERT_TRUE(demo.reach(RouteNames::staffDashboard)) << demo.location().toStdString();

    // The closing message.
    go(RouteNames::staffParametresPersonnalisation);
    ASSERT_TRUE(documentsShown(u"brandingMessage"_s));
    // Held in a QPointer because the page is read again after the save, when it may have been
    // replaced; the later wait tests it before each read.
    const QPointer page =
        documentsNamed<settings::SettingsPersonnalisationPage>(u"settingsPersonnalisationPage"_s);
    ASSERT_NE(page, nullptr);
    // The receipt prints the message as the server converted it.
    EXPECT_EQ(
        page->messageAImprimer(),
        u"Merci de votre visite, a tres bientot au Bistrot !\nReservez votre table sur bistrot-halles.fr"_s);
    demo.snapshotAtBothWidths(u"e2e_settings_personnalisation"_s);
    test::replaceText(documentsNamed(u"brandingMessage"_s), u"Merci et à très vite — l’équipe du Bistrot"_s);
    ASSERT_TRUE(test::waitUntil(
        [&] { return documentsNamed(u"settingsPersonnalisationDirtyBar"_s) != nullptr; }, 10s));
    test::click(documentsNamed<QPushButton>(u"dirtyBarSave"_s));
    ASSERT_TRUE(demo.waitForToast(u"Enregistré"_s));
    // Read after the toast, which marks the save as done. The store keeps the message as typed,
    // with its accents, long dash and curly apostrophe.
    const auto saved = demo.backend().store().find(u"document_branding"_s, u"resto-bistrot-halles"_s);
    ASSERT_TRUE(saved);
    EXPECT_EQ(saved->value("ticket_footer_message"_L1).toString(),
              u"Merci et à très vite — l’équipe du Bistrot"_s);
    // The printed form is the converted one: "à très vite — l’équipe" becomes "a tres vite -
    // l'equipe". It is polled because the page may receive it after the toast.
    EXPECT_TRUE(test::waitUntil(
        [&] { return page && page->messageAImprimer() == u"Merci et a tres vite - l'equipe du Bistrot"_s; },
        10s));

    // The winter closure, deleted then added again over the two days of two bookings.
    go(RouteNames::staffParametresConges);
    ASSERT_TRUE(documentsShown(u"closureCard-fermeture-halles-hiver"_s));
    demo.snapshotAtBothWidths(u"e2e_settings_conges"_s);
    // The search starts from the winter closure's card, so a button of the same name on another
    // card cannot be clicked. The card was waited for above, so the root is not null.
    test::click(documentsNamed<QPushButton>(u"closureSupprimer"_s,
                                            documentsNamed(u"closureCard-fermeture-halles-hiver"_s)));
    ASSERT_TRUE(test::waitUntil([&] { return DemoApp::topModal(&demo.app()) != nullptr; }, 10s));
    test::click(test::findByText(DemoApp::topModal(&demo.app()), u"Supprimer"_s));
    ASSERT_TRUE(demo.waitForToast(u"Fermeture supprimée"_s));
    // The card has to leave the page too, not only the toast appear, before a new closure is
    // added.
    ASSERT_TRUE(test::waitUntil(
        [&] { return documentsNamed(u"closureCard-fermeture-halles-hiver"_s) == nullptr; }, 10s));

    test::click(documentsNamed(u"conges-ajouter"_s));
    ASSERT_TRUE(test::waitUntil(
        [&] { return qobject_cast<settings::ClosureEditSheet*>(DemoApp::topModal(&demo.app())) != nullptr; },
        10s));
    // Taken once, so both picks and the later check count from the same day even if midnight
    // passes meanwhile. With today as 10 March, the closure runs from 14 to 15 March.
    const QDate today = QDate::currentDate();
    pickDay(u"closure-sheet-date-debut"_s, today.addDays(4));
    pickDay(u"closure-sheet-date-fin"_s, today.addDays(5));
    // Valid only after pickDay() has seen its picker leave the top, since the closure sheet is
    // then the top modal again.
    const QPointer edit = qobject_cast<settings::ClosureEditSheet*>(DemoApp::topModal(&demo.app()));
    ASSERT_NE(edit, nullptr);
    // The day is taken once the picker has finished closing.
    ASSERT_TRUE(test::waitUntil(
        [&] { return edit && edit->debut() == today.addDays(4) && edit->fin() == today.addDays(5); }, 10s));
    test::replaceText(documentsNamed(u"closure-sheet-message"_s), u"Fermé pour inventaire, à très vite !"_s);
    demo.snapshotAtBothWidths(u"e2e_settings_conges_sheet"_s);
    ASSERT_TRUE(edit) << "edit went while the events ran";
    // The button is reached through the sheet's footer, so this step does not depend on its label.
    test::click(edit->findChild<TavikSheetFooter*>()->primaryButton());
    ASSERT_TRUE(demo.waitForToast(u"Fermeture enregistrée"_s));
    // The count is part of the exact text, so the days picked above and the demo's bookings have
    // to stay in step: moving either can change the number and fail this wait.
    ASSERT_TRUE(test::waitForText(
        &demo.app(),
        u"2 réservations sont déjà enregistrées sur cette période. Elles ne sont pas annulées "
        u"automatiquement : prévenez vos clients, puis annulez-les depuis la page Réservations."_s,
        test::TextMatch::Exact, 10s));
    demo.snapshotAtBothWidths(u"e2e_settings_conges_impact"_s);
}

}  // namespace
}  // namespace tavik::e2e
