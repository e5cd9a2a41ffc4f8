/*
 * Checks two halves of protecting unsaved edits: the guard that holds back leaving an edited page,
 * and the bar that offers to discard or save. The guard tests drive a real router in a small
 * window; an edit reaches the guard, the guard's state shows in a flag read from the provider
 * container, and going back either finishes at once or waits on a dialog. A blocked navigation
 * stays a pending task, so a test starts it, answers the dialog, and then runs the task for its
 * result. The bar tests need no router: they build the bar directly and look at its callbacks and
 * geometry.
 */
#include "shared/components/dirty_bar/dirty_bar.h"
#include "shared/components/dirty_bar/unsaved_changes_guard.h"
#include "shared/components/dirty_bar/unsaved_changes_guard_controller.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "platform/async/launch.h"
#include "platform/routing/router.h"
#include "platform/routing/router_view.h"
#include "platform/state/state.h"
#include "shared/components/elided_label.h"
#include "shared/components/kit_button.h"
#include "shared/components/tavik_modal.h"
#include "support/async_test.h"
#include "support/widget_test.h"
#include "theme/app_theme.h"
#include "theme/theme_switch.h"

namespace tavik {
namespace {

// Two pages: a list, and an editing page whose field makes it dirty, inside the guard.
struct GuardHarness {
    // Leaves the harness on /edition with /liste beneath it, so that a test can call pop() at
    // once. The width decides how the question is presented: the default 900 has room for the
    // card, while 400 gives the bottom sheet.
    explicit GuardHarness(int width = 900) {
        applyAppTheme(AppTheme::light());
        std::vector<RouteEntry> entries;
        entries.push_back(RouteEntry::page("/liste", "liste", [](const RouteState&) -> QWidget* {
            return new QLabel(QStringLiteral("Liste des produits"));
        }));
        entries.push_back(RouteEntry::page("/edition", "edition", [this](const RouteState& s) -> QWidget* {
            auto* form = new QWidget;
            auto* column = new QVBoxLayout(form);
            auto* field = new QLineEdit(form);
            field->setObjectName(QStringLiteral("nom"));
            column->addWidget(field);
            column->addStretch();
            // The form is handed to the guard and the guard is returned as the page, so the guard
            // leaves the window together with the route. QLineEdit emits textEdited for the user's
            // typing but not for setText(), so filling the field from code would leave the page
            // clean.
            auto* guard = new UnsavedChangesGuard(container.scope(), s, form);
            QObject::connect(field, &QLineEdit::textEdited, guard, [guard] { guard->setDirty(true); });
            return guard;
        }));
        router = std::make_unique<Router>(RouteTable(std::move(entries)));
        view = new RouterView(router.get(), &window);
        auto* layout = new QVBoxLayout(&window);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(view);
        window.resize(width, 700);
        window.show();
        EXPECT_TRUE(test::runTask(router->go("/liste")));
        // The push is only started here, not run to its end; the wait on the location tells when
        // the page is reached.
        launch(&window, router->push("/edition"));
        EXPECT_TRUE(test::waitUntil([&] { return router->location() == QStringLiteral("/edition"); }));
        test::flushEvents();
    }
    // The view holds a raw pointer to the router, so it goes first. Left to the window, its
    // parent, it would outlive the router, which is declared after the window and therefore
    // destroyed before it.
    ~GuardHarness() {
        delete view;
        router.reset();
    }
    // Waits until the modals that closed have gone.
    void settle() {
        // A failed ASSERT returns from this helper only; the calling test carries on.
        ASSERT_TRUE(test::waitUntil([&] { return window.findChildren<TavikModalOverlay*>().isEmpty(); }));
    }
    // Reads the shared flag and not the guard, so it still answers once the page and its guard are
    // gone.
    bool controllerDirty() { return container.scope().read(unsavedChangesGuardProvider)->isDirty(); }
    // Null when no editing page is in the window.
    UnsavedChangesGuard* guard() { return window.findChild<UnsavedChangesGuard*>(); }

