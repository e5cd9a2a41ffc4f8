// The navigation frame inside a shell's layout: the window narrows as far as the page now shown
// lets it, not as far as a wider page shown before it did.

#include "shared/widgets/navigation/side_navigation_frame.h"

#include "kit_widget_fixture.h"
#include "support/widget_test.h"

#include <QVBoxLayout>

#include <memory>

namespace tavik::test {
namespace {

class SideNavigationFrameTest : public KitWidgetTest {
  protected:
    // A shell as the staff's and the publisher's are: a window whose layout holds the frame, the
    // frame a column holding the page.
    void build(int pageMinimumWidth) {
        window = std::make_unique<QWidget>();
        auto* content = new QWidget;
        auto* column = new QVBoxLayout(content);
        column->setContentsMargins(0, 0, 0, 0);
        page = new QWidget(content);
        page->setMinimumWidth(pageMinimumWidth);
        column->addWidget(page);
        SideNavigationFrame::Panels panels;
        panels.desktop = [](SidebarWidthAnimation*, QWidget* parent) { return new QWidget(parent); };
        panels.drawer = [](std::function<void()>, QWidget* parent) { return new QWidget(parent); };
        frame = new SideNavigationFrame(content, std::move(panels), window.get());
        auto* shell = new QVBoxLayout(window.get());
        shell->setContentsMargins(0, 0, 0, 0);
        shell->addWidget(frame);
        showAt(window.get(), QSize(1280, 800));
    }
    int widthTaken(int width) {
        window->resize(width, 844);
        flushEvents();
        return window->width();
    }

    std::unique_ptr<QWidget> window;
    SideNavigationFrame* frame = nullptr;
    QWidget* page = nullptr;
};

TEST_F(SideNavigationFrameTest, TheWindowFollowsTheMinimumOfThePageShownNow) {
    // A page that needs 407 px, then one that needs 339 in its place (a route followed), then a
    // wider one again: each time the window takes what the page lets it, at once.
    build(407);
    EXPECT_EQ(widthTaken(390), 407);
    widthTaken(1280);
    page->setMinimumWidth(339);
    flushEvents();
    EXPECT_EQ(frame->minimumSizeHint().width(), 339);
    EXPECT_EQ(widthTaken(390), 390);
    EXPECT_EQ(frame->width(), 390);
    page->setMinimumWidth(420);
    flushEvents();
    EXPECT_EQ(window->width(), 420);
    EXPECT_EQ(widthTaken(390), 420);
}

}  // namespace
}  // namespace tavik::test
