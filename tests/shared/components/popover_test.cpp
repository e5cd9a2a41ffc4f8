#include "shared/components/popover/tavik_popover.h"

#include <gtest/gtest.h>

#include <QPushButton>
#include <QTest>

#include <memory>

#include "kit_test_window.h"
#include "shared/components/tavik_modal.h"
#include "support/async_test.h"
#include "support/widget_test.h"

namespace tavik {
namespace {

using kit_test::KitWindow;

TavikPopoverOverlay* openOverlay(QWidget* window) {
    return window->findChild<TavikPopoverOverlay*>();
}

TEST(TavikPopoverTest, OpensBesideItsAnchorAndClosesOnEscapeOrOutside) {
    KitWindow w(1000, 700);
    auto* anchor = new QPushButton(QStringLiteral("Actions"), &w.window);
    anchor->setGeometry(880, 620, 100, 40);  // near the bottom right corner
    anchor->show();
    int archived = 0;
    const QList<TavikPopoverItem> items{{KitIcon::editNote, QStringLiteral("Modifier"), [] {}},
                                        TavikPopoverItem::separator(),
                                        {std::nullopt, QStringLiteral("Archiver"), [&] { ++archived; }}};
    auto task = showTavikPopover(anchor, items);
    TavikPopoverOverlay* overlay = openOverlay(&w.window);
    ASSERT_NE(overlay, nullptr);
    // Above the anchor (room below is short), kept 8 inside the right edge.
    const QRect card = overlay->card()->geometry();
    EXPECT_EQ(card.height(), 16 + 2 * 40 + 9);
    EXPECT_EQ(card.bottom() + 1, 620 - 8);
    EXPECT_EQ(card.left(), 1000 - 240 - 8);
    test::runEventsFor(std::chrono::milliseconds(450));
    test::saveSnapshot(&w.window, QStringLiteral("popover_desktop"));
    // The anchor is placed by hand for this window: the guard runs at its size only.
    test::expectNothingClipped(&w.window, {{1000, 700}});
    test::pressKey(overlay, Qt::Key_Escape);
    test::runTask(std::move(task));
    EXPECT_EQ(archived, 0);

    // A click outside closes it and does not reach the page below.
    auto again = showTavikPopover(anchor, items);
    ASSERT_NE(openOverlay(&w.window), nullptr);
    QTest::mouseClick(openOverlay(&w.window), Qt::LeftButton, {},
                      w.pageButton->mapTo(&w.window, QPoint(5, 5)));
    test::runTask(std::move(again));
    EXPECT_EQ(w.pageClicks, 0);

    // Choosing an entry closes the menu first, then runs the action once.
    auto third = showTavikPopover(anchor, items);
    ASSERT_NE(openOverlay(&w.window), nullptr);
    test::clickText(openOverlay(&w.window), QStringLiteral("Archiver"));
    test::runTask(std::move(third));
    EXPECT_EQ(archived, 0);  // not while the menu was drawn
    EXPECT_TRUE(test::waitUntil([&] { return archived == 1; }));
    test::flushEvents();
    EXPECT_EQ(archived, 1);
    EXPECT_EQ(openOverlay(&w.window), nullptr);
}

// Its opener would wait for good on a menu closed by no one.
TEST(TavikPopoverTest, AMenuGoneWithItsWindowCompletesItsOpener) {
    auto w = std::make_unique<KitWindow>(1000, 700);
    auto* anchor = new QPushButton(QStringLiteral("Actions"), &w->window);
    anchor->setGeometry(100, 100, 100, 40);
    anchor->show();
    auto task = showTavikPopover(anchor, {{std::nullopt, QStringLiteral("Archiver"), [] {}}});
    ASSERT_NE(openOverlay(&w->window), nullptr);
    w.reset();
    test::runTask(std::move(task));
}

TEST(TavikPopoverTest, NothingToShowCompletesAtOnce) {
    KitWindow w(1000, 700);
    test::runTask(showTavikPopover(w.pageButton, {}));
    QPushButton hidden(QStringLiteral("x"));
    test::runTask(showTavikPopover(&hidden, {{std::nullopt, QStringLiteral("A"), [] {}}}));
    EXPECT_EQ(openOverlay(&w.window), nullptr);
}

TEST(TavikPopoverTest, APhoneWidthWindowShowsTheEntriesInASheet) {
    KitWindow w(400, 760);
    int chosen = 0;
    auto task =
        showTavikPopover(w.pageButton, {{std::nullopt, QStringLiteral("Dupliquer"), [&] { ++chosen; }},
                                        TavikPopoverItem::separator(),
                                        {std::nullopt, QStringLiteral("Supprimer"), [] {}}});
    const QList<TavikModalOverlay*> open = TavikModalOverlay::openIn(&w.window);
    ASSERT_EQ(open.size(), 1);
    EXPECT_EQ(open.first()->presentation(), ModalPresentation::bottomSheet);
    EXPECT_NE(open.first()->findChild<QWidget*>(QStringLiteral("popoverSeparator")), nullptr);
    test::clickText(&w.window, QStringLiteral("Dupliquer"));
    test::runTask(std::move(task));
    EXPECT_TRUE(test::waitUntil([&] { return chosen == 1; }));
}

// An entry with a subtitle shows it under its label on a taller tile; a click on either line
// chooses the entry.
TEST(TavikPopoverTest, AnEntryWithASubtitleShowsBothLines) {
    KitWindow w(1000, 700);
    auto* anchor = new QPushButton(QStringLiteral("Actions"), &w.window);
    anchor->setGeometry(40, 40, 100, 40);
    anchor->show();
    int chosen = 0;
    const QList<TavikPopoverItem> items{
        {.icon = KitIcon::gavel,
         .label = QStringLiteral("Corriger la qualification TVA"),
         .onTap = [&] { ++chosen; },
         .subtitle = QStringLiteral("Le traitement d’une ligne")},
        {.icon = KitIcon::editNote, .label = QStringLiteral("Archiver"), .onTap = [] {}}};
    auto task = showTavikPopover(anchor, items);
    TavikPopoverOverlay* overlay = openOverlay(&w.window);
    ASSERT_NE(overlay, nullptr);
    EXPECT_EQ(overlay->card()->height(), 16 + 56 + 40);
    ASSERT_TRUE(test::waitForText(overlay, QStringLiteral("Le traitement d’une ligne")));
    test::runEventsFor(std::chrono::milliseconds(450));
    test::saveSnapshot(&w.window, QStringLiteral("popover_subtitle"));
    test::expectNothingClipped(&w.window, {{1000, 700}});
    test::clickText(overlay, QStringLiteral("Le traitement d’une ligne"));
    test::runTask(std::move(task));
    EXPECT_TRUE(test::waitUntil([&] { return chosen == 1; }));
}

}  // namespace
}  // namespace tavik
