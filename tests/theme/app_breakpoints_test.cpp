/*
 * Checks how a window width is sorted into mobile, tablet or desktop, with the boundaries at 479
 * and 1100, and how widgets are told when it changes. The first tests ask the plain functions,
 * with a number and then with a child widget. The watcher tests put a page in a visible window,
 * collect the callback's values in a list and compare the whole sequence, so a missing, repeated
 * or misordered report fails.
 */
#include <gtest/gtest.h>

#include <QWidget>

#include "theme/app_breakpoints.h"

namespace tavik {
namespace {

TEST(AppBreakpointsTest, WidthClassesAtTheirBoundaries) {
    const struct {
        int width;
        WidthClass expected;
    } cases[] = {
        {0, WidthClass::mobile},     {320, WidthClass::mobile},   {478, WidthClass::mobile},
        {479, WidthClass::tablet},   {800, WidthClass::tablet},   {1099, WidthClass::tablet},
        {1100, WidthClass::desktop}, {2560, WidthClass::desktop},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.width);
        EXPECT_EQ(widthClassOf(c.width), c.expected);
        // Exactly one class holds.
        EXPECT_EQ(int(isMobile(c.width)) + int(isTablet(c.width)) + int(isDesktop(c.width)), 1);
        EXPECT_EQ(isMobile(c.width), c.expected == WidthClass::mobile);
        EXPECT_EQ(isTablet(c.width), c.expected == WidthClass::tablet);
        EXPECT_EQ(isDesktop(c.width), c.expected == WidthClass::desktop);
    }
}

TEST(AppBreakpointsTest, WidgetReadsItsWindowWidth) {
    QWidget window;
    auto* child = new QWidget(&window);
    // The child stays 100 wide, a mobile width, so the desktop answer below can only come from the
    // window's 1100.
    child->resize(100, 100);
    window.resize(1100, 700);
    EXPECT_TRUE(isDesktop(child));
    window.resize(478, 700);
    EXPECT_TRUE(isMobile(child));
    EXPECT_FALSE(isTablet(child));
}

TEST(AppBreakpointsTest, WatcherReportsOnlyClassChanges) {
    QWidget window;
    auto* page = new QWidget(&window);
    window.resize(1200, 800);
    // Qt holds back the resize events of a hidden widget until it is shown, so the window must be
    // visible before the resizes that the watcher should notice.
    window.show();
    QList<WidthClass> seen;
    auto* watcher = new WidthClassWatcher(page, [&seen](WidthClass c) { seen.append(c); });
    EXPECT_EQ(watcher->current(), WidthClass::desktop);

    window.resize(1150, 800);  // still desktop
    window.resize(1099, 800);
    window.resize(900, 800);  // still tablet
    window.resize(478, 800);
    window.resize(1100, 800);
    EXPECT_EQ(seen, (QList<WidthClass>{WidthClass::tablet, WidthClass::mobile, WidthClass::desktop}));
}

TEST(AppBreakpointsTest, WatcherFollowsAReparentedWidget) {
    QWidget wide;
    wide.resize(1200, 800);
    wide.show();
    QWidget narrow;
    narrow.resize(400, 800);
    narrow.show();
    auto* page = new QWidget(&wide);
    QList<WidthClass> seen;
    new WidthClassWatcher(page, [&seen](WidthClass c) { seen.append(c); });

    // The move alone takes the page from a 1200 window to a 400 one, and this must be reported
    // without any resize.
    page->setParent(&narrow);
    EXPECT_EQ(seen, QList<WidthClass>{WidthClass::mobile});
    wide.resize(600, 800);  // the old window no longer matters
    narrow.resize(700, 800);
    EXPECT_EQ(seen, (QList<WidthClass>{WidthClass::mobile, WidthClass::tablet}));
}

TEST(AppBreakpointsTest, BreakpointWatcherCallsOnEachCrossingEitherWay) {
    QWidget window;
    auto* page = new QWidget(&window);
    window.resize(1280, 800);
    window.show();
    QList<bool> seen;
    auto* watcher = new BreakpointWatcher(page, 811, [&seen](bool wide) { seen.append(wide); });
    EXPECT_TRUE(watcher->wide());

    window.resize(811, 800);  // on the line: still wide
    window.resize(810, 800);
    window.resize(390, 800);
    window.resize(811, 800);
    window.resize(1440, 800);
    window.resize(500, 800);
    // The starting state is not reported. From 1280, 811 is still wide, 810 gives false, 390 adds
    // nothing, 811 gives true, 1440 adds nothing and 500 gives false.
    EXPECT_EQ(seen, (QList<bool>{false, true, false}));
    EXPECT_FALSE(watcher->wide());
}

}  // namespace
}  // namespace tavik