    // Declared first so that it is destroyed last: the guard inside the window is built on this
    // container's scope.
    ProviderContainer container;
    QWidget window;
    std::unique_ptr<Router> router;
    RouterView* view = nullptr;
};

// No dialog is answered here, so both tasks can only finish if neither of them asks.
TEST(UnsavedChangesGuardTest, ACleanPageLeavesAtOnce) {
    GuardHarness h;
    EXPECT_FALSE(h.controllerDirty());
    EXPECT_TRUE(test::runTask(confirmLeaveIfDirty(&h.window, h.container.scope())));
    EXPECT_TRUE(test::runTask(h.router->pop()));
    EXPECT_EQ(h.router->location(), QStringLiteral("/liste"));
    EXPECT_TRUE(TavikModalOverlay::openIn(&h.window).isEmpty());
}

TEST(UnsavedChangesGuardTest, ADirtyPageStopsGoingBackUntilTheUserLeaves) {
    GuardHarness h;
    test::typeText(test::findByName(&h.window, QStringLiteral("nom")), QStringLiteral("Tarte"));
    EXPECT_TRUE(h.controllerDirty());

    // "Annuler" keeps the page and its changes.
    auto leaving = h.router->pop();
    // The pop is already under way before runTask is called: the question appears while the task
    // is still held in the local variable.
    ASSERT_TRUE(test::waitForText(&h.window, QStringLiteral("Quitter sans sauvegarder ?")));
    test::runEventsFor(std::chrono::milliseconds(450));
    test::saveSnapshot(&h.window, QStringLiteral("unsaved_changes_dialog"));
    test::expectNothingClipped(&h.window);
    // The card: 480 wide within its margins of 16, where the window has the room.
    EXPECT_EQ(test::findByName(&h.window, QStringLiteral("unsavedChangesDialog"))->width(), 480 + 32);
    test::clickText(&h.window, QStringLiteral("Annuler"));
    // False from pop() means the page stayed.
    EXPECT_FALSE(test::runTask(std::move(leaving)));
    EXPECT_EQ(h.router->location(), QStringLiteral("/edition"));
    EXPECT_EQ(test::shownText(test::findByName(&h.window, QStringLiteral("nom"))), QStringLiteral("Tarte"));
    EXPECT_TRUE(h.controllerDirty());
    // The next round waits for the same title and looks up the dialog by the same name, so a
    // closing dialog still in the window could be mistaken for the new one.
    h.settle();

    // Escape (closed without an answer) stays too.
    leaving = h.router->pop();
    ASSERT_TRUE(test::waitForText(&h.window, QStringLiteral("Quitter sans sauvegarder ?")));
    test::pressKey(test::findByName(&h.window, QStringLiteral("unsavedChangesDialog")), Qt::Key_Escape);
    EXPECT_FALSE(test::runTask(std::move(leaving)));
    h.settle();

    // "Quitter sans sauvegarder" leaves, and the shared flag falls back to false.
    leaving = h.router->pop();
    ASSERT_TRUE(test::waitForText(&h.window, QStringLiteral("Quitter sans sauvegarder ?")));
    test::clickText(&h.window, QStringLiteral("Quitter sans sauvegarder"));
    EXPECT_TRUE(test::runTask(std::move(leaving)));
    EXPECT_EQ(h.router->location(), QStringLiteral("/liste"));
    EXPECT_FALSE(h.controllerDirty());
}

// A change of location made by code (a switch of establishment from elsewhere) is not held back:
// only going back is.
TEST(UnsavedChangesGuardTest, AChangeOfLocationByCodeLeavesWithoutAsking) {
    GuardHarness h;
    test::typeText(test::findByName(&h.window, QStringLiteral("nom")), QStringLiteral("Tarte"));
    // The same edit would hold back a pop(); go() finishes with true although nobody answers a
    // question.
    EXPECT_TRUE(test::runTask(h.router->go("/liste")));
    EXPECT_EQ(h.router->location(), QStringLiteral("/liste"));
    EXPECT_TRUE(TavikModalOverlay::openIn(&h.window).isEmpty());
    // The guard went with its page: the shared flag falls back to false.
    EXPECT_TRUE(test::waitUntil([&] { return !h.controllerDirty(); }));
}

TEST(UnsavedChangesGuardTest, LeavingByAnotherRoadAsksOnce) {
    GuardHarness h(400);
    h.guard()->setDirty(true);
    // Asks directly, without the router, as a way out other than going back would. The task gives
    // true once the user agrees to leave.
    auto asking = confirmLeaveIfDirty(&h.window, h.container.scope());
    ASSERT_TRUE(test::waitForText(&h.window, QStringLiteral("Quitter sans sauvegarder ?")));
    const QList<TavikModalOverlay*> open = TavikModalOverlay::openIn(&h.window);
    ASSERT_EQ(open.size(), 1);
    EXPECT_EQ(open.first()->presentation(), ModalPresentation::bottomSheet);  // phone width
    test::clickText(&h.window, QStringLiteral("Quitter sans sauvegarder"));
    EXPECT_TRUE(test::runTask(std::move(asking)));
    // The page then goes back without being asked a second time.
    EXPECT_TRUE(test::runTask(h.router->pop()));
    EXPECT_FALSE(h.controllerDirty());
}

// Stands for an edit followed by a save: once the dirty state is withdrawn, pop() finishes with no
// question to answer.
TEST(UnsavedChangesGuardTest, APageSavedCleanLeavesFreely) {
    GuardHarness h;
    h.guard()->setDirty(true);
    h.guard()->setDirty(false);
    EXPECT_TRUE(test::runTask(h.router->pop()));
}

TEST(DirtyBarTest, SavingDisablesBothButtonsAndShowsTheSpinner) {
    applyAppTheme(AppTheme::light());
    int discards = 0;
    int saves = 0;
    // The callbacks capture the counters by reference, so the counters are declared before the bar
    // and outlive it.
    DirtyBar bar({.onDiscard = [&] { ++discards; }, .onSave = [&] { ++saves; }});
    bar.resize(700, 72);
    bar.show();
    EXPECT_NE(test::findByText(&bar, QStringLiteral("Modifications non enregistrées")), nullptr);
    test::click(bar.discardButton());
    test::click(bar.saveButton());
    EXPECT_EQ(discards, 1);
    EXPECT_EQ(saves, 1);
    bar.setSaving(true);
    // The same two clicks as before, now while saving: both counts staying at 1 shows that neither
    // button reacts.
    test::click(bar.discardButton());
    test::click(bar.saveButton());
    EXPECT_EQ(discards, 1);
    EXPECT_EQ(saves, 1);
    EXPECT_FALSE(bar.saveButton()->isEnabled());
    test::runEventsFor(std::chrono::milliseconds(450));
    test::saveSnapshot(&bar, QStringLiteral("dirty_bar_saving"));
    test::expectNothingClipped(&bar);
}

// On a phone the whole message shows, with both buttons under it; a desktop keeps one line.
TEST(DirtyBarTest, TheWholeMessageAndBothButtonsShowAtPhoneAndDesktopWidths) {
    applyAppTheme(AppTheme::light());
    QWidget page;
    auto* column = new QVBoxLayout(&page);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(new QLabel(QStringLiteral("Paramètres")));
    column->addStretch();
    auto* bar = new DirtyBar({.onDiscard = [] {}, .onSave = [] {}}, &page);
    column->addWidget(bar);
    page.show();
    // One bar goes through both sizes, so the change from stacked to a single line is covered as
    // well as each layout.
    for (const test::ScreenSize size : {test::kPhoneScreen, test::kDesktopScreen}) {
        SCOPED_TRACE(size.width);
        page.resize(size.width, size.height);
        // Lets the layout follow the new size before any geometry is read.
        test::flushEvents();
        auto* message = page.findChild<ElidedLabel*>(QStringLiteral("dirtyBarMessage"));
        ASSERT_NE(message, nullptr);
        EXPECT_FALSE(message->isElided());
        EXPECT_EQ(bar->isStacked(), size.width == test::kPhoneScreen.width);
        for (QWidget* button :
             {static_cast<QWidget*>(bar->discardButton()), static_cast<QWidget*>(bar->saveButton())}) {
            // Button and message are both mapped into the page's coordinates, so their rectangles
            // compare correctly whatever their parents are.
            const QRect shown(button->mapTo(&page, QPoint(0, 0)), button->size());
            EXPECT_TRUE(page.rect().contains(shown)) << button->objectName().toStdString();
            EXPECT_GE(button->width(), button->minimumSizeHint().width());
            // Never over the message, beside or under it.
            EXPECT_FALSE(shown.intersects(QRect(message->mapTo(&page, QPoint(0, 0)), message->size())));
        }
        test::saveSnapshot(&page, QStringLiteral("dirty_bar_%1").arg(size.width));
    }
    test::expectNothingClipped(&page);
}

}  // namespace
}  // namespace tavik
